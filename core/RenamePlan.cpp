/*
 * Decides for each line of the sheet whether the entry beside it is renamed, and why not. This
 * goes in two stages: decideRequest works out from a line's own text and entry which names it asks
 * for and enters them in m_requesters, then settle weighs those names against the other lines, the
 * unlisted names and the present holders. A line's fate depends on all requests but only on the
 * fates of lines above it, so one walk downwards settles everything. setLines does the whole
 * sheet, while updateLines and entriesRenamed redo the lines touched and let resettle spread the
 * changes. The free functions at the end turn a LineDecision into text.
 */
#include "core/RenamePlan.h"

#include "core/BackgroundFree.h"
#include "core/CompanionGroups.h"
#include "core/EntryLine.h"
#include "core/RenameTarget.h"
#include "core/SheetLine.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace {

// Beyond this many renames at once, the index of who holds which name is
// built afresh when next needed rather than brought up to date.
constexpr std::size_t kMostHolderUpdates = 1000;

} // namespace

// Leaves the plan with no lines at all, so setLines or setLinesAsLoaded has to follow before a
// line can be asked about.
void RenamePlan::setFolder(ListedEntries entries, const QStringList &unlistedNames, bool hideExt, DriveRules drive)
{
    m_drive = std::move(drive);
    freeInBackground(std::exchange(m_entries, std::move(entries)));
    m_hideExt = hideExt;
    // Comes after the exchange above, since it takes the size of the new list.
    m_holders.reset(m_entries.size());
    // A list taken in a batch at a time names the same items for each batch.
    if (!unlistedNames.isSharedWith(m_unlistedNames) || unlistedNames.isEmpty()) {
        m_unlisted = QSet<QString>(unlistedNames.cbegin(), unlistedNames.cend());
        // The copy kept here holds on to the shared buffer. A caller that changes its list
        // detaches from it, so a list still sharing the buffer has the same names and the set need
        // not be built again.
        m_unlistedNames = unlistedNames;
    }
    m_lines.clear();
    freeInBackground(std::exchange(m_targets, {}));
    m_targets.reset(m_lines.size());
    freeInBackground(std::exchange(m_requesters, {}));
    m_companionTargets.clear();
    m_counts[0] = m_counts[1] = m_counts[2] = m_counts[3] = 0;
}

// Has to run after the requests are entered and before settle, which looks up holders. With
// m_requesters empty no line wants a name, and settle returns before it reaches the index.
void RenamePlan::knowHolders()
{
    // Only a line that asks for a name needs to know who has it: a sheet
    // as loaded builds the index only in the steps prepareHolders is given.
    if (m_holders.isBuilt() || m_requesters.isEmpty())
        return;
    m_holders.build(m_entries, m_entries.size());
}

// Lets a caller build the index in steps of the given number of entries; true at once when it is
// built already.
bool RenamePlan::prepareHolders(std::size_t entries)
{
    return m_holders.isBuilt() || m_holders.build(m_entries, entries);
}

// Hands ask the main file's target first, then those of the companions that change their names,
// each with the line's folder. It reads the state as it stands, so whoever replaces a request must
// call it before the change to see the old names and after it to see the new ones. A line that
// wants nothing yields nothing.
template <typename Ask> void RenamePlan::forEachAsked(int line, Ask ask) const
{
    if (!m_lines[static_cast<std::size_t>(line)].wants)
        return;
    ask(inFolderOf(line, targetOf(line)));
    if (m_companionTargets.isEmpty())
        return;
    const auto companions = m_companionTargets.constFind(line);
    if (companions == m_companionTargets.cend())
        return;
    for (const QString &target : *companions)
        ask(inFolderOf(line, target));
}

// Whether the entry's own line renames it away from name, which may be the main file's name or a
// companion's. The answer rests on the stored fate, so the entry's line must be settled before
// anyone relies on it.
bool RenamePlan::givesUp(int entry, const QString &name) const
{
    if (entry >= lineCount() || m_lines[static_cast<std::size_t>(entry)].fate != LineFate::Rename)
        return false;
    const ListedEntry &item = m_entries[static_cast<std::size_t>(entry)];
    if (item.name == name)
        return true;
    // A companion keeps its name where only the main file's extension
    // changes its letter case.
    const std::optional<QString> target = companionTarget(item.name, targetOf(entry), name);
    return target && *target != name;
}

// Counts no further than atMost, so a name that thousands of lines ask for costs a few steps.
// Callers that just need to know whether a name is shared pass 2.
qsizetype RenamePlan::requesterCount(const FolderName &target, qsizetype atMost) const
{
    qsizetype count = 0;
    for (auto [at, last] = m_requesters.equal_range(target); at != last && count < atMost; ++at)
        ++count;
    return count;
}

