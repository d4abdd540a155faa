#pragma once

#include "shell/FileDetails.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <optional>
#include <shared_mutex>
#include <utility>
#include <vector>

// The slow facts of files, read from their contents (a photo's date taken,
// size and camera, an audio file's tags: FileDetails), kept by the stamp of
// the file each was read from. The one cache behind the list's order by
// date taken and the name template's fields: a file read for one is not
// read again for the other while its stamp stays, and a file written since
// has another stamp, so it is read afresh.
//
// Workers read files into it and look facts up while the owner does the
// same: every member may be called from any thread. Shared by a
// std::shared_ptr, so that a worker still reading keeps it alive.
class FileFactsCache final
{
public:
    FileFactsCache() = default;
    FileFactsCache(const FileFactsCache &) = delete;
    FileFactsCache &operator=(const FileFactsCache &) = delete;

    // What was read of the file as it stood at stamp; nothing where it was
    // not read (a file read that holds no details has empty ones).
    std::optional<FileDetails> find(const FileStamp &stamp) const;
    // Its date taken alone: nothing where the file was not read, an empty
    // date where it holds none.
    std::optional<std::optional<qint64>> takenOf(const FileStamp &stamp) const;
    bool contains(const FileStamp &stamp) const;
    void insert(const FileStamp &stamp, FileDetails details);

    // The files (by their names' bytes, with their stamps) the cache holds
    // nothing of yet.
    std::vector<std::pair<QByteArray, FileStamp>> unread(std::vector<std::pair<QByteArray, FileStamp>> files) const;

    // Reads the files of folder that the cache holds nothing of yet into
    // it, through readFilesDetails: a file changed while it was read is
    // left out. Stops early once cancelled is set; done counts every file
    // handled, those already held included. Whether a date taken was found.
    bool read(const QString &folder, const std::vector<std::pair<QByteArray, FileStamp>> &files,
              const std::atomic<bool> *cancelled = nullptr, std::atomic<int> *done = nullptr);

private:
    mutable std::shared_mutex m_lock;
    QHash<FileStamp, FileDetails> m_facts;
};
