// The files' own details as the name template reads them: photos with EXIF
// written through Exiv2, MP3, FLAC and Ogg Vorbis files tagged through
// TagLib, files that hold none or are no media at all, and the details of
// a file that changed after its reading never taken for it; the module
// that reads them found beside the program, and one that cannot be loaded
// saying why.
#include "FolderFixture.h"
#include "MediaFiles.h"

#include "shell/DetailsLoader.h"
#include "shell/FileDetails.h"
#include "shell/FolderReader.h"
#include "shell/UniqueFd.h"

#include <QDateTime>
#include <QTest>

#include <fcntl.h>

namespace {

// The path goes in as the bytes the file system uses, and the bare name is passed beside it as
// text.
FileDetails detailsOf(const FolderFixture &dir, const QString &name)
{
    return readFileDetails(QFile::encodeName(dir.filePath(name)), name);
}

} // namespace

// The slots that read files build their own temporary folder through FolderFixture, so none
// depends on what another one left behind.
class TestFileDetails : public QObject
{
    Q_OBJECT

private slots:
    void photo();
    void photoWithoutExif();
    void songs_data();
    void songs();
    void notMedia_data();
    void notMedia();
    void changedAfterReading();
    void moduleBesideProgram();
    void moduleNotLoaded_data();
    void moduleNotLoaded();
};

void TestFileDetails::photo()
{
    FolderFixture dir;
    // Width and height differ, so exchanging them would be noticed.
    QVERIFY(makePhoto(dir.filePath(u"IMG_0001.JPG"_qs), {"2021:05:03 14:07:59", "NIKON CORPORATION", "NIKON D750"}, 32,
                      24));
    const FileDetails details = detailsOf(dir, u"IMG_0001.JPG"_qs);
    QVERIFY(details.takenMs.has_value());
    // The EXIF text names no time zone. Its digits are taken as they stand and counted as UTC, so
    // the result does not shift with the machine's zone.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(*details.takenMs, Qt::UTC),
             QDateTime(QDate(2021, 5, 3), QTime(14, 7, 59), Qt::UTC));
    QCOMPARE(details.width, 32);
    QCOMPARE(details.height, 24);
    // The maker "NIKON CORPORATION" is not put in front, as the model already begins with the
    // brand.
    QCOMPARE(details.camera, u"NIKON D750"_qs);
}

void TestFileDetails::photoWithoutExif()
{
    FolderFixture dir;
    // With no EXIF written, the time and the camera stay unset, but the size is still known.
    QVERIFY(makePhoto(dir.filePath(u"scan.jpg"_qs), {}, 10, 5));
    const FileDetails details = detailsOf(dir, u"scan.jpg"_qs);
    QVERIFY(!details.takenMs.has_value());
    QVERIFY(details.camera.isEmpty());
    QCOMPARE(details.width, 10);
    QCOMPARE(details.height, 5);
}

void TestFileDetails::songs_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("mp3") << u"song.mp3"_qs;
    QTest::newRow("flac") << u"song.flac"_qs;
    QTest::newRow("ogg vorbis") << u"song.ogg"_qs;
}

void TestFileDetails::songs()
{
    QFETCH(QString, name);
    FolderFixture dir;
    // A tag holds what its writer put in: a slash, a line break.
    const SongTags tags{u"AC/DC"_qs, u"Back\nin Black"_qs, u"Hells Bells"_qs, u"Rock"_qs, 1, 1980};
    QVERIFY(makeSong(dir.filePath(name), tags));
    const FileDetails details = detailsOf(dir, name);
    // The slash and the line break must arrive unchanged. Making such text fit for a file name is
    // not the reader's task.
    QCOMPARE(details.artist, tags.artist);
    QCOMPARE(details.album, tags.album);
    QCOMPARE(details.title, tags.title);
    QCOMPARE(details.genre, tags.genre);
    QCOMPARE(details.track, 1);
    QCOMPARE(details.year, 1980);
    // The time of taking belongs to photos; a song's year must not be turned into one.
    QVERIFY(!details.takenMs.has_value());
}

