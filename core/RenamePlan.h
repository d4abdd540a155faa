#pragma once

#include "core/DriveNames.h"
#include "core/HolderIndex.h"
#include "core/LineTargets.h"
#include "core/ListedEntries.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

// What a rename pass does with one line of the sheet.
enum class LineFate : quint8 {
    Unchanged, // the entry keeps its name
    Rename,    // the entry is renamed to the line's target
    Refused,   // the line asks for something that is never done
    Conflict,  // the target is taken when the line's turn comes
};

// Why a line has its fate; None for a line left as loaded or one to rename.
enum class FateReason : quint8 {
    None,
    EmptyLine,             // unchanged: an emptied line leaves its entry alone
    NoEntry,               // refused: the line stands below the last entry
    NotRenamable,          // refused: text typed beside an entry that cannot be renamed
    InvalidName,           // refused: the target is no name a file can have here
    TooLong,               // refused: the target is longer than a name may be
    DriveRefuses,          // refused: the folder's drive would refuse the name or store it otherwise
    GroupExtension,        // refused: the line changes the type of a group's main file
    CompanionNotRenamable, // refused: a file of the line's group cannot be renamed
    SameAsOtherLine,       // conflict: another line asks for the same name
    Unlisted,              // conflict: an entry the list does not show has the name
    Exists,                // conflict: an entry that keeps its name has it
    RenamedLater,          // conflict: its entry gives the name up only later in the pass
    WithinGroup,           // conflict: two files of the line's group would meet at one name
};

// What the user should know of a line that will be renamed.
enum class LineWarning : quint8 {
    None,
    Hidden, // the new name starts with a dot and the old one did not: file managers hide the file
    // No step on the folder's drive renames the entry without a risk to a
    // file another program creates under the name at that moment; the pass
    // asks first. Told before Hidden.
    MayReplace,
};

struct LineDecision
{
    LineFate fate = LineFate::Unchanged;
    FateReason reason = FateReason::None;
    LineWarning warning = LineWarning::None;
    QString target;  // the whole name the line asks for; empty when it asks none
    int holder = -1; // for a conflict: the entry, or another line, that has the name
    // The companion's new name the reason is about (for GroupExtension: the
    // extension the name must keep); empty when it is about the target itself.
    QString member;
    // For a name the drive refuses, and a rename that risks a racing file:
    // the drive's rules; else left as they are.
    DriveRules drive;
};

// Decides, line by line, what a rename pass does: the same decisions for the
// marks beside the sheet and for the pass itself, so that exactly the lines
// marked "Rename" are renamed. Line i pairs with entry i; the pass goes from
// the first line down and never replaces an existing name. So a target that
// another entry has is free only when that entry's line renames it away
// earlier in the pass; two lines asking for one name both stand still; a
// swap or a chain that would need the later line first is a conflict.
// Names are compared exactly, letter case included, and within the entry's
// own folder (ListedEntry::identity.folder): a name an entry of another
// folder has or asks for is no conflict.
//
// An entry with companions (ListedEntry::companions) stands for its group:
// its line renames every file of it, each to the new base name with its own
// extension (companionTarget), or none. The line asks for all those names:
// it is a conflict when any of them is taken by a name that stays, asked by
// another line, or held by the group of a later line; refused when any
// could not be given, or the line changes the group's type.
class RenamePlan
{
public:
    using LineReader = std::function<QStringView(int line)>;

    // The folder: its listed entries, the names it holds that the list
    // does not show (hidden or filtered out), and what its drive takes.
    // Lines are decided again.
    void setFolder(ListedEntries entries, const QStringList &unlistedNames, bool hideExt, DriveRules drive = {});
    const DriveRules &drive() const { return m_drive; }
    // Every line anew, for a sheet of lineCount lines.
    void setLines(int lineCount, const LineReader &lineAt);
    // As setLines for a sheet whose every line is its entry's own line as a
    // load gives it (entryLine), except otherLines (ascending): only those
    // are read, every other line keeps its entry's name.
    void setLinesAsLoaded(int lineCount, const std::vector<int> &otherLines = {}, const LineReader &lineAt = {});
    // Lines first .. first+count-1 changed in place; the line count stays.
    // Only they, the lines that ask for the names they ask or gave up, and
    // the lines whose turn depends on those, are decided again.
    void updateLines(int first, int count, const LineReader &lineAt);
    // Builds up to entries more of the index of who has which name, which
    // the first line to ask for a name needs whole: a load prepares it in
    // steps, so that this line costs what any other does. True once it is
    // ready; the decisions are the same either way.
    bool prepareHolders(std::size_t entries);
    bool holdersReady() const { return m_holders.isBuilt(); }

