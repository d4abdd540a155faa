#pragma once

#include "core/FileDetails.h"
#include "core/Result.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <vector>

// A name template: literal text and fields in braces, applied to lines of
// the sheet. "{{" and "}}" stand for one brace each. The fields and what
// each gives are in docs/name-template.md; in the code each field is one
// row of the table in NameTemplate.cpp (its name, what it takes after a
// colon, what it needs of the entry, its help and the function that makes
// its value), which the parser, the error texts and the dialog's help read.
// The details a file lacks leave its line as it was; their texts come
// through detailNameText, so no tag brings a "/", a line break or a
// character that turns text around.
//
// What the template makes is the name without its extension: a file keeps
// its extension (as the line shows it, or the entry's own), so that
// "{track:2} - {title}" renames "a.mp3" to "06 - Café Noir.mp3". A template
// that holds {ext} makes the whole name instead. A template that makes
// nothing gives an empty line, which leaves its entry alone.
//
// Field names are written in small letters; any other name is refused.
// A NUL in the template is dropped and a line break becomes a space.
struct TemplatePiece
{
    // Text, then one kind per row of the field table, in its order.
    enum Kind : quint8 {
        Text,
        Name,
        Counter,
        Extension,
        Folder,
        Parent,
        Modified,
        Size,
        // The file's own details, from here to the end.
        Taken,
        Width,
        Height,
        Camera,
        Artist,
        Album,
        Title,
        Track,
        Year,
        Genre,
        KindCount
    };
    static constexpr int kFirstDetail = Taken;
    static constexpr int kDetailCount = KindCount - Taken;
    enum LetterCase : quint8 {
        AsIs,
        Lower,
        Upper,
    };
    Kind kind = Text;
    QString text;                 // Text: the text itself; Modified, Taken: the date format
    int width = 0;                // Counter, Track: W of {n:W}; 0 takes the counter's own width, or none
    LetterCase letterCase = AsIs; // Extension: {ext:lower}, {ext:upper}
};

struct NameTemplate
{
    std::vector<TemplatePiece> pieces;

    bool uses(TemplatePiece::Kind kind) const;
    // Whether a line needs the entry beside it: {ext}, {parent}, {modified},
    // {size}, and the file's own details.
    bool needsEntry() const;
    // Whether a line needs the item's facts from the disk: {modified}, {size}.
    bool needsFileFacts() const;
    // Whether a line needs the file's own details: {taken}, {camera}, ...
    bool needsDetails() const;
};

// The template, or why it is refused: an unknown field (named in the
// message), a brace left open or a lone "}", a width that is not 1 to 20, a
// field that takes nothing after a colon given something, {ext} given
// something other than lower or upper, and a "/" in the text or in a date
// format ({modified:yyyy/MM/dd}): no name can hold one.
Result<NameTemplate> parseNameTemplate(QStringView text);

// The fields as the dialog's help lists them, each with what it gives:
// "{name} the line as it stands · {n} the counter, ...".
QString templateFieldsHelp();

// What line k of the lines a template covers knows of the entry beside it.
struct LineEntry
{
    enum Standing : quint8 {
        Listed,       // an entry the user may rename
        NotRenamable, // an entry that cannot be renamed: its line stays
    };
    Standing standing = Listed;
    bool folder = false;
    // modifiedMs and size hold the item's facts; false where they were not
    // asked for or could not be read.
    bool factsRead = false;
    QString name; // the entry's name on the disk
    qint64 modifiedMs = 0;
    qint64 size = 0;
    // The name of the folder the entry stands in, as {parent} gives it.
    QString folderName;
    // The file's own details; detailsRead is false where they were not
    // asked for or could not be read (the file changed while they were).
    bool detailsRead = false;
    FileDetails details;
};

struct TemplateCounter
{
    qint64 start = 1;
    qint64 step = 1;
    int width = 1;
};

struct TemplateRun
{
    TemplateCounter counter;
    QString folderName;
    // Whether the sheet's lines show files without their extensions, which
    // the rename then puts back.
    bool hideExtension = true;
};

// What a template did to the lines it covers. Lines it cannot give a true
// value stay as they were, each counted by its reason, and take no number
// of the counter: a line below the last entry and one beside an entry that
// cannot be renamed (the rename pass would refuse whatever they held), a
// line whose item's facts could not be read, a folder's line under
// {size}, a line whose file lacks a detail the template needs (counted
// by the first such field), and, while Hide Extension is on, a line whose
// whole name would end otherwise than in its file's extension (made with
// {ext}), which the rename always puts back.
struct TemplateOutcome
{
    QString text; // the covered lines, new or kept, separated as they came
    int written = 0;
    int noEntry = 0;
    int notRenamable = 0;
    int unreadable = 0;
    int noSize = 0;
    int extensionKept = 0;
    // By field, from TemplatePiece::kFirstDetail; {height} counts with {width}.
    std::array<int, TemplatePiece::kDetailCount> noDetail{};

    int leftAsTheyWere() const;
};

// Applies the template to the lines of text, separated by separator (the
// editor's block separator, for one); entries[k] stands beside line k, and
// the lines past the end of entries have none. The line count never
// changes: whatever a field gives that would break a line (a folder's name
// with a line feed, a date format) has a space in its place.
TemplateOutcome applyNameTemplate(const NameTemplate &nameTemplate, QStringView text, QChar separator,
                                  const std::vector<LineEntry> &entries, const TemplateRun &run);

// The lines a template is applied to and what it knows of them, made by
// one function for the dialog's preview and for OK alike.
struct TemplateInput
{
    QString text; // the lines, separated by separator
    QChar separator = u'\n';
    std::vector<LineEntry> entries;
    TemplateRun run;
};

// The whole name a line of a template's result gives the entry beside it,
// as the rename makes it (renameTarget): the entry's own name for an empty
// line, which leaves it alone, and for an entry that cannot be renamed;
// the line itself where no entry stands beside it.
QString templateResultName(const QString &line, const LineEntry *entry, bool hideExtension);

// The status text after a run that left lines as they were: "Formatted 98
// names; 2 left as they were: 1 below the last entry, 1 whose file could
// not be read". A file lacking a detail is said as "3 with no date taken",
// or, when it is the one reason, "12 lines left as they were: no date
// taken". Empty when every covered line was written.
QString templateOutcomeText(const TemplateOutcome &outcome);

// The lines a command on the sheet covers: those the selection touches
// (from the line of its start to the line of its end, leaving out a line
// it only reaches at its very start), or every line when nothing is
// selected. Lines are counted from 0; count is 0 for an empty sheet.
struct LineSpan
{
    int first = 0;
    int count = 0;
};
LineSpan coveredLines(int lineCount, bool hasSelection, int startLine, int endLine, int endColumn);