int RenamePlan::holderOf(const FolderName &name) const
{
    return m_holders.holderOf(m_entries, name);
}

// Every request must be entered before the first line is settled: settle counts who else asks for
// a name, and a line further down can turn one above it into a conflict.
void RenamePlan::setLines(int lineCount, const LineReader &lineAt)
{
    const auto count = static_cast<std::size_t>(qMax(lineCount, 0));
    m_lines.assign(count, LineState{});
    freeInBackground(std::exchange(m_targets, {}));
    m_targets.reset(m_lines.size());
    m_companionTargets.clear();
    m_requesters.clear();
    m_requesters.reserve(static_cast<qsizetype>(count));
    // All lines start in counter 0. From then on setFate moves a line from one counter to another,
    // so the four keep adding up to the number of lines.
    m_counts[0] = static_cast<int>(count);
    m_counts[1] = m_counts[2] = m_counts[3] = 0;
    for (int line = 0; line < lineCount; ++line)
        decideRequest(line, lineAt(line));
    knowHolders();
    // In pass order: a line's turn depends only on the lines before it.
    for (int line = 0; line < lineCount; ++line)
        setFate(line, settle(line));
}

// The quick way in for a sheet fresh from the folder. Lines of listed entries that are not in
// otherLines are never read and count as keeping their names, so the caller has to name every line
// whose text may say something else.
void RenamePlan::setLinesAsLoaded(int lineCount, const std::vector<int> &otherLines, const LineReader &lineAt)
{
    const auto count = static_cast<std::size_t>(qMax(lineCount, 0));
    m_lines.assign(count, LineState{});
    freeInBackground(std::exchange(m_targets, {}));
    m_targets.reset(m_lines.size());
    m_companionTargets.clear();
    m_requesters.clear();
    m_counts[0] = static_cast<int>(count);
    m_counts[1] = m_counts[2] = m_counts[3] = 0;
    // Whatever a line below the last entry holds, it renames nothing.
    for (int line = entryCount(); line < lineCount; ++line) {
        m_lines[static_cast<std::size_t>(line)].request = FateReason::NoEntry;
        setFate(line, LineFate::Refused);
    }
    // No line was read, so none wants a name: there is nothing to index or to settle.
    if (otherLines.empty())
        return;
    m_requesters.reserve(static_cast<qsizetype>(otherLines.size()));
    for (const int line : otherLines) {
        if (line >= 0 && line < lineCount)
            decideRequest(line, lineAt(line));
    }
    knowHolders();
    for (int line = 0; line < lineCount; ++line)
        setFate(line, settle(line));
}

// Redoes the requests of the edited lines, finds the other lines whose fate that can change, and
// settles them together. The number of lines must be unchanged since the last full set; lines
// outside the plan are cut off the range.
void RenamePlan::updateLines(int first, int count, const LineReader &lineAt)
{
    const int end = qMin(first + count, lineCount());
    first = qMax(first, 0);
    // How many more lines ask for each name touched than before the edit.
    QHash<FolderName, int> gained;
    std::vector<int> lines;
    for (int line = first; line < end; ++line) {
        // Counts down for the names the line asked for and up for those it asks for now. A line
        // changed from "a" to "b" leaves -1 and +1, and one that still asks for the same name
        // cancels out to 0.
        forEachAsked(line, [&gained](const FolderName &name) { --gained[name]; });
        decideRequest(line, lineAt(line));
        forEachAsked(line, [&gained](const FolderName &name) { ++gained[name]; });
        lines.push_back(line);
    }
    knowHolders();
    // The other lines that ask for a name touched are decided again where
    // the name went from asked by one line to shared, or back: a shared
    // name is a conflict for all who ask, however many they are. Either
    // way the lines to walk are no more than the lines edited, plus one.
    for (auto at = gained.cbegin(); at != gained.cend(); ++at) {
        const int change = at.value();
        if (change == 0)
            continue;
        // The cap still tells shared from alone on both sides of the edit. With a change of 3 it
        // is 5: a count of 4 means 1 before, so the name has become shared, while a count that
        // reaches 5 means at least 2 before, so it was shared already.
        const qsizetype now = requesterCount(at.key(), qMax(change, 0) + 2);
        const qsizetype before = now - change;
        if ((now > 1) == (before > 1))
            continue;
        // The edited lines are in the list already; just the askers outside the range are added.
        for (auto [asker, last] = m_requesters.equal_range(at.key()); asker != last; ++asker) {
            if (asker.value() < first || asker.value() >= end)
                lines.push_back(asker.value());
        }
    }
    resettle(std::move(lines));
}

