#include "shell/OutsideChange.h"

#include "shell/FileFactsCache.h"

#include <QSet>

OutsideChange readOutsideChange(const QString &path, const ListingKinds &kinds, const EntryFilter &filter,
                                const std::vector<QByteArray> &listedNames, const ListingOrder &order)
{
    OutsideChange change;
    FolderContents everything = readFolder(path, ListingKinds{true, true, true}, {}, order);
    if (!everything.error.isEmpty()) {
        change.error = everything.error;
        return change;
    }

    QSet<QByteArray> onDisk;
    onDisk.reserve(static_cast<qsizetype>(everything.entries.size()));
    for (const FolderEntry &entry : everything.entries)
        onDisk.insert(entry.rawName());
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
            if (const std::optional<std::optional<qint64>> taken = order.facts->takenOf(*entry.stamp()))
                entry.setTaken(*taken);
        }
        sortEntries(*entries, order.order, order.collation);
    }
    return change;
}
