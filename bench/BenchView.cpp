// The file filter and the scroll following on 100,000 entries.
#include "BenchTable.h"
#include "Measures.h"

#include "core/EntryLine.h"
#include "core/NaturalCompare.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <dirent.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace {

constexpr int kEntries = 100000;
constexpr int kRuns = 5;
constexpr int kScrollRuns = 5;

// The least a filter keystroke has to do: read the folder, test every name,
// sort what passes, and show it in the editor once.
void filterFloor(const QString &folder, const QString &filter, QPlainTextEdit *editor)
{
    std::vector<QString> names;
    names.reserve(kEntries);
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        QString name = QString::fromUtf8(entry->d_name);
        if (name.contains(filter, Qt::CaseInsensitive))
            names.push_back(std::move(name));
    }
    ::closedir(dir);
    std::vector<QString> keys;
    keys.reserve(names.size());
    for (const QString &name : names)
        keys.push_back(naturalSortKey(name));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return naturalCompare(keys[a], keys[b]) < 0; });
    QString text;
    text.reserve(static_cast<qsizetype>(names.size()) * 8);
    for (std::size_t index : order) {
        text += nameWithoutExtension(names[index]);
        text += QLatin1Char('\n');
    }
    editor->setPlainText(text);
    QApplication::processEvents();
}

// Pages the list from its top to its bottom. Painting is left to the end:
// it costs the same with or without the editor following, and would only
// bury the following under its noise.
void pageDown(QScrollBar *bar)
{
    while (bar->value() < bar->maximum())
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
}

// Medians of a measure and its baseline, timed in turns so that a change
// of load on the machine falls on both alike.
std::pair<double, double> medianPairMs(int runs, const std::function<void()> &prepare,
                                       const std::function<void()> &measure, const std::function<void()> &baseline)
{
    std::vector<double> measured;
    std::vector<double> based;
    for (int run = 0; run < runs; ++run) {
        measured.push_back(medianMs(1, prepare, measure));
        based.push_back(medianMs(1, {}, baseline));
    }
    std::sort(measured.begin(), measured.end());
    std::sort(based.begin(), based.end());
    return {measured[measured.size() / 2], based[based.size() / 2]};
}

} // namespace

void benchView(BenchTable &table)
{
    QTemporaryDir folder;
    makeBenchFolder(folder.path(), kEntries);

    MainWindow form(folder.path());
    form.show();
    QApplication::processEvents();
    auto *filter = form.findChild<QLineEdit *>(QStringLiteral("lblFilter"));
    auto *editor = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    auto *list = form.findChild<QListView *>(QStringLiteral("VEL"));

    // The floor's list and editor, side by side as in the window.
    QWidget floorWindow;
    auto *row = new QHBoxLayout(&floorWindow);
    row->setContentsMargins(0, 0, 0, 0);
    auto *floorList = new QListView(&floorWindow);
    floorList->setUniformItemSizes(true);
    floorList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    floorList->setFixedSize(list->size());
    auto *floorEditor = new QPlainTextEdit(&floorWindow);
    floorEditor->setFont(editor->font());
    floorEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    floorEditor->setFixedSize(editor->size());
    row->addWidget(floorList);
    row->addWidget(floorEditor);
    floorWindow.show();
    QApplication::processEvents();

    // From a filter that only the folders pass to one that every entry
    // passes: the keystroke that costs the most, as the list grows from 5
    // entries to 100,005.
    const auto narrowFilter = [filter] {
        filter->setText(QStringLiteral("x"));
        QApplication::processEvents();
    };
    const auto [keystroke, floor] = medianPairMs(
        kRuns, narrowFilter,
        [filter] {
            filter->selectAll();
            filter->insert(QStringLiteral("p"));
            QApplication::processEvents();
        },
        [&] { filterFloor(folder.path(), QStringLiteral("p"), floorEditor); });
    table.add({QStringLiteral("filter_key"), keystroke, QStringLiteral("readdir+test+sort+setPlainText"), floor});

    // Paging through the whole list with the sheet following it, against
    // the same list driving an editor straight from its scroll bar.
    floorList->setModel(list->model());
    QScrollBar *listBar = list->verticalScrollBar();
    QScrollBar *floorBar = floorList->verticalScrollBar();
    QObject::connect(floorBar, &QScrollBar::valueChanged, floorEditor,
                     [floorEditor](int value) { floorEditor->verticalScrollBar()->setValue((value + 9) / 20); });
    const auto [following, bare] = medianPairMs(
        kScrollRuns,
        [listBar, floorBar] {
            listBar->setValue(0);
            floorBar->setValue(0);
            QApplication::processEvents();
        },
        [listBar] { pageDown(listBar); }, [floorBar] { pageDown(floorBar); });
    table.add({QStringLiteral("scroll_all"), following, QStringLiteral("list paging a bare editor"), bare});
}