// Brings the plan up to date after a pass, without reading the whole sheet again. It first finds
// out which lines got exactly what they asked for, then gives the entries their new names and
// decides their lines afresh, and at last settles those lines with all that ask for a name given
// up or taken. Entries out of range are skipped.
void RenamePlan::entriesRenamed(const std::vector<std::pair<int, QString>> &renamed, const LineReader &lineAt,
                                const CompanionNames &companionsNow)
{
    // The companions' names after the pass, where they changed.
    std::vector<QStringList> companionsAfter(renamed.size());
    for (std::size_t at = 0; at < renamed.size(); ++at) {
        const int entry = renamed[at].first;
        if (companionsNow && entry >= 0 && entry < entryCount() &&
            !m_entries[static_cast<std::size_t>(entry)].companions.isEmpty())
            companionsAfter[at] = companionsNow(entry);
        else if (entry >= 0 && entry < entryCount())
            companionsAfter[at] = m_entries[static_cast<std::size_t>(entry)].companions.list();
    }
    // A line that got the names it asked for was the only one to ask for
    // them (or it would not have been renamed). When such lines are all the
    // lines that ask for a name, the index of requests simply empties.
    const auto gotTarget = [this](int entry, const QString &name, const QStringList &companions) {
        if (entry < 0 || entry >= qMin(entryCount(), lineCount()) || !m_lines[static_cast<std::size_t>(entry)].wants ||
            targetOf(entry) != name)
            return false;
        const ListedEntry &item = m_entries[static_cast<std::size_t>(entry)];
        if (companions.size() != item.companions.size())
            return false;
        for (qsizetype at = 0; at < companions.size(); ++at) {
            const std::optional<QString> target = companionTarget(item.name, name, item.companions[at]);
            if (!target || *target != companions[at])
                return false;
        }
        return true;
    };
    // Worked out for every entry before the loop below changes any of them, since the test
    // compares with the old names and the old requests.
    std::vector<bool> got(renamed.size());
    qsizetype met = 0; // the requests of the lines that got their names
    for (std::size_t at = 0; at < renamed.size(); ++at) {
        const auto &[entry, name] = renamed[at];
        got[at] = gotTarget(entry, name, companionsAfter[at]);
        // A line has one request for its main file and one for each companion that changes its
        // name: with two such companions it accounts for 3.
        if (got[at])
            met += 1 + m_companionTargets.value(entry).size();
    }
    const bool requestsAllMet = met == m_requesters.size();
    if (requestsAllMet)
        m_requesters.clear();
    // After many renames the index of holders is built afresh when next
    // needed; it is emptied only then, since emptying it costs about as
    // much as bringing it up to date.
    if (renamed.size() > kMostHolderUpdates)
        m_holders.reset(m_entries.size());

    // May hold a line several times; resettle settles it once.
    std::vector<int> lines;
    lines.reserve(renamed.size());
    const auto addRequesters = [&](const FolderName &name) {
        for (auto [at, last] = m_requesters.equal_range(name); at != last; ++at)
            lines.push_back(at.value());
    };
    for (std::size_t at = 0; at < renamed.size(); ++at) {
        const auto &[entry, name] = renamed[at];
        if (entry < 0 || entry >= entryCount())
            continue;
        ListedEntry &item = m_entries.change()[static_cast<std::size_t>(entry)];
        const bool lineGotTarget = got[at];
        QStringList &companions = companionsAfter[at];
        // Lines that ask for the names given up may get them now; those
        // that ask for the names taken meet their new holder.
        addRequesters(inFolderOf(entry, item.name));
        for (const QString &companion : std::as_const(item.companions))
            addRequesters(inFolderOf(entry, companion));
        // When the line did get its target no other line asks for the names taken, so there is
        // nobody to look up.
        if (!lineGotTarget) {
            addRequesters(inFolderOf(entry, name));
            for (const QString &companion : std::as_const(companions))
                addRequesters(inFolderOf(entry, companion));
        }
        // Read before the name is overwritten, because the target was built with the extension of
        // the old name.
        const QString extension = !item.folder && m_hideExt ? nameExtension(item.name) : QString();
        item.name = name;
        item.companions = std::move(companions);
        // The names given up stay in the index, which holderOf sees through.
        m_holders.add(m_entries, static_cast<std::size_t>(entry));
        if (entry >= lineCount())
            continue;
        // The sheet has not changed since the line was decided: its text is
        // the target it asked for, less the extension that was added to it.
        LineState &state = m_lines[static_cast<std::size_t>(entry)];
        const QString &target = targetOf(entry);
        // With no extension to take off, endsWith holds and the whole target is the text. Where
        // the text cannot be won back from the target, the line is read from the sheet.
        if (state.wants && target.endsWith(extension)) {
            // Must come before decideRequest withdraws the old request: a line that shared a name
            // with this one may be the only asker afterwards.
            if (!lineGotTarget)
                forEachAsked(entry, addRequesters);
            const QString text = target.chopped(extension.size());
            if (lineGotTarget && requestsAllMet)
                state.wants = false; // its request left with the index
            decideRequest(entry, text);
        } else {
            decideRequest(entry, lineAt(entry));
        }
        // A file that gained or lost an extension makes the same line ask
        // for another name: the lines asking for that one no longer ask alone.
        forEachAsked(entry, addRequesters);
        lines.push_back(entry);
    }
    knowHolders();
    resettle(std::move(lines));
}

