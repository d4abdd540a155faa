#include "shell/FolderModel.h"

#include "shell/ItemRoles.h"
#include "shell/ListedFolder.h"
#include "shell/OutsideChange.h"

#include "core/BackgroundFree.h"
#include "core/CompanionGroups.h"
#include "core/RowHeight.h"
#include "core/SheetLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSize>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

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

using Rows = std::shared_ptr<std::vector<FolderEntry>>;

// The entries of listing the filter admits; the names of the others join
// left. A filter that admits them all shows the listing's own array.
Rows filtered(const Rows &listing, const EntryFilter &filter, QStringList *left)
{
    const auto firstLeft = filter ? std::find_if_not(listing->cbegin(), listing->cend(), filter) : listing->cend();
    if (firstLeft == listing->cend())
        return listing;
    auto shown = std::make_shared<std::vector<FolderEntry>>();
    shown->reserve(listing->size());
    shown->insert(shown->end(), listing->cbegin(), firstLeft);
    for (auto entry = firstLeft; entry != listing->cend(); ++entry) {
        if (entry != firstLeft && filter(*entry))
            shown->push_back(*entry);
        else
            left->append(entry->name());
    }
    return shown;
}

// Lets go of rows, freed on a worker where nothing else holds them.
void release(Rows rows)
{
    if (rows.use_count() == 1)
        freeInBackground(std::move(*rows));
}

bool sameNames(const Rows &shownRows, const Rows &rows)
{
    if (shownRows == rows)
        return true;
    const std::vector<FolderEntry> &a = *shownRows;
    const std::vector<FolderEntry> &b = *rows;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const FolderEntry &x, const FolderEntry &y) { return x.rawName() == y.rawName(); });
}

} // namespace

FolderModel::FolderModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_watcher(new QFileSystemWatcher(this))
    , m_check(new QFutureWatcher<OutsideChange>(this))
    , m_takenReader(new QFutureWatcher<DatesRead>(this))
{
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(kQuietMs);
    connect(&m_changeTimer, &QTimer::timeout, this, &FolderModel::startCheck);
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(kBatchGapMs);
    connect(&m_restTimer, &QTimer::timeout, this, &FolderModel::offerRestOfChange);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderModel::onDirectoryChanged);
    connect(m_check, &QFutureWatcherBase::finished, this, &FolderModel::onCheckRead);
    connect(m_takenReader, &QFutureWatcherBase::finished, this, &FolderModel::onTakenRead);
}

FolderModel::~FolderModel() = default;

int FolderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : entryCount();
}

QVariant FolderModel::data(const QModelIndex &index, int role) const
{
    const FolderEntry *item = index.isValid() ? entryAt(index.row()) : nullptr;
    if (item == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const std::vector<FolderEntry> &companions = companionsAt(index.row());
        if (companions.empty())
            return item->name();
        QStringList names;
        for (const FolderEntry &companion : companions)
            names.append(companion.name());
        if (role == Qt::ToolTipRole)
            return item->name() + u'\n' + names.join(u'\n');
        return item->name() + QStringLiteral("  ") + companionSummary(item->name(), names);
    }
    case IsFolderRole:
        return item->isFolder();
    case Qt::SizeHintRole:
        return QSize(100, kRowHeight);
    default:
        return {};
    }
}

QString FolderModel::setRootFolderOrParent(const QString &path)
{
    const QString asked = QDir::cleanPath(QDir(path).absolutePath());
    const QString error = setRootFolder(asked);
    if (error.isEmpty())
        return {};
    QString shown = asked;
    QString shownError = error;
    while (!shownError.isEmpty() && shown != QDir::rootPath()) {
        shown = QFileInfo(shown).path();
        shownError = setRootFolder(shown);
    }
    return tr("Cannot open %1: %2; showing %3").arg(asked, error, m_path);
}

