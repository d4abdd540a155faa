// The date taken of 10,000 JPEGs as the name template reads it, in the real
// window ("{taken:yyyyMMdd}{n}" on every line, read on its worker and
// written into the sheet), beside a bare loop reading the same tag with the
// same library (in a module of the benchmark's own, BenchExiv2.cpp). The
// files are read once before (the system's cache is warm); before each run
// every file's modification time moves on, so the window's table of details
// read holds none of them and each is read anew. The longest stall of the
// event loop meanwhile is a row of its own.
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

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 10000;
constexpr int kRuns = 5;

QString photoName(int k)
{
    return QStringLiteral("p%1.jpg").arg(k, 5, 10, QLatin1Char('0'));
}

// The benchmark's Exiv2, from its module beside the benchmark program.
struct BenchExiv2
{
    bool (*writeExif)(const char *path) = nullptr;
    int (*readTaken)(const std::vector<std::string> *paths) = nullptr;
};

std::optional<BenchExiv2> loadBenchExiv2()
{
    const QByteArray path = QFile::encodeName(QCoreApplication::applicationDirPath()) + "/libquillet_bench_exiv2.so";
    void *module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "taken_10k: %s\n", ::dlerror());
        return std::nullopt;
    }
    BenchExiv2 exiv2;
    exiv2.writeExif = reinterpret_cast<bool (*)(const char *)>(::dlsym(module, "benchWriteExif"));
    exiv2.readTaken = reinterpret_cast<int (*)(const std::vector<std::string> *)>(::dlsym(module, "benchReadTaken"));
    if (exiv2.writeExif == nullptr || exiv2.readTaken == nullptr)
        return std::nullopt;
    return exiv2;
}

// One small JPEG with EXIF written through Exiv2, copied kPhotos times.
bool makePhotos(const QString &folder, const BenchExiv2 &exiv2)
{
    const QString first = folder + QStringLiteral("/model.jpg");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(first, "JPEG") || !exiv2.writeExif(QFile::encodeName(first).constData()))
        return false;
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
    const std::optional<BenchExiv2> exiv2 = loadBenchExiv2();
    if (!exiv2)
        return;
    QTemporaryDir temporary;
    if (!makePhotos(temporary.path(), *exiv2)) {
        std::fprintf(stderr, "taken_10k: cannot make the photos\n");
        return;
    }
    std::vector<std::string> paths;
    for (int k = 0; k < kPhotos; ++k)
        paths.push_back(QFile::encodeName(temporary.path() + u'/' + photoName(k)).toStdString());
    // The system's cache warmed.
    exiv2->readTaken(&paths);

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
            if (exiv2->readTaken(&paths) != kPhotos)
                std::fprintf(stderr, "taken_10k: the bare loop missed dates\n");
        });
    if (editor->lineAt(kPhotos - 1) != QStringLiteral("20210503%1").arg(kPhotos))
        std::fprintf(stderr, "taken_10k: the sheet was not formatted: %s\n", qPrintable(editor->lineAt(kPhotos - 1)));
    table.add({QStringLiteral("taken_10k"), takenMs, QStringLiteral("Exiv2 loop, same tag"), plainMs});
    table.add({QStringLiteral("taken_10k_stall"), median(stalls), QStringLiteral("goal: 100 ms"), 100});
}
