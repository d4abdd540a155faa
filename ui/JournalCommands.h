#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class JournalStore;
class QWidget;
class RenameCommands;
class RenameSession;
class StatusLine;

// What the window does with the journals: at start and when a folder is
// opened, it asks what to do with a pass that stopped before its end
// ("Finish It", "Undo It", "Leave As Is") and does it; it tells of a
// journal that cannot be read; and it shows the History, whose Undo and
// Open Folder it runs.
class JournalCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JournalCommands)

public:
    JournalCommands(QWidget *window, JournalStore *journals, RenameSession *session, RenameCommands *commands,
                    StatusLine *status);

    // Shows a folder (asking first about unapplied edits, as the window
    // does); whether the sheet may be read again (for an undo).
    void setWindowSteps(std::function<void(const QString &folder)> browseTo, std::function<bool()> mayReloadSheet);

    // Tells of the journals that cannot be read and asks about every
    // stopped pass whose folder can be opened.
    void checkAtStart();
    // The list shows another folder: asks about a stopped pass there.
    void folderOpened();
    // "History…"
    void showHistory();

private:
    // Asks about the stopped pass of journal id, once per run, and does
    // what the user chose; where its folder cannot be opened, says why.
    void askAbout(const QByteArray &id);
    // Why the pass cannot be undone now; empty when it can.
    QString whyNotUndoable(const QByteArray &id) const;

    QWidget *m_window;
    JournalStore *m_journals;
    RenameSession *m_session;
    RenameCommands *m_commands;
    StatusLine *m_status;
    std::function<void(const QString &)> m_browseTo;
    std::function<bool()> m_mayReloadSheet;
    QSet<QByteArray> m_asked;
    QString m_checkedFolder;
};