QString FolderModel::setRootFolder(const QString &path)
{
    // What this load replaces is freed once it has shown the folder.
    const BackgroundFreeHold hold;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Watched from before the reading, so that nothing done meanwhile is missed.
    FolderNameWatch nameWatch(QFile::encodeName(clean));
    FolderContents contents = readFolder(clean, m_objects, {}, listingOrder());
    if (!contents.error.isEmpty())
        return contents.error;
    m_dir = std::move(contents.dir);
    nameWatch.confirmFolder(m_dir.get());
    contents.folder->setNameWatch(std::move(nameWatch));
    m_listedFolder = std::move(contents.folder);
    release(std::exchange(m_listing, std::make_shared<std::vector<FolderEntry>>(std::move(contents.entries))));
    m_listingUnlisted = std::move(contents.unlistedNames);
    m_listingCurrent = true;
    watch(clean);
    m_path = clean;
    QStringList unlisted = m_listingUnlisted;
    std::vector<std::vector<FolderEntry>> companions;
    Rows shown = shownRows(unlisted, companions);
    showEntries(std::move(shown), std::move(unlisted), std::move(companions));
    return {};
}

FolderModel::Rows FolderModel::shownRows(QStringList &unlisted, std::vector<std::vector<FolderEntry>> &companions) const
{
    if (m_groupCompanions) {
        if (std::optional<GroupedRows> grouped = groupedRows(*m_listing, m_filter, &unlisted)) {
            companions = std::move(grouped->companions);
            return std::make_shared<std::vector<FolderEntry>>(std::move(grouped->rows));
        }
    }
    return filtered(m_listing, m_filter, &unlisted);
}

const std::vector<FolderEntry> &FolderModel::companionsAt(int entry) const
{
    static const std::vector<FolderEntry> none;
    return entry >= 0 && static_cast<std::size_t>(entry) < m_companions.size()
        ? m_companions[static_cast<std::size_t>(entry)]
        : none;
}

QSet<QByteArray> FolderModel::wouldBeCompanions() const
{
    const std::vector<FolderEntry> &files = m_listingCurrent ? *m_listing : *m_entries;
    QSet<QByteArray> names;
    const CompanionGrouping grouping = groupListing(files);
    for (std::size_t file = 0; file < files.size(); ++file) {
        if (grouping.mainOf[file] >= 0)
            names.insert(files[file].rawName());
    }
    for (const std::vector<FolderEntry> &group : m_companions) {
        for (const FolderEntry &companion : group)
            names.insert(companion.rawName());
    }
    return names;
}

QString FolderModel::rereadFolder()
{
    return m_path.isEmpty() ? QString() : setRootFolder(m_path);
}

QString FolderModel::filterAgain()
{
    if (m_path.isEmpty())
        return {};
    if (!m_listingCurrent)
        return rereadFolder();
    const BackgroundFreeHold hold;
    QStringList unlisted = m_listingUnlisted;
    std::vector<std::vector<FolderEntry>> companions;
    Rows shown = shownRows(unlisted, companions);
    if (!sameNames(shown, m_entries) || companions.size() != m_companions.size())
        showEntries(std::move(shown), std::move(unlisted), std::move(companions));
    return {};
}

void FolderModel::showEntries(Rows entries, QStringList unlisted, std::vector<std::vector<FolderEntry>> companions)
{
    m_unlisted = std::move(unlisted);
    freeInBackground(std::exchange(m_companions, std::move(companions)));
    m_changeTimer.stop();
    dropPendingChange();
    m_stale = false;
    ++m_generation;
    beginResetModel();
    release(std::exchange(m_entries, std::move(entries)));
    endResetModel();
    startTakenRead();
    emit rootChanged(m_path);
}

