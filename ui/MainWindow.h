#pragma once

#include "core/CaseMode.h"
#include "core/MainWindowState.h"
#include "core/RenameReport.h"
#include "core/Result.h"
#include "shell/ViewSettings.h"
#include "ui/WindowToolbar.h"

#include <QMainWindow>

#include <memory>

class AutoReplaceDialog;
class CommandTable;
class FileListView;
class FolderModel;
class FolderPane;
class JournalCommands;
class JournalStore;
class NameSheet;
class NumberingDialog;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class RenameCommands;
class RenameSession;
class SheetFollower;
class SheetTools;
class StatusLine;
class ViewCommands;

// The main window: toolbar, folder pane, file list, name sheet, status line.
// Line i of the sheet belongs to entry i of the file list. The window builds
// the panes and wires them; the folder model owns the folder, the session
// its renaming, the follower keeps the sheet beside the list.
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

    // Where the sheet stands beside the list.
    const MainWindowState &state() const { return m_state; }
    // What the window shows: hidden items, the filter, the order, ...
    const ViewSettings &settings() const { return *m_settings; }

    // Fills the sheet from the file list (see SheetFollower::loadNames).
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
    void setRenameProgressDelay(int milliseconds);
    // "History…": every pass, with Undo and Open Folder.
    void showHistory();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildShell(QWidget *shellPanel);
    void buildStatusBar();
    // What the toolbar's commands run.
    void bindToolbar();
    void buildSheetMenu();
    // The commands reached by their keys only.
    void buildShortcuts();
    void connectPanes();
    void browseToParent();
    bool mayDropEdits();
    // The splitters whose places the window remembers.
    QList<QSplitter *> splitters() const;
    void onRootChanged();
    void applyCase(CaseMode mode);
    // The one place where the window shows why a command failed: the error
    // box over `over` (the window where none is given; the sheet or the
    // dialog the command came from otherwise). A step that was done shows
    // nothing.
    void showFailure(const Failure &failed, QWidget *over = nullptr);
    void showFailure(const Done &done, QWidget *over = nullptr);

    MainWindowState m_state;
    // Every view setting, in one place; the panes and controls follow it.
    ViewSettings *m_settings = nullptr;

    SheetTools *m_tools = nullptr;
    // Every command of the window, by its id.
    CommandTable *m_commandTable = nullptr;
    ToolbarControls m_toolbar;

    FolderPane *m_folderPane = nullptr;
    // The folder shown, and the list that shows it.
    FolderModel *m_folder = nullptr;
    // The journals of the passes, in the user's state folder.
    std::unique_ptr<JournalStore> m_journals;
    // Its renaming: kept edits, the pass, Undo.
    RenameSession *m_session = nullptr;
    FileListView *m_fileList = nullptr;
    NameSheet *m_sheet = nullptr;
    SheetFollower *m_follower = nullptr;
    RenameCommands *m_commands = nullptr;
    JournalCommands *m_journalCommands = nullptr;
    ViewCommands *m_view = nullptr;
    StatusLine *m_status = nullptr;
    QLabel *m_pendingLabel = nullptr;

    QMenu *m_sheetMenu = nullptr;
};
