#include "shell/FileListView.h"

#include "shell/EntryListModel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileSystemWatcher>
#include <QScrollBar>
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

void FileListView::onScrollValueChanged(int value)
{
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
