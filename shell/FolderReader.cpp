#include "shell/FolderReader.h"
#include "shell/DriveTraits.h"
#include "shell/FileFactsCache.h"
#include "shell/HeapTuning.h"
#include "shell/ListedFolder.h"
#include "shell/SystemError.h"

#include "core/SheetLine.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iterator>

namespace {

// A name the list does not show, as a line would ask for it: a leading
// U+FEFF stays, as it does in the names the list shows.
QString unlistedName(const char *raw)
{
    QString name;
    static_cast<void>(decodeFileName(QByteArray(raw), &name));
    return name;
}

constexpr long kOverlayFsMagic = 0x794c7630;
constexpr long kFuseMagic = 0x65735546;
// What FUSE puts in a listing when the file system gives no inode number.
constexpr ino_t kFuseUnknownInode = 0xffffffff;

// Whether the user may rename entries of the folder: write and search
// permission on it, and in a sticky folder only the entries they own.
struct RenamePermission
{
    bool folderWritable = false;
    bool sticky = false;
    uid_t user = 0;

    explicit RenamePermission(int dirFd)
    {
        folderWritable = ::faccessat(dirFd, ".", W_OK | X_OK, AT_EACCESS) == 0;
        struct stat st
        {
        };
        user = ::geteuid();
        if (::fstat(dirFd, &st) == 0)
            sticky = (st.st_mode & S_ISVTX) != 0 && user != 0 && st.st_uid != user;
    }

    RenameBlock blockFor(int dirFd, const char *name) const
    {
        if (!folderWritable)
            return RenameBlock::ReadOnlyFolder;
        if (!sticky)
            return RenameBlock::None;
        struct stat st
        {
        };
        const bool owned = ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid == user;
        return owned ? RenameBlock::None : RenameBlock::NotOwner;
    }
};

bool isFolderEntry(int dirFd, const dirent *entry)
{
    switch (entry->d_type) {
    case DT_DIR:
        return true;
    case DT_LNK:
    case DT_UNKNOWN: {
        // A link to a folder counts as a folder; a dangling link as a file.
        struct stat st
        {
        };
        return ::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    default:
        return false;
    }
}

// Whether the listing's inode numbers can be trusted to be those of lstat.
// On an overlay they need not be; FUSE file systems often give none at all
// (FUSE_UNKNOWN_INO) or make them up per name.
bool listingInodesTrusted(int dirFd)
{
    struct statfs fs
    {
    };
    if (::fstatfs(dirFd, &fs) != 0)
        return false;
    return fs.f_type != kOverlayFsMagic && fs.f_type != kFuseMagic;
}

// listedNs: when the reading began, where birth times tell items apart; else 0.
EntryIdentity identityOf(int dirFd, const dirent *entry, bool trustListing, std::int64_t listedNs, bool renumbered)
{
    if (trustListing && entry->d_ino != 0 && entry->d_ino != kFuseUnknownInode)
        return {entry->d_ino, 0, 0, listedNs};
    struct stat st
    {
    };
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return {st.st_ino, modifiedNs(st), changedNs(st), 0, 0, static_cast<std::int64_t>(st.st_size), renumbered};
}

// The entries of a folder in the order they were read, in blocks, none ever
// copied to grow. A block is large enough to be mapped from the system (see
// HeapTuning.h): the names are made on the heap between the blocks, and
// blocks freed there after the sort would leave holes among the names that
// stay, some 8 MB for 100,000 entries.
class ReadEntries
{
public:
    void add(FolderEntry entry)
    {
        if (m_blocks.empty() || m_blocks.back().size() == kBlockEntries) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(kBlockEntries);
        }
        m_blocks.back().push_back(std::move(entry));
        ++m_count;
    }
    std::size_t size() const { return m_count; }
    FolderEntry &operator[](std::size_t index) { return m_blocks[index / kBlockEntries][index % kBlockEntries]; }

private:
    static constexpr std::size_t kBlockEntries = kMappedBlockBytes / sizeof(FolderEntry) + 1;
    std::vector<std::vector<FolderEntry>> m_blocks;
    std::size_t m_count = 0;
};

SortSubject subjectOf(const FolderEntry &entry)
{
    return {entry.name(), QByteArrayView(entry.rawName()), entry.isFolder(), entry.sortFacts()};
}

// The entries moved into one list in the order; the sort compares order
// keys built once per name (see sortedIndices).
template <typename Entries>
std::vector<FolderEntry> sortedList(Entries &entries, SortOrder order, const NameCollation &collation)
{
    const std::vector<std::uint32_t> indices = sortedIndices(
        entries.size(), [&entries](std::size_t index) { return subjectOf(entries[index]); }, order, collation);
    std::vector<FolderEntry> sorted;
    sorted.reserve(indices.size());
    for (const std::uint32_t index : indices)
        sorted.push_back(std::move(entries[index]));
    return sorted;
}

void readFacts(int dirFd, FolderEntry &entry, const ListingOrder &order)
{
    if (const std::optional<FileStamp> stamp = stampOf(dirFd, entry.rawName().constData()))
        entry.setStamp(*stamp);
    if (order.order.key != SortKey::Taken)
        return;
    const std::optional<FileStamp> stamp = entry.stamp();
    if (entry.isFolder() || !stamp || !mayHoldDateTaken(entry.name())) {
        entry.setTaken(std::nullopt);
        return;
    }
    // Not read yet for the file as it stands: no date until it is.
    const std::optional<std::optional<qint64>> known = order.facts ? order.facts->takenOf(*stamp) : std::nullopt;
    if (known)
        entry.setTaken(*known);
    else
        entry.setTaken(std::nullopt, false);
}

} // namespace

