#include "shell/RenameItem.h"
#include "shell/SystemError.h"

#include "core/DriveNames.h"

#include "core/RenameReport.h"
#include "core/SheetLine.h"
#include "shell/FolderEntry.h"
#include "shell/FolderReader.h"
#include "shell/ListedFolder.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

const char *const kNoLongerThere = QT_TRANSLATE_NOOP("RenameItem", "The item is no longer in the folder");
const char *const kRenumbered = QT_TRANSLATE_NOOP("RenameItem",
                                                  "The file system now gives the item another number, and nothing "
                                                  "else tells it from a replacement; read the folder again to rename "
                                                  "it");

QString translated(const char *text)
{
    return QCoreApplication::translate("RenameItem", text);
}

int systemRenameat2(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags)
{
    return ::renameat2(oldDir, oldName, newDir, newName, flags);
}

int systemStatx(int dir, const char *name, int flags, unsigned mask, struct statx *st)
{
    return ::statx(dir, name, flags, mask, st);
}

bool lstatAt(int dirFd, const char *name, struct stat *st, const FsOps &ops)
{
    return ops.fstatat(dirFd, name, st, AT_SYMLINK_NOFOLLOW) == 0;
}

constexpr unsigned kLookMask = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME;

// Looks at the item under name as the file system has it now: a FUSE file
// system is asked afresh, past the attributes the kernel keeps for a while.
bool lookAt(int dirFd, const char *name, struct statx *st, const FsOps &ops)
{
    return ops.statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, kLookMask, st) == 0;
}

