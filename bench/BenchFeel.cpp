// What a user feels on 100,000 entries: from a click or a key to the end of
// the next paint (the display server included) and to an idle event loop,
// each beside the plainest way to the same result.
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/FolderTreeModel.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr int kRenames = 10000;
constexpr int kRuns = 5;
// Long enough for the check that follows a change of the folder to end, so
// that it weighs on no measure.
constexpr int kSettleMs = 1500;

// Renames the same number of files, those at the end of the list, with a
// plain renameat2 loop, in a twin of the folder: renamed in the folder shown,
// they would be another program's changes there, which the window has to
// heed (and 20,000 events at once are more than the kernel keeps for it).
class PlainRenames
{
public:
    // The names come from the list of the window but are looked up in twinFolder, so both folders
    // must hold the same names when this is built. With 100,000 entries the loop takes indexes
    // 99,999 down to 90,000; a shorter list gives all it has.
    PlainRenames(const QString &twinFolder, const FileListView *list)
        : m_dirFd(::open(QFile::encodeName(twinFolder).constData(), O_RDONLY | O_DIRECTORY))
    {
        for (int i = list->folder()->entryCount() - 1; i >= 0 && static_cast<int>(m_names.size()) < kRenames; --i)
            m_names.push_back(list->folder()->entryAt(i)->rawName());
    }
    // The descriptor belongs to this object alone; a copy would close it a second time, hence the
    // deleted copy operations.
    ~PlainRenames() { ::close(m_dirFd); }
    PlainRenames(const PlainRenames &) = delete;
    PlainRenames &operator=(const PlainRenames &) = delete;

    // Renames every file once and returns the time of that round. Each round starts from the names
    // the round before left: the file at index 7 becomes q0_00007.jpg, then q1_00007.jpg. The
    // round in the name keeps a target from meeting a name still in use.
    double timedMs()
    {
        QElapsedTimer clock;
        clock.start();
        char target[64];
        for (QByteArray &name : m_names) {
            std::snprintf(target, sizeof target, "q%d_%05d.jpg", m_round, static_cast<int>(&name - m_names.data()));
            // With RENAME_NOREPLACE a target that exists makes the call fail and be counted, where
            // a plain rename would silently replace that file.
            if (::renameat2(m_dirFd, name.constData(), m_dirFd, target, RENAME_NOREPLACE) != 0)
                ++m_failures;
            // The new name is kept even after a failure, so a file that failed once is looked for
            // under a name it does not have and counts again in later rounds.
            name = target;
        }
        ++m_round;
        return msOf(clock);
    }
    int failures() const { return m_failures; }

private:
    int m_dirFd;
    std::vector<QByteArray> m_names;
    int m_round = 0;
    int m_failures = 0;
};

// Writes a new name into the first kRenames lines.
void changeLines(NameSheet *sheet, int round)
{
    // The round must be one this folder has not had yet: with a repeated round the lines would
    // equal the names already there and leave nothing to rename. Round 3 writes f3_00000 to
    // f3_09999; the lines after them stay as they are.
    QStringList lines = sheet->lines();
    for (int i = 0; i < kRenames; ++i)
        lines[i] = QStringLiteral("f%1_%2").arg(round).arg(i, 5, 10, QLatin1Char('0'));
    sheet->replaceLines(lines);
}

// The status bar tells only of the last pass, while the count of plain failures runs over every
// round since plain was built.
void checkRenamed(MainWindow &form, const PlainRenames &plain, const char *row)
{
    const QString status = form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage();
    if (plain.failures() != 0 || status != QStringLiteral("%1 Files Renamed").arg(kRenames))
        std::fprintf(stderr, "%s: renames failed (%d plain; pass said \"%s\")\n", row, plain.failures(),
                     qPrintable(status));
}

// Times two forms of the same pass, first by a click on the button, then by a direct call with the
// progress dialog. One window and one PlainRenames serve both, so the names carry on from the
// first loop to the second.
void renameClick(BenchTable &table, const QString &folder, const QString &twin)
{
    MainWindow form(folder);
    showAndWait(form);
    auto *sheet = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    auto *button = form.findChild<QToolButton *>(QStringLiteral("btnRename"));
    PlainRenames plain(twin, form.findChild<FileListView *>(QStringLiteral("VEL")));

    std::vector<double> toPaint, toIdle, plainMs;
    for (int run = 0; run < kRuns; ++run) {
        changeLines(sheet, run);
        waitForIdle();
        QTest::qWait(kSettleMs);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(button, Qt::LeftButton);
        waitForPaint(&form);
        toPaint.push_back(msOf(clock));
        waitForIdle();
        // The clock is not restarted after the paint, so the time to idle includes the time to
        // paint.
        toIdle.push_back(msOf(clock));
        QTest::qWait(kSettleMs);
        plainMs.push_back(plain.timedMs());
    }
    checkRenamed(form, plain, "rename_click");
    table.add(
        {QStringLiteral("rename_click_paint"), median(toPaint), QStringLiteral("renameat2 loop"), median(plainMs)});
    table.add({QStringLiteral("rename_click_idle"), median(toIdle), QStringLiteral("renameat2 loop"), median(plainMs)});

    // The pass with its progress dialog up from the start, brought up to
    // date as often as a long pass does.
    form.setRenameProgressDelay(0);
    // Here the span ends when renameFiles() returns; no paint or idle loop is waited for within
    // it.
    std::vector<double> withProgress;
    plainMs.clear();
    for (int run = 0; run < kRuns; ++run) {
        // Rounds 5 to 9, following 0 to 4 of the loop above.
        changeLines(sheet, kRuns + run);
        waitForIdle();
        QTest::qWait(kSettleMs);
        QElapsedTimer clock;
        clock.start();
        form.renameFiles();
        withProgress.push_back(msOf(clock));
        waitForIdle();
        QTest::qWait(kSettleMs);
        plainMs.push_back(plain.timedMs());
    }
    checkRenamed(form, plain, "rename_progress");
    table.add(
        {QStringLiteral("rename_progress"), median(withProgress), QStringLiteral("renameat2 loop"), median(plainMs)});
}

