#pragma once

#include "core/FileDetails.h"
#include "shell/DateTaken.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <atomic>
#include <utility>
#include <vector>

// Whether a file of this name can hold audio tags TagLib reads (MP3, FLAC,
// Ogg Vorbis and Opus, MP4/M4A, WMA, WAV, AIFF, APE, WavPack, Musepack).
bool mayHoldAudioTags(QStringView name);

// Whether a file of this name can hold details the reader knows: a photo
// (mayHoldDateTaken) or an audio file. Other files are never opened.
bool mayHoldDetails(QStringView name);

// The details of the file at path, named name: a photo's through Exiv2, an
// audio file's tags through TagLib. Empty for other files, for a file that
// cannot be read, and for a folder. Safe to call from several threads at
// once.
FileDetails readFileDetails(const QByteArray &path, QStringView name);

// Reads the details of files of one folder (by their names' bytes, with
// their stamps as listed); meant for a worker thread. A file whose stamp
// differs once it was read (it changed meanwhile) is left out, so that its
// details are never taken for another state of it. Stops early once
// cancelled is set; done counts the files read.
std::vector<std::pair<FileStamp, FileDetails>> readFilesDetails(
    const QString &folder, const std::vector<std::pair<QByteArray, FileStamp>> &files,
    const std::atomic<bool> *cancelled = nullptr, std::atomic<int> *done = nullptr);
