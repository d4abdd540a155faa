/*
 * Feeds the list view one row per folder entry, with its name, icon and height, and wraps each
 * change of the entries in the model calls that keep the view in step.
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
    // The list is flat: a valid parent is itself an entry and has no rows below it.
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
    // Only repaints: callers have already changed the names through entry(), and both rows must
    // exist.
    emit dataChanged(index(first), index(last));
}

void EntryListModel::removeEntry(int row)
{
    // Announced before the erase, while the view can still match its indexes to the old rows.
    beginRemoveRows({}, row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
}

void EntryListModel::insertEntry(int row, FolderEntry entry)
{
    // A row equal to the entry count appends.
    beginInsertRows({}, row, row);
    m_entries.insert(m_entries.begin() + row, std::move(entry));
    endInsertRows();
}