// The click on "Rename !" to an idle window for 10,000 renames in the
// 100,000-entry folder, beside the same renames in a folder of 10,000:
// what the pass costs beyond its renames should not follow the folder.
void renameInLarge(BenchTable &table, const QString &big, const QString &root)
{
    const QString smallFolder = root + QStringLiteral("/ten-thousand");
    QDir(root).mkdir(QStringLiteral("ten-thousand"));
    makeBenchFolder(smallFolder, kRenames);
    MainWindow large(big);
    MainWindow small(smallFolder);
    std::vector<double> largeMs, smallMs;
    for (int run = 0; run < kRuns; ++run) {
        // The two windows take turns within each run and only one is shown at a time, so a slow
        // spell of the machine tends to weigh on both columns.
        for (MainWindow *form : {&large, &small}) {
            showAndWait(*form);
            // Rounds 100 to 104 stay clear of the names f0_ to f9_ that renameClick() has already
            // left in the large folder.
            changeLines(form->findChild<NameSheet *>(QStringLiteral("RichEdit1")), 100 + run);
            waitForIdle();
            QTest::qWait(kSettleMs);
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(form->findChild<QToolButton *>(QStringLiteral("btnRename")), Qt::LeftButton);
            waitForIdle();
            (form == &large ? largeMs : smallMs).push_back(msOf(clock));
            const QString status = form->findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage();
            if (status != QStringLiteral("%1 Files Renamed").arg(kRenames))
                std::fprintf(stderr, "rename_in_large: the pass said \"%s\"\n", qPrintable(status));
            form->hide();
        }
    }
    table.add({QStringLiteral("rename_in_large"), median(largeMs),
               QStringLiteral("the same in 10,000 entries, to idle"), median(smallMs)});
}

// ".jpg" typed at 8 keys a second into the filter of a 100,000-entry list.
void filterTyping(BenchTable &table, const QString &folder)
{
    MainWindow form(folder);
    showAndWait(form);
    auto *filter = form.findChild<QLineEdit *>(QStringLiteral("lblFilter"));
    const char keys[] = {'.', 'j', 'p', 'g'};
    constexpr int kKeyEveryMs = 125;

    std::vector<double> stalls, finals;
    for (int run = 0; run < kRuns; ++run) {
        filter->clear();
        waitForIdle();
        QTest::qWait(300);
        StallMeter meter;
        meter.start();
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer sinceLastKey;
        for (int key = 0; key < 4; ++key) {
            // Keys fall due at 0, 125, 250 and 375 ms from the start of the run, not from the key
            // before. When the window is busy past a due time, the next key follows at once and
            // the schedule does not slip.
            const qint64 due = qint64(key) * kKeyEveryMs;
            if (clock.elapsed() < due)
                QTest::qWait(int(due - clock.elapsed()));
            // Restarted at each key, so after the loop it counts from the last one.
            sinceLastKey.start();
            QTest::keyClick(filter, keys[key]);
        }
        waitForPaint(&form);
        waitForIdle();
        finals.push_back(msOf(sinceLastKey));
        QTest::qWait(50);
        stalls.push_back(meter.longestStallMs());
    }
    // Read from the settings rather than the line edit, which shows that the typed text got
    // through to the window; it covers the last run only.
    if (form.settings().filterText() != QStringLiteral(".jpg"))
        std::fprintf(stderr, "filter_typing: the filter holds \"%s\"\n", qPrintable(form.settings().filterText()));
    table.add({QStringLiteral("filter_typing_stall"), median(stalls), QStringLiteral("goal: 100 ms"), 100});
    table.add({QStringLiteral("filter_typing_final"), median(finals), QStringLiteral("goal: 150 ms after the last key"),
               150});
}

