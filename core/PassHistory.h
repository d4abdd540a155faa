#pragma once

#include "core/JournalFormat.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What a journal says about itself, read without its plan.
struct JournalDigest
{
    QByteArray id;
    JournalHeader header;
    std::optional<JournalEnd> end;
    std::uint32_t progress = 0;
    // Another program (or this one) holds it: its pass runs now.
    bool running = false;
    std::int64_t fileTimeMs = 0; // when the file was last written
    // Why it cannot be read; empty when it can (and header is then set).
    QString unreadable;
};

enum class PassState {
    Running,         // it runs now
    Interrupted,     // it stopped without its end: it waits to be finished or undone
    UndoInterrupted, // an undo of it stopped without its end
    Standing,        // every rename it made stands
    PartlyUndone,    // some of its renames were renamed back
    Undone,          // nothing of it is left to rename back
};

// One pass of the history, with what of it stands.
struct PassStanding
{
    std::size_t digest = 0; // the pass's journal among the digests
    PassState state = PassState::Standing;
    int renamed = 0;  // the renames it made (those in effect at its end)
    int standing = 0; // those not renamed back since
};

// The passes among digests (the readable journals of kind Pass), newest
// first, each with what its undos left of it.
std::vector<PassStanding> passStandings(const std::vector<JournalDigest> &digests);

// The steps of a pass that still stand, in the pass's order: those in
// effect at its end less those its undos handled. An undo that ran takes
// every step it tried out of the history, renamed back or not (as Undo does
// while the program runs); one finished or undone after an interruption,
// only the steps it renamed back. Nothing for a pass without its end.
std::vector<JournalStep> standingSteps(const JournalContents &pass, const std::vector<JournalContents> &undos);

// Whether a pass may be renamed back while later passes of its folder
// still stand: only when none of them gave or took any of its names.
bool namesUntouchedLater(const std::vector<JournalStep> &pass, const std::vector<std::vector<JournalStep>> &later);

// The journals to remove so that the history stays bounded: passes beyond
// the newest keptPasses or older than keptDays, with their undos; undos
// whose pass is gone; unreadable journals older than keptDays. A journal
// that runs or waits to be finished or undone stays, whatever its age.
std::vector<QByteArray> journalsToRemove(const std::vector<JournalDigest> &digests, std::int64_t nowMs,
                                         int keptPasses = 200, int keptDays = 90);
