#include "ui/RenameCommands.h"

#include "core/EntryLine.h"
#include "core/RenamePlan.h"
#include "shell/DriveTraits.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/RenameHistory.h"
#include "shell/RenameSession.h"
#include "shell/ViewSettings.h"
#include "ui/BusyCursor.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"
#include "ui/RenameProgress.h"
#include "ui/SheetFollower.h"
#include "ui/StatusLine.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

RenameCommands::RenameCommands(QWidget *window, NameSheet *sheet, SheetFollower *follower, RenameSession *session,
                               StatusLine *status, const ViewSettings &settings)
    : QObject(window)
    , m_window(window)
    , m_sheet(sheet)
    , m_follower(follower)
    , m_session(session)
    , m_status(status)
    , m_settings(settings)
{
    // The session tells whenever what Undo would rename back changes.
    connect(m_session, &RenameSession::undoChanged, this, &RenameCommands::updateUndo);
}

void RenameCommands::setUndoAction(QAction *undo)
{
    m_undo = undo;
    updateUndo();
}

void RenameCommands::renameFiles()
{
    if (m_session->isBusy())
        return;
    // Nothing the event loop delivers meanwhile (the progress, a question)
    // changes the rows or the plan the pass works on: an outside change is
    // taken in after the pass.
    const RenameSession::CommandHold passing(m_session);
    FolderModel *folder = m_session->folder();
    const FolderModel::ChangeHold holdList(folder);
    m_status->clear();
    // The very decisions the marks show: only lines marked to rename are tried.
    RenameMarks *marks = m_sheet->marks();
    if (!m_follower->marksFaceList())
        m_follower->updateMarksFolder();
    if (!marksFollowSheet() || !confirmLineCount() || !confirmRiskyRenames())
        return;
    std::vector<std::pair<int, QString>> newNames;
    {
        const BusyCursor busy;
        RenameProgress progress(m_window, std::min(folder->entryCount(), marks->plan().lineCount()), m_progressDelayMs);
        newNames = m_session->renamePass(marks->plan(), m_settings.hideExtension(),
                                         [&progress](int done) { return progress.carryOn(done); });
    }
    marks->setFailures(m_session->report().failures());
    // The list stays as stale as it was: the notice outlasts the count.
    m_status->showReport(m_session->report().statusText());
    m_follower->followPass(newNames);
    // A link the drive refused in the pass tells more of it than the load
    // knew: the marks say so from now on.
    if (driveTraitsOf(folder->folderHandle()).rules != marks->plan().drive())
        m_follower->updateMarksFolder();
    showNamesOnEmptiedLines();
    // A pass that renamed files ends the sheet's undo history: its earlier
    // texts hold the names the files had, and undoing back to them would
    // ask to rename the files back line by line. The pass has its own Undo.
    if (!newNames.empty())
        m_sheet->document()->clearUndoRedoStacks();
}

bool RenameCommands::marksFollowSheet()
{
    // The pass goes by the plan; the plan must stand for the very text the
    // sheet holds now, whatever edit brought it there.
    RenameMarks *marks = m_sheet->marks();
    if (marks->decidedFromWholeSheet())
        return true;
    const SheetSnapshot lines(m_sheet);
    if (marks->plan().firstLineDecidedOtherwise(lines.count(), [&lines](int line) { return lines.at(line); }) < 0)
        return true;
    marks->decideAll();
    m_status->show(tr("The marks beside the sheet were out of date and now show what each line will do; "
                      "check them and press Rename ! again"));
    return false;
}

bool RenameCommands::confirmLineCount()
{
    const int lines = m_sheet->lineCount();
    const int loaded = m_sheet->marks()->loadedLineCount();
    if (lines == loaded)
        return true;
    const QString text = tr("The sheet has %1 %2 for %3 %4: below an added or removed line, "
                            "every line stands beside another entry.")
                             .arg(lines)
                             .arg(lines == 1 ? tr("line") : tr("lines"))
                             .arg(loaded)
                             .arg(loaded == 1 ? tr("entry") : tr("entries"));
    return askRenameAnyway(QStringLiteral("LineCountQuestion"), text);
}

bool RenameCommands::askRenameAnyway(const QString &objectName, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillet"), text, QMessageBox::NoButton, m_window);
    box.setObjectName(objectName);
    QPushButton *anyway = box.addButton(tr("Rename Anyway"), QMessageBox::AcceptRole);
    anyway->setObjectName(QStringLiteral("btnRenameAnyway"));
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == anyway;
}