QString FolderModel::sortRows(SortOrder order)
{
    m_order = order;
    if (m_path.isEmpty())
        return {};
    if (m_holds > 0)
        return tr("The list cannot be sorted while names are being changed");
    // Rows that leave out a change are read afresh, in the new order.
    if (m_stale || m_pendingChange)
        return rereadFolder();
    const BackgroundFreeHold hold;
    if (!m_companions.empty()) {
        // Grouped rows are built again from the listing in its new order,
        // each group where its main file sorts, its companions with it.
        if (!m_listingCurrent)
            return rereadFolder();
        readSortFacts(m_dir.get(), *m_listing, listingOrder());
        sortEntries(*m_listing, m_order, m_collation);
        QStringList unlisted = m_listingUnlisted;
        std::vector<std::vector<FolderEntry>> companions;
        Rows shown = shownRows(unlisted, companions);
        if (m_check->isRunning())
            m_checkAgain = true;
        showEntries(std::move(shown), std::move(unlisted), std::move(companions));
        return {};
    }
    // The rows are sorted where they stand: a listing that shares their
    // array stays the listing, in the new order; one of its own is out of
    // order and read again when the filter next needs it.
    if (m_listing != m_entries)
        m_listingCurrent = false;
    beginResetModel();
    readSortFacts(m_dir.get(), *m_entries, listingOrder());
    sortEntries(*m_entries, m_order, m_collation);
    ++m_generation;
    endResetModel();
    // A check read for the rows in their old order is set aside: the folder
    // is checked again for them.
    if (m_check->isRunning())
        m_checkAgain = true;
    startTakenRead();
    emit rootChanged(m_path);
    return {};
}

bool FolderModel::isReadingDatesTaken() const
{
    return m_takenReader->isRunning();
}

void FolderModel::startTakenRead()
{
    if (m_order.key != SortKey::Taken || m_path.isEmpty())
        return;
    if (m_takenReader->isRunning()) {
        m_takenAgain = true;
        return;
    }
    std::vector<std::pair<QByteArray, FileStamp>> files;
    for (const FolderEntry &entry : *m_entries) {
        if (!entry.takenKnown() && entry.stamp() && !m_taken.contains(*entry.stamp()))
            files.emplace_back(entry.rawName(), *entry.stamp());
    }
    m_takenToRead = static_cast<int>(files.size());
    if (files.empty())
        return;
    m_takenFolder = m_path;
    m_takenReader->setFuture(QtConcurrent::run(readDatesTaken, m_path, std::move(files)));
}

void FolderModel::onTakenRead()
{
    const DatesRead read = m_takenReader->future().takeResult();
    bool found = false;
    for (const auto &[stamp, taken] : read) {
        m_taken.insert(stamp, taken);
        found = found || taken.has_value();
    }
    m_takenToRead = 0;
    // Rows that came meanwhile are read for next; what was read for
    // another folder only fills the table.
    if (std::exchange(m_takenAgain, false))
        startTakenRead();
    if (found && m_takenFolder == m_path)
        announceDatesFound();
}

void FolderModel::announceDatesFound()
{
    if (m_order.key != SortKey::Taken)
        return;
    if (m_holds > 0)
        m_takenFoundWhileHeld = true;
    else
        emit sortFactsRead();
}

void FolderModel::unshareListing()
{
    // A listing that is no longer current is never read again: it goes.
    if (m_listing == m_entries)
        m_listing =
            std::make_shared<std::vector<FolderEntry>>(m_listingCurrent ? *m_entries : std::vector<FolderEntry>());
}

void FolderModel::setListingKinds(const ListingKinds &objects)
{
    m_objects = objects;
    m_listingCurrent = false;
}

const FolderEntry *FolderModel::entryAt(int entry) const
{
    if (entry < 0 || entry >= entryCount())
        return nullptr;
    return &(*m_entries)[static_cast<std::size_t>(entry)];
}

FolderModel::ChangeHold::ChangeHold(FolderModel *folder)
    : m_folder(folder)
{
    ++m_folder->m_holds;
}

FolderModel::ChangeHold::~ChangeHold()
{
    if (--m_folder->m_holds > 0)
        return;
    // Told once the code that held the rows has run to its end.
    if (std::exchange(m_folder->m_takenFoundWhileHeld, false))
        QTimer::singleShot(0, m_folder, &FolderModel::announceDatesFound);
    if (!std::exchange(m_folder->m_changedWhileHeld, false))
        return;
    // What came during the hold is read as one burst.
    if (!m_folder->m_stale && !m_folder->m_path.isEmpty() && !m_folder->m_changeTimer.isActive()) {
        m_folder->m_burstStart.start();
        m_folder->m_changeTimer.start();
    }
}

