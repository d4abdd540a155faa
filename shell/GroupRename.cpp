/*
 * Groups the entries of a listing into main files and their companions, and renames such a group
 * as one. A grouping gives, by place in the listing, the place of each companion's main file, and
 * a negative number for the rest; the rows are built from it. A rename first works out all its
 * moves without touching the disk, then renames the main file, then the companions one by one.
 * Each step that went through is remembered, and at the first failure these steps are walked back
 * before the main file gets its old name again.
 */
#include "shell/GroupRename.h"

#include "core/CompanionGroups.h"

#include <QCoreApplication>

CompanionGrouping groupListing(const std::vector<FolderEntry> &listing)
{
    return groupCompanions(
        static_cast<int>(listing.size()),
        [&listing](int file) { return QStringView(listing[static_cast<std::size_t>(file)].name()); },
        [&listing](int file) {
            const FolderEntry &entry = listing[static_cast<std::size_t>(file)];
            // A name that is not text could not be compared with the other names or given a new
            // ending, so such an entry stays a row of its own, as a folder does.
            return !entry.isFolder() && entry.renameBlock() != RenameBlock::NameNotText;
        });
}

std::optional<GroupedRows> groupedRows(const std::vector<FolderEntry> &listing, const EntryFilter &filter,
                                       QStringList *left)
{
    const CompanionGrouping grouping = groupListing(listing);
    if (!grouping.hasGroups())
        return std::nullopt;

    // A group is listed when any of its files passes the filter.
    std::vector<char> listed(listing.size());
    // A companion's pass is credited to its main file, so only places of main files and lone files
    // matter in listed. With a main at 0 and its companion at 2, a filter passing only 2 sets
    // listed[0], and the whole group is kept.
    for (std::size_t file = 0; file < listing.size(); ++file) {
        const bool passes = !filter || filter(listing[file]);
        const int main = grouping.mainOf[file];
        listed[main < 0 ? file : static_cast<std::size_t>(main)] |= passes ? 1 : 0;
    }
    GroupedRows grouped;
    grouped.rows.reserve(listing.size() - static_cast<std::size_t>(grouping.companionCount));
    // The row each place of the listing got; -1 stands for companions and for main files left out.
    std::vector<int> rowOf(listing.size(), -1);
    // The rows are all placed before any companion is handed out, because a companion may come
    // before its main file in the listing and its row would not be known yet.
    for (std::size_t file = 0; file < listing.size(); ++file) {
        if (grouping.mainOf[file] >= 0)
            continue;
        if (listed[file] != 0) {
            rowOf[file] = static_cast<int>(grouped.rows.size());
            grouped.rows.push_back(listing[file]);
        } else {
            left->append(listing[file].name());
        }
    }
    grouped.companions.resize(grouped.rows.size());
    for (std::size_t file = 0; file < listing.size(); ++file) {
        const int main = grouping.mainOf[file];
        if (main < 0)
            continue;
        // -1 here means that no file of the group passed the filter, so the companion's name is
        // left out along with its main's.
        const int row = rowOf[static_cast<std::size_t>(main)];
        if (row >= 0)
            grouped.companions[static_cast<std::size_t>(row)].push_back(listing[file]);
        else
            left->append(listing[file].name());
    }
    return grouped;
}

std::optional<std::vector<CompanionMove>> companionMoves(const QString &mainName, const QString &mainTarget,
                                                         const std::vector<FolderEntry> &companions)
{
    std::vector<CompanionMove> moves;
    for (std::size_t at = 0; at < companions.size(); ++at) {
        const std::optional<QString> target = companionTarget(mainName, mainTarget, companions[at].name());
        if (!target)
            return std::nullopt;
        // Companions that keep their names make no move, so a place among the moves is not a place
        // among the companions. Of three companions where the second keeps its name, the moves are
        // {0, …} and {2, …}, at places 0 and 1.
        if (*target != companions[at].name())
            moves.push_back({at, *target});
    }
    return moves;
}

