/*
 * Renames listed entries and skips the identity check before a rename where the folder's name
 * watch vouches for the old name. Each vouched rename that succeeds is reported back to the watch
 * as expected, so that finish() can collect from every folder the ones that proved wrong. Groups
 * of files go through the free renameGroup, which calls back into renameEntry for the main file.
 * The constructor must have read the queued events before the first rename, since vouching rests
 * on them.
 */
#include "shell/EntryRenames.h"

#include "shell/FolderEntry.h"
#include "shell/ListedFolder.h"

#include <algorithm>
#include <iterator>

namespace {

// A rename pass reads the watch's events every so many renames.
constexpr int kRenamesPerCollect = 512;

} // namespace

EntryRenames::EntryRenames(std::vector<std::shared_ptr<ListedFolder>> folders, const FsOps &ops)
    : m_folders(std::move(folders))
    , m_ops(ops)
{
    // Null folders go first, because the loop below, watchOf and finish() dereference each pointer
    // unchecked.
    std::erase(m_folders, nullptr);
    for (const std::shared_ptr<ListedFolder> &folder : m_folders)
        folder->nameWatch().collect();
}

FolderNameWatch *EntryRenames::watchOf(const FolderEntry &item)
{
    const auto folder = std::find_if(m_folders.begin(), m_folders.end(),
                                     [&item](const auto &listed) { return listed->id() == item.folderId(); });
    return folder == m_folders.end() ? nullptr : &(*folder)->nameWatch();
}

RenameOutcome EntryRenames::renameEntry(int entry, FolderEntry &item, const QString &newName,
                                        const TemporaryNameNote &noteTemporary, bool lookFirst)
{
    // Without a watch the rename falls back to IdentityCheck::Lstat. An entry with inode 0 takes
    // that path too, as the inode is what expectRename is given to go by.
    FolderNameWatch *watch = lookFirst || item.inode() == 0 ? nullptr : watchOf(item);
    // Copied before the rename, which changes item in place: expectRename needs the old and the
    // new name.
    const QByteArray from = item.rawName();
    const bool vouched = watch != nullptr && watch->vouchesFor(from);
    const RenameOutcome outcome =
        renameItem(item, newName, m_ops, vouched ? IdentityCheck::Vouched : IdentityCheck::Lstat, noteTemporary);
    if (outcome.renamed && vouched) {
        watch->expectRename(entry, from, item.rawName(), item.inode());
        // Read well before the kernel's queue of events (16,384 by default) fills.
        if (watch->expectedCount() >= kRenamesPerCollect)
            watch->collect();
    }
    return outcome;
}

GroupRenameOutcome EntryRenames::renameGroup(int entry, FolderEntry &item, std::vector<FolderEntry> &companions,
                                             const QString &newName, const QStringList &companionTargets,
                                             const TemporaryNameNote &noteTemporary,
                                             const CompanionTemporaryNote &noteCompanionTemporary)
{
    // A lone file may use the vouched path. If only one of the two lists is empty, the call still
    // goes on to the free function.
    if (companions.empty() && companionTargets.isEmpty())
        return {renameEntry(entry, item, newName, noteTemporary), {}, false};
    // Holds the old name by value, since the callback below renames item while the group is under
    // way.
    const QString mainName = item.name();
    return ::renameGroup(
        mainName, newName, companions, companionTargets,
        [this, entry, &item, &noteTemporary](const QString &name) {
            // The final true is lookFirst: a main file found wrong only in finish() would come too
            // late for an all-or-nothing group.
            return renameEntry(entry, item, name, noteTemporary, true);
        },
        m_ops, noteCompanionTemporary);
}

std::vector<FolderNameWatch::LateFailure> EntryRenames::finish()
{
    std::vector<FolderNameWatch::LateFailure> failures;
    for (const std::shared_ptr<ListedFolder> &folder : m_folders) {
        std::vector<FolderNameWatch::LateFailure> found = folder->nameWatch().checkDoubts(folder->handle());
        failures.insert(failures.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return failures;
}