std::int64_t nanoseconds(const statx_timestamp &time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

bool sameItem(const struct statx &a, const struct statx &b)
{
    return a.stx_dev_major == b.stx_dev_major && a.stx_dev_minor == b.stx_dev_minor && a.stx_ino == b.stx_ino;
}

// Whether the item was born from `since` on, and not after `until`. `since`
// is read from the clock the file system stamps with (stampClockNowNs): an
// item made after it carries no earlier time, while the fine clock is up to
// a tick ahead of that stamp. A birth time ahead of the clock (the item was
// made while the clock ran ahead) tells nothing.
bool bornBetween(const struct statx &item, std::int64_t since, std::int64_t until)
{
    if ((item.stx_mask & STATX_BTIME) == 0)
        return false;
    const std::int64_t born = nanoseconds(item.stx_btime);
    return born >= since && born <= until;
}

enum class Verdict { Listed, Replaced, Renumbered };

// Whether the drive keeps a change time of its own: some give the
// modification time for both (sshfs).
bool realChangeTime(const EntryIdentity &listed)
{
    return listed.changedNs != 0 && listed.changedNs != listed.modifiedNs;
}

// Whether now, the item under the entry's name, is still the item listed.
Verdict compareWithListed(const EntryIdentity &listed, const struct statx &now)
{
    if (listed.inode == 0)
        return Verdict::Listed;
    // A replacement that keeps the modification time (cp -p, touch -r)
    // mostly has another size.
    if (listed.sizeBytes >= 0 && static_cast<std::int64_t>(now.stx_size) != listed.sizeBytes)
        return Verdict::Replaced;
    // A drive that numbers items as it meets them gives no number to go by:
    // what it can vouch for is the size and the modification time, and the
    // change time where it keeps one apart.
    if (listed.renumbered) {
        if (nanoseconds(now.stx_mtime) != listed.modifiedNs ||
            (realChangeTime(listed) && nanoseconds(now.stx_ctime) != listed.changedNs))
            return Verdict::Replaced;
        return Verdict::Listed;
    }
    if (now.stx_ino == listed.inode) {
        // The number of a deleted item may already be the newcomer's: one
        // born since the folder was read is another item.
        if (listed.listedNs != 0 && bornBetween(now, listed.listedNs, clockNowNs()))
            return Verdict::Replaced;
        // Behind a FUSE mount a replacement may keep the number; no program
        // sets a change time, and making the replacement moved it.
        if (listed.changedNs != 0 && nanoseconds(now.stx_ctime) != listed.changedNs)
            return Verdict::Replaced;
        return Verdict::Listed;
    }
    // A file system that makes up its inode numbers may give another one to
    // the same item after a while. It is known again only by a change time
    // kept apart from its modification time, never by the latter alone: a
    // copy keeps it, and on exFAT or FAT both are one coarse time.
    if (realChangeTime(listed) && nanoseconds(now.stx_ctime) == listed.changedNs &&
        nanoseconds(now.stx_mtime) == listed.modifiedNs)
        return Verdict::Listed;
    return listed.modifiedNs != 0 ? Verdict::Renumbered : Verdict::Replaced;
}

// Whether after a rename, the item under the new name is the one looked at
// just before under the old name. The rename itself may move the change
// time; the rest stays. A drive that numbers items as it meets them gives
// the renamed item a new number: there it is the same size, type and
// modification time.
bool stillSameAfterRename(const struct statx &before, const struct statx &after, bool renumbered)
{
    const bool sameDrive = before.stx_dev_major == after.stx_dev_major && before.stx_dev_minor == after.stx_dev_minor;
    if (renumbered ? !sameDrive || before.stx_size != after.stx_size : !sameItem(before, after))
        return false;
    if ((before.stx_mode & S_IFMT) != (after.stx_mode & S_IFMT) ||
        nanoseconds(before.stx_mtime) != nanoseconds(after.stx_mtime))
        return false;
    const bool bothBorn = (before.stx_mask & after.stx_mask & STATX_BTIME) != 0;
    return !bothBorn || nanoseconds(before.stx_btime) == nanoseconds(after.stx_btime);
}

// Whether the name that differs only in case may be the item itself, found
// again by a case-insensitive file system. Where inode numbers are made up
// per name, each spelling gets its own; the way through a temporary name
// then settles it, since its second step never replaces another item.
bool maySameItem(const EntryIdentity &listed, const struct statx &item, const struct statx &other)
{
    if (sameItem(item, other))
        return true;
    return listed.modifiedNs != 0 && item.stx_dev_major == other.stx_dev_major &&
        item.stx_dev_minor == other.stx_dev_minor && item.stx_mode == other.stx_mode &&
        item.stx_size == other.stx_size && nanoseconds(item.stx_mtime) == nanoseconds(other.stx_mtime);
}

// What the entry is known by after a rename that looked at its item: on a
// file system whose identity came from lstat, the times as they are now (a
// rename may move the change time), so that an undo knows it again.
EntryIdentity identityAfterRename(const EntryIdentity &listed, const struct statx &now)
{
    if (listed.modifiedNs == 0 || listed.inode == 0)
        return listed;
    EntryIdentity identity = listed;
    identity.inode = now.stx_ino;
    identity.modifiedNs = nanoseconds(now.stx_mtime);
    identity.changedNs = nanoseconds(now.stx_ctime);
    if (identity.sizeBytes >= 0)
        identity.sizeBytes = static_cast<std::int64_t>(now.stx_size);
    return identity;
}

// What moveNoReplace gives when no step here renames the item without the
// risk of replacing a newcomer, and the user has not agreed to take it.
constexpr int kNoGuardedStep = -1;

// Whether a refused hard link means the drive (or the item) allows none,
// rather than that something is wrong with the names.
bool linkNotAllowed(int error)
{
    return error == EPERM || error == EACCES || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP ||
        error == ENOSYS || error == EXDEV;
}

// Moves from to to within the folder, never over an existing item.
// Returns 0, the error number, or kNoGuardedStep.
int moveNoReplace(int dirFd, const char *from, const char *to, const FsOps &ops)
{
    const DriveTraits drive = ops.driveOf(dirFd);
    using NoReplace = DriveTraits::NoReplace;
    if (drive.noReplace == NoReplace::Honoured || drive.noReplace == NoReplace::Unknown) {
        if (ops.renameat2(dirFd, from, dirFd, to, RENAME_NOREPLACE) == 0)
            return 0;
        const int error = errno;
        // A drive that honours the flag refuses with EINVAL only the name.
        if (drive.noReplace == NoReplace::Honoured || (error != EINVAL && error != EOPNOTSUPP && error != ENOSYS))
            return error;
    }

    // The flag is refused, or not to be trusted here. A hard link fails
    // by itself when the name exists; then the old name goes.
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
        const int linkError = errno;
        if (!linkNotAllowed(linkError))
            return linkError;
    }
    // No step here fails on an existing name by itself. A look at the name
    // and a plain rename leave a moment in which another program's new
    // file under that name would be replaced: taken only with the user's say.
    if (!ops.mayRisk(dirFd)) {
        noteNoGuardedStep(drive);
        return kNoGuardedStep;
    }
    struct stat existing
    {
    };
    if (lstatAt(dirFd, to, &existing, ops))
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ops.renameat(dirFd, from, dirFd, to) == 0 ? 0 : errno;
}

