#pragma once

#include "shell/FolderReader.h"

#include <QByteArray>

#include <vector>

// A listed folder read again after it changed, compared with the rows its
// list shows. Only reads, so it can run off the GUI thread.
struct OutsideChange
{
    QString error;             // the folder could not be read; nothing else is set
    FolderContents listing;    // what the listing kinds admit, unfiltered, in list order; the others as unlisted
    std::vector<int> goneRows; // rows whose names exist no more, ascending
    std::vector<FolderEntry> newEntries; // admitted by the filter, not in the list; in list order
    QStringList unlistedNames;           // in the folder, and not in the list once the change is in

    bool changesList() const { return !error.isEmpty() || !goneRows.empty() || !newEntries.empty(); }
};

// listedNames: the names of the list's rows in row order. A listed name that
// still exists is no change even where a listing would now leave it out (an
// entry the program itself renamed to a hidden name, or to one the filter
// does not admit): it stays where it stands. The listing is in the order
// given; where it is by date taken, the new entries' facts not known yet
// are read into the order's cache, so that each lands at its date.
OutsideChange readOutsideChange(const QString &path, const ListingKinds &kinds, const EntryFilter &filter,
                                const std::vector<QByteArray> &listedNames, const ListingOrder &order = {});
