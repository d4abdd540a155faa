/*
 * Works out how far a rename pass got when its journal has no end, then finishes it, undoes it or
 * leaves it, as chosen. examine opens the journal's folders and looks for the item of each step
 * under its names; m_places keeps the findings, one for each step in the journal's order. apply
 * takes the journal's lock, reads journal and disk again, moves the items while keeping m_places
 * in line with the disk, mends split groups, and writes the End record from the places. The
 * functions at the end put the stopped pass and its outcome into words.
 */
#include "shell/PassRecovery.h"
#include "shell/FolderReader.h"

#include "core/SheetLine.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/SystemError.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// renumbered: whether the folder's drive numbers items as it meets them.
EntryIdentity identityOf(const JournalStep &step, bool renumbered)
{
    // The last field is set only where the drive renumbers and the step has a modification time; a
    // time of 0 leaves it off even on such a drive.
    return {step.inode,
            step.modifiedNs,
            step.changedNs,
            step.listedNs,
            step.bornNs,
            step.sizeBytes,
            renumbered && step.modifiedNs != 0};
}

// The status change time of the item under name; nothing where it cannot be looked at.
std::optional<std::int64_t> changeTimeOf(int dirFd, const QByteArray &name, const FsOps &ops)
{
    struct statx now
    {
    };
    // The call can succeed without filling in the time, which only the mask tells. A link is
    // looked at itself, not its target, and a network file system is asked for fresh values.
    if (ops.statx(dirFd, name.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_CTIME, &now) != 0 ||
        (now.stx_mask & STATX_CTIME) == 0)
        return std::nullopt;
    // Seconds and nanoseconds become one number to compare with the journal's: 5 s and 20 ns give
    // 5000000020.
    return static_cast<std::int64_t>(now.stx_ctime.tv_sec) * 1000000000 + now.stx_ctime.tv_nsec;
}

QString shown(const QByteArray &name)
{
    QString text;
    // Bytes that are no valid text come out as replacement characters, so this form is for
    // messages and not for finding or renaming a file.
    return decodeFileName(name, &text) ? text : QString::fromUtf8(name);
}

// The names the folder holds, exactly as stored: on a file system that
// ignores case, a look under one spelling finds the item under another.
QSet<QByteArray> namesIn(int dirFd)
{
    QSet<QByteArray> names;
    // Opening "." gives a descriptor with a reading position of its own, which closedir may close
    // while dirFd stays with the caller.
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    // fdopendir takes the descriptor over only when it succeeds, so after a failure it is closed
    // here. The set is then empty, and lookAtStep takes no item of this folder as found.
    if (dir == nullptr) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    while (const dirent *entry = ::readdir(dir))
        names.insert(QByteArray(entry->d_name));
    ::closedir(dir);
    return names;
}

// The groups of a plan (a main file's step and its companions'), each in
// the plan's order with its main file first; steps on their own are left out.
std::vector<std::vector<std::size_t>> groupsOf(const std::vector<JournalStep> &steps)
{
    // The keys are gathered in a pass of their own, because a main file can stand before its
    // companions in the plan and does not itself tell that it has some.
    QHash<std::uint32_t, std::size_t> groupAt; // a group's key, its place among the groups
    for (const JournalStep &step : steps) {
        if (step.companionOf != kNotCompanion && !groupAt.contains(step.companionOf))
            groupAt.insert(step.companionOf, groupAt.size());
    }
    std::vector<std::vector<std::size_t>> groups(static_cast<std::size_t>(groupAt.size()));
    if (groups.empty())
        return groups;
    // In a plan where step 0 is a companion and step 1 its main file, the group comes out as 1, 0;
    // with the main file first it is 0, 1.
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const auto group = groupAt.constFind(stepGroup(steps[index].origin, steps[index].companionOf));
        if (group == groupAt.constEnd())
            continue;
        std::vector<std::size_t> &members = groups[*group];
        // The main file leads, wherever the plan holds it (an undo's plan
        // holds it after its companions).
        if (steps[index].companionOf == kNotCompanion)
            members.insert(members.begin(), index);
        else
            members.push_back(index);
    }
    return groups;
}

} // namespace

