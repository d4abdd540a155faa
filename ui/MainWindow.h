#pragma once

#include "core/CaseMode.h"
#include "core/EditMemory.h"
#include "core/MainWindowState.h"
#include "core/RenameReport.h"
#include "core/SheetAlignment.h"
#include "shell/FolderModel.h"

#include <QMainWindow>

#include <optional>
#include <vector>

class AutoReplaceDialog;
class FindReplaceDialog;
class FolderEntry;
class NameSheet;
class NumberingDialog;
class FileListView;
class QAction;
class RenameSession;
class StatusLine;
class SheetTools;
class QComboBox;
class QLabel;
class QFileSystemModel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeView;
class SheetSnapshot;
class ToolStrip;
struct EditorScroll;
class ListedEntries;
class RenamePlan;

// The main window: toolbar, folder pane, file list, name sheet, status line.
// Line i of the sheet belongs to entry i of the file list.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // startFolder is where the file list begins; empty means the desktop
    // (or the home folder when there is none).
    explicit MainWindow(const QString &startFolder = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The dialogs are created after the window and live as long as it does.
    void setDialogs(AutoReplaceDialog *autoReplaceDialog, NumberingDialog *numberingDialog);

    const MainWindowState &state() const { return m_state; }

    // Fills the sheet from the file list, one line per entry; in auto mode
    // the rules and the auto case follow. resetScroll: the list has just
    // been filled afresh and stands at its top.
    void loadNames(bool resetScroll);
    // Renames every entry whose line asks for another name.
    void renameFiles();
    // The last rename pass: its count and why each failed line failed.
    const RenameReport &lastRenameReport() const;
    // Shows "scrollToline<line>" and puts that line at the sheet's top.
    void scrollSheetToLine(int line);
    // The tools that rewrite the sheet.
    SheetTools *tools() const { return m_tools; }

    // Moves the folder tree, the path box and the file list to a folder;
    // leaving a folder with unapplied edits asks first.
    void browseTo(const QString &path);
    // Renames the last rename pass of the shown folder back.
    void undoRename();
    // How long a rename pass runs before it shows its progress with Cancel.
    void setRenameProgressDelay(int milliseconds) { m_renameProgressDelayMs = milliseconds; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar(ToolStrip *toolPanel);
    void buildShell(QWidget *shellPanel);
    void buildSheetMenu();
    // The sheet's tools, and Esc anywhere opening the settings.
    void buildTools();
    // The keys of the window's commands, shown in tooltips and menus.
    void buildShortcuts();
    void browseToParent();
    void connectCommands();
    void resetState();
    void syncToggleButtons();
    void followRootInTree(const QString &path);
    // Shows the folder, or when it cannot be read its nearest parent that
    // can; returns what the status line should say about it (empty when the
    // folder itself is shown).
    QString openFolderOrParent(const QString &path);
    // Carries out what the scroll machine asks of the sheet.
    void applySheetScroll(const EditorScroll &scroll);
    // Line at the sheet's top (or its last possible top line), left edge in view.
    void putSheetAtLine(int line);
    // The user scrolled the sheet: the list follows it by whole rows.
    void onSheetScrolled(int line);

    // Tells the sheet's marks which entries its lines face.
    void updateMarksFolder(int loadedLineCount);
    // The same with the entries at hand; linesNotAsLoaded as RenameMarks::setFolder.
    void setMarksFolder(ListedEntries entries, int loadedLineCount, const std::vector<int> *linesNotAsLoaded = nullptr);
    // Whether the marks were decided for the entries the list shows now.
    bool marksFaceList() const;
    // Whether the marks stand for the sheet's text as it is now; when not,
    // decides them afresh, says so and returns false, so that no pass acts
    // on lines the user could not see marked.
    bool marksFollowSheet();
    // After a pass: the lines emptied to leave their entries alone show
    // those entries' names again.
    void showNamesOnEmptiedLines();
    void showPending();
    // Asks before a pass over a sheet whose line count changed since the
    // load; true to go on.
    bool confirmLineCount();

    // Unapplied edits, kept with their entries across reloads (MainWindowEdits.cpp).
    void buildUndoRename();
    // Reads the typed lines into the kept edits; returns how many typed
    // lines could not be told apart from their entries (see below).
    int takeSheetEdits();
    // Whether every typed line can go back beside its own entry when the
    // sheet is read again. Where lines were added or removed and that cannot
    // be told, the reload is refused rather than guessed: the error box says
    // why, and the toggles and the filter box go back to the view shown.
    bool mayReloadSheet();
    // Where the sheet's line count differs from its load's: which line
    // stands for which loaded row; nothing when the counts agree.
    std::optional<SheetAlignment> shiftedSheetAlignment(const SheetSnapshot &sheet) const;
    // One pass over the list for a load: each entry's line, and the entry
    // the kept edits and the marks share.
    void readEntriesForLoad(QStringList &lines, ListedEntries &entries) const;
    qsizetype showLoadedLines(QStringList loaded, ListedEntries entries, std::vector<int> &notAsLoaded);
    // The untouched sheet took the list's row edits in and holds lineCount
    // lines: the last load follows.
    void rememberRowEdits(const std::vector<RowEdit> &edits, int lineCount);
    bool mayDropEdits();
    void updateUndoRename();

    void passFilterToList();
    void onRootChanged();
    void onFolderChangedOutside();
    // Takes an outside change into the list and the untouched sheet line by
    // line, keeping their position; false where only a re-read can.
    bool followOutsideChange();
    // Trims or grows an untouched sheet of `lines` lines to hold the lines of
    // as many first entries as fit, growing it a batch at a time and going on
    // once the event loop has run; returns its line count.
    int fitSheetToList(int lines);
    void continueSheetFill();
    // The marks of an untouched sheet of `lines` lines beside the list.
    void markUntouchedSheet(int lines);
    // The status line's notice of names the sheet leaves out, after the
    // sheet of linesBefore lines beside entriesBefore entries changed.
    void showSheetFill(int linesBefore, int entriesBefore);
    void onListScrolled(int deltaY);
    void onSheetEntered();
    void onFilterChanged();
    void toggleFolderPane();
    void toggleHidden();
    void toggleAuto();
    void toggleHideExtension();
    void openSettings();
    void refresh();
    void applyCase(CaseMode mode);

    MainWindowState m_state;
    quint64 m_marksGeneration = 0; // the list's rows generation the marks were decided for
    int m_editsLetGo = 0;          // kept edits the last load let go: their items were replaced
    // The sheet is being moved by the window (following the list, a load),
    // not by the user: the list does not follow it back.
    bool m_sheetFollows = false;
    int m_renameProgressDelayMs = 500;
    // A rename pass or an undo runs: the event loop its progress turns must
    // not start another, nor change the list under it.
    bool m_passRunning = false;
    // What the last pass or undo reported; it stands while the status line
    // begins with it, and an outside change taken in after it keeps it.

    AutoReplaceDialog *m_autoReplaceDialog = nullptr;
    NumberingDialog *m_numberingDialog = nullptr;
    SheetTools *m_tools = nullptr;

    QToolButton *m_folderPaneButton = nullptr;
    QToolButton *m_hiddenButton = nullptr;
    QLineEdit *m_filterEdit = nullptr;
    QToolButton *m_autoButton = nullptr;
    QToolButton *m_replaceButton = nullptr;
    QToolButton *m_settingsButton = nullptr;
    QToolButton *m_renameButton = nullptr;
    QToolButton *m_undoRenameButton = nullptr;
    QAction *m_undoRenameAction = nullptr;

    QWidget *m_folderPane = nullptr;
    QComboBox *m_pathBox = nullptr;
    QTreeView *m_folderTree = nullptr;
    QFileSystemModel *m_treeModel = nullptr;
    // The folder model is taking rows out: the tree's current folder moves
    // without the user.
    bool m_folderRowsRemoving = false;
    // The folder shown, and the list that shows it.
    FolderModel *m_folder = nullptr;
    // Its renaming: kept edits, the pass, Undo.
    RenameSession *m_session = nullptr;
    FileListView *m_fileList = nullptr;
    NameSheet *m_sheet = nullptr;
    QStatusBar *m_statusBar = nullptr;
    StatusLine *m_status = nullptr;
    QLabel *m_pendingLabel = nullptr;
    // Grows an untouched sheet that follows its list a batch at a time.
    QTimer *m_sheetFillTimer = nullptr;

    QMenu *m_sheetMenu = nullptr;
    QAction *m_ignoreExtensionAction = nullptr;
    QAction *m_hideExtensionAction = nullptr;
};