// Why the step failed, in words that name the drive's own reason where the
// system's alone would mislead ("Invalid argument" for a refused character).
QString stepError(int error, int dirFd, const QString &newName, const FsOps &ops)
{
    const DriveTraits drive = ops.driveOf(dirFd);
    const QString kind =
        drive.rules.kind.isEmpty() ? QCoreApplication::translate("RenameItem", "this drive") : drive.rules.kind;
    if (error == kNoGuardedStep)
        return QCoreApplication::translate("RenameItem",
                                           "Not renamed: on this drive (%1) no step renames it without a risk: "
                                           "another program creating the same name at the same moment could lose "
                                           "its file. Rename ! asks before it takes that risk")
            .arg(kind);
    if (error == EINVAL) {
        // The drive's own rule, else the rule of the drives that refuse most.
        std::optional<QString> problem = driveNameProblem(newName, drive.rules.names);
        if (!problem)
            problem = driveNameProblem(newName, DriveNameRule::Windows);
        if (problem)
            return QCoreApplication::translate("RenameItem", "The drive (%1) refused the name: %2").arg(kind, *problem);
        return QCoreApplication::translate("RenameItem", "The drive (%1) refused the name \"%2\" (%3)")
            .arg(kind, newName, systemError(error));
    }
    if ((error == EACCES || error == EPERM) && drive.remote)
        return QCoreApplication::translate("RenameItem",
                                           "The server behind this drive (%1) did not allow it (%2): the folder or "
                                           "the item may belong to another account there")
            .arg(kind, systemError(error));
    return systemError(error);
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
TemporaryMove renameThroughTemporary(int dirFd, const char *from, const char *to, const FsOps &ops,
                                     const TemporaryNameNote &noteTemporary, QString *noteError)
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
        if (noteTemporary) {
            *noteError = noteTemporary(temporary);
            if (!noteError->isEmpty())
                return {0, {}};
        }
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
    static const FsOps ops{systemRenameat2, ::renameat, ::linkat, ::unlinkat, ::fstatat, systemStatx};
    return ops;
}

RenameOutcome renameItem(FolderEntry &item, const QString &newName, const FsOps &ops, IdentityCheck check,
                         const TemporaryNameNote &noteTemporary)
{
    const std::shared_ptr<ListedFolder> folder = ListedFolder::find(item.folderId());
    if (!folder)
        return {false,
                QCoreApplication::translate("RenameItem",
                                            "The folder of this item is no longer listed; read it again to "
                                            "rename the item")};
    return renameItem(folder->handle(), item, newName, ops, check, noteTemporary);
}