// Judges a line by its text and its own entry alone and changes nothing, so it can also serve to
// check a plan. The first test that fails gives the reason. No reason and no wish means that the
// entry keeps its name. From the moment the target is built it stays in the result even if it is
// refused, so that decision can quote it.
RenamePlan::Request RenamePlan::requestFor(int line, QStringView text) const
{
    Request request;
    if (line >= entryCount()) {
        request.reason = FateReason::NoEntry;
        return request;
    }
    const ListedEntry &entry = m_entries[static_cast<std::size_t>(line)];
    // An entry that cannot be renamed is expected to have an empty line beside it; any text there
    // is refused.
    if (!entry.renamable) {
        if (!text.isEmpty())
            request.reason = FateReason::NotRenamable;
        return request;
    }
    if (lineKeepsName(text, entry.folder, m_hideExt, entry.name))
        return request;
    if (text.isEmpty()) {
        request.reason = FateReason::EmptyLine;
        return request;
    }
    const bool withExtension = !entry.folder && m_hideExt;
    request.target =
        renameTarget(text.toString(), entry.folder, m_hideExt, withExtension ? nameExtension(entry.name) : QString());
    if (!isAcceptableNewName(request.target)) {
        // The limit is in UTF-8 bytes, not characters: "é" takes two of them. A name that fails
        // for any other cause is reported as invalid.
        request.reason = request.target.toUtf8().size() > kMaxNameBytes ? FateReason::TooLong : FateReason::InvalidName;
        return request;
    }
    if (driveNameProblem(request.target, m_drive.names)) {
        request.reason = FateReason::DriveRefuses;
        return request;
    }
    if (!entry.companions.isEmpty()) {
        // The whole group, or nothing.
        if (!entry.companionsRenamable) {
            request.reason = FateReason::CompanionNotRenamable;
            return request;
        }
        if (!keepsGroupExtension(entry.name, request.target)) {
            request.reason = FateReason::GroupExtension;
            return request;
        }
        for (const QString &companion : entry.companions) {
            QString target = companionTarget(entry.name, request.target, companion).value_or(QString());
            if (!isAcceptableNewName(target)) {
                request.reason = target.toUtf8().size() > kMaxNameBytes ? FateReason::TooLong : FateReason::InvalidName;
                request.companionTargets.clear();
                return request;
            }
            if (driveNameProblem(target, m_drive.names)) {
                request.reason = FateReason::DriveRefuses;
                request.companionTargets.clear();
                return request;
            }
            // A companion that keeps its name asks for nothing. Were it entered, settle would find
            // the name held by this very entry and make the group a conflict.
            if (target != companion)
                request.companionTargets.append(std::move(target));
        }
    }
    request.wants = true;
    return request;
}

// Keeps m_requesters in step with the line's state: the old names are taken out while the state
// still describes them, and the new ones go in once it is replaced. The fate is left as it was, so
// the caller has to settle the line afterwards.
void RenamePlan::decideRequest(int line, QStringView text)
{
    LineState &state = m_lines[static_cast<std::size_t>(line)];
    forEachAsked(line, [this, line](const FolderName &name) { m_requesters.remove(name, line); });
    Request request = requestFor(line, text);
    state.wants = request.wants;
    state.request = request.reason;
    m_targets.set(static_cast<std::size_t>(line), std::move(request.target));
    if (request.companionTargets.isEmpty())
        m_companionTargets.remove(line);
    else
        m_companionTargets.insert(line, std::move(request.companionTargets));
    forEachAsked(line, [this, line](const FolderName &name) { m_requesters.insert(name, line); });
}

