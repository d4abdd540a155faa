// The benchmark's own use of Exiv2 (the photos' EXIF written, the bare loop
// beside the date taken), in a module loaded only by the group that needs
// it: linked into the benchmark, Exiv2 would stand in the memory of every
// window it measures, where the program loads it only once a file's
// details are read.
#include <QtGlobal>

#include <exiv2/exiv2.hpp>

#include <cstdio>
#include <string>
#include <vector>

extern "C" Q_DECL_EXPORT bool benchWriteExif(const char *path)
{
    try {
        auto photo = Exiv2::ImageFactory::open(path);
        photo->readMetadata();
        photo->exifData()["Exif.Photo.DateTimeOriginal"] = std::string("2021:05:03 14:07:59");
        photo->exifData()["Exif.Image.Make"] = std::string("Canon");
        photo->exifData()["Exif.Image.Model"] = std::string("Canon EOS R5");
        photo->writeMetadata();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "taken_10k: %s\n", error.what());
        return false;
    }
    return true;
}

// The bare loop: each file opened by Exiv2, its EXIF read, the tag found.
extern "C" Q_DECL_EXPORT int benchReadTaken(const std::vector<std::string> *paths)
{
    int found = 0;
    for (const std::string &path : *paths) {
        try {
            const auto image = Exiv2::ImageFactory::open(path, false);
            image->readMetadata();
            const auto tag = image->exifData().findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
            found += tag != image->exifData().end() && !tag->toString().empty() ? 1 : 0;
        } catch (...) { }
    }
    return found;
}
