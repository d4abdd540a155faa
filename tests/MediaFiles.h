#pragma once

// Real photos and audio files for the tests, their details written through
// the libraries that read them: a small JPEG with EXIF through Exiv2, and
// MP3, FLAC and Ogg Vorbis files made here (a few silent frames, or the
// headers alone) and tagged through TagLib.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <exiv2/exiv2.hpp>
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <string>

struct PhotoExif
{
    const char *taken = nullptr; // EXIF DateTimeOriginal, none where null
    const char *make = nullptr;
    const char *model = nullptr;
};

// A JPEG of width x height pixels at path with the EXIF given.
inline bool makePhoto(const QString &path, const PhotoExif &exif, int width = 8, int height = 8)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    if (!image.save(path, "JPEG"))
        return false;
    if (exif.taken == nullptr && exif.make == nullptr && exif.model == nullptr)
        return true;
    try {
        auto photo = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        photo->readMetadata();
        if (exif.taken != nullptr)
            photo->exifData()["Exif.Photo.DateTimeOriginal"] = std::string(exif.taken);
        if (exif.make != nullptr)
            photo->exifData()["Exif.Image.Make"] = std::string(exif.make);
        if (exif.model != nullptr)
            photo->exifData()["Exif.Image.Model"] = std::string(exif.model);
        photo->writeMetadata();
    } catch (const std::exception &error) {
        qWarning("exiv2: %s", error.what());
        return false;
    }
    return true;
}

namespace media {

// The CRC of an Ogg page: polynomial 0x04c11db7, nothing reflected.
inline quint32 oggCrc(const QByteArray &page)
{
    quint32 crc = 0;
    for (const char byte : page) {
        crc ^= quint32(quint8(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000U) != 0 ? (crc << 1) ^ 0x04c11db7U : crc << 1;
    }
    return crc;
}

// One Ogg page holding packets whole (each under 255 bytes).
inline QByteArray oggPage(const QList<QByteArray> &packets, quint8 headerType, quint32 sequence)
{
    QByteArray page("OggS", 4);
    page += char(0);
    page += char(headerType);
    page += QByteArray(8, '\0'); // granule position
    const quint32 serial = qToLittleEndian<quint32>(0x51554c4cU);
    page += QByteArray(reinterpret_cast<const char *>(&serial), 4);
    const quint32 number = qToLittleEndian(sequence);
    page += QByteArray(reinterpret_cast<const char *>(&number), 4);
    page += QByteArray(4, '\0'); // the CRC, filled in below
    page += char(packets.size());
    for (const QByteArray &packet : packets)
        page += char(packet.size());
    for (const QByteArray &packet : packets)
        page += packet;
    const quint32 crc = qToLittleEndian(oggCrc(page));
    page.replace(22, 4, QByteArray(reinterpret_cast<const char *>(&crc), 4));
    return page;
}

// The streams with no tag yet: a few silent MPEG-1 layer III frames, a
// FLAC stream's STREAMINFO alone, an Ogg Vorbis stream's three headers.
inline QByteArray untaggedAudio(const QString &path)
{
    if (path.endsWith(QLatin1String(".mp3"))) {
        // 128 kbit/s at 44.1 kHz: 417 bytes a frame.
        QByteArray frame(417, '\0');
        frame[0] = char(0xff);
        frame[1] = char(0xfb);
        frame[2] = char(0x90);
        frame[3] = char(0x64);
        return frame.repeated(8);
    }
    if (path.endsWith(QLatin1String(".flac"))) {
        QByteArray flac("fLaC", 4);
        flac += QByteArray::fromHex("80000022");             // the last block, STREAMINFO, 34 bytes
        flac += QByteArray::fromHex("10001000000000000000"); // block sizes 4096, frame sizes unknown
        flac += QByteArray::fromHex("0ac440f000000000");     // 44100 Hz, mono, 16 bits, no samples
        flac += QByteArray(16, '\0');                        // MD5
        return flac;
    }
    QByteArray identification("\x01vorbis", 7);
    identification += QByteArray::fromHex("00000000" // version
                                          "01"       // one channel
                                          "44ac0000" // 44100 Hz
                                          "00000000" // largest bit rate
                                          "00f40100" // nominal bit rate
                                          "00000000" // smallest bit rate
                                          "b8"       // block sizes 256 and 2048
                                          "01");     // framing
    QByteArray comment("\x03vorbis", 7);
    comment += QByteArray::fromHex("04000000") + QByteArray("test") + QByteArray::fromHex("0000000001");
    const QByteArray setup = QByteArray("\x05vorbis", 7) + QByteArray::fromHex("00");
    return oggPage({identification}, 2, 0) + oggPage({comment, setup}, 0, 1);
}

} // namespace media

struct SongTags
{
    QString artist;
    QString album;
    QString title;
    QString genre;
    unsigned track = 0;
    unsigned year = 0;
};

inline TagLib::String tagText(const QString &text)
{
    return TagLib::String(text.toStdWString());
}

// An audio file at path (.mp3, .flac or .ogg) with these tags, written
// through TagLib.
inline bool makeSong(const QString &path, const SongTags &tags)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(media::untaggedAudio(path)) < 0)
        return false;
    file.close();
    TagLib::FileRef song(QFile::encodeName(path).constData(), false);
    if (song.isNull() || song.tag() == nullptr) {
        qWarning("TagLib cannot open %s", qPrintable(path));
        return false;
    }
    TagLib::Tag *tag = song.tag();
    tag->setArtist(tagText(tags.artist));
    tag->setAlbum(tagText(tags.album));
    tag->setTitle(tagText(tags.title));
    tag->setGenre(tagText(tags.genre));
    tag->setTrack(tags.track);
    tag->setYear(tags.year);
    return song.save();
}