// Compares the stored requests with ones made afresh from the given text and returns the first
// line that differs, or -1 when all agree. When just the number of lines differs, the answer is
// the first line that one side lacks: 5 lines in the plan against 7 given returns 5. Fates are not
// compared.
int RenamePlan::firstLineDecidedOtherwise(int lineCount, const LineReader &lineAt) const
{
    const int lines = this->lineCount();
    for (int line = 0; line < qMin(lineCount, lines); ++line) {
        const LineState &state = m_lines[static_cast<std::size_t>(line)];
        const Request request = requestFor(line, lineAt(line));
        if (request.wants != state.wants || request.reason != state.request || request.target != targetOf(line))
            return line;
    }
    return lineCount == lines ? -1 : qMin(lineCount, lines);
}

// Relies on the fates of the lines above being final. With entries "a" and "b", the lines "c" and
// "a" both rename, since "a" is given up first. The lines "b" and "a" are both conflicts: the
// first asks for a name still held below it, and so never gives "a" up for the second.
LineFate RenamePlan::settle(int line) const
{
    const LineState &state = m_lines[static_cast<std::size_t>(line)];
    if (!state.wants) {
        // An empty line counts as unchanged, though it has a reason of its own to show.
        const bool refused = state.request != FateReason::None && state.request != FateReason::EmptyLine;
        return refused ? LineFate::Refused : LineFate::Unchanged;
    }
    bool free = true;
    forEachAsked(line, [&](const FolderName &target) {
        if (!free)
            return;
        // One shared or unlisted name is enough to stop the line, and a group with it, so the
        // names after it are not looked at.
        if (requesterCount(target, 2) > 1 || m_unlisted.contains(target.name)) {
            free = false;
            return;
        }
        // A name an entry has is free at this line's turn only when that
        // entry's own line, earlier in the pass, has renamed it away.
        const int holder = holderOf(target);
        free = holder < 0 || (holder < line && givesUp(holder, target.name));
    });
    return free ? LineFate::Rename : LineFate::Conflict;
}

void RenamePlan::setFate(int line, LineFate fate)
{
    LineState &state = m_lines[static_cast<std::size_t>(line)];
    --m_counts[static_cast<int>(state.fate)];
    ++m_counts[static_cast<int>(fate)];
    state.fate = fate;
}

// Collects the lines whose fate may hang on this one: those further down that ask for a name its
// entry has now, the companions' names included. Lines above are left out, because a name given up
// after their turn is no use to them. Requests do not change with a fate, so lines asking for this
// line's targets need no second look.
void RenamePlan::addDependents(int line, std::vector<int> &into) const
{
    if (line >= entryCount())
        return;
    const auto addAskers = [&](const FolderName &name) {
        for (auto [at, last] = m_requesters.equal_range(name); at != last; ++at) {
            if (at.value() > line)
                into.push_back(at.value());
        }
    };
    const ListedEntry &entry = m_entries[static_cast<std::size_t>(line)];
    addAskers(inFolderOf(line, entry.name));
    for (const QString &companion : entry.companions)
        addAskers(inFolderOf(line, companion));
}

void RenamePlan::resettle(std::vector<int> lines)
{
    // Lowest line first: by the time a line is settled, every line it
    // depends on (all before it) is settled already. Dependents always come
    // after the line they depend on.
    std::priority_queue<int, std::vector<int>, std::greater<>> queue(std::greater<>(), std::move(lines));
    std::vector<int> dependents;
    int last = -1;
    while (!queue.empty()) {
        const int line = queue.top();
        queue.pop();
        // Equal lines leave the queue one after the other, and dependents pushed later lie below
        // the current line, so comparing with the last one catches every repeat.
        if (line == last)
            continue;
        last = line;
        const LineFate fate = settle(line);
        // Spreading stops where a fate stays the same. In a chain where each line waits for the
        // name of the entry above, one change at the top runs down until a line comes out as
        // before.
        if (fate == m_lines[static_cast<std::size_t>(line)].fate)
            continue;
        setFate(line, fate);
        dependents.clear();
        addDependents(line, dependents);
        for (const int dependent : dependents)
            queue.push(dependent);
    }
}

// One warning at most: the risk of replacing a file goes before the hint that the file will be
// hidden. A file whose name starts with a dot already gets no such hint.
LineWarning RenamePlan::warning(int line) const
{
    if (m_lines[static_cast<std::size_t>(line)].fate != LineFate::Rename)
        return LineWarning::None;
    if (line < entryCount() && renameRisksRace(m_drive, entry(line).folder))
        return LineWarning::MayReplace;
    const bool hides = targetOf(line).startsWith(u'.') && !entry(line).name.startsWith(u'.');
    return hides ? LineWarning::Hidden : LineWarning::None;
}

