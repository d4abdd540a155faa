#pragma once

#include "core/RowEdits.h"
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

// How far an outside change is taken in: its gone rows from the last, its
// new entries from the first, and the row its next new entry is looked for
// from.
struct ChangeTaken
{
    std::size_t gone = 0;
    std::size_t added = 0;
    int insertFrom = 0;
};

// A batch of row edits that takes part of a change in (see RowEdits.h):
// removals from the last row up, then insertions, with the inserted entries
// in order.
struct ChangeBatch
{
    std::vector<RowEdit> edits;
    std::vector<FolderEntry> inserted;
    bool complete = false; // the change is in once this batch is
};

// The next batch of at most maxEdits row edits of change for rows in this
// order, the inserted entries moved out of the change; taken moves on. Each
// new entry goes where the order puts it among the rows that stay, and
// after the one inserted before it, so that no insertion moves an earlier
// one (rows renamed in place need not be in order).
ChangeBatch nextChangeBatch(OutsideChange &change, ChangeTaken &taken, const std::vector<FolderEntry> &rows,
                            SortOrder order, const NameCollation &collation, std::size_t maxEdits);