Result<PassRecovery> PassRecovery::examine(const JournalStore &store, const QByteArray &id, const FsOps &ops)
{
    // A pass still running has no end in its journal either; only the lock tells it from an
    // interrupted one, so this is asked first.
    if (PassJournal::isHeld(store.fileOf(id)))
        return failure(QCoreApplication::translate("PassRecovery", "another Quillet is working on it"));
    Result<JournalContents> journal = store.read(id);
    if (!journal)
        return failure(journal.error());
    if (journal->end)
        return failure(QCoreApplication::translate("PassRecovery", "it is complete"));
    PassRecovery recovery;
    recovery.m_journal = std::move(*journal);
    const JournalHeader &header = recovery.m_journal.header;
    bool anyOpen = false;
    // Each folder of the header gets its entry in m_folders, even one that cannot be used, because
    // a step's folder number indexes both lists.
    for (std::size_t index = 0; index < header.folders.size(); ++index) {
        const QByteArray &path = header.folders[index].path;
        Folder folder;
        folder.dir = UniqueFd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.dir.isValid()) {
            folder.problem = QCoreApplication::translate("PassRecovery", "its folder %1 cannot be opened (%2)")
                                 .arg(QFile::decodeName(path), systemError(errno));
        } else if (const Done matches = folderMatches(folder.dir.get(), folderIdentityOf(header, index), ops);
                   !matches) {
            folder.problem = QStringLiteral("%1 (%2)").arg(matches.error(), QFile::decodeName(path));
            // With the descriptor gone, the steps in this folder are given its problem as their
            // reason, and nothing is renamed in a folder that is not the one the pass worked in.
            folder.dir.reset();
        } else {
            folder.renumbered = driveRenumbersItems(folder.dir.get());
            anyOpen = true;
        }
        recovery.m_folders.push_back(std::move(folder));
    }
    // One usable folder is enough to go on; only when none is left does the first folder's problem
    // become the answer.
    if (!anyOpen)
        return failure(recovery.m_folders.front().problem);
    recovery.lookAtSteps(ops);
    return recovery;
}

QStringList PassRecovery::folders() const
{
    QStringList paths;
    for (const JournalFolder &folder : m_journal.header.folders)
        paths.append(QFile::decodeName(folder.path));
    return paths;
}

int PassRecovery::doneCount() const
{
    int done = 0;
    // An item under both names counts as done here, since its new name exists already.
    for (const StepPlace &place : m_places)
        done += place.place == Place::After || place.place == Place::BothNames ? 1 : 0;
    return done;
}

void PassRecovery::lookAtSteps(const FsOps &ops)
{
    m_places.clear();
    m_places.reserve(m_journal.steps.size());
    // The names of a folder are read once for all its steps. Closed folders get an empty set, so
    // that the sets keep the folders' numbering.
    std::vector<QSet<QByteArray>> names;
    names.reserve(m_folders.size());
    for (const Folder &folder : m_folders)
        names.push_back(folder.dir.isValid() ? namesIn(folder.dir.get()) : QSet<QByteArray>());
    for (std::size_t step = 0; step < m_journal.steps.size(); ++step)
        m_places.push_back(lookAtStep(step, names[m_journal.steps[step].folder], ops));
}

