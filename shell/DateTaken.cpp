/*
 * Decides by name whether a file may hold a date taken, and reads a photo's details through the
 * readers that detailsReaders hands out. The readers fill in raw tags, and readImageDetails turns
 * them into a FileDetails; readDateTaken is that same full read with one field kept. Nothing is
 * cached here, so each call reads the file again.
 */
#include "shell/DateTaken.h"

#include "core/CompanionGroups.h"
#include "core/ExifDateTime.h"
#include "shell/DetailsLoader.h"
#include "shell/DetailsModule.h"

#include <QFile>
#include <QHashFunctions>

#include <algorithm>
#include <array>

size_t qHash(const FileStamp &stamp, size_t seed) noexcept
{
    // Hashes the same four fields that the defaulted == compares, so equal stamps hash alike.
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
    // Only the last dot counts: "a.b.JPG" is compared as ".JPG" and matches ".jpg", while "jpg"
    // has no dot and matches nothing.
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
    FileDetails details;
    // Null when the module could not be loaded; the details then stay empty, as for a file without
    // any.
    const DetailsReaders *readers = detailsReaders();
    if (readers == nullptr)
        return details;
    ImageTags tags;
    readers->readImage(path, &tags);
    // A missing fraction is passed on as an empty array; without a date the fraction is ignored.
    if (tags.taken)
        details.takenMs = exifDateTimeMs(*tags.taken, tags.takenFraction.value_or(QByteArray()));
    details.width = tags.width;
    details.height = tags.height;
    details.camera =
        cameraName(detailNameText(QString::fromUtf8(tags.make)), detailNameText(QString::fromUtf8(tags.model)));
    return details;
}
