#pragma once

#include "core/CompanionGroups.h"
#include "shell/FolderEntry.h"
#include "shell/FolderReader.h"
#include "shell/RenameItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// One file of a group that a rename moved and left so.
struct MemberRename
{
    QByteArray before;
    QByteArray after;
    EntryIdentity identity;   // as known after the rename
    std::size_t changing = 0; // its place among the group's moves (see companionMoves)
};

struct GroupRenameOutcome
{
    // The line's outcome: renamed when every file of the group got its new
    // name; otherwise why not, and what was put back or left.
    RenameOutcome outcome;
    // The companions renamed and left under their new names, in order.
    std::vector<MemberRename> companions;
    // Some file of the group has another name than before, although the
    // group as a whole was not renamed (a file could not be put back).
    bool leftSplit = false;
};

// The groups of a listing (see groupCompanions): folders and names that
// are not text take no part.
CompanionGrouping groupListing(const std::vector<FolderEntry> &listing);

// The group of listing whose files are renamed together: for every row, its
// companions (see CompanionGroups.h), in list order. A group is listed when
// its main file or one of its companions passes the filter; the names of the
// entries left out join left. Nothing when the listing holds no group: it is
// then listed as without companions.
struct GroupedRows
{
    std::vector<FolderEntry> rows;
    std::vector<std::vector<FolderEntry>> companions; // one per row
};
std::optional<GroupedRows> groupedRows(const std::vector<FolderEntry> &listing, const EntryFilter &filter,
                                       QStringList *left);

// The companions a rename of their main file from mainName to mainTarget
// changes, in order: each one's place among companions and its new name.
// Nothing when a companion cannot follow (see companionTarget).
struct CompanionMove
{
    std::size_t companion;
    QString target;
};
std::optional<std::vector<CompanionMove>> companionMoves(const QString &mainName, const QString &mainTarget,
                                                         const std::vector<FolderEntry> &companions);

// Told of each temporary name of the k-th changing companion (see
// companionMoves) before it goes there.
using CompanionTemporaryNote = std::function<QString(std::size_t changing, const QByteArray &temporaryName)>;

// Renames a group, all or nothing, each file in its own folder (see
// renameItem): first its main file, through renameMain
// (which also puts it back: renameMain(its old name); it must look at the
// item before and after, so that no rename turns out afterwards to have
// failed), then each companion
// to companionTarget of the main's new name, in order; a companion that
// keeps its name stays. expectedTargets are the companions' new names the
// rename was decided for: where they differ (the group changed since),
// nothing is renamed. When a file cannot be renamed, the files renamed so
// far are put back, newest first, each never over another file; the outcome
// tells what failed and that the group was put back, or which file could not
// go back and where it stays. Each rename, forward or back, never replaces a
// file. noteTemporary hears of every temporary name a companion goes
// through, forward or back.
GroupRenameOutcome renameGroup(const QString &mainName, const QString &mainTarget, std::vector<FolderEntry> &companions,
                               const QStringList &expectedTargets,
                               const std::function<RenameOutcome(const QString &)> &renameMain,
                               const FsOps &ops = systemFsOps(), const CompanionTemporaryNote &noteTemporary = {});
