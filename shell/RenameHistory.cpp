#include "shell/RenameHistory.h"

#include "core/PassHistory.h"
#include "core/SheetLine.h"
#include "shell/FolderEntry.h"
#include "shell/FolderReader.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/SystemError.h"
#include "shell/UniqueFd.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

UniqueFd openFolder(const QString &folder)
{
    return UniqueFd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool sameFolder(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where the folder open as fd stands now, as the kernel knows it; empty
// where that cannot be told.
QByteArray pathOfHandle(int fd)
{
    char path[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t size = ::readlink(link.constData(), path, sizeof(path));
    return size > 0 && size < static_cast<ssize_t>(sizeof(path)) ? QByteArray(path, size) : QByteArray();
}

QByteArray canonicalPath(const QString &path)
{
    char resolved[PATH_MAX];
    return ::realpath(QFile::encodeName(path).constData(), resolved) != nullptr ? QByteArray(resolved) : QByteArray();
}

// Where the folder the pass renamed in stands, against the path it was
// shown under. Sets movedAway and movedTo, or folderProblem when no step can
// be tried in it.
void placeFolder(int dir, const QString &folder, UndoOutcome &outcome)
{
    struct stat handle
    {
    };
    if (::fstat(dir, &handle) != 0) {
        outcome.folderProblem = systemError(errno);
        return;
    }
    struct stat atPath
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &atPath) == 0 && sameFolder(atPath, handle))
        return;
    const QByteArray now = pathOfHandle(dir);
    // Some file systems number folders afresh: the same place is the same folder.
    if (!now.isEmpty() && now == canonicalPath(folder))
        return;
    if (handle.st_nlink == 0 && now.endsWith(" (deleted)")) {
        outcome.folderProblem = QCoreApplication::translate(
            "RenameHistory", "the folder they were renamed in has been deleted since the rename");
        return;
    }
    outcome.movedAway = true;
    outcome.movedTo = QFile::decodeName(now);
}

} // namespace

RenameHistory::RenameHistory() = default;
RenameHistory::~RenameHistory() = default;