// Finds where the item of one step stands now. The order of the tests decides: both names at once,
// then a changed item under the old name, then either name, and the temporary names last. Where
// the item is not found, place is returned with the reason in why.
PassRecovery::StepPlace PassRecovery::lookAtStep(std::size_t index, const QSet<QByteArray> &names,
                                                 const FsOps &ops) const
{
    const JournalStep &step = m_journal.steps[index];
    const Folder &folder = m_folders[step.folder];
    StepPlace place;
    if (!folder.dir.isValid()) {
        place.why = folder.problem;
        return place;
    }
    const int dir = folder.dir.get();
    const EntryIdentity identity = identityOf(step, folder.renumbered);
    // An item known by its name alone could be anything under that name.
    if (identity.inode == 0) {
        place.why = QCoreApplication::translate("PassRecovery", "its journal does not say which item it is");
        return place;
    }
    const auto look = [&](const QByteArray &name) {
        // With Photo.jpg stored and photo.jpg as the new name, a drive that ignores case finds the
        // item under both. Only the stored spelling stays Same, so the step reads as not renamed
        // yet and not as an item with two names.
        ItemAtName found = lookForItem(dir, name, identity, ops);
        if (found.look == ItemLook::Same && !names.contains(name))
            found.look = ItemLook::Other; // found under another spelling of the name
        return found;
    };
    const ItemAtName after = look(step.after);
    const ItemAtName before = look(step.before);
    // This comes first because the tests below count on at most one of the names being Same.
    if (after.look == ItemLook::Same && before.look == ItemLook::Same) {
        place.place = Place::BothNames;
        place.now = after.now;
        return place;
    }
    // Not renamed yet, the item keeps the change time it had as the pass
    // began: an item made anew under its number (behind a FUSE mount, where
    // no birth time tells) has another.
    if (before.look == ItemLook::Same && after.look != ItemLook::Same && step.changedAtStartNs != 0 &&
        changeTimeOf(dir, step.before, ops) != step.changedAtStartNs) {
        // An item whose change time cannot be read ends here as well, since an empty optional
        // differs from any number.
        place.why =
            QCoreApplication::translate("PassRecovery", "the item under its name has changed since the pass began");
        return place;
    }
    if (after.look == ItemLook::Same || before.look == ItemLook::Same) {
        place.place = after.look == ItemLook::Same ? Place::After : Place::Before;
        place.now = after.look == ItemLook::Same ? after.now : before.now;
        return place;
    }
    // A step can have more than one temporary name noted, so the search runs from the last note
    // back to the first.
    for (auto temporary = m_journal.temporaries.rbegin(); temporary != m_journal.temporaries.rend(); ++temporary) {
        if (temporary->first != index)
            continue;
        const ItemAtName atTemporary = look(temporary->second);
        if (atTemporary.look == ItemLook::Same) {
            place.place = Place::Temporary;
            place.temporary = temporary->second;
            place.now = atTemporary.now;
            return place;
        }
    }
    // A look that failed is told before another item is, because the item may still be there
    // unseen.
    if (after.look == ItemLook::Unknown || before.look == ItemLook::Unknown)
        place.why = systemError(after.look == ItemLook::Unknown ? after.error : before.error);
    else if (after.look == ItemLook::Other || before.look == ItemLook::Other)
        place.why = QCoreApplication::translate(
            "PassRecovery", "another item stands under its name, and the item itself is under neither");
    else
        place.why = QCoreApplication::translate("PassRecovery", "it is under neither of its names");
    return place;
}