// Explains a line on request. The plan stores just the fate and the reason found in the line's own
// request, so the cause of a conflict and the group member concerned are worked out here again. An
// empty member means that the main file's own name is the matter.
LineDecision RenamePlan::decision(int line) const
{
    LineDecision decision;
    const LineState &state = m_lines[static_cast<std::size_t>(line)];
    decision.fate = state.fate;
    decision.reason = state.request;
    decision.warning = warning(line);
    decision.target = targetOf(line);
    // The stored reason does not say whose name failed. If the main target passes the test, it was
    // a companion's, and the first one that fails, in the order requestFor took them, is reported.
    if ((state.request == FateReason::TooLong || state.request == FateReason::InvalidName) && line < entryCount() &&
        isAcceptableNewName(decision.target)) {
        // The name of a companion is the one that could not be given.
        const ListedEntry &entry = m_entries[static_cast<std::size_t>(line)];
        for (const QString &companion : entry.companions) {
            const QString target = companionTarget(entry.name, decision.target, companion).value_or(QString());
            if (!isAcceptableNewName(target)) {
                decision.member = target;
                break;
            }
        }
    }
    if (state.request == FateReason::DriveRefuses && line < entryCount() &&
        !driveNameProblem(decision.target, m_drive.names)) {
        const ListedEntry &entry = m_entries[static_cast<std::size_t>(line)];
        for (const QString &companion : entry.companions) {
            const QString target = companionTarget(entry.name, decision.target, companion).value_or(QString());
            if (driveNameProblem(target, m_drive.names)) {
                decision.member = target;
                break;
            }
        }
    }
    // The rules go along because decisionReason has no access to the plan and needs them to name
    // the drive and the problem.
    if (state.request == FateReason::DriveRefuses)
        decision.drive = m_drive;
    if (state.fate == LineFate::Rename && decision.warning == LineWarning::MayReplace)
        decision.drive = m_drive;
    // Here member is no file of the group but the ending that the new name has to keep.
    if (state.request == FateReason::GroupExtension && line < entryCount())
        decision.member = nameExtension(m_entries[static_cast<std::size_t>(line)].name);
    if (state.fate != LineFate::Conflict)
        return decision;
    // Makes the same tests as settle in the same order, so the reason given is the one that caused
    // the conflict. The first name that is not free settles it.
    bool found = false;
    forEachAsked(line, [&](const FolderName &target) {
        if (found)
            return;
        const QString member = target.name == decision.target ? QString() : target.name;
        if (requesterCount(target, 2) > 1) {
            found = true;
            decision.member = member;
            for (auto [at, last] = m_requesters.equal_range(target); at != last; ++at) {
                if (at.value() != line && (decision.holder < 0 || at.value() < decision.holder))
                    decision.holder = at.value();
            }
            decision.reason = decision.holder < 0 ? FateReason::WithinGroup : FateReason::SameAsOtherLine;
            return;
        }
        if (m_unlisted.contains(target.name)) {
            found = true;
            decision.member = member;
            decision.reason = FateReason::Unlisted;
            return;
        }
        const int holder = holderOf(target);
        if (holder < 0 || (holder < line && givesUp(holder, target.name)))
            return;
        found = true;
        decision.member = member;
        if (holder == line) {
            decision.reason = FateReason::WithinGroup;
            return;
        }
        decision.holder = holder;
        // A holder further down that does give the name up is told apart from one that keeps it,
        // since moving the lines' order could help in the first case.
        decision.reason = holder > line && givesUp(holder, target.name) ? FateReason::RenamedLater : FateReason::Exists;
    });
    return decision;
}

// Whether a line's text is what loading would have put beside this entry: a text that keeps the
// name, or an empty line where the entry cannot be renamed or there is none.
bool RenamePlan::standsAsLoaded(QStringView text, int entry) const
{
    if (entry >= entryCount())
        return text.isEmpty();
    const ListedEntry &item = m_entries[static_cast<std::size_t>(entry)];
    return item.renamable ? lineKeepsName(text, item.folder, m_hideExt, item.name) : text.isEmpty();
}