GroupRenameOutcome renameGroup(const QString &mainName, const QString &mainTarget, std::vector<FolderEntry> &companions,
                               const QStringList &expectedTargets,
                               const std::function<RenameOutcome(const QString &)> &renameMain, const FsOps &ops,
                               const CompanionTemporaryNote &noteTemporary)
{
    GroupRenameOutcome result;
    const std::optional<std::vector<CompanionMove>> moves = companionMoves(mainName, mainTarget, companions);
    if (!moves) {
        result.outcome = {
            false,
            QCoreApplication::translate("GroupRename", "A group keeps the type of its main file; nothing was renamed")};
        return result;
    }
    QStringList targets;
    for (const CompanionMove &move : *moves)
        targets.append(move.target);
    // Compared in order and before the first rename, so a refusal here leaves nothing to put back.
    if (targets != expectedTargets) {
        result.outcome = {
            false,
            QCoreApplication::translate("GroupRename",
                                        "The files of this group changed since its line was decided; nothing "
                                        "was renamed")};
        return result;
    }

    result.outcome = renameMain(mainTarget);
    if (!result.outcome.renamed)
        return result;
    // What is needed to take one companion back. The names are copies taken before the rename,
    // since renameItem brings the entry itself to its new name.
    struct Done
    {
        std::size_t changing; // its place among the moves
        QString nameBefore;
        QByteArray rawBefore;
    };
    // Binds a move's place to the caller's note, so that renameItem needs to pass on only the
    // temporary name. Without a note from the caller it gets an empty one. The lambda holds
    // noteTemporary by reference and must not outlive this call.
    const auto noteFor = [&noteTemporary](std::size_t move) -> TemporaryNameNote {
        if (!noteTemporary)
            return {};
        return [&noteTemporary, move](const QByteArray &name) { return noteTemporary(move, name); };
    };
    std::vector<Done> done;
    for (std::size_t changing = 0; changing < moves->size(); ++changing) {
        const CompanionMove &move = (*moves)[changing];
        FolderEntry &companion = companions[move.companion];
        const Done before{changing, companion.name(), companion.rawName()};
        const RenameOutcome step = renameItem(companion, move.target, ops, IdentityCheck::Lstat, noteFor(changing));
        if (step.renamed) {
            done.push_back(before);
            continue;
        }
        // Left under a temporary name: it goes back too.
        if (!step.strandedAs.isEmpty())
            done.push_back(before);
        const QString &target = move.target;
        const QString failure = QCoreApplication::translate("GroupRename", "%1 could not be renamed to %2: %3")
                                    .arg(before.nameBefore, target, step.error);
        QStringList stays;
        // Newest first, so that a name one companion took from another is free again before its
        // former owner returns to it. If a became b after b became c, b must go back to a before c
        // can go back to b.
        for (auto back = done.rbegin(); back != done.rend(); ++back) {
            FolderEntry &member = companions[(*moves)[back->changing].companion];
            const RenameOutcome undone =
                renameItem(member, back->nameBefore, ops, IdentityCheck::Lstat, noteFor(back->changing));
            // A companion that cannot go back does not stop the others. It is reported under the
            // name its entry has now, which may be a temporary one, so that the caller knows where
            // the file is.
            if (!undone.renamed) {
                stays.append(QCoreApplication::translate("GroupRename", "%1 stays %2 (%3)")
                                 .arg(back->nameBefore, member.name(), undone.error));
                result.companions.push_back({back->rawBefore, member.rawName(), member.identity(), back->changing});
            }
        }
        // The main file was renamed first and so goes back last, even when a companion has stayed
        // behind.
        const RenameOutcome mainBack = renameMain(mainName);
        if (!mainBack.renamed)
            stays.append(QCoreApplication::translate("GroupRename", "%1 stays %2 (%3)")
                             .arg(mainName, mainTarget, mainBack.error));
        result.leftSplit = !stays.isEmpty();
        result.outcome = stays.isEmpty()
            ? RenameOutcome{false,
                            QCoreApplication::translate("GroupRename", "%1; the files of its group were put back")
                                .arg(failure)}
            : RenameOutcome{false,
                            QCoreApplication::translate("GroupRename", "%1; putting its group back failed: %2")
                                .arg(failure, stays.join(u"; "))};
        return result;
    }
    // Every move went through, so done holds them all in order. The entries are read only now, as
    // they carry the names and identities the renames left them with.
    for (const Done &member : done) {
        const FolderEntry &companion = companions[(*moves)[member.changing].companion];
        result.companions.push_back({member.rawBefore, companion.rawName(), companion.identity(), member.changing});
    }
    return result;
}
