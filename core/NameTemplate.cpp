/*
 * Parses a template such as "{n:3} {name}" into pieces and makes new sheet lines from them. One
 * table, kFields, drives both halves: the parser finds a field and its argument there, and the
 * writer calls the field's append. Applying goes line by line: a line that fails a check is copied
 * unchanged and counted under one reason, the others are made from the pieces. The counts then
 * become one message. Two helpers work out the name a line stands for and the lines a selection
 * covers.
 */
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

// parseField reads at most two digits of a width, so a cap above 99 would need that check changed
// too.
constexpr int kMaxWidth = 20;

// The text as part of one name: a line break becomes a space, a NUL
// (which no name can hold and the sheet would keep) is dropped.
void appendOneLine(QString &out, QStringView text)
{
    for (const QChar c : text) {
        if (c.isNull())
            continue;
        // A break left in would split the line in two and put every later line beside the wrong
        // entry.
        out += isSheetLineBreak(c) ? QChar(u' ') : c;
    }
}

// The number in decimal, padded with zeros to width digits after its sign.
void appendNumber(QString &out, qint64 number, int width)
{
    // A 64-bit magnitude has at most 20 digits, so 24 places hold any number. The digits are
    // gathered last one first and read back in reverse.
    char digits[24];
    int count = 0;
    // Negating after the cast to unsigned keeps the lowest qint64 well defined: its magnitude does
    // not fit the signed type.
    quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (number < 0)
        out += u'-';
    // The sign is not counted in the width: -7 at width 3 gives -007.
    for (int zero = count; zero < width; ++zero)
        out += u'0';
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

// The extension the whole name keeps and the line without it, which {name}
// gives: a line that shows the entry's extension (in either letter case)
// keeps it as it shows it; otherwise the entry's own.
struct LineParts
{
    // Both are views into the strings handed to lineParts and must not outlive them.
    QStringView stem;
    QStringView extension;
};
LineParts lineParts(QStringView line, QStringView extension, bool hideExtension)
{
    // With the extension ".jpg", the line "photo.JPG" gives the stem "photo" and the extension
    // ".JPG", as typed; the line "photo" gives ".jpg". While extensions are hidden, the whole line
    // is the stem, whatever it ends with.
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
    // Only what was added from this place on changes its letter case; the pieces already in out
    // keep theirs.
    const QString part = out.sliced(from);
    out.truncate(from);
    out += letterCase == TemplatePiece::Lower ? part.toLower() : part.toUpper();
}

// What a field's value is made from on one line.
struct FieldLine
{
    // References and views for the most part, made by newLine for a single append call and not to
    // be kept after it.
    const TemplatePiece &piece;
    const LineEntry &entry;
    QStringView stem;      // the line without the extension it shows
    QStringView extension; // the entry's own, with its dot; empty for a folder
    qint64 number;         // the counter's number for the line
    const TemplateRun &run;
    const QLocale &locale;
    const QString &folderName; // the folder shown, on one line
};

void appendDate(QString &out, const FieldLine &line, const QDateTime &time)
{
    // The format is the template's own text, which the parser keeps as it is, so a line break in
    // it would otherwise reach the name.
    appendOneLine(out, line.locale.toString(time, line.piece.text));
}

// One row per field, in the order of TemplatePiece::Kind; the help and the
// error name the fields in this order.
struct TemplateField
{
    enum Argument : quint8 {
        // Even a bare colon is refused after such a field: {name:} is an error.
        NoArgument,
        Width,      // {n:W}: 1 to kMaxWidth digits
        LetterCase, // {ext:lower}, {ext:upper}
        DateFormat, // {modified:FORMAT}, a Qt date format without "/"
    };
    enum Needs : quint8 {
        LineOnly,  // the line and the run
        Entry,     // the entry beside the line
        FileFacts, // the item's facts from the disk
        Details,   // the file's own details
    };
    TemplatePiece::Kind kind;
    QStringView name;
    Argument argument = NoArgument;
    Needs needs = LineOnly;
    const char *help = nullptr; // for the dialog, through QT_TRANSLATE_NOOP
    // Whether the template then makes the whole name, extension included.
    bool wholeName = false;
    // Called only once applyNameTemplate has found that the facts or details the template needs
    // were read and that no detail it uses is lacking, so a row may use them unchecked.
    void (*append)(QString &out, const FieldLine &line) = nullptr;
    // Details: whether the file lacks the detail (its line is then left as
    // it was), and what such a file is said to lack; a row without a text
    // of its own is counted with the row before it.
    bool (*lacking)(const FileDetails &details) = nullptr;
    // Null in a detail's row sends detailReason up to the nearest row with a text, so such a row
    // must stay right behind the one it shares.
    const char *lacks = nullptr;
};

bool lacksSize(const FileDetails &details)
{
    // One missing side counts as both: a file with a width but no height is left alone even by a
    // template that uses only {width}.
    return details.width <= 0 || details.height <= 0;
}

// A row's place carries meaning, as fieldOf finds it from the kind's number. A new field needs its
// kind at the same place in the enum, and a detail belongs after the first detail's row. Literal
// text has no row.
constexpr TemplateField kFields[] = {
    {.kind = TemplatePiece::Name,
     .name = u"name",
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{name} the line as it stands"),
     .append = [](QString &out, const FieldLine &line) { out += line.stem; }},
    {.kind = TemplatePiece::Counter,
     .name = u"n",
     .argument = TemplateField::Width,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{n} the counter, {n:3} gives 001"),
     .append =
         [](QString &out, const FieldLine &line) {
             // {n} takes the width of the run's counter, {n:3} its own. parseField refuses a
             // written 0, so a width not above 0 means that none was written.
             appendNumber(out, line.number, line.piece.width > 0 ? line.piece.width : line.run.counter.width);
         }},
    {.kind = TemplatePiece::Extension,
     .name = u"ext",
     .argument = TemplateField::LetterCase,
     .needs = TemplateField::Entry,
     .help = QT_TRANSLATE_NOOP("NameTemplate",
                               "each file keeps its extension; {ext} puts it where you want it, {ext:lower} or "
                               "{ext:upper} in small or capital letters"),
     .wholeName = true,
     .append = [](QString &out,
                  const FieldLine &line) { appendExtension(out, line.extension.mid(1), line.piece.letterCase); }},
    {.kind = TemplatePiece::Folder,
     .name = u"folder",
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{folder} the folder's name"),
     .append = [](QString &out, const FieldLine &line) { out += line.folderName; }},
    {.kind = TemplatePiece::Parent,
     .name = u"parent",
     .needs = TemplateField::Entry,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{parent} the name of the entry's folder"),
     .append = [](QString &out, const FieldLine &line) { appendOneLine(out, line.entry.folderName); }},
    {.kind = TemplatePiece::Modified,
     .name = u"modified",
     .argument = TemplateField::DateFormat,
     .needs = TemplateField::FileFacts,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{modified:yyyy-MM-dd} the file's date"),
     .append =
         [](QString &out, const FieldLine &line) {
             // Given no time zone, Qt shows this moment in the system's local time, unlike the
             // camera's clock of {taken}.
             appendDate(out, line, QDateTime::fromMSecsSinceEpoch(line.entry.modifiedMs));
         }},
    {.kind = TemplatePiece::Size,
     .name = u"size",
     .needs = TemplateField::FileFacts,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{size} its size in bytes"),
     .append = [](QString &out, const FieldLine &line) { appendNumber(out, line.entry.size, 1); }},
    {.kind = TemplatePiece::Taken,
     .name = u"taken",
     .argument = TemplateField::DateFormat,
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{taken:yyyy-MM-dd} when a photo was taken"),
     // The camera's clock, kept as if it were UTC: shown as it was read.
     .append =
         [](QString &out, const FieldLine &line) {
             // takenMs is read without a check: a file without it was turned away by this row's
             // lacking before any line is made.
             appendDate(out, line, QDateTime::fromMSecsSinceEpoch(*line.entry.details.takenMs, Qt::UTC));
         },
     .lacking = [](const FileDetails &details) { return !details.takenMs.has_value(); },
     .lacks = QT_TRANSLATE_NOOP("NameTemplate", "no date taken")},
    {.kind = TemplatePiece::Width,
     .name = u"width",
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{width} a picture's width in pixels"),
     .append = [](QString &out, const FieldLine &line) { appendNumber(out, line.entry.details.width, 1); },
     .lacking = lacksSize,
     .lacks = QT_TRANSLATE_NOOP("NameTemplate", "no size in pixels")},
    {.kind = TemplatePiece::Height,
     .name = u"height",
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{height} its height"),
     .append = [](QString &out, const FieldLine &line) { appendNumber(out, line.entry.details.height, 1); },
     .lacking = lacksSize},
    {.kind = TemplatePiece::Camera,
     .name = u"camera",
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{camera} the camera that took it"),
     .append = [](QString &out, const FieldLine &line) { out += detailNameText(line.entry.details.camera); },
     .lacking = [](const FileDetails &details) { return detailNameText(details.camera).isEmpty(); },
     .lacks = QT_TRANSLATE_NOOP("NameTemplate", "no camera")},
    {.kind = TemplatePiece::Artist,
     .name = u"artist",
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{artist} an audio file's artist"),
     .append = [](QString &out, const FieldLine &line) { out += detailNameText(line.entry.details.artist); },
     .lacking = [](const FileDetails &details) { return detailNameText(details.artist).isEmpty(); },
     .lacks = QT_TRANSLATE_NOOP("NameTemplate", "no artist")},
    {.kind = TemplatePiece::Album,
     .name = u"album",
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{album} its album"),
     .append = [](QString &out, const FieldLine &line) { out += detailNameText(line.entry.details.album); },
     .lacking = [](const FileDetails &details) { return detailNameText(details.album).isEmpty(); },
     .lacks = QT_TRANSLATE_NOOP("NameTemplate", "no album")},
    {.kind = TemplatePiece::Title,
     .name = u"title",
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{title} its title"),
     .append = [](QString &out, const FieldLine &line) { out += detailNameText(line.entry.details.title); },
     .lacking = [](const FileDetails &details) { return detailNameText(details.title).isEmpty(); },
     .lacks = QT_TRANSLATE_NOOP("NameTemplate", "no title")},
    {.kind = TemplatePiece::Track,
     .name = u"track",
     .argument = TemplateField::Width,
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{track:2} its track number in two digits"),
     .append =
         [](QString &out, const FieldLine &line) {
             // Without a width the track is not padded; the width of the run's counter plays no
             // part here.
             appendNumber(out, line.entry.details.track, std::max(line.piece.width, 1));
         },
     .lacking = [](const FileDetails &details) { return details.track <= 0; },
     .lacks = QT_TRANSLATE_NOOP("NameTemplate", "no track number")},
    {.kind = TemplatePiece::Year,
     .name = u"year",
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{year} its year"),
     .append = [](QString &out, const FieldLine &line) { appendNumber(out, line.entry.details.year, 1); },
     .lacking = [](const FileDetails &details) { return details.year <= 0; },
     .lacks = QT_TRANSLATE_NOOP("NameTemplate", "no year")},
    {.kind = TemplatePiece::Genre,
     .name = u"genre",
     .needs = TemplateField::Details,
     .help = QT_TRANSLATE_NOOP("NameTemplate", "{genre} its genre"),
     .append = [](QString &out, const FieldLine &line) { out += detailNameText(line.entry.details.genre); },
     .lacking = [](const FileDetails &details) { return detailNameText(details.genre).isEmpty(); },
     .lacks = QT_TRANSLATE_NOOP("NameTemplate", "no genre")},
};

// Each kind has its row, in its place; the file's own details come last and
// only they can be lacking.
constexpr bool fieldsInKindOrder()
{
    // One less than KindCount, as literal text is a kind without a row.
    if (std::size(kFields) != std::size_t(TemplatePiece::KindCount) - 1)
        return false;
    for (std::size_t row = 0; row < std::size(kFields); ++row) {
        const TemplateField &field = kFields[row];
        const bool detail = field.kind >= TemplatePiece::kFirstDetail;
        // The last two comparisons make three things go together: a row is a detail exactly when
        // it needs Details, and exactly when it can tell that the detail is lacking.
        if (std::size_t(field.kind) != row + 1 || field.append == nullptr || field.help == nullptr ||
            detail != (field.needs == TemplateField::Details) || detail != (field.lacking != nullptr))
            return false;
    }
    // Without a text in the first detail's row, detailReason would walk back past the details,
    // where no row has one, and on beyond the table's start.
    return kFields[TemplatePiece::kFirstDetail - 1].lacks != nullptr;
}
static_assert(fieldsInKindOrder());

const TemplateField &fieldOf(TemplatePiece::Kind kind)
{
    // Callers turn literal text away first, as there is no row for it.
    return kFields[std::size_t(kind) - 1];
}

QString unknownFieldMessage(QStringView name)
{
    QStringList fields;
    for (const TemplateField &field : kFields) {
        QString shown = u'{' + field.name.toString();
        // Date fields are listed with their argument, {modified:FORMAT}; fields that take a width
        // or a letter case are listed by name alone.
        if (field.argument == TemplateField::DateFormat)
            shown += QStringLiteral(":FORMAT");
        fields << shown + u'}';
    }
    // The last field is taken off so that "and" can stand before it: a, b and c read "{a}, {b} and
    // {c}".
    const QString last = fields.takeLast();
    // Both values go in with one arg call, so a "%2" typed as the field's name is left as it is
    // and not filled with the list.
    return QCoreApplication::translate("NameTemplate", "Unknown field {%1}: the fields are %2")
        .arg(name,
             QCoreApplication::translate("NameTemplate", "%1 and %2").arg(fields.join(QStringLiteral(", ")), last));
}

// One field's text between its braces as a piece, or why it is refused.
Result<TemplatePiece> parseField(QStringView text)
{
    // Only the first colon divides, so a format may hold more of them: {modified:hh:mm} has the
    // format "hh:mm".
    const qsizetype colon = text.indexOf(u':');
    const QStringView name = colon < 0 ? text : text.first(colon);
    const QStringView argument = colon < 0 ? QStringView() : text.sliced(colon + 1);
    // Names must match exactly: {Name} and { name } are both unknown.
    const auto *field = std::find_if(std::begin(kFields), std::end(kFields),
                                     [name](const TemplateField &known) { return known.name == name; });
    if (field == std::end(kFields))
        return failure(unknownFieldMessage(name));
    TemplatePiece piece;
    piece.kind = field->kind;
    switch (field->argument) {
    case TemplateField::DateFormat:
        // parseNameTemplate looks for a "/" only outside braces, so one within a format has to be
        // caught here.
        if (argument.contains(u'/'))
            return failure(
                QCoreApplication::translate("NameTemplate",
                                            "The date format in {%1} would put a \"/\" in every name, and no "
                                            "name can hold one: use \"-\" or \".\" instead")
                    .arg(text));
        // {modified} and {modified:} both end up with this default.
        piece.text = argument.isEmpty() ? QStringLiteral("yyyy-MM-dd") : argument.toString();
        return piece;
    case TemplateField::LetterCase:
        // {ext} is complete without an argument, while {ext:} goes on and is refused for its empty
        // one.
        if (colon < 0)
            return piece;
        if (argument == u"lower")
            piece.letterCase = TemplatePiece::Lower;
        else if (argument == u"upper")
            piece.letterCase = TemplatePiece::Upper;
        else
            return failure(
                QCoreApplication::translate("NameTemplate", "The field {%1} takes lower or upper after a colon, not %2")
                    .arg(name, argument));
        return piece;
    case TemplateField::Width: {
        if (colon < 0)
            return piece;
        // Two digits at most reach toInt, so it cannot overflow. {n:03} gives 3, {n:003} is
        // refused, and so are digits of other scripts.
        bool number = !argument.isEmpty() && argument.size() <= 2 &&
            std::all_of(argument.begin(), argument.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int width = number ? argument.toInt() : 0;
        // 0 and 21 pass as numbers and are stopped by the range.
        if (!number || width < 1 || width > kMaxWidth)
            return failure(
                QCoreApplication::translate("NameTemplate", "The width in {%1:%2} must be a number from 1 to %3")
                    .arg(name, argument)
                    .arg(kMaxWidth));
        piece.width = width;
        return piece;
    }
    case TemplateField::NoArgument:
        break;
    }
    if (colon >= 0)
        return failure(
            QCoreApplication::translate("NameTemplate", "The field {%1} takes nothing after a colon").arg(name));
    return piece;
}

// Where a field's missing detail is counted: at the nearest row that says
// what the file lacks ({height} with {width}).
std::size_t detailReason(TemplatePiece::Kind kind)
{
    // {height} has no text of its own and steps back to the row of {width}. Counted from {taken},
    // the first detail, that is reason 1, so reason 2, the place of {height} itself, stays unused,
    // and {camera} is 3.
    std::size_t row = std::size_t(kind) - 1;
    while (kFields[row].lacks == nullptr)
        --row;
    return row + 1 - std::size_t(TemplatePiece::kFirstDetail);
}

// The first field of the template whose detail the file lacks, or Text
// where it holds them all.
TemplatePiece::Kind missingDetail(const NameTemplate &nameTemplate, const FileDetails &details)
{
    // The template's order decides: with "{title} {year}", a file that lacks both is counted under
    // the title alone.
    for (const TemplatePiece &piece : nameTemplate.pieces) {
        if (piece.kind == TemplatePiece::Text)
            continue;
        const TemplateField &field = fieldOf(piece.kind);
        if (field.lacking != nullptr && field.lacking(details))
            return piece.kind;
    }
    return TemplatePiece::Text;
}

// What a file lacking the detail of field is said to lack.
QString noDetailText(std::size_t reason, int count, bool alone)
{
    // Turns detailReason's number back into a row: reason 1 is the second detail, {width}.
    const QString lacks = QCoreApplication::translate(
        "NameTemplate", kFields[std::size_t(TemplatePiece::kFirstDetail) - 1 + reason].lacks);
    // Where this reason accounts for every line left, the message already gives the number: "3
    // lines left as they were: no artist".
    if (alone)
        return lacks;
    return QCoreApplication::translate("NameTemplate", "%n with %1", nullptr, count).arg(lacks);
}

// The line the template writes for the entry beside lineText, in made, the
// written-th line it writes; nothing where the line cannot say the whole
// name it makes: while extensions are hidden the rename puts the entry's
// extension back.
std::optional<QStringView> newLine(const NameTemplate &nameTemplate, QStringView lineText, const LineEntry &entry,
                                   const TemplateRun &run, int written, const QLocale &locale,
                                   const QString &folderName, QString &made)
{
    // The view returned points into made, so the caller has to copy it before the next line clears
    // it.
    made.clear();
    // A folder has no extension: "v1.2" is all stem, and nothing is put back after it.
    const QString extension = entry.folder ? QString() : nameExtension(entry.name);
    const LineParts parts = lineParts(lineText, extension, run.hideExtension);
    // written counts only the lines made so far, so a line left alone uses up no number. From
    // start 10 with step 5, the third line written gets 20, however many were skipped between.
    const qint64 number = run.counter.start + run.counter.step * qint64(written);
    bool wholeName = false;
    for (const TemplatePiece &piece : nameTemplate.pieces) {
        if (piece.kind == TemplatePiece::Text) {
            made += piece.text;
            continue;
        }
        const TemplateField &field = fieldOf(piece.kind);
        // One {ext} anywhere, even in the middle, keeps the extension from being added at the end.
        wholeName = wholeName || field.wholeName;
        field.append(made, {piece, entry, parts.stem, extension, number, run, locale, folderName});
    }
    // Nothing made: an empty line, which leaves the entry alone.
    if (made.isEmpty())
        return QStringView(made);
    // Added only after the check for nothing made; earlier, a template that makes nothing would
    // give a bare ".jpg" instead of an empty line.
    if (!wholeName)
        appendOneLine(made, parts.extension);
    // Here the line is the whole name and can say whatever was made.
    if (entry.folder || !run.hideExtension)
        return QStringView(made);
    // For ".jpg", the name "a.jpg" can be said by the line "a", but "a.jpeg" and "a.JPG" cannot,
    // as letter case counts. Without {ext} the entry's own extension was just added, so this holds
    // unless cleaning changed a character of it.
    if (!made.endsWith(extension))
        return std::nullopt;
    return QStringView(made).chopped(extension.size());
}
} // namespace

int TemplateOutcome::leftAsTheyWere() const
{
    // Adds up every count of lines copied unchanged. A new reason has to be added here too, or the
    // message would give too small a total, or none at all.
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

namespace {
bool anyNeeds(const NameTemplate &nameTemplate, bool (*needs)(TemplateField::Needs))
{
    // The predicates below differ only in the test they hand in. Literal text needs nothing and is
    // passed over before fieldOf, which has no row for it.
    return std::any_of(nameTemplate.pieces.cbegin(), nameTemplate.pieces.cend(), [needs](const TemplatePiece &piece) {
        return piece.kind != TemplatePiece::Text && needs(fieldOf(piece.kind).needs);
    });
}
} // namespace

bool NameTemplate::needsEntry() const
{
    // {name}, {n} and {folder} come from the line and the run; any other field makes this true. It
    // speaks of the fields alone: newLine still reads the entry's name for the extension.
    return anyNeeds(*this, [](TemplateField::Needs needs) { return needs != TemplateField::LineOnly; });
}

bool NameTemplate::needsDetails() const
{
    return anyNeeds(*this, [](TemplateField::Needs needs) { return needs == TemplateField::Details; });
}

bool NameTemplate::needsFileFacts() const
{
    // Only {modified} and {size} set this. The needs do not include one another: a template of
    // {title} alone needs details but no facts.
    return anyNeeds(*this, [](TemplateField::Needs needs) { return needs == TemplateField::FileFacts; });
}

QString templateFieldsHelp()
{
    QStringList help;
    // The table only marks its texts for translation; they are looked up here, in the language set
    // at the time of the call.
    for (const TemplateField &field : kFields)
        help << QCoreApplication::translate("NameTemplate", field.help);
    help << QCoreApplication::translate("NameTemplate", "{{ and }} a brace");
    return help.join(QStringLiteral(" · "));
}

// Walks the text once, gathering literal characters until a field or the end turns them into one
// piece, so "a{{b" becomes the single piece "a{b". The first error ends the parse, and no partial
// template is given back.
Result<NameTemplate> parseNameTemplate(QStringView text)
{
    NameTemplate parsed;
    QString literal;
    // Takes the gathered text and leaves literal empty for the next stretch. Without the check,
    // {n}{ext} would get an empty piece between its fields.
    const auto endLiteral = [&] {
        if (!literal.isEmpty())
            parsed.pieces.push_back({TemplatePiece::Text, std::exchange(literal, {}), 0});
    };
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text[at];
        // Pairs are taken from the left, before single braces are looked at: "{{{n}" is a literal
        // "{" and then the field n.
        const bool doubled = at + 1 < text.size() && text[at + 1] == c;
        if ((c == u'{' || c == u'}') && doubled) {
            literal += c;
            at += 2;
            continue;
        }
        // A brace that closes a field is passed over together with it further down, so one met
        // here stands alone. Positions in the messages count from 1.
        if (c == u'}')
            return failure(QCoreApplication::translate(
                               "NameTemplate", "The } at position %1 closes no field; write }} for a brace in the name")
                               .arg(at + 1));
        if (c == u'/')
            return failure(
                QCoreApplication::translate("NameTemplate",
                                            "The \"/\" at position %1 would be in every name, and no name can hold one")
                    .arg(at + 1));
        if (c != u'{') {
            // Literal text gets the same cleaning as the values: a pasted line break becomes a
            // space.
            appendOneLine(literal, text.sliced(at, 1));
            ++at;
            continue;
        }
        const qsizetype close = text.indexOf(u'}', at + 1);
        const qsizetype open = text.indexOf(u'{', at + 1);
        // In "{name {n}" the next "{" comes before the next "}", so the first brace is reported
        // rather than a field called "name {n".
        if (close < 0 || (open >= 0 && open < close))
            return failure(QCoreApplication::translate(
                               "NameTemplate", "The { at position %1 is not closed; write {{ for a brace in the name")
                               .arg(at + 1));
        // {} hands over an empty name, which is refused as an unknown field.
        Result<TemplatePiece> piece = parseField(text.sliced(at + 1, close - at - 1));
        if (!piece)
            return failure(piece.error());
        // The text before the field has to become a piece first, or it would end up behind it.
        endLiteral();
        parsed.pieces.push_back(std::move(piece).value());
        at = close + 1;
    }
    // Takes in the text after the last field. An empty template has no pieces, and applying it
    // empties each line it writes.
    endLiteral();
    return parsed;
}

// Puts one result into out for each line of text, in order, and counts each line once, as written
// or under the first reason that holds it back. The order of the checks matters: the entry must be
// there before its standing is read, and its details must have been read before missingDetail
// looks at them.
TemplateOutcome applyNameTemplate(const NameTemplate &nameTemplate, QStringView text, QChar separator,
                                  const std::vector<LineEntry> &entries, const TemplateRun &run)
{
    TemplateOutcome outcome;
    // Unlike sheetLineCount, this counts an empty text as one line, and an empty last line after a
    // final separator too.
    const qsizetype lineCount = text.count(separator) + 1;
    const bool needsFacts = nameTemplate.needsFileFacts();
    const bool needsSize = nameTemplate.uses(TemplatePiece::Size);
    const bool needsDetails = nameTemplate.needsDetails();
    QString folderName;
    // Cleaned once for the whole run, so that {folder} can add it as it is.
    appendOneLine(folderName, run.folderName);
    const QLocale locale;
    QString made;

    QString &out = outcome.text;
    // Only a starting size, 16 more characters a line; a longer result makes the string grow.
    out.reserve(text.size() + 16 * lineCount);
    qsizetype lineStart = 0;
    for (qsizetype line = 0; line < lineCount; ++line) {
        qsizetype lineEnd = text.indexOf(separator, lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QStringView lineText = text.sliced(lineStart, lineEnd - lineStart);
        // Line and entry meet by number alone, so entries must be in the order of the lines. A
        // line beyond the last entry gets null, and entries beyond the last line are not looked
        // at.
        const LineEntry *entry = line < qsizetype(entries.size()) ? &entries[static_cast<std::size_t>(line)] : nullptr;
        if (entry == nullptr) {
            ++outcome.noEntry;
            out += lineText;
        } else if (entry->standing == LineEntry::NotRenamable) {
            ++outcome.notRenamable;
            out += lineText;
        } else if (needsFacts && !entry->factsRead) {
            // Facts that could not be read matter only to a template that uses them: {name} still
            // works beside such a file.
            ++outcome.unreadable;
            out += lineText;
        } else if (needsDetails && !entry->detailsRead) {
            // Shares its count with unread facts, as the user is told the same of both.
            ++outcome.unreadable;
            out += lineText;
        } else if (needsSize && entry->folder) {
            // Only {size} holds a folder back; {modified} is still filled in for one.
            ++outcome.noSize;
            out += lineText;
        } else if (const TemplatePiece::Kind missing =
                       needsDetails ? missingDetail(nameTemplate, entry->details) : TemplatePiece::Text;
                   missing != TemplatePiece::Text) {
            // missing is Text where nothing is lacking or no detail is asked for, and those lines
            // go on to newLine.
            ++outcome.noDetail[detailReason(missing)];
            out += lineText;
        } else if (const std::optional<QStringView> newText =
                       newLine(nameTemplate, lineText, *entry, run, outcome.written, locale, folderName, made);
                   !newText) {
            // written stays as it is, so the next line made gets the number this one would have
            // had.
            ++outcome.extensionKept;
            out += lineText;
        } else {
            out += *newText;
            // Raised only after the line is made, so the first one written gets the counter's
            // start.
            ++outcome.written;
        }
        // The last line gets no separator, so the result ends as the text did.
        if (line + 1 < lineCount)
            out += separator;
        // After the last line this lies one past the text's end, but the loop stops before using
        // it.
        lineStart = lineEnd + 1;
    }
    return outcome;
}

QString templateOutcomeText(const TemplateOutcome &outcome)
{
    const int left = outcome.leftAsTheyWere();
    if (left == 0)
        return {};
    // The reasons come in a fixed order, whatever their counts. One line below the last entry and
    // two files without a title give "3 lines left as they were: 1 below the last entry, 2 with no
    // title".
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
    // Without a translation that has plural forms, %n only puts in the number, so a single line
    // needs a sentence of its own.
    if (left == 1)
        return QCoreApplication::translate("NameTemplate", "1 line left as it was: %1").arg(because);
    return QCoreApplication::translate("NameTemplate", "%n lines left as they were: %1", nullptr, left).arg(because);
}

QString templateResultName(const QString &line, const LineEntry *entry, bool hideExtension)
{
    // Below the last entry there is nothing to rename, and the line stands for itself.
    if (entry == nullptr)
        return line;
    // An empty line asks for no new name, so the entry keeps its own, as does one that cannot be
    // renamed.
    if (entry->standing == LineEntry::NotRenamable || line.isEmpty())
        return entry->name;
    // The entry's extension goes along because a line made while extensions are hidden leaves it
    // out.
    return renameTarget(line, entry->folder, hideExtension, nameExtension(entry->name));
}

LineSpan coveredLines(int lineCount, bool hasSelection, int startLine, int endLine, int endColumn)
{
    if (!hasSelection)
        return {0, lineCount};
    // Lines count from 0. Past this check last cannot come before startLine, so the count is at
    // least 1 for a selection that runs forward.
    if (startLine >= lineCount)
        return {};
    const int last = std::min(endColumn == 0 && endLine > startLine ? endLine - 1 : endLine, lineCount - 1);
    return {startLine, last - startLine + 1};
}