PassRecovery::Outcome PassRecovery::apply(const JournalStore &store, Choice choice, const FsOps &ops)
{
    Outcome outcome;
    outcome.choice = choice;
    outcome.total = stepCount();
    // Held now: read again, since another Quillet may have settled it
    // while the question was up.
    const auto reopened = [&]() -> Result<std::pair<std::unique_ptr<PassJournal>, JournalContents>> {
        // The lock is taken before the journal is read, so that no other holder can add to it
        // between the reading and the cut.
        Result<std::unique_ptr<PassJournal>> held = PassJournal::reopen(store.fileOf(m_journal.header.id), ops);
        if (!held)
            return failure(held.error());
        Result<JournalContents> fresh = store.read(m_journal.header.id);
        if (!fresh)
            return failure(fresh.error());
        if (fresh->end)
            return failure(QCoreApplication::translate("PassRecovery", "it is complete"));
        // The size comes from the reading made under the lock; one from examine could cut off
        // records written since.
        if (const Done cut = (*held)->cutTo(fresh->wholeSize, fresh->header.version); !cut)
            return failure(cut.error());
        return std::make_pair(std::move(*held), std::move(*fresh));
    };
    auto held = reopened();
    // Nothing has been renamed at this point and no end is written, so the pass can be examined
    // again later. The count is the one from the last look.
    if (!held) {
        outcome.error =
            QCoreApplication::translate("PassRecovery", "Its journal cannot be written: %1").arg(held.error());
        outcome.done = doneCount();
        return outcome;
    }
    // Kept until the function returns, so the lock covers all the renames below.
    const std::unique_ptr<PassJournal> journal = std::move(held->first);
    m_journal = std::move(held->second);
    // The disk may have changed while the question was up.
    lookAtSteps(ops);

    // Renames the item of step from one of its names to another; true when it got there.
    const auto move = [&](std::size_t index, const QByteArray &from, const QByteArray &to, bool report) {
        // On success the caller sets place.place, as only it knows which of the names was reached.
        // On failure it changes only where the item got stuck under a temporary name.
        StepPlace &place = m_places[index];
        QString fromText;
        QString toText;
        QString why;
        if (!decodeFileName(from, &fromText) || !decodeFileName(to, &toText)) {
            why = QCoreApplication::translate("PassRecovery", "its name cannot be written as text");
        } else {
            // The item carries the identity found at the last look, so the rename is checked
            // against that item and not just against the name.
            FolderEntry item(from, fromText, false, RenameBlock::None, place.now);
            // The index written down is the step's place in the journal, the number lookAtStep
            // matches the notes by if this run is cut short too.
            const auto note = [&](const QByteArray &temporary) {
                return journal->noteTemporary(static_cast<std::uint32_t>(index), temporary).error();
            };
            const RenameOutcome renamed = renameItem(dirOf(index), item, toText, ops, IdentityCheck::Lstat, note);
            if (renamed.renamed) {
                ++outcome.renamedNow;
                // Mending a group may move the same item again, and has to know it by the identity
                // it has after this rename.
                place.now = item.identity();
                return true;
            }
            why = renamed.error;
            if (!renamed.strandedAs.isEmpty()) {
                place.place = Place::Temporary;
                place.temporary = renamed.strandedAs.toUtf8();
            }
        }
        // A caller with another try to follow passes false, so that a failure is told only when it
        // is the last word.
        if (report)
            outcome.leftAlone.append(shown(from) + QStringLiteral(": ") + why);
        return false;
    };
    // A rename by hard link that stopped half way: the item is under both
    // names; the name given up goes, while it is still the same item and
    // not its last name.
    const auto dropName = [&](std::size_t index, const QByteArray &name) {
        struct stat st
        {
        };
        const int dir = dirOf(index);
        const bool renumbered = m_folders[m_journal.steps[index].folder].renumbered;
        // The disk is asked again right before the unlink, since the finding in m_places may be
        // out of date by now.
        const ItemAtName check = lookForItem(dir, name, identityOf(m_journal.steps[index], renumbered), ops);
        // More than one link means the contents stay reachable under another name. Folders are
        // left out because their link count can be above one without a second name.
        if (check.look == ItemLook::Same && ops.fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            st.st_nlink > 1 && !S_ISDIR(st.st_mode) && ops.unlinkat(dir, name.constData(), 0) == 0)
            return true;
        outcome.leftAlone.append(shown(name) + QStringLiteral(": ") +
                                 QCoreApplication::translate(
                                     "PassRecovery", "the item is also under its other name, and this one cannot go"));
        return false;
    };
    const auto settle = [&](std::size_t index, bool forward) {
        const JournalStep &step = m_journal.steps[index];
        StepPlace &place = m_places[index];
        // Forward aims at the new name, back at the old one; the other name is where the item may
        // still stand.
        const QByteArray &target = forward ? step.after : step.before;
        const QByteArray &other = forward ? step.before : step.after;
        switch (place.place) {
        case Place::Before:
        case Place::After:
            // Nothing is done where the item is at its target already: going forward, After gives
            // true != true and is skipped, while Before gives false != true and is moved.
            if ((place.place == Place::After) != forward && move(index, other, target, true))
                place.place = forward ? Place::After : Place::Before;
            break;
        case Place::Temporary:
            // The wanted name is tried first, without a report. If that fails, the other name is
            // still better than a temporary one, and the second try reads place.temporary afresh,
            // as the first may have changed it.
            if (move(index, place.temporary, target, false))
                place.place = forward ? Place::After : Place::Before;
            else if (move(index, place.temporary, other, true))
                place.place = forward ? Place::Before : Place::After;
            break;
        case Place::BothNames:
            // Dropping the other name leaves the target: going forward the old name goes, going
            // back the new one.
            if (dropName(index, other))
                place.place = forward ? Place::After : Place::Before;
            break;
        case Place::Unknown:
            outcome.leftAlone.append(shown(step.before) + QStringLiteral(" → ") + shown(step.after) +
                                     QStringLiteral(": ") + place.why);
            break;
        }
    };

    const std::size_t steps = m_places.size();
    for (std::size_t i = 0; i < steps; ++i) {
        switch (choice) {
        case Choice::Finish:
            settle(i, true);
            break;
        case Choice::Undo:
            // Undo runs from the last step to the first, since a later step may have taken a name
            // an earlier one freed. After b to c and then a to b, b has to go back to a before c
            // can become b again.
            settle(steps - 1 - i, false);
            break;
        case Choice::LeaveAsIs: {
            // Only an item between its names moves: back to where it was.
            const Place place = m_places[i].place;
            if (place == Place::Temporary || place == Place::BothNames)
                settle(i, false);
            break;
        }
        }
    }

    // A group is renamed all or none. One left split (the pass stopped
    // inside it, or one of its files could not be settled) is brought
    // back whole or, where a file of it cannot go back, on to its end;
    // Finish tries the other way round. Where neither can be done, the
    // group and where its files stand are told.
    for (const std::vector<std::size_t> &members : groupsOf(m_journal.steps)) {
        // A file not found is told on its own; the others are to agree.
        const auto known = [&](std::size_t member) { return m_places[member].place != Place::Unknown; };
        // A file that was not found agrees with either side, so a group with no file found counts
        // as whole and is passed over.
        const auto stands = [&](Place where) {
            return std::all_of(members.begin(), members.end(),
                               [&](std::size_t member) { return !known(member) || m_places[member].place == where; });
        };
        if (stands(Place::Before) || stands(Place::After))
            continue;
        // Mending only renames between the old and the new name, so a file left under a temporary
        // name or under both rules it out for the whole group.
        const bool movable = std::all_of(members.begin(), members.end(), [&](std::size_t member) {
            return !known(member) || m_places[member].place == Place::Before || m_places[member].place == Place::After;
        });
        const JournalStep &main = m_journal.steps[members.front()];
        bool whole = false;
        // Finish gives the order on, back; the other choices give back, on. The second direction
        // is tried only when the first did not make the group whole.
        for (const bool forward : {choice == Choice::Finish, choice != Choice::Finish}) {
            if (!movable || whole)
                break;
            // Taken as reached until a file fails. A failed direction may have moved some files
            // already; the next one goes over the whole group again and so brings those along too.
            whole = true;
            // On: the main file first, as the pass went; back: the newest first.
            for (std::size_t k = 0; k < members.size() && whole; ++k) {
                // Members 4, 5, 6 go on in that order and back as 6, 5, 4.
                const std::size_t member = forward ? members[k] : members[members.size() - 1 - k];
                const JournalStep &step = m_journal.steps[member];
                StepPlace &place = m_places[member];
                if (!known(member) || place.place == (forward ? Place::After : Place::Before))
                    continue;
                // A failure is not reported for the file, as the group is told as split below if
                // the other direction fails too.
                if (place.place == (forward ? Place::Before : Place::After) &&
                    move(member, forward ? step.before : step.after, forward ? step.after : step.before, false))
                    place.place = forward ? Place::After : Place::Before;
                else
                    whole = false;
            }
            if (whole)
                outcome.groupsMadeWhole.append(
                    forward ? QCoreApplication::translate("PassRecovery", "the group of %1 was renamed on to its end")
                                  .arg(shown(main.after))
                            : QCoreApplication::translate("PassRecovery", "the group of %1 was put back whole")
                                  .arg(shown(main.before)));
        }
        if (whole)
            continue;
        // Tells where each file of the group stands now; one under both names is listed under its
        // new one.
        QStringList files;
        for (const std::size_t member : members) {
            const JournalStep &step = m_journal.steps[member];
            const StepPlace &place = m_places[member];
            switch (place.place) {
            case Place::Before:
                files.append(shown(step.before));
                break;
            case Place::After:
            case Place::BothNames:
                files.append(shown(step.after));
                break;
            case Place::Temporary:
                files.append(shown(place.temporary));
                break;
            case Place::Unknown:
                files.append(QCoreApplication::translate("PassRecovery", "%1 (not found)").arg(shown(step.before)));
                break;
            }
        }
        outcome.leftAlone.append(QCoreApplication::translate("PassRecovery", "the group of %1 stays split: %2")
                                     .arg(shown(main.before), files.join(QStringLiteral(", "))));
    }

    JournalEnd end;
    end.kind = choice == Choice::Finish ? JournalEndKind::Finished
        : choice == Choice::Undo        ? JournalEndKind::RolledBack
                                        : JournalEndKind::LeftAsIs;
    end.handled = static_cast<std::uint32_t>(steps);
    end.inEffect.reserve(steps);
    // One flag for each step, in the journal's order. Only an item under its new name alone counts
    // as in effect, so one still under both names does not, unlike in doneCount.
    for (const StepPlace &place : m_places)
        end.inEffect.push_back(place.place == Place::After);
    outcome.done = end.inEffectCount();
    // The journal is complete even where an item could not be settled:
    // the user chose, what could not be done is told, and asking again
    // would not change it.
    if (const Done written = journal->finish(end); !written)
        outcome.leftAlone.append(QCoreApplication::translate("PassRecovery", "The journal's end cannot be written (%1)")
                                     .arg(written.error()));
    return outcome;
}

