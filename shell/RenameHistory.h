#pragma once

#include "core/JournalFormat.h"
#include "shell/FolderEntry.h"
#include "shell/JournalStore.h"
#include "shell/RenameItem.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class JournalStore;
class UniqueFd;

// One rename a pass made: the item known by identity went from before to
// after. origin: the step's number in the pass's journal; companionOf: for
// a companion renamed with its main file, the main's origin (see
// JournalStep); folder: its folder's place among the pass's folders. The
// steps of a group stand next to each other.
struct RenameStep
{
    QByteArray before;
    QByteArray after;
    EntryIdentity identity;
    std::uint32_t origin = 0;
    std::uint32_t companionOf = kNotCompanion;
    std::uint32_t folder = 0;
};

struct UndoOutcome
{
    std::vector<RenameStep> undone; // the steps renamed back, in the order done
    QStringList failures;           // "name: why" for each step that could not be undone
    // A folder renamed in no longer stands at the path of its pass (it was
    // moved since); the steps were undone in it all the same, and movedTo
    // says where it stands now (empty when that cannot be told).
    bool movedAway = false;
    QString movedTo;
    // Why no step could be tried at all (the folder was deleted, or another
    // stands in its place; of a pass in several folders, every folder's,
    // the first one's told); the pass is dropped. Where some of its folders
    // can be renamed in, the steps in the others are failures with their
    // folder's reason.
    QString folderProblem;
};

// The rename passes made in each folder, so that they can be undone,
// newest first. Without a journal store it keeps them while the program
// runs; with one, a folder's passes are read from their journals when it is
// first shown (so that Undo works after a restart), and every undo writes
// its own journal before it renames.
class RenameHistory
{
public:
    RenameHistory();
    ~RenameHistory();
    RenameHistory(const RenameHistory &) = delete;
    RenameHistory &operator=(const RenameHistory &) = delete;

    void setStore(JournalStore *store) { m_store = store; }

    // Notes a pass made in folders (each the path it is shown under and
    // the handle the pass renamed through), its renames in the order they
    // were made, each naming its folder. A handle is the folder the pass
    // renamed in, which need not be what stands at the path by now; the
    // history keeps its own handles while the first folder's path is shown,
    // so that an undo renames in those very folders, wherever they have
    // been moved since. The pass is the first folder's. A pass that renamed
    // nothing is not noted. journalId names the pass's journal, where it
    // has one.
    void record(const std::vector<PassFolder> &folders, std::vector<RenameStep> steps,
                const QByteArray &journalId = {});
    // The same for a pass whose steps are all in folder, open as folderFd.
    void record(const QString &folder, int folderFd, std::vector<RenameStep> steps, const QByteArray &journalId = {});

    // The path shown now. The passes made under any other give up their
    // handles, since a handle keeps its file system busy (a stick could not
    // be unmounted): their folders are found by their paths again, and
    // renamed in only while the same folder (same device and inode) stands
    // there.
    void showingFolder(const QString &folder);

    // How many renames the last pass in folder made; 0 when nothing is left to undo.
    int lastPassSize(const QString &folder) const;

    // Renames the last pass of folder back, newest rename first, each in
    // the folder the pass renamed it in, with the safety of the pass: an
    // existing item is never replaced, and an item is renamed back only
    // while the item at its new name is the one the pass renamed. Steps that
    // cannot be undone are skipped and told. A group (a main file and its
    // companions) goes back whole or not at all: when one of its files
    // cannot go back, those already renamed back are renamed forward again,
    // and the failure says so (or names the files where even that fails).
    // carryOn is asked before each group (or step on its own) with the
    // number of steps handled so far; once it says no, the steps not tried
    // stay as the folder's last pass. Otherwise the pass leaves the history
    // whatever comes of its steps.
    UndoOutcome undoLast(const QString &folder, const std::function<bool(int handled)> &carryOn = {},
                         const FsOps &ops = systemFsOps());
    // The same for the pass of folder whose journal is journalId, which
    // need not be the last (the caller has made sure nothing later touched
    // its names).
    UndoOutcome undoPass(const QString &folder, const QByteArray &journalId,
                         const std::function<bool(int handled)> &carryOn = {}, const FsOps &ops = systemFsOps());
    // Forgets what was read of folder's passes, so that they are read from
    // the journals again when it is next shown (after they changed there).
    void forgetFolder(const QString &folder);

private:
    // A folder a pass renamed in.
    struct Folder
    {
        QString path;
        // The folder renamed in; null once given up, when it is known by its
        // identity alone and found by its path.
        std::shared_ptr<const UniqueFd> dir;
        dev_t device = 0;
        ino_t inode = 0;
        // Who the folder was (see FolderIdentity), to know it again by its
        // path; nothing where no one can tell (an old journal).
        std::optional<FolderIdentity> noted;
    };
    struct Pass
    {
        std::vector<Folder> folders; // the first is the one the pass is listed under
        std::vector<RenameStep> steps;
        QByteArray journalId;
        // Read from a journal: the steps are read when it is undone, and
        // each item is known by its identity from before its rename.
        bool fromJournal = false;
        int size = 0;
    };

    void loadFromJournals(const QString &folder);
    UndoOutcome undo(const QString &folder, std::size_t index, const std::function<bool(int handled)> &carryOn,
                     const FsOps &ops);

    QHash<QString, std::vector<Pass>> m_passes;
    QSet<QString> m_loaded; // folders whose journals have been read
    QString m_shownFolder;  // the only path whose passes hold handles
    JournalStore *m_store = nullptr;
};

// "3 Files Renamed Back", with " · 1 failed (name: why)" when steps failed,
// and where the folder stands when it was moved since its pass.
QString renamedBackStatusText(const UndoOutcome &outcome);
// "Undo renaming 64 files"
QString undoRenameToolTip(int files);