RenameOutcome renameItem(int dirFd, FolderEntry &item, const QString &newName, const FsOps &ops, IdentityCheck check,
                         const TemporaryNameNote &noteTemporary)
{
    if (!item.isRenamable())
        return {false, renameBlockReason(item.renameBlock())};
    if (const std::optional<QString> problem = newNameProblem(newName))
        return {false, *problem};

    const QByteArray from = item.rawName();
    const QByteArray to = newName.toUtf8();
    struct statx current
    {
    };
    bool looked = false;
    const auto lookAtItem = [&]() -> std::optional<RenameOutcome> {
        if (!lookAt(dirFd, from.constData(), &current, ops))
            return RenameOutcome{false, errno == ENOENT ? translated(kNoLongerThere) : systemError(errno)};
        looked = true;
        switch (compareWithListed(item.identity(), current)) {
        case Verdict::Listed:
            return std::nullopt;
        case Verdict::Replaced:
            return RenameOutcome{
                false, QCoreApplication::translate("RenameItem", "The item has changed since the folder was read")};
        case Verdict::Renumbered:
            return RenameOutcome{false, translated(kRenumbered)};
        }
        return std::nullopt;
    };
    if (check == IdentityCheck::Lstat) {
        if (std::optional<RenameOutcome> refused = lookAtItem())
            return *refused;
    }

    int error = moveNoReplace(dirFd, from.constData(), to.constData(), ops);
    if (error == ENOENT)
        return {false, translated(kNoLongerThere)};
    if (error == EEXIST && item.name().compare(newName, Qt::CaseInsensitive) == 0) {
        if (!looked) {
            if (std::optional<RenameOutcome> refused = lookAtItem())
                return *refused;
        }
        struct statx target
        {
        };
        if (lookAt(dirFd, to.constData(), &target, ops) && maySameItem(item.identity(), current, target)) {
            QString noteError;
            const TemporaryMove moved =
                renameThroughTemporary(dirFd, from.constData(), to.constData(), ops, noteTemporary, &noteError);
            if (!noteError.isEmpty())
                return {false, noteError};
            error = moved.error;
            if (!moved.strandedAs.isEmpty()) {
                const QString stranded = QString::fromUtf8(moved.strandedAs);
                item.setName(stranded);
                return {false,
                        QCoreApplication::translate("RenameItem",
                                                    "%1; it could not get its old name back and is now named \"%2\"")
                            .arg(stepError(error, dirFd, newName, ops), stranded),
                        stranded};
            }
        }
    }
    if (error != 0)
        return {false,
                error == EEXIST
                    ? QCoreApplication::translate("RenameItem", "Another item already has the name \"%1\"").arg(newName)
                    : stepError(error, dirFd, newName, ops)};
    if (!looked) {
        item.setName(newName, to);
        return {true, {}};
    }

    // Another program may have put a replacement under the old name between
    // the look and the rename: the item now under the new name must be the
    // one looked at. (A rename the watch vouched for is checked by the watch.)
    struct statx after
    {
    };
    if (!lookAt(dirFd, to.constData(), &after, ops)) {
        item.setName(newName, to);
        return {false,
                QCoreApplication::translate("RenameItem",
                                            "Another program changed the folder while the item was renamed; "
                                            "nothing is named \"%1\" now")
                    .arg(newName)};
    }
    if (!stillSameAfterRename(current, after, item.identity().renumbered)) {
        // The replacement goes back to its name, never over another item.
        if (moveNoReplace(dirFd, to.constData(), from.constData(), ops) == 0)
            return {false,
                    QCoreApplication::translate("RenameItem",
                                                "Another program replaced the item just before it was to be "
                                                "renamed; the item that replaced it keeps its name")};
        item.setName(newName, to);
        return {false,
                QCoreApplication::translate("RenameItem",
                                            "Another program replaced the item just before it was to be "
                                            "renamed; the item that replaced it is now named \"%1\"")
                    .arg(newName)};
    }
    item.setName(newName, to);
    item.setIdentity(identityAfterRename(item.identity(), after));
    return {true, {}};
}

ItemAtName lookForItem(int dirFd, const QByteArray &name, const EntryIdentity &identity, const FsOps &ops)
{
    struct statx now
    {
    };
    if (!lookAt(dirFd, name.constData(), &now, ops)) {
        const int error = errno;
        return {error == ENOENT ? ItemLook::Absent : ItemLook::Unknown, {}, error};
    }
    if (identity.inode == 0)
        return {ItemLook::Same, identity, 0};
    const bool born = identity.listedNs != 0 && bornBetween(now, identity.listedNs, clockNowNs());
    const bool edited = (identity.modifiedNs != 0 && nanoseconds(now.stx_mtime) != identity.modifiedNs) ||
        (identity.sizeBytes >= 0 && static_cast<std::int64_t>(now.stx_size) != identity.sizeBytes);
    // A drive that numbers items as it meets them renumbers a renamed one.
    if ((!identity.renumbered && now.stx_ino != identity.inode) || born || edited)
        return {ItemLook::Other, {}, 0};
    // A copy on another drive mounted in the item's place has a birth time of its own.
    if (identity.bornNs != 0 && ((now.stx_mask & STATX_BTIME) == 0 || nanoseconds(now.stx_btime) != identity.bornNs))
        return {ItemLook::Other, {}, 0};
    return {ItemLook::Same, identityAfterRename(identity, now), 0};
}

std::optional<QString> identityCaveat(const EntryIdentity &identity)
{
    if (!identity.renumbered || identity.inode == 0 || realChangeTime(identity))
        return std::nullopt;
    return QCoreApplication::translate("RenameItem",
                                       "this drive cannot tell a listed file from another put in its place "
                                       "with the same size and modification time");
}

bool itemBornSince(int dirFd, const QByteArray &rawName, std::int64_t sinceNs)
{
    struct statx item
    {
    };
    if (::statx(dirFd, rawName.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &item) != 0)
        return false;
    return bornBetween(item, sinceNs, clockNowNs());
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
