// Loading a folder of 100,000 entries into the list and the sheet, and a
// rename pass of 10,000 changed lines.
//
// QUILLET_BENCH_SPINE names the rows to run (say "load,reload_edits"; all
// when unset), and QUILLET_BENCH_RUNS how often each side runs (7 unless
// set): a profiler then sees one row a few times, not the whole group.
#include "BenchTable.h"
#include "Measures.h"

#include "core/NaturalCompare.h"
#include "shell/FolderModel.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/RenameSession.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThreadPool>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr int kRenames = 10000;

bool runsRow(const char *row)
{
    const QString chosen = qEnvironmentVariable("QUILLET_BENCH_SPINE");
    return chosen.isEmpty() || chosen.split(QLatin1Char(',')).contains(QLatin1String(row));
}

int runsPerSide()
{
    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("QUILLET_BENCH_RUNS", &ok);
    return ok && runs > 0 ? runs : 7;
}

// count files of photos with their companions: p00000.jpg to half of count,
// beside each a RAW file (even numbers) or a sidecar (odd ones).
void makeCompanionFolder(const QString &folder, int count)
{
    const QByteArray base = QFile::encodeName(folder);
    char name[32];
    for (int i = 0; i < count / 2; ++i) {
        for (const char *extension : {"jpg", i % 2 == 0 ? "CR2" : "xmp"}) {
            std::snprintf(name, sizeof name, "/p%05d.%s", i, extension);
            std::FILE *file = std::fopen((base + name).constData(), "w");
            if (file != nullptr)
                std::fclose(file);
        }
    }
}

} // namespace

