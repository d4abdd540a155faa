#include "shell/FolderModel.h"

#include "shell/GroupRename.h"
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
#include <QSize>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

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
    , m_listing(new FolderListing(this, this))
    , m_takenReader(new QFutureWatcher<bool>(this))
{
    connect(m_listing, &FolderListing::changedOutside, this, &FolderModel::folderChangedOutside);
    connect(m_listing, &FolderListing::unlistedNamesChanged, this, &FolderModel::unlistedNamesChanged);
    connect(m_listing, &FolderListing::folderChecked, this, &FolderModel::folderChecked);
    connect(m_listing, &FolderListing::holdsReleased, this, &FolderModel::onHoldsReleased);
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
    return tr("Cannot open %1: %2; showing %3").arg(asked, error, rootFolder());
}

QString FolderModel::setRootFolder(const QString &path)
{
    // What this load replaces is freed once it has shown the folder.
    const BackgroundFreeHold hold;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Watched from before the reading, so that nothing done meanwhile is missed.
    FolderNameWatch nameWatch(QFile::encodeName(clean));
    if (const Done read = m_listing->setFolder(clean, listingOrder()); !read)
        return read.error();
    nameWatch.confirmFolder(folderHandle());
    m_listing->listedFolder()->setNameWatch(std::move(nameWatch));
    QStringList unlisted = m_listing->namesLeftOut();
    std::vector<std::vector<FolderEntry>> companions;
    Rows shown = shownRows(unlisted, companions);
    showEntries(std::move(shown), std::move(unlisted), std::move(companions));
    return {};
}

FolderModel::Rows FolderModel::shownRows(QStringList &unlisted, std::vector<std::vector<FolderEntry>> &companions) const
{
    if (m_groupCompanions) {
        if (std::optional<GroupedRows> grouped = groupedRows(*m_listing->entries(), m_filter, &unlisted)) {
            companions = std::move(grouped->companions);
            return std::make_shared<std::vector<FolderEntry>>(std::move(grouped->rows));
        }
    }
    return filtered(m_listing->entries(), m_filter, &unlisted);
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
    const std::vector<FolderEntry> &files = m_listing->isCurrent() ? *m_listing->entries() : *m_entries;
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
    return rootFolder().isEmpty() ? QString() : setRootFolder(rootFolder());
}

QString FolderModel::filterAgain()
{
    if (rootFolder().isEmpty())
        return {};
    if (!m_listing->isCurrent())
        return rereadFolder();
    const BackgroundFreeHold hold;
    QStringList unlisted = m_listing->namesLeftOut();
    std::vector<std::vector<FolderEntry>> companions;
    Rows shown = shownRows(unlisted, companions);
    if (!sameNames(shown, m_entries) || companions.size() != m_companions.size())
        showEntries(std::move(shown), std::move(unlisted), std::move(companions));
    return {};
}

void FolderModel::showEntries(Rows entries, QStringList unlisted, std::vector<std::vector<FolderEntry>> companions)
{
    m_listing->rowsReset(std::move(unlisted));
    freeInBackground(std::exchange(m_companions, std::move(companions)));
    ++m_generation;
    beginResetModel();
    release(std::exchange(m_entries, std::move(entries)));
    endResetModel();
    startTakenRead();
    emit rootChanged(rootFolder());
}

QString FolderModel::sortRows(SortOrder order)
{
    m_order = order;
    if (rootFolder().isEmpty())
        return {};
    if (m_listing->isHeld())
        return tr("The list cannot be sorted while names are being changed");
    // Rows that leave out a change are read afresh, in the new order.
    if (m_listing->isStale() || m_listing->hasPendingChange())
        return rereadFolder();
    const BackgroundFreeHold hold;
    if (!m_companions.empty()) {
        // Grouped rows are built again from the listing in its new order,
        // each group where its main file sorts, its companions with it.
        if (!m_listing->isCurrent())
            return rereadFolder();
        m_listing->reorder(listingOrder());
        QStringList unlisted = m_listing->namesLeftOut();
        std::vector<std::vector<FolderEntry>> companions;
        Rows shown = shownRows(unlisted, companions);
        m_listing->checkAgainIfChecking();
        showEntries(std::move(shown), std::move(unlisted), std::move(companions));
        return {};
    }
    // The rows are sorted where they stand: a listing that shares their
    // array stays the listing, in the new order; one of its own is out of
    // order and read again when the filter next needs it.
    if (m_listing->entries() != m_entries)
        m_listing->setOutdated();
    beginResetModel();
    readSortFacts(folderHandle(), *m_entries, listingOrder());
    sortEntries(*m_entries, m_order, m_collation);
    ++m_generation;
    endResetModel();
    // A check read for the rows in their old order is set aside: the folder
    // is checked again for them.
    m_listing->checkAgainIfChecking();
    startTakenRead();
    emit rootChanged(rootFolder());
    return {};
}

