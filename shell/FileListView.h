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
// window answers), and renames its entries in place. It scrolls by whole
// rows only: every way of scrolling ends with a row at the top.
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

    // The names of the folder that the list leaves out (hidden, filtered).
    const QStringList &unlistedNames() const { return m_unlisted; }

    // Puts row at the top, as far as the list scrolls.
    void scrollToRow(int row);
    // The list scrolls at least as far down as to put row at its top, so
    // that it can follow a sheet with more lines than it has rows.
    void setScrollsAtLeastTo(int row);
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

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

protected:
    void updateGeometries() override;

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
    int m_leastTopRow = 0;
    QStringList m_unlisted;
};
