#pragma once

#include "core/FileDetails.h"

#include <QByteArray>

#include <optional>

// The files' own details are read through Exiv2 (photos) and TagLib (audio
// tags) in a module of their own, loaded only once a file's details are
// first asked for (see detailsModule): an idle window, or a folder sorted
// by name, pays nothing for the two libraries. This is what the module and
// the program that loads it share.

// What the module reads of a photo's EXIF, as the file holds it; the
// program makes the details of it (exifDateTimeMs, cameraName). Empty where
// the file cannot be read or is no image Exiv2 knows.
struct ImageTags
{
    std::optional<QByteArray> taken;         // DateTimeOriginal
    std::optional<QByteArray> takenFraction; // SubSecTimeOriginal, beside it
    int width = 0;                           // in pixels; 0 where unknown
    int height = 0;
    QByteArray make;
    QByteArray model;
};

struct DetailsReaders
{
    // The module and the program were built together when these agree.
    int version = 0;
    // Both are safe to call from several threads at once.
    void (*readImage)(const QByteArray &path, ImageTags *tags) = nullptr;
    // An audio file's tags, as its detail fields; empty where the file
    // cannot be read or holds no tags TagLib knows.
    void (*readAudio)(const QByteArray &path, FileDetails *details) = nullptr;
};

inline constexpr int kDetailsReadersVersion = 1;
// The module's one exported function: const DetailsReaders *quilletDetailsReaders().
inline constexpr const char *kDetailsReadersSymbol = "quilletDetailsReaders";
