#include "ui/FolderPane.h"

#include "shell/FolderTreeModel.h"
#include "ui/EntryIconDelegate.h"
#include "ui/FocusHighlight.h"
#include "ui/RowFont.h"

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int kTreeRowHeight = 17;

} // namespace

FolderPane::FolderPane(QWidget *parent)
    : QWidget(parent)
    , m_pathBox(new QComboBox(this))
    , m_tree(new QTreeView(this))
    , m_treeModel(new FolderTreeModel(this))
{
    setObjectName(QStringLiteral("pnlExplorer"));
    auto *explorer = new QVBoxLayout(this);
    explorer->setContentsMargins(0, 0, 0, 0);
    explorer->setSpacing(0);
    m_pathBox->setObjectName(QStringLiteral("VEC"));
    m_pathBox->setEditable(true);
    m_pathBox->setInsertPolicy(QComboBox::NoInsert);
    m_pathBox->setFrame(false);
    m_pathBox->setMinimumHeight(22);
    // The box suggests folders from its history in a list and never adds
    // to what was typed by itself: Enter opens the folder typed.
    m_pathBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_pathBox->completer()->setCaseSensitivity(Qt::CaseSensitive);
    for (QWidget *box : std::initializer_list<QWidget *>{m_pathBox, m_pathBox->lineEdit()}) {
        box->setAccessibleName(tr("Folder path"));
        box->setAccessibleDescription(tr("Type a folder's path and press Enter to open it"));
    }
    // Connected before the tree's own handlers, which move its current
    // folder off removed rows.
    connect(m_treeModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_rowsRemoving = true; });
    connect(m_treeModel, &QAbstractItemModel::rowsRemoved, this, [this] { m_rowsRemoving = false; });
    m_tree->setObjectName(QStringLiteral("VET"));
    m_tree->setModel(m_treeModel);
    m_tree->setHeaderHidden(true);
    // Deep folders get their whole names and a horizontal scroll bar, so
    // that the folder shown can be read where the tree stands at it.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->setExpandsOnDoubleClick(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setItemDelegate(
        new EntryIconDelegate(QFileIconProvider().icon(QAbstractFileIconProvider::Folder), {}, m_tree, kTreeRowHeight));
    m_tree->setFont(fontForRows(font(), kTreeRowHeight));
    new FocusHighlight(m_tree);
    m_tree->setAccessibleName(tr("Folders"));
    m_tree->setAccessibleDescription(tr("The folder chosen here is shown in the file list"));
    explorer->addWidget(m_pathBox);
    explorer->addWidget(m_tree, 1);

    // The box reports Enter more than once (its line edit and the box
    // itself), and its own text after a failed move: the window moves only
    // to another folder.
    connect(m_pathBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { emit folderChosen(m_pathBox->currentText()); });
    connect(m_pathBox, &QComboBox::activated, this,
            [this](int index) { emit folderChosen(m_pathBox->itemText(index)); });
    // The tree browses when the user moves its current folder, by a click or
    // by the keyboard; following the list's folder changes nothing. A folder
    // removed from the disk moves the current folder too, and that is no
    // choice of the user's.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        if (index.isValid() && !m_rowsRemoving)
            emit folderChosen(m_treeModel->filePath(index));
    });
}

void FolderPane::showFolder(const QString &path)
{
    m_pathBox->setEditText(path);
    if (m_pathBox->findText(path) < 0)
        m_pathBox->insertItem(0, path);
    const QModelIndex index = m_treeModel->index(path);
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        scrollToCurrent(QAbstractItemView::EnsureVisible);
    }
}

void FolderPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once the tree has its size.
    QTimer::singleShot(0, this, [this] { scrollToCurrent(QAbstractItemView::PositionAtCenter); });
}

void FolderPane::scrollToCurrent(QAbstractItemView::ScrollHint hint)
{
    const QModelIndex current = m_tree->currentIndex();
    if (!current.isValid())
        return;
    m_tree->scrollTo(current, hint);
    // A row wider than the tree is shown from its start, with the branch
    // beside it, rather than from its end.
    const QRect row = m_tree->visualRect(current);
    if (row.left() < 0 || row.right() >= m_tree->viewport()->width()) {
        QScrollBar *bar = m_tree->horizontalScrollBar();
        bar->setValue(bar->value() + row.left() - m_tree->indentation());
    }
}

void FolderPane::setShowHidden(bool show)
{
    m_treeModel->setShowHidden(show);
}

QString FolderPane::typedPath() const
{
    return m_pathBox->currentText();
}
