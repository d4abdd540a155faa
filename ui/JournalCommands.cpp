/*
 * Settles rename passes that stopped before their end, and runs the history dialog with its undo.
 * checkAtStart goes through the journals once and folderOpened again for each newly shown folder;
 * both hand stopped passes to askAbout, which examines the pass, asks the user and applies the
 * answer. m_asked keeps a pass from being asked about twice, and m_checkedFolder a folder from
 * being checked twice in a row. showHistory turns the same journals into rows, lets whyNotUndoable
 * judge the selected pass, and leaves the undo itself to m_commands.
 */
#include "ui/JournalCommands.h"

#include "core/PassHistory.h"
#include "shell/FolderModel.h"
#include "shell/JournalStore.h"
#include "shell/PassRecovery.h"
#include "shell/RenameSession.h"
#include "ui/BusyCursor.h"
#include "ui/HistoryDialog.h"
#include "ui/RenameCommands.h"
#include "ui/StatusLine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// A pass needs the user's decision when its journal can be read, has no end and is not marked
// running. One with an end is settled, and a running one may still reach its end by itself.
bool waitsForDecision(const JournalDigest &digest)
{
    return digest.unreadable.isEmpty() && !digest.end && !digest.running;
}

// How a pass whose renames all stand came to its end.
QString standingText(JournalEndKind end)
{
    // There is no default case, so a compiler that checks enumerations can point out a new kind.
    // Ran leaves the switch and reads "Done".
    switch (end) {
    case JournalEndKind::Ran:
        break;
    case JournalEndKind::Finished:
        return JournalCommands::tr("Finished after it stopped");
    case JournalEndKind::RolledBack:
        return JournalCommands::tr("Undone after it stopped, some renames left");
    case JournalEndKind::LeftAsIs:
        return JournalCommands::tr("Left as it stopped");
    }
    return JournalCommands::tr("Done");
}

// Whether two journals renamed in a folder of both.
bool shareAFolder(const JournalHeader &a, const JournalHeader &b)
{
    for (const JournalFolder &first : a.folders) {
        for (const JournalFolder &second : b.folders) {
            // The path alone does not do: another drive mounted at the same place has the same
            // path but a different device or inode, and its names have nothing to do with the
            // first one's.
            if (first.path == second.path && first.identity.device == second.identity.device &&
                first.identity.inode == second.identity.inode)
                return true;
        }
    }
    return false;
}

// Compares bytes exactly, so path must be encoded as the journal holds it; folderOpened uses
// QFile::encodeName for that.
bool renamesIn(const JournalHeader &header, const QByteArray &path)
{
    return std::any_of(header.folders.begin(), header.folders.end(),
                       [&path](const JournalFolder &folder) { return folder.path == path; });
}

} // namespace

// The window becomes the parent; the other pointers are merely kept and must stay valid as long as
// the commands are used.
JournalCommands::JournalCommands(QWidget *window, JournalStore *journals, RenameSession *session,
                                 RenameCommands *commands, StatusLine *status)
    : QObject(window)
    , m_window(window)
    , m_journals(journals)
    , m_session(session)
    , m_commands(commands)
    , m_status(status)
{ }

// Must be called before showHistory gets as far as browsing or undoing: calling an empty
// std::function throws.
void JournalCommands::setWindowSteps(std::function<void(const QString &)> browseTo,
                                     std::function<bool()> mayReloadSheet)
{
    m_browseTo = std::move(browseTo);
    m_mayReloadSheet = std::move(mayReloadSheet);
}

void JournalCommands::checkAtStart()
{
    // Noted first, so that a folderOpened for this same folder does not go through the journals
    // again.
    m_checkedFolder = m_session->folder()->rootFolder();
    QStringList unreadable;
    QByteArrayList stopped;
    for (const JournalDigest &digest : m_journals->digests()) {
        if (!digest.unreadable.isEmpty())
            unreadable.append(tr("%1 (%2)").arg(m_journals->fileOf(digest.id), digest.unreadable));
        else if (waitsForDecision(digest))
            stopped.append(digest.id);
    }
    const int count = static_cast<int>(unreadable.size());
    if (count == 1)
        m_status->putFirst(tr("A rename journal cannot be read and was left alone: %1").arg(unreadable.first()));
    else if (count > 1)
        m_status->putFirst(tr("%n rename journals cannot be read and were left alone: %1", nullptr, count)
                               .arg(unreadable.join(QStringLiteral("; "))));
    // The questions come in the byte order of the ids, whatever order the digests had.
    std::sort(stopped.begin(), stopped.end());
    for (const QByteArray &id : stopped)
        askAbout(id);
}

