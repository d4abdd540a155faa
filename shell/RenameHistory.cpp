/*
 * Keeps, for each folder shown, a list of rename passes that can be undone, oldest first, and
 * undoes one of them on request. Passes enter the list when record() notes them or when
 * loadFromJournals() finds them still standing in the journals, which it reads once per folder. An
 * undo takes its pass out of the list, settles which of the pass's folders it can work in, starts
 * a journal of its own where the pass has one, and then goes back group by group from the newest
 * step. Steps not reached when the caller stops it return to the list at the pass's old place. The
 * functions at the end word the result for the user.
 */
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

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

UniqueFd openFolder(const QString &folder)
{
    // O_DIRECTORY makes the open fail on anything but a folder. On failure the handle is not valid
    // and errno still holds the reason, which undo() reads for its message.
    return UniqueFd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool sameFolder(const struct stat &a, const struct stat &b)
{
    // Inode numbers are unique only within one device, so both numbers have to agree.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where the folder open as fd stands now, as the kernel knows it; empty
// where that cannot be told.
QByteArray pathOfHandle(int fd)
{
    char path[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    // readlink() adds no terminating zero and cuts a long path without telling. A result that
    // fills the buffer may therefore be cut, and counts as unknown just as an error does.
    const ssize_t size = ::readlink(link.constData(), path, sizeof(path));
    return size > 0 && size < static_cast<ssize_t>(sizeof(path)) ? QByteArray(path, size) : QByteArray();
}

QByteArray canonicalPath(const QString &path)
{
    char resolved[PATH_MAX];
    // Symbolic links are resolved because the kernel's path for a handle has none; without this a
    // folder shown through a link would never compare equal.
    return ::realpath(QFile::encodeName(path).constData(), resolved) != nullptr ? QByteArray(resolved) : QByteArray();
}

// Where a folder the pass renamed in stands, against the path it was shown
// under.
struct FolderPlace
{
    QString problem; // why no step can be tried in it
    bool movedAway = false;
    QString movedTo;
};

// Has three results: neither field set, the folder stands where it was shown; problem set, nothing
// can be done in it; movedAway set, it stands elsewhere but the handle still reaches it, so the
// undo goes on.
FolderPlace placeFolder(int dir, const QString &folder)
{
    FolderPlace place;
    struct stat handle
    {
    };
    if (::fstat(dir, &handle) != 0) {
        place.problem = systemError(errno);
        return place;
    }
    struct stat atPath
    {
    };
    // stat() follows symbolic links, so a folder shown through a link still counts as being in its
    // place.
    if (::stat(QFile::encodeName(folder).constData(), &atPath) == 0 && sameFolder(atPath, handle))
        return place;
    // Empty means the path could not be told, and canonicalPath() uses the same sign. The test
    // below asks for a known path first, or two failures would pass for the same place.
    const QByteArray now = pathOfHandle(dir);
    // Some file systems number folders afresh: the same place is the same folder.
    if (!now.isEmpty() && now == canonicalPath(folder))
        return place;
    // The kernel adds this ending to the path of a removed folder, but a living folder may bear
    // such a name too. The link count of zero is what tells them apart.
    if (handle.st_nlink == 0 && now.endsWith(" (deleted)")) {
        place.problem = QCoreApplication::translate(
            "RenameHistory", "the folder they were renamed in has been deleted since the rename");
        return place;
    }
    place.movedAway = true;
    // Stays empty when the new place could not be told; renamedBackStatusText() has a wording for
    // that case.
    place.movedTo = QFile::decodeName(now);
    return place;
}

} // namespace

RenameHistory::RenameHistory() = default;
RenameHistory::~RenameHistory() = default;

// The form for a pass in a single folder. Steps name their folder by its index in the list, so
// every step given here must have folder index 0.
void RenameHistory::record(const QString &folder, int folderFd, std::vector<RenameStep> steps,
                           const QByteArray &journalId)
{
    record({{folder, folderFd}}, std::move(steps), journalId);
}

void RenameHistory::record(const std::vector<PassFolder> &folders, std::vector<RenameStep> steps,
                           const QByteArray &journalId)
{
    if (steps.empty() || folders.empty())
        return;
    // The first folder's path is the key the pass is kept under, so a pass that renamed in A and
    // then B is found under A only.
    const QString &shown = folders.front().path;
    // The passes of the journals come first, without the one noted here.
    loadFromJournals(shown);
    // The pass noted here replaces its twin from the journals, as it brings its steps and folder
    // handles with it. The check for an empty id matters: passes recorded without a journal all
    // have an empty one and would all be erased.
    if (!journalId.isEmpty())
        std::erase_if(m_passes[shown], [&journalId](const Pass &pass) { return pass.journalId == journalId; });
    Pass pass;
    // The size is taken before the steps are moved away in the next line.
    pass.size = static_cast<int>(steps.size());
    pass.steps = std::move(steps);
    pass.journalId = journalId;
    std::vector<Pass> &passes = m_passes[shown];
    for (const PassFolder &opened : folders) {
        Folder folder;
        folder.path = opened.path;
        struct stat st
        {
        };
        if (::fstat(opened.fd, &st) == 0) {
            folder.device = st.st_dev;
            folder.inode = st.st_ino;
        }
        // Where the full identity cannot be read, device and inode stand in for it, so that undo()
        // still has something to compare a reopened folder with.
        if (Result<FolderIdentity> noted = folderIdentity(opened.fd))
            folder.noted = std::move(*noted);
        else
            folder.noted = FolderIdentity{folder.device, folder.inode, {}, 0};
        // Passes in the same folder share one handle.
        if (!passes.empty()) {
            // Only the newest pass is searched for a handle to share. One that was loaded from a
            // journal, or whose handles were dropped, has none to give.
            for (const Folder &known : passes.back().folders) {
                if (known.dir && known.device == folder.device && known.inode == folder.inode) {
                    folder.dir = known.dir;
                    break;
                }
            }
        }
        if (!folder.dir) {
            // The caller keeps its own descriptor and may close it; the pass holds a duplicate. If
            // duplicating fails, dir stays null and undo() opens the folder by its path instead.
            UniqueFd dir(::fcntl(opened.fd, F_DUPFD_CLOEXEC, 0));
            if (dir.isValid())
                folder.dir = std::make_shared<const UniqueFd>(std::move(dir));
        }
        pass.folders.push_back(std::move(folder));
    }
    passes.push_back(std::move(pass));
    showingFolder(shown);
}

// Keeps open handles only for the folder on show. Passes of the folder left behind stay in the
// history, but from then on undo() must open their folders by path and check that they are the
// same ones. A shared handle closes when the last pass holding it lets go.
void RenameHistory::showingFolder(const QString &folder)
{
    loadFromJournals(folder);
    if (folder == m_shownFolder)
        return;
    const auto passes = m_passes.find(std::exchange(m_shownFolder, folder));
    if (passes == m_passes.end())
        return;
    for (Pass &pass : *passes) {
        for (Folder &renamedIn : pass.folders)
            renamedIn.dir.reset();
    }
}

int RenameHistory::lastPassSize(const QString &folder) const
{
    const auto passes = m_passes.constFind(folder);
    if (passes == m_passes.constEnd() || passes->empty())
        return 0;
    // The stored size is used, not the number of steps, because a pass from a journal has no steps
    // in memory until it is undone.
    return passes->back().size;
}

void RenameHistory::forgetFolder(const QString &folder)
{
    m_passes.remove(folder);
    // Dropping the mark as well lets the next loadFromJournals() read the journals again; with it
    // left in place the folder's history would stay empty of them.
    m_loaded.remove(folder);
}

void RenameHistory::loadFromJournals(const QString &folder)
{
    // Without a store the folder is not marked as loaded, so its journals are still read once a
    // store is there.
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
        // Takes a journal only under the first folder it renamed in, to match the key used by
        // record(), and only while some of its steps still stand. Paths are compared as stored
        // bytes.
        if (digest.header.folders.empty() || digest.header.folders.front().path != path || standing->standing == 0 ||
            (standing->state != PassState::Standing && standing->state != PassState::PartlyUndone))
            continue;
        Pass pass;
        for (std::size_t index = 0; index < digest.header.folders.size(); ++index) {
            const JournalFolder &noted = digest.header.folders[index];
            Folder renamedIn;
            renamedIn.path = QFile::decodeName(noted.path);
            renamedIn.device = static_cast<dev_t>(noted.identity.device);
            renamedIn.inode = static_cast<ino_t>(noted.identity.inode);
            renamedIn.noted = folderIdentityOf(digest.header, index);
            pass.folders.push_back(std::move(renamedIn));
        }
        pass.journalId = digest.id;
        // The steps are left out here and read by undo() when they are needed; until then the size
        // comes from the count of standing steps.
        pass.fromJournal = true;
        pass.size = standing->standing;
        loaded.push_back(std::move(pass));
    }
    // Passes already held go after the loaded ones, so that the last in the list stays the one
    // undoLast() takes.
    std::vector<Pass> &passes = m_passes[folder];
    for (Pass &pass : passes)
        loaded.push_back(std::move(pass));
    passes = std::move(loaded);
}

UndoOutcome RenameHistory::undoLast(const QString &folder, const std::function<bool(int handled)> &carryOn,
                                    const FsOps &ops)
{
    const auto passes = m_passes.find(folder);
    // The test for an empty list also guards the index below, since size() - 1 would wrap around
    // at zero. The journals are not read here: only passes already in the history count.
    if (passes == m_passes.end() || passes->empty())
        return {};
    return undo(folder, passes->size() - 1, carryOn, ops);
}

UndoOutcome RenameHistory::undoPass(const QString &folder, const QByteArray &journalId,
                                    const std::function<bool(int handled)> &carryOn, const FsOps &ops)
{
    // Reads the journals first, so a pass can be found by its id even if its folder has not been
    // shown yet.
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

// Takes the pass out of the list before anything else. It comes back whole if its journal cannot
// be read or the undo's journal cannot be started, and with its remaining steps if carryOn stops
// the undo. Steps that were tried and failed do not come back.
UndoOutcome RenameHistory::undo(const QString &folder, std::size_t index,
                                const std::function<bool(int handled)> &carryOn, const FsOps &ops)
{
    UndoOutcome outcome;
    std::vector<Pass> &passes = m_passes[folder];
    Pass pass = std::move(passes[index]);
    passes.erase(passes.begin() + static_cast<std::ptrdiff_t>(index));
    // Whatever stops the undo before its first step puts the pass back.
    const auto putBack = [&](Pass &&kept) {
        // The list is looked up afresh and the index held within its size, so the pass goes in at
        // a valid place even if the list has become shorter in the meantime.
        std::vector<Pass> &now = m_passes[folder];
        now.insert(now.begin() + static_cast<std::ptrdiff_t>(std::min(index, now.size())), std::move(kept));
    };

    // A pass from a journal that was stopped part way has its remaining steps in memory already
    // and is not read again.
    if (pass.fromJournal && pass.steps.empty()) {
        const Result<std::vector<JournalStep>> standing = m_store->standingStepsOf(pass.journalId);
        if (!standing) {
            outcome.folderProblem =
                QCoreApplication::translate("RenameHistory", "their journal cannot be read (%1)").arg(standing.error());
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
            pass.steps.back().folder = step.folder;
        }
    }

    // Each folder renamed in, by the handle kept; without one, by its path
    // while the same folder stands there.
    struct Opened
    {
        // Owns the descriptor only where the folder is opened here. dir merely borrows, either
        // from this or from the handle the pass keeps, so both must outlive the renames.
        UniqueFd opened;
        int dir = -1;
        QString problem;
        bool renumbered = false;
    };
    std::vector<Opened> dirs(pass.folders.size());
    bool anyOpen = false;
    for (std::size_t at = 0; at < pass.folders.size(); ++at) {
        const Folder &renamedIn = pass.folders[at];
        Opened &open = dirs[at];
        if (!renamedIn.dir) {
            // A path alone does not prove it is the same folder. Device and inode are compared
            // first, then folderMatches() checks the fuller identity, since another drive may bear
            // the same numbers.
            open.opened = openFolder(renamedIn.path);
            struct stat st
            {
            };
            if (!open.opened.isValid() || ::fstat(open.opened.get(), &st) != 0)
                open.problem = QCoreApplication::translate("RenameHistory",
                                                           "the folder they were renamed in cannot be opened (%1)")
                                   .arg(systemError(errno));
            else if (st.st_dev != renamedIn.device || st.st_ino != renamedIn.inode)
                open.problem = QCoreApplication::translate("RenameHistory",
                                                           "the folder at this place is no longer the one they were "
                                                           "renamed in (it was moved or replaced since)");
            else if (const Done matches = folderMatches(open.opened.get(), renamedIn.noted, ops); !matches)
                open.problem = matches.error();
            // Set even where the folder was refused, so problem has to be checked before dir is
            // used.
            open.dir = open.opened.get();
        } else {
            open.dir = renamedIn.dir->get();
            const FolderPlace place = placeFolder(open.dir, renamedIn.path);
            open.problem = place.problem;
            // The outcome has room for one new place, so the first moved folder is the one told.
            if (place.movedAway && !outcome.movedAway) {
                outcome.movedAway = true;
                outcome.movedTo = place.movedTo;
            }
        }
        // Known from a journal, an item on a drive that numbers items as it
        // meets them is known by its size and times.
        if (open.problem.isEmpty())
            open.renumbered = pass.fromJournal && driveRenumbersItems(open.dir);
        anyOpen = anyOpen || open.problem.isEmpty();
    }
    if (!anyOpen) {
        // A folder gone or replaced stays so: the pass leaves the history.
        outcome.folderProblem = dirs.front().problem;
        outcome.movedAway = false;
        outcome.movedTo.clear();
        return outcome;
    }
    // The undo's own journal, written before its first rename: the steps
    // newest first, each from the pass's new name back to its old one, in
    // the folders that are there.
    std::unique_ptr<PassJournal> journal;
    // A pass without a journal, or a history without a store, is undone without one; journal then
    // stays null and each use below checks for that.
    if (m_store != nullptr && !pass.journalId.isEmpty()) {
        std::vector<PassFolder> undoFolders;
        // Maps the pass's folder indexes to those of the undo's journal, which lists usable
        // folders only. With folders A, B, C and B refused, the journal lists A and C and the map
        // is 0, 0, 1; B's entry is never used because its steps are skipped.
        std::vector<std::uint32_t> undoFolderOf(pass.folders.size(), 0);
        for (std::size_t at = 0; at < pass.folders.size(); ++at) {
            if (!dirs[at].problem.isEmpty())
                continue;
            undoFolderOf[at] = static_cast<std::uint32_t>(undoFolders.size());
            undoFolders.push_back({pass.folders[at].path, dirs[at].dir});
        }
        std::vector<JournalStep> plan;
        plan.reserve(pass.steps.size());
        for (auto step = pass.steps.rbegin(); step != pass.steps.rend(); ++step) {
            if (!dirs[step->folder].problem.isEmpty())
                continue;
            plan.push_back({step->after, step->before, step->identity.inode, step->identity.modifiedNs,
                            step->identity.changedNs, step->identity.listedNs, step->origin, step->identity.bornNs});
            plan.back().sizeBytes = step->identity.sizeBytes;
            plan.back().companionOf = step->companionOf;
            plan.back().folder = undoFolderOf[step->folder];
        }
        Result<std::unique_ptr<PassJournal>> started =
            m_store->start(JournalKind::Undo, undoFolders, std::move(plan), pass.journalId, ops);
        if (!started) {
            outcome.folderProblem =
                QCoreApplication::translate("RenameHistory", "the journal of the undo cannot be written: %1")
                    .arg(started.error());
            putBack(std::move(pass));
            return outcome;
        }
        journal = std::move(*started);
    }
    // The steps in a folder that is not there are not tried (nor written in
    // the undo's journal): each is told with its folder's reason.
    if (std::any_of(dirs.begin(), dirs.end(), [](const Opened &open) { return !open.problem.isEmpty(); })) {
        for (const RenameStep &step : pass.steps) {
            if (const QString &problem = dirs[step.folder].problem; !problem.isEmpty()) {
                QString text;
                // The name after the pass is shown, as that is the one the item was left under.
                static_cast<void>(decodeFileName(step.after, &text));
                outcome.failures.append(text + QStringLiteral(": ") + problem);
            }
        }
        // The plan above left out the same steps. Removing them here keeps both lists the same
        // length, which the conversion between their indexes relies on.
        std::erase_if(pass.steps, [&dirs](const RenameStep &step) { return !dirs[step.folder].problem.isEmpty(); });
    }

    // In the order of the undo's plan, newest step first, and not in the order of pass.steps. With
    // five steps, step 4 has entry 0 and step 0 has entry 4: planSize - 1 - at.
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
        // A failed decoding is let pass here because the raw bytes go along in the entry. The
        // target name is handed over as text only, so for it a failure ends the step.
        static_cast<void>(decodeFileName(fromRaw, &from));
        QString to;
        if (!decodeFileName(toRaw, &to))
            return QCoreApplication::translate("RenameHistory",
                                               "Its former name cannot be written from the sheet's text");
        FolderEntry item(fromRaw, from, false, RenameBlock::None, identity);
        const auto planStep = static_cast<std::uint32_t>(planSize - 1 - at);
        // Lets renameItem() have a temporary name written to the undo's journal under this step's
        // place in the plan. It returns the reason if that fails, and nothing where there is no
        // journal.
        const auto note = [&journal, planStep](const QByteArray &temporary) {
            return journal ? journal->noteTemporary(planStep, temporary).error() : QString();
        };
        const QString error = renameItem(dirs[step.folder].dir, item, to, ops, IdentityCheck::Lstat, note).error;
        // The identity is brought up to date only on success, so a later rename of the same item
        // in the other direction knows it as it now stands.
        if (error.isEmpty())
            identity = item.identity();
        return error;
    };
    const auto shownName = [](const QByteArray &name) {
        QString text;
        static_cast<void>(decodeFileName(name, &text));
        return text;
    };

    // Steps below this index are still to be handled. It only moves down, by a whole group at a
    // time.
    std::size_t left = pass.steps.size();
    int handled = 0;
    while (left > 0) {
        // Asked between groups and never within one, so stopping here cannot leave a group half
        // renamed back.
        if (carryOn && !carryOn(handled))
            break;
        if (journal)
            journal->noteHandled(static_cast<std::uint32_t>(handled));
        // The group of the newest step not handled: the steps before it of
        // the same group stand next to it.
        const RenameStep &newest = pass.steps[left - 1];
        const std::uint32_t group = stepGroup(newest.origin, newest.companionOf);
        // Finds where the group begins. If steps 0 and 1 are one group and 2 to 4 another, left is
        // 5 and first goes from 4 down to 2; the group is steps 2 to 4 and handled becomes 3.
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
        // Runs from left - 1 down to first, both included, and stops at the first failure.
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
                // Size and times can stand in for the item's number only if a modification time
                // was noted, so a step without one is still matched by number.
                identity.renumbered = dirs[step.folder].renumbered && identity.modifiedNs != 0;
                // The identity found on the disk replaces the journal's for the rename that
                // follows. A pass recorded in this run skips this look and goes by the identity in
                // its step.
                const ItemAtName look = lookForItem(dirs[step.folder].dir, step.after, identity, ops);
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
        // Counts the whole group, whether or not it could be renamed back.
        handled = static_cast<int>(planSize - first);
        // Must be worked out before left is lowered in the next line, or the difference would be
        // zero.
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
        // back holds the steps in the order they were renamed back, so going from its end takes
        // the latest first. If 4 and 3 went back and 2 failed, 3 goes forward before 4. That order
        // clears a name that step 3 took after step 4 had freed it.
        for (auto member = back.rbegin(); member != back.rend(); ++member) {
            const RenameStep &step = pass.steps[member->at];
            const QString error = renameStep(member->at, false, member->identity);
            if (error.isEmpty()) {
                forwardAgain.append(shownName(step.after));
                continue;
            }
            stays.append(QCoreApplication::translate("RenameHistory", "%1 stays %2 (%3)")
                             .arg(shownName(step.after), shownName(step.before), error));
            // An item that could not go forward again stands under its old name, so the journal
            // and the outcome both count it as undone although its group failed.
            renamedBack[planSize - 1 - member->at] = true;
            outcome.undone.push_back(step);
        }
        // The texts are filled in by one arg() call each; in chained calls a file name containing
        // %2 would be taken for a place to fill.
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
    // Also written when carryOn stopped the undo, with the steps handled so far. If it cannot be
    // written, the renames stand and the failure is only told.
    if (journal) {
        if (const Done written =
                journal->finish({JournalEndKind::Ran, static_cast<std::uint32_t>(handled), renamedBack});
            !written)
            outcome.failures.append(
                QCoreApplication::translate("RenameHistory", "the end of the undo's journal cannot be written (%1)")
                    .arg(written.error()));
    }
    // Reached with steps left only when carryOn said stop. Of ten steps with four handled, steps 0
    // to 5 are kept and the size becomes 6, so the next undo goes on from step 5.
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
    // With a folder problem no step was tried, so there is nothing more to tell after the reason.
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
    // The number is that of the messages; a group that failed has one message, however many files
    // are in it.
    if (!outcome.failures.isEmpty())
        text += QStringLiteral(" · ") +
            QCoreApplication::translate("RenameHistory", "%n failed (%1)", nullptr, int(outcome.failures.size()))
                .arg(outcome.failures.join(QStringLiteral("; ")));
    return text;
}

QString undoRenameToolTip(int files)
{
    // One file has a wording of its own, so the text reads correctly even when no translation
    // supplies plural forms.
    return files == 1 ? QCoreApplication::translate("RenameHistory", "Undo renaming 1 file")
                      : QCoreApplication::translate("RenameHistory", "Undo renaming %n files", nullptr, files);
}
