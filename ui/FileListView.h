#pragma once

#include <QListView>

class FolderModel;

// The file list: the rows of a folder model, one 20-pixel row each. It
// scrolls by whole rows only (every way of scrolling ends with a row at
// the top), stands at its top when its folder is read afresh, and opens an
// activated entry: a folder is announced (folderOpened), a file opened with
// the desktop's program for it.
class FileListView final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileListView)

public:
    explicit FileListView(QWidget *parent = nullptr);

    void setFolderModel(FolderModel *folder);
    FolderModel *folder() const { return m_folder; }

    // Puts row at the top, as far as the list scrolls.
    void scrollToRow(int row);
    // The list scrolls at least as far down as to put row at its top, so
    // that it can follow a sheet with more lines than it has rows.
    void setScrollsAtLeastTo(int row);
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // Vertical movement in pixels: old offset minus new offset.
    void scrolled(int deltaY);
    // A folder entry was opened (double click or Enter); the window decides
    // whether to go there.
    void folderOpened(const QString &path);

protected:
    void updateGeometries() override;

private:
    void onActivated(const QModelIndex &index);
    void onScrollValueChanged(int value);
    void onFolderReset();

    FolderModel *m_folder = nullptr;
    int m_scrollValue = 0;
    int m_leastTopRow = 0;
};