int RenamePlan::shiftStart(int loadedLineCount, const LineReader &lineAt) const
{
    const int lines = lineCount();
    const int difference = lines - loadedLineCount;
    if (difference == 0)
        return -1;
    const int common = qMin(lines, loadedLineCount);
    int start = 0;
    while (start < common && standsAsLoaded(lineAt(start), start))
        ++start;
    // Lines added at start: the line difference lines further down is the
    // one loaded at start. Lines removed: the line at start is the one
    // loaded that many lines further down.
    if (difference > 0 && start + difference < lines && start < loadedLineCount &&
        !standsAsLoaded(lineAt(start + difference), start))
        return -1;
    // The difference is negative here, so subtracting it goes down the loaded list. With "b"
    // removed from "a", "b", "c" the difference is -1, start is 1, and "c" is compared with entry
    // 2.
    if (difference < 0 && start - difference < loadedLineCount && start < lines &&
        !standsAsLoaded(lineAt(start), start - difference))
        return -1;
    return start;
}

// Leaves out what is zero: 3, 1 and 0 give "3 to rename · 1 conflict", and three zeros an empty
// text.
QString pendingText(int toRename, int conflicts, int refused)
{
    QStringList parts;
    if (toRename > 0)
        parts.append(QCoreApplication::translate("RenamePlan", "%n to rename", nullptr, toRename));
    if (conflicts > 0)
        parts.append(conflicts == 1 ? QCoreApplication::translate("RenamePlan", "1 conflict")
                                    : QCoreApplication::translate("RenamePlan", "%n conflicts", nullptr, conflicts));
    if (refused > 0)
        parts.append(QCoreApplication::translate("RenamePlan", "%n refused", nullptr, refused));
    return parts.join(QStringLiteral(" · "));
}

namespace {

// Meant for a name already refused: the last text is reached by ruling out the other causes, so an
// acceptable name would get it too.
QString invalidNameDetail(const QString &name)
{
    if (name.isEmpty())
        return QCoreApplication::translate("RenamePlan", "a name cannot be empty");
    if (name == u"." || name == u"..")
        return QCoreApplication::translate("RenamePlan", "\".\" and \"..\" are no names of their own");
    if (name.contains(u'/'))
        return QCoreApplication::translate("RenamePlan", "a name cannot hold \"/\"");
    if (name.contains(QChar(0)))
        return QCoreApplication::translate("RenamePlan", "a name cannot hold a NUL character");
    if (std::any_of(name.cbegin(), name.cend(), isSheetLineBreak))
        return QCoreApplication::translate("RenamePlan", "a name cannot hold a line break");
    // What is left: half of a surrogate pair, which pasted text can hold.
    return QCoreApplication::translate("RenamePlan",
                                       "a name cannot hold half of a surrogate pair: it would reach the disk as \"?\"");
}

QString driveKind(const DriveRules &drive)
{
    return drive.kind.isEmpty() ? QCoreApplication::translate("RenamePlan", "this drive") : drive.kind;
}

QString holderText(int entry)
{
    return QCoreApplication::translate("RenamePlan", "the entry beside line %1").arg(entry + 1);
}

} // namespace

