#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// One row edit of a list: the row a removed item had, or the row an
// inserted item has.
struct RowEdit
{
    int row = 0;
    bool inserted = false;

    friend bool operator==(const RowEdit &, const RowEdit &) = default;
};

// A batch of row edits in the order a list takes a change in: removals
// first, from the highest row down (each row as the list had it before the
// batch), then insertions from the lowest row up (each at the row it has
// once the whole batch is in). Any stretch of such a sequence is a batch
// too, so a large change can be taken in a batch at a time.
//
// For each of rowCount rows, the row it has once the batch is in; -1 for a
// removed one. Empty when the edits are no such batch for rowCount rows.
std::optional<std::vector<int>> rowsAfterEdits(std::size_t rowCount, const std::vector<RowEdit> &edits);

// How many rows a list that holds only the first `held` rows of another
// (a sheet that holds the lines of the first entries) holds once the batch
// is in: an insertion joins it only where a row it holds and keeps stands
// after it, as if each edit were made in turn where it falls within the
// list. after is what rowsAfterEdits gave.
std::size_t heldRowsAfterEdits(const std::vector<int> &after, std::size_t held);

// The rows the batch's insertions have once it is in, in order.
std::vector<int> insertedRows(const std::vector<RowEdit> &edits);

// The first newCount rows of `rows` once the batch is in: each kept row
// moves to its row in after (which covers at least the rows kept), and the
// rows between are filled in order by inserted(k) for the k-th insertion.
// Takes time in the rows and edits, not their product.
template <typename List, typename Inserted>
List withRowEdits(List rows, const std::vector<int> &after, std::size_t newCount, Inserted inserted)
{
    List result;
    result.reserve(static_cast<qsizetype>(newCount));
    const auto size = [&result] { return static_cast<std::size_t>(result.size()); };
    std::size_t insertedSoFar = 0;
    const std::size_t kept = std::min(after.size(), static_cast<std::size_t>(rows.size()));
    for (std::size_t row = 0; row < kept && size() < newCount; ++row) {
        if (after[row] < 0)
            continue;
        while (size() < std::min(static_cast<std::size_t>(after[row]), newCount))
            result.push_back(inserted(insertedSoFar++));
        if (size() < newCount)
            result.push_back(std::move(rows[static_cast<qsizetype>(row)]));
    }
    while (size() < newCount)
        result.push_back(inserted(insertedSoFar++));
    return result;
}

// One edit of a list that holds only the first rows of another (the
// sheet): count rows put in before row `first`, or count rows taken out
// from `first`, as a run of neighbouring row edits.
struct HeldRowRun
{
    int first = 0;
    int count = 0;
    bool inserted = false;

    friend bool operator==(const HeldRowRun &, const HeldRowRun &) = default;
};

// The runs that bring a list holding the first `held` rows along with the
// batch, made in turn: an insertion falls within the list only before a
// row it holds, a removal only on one. Neighbouring edits of one kind join
// one run, so a large change is a few edits of the list.
std::vector<HeldRowRun> heldRowRuns(const std::vector<RowEdit> &edits, int held);
