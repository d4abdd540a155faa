#pragma once

#include "shell/UniqueFd.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QTimer>

#include <memory>
#include <vector>

class QSocketNotifier;

// The folders of the file system as a tree from "/" (the invisible root),
// for the folder pane. A folder's subfolders are read when the view first
// asks for them, from the folder's entries and their types alone: no file
// of it is looked at. Each folder read is watched for folders made, removed
// or moved in it; what happens to its files is read off the watch and
// changes nothing. Symbolic links to folders are listed when their folder
// is read; one made later shows at the folder's next reading (Hidden, or an
// overflowing watch), one removed goes at once.
class FolderTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderTreeModel)

public:
    explicit FolderTreeModel(QObject *parent = nullptr);
    ~FolderTreeModel() override;

    // The row of a folder given by its absolute path, its ancestors read on
    // the way. Invalid for "/", for a folder that is not there and for one
    // the view leaves out (a dot-folder, or one inside it, while hidden
    // folders are not shown).
    QModelIndex index(const QString &path);
    using QAbstractItemModel::index;
    QString filePath(const QModelIndex &index) const;

    // Dot-folders listed too; the folders read so far are read again.
    void setShowHidden(bool show);
    bool showsHidden() const { return m_showHidden; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    struct Node;
    struct Subfolder;

    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(Node *node) const;
    QString pathOf(const Node *node) const;
    // Reads the node's subfolders (again) and brings its rows to them.
    void readNode(Node *node);
    void insertChild(Node *node, Subfolder folder);
    void removeChild(Node *node, int row);
    void forgetWatches(Node *node);
    void watchNode(Node *node);
    void onWatchEvents();
    void takeEvent(int watch, std::uint32_t mask, const QString &name);
    void rereadAll(Node *node);

    std::unique_ptr<Node> m_root;
    bool m_showHidden = false;
    UniqueFd m_watch;
    QSocketNotifier *m_notifier = nullptr;
    // The nodes each watch stands for: two nodes of one folder (a link to
    // it) share the kernel's watch.
    QMultiHash<int, Node *> m_watched;
    // After a batch of events, the watch is read again this much later, so
    // that a folder where files come and go wakes the window a few times a
    // second at most, however busy it is.
    QTimer m_quiet;
};