// Capitalized Case from the sheet's menu over 100,000 lines.
void caseClick(BenchTable &table)
{
    // The folder is empty because the lines are loaded straight into the sheet, with no files
    // behind them.
    QTemporaryDir empty;
    MainWindow form(empty.path());
    showAndWait(form);
    auto *sheet = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    QAction *capitalized = form.findChild<QAction *>(QStringLiteral("CappitalizedCase1"));
    QStringList lines;
    for (int i = 0; i < kEntries; ++i)
        lines.append(QStringLiteral("aB%1 cd.J").arg(i % 10000, 4, 10, QLatin1Char('0')));
    sheet->loadLines(lines);
    // One untimed conversion gives the text that the plain side sets below.
    capitalized->trigger();
    const QString converted = sheet->toPlainText();

    std::vector<double> toPaint, plainMs;
    for (int run = 0; run < kRuns; ++run) {
        // Loaded afresh before each side: a second conversion would find its work done, and
        // setPlainText has to replace the same unconverted text.
        sheet->loadLines(lines);
        waitForPaint(&form);
        waitForIdle();
        QElapsedTimer clock;
        clock.start();
        capitalized->trigger();
        waitForPaint(&form);
        toPaint.push_back(msOf(clock));

        sheet->loadLines(lines);
        waitForPaint(&form);
        waitForIdle();
        clock.start();
        sheet->setPlainText(converted);
        waitForPaint(&form);
        plainMs.push_back(msOf(clock));
    }
    table.add({QStringLiteral("case_click_paint"), median(toPaint),
               QStringLiteral("setPlainText of the result, painted"), median(plainMs)});
}

// A folder of 100,000 entries chosen in the folder tree, after a small one.
void loadClick(BenchTable &table, const QString &root, const QString &big, const QString &small)
{
    MainWindow form(root);
    showAndWait(form);
    auto *tree = form.findChild<QTreeView *>(QStringLiteral("VET"));
    auto *folders = qobject_cast<FolderTreeModel *>(tree->model());
    // Scrolls to the folder's row and returns the part of it inside the viewport, empty while the
    // tree has no such row. Scrolling for one folder can move the other, so each click asks for
    // its rectangle anew.
    const auto rectOf = [&](const QString &path) {
        const QModelIndex index = folders->index(path);
        tree->scrollTo(index);
        return tree->visualRect(index).intersected(tree->viewport()->rect());
    };
    // Tries for about five seconds at most, 100 rounds of 50 ms, expanding the root again each
    // time until both rows can be clicked.
    for (int wait = 0; wait < 100 && (rectOf(big).isEmpty() || rectOf(small).isEmpty()); ++wait) {
        tree->expand(folders->index(root));
        QTest::qWait(50);
    }
    if (rectOf(big).isEmpty() || rectOf(small).isEmpty()) {
        std::fprintf(stderr, "load_click: the folders do not show in the tree\n");
        return;
    }

    // The plain side gets a window and editor of the form's size, so that both paint a similar
    // area.
    QWidget floorWindow;
    floorWindow.resize(form.size());
    auto *floorEditor = new QPlainTextEdit(&floorWindow);
    floorEditor->resize(form.size());
    showAndWait(floorWindow);

    std::vector<double> toPaint, toIdle, plainMs;
    for (int run = 0; run < kRuns; ++run) {
        // Going back to the small folder, untimed, makes the next click on the large one a real
        // change of folder in every run.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rectOf(small).center());
        waitForPaint(&form);
        waitForIdle();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rectOf(big).center());
        waitForPaint(&form);
        toPaint.push_back(msOf(clock));
        waitForIdle();
        toIdle.push_back(msOf(clock));

        floorEditor->clear();
        waitForPaint(&floorWindow);
        waitForIdle();
        clock.start();
        plainLoad(big, *floorEditor);
        waitForPaint(&floorWindow);
        plainMs.push_back(msOf(clock));
    }
    // Each run ends on the large folder, so the list has to stand there after the loop.
    if (form.findChild<FileListView *>(QStringLiteral("VEL"))->folder()->rootFolder() != big)
        std::fprintf(stderr, "load_click: the list does not show the folder\n");
    table.add({QStringLiteral("load_click_paint"), median(toPaint),
               QStringLiteral("readdir+sort+setPlainText, painted"), median(plainMs)});
    table.add({QStringLiteral("load_click_idle"), median(toIdle), QStringLiteral("readdir+sort+setPlainText, painted"),
               median(plainMs)});
}

} // namespace

void benchFeel(BenchTable &table)
{
    QTemporaryDir root;
    // The folders to click are siblings under one root, so expanding that root brings both into
    // the tree; small stays empty.
    const QString big = root.path() + QStringLiteral("/big");
    const QString small = root.path() + QStringLiteral("/small");
    QDir(root.path()).mkdir(QStringLiteral("big"));
    QDir(root.path()).mkdir(QStringLiteral("small"));
    makeBenchFolder(big, kEntries);
    const QString twin = root.path() + QStringLiteral("/twin");
    QDir(root.path()).mkdir(QStringLiteral("twin"));
    makeBenchFolder(twin, kEntries);

    // This goes first, while big and its twin still hold the same names, as PlainRenames needs.
    // The later measures find big with its first files renamed but still with 100,000 entries.
    renameClick(table, big, twin);
    renameInLarge(table, big, root.path());
    filterTyping(table, big);
    caseClick(table);
    loadClick(table, root.path(), big, small);
}