void JournalCommands::folderOpened()
{
    const QString folder = m_session->folder()->rootFolder();
    // Read again is not opened: the journals are looked at once per folder shown.
    if (folder == m_checkedFolder)
        return;
    // Set before any question is put, so a call for the same folder that arrives while a box is
    // open returns above.
    m_checkedFolder = folder;
    const QByteArray path = QFile::encodeName(folder);
    for (const JournalDigest &digest : m_journals->digests()) {
        if (waitsForDecision(digest) && renamesIn(digest.header, path) && !m_asked.contains(digest.id))
            askAbout(digest.id);
    }
}

void JournalCommands::askAbout(const QByteArray &id)
{
    // A busy session leaves the pass unmarked, so opening one of its folders later can still bring
    // the question up.
    if (m_session->isBusy() || m_asked.contains(id))
        return;
    Result<PassRecovery> recovery = PassRecovery::examine(*m_journals, id);
    // A folder not there now (a drive not plugged in) is asked about once
    // it is opened.
    if (!recovery) {
        m_status->putFirst(tr("A stopped rename pass cannot be finished or undone now: %1").arg(recovery.error()));
        return;
    }
    // Marked before the box runs its own event loop, in which a folder may be opened and the same
    // pass come up again. A failed examine returns before this, so that pass can be asked about
    // later.
    m_asked.insert(id);

    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillet"), interruptedPassText(*recovery),
                    QMessageBox::NoButton, m_window);
    box.setObjectName(QStringLiteral("RecoverPassBox"));
    box.setInformativeText(
        tr("Finish It renames the rest as the pass planned; Undo It renames back what it "
           "renamed; Leave As Is keeps the names as they are. A file caught between its two "
           "names gets one of them in every case, and files renamed together as a group all get their old "
           "names or all their new ones."));
    QPushButton *finish = box.addButton(tr("Finish It"), QMessageBox::AcceptRole);
    finish->setObjectName(QStringLiteral("btnFinishPass"));
    QPushButton *undo = box.addButton(tr("Undo It"), QMessageBox::DestructiveRole);
    undo->setObjectName(QStringLiteral("btnUndoStoppedPass"));
    QPushButton *leave = box.addButton(tr("Leave As Is"), QMessageBox::RejectRole);
    leave->setObjectName(QStringLiteral("btnLeavePass"));
    // A stray Enter or Esc as the box comes up thus picks Leave As Is; finishing or undoing takes
    // a deliberate press.
    box.setDefaultButton(leave);
    box.setEscapeButton(leave);
    box.exec();
    const PassRecovery::Choice choice = box.clickedButton() == finish ? PassRecovery::Choice::Finish
        : box.clickedButton() == undo                                 ? PassRecovery::Choice::Undo
                                                                      : PassRecovery::Choice::LeaveAsIs;

    FolderModel *folder = m_session->folder();
    const QStringList folders = recovery->folders();
    const bool shown = folders.contains(folder->rootFolder());
    PassRecovery::Outcome outcome;
    {
        // The two holds and the busy cursor last for this block alone. They are gone, in reverse
        // order, before the folder is read again and the report is shown.
        const RenameSession::CommandHold hold(m_session);
        const FolderModel::ChangeHold holdList(folder);
        const BusyCursor busy;
        outcome = recovery->apply(*m_journals, choice);
    }
    if (shown)
        folder->rereadFolder();
    // Each folder of the pass has its history reloaded, shown or not, while the list is read again
    // only if it shows one of them.
    for (const QString &renamedIn : folders)
        m_session->reloadHistory(renamedIn);
    m_status->showReport(recoveryStatusText(*recovery, outcome));
}

