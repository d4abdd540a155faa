/*
 * Gives a view's rows a folder or file icon as their style option is prepared, and can fix their
 * height while keeping the base class's width.
 */
#include "ui/EntryIconDelegate.h"

#include "shell/ItemRoles.h"

#include <utility>

EntryIconDelegate::EntryIconDelegate(QIcon folderIcon, QIcon fileIcon, QObject *parent, int rowHeight)
    : QStyledItemDelegate(parent)
    , m_folderIcon(std::move(folderIcon))
    , m_fileIcon(std::move(fileIcon))
    , m_rowHeight(rowHeight)
{ }

QSize EntryIconDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    return m_rowHeight > 0 ? QSize(size.width(), m_rowHeight) : size;
}

void EntryIconDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant folder = index.data(IsFolderRole);
    // A row without the role keeps what the base class set up.
    if (!folder.isValid())
        return;
    option->icon = folder.toBool() ? m_folderIcon : m_fileIcon;
    // Leaving before HasDecoration is set keeps a null icon from claiming space.
    if (option->icon.isNull())
        return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    // As Qt sizes a model's own icon: never larger than the view asks for.
    QIcon::Mode mode = QIcon::Normal;
    if (!(option->state & QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if (option->state & QStyle::State_Selected)
        mode = QIcon::Selected;
    const QIcon::State state = (option->state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
    // Asked for 16 by 16, an icon whose largest size is 12 by 12 gives 12 by 12, and the
    // decoration shrinks to that.
    const QSize actual = option->icon.actualSize(option->decorationSize, mode, state);
    option->decorationSize = option->decorationSize.boundedTo(actual);
}
