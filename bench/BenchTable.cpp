/*
 * Times the work of the benchmarks, gathers the results as rows and prints each beside its
 * baseline. It also supplies what the benchmarks compare with and work on: a folder of numbered
 * files, bare versions of loading and of sorting by date, the peak memory of the process and a
 * turn of the mouse wheel. The paired timing is built from single timed runs, and the bare load
 * from the sorted directory listing. A body is timed on the calling thread, so work it leaves to
 * other threads is counted only as far as it waits for it.
 */
#include "BenchTable.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include "core/NaturalCompare.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

void BenchTable::print() const
{
    std::printf("%-22s %10s  %-36s %11s %7s\n", "measure", "median_ms", "baseline", "baseline_ms", "ratio");
    for (const BenchRow &row : m_rows) {
        // A baseline of zero or less prints a ratio of 0 instead of dividing by it. 50 ms against
        // 20 ms prints 2.50, so above 1 means slower than the baseline.
        const double ratio = row.baselineMs > 0 ? row.medianMs / row.baselineMs : 0;
        std::printf("%-22s %10.1f  %-36s %11.1f %7.2f\n", qPrintable(row.measure), row.medianMs,
                    qPrintable(row.baseline), row.baselineMs, ratio);
    }
    std::printf("peak_rss_mib %.1f\n", peakRssMiB());
}

// Gives the first row of that name. 0 stands for no such row, so a misspelt name looks like a
// measure that took no time.
double BenchTable::medianOf(const QString &measure) const
{
    for (const BenchRow &row : m_rows) {
        if (row.measure == measure)
            return row.medianMs;
    }
    return 0;
}

// runs must be at least 1, since an empty list has no middle element. prepare may be empty, body
// may not. With an even number of runs the upper of the two middle times is taken: the third of
// four.
double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &body)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        // Started after prepare, so that the setting up is not counted.
        QElapsedTimer timer;
        timer.start();
        body();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The sides take turns, A then B in every round, so that a slow drift of the machine, such as a
// filling cache, falls on both and not on the one that runs last.
std::pair<double, double> medianPairMs(int runs, const std::function<void()> &prepareA, const std::function<void()> &a,
                                       const std::function<void()> &prepareB, const std::function<void()> &b)
{
    std::vector<double> timesA;
    std::vector<double> timesB;
    for (int run = 0; run < runs; ++run) {
        timesA.push_back(medianMs(1, prepareA, a));
        timesB.push_back(medianMs(1, prepareB, b));
    }
    std::sort(timesA.begin(), timesA.end());
    std::sort(timesB.begin(), timesB.end());
    return {timesA[timesA.size() / 2], timesB[timesB.size() / 2]};
}

// The folder must exist already. Five subfolders come on top of count, and the files are empty. A
// file that cannot be made is passed over without a word.
void makeBenchFolder(const QString &folder, int count)
{
    const QByteArray base = QFile::encodeName(folder);
    for (int i = 0; i < 5; ++i)
        QDir(folder).mkdir(QStringLiteral("album %1").arg(i));
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "/p%05d.jpg", i);
        std::FILE *file = std::fopen((base + name).constData(), "w");
        if (file != nullptr)
            std::fclose(file);
    }
}

// Linux gives ru_maxrss in KiB. It is a high-water mark that does not fall when memory is freed,
// so a reading covers everything the process did before it.
double peakRssMiB()
{
    struct rusage usage
    {
    };
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::vector<std::pair<QString, QString>> naturallySortedNames(const QString &folder)
{
    std::vector<std::pair<QString, QString>> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    while (const dirent *entry = ::readdir(dir)) {
        // Leaves out "." and ".." and, with them, the hidden names.
        if (entry->d_name[0] == '.')
            continue;
        QString name = QString::fromUtf8(entry->d_name);
        // The key is worked out once for each name and kept beside it, so that the comparisons of
        // the sort do not build it again.
        names.emplace_back(naturalSortKey(name), name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(),
              [](const auto &a, const auto &b) { return naturalCompare(a.first, b.first) < 0; });
    return names;
}

void plainLoad(const QString &folder, QPlainTextEdit &editor)
{
    const std::vector<std::pair<QString, QString>> names = naturallySortedNames(folder);
    QString text;
    for (const auto &name : names) {
        text += name.second;
        text += QLatin1Char('\n');
    }
    editor.setPlainText(text);
}

// names are the raw bytes as the folder holds them, since they go straight to the system call;
// they are decoded only for the text.
void plainSortByModified(const QString &folder, const std::vector<QByteArray> &names, QPlainTextEdit &editor)
{
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Points into names instead of copying them, so names must not change while this list is in
    // use.
    std::vector<std::pair<qint64, const QByteArray *>> times;
    times.reserve(names.size());
    for (const QByteArray &name : names) {
        struct statx st
        {
        };
        // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. A name whose
        // times cannot be read is left out of the text.
        if (::statx(dirFd, name.constData(), 0, STATX_MTIME, &st) == 0)
            times.emplace_back(static_cast<qint64>(st.stx_mtime.tv_sec) * 1000000000 + st.stx_mtime.tv_nsec, &name);
    }
    ::close(dirFd);
    std::sort(times.begin(), times.end(), [](const auto &a, const auto &b) {
        // Equal times fall back to the bytes of the name, which keeps the order the same from run
        // to run.
        return a.first != b.first ? a.first < b.first : *a.second < *b.second;
    });
    QString text;
    for (const auto &time : times) {
        text += QString::fromUtf8(*time.second);
        text += QLatin1Char('\n');
    }
    editor.setPlainText(text);
}

// The list is taken by value, so the caller's order is not disturbed. Unlike medianMs, this
// accepts an empty list and gives 0.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

void wheelNotch(QWidget *widget, int direction)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // 120 is one notch in Qt's eighths of a degree. The sign is turned, so a direction of 1
    // scrolls down and -1 up.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * direction), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    // The next paint: the updates the notch asked for.
    QApplication::processEvents();
}
