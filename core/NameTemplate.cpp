#include "core/NameTemplate.h"

#include "core/EntryLine.h"
#include "core/LineModel.h"
#include "core/SheetLine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kMaxWidth = 20;

void appendOneLine(QString &out, QStringView text)
{
    for (const QChar c : text)
        out += isSheetLineBreak(c) ? QChar(u' ') : c;
}

// The number in decimal, padded with zeros to width digits after its sign.
void appendNumber(QString &out, qint64 number, int width)
{
    char digits[24];
    int count = 0;
    quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (number < 0)
        out += u'-';
    for (int zero = count; zero < width; ++zero)
        out += u'0';
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

QString unknownFieldMessage(QStringView name)
{
    return QCoreApplication::translate(
               "NameTemplate",
               "Unknown field {%1}: the fields are {name}, {n}, {ext}, {folder}, {modified:FORMAT} and {size}")
        .arg(name);
}

// One field's text between its braces as a piece, or why it is refused.
QString parseField(QStringView field, TemplatePiece *piece)
{
    const qsizetype colon = field.indexOf(u':');
    const QStringView name = colon < 0 ? field : field.first(colon);
    const QStringView argument = colon < 0 ? QStringView() : field.sliced(colon + 1);
    static const std::pair<QStringView, TemplatePiece::Kind> kinds[] = {
        {u"name", TemplatePiece::Name},     {u"n", TemplatePiece::Counter},         {u"ext", TemplatePiece::Extension},
        {u"folder", TemplatePiece::Folder}, {u"modified", TemplatePiece::Modified}, {u"size", TemplatePiece::Size},
    };
    const auto *kind =
        std::find_if(std::begin(kinds), std::end(kinds), [name](const auto &known) { return known.first == name; });
    if (kind == std::end(kinds))
        return unknownFieldMessage(name);
    piece->kind = kind->second;
    if (piece->kind == TemplatePiece::Modified) {
        piece->text = argument.isEmpty() ? QStringLiteral("yyyy-MM-dd") : argument.toString();
        return {};
    }
    if (piece->kind == TemplatePiece::Counter && colon >= 0) {
        bool number = !argument.isEmpty() && argument.size() <= 2 &&
            std::all_of(argument.begin(), argument.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int width = number ? argument.toInt() : 0;
        number = number && width >= 1 && width <= kMaxWidth;
        if (!number)
            return QCoreApplication::translate("NameTemplate", "The width in {n:%1} must be a number from 1 to %2")
                .arg(argument)
                .arg(kMaxWidth);
        piece->width = width;
        return {};
    }
    if (colon >= 0)
        return QCoreApplication::translate("NameTemplate", "The field {%1} takes nothing after a colon").arg(name);
    return {};
}

} // namespace

bool NameTemplate::uses(TemplatePiece::Kind kind) const
{
    return std::any_of(pieces.cbegin(), pieces.cend(),
                       [kind](const TemplatePiece &piece) { return piece.kind == kind; });
}

bool NameTemplate::needsEntry() const
{
    return uses(TemplatePiece::Extension) || needsFileFacts();
}

bool NameTemplate::needsFileFacts() const
{
    return uses(TemplatePiece::Modified) || uses(TemplatePiece::Size);
}

ParsedTemplate parseNameTemplate(QStringView text)
{
    ParsedTemplate result;
    QString literal;
    const auto endLiteral = [&] {
        if (!literal.isEmpty())
            result.nameTemplate.pieces.push_back({TemplatePiece::Text, std::exchange(literal, {}), 0});
    };
    const auto refuse = [&result](const QString &error) {
        result.nameTemplate.pieces.clear();
        result.error = error;
        return result;
    };
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text[at];
        const bool doubled = at + 1 < text.size() && text[at + 1] == c;
        if ((c == u'{' || c == u'}') && doubled) {
            literal += c;
            at += 2;
            continue;
        }
        if (c == u'}')
            return refuse(QCoreApplication::translate(
                              "NameTemplate", "The } at position %1 closes no field; write }} for a brace in the name")
                              .arg(at + 1));
        if (c != u'{') {
            appendOneLine(literal, text.sliced(at, 1));
            ++at;
            continue;
        }
        const qsizetype close = text.indexOf(u'}', at + 1);
        const qsizetype open = text.indexOf(u'{', at + 1);
        if (close < 0 || (open >= 0 && open < close))
            return refuse(QCoreApplication::translate(
                              "NameTemplate", "The { at position %1 is not closed; write {{ for a brace in the name")
                              .arg(at + 1));
        TemplatePiece piece;
        const QString error = parseField(text.sliced(at + 1, close - at - 1), &piece);
        if (!error.isEmpty())
            return refuse(error);
        endLiteral();
        result.nameTemplate.pieces.push_back(std::move(piece));
        at = close + 1;
    }
    endLiteral();
    return result;
}