void TestFileDetails::notMedia_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    // The contents look like an EXIF date, but a text file yields nothing from it.
    QTest::newRow("text file") << u"notes.txt"_qs << QByteArray("2021:05:03 14:07:59");
    QTest::newRow("photo name, no photo") << u"fake.jpg"_qs << QByteArray("not a JPEG");
    QTest::newRow("song name, no song") << u"fake.mp3"_qs << QByteArray("not an MP3");
    QTest::newRow("empty flac") << u"empty.flac"_qs << QByteArray();
    QTest::newRow("RAW stand-in") << u"IMG_0001.CR2"_qs << QByteArray(64, 'r');
}

void TestFileDetails::notMedia()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    FolderFixture dir;
    QVERIFY(dir.makeFile(name, contents));
    // Unreadable contents are no error here: the result equals a default FileDetails, with nothing
    // half filled in.
    QCOMPARE(detailsOf(dir, name), FileDetails());
}

void TestFileDetails::changedAfterReading()
{
    FolderFixture dir;
    QVERIFY(makePhoto(dir.filePath(u"a.jpg"_qs), {"2021:05:03 14:07:59", nullptr, "X"}));
    QVERIFY(makePhoto(dir.filePath(u"b.jpg"_qs), {"2022:01:01 00:00:00", nullptr, "Y"}));
    // The stamps are taken by name relative to this open folder. O_DIRECTORY makes the open fail
    // on anything that is not a folder.
    const UniqueFd folder(::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::optional<FileStamp> a = stampOf(folder.get(), "a.jpg");
    std::optional<FileStamp> b = stampOf(folder.get(), "b.jpg");
    // Both stamps are dereferenced below, so they have to exist first.
    QVERIFY(a && b);
    // b.jpg as it was listed is not what stands now.
    b->modifiedNs += 1;
    // b.jpg carries a stamp one nanosecond off, so its details are left out of the result instead
    // of being returned under the wrong stamp. One entry remains, that of a.jpg.
    const auto read = readFilesDetails(dir.path(), {{"a.jpg", *a}, {"b.jpg", *b}});
    QCOMPARE(read.size(), std::size_t(1));
    QCOMPARE(read[0].first, *a);
    QCOMPARE(read[0].second.camera, u"X"_qs);

    // The flag is already set before the call, so no file is read and the counter of finished
    // files stays at 0.
    std::atomic<bool> cancelled{true};
    std::atomic<int> done{0};
    QVERIFY(readFilesDetails(dir.path(), {{"a.jpg", *a}}, &cancelled, &done).empty());
    QCOMPARE(done.load(), 0);
}

void TestFileDetails::moduleBesideProgram()
{
    const Result<const DetailsReaders *> readers = loadDetailsReaders(detailsModulePath());
    QVERIFY2(readers, qPrintable(readers.error()));
    // The pointers are compared, not the contents: loading by path must lead to the very same
    // table that detailsReaders() hands out.
    QCOMPARE(*readers, detailsReaders());
}

void TestFileDetails::moduleNotLoaded_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no file
    QTest::newRow("no module") << QByteArray();
    QTest::newRow("not a library") << QByteArray("text\n");
}

void TestFileDetails::moduleNotLoaded()
{
    QFETCH(QByteArray, contents);
    FolderFixture dir;
    const QString name = u"libquillet_details.so"_qs;
    if (!contents.isEmpty())
        QVERIFY(dir.makeFile(name, contents));
    // Both rows must fail alike, whether the file is missing or is there without being a library.
    // The result carries the reason as text.
    const Result<const DetailsReaders *> readers = loadDetailsReaders(QFile::encodeName(dir.filePath(name)));
    QVERIFY(!readers);
    // The message opens with what the user loses and also has to name the path that was tried,
    // which tells a wrong place from a broken module.
    QVERIFY2(readers.error().startsWith(u"The files' details cannot be read: "_qs), qPrintable(readers.error()));
    QVERIFY2(readers.error().contains(dir.filePath(name)), qPrintable(readers.error()));
}

// A QCoreApplication is enough here, as nothing is drawn.
QTEST_GUILESS_MAIN(TestFileDetails)
#include "tst_filedetails.moc"
