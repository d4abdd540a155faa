// Loading a folder of 100,000 entries into the list and the sheet, and a
// rename pass of 10,000 changed lines.
#include "BenchTable.h"
#include "Measures.h"

#include "core/NaturalCompare.h"
#include "shell/ExplorerListview.h"
#include "ui/SheetEditor.h"
#include "ui/Unit1.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr int kRenames = 10000;

// The floor of a load: readdir, a natural sort and one assignment.
void plainLoad(const QString &folder, QPlainTextEdit &editor)
{
    std::vector<std::pair<QString, QString>> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        QString name = QString::fromUtf8(entry->d_name);
        names.emplace_back(NaturalSortKey(name), name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(),
              [](const auto &a, const auto &b) { return NaturalCompare(a.first, b.first) < 0; });
    QString text;
    for (const auto &name : names) {
        text += name.second;
        text += QLatin1Char('\n');
    }
    editor.setPlainText(text);
}

} // namespace

void BenchSpine(BenchTable &table)
{
    QTemporaryDir temporary;
    const QString folder = temporary.path();
    MakeBenchFolder(folder, kEntries);

    TForm1 form(folder);
    auto *list = form.findChild<ExplorerListview *>(QStringLiteral("VEL"));
    auto *sheet = form.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"));

    const double loadedRss = PeakRssMiB();
    QPlainTextEdit plainEditor;
    const auto [loadMs, floorMs] = MedianPairMs(
        7, {}, [&] { list->RereadFolder(); }, {}, [&] { plainLoad(folder, plainEditor); });
    table.add({QStringLiteral("load"), loadMs, QStringLiteral("readdir+natural sort+setPlainText"), floorMs});

    // Each run renames the first files of the list to names with a new prefix.
    int round = 0;
    const auto changeLines = [&] {
        QStringList lines = SheetLinesOf(sheet);
        for (int i = 0; i < kRenames; ++i)
            lines[i] = QStringLiteral("r%1_%2").arg(round).arg(i, 5, 10, QLatin1Char('0'));
        ReplaceSheetLines(sheet, lines);
        ++round;
    };

    // The same number of renames as a plain loop over the same folder.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    std::vector<QByteArray> names;
    for (int i = 0; i < list->EntryCount() && static_cast<int>(names.size()) < kRenames; ++i) {
        if (!list->EntryItem(i)->IsFolder())
            names.push_back(list->EntryItem(i)->rawName());
    }
    int plainRound = 0;
    const auto [renameMs, plainMs] = MedianPairMs(7, changeLines, [&] { form.RenameFiles(); }, {}, [&] {
        char target[64];
        for (int i = 0; i < kRenames; ++i) {
            std::snprintf(target, sizeof target, "s%d_%05d.jpg", plainRound, i);
            ::renameat2(dirFd, names[static_cast<std::size_t>(i)].constData(), dirFd, target, RENAME_NOREPLACE);
            names[static_cast<std::size_t>(i)] = target;
        }
        ++plainRound;
    });
    ::close(dirFd);
    table.add({QStringLiteral("rename"), renameMs, QStringLiteral("renameat2 loop"), plainMs});
    std::printf("peak_rss_mib_with_100k_loaded %.1f\n", loadedRss);
}