void FolderModel::setRenamedEntry(int entry, FolderEntry item)
{
    if (entry < 0 || entry >= entryCount())
        return;
    // A listing that shares the rows is copied only where it is still
    // current and the entry changed.
    FolderEntry &row = (*m_entries)[static_cast<std::size_t>(entry)];
    // A rename put back may leave the entry known otherwise (a rename moves
    // the change time).
    if (item.rawName() == row.rawName() && item.name() == row.name() && item.identity() == row.identity())
        return;
    unshareListing();
    row = std::move(item);
    ++m_generation;
    m_listingCurrent = false;
}

void FolderModel::setRenamedCompanions(int entry, std::vector<FolderEntry> companions)
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= m_companions.size())
        return;
    std::vector<FolderEntry> &group = m_companions[static_cast<std::size_t>(entry)];
    const bool renamed =
        !std::equal(group.begin(), group.end(), companions.begin(), companions.end(),
                    [](const FolderEntry &a, const FolderEntry &b) { return a.rawName() == b.rawName(); });
    group = std::move(companions);
    if (renamed) {
        ++m_generation;
        m_listingCurrent = false;
    }
}

void FolderModel::refreshEntries(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, entryCount() - 1);
    if (first <= last)
        emit dataChanged(index(first), index(last));
}

std::optional<std::vector<RowEdit>> FolderModel::takeInOutsideChange()
{
    if (!m_pendingChange)
        return std::nullopt;
    OutsideChange &change = *m_pendingChange;
    // A file that comes or goes may make or break a group anywhere in the
    // list: grouped rows take a change in by a reading of the folder.
    if (!change.error.isEmpty() || m_groupCompanions) {
        dropPendingChange();
        return std::nullopt;
    }
    for (const auto &[stamp, taken] : change.takenRead)
        m_taken.insert(stamp, taken);

    // A batch holds removals, from the last row up, then insertions.
    std::vector<RowEdit> edits;
    std::vector<FolderEntry> inserted;
    const std::size_t gone = change.goneRows.size();
    const std::size_t removals = std::min(kRowEditsPerBatch, gone - m_goneTaken);
    for (std::size_t k = 0; k < removals; ++k)
        edits.push_back({change.goneRows[gone - 1 - m_goneTaken - k], false});
    m_goneTaken += removals;
    if (m_goneTaken == gone) {
        // Each new entry goes where the order puts it among the rows that
        // stay, and after the one inserted before it, so that no insertion
        // moves an earlier one (rows renamed in place need not be in
        // order). It is looked for among the rows as they stand, the ones
        // this batch removes among them, which go before it lands.
        const std::vector<FolderEntry> &rows = *m_entries;
        const std::size_t count = std::min(kRowEditsPerBatch - removals, change.newEntries.size() - m_newTaken);
        auto from = rows.begin() + std::min<std::ptrdiff_t>(m_insertFrom, std::ssize(rows));
        std::vector<int> removed; // ascending
        for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
            removed.push_back(edit->row);
        auto removedNext = removed.begin();
        std::ptrdiff_t removedBefore = 0;
        for (std::size_t k = 0; k < count; ++k) {
            FolderEntry &entry = change.newEntries[m_newTaken + k];
            from = std::lower_bound(from, rows.end(), entry, [this](const FolderEntry &a, const FolderEntry &b) {
                return listsBefore(a, b, m_order, m_collation);
            });
            const std::ptrdiff_t at = from - rows.begin();
            for (; removedNext != removed.end() && *removedNext < at; ++removedNext)
                ++removedBefore;
            inserted.push_back(std::move(entry));
            edits.push_back({static_cast<int>(at - removedBefore + std::ssize(inserted) - 1), true});
        }
        m_newTaken += count;
    }
    if (!applyRowEdits(edits, std::move(inserted))) {
        dropPendingChange();
        return std::nullopt;
    }
    if (!edits.empty() && edits.back().inserted)
        m_insertFrom = edits.back().row + 1;
    m_batchTaken = true;
    ++m_generation;

    if (m_goneTaken < gone || m_newTaken < change.newEntries.size()) {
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
        return edits;
    }
    release(std::exchange(m_listing, std::make_shared<std::vector<FolderEntry>>(std::move(change.listing.entries))));
    m_listingUnlisted = std::move(change.listing.unlistedNames);
    m_unlisted = std::move(change.unlistedNames);
    m_listingCurrent = true;
    m_stale = false;
    // What came while the change was taken in gets a reading of its own.
    const bool changedMeanwhile = m_changedDuringTakeIn;
    dropPendingChange();
    if (changedMeanwhile)
        onDirectoryChanged();
    return edits;
}

