// Another program adds files to a folder of 200,000 entries while the
// window shows it, or fills an empty folder with 200,000 files as fast as
// it can: the longest the event loop stalls.
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "shell/FolderModel.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

constexpr int kEntries = 200000;
constexpr int kChanges = 10;
constexpr int kFilesPerChange = 50;
constexpr int kChangeEveryMs = 400;
constexpr int kNewFiles = kChanges * kFilesPerChange;

// Adds kFilesPerChange files kChanges times, every 400 ms (far more than
// the list once took in row by row), and waits up to a few seconds more for
// the list to show them all; returns the longest stall meanwhile.
double burst(MainWindow &form, const QString &folder, int round, bool listFollows)
{
    auto *list = form.findChild<FileListView *>(QStringLiteral("VEL"));
    const int before = list->folder()->entryCount();
    StallMeter meter;
    meter.start();
    QElapsedTimer clock;
    clock.start();
    for (int change = 0; change < kChanges; ++change) {
        const qint64 due = qint64(change) * kChangeEveryMs;
        if (clock.elapsed() < due)
            QTest::qWait(int(due - clock.elapsed()));
        for (int k = 0; k < kFilesPerChange; ++k) {
            QFile file(QStringLiteral("%1/new%2_%3_%4.jpg").arg(folder).arg(round).arg(change).arg(k));
            if (!file.open(QIODevice::WriteOnly))
                std::fprintf(stderr, "outside_burst: cannot make a file\n");
        }
    }
    if (listFollows) {
        for (int wait = 0; wait < 160 && list->folder()->entryCount() != before + kNewFiles; ++wait)
            QTest::qWait(50);
        if (list->folder()->entryCount() != before + kNewFiles)
            std::fprintf(stderr, "outside_burst: the list shows %d of %d new entries\n",
                         list->folder()->entryCount() - before, kNewFiles);
    } else {
        QTest::qWait(3000);
    }
    return meter.longestStallMs();
}

// Another program fills a folder the window shows with kEntries files as
// fast as it can; returns the longest stall until the list shows them all.
double flood()
{
    QTemporaryDir folder;
    MainWindow form(folder.path());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::fprintf(stderr, "outside_flood: the window was not shown\n");
    waitForIdle();
    auto *list = form.findChild<FileListView *>(QStringLiteral("VEL"));

    StallMeter meter;
    meter.start();
    std::atomic<bool> made = false;
    std::thread maker([&] {
        makeBenchFolder(folder.path(), kEntries);
        made = true;
    });
    QElapsedTimer clock;
    clock.start();
    // The folders makeBenchFolder adds come with the files.
    const int all = kEntries + 5;
    while ((!made || list->folder()->entryCount() != all) && clock.elapsed() < 120000)
        QTest::qWait(50);
    maker.join();
    if (list->folder()->entryCount() != all)
        std::fprintf(stderr, "outside_flood: the list shows %d of %d entries\n", list->folder()->entryCount(), all);
    return meter.longestStallMs();
}

} // namespace

void benchOutside(BenchTable &table)
{
    QTemporaryDir folder;
    makeBenchFolder(folder.path(), kEntries);
    MainWindow form(folder.path());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::fprintf(stderr, "outside_burst: the window was not shown\n");
    waitForIdle();
    QTest::qWait(1000);

    // The sheet untouched: the list and the sheet follow the folder.
    std::vector<double> stalls;
    for (int round = 0; round < 3; ++round) {
        stalls.push_back(burst(form, folder.path(), round, true));
        QTest::qWait(500);
    }
    table.add({QStringLiteral("outside_burst"), median(stalls), QStringLiteral("goal: 100 ms"), 100});

    // The sheet holds edits: the list stays as loaded and says so.
    auto *sheet = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    QTextCursor cursor(sheet->document());
    cursor.insertText(QStringLiteral("edited "));
    const double edited = burst(form, folder.path(), 9, false);
    table.add({QStringLiteral("outside_burst_edited"), edited, QStringLiteral("goal: 100 ms"), 100});

    // The sheet untouched while an empty folder fills as fast as it can.
    table.add({QStringLiteral("outside_flood"), flood(), QStringLiteral("goal: 100 ms"), 100});
}