bool FolderModel::isReadingDatesTaken() const
{
    return m_takenReader->isRunning();
}

void FolderModel::startTakenRead()
{
    if (m_order.key != SortKey::Taken || rootFolder().isEmpty())
        return;
    if (m_takenReader->isRunning()) {
        m_takenAgain = true;
        return;
    }
    std::vector<std::pair<QByteArray, FileStamp>> files;
    for (const FolderEntry &entry : *m_entries) {
        if (!entry.takenKnown() && entry.stamp() && !m_facts->contains(*entry.stamp()))
            files.emplace_back(entry.rawName(), *entry.stamp());
    }
    m_takenToRead = static_cast<int>(files.size());
    if (files.empty())
        return;
    m_takenFolder = rootFolder();
    m_takenReader->setFuture(QtConcurrent::run(
        [facts = m_facts, folder = rootFolder(), files = std::move(files)] { return facts->read(folder, files); }));
}

void FolderModel::onTakenRead()
{
    const bool found = m_takenReader->future().takeResult();
    m_takenToRead = 0;
    // Rows that came meanwhile are read for next; what was read for
    // another folder only fills the table.
    if (std::exchange(m_takenAgain, false))
        startTakenRead();
    if (found && m_takenFolder == rootFolder())
        announceDatesFound();
}

void FolderModel::announceDatesFound()
{
    if (m_order.key != SortKey::Taken)
        return;
    if (m_listing->isHeld())
        m_takenFoundWhileHeld = true;
    else
        emit sortFactsRead();
}

FolderModel::ChangeHold::ChangeHold(FolderModel *folder)
    : m_hold(folder->m_listing)
{ }

void FolderModel::onHoldsReleased()
{
    // Told once the code that held the rows has run to its end.
    if (std::exchange(m_takenFoundWhileHeld, false))
        QTimer::singleShot(0, this, &FolderModel::announceDatesFound);
}

void FolderModel::setListingKinds(const ListingKinds &objects)
{
    m_listing->setKinds(objects);
}

const FolderEntry *FolderModel::entryAt(int entry) const
{
    if (entry < 0 || entry >= entryCount())
        return nullptr;
    return &(*m_entries)[static_cast<std::size_t>(entry)];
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
    m_listing->setOutdated();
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
        m_listing->setOutdated();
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
    // A file that comes or goes may make or break a group anywhere in the
    // list: grouped rows take a change in by a reading of the folder.
    if (m_groupCompanions && m_listing->hasPendingChange()) {
        m_listing->dropPendingChange();
        return std::nullopt;
    }
    std::optional<ChangeBatch> batch = m_listing->nextBatch(*m_entries, m_order, m_collation);
    if (!batch)
        return std::nullopt;
    if (!applyRowEdits(batch->edits, std::move(batch->inserted))) {
        m_listing->dropPendingChange();
        return std::nullopt;
    }
    ++m_generation;
    m_listing->batchTaken(*batch);
    return std::move(batch->edits);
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

ListedRows::View FolderModel::listedView() const
{
    std::vector<QByteArray> names;
    names.reserve(m_entries->size());
    for (const FolderEntry &entry : *m_entries)
        names.push_back(entry.rawName());
    // Companions are listed with their rows.
    for (const std::vector<FolderEntry> &group : m_companions) {
        for (const FolderEntry &companion : group)
            names.push_back(companion.rawName());
    }
    return {std::move(names), m_filter, listingOrder()};
}
