#pragma once

#include "core/JournalFormat.h"
#include "core/Result.h"
#include "shell/FolderEntry.h"
#include "shell/RenameItem.h"
#include "shell/UniqueFd.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class JournalStore;

// A pass (or an undo) that stopped before its end, as its journal and the
// disk tell it now. Every step is looked at on the disk, by the item's
// identity under each of its names; nothing is taken on the journal's word
// alone. Each step is looked at and renamed in its own folder, which must
// be the very one the journal names (see FolderIdentity: another drive
// mounted in its place may share its device and inode numbers), or nothing
// is done in it; a step's item must be the one the journal noted (its
// inode, its birth time where the journal has one, and under its old name
// its change time), and a step that names no item is never acted on.
class PassRecovery
{
public:
    enum class Choice { Finish, Undo, LeaveAsIs };

    // Where a step's item is now.
    enum class Place {
        Before,    // under its old name: the rename has not happened
        After,     // under its new name: it has
        Temporary, // under a temporary name of a change of case
        BothNames, // under both (a rename by hard link stopped half way)
        Unknown,   // under neither: gone, replaced, or not to be looked at
    };

    // Reads the journal id whole, opens its folders and looks at every
    // step. The reason when the journal cannot be read, has its end, is
    // held by a running pass, or none of its folders is there as the one it
    // renamed in (the first one's reason). A folder not there while
    // another is leaves the steps in it Unknown, with that reason.
    static Result<PassRecovery> examine(const JournalStore &store, const QByteArray &id,
                                        const FsOps &ops = systemFsOps());

    const JournalContents &journal() const { return m_journal; }
    // The folders renamed in, as the journal names them.
    QStringList folders() const;
    int stepCount() const { return static_cast<int>(m_journal.steps.size()); }
    // The steps whose item is under its new name.
    int doneCount() const;
    Place placeOf(int step) const { return m_places[static_cast<std::size_t>(step)].place; }

    struct Outcome
    {
        Choice choice = Choice::LeaveAsIs;
        int renamedNow = 0; // renames made by the choice
        int done = 0;       // steps whose item ends under its new name
        int total = 0;
        QStringList leftAlone; // "name: why" for each item that could not be brought to a name of its own
        // "the group of p.jpg was put back whole": each group found split and made whole
        QStringList groupsMadeWhole;
        QString error; // why nothing was done at all
    };
    // Finish: every step not done is renamed on, in the pass's order. Undo:
    // every step done is renamed back, newest first. Leave As Is: only an
    // item caught between its names is brought back to its old one (or, where
    // that is taken, on to its new one). Whatever the choice, a group (a main
    // file and its companions) ends whole: all under their old names or all
    // under their new ones, or it is told as split. Each rename is one of today's: never
    // over another item, and only of the item the journal names. The journal
    // then gets its end.
    Outcome apply(const JournalStore &store, Choice choice, const FsOps &ops = systemFsOps());

private:
    struct StepPlace
    {
        Place place = Place::Unknown;
        QByteArray temporary;
        EntryIdentity now; // the identity to rename the item by
        QString why;       // Unknown: why
    };

    // One of the journal's folders, open where it is the one renamed in.
    struct Folder
    {
        UniqueFd dir;
        QString problem;         // why nothing is done in it; empty where it is open
        bool renumbered = false; // its drive numbers items as it meets them
    };

    PassRecovery() = default;
    void lookAtSteps(const FsOps &ops);
    // names: the step's folder's names as stored.
    StepPlace lookAtStep(std::size_t step, const QSet<QByteArray> &names, const FsOps &ops) const;
    int dirOf(std::size_t step) const { return m_folders[m_journal.steps[step].folder].dir.get(); }

    JournalContents m_journal;
    std::vector<Folder> m_folders; // as the journal's header lists them
    std::vector<StepPlace> m_places;
};

// "A rename pass in <folder> stopped after 4,512 of 10,000 renames."
QString interruptedPassText(const PassRecovery &recovery);
// What the choice did, for the status line.
QString recoveryStatusText(const PassRecovery &recovery, const PassRecovery::Outcome &outcome);
// A count with its thousands grouped as the user's language writes them.
QString groupedCount(int count);
