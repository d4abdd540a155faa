#include "core/SheetAlignment.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <utility>

namespace {

// Beyond this many lines added, removed or typed between the first and the
// last difference, or this much comparing, the sheet is not compared line
// by line: the rows of its typed lines count as unknown.
constexpr int kMostDifferences = 1000;
constexpr qint64 kMostComparisons = 30'000'000;

using LineAt = std::function<QStringView(int)>;

// The pairs (row, line) of a longest run of equal lines in order, by
// Myers' difference algorithm over rows [0, rows) and lines [0, lines) of
// the middle part; false when the parts differ too much.
bool matchEqualLines(int rows, int lines, const std::function<bool(int, int)> &equal,
                     std::vector<std::pair<int, int>> &matches)
{
    // A typed-over line costs two differences, its row dropped and its new line added, so 1000
    // differences leave room for 500 such lines.
    const int most = std::min(rows + lines, kMostDifferences);
    // Diagonal k is row - line and may be negative; the offset and the spare slots keep k - 1 and
    // k + 1 inside the array, also in round 0, which reads diagonal 1.
    const int offset = most + 1;
    std::vector<int> furthest(static_cast<std::size_t>(2 * most + 3), 0);
    std::vector<std::vector<int>> trace;
    qint64 comparisons = 0;
    int found = -1;
    for (int d = 0; d <= most && found < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            const auto at = [&](int diagonal) -> int & {
                return furthest[static_cast<std::size_t>(diagonal + offset)];
            };
            // Starts from the neighbour that got further: coming from k + 1 the row stays and a
            // line is added, coming from k - 1 a row is dropped.
            int row = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            int line = row - k;
            while (row < rows && line < lines && equal(row, line)) {
                ++row;
                ++line;
                if (++comparisons > kMostComparisons)
                    return false;
            }
            comparisons += 1;
            at(k) = row;
            if (row >= rows && line >= lines) {
                found = d;
                break;
            }
        }
        trace.push_back(furthest);
    }
    if (found < 0)
        return false;

    int row = rows;
    int line = lines;
    for (int d = found; d > 0; --d) {
        // Round d reads only diagonals of the other parity, which it does not write, so the
        // snapshot taken after round d - 1 repeats its choice exactly.
        const std::vector<int> &before = trace[static_cast<std::size_t>(d - 1)];
        const auto at = [&](int diagonal) { return before[static_cast<std::size_t>(diagonal + offset)]; };
        const int k = row - line;
        const int previousK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const int previousRow = at(previousK);
        const int previousLine = previousRow - previousK;
        while (row > previousRow && line > previousLine) {
            --row;
            --line;
            matches.emplace_back(row, line);
        }
        row = previousRow;
        line = previousLine;
    }
    // What is left is the run of equal lines from round 0, which lies on diagonal 0.
    while (row > 0 && line > 0) {
        --row;
        --line;
        matches.emplace_back(row, line);
    }
    std::reverse(matches.begin(), matches.end());
    return true;
}

// The load compared with, and what the stretches between its anchors
// showed: whether a row lost its line, and the rows handed a line by its
// place in a stretch.
struct Stretches
{
    const QStringList &loaded;
    bool rowLostLine = false;
    std::vector<int> rowsByPlace;
};

// Rows [firstRow, endRow) and lines [firstLine, endLine) between two
// anchors.
void placeBetween(int firstRow, int endRow, int firstLine, int endLine, const LineAt &lineAt, SheetAlignment &alignment,
                  Stretches &stretches)
{
    const int rows = endRow - firstRow;
    if (endLine - firstLine < rows)
        stretches.rowLostLine = true;
    for (int i = 0; i < rows; ++i)
        stretches.rowsByPlace.push_back(firstRow + i);
    if (endLine - firstLine == rows) {
        for (int i = 0; i < rows; ++i)
            alignment.lineOfRow[static_cast<std::size_t>(firstRow + i)] = firstLine + i;
        return;
    }
    std::vector<int> written;
    for (int line = firstLine; line < endLine; ++line) {
        if (!lineAt(line).isEmpty())
            written.push_back(line);
    }
    if (written.empty())
        return; // the rows' lines went, or only empty lines came
    // Written lines stand for the rows only where every row's line was
    // written: a row loaded with an empty line (one that cannot be renamed)
    // may still hold it, and a written line that came would take its place.
    bool rowsWritten = true;
    for (int row = firstRow; row < endRow && rowsWritten; ++row)
        rowsWritten = !stretches.loaded[row].isEmpty();
    if (rowsWritten && static_cast<int>(written.size()) == rows) {
        for (int i = 0; i < rows; ++i)
            alignment.lineOfRow[static_cast<std::size_t>(firstRow + i)] = written[static_cast<std::size_t>(i)];
        return;
    }
    alignment.unplacedLines += static_cast<int>(written.size());
}

} // namespace

