/*
 * Works out from the journals what is left of each pass and which journals may go. An undo is tied
 * to its pass by header.undoes, which holds the pass's id. A pass without an end counts as
 * unfinished and is neither measured nor removed. passStandings needs just the digests and counts,
 * while standingSteps takes the full contents and tells the steps apart one by one. Nothing is
 * kept between calls.
 */
#include "core/PassHistory.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The unreadable test comes first because the header is set only for a journal that could be read.
bool isPass(const JournalDigest &digest)
{
    return digest.unreadable.isEmpty() && digest.header.kind == JournalKind::Pass;
}

bool isUndo(const JournalDigest &digest)
{
    return digest.unreadable.isEmpty() && digest.header.kind == JournalKind::Undo;
}

// Newest first; the id (which begins with the time) settles a tie.
bool newerThan(const JournalDigest &a, const JournalDigest &b)
{
    if (a.header.startMs != b.header.startMs)
        return a.header.startMs > b.header.startMs;
    return a.id > b.id;
}

// How many of a pass's steps an undo took out of the history.
int stepsTakenOut(const JournalEnd &end)
{
    return end.kind == JournalEndKind::Ran ? static_cast<int>(end.handled) : end.inEffectCount();
}

} // namespace

std::vector<PassStanding> passStandings(const std::vector<JournalDigest> &digests)
{
    QHash<QByteArray, std::vector<std::size_t>> undosOf;
    std::vector<std::size_t> passes;
    for (std::size_t i = 0; i < digests.size(); ++i) {
        if (isPass(digests[i]))
            passes.push_back(i);
        else if (isUndo(digests[i]))
            undosOf[digests[i].header.undoes].push_back(i);
    }
    // Sorts indices rather than digests, since PassStanding::digest must point into the caller's
    // list.
    std::sort(passes.begin(), passes.end(),
              [&digests](std::size_t a, std::size_t b) { return newerThan(digests[a], digests[b]); });

    std::vector<PassStanding> standings;
    standings.reserve(passes.size());
    for (const std::size_t index : passes) {
        const JournalDigest &pass = digests[index];
        PassStanding standing;
        standing.digest = index;
        // Without an end there is nothing to count, so renamed and standing stay 0 here.
        if (pass.running || !pass.end) {
            standing.state = pass.running ? PassState::Running : PassState::Interrupted;
            standings.push_back(standing);
            continue;
        }
        standing.renamed = pass.end->inEffectCount();
        int takenOut = 0;
        bool undoInterrupted = false;
        for (const std::size_t undo : undosOf.value(pass.id)) {
            if (!digests[undo].end)
                undoInterrupted = true;
            else
                takenOut += stepsTakenOut(*digests[undo].end);
        }
        // Ten renames less an undo that handled four leave 6, partly undone. Undos that together
        // took out more than the pass made give 0, not a negative count.
        standing.standing = std::max(0, standing.renamed - takenOut);
        if (undoInterrupted)
            standing.state = PassState::UndoInterrupted;
        else if (standing.standing == standing.renamed)
            standing.state = PassState::Standing;
        else
            standing.state = standing.standing == 0 ? PassState::Undone : PassState::PartlyUndone;
        standings.push_back(standing);
    }
    return standings;
}

std::vector<JournalStep> standingSteps(const JournalContents &pass, const std::vector<JournalContents> &undos)
{
    std::vector<JournalStep> steps;
    // The flags belong to the steps by position, so lists of different length cannot be matched
    // and give no steps.
    if (!pass.end || pass.end->inEffect.size() != pass.steps.size())
        return steps;
    std::vector<bool> stands = pass.end->inEffect;
    const auto takeOut = [&stands](std::uint32_t origin) {
        if (origin < stands.size())
            stands[origin] = false;
    };
    for (const JournalContents &undo : undos) {
        if (!undo.end || undo.end->inEffect.size() != undo.steps.size())
            continue;
        for (std::size_t i = 0; i < undo.steps.size(); ++i) {
            // A step's origin is its index in the pass. An undo that ran takes out its first
            // handled steps whatever came of them; beyond those, or after another kind of end, the
            // inEffect flag decides.
            const bool tried = undo.end->kind == JournalEndKind::Ran && i < undo.end->handled;
            if (tried || undo.end->inEffect[i])
                takeOut(undo.steps[i].origin);
        }
    }
    for (std::size_t i = 0; i < pass.steps.size(); ++i) {
        if (stands[i])
            steps.push_back(pass.steps[i]);
    }
    return steps;
}

bool namesUntouchedLater(const std::vector<JournalStep> &pass, const std::vector<std::vector<JournalStep>> &later)
{
    // Both names of a step count. After a pass made "a" into "b", a later one that made "c" into
    // "a" blocks the way back, as "a" is in use again.
    QSet<QByteArray> names;
    for (const JournalStep &step : pass) {
        names.insert(step.before);
        names.insert(step.after);
    }
    for (const std::vector<JournalStep> &steps : later) {
        for (const JournalStep &step : steps) {
            if (names.contains(step.before) || names.contains(step.after))
                return false;
        }
    }
    return true;
}

std::vector<QByteArray> journalsToRemove(const std::vector<JournalDigest> &digests, std::int64_t nowMs, int keptPasses,
                                         int keptDays)
{
    // Widened before multiplying: 90 days are 7776000000 milliseconds, more than 32 bits hold.
    const std::int64_t oldest = nowMs - static_cast<std::int64_t>(keptDays) * 24 * 3600 * 1000;
    const auto waits = [](const JournalDigest &digest) { return digest.running || !digest.end; };

    QSet<QByteArray> keptPassIds;
    QSet<QByteArray> waitingUndosOf; // passes with an undo that waits
    // Collected before any pass is judged, since an undo may stand anywhere in digests.
    for (const JournalDigest &digest : digests) {
        if (isUndo(digest) && waits(digest))
            waitingUndosOf.insert(digest.header.undoes);
    }
    std::vector<const JournalDigest *> passes;
    for (const JournalDigest &digest : digests) {
        if (isPass(digest))
            passes.push_back(&digest);
    }
    std::sort(passes.begin(), passes.end(),
              [](const JournalDigest *a, const JournalDigest *b) { return newerThan(*a, *b); });
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const JournalDigest &pass = *passes[i];
        // The position counts every pass, unfinished ones too, so a pass that waits uses up one of
        // the keptPasses places when it is among the newest.
        const bool recent = static_cast<int>(i) < keptPasses && pass.header.startMs >= oldest;
        if (recent || waits(pass) || waitingUndosOf.contains(pass.id))
            keptPassIds.insert(pass.id);
    }

    std::vector<QByteArray> removed;
    for (const JournalDigest &digest : digests) {
        // An unreadable journal has no header to go by, so its file time decides. A finished undo
        // shares the fate of its pass: dropped alone, it would make the steps it took out appear
        // to stand again.
        bool remove = false;
        if (!digest.unreadable.isEmpty())
            remove = digest.fileTimeMs < oldest;
        else if (digest.header.kind == JournalKind::Pass)
            remove = !keptPassIds.contains(digest.id);
        else
            remove = !waits(digest) && !keptPassIds.contains(digest.header.undoes);
        if (remove)
            removed.push_back(digest.id);
    }
    return removed;
}
