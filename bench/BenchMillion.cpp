// A folder of 1,000,000 camera names ("IMG_20240101_000042.jpg"): from the
// window's start to its sheet shown with every line and an idle event loop,
// beside reading and sorting the same folder the plainest way (readdir and
// a natural sort) in the same run. Heavy: it runs only when asked for by
// name ("million").
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "core/NaturalCompare.h"
#include "shell/FolderModel.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kEntries = 1000000;
constexpr int kRuns = 3;

void makeCameraFolder(const QString &folder, int count)
{
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "IMG_20240101_%06d.jpg", i);
        const int fd = ::openat(dirFd, name, O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
    ::close(dirFd);
}

// The floor: every name read and put in natural order, nothing shown.
std::size_t readAndSort(const QString &folder)
{
    std::vector<std::pair<QString, QString>> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        QString name = QString::fromUtf8(entry->d_name);
        names.emplace_back(naturalSortKey(name), name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(),
              [](const auto &a, const auto &b) { return naturalCompare(a.first, b.first) < 0; });
    return names.size();
}

// A window on folder, shown, its sheet holding a line for every entry, and
// idle. Gives the lines the sheet holds.
int showWholeSheet(std::unique_ptr<MainWindow> &window, const QString &folder)
{
    window = std::make_unique<MainWindow>(folder);
    showAndWait(*window);
    auto *sheet = window->findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    const FolderModel *model = window->findChild<FileListView *>(QStringLiteral("VEL"))->folder();
    if (!QTest::qWaitFor([&] { return sheet->lineCount() >= model->entryCount(); }, 120000))
        std::fprintf(stderr, "load_1m: the sheet did not reach every entry\n");
    waitForIdle();
    return sheet->lineCount();
}

} // namespace

void benchMillion(BenchTable &table)
{
    QTemporaryDir temporary;
    const QString folder = temporary.path();
    makeCameraFolder(folder, kEntries);

    std::unique_ptr<MainWindow> window;
    // The first load alone, for the memory a user's window takes.
    if (const int lines = showWholeSheet(window, folder); lines != kEntries)
        std::fprintf(stderr, "load_1m: the sheet holds %d lines of %d\n", lines, kEntries);
    const double loadedRss = peakRssMiB();

    // A window closed and the listings freed on the pool's threads are
    // not part of the next start.
    const auto closeWindow = [&] {
        window.reset();
        QThreadPool::globalInstance()->waitForDone();
    };
    const auto [loadMs, floorMs] = medianPairMs(
        kRuns, closeWindow, [&] { showWholeSheet(window, folder); }, closeWindow,
        [&] {
            if (readAndSort(folder) != std::size_t(kEntries))
                std::fprintf(stderr, "load_1m: the floor did not read every name\n");
        });
    table.add({QStringLiteral("load_1m"), loadMs, QStringLiteral("readdir+natural sort"), floorMs});
    closeWindow();
    std::printf("peak_rss_mib_with_1m_loaded %.1f\n", loadedRss);
}