    // A rename pass gave these entries new names (entry, its whole new
    // name). Their own lines, the lines that ask for the names they gave up
    // or took, and the lines whose turn depends on those, are decided again.
    // companionsNow gives the companions' names after the pass of an entry
    // with companions; without it they keep theirs.
    using CompanionNames = std::function<QStringList(int entry)>;
    void entriesRenamed(const std::vector<std::pair<int, QString>> &renamed, const LineReader &lineAt,
                        const CompanionNames &companionsNow = {});

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    int entryCount() const { return static_cast<int>(m_entries.size()); }
    const ListedEntry &entry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }
    LineFate fate(int line) const { return m_lines[static_cast<std::size_t>(line)].fate; }
    const QString &target(int line) const { return targetOf(line); }
    // For a line to rename only: what the rename does that the user may
    // not expect. The rename stays allowed.
    LineWarning warning(int line) const;
    // The new names of the line's companions that change, in the order of
    // ListedEntry::companions (a companion that keeps its name is left
    // out); empty for a line that asks for nothing.
    QStringList companionTargets(int line) const { return m_companionTargets.value(line); }
    LineDecision decision(int line) const;

    // Where a sheet whose line count differs from the loadedLineCount lines
    // it was loaded with starts to stand beside other entries: the first
    // line that is no longer its entry's loaded line, when the lines below
    // it are the loaded ones moved by the difference. -1 when the counts
    // agree or the place cannot be told.
    int shiftStart(int loadedLineCount, const LineReader &lineAt) const;

    // The first line whose request the plan holds is not the one its text
    // asks for now (or where the line counts part); -1 when every line of
    // the sheet is decided from the text it holds. The fates that follow
    // from the requests are not looked at.
    int firstLineDecidedOtherwise(int lineCount, const LineReader &lineAt) const;

    int renameCount() const { return m_counts[static_cast<int>(LineFate::Rename)]; }
    int conflictCount() const { return m_counts[static_cast<int>(LineFate::Conflict)]; }
    int refusedCount() const { return m_counts[static_cast<int>(LineFate::Refused)]; }

private:
    struct LineState
    {
        LineFate fate = LineFate::Unchanged;
        FateReason request = FateReason::None; // the line's own verdict before any conflict
        bool wants = false;                    // asks for m_targets[line]
    };

    struct Request
    {
        FateReason reason = FateReason::None;
        QString target;
        QStringList companionTargets; // those that change, where it wants
        bool wants = false;
    };
    // What the line's text asks for, before any conflict.
    Request requestFor(int line, QStringView text) const;

    void knowHolders();
    // Calls ask for every name the line asks for, in its entry's folder:
    // its target, then its companions' that change.
    template <typename Ask> void forEachAsked(int line, Ask ask) const;
    // name in the folder of entry.
    FolderName inFolderOf(int entry, const QString &name) const
    {
        return {m_entries[static_cast<std::size_t>(entry)].identity.folder, name};
    }
    // Whether the line of entry, renamed in the pass, moves name away.
    bool givesUp(int entry, const QString &name) const;
    // How many lines ask for target, counted up to atMost.
    qsizetype requesterCount(const FolderName &target, qsizetype atMost) const;
    // The listed entry that has the name now; -1 when none has.
    int holderOf(const FolderName &name) const;
    void decideRequest(int line, QStringView text);
    LineFate settle(int line) const;
    void setFate(int line, LineFate fate);
    const QString &targetOf(int line) const { return m_targets.at(static_cast<std::size_t>(line)); }
    void resettle(std::vector<int> lines);
    void addDependents(int line, std::vector<int> &into) const;
    bool standsAsLoaded(QStringView text, int entry) const;

    ListedEntries m_entries;
    // Who has which name, built whole once a line asks for a name (or in
    // steps before, prepareHolders).
    HolderIndex m_holders;
    // The names the list does not show; they stand in the way of a line in
    // whichever folder it renames.
    QSet<QString> m_unlisted;
    QStringList m_unlistedNames; // what m_unlisted was made from
    bool m_hideExt = true;
    DriveRules m_drive;

    std::vector<LineState> m_lines;
    // Each line's target; kept only for the lines near one that asks.
    LineTargets m_targets;
    // The companions' targets of the lines that ask for names for a group.
    QHash<int, QStringList> m_companionTargets;
    QMultiHash<FolderName, int> m_requesters; // target -> the lines that ask for it
    int m_counts[4] = {0, 0, 0, 0};
};

// The text of the pending field: "3 to rename · 1 conflict · 2 refused",
// parts with a zero count left out; empty when no line asks for a change.
QString pendingText(int toRename, int conflicts, int refused);

// Why a line has its fate, for its mark: "→ IMG_0002.JPG" on a first line
// when the line asks for a name, and the reason on a second.
QString decisionText(const LineDecision &decision);
// The reason alone: why the line keeps its entry's name, or why it is
// renamed ("Will be renamed").
QString decisionReason(const LineDecision &decision);
