#pragma once

#include "shell/TNamespace.h"

#include <QAbstractListModel>
#include <QIcon>

#include <vector>

// The rows of the file list: one per entry, in the order given.
class EntryListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryListModel)

public:
    static constexpr int kRowHeight = 20;

    explicit EntryListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setEntries(std::vector<TNamespace> entries);
    const std::vector<TNamespace> &entries() const { return m_entries; }
    TNamespace &entry(int row) { return m_entries[static_cast<std::size_t>(row)]; }
    // The row shows its entry's current name again.
    void refreshRow(int row);

private:
    std::vector<TNamespace> m_entries;
    QIcon m_folderIcon;
    QIcon m_fileIcon;
};