TemplateOutcome applyNameTemplate(const NameTemplate &nameTemplate, QStringView text, QChar separator,
                                  const std::vector<LineEntry> &entries, const TemplateRun &run)
{
    TemplateOutcome outcome;
    const qsizetype lineCount = text.count(separator) + 1;
    // In the sheet every line takes its characters and two for its break.
    const qsizetype before = text.size() - (lineCount - 1) + 2 * lineCount;
    const qsizetype budget = before + std::max<qsizetype>(0, kSheetCharLimit - run.sheetChars);
    const bool needsFacts = nameTemplate.needsFileFacts();
    const bool needsSize = nameTemplate.uses(TemplatePiece::Size);
    QString folderName;
    appendOneLine(folderName, run.folderName);
    const QLocale locale;

    QString &out = outcome.text;
    out.reserve(std::min(budget, text.size() + 16 * lineCount));
    qsizetype lineStart = 0;
    for (qsizetype line = 0; line < lineCount; ++line) {
        qsizetype lineEnd = text.indexOf(separator, lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QStringView lineText = text.sliced(lineStart, lineEnd - lineStart);
        const LineEntry *entry = line < qsizetype(entries.size()) ? &entries[static_cast<std::size_t>(line)] : nullptr;
        if (entry == nullptr) {
            ++outcome.noEntry;
            out += lineText;
        } else if (entry->standing == LineEntry::NotRenamable) {
            ++outcome.notRenamable;
            out += lineText;
        } else if (needsFacts && !entry->factsRead) {
            ++outcome.unreadable;
            out += lineText;
        } else if (needsSize && entry->folder) {
            ++outcome.noSize;
            out += lineText;
        } else {
            const qint64 number = run.counter.start + run.counter.step * qint64(outcome.written);
            for (const TemplatePiece &piece : nameTemplate.pieces) {
                switch (piece.kind) {
                case TemplatePiece::Text:
                    out += piece.text;
                    break;
                case TemplatePiece::Name:
                    out += lineText;
                    break;
                case TemplatePiece::Counter:
                    appendNumber(out, number, piece.width > 0 ? piece.width : run.counter.width);
                    break;
                case TemplatePiece::Extension:
                    if (!entry->folder)
                        appendOneLine(out, QStringView(nameExtension(entry->name)).mid(1));
                    break;
                case TemplatePiece::Folder:
                    out += folderName;
                    break;
                case TemplatePiece::Modified:
                    appendOneLine(out, locale.toString(QDateTime::fromMSecsSinceEpoch(entry->modifiedMs), piece.text));
                    break;
                case TemplatePiece::Size:
                    appendNumber(out, entry->size, 1);
                    break;
                }
            }
            ++outcome.written;
        }
        // The lines so far as the sheet counts them: line separators out,
        // two characters per line in.
        if (out.size() - line + 2 * (line + 1) > budget) {
            outcome = TemplateOutcome();
            outcome.tooLong = true;
            return outcome;
        }
        if (line + 1 < lineCount)
            out += separator;
        lineStart = lineEnd + 1;
    }
    return outcome;
}

QString templateOutcomeText(const TemplateOutcome &outcome)
{
    const int left = outcome.leftAsTheyWere();
    if (left == 0)
        return {};
    QStringList reasons;
    if (outcome.noEntry > 0)
        reasons << QCoreApplication::translate("NameTemplate", "%n below the last entry", nullptr, outcome.noEntry);
    if (outcome.notRenamable > 0)
        reasons << QCoreApplication::translate("NameTemplate", "%n beside an entry that cannot be renamed", nullptr,
                                               outcome.notRenamable);
    if (outcome.unreadable > 0)
        reasons << QCoreApplication::translate("NameTemplate", "%n whose file could not be read", nullptr,
                                               outcome.unreadable);
    if (outcome.noSize > 0)
        reasons << QCoreApplication::translate("NameTemplate", "%n for a folder, which has no size", nullptr,
                                               outcome.noSize);
    const QString because = reasons.join(QStringLiteral(", "));
    if (left == 1)
        return QCoreApplication::translate("NameTemplate", "1 line left as it was: %1").arg(because);
    return QCoreApplication::translate("NameTemplate", "%n lines left as they were: %1", nullptr, left).arg(because);
}

LineSpan coveredLines(int lineCount, bool hasSelection, int startLine, int endLine, int endColumn)
{
    if (!hasSelection)
        return {0, lineCount};
    if (startLine >= lineCount)
        return {};
    const int last = std::min(endColumn == 0 && endLine > startLine ? endLine - 1 : endLine, lineCount - 1);
    return {startLine, last - startLine + 1};
}
