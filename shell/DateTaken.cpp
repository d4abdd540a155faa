#include "shell/DateTaken.h"

#include "core/CompanionGroups.h"
#include "core/ExifDateTime.h"

#include <QFile>
#include <QHashFunctions>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>

namespace {

// Exiv2 sets itself up once, before any thread reads with it: its XMP
// parser must be initialized first, it reports nothing on the terminal
// (a folder of odd files would fill it), and it reads HEIC and CR3.
void prepareExiv2()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        Exiv2::enableBMFF(true);
    });
}

std::optional<QByteArray> exifText(const Exiv2::ExifData &exif, const char *key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end())
        return std::nullopt;
    return QByteArray::fromStdString(found->toString());
}

int exifNumber(const Exiv2::ExifData &exif, const char *key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end() || found->count() == 0)
        return 0;
    const long number = found->toLong(0);
    return number > 0 && number <= std::numeric_limits<int>::max() ? int(number) : 0;
}

} // namespace

size_t qHash(const FileStamp &stamp, size_t seed) noexcept
{
    return qHashMulti(seed, stamp.device, stamp.inode, stamp.modifiedNs, stamp.sizeBytes);
}

bool mayHoldDateTaken(QStringView name)
{
    // Pictures that carry EXIF, and every RAW format.
    static constexpr std::array<QLatin1StringView, 10> kPictures{
        QLatin1StringView(".jpg"),  QLatin1StringView(".jpeg"), QLatin1StringView(".jpe"), QLatin1StringView(".heic"),
        QLatin1StringView(".heif"), QLatin1StringView(".avif"), QLatin1StringView(".tif"), QLatin1StringView(".tiff"),
        QLatin1StringView(".png"),  QLatin1StringView(".webp"),
    };
    return hasExtensionAmong(name, kPictures) || isRawFileName(name);
}

bool hasExtensionAmong(QStringView name, std::span<const QLatin1StringView> extensions)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView extension = name.mid(dot);
    return std::any_of(extensions.begin(), extensions.end(), [extension](QLatin1StringView known) {
        return extension.compare(known, Qt::CaseInsensitive) == 0;
    });
}

std::optional<qint64> readDateTaken(const QByteArray &path)
{
    return readImageDetails(path).takenMs;
}

FileDetails readImageDetails(const QByteArray &path)
{
    prepareExiv2();
    FileDetails details;
    // Exiv2 tells a file it cannot read by an exception; none leaves here.
    try {
        const auto image = Exiv2::ImageFactory::open(path.toStdString(), false);
        if (image.get() == nullptr)
            return details;
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        std::optional<QByteArray> taken = exifText(exif, "Exif.Photo.DateTimeOriginal");
        std::optional<QByteArray> fraction;
        if (taken) {
            fraction = exifText(exif, "Exif.Photo.SubSecTimeOriginal");
        } else {
            // Some RAW formats keep the same tag in their first directory.
            taken = exifText(exif, "Exif.Image.DateTimeOriginal");
        }
        if (taken)
            details.takenMs = exifDateTimeMs(*taken, fraction.value_or(QByteArray()));
        details.width = image->pixelWidth();
        details.height = image->pixelHeight();
        if (details.width <= 0 || details.height <= 0) {
            details.width = exifNumber(exif, "Exif.Photo.PixelXDimension");
            details.height = exifNumber(exif, "Exif.Photo.PixelYDimension");
        }
        const QString make = QString::fromUtf8(exifText(exif, "Exif.Image.Make").value_or(QByteArray()));
        const QString model = QString::fromUtf8(exifText(exif, "Exif.Image.Model").value_or(QByteArray()));
        details.camera = cameraName(detailNameText(make), detailNameText(model));
    } catch (...) {
        return FileDetails();
    }
    return details;
}

std::vector<std::pair<FileStamp, std::optional<qint64>>> readDatesTaken(
    const QString &folder, const std::vector<std::pair<QByteArray, FileStamp>> &files)
{
    const QByteArray base = QFile::encodeName(folder) + '/';
    std::vector<std::pair<FileStamp, std::optional<qint64>>> dates;
    dates.reserve(files.size());
    for (const auto &[rawName, stamp] : files)
        dates.emplace_back(stamp, readDateTaken(base + rawName));
    return dates;
}
