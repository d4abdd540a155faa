#include "shell/FileListView.h"

#include "shell/EntryListModel.h"

#include "core/RowHeight.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileSystemWatcher>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>

namespace {

std::vector<QByteArray> sortedRawNames(const std::vector<FolderEntry> &entries)
{
    std::vector<QByteArray> names;
    names.reserve(entries.size());
    for (const FolderEntry &entry : entries)
        names.push_back(entry.rawName());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

FileListView::FileListView(QWidget *parent)
    : QListView(parent)
    , m_model(new EntryListModel(this))
    , m_watcher(new QFileSystemWatcher(this))
{
    setModel(m_model);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));

    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(300);
    connect(&m_changeTimer, &QTimer::timeout, this, &FileListView::checkOutsideChange);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_changeTimer.start(); });
    connect(this, &QAbstractItemView::activated, this, &FileListView::onActivated);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FileListView::onScrollValueChanged);
}

FileListView::~FileListView() = default;

QString FileListView::setRootFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    FolderContents contents = readFolder(clean, m_objects, m_filter);
    if (!contents.error.isEmpty())
        return contents.error;
    m_changeTimer.stop();
    m_dir = std::move(contents.dir);
    m_model->setEntries(std::move(contents.entries));
    m_unlisted = std::move(contents.unlistedNames);
    watch(clean);
    m_path = clean;
    // A fresh listing stands at its top without reporting a scroll: the
    // sheet is loaded afresh for it.
    m_scrollValue = 0;
    verticalScrollBar()->setValue(0);
    emit rootChanged(m_path);
    return {};
}

QString FileListView::rereadFolder()
{
    return m_path.isEmpty() ? QString() : setRootFolder(m_path);
}

int FileListView::entryCount() const
{
    return m_model->rowCount();
}

const FolderEntry *FileListView::entryAt(int entry) const
{
    if (entry < 0 || entry >= entryCount())
        return nullptr;
    return &m_model->entries()[static_cast<std::size_t>(entry)];
}

RenameOutcome FileListView::renameEntry(int entry, const QString &newName)
{
    if (entry < 0 || entry >= entryCount())
        return {false, QStringLiteral("No such entry")};
    return renameItem(m_dir.get(), m_model->entry(entry), newName);
}

void FileListView::refreshEntry(int entry)
{
    if (entry >= 0 && entry < entryCount())
        m_model->refreshRow(entry);
}

void FileListView::onActivated(const QModelIndex &index)
{
    const FolderEntry *item = entryAt(index.row());
    if (item == nullptr)
        return;
    const QString path = QDir(m_path).filePath(item->name());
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
    const int rows = m_model->rowCount();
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

void FileListView::checkOutsideChange()
{
    if (m_path.isEmpty())
        return;
    // Only the set of names counts: renames done through the list have
    // already changed its entries in place, so they are no outside change.
    const FolderContents now = readFolder(m_path, m_objects, m_filter);
    if (!now.error.isEmpty() || sortedRawNames(now.entries) != sortedRawNames(m_model->entries()))
        emit folderChangedOutside();
}

void FileListView::watch(const QString &path)
{
    const QStringList watched = m_watcher->directories();
    // Watching a large folder again costs the kernel a walk over all its
    // entries, and a filter keystroke re-reads the same folder.
    if (watched == QStringList(path))
        return;
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    m_watcher->addPath(path);
}
