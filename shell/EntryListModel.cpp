/*
 * Presents a vector of folder entries to Qt views as a flat list. The model owns the entries and
 * reads names and icons from them on demand, so an entry renamed in place shows its new name once
 * refreshRows announces it. The set of rows changes in two ways: setEntries resets the model,
 * which invalidates persistent indexes, while takeInRowEdits carries them over to the new rows.
 */
#include "shell/EntryListModel.h"

#include "core/RowHeight.h"

#include <QApplication>
#include <QSize>
#include <QStyle>

EntryListModel::EntryListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_folderIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon))
    , m_fileIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
{ }

int EntryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant EntryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FolderEntry &item = m_entries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return item.name();
    case Qt::DecorationRole:
        return item.isFolder() ? m_folderIcon : m_fileIcon;
    case Qt::SizeHintRole:
        return QSize(100, kRowHeight);
    default:
        return {};
    }
}

void EntryListModel::setEntries(std::vector<FolderEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void EntryListModel::refreshRows(int first, int last)
{
    emit dataChanged(index(first), index(last));
}

bool EntryListModel::takeInRowEdits(const std::vector<RowEdit> &edits, std::vector<FolderEntry> inserted)
{
    const std::optional<std::vector<int>> after = rowsAfterEdits(m_entries.size(), edits);
    // Edits that insert nothing count as removals: 10 rows with 5 edits, 2 of them insertions,
    // give 10 + 2 - 3 = 9. The unsigned result means something only once the check below has
    // matched the counts.
    const std::size_t count = m_entries.size() + inserted.size() - (edits.size() - inserted.size());
    if (!after || insertedRows(edits).size() != inserted.size())
        return false;
    // One layout change instead of a signal per row: a view relays its rows
    // out once, whatever the number of edits.
    emit layoutAboutToBeChanged();
    m_entries = withRowEdits(std::move(m_entries), *after, count,
                             [&inserted](std::size_t k) { return std::move(inserted[k]); });
    // These indexes still hold the old row numbers, which only changePersistentIndexList moves.
    // They are listed after layoutAboutToBeChanged because a view may create more of them in
    // answer to it.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList now;
    now.reserve(before.size());
    for (const QModelIndex &index : before) {
        // With a map of {0, -1, 1}, an index on row 2 moves to row 1, and one on row 1 becomes
        // invalid.
        const int row =
            index.row() < static_cast<int>(after->size()) ? (*after)[static_cast<std::size_t>(index.row())] : -1;
        now.append(row < 0 ? QModelIndex() : this->index(row, index.column()));
    }
    changePersistentIndexList(before, now);
    emit layoutChanged();
    return true;
}
