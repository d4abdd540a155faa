/*
 * Searches and replaces in a sheet's text, with plain text or, when options.regex is set, with a
 * compiled FindPattern. Plain searches go through findMatch, which turns down matches that cut a
 * line break or a surrogate pair, or that break the whole word rule. The steps share the selection
 * and searchFound: replaceStep replaces the selection if searchFound is 1, then searches on and
 * sets both for the next call. replaceAll works on the whole text and resets them.
 */
#include "core/SearchReplace.h"

#include "core/FindPattern.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// True when a boundary between these two units would cut a line break or a
// character written as two units in half.
bool splitsUnit(QChar before, QChar after)
{
    return (before == u'\r' && after == u'\n') || (before.isHighSurrogate() && after.isLowSurrogate());
}

bool wordCharacterBefore(QStringView before)
{
    if (before.isEmpty())
        return false;
    const QChar last = before.back();
    const qsizetype size = before.size();
    // The two halves are joined first, since neither half alone tells whether the character is a
    // letter.
    if (last.isLowSurrogate() && size >= 2 && before[size - 2].isHighSurrogate())
        return isWordCharacter(QChar::surrogateToUcs4(before[size - 2], last));
    return isWordCharacter(last.unicode());
}

bool wordCharacterAt(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return false;
    const QChar first = text[at];
    if (first.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return isWordCharacter(QChar::surrogateToUcs4(first, text[at + 1]));
    return isWordCharacter(first.unicode());
}

// The simple case fold of every UTF-16 unit; surrogates stay as they are.
const std::array<char16_t, 0x10000> &FoldTable()
{
    // Built on the first call and kept; the language makes this initialisation safe across
    // threads.
    static const std::array<char16_t, 0x10000> table = [] {
        std::array<char16_t, 0x10000> folds{};
        // The counter is wider than 16 bits because a char16_t would wrap to 0 and the loop would
        // not end.
        for (char32_t unit = 0; unit < 0x10000; ++unit)
            folds[unit] = QChar(char16_t(unit)).toCaseFolded().unicode();
        return folds;
    }();
    return table;
}

// The first position from at on where what matches without regard to case;
// -1 when none. Letters compare by their simple case folds, as Qt's own
// case-insensitive comparison does; the fold table only picks the places
// worth comparing, far faster than a case-insensitive indexOf.
qsizetype indexOfFolded(QStringView text, QStringView what, qsizetype at)
{
    // Negative when what is longer than text, which skips the loop. what must not be empty,
    // because front() is read next; findMatch sees to that.
    const qsizetype last = text.size() - what.size();
    const QChar first = what.front();
    // A character of two units folds as a whole, which a table of single units cannot express, so
    // Qt searches here.
    if (first.isSurrogate())
        return text.indexOf(what, at, Qt::CaseInsensitive);
    const std::array<char16_t, 0x10000> &folds = FoldTable();
    const char16_t wanted = folds[first.unicode()];
    const char16_t *units = text.utf16();
    for (; at <= last; ++at) {
        // The table compares just the first unit; the full comparison decides.
        if (folds[units[at]] == wanted && text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0)
            return at;
    }
    return -1;
}

// The first match in text[from, end). before is the text that stands in front
// of text[from]: the text itself, or what a replace-all pass has written so
// far, so that a match right after an inserted text sees that text as its
// neighbour.
qsizetype findMatch(QStringView text, QStringView what, qsizetype from, qsizetype end, FindOptions options,
                    QStringView before)
{
    if (what.isEmpty() || from < 0 || end > text.size())
        return -1;
    // at jumps to the place found, and a rejected match resumes one unit further on, so
    // overlapping candidates are tried too.
    for (qsizetype at = from; at <= end - what.size(); ++at) {
        at = options.matchCase ? text.indexOf(what, at, Qt::CaseSensitive) : indexOfFolded(text, what, at);
        // The search runs over the whole text, so a match that reaches past end is refused here.
        if (at < 0 || at + what.size() > end)
            return -1;
        // Beyond from, the neighbour on the left is the text itself.
        const QStringView left = at == from ? before : text.left(at);
        const qsizetype stop = at + what.size();
        // A search for a lone LF therefore finds nothing in "a\r\nb".
        if (!left.isEmpty() && splitsUnit(left.back(), text[at]))
            continue;
        // The right neighbour is read even when it lies past end, so a limited range does not hide
        // a cut or a longer word.
        if (stop < text.size() && splitsUnit(text[stop - 1], text[stop]))
            continue;
        if (options.wholeWord && (wordCharacterBefore(left) || wordCharacterAt(text, stop)))
            continue;
        return at;
    }
    return -1;
}

} // namespace

