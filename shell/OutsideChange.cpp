/*
 * Compares a fresh reading of a folder with the names a list shows, and hands the difference out
 * as batches of row edits. readOutsideChange fills an OutsideChange; nextChangeBatch is then
 * called with that change and the same ChangeTaken until a batch is complete. The edits of one
 * batch must be in rows before the next call, since the row numbers build on them. Insertions
 * start only once no removals remain.
 */
#include "shell/OutsideChange.h"

#include "shell/FileFactsCache.h"

#include <QSet>

#include <algorithm>

OutsideChange readOutsideChange(const QString &path, const ListingKinds &kinds, const EntryFilter &filter,
                                const std::vector<QByteArray> &listedNames, const ListingOrder &order)
{
    OutsideChange change;
    // All three kinds are on and the filter is empty, so that a listed name counts as existing
    // even where the list's own kinds or filter would now turn it down.
    FolderContents everything = readFolder(path, ListingKinds{true, true, true}, {}, order);
    if (!everything.error.isEmpty()) {
        change.error = everything.error;
        return change;
    }

    QSet<QByteArray> onDisk;
    onDisk.reserve(static_cast<qsizetype>(everything.entries.size()));
    for (const FolderEntry &entry : everything.entries)
        onDisk.insert(entry.rawName());
    // Rows are met in order, so goneRows ascends, as nextChangeBatch needs: of a, b, c with only b
    // on disk, rows 0 and 2 are gone.
    for (std::size_t row = 0; row < listedNames.size(); ++row) {
        if (!onDisk.contains(listedNames[row]))
            change.goneRows.push_back(static_cast<int>(row));
    }

    const QSet<QByteArray> listed(listedNames.begin(), listedNames.end());
    change.listing.dir = std::move(everything.dir);
    change.listing.entries.reserve(everything.entries.size());
    for (FolderEntry &entry : everything.entries) {
        if (!kinds.admits(entry)) {
            change.listing.unlistedNames.append(entry.name());
            if (!listed.contains(entry.rawName()))
                change.unlistedNames.append(entry.name());
            continue;
        }
        // The copy into newEntries has to come before the entry is moved into the listing below.
        if (!listed.contains(entry.rawName())) {
            if (!filter || filter(entry))
                change.newEntries.push_back(entry);
            else
                change.unlistedNames.append(entry.name());
        }
        change.listing.entries.push_back(std::move(entry));
    }

    // A few new entries, read here so that each lands where its date puts it.
    if (order.order.key != SortKey::Taken || !order.facts)
        return change;
    // Only entries with a stamp are asked for, as the stamp is what takenOf finds the date by
    // afterwards.
    std::vector<std::pair<QByteArray, FileStamp>> unread;
    for (const FolderEntry &entry : change.newEntries) {
        if (!entry.takenKnown() && entry.stamp())
            unread.emplace_back(entry.rawName(), *entry.stamp());
    }
    if (unread.empty())
        return change;
    order.facts->read(path, unread);
    // The new entries, and the listing, are in list order once they hold
    // their dates.
    for (std::vector<FolderEntry> *entries : {&change.newEntries, &change.listing.entries}) {
        for (FolderEntry &entry : *entries) {
            if (entry.takenKnown() || !entry.stamp())
                continue;
            // The outer optional tells whether the cache has an answer; an empty inner one is an
            // answer too, and is set.
            if (const std::optional<std::optional<qint64>> taken = order.facts->takenOf(*entry.stamp()))
                entry.setTaken(*taken);
        }
        sortEntries(*entries, order.order, order.collation);
    }
    return change;
}

ChangeBatch nextChangeBatch(OutsideChange &change, ChangeTaken &taken, const std::vector<FolderEntry> &rows,
                            SortOrder order, const NameCollation &collation, std::size_t maxEdits)
{
    ChangeBatch batch;
    std::vector<RowEdit> &edits = batch.edits;
    const std::size_t gone = change.goneRows.size();
    const std::size_t removals = std::min(maxEdits, gone - taken.gone);
    // Working from the end keeps the smaller row numbers valid, across batches too. With goneRows
    // 2, 5, 9 and one already taken, the next removal is row 5.
    for (std::size_t k = 0; k < removals; ++k)
        edits.push_back({change.goneRows[gone - 1 - taken.gone - k], false});
    taken.gone += removals;
    if (taken.gone == gone) {
        // Each new entry is looked for among the rows as they stand, the
        // ones this batch removes among them, which go before it lands.
        const std::size_t count = std::min(maxEdits - removals, change.newEntries.size() - taken.added);
        auto from = rows.begin() + std::min<std::ptrdiff_t>(taken.insertFrom, std::ssize(rows));
        std::vector<int> removed; // ascending
        for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
            removed.push_back(edit->row);
        auto removedNext = removed.begin();
        std::ptrdiff_t removedBefore = 0;
        for (std::size_t k = 0; k < count; ++k) {
            FolderEntry &entry = change.newEntries[taken.added + k];
            // The search starts where the last entry landed, so positions never step back.
            from = std::lower_bound(from, rows.end(), entry,
                                    [order, &collation](const FolderEntry &a, const FolderEntry &b) {
                                        return listsBefore(a, b, order, collation);
                                    });
            const std::ptrdiff_t at = from - rows.begin();
            // The position counts rows as they stood before this batch. Landing at 7 with two
            // removed rows before it, the third entry inserted gets row 7 - 2 + 3 - 1 = 7.
            for (; removedNext != removed.end() && *removedNext < at; ++removedNext)
                ++removedBefore;
            batch.inserted.push_back(std::move(entry));
            edits.push_back({static_cast<int>(at - removedBefore + std::ssize(batch.inserted) - 1), true});
        }
        taken.added += count;
    }
    if (!edits.empty() && edits.back().inserted)
        taken.insertFrom = edits.back().row + 1;
    batch.complete = taken.gone == gone && taken.added == change.newEntries.size();
    return batch;
}
