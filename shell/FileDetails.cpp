#include "shell/FileDetails.h"

#include "shell/FolderReader.h"
#include "shell/UniqueFd.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tdebuglistener.h>

#include <fcntl.h>

#include <array>
#include <limits>
#include <mutex>

namespace {

// TagLib tells of odd files on the terminal; a folder of them would fill it.
class QuietTagLib final : public TagLib::DebugListener
{
public:
    void printMessage(const TagLib::String &) override { }
};

void prepareTagLib()
{
    static std::once_flag prepared;
    static QuietTagLib quiet;
    std::call_once(prepared, [] { TagLib::setDebugListener(&quiet); });
}

QString text(const TagLib::String &tag)
{
    return QString::fromStdWString(tag.toWString());
}

int positive(unsigned number)
{
    return number <= unsigned(std::numeric_limits<int>::max()) ? int(number) : 0;
}

FileDetails readAudioTags(const QByteArray &path)
{
    prepareTagLib();
    FileDetails details;
    const TagLib::FileRef file(path.constData(), false);
    const TagLib::Tag *tag = file.isNull() ? nullptr : file.tag();
    if (tag == nullptr)
        return details;
    details.artist = text(tag->artist());
    details.album = text(tag->album());
    details.title = text(tag->title());
    details.genre = text(tag->genre());
    details.track = positive(tag->track());
    details.year = positive(tag->year());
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
    const UniqueFd folderFd(::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::pair<FileStamp, FileDetails>> read;
    read.reserve(files.size());
    for (const auto &[rawName, stamp] : files) {
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed))
            break;
        FileDetails details = readFileDetails(base + rawName, QFile::decodeName(rawName));
        if (folderFd.get() >= 0 && stampOf(folderFd.get(), rawName.constData()) == stamp)
            read.emplace_back(stamp, std::move(details));
        if (done != nullptr)
            done->fetch_add(1, std::memory_order_relaxed);
    }
    return read;
}
