// A folder of 1,000,000 camera names ("IMG_20240101_000042.jpg"): from the
// window's start to its sheet shown with every line and an idle event loop,
// beside reading and sorting the same folder the plainest way (readdir and
// a natural sort) in the same run; then what a user meets on it: the first
// keystroke into the untouched sheet and a later one, a wheel notch, the
// sheet's tools over every line beside ten times their 100,000-line rows
// (run here too), and 10,000 renames beside the same in a folder of 10,000,
// each with the longest stall of the event loop meanwhile. Heavy: it runs
// only when asked for by name ("million").
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "core/CaseMode.h"
#include "core/NameTemplate.h"
#include "shell/FolderModel.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/SheetTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThreadPool>
#include <QToolButton>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kEntries = 1000000;
constexpr int kRuns = 3;
// The renames of rename_1m_10k, and the entries of the folder beside it.
constexpr int kRenames = 10000;
// Later keystrokes after the first into each window's sheet.
constexpr int kLaterKeys = 5;
constexpr int kNotches = 21;
// Long enough for the check that follows a change of the folder to end.
constexpr int kSettleMs = 1500;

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

// The time of body, and the longest stall of the event loop around it.
struct Felt
{
    double ms = 0;
    double stallMs = 0;
};

// The system's monotonic clock in seconds, as `perf record -k
// CLOCK_MONOTONIC` stamps its samples.
double monotonicSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// With QUILLET_BENCH_PHASES set, each timed stretch is told on stderr with
// its start and end, for a profile split by phase (perf report --time).
Felt feel(const char *phase, const std::function<void()> &body)
{
    StallMeter meter;
    meter.start();
    QTest::qWait(30);
    QElapsedTimer clock;
    const double start = monotonicSeconds();
    clock.start();
    body();
    Felt felt;
    felt.ms = msOf(clock);
    if (qEnvironmentVariableIsSet("QUILLET_BENCH_PHASES"))
        std::fprintf(stderr, "phase %s %.6f %.6f\n", phase, start, monotonicSeconds());
    QTest::qWait(30);
    felt.stallMs = meter.longestStallMs();
    return felt;
}

// The medians of times and stalls of body over runs, prepare untimed
// before each.
Felt medianFelt(const char *phase, int runs, const std::function<void()> &prepare, const std::function<void()> &body)
{
    std::vector<double> times, stalls;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        const Felt felt = feel(phase, body);
        times.push_back(felt.ms);
        stalls.push_back(felt.stallMs);
    }
    return {median(times), median(stalls)};
}

// What a user meets typing into the middle of a sheet just loaded: the
// first key, then later ones at the same place, each to the next paint.
struct Typing
{
    std::vector<double> first, firstStall, later, laterStall;

    void into(MainWindow &window)
    {
        auto *sheet = window.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
        QTextCursor cursor(sheet->document()->findBlockByNumber(sheet->lineCount() / 2));
        cursor.movePosition(QTextCursor::EndOfBlock);
        sheet->setFocus();
        sheet->setTextCursor(cursor);
        sheet->ensureCursorVisible();
        waitForPaint(&window);
        waitForIdle();
        const auto key = [&] {
            QTest::keyClick(sheet, Qt::Key_X);
            waitForPaint(&window);
        };
        const Felt felt = feel("type_1m_first", key);
        first.push_back(felt.ms);
        firstStall.push_back(felt.stallMs);
        for (int i = 0; i < kLaterKeys; ++i) {
            waitForIdle();
            const Felt again = feel("type_1m_later", key);
            later.push_back(again.ms);
            laterStall.push_back(again.stallMs);
        }
        if (!sheet->lineAt(sheet->lineCount() / 2).endsWith(QStringLiteral("xxxxxx")))
            std::fprintf(stderr, "type_1m: the keys did not reach the sheet\n");
    }
};

// Writes a new name into the first kRenames lines.
void changeLines(NameSheet *sheet, int round)
{
    QStringList lines = sheet->lines();
    for (int i = 0; i < kRenames; ++i)
        lines[i] = QStringLiteral("f%1_%2").arg(round).arg(i, 5, 10, QLatin1Char('0'));
    sheet->replaceLines(lines);
}

// 1,000,000 lines of the shape of replace_all's 100,000 ("IMG" and five
// digits, here hexadecimal so that each stays apart, an "x" after the first
// ones): ten times its characters, every line holding "IMG" once.
QStringList millionReplaceSheet()
{
    constexpr qsizetype kTenSheets = 10 * 1048576;
    const int longer = int(kTenSheets) - kEntries * 10;
    QStringList lines;
    lines.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        lines << QStringLiteral("IMG%1").arg(i, 5, 16, QLatin1Char('0')) +
                (i < longer ? QStringLiteral("x") : QString());
    return lines;
}

