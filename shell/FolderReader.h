#pragma once

#include "core/NameCollation.h"
#include "core/SortOrder.h"
#include "shell/DateTaken.h"
#include "shell/FolderEntry.h"
#include "shell/UniqueFd.h"

#include <memory>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FileFactsCache;
struct stat;

// Which kinds of items a listing holds.
struct ListingKinds
{
    bool folders = true;
    bool nonFolders = true;
    bool hidden = false; // names beginning with "."

    bool admits(const FolderEntry &entry) const;
};

// Asked about every item while a folder is read; false leaves it out.
using EntryFilter = std::function<bool(const FolderEntry &)>;

class ListedFolder;

struct FolderContents
{
    UniqueFd dir; // the folder, opened when it was listed
    // The same folder as the entries know it: renames go through it.
    std::shared_ptr<ListedFolder> folder;
    std::vector<FolderEntry> entries; // folders first, each part in natural order, each knowing its folder
    QStringList unlistedNames;        // the names left out (hidden, of a kind not listed, filtered out)
    QString error;                    // empty when the folder was read
};

// The order a listing is put in, with the files' facts read so far (their
// dates taken looked up where the order is by date taken; none is read
// while listing), and the collation that orders the names.
struct ListingOrder
{
    SortOrder order;
    std::shared_ptr<FileFactsCache> facts; // none known where null
    NameCollation collation;
};

// Lists a folder synchronously with readdir, keeping every name's bytes,
// so that names that are not valid UTF-8 are listed too. Where the order
// needs them, each listed item's size and times are read too (a stat each).
FolderContents readFolder(const QString &path, const ListingKinds &objects, const EntryFilter &filter,
                          const ListingOrder &order = {});

// Reads what the order sorts the entries by afresh: size and times (where
// the order needs them), and the dates taken known by their files' stamps.
// An item that can no longer be read keeps its facts.
void readSortFacts(int dirFd, std::vector<FolderEntry> &entries, const ListingOrder &order);

// Whether the folder can be opened for listing now.
bool canOpenFolder(const QString &path);

// The stamp of the item name in the folder dirFd, of what a link points to
// where it points to anything; nothing where it cannot be read.
std::optional<FileStamp> stampOf(int dirFd, const char *name);
// The stamp a statx gives (with STATX_INO, STATX_MTIME and STATX_SIZE).
FileStamp statxStamp(const struct statx &st);
// A folder that can be listed but where the user can change no name: no
// write or search permission, or a read-only mount.
bool isReadOnlyFolder(const QString &path);

// Whether the folder's drive numbers items as it meets them, by name, so that
// an item's inode number tells nothing (see EntryIdentity): FUSE file systems
// that speak to a server by path. Told by the drive's row in DriveTraits.cpp.
bool driveRenumbersItems(int dirFd);

// An item's modification and status change times in nanoseconds, as kept in
// EntryIdentity.
std::int64_t modifiedNs(const struct stat &st);
std::int64_t changedNs(const struct stat &st);
// The real-time clock, in nanoseconds.
std::int64_t clockNowNs();
// The clock the kernel stamps new items' times from (CLOCK_REALTIME_COARSE):
// the real-time clock as it stood at its last tick, a tick (1 to 10 ms) or
// more behind clockNowNs(). An item made from a moment on is stamped no
// earlier than this clock read at that moment; an item made before it may
// be stamped with any time up to its making, by either clock, so as late as
// this clock reads then or later.
std::int64_t stampClockNowNs();
// Waits until the stamping clock has caught up with the fine clock as it
// stood at the call (a tick or two at most) and returns its value then:
// every item made before the call is stamped earlier, every item made from
// the return on no earlier. Only an item made during the wait may carry a
// later time and be taken for a newcomer, which is the safe side. Where the
// clock does not catch up in time, its value then, which holds the same
// promise for items made from then on.
std::int64_t stampClockCaughtUpNs();
// Whether a file system of this type (statfs f_type) gives every new item a
// birth time from this machine's stamping clock (stampClockNowNs): there an
// item born from a stamp taken before the folder was read on may be a
// newcomer, whatever its inode number, and one born before it is not.
bool birthTimesTellItemsApart(long fileSystemType);

// Puts entries in the list's order (see SortOrder.h; by name: folders
// first, then files, each in natural, case-insensitive order by the
// collation), by the facts the entries hold.
void sortEntries(std::vector<FolderEntry> &entries, SortOrder order, const NameCollation &collation);

// Whether a stands before b in the list's order (the order sortEntries gives).
bool listsBefore(const FolderEntry &a, const FolderEntry &b, SortOrder order, const NameCollation &collation);