void FolderModel::offerRestOfChange()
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
    emit folderChangedOutside();
    // Not taken in: the list stays stale until it is read again.
    if (!m_batchTaken)
        dropPendingChange();
}

void FolderModel::dropPendingChange()
{
    if (m_pendingChange)
        freeInBackground(std::move(m_pendingChange));
    m_goneTaken = 0;
    m_newTaken = 0;
    m_insertFrom = 0;
    m_unlistedForChange = false;
    m_changedDuringTakeIn = false;
}

bool FolderModel::applyRowEdits(const std::vector<RowEdit> &edits, std::vector<FolderEntry> inserted)
{
    const std::optional<std::vector<int>> after = rowsAfterEdits(m_entries->size(), edits);
    const std::size_t count = m_entries->size() + inserted.size() - (edits.size() - inserted.size());
    if (!after || insertedRows(edits).size() != inserted.size())
        return false;
    // One layout change instead of a signal per row: a view relays its rows
    // out once, whatever the number of edits.
    emit layoutAboutToBeChanged();
    unshareListing();
    *m_entries = withRowEdits(std::move(*m_entries), *after, count,
                              [&inserted](std::size_t k) { return std::move(inserted[k]); });
    const QModelIndexList before = persistentIndexList();
    QModelIndexList now;
    now.reserve(before.size());
    for (const QModelIndex &index : before) {
        const int row =
            index.row() < static_cast<int>(after->size()) ? (*after)[static_cast<std::size_t>(index.row())] : -1;
        now.append(row < 0 ? QModelIndex() : this->index(row, index.column()));
    }
    changePersistentIndexList(before, now);
    emit layoutChanged();
    return true;
}

void FolderModel::onDirectoryChanged()
{
    // Read at once, so that the kernel's queue of events never fills.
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

bool FolderModel::checkMayStart()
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

void FolderModel::startCheck()
{
    if (!checkMayStart())
        return;
    std::vector<QByteArray> names;
    names.reserve(m_entries->size());
    for (const FolderEntry &entry : *m_entries)
        names.push_back(entry.rawName());
    // Companions are listed with their rows.
    for (const std::vector<FolderEntry> &group : m_companions) {
        for (const FolderEntry &companion : group)
            names.push_back(companion.rawName());
    }
    m_checkGeneration = m_generation;
    m_check->setFuture(
        QtConcurrent::run(readOutsideChange, m_path, m_objects, m_filter, std::move(names), listingOrder()));
}

void FolderModel::onCheckRead()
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
    if (m_checkGeneration != m_generation || m_stale) {
        // The rows changed while the folder was read: read it for them.
        freeInBackground(std::move(change));
    } else if (!change->changesList()) {
        // Nothing the list shows changed (the program's own renames, or
        // entries the filter leaves out): the fresh listing serves the next
        // filter.
        release(
            std::exchange(m_listing, std::make_shared<std::vector<FolderEntry>>(std::move(change->listing.entries))));
        m_listingUnlisted = std::move(change->listing.unlistedNames);
        const bool unlistedChanged = m_unlisted != change->unlistedNames;
        m_unlisted = std::move(change->unlistedNames);
        freeInBackground(std::move(change));
        m_listingCurrent = true;
        if (unlistedChanged)
            emit unlistedNamesChanged();
    } else {
        dropPendingChange();
        m_pendingChange = std::move(change);
        m_stale = true;
        m_listingCurrent = false;
        m_batchTaken = false;
        emit folderChangedOutside();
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

void FolderModel::watch(const QString &path)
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
