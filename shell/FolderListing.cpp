#include "shell/FolderListing.h"

#include "shell/ListedFolder.h"

#include "shell/OutsideChange.h"

#include "core/BackgroundFree.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A burst of changes ends when the folder has been quiet this long; a stream
// that never pauses is still checked at least this often.
constexpr int kQuietMs = 300;
constexpr qint64 kLongestWaitMs = 2000;
// An outside change is taken in at most this many row edits at a time, so
// that the window answers between batches however much came.
constexpr std::size_t kRowEditsPerBatch = 4096;
// Between batches the window runs its own timers and input for at least
// this long: a batch never follows the one before straight away.
constexpr int kBatchGapMs = 10;

// Lets go of entries, freed on a worker where nothing else holds them.
void release(FolderListing::Entries entries)
{
    if (entries.use_count() == 1)
        freeInBackground(std::move(*entries));
}

} // namespace

FolderListing::FolderListing(const ListedRows *rows, QObject *parent)
    : QObject(parent)
    , m_rows(rows)
    , m_watcher(new QFileSystemWatcher(this))
    , m_check(new QFutureWatcher<OutsideChange>(this))
    , m_taken(std::make_unique<ChangeTaken>())
{
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(kQuietMs);
    connect(&m_changeTimer, &QTimer::timeout, this, &FolderListing::startCheck);
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(kBatchGapMs);
    connect(&m_restTimer, &QTimer::timeout, this, &FolderListing::offerRestOfChange);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderListing::onDirectoryChanged);
    connect(m_check, &QFutureWatcherBase::finished, this, &FolderListing::onCheckRead);
}

FolderListing::~FolderListing() = default;

Done FolderListing::setFolder(const QString &path, const ListingOrder &order)
{
    FolderContents contents = readFolder(path, m_kinds, {}, order);
    if (!contents.error.isEmpty())
        return failure(contents.error);
    m_dir = std::move(contents.dir);
    m_listedFolder = std::move(contents.folder);
    release(std::exchange(m_entries, std::make_shared<std::vector<FolderEntry>>(std::move(contents.entries))));
    m_leftOut = std::move(contents.unlistedNames);
    m_current = true;
    watch(path);
    m_path = path;
    return {};
}

void FolderListing::setKinds(const ListingKinds &kinds)
{
    m_kinds = kinds;
    m_current = false;
}

void FolderListing::reorder(const ListingOrder &order)
{
    readSortFacts(m_dir.get(), *m_entries, order);
    sortEntries(*m_entries, order.order, order.collation);
}

void FolderListing::unshare(const Entries &rows)
{
    // Entries that are no longer current are never read again: they go.
    if (m_entries == rows)
        m_entries = std::make_shared<std::vector<FolderEntry>>(m_current ? *rows : std::vector<FolderEntry>());
}

void FolderListing::rowsReset(QStringList unlisted)
{
    m_unlisted = std::move(unlisted);
    m_changeTimer.stop();
    dropPendingChange();
    m_stale = false;
}

void FolderListing::checkAgainIfChecking()
{
    if (m_check->isRunning())
        m_checkAgain = true;
}

std::optional<ChangeBatch> FolderListing::nextBatch(const std::vector<FolderEntry> &rows, SortOrder order,
                                                    const NameCollation &collation)
{
    if (!m_pendingChange)
        return std::nullopt;
    if (!m_pendingChange->error.isEmpty()) {
        dropPendingChange();
        return std::nullopt;
    }
    return nextChangeBatch(*m_pendingChange, *m_taken, rows, order, collation, kRowEditsPerBatch);
}

void FolderListing::batchTaken(const ChangeBatch &batch)
{
    if (!m_pendingChange)
        return;
    OutsideChange &change = *m_pendingChange;
    m_batchTaken = true;
    if (!batch.complete) {
        // The entries still to come are in the folder all the same. Named
        // once for the whole change, the ones taken in by now included: a
        // line asking for one of those names meanwhile is held back, never
        // let through.
        if (!std::exchange(m_unlistedForChange, true)) {
            m_unlisted = change.unlistedNames;
            for (const FolderEntry &entry : change.newEntries)
                m_unlisted.append(entry.name());
        }
        m_restTimer.start();
        return;
    }
    release(std::exchange(m_entries, std::make_shared<std::vector<FolderEntry>>(std::move(change.listing.entries))));
    m_leftOut = std::move(change.listing.unlistedNames);
    m_unlisted = std::move(change.unlistedNames);
    m_current = true;
    m_stale = false;
    // What came while the change was taken in gets a reading of its own.
    const bool changedMeanwhile = m_changedDuringTakeIn;
    dropPendingChange();
    if (changedMeanwhile)
        onDirectoryChanged();
}

