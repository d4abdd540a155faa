#include "shell/RenameItem.h"
#include "shell/SystemError.h"

#include "core/SheetLine.h"
#include "shell/FolderEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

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
    struct stat source {};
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
    struct stat existing {};
    if (lstatAt(dirFd, to, &existing, ops))
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ops.renameat(dirFd, from, dirFd, to) == 0 ? 0 : errno;
}

// A case-only change on a case-insensitive file system: the new name already
// "exists" as the item itself. Go through a unique temporary name, each step
// without replacing, and come back if the second step fails.
int renameThroughTemporary(int dirFd, const char *from, const char *to, const FsOps &ops)
{
    static std::atomic<unsigned> counter{0};
    char temporary[64];
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        std::snprintf(temporary, sizeof temporary, ".quillet-%ld-%u", static_cast<long>(::getpid()), counter++);
        error = moveNoReplace(dirFd, from, temporary, ops);
    }
    if (error != 0)
        return error;
    error = moveNoReplace(dirFd, temporary, to, ops);
    if (error != 0)
        moveNoReplace(dirFd, temporary, from, ops);
    return error;
}

} // namespace

const FsOps &systemFsOps()
{
    static const FsOps ops{systemRenameat2, ::renameat, ::linkat, ::unlinkat, ::fstatat};
    return ops;
}

RenameOutcome renameItem(int dirFd, FolderEntry &item, const QString &newName, const FsOps &ops)
{
    if (!item.isRenamable())
        return {false, QStringLiteral("This item cannot be renamed")};
    if (!isAcceptableNewName(newName))
        return {false, QStringLiteral("Not a valid name: %1").arg(newName)};

    const QByteArray from = item.rawName();
    const QByteArray to = newName.toUtf8();
    struct stat current {};
    if (!lstatAt(dirFd, from.constData(), &current, ops))
        return {false, systemError(errno)};
    if (item.inode() != 0 && current.st_ino != item.inode())
        return {false, QStringLiteral("The item has changed since the folder was read")};

    int error = moveNoReplace(dirFd, from.constData(), to.constData(), ops);
    if (error == EEXIST && item.name().compare(newName, Qt::CaseInsensitive) == 0) {
        struct stat target {};
        if (lstatAt(dirFd, to.constData(), &target, ops) && sameItem(target, current))
            error = renameThroughTemporary(dirFd, from.constData(), to.constData(), ops);
    }
    if (error != 0)
        return {false, systemError(error)};
    item.setName(newName);
    return {true, {}};
}
