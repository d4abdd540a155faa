#include "core/FindPattern.h"

#include "core/LineModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Word characters as isWordCharacter has them, for the lookarounds of Whole word.
const QString kWordClass = QStringLiteral("[_\\p{L}\\p{N}\\p{M}]");

QString invalidPatternText(const QString &what, qsizetype position)
{
    return QCoreApplication::translate("FindPattern", "Not a valid regular expression: %1 at %2")
        .arg(what)
        .arg(position);
}

// Why a search stopped on the line that starts at lineStart.
enum class Stop { Deadline, GaveUp };

QString stoppedText(QStringView text, qsizetype lineStart, Stop stop)
{
    const qsizetype line = text.left(lineStart).count(kSheetBreak) + 1;
    if (stop == Stop::Deadline)
        return QCoreApplication::translate("FindPattern",
                                           "The search was stopped on line %1: the regular expression took too long "
                                           "there, and nothing was changed")
            .arg(line);
    // PCRE tells only that it gave up: at its limit of steps (a pattern that
    // tries ever more ways) or of the stack it keeps (a group repeated over
    // tens of thousands of characters).
    return QCoreApplication::translate("FindPattern",
                                       "The search was stopped on line %1: the regular expression needs more steps "
                                       "or memory there than a search may use (it backtracks too much, or repeats "
                                       "a group over too long a part of the line), and nothing was changed")
        .arg(line);
}

QString missingGroupText(QStringView reference, QChar group, int groupCount)
{
    QString text;
    if (groupCount == 0)
        text = QCoreApplication::translate(
            "FindPattern", "Not a valid replacement: %1 names group %2, but the regular expression has no groups");
    else if (groupCount == 1)
        text = QCoreApplication::translate(
            "FindPattern", "Not a valid replacement: %1 names group %2, but the regular expression has only one group");
    else
        text = QCoreApplication::translate(
            "FindPattern", "Not a valid replacement: %1 names group %2, but the regular expression has only %n groups",
            nullptr, groupCount);
    return text.arg(reference).arg(group);
}

// The pattern as typed, with no word character allowed on either side. \E
// ends a \Q the pattern leaves open; where the pattern ends in a comment of
// its own ((?x) and #), only a line break ends that comment.
QString wholeWordPattern(QStringView pattern, bool endComment)
{
    QString whole = QStringLiteral("(?<!%1)(?:").arg(kWordClass);
    whole.append(pattern);
    whole.append(endComment ? QStringLiteral("\\E\n)") : QStringLiteral("\\E)"));
    whole.append(QStringLiteral("(?!%1)").arg(kWordClass));
    return whole;
}

// PCRE refuses a text with a lone surrogate, which a typed or pasted line
// may hold. The text it searches has U+FFFD in its place: the same length,
// so every position stays what it was. Being valid UTF-16 throughout, it is
// searched without PCRE's check of the text, which reads the line from the
// search's start to its end at every search: one long line with many
// matches would take time growing with the square of its length.
struct Subject
{
    QString repaired;
    QStringView view;
};

Subject subjectOf(QStringView text)
{
    Subject subject;
    subject.view = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (subject.repaired.isNull()) {
            subject.repaired = text.toString();
            subject.view = subject.repaired;
        }
        subject.repaired[i] = QChar::ReplacementCharacter;
    }
    return subject;
}

// The start of the line that holds position: just after the break before
// it, or, inside a break, the start of the next line.
qsizetype lineStartOf(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    const qsizetype breakAt = text.lastIndexOf(kSheetBreak, position - 1);
    return breakAt < 0 ? 0 : breakAt + kSheetBreak.size();
}

qsizetype lineEndOf(QStringView text, qsizetype lineStart)
{
    const qsizetype breakAt = text.indexOf(kSheetBreak, lineStart);
    return breakAt < 0 ? text.size() : breakAt;
}

// The offset just after the character at offset: one unit, or two for a
// character written as two.
qsizetype afterCharacter(QStringView line, qsizetype offset)
{
    if (offset + 1 < line.size() && line[offset].isHighSurrogate() && line[offset + 1].isLowSurrogate())
        return offset + 2;
    return offset + 1;
}

// Appends what replacement stands for; group(i) gives group i. Stops once
// out is longer than cap, so that a replacement of many groups cannot grow
// without bound before the caller sees it is too long.
template <typename Group> void appendExpanded(QString &out, QStringView replacement, const Group &group)
{
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if ((c == u'\\' || c == u'$') && i + 1 < replacement.size()) {
            const QChar next = replacement[i + 1];
            if (next >= u'0' && next <= u'9') {
                out.append(group(int(next.unicode() - u'0')));
                ++i;
                continue;
            }
            if (next == c) {
                ++i;
            }
        }
        out.append(c);
    }
}

// The text of group i of a match in the line that starts at lineStart.
QStringView groupText(QStringView text, qsizetype lineStart, const QRegularExpressionMatch &match, int group)
{
    const qsizetype start = match.capturedStart(group);
    return start < 0 ? QStringView() : text.mid(lineStart + start, match.capturedLength(group));
}

