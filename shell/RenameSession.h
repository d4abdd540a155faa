#pragma once

#include "core/EditMemory.h"
#include "core/RenameReport.h"
#include "shell/GroupRename.h"
#include "shell/RenameHistory.h"

#include <QObject>
#include <QString>

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class EntryRenames;
class FolderEntry;
class FolderModel;
class JournalStore;
class RenamePlan;
struct EntryIdentity;
struct FsOps;

// Who a listed entry is for the kept edits: its folder, its name's bytes
// and its inode where the listing gives a stable one.
EntryKey entryKey(const FolderEntry &item);
quint64 keyInode(const EntryIdentity &identity);
// A listed entry as the kept edits and the plan see it.
ListedEntry listedEntry(const FolderEntry &item);
// The same for a row of the folder, with its companions.
ListedEntry listedEntry(const FolderModel &folder, int entry);
// The names of a row's companions now.
QStringList companionNames(const FolderModel &folder, int entry);
// The folder's listed entries, in list order.
ListedEntries listedEntries(const FolderModel &folder);

// One folder's renaming, without widgets: the typed names kept with their
// entries, the rename pass and its report, and the passes that can be
// renamed back. The window feeds it the plan its marks show and shows
// what it did; everything here can be driven without a window.
class RenameSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RenameSession)

public:
    explicit RenameSession(FolderModel *folder, QObject *parent = nullptr);

    FolderModel *folder() const { return m_folder; }
    // The system calls the passes go through (a stand-in file system for a
    // test); the system's own unless set. ops must outlive the session.
    void setFsOps(const FsOps *ops) { m_ops = ops; }
    // Where the passes and undos write their journals, and the history is
    // read from; none: the history lasts while the program runs.
    void setJournals(JournalStore *journals);
    JournalStore *journals() const { return m_journals; }
    // The typed names of the folder shown, kept across its reloads.
    EditMemory &edits() { return m_edits; }
    const EditMemory &edits() const { return m_edits; }

    // Asked before each line or step with how many are done; false stops
    // the pass or the undo there.
    using CarryOn = std::function<bool(int done)>;

    // Renames, from the first line down, every entry whose line the plan
    // marks to rename, and no other: a line marked as a conflict or refused
    // joins the report with its reason. The folder's rows stay still
    // meanwhile. A rename found afterwards to have moved another item than
    // the listed one fails with its reason. The renames are noted for
    // "Undo", and the kept edits of the renamed entries count as done.
    // With journals, the pass writes its plan to its journal before the
    // first rename, its progress as it goes and its end; when the journal
    // cannot be written, nothing is renamed and every line says why.
    // Gives every entry whose name changed, with its name now, in row order.
    std::vector<std::pair<int, QString>> renamePass(const RenamePlan &plan, bool hideExtension,
                                                    const CarryOn &carryOn = {});
    const RenameReport &report() const { return m_report; }

    // Renames the shown folder's last pass back, newest rename first (see
    // RenameHistory::undoLast); kept edits follow their entries to the
    // names they get back. The folder is not read again.
    UndoOutcome undoLastPass(const CarryOn &carryOn = {});
    // The same for the shown folder's pass of that journal (the History's
    // Undo); nothing when it is not among the folder's passes.
    UndoOutcome undoPass(const QByteArray &journalId, const CarryOn &carryOn = {});
    // The passes of folder are read from the journals again (after a
    // stopped pass there was finished, undone or left): at once when it is
    // shown, else when it next is.
    void reloadHistory(const QString &folder);
    // How many renames the shown folder's last pass made; 0: nothing to undo.
    int lastPassSize() const;
    // The folder now shown: the passes of other folders let go of their
    // handles (see RenameHistory::showingFolder).
    void showingFolder();

    // Held while a command prepares, runs and ends a pass or an undo (its
    // questions and progress let events through): nothing else starts.
    class CommandHold
    {
    public:
        explicit CommandHold(RenameSession *session)
            : m_session(session)
        {
            ++m_session->m_commandHolds;
        }
        ~CommandHold() { --m_session->m_commandHolds; }
        CommandHold(const CommandHold &) = delete;
        CommandHold &operator=(const CommandHold &) = delete;

    private:
        RenameSession *m_session;
    };
    // A pass or an undo runs, or a command holds the session for one.
    bool isBusy() const { return m_running || m_commandHolds > 0; }

    // The list left out an outside change (typed lines kept it as it was)
    // until the folder is read again.
    void setStale(bool stale);
    bool isStale() const { return m_stale; }

signals:
    // What "Undo" would rename back changed: the shown folder's last pass
    // now has files renames (0: nothing).
    void undoChanged(int files);
    // The list began or stopped leaving an outside change out.
    void staleChanged(bool stale);

private:
    // Why a line the plan does not rename keeps its entry's name.
    QString whyNotRenamed(const RenamePlan &plan, int line) const;
    // Renames that turned out to have moved another item than the listed
    // one become failures; renamed and newNames follow.
    void takeLateFailures(EntryRenames &renames, std::vector<std::pair<int, QByteArray>> &renamed,
                          std::vector<std::pair<int, QString>> &newNames);
    // Notes the pass's renames (rows, their names' bytes before) for Undo
    // and for the kept edits.
    // steps: the rows of the journal's steps, in order.
    void recordPass(const std::vector<std::pair<int, QByteArray>> &renamed, bool hideExtension,
                    const QByteArray &journalId, const std::vector<int> &steps);
    // Kept edits follow the entries renamed back.
    void takeUndo(const UndoOutcome &outcome);

    FolderModel *m_folder;
    const FsOps *m_ops;
    // The companions each row's group rename moved, in the pass running.
    std::unordered_map<int, std::vector<MemberRename>> m_passCompanions;
    EditMemory m_edits;
    RenameReport m_report;
    RenameHistory m_history;
    JournalStore *m_journals = nullptr;
    bool m_running = false;
    int m_commandHolds = 0;
    bool m_stale = false;
};