bool RenameCommands::confirmRiskyRenames()
{
    // The drive as known now: a refused link in an earlier pass tells more
    // than the marks were told at the load.
    const DriveTraits drive = driveTraitsOf(m_session->folder()->folderHandle());
    if (drive.rules.guard == RaceGuard::Always || riskyRenamesAllowed(drive))
        return true;
    const RenamePlan &plan = m_sheet->marks()->plan();
    const int lines = std::min(plan.lineCount(), plan.entryCount());
    int risky = 0;
    for (int line = 0; line < lines; ++line) {
        if (plan.fate(line) == LineFate::Rename && renameRisksRace(drive.rules, plan.entry(line).folder))
            ++risky;
    }
    return risky == 0 || askToRisk(drive, risky);
}

bool RenameCommands::askToRisk(const DriveTraits &drive, int risky)
{
    const QString kind = drive.rules.kind.isEmpty() ? tr("this drive") : drive.rules.kind;
    const QString text = tr("On this drive (%1), %n of the items to rename cannot be renamed without a risk: "
                            "should another program create the same name at the same moment, its file could be "
                            "lost.\n\nRename them anyway? The answer holds for this drive until Quillet is closed.",
                            nullptr, risky)
                             .arg(kind);
    if (!askRenameAnyway(QStringLiteral("RiskyRenameQuestion"), text))
        return false;
    allowRiskyRenames(drive);
    return true;
}

void RenameCommands::showNamesOnEmptiedLines()
{
    // An emptied line asked for nothing; after the pass it shows the name
    // its entry kept, as one edit. Where lines were
    // added or removed, an empty line may be an added one: left as it is.
    const RenamePlan &plan = m_sheet->marks()->plan();
    if (plan.lineCount() != m_sheet->marks()->loadedLineCount())
        return;
    const FolderModel *folder = m_session->folder();
    const int lines = std::min(plan.lineCount(), folder->entryCount());
    QTextCursor cursor(m_sheet->document());
    bool editing = false;
    QTextBlock block = m_sheet->document()->begin();
    for (int line = 0; line < lines && block.isValid(); ++line, block = block.next()) {
        if (block.length() != 1 || plan.fate(line) != LineFate::Unchanged)
            continue;
        const FolderEntry *item = folder->entryAt(line);
        if (!item->isRenamable())
            continue;
        if (!editing) {
            cursor.beginEditBlock();
            editing = true;
        }
        cursor.setPosition(block.position());
        cursor.insertText(entryLine(item, m_settings.hideExtension()));
    }
    if (editing)
        cursor.endEditBlock();
}

void RenameCommands::undoRename(bool mayReload)
{
    if (m_session->isBusy() || m_session->lastPassSize() == 0 || !mayReload)
        return;
    runUndo(m_session->lastPassSize(),
            [this](const RenameSession::CarryOn &carryOn) { return m_session->undoLastPass(carryOn); });
}

void RenameCommands::undoPass(const QByteArray &journalId, int files, bool mayReload)
{
    if (m_session->isBusy() || !mayReload)
        return;
    runUndo(files, [this, &journalId](const RenameSession::CarryOn &carryOn) {
        return m_session->undoPass(journalId, carryOn);
    });
}

void RenameCommands::runUndo(int files, const std::function<UndoOutcome(const std::function<bool(int)> &)> &undo)
{
    // Where no item has a step without the risk, renaming back takes it too.
    const DriveTraits drive = driveTraitsOf(m_session->folder()->folderHandle());
    if (drive.rules.guard == RaceGuard::Never && !riskyRenamesAllowed(drive) && !askToRisk(drive, files))
        return;
    const RenameSession::CommandHold passing(m_session);
    FolderModel *folder = m_session->folder();
    const FolderModel::ChangeHold holdList(folder);
    m_follower->takeSheetEdits();
    UndoOutcome outcome;
    {
        const BusyCursor busy;
        RenameProgress progress(m_window, files, m_progressDelayMs, tr("Renaming files back…"));
        outcome = undo([&progress](int handled) { return progress.carryOn(handled); });
    }
    // The list takes the names back in; typed lines stay with their entries.
    folder->rereadFolder();
    m_status->showReport(renamedBackStatusText(outcome));
}

void RenameCommands::updateUndo()
{
    if (m_undo == nullptr)
        return;
    const int files = m_session->lastPassSize();
    m_undo->setEnabled(files > 0);
    // The tooltip names the key, as the other buttons' do.
    const QString keys = m_undo->shortcut().toString(QKeySequence::NativeText);
    m_undo->setToolTip(QStringLiteral("%1  (%2)")
                           .arg(files > 0 ? undoRenameToolTip(files) : tr("No rename to undo in this folder"), keys));
}
