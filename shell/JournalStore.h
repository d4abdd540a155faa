#pragma once

#include "core/JournalFormat.h"
#include "core/PassHistory.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class PassJournal;
struct FsOps;
const FsOps &systemFsOps();

// The folder of rename journals: one file per pass and per undo, named by
// its id. Every journal is outside input: a file that cannot be read, or
// that is not what it says it is, is told as such and never acted on.
class JournalStore
{
public:
    explicit JournalStore(QString folder);
    JournalStore(const JournalStore &) = delete;
    JournalStore &operator=(const JournalStore &) = delete;

    const QString &folder() const { return m_folder; }
    QString fileOf(const QByteArray &id) const;

    // Every journal of the folder, read without its plan, in no order.
    std::vector<JournalDigest> digests() const;
    // One journal read whole and checked; nothing, with the reason, when
    // it cannot be.
    std::optional<JournalContents> read(const QByteArray &id, QString *error) const;

    // Writes a new journal (see PassJournal::create) for the steps about
    // to be renamed in the folder open as folderFd, shown as folderPath;
    // an undo names the pass it renames back. Gives its id through id.
    // The journal notes what tells the folder apart from another mounted
    // in its place (see FolderIdentity), and each step's item as statx
    // gives it now under its old name: its birth time and change time
    // (left as the step has them where another item stands there).
    std::unique_ptr<PassJournal> start(JournalKind kind, const QString &folderPath, int folderFd,
                                       std::vector<JournalStep> steps, const QByteArray &undoes, QByteArray *id,
                                       QString *error, const FsOps &ops = systemFsOps());

    // The steps of a pass that still stand (see standingSteps), read from
    // its journal and those of its undos.
    std::optional<std::vector<JournalStep>> standingStepsOf(const QByteArray &passId, QString *error) const;

    // Removes the journals the bound on the history leaves out.
    void prune(std::int64_t nowMs);

private:
    QString m_folder;
};

// Why a journal cannot be read, in the user's words.
QString journalProblemText(JournalProblem problem);

// Who a folder is, beyond its path: its device and inode, which another
// drive mounted in its place may share (a loop device, numbers handed out
// alike), what tells its file system apart (its type and f_fsid; empty
// where statfs gives none) and its birth time (0 where none is kept).
struct FolderIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    QByteArray fileSystem;
    std::int64_t bornNs = 0;
};
// The folder open as dirFd as it is now; nothing (errno set) where it
// cannot be looked at.
std::optional<FolderIdentity> folderIdentity(int dirFd, const FsOps &ops = systemFsOps());
// Whether now is the folder noted: what was noted must match, a file system
// or a birth time noted and not given now included.
bool isSameFolder(const FolderIdentity &noted, const FolderIdentity &now);
// What the journal noted of its folder; nothing for a journal of the first
// version, which noted only its device and inode.
std::optional<FolderIdentity> folderIdentityOf(const JournalHeader &header);
// Why renames noted of the folder may not be acted on in the folder open
// as dirFd; empty when they may. Where nothing tells the folder for its
// own (an old journal), they may not.
QString folderMismatch(int dirFd, const std::optional<FolderIdentity> &noted, const FsOps &ops = systemFsOps());