// The item's stamp, of what a link points to where it points to anything.
std::optional<FileStamp> stampOf(int dirFd, const char *name)
{
    struct statx st
    {
    };
    constexpr unsigned mask = STATX_INO | STATX_MTIME | STATX_SIZE;
    if (::statx(dirFd, name, AT_NO_AUTOMOUNT, mask, &st) != 0 &&
        ::statx(dirFd, name, AT_NO_AUTOMOUNT | AT_SYMLINK_NOFOLLOW, mask, &st) != 0)
        return std::nullopt;
    return statxStamp(st);
}

FileStamp statxStamp(const struct statx &st)
{
    const quint64 device = (static_cast<quint64>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    const qint64 modified = static_cast<qint64>(st.stx_mtime.tv_sec) * 1000000000 + st.stx_mtime.tv_nsec;
    return FileStamp{device, st.stx_ino, modified, static_cast<qint64>(st.stx_size)};
}

bool driveRenumbersItems(int dirFd)
{
    return driveTraitsOf(dirFd).renumbers;
}

std::int64_t modifiedNs(const struct stat &st)
{
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::int64_t changedNs(const struct stat &st)
{
    return static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

std::int64_t clockNowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t stampClockNowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t stampClockCaughtUpNs()
{
    const std::int64_t wanted = clockNowNs();
    std::int64_t stamp = stampClockNowNs();
    timespec resolution{};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &resolution) != 0)
        return stamp;
    const std::int64_t tick = static_cast<std::int64_t>(resolution.tv_sec) * 1000000000 + resolution.tv_nsec;
    // A clock that ticks rarely, or not at all, is not waited for.
    constexpr std::int64_t kLongestTick = 20000000;
    if (tick <= 0 || tick > kLongestTick)
        return stamp;
    const std::int64_t giveUpAt = wanted + 3 * tick;
    const timespec wakeAt{static_cast<time_t>((stamp + tick) / 1000000000),
                          static_cast<long>((stamp + tick) % 1000000000)};
    while (::clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &wakeAt, nullptr) == EINTR) { }
    for (;;) {
        stamp = stampClockNowNs();
        if (stamp >= wanted || clockNowNs() > giveUpAt)
            return stamp;
        const timespec pause{0, 20000};
        ::nanosleep(&pause, nullptr);
    }
}

