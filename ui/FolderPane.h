#pragma once

#include <QAbstractItemView>
#include <QWidget>

class QComboBox;
class FolderTreeModel;
class QTreeView;

// The folder pane: the path box above the folder tree. Both follow the
// folder the list shows; choosing a folder in either asks to show it.
class FolderPane final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderPane)

public:
    explicit FolderPane(QWidget *parent = nullptr);

    // The path box and the tree stand at this folder.
    void showFolder(const QString &path);
    // The tree lists dot-folders too.
    void setShowHidden(bool show);
    // The path box's current text.
    QString typedPath() const;

protected:
    // The tree shows its current folder whenever the pane comes up, at
    // start too.
    void showEvent(QShowEvent *event) override;

signals:
    // The user chose a folder (Enter in the path box, a pick from its
    // history, a folder made current in the tree).
    void folderChosen(const QString &path);

private:
    // Brings the current folder into view, its name from the start.
    void scrollToCurrent(QAbstractItemView::ScrollHint hint);

    QComboBox *m_pathBox;
    QTreeView *m_tree;
    FolderTreeModel *m_treeModel;
    // The tree's model is taking rows out: its current folder moves
    // without the user.
    bool m_rowsRemoving = false;
};
