#pragma once

#include "core/RowEdits.h"
#include "shell/FileFactsCache.h"
#include "shell/FolderEntry.h"
#include "shell/FolderListing.h"
#include "shell/FolderReader.h"

#include <QAbstractListModel>
#include <QFutureWatcher>

#include <memory>
#include <optional>
#include <vector>

// The rows shown of a folder, folders first, one row each: the entries its
// listing (FolderListing, which the model owns) reads and watches, under
// the filter, in the order chosen, grouped with their companions where
// asked; the columns are its data(). It announces a reading (rootChanged),
// follows the listing's outside changes (folderChangedOutside, which the
// window answers), and takes in the names a rename pass gave its entries
// (see EntryRenames).
class ListedFolder;

class FolderModel final : public QAbstractListModel, private ListedRows
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderModel)

public:
    explicit FolderModel(QObject *parent = nullptr);
    ~FolderModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Reads the folder and shows it; on failure keeps the current one and
    // returns the reason.
    QString setRootFolder(const QString &path);
    // Shows the folder, or when it cannot be read its nearest parent that
    // can; returns what the status line should say about it (empty when the
    // folder itself is shown).
    QString setRootFolderOrParent(const QString &path);
    const QString &rootFolder() const { return m_listing->folderPath(); }
    // Reads the current folder again, as if it had just been chosen; on
    // failure (the folder is gone) keeps the rows and returns the reason.
    QString rereadFolder();
    // Lists the current folder again under the filter. While the folder has
    // not changed since it was read, the listing already read is filtered and
    // nothing is read; a filter that leaves the same entries changes nothing
    // (no rootChanged). Otherwise as rereadFolder.
    QString filterAgain();

    // The order of the rows from the next reading on.
    void setSortOrder(SortOrder order) { m_order = order; }
    SortOrder sortOrder() const { return m_order; }
    // Puts the rows in this order now, with what it sorts by read afresh
    // (sizes and times; dates taken as far as they are known), as a reading
    // puts them: the rows are reset and rootChanged announces them. Where
    // the rows leave out an outside change, the folder is read again
    // instead. Refused (with the reason) while a hold lives.
    QString sortRows(SortOrder order);
    // Under the date taken order, the dates not yet known of the rows are
    // read on a worker after every reading and sort; sortFactsRead tells
    // when some were found. Whether such a reading runs, and for how many.
    bool isReadingDatesTaken() const;
    int datesTakenToRead() const { return m_takenToRead; }
    // The files' slow facts read so far (dates taken, details), by their
    // stamps: the one cache the order by date taken and the name template
    // read and fill.
    const std::shared_ptr<FileFactsCache> &factsCache() const { return m_facts; }

    void setListingKinds(const ListingKinds &objects);
    const ListingKinds &listingKinds() const { return m_listing->kinds(); }
    // The filter is kept and also used off the GUI thread: it must hold
    // everything it reads by value.
    void setEntryFilter(EntryFilter filter) { m_filter = std::move(filter); }

    // The names of the folder that the model leaves out (hidden, filtered).
    const QStringList &unlistedNames() const { return m_listing->unlistedNames(); }

    // From the next reading on, each row stands for a group: a main file
    // and its companions (see CompanionGroups.h). A change from outside is
    // then taken in only by reading the folder again.
    void setGroupCompanions(bool group) { m_groupCompanions = group; }
    bool groupsCompanions() const { return m_groupCompanions; }
    // The companions of a row, in list order; empty for a file on its own.
    const std::vector<FolderEntry> &companionsAt(int entry) const;
    // The names of the files that would join a group as companions, were the
    // rows grouped now.
    QSet<QByteArray> wouldBeCompanions() const;

    int entryCount() const { return static_cast<int>(m_entries->size()); }
    const FolderEntry *entryAt(int entry) const;
    // The folder as it was opened when it was read, wherever it has been
    // moved since: its drive, and its files read for the template.
    int folderHandle() const { return m_listing->folderHandle(); }
    // The same folder as its entries know it, which a rename pass renames
    // them in and whose watch vouches for their names; nothing before the
    // first reading.
    const std::shared_ptr<ListedFolder> &listedFolder() const { return m_listing->listedFolder(); }

    // The listing the rows are chosen from.
    const FolderListing &listing() const { return *m_listing; }

    // While a hold lives (a rename pass, an undo), the rows stay as they
    // are under the running loop (see FolderListing::ChangeHold), and dates
    // taken found meanwhile are told once the last hold has gone.
    class ChangeHold
    {
    public:
        explicit ChangeHold(FolderModel *folder);

    private:
        FolderListing::ChangeHold m_hold;
    };

    // A rename pass renamed a copy of the row's entry, which is now item:
    // the row takes it where its name or what it is known by changed (the
    // row's view is told by refreshEntries). A check read before no longer
    // fits the rows.
    void setRenamedEntry(int entry, FolderEntry item);
    // The same for the row's companions, as a group rename left them.
    void setRenamedCompanions(int entry, std::vector<FolderEntry> companions);
    // Rows first..last show their entries' current names again.
    void refreshEntries(int first, int last);

    // Takes the outside change just announced into the rows, a batch of row
    // edits at a time (see RowEdits.h), keeping the rows that stay; gives
    // the batch's edits. Where more is left, the model announces the change
    // again once the event loop has run, and the rest is taken in only if it
    // is asked for then; otherwise the model stays stale. Gives nothing when
    // the change cannot be taken in that way (the folder cannot be read);
    // rereadFolder then brings the rows up to date.
    std::optional<std::vector<RowEdit>> takeInOutsideChange();
    // Changes whenever the rows change: read again, filtered, renamed,
    // changed from outside.
    quint64 rowsGeneration() const override { return m_generation; }
    // Whether the rows leave out an outside change not taken in.
    bool isStale() const { return m_listing->isStale(); }

