#include "ui/ViewCommands.h"

#include "core/MainWindowState.h"
#include "core/PassesFilter.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/FolderReader.h"
#include "shell/RenameSession.h"
#include "shell/RuleSetStore.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/BusyCursor.h"
#include "ui/ErrorBox.h"
#include "ui/FolderPane.h"
#include "ui/NameSheet.h"
#include "ui/SheetFollower.h"
#include "ui/StatusLine.h"
#include "ui/UserSettings.h"

#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kCompanionsSetting = QStringLiteral("list/companions");
const QString kSortKeySetting = QStringLiteral("list/sortBy");
const QString kSortDescendingSetting = QStringLiteral("list/sortDescending");

SortOrder rememberedSortOrder()
{
    const QSettings settings = userSettings();
    SortOrder order;
    order.key = sortKeyFromWord(settings.value(kSortKeySetting).toString()).value_or(SortKey::Name);
    order.descending = settings.value(kSortDescendingSetting, false).toBool();
    return order;
}

void rememberSortOrder(SortOrder order)
{
    QSettings settings = userSettings();
    settings.setValue(kSortKeySetting, sortKeyWord(order.key));
    settings.setValue(kSortDescendingSetting, order.descending);
}

// While a command runs, the dates that came are taken in this much later.
constexpr int kBusyRetryMs = 200;

} // namespace

ViewCommands::ViewCommands(QWidget *window, MainWindowState &state, const ToolbarControls &toolbar,
                           FolderPane *folderPane, NameSheet *sheet, SheetFollower *follower, RenameSession *session,
                           StatusLine *status)
    : QObject(window)
    , m_window(window)
    , m_state(state)
    , m_toolbar(toolbar)
    , m_folderPane(folderPane)
    , m_folder(session->folder())
    , m_sheet(sheet)
    , m_follower(follower)
    , m_session(session)
    , m_status(status)
{
    connect(m_toolbar.filter, &QLineEdit::textChanged, this, &ViewCommands::onFilterChanged);
    connect(m_folder, &FolderModel::sortFactsRead, this, &ViewCommands::onDatesTakenRead);
    passFilterToList();
    // Grouped and in its order from the folder's first reading on.
    m_state.groupCompanions = userSettings().value(kCompanionsSetting, false).toBool();
    m_folder->setGroupCompanions(m_state.groupCompanions);
    m_state.sortOrder = rememberedSortOrder();
    m_folder->setSortOrder(m_state.sortOrder);
}

void ViewCommands::resetState()
{
    m_state.showHidden = false;
    m_state.showFolders = true;
    m_state.filterText.clear();
    m_state.autoReplace = false;
    m_state.hideExtension = true;
    m_follower->loadNames(true);
    syncToggleButtons();
}

void ViewCommands::syncToggleButtons()
{
    m_toolbar.folderPane->setChecked(m_state.showFolders);
    m_toolbar.hidden->setChecked(m_state.showHidden);
    m_toolbar.autoReplace->setChecked(m_state.autoReplace);
    m_toolbar.companions->setChecked(m_state.groupCompanions);
    if (m_hideExtension != nullptr)
        m_hideExtension->setChecked(m_state.hideExtension);
    m_toolbar.sortKeys[static_cast<std::size_t>(m_state.sortOrder.key)]->setChecked(true);
    m_toolbar.sortDescending->setChecked(m_state.sortOrder.descending);
}

bool ViewCommands::mayReloadSheet()
{
    const std::optional<QString> refusal = m_follower->reloadRefusal();
    if (!refusal)
        return true;
    // The command that asked does not happen: the controls show the view
    // that stays. Not with its signals blocked: the box's clear button
    // follows them.
    syncToggleButtons();
    m_toolbar.filter->setText(m_state.filterText);
    showErrorBox(m_window, *refusal);
    return false;
}

void ViewCommands::passFilterToList()
{
    // The list also filters off the GUI thread: the filter holds its text.
    m_folder->setEntryFilter([text = m_state.filterText](const FolderEntry &item) {
        return passesFilter(item.isFolder(), item.editingName(), text);
    });
}

void ViewCommands::onFilterChanged()
{
    // The text put back after a refused reload is the filter in force.
    if (m_toolbar.filter->text() == m_state.filterText || !mayReloadSheet())
        return;
    m_state.filterText = m_toolbar.filter->text();
    // A large folder takes a visible moment; on a small one the cursor is
    // back before it is drawn.
    const BusyCursor busy;
    passFilterToList();
    m_folder->filterAgain();
}

void ViewCommands::sortBy(SortKey key)
{
    SortOrder order = m_state.sortOrder;
    order.key = key;
    sortList(order);
}

void ViewCommands::toggleDescending()
{
    SortOrder order = m_state.sortOrder;
    order.descending = !order.descending;
    sortList(order);
}

void ViewCommands::sortList(SortOrder order)
{
    // Choosing the order shown sorts again: sizes, times and dates as they
    // are now.
    if (m_session->isBusy()) {
        syncToggleButtons();
        m_status->show(tr("The list cannot be sorted while a command changes names"), false);
        return;
    }
    if (!mayReloadSheet())
        return;
    m_state.sortOrder = order;
    rememberSortOrder(order);
    syncToggleButtons();
    const BusyCursor busy;
    // The rows are reset as on a reading: rootChanged reloads the sheet.
    const QString error = m_folder->sortRows(order);
    if (!error.isEmpty())
        m_status->show(error, false);
}

