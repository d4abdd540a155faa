#include "shell/RenameSession.h"

#include "core/EntryLine.h"
#include "core/RenamePlan.h"
#include "core/SheetLine.h"
#include "shell/EntryRenames.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/JournalStore.h"
#include "shell/ListedFolder.h"
#include "shell/PassJournal.h"
#include "shell/RenameItem.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>

quint64 keyInode(const EntryIdentity &identity)
{
    // Where the inode comes from the listing it is kept with the name;
    // elsewhere (FUSE, overlays) inode numbers may be made up afresh for
    // each listing, and the modification time stands in for the number: a
    // replacement made there has its own (unless it was copied with the
    // time), a rename keeps it.
    return identity.modifiedNs == 0 ? identity.inode : static_cast<quint64>(identity.modifiedNs);
}

EntryKey entryKey(const FolderEntry &item)
{
    return {item.rawName(), keyInode(item.identity()), item.folderId()};
}

ListedEntry listedEntry(const FolderEntry &item)
{
    return {.identity = entryKey(item),
            .folder = item.isFolder(),
            .renamable = item.isRenamable(),
            .name = item.name(),
            .listedNs = item.identity().listedNs};
}

// The journal's first step of entry (its main file's), given every
// step's entry in order; steps.size() when it has none.
std::size_t firstStepOf(const std::vector<int> &steps, int entry)
{
    const auto first = std::lower_bound(steps.begin(), steps.end(), entry);
    return first != steps.end() && *first == entry ? static_cast<std::size_t>(first - steps.begin()) : steps.size();
}

QStringList companionNames(const FolderModel &folder, int entry)
{
    QStringList names;
    for (const FolderEntry &companion : folder.companionsAt(entry))
        names.append(companion.name());
    return names;
}

ListedEntry listedEntry(const FolderModel &folder, int entry)
{
    ListedEntry listed = listedEntry(*folder.entryAt(entry));
    const std::vector<FolderEntry> &companions = folder.companionsAt(entry);
    if (companions.empty())
        return listed;
    listed.companions = companionNames(folder, entry);
    listed.companionsRenamable = std::all_of(companions.begin(), companions.end(),
                                             [](const FolderEntry &companion) { return companion.isRenamable(); });
    return listed;
}

ListedEntries listedEntries(const FolderModel &folder)
{
    const int count = folder.entryCount();
    std::vector<ListedEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int entry = 0; entry < count; ++entry)
        entries.push_back(listedEntry(folder, entry));
    return ListedEntries(std::move(entries));
}

