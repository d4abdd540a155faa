/*
 * Collects what name templates need about a run of listed entries, and picks the files whose
 * details still have to be read. templateEntries() makes one line per row and, when asked, fills
 * it from statx and the details cache; detailsToRead() goes by the same conditions as
 * takeDetails() and returns the cache misses. Both look names up through the folder's descriptor
 * and compare inodes where these are known.
 */
#include "shell/TemplateEntries.h"

#include "shell/FileFactsCache.h"
#include "shell/FolderModel.h"
#include "shell/FolderReader.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

constexpr unsigned kFactsMask = STATX_SIZE | STATX_MTIME;

qint64 milliseconds(const struct statx_timestamp &time)
{
    // The nanoseconds count forward from tv_sec even before 1970: -1 s and 500000000 ns give -1000
    // + 500 = -500.
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// The item's size and modification time, when the name still stands for
// the listed item.
bool readFacts(int folderFd, const FolderEntry &entry, LineEntry *line)
{
    struct statx item
    {
    };
    if (::statx(folderFd, entry.rawName().constData(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | kFactsMask,
                &item) != 0)
        return false;
    // This check has to come before a link is followed, since the second statx overwrites item
    // with the target's data. An entry inode of 0 skips the comparison.
    if (entry.inode() != 0 && (item.stx_mask & STATX_INO) != 0 && item.stx_ino != entry.inode())
        return false;
    if ((item.stx_mask & STATX_TYPE) != 0 && S_ISLNK(item.stx_mode) &&
        ::statx(folderFd, entry.rawName().constData(), 0, kFactsMask, &item) != 0)
        return false;
    // A file system need not supply every field asked for; without this test a missing size or
    // time would pass for a real one.
    if ((item.stx_mask & kFactsMask) != kFactsMask)
        return false;
    line->size = qint64(item.stx_size);
    line->modifiedMs = milliseconds(item.stx_mtime);
    return true;
}

// The stamp of the listed item (of what a link points to), when the name
// still stands for it: a name another item has taken since has another
// inode. One statx, a second for a link only.
std::optional<FileStamp> listedStamp(int folderFd, const FolderEntry &entry)
{
    struct statx item
    {
    };
    constexpr unsigned mask = STATX_TYPE | STATX_INO | STATX_MTIME | STATX_SIZE;
    if (::statx(folderFd, entry.rawName().constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &item) != 0)
        return std::nullopt;
    if (entry.inode() != 0 && (item.stx_mask & STATX_INO) != 0 && item.stx_ino != entry.inode())
        return std::nullopt;
    if ((item.stx_mask & STATX_TYPE) == 0 || S_ISLNK(item.stx_mode))
        return stampOf(folderFd, entry.rawName().constData());
    return statxStamp(item);
}

// The file's details from the cache, by its stamp as it stands now.
bool takeDetails(int folderFd, const FolderEntry &entry, const FileFactsCache &facts, LineEntry *line)
{
    // The stamp is taken even for a folder, so that a vanished or replaced item counts as unread
    // before anything else is decided.
    const std::optional<FileStamp> stamp = listedStamp(folderFd, entry);
    if (!stamp)
        return false;
    if (entry.isFolder() || !mayHoldDetails(entry.name()))
        return true;
    std::optional<FileDetails> found = facts.find(*stamp);
    if (!found)
        return false;
    line->details = std::move(*found);
    return true;
}

} // namespace

std::vector<LineEntry> templateEntries(const FolderModel &folder, int first, int count, bool withFileFacts,
                                       const FileFactsCache *facts)
{
    std::vector<LineEntry> entries;
    const int end = std::min(first + count, folder.entryCount());
    // The run is cut at the last entry: first 8, count 5 and 10 entries give end 10, so two lines.
    // A start past the end returns here, before the negative difference could become a huge size
    // in reserve().
    if (end <= first)
        return entries;
    entries.reserve(static_cast<std::size_t>(end - first));
    const QString folderName = templateFolderName(folder.rootFolder());
    for (int row = first; row < end; ++row) {
        const FolderEntry *entry = folder.entryAt(row);
        LineEntry &line = entries.emplace_back();
        // A row that cannot be renamed still gets its line, so that result i stays beside row
        // first + i.
        line.standing = entry->isRenamable() ? LineEntry::Listed : LineEntry::NotRenamable;
        line.folder = entry->isFolder();
        line.name = entry->name();
        line.folderName = folderName;
        if (withFileFacts && entry->isRenamable())
            line.factsRead = readFacts(folder.folderHandle(), *entry, &line);
        if (facts != nullptr && entry->isRenamable())
            line.detailsRead = takeDetails(folder.folderHandle(), *entry, *facts, &line);
    }
    return entries;
}

std::vector<std::pair<QByteArray, FileStamp>> detailsToRead(const FolderModel &folder, int first, int count,
                                                            const FileFactsCache &facts)
{
    std::vector<std::pair<QByteArray, FileStamp>> files;
    const int end = std::min(first + count, folder.entryCount());
    for (int row = first; row < end; ++row) {
        const FolderEntry *entry = folder.entryAt(row);
        if (!entry->isRenamable() || entry->isFolder() || !mayHoldDetails(entry->name()))
            continue;
        const std::optional<FileStamp> stamp = listedStamp(folder.folderHandle(), *entry);
        if (stamp && !facts.contains(*stamp))
            files.emplace_back(entry->rawName(), *stamp);
    }
    return files;
}

QString templateFolderName(const QString &path)
{
    // Works on the text alone: "/home/a" gives "a", and a path that ends in a slash gives an empty
    // name.
    return QFileInfo(path).fileName();
}
