#pragma once

#include "core/LineModel.h"
#include "core/Result.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringView>

#include <optional>

// Find and replace on the name sheet as a text with one selection. Positions
// count a line break (CR LF) as two characters, as the sheet's line model does.

// The longest find text and replace text; a longer one is cut when it is set.
inline constexpr qsizetype kFindTextLimit = 255;

// The first 255 characters of text. The cut never keeps half of a line break
// or half of a character written as two UTF-16 units: such a half goes too.
QString cutFindText(QStringView text);

struct FindOptions
{
    bool matchCase = false; // without it letters compare by Unicode case folding
    bool wholeWord = false; // the match has no word character on either side
    bool regex = false;     // the find text is a pattern (core/FindPattern.h)

    bool operator==(const FindOptions &) const = default;
};

// One press of a button, for what only a pattern needs: how long its search
// may take, and what Replace put in place of the selection. A step or pass
// that changed nothing because the pattern or the replacement is not valid,
// or because the search was stopped, fails with the reason.
struct SearchRun
{
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
    QString inserted;
};

// The button the find-and-replace dialog last reported (None before the
// first press), with its two check boxes as they stood at that press.
enum class ReplaceCommand { None, FindNext, Replace, ReplaceAll };

struct ReplaceOptions
{
    ReplaceCommand command = ReplaceCommand::None;
    FindOptions find;
};

// Word characters for Whole word: letters, digits and combining marks of any
// script, and "_".
bool isWordCharacter(char32_t c);

// The first match of what, taken as it is (never as a pattern), that begins at from or later and ends at
// from + length or earlier; -1 when there is none. An empty what finds
// nothing. A match never begins or ends inside a line break or inside a
// two-unit character. Whole word looks at the characters just outside the
// match in the whole text, also outside the range.
qsizetype findForward(QStringView text, QStringView what, qsizetype from, qsizetype length, FindOptions options);

// The sheet's text with its selection (a caret when selLength is 0).
struct SheetSelection
{
    QString text;
    qsizetype selStart = 0;
    qsizetype selLength = 0;
};

// One search step, forwards from the end of the selection to the end of the
// text, never wrapping. A match becomes the selection; a miss puts the caret
// at 0 with nothing selected. Returns the new searchFound: 1 or 0. A pattern
// finds only matches that are not empty (an empty one cannot be selected);
// one that fails leaves the selection as it was and says why.
Result<int> searchStep(SheetSelection &sheet, QStringView findText, FindOptions options, SearchRun *run = nullptr);

enum class ReplaceOutcome {
    Searched, // nothing was replaced; a search step ran
    Replaced, // the selection was replaced, then a search step ran
};

// The Replace button: when searchFound is 1 and something is selected, the
// selection (whatever it holds) becomes replaceText; then a search step from
// just after the inserted text. searchFound takes the step's result. With a
// pattern, replaceText fills in the groups of the selection's match
// (replacementForSelection), and a search that fails undoes the whole step.
// Refused, nothing changed: a pattern that fails.
Result<ReplaceOutcome> replaceStep(SheetSelection &sheet, int &searchFound, QStringView findText,
                                   QStringView replaceText, FindOptions options, SearchRun *run = nullptr);

// The Replace All pass: every match from the top, left to right without
// overlaps; text a replacement inserted is never searched again, though it
// is the neighbour that Whole word sees for the next match. Ends with the
// caret at 0, nothing selected and searchFound 0. Linear in the text: the
// result is built in one go. Gives how many matches were replaced. Refused,
// nothing changed: a pattern that fails. With a pattern, see
// replacePatternAll.
Result<qsizetype> replaceAll(SheetSelection &sheet, int &searchFound, QStringView findText, QStringView replaceText,
                             FindOptions options, SearchRun *run = nullptr);

// What Replace All makes of a text: the new text and how many matches it
// replaced.
struct ReplacedText
{
    QString text;
    qsizetype replaced = 0;
};

// The text replaceAll makes of text; fails where a pattern fails.
Result<ReplacedText> replacedText(QStringView text, QStringView findText, QStringView replaceText, FindOptions options,
                                  QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

// A position of text counted the way an editor that keeps lines counts it:
// each CR LF before it as one character.
qsizetype positionWithSingleBreaks(QStringView text, qsizetype position);
