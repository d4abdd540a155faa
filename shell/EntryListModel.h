#pragma once

#include "shell/FolderEntry.h"

#include "core/RowEdits.h"

#include <QAbstractListModel>
#include <QIcon>

#include <vector>

// The rows of the file list: one per entry, in the order given.
class EntryListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryListModel)

public:
    explicit EntryListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setEntries(std::vector<FolderEntry> entries);
    const std::vector<FolderEntry> &entries() const { return m_entries; }
    FolderEntry &entry(int row) { return m_entries[static_cast<std::size_t>(row)]; }
    // The row shows its entry's current name again.
    void refreshRow(int row) { refreshRows(row, row); }
    void refreshRows(int first, int last);
    // Takes a batch of row edits in (see RowEdits.h), the inserted entries
    // in order, in one change of the layout: selected rows stay selected.
    // False, and nothing changed, when the batch does not fit the rows.
    bool takeInRowEdits(const std::vector<RowEdit> &edits, std::vector<FolderEntry> inserted);

private:
    std::vector<FolderEntry> m_entries;
    QIcon m_folderIcon;
    QIcon m_fileIcon;
};
