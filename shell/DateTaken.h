#pragma once

#include "core/FileDetails.h"

#include <QByteArray>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <span>
#include <utility>
#include <vector>

// A file as it stands: where it is (device and inode) and the state of its
// contents. A file written since, or another file, has another stamp.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    qint64 sizeBytes = 0;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
size_t qHash(const FileStamp &stamp, size_t seed = 0) noexcept;

// Whether a file of this name can hold a date taken: the photo and RAW
// formats whose EXIF the reader knows (JPEG, HEIC, TIFF, PNG, WebP, DNG,
// CR2, CR3, NEF, ARW, ORF, RW2, RAF, PEF, SRW and their kin). Other files
// are never opened.
bool mayHoldDateTaken(QStringView name);

// Whether the name ends in one of the extensions (each with its dot, in
// small letters), whatever the case of its letters.
bool hasExtensionAmong(QStringView name, std::span<const QLatin1StringView> extensions);

// When the photo in the file at path was taken (see exifDateTimeMs): its
// EXIF DateTimeOriginal with the fraction of a second beside it. Nothing
// where the file cannot be read, is no image the reader knows, or holds no
// such date. Safe to call from several threads at once.
std::optional<qint64> readDateTaken(const QByteArray &path);

// What the name template reads of the photo in the file at path: its date
// taken (as readDateTaken), its size in pixels and its camera (cameraName
// of EXIF Make and Model). Empty where the file cannot be read or is no
// image the reader knows. Safe to call from several threads at once.
FileDetails readImageDetails(const QByteArray &path);
