#pragma once

#include "core/ListedEntries.h"
#include "core/Result.h"
#include "core/RowEdits.h"
#include "core/SheetAlignment.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class FileListView;
class FolderModel;
class NameSheet;
class RenameSession;
class SheetSnapshot;
class SheetTools;
class StatusLine;
struct EditorScroll;
class ViewSettings;
struct MainWindowState;

// Keeps the name sheet beside the file list: fills it from the list, one line
// per entry, with the kept edits put back; takes the list's outside changes
// into an untouched sheet line by line; keeps the marks facing the entries the
// list shows; reads the typed lines back into the kept edits; and moves the
// sheet and the list together.
class SheetFollower final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SheetFollower)

public:
    SheetFollower(NameSheet *sheet, FileListView *list, RenameSession *session, StatusLine *status,
                  MainWindowState &state, const ViewSettings &settings, QObject *parent = nullptr);

    // Runs the rules of auto mode on each load.
    void setTools(SheetTools *tools) { m_tools = tools; }
    // The flag that keeps the list from following the sheet while the
    // program, not the user, moves it.
    bool &sheetFollowsFlag() { return m_sheetFollows; }

    // Fills the sheet from the list, one line per entry; in auto mode the
    // rules and the auto case follow. resetScroll: the list has just been
    // filled afresh and stands at its top.
    void loadNames(bool resetScroll);
    // The folder changed outside: an untouched sheet follows it, typed
    // lines keep the list as it was (stale) so that each still faces its
    // entry.
    void takeInOutsideChange();

    // Reads the typed lines into the kept edits; returns how many typed
    // lines could not be told apart from their entries (see below).
    int takeSheetEdits();
    // Why the sheet may not be read again: where lines were added or removed
    // and not every typed line can go back beside its own entry, a reload is
    // refused rather than guessed. Nothing when it may.
    std::optional<QString> reloadRefusal() const;
    // Typed lines that would be lost by leaving the folder: kept edits not
    // applied, and lines that cannot be told apart from their entries.
    int unappliedEdits();

    // Whether the marks were decided for the entries the list shows now.
    bool marksFaceList() const;
    // Tells the sheet's marks which entries its lines face (the list's rows now).
    void updateMarksFolder();
    // The marks follow a pass that renamed these entries (row, new name).
    void followPass(const std::vector<std::pair<int, QString>> &renamed);

    // Carries out what the scroll machine asks of the sheet.
    void applySheetScroll(const EditorScroll &scroll);
    // Shows "scrollToline<line>" and puts that line at the sheet's top.
    void scrollSheetToLine(int line);
    void onListScrolled(int deltaY);

signals:
    // The rules of auto mode were refused on a load: the sheet holds the
    // names as loaded.
    void rulesRefused(const Failure &why);

private:
    // The same with the entries at hand; linesNotAsLoaded and sheetLines as RenameMarks::setFolder.
    void setMarksFolder(ListedEntries entries, int loadedLineCount, const std::vector<int> *linesNotAsLoaded = nullptr,
                        const QStringList *sheetLines = nullptr);
    // The rows (of those given with the time their edit's item was known
    // there) whose item under that name was born since: a newcomer.
    std::vector<std::size_t> rowsOfNewcomers(const std::vector<std::pair<std::size_t, qint64>> &edited,
                                             const ListedEntries &rows) const;
    // Where the sheet's line count differs from its load's: which line
    // stands for which loaded row; nothing when the counts agree.
    std::optional<SheetAlignment> shiftedSheetAlignment(const SheetSnapshot &sheet) const;
    // One pass over the list for a load: each entry's line, and the entry
    // the kept edits and the marks share.
    void readEntriesForLoad(QStringList &lines, ListedEntries &entries) const;
    void showLoadedLines(QStringList loaded, ListedEntries entries, std::vector<int> &notAsLoaded, QStringList &shown);
    // Takes an outside change into the list and the untouched sheet line by
    // line, keeping their position; false where only a re-read can.
    bool followOutsideChange();
    // Gives the rows after the untouched sheet's `lines` lines theirs, so
    // that it holds a line for every entry; returns its line count.
    int appendNewRowLines(int lines);
    // The untouched sheet took the list's row edits in and holds lineCount
    // lines: the last load follows.
    void rememberRowEdits(const std::vector<RowEdit> &edits, int lineCount);
    // The marks of an untouched sheet of `lines` lines beside the list.
    void markUntouchedSheet(int lines);
    // Line at the sheet's top (or its last possible top line), left edge in view.
    void putSheetAtLine(int line);
    // The user scrolled the sheet: the list follows it by whole rows.
    void onSheetScrolled(int line);

    NameSheet *m_sheet;
    FileListView *m_list;
    FolderModel *m_folder;
    RenameSession *m_session;
    StatusLine *m_status;
    MainWindowState &m_state;
    const ViewSettings &m_settings;
    SheetTools *m_tools = nullptr;
    quint64 m_marksGeneration = 0; // the list's rows generation the marks were decided for
    int m_editsLetGo = 0;          // kept edits the last load let go: their items were replaced
    // The sheet is being moved by the program (following the list, a load),
    // not by the user: the list does not follow it back.
    bool m_sheetFollows = false;
};
