/*
 * Compares a fresh reading of a folder with the names of the rows on show. The folder is read
 * once, with every kind admitted and no filter, and that one reading yields the rows that are
 * gone, the entries to add and the listing itself. Entries are visited in the order readFolder
 * sorted them, so what is picked out keeps that order.
 */
#include "shell/OutsideChange.h"

#include <QSet>

OutsideChange readOutsideChange(const QString &path, const ListingKinds &kinds, const EntryFilter &filter,
                                const std::vector<QByteArray> &listedNames)
{
    OutsideChange change;
    FolderContents everything = readFolder(path, ListingKinds{true, true, true}, {});
    if (!everything.error.isEmpty()) {
        change.error = everything.error;
        return change;
    }

    QSet<QByteArray> onDisk;
    onDisk.reserve(static_cast<qsizetype>(everything.entries.size()));
    for (const FolderEntry &entry : everything.entries)
        onDisk.insert(entry.rawName());
    // Names are compared byte for byte, so a listed a.txt that is now A.txt on disk gives a gone
    // row and a new entry.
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
        // A new entry is copied here because the original is moved into the listing below.
        if (!listed.contains(entry.rawName())) {
            if (!filter || filter(entry))
                change.newEntries.push_back(entry);
            else
                change.unlistedNames.append(entry.name());
        }
        change.listing.entries.push_back(std::move(entry));
    }
    return change;
}
