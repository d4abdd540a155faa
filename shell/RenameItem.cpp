#include "shell/RenameItem.h"
#include "shell/SystemError.h"

#include "core/RenameReport.h"
#include "core/SheetLine.h"
#include "shell/FolderEntry.h"
#include "shell/FolderReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

const QString kNoLongerThere = QStringLiteral("The item is no longer in the folder");

int systemRenameat2(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags)
{
    return ::renameat2(oldDir, oldName, newDir, newName, flags);
}

bool lstatAt(int dirFd, const char *name, struct stat *st, const FsOps &ops)
{
    return ops.fstatat(dirFd, name, st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool sameItem(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether now, the item under the entry's name, is still the item listed.
// A file system that makes up its inode numbers (FUSE without real ones) may
// give another number for the same item after a while; the modification time
// taken at load then vouches for it.
bool stillListedItem(const EntryIdentity &listed, const struct stat &now)
{
    if (listed.inode == 0 || now.st_ino == listed.inode)
        return true;
    return listed.modifiedNs != 0 && modifiedNs(now) == listed.modifiedNs;
}

// Whether the name that differs only in case may be the item itself, found
// again by a case-insensitive file system. Where inode numbers are made up
// per name, each spelling gets its own; the way through a temporary name
// then settles it, since its second step never replaces another item.
bool maySameItem(const EntryIdentity &listed, const struct stat &item, const struct stat &other)
{
    if (sameItem(item, other))
        return true;
    return listed.modifiedNs != 0 && item.st_dev == other.st_dev && item.st_mode == other.st_mode &&
        item.st_size == other.st_size && modifiedNs(item) == modifiedNs(other);
}

// Moves from to to within the folder, never over an existing item.
// Returns 0 or the error number.
int moveNoReplace(int dirFd, const char *from, const char *to, const FsOps &ops)
{
    if (ops.renameat2(dirFd, from, dirFd, to, RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    if (error != EINVAL && error != EOPNOTSUPP && error != ENOSYS)
        return error;

    // The file system does not know RENAME_NOREPLACE. A hard link fails
    // atomically when the name exists; then the old name goes.
    struct stat source
    {
    };
    if (!lstatAt(dirFd, from, &source, ops))
        return errno;
    if (!S_ISDIR(source.st_mode)) {
        if (ops.linkat(dirFd, from, dirFd, to, 0) == 0) {
            if (ops.unlinkat(dirFd, from, 0) == 0)
                return 0;
            const int unlinkError = errno;
            ops.unlinkat(dirFd, to, 0);
            return unlinkError;
        }
        if (errno == EEXIST)
            return EEXIST;
    }
    // No hard links here (or a folder): check, then rename. This is as far
    // as such a file system allows; the window between the two is tiny.
    struct stat existing
    {
    };
    if (lstatAt(dirFd, to, &existing, ops))
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ops.renameat(dirFd, from, dirFd, to) == 0 ? 0 : errno;
}

struct TemporaryMove
{
    int error = 0;
    QByteArray strandedAs; // the temporary name, when the item could not leave it
};

// A case-only change on a case-insensitive file system: the new name already
// "exists" as the item itself. Go through a unique temporary name, each step
// without replacing, and come back if the second step fails. The temporary
// name is not hidden, so that an item left there is seen in the list.
TemporaryMove renameThroughTemporary(int dirFd, const char *from, const char *to, const FsOps &ops)
{
    static std::atomic<unsigned> counter{0};
    // The item keeps its extension there, so that a line left as typed
    // still gives it the right one should it stay.
    const char *dot = std::strrchr(from, '.');
    const QByteArray extension =
        dot != nullptr && dot != from && std::strlen(dot) < 200 ? QByteArray(dot) : QByteArray();
    QByteArray temporary;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        temporary =
            "quillet-renaming-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(counter++) + extension;
        error = moveNoReplace(dirFd, from, temporary.constData(), ops);
    }
    if (error != 0)
        return {error, {}};
    error = moveNoReplace(dirFd, temporary.constData(), to, ops);
    if (error == 0)
        return {};
    if (moveNoReplace(dirFd, temporary.constData(), from, ops) != 0)
        return {error, temporary};
    return {error, {}};
}

} // namespace

const FsOps &systemFsOps()
{
    static const FsOps ops{systemRenameat2, ::renameat, ::linkat, ::unlinkat, ::fstatat};
    return ops;
}

RenameOutcome renameItem(int dirFd, FolderEntry &item, const QString &newName, const FsOps &ops, IdentityCheck check)
{
    if (!item.isRenamable())
        return {false, renameBlockReason(item.renameBlock())};
    if (const std::optional<QString> problem = newNameProblem(newName))
        return {false, *problem};

    const QByteArray from = item.rawName();
    const QByteArray to = newName.toUtf8();
    struct stat current
    {
    };
    const auto lookAtItem = [&]() -> std::optional<RenameOutcome> {
        if (!lstatAt(dirFd, from.constData(), &current, ops))
            return RenameOutcome{false, errno == ENOENT ? kNoLongerThere : systemError(errno)};
        if (!stillListedItem(item.identity(), current))
            return RenameOutcome{false, QStringLiteral("The item has changed since the folder was read")};
        return std::nullopt;
    };
    if (check == IdentityCheck::Lstat) {
        if (std::optional<RenameOutcome> refused = lookAtItem())
            return *refused;
    }

    int error = moveNoReplace(dirFd, from.constData(), to.constData(), ops);
    if (error == ENOENT)
        return {false, kNoLongerThere};
    if (error == EEXIST && item.name().compare(newName, Qt::CaseInsensitive) == 0) {
        if (check == IdentityCheck::Vouched) {
            if (std::optional<RenameOutcome> refused = lookAtItem())
                return *refused;
        }
        struct stat target
        {
        };
        if (lstatAt(dirFd, to.constData(), &target, ops) && maySameItem(item.identity(), current, target)) {
            const TemporaryMove moved = renameThroughTemporary(dirFd, from.constData(), to.constData(), ops);
            error = moved.error;
            if (!moved.strandedAs.isEmpty()) {
                const QString stranded = QString::fromUtf8(moved.strandedAs);
                item.setName(stranded);
                return {false,
                        QStringLiteral("%1; it could not get its old name back and is now named \"%2\"")
                            .arg(systemError(error), stranded),
                        stranded};
            }
        }
    }
    if (error != 0)
        return {false,
                error == EEXIST ? QStringLiteral("Another item already has the name \"%1\"").arg(newName)
                                : systemError(error)};
    item.setName(newName, to);
    return {true, {}};
}

void addToReport(RenameReport &report, int line, const QString &nameBefore, const RenameOutcome &outcome)
{
    if (outcome.renamed)
        report.addRenamed();
    else if (!outcome.strandedAs.isEmpty())
        report.addStranded(line, outcome.error, nameBefore, outcome.strandedAs);
    else
        report.addFailure(line, outcome.error);
}
