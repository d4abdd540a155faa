/*
 * Picks a reader for a file by its name alone and collects the details of a folder's files in one
 * pass. Photos go to readImageDetails and audio files to the readers that detailsReaders()
 * supplies; other names yield empty details without the file being opened. readFilesDetails pairs
 * each result with the stamp it was listed under, which makes the result usable as a cache entry.
 */
#include "shell/FileDetails.h"

#include "shell/DetailsLoader.h"
#include "shell/DetailsModule.h"
#include "shell/FolderReader.h"
#include "shell/UniqueFd.h"

#include <QFile>

#include <fcntl.h>

#include <array>

namespace {

FileDetails readAudioTags(const QByteArray &path)
{
    FileDetails details;
    // Where no readers are available the details stay empty, just as for a file without tags.
    if (const DetailsReaders *readers = detailsReaders())
        readers->readAudio(path, &details);
    return details;
}

} // namespace

bool mayHoldAudioTags(QStringView name)
{
    static constexpr std::array<QLatin1StringView, 17> kExtensions{
        QLatin1StringView(".mp3"),  QLatin1StringView(".flac"), QLatin1StringView(".ogg"), QLatin1StringView(".oga"),
        QLatin1StringView(".opus"), QLatin1StringView(".spx"),  QLatin1StringView(".m4a"), QLatin1StringView(".m4b"),
        QLatin1StringView(".mp4"),  QLatin1StringView(".aac"),  QLatin1StringView(".wma"), QLatin1StringView(".wav"),
        QLatin1StringView(".aif"),  QLatin1StringView(".aiff"), QLatin1StringView(".ape"), QLatin1StringView(".wv"),
        QLatin1StringView(".mpc"),
    };
    return hasExtensionAmong(name, kExtensions);
}

bool mayHoldDetails(QStringView name)
{
    return mayHoldDateTaken(name) || mayHoldAudioTags(name);
}

FileDetails readFileDetails(const QByteArray &path, QStringView name)
{
    if (mayHoldDateTaken(name))
        return readImageDetails(path);
    if (mayHoldAudioTags(name))
        return readAudioTags(path);
    return {};
}

std::vector<std::pair<FileStamp, FileDetails>> readFilesDetails(
    const QString &folder, const std::vector<std::pair<QByteArray, FileStamp>> &files,
    const std::atomic<bool> *cancelled, std::atomic<int> *done)
{
    const QByteArray base = QFile::encodeName(folder) + '/';
    // Held open for the whole pass to take the stamps by. If it cannot be opened, no result is
    // kept, though the files still count in done.
    const UniqueFd folderFd(::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::pair<FileStamp, FileDetails>> read;
    read.reserve(files.size());
    for (const auto &[rawName, stamp] : files) {
        // Checked between files only: a read under way is finished, and what was gathered so far
        // is still returned.
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed))
            break;
        FileDetails details = readFileDetails(base + rawName, QFile::decodeName(rawName));
        // The stamp is taken after the read, so a file written in the meantime no longer matches
        // its listed stamp and is dropped.
        if (folderFd.get() >= 0 && stampOf(folderFd.get(), rawName.constData()) == stamp)
            read.emplace_back(stamp, std::move(details));
        // Relaxed order is enough for a bare progress count, as the results travel in the return
        // value.
        if (done != nullptr)
            done->fetch_add(1, std::memory_order_relaxed);
    }
    return read;
}