void FolderListing::offerRestOfChange()
{
    if (!m_pendingChange)
        return;
    if (m_holds > 0) {
        // Read again once the hold has gone, for the rows as they are then.
        dropPendingChange();
        m_stale = false;
        m_changedWhileHeld = true;
        return;
    }
    m_batchTaken = false;
    emit changedOutside();
    // Not taken in: the list stays stale until it is read again.
    if (!m_batchTaken)
        dropPendingChange();
}

void FolderListing::dropPendingChange()
{
    if (m_pendingChange)
        freeInBackground(std::move(m_pendingChange));
    *m_taken = {};
    m_unlistedForChange = false;
    m_changedDuringTakeIn = false;
}

FolderListing::ChangeHold::ChangeHold(FolderListing *listing)
    : m_listing(listing)
{
    ++m_listing->m_holds;
}

FolderListing::ChangeHold::~ChangeHold()
{
    if (--m_listing->m_holds > 0)
        return;
    emit m_listing->holdsReleased();
    if (!std::exchange(m_listing->m_changedWhileHeld, false))
        return;
    // What came during the hold is read as one burst.
    if (!m_listing->m_stale && !m_listing->m_path.isEmpty() && !m_listing->m_changeTimer.isActive()) {
        m_listing->m_burstStart.start();
        m_listing->m_changeTimer.start();
    }
}

void FolderListing::onDirectoryChanged()
{
    // The names a rename pass expects are read at once, so that the
    // kernel's queue of events never fills.
    if (m_listedFolder)
        m_listedFolder->nameWatch().collect();
    if (m_pendingChange)
        m_changedDuringTakeIn = true;
    if (!checkMayStart())
        return;
    if (!m_changeTimer.isActive())
        m_burstStart.start();
    if (m_burstStart.elapsed() < kLongestWaitMs)
        m_changeTimer.start();
}

bool FolderListing::checkMayStart()
{
    if (m_stale || m_path.isEmpty())
        return false;
    if (m_holds > 0) {
        m_changedWhileHeld = true;
        return false;
    }
    if (m_check->isRunning()) {
        m_checkAgain = true;
        return false;
    }
    return true;
}

void FolderListing::startCheck()
{
    if (!checkMayStart())
        return;
    ListedRows::View view = m_rows->listedView();
    m_checkGeneration = m_rows->rowsGeneration();
    m_check->setFuture(QtConcurrent::run(readOutsideChange, m_path, m_kinds, std::move(view.filter),
                                         std::move(view.names), std::move(view.order)));
}

void FolderListing::onCheckRead()
{
    auto change = std::make_unique<OutsideChange>(m_check->future().takeResult());
    const bool again = std::exchange(m_checkAgain, false);
    if (m_holds > 0) {
        // Read again once the hold has gone, for the rows as they are then.
        freeInBackground(std::move(change));
        m_changedWhileHeld = true;
        emit folderChecked();
        return;
    }
    if (m_checkGeneration != m_rows->rowsGeneration() || m_stale) {
        // The rows changed while the folder was read: read it for them.
        freeInBackground(std::move(change));
    } else if (!change->changesList()) {
        // Nothing the list shows changed (the program's own renames, or
        // entries the filter leaves out): the fresh listing serves the next
        // filter.
        release(
            std::exchange(m_entries, std::make_shared<std::vector<FolderEntry>>(std::move(change->listing.entries))));
        m_leftOut = std::move(change->listing.unlistedNames);
        const bool unlistedChanged = m_unlisted != change->unlistedNames;
        m_unlisted = std::move(change->unlistedNames);
        freeInBackground(std::move(change));
        m_current = true;
        if (unlistedChanged)
            emit unlistedNamesChanged();
    } else {
        dropPendingChange();
        m_pendingChange = std::move(change);
        m_stale = true;
        m_current = false;
        m_batchTaken = false;
        emit changedOutside();
        // A change the window did not take in leaves the list stale.
        if (!m_batchTaken)
            dropPendingChange();
    }
    // Changes that came while the folder was read get a reading of their
    // own, after the change being taken in where it is not in yet.
    if (again && m_pendingChange)
        m_changedDuringTakeIn = true;
    else if (again && !m_stale)
        m_changeTimer.start();
    emit folderChecked();
}

void FolderListing::watch(const QString &path)
{
    const QStringList watched = m_watcher->directories();
    // Watching a large folder again costs the kernel a walk over all its
    // entries.
    if (watched == QStringList(path))
        return;
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    m_watcher->addPath(path);
}