void ViewCommands::showDatesTakenReading()
{
    if (m_folder->isReadingDatesTaken())
        m_status->show(tr("Reading the dates the photos were taken; the list takes their order when they are read"));
}

void ViewCommands::onDatesTakenRead()
{
    if (m_state.sortOrder.key != SortKey::Taken)
        return;
    if (m_session->isBusy()) {
        QTimer::singleShot(kBusyRetryMs, this, &ViewCommands::onDatesTakenRead);
        return;
    }
    // Not asked for just now: where typed lines cannot be placed, the list
    // keeps its order and says so, with no box in the way.
    if (m_follower->reloadRefusal()) {
        m_status->show(tr("The dates taken are read, but lines were added to or removed from the sheet: "
                          "choose Sort > Date Taken to sort by them once each line stands beside its entry"),
                       false);
        return;
    }
    const BusyCursor busy;
    const QString error = m_folder->sortRows(m_state.sortOrder);
    if (!error.isEmpty())
        m_status->show(error, false);
}

void ViewCommands::toggleFolderPane()
{
    m_state.showFolders = !m_state.showFolders;
    m_folderPane->setVisible(m_state.showFolders);
    syncToggleButtons();
}

void ViewCommands::toggleHidden()
{
    if (!mayReloadSheet())
        return;
    m_state.showHidden = !m_state.showHidden;
    ListingKinds objects = m_folder->listingKinds();
    objects.hidden = m_state.showHidden;
    m_folder->setListingKinds(objects);
    m_folderPane->setShowHidden(m_state.showHidden);
    syncToggleButtons();
    // The list is read afresh and stands at its top; rootChanged reloads
    // the sheet with the scroll state started again.
    const BusyCursor busy;
    m_folder->rereadFolder();
}

void ViewCommands::toggleCompanions()
{
    if (m_session->isBusy() || !mayReloadSheet()) {
        syncToggleButtons();
        return;
    }
    if (!m_state.groupCompanions) {
        if (const std::optional<QString> refusal = groupingRefusal()) {
            syncToggleButtons();
            showErrorBox(m_window, *refusal);
            return;
        }
    }
    m_state.groupCompanions = !m_state.groupCompanions;
    userSettings().setValue(kCompanionsSetting, m_state.groupCompanions);
    m_folder->setGroupCompanions(m_state.groupCompanions);
    syncToggleButtons();
    // The list is read afresh, grouped or not; kept edits follow their files.
    const BusyCursor busy;
    m_folder->rereadFolder();
}

std::optional<QString> ViewCommands::groupingRefusal()
{
    // A typed name of a file that would go with another would be left
    // behind, off the sheet, while the group is renamed without it.
    m_follower->takeSheetEdits();
    const QSet<QByteArray> companions = m_folder->wouldBeCompanions();
    if (companions.isEmpty())
        return std::nullopt;
    const QStringList typed = m_session->edits().pendingNamesOf(
        [&companions](const EntryKey &key) { return companions.contains(key.rawName); });
    if (typed.isEmpty())
        return std::nullopt;
    const int count = static_cast<int>(typed.size());
    if (count == 1)
        return tr("Companions are not grouped: a typed name belongs to a file that would go with a photo or video "
                  "of the same name (%1). Rename it, or put its name back, first.")
            .arg(typed.first());
    return tr("Companions are not grouped: %n typed names belong to files that would go with a photo or video of "
              "the same name (%1). Rename them, or put their names back, first.",
              nullptr, count)
        .arg(typed.first());
}

void ViewCommands::toggleAuto()
{
    if (!mayReloadSheet())
        return;
    m_state.autoReplace = !m_state.autoReplace;
    syncToggleButtons();
    m_follower->loadNames(false);
}

void ViewCommands::toggleHideExtension()
{
    if (!mayReloadSheet())
        return;
    m_state.hideExtension = !m_state.hideExtension;
    syncToggleButtons();
    m_follower->loadNames(false);
}

void ViewCommands::openSettings()
{
    if (m_autoReplaceDialog == nullptr || !mayReloadSheet())
        return;
    const QString selected = m_sheet->selectedCrlfText();
    if (!selected.isEmpty())
        m_autoReplaceDialog->appendReplaceLine(selected);
    m_autoReplaceDialog->setWordAdded(!selected.isEmpty());
    if (m_autoReplaceDialog->exec() != QDialog::Accepted)
        return;
    m_state.autoReplace = true;
    syncToggleButtons();
    m_follower->loadNames(false);
}

void ViewCommands::refresh()
{
    // A folder that has gone (or can no longer be read) gives way to its
    // nearest parent that can.
    if (!canOpenFolder(m_folder->rootFolder())) {
        m_status->putFirst(m_folder->setRootFolderOrParent(m_folder->rootFolder()));
        return;
    }
    const QStringList before = m_sheet->lines();
    const ListedEntries rowsBefore = m_session->edits().rows();
    m_session->edits().clear();
    if (m_session->isStale())
        m_folder->rereadFolder();
    else
        m_follower->loadNames(false);
    if (rowsBefore == m_session->edits().rows())
        m_sheet->makeReloadUndoable(before);
}
