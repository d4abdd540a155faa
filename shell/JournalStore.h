#pragma once

#include "core/JournalFormat.h"
#include "core/PassHistory.h"
#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class PassJournal;
struct FsOps;
const FsOps &systemFsOps();

// A folder a pass renames in: the path it is shown under and the handle it
// is open as (which need not be what stands at the path by now).
struct PassFolder
{
    QString path;
    int fd = -1;
};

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
    // One journal read whole and checked; the reason when it cannot be.
    Result<JournalContents> read(const QByteArray &id) const;

    // Writes a new journal (see PassJournal::create; its id() names it)
    // for the steps about to be renamed, each in its folder (JournalStep::
    // folder, a place in folders); an undo names the pass it renames back.
    // The journal notes what tells each folder apart from another mounted
    // in its place (see FolderIdentity), and each step's item as statx
    // gives it now under its old name in its folder: its birth time and
    // change time (left as the step has them where another item stands
    // there).
    Result<std::unique_ptr<PassJournal>> start(JournalKind kind, const std::vector<PassFolder> &folders,
                                               std::vector<JournalStep> steps, const QByteArray &undoes,
                                               const FsOps &ops = systemFsOps());
    // The same for steps all in the one folder open as folderFd, shown as
    // folderPath.
    Result<std::unique_ptr<PassJournal>> start(JournalKind kind, const QString &folderPath, int folderFd,
                                               std::vector<JournalStep> steps, const QByteArray &undoes,
                                               const FsOps &ops = systemFsOps());

    // The steps of a pass that still stand (see standingSteps), read from
    // its journal and those of its undos.
    Result<std::vector<JournalStep>> standingStepsOf(const QByteArray &passId) const;

    // Removes the journals the bound on the history leaves out.
    void prune(std::int64_t nowMs);

private:
    QString m_folder;
};

// Why a journal cannot be read, in the user's words.
QString journalProblemText(JournalProblem problem);

// The folder open as dirFd as it is now (see FolderIdentity); the reason
// where it cannot be looked at.
Result<FolderIdentity> folderIdentity(int dirFd, const FsOps &ops = systemFsOps());
// Whether now is the folder noted: what was noted must match, a file system
// or a birth time noted and not given now included.
bool isSameFolder(const FolderIdentity &noted, const FolderIdentity &now);
// What the journal noted of its folder at that place in its folders;
// nothing for a journal of the first version, which noted only its device
// and inode.
std::optional<FolderIdentity> folderIdentityOf(const JournalHeader &header, std::size_t folder = 0);
// Whether renames noted of the folder may be acted on in the folder open
// as dirFd; the reason where they may not. Where nothing tells the folder
// for its own (an old journal), they may not.
Done folderMatches(int dirFd, const std::optional<FolderIdentity> &noted, const FsOps &ops = systemFsOps());
