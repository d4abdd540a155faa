#include "ui/FileListView.h"

#include "shell/FolderModel.h"

#include "core/RowHeight.h"
#include "ui/EntryIconDelegate.h"

#include <QApplication>
#include <QStyle>

#include <QDesktopServices>
#include <QDir>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>

FileListView::FileListView(QWidget *parent)
    : QListView(parent)
{
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setItemDelegate(new EntryIconDelegate(QApplication::style()->standardIcon(QStyle::SP_DirIcon),
                                          QApplication::style()->standardIcon(QStyle::SP_FileIcon), this));
    connect(this, &QAbstractItemView::activated, this, &FileListView::onActivated);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FileListView::onScrollValueChanged);
}

void FileListView::setFolderModel(FolderModel *folder)
{
    m_folder = folder;
    setModel(folder);
    // Before the folder announces itself, so that the sheet loaded for it
    // finds the list at its top.
    connect(folder, &QAbstractItemModel::modelReset, this, &FileListView::onFolderReset);
}

void FileListView::onFolderReset()
{
    // A fresh listing stands at its top without reporting a scroll: the
    // sheet is loaded afresh for it.
    m_scrollValue = 0;
    verticalScrollBar()->setValue(0);
}

void FileListView::onActivated(const QModelIndex &index)
{
    const FolderEntry *item = m_folder != nullptr ? m_folder->entryAt(index.row()) : nullptr;
    if (item == nullptr)
        return;
    const QString path = QDir(m_folder->rootFolder()).filePath(item->name());
    if (item->isFolder())
        emit folderOpened(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void FileListView::scrollToRow(int row)
{
    verticalScrollBar()->setValue(qBound(0, row * kRowHeight, verticalScrollBar()->maximum()));
}

void FileListView::setScrollsAtLeastTo(int row)
{
    if (row == m_leastTopRow)
        return;
    m_leastTopRow = row;
    updateGeometries();
}

void FileListView::updateGeometries()
{
    // Whole rows: the last row ends up fully in view with a few blank
    // pixels below it, as the sheet's last line does. The list's own range,
    // set first, must not pull the list back from where the sheet took it.
    QScrollBar *bar = verticalScrollBar();
    const int before = bar->value();
    const int visibleRows = qMax(1, viewport()->height() / kRowHeight);
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    const int lastTop = qMax(m_leastTopRow, (rows * kRowHeight - viewport()->height() + kRowHeight - 1) / kRowHeight);
    const int last = qMax(lastTop, 0) * kRowHeight;
    {
        const QSignalBlocker quiet(bar);
        QListView::updateGeometries();
        bar->setRange(0, qMax(last, before));
        bar->setValue(before);
    }
    bar->setSingleStep(kRowHeight);
    bar->setPageStep(visibleRows * kRowHeight);
    bar->setRange(0, last);
}

void FileListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const int top = verticalScrollBar()->value() / kRowHeight;
    const int visibleRows = qMax(1, viewport()->height() / kRowHeight);
    int newTop = top;
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            newTop = row;
        else if (row >= top + visibleRows)
            newTop = row - visibleRows + 1;
        break;
    case PositionAtTop:
        newTop = row;
        break;
    case PositionAtBottom:
        newTop = row - visibleRows + 1;
        break;
    case PositionAtCenter:
        newTop = row - visibleRows / 2;
        break;
    }
    scrollToRow(qMax(newTop, 0));
}

void FileListView::onScrollValueChanged(int value)
{
    // A drag of the scroll bar or a touchpad moves by pixels: the list goes
    // on to a whole row before anyone is told. A nudge of less than a row
    // moves one row its way; a longer move goes to the nearest row, an
    // exact half row staying on the side it came from.
    if (value % kRowHeight != 0) {
        const int below = value - value % kRowHeight;
        int snapped = below;
        if (qAbs(value - m_scrollValue) < kRowHeight)
            snapped = value > m_scrollValue ? below + kRowHeight : below;
        else if (value % kRowHeight > kRowHeight / 2 || (value % kRowHeight == kRowHeight / 2 && m_scrollValue > value))
            snapped = below + kRowHeight;
        verticalScrollBar()->setValue(qMin(snapped, verticalScrollBar()->maximum()));
        return;
    }
    const int delta = m_scrollValue - value;
    m_scrollValue = value;
    if (delta != 0)
        emit scrolled(delta);
}
