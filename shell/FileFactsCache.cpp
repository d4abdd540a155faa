/*
 * Keeps file details in a hash keyed by stamp, behind a lock that lookups share and insertions
 * hold alone. Lookups return copies, so a result stays valid after the lock is released. read()
 * holds no lock while it reads files, so other threads can go on using the cache meanwhile.
 */
#include "shell/FileFactsCache.h"

#include <mutex>

std::optional<FileDetails> FileFactsCache::find(const FileStamp &stamp) const
{
    const std::shared_lock lock(m_lock);
    const auto found = m_facts.constFind(stamp);
    if (found == m_facts.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<std::optional<qint64>> FileFactsCache::takenOf(const FileStamp &stamp) const
{
    const std::shared_lock lock(m_lock);
    const auto found = m_facts.constFind(stamp);
    if (found == m_facts.constEnd())
        return std::nullopt;
    return found->takenMs;
}

bool FileFactsCache::contains(const FileStamp &stamp) const
{
    const std::shared_lock lock(m_lock);
    return m_facts.contains(stamp);
}

void FileFactsCache::insert(const FileStamp &stamp, FileDetails details)
{
    const std::unique_lock lock(m_lock);
    m_facts.insert(stamp, std::move(details));
}

std::vector<std::pair<QByteArray, FileStamp>> FileFactsCache::unread(
    std::vector<std::pair<QByteArray, FileStamp>> files) const
{
    const std::shared_lock lock(m_lock);
    // Asks the hash directly: contains() would lock m_lock a second time in the same thread, which
    // a shared_mutex does not allow.
    std::erase_if(files,
                  [this](const std::pair<QByteArray, FileStamp> &file) { return m_facts.contains(file.second); });
    return files;
}

bool FileFactsCache::read(const QString &folder, const std::vector<std::pair<QByteArray, FileStamp>> &files,
                          const std::atomic<bool> *cancelled, std::atomic<int> *done)
{
    const std::vector<std::pair<QByteArray, FileStamp>> toRead = unread(files);
    // With 10 files of which 7 are held, done rises by 7 here and by one for each of the other 3
    // as it is read.
    if (done != nullptr)
        done->fetch_add(static_cast<int>(files.size() - toRead.size()), std::memory_order_relaxed);
    // False even if held files have dates: the result speaks only of dates this call read.
    if (toRead.empty())
        return false;
    std::vector<std::pair<FileStamp, FileDetails>> read = readFilesDetails(folder, toRead, cancelled, done);
    bool datesFound = false;
    const std::unique_lock lock(m_lock);
    for (auto &[stamp, details] : read) {
        // Must come before the insert, which moves details away.
        datesFound = datesFound || details.takenMs.has_value();
        m_facts.insert(stamp, std::move(details));
    }
    return datesFound;
}
