#pragma once

#include "core/Result.h"
#include "core/SortOrder.h"

#include <QObject>

#include <optional>

class AutoReplaceDialog;
class CommandTable;
class FolderModel;
class FolderPane;
class NameSheet;
class QLineEdit;
class QWidget;
class RenameSession;
class SheetFollower;
class StatusLine;
class ViewSettings;

// The commands that change what the list and the sheet show: the folder
// pane, hidden items, the file filter, the sort order, Hide Extension, Auto
// and the rules' settings, Refresh. Each that reads the sheet again first
// makes sure no typed line would land beside another entry. A command sets
// its view setting only once it makes the change; the list, the folder pane,
// the filter box and the check marks follow the settings.
class ViewCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewCommands)

public:
    ViewCommands(QWidget *window, ViewSettings &settings, QLineEdit *filterBox, FolderPane *folderPane,
                 NameSheet *sheet, SheetFollower *follower, RenameSession *session, StatusLine *status);

    void setAutoReplaceDialog(AutoReplaceDialog *dialog) { m_autoReplaceDialog = dialog; }
    // The toggles' check marks show the settings they toggle.
    void bindChecks(CommandTable &table) const;

    // Whether every typed line can go back beside its own entry when the
    // sheet is read again; when not, the error box says why.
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

signals:
    // A command was refused, and why: the window shows it (before the
    // command returns).
    void refused(const Failure &why);

private:
    // The list, the folder pane and the filter box follow the settings.
    void followSettings();
    void passFilterToList();
    // The user typed in the filter box: the list is filtered by it, or the
    // box shows the filter in force again.
    void onFilterTyped(const QString &text);
    // Why rows may not be grouped now: typed names kept for files that
    // would become companions. Nothing when they may.
    std::optional<QString> groupingRefusal();
    void sortList(SortOrder order);
    // The dates taken came: the list takes its order by them.
    void onDatesTakenRead();

    ViewSettings &m_settings;
    QLineEdit *m_filterBox;
    FolderPane *m_folderPane;
    FolderModel *m_folder;
    NameSheet *m_sheet;
    SheetFollower *m_follower;
    RenameSession *m_session;
    StatusLine *m_status;
    AutoReplaceDialog *m_autoReplaceDialog = nullptr;
};
