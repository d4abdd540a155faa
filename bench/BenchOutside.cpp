// Another program adds files to a folder of 200,000 entries while the
// window shows it: the longest the event loop stalls.
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "shell/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kEntries = 200000;
constexpr int kChanges = 10;
constexpr int kChangeEveryMs = 400;

// Adds kChanges files, one every 400 ms, and waits up to a few seconds more
// for the list to show them all; returns the longest stall meanwhile.
double burst(MainWindow &form, const QString &folder, int round, bool listFollows)
{
    auto *list = form.findChild<FileListView *>(QStringLiteral("VEL"));
    const int before = list->entryCount();
    StallMeter meter;
    meter.start();
    QElapsedTimer clock;
    clock.start();
    for (int change = 0; change < kChanges; ++change) {
        const qint64 due = qint64(change) * kChangeEveryMs;
        if (clock.elapsed() < due)
            QTest::qWait(int(due - clock.elapsed()));
        QFile file(QStringLiteral("%1/new%2_%3.jpg").arg(folder).arg(round).arg(change));
        if (!file.open(QIODevice::WriteOnly))
            std::fprintf(stderr, "outside_burst: cannot make a file\n");
    }
    if (listFollows) {
        for (int wait = 0; wait < 160 && list->entryCount() != before + kChanges; ++wait)
            QTest::qWait(50);
        if (list->entryCount() != before + kChanges)
            std::fprintf(stderr, "outside_burst: the list shows %d of %d new entries\n", list->entryCount() - before,
                         kChanges);
    } else {
        QTest::qWait(3000);
    }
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
}
