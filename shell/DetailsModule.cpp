// The module that reaches Exiv2 and TagLib (see DetailsModule.h).
#include "shell/DetailsModule.h"

#include <QString>
#include <QtGlobal>

#include <exiv2/exiv2.hpp>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tdebuglistener.h>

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

void readImage(const QByteArray &path, ImageTags *tags)
{
    prepareExiv2();
    *tags = ImageTags();
    // Exiv2 tells a file it cannot read by an exception; none leaves here.
    try {
        const auto image = Exiv2::ImageFactory::open(path.toStdString(), false);
        if (image.get() == nullptr)
            return;
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        ImageTags read;
        read.taken = exifText(exif, "Exif.Photo.DateTimeOriginal");
        if (read.taken) {
            read.takenFraction = exifText(exif, "Exif.Photo.SubSecTimeOriginal");
        } else {
            // Some RAW formats keep the same tag in their first directory.
            read.taken = exifText(exif, "Exif.Image.DateTimeOriginal");
        }
        read.width = image->pixelWidth();
        read.height = image->pixelHeight();
        if (read.width <= 0 || read.height <= 0) {
            read.width = exifNumber(exif, "Exif.Photo.PixelXDimension");
            read.height = exifNumber(exif, "Exif.Photo.PixelYDimension");
        }
        read.make = exifText(exif, "Exif.Image.Make").value_or(QByteArray());
        read.model = exifText(exif, "Exif.Image.Model").value_or(QByteArray());
        *tags = std::move(read);
    } catch (...) {
        *tags = ImageTags();
    }
}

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

void readAudio(const QByteArray &path, FileDetails *details)
{
    prepareTagLib();
    *details = FileDetails();
    const TagLib::FileRef file(path.constData(), false);
    const TagLib::Tag *tag = file.isNull() ? nullptr : file.tag();
    if (tag == nullptr)
        return;
    details->artist = text(tag->artist());
    details->album = text(tag->album());
    details->title = text(tag->title());
    details->genre = text(tag->genre());
    details->track = positive(tag->track());
    details->year = positive(tag->year());
}

} // namespace

extern "C" Q_DECL_EXPORT const DetailsReaders *quilletDetailsReaders()
{
    static const DetailsReaders readers{kDetailsReadersVersion, &readImage, &readAudio};
    return &readers;
}