QString decisionReason(const LineDecision &decision)
{
    // Lines count from 0 in the plan and from 1 in the messages. This number is used just for
    // SameAsOtherLine, where decision has set a holder.
    const QString other = QString::number(decision.holder + 1);
    switch (decision.reason) {
    case FateReason::None:
        if (decision.fate == LineFate::Rename && decision.warning == LineWarning::MayReplace)
            return QCoreApplication::translate("RenamePlan",
                                               "Will be renamed only if you agree: on this drive (%1) no step renames "
                                               "it without a risk, and another program creating the same name at "
                                               "the same moment could lose its file")
                .arg(driveKind(decision.drive));
        if (decision.fate == LineFate::Rename && decision.warning == LineWarning::Hidden)
            return QCoreApplication::translate("RenamePlan",
                                               "Will be renamed, and the file will be hidden: its new name starts "
                                               "with a dot");
        return decision.fate == LineFate::Rename ? QCoreApplication::translate("RenamePlan", "Will be renamed")
                                                 : QCoreApplication::translate("RenamePlan", "Keeps its name");
    case FateReason::EmptyLine:
        return QCoreApplication::translate("RenamePlan", "An empty line leaves its entry as it is");
    case FateReason::NoEntry:
        return QCoreApplication::translate("RenamePlan", "No entry stands beside this line: it renames nothing");
    case FateReason::NotRenamable:
        return QCoreApplication::translate("RenamePlan",
                                           "This entry cannot be renamed: its name cannot stand as one line of the "
                                           "sheet, or the folder does not let you rename it");
    case FateReason::InvalidName:
        if (!decision.member.isEmpty())
            return QCoreApplication::translate("RenamePlan", "Not a valid name for a file of its group, %1: %2")
                .arg(decision.member, invalidNameDetail(decision.member));
        return QCoreApplication::translate("RenamePlan", "Not a valid name: %1")
            .arg(invalidNameDetail(decision.target));
    case FateReason::TooLong:
        if (!decision.member.isEmpty())
            return QCoreApplication::translate("RenamePlan",
                                               "Too long for a file of its group: %1 would be %2 bytes, a name "
                                               "holds at most %3")
                .arg(decision.member)
                .arg(decision.member.toUtf8().size())
                .arg(kMaxNameBytes);
        return QCoreApplication::translate("RenamePlan", "Too long: %1 bytes, a name holds at most %2")
            .arg(decision.target.toUtf8().size())
            .arg(kMaxNameBytes);
    case FateReason::DriveRefuses: {
        // The problem is worked out again from the name and the rules carried in the decision, as
        // the plan keeps no wording for it.
        const QString &name = decision.member.isEmpty() ? decision.target : decision.member;
        const QString why = driveNameProblem(name, decision.drive.names).value_or(QString());
        if (!decision.member.isEmpty())
            return QCoreApplication::translate("RenamePlan",
                                               "Not a name the drive (%1) keeps for a file of its group, "
                                               "%2: %3")
                .arg(driveKind(decision.drive), decision.member, why);
        return QCoreApplication::translate("RenamePlan", "Not a name the drive (%1) keeps: %2")
            .arg(driveKind(decision.drive), why);
    }
    case FateReason::GroupExtension:
        return QCoreApplication::translate("RenamePlan",
                                           "A group keeps the type of its main file: the name must end in %1 "
                                           "(in either case), as its companions keep theirs")
            .arg(decision.member);
    case FateReason::CompanionNotRenamable:
        return QCoreApplication::translate("RenamePlan",
                                           "A file of this group cannot be renamed, and a group is renamed whole "
                                           "or not at all");
    case FateReason::SameAsOtherLine:
        if (!decision.member.isEmpty())
            return QCoreApplication::translate("RenamePlan",
                                               "Conflict: line %1 asks for %2 too, which a file of this group "
                                               "would get; neither is renamed")
                .arg(other, decision.member);
        return QCoreApplication::translate("RenamePlan", "Conflict: line %1 asks for the same name; neither is renamed")
            .arg(other);
    case FateReason::Unlisted:
        if (!decision.member.isEmpty())
            return QCoreApplication::translate("RenamePlan",
                                               "Conflict: the folder already holds %1 (not shown in the list), "
                                               "which a file of this group would get")
                .arg(decision.member);
        return QCoreApplication::translate("RenamePlan",
                                           "Conflict: the folder already holds this name (not shown in the list)");
    case FateReason::Exists:
        if (!decision.member.isEmpty())
            return QCoreApplication::translate("RenamePlan",
                                               "Conflict: %1, which a file of this group would get, is taken (%2), "
                                               "and a rename never replaces a file")
                .arg(decision.member, holderText(decision.holder));
        return QCoreApplication::translate("RenamePlan",
                                           "Conflict: the name is taken (%1), and a rename never replaces a file")
            .arg(holderText(decision.holder));
    case FateReason::RenamedLater:
        if (!decision.member.isEmpty())
            return QCoreApplication::translate("RenamePlan",
                                               "Conflict: %1 gives %2 up only later in the pass, which a file of "
                                               "this group would get; a rename never replaces a file")
                .arg(holderText(decision.holder), decision.member);
        return QCoreApplication::translate(
                   "RenamePlan",
                   "Conflict: %1 gives this name up only later in the pass; a rename never replaces a file")
            .arg(holderText(decision.holder));
    case FateReason::WithinGroup:
        return QCoreApplication::translate("RenamePlan",
                                           "Conflict: two files of this group would meet at %1, or one would "
                                           "take another's name")
            .arg(decision.member.isEmpty() ? decision.target : decision.member);
    }
    return {};
}

// A rename without a warning shows the new name alone. Otherwise the reason follows on a second
// line, or stands by itself when there is no target, as for a line that keeps its name.
QString decisionText(const LineDecision &decision)
{
    const bool asks = !decision.target.isEmpty();
    if (decision.fate == LineFate::Rename && decision.warning == LineWarning::None)
        return QStringLiteral("→ ") + decision.target;
    const QString reason = decisionReason(decision);
    return asks ? QStringLiteral("→ ") + decision.target + u'\n' + reason : reason;
}
