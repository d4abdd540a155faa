#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// One row of the benchmark table: a measure beside its baseline, both timed
// in the same run on the same data.
struct BenchRow
{
    QString measure;
    double medianMs = 0;
    QString baseline;
    double baselineMs = 0;
};

class BenchTable
{
public:
    void add(BenchRow row) { m_rows.push_back(std::move(row)); }
    // The median of the row measured under that name, or 0 where none was.
    double medianOf(const QString &measure) const;
    void print() const;

private:
    std::vector<BenchRow> m_rows;
};

// The median wall time of body over runs; prepare runs before each body,
// untimed.
double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &body);

// The medians of two bodies timed in turns, so that a busy machine weighs
// on both alike. Returns {median of a, median of b}.
std::pair<double, double> medianPairMs(int runs, const std::function<void()> &prepareA, const std::function<void()> &a,
                                       const std::function<void()> &prepareB, const std::function<void()> &b);

// Makes count files named like "p04217.jpg" and a few folders in folder.
void makeBenchFolder(const QString &folder, int count);

// The names of folder's entries (dot names left out) as readdir gives them,
// in natural order, each beside its sort key: the floor every plain load
// stands on.
std::vector<std::pair<QString, QString>> naturallySortedNames(const QString &folder);

class QPlainTextEdit;
// The floor of a load: readdir, a natural sort and one assignment.
void plainLoad(const QString &folder, QPlainTextEdit &editor);

// The floor of a sort by modification time of a folder's names: a statx
// each, a sort by time (then name) and one assignment.
void plainSortByModified(const QString &folder, const std::vector<QByteArray> &names, QPlainTextEdit &editor);

class QWidget;
// One wheel notch down (direction 1) or up (-1) over the middle of widget,
// and the paint it asked for.
void wheelNotch(QWidget *widget, int direction);

// The median of some times.
double median(std::vector<double> times);

// The peak resident memory of this process so far, in MiB.
double peakRssMiB();