QString groupedCount(int count)
{
    QLocale locale;
    // A new QLocale takes over the number options of the default one, which may leave group
    // separators out. Resetting them gives 12,345 in an English locale.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(count);
}

QString interruptedPassText(const PassRecovery &recovery)
{
    const QString done = groupedCount(recovery.doneCount());
    const QString total = groupedCount(recovery.stepCount());
    if (recovery.journal().header.kind == JournalKind::Undo)
        return QCoreApplication::translate("PassRecovery", "Renaming a pass back in %1 stopped after %2 of %3 renames.")
            .arg(recovery.folders().join(QStringLiteral(", ")), done, total);
    // All three values go into one arg call, so that a folder name with %2 in it is not taken for
    // a place to fill in.
    return QCoreApplication::translate("PassRecovery", "A rename pass in %1 stopped after %2 of %3 renames.")
        .arg(recovery.folders().join(QStringLiteral(", ")), done, total);
}

QString recoveryStatusText(const PassRecovery &recovery, const PassRecovery::Outcome &outcome)
{
    // The error is set only where apply gave up before it renamed anything, so the texts for the
    // choices below do not fit then.
    if (!outcome.error.isEmpty())
        return QCoreApplication::translate("PassRecovery", "The stopped rename pass in %1 was left as it is: %2")
            .arg(recovery.folders().join(QStringLiteral(", ")), outcome.error);
    const QString done = groupedCount(outcome.done);
    const QString total = groupedCount(outcome.total);
    QString text;
    switch (outcome.choice) {
    case PassRecovery::Choice::Finish:
        text = QCoreApplication::translate("PassRecovery",
                                           "The stopped rename pass in %1 is finished: %2 of %3 renames done")
                   .arg(recovery.folders().join(QStringLiteral(", ")), done, total);
        break;
    case PassRecovery::Choice::Undo:
        // The count is of steps whose items are still under the new name, so a pass undone in full
        // reads 0 here.
        text = QCoreApplication::translate("PassRecovery",
                                           "The stopped rename pass in %1 is undone: %2 of %3 renames still stand")
                   .arg(recovery.folders().join(QStringLiteral(", ")), done, total);
        break;
    case PassRecovery::Choice::LeaveAsIs:
        text = QCoreApplication::translate("PassRecovery",
                                           "The stopped rename pass in %1 is left as it stopped: %2 of %3 renames done")
                   .arg(recovery.folders().join(QStringLiteral(", ")), done, total);
        break;
    }
    // Mended groups and items left alone are added whatever the choice was, since group mending
    // runs after each of the three.
    if (!outcome.groupsMadeWhole.isEmpty())
        text += QStringLiteral(" · ") + outcome.groupsMadeWhole.join(QStringLiteral("; "));
    if (!outcome.leftAlone.isEmpty())
        text += QStringLiteral(" · ") +
            QCoreApplication::translate("PassRecovery", "%n left alone (%1)", nullptr, int(outcome.leftAlone.size()))
                .arg(outcome.leftAlone.join(QStringLiteral("; ")));
    return text;
}
