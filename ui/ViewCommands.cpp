#include "ui/ViewCommands.h"

#include "core/PassesFilter.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/FolderReader.h"
#include "shell/RenameSession.h"
#include "shell/RuleSetStore.h"
#include "shell/ViewSettings.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/BusyCursor.h"
#include "ui/CommandTable.h"
#include "ui/FolderPane.h"
#include "ui/NameSheet.h"
#include "ui/SheetFollower.h"
#include "ui/StatusLine.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// While a command runs, the dates that came are taken in this much later.
constexpr int kBusyRetryMs = 200;

} // namespace

ViewCommands::ViewCommands(QWidget *window, ViewSettings &settings, QLineEdit *filterBox, FolderPane *folderPane,
                           NameSheet *sheet, SheetFollower *follower, RenameSession *session, StatusLine *status)
    : QObject(window)
    , m_settings(settings)
    , m_filterBox(filterBox)
    , m_folderPane(folderPane)
    , m_folder(session->folder())
    , m_sheet(sheet)
    , m_follower(follower)
    , m_session(session)
    , m_status(status)
{
    connect(m_filterBox, &QLineEdit::textChanged, this, &ViewCommands::onFilterTyped);
    connect(m_folder, &FolderModel::sortFactsRead, this, &ViewCommands::onDatesTakenRead);
    followSettings();
}

void ViewCommands::followSettings()
{
    // Grouped, filtered and in its order from the folder's first reading on.
    m_folder->setGroupCompanions(m_settings.groupCompanions());
    m_folder->setSortOrder(m_settings.sortOrder());
    passFilterToList();
    m_filterBox->setText(m_settings.filterText());
    connect(&m_settings, &ViewSettings::groupCompanionsChanged, m_folder, &FolderModel::setGroupCompanions);
    connect(&m_settings, &ViewSettings::sortOrderChanged, m_folder, &FolderModel::setSortOrder);
    connect(&m_settings, &ViewSettings::filterTextChanged, this, [this](const QString &text) {
        passFilterToList();
        if (m_filterBox->text() != text)
            m_filterBox->setText(text);
    });
    connect(&m_settings, &ViewSettings::showHiddenChanged, this, [this](bool show) {
        ListingKinds objects = m_folder->listingKinds();
        objects.hidden = show;
        m_folder->setListingKinds(objects);
        m_folderPane->setShowHidden(show);
    });
    connect(&m_settings, &ViewSettings::showFoldersChanged, m_folderPane, &FolderPane::setVisible);
}

void ViewCommands::bindChecks(CommandTable &table) const
{
    const ViewSettings *settings = &m_settings;
    table.bindChecked(Command::FolderPane, [settings] { return settings->showFolders(); });
    table.bindChecked(Command::Hidden, [settings] { return settings->showHidden(); });
    table.bindChecked(Command::Companions, [settings] { return settings->groupCompanions(); });
    table.bindChecked(Command::AutoReplace, [settings] { return settings->autoReplace(); });
    table.bindChecked(Command::HideExtension, [settings] { return settings->hideExtension(); });
    for (const auto &[id, key] : {std::pair{Command::SortName, SortKey::Name},
                                  {Command::SortModified, SortKey::Modified},
                                  {Command::SortSize, SortKey::Size},
                                  {Command::SortType, SortKey::Type},
                                  {Command::SortTaken, SortKey::Taken}})
        table.bindChecked(id, [settings, key] { return settings->sortOrder().key == key; });
    table.bindChecked(Command::SortDescending, [settings] { return settings->sortOrder().descending; });
    connect(settings, &ViewSettings::changed, &table, &CommandTable::showChecks);
}

bool ViewCommands::mayReloadSheet()
{
    const std::optional<QString> refusal = m_follower->reloadRefusal();
    if (!refusal)
        return true;
    emit refused(failure(*refusal));
    return false;
}

void ViewCommands::passFilterToList()
{
    // The list also filters off the GUI thread: the filter holds its text.
    m_folder->setEntryFilter([text = m_settings.filterText()](const FolderEntry &item) {
        return passesFilter(item.isFolder(), item.editingName(), text);
    });
}

void ViewCommands::onFilterTyped(const QString &text)
{
    if (text == m_settings.filterText())
        return;
    if (const std::optional<QString> refusal = m_follower->reloadRefusal()) {
        // A refused text goes: the box shows the filter in force, under the
        // error box too. Not with its signals blocked: the box's clear
        // button follows them.
        m_filterBox->setText(m_settings.filterText());
        emit refused(failure(*refusal));
        return;
    }
    m_settings.setFilterText(text);
    // A large folder takes a visible moment; on a small one the cursor is
    // back before it is drawn.
    const BusyCursor busy;
    m_folder->filterAgain();
}

void ViewCommands::sortBy(SortKey key)
{
    SortOrder order = m_settings.sortOrder();
    order.key = key;
    sortList(order);
}

void ViewCommands::toggleDescending()
{
    SortOrder order = m_settings.sortOrder();
    order.descending = !order.descending;
    sortList(order);
}

void ViewCommands::sortList(SortOrder order)
{
    // Choosing the order shown sorts again: sizes, times and dates as they
    // are now.
    if (m_session->isBusy()) {
        m_status->show(tr("The list cannot be sorted while a command changes names"), false);
        return;
    }
    if (!mayReloadSheet())
        return;
    m_settings.setSortOrder(order);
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
    if (m_settings.sortOrder().key != SortKey::Taken)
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
    const QString error = m_folder->sortRows(m_settings.sortOrder());
    if (!error.isEmpty())
        m_status->show(error, false);
}

void ViewCommands::toggleFolderPane()
{
    m_settings.setShowFolders(!m_settings.showFolders());
}

void ViewCommands::toggleHidden()
{
    if (!mayReloadSheet())
        return;
    m_settings.setShowHidden(!m_settings.showHidden());
    // The list is read afresh and stands at its top; rootChanged reloads
    // the sheet with the scroll state started again.
    const BusyCursor busy;
    m_folder->rereadFolder();
}

void ViewCommands::toggleCompanions()
{
    if (m_session->isBusy() || !mayReloadSheet())
        return;
    if (!m_settings.groupCompanions()) {
        if (const std::optional<QString> refusal = groupingRefusal()) {
            emit refused(failure(*refusal));
            return;
        }
    }
    m_settings.setGroupCompanions(!m_settings.groupCompanions());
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
    m_settings.setAutoReplace(!m_settings.autoReplace());
    m_follower->loadNames(false);
}

void ViewCommands::toggleHideExtension()
{
    if (!mayReloadSheet())
        return;
    m_settings.setHideExtension(!m_settings.hideExtension());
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
    m_settings.setAutoReplace(true);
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
