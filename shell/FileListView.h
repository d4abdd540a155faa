#pragma once

#include "shell/FolderReader.h"
#include "shell/RenameItem.h"

#include <QListView>
#include <QTimer>

class EntryListModel;
class QFileSystemWatcher;

// The file list: the entries of one folder, folders first, one 20-pixel row
// each. It reads its folder synchronously and announces it (rootChanged),
// follows changes made outside the program (folderChangedOutside, which the
// window answers), and renames its entries in place.
class FileListView final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileListView)

public:
    explicit FileListView(QWidget *parent = nullptr);
    ~FileListView() override;

    // Reads the folder and shows it; on failure keeps the current one and
    // returns the reason.
    QString setRootFolder(const QString &path);
    const QString &rootFolder() const { return m_path; }
    // Reads the current folder again, as if it had just been chosen; on
    // failure (the folder is gone) keeps the list and returns the reason.
    QString rereadFolder();

    void setListingKinds(const ListingKinds &objects) { m_objects = objects; }
    const ListingKinds &listingKinds() const { return m_objects; }
    void setEntryFilter(EntryFilter filter) { m_filter = std::move(filter); }

    int entryCount() const;
    const FolderEntry *entryAt(int entry) const;
    RenameOutcome renameEntry(int entry, const QString &newName);
    void refreshEntry(int entry);

signals:
    void rootChanged(const QString &path);
    // Vertical movement in pixels: old offset minus new offset.
    void scrolled(int deltaY);
    // The folder's entries differ from the listed ones; the list stays as it is.
    void folderChangedOutside();
    // A folder entry was opened (double click or Enter); the window decides
    // whether to go there.
    void folderOpened(const QString &path);

private:
    void onActivated(const QModelIndex &index);
    void onScrollValueChanged(int value);
    void checkOutsideChange();
    void watch(const QString &path);

    EntryListModel *m_model = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer m_changeTimer;
    UniqueFd m_dir;
    QString m_path;
    ListingKinds m_objects;
    EntryFilter m_filter;
    int m_scrollValue = 0;
};
