#include "core/NameTemplate.h"

#include "core/EntryLine.h"
#include "core/LineModel.h"
#include "core/RenameTarget.h"
#include "core/SheetLine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

constexpr int kMaxWidth = 20;

// The text as part of one name: a line break becomes a space, a NUL
// (which no name can hold and the sheet would keep) is dropped.
void appendOneLine(QString &out, QStringView text)
{
    for (const QChar c : text) {
        if (c.isNull())
            continue;
        out += isSheetLineBreak(c) ? QChar(u' ') : c;
    }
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
               "Unknown field {%1}: the fields are {name}, {n}, {ext}, {folder}, {modified:FORMAT}, {size}, "
               "{taken:FORMAT}, {width}, {height}, {camera}, {artist}, {album}, {title}, {track}, {year} and {genre}")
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
        {u"taken", TemplatePiece::Taken},   {u"width", TemplatePiece::Width},       {u"height", TemplatePiece::Height},
        {u"camera", TemplatePiece::Camera}, {u"artist", TemplatePiece::Artist},     {u"album", TemplatePiece::Album},
        {u"title", TemplatePiece::Title},   {u"track", TemplatePiece::Track},       {u"year", TemplatePiece::Year},
        {u"genre", TemplatePiece::Genre},
    };
    const auto *kind =
        std::find_if(std::begin(kinds), std::end(kinds), [name](const auto &known) { return known.first == name; });
    if (kind == std::end(kinds))
        return unknownFieldMessage(name);
    piece->kind = kind->second;
    if (piece->kind == TemplatePiece::Modified || piece->kind == TemplatePiece::Taken) {
        if (argument.contains(u'/'))
            return QCoreApplication::translate("NameTemplate",
                                               "The date format in {%1} would put a \"/\" in every name, and no "
                                               "name can hold one: use \"-\" or \".\" instead")
                .arg(field);
        piece->text = argument.isEmpty() ? QStringLiteral("yyyy-MM-dd") : argument.toString();
        return {};
    }
    if (piece->kind == TemplatePiece::Extension && colon >= 0) {
        if (argument == u"lower")
            piece->letterCase = TemplatePiece::Lower;
        else if (argument == u"upper")
            piece->letterCase = TemplatePiece::Upper;
        else
            return QCoreApplication::translate("NameTemplate",
                                               "The field {ext} takes lower or upper after a colon, not %1")
                .arg(argument);
        return {};
    }
    if ((piece->kind == TemplatePiece::Counter || piece->kind == TemplatePiece::Track) && colon >= 0) {
        bool number = !argument.isEmpty() && argument.size() <= 2 &&
            std::all_of(argument.begin(), argument.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int width = number ? argument.toInt() : 0;
        number = number && width >= 1 && width <= kMaxWidth;
        if (!number && piece->kind == TemplatePiece::Track)
            return QCoreApplication::translate("NameTemplate", "The width in {track:%1} must be a number from 1 to %2")
                .arg(argument)
                .arg(kMaxWidth);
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

bool isDetail(TemplatePiece::Kind kind)
{
    return kind >= TemplatePiece::kFirstDetail;
}

// Where a field's missing detail is counted: {height} with {width}.
std::size_t detailReason(TemplatePiece::Kind kind)
{
    if (kind == TemplatePiece::Height)
        kind = TemplatePiece::Width;
    return std::size_t(kind - TemplatePiece::kFirstDetail);
}

// The text a field of the file's own texts gives, or null for another field.
const QString *detailText(const FileDetails &details, TemplatePiece::Kind kind)
{
    switch (kind) {
    case TemplatePiece::Camera:
        return &details.camera;
    case TemplatePiece::Artist:
        return &details.artist;
    case TemplatePiece::Album:
        return &details.album;
    case TemplatePiece::Title:
        return &details.title;
    case TemplatePiece::Genre:
        return &details.genre;
    default:
        return nullptr;
    }
}

// The first field of the template whose detail the file lacks, or Text
// where it holds them all.
TemplatePiece::Kind missingDetail(const NameTemplate &nameTemplate, const FileDetails &details)
{
    for (const TemplatePiece &piece : nameTemplate.pieces) {
        bool missing = false;
        if (const QString *text = detailText(details, piece.kind))
            missing = detailNameText(*text).isEmpty();
        else if (piece.kind == TemplatePiece::Taken)
            missing = !details.takenMs.has_value();
        else if (piece.kind == TemplatePiece::Width || piece.kind == TemplatePiece::Height)
            missing = details.width <= 0 || details.height <= 0;
        else if (piece.kind == TemplatePiece::Track)
            missing = details.track <= 0;
        else if (piece.kind == TemplatePiece::Year)
            missing = details.year <= 0;
        if (missing)
            return piece.kind;
    }
    return TemplatePiece::Text;
}

// What a file lacking the detail of field is said to lack.
QString noDetailText(std::size_t reason, int count, bool alone)
{
    static const char *const kLacks[TemplatePiece::kDetailCount] = {
        QT_TRANSLATE_NOOP("NameTemplate", "no date taken"),
        QT_TRANSLATE_NOOP("NameTemplate", "no size in pixels"),
        nullptr,
        QT_TRANSLATE_NOOP("NameTemplate", "no camera"),
        QT_TRANSLATE_NOOP("NameTemplate", "no artist"),
        QT_TRANSLATE_NOOP("NameTemplate", "no album"),
        QT_TRANSLATE_NOOP("NameTemplate", "no title"),
        QT_TRANSLATE_NOOP("NameTemplate", "no track number"),
        QT_TRANSLATE_NOOP("NameTemplate", "no year"),
        QT_TRANSLATE_NOOP("NameTemplate", "no genre"),
    };
    const QString lacks = QCoreApplication::translate("NameTemplate", kLacks[reason]);
    if (alone)
        return lacks;
    return QCoreApplication::translate("NameTemplate", "%n with %1", nullptr, count).arg(lacks);
}

// The extension the whole name keeps and the line without it, which {name}
// gives: a line that shows the entry's extension (in either letter case)
// keeps it as it shows it; otherwise the entry's own.
struct LineParts
{
    QStringView stem;
    QStringView extension;
};
LineParts lineParts(QStringView line, QStringView extension, bool hideExtension)
{
    if (!hideExtension && !extension.isEmpty() && line.endsWith(extension, Qt::CaseInsensitive))
        return {line.chopped(extension.size()), line.last(extension.size())};
    return {line, extension};
}

void appendExtension(QString &out, QStringView extension, TemplatePiece::LetterCase letterCase)
{
    const qsizetype from = out.size();
    appendOneLine(out, extension);
    if (letterCase == TemplatePiece::AsIs)
        return;
    const QString part = out.sliced(from);
    out.truncate(from);
    out += letterCase == TemplatePiece::Lower ? part.toLower() : part.toUpper();
}

// The line the template writes for the entry beside lineText, in made, the
// written-th line it writes; nothing where the line cannot say the whole
// name it makes: while extensions are hidden the rename puts the entry's
// extension back.
std::optional<QStringView> newLine(const NameTemplate &nameTemplate, QStringView lineText, const LineEntry &entry,
                                   const TemplateRun &run, int written, const QLocale &locale,
                                   const QString &folderName, QString &made)
{
    made.clear();
    const QString extension = entry.folder ? QString() : nameExtension(entry.name);
    const LineParts parts = lineParts(lineText, extension, run.hideExtension);
    const qint64 number = run.counter.start + run.counter.step * qint64(written);
    bool wholeName = false;
    for (const TemplatePiece &piece : nameTemplate.pieces) {
        switch (piece.kind) {
        case TemplatePiece::Text:
            made += piece.text;
            break;
        case TemplatePiece::Name:
            made += parts.stem;
            break;
        case TemplatePiece::Counter:
            appendNumber(made, number, piece.width > 0 ? piece.width : run.counter.width);
            break;
        case TemplatePiece::Extension:
            wholeName = true;
            appendExtension(made, QStringView(extension).mid(1), piece.letterCase);
            break;
        case TemplatePiece::Folder:
            made += folderName;
            break;
        case TemplatePiece::Modified:
            appendOneLine(made, locale.toString(QDateTime::fromMSecsSinceEpoch(entry.modifiedMs), piece.text));
            break;
        case TemplatePiece::Size:
            appendNumber(made, entry.size, 1);
            break;
        case TemplatePiece::Taken:
            // The camera's clock, kept as if it were UTC: shown as it was read.
            appendOneLine(made,
                          locale.toString(QDateTime::fromMSecsSinceEpoch(*entry.details.takenMs, Qt::UTC), piece.text));
            break;
        case TemplatePiece::Width:
            appendNumber(made, entry.details.width, 1);
            break;
        case TemplatePiece::Height:
            appendNumber(made, entry.details.height, 1);
            break;
        case TemplatePiece::Camera:
        case TemplatePiece::Artist:
        case TemplatePiece::Album:
        case TemplatePiece::Title:
        case TemplatePiece::Genre:
            made += detailNameText(*detailText(entry.details, piece.kind));
            break;
        case TemplatePiece::Track:
            appendNumber(made, entry.details.track, std::max(piece.width, 1));
            break;
        case TemplatePiece::Year:
            appendNumber(made, entry.details.year, 1);
            break;
        }
    }
    // Nothing made: an empty line, which leaves the entry alone.
    if (made.isEmpty())
        return QStringView(made);
    if (!wholeName)
        appendOneLine(made, parts.extension);
    if (entry.folder || !run.hideExtension)
        return QStringView(made);
    if (!made.endsWith(extension))
        return std::nullopt;
    return QStringView(made).chopped(extension.size());
}
} // namespace

int TemplateOutcome::leftAsTheyWere() const
{
    int left = noEntry + notRenamable + unreadable + noSize + extensionKept;
    for (const int count : noDetail)
        left += count;
    return left;
}

bool NameTemplate::uses(TemplatePiece::Kind kind) const
{
    return std::any_of(pieces.cbegin(), pieces.cend(),
                       [kind](const TemplatePiece &piece) { return piece.kind == kind; });
}

bool NameTemplate::needsEntry() const
{
    return uses(TemplatePiece::Extension) || needsFileFacts() || needsDetails();
}

bool NameTemplate::needsDetails() const
{
    return std::any_of(pieces.cbegin(), pieces.cend(), [](const TemplatePiece &piece) { return isDetail(piece.kind); });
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
        if (c == u'/')
            return refuse(
                QCoreApplication::translate("NameTemplate",
                                            "The \"/\" at position %1 would be in every name, and no name can hold one")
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
    const bool needsDetails = nameTemplate.needsDetails();
    QString folderName;
    appendOneLine(folderName, run.folderName);
    const QLocale locale;
    QString made;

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
        } else if (needsDetails && !entry->detailsRead) {
            ++outcome.unreadable;
            out += lineText;
        } else if (needsSize && entry->folder) {
            ++outcome.noSize;
            out += lineText;
        } else if (const TemplatePiece::Kind missing =
                       needsDetails ? missingDetail(nameTemplate, entry->details) : TemplatePiece::Text;
                   missing != TemplatePiece::Text) {
            ++outcome.noDetail[detailReason(missing)];
            out += lineText;
        } else if (const std::optional<QStringView> newText =
                       newLine(nameTemplate, lineText, *entry, run, outcome.written, locale, folderName, made);
                   !newText) {
            ++outcome.extensionKept;
            out += lineText;
        } else {
            out += *newText;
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
    if (outcome.extensionKept > 0)
        reasons << QCoreApplication::translate("NameTemplate",
                                               "%n that would change the extension, which Hide Extension keeps",
                                               nullptr, outcome.extensionKept);
    for (std::size_t reason = 0; reason < outcome.noDetail.size(); ++reason) {
        if (outcome.noDetail[reason] > 0)
            reasons << noDetailText(reason, outcome.noDetail[reason], outcome.noDetail[reason] == left);
    }
    const QString because = reasons.join(QStringLiteral(", "));
    if (left == 1)
        return QCoreApplication::translate("NameTemplate", "1 line left as it was: %1").arg(because);
    return QCoreApplication::translate("NameTemplate", "%n lines left as they were: %1", nullptr, left).arg(because);
}

QString templateResultName(const QString &line, const LineEntry *entry, bool hideExtension)
{
    if (entry == nullptr)
        return line;
    if (entry->standing == LineEntry::NotRenamable || line.isEmpty())
        return entry->name;
    return renameTarget(line, entry->folder, hideExtension, nameExtension(entry->name));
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