bool birthTimesTellItemsApart(long fileSystemType)
{
    switch (fileSystemType) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0xF2F52010: // f2fs
        return true;
    default:
        return false;
    }
}

bool canOpenFolder(const QString &path)
{
    const UniqueFd dir(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.isValid();
}

bool isReadOnlyFolder(const QString &path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK | X_OK, AT_EACCESS) != 0 &&
        canOpenFolder(path);
}

bool ListingKinds::admits(const FolderEntry &entry) const
{
    if (entry.rawName().startsWith('.') && !hidden)
        return false;
    return entry.isFolder() ? folders : nonFolders;
}

FolderContents readFolder(const QString &path, const ListingKinds &objects, const EntryFilter &filter,
                          const ListingOrder &order)
{
    FolderContents contents;
    contents.dir = UniqueFd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!contents.dir.isValid()) {
        contents.error = systemError(errno);
        return contents;
    }
    const int dirFd = contents.dir.get();
    UniqueFd renamesThrough(::fcntl(dirFd, F_DUPFD_CLOEXEC, 0));
    if (!renamesThrough.isValid()) {
        contents.error = systemError(errno);
        return contents;
    }
    contents.folder = ListedFolder::hold(path, std::move(renamesThrough));
    const FolderId folderId = contents.folder->id();
    DIR *dir = ::fdopendir(::dup(dirFd));
    if (dir == nullptr) {
        contents.error = systemError(errno);
        return contents;
    }
    ::rewinddir(dir);

    // Taken before the first name is read: an item born from then on may not
    // be the one listed. The file system stamps birth times from the coarse
    // clock, a tick behind: only once it has caught up with the fine clock
    // are the items made before the reading apart from those made since
    // (see stampClockCaughtUpNs).
    struct statfs fs
    {
    };
    const std::int64_t listedNs = ::fstatfs(dirFd, &fs) == 0 && birthTimesTellItemsApart(static_cast<long>(fs.f_type))
        ? stampClockCaughtUpNs()
        : 0;
    const bool trustListing = listingInodesTrusted(dirFd);
    const bool renumbered = !trustListing && driveRenumbersItems(dirFd);
    const RenamePermission permission(dirFd);
    ReadEntries read;

    while (const dirent *entry = ::readdir(dir)) {
        const char *raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        if (raw[0] == '.' && !objects.hidden) {
            contents.unlistedNames.append(unlistedName(raw));
            continue;
        }
        const bool folder = isFolderEntry(dirFd, entry);
        if (folder ? !objects.folders : !objects.nonFolders) {
            contents.unlistedNames.append(unlistedName(raw));
            continue;
        }
        QByteArray rawName(raw);
        QString name;
        const bool fitsSheet = decodeFileName(rawName, &name) && canStandAsSheetLine(name);
        const RenameBlock block = fitsSheet ? permission.blockFor(dirFd, raw) : RenameBlock::NameNotText;
        FolderEntry item(std::move(rawName), std::move(name), folder, block,
                         identityOf(dirFd, entry, trustListing, listedNs, renumbered), folderId);
        if (filter && !filter(item)) {
            contents.unlistedNames.append(item.name());
            continue;
        }
        if (order.order.needsFileFacts())
            readFacts(dirFd, item, order);
        read.add(std::move(item));
    }
    ::closedir(dir);
    contents.entries = sortedList(read, order.order, order.collation);
    return contents;
}

void readSortFacts(int dirFd, std::vector<FolderEntry> &entries, const ListingOrder &order)
{
    if (!order.order.needsFileFacts())
        return;
    for (FolderEntry &entry : entries)
        readFacts(dirFd, entry, order);
}

void sortEntries(std::vector<FolderEntry> &entries, SortOrder order, const NameCollation &collation)
{
    entries = sortedList(entries, order, collation);
}

bool listsBefore(const FolderEntry &a, const FolderEntry &b, SortOrder order, const NameCollation &collation)
{
    return sortsBefore(subjectOf(a), subjectOf(b), order, collation);
}
