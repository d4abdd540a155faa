/*
 * Lists rename passes above and the renames of the selected one below, and records what the user
 * wants done with it. Each change of selection runs onSelectionChanged, which finds the row
 * through chosen, sets the buttons and fills the lower list, asking the caller's two functions as
 * needed. choose stores the decision and ends the dialog; the caller reads choice() and chosen()
 * afterwards, while the dialog still exists. Item n of the list stands for m_rows[n], so neither
 * may be reordered without the other.
 */
#include "ui/HistoryDialog.h"

#include "ui/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

// The rows must arrive in the order they are to be shown, as nothing here sorts them. With at
// least one row the constructor already calls renamesOf, so both functions must be ready by then,
// and what they capture must outlive the dialog.
HistoryDialog::HistoryDialog(std::vector<HistoryRow> rows, std::function<QString(const QByteArray &id)> whyNotUndoable,
                             std::function<HistoryRenames(const QByteArray &id)> renamesOf, QWidget *parent)
    : QDialog(parent)
    , m_rows(std::move(rows))
    , m_whyNotUndoable(std::move(whyNotUndoable))
    , m_renamesOf(std::move(renamesOf))
{
    setObjectName(QStringLiteral("HistoryDialog"));
    setWindowTitle(tr("History"));
    auto *column = new QVBoxLayout(this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstPasses"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({tr("Time"), tr("Folder"), tr("Renames"), tr("State")});
    m_list->setAccessibleName(tr("Rename passes"));
    m_list->setAccessibleDescription(tr("Every rename pass, newest first"));
    const QLocale locale;
    for (const HistoryRow &row : m_rows) {
        // Giving the list as parent appends the item, which keeps its index equal to the row's
        // index in m_rows.
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, locale.toString(row.started.toLocalTime(), QLocale::ShortFormat));
        item->setText(1, row.folder);
        item->setToolTip(1, row.folder);
        item->setText(2, locale.toString(row.renamed));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, row.state);
    }
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Otherwise the State column would stretch as well and take width from the folder paths.
    m_list->header()->setStretchLastSection(false);
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(2);
    m_list->resizeColumnToContents(3);

    // The chosen pass's renames, as Undo would take them back.
    auto *renamesPane = new QWidget(this);
    auto *renamesColumn = new QVBoxLayout(renamesPane);
    renamesColumn->setContentsMargins(0, 0, 0, 0);
    m_renamesCaption = new QLabel(renamesPane);
    m_renamesCaption->setObjectName(QStringLiteral("lblRenames"));
    m_renamesCaption->setWordWrap(true);
    m_renames = new QTreeWidget(renamesPane);
    m_renames->setObjectName(QStringLiteral("HistoryRenames1"));
    m_renames->setRootIsDecorated(false);
    m_renames->setUniformRowHeights(true);
    m_renames->setAllColumnsShowFocus(true);
    m_renames->setHeaderLabels({tr("Old Name"), tr("New Name")});
    m_renames->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_renames->setAccessibleName(tr("Renames of the pass"));
    m_renames->setAccessibleDescription(tr("Each file of the chosen pass: its name before the pass and its name now"));
    m_renamesCaption->setBuddy(m_renames);
    renamesColumn->addWidget(m_renamesCaption);
    renamesColumn->addWidget(m_renames, 1);

    auto *panes = new QSplitter(Qt::Vertical, this);
    panes->setObjectName(QStringLiteral("splHistory"));
    panes->setChildrenCollapsible(false);
    panes->addWidget(m_list);
    panes->addWidget(renamesPane);
    panes->setStretchFactor(0, 1);
    panes->setStretchFactor(1, 1);
    column->addWidget(panes, 1);

    auto *empty = new QLabel(tr("No rename pass has been made yet."), this);
    empty->setObjectName(QStringLiteral("lblNoPasses"));
    empty->setVisible(m_rows.empty());
    column->addWidget(empty);

    auto *buttons = new QDialogButtonBox(this);
    // An ActionRole button neither accepts nor rejects by itself, so Undo and Open Folder end the
    // dialog through choose alone.
    m_undo = buttons->addButton(tr("Undo"), QDialogButtonBox::ActionRole);
    m_undo->setObjectName(QStringLiteral("btnUndoPass"));
    m_openFolder = buttons->addButton(tr("Open Folder"), QDialogButtonBox::ActionRole);
    m_openFolder->setObjectName(QStringLiteral("btnOpenFolder"));
    QPushButton *close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    column->addWidget(buttons);

    connect(m_undo, &QPushButton::clicked, this, [this] { choose(Choice::Undo); });
    connect(m_openFolder, &QPushButton::clicked, this, [this] { choose(Choice::OpenFolder); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &HistoryDialog::onSelectionChanged);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { choose(Choice::OpenFolder); });
    if (!m_rows.empty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // An empty list sends no selection signal, so this call is what disables the buttons and sets
    // the caption then. It has to follow the creation of the buttons and the lower list, which it
    // uses.
    onSelectionChanged();
    placeOnScreen(this, QSize(720, 520));
}

// The current item alone is not enough: a Ctrl+click can deselect it while it stays current, and
// then there is no choice and the result is null. The pointer leads into m_rows and is good as
// long as the dialog lives.
const HistoryRow *HistoryDialog::chosen() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    const int row = item != nullptr && item->isSelected() ? m_list->indexOfTopLevelItem(item) : -1;
    return row >= 0 ? &m_rows[static_cast<std::size_t>(row)] : nullptr;
}

void HistoryDialog::onSelectionChanged()
{
    const HistoryRow *row = chosen();
    m_openFolder->setEnabled(row != nullptr);
    // An empty reason is what enables Undo. The caller's function is asked last, and just for a
    // row with renames left: one with undoable false gets its fixed reason without the journals
    // being consulted.
    QString why;
    if (row == nullptr)
        why = tr("Choose a pass to rename back");
    else if (!row->undoable)
        why = tr("Nothing of this pass is left to rename back");
    else
        why = m_whyNotUndoable(row->id);
    m_undo->setEnabled(why.isEmpty());
    m_undo->setToolTip(why.isEmpty() ? tr("Rename the files of this pass back") : why);
    showRenames(row);
}

void HistoryDialog::showRenames(const HistoryRow *row)
{
    // Cleared before any return, so that the renames of the pass chosen before do not stay under
    // the new caption.
    m_renames->clear();
    if (row == nullptr) {
        m_renamesCaption->setText(tr("Choose a pass to see its renames"));
        return;
    }
    const HistoryRenames read = m_renamesOf(row->id);
    if (!read.error.isEmpty())
        m_renamesCaption->setText(tr("Its renames cannot be read: %1").arg(read.error));
    else if (read.renames.empty())
        m_renamesCaption->setText(tr("Nothing of this pass is left to rename back"));
    else
        m_renamesCaption->setText(tr("What Undo renames back:"));
    // The items are made without a parent and added in one call, which spares the view an
    // insertion per rename; the list owns them from then on.
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(read.renames.size()));
    for (const auto &[before, after] : read.renames) {
        auto *item = new QTreeWidgetItem({before, after});
        item->setToolTip(0, before);
        item->setToolTip(1, after);
        items.append(item);
    }
    m_renames->addTopLevelItems(items);
}

void HistoryDialog::choose(Choice choice)
{
    // Activating a row comes here without passing a button, so the selection is tested again. A
    // refused call leaves m_choice as it was and the dialog open.
    if (chosen() == nullptr || (choice == Choice::Undo && !m_undo->isEnabled()))
        return;
    m_choice = choice;
    accept();
}