SheetAlignment alignSheet(const QStringList &loaded, int lineCount, const LineAt &lineAt)
{
    SheetAlignment alignment;
    const int rows = static_cast<int>(loaded.size());
    lineCount = std::max(lineCount, 0);
    alignment.lineOfRow.assign(static_cast<std::size_t>(rows), -1);
    if (rows == lineCount) {
        for (int row = 0; row < rows; ++row)
            alignment.lineOfRow[static_cast<std::size_t>(row)] = row;
        return alignment;
    }

    const int common = std::min(rows, lineCount);
    int prefix = 0;
    while (prefix < common && lineAt(prefix) == loaded[prefix])
        ++prefix;
    int suffix = 0;
    while (suffix < common - prefix && lineAt(lineCount - 1 - suffix) == loaded[rows - 1 - suffix])
        ++suffix;
    for (int row = 0; row < prefix; ++row)
        alignment.lineOfRow[static_cast<std::size_t>(row)] = row;
    for (int i = 1; i <= suffix; ++i)
        alignment.lineOfRow[static_cast<std::size_t>(rows - i)] = lineCount - i;

    const int middleRows = rows - prefix - suffix;
    const int middleLines = lineCount - prefix - suffix;
    // A line loaded for two rows (a name shown twice, the empty lines of
    // rows that cannot be renamed) tells neither row: it anchors none.
    std::vector<bool> repeated(static_cast<std::size_t>(middleRows), false);
    {
        QHash<QStringView, int> firstRowOf;
        firstRowOf.reserve(middleRows);
        for (int row = 0; row < middleRows; ++row) {
            const QStringView text(loaded[prefix + row]);
            const auto seen = firstRowOf.constFind(text);
            if (seen == firstRowOf.constEnd()) {
                firstRowOf.insert(text, row);
                continue;
            }
            repeated[static_cast<std::size_t>(row)] = true;
            repeated[static_cast<std::size_t>(*seen)] = true;
        }
    }
    std::vector<std::pair<int, int>> matches;
    const bool compared = matchEqualLines(
        middleRows, middleLines,
        [&](int row, int line) {
            return !repeated[static_cast<std::size_t>(row)] && lineAt(prefix + line) == loaded[prefix + row];
        },
        matches);
    if (!compared) {
        alignment.placed = false;
        for (int line = prefix; line < prefix + middleLines; ++line)
            alignment.unplacedLines += lineAt(line).isEmpty() ? 0 : 1;
        return alignment;
    }
    Stretches stretches{loaded, false, {}};
    int row = 0;
    int line = 0;
    for (const auto &[matchedRow, matchedLine] : matches) {
        placeBetween(prefix + row, prefix + matchedRow, prefix + line, prefix + matchedLine, lineAt, alignment,
                     stretches);
        alignment.lineOfRow[static_cast<std::size_t>(prefix + matchedRow)] = prefix + matchedLine;
        row = matchedRow + 1;
        line = matchedLine + 1;
    }
    placeBetween(prefix + row, prefix + middleRows, prefix + line, prefix + middleLines, lineAt, alignment, stretches);

    // Once a row's line went, no line that asks for a name is handed on by
    // its place: the row that lost its line cannot be told. A line copied
    // beside a typed one, or a neighbour's name typed over, anchors as that
    // row's own line would, and every typed line could as well be one row
    // further. An empty line added (a stray Enter) loses no row's line, and
    // typed lines stay placed around it.
    if (stretches.rowLostLine) {
        for (const int placedRow : stretches.rowsByPlace) {
            int &placed = alignment.lineOfRow[static_cast<std::size_t>(placedRow)];
            if (placed < 0)
                continue;
            const QStringView text = lineAt(placed);
            if (text.isEmpty() || text == loaded[placedRow])
                continue;
            placed = -1;
            ++alignment.unplacedLines;
        }
    }
    return alignment;
}

QString unplacedLinesMessage(int lineCount, int rowCount)
{
    //: %1 is a count of lines ("71 lines"), %2 one of entries ("70 entries")
    return QCoreApplication::translate("SheetAlignment",
                                       "The sheet has %1 for %2, and some typed lines can no longer be told apart "
                                       "from the entries they were typed for. Put the added or removed lines right "
                                       "(Ctrl+Z takes edits back), or press Refresh to drop every edit, then try "
                                       "again.")
        .arg(lineCount == 1 ? QCoreApplication::translate("SheetAlignment", "1 line")
                            : QCoreApplication::translate("SheetAlignment", "%n lines", nullptr, lineCount),
             rowCount == 1 ? QCoreApplication::translate("SheetAlignment", "1 entry")
                           : QCoreApplication::translate("SheetAlignment", "%n entries", nullptr, rowCount));
}