signals:
    // The folder was read afresh (after the rows were reset).
    void rootChanged(const QString &path);
    // The folder's entries differ from the listed ones; the rows stay as
    // they are until the window takes the change in or reads the folder
    // again.
    void folderChangedOutside();
    // Names the model leaves out (hidden, filtered) came or went, and no
    // row changed.
    void unlistedNamesChanged();
    // Dates taken of the rows were read, and some were found: the order by
    // date taken the rows hold is out of date until sortRows. Never while
    // a hold lives (told once it has gone).
    void sortFactsRead();
    // A background check of the folder was read and handled, after what
    // it led to (folderChangedOutside, unlistedNamesChanged); also when it
    // found nothing the list shows, or was set aside because the rows
    // changed or were held meanwhile. No check runs while the model is stale.
    void folderChecked();

private:
    ListedRows::View listedView() const override;
    using Rows = std::shared_ptr<std::vector<FolderEntry>>;
    void showEntries(Rows entries, QStringList unlisted, std::vector<std::vector<FolderEntry>> companions = {});
    // The rows the listing shows under the filter (grouped where companions
    // go together), with the names they leave out joining unlisted.
    Rows shownRows(QStringList &unlisted, std::vector<std::vector<FolderEntry>> &companions) const;
    // Before the rows change where they stand (the view and a pass hold
    // pointers into them), a listing that shares their array takes a copy
    // of its own, or lets it go when it is no longer current.
    void unshareListing() { m_listing->unshare(m_entries); }
    // Takes a batch of row edits in, the inserted entries in order, in one
    // change of the layout: selected rows stay selected. False, and nothing
    // changed, when the batch does not fit the rows.
    bool applyRowEdits(const std::vector<RowEdit> &edits, std::vector<FolderEntry> inserted);
    ListingOrder listingOrder() const { return {m_order, m_facts, m_collation}; }
    void startTakenRead();
    void onTakenRead();
    void announceDatesFound();
    void onHoldsReleased();

    FolderListing *m_listing;
    // The rows: the listing's own array while the filter leaves nothing
    // out; never copied on a change (see unshareListing).
    Rows m_entries = std::make_shared<std::vector<FolderEntry>>();
    // Counts every change of the rows; a check read for other rows is dropped.
    quint64 m_generation = 0;

    EntryFilter m_filter;

    bool m_groupCompanions = false;
    // Each row's companions while rows are grouped and some group exists;
    // otherwise empty.
    std::vector<std::vector<FolderEntry>> m_companions;

    SortOrder m_order;
    // Names in the order of the user's locale, as the desktop's file
    // managers show them.
    NameCollation m_collation = userNameCollation();
    // The files' facts read so far, the dates taken among them, by the
    // files' stamps; shared with the name template.
    std::shared_ptr<FileFactsCache> m_facts = std::make_shared<FileFactsCache>();
    QFutureWatcher<bool> *m_takenReader = nullptr; // whether a date was found
    QString m_takenFolder;                         // the folder being read
    int m_takenToRead = 0;
    bool m_takenAgain = false;
    bool m_takenFoundWhileHeld = false;
};
