#pragma once

#include "core/Result.h"
#include "shell/FolderEntry.h"
#include "shell/FolderReader.h"
#include "shell/UniqueFd.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class ListedFolder;
class QFileSystemWatcher;
template <typename T> class QFutureWatcher;
struct ChangeBatch;
struct ChangeTaken;
struct OutsideChange;

// What a listing's checks compare the folder with: the rows a model shows
// of it. The model that follows the listing gives them.
class ListedRows
{
public:
    // Taken as a check starts, for a worker: the rows' names in row order
    // (then the companions' names), the filter they were chosen by (holding
    // everything it reads by value) and their order.
    struct View
    {
        std::vector<QByteArray> names;
        EntryFilter filter;
        ListingOrder order;
    };
    virtual View listedView() const = 0;
    // Changes whenever the rows change; a check read for other rows is
    // set aside.
    virtual quint64 rowsGeneration() const = 0;

protected:
    ~ListedRows() = default;
};

// The entries of the folders a model lists, read and watched: its sources.
// One folder is listed today (setFolder); a source is named by its path,
// and a later listing of several folders adds sources beside it.
//
// The listing reads its folder synchronously and keeps what the listing
// kinds admit of it, unfiltered (entries()), with the folder's descriptor
// as it was opened then. It watches the folder: changes seen are checked
// off the GUI thread against the rows of its follower (ListedRows), at
// most once per burst (a short while after the last one), and not at all
// while the listing is stale: after an outside change that was not taken
// in, until the folder is read again. A change found is announced
// (changedOutside), then taken in a batch at a time by the follower
// (nextBatch, batchTaken).
class FolderListing final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderListing)

public:
    using Entries = std::shared_ptr<std::vector<FolderEntry>>;

    // rows must outlive the listing.
    explicit FolderListing(const ListedRows *rows, QObject *parent = nullptr);
    ~FolderListing() override;

    // Reads path as the listing's one source, in the order given, and
    // watches it; on failure keeps the source listed and gives the reason.
    Done setFolder(const QString &path, const ListingOrder &order);
    // The sources listed: the one folder, or none before the first reading.
    QStringList sources() const { return m_path.isEmpty() ? QStringList() : QStringList(m_path); }
    const QString &folderPath() const { return m_path; }
    // The folder as it was opened when it was read: renames go through it,
    // wherever it has been moved since.
    int folderHandle() const { return m_dir.get(); }
    // The same folder as its entries know it, which a rename pass renames
    // them in and whose watch vouches for their names; nothing before the
    // first reading.
    const std::shared_ptr<ListedFolder> &listedFolder() const { return m_listedFolder; }

    // The kinds of items listed from the next reading on.
    void setKinds(const ListingKinds &kinds);
    const ListingKinds &kinds() const { return m_kinds; }

    // Everything the listing kinds admit, unfiltered, as last read, and
    // the names they leave out; current while the folder has not changed
    // since (the program's own renames included: setOutdated). The
    // follower's rows may share the array (see unshare).
    const Entries &entries() const { return m_entries; }
    const QStringList &namesLeftOut() const { return m_leftOut; }
    bool isCurrent() const { return m_current; }
    void setOutdated() { m_current = false; }
    // Puts the entries in this order where they stand, with what it sorts
    // by read afresh (see readSortFacts); they stay current.
    void reorder(const ListingOrder &order);
    // Before rows change where they stand (the view and a pass hold
    // pointers into them), entries that share their array take a copy of
    // their own, or go when they are no longer current.
    void unshare(const Entries &rows);

    // The names of the folder that the follower's rows leave out (hidden,
    // filtered).
    const QStringList &unlistedNames() const { return m_unlisted; }

    // The follower's rows were read afresh from the entries, leaving out
    // unlisted: a change seen or found before is no longer owed.
    void rowsReset(QStringList unlisted);
    // A check running now was started for rows that have changed since:
    // the folder is checked again once it is read.
    void checkAgainIfChecking();

    // The next batch of the change announced (see nextChangeBatch), for
    // rows; nothing when none is pending or it cannot be taken in that way
    // (the folder could not be read), which drops it.
    std::optional<ChangeBatch> nextBatch(const std::vector<FolderEntry> &rows, SortOrder order,
                                         const NameCollation &collation);
    // The follower took the batch just given in. Where more is left, the
    // change is announced again once the event loop has run; otherwise
    // the listing is current again.
    void batchTaken(const ChangeBatch &batch);
    // The change announced is not taken in (grouped rows, a batch that did
    // not fit): the follower stays stale until the folder is read again.
    void dropPendingChange();
    // Whether the rows leave out an outside change not taken in, and
    // whether one is being taken in.
    bool isStale() const { return m_stale; }
    bool hasPendingChange() const { return m_pendingChange != nullptr; }

    // While a hold lives (a rename pass, an undo), nothing the event loop
    // delivers changes the rows: changes seen in the folder are neither read
    // nor announced, so the rows, the listing and the unlisted names stay as
    // they are under the running loop. Changes seen meanwhile are read once
    // the last hold has gone.
    class ChangeHold
    {
    public:
        explicit ChangeHold(FolderListing *listing);
        ~ChangeHold();
        ChangeHold(const ChangeHold &) = delete;
        ChangeHold &operator=(const ChangeHold &) = delete;

    private:
        FolderListing *m_listing;
    };
    bool isHeld() const { return m_holds > 0; }

signals:
    // The folder's entries differ from the rows; the rows stay as they are
    // until the follower takes the change in (nextBatch) or reads the
    // folder again.
    void changedOutside();
    // Names the rows leave out came or went, and no row changed.
    void unlistedNamesChanged();
    // A background check of the folder was read and handled, after what it
    // led to; also when it found nothing the rows show, or was set aside.
    void folderChecked();
    // The last hold has gone.
    void holdsReleased();

private:
    void onDirectoryChanged();
    // Whether the folder may be checked now; otherwise notes that a check
    // is owed (after the hold, after the check running).
    bool checkMayStart();
    void startCheck();
    void onCheckRead();
    void offerRestOfChange();
    void watch(const QString &path);

    const ListedRows *m_rows;
    QString m_path;
    UniqueFd m_dir;
    std::shared_ptr<ListedFolder> m_listedFolder;
    ListingKinds m_kinds;
    Entries m_entries = std::make_shared<std::vector<FolderEntry>>();
    QStringList m_leftOut;
    bool m_current = false;
    QStringList m_unlisted;

    QFileSystemWatcher *m_watcher = nullptr;
    QTimer m_changeTimer;
    // Offers the rest of a change taken in a batch at a time. A timer, not a
    // posted call: batches one after another then leave room for the
    // window's other timers and input between them.
    QTimer m_restTimer;
    QElapsedTimer m_burstStart;
    QFutureWatcher<OutsideChange> *m_check = nullptr;
    bool m_checkAgain = false;
    quint64 m_checkGeneration = 0;
    std::unique_ptr<OutsideChange> m_pendingChange;
    // How far the pending change is taken in (see nextChangeBatch).
    std::unique_ptr<ChangeTaken> m_taken;
    bool m_batchTaken = false;
    bool m_unlistedForChange = false;
    bool m_changedDuringTakeIn = false;
    bool m_stale = false;
    int m_holds = 0;
    bool m_changedWhileHeld = false;
};
