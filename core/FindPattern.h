#pragma once

#include "core/SearchReplace.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

// Find and replace with Regular expression on: the find text is a
// Perl-compatible pattern, searched in each line of the sheet by itself, so
// that a match never spans a line break; ^ and $ stand at a line's start and
// end. Positions are those of the sheet's text (CR LF counted as two).

// How long one pattern search or pass may take before it stops, changing
// nothing: the bound for a pattern that backtracks without end.
inline constexpr qint64 kPatternSearchMs = 2000;

// The find text compiled as a pattern with Match case (otherwise letters
// compare by Unicode case folding) and Whole word (no word character, as
// isWordCharacter says, on either side of a match) folded in.
class FindPattern
{
public:
    FindPattern(QStringView pattern, FindOptions options);

    // Empty for a valid pattern; otherwise "Not a valid regular expression:
    // <what is wrong> at <position>", the position counted in the pattern as
    // typed, from 0.
    const QString &error() const { return m_error; }
    bool isValid() const { return m_error.isEmpty(); }
    // An empty pattern finds nothing, as an empty find text does.
    bool isEmpty() const { return m_empty; }
    int groupCount() const { return m_groupCount; }
    const QRegularExpression &expression() const { return m_expression; }

private:
    QRegularExpression m_expression;
    QString m_error;
    int m_groupCount = 0;
    bool m_empty = true;
};

// Whether replacement can go with a pattern of groupCount groups; it cannot
// where it names a group the pattern does not have.
Done checkReplacement(QStringView replacement, int groupCount);

// The text replacement stands for after one match: \0 to \9 and $0 to $9
// are the groups (0 the whole match; a group that took no part, or one past
// groups, is empty), \\ is \ and $$ is $; everything else stands for itself.
QString expandReplacement(QStringView replacement, const QStringList &groups);

// One match of a pattern: where it stands in the text and how long it is.
struct PatternMatch
{
    qsizetype position = -1; // -1: none
    qsizetype length = 0;
};

// The first match that is not empty and begins at from or later; none
// (position -1) when there is none. Fails, finding nothing, once PCRE gives
// up on a line (its limit of steps or of its stack) or the deadline passes,
// each with its own text. Linear in the text searched, also on one long line
// with many matches.
Result<PatternMatch> findPatternForward(QStringView text, const FindPattern &pattern, qsizetype from,
                                        QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

// What replacement makes of text[position, position + length): when that is
// what the pattern matches there, its groups fill the replacement; otherwise
// (the user selected something else) \0 is the selected text and every other
// group is empty.
QString replacementForSelection(QStringView text, qsizetype position, qsizetype length, const FindPattern &pattern,
                                QStringView replacement);

// Replace All with a pattern: every match of every line, left to right
// without overlaps; an empty match counts (^ puts text in front of every
// line) and the search goes on one character after it. The lookbehind and
// Whole word of a match see the line as it was, not what a replacement put
// before it. Fails where the pattern or the replacement is not valid, or
// the search is stopped.
Result<ReplacedText> replacePatternAll(QStringView text, const FindPattern &pattern, QStringView replacement,
                                       QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
