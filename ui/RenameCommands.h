#pragma once

#include <QObject>

#include <functional>

class NameSheet;
struct DriveTraits;
class QAction;
class QWidget;
class RenameSession;
class SheetFollower;
class StatusLine;
class ViewSettings;
struct UndoOutcome;

// "Rename !" and "Undo" as the window runs them: the checks and the
// question before a pass, its progress with Cancel, and what the sheet, its
// marks and the status line show afterwards. The session does the renaming.
class RenameCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RenameCommands)

public:
    RenameCommands(QWidget *window, NameSheet *sheet, SheetFollower *follower, RenameSession *session,
                   StatusLine *status, const ViewSettings &settings);

    // The window's Undo action: enabled, with its tooltip, while the folder
    // shown has a pass to rename back.
    void setUndoAction(QAction *undo);
    // How long a pass runs before it shows its progress with Cancel.
    void setProgressDelay(int milliseconds) { m_progressDelayMs = milliseconds; }

    // Renames every entry whose line asks for another name. Once a file is
    // renamed, the sheet's undo history ends there.
    void renameFiles();
    // Renames the last rename pass of the shown folder back; mayReload says
    // whether the sheet may be read again afterwards (it asks the user).
    void undoRename(bool mayReload);
    // Renames the shown folder's pass of that journal back (the History's
    // Undo), with files renames to go.
    void undoPass(const QByteArray &journalId, int files, bool mayReload);

private:
    // Whether the marks stand for the sheet's text as it is now; when not,
    // decides them afresh, says so and returns false, so that no pass acts
    // on lines the user could not see marked.
    bool marksFollowSheet();
    // Asks before a pass over a sheet whose line count changed since the
    // load; true to go on.
    bool confirmLineCount();
    // Asks before a pass that renames items no step on their drive renames
    // without a risk to a file another program creates at that moment;
    // true to go on. The answer holds for the drive until the program ends.
    bool confirmRiskyRenames();
    // The question itself, for risky of the items to rename; true to go on.
    bool askToRisk(const DriveTraits &drive, int risky);
    // A warning with "Rename Anyway" and Cancel (the default): whether the first was chosen.
    bool askRenameAnyway(const QString &objectName, const QString &text);
    // After a pass: the lines emptied to leave their entries alone show
    // those entries' names again.
    void showNamesOnEmptiedLines();
    void updateUndo();
    // Runs an undo of files renames with its progress, then reads the
    // folder again and shows what it did.
    void runUndo(int files, const std::function<UndoOutcome(const std::function<bool(int)> &)> &undo);

    QWidget *m_window;
    NameSheet *m_sheet;
    SheetFollower *m_follower;
    RenameSession *m_session;
    StatusLine *m_status;
    const ViewSettings &m_settings;
    QAction *m_undo = nullptr;
    int m_progressDelayMs = 500;
};
