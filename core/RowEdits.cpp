/*
 * Works out where the rows of a list go when removals and then insertions are made. rowsAfterEdits
 * checks the batch and maps old rows to new ones, and heldRowsAfterEdits reads that map for a list
 * holding just the first rows. heldRowRuns describes the change to such a shorter list as runs to
 * be made in turn; it does not check the order of the edits and relies on it.
 */
#include "core/RowEdits.h"

#include <algorithm>

std::optional<std::vector<int>> rowsAfterEdits(std::size_t rowCount, const std::vector<RowEdit> &edits)
{
    std::vector<bool> removed(rowCount, false);
    std::vector<int> insertedAt;
    std::size_t count = rowCount;
    int lastRemoved = -1;
    for (const RowEdit &edit : edits) {
        if (!edit.inserted) {
            // Removals come first, each below the one before.
            const bool inOrder = insertedAt.empty() && (lastRemoved < 0 || edit.row < lastRemoved);
            if (!inOrder || edit.row < 0 || static_cast<std::size_t>(edit.row) >= rowCount)
                return std::nullopt;
            removed[static_cast<std::size_t>(edit.row)] = true;
            lastRemoved = edit.row;
            --count;
            continue;
        }
        // Each insertion lands after the one before it, within the rows
        // there are by then.
        const bool inOrder = insertedAt.empty() || edit.row > insertedAt.back();
        // A row equal to count is allowed: it appends at the end.
        if (!inOrder || edit.row < 0 || static_cast<std::size_t>(edit.row) > count)
            return std::nullopt;
        insertedAt.push_back(edit.row);
        ++count;
    }

    std::vector<int> after(rowCount, -1);
    std::size_t next = 0; // the next row of the result
    std::size_t insertion = 0;
    for (std::size_t row = 0; row < rowCount; ++row) {
        if (removed[row])
            continue;
        // Insertions due at this place take it before the kept row does. With 4 rows, row 1
        // removed and insertions at 0 and 2, the result is 1, -1, 3, 4.
        while (insertion < insertedAt.size() && static_cast<std::size_t>(insertedAt[insertion]) == next) {
            ++insertion;
            ++next;
        }
        after[row] = static_cast<int>(next++);
    }
    return after;
}

std::size_t heldRowsAfterEdits(const std::vector<int> &after, std::size_t held)
{
    // The last held row that is kept settles the count; insertions behind it stay outside the
    // list.
    for (std::size_t row = std::min(held, after.size()); row > 0; --row) {
        if (after[row - 1] >= 0)
            return static_cast<std::size_t>(after[row - 1]) + 1;
    }
    return 0;
}

std::vector<int> insertedRows(const std::vector<RowEdit> &edits)
{
    std::vector<int> rows;
    for (const RowEdit &edit : edits) {
        if (edit.inserted)
            rows.push_back(edit.row);
    }
    return rows;
}

std::vector<HeldRowRun> heldRowRuns(const std::vector<RowEdit> &edits, int held)
{
    // Every insertion stands after the ones before it, so each row is
    // already at its final place; removals go from the highest row down.
    std::vector<HeldRowRun> runs;
    int rows = held;
    for (std::size_t first = 0; first < edits.size();) {
        const RowEdit &edit = edits[first];
        const int step = edit.inserted ? 1 : -1;
        std::size_t end = first + 1;
        // A run goes on while rows are neighbours in the batch's direction: 7, 6, 5 for removals,
        // 3, 4, 5 for insertions.
        while (end < edits.size() && edits[end].inserted == edit.inserted &&
               edits[end].row == edit.row + step * static_cast<int>(end - first))
            ++end;
        const int count = static_cast<int>(end - first);
        // An insertion at rows itself has no held row after it and is left out.
        if (edit.inserted && edit.row < rows) {
            runs.push_back({edit.row, count, true});
            rows += count;
        } else if (!edit.inserted) {
            // The run's first edit is its highest row, and rows past the held ones are cut off.
            // With 6 held and 7, 6, 5, 4 removed, low is 4 and high is 5, so 2 rows go and 4
            // remain.
            const int low = edit.row - count + 1;
            const int high = std::min(edit.row, rows - 1);
            if (low <= high) {
                runs.push_back({low, high - low + 1, false});
                rows -= high - low + 1;
            }
        }
        first = end;
    }
    return runs;
}
