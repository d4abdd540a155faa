#pragma once

#include "shell/FolderNameWatch.h"
#include "shell/GroupRename.h"
#include "shell/RenameItem.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class FolderEntry;
class ListedFolder;

// The renames of one pass over listed entries, each in its own folder. A
// folder the pass was given vouches, through its name watch, for the names
// no event touched since it was read: those renames need no look at the
// item first. finish() then gives the renames that turned out, after the
// fact, to have moved another item than the listed one (another program
// replaced it just before); each is taken back where it safely can.
//
// The pass renames the entries it is handed in place; whoever lists them
// learns their new names from them.
class EntryRenames
{
public:
    // folders: the readings the entries were listed by, held while the
    // pass lives. Reads the events their watches queued so far.
    EntryRenames(std::vector<std::shared_ptr<ListedFolder>> folders, const FsOps &ops = systemFsOps());
    EntryRenames(const EntryRenames &) = delete;
    EntryRenames &operator=(const EntryRenames &) = delete;

    // Renames item, the entry of row entry, to newName (see renameItem).
    // lookFirst: the item is looked at before and after, never vouched for
    // by the watch, so that no rename of it fails afterwards.
    RenameOutcome renameEntry(int entry, FolderEntry &item, const QString &newName,
                              const TemporaryNameNote &noteTemporary = {}, bool lookFirst = false);
    // The same for a row with companions: its main file to newName and each
    // companion with it (see renameGroup), all or nothing. noteTemporary is
    // told of the main file's temporary names, noteCompanionTemporary of
    // the k-th changing companion's.
    GroupRenameOutcome renameGroup(int entry, FolderEntry &item, std::vector<FolderEntry> &companions,
                                   const QString &newName, const QStringList &companionTargets,
                                   const TemporaryNameNote &noteTemporary = {},
                                   const CompanionTemporaryNote &noteCompanionTemporary = {});
    // After the last rename: the renames found to have moved another item,
    // in every folder of the pass.
    std::vector<FolderNameWatch::LateFailure> finish();

private:
    // The watch of the folder the entry was listed in; none where the pass
    // was not given it.
    FolderNameWatch *watchOf(const FolderEntry &item);

    std::vector<std::shared_ptr<ListedFolder>> m_folders;
    const FsOps &m_ops;
};