void RenameHistory::record(const QString &folder, int folderFd, std::vector<RenameStep> steps,
                           const QByteArray &journalId)
{
    if (steps.empty())
        return;
    // The passes of the journals come first, without the one noted here.
    loadFromJournals(folder);
    if (!journalId.isEmpty())
        std::erase_if(m_passes[folder], [&journalId](const Pass &pass) { return pass.journalId == journalId; });
    Pass pass;
    pass.size = static_cast<int>(steps.size());
    pass.steps = std::move(steps);
    pass.journalId = journalId;
    struct stat st
    {
    };
    if (::fstat(folderFd, &st) == 0) {
        pass.device = st.st_dev;
        pass.inode = st.st_ino;
    }
    pass.folderNoted = folderIdentity(folderFd);
    if (!pass.folderNoted)
        pass.folderNoted = FolderIdentity{pass.device, pass.inode, {}, 0};
    std::vector<Pass> &passes = m_passes[folder];
    // Passes in the same folder share one handle.
    if (!passes.empty() && passes.back().dir && passes.back().device == pass.device &&
        passes.back().inode == pass.inode) {
        pass.dir = passes.back().dir;
    } else {
        UniqueFd dir(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
        if (dir.isValid())
            pass.dir = std::make_shared<const UniqueFd>(std::move(dir));
    }
    passes.push_back(std::move(pass));
    showingFolder(folder);
}

void RenameHistory::showingFolder(const QString &folder)
{
    loadFromJournals(folder);
    if (folder == m_shownFolder)
        return;
    const auto passes = m_passes.find(std::exchange(m_shownFolder, folder));
    if (passes == m_passes.end())
        return;
    for (Pass &pass : *passes)
        pass.dir.reset();
}

int RenameHistory::lastPassSize(const QString &folder) const
{
    const auto passes = m_passes.constFind(folder);
    if (passes == m_passes.constEnd() || passes->empty())
        return 0;
    return passes->back().size;
}

void RenameHistory::forgetFolder(const QString &folder)
{
    m_passes.remove(folder);
    m_loaded.remove(folder);
}

void RenameHistory::loadFromJournals(const QString &folder)
{
    if (m_store == nullptr || m_loaded.contains(folder))
        return;
    m_loaded.insert(folder);
    const std::vector<JournalDigest> digests = m_store->digests();
    const std::vector<PassStanding> standings = passStandings(digests);
    const QByteArray path = QFile::encodeName(folder);
    std::vector<Pass> loaded;
    // Newest first: the oldest goes first into the history.
    for (auto standing = standings.rbegin(); standing != standings.rend(); ++standing) {
        const JournalDigest &digest = digests[standing->digest];
        if (digest.header.folder != path || standing->standing == 0 ||
            (standing->state != PassState::Standing && standing->state != PassState::PartlyUndone))
            continue;
        Pass pass;
        pass.device = static_cast<dev_t>(digest.header.folderDevice);
        pass.inode = static_cast<ino_t>(digest.header.folderInode);
        pass.folderNoted = folderIdentityOf(digest.header);
        pass.journalId = digest.id;
        pass.fromJournal = true;
        pass.size = standing->standing;
        loaded.push_back(std::move(pass));
    }
    std::vector<Pass> &passes = m_passes[folder];
    for (Pass &pass : passes)
        loaded.push_back(std::move(pass));
    passes = std::move(loaded);
}

UndoOutcome RenameHistory::undoLast(const QString &folder, const std::function<bool(int handled)> &carryOn,
                                    const FsOps &ops)
{
    const auto passes = m_passes.find(folder);
    if (passes == m_passes.end() || passes->empty())
        return {};
    return undo(folder, passes->size() - 1, carryOn, ops);
}

UndoOutcome RenameHistory::undoPass(const QString &folder, const QByteArray &journalId,
                                    const std::function<bool(int handled)> &carryOn, const FsOps &ops)
{
    loadFromJournals(folder);
    const auto passes = m_passes.find(folder);
    if (passes == m_passes.end())
        return {};
    for (std::size_t index = 0; index < passes->size(); ++index) {
        if ((*passes)[index].journalId == journalId)
            return undo(folder, index, carryOn, ops);
    }
    return {};
}

UndoOutcome RenameHistory::undo(const QString &folder, std::size_t index,
                                const std::function<bool(int handled)> &carryOn, const FsOps &ops)
{
    UndoOutcome outcome;
    std::vector<Pass> &passes = m_passes[folder];
    Pass pass = std::move(passes[index]);
    passes.erase(passes.begin() + static_cast<std::ptrdiff_t>(index));
    // Whatever stops the undo before its first step puts the pass back.
    const auto putBack = [&](Pass &&kept) {
        std::vector<Pass> &now = m_passes[folder];
        now.insert(now.begin() + static_cast<std::ptrdiff_t>(std::min(index, now.size())), std::move(kept));
    };

    if (pass.fromJournal && pass.steps.empty()) {
        QString error;
        const std::optional<std::vector<JournalStep>> standing = m_store->standingStepsOf(pass.journalId, &error);
        if (!standing) {
            outcome.folderProblem =
                QCoreApplication::translate("RenameHistory", "their journal cannot be read (%1)").arg(error);
            putBack(std::move(pass));
            return outcome;
        }
        for (const JournalStep &step : *standing) {
            pass.steps.push_back(
                {step.before,
                 step.after,
                 {step.inode, step.modifiedNs, step.changedNs, step.listedNs, step.bornNs, step.sizeBytes},
                 step.origin});
            pass.steps.back().companionOf = step.companionOf;
        }
    }

    // The folder renamed in, by the handle kept; without one, by its path
    // while the same folder stands there.
    UniqueFd opened;
    int dir = pass.dir ? pass.dir->get() : -1;
    if (!pass.dir) {
        opened = openFolder(folder);
        struct stat st
        {
        };
        if (!opened.isValid() || ::fstat(opened.get(), &st) != 0)
            outcome.folderProblem =
                QCoreApplication::translate("RenameHistory", "the folder they were renamed in cannot be opened (%1)")
                    .arg(systemError(errno));
        else if (st.st_dev != pass.device || st.st_ino != pass.inode)
            outcome.folderProblem = QCoreApplication::translate(
                "RenameHistory",
                "the folder at this place is no longer the one they were renamed in (it was moved or replaced since)");
        else
            outcome.folderProblem = folderMismatch(opened.get(), pass.folderNoted, ops);
        dir = opened.get();
    } else {
        placeFolder(dir, folder, outcome);
    }
    if (!outcome.folderProblem.isEmpty()) {
        // A folder gone or replaced stays so: the pass leaves the history.
        return outcome;
    }
    // Known from a journal, an item on a drive that numbers items as it
    // meets them is known by its size and times.
    const bool renumbered = pass.fromJournal && driveRenumbersItems(dir);

    // The undo's own journal, written before its first rename: the steps
    // newest first, each from the pass's new name back to its old one.
    std::unique_ptr<PassJournal> journal;
    if (m_store != nullptr && !pass.journalId.isEmpty()) {
        std::vector<JournalStep> plan;
        plan.reserve(pass.steps.size());
        for (auto step = pass.steps.rbegin(); step != pass.steps.rend(); ++step) {
            plan.push_back({step->after, step->before, step->identity.inode, step->identity.modifiedNs,
                            step->identity.changedNs, step->identity.listedNs, step->origin, step->identity.bornNs});
            plan.back().sizeBytes = step->identity.sizeBytes;
            plan.back().companionOf = step->companionOf;
        }
        QByteArray undoId;
        QString error;
        journal = m_store->start(JournalKind::Undo, folder, dir, std::move(plan), pass.journalId, &undoId, &error, ops);
        if (!journal) {
            outcome.folderProblem =
                QCoreApplication::translate("RenameHistory", "the journal of the undo cannot be written: %1")
                    .arg(error);
            putBack(std::move(pass));
            return outcome;
        }
    }
    std::vector<bool> renamedBack(pass.steps.size(), false);
    const std::size_t planSize = pass.steps.size();

    // Renames the item of a step from its name after the pass to its name
    // before (back), or again the other way; the item is known by identity,
    // which follows it. Gives why it could not, or nothing.
    const auto renameStep = [&](std::size_t at, bool back, EntryIdentity &identity) -> QString {
        const RenameStep &step = pass.steps[at];
        const QByteArray &fromRaw = back ? step.after : step.before;
        const QByteArray &toRaw = back ? step.before : step.after;
        // Names are read as the list reads them: a leading U+FEFF stays, so
        // the item gets back the very bytes it had.
        QString from;
        static_cast<void>(decodeFileName(fromRaw, &from));
        QString to;
        if (!decodeFileName(toRaw, &to))
            return QCoreApplication::translate("RenameHistory",
                                               "Its former name cannot be written from the sheet's text");
        FolderEntry item(fromRaw, from, false, RenameBlock::None, identity);
        const auto planStep = static_cast<std::uint32_t>(planSize - 1 - at);
        const auto note = [&journal, planStep](const QByteArray &temporary) {
            return journal ? journal->noteTemporary(planStep, temporary) : QString();
        };
        const QString error = renameItem(dir, item, to, ops, IdentityCheck::Lstat, note).error;
        if (error.isEmpty())
            identity = item.identity();
        return error;
    };
    const auto shownName = [](const QByteArray &name) {
        QString text;
        static_cast<void>(decodeFileName(name, &text));
        return text;
    };

    std::size_t left = pass.steps.size();
    int handled = 0;
    while (left > 0) {
        if (carryOn && !carryOn(handled))
            break;
        if (journal)
            journal->noteHandled(static_cast<std::uint32_t>(handled));
        // The group of the newest step not handled: the steps before it of
        // the same group stand next to it.
        const RenameStep &newest = pass.steps[left - 1];
        const std::uint32_t group = stepGroup(newest.origin, newest.companionOf);
        std::size_t first = left - 1;
        while (first > 0 && stepGroup(pass.steps[first - 1].origin, pass.steps[first - 1].companionOf) == group)
            --first;

        struct Back
        {
            std::size_t at;
            EntryIdentity identity; // as it stands under its old name
        };
        std::vector<Back> back;
        QString failure;
        for (std::size_t at = left; at-- > first;) {
            const RenameStep &step = pass.steps[at];
            // A journal knows the item from before its rename, which may
            // have moved its change time; only the item it noted is renamed
            // back, and one it names by no number is none.
            EntryIdentity identity = step.identity;
            QString error;
            if (pass.fromJournal && identity.inode == 0) {
                error = QCoreApplication::translate("RenameHistory", "its journal does not say which item it is");
            } else if (pass.fromJournal) {
                identity.renumbered = renumbered && identity.modifiedNs != 0;
                const ItemAtName look = lookForItem(dir, step.after, identity, ops);
                identity = look.now;
                if (look.look == ItemLook::Other)
                    error = QCoreApplication::translate("RenameItem", "The item has changed since the folder was read");
                else if (look.look == ItemLook::Absent)
                    error = QCoreApplication::translate("RenameItem", "The item is no longer in the folder");
                else if (look.look == ItemLook::Unknown)
                    error = systemError(look.error);
            }
            if (error.isEmpty())
                error = renameStep(at, true, identity);
            if (!error.isEmpty()) {
                failure = shownName(step.after) + QStringLiteral(": ") + error;
                break;
            }
            back.push_back({at, identity});
        }
        handled = static_cast<int>(planSize - first);
        const bool alone = left - first == 1;
        left = first;
        if (failure.isEmpty()) {
            for (const Back &member : back) {
                renamedBack[planSize - 1 - member.at] = true;
                outcome.undone.push_back(pass.steps[member.at]);
            }
            continue;
        }
        if (alone) {
            outcome.failures.append(failure);
            continue;
        }
        // A group goes back whole or not at all: the files already renamed
        // back go forward again, newest first.
        QStringList forwardAgain;
        QStringList stays;
        for (auto member = back.rbegin(); member != back.rend(); ++member) {
            const RenameStep &step = pass.steps[member->at];
            const QString error = renameStep(member->at, false, member->identity);
            if (error.isEmpty()) {
                forwardAgain.append(shownName(step.after));
                continue;
            }
            stays.append(QCoreApplication::translate("RenameHistory", "%1 stays %2 (%3)")
                             .arg(shownName(step.after), shownName(step.before), error));
            renamedBack[planSize - 1 - member->at] = true;
            outcome.undone.push_back(step);
        }
        if (!stays.isEmpty())
            failure = QCoreApplication::translate("RenameHistory", "%1; its group is left split: %2")
                          .arg(failure, stays.join(QStringLiteral(", ")));
        else if (!forwardAgain.isEmpty())
            failure = QCoreApplication::translate(
                          "RenameHistory",
                          "%1; so the files of its group already renamed back were renamed forward again: %2")
                          .arg(failure, forwardAgain.join(QStringLiteral(", ")));
        else
            failure =
                QCoreApplication::translate("RenameHistory", "%1; so the files of its group were left as they are")
                    .arg(failure);
        outcome.failures.append(failure);
    }
    if (journal) {
        const QString error = journal->finish({JournalEndKind::Ran, static_cast<std::uint32_t>(handled), renamedBack});
        if (!error.isEmpty())
            outcome.failures.append(
                QCoreApplication::translate("RenameHistory", "the end of the undo's journal cannot be written (%1)")
                    .arg(error));
    }
    if (left > 0) {
        pass.steps.resize(left);
        pass.size = static_cast<int>(left);
        putBack(std::move(pass));
    }
    return outcome;
}

QString renamedBackStatusText(const UndoOutcome &outcome)
{
    QString text = !outcome.undone.empty()
        ? QCoreApplication::translate("RenameHistory", "%n Files Renamed Back", nullptr, int(outcome.undone.size()))
        : QCoreApplication::translate("RenameHistory", "No Files Renamed Back");
    if (!outcome.folderProblem.isEmpty())
        return text + QStringLiteral(": ") + outcome.folderProblem;
    if (outcome.movedAway) {
        text += outcome.movedTo.isEmpty() ? u' ' +
                QCoreApplication::translate("RenameHistory",
                                            "in the folder they were renamed in, which has been moved since")
                                          : u' ' +
                QCoreApplication::translate("RenameHistory", "in %1: the folder was moved there since the rename")
                    .arg(outcome.movedTo);
    }
    if (!outcome.failures.isEmpty())
        text += QStringLiteral(" · ") +
            QCoreApplication::translate("RenameHistory", "%n failed (%1)", nullptr, int(outcome.failures.size()))
                .arg(outcome.failures.join(QStringLiteral("; ")));
    return text;
}

QString undoRenameToolTip(int files)
{
    return files == 1 ? QCoreApplication::translate("RenameHistory", "Undo renaming 1 file")
                      : QCoreApplication::translate("RenameHistory", "Undo renaming %n files", nullptr, files);
}
