#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Draws each row of a listing with a folder's or a file's icon, as the
// model's IsFolderRole says, and optionally at one fixed height whatever
// the font (0: the height the model asks for).
class EntryIconDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryIconDelegate)

public:
    EntryIconDelegate(QIcon folderIcon, QIcon fileIcon, QObject *parent, int rowHeight = 0);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QIcon m_folderIcon;
    QIcon m_fileIcon;
    int m_rowHeight;
};
