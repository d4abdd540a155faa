#pragma once

#include "shell/DriveTraits.h"
#include "shell/FolderEntry.h"

#include <QString>

#include <sys/file.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <functional>
#include <optional>

struct stat;
struct statx;
class FolderEntry;
class RenameReport;

// The system calls a rename goes through, so that a file system without
// RENAME_NOREPLACE can be stood in for; and those a journal is made durable
// and locked with, and a drive told apart by, so that a test can watch them.
struct FsOps
{
    int (*renameat2)(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags);
    int (*renameat)(int oldDir, const char *oldName, int newDir, const char *newName);
    int (*linkat)(int oldDir, const char *oldName, int newDir, const char *newName, int flags);
    int (*unlinkat)(int dir, const char *name, int flags);
    int (*fstatat)(int dir, const char *name, struct stat *st, int flags);
    // Looks at an item to know it again (inode, times, birth time).
    int (*statx)(int dir, const char *name, int flags, unsigned mask, struct statx *st);
    int (*fsync)(int fd) = ::fsync;
    int (*fdatasync)(int fd) = ::fdatasync;
    int (*flock)(int fd, int operation) = ::flock;
    int (*fstatfs)(int fd, struct statfs *st) = ::fstatfs;
    // The drive a folder is on (which steps can be trusted there), and
    // whether the user agreed to a step that may replace a racing newcomer.
    DriveTraits (*driveOf)(int dirFd) = driveTraitsOf;
    bool (*mayRisk)(int dirFd) = riskyRenamesAllowed;
};

const FsOps &systemFsOps();

struct RenameOutcome
{
    RenameOutcome() = default;
    RenameOutcome(bool renamedItem, QString why, QString temporaryName = {})
        : renamed(renamedItem)
        , error(std::move(why))
        , strandedAs(std::move(temporaryName))
    { }

    bool renamed = false;
    QString error; // why it failed, in the system's words where it has them; empty on success
    // Set when a change of case through a temporary name could go neither
    // forward nor back: the item is now under this name, and so is the entry.
    QString strandedAs;
};

// How a rename knows that the item under the entry's name is still the
// listed one: by a look at it just before (and at the item under the new
// name just after), or because a watch on the folder saw nothing touch the
// name since it was listed (FolderNameWatch), which checks the rename later.
enum class IdentityCheck { Lstat, Vouched };

// Renames the item within its own folder (FolderEntry::folderId, the
// reading of it still held: see ListedFolder) to exactly newName; an entry
// whose folder is no longer held is not renamed, and the outcome says why.
// It never
// replaces an existing item (file, folder or link, also under a race): by
// the no-replace rename where the drive honours it, else by a hard link and
// the unlink of the old name. Where neither exists (a folder, a drive
// without links, a link refused), it renames only when the user agreed to
// the risk for that drive (FsOps::mayRisk), checking the name just before;
// otherwise it fails and says why. It never copies, and refuses before touching the disk a name that could move the
// item elsewhere, could not stand as one line of the sheet or could not be
// written as shown. The item must still be the one that was listed (see
// EntryIdentity); when the look after the rename finds another item under
// the new name (a replacement slipped in just before), it goes back to its
// name and the rename counts as failed. A change of letter case alone also
// works on a case-insensitive file system, through a temporary name that is
// not hidden; should the item be left there, the outcome says under which
// name. On success the item takes the new name.
//
// noteTemporary, when given, is told each temporary name before the item
// goes there (a journal writes it down); an error it gives stops the
// rename there, before anything moved.
using TemporaryNameNote = std::function<QString(const QByteArray &temporaryName)>;
RenameOutcome renameItem(FolderEntry &item, const QString &newName, const FsOps &ops = systemFsOps(),
                         IdentityCheck check = IdentityCheck::Lstat, const TemporaryNameNote &noteTemporary = {});
// The same for an item known from a journal rather than from a listing,
// within the folder dirFd that the journal's own check opened.
RenameOutcome renameItem(int dirFd, FolderEntry &item, const QString &newName, const FsOps &ops = systemFsOps(),
                         IdentityCheck check = IdentityCheck::Lstat, const TemporaryNameNote &noteTemporary = {});

// What stands under a name of the folder, against an item known by its
// identity from before a rename.
enum class ItemLook {
    Absent,  // nothing has the name
    Same,    // the item itself
    Other,   // another item, or one that cannot be told from another
    Unknown, // the name cannot be looked at (see error)
};
struct ItemAtName
{
    ItemLook look = ItemLook::Absent;
    // Same: the identity to rename the item by now (a rename made since may
    // have moved its change time).
    EntryIdentity now;
    int error = 0;
};
// Looks at the item under name in the folder dirFd. An item known by its
// name alone (no inode) is the same whatever stands there. Otherwise it must
// have the inode, not have been born since the folder was read, have the
// birth time a journal noted (where it noted one), and, where the identity
// came from an lstat, keep its modification time and size; its change time
// is not asked, since a rename moves it. Stricter than a rename's own
// check in one way: an item the file system renumbered is another, except
// on a drive that numbers items as it meets them (EntryIdentity::renumbered),
// where no number is asked.
ItemAtName lookForItem(int dirFd, const QByteArray &name, const EntryIdentity &identity,
                       const FsOps &ops = systemFsOps());

// What the user should know of renaming an item known so: on a drive that
// numbers items as it meets them and keeps no change time of its own
// (sshfs), a file another program puts in the item's place with its size
// and modification time cannot be told from it. Nothing elsewhere.
std::optional<QString> identityCaveat(const EntryIdentity &identity);

// Whether the item now called rawName in the folder dirFd was born since sinceNs
// (a newcomer that may carry a deleted item's inode number). False where
// the file system keeps no birth time, or one ahead of the clock.
bool itemBornSince(int dirFd, const QByteArray &rawName, std::int64_t sinceNs);

// Adds one line's outcome to the pass's report; nameBefore is the item's
// name before the rename was tried.
void addToReport(RenameReport &report, int line, const QString &nameBefore, const RenameOutcome &outcome);