// Calls visit(lineStart, match) for every match from from on, line by line
// and left to right: after a match the search goes on at its end, after an
// empty one a character later. visit returns false to stop. Fails with why
// the search was stopped, when PCRE gave up on a line or the deadline passed.
template <typename Visit>
Done visitMatches(QStringView text, const FindPattern &pattern, qsizetype from, QDeadlineTimer deadline,
                  const Visit &visit)
{
    const Subject subject = subjectOf(text);
    const QRegularExpression &expression = pattern.expression();
    // The empty piece after a final break is no line, and an empty text has none.
    for (qsizetype lineStart = lineStartOf(text, from); lineStart < text.size();) {
        const qsizetype lineEnd = lineEndOf(text, lineStart);
        const QStringView line = subject.view.mid(lineStart, lineEnd - lineStart);
        qsizetype offset = std::max(from, lineStart) - lineStart;
        while (offset <= line.size()) {
            if (deadline.hasExpired())
                return failure(stoppedText(text, lineStart, Stop::Deadline));
            const QRegularExpressionMatch match = expression.match(
                line, offset, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
            // A valid pattern gives an invalid match only when PCRE gave up.
            if (!match.isValid())
                return failure(stoppedText(text, lineStart, Stop::GaveUp));
            if (!match.hasMatch())
                break;
            if (!visit(lineStart, match))
                return {};
            offset = match.capturedLength() > 0 ? match.capturedEnd() : afterCharacter(line, match.capturedStart());
        }
        lineStart = lineEnd + kSheetBreak.size();
    }
    return {};
}

} // namespace

FindPattern::FindPattern(QStringView pattern, FindOptions options)
    : m_empty(pattern.isEmpty())
{
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression typed(pattern.toString(), flags);
    if (!typed.isValid()) {
        m_error = invalidPatternText(typed.errorString(), typed.patternErrorOffset());
        return;
    }
    m_groupCount = typed.captureCount();
    m_expression = typed;
    if (options.wholeWord) {
        QRegularExpression whole(wholeWordPattern(pattern, false), flags);
        if (!whole.isValid())
            whole = QRegularExpression(wholeWordPattern(pattern, true), flags);
        if (!whole.isValid() || whole.captureCount() != m_groupCount) {
            m_error = invalidPatternText(whole.errorString(), pattern.size());
            return;
        }
        m_expression = whole;
    }
    m_expression.optimize();
}

Done checkReplacement(QStringView replacement, int groupCount)
{
    for (qsizetype i = 0; i + 1 < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c != u'\\' && c != u'$')
            continue;
        const QChar next = replacement[i + 1];
        if (next >= u'0' && next <= u'9' && int(next.unicode() - u'0') > groupCount)
            return failure(missingGroupText(replacement.mid(i, 2), next, groupCount));
        if (next == c || (next >= u'0' && next <= u'9'))
            ++i;
    }
    return {};
}

QString expandReplacement(QStringView replacement, const QStringList &groups)
{
    QString out;
    appendExpanded(out, replacement,
                   [&groups](int group) { return group < groups.size() ? QStringView(groups[group]) : QStringView(); });
    return out;
}

Result<PatternMatch> findPatternForward(QStringView text, const FindPattern &pattern, qsizetype from,
                                        QDeadlineTimer deadline)
{
    PatternMatch found;
    if (!pattern.isValid() || pattern.isEmpty() || from < 0 || from > text.size())
        return found;
    const Done searched = visitMatches(text, pattern, from, deadline,
                                       [&found](qsizetype lineStart, const QRegularExpressionMatch &match) {
                                           if (match.capturedLength() == 0)
                                               return true;
                                           found = {lineStart + match.capturedStart(), match.capturedLength()};
                                           return false;
                                       });
    if (!searched)
        return failure(searched.error());
    return found;
}

QString replacementForSelection(QStringView text, qsizetype position, qsizetype length, const FindPattern &pattern,
                                QStringView replacement)
{
    const QStringView selected = text.mid(position, length);
    if (pattern.isValid() && !pattern.isEmpty() && !selected.contains(kSheetBreak)) {
        const Subject subject = subjectOf(text);
        const qsizetype lineStart = lineStartOf(text, position);
        const QStringView line = subject.view.mid(lineStart, lineEndOf(text, lineStart) - lineStart);
        const QRegularExpressionMatch match = pattern.expression().match(
            line, position - lineStart, QRegularExpression::NormalMatch,
            QRegularExpression::AnchorAtOffsetMatchOption | QRegularExpression::DontCheckSubjectStringMatchOption);
        if (match.hasMatch() && match.capturedLength() == length) {
            QString out;
            appendExpanded(out, replacement, [&](int group) { return groupText(text, lineStart, match, group); });
            return out;
        }
    }
    QString out;
    appendExpanded(out, replacement, [selected](int group) { return group == 0 ? selected : QStringView(); });
    return out;
}

Result<ReplacedText> replacePatternAll(QStringView text, const FindPattern &pattern, QStringView replacement,
                                       QDeadlineTimer deadline)
{
    ReplacedText outcome;
    if (!pattern.isValid())
        return failure(pattern.error());
    if (pattern.isEmpty()) {
        outcome.text = text.toString();
        return outcome;
    }
    if (const Done fits = checkReplacement(replacement, pattern.groupCount()); !fits)
        return failure(fits.error());

    QString result;
    qsizetype copied = 0;
    qsizetype count = 0;
    const Done searched =
        visitMatches(text, pattern, 0, deadline, [&](qsizetype lineStart, const QRegularExpressionMatch &match) {
            if (count == 0)
                result.reserve(text.size() + text.size() / 8 + 64);
            const qsizetype start = lineStart + match.capturedStart();
            result.append(text.mid(copied, start - copied));
            appendExpanded(result, replacement, [&](int group) { return groupText(text, lineStart, match, group); });
            copied = start + match.capturedLength();
            ++count;
            return true;
        });
    if (!searched)
        return failure(searched.error());
    if (count == 0) {
        outcome.text = text.toString();
        return outcome;
    }
    result.append(text.mid(copied));
    outcome.text = std::move(result);
    outcome.replaced = count;
    return outcome;
}
