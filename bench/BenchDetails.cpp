// The date taken of 10,000 JPEGs as the name template reads it, in the real
// window ("{taken:yyyyMMdd}{n}" on every line, read on its worker and
// written into the sheet), beside a bare loop reading the same tag with the
// same library. The files are read once before (the system's cache is
// warm); before each run every file's modification time moves on, so the
// window's table of details read holds none of them and each is read anew.
// The longest stall of the event loop meanwhile is a row of its own.
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "core/NameTemplate.h"
#include "shell/FolderModel.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/SheetTools.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <exiv2/exiv2.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

namespace {

constexpr int kPhotos = 10000;
constexpr int kRuns = 5;

QString photoName(int k)
{
    return QStringLiteral("p%1.jpg").arg(k, 5, 10, QLatin1Char('0'));
}

// One small JPEG with EXIF written through Exiv2, copied kPhotos times.
bool makePhotos(const QString &folder)
{
    const QString first = folder + QStringLiteral("/model.jpg");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(first, "JPEG"))
        return false;
    try {
        auto photo = Exiv2::ImageFactory::open(QFile::encodeName(first).toStdString());
        photo->readMetadata();
        photo->exifData()["Exif.Photo.DateTimeOriginal"] = std::string("2021:05:03 14:07:59");
        photo->exifData()["Exif.Image.Make"] = std::string("Canon");
        photo->exifData()["Exif.Image.Model"] = std::string("Canon EOS R5");
        photo->writeMetadata();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "taken_10k: %s\n", error.what());
        return false;
    }
    QFile model(first);
    if (!model.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = model.readAll();
    model.close();
    QFile::remove(first);
    for (int k = 0; k < kPhotos; ++k) {
        QFile file(folder + u'/' + photoName(k));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// The bare loop: each file opened by Exiv2, its EXIF read, the tag found.
int plainReadTaken(const std::vector<std::string> &paths)
{
    int found = 0;
    for (const std::string &path : paths) {
        try {
            const auto image = Exiv2::ImageFactory::open(path, false);
            image->readMetadata();
            const auto tag = image->exifData().findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
            found += tag != image->exifData().end() && !tag->toString().empty() ? 1 : 0;
        } catch (...) { }
    }
    return found;
}

void touchAll(const QString &folder, int round)
{
    timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = 1600000000 + round;
    for (int k = 0; k < kPhotos; ++k)
        ::utimensat(AT_FDCWD, QFile::encodeName(folder + u'/' + photoName(k)).constData(), times, 0);
}

} // namespace

void benchDetails(BenchTable &table)
{
    QTemporaryDir temporary;
    if (!makePhotos(temporary.path())) {
        std::fprintf(stderr, "taken_10k: cannot make the photos\n");
        return;
    }
    std::vector<std::string> paths;
    for (int k = 0; k < kPhotos; ++k)
        paths.push_back(QFile::encodeName(temporary.path() + u'/' + photoName(k)).toStdString());
    // The system's cache warmed.
    plainReadTaken(paths);

    MainWindow form(temporary.path());
    showAndWait(form);
    auto *editor = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    const FolderModel &folder = *form.findChild<FileListView *>(QStringLiteral("VEL"))->folder();
    if (!QTest::qWaitFor([&] { return editor->lineCount() == folder.entryCount(); }, 60000))
        std::fprintf(stderr, "taken_10k: the sheet was not filled\n");
    const QString loaded = editor->toPlainText();
    const NameTemplate nameTemplate = *parseNameTemplate(u"{taken:yyyyMMdd}{n}");

    int round = 0;
    std::vector<double> stalls;
    const auto [takenMs, plainMs] = medianPairMs(
        kRuns,
        [&] {
            editor->setPlainText(loaded);
            touchAll(temporary.path(), ++round);
            waitForIdle();
        },
        [&] {
            StallMeter meter;
            meter.start();
            const Result<QString> note = form.tools()->formatLines(
                nameTemplate, {}, folder, form.tools()->coveredLines(), form.settings().hideExtension());
            if (!note || !note->isEmpty())
                std::fprintf(stderr, "taken_10k: %s\n", qPrintable(note ? *note : note.error()));
            QCoreApplication::processEvents();
            stalls.push_back(meter.longestStallMs());
        },
        [] {},
        [&] {
            if (plainReadTaken(paths) != kPhotos)
                std::fprintf(stderr, "taken_10k: the bare loop missed dates\n");
        });
    if (editor->lineAt(kPhotos - 1) != QStringLiteral("20210503%1").arg(kPhotos))
        std::fprintf(stderr, "taken_10k: the sheet was not formatted: %s\n", qPrintable(editor->lineAt(kPhotos - 1)));
    table.add({QStringLiteral("taken_10k"), takenMs, QStringLiteral("Exiv2 loop, same tag"), plainMs});
    table.add({QStringLiteral("taken_10k_stall"), median(stalls), QStringLiteral("goal: 100 ms"), 100});
}