void benchSpine(BenchTable &table)
{
    QTemporaryDir temporary;
    const QString folder = temporary.path();
    makeBenchFolder(folder, kEntries);

    MainWindow form(folder);
    auto *list = form.findChild<FileListView *>(QStringLiteral("VEL"));
    auto *sheet = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));

    const double loadedRss = peakRssMiB();
    QPlainTextEdit plainEditor;
    // The load leaves old listings to be freed on worker threads; each run
    // starts once they are done, so that neither side pays for the other.
    const auto settle = [] { QThreadPool::globalInstance()->waitForDone(); };
    const int runs = runsPerSide();
    if (runsRow("load")) {
        const auto [loadMs, floorMs] = medianPairMs(
            runs, settle, [&] { list->folder()->rereadFolder(); }, settle, [&] { plainLoad(folder, plainEditor); });
        table.add({QStringLiteral("load"), loadMs, QStringLiteral("readdir+natural sort+setPlainText"), floorMs});
    }

    if (runsRow("companions_load")) {
        // The same reading of a folder of 100,000 photos and their
        // companions, grouped (50,000 rows) and not (100,000 rows).
        QTemporaryDir photos;
        makeCompanionFolder(photos.path(), kEntries);
        MainWindow photosForm(photos.path());
        FolderModel *model = photosForm.findChild<FileListView *>(QStringLiteral("VEL"))->folder();
        const auto [groupedMs, plainMs] = medianPairMs(
            runs,
            [&] {
                model->setGroupCompanions(true);
                settle();
            },
            [&] { model->rereadFolder(); },
            [&] {
                model->setGroupCompanions(false);
                settle();
            },
            [&] { model->rereadFolder(); });
        model->setGroupCompanions(true);
        model->rereadFolder();
        if (model->entryCount() != kEntries / 2 || model->companionsAt(0).size() != 1)
            std::fprintf(stderr, "companions_load: the folder was not grouped (%d rows)\n", model->entryCount());
        table.add(
            {QStringLiteral("companions_load"), groupedMs, QStringLiteral("the same reading, not grouped"), plainMs});
    }

    if (runsRow("sort_modified")) {
        // The Sort menu's Date Modified on the loaded folder, each run
        // reading every entry's times again, beside a bare statx of the
        // same names, a sort by time and one assignment.
        QAction *byModified = form.findChild<QAction *>(QStringLiteral("SortModified1"));
        std::vector<QByteArray> names;
        for (int i = 0; i < list->folder()->entryCount(); ++i)
            names.push_back(list->folder()->entryAt(i)->rawName());
        const auto [sortMs, bareMs] = medianPairMs(
            runs, settle, [&] { byModified->trigger(); }, settle,
            [&] { plainSortByModified(folder, names, plainEditor); });
        if (list->folder()->sortOrder().key != SortKey::Modified || sheet->lineCount() != list->folder()->entryCount())
            std::fprintf(stderr, "sort_modified: the list was not sorted by date\n");
        // The rows after it run in the order they always had.
        form.findChild<QAction *>(QStringLiteral("SortName1"))->trigger();
        table.add({QStringLiteral("sort_modified"), sortMs, QStringLiteral("statx+sort by time+setPlainText"), bareMs});
    }

    if (runsRow("reload_edits")) {
        // A re-read of the folder that keeps 10,000 typed lines with their
        // entries, beside the same re-read under an untouched sheet.
        QAction *refresh = form.findChild<QAction *>(QStringLiteral("Refresh1"));
        const auto typeLines = [&] {
            QStringList lines = sheet->lines();
            for (int i = 0; i < kRenames; ++i)
                lines[i * 10] = QStringLiteral("typed_%1").arg(i);
            sheet->replaceLines(lines);
        };
        const auto [keptMs, untouchedMs] = medianPairMs(
            runs,
            [&] {
                typeLines();
                settle();
            },
            [&] { list->folder()->rereadFolder(); },
            [&] {
                refresh->trigger();
                settle();
            },
            [&] { list->folder()->rereadFolder(); });
        typeLines();
        list->folder()->rereadFolder();
        if (sheet->lineAt(10 * (kRenames - 1)) != QStringLiteral("typed_%1").arg(kRenames - 1))
            std::fprintf(stderr, "reload_edits: the typed lines were not kept\n");
        refresh->trigger();
        table.add(
            {QStringLiteral("reload_edits"), keptMs, QStringLiteral("the same re-read, sheet untouched"), untouchedMs});
    }

    if (runsRow("rename")) {
        // Each run renames the first files of the list to names with a new prefix.
        int round = 0;
        const auto changeLines = [&] {
            QStringList lines = sheet->lines();
            for (int i = 0; i < kRenames; ++i)
                lines[i] = QStringLiteral("r%1_%2").arg(round).arg(i, 5, 10, QLatin1Char('0'));
            sheet->replaceLines(lines);
            ++round;
        };

        // The same number of renames as a plain loop, on the last files of the
        // list, in a twin of the folder: renamed in the folder shown, they would
        // be another program's changes there, which the window has to heed.
        QTemporaryDir twin;
        makeBenchFolder(twin.path(), kEntries);
        const int dirFd = ::open(QFile::encodeName(twin.path()).constData(), O_RDONLY | O_DIRECTORY);
        std::vector<QByteArray> names;
        for (int i = list->folder()->entryCount() - 1; i >= 0 && static_cast<int>(names.size()) < kRenames; --i)
            names.push_back(list->folder()->entryAt(i)->rawName());
        int plainRound = 0;
        int plainFailures = 0;
        const auto plainLoop = [&] {
            char target[64];
            for (int i = 0; i < kRenames; ++i) {
                std::snprintf(target, sizeof target, "s%d_%05d.jpg", plainRound, i);
                if (::renameat2(dirFd, names[static_cast<std::size_t>(i)].constData(), dirFd, target,
                                RENAME_NOREPLACE) != 0)
                    ++plainFailures;
                names[static_cast<std::size_t>(i)] = target;
            }
            ++plainRound;
        };
        // Both sides must really rename, or the figures mean nothing.
        const auto checkRenamed = [&](const char *row) {
            const QString status = form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage();
            if (plainFailures != 0 || status != QStringLiteral("%1 Files Renamed").arg(kRenames))
                std::fprintf(stderr, "%s: renames failed (%d plain; pass said \"%s\")\n", row, plainFailures,
                             qPrintable(status));
        };

        // The same pass with and without its journal: the window writes
        // one; the session can run without.
        auto *session = form.findChild<RenameSession *>(QStringLiteral("renameSession"));
        JournalStore *journals = session->journals();
        session->setJournals(nullptr);
        const auto [renameMs, plainMs] = medianPairMs(
            runs, changeLines, [&] { form.renameFiles(); }, {}, plainLoop);
        checkRenamed("rename");
        table.add({QStringLiteral("rename"), renameMs, QStringLiteral("renameat2 loop"), plainMs});

        session->setJournals(journals);
        const auto [journaledMs, plainJournaledMs] = medianPairMs(
            runs, changeLines, [&] { form.renameFiles(); }, {}, plainLoop);
        checkRenamed("rename_journal");
        table.add({QStringLiteral("rename_journal"), journaledMs, QStringLiteral("renameat2 loop"), plainJournaledMs});

        // The journal alone: the plan of 10,000 steps written and made
        // durable, the progress noted, the end made durable.
        std::vector<JournalStep> steps;
        for (int i = 0; i < kRenames; ++i)
            steps.push_back({names[static_cast<std::size_t>(i)],
                             QByteArray("t_") + QByteArray::number(i).rightJustified(5, '0') + ".jpg",
                             static_cast<std::uint64_t>(1000 + i), 0, 0, 0, static_cast<std::uint32_t>(i)});
        const double journalMs = medianMs(runs, {}, [&] {
            Result<std::unique_ptr<PassJournal>> started =
                journals->start(JournalKind::Pass, twin.path(), dirFd, steps, {});
            if (!started) {
                std::fprintf(stderr, "rename_journal_cost: %s\n", qPrintable(started.error()));
                return;
            }
            const std::unique_ptr<PassJournal> &journal = *started;
            for (std::uint32_t done = 1; done <= steps.size(); ++done)
                journal->noteHandled(done);
            static_cast<void>(journal->finish({JournalEndKind::Ran, static_cast<std::uint32_t>(steps.size()),
                                               std::vector<bool>(steps.size(), true)}));
        });
        table.add({QStringLiteral("rename_journal_cost"), journalMs, QStringLiteral("the pass without it (rename)"),
                   renameMs});
        ::close(dirFd);
    }
    std::printf("peak_rss_mib_with_100k_loaded %.1f\n", loadedRss);
}
