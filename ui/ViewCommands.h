#pragma once

#include "ui/WindowToolbar.h"

#include <QObject>

class AutoReplaceDialog;
class FolderModel;
class FolderPane;
class NameSheet;
class QAction;
class QWidget;
class RenameSession;
class SheetFollower;
class StatusLine;
struct MainWindowState;

// The commands that change what the list and the sheet show: the folder
// pane, hidden items, the file filter, the sort order, Hide Extension, Auto
// and the rules' settings, Refresh. Each that reads the sheet again first
// makes sure no typed line would land beside another entry.
class ViewCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewCommands)

public:
    ViewCommands(QWidget *window, MainWindowState &state, const ToolbarControls &toolbar, FolderPane *folderPane,
                 NameSheet *sheet, SheetFollower *follower, RenameSession *session, StatusLine *status);

    void setHideExtensionAction(QAction *action) { m_hideExtension = action; }
    void setAutoReplaceDialog(AutoReplaceDialog *dialog) { m_autoReplaceDialog = dialog; }

    // Every view setting back at its start, and the sheet loaded.
    void resetState();
    // Whether every typed line can go back beside its own entry when the
    // sheet is read again; when not, the error box says why, and the
    // toggles and the filter box go back to the view shown.
    bool mayReloadSheet();

    // The list in another order (remembered for the next start); the sheet
    // follows it as on a reload, typed lines with their entries.
    void sortBy(SortKey key);
    void toggleDescending();
    // Tells on the status line that the dates taken are still being read.
    void showDatesTakenReading();

    void toggleFolderPane();
    void toggleHidden();
    // Files that go together (a photo, its RAW file and sidecars) as one row
    // or each on its own; remembered for the next start. Refused where a
    // file that would join a group has a typed name of its own.
    void toggleCompanions();
    void toggleAuto();
    void toggleHideExtension();
    void openSettings();
    // Reads the folder and the sheet again, dropping every edit; one undo
    // brings the sheet's lines back while the list holds the same entries.
    void refresh();

private:
    void syncToggleButtons();
    void passFilterToList();
    void onFilterChanged();
    // Why rows may not be grouped now: typed names kept for files that
    // would become companions. Nothing when they may.
    std::optional<QString> groupingRefusal();
    void sortList(SortOrder order);
    // The dates taken came: the list takes its order by them.
    void onDatesTakenRead();

    QWidget *m_window;
    MainWindowState &m_state;
    const ToolbarControls &m_toolbar;
    FolderPane *m_folderPane;
    FolderModel *m_folder;
    NameSheet *m_sheet;
    SheetFollower *m_follower;
    RenameSession *m_session;
    StatusLine *m_status;
    QAction *m_hideExtension = nullptr;
    AutoReplaceDialog *m_autoReplaceDialog = nullptr;
};