RenameSession::RenameSession(FolderModel *folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_ops(&systemFsOps())
{ }

void RenameSession::setJournals(JournalStore *journals)
{
    m_journals = journals;
    m_history.setStore(journals);
}

std::vector<std::pair<int, QString>> RenameSession::renamePass(const RenamePlan &plan, bool hideExtension,
                                                               const CarryOn &carryOn)
{
    std::vector<std::pair<int, QString>> newNames; // every entry whose name changed
    if (m_running)
        return newNames;
    const QScopedValueRollback<bool> running(m_running, true);
    // Nothing the event loop delivers meanwhile (the progress) changes the
    // rows the pass works on: an outside change is taken in after it.
    const FolderModel::ChangeHold holdRows(m_folder);
    m_report = RenameReport();
    const int pairs = std::min(m_folder->entryCount(), plan.lineCount());
    std::vector<std::pair<int, QByteArray>> renamed; // entry, its name before
    m_passCompanions.clear();

    // The plan goes to the journal before anything is renamed: every line
    // marked to rename whose name could be given at all (the others are
    // refused before the disk is touched), each main file followed by the
    // companions that move with it. The steps are numbered so also without
    // a journal: Undo knows a group by them.
    std::unique_ptr<PassJournal> journal;
    QByteArray journalId;
    std::vector<int> stepRows;      // per step, the entry whose line it renames
    std::vector<JournalStep> steps; // only where a journal is written
    const bool journaling = m_journals != nullptr;
    const auto addStep = [&steps, &stepRows, journaling](int entry, const FolderEntry &item, const QString &target,
                                                         std::uint32_t companionOf) {
        if (journaling) {
            const EntryIdentity &identity = item.identity();
            steps.push_back({item.rawName(), target.toUtf8(), identity.inode, identity.modifiedNs, identity.changedNs,
                             identity.listedNs, static_cast<std::uint32_t>(stepRows.size())});
            steps.back().sizeBytes = identity.sizeBytes;
            steps.back().companionOf = companionOf;
        }
        stepRows.push_back(entry);
    };
    for (int entry = 0; entry < pairs; ++entry) {
        if (plan.fate(entry) != LineFate::Rename || newNameProblem(plan.target(entry)))
            continue;
        const FolderEntry *item = m_folder->entryAt(entry);
        const auto mainStep = static_cast<std::uint32_t>(stepRows.size());
        addStep(entry, *item, plan.target(entry), kNotCompanion);
        const std::vector<FolderEntry> &companions = m_folder->companionsAt(entry);
        if (companions.empty())
            continue;
        if (const auto moves = companionMoves(item->name(), plan.target(entry), companions)) {
            for (const CompanionMove &move : *moves)
                addStep(entry, companions[move.companion], move.target, mainStep);
        }
    }
    if (m_journals != nullptr && !steps.empty()) {
        Result<std::unique_ptr<PassJournal>> started =
            m_journals->start(JournalKind::Pass, m_folder->rootFolder(), m_folder->folderHandle(), steps, {});
        if (started) {
            journal = std::move(*started);
            journalId = journal->id();
        } else {
            const QString why =
                tr("Nothing was renamed: the pass's journal cannot be written (%1)").arg(started.error());
            for (int entry = 0; entry < pairs; ++entry) {
                if (plan.fate(entry) != LineFate::Unchanged)
                    m_report.addFailure(entry, plan.fate(entry) == LineFate::Rename ? why : whyNotRenamed(plan, entry));
            }
            return newNames;
        }
    }

    EntryRenames renames({m_folder->listedFolder()}, *m_ops);
    std::uint32_t step = 0; // the journal's step of the entry
    for (int entry = 0; entry < pairs && (!carryOn || carryOn(entry)); ++entry) {
        const LineFate fate = plan.fate(entry);
        if (fate == LineFate::Unchanged)
            continue;
        if (fate != LineFate::Rename) {
            m_report.addFailure(entry, whyNotRenamed(plan, entry));
            continue;
        }
        const bool planned = step < stepRows.size() && stepRows[step] == entry;
        // Renamed as copies, which the rows then take.
        FolderEntry item = *m_folder->entryAt(entry);
        std::vector<FolderEntry> companions = m_folder->companionsAt(entry);
        const QString nameBefore = item.name();
        const QByteArray rawBefore = item.rawName();
        // A group's files are renamed with it, all or none; each file's
        // temporary names go to its own step of the journal.
        const std::uint32_t mainStep = step;
        std::uint32_t nextStep = step;
        while (planned && nextStep < stepRows.size() && stepRows[nextStep] == entry)
            ++nextStep;
        const auto noteTemporary = [&journal, mainStep](const QByteArray &temporary) {
            return journal->noteTemporary(mainStep, temporary).error();
        };
        const auto noteCompanionTemporary = [&journal, mainStep](std::size_t changing, const QByteArray &temporary) {
            return journal->noteTemporary(mainStep + 1 + static_cast<std::uint32_t>(changing), temporary).error();
        };
        GroupRenameOutcome group = journal && planned
            ? renames.renameGroup(entry, item, companions, plan.target(entry), plan.companionTargets(entry),
                                  noteTemporary, noteCompanionTemporary)
            : renames.renameGroup(entry, item, companions, plan.target(entry), plan.companionTargets(entry));
        if (!companions.empty())
            m_folder->setRenamedCompanions(entry, std::move(companions));
        const RenameOutcome &outcome = group.outcome;
        step = nextStep;
        if (journal)
            journal->noteHandled(step);
        addToReport(m_report, entry, nameBefore, outcome);
        if (outcome.renamed && m_report.note().isEmpty()) {
            if (const std::optional<QString> caveat = identityCaveat(item.identity()))
                m_report.addNote(*caveat);
        }
        if (outcome.renamed)
            m_report.addCompanionsRenamed(static_cast<int>(group.companions.size()));
        // A group that could not be put back whole is noted as it stands, so
        // that Undo takes back what moved.
        if (outcome.renamed || group.leftSplit)
            renamed.emplace_back(entry, rawBefore);
        if (!group.companions.empty())
            m_passCompanions.emplace(entry, std::move(group.companions));
        if (item.rawName() != rawBefore || m_passCompanions.contains(entry))
            newNames.emplace_back(entry, item.name());
        m_folder->setRenamedEntry(entry, std::move(item));
    }
    takeLateFailures(renames, renamed, newNames);
    if (journal) {
        JournalEnd end;
        end.kind = JournalEndKind::Ran;
        end.handled = step;
        end.inEffect.resize(stepRows.size());
        // A main file that stands under its old name again (its group was
        // put back, a companion could not go back) is not in effect; each
        // companion left under its new name is.
        for (const auto &[entry, before] : renamed) {
            const std::size_t mainStep = firstStepOf(stepRows, entry);
            if (mainStep >= stepRows.size())
                continue;
            end.inEffect[mainStep] = m_folder->entryAt(entry)->rawName() != before;
            if (const auto companions = m_passCompanions.find(entry); companions != m_passCompanions.end()) {
                for (const MemberRename &member : companions->second)
                    end.inEffect[mainStep + 1 + member.changing] = true;
            }
        }
        static_cast<void>(journal->finish(end));
    }
    if (!newNames.empty())
        m_folder->refreshEntries(newNames.front().first, newNames.back().first);
    recordPass(renamed, hideExtension, journalId, stepRows);
    // The history stays bounded while the program runs, too.
    if (journal)
        m_journals->prune(QDateTime::currentMSecsSinceEpoch());
    return newNames;
}

QString RenameSession::whyNotRenamed(const RenamePlan &plan, int line) const
{
    const LineDecision decision = plan.decision(line);
    const FolderEntry *item = m_folder->entryAt(line);
    if (decision.reason == FateReason::NotRenamable && item != nullptr)
        return renameBlockReason(item->renameBlock());
    return decisionReason(decision);
}

void RenameSession::takeLateFailures(EntryRenames &renames, std::vector<std::pair<int, QByteArray>> &renamed,
                                     std::vector<std::pair<int, QString>> &newNames)
{
    const std::vector<FolderNameWatch::LateFailure> failures = renames.finish();
    if (failures.empty())
        return;
    QSet<int> failed;
    for (const FolderNameWatch::LateFailure &failure : failures) {
        m_report.addLateFailure(failure.entry, failure.reason);
        failed.insert(failure.entry);
        // The row takes the name its item has after the check.
        const FolderEntry *row = m_folder->entryAt(failure.entry);
        if (row == nullptr || row->rawName() == failure.nameNow)
            continue;
        FolderEntry item = *row;
        QString name;
        static_cast<void>(decodeFileName(failure.nameNow, &name));
        item.setName(name, failure.nameNow);
        m_folder->setRenamedEntry(failure.entry, std::move(item));
        m_folder->refreshEntries(failure.entry, failure.entry);
    }
    std::erase_if(renamed, [&](const auto &rename) { return failed.contains(rename.first); });
    // An entry taken back to its old name still faces its line as before
    // the pass; the marks hear of its name as it is now.
    for (auto &[entry, name] : newNames) {
        if (failed.contains(entry))
            name = m_folder->entryAt(entry)->name();
    }
}

void RenameSession::recordPass(const std::vector<std::pair<int, QByteArray>> &renamed, bool hideExtension,
                               const QByteArray &journalId, const std::vector<int> &steps)
{
    std::vector<EntryRename> renames;
    std::vector<RenameStep> passSteps;
    renames.reserve(renamed.size());
    passSteps.reserve(renamed.size());
    for (const auto &[row, before] : renamed) {
        const FolderEntry *item = m_folder->entryAt(row);
        const EntryKey key = entryKey(*item);
        const std::uint32_t origin = static_cast<std::uint32_t>(firstStepOf(steps, row));
        if (before != item->rawName()) {
            renames.push_back({{before, key.inode, key.folder}, key, row});
            passSteps.push_back({before, item->rawName(), item->identity(), origin});
        }
        // Undo takes the companions back first, then the main file.
        if (const auto companions = m_passCompanions.find(row); companions != m_passCompanions.end()) {
            for (const MemberRename &member : companions->second) {
                passSteps.push_back({member.before, member.after, member.identity,
                                     origin + 1 + static_cast<std::uint32_t>(member.changing)});
                passSteps.back().companionOf = origin;
            }
        }
    }
    // The folder the pass renamed in, which need not stand at its path by now.
    m_history.record(m_folder->rootFolder(), m_folder->folderHandle(), std::move(passSteps), journalId);
    // A renamed entry's line stands as a load would show it now.
    m_edits.entriesRenamed(
        renames, [this, hideExtension](int line) { return entryLine(m_folder->entryAt(line), hideExtension); });
    emit undoChanged(lastPassSize());
}

UndoOutcome RenameSession::undoLastPass(const CarryOn &carryOn)
{
    if (m_running || lastPassSize() == 0)
        return {};
    // As in a pass, nothing the progress lets through changes the rows or
    // the history under the undo.
    const QScopedValueRollback<bool> running(m_running, true);
    const FolderModel::ChangeHold holdRows(m_folder);
    UndoOutcome outcome = m_history.undoLast(m_folder->rootFolder(), carryOn);
    takeUndo(outcome);
    return outcome;
}

UndoOutcome RenameSession::undoPass(const QByteArray &journalId, const CarryOn &carryOn)
{
    if (m_running)
        return {};
    const QScopedValueRollback<bool> running(m_running, true);
    const FolderModel::ChangeHold holdRows(m_folder);
    UndoOutcome outcome = m_history.undoPass(m_folder->rootFolder(), journalId, carryOn);
    takeUndo(outcome);
    return outcome;
}

void RenameSession::takeUndo(const UndoOutcome &outcome)
{
    // An undo renames in the folder shown, as its entries know it.
    const FolderId folder = m_folder->listedFolder() ? m_folder->listedFolder()->id() : FolderId::None;
    std::vector<EntryRename> renames;
    for (const RenameStep &step : outcome.undone)
        renames.push_back(
            {{step.after, keyInode(step.identity), folder}, {step.before, keyInode(step.identity), folder}});
    m_edits.entriesRenamed(renames);
    emit undoChanged(lastPassSize());
}

void RenameSession::reloadHistory(const QString &folder)
{
    m_history.forgetFolder(folder);
    if (folder != m_folder->rootFolder())
        return;
    m_history.showingFolder(folder);
    emit undoChanged(lastPassSize());
}

int RenameSession::lastPassSize() const
{
    return m_history.lastPassSize(m_folder->rootFolder());
}

void RenameSession::setStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    emit staleChanged(stale);
}

void RenameSession::showingFolder()
{
    m_history.showingFolder(m_folder->rootFolder());
    emit undoChanged(lastPassSize());
}