// Reads the digests afresh, since the journals may have changed since the dialog's rows were made.
// An empty result means the pass may be undone; otherwise the text is the reason shown to the
// user.
QString JournalCommands::whyNotUndoable(const QByteArray &id) const
{
    const std::vector<JournalDigest> digests = m_journals->digests();
    const std::vector<PassStanding> standings = passStandings(digests);
    const auto pass = std::find_if(standings.begin(), standings.end(),
                                   [&](const PassStanding &standing) { return digests[standing.digest].id == id; });
    if (pass == standings.end())
        return tr("Its journal is gone");
    // Newest first: the passes before it in the list are the later ones.
    std::vector<QByteArray> later;
    // Collects later passes that share a folder with this one and still have renames standing. For
    // passes C, B, A, newest first, asking about A looks at C and B; if B has been renamed back
    // entirely, its standing is 0 and C alone counts.
    for (auto standing = standings.begin(); standing != pass; ++standing) {
        if (shareAFolder(digests[standing->digest].header, digests[pass->digest].header) && standing->standing > 0)
            later.push_back(digests[standing->digest].id);
    }
    if (later.empty())
        return {};
    const Result<std::vector<JournalStep>> steps = m_journals->standingStepsOf(id);
    std::vector<std::vector<JournalStep>> laterSteps;
    for (const QByteArray &laterId : later) {
        Result<std::vector<JournalStep>> standing = m_journals->standingStepsOf(laterId);
        // One unreadable later pass is enough to refuse: without its steps nobody can tell whether
        // it touched the same names.
        if (!standing)
            return tr("A later pass of this folder cannot be read: %1").arg(standing.error());
        laterSteps.push_back(std::move(*standing));
    }
    if (!steps)
        return tr("Its journal cannot be read: %1").arg(steps.error());
    // If this pass renamed a to b and a later one b to c, there is no b left to rename back until
    // the later pass is undone.
    return namesUntouchedLater(*steps, laterSteps)
        ? QString()
        : tr("A later pass in this folder renamed some of the same names: undo it first");
}

void JournalCommands::showHistory()
{
    if (m_session->isBusy())
        return;
    // Kept in a variable because each PassStanding refers to its digest by index into this very
    // vector.
    const std::vector<JournalDigest> digests = m_journals->digests();
    std::vector<HistoryRow> rows;
    for (const PassStanding &standing : passStandings(digests)) {
        const JournalDigest &digest = digests[standing.digest];
        HistoryRow row;
        row.id = digest.id;
        row.started = QDateTime::fromMSecsSinceEpoch(digest.header.startMs, Qt::UTC);
        // A pass is shown, and undone, in its first folder.
        row.folder = QFile::decodeName(digest.header.folders.front().path);
        row.renamed = standing.renamed;
        row.standing = standing.standing;
        // Stopped passes are left out even with renames standing: they are settled through
        // askAbout. Of 10 renames with 3 taken back, 7 stand, so a PartlyUndone pass is undoable
        // and reads "3 of 10 renamed back".
        row.undoable = standing.standing > 0 &&
            (standing.state == PassState::Standing || standing.state == PassState::PartlyUndone);
        switch (standing.state) {
        case PassState::Running:
            row.state = tr("Running");
            break;
        case PassState::Interrupted:
            row.state = tr("Stopped before its end");
            row.renamed = static_cast<int>(digest.progress);
            break;
        case PassState::UndoInterrupted:
            row.state = tr("Stopped while being renamed back");
            break;
        case PassState::Standing:
            row.state = standingText(digest.end->kind);
            break;
        case PassState::PartlyUndone:
            row.state = tr("%1 of %2 renamed back").arg(standing.renamed - standing.standing).arg(standing.renamed);
            break;
        case PassState::Undone:
            row.state = tr("Renamed back");
            break;
        }
        rows.push_back(std::move(row));
    }
    HistoryDialog dialog(
        std::move(rows), [this](const QByteArray &id) { return whyNotUndoable(id); },
        [this](const QByteArray &id) {
            HistoryRenames read;
            const Result<std::vector<JournalStep>> steps = m_journals->standingStepsOf(id);
            if (!steps) {
                read.error = steps.error();
                return read;
            }
            for (const JournalStep &step : *steps)
                read.renames.emplace_back(QFile::decodeName(step.before), QFile::decodeName(step.after));
            return read;
        },
        m_window);
    dialog.exec();
    const HistoryRow *chosen = dialog.chosen();
    if (dialog.choice() == HistoryDialog::Choice::None || chosen == nullptr)
        return;
    const HistoryRow row = *chosen;
    if (QDir::cleanPath(row.folder) != m_session->folder()->rootFolder())
        m_browseTo(row.folder);
    // The folder is compared again because browsing may not have led there, and the undo must not
    // start while the list shows another folder.
    if (dialog.choice() == HistoryDialog::Choice::OpenFolder ||
        QDir::cleanPath(row.folder) != m_session->folder()->rootFolder())
        return;
    // m_mayReloadSheet is called last, once the undo is certain to be requested, so opening a
    // folder or closing the dialog does not invoke it.
    m_commands->undoPass(row.id, row.standing, m_mayReloadSheet());
}