// case_all's lines, ten times over.
QStringList millionCaseSheet()
{
    QStringList lines;
    lines.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        lines.append(QStringLiteral("aB%1.J").arg(i % 10000, 4, 10, QLatin1Char('0')));
    return lines;
}

// A million row beside ten times its 100,000-line row of the same run.
void addTenfold(BenchTable &table, const char *measure, double ms, const char *of)
{
    table.add({QLatin1String(measure), ms, QStringLiteral("10 x %1").arg(QLatin1String(of)),
               10 * table.medianOf(QLatin1String(of))});
}

void addStall(BenchTable &table, const char *measure, double stallMs)
{
    table.add({QLatin1String(measure), stallMs, QStringLiteral("goal: 100 ms"), 100});
}

} // namespace

void benchMillion(BenchTable &table)
{
    Felt templateAll, replaceAll, caseAll, scroll;
    Felt renameLarge, renameSmall;
    Typing typing;
    {
        QTemporaryDir temporary;
        const QString folder = temporary.path() + QStringLiteral("/million");
        const QString tenThousand = temporary.path() + QStringLiteral("/ten-thousand");
        QDir(temporary.path()).mkdir(QStringLiteral("million"));
        QDir(temporary.path()).mkdir(QStringLiteral("ten-thousand"));
        makeCameraFolder(folder, kEntries);
        makeCameraFolder(tenThousand, kRenames);

        std::unique_ptr<MainWindow> window;
        // The first load alone, for the memory a user's window takes.
        if (const int lines = showWholeSheet(window, folder); lines != kEntries)
            std::fprintf(stderr, "load_1m: the sheet holds %d lines of %d\n", lines, kEntries);
        const double loadedRss = peakRssMiB();

        typing.into(*window);
        auto *sheet = window->findChild<NameSheet *>(QStringLiteral("RichEdit1"));
        int direction = 1;
        scroll = medianFelt("scroll_1m", kNotches, {}, [&] {
            wheelNotch(sheet->viewport(), direction);
            direction = -direction;
        });

        // template_all's work: "{n:3} {name}" over every line, the lines
        // empty as in that row.
        const FolderModel &model = *window->findChild<FileListView *>(QStringLiteral("VEL"))->folder();
        const QStringList empty(kEntries);
        const NameTemplate nameTemplate = *parseNameTemplate(QStringLiteral("{n:3} {name}"));
        templateAll = medianFelt(
            "template_all_1m", kRuns, [&] { sheet->loadLines(empty); },
            [&] {
                if (!window->tools()->formatLines(nameTemplate, {}, model, window->tools()->coveredLines(),
                                                  window->settings().hideExtension()))
                    std::fprintf(stderr, "template_all_1m: refused\n");
                QCoreApplication::processEvents();
            });
        if (sheet->lineAt(kEntries - 1) != QStringLiteral("1000000 "))
            std::fprintf(stderr, "template_all_1m: the sheet was not formatted: %s\n",
                         qPrintable(sheet->lineAt(kEntries - 1)));

        // A window closed and the listings freed on the pool's threads are
        // not part of the next start; each window's sheet is typed into
        // first, untouched as it was loaded.
        const auto closeWindow = [&] {
            if (window)
                typing.into(*window);
            window.reset();
            QThreadPool::globalInstance()->waitForDone();
        };
        window.reset();
        QThreadPool::globalInstance()->waitForDone();
        const auto [loadMs, floorMs] = medianPairMs(
            kRuns, closeWindow, [&] { showWholeSheet(window, folder); }, closeWindow,
            [&] {
                if (naturallySortedNames(folder).size() != std::size_t(kEntries))
                    std::fprintf(stderr, "load_1m: the floor did not read every name\n");
            });
        table.add({QStringLiteral("load_1m"), loadMs, QStringLiteral("readdir+natural sort"), floorMs});
        closeWindow();
        std::printf("peak_rss_mib_with_1m_loaded %.1f\n", loadedRss);

        // "Rename !" on 10,000 changed lines, click to idle, in turns in
        // the folder of 1,000,000 and in the folder of 10,000.
        MainWindow large(folder);
        MainWindow small(tenThousand);
        std::vector<double> largeMs, smallMs, largeStalls, smallStalls;
        for (int run = 0; run < kRuns; ++run) {
            for (MainWindow *form : {&large, &small}) {
                showAndWait(*form);
                auto *formSheet = form->findChild<NameSheet *>(QStringLiteral("RichEdit1"));
                const FolderModel *formModel = form->findChild<FileListView *>(QStringLiteral("VEL"))->folder();
                if (!QTest::qWaitFor([&] { return formSheet->lineCount() >= formModel->entryCount(); }, 120000))
                    std::fprintf(stderr, "rename_1m_10k: the sheet did not reach every entry\n");
                changeLines(formSheet, run);
                waitForIdle();
                QTest::qWait(kSettleMs);
                const Felt felt = feel(form == &large ? "rename_1m_10k" : "rename_10k", [&] {
                    QTest::mouseClick(form->findChild<QToolButton *>(QStringLiteral("btnRename")), Qt::LeftButton);
                    waitForIdle();
                });
                (form == &large ? largeMs : smallMs).push_back(felt.ms);
                (form == &large ? largeStalls : smallStalls).push_back(felt.stallMs);
                const QString status = form->findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage();
                if (status != QStringLiteral("%1 Files Renamed").arg(kRenames))
                    std::fprintf(stderr, "rename_1m_10k: the pass said \"%s\"\n", qPrintable(status));
                form->hide();
            }
        }
        renameLarge = {median(largeMs), median(largeStalls)};
        renameSmall = {median(smallMs), median(smallStalls)};
    }
    QThreadPool::globalInstance()->waitForDone();

    // replace_all's and case_all's work on 1,000,000 lines, in a window on
    // an empty folder as in those rows.
    {
        QTemporaryDir emptyFolder;
        MainWindow window(emptyFolder.path());
        showAndWait(window);
        auto *sheet = window.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
        const QStringList replaceLines = millionReplaceSheet();
        replaceAll = medianFelt(
            "replace_all_1m", kRuns, [&] { sheet->loadLines(replaceLines); },
            [&] {
                if (const Done done = window.tools()->replaceAllText(QStringLiteral("IMG"), QStringLiteral("img"));
                    !done)
                    std::fprintf(stderr, "replace_all_1m: %s\n", qPrintable(done.error()));
            });
        if (!sheet->lineAt(kEntries - 1).startsWith(QStringLiteral("img")))
            std::fprintf(stderr, "replace_all_1m: the sheet was not replaced\n");

        // The four modes in turn, the extension kept.
        const QStringList caseLines = millionCaseSheet();
        const CaseMode modes[] = {CaseMode::Lower, CaseMode::Upper, CaseMode::Sentence, CaseMode::Capitalized};
        int run = 0;
        CaseMode mode = CaseMode::Lower;
        caseAll = medianFelt(
            "case_all_1m", 4,
            [&] {
                mode = modes[run++ % 4];
                sheet->loadLines(caseLines);
            },
            [&] {
                window.tools()->changeCase(mode, true);
                QCoreApplication::processEvents();
            });
        if (sheet->lineAt(kEntries - 1) != QStringLiteral("Ab9999.J"))
            std::fprintf(stderr, "case_all_1m: the sheet was not converted: %s\n",
                         qPrintable(sheet->lineAt(kEntries - 1)));
    }

    // The 100,000-line rows, as they are, for the comparison.
    benchReplace(table);
    benchCase(table);
    benchTemplate(table);

    table.add({QStringLiteral("type_1m_first"), median(typing.first), QStringLiteral("goal: 16 ms"), 16});
    table.add({QStringLiteral("type_1m_later"), median(typing.later), QStringLiteral("goal: 16 ms"), 16});
    addStall(table, "type_1m_first_stall", median(typing.firstStall));
    addStall(table, "type_1m_later_stall", median(typing.laterStall));
    table.add({QStringLiteral("scroll_1m"), scroll.ms, QStringLiteral("goal: 16 ms"), 16});
    addStall(table, "scroll_1m_stall", scroll.stallMs);
    addTenfold(table, "replace_all_1m", replaceAll.ms, "replace_all");
    addStall(table, "replace_all_1m_stall", replaceAll.stallMs);
    addTenfold(table, "case_all_1m", caseAll.ms, "case_all");
    addStall(table, "case_all_1m_stall", caseAll.stallMs);
    addTenfold(table, "template_all_1m", templateAll.ms, "template_all");
    addStall(table, "template_all_1m_stall", templateAll.stallMs);
    table.add({QStringLiteral("rename_1m_10k"), renameLarge.ms, QStringLiteral("the same in 10,000 entries, to idle"),
               renameSmall.ms});
    addStall(table, "rename_1m_10k_stall", renameLarge.stallMs);
    addStall(table, "rename_10k_stall", renameSmall.stallMs);
}