QString cutFindText(QStringView text)
{
    if (text.size() <= kFindTextLimit)
        return text.toString();
    qsizetype keep = kFindTextLimit;
    // The text comes out one unit shorter than the limit rather than ending in half a pair or half
    // a break.
    if (splitsUnit(text[keep - 1], text[keep]))
        --keep;
    return text.left(keep).toString();
}

bool isWordCharacter(char32_t c)
{
    return c == U'_' || QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

qsizetype findForward(QStringView text, QStringView what, qsizetype from, qsizetype length, FindOptions options)
{
    if (from < 0 || length < 0 || from > text.size())
        return -1;
    const qsizetype end = std::min(text.size(), from + length);
    // The text in front of from still counts as a neighbour: with whole word on, "cat" is not
    // found from position 3 of "concat".
    return findMatch(text, what, from, end, options, text.left(from));
}

namespace {

QDeadlineTimer deadlineOf(const SearchRun *run)
{
    return run != nullptr ? run->deadline : QDeadlineTimer(QDeadlineTimer::Forever);
}

// The search step with a compiled pattern: the new searchFound, or why it
// failed, with the selection as it was.
Result<int> patternSearchStep(SheetSelection &sheet, const FindPattern &pattern, QDeadlineTimer deadline)
{
    if (!pattern.isValid())
        return failure(pattern.error());
    // Starting behind the selection makes repeated steps move on; the clamp covers a selection
    // that reaches past the text.
    const qsizetype start = std::clamp<qsizetype>(sheet.selStart + sheet.selLength, 0, sheet.text.size());
    const Result<PatternMatch> found = findPatternForward(sheet.text, pattern, start, deadline);
    if (!found)
        return failure(found.error());
    // No match is a result, not a failure: the negative position becomes selStart 0 and the step
    // returns 0.
    sheet.selStart = std::max<qsizetype>(found->position, 0);
    sheet.selLength = found->length;
    return found->position < 0 ? 0 : 1;
}

} // namespace

Result<int> searchStep(SheetSelection &sheet, QStringView findText, FindOptions options, SearchRun *run)
{
    if (options.regex)
        return patternSearchStep(sheet, FindPattern(findText, options), deadlineOf(run));
    const qsizetype size = sheet.text.size();
    const qsizetype start = std::clamp<qsizetype>(sheet.selStart + sheet.selLength, 0, size);
    const qsizetype at = findForward(sheet.text, findText, start, size - start, options);
    if (at < 0) {
        // With the selection at 0, the next step starts from the top again.
        sheet.selStart = 0;
        sheet.selLength = 0;
        return 0;
    }
    sheet.selStart = at;
    sheet.selLength = findText.size();
    return 1;
}

namespace {

Result<ReplaceOutcome> patternReplaceStep(SheetSelection &sheet, int &searchFound, QStringView findText,
                                          QStringView replaceText, FindOptions options, SearchRun *run)
{
    const FindPattern pattern(findText, options);
    if (!pattern.isValid())
        return failure(pattern.error());
    // Both the pattern and the replacement are checked before anything changes, so a bad one is
    // reported even when this step would just search.
    if (const Done fits = checkReplacement(replaceText, pattern.groupCount()); !fits)
        return failure(fits.error());
    // Made on a copy: a search that fails after the replacement leaves both
    // the text and the selection as they were.
    SheetSelection next = sheet;
    ReplaceOutcome outcome = ReplaceOutcome::Searched;
    QString inserted;
    // An empty match is not replaced; the step then goes on to the next search.
    if (searchFound == 1 && sheet.selLength > 0) {
        // Worked out from sheet, whose text still holds the match, before next is changed.
        inserted = replacementForSelection(sheet.text, sheet.selStart, sheet.selLength, pattern, replaceText);
        next.text.replace(next.selStart, next.selLength, inserted);
        // The search goes on behind the inserted text, so it does not start inside what was just
        // put in.
        next.selStart += inserted.size();
        next.selLength = 0;
        outcome = ReplaceOutcome::Replaced;
    }
    const Result<int> found = patternSearchStep(next, pattern, deadlineOf(run));
    if (!found)
        return failure(found.error());
    sheet = std::move(next);
    searchFound = *found;
    // run->inserted is written after the search has succeeded, and keeps its old value when
    // nothing was replaced.
    if (run != nullptr && outcome == ReplaceOutcome::Replaced)
        run->inserted = std::move(inserted);
    return outcome;
}

} // namespace

Result<ReplaceOutcome> replaceStep(SheetSelection &sheet, int &searchFound, QStringView findText,
                                   QStringView replaceText, FindOptions options, SearchRun *run)
{
    if (options.regex)
        return patternReplaceStep(sheet, searchFound, findText, replaceText, options, run);
    ReplaceOutcome outcome = ReplaceOutcome::Searched;
    if (searchFound == 1 && sheet.selLength > 0) {
        // Passed with its size, since a view need not end in a null character.
        sheet.text.replace(sheet.selStart, sheet.selLength, replaceText.data(), replaceText.size());
        sheet.selStart += replaceText.size();
        sheet.selLength = 0;
        if (run != nullptr)
            run->inserted = replaceText.toString();
        outcome = ReplaceOutcome::Replaced;
    }
    // A plain search cannot fail.
    searchFound = *searchStep(sheet, findText, options);
    return outcome;
}

Result<ReplacedText> replacedText(QStringView text, QStringView findText, QStringView replaceText, FindOptions options,
                                  QDeadlineTimer deadline)
{
    if (options.regex)
        return replacePatternAll(text, FindPattern(findText, options), replaceText, deadline);
    ReplacedText replaced;
    qsizetype count = 0;
    QString result;
    qsizetype from = 0;
    for (;;) {
        // The output so far serves as the left neighbour. Replacing "-" by "x" in "--" with whole
        // word on gives "x-": the second "-" now follows a word character. An empty findText gives
        // -1 at once, which ends the loop.
        const qsizetype at = findMatch(text, findText, from, text.size(), options, result);
        if (at < 0)
            break;
        // Room is reserved at the first match, so a text without one costs no buffer; the extra
        // eighth allows for longer replacements.
        if (count == 0)
            result.reserve(text.size() + text.size() / 8 + 64);
        result.append(text.mid(from, at - from));
        result.append(replaceText);
        // Moves on in the source text, so inserted text is not searched again and replacing "a" by
        // "aa" comes to an end.
        from = at + findText.size();
        ++count;
    }
    if (count == 0) {
        replaced.text = text.toString();
        return replaced;
    }
    result.append(text.mid(from));
    replaced.text = std::move(result);
    replaced.replaced = count;
    return replaced;
}

Result<qsizetype> replaceAll(SheetSelection &sheet, int &searchFound, QStringView findText, QStringView replaceText,
                             FindOptions options, SearchRun *run)
{
    Result<ReplacedText> replaced = replacedText(sheet.text, findText, replaceText, options, deadlineOf(run));
    // Returns before sheet or searchFound is touched.
    if (!replaced)
        return failure(replaced.error());
    if (replaced->replaced > 0)
        sheet.text = std::move(replaced->text);
    // Reset even when nothing matched; with searchFound at 0 the next replaceStep searches before
    // it replaces.
    sheet.selStart = 0;
    sheet.selLength = 0;
    searchFound = 0;
    return replaced->replaced;
}

qsizetype positionWithSingleBreaks(QStringView text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    // A break is two units in the text and counts as one here: in "a\r\nb", position 3 becomes 2.
    // One between CR and LF is not yet a whole break, so position 2 stays 2.
    return position - text.left(position).count(kSheetBreak);
}
