// The name template: its fields, the counter, escapes, what is refused, the
// lines it must leave as they were, and the sheet's size rule.
#include "core/LineModel.h"
#include "core/NameTemplate.h"

#include <QDateTime>
#include <QTest>

// FileDetails goes through QTest::addColumn, newRow and QFETCH inside a QVariant, so the type must
// be known to Qt's meta-type system. The macro has to stay at global scope and before
// detailFields_data, the first place that uses the type as a column.
Q_DECLARE_METATYPE(FileDetails)

namespace {

// The same character joins the lines handed to the template and splits the text that comes back,
// so a line holding it would be counted as two. keepsOneLinePerLine puts it into a template on
// purpose to see that it does not get through.
const QChar kSeparator = QChar::ParagraphSeparator;

// Builds the moment from local time, and the {modified} rows expect the same clock reading back,
// so their texts hold in whatever time zone the test runs. Details such as the date taken use UTC
// instead, see photo().
qint64 localMs(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
}

// An entry whose facts count as read, so a size of 0 here is a real size: the "size" row of fields
// expects "0 a.tar" and not a line left alone. The details stay unread; withDetails() sets those.
LineEntry file(const QString &name, qint64 size = 0, qint64 modifiedMs = 0)
{
    LineEntry entry;
    entry.name = name;
    entry.size = size;
    entry.modifiedMs = modifiedMs;
    entry.factsRead = true;
    return entry;
}

LineEntry folder(const QString &name)
{
    // The 4096 is there to be ignored: {size} leaves a folder's line as it was and must not print
    // it. The time does count, since {modified} works for folders and the rows of fields expect
    // 2023-12-31 23.59.
    LineEntry entry = file(name, 4096, localMs(2023, 12, 31, 23, 59));
    entry.folder = true;
    return entry;
}

// Five entries as a loaded sheet under Hide Extension shows them, the line of
// .profile emptied.
const QStringList kLines{QStringLiteral("holiday"), QStringLiteral("b"), QStringLiteral("a.tar"), QString(),
                         QStringLiteral("README")};

std::vector<LineEntry> fiveEntries()
{
    return {folder(QStringLiteral("holiday")), file(QStringLiteral("b.jpg"), 1234, localMs(2024, 3, 5, 14, 7)),
            file(QStringLiteral("a.tar.gz"), 0, localMs(2024, 11, 30, 9, 0)),
            file(QStringLiteral(".profile"), 77, localMs(1999, 1, 2, 3, 4)),
            file(QStringLiteral("README"), 9000000000, localMs(2024, 1, 1, 0, 0))};
}

// Parses and applies in one step, with extensions hidden unless a test says otherwise, so most
// expected lines carry no extension. The default counter runs 1, 2, 3 without padding, as the {n}
// rows show. There may be more lines than entries; the lines left over have no entry.
TemplateOutcome apply(const QString &templateText, const QStringList &lines, const std::vector<LineEntry> &entries,
                      const TemplateCounter &counter = {}, const QString &folderName = QStringLiteral("Trip"),
                      bool hideExtension = true)
{
    const Result<NameTemplate> parsed = parseNameTemplate(templateText);
    // A refused template does not stop the test here. It is logged and a default NameTemplate is
    // applied in its place, so a test that must know the template was accepted has to check the
    // parse itself, as fields() does.
    if (!parsed)
        qWarning("refused: %s", qPrintable(parsed.error()));
    TemplateRun run;
    run.counter = counter;
    run.folderName = folderName;
    run.hideExtension = hideExtension;
    return applyNameTemplate(parsed ? *parsed : NameTemplate(), lines.join(kSeparator), kSeparator, entries, run);
}

// Splitting keeps empty parts, so an emptied line still holds its place and the lines below it
// keep their index. An empty text gives a list of one empty string, which is what a sheet of one
// emptied line should compare equal to.
QStringList linesOf(const TemplateOutcome &outcome)
{
    return outcome.text.split(kSeparator);
}

} // namespace

// Qt Test finds the slots by name at run time and feeds each test from the slot of the same name
// ending in _data, so the two must be renamed together. The slots coveredLines and cameraName hide
// the free functions they test, which is why those are called with a leading "::".
class TestNameTemplate : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void parentField();
    void extensionKept_data();
    void extensionKept();
    void resultNames();
    void counter_data();
    void counter();
    void refused_data();
    void refused();
    void linesLeftAsTheyWere_data();
    void linesLeftAsTheyWere();
    void outcomeText_data();
    void outcomeText();
    void keepsOneLinePerLine();
    void growsEveryLineOfALargeSheet();
    void coveredLines_data();
    void coveredLines();
    void detailFields_data();
    void detailFields();
    void missingDetails_data();
    void missingDetails();
    void cameraName_data();
    void cameraName();
};

void TestNameTemplate::fields_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QStringList>("expected");
    // The name comes from the line in the sheet and not from the entry. The fourth line is empty,
    // so {name} adds nothing there and the result is "004 " with its blank kept at the end.
    QTest::newRow("number and name") << QStringLiteral("{n:3} {name}")
                                     << QStringList{QStringLiteral("001 holiday"), QStringLiteral("002 b"),
                                                    QStringLiteral("003 a.tar"), QStringLiteral("004 "),
                                                    QStringLiteral("005 README")};
    // The folder is the one named in the run, the default "Trip" of apply(), and is the same for
    // all five lines.
    QTest::newRow("folder") << QStringLiteral("{folder} {n}")
                            << QStringList{QStringLiteral("Trip 1"), QStringLiteral("Trip 2"), QStringLiteral("Trip 3"),
                                           QStringLiteral("Trip 4"), QStringLiteral("Trip 5")};
    QTest::newRow("modified with a format")
        << QStringLiteral("{modified:yyyy-MM-dd HH.mm}")
        << QStringList{QStringLiteral("2023-12-31 23.59"), QStringLiteral("2024-03-05 14.07"),
                       QStringLiteral("2024-11-30 09.00"), QStringLiteral("1999-01-02 03.04"),
                       QStringLiteral("2024-01-01 00.00")};
    // Without a format the date is written as yyyy-MM-dd, so it can stand in a name without a
    // slash.
    QTest::newRow("modified alone") << QStringLiteral("{modified}_{name}")
                                    << QStringList{QStringLiteral("2023-12-31_holiday"), QStringLiteral("2024-03-05_b"),
                                                   QStringLiteral("2024-11-30_a.tar"), QStringLiteral("1999-01-02_"),
                                                   QStringLiteral("2024-01-01_README")};
    // A folder's line keeps its name (counted apart); sizes past 32 bits.
    QTest::newRow("size") << QStringLiteral("{size} {name}")
                          << QStringList{QStringLiteral("holiday"), QStringLiteral("1234 b"), QStringLiteral("0 a.tar"),
                                         QStringLiteral("77 "), QStringLiteral("9000000000 README")};
    QTest::newRow("escaped braces") << QStringLiteral("{{{n}}} }}{{")
                                    << QStringList{QStringLiteral("{1} }{"), QStringLiteral("{2} }{"),
                                                   QStringLiteral("{3} }{"), QStringLiteral("{4} }{"),
                                                   QStringLiteral("{5} }{")};
    // On the empty fourth line the two numbers meet, which makes "44".
    QTest::newRow("fields twice") << QStringLiteral("{n}{name}{n}")
                                  << QStringList{QStringLiteral("1holiday1"), QStringLiteral("2b2"),
                                                 QStringLiteral("3a.tar3"), QStringLiteral("44"),
                                                 QStringLiteral("5README5")};
    // Five equal names are no concern of the template: it writes them all, with no check for
    // duplicates.
    QTest::newRow("text alone") << QStringLiteral("same") << QStringList(5, QStringLiteral("same"));
    // Emptied lines leave their entries alone at the rename.
    QTest::newRow("empty template") << QString() << QStringList(5, QString());
    // No name can hold a NUL, and the sheet would keep one: it is dropped,
    // as a line break becomes a space.
    QTest::newRow("NUL after a brace") << QStringLiteral("{{") + QChar(0) << QStringList(5, QStringLiteral("{"));
    QTest::newRow("NUL in the text and a date format")
        << QStringLiteral("a") + QChar(0) + QStringLiteral("{n}{modified:yy") + QChar(0) + QStringLiteral("}")
        << QStringList{QStringLiteral("a123"), QStringLiteral("a224"), QStringLiteral("a324"), QStringLiteral("a499"),
                       QStringLiteral("a524")};
}

// {parent} gives each entry's own folder, on one line, not the folder the
// run names; a line with no entry beside it stays.
void TestNameTemplate::parentField()
{
    std::vector<LineEntry> entries{file(QStringLiteral("a.jpg")), file(QStringLiteral("b.jpg")),
                                   folder(QStringLiteral("c"))};
    // Only two of the three entries get a folder name. The third keeps an empty one, and that
    // counts as a value and not as a missing field: its line is written as "-3".
    entries[0].folderName = QStringLiteral("Rome");
    // The break has to become a blank, or this one line would split into two and the list would no
    // longer have four lines.
    entries[1].folderName = QStringLiteral("old\nRome");
    const TemplateOutcome outcome =
        apply(QStringLiteral("{parent}-{n}"),
              {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, entries, {},
              QStringLiteral("Shown"));
    // The extra parentheses around the list are needed: the preprocessor does not see braces as
    // grouping, so the commas inside would otherwise split it into several macro arguments.
    QCOMPARE(linesOf(outcome),
             (QStringList{QStringLiteral("Rome-1"), QStringLiteral("old Rome-2"), QStringLiteral("-3"),
                          QStringLiteral("d")}));
    QCOMPARE(outcome.written, 3);
    QCOMPARE(outcome.noEntry, 1);
}

// Each row checks two results: the line the template leaves in the sheet, and the full name that
// follows from it. They differ when extensions are hidden, where the line lacks the extension, and
// when the line ends up empty.
void TestNameTemplate::extensionKept_data()
{
    QTest::addColumn<bool>("hideExtension");
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<QString>("newLine");
    // The name the rename gives the entry; the entry's own where the line stays.
    QTest::addColumn<QString>("newName");
    // Where the template made a whole name the line cannot say.
    QTest::addColumn<bool>("left");
    const QString mp3 = QStringLiteral("a.mp3");
    // The template has no {ext}, so the extension is added after the result: "01 - x" becomes "01
    // - x.mp3". The next row makes the same name with the extension hidden, so the line itself
    // stops at "01 - x".
    QTest::newRow("extensions shown: kept") << false << QStringLiteral("{n:2} - x") << mp3 << mp3
                                            << QStringLiteral("01 - x.mp3") << QStringLiteral("01 - x.mp3") << false;
    QTest::newRow("extensions hidden: put back by the rename")
        << true << QStringLiteral("{n:2} - x") << QStringLiteral("a") << mp3 << QStringLiteral("01 - x")
        << QStringLiteral("01 - x.mp3") << false;
    // {name} gives only "a" although the line reads "a.mp3". If it gave the whole line, adding the
    // extension would make "01 a.mp3.mp3".
    QTest::newRow("name without the extension it shows")
        << false << QStringLiteral("{n:2} {name}") << mp3 << mp3 << QStringLiteral("01 a.mp3")
        << QStringLiteral("01 a.mp3") << false;
    // The line and the entry differ in the case of the extension, and the line wins, so a change
    // already typed in the sheet is not undone.
    QTest::newRow("the extension as the line shows it")
        << false << QStringLiteral("{n:2} {name}") << QStringLiteral("b.JPG") << QStringLiteral("b.jpg")
        << QStringLiteral("01 b.JPG") << QStringLiteral("01 b.JPG") << false;
    // The line has no extension of its own, so {name} is all of "song" and the ".mp3" comes from
    // the entry.
    QTest::newRow("a line typed without the extension")
        << false << QStringLiteral("{n:2} {name}") << QStringLiteral("song") << mp3 << QStringLiteral("01 song.mp3")
        << QStringLiteral("01 song.mp3") << false;
    // The split is at the last dot: "a.tar" is the name and "gz" the extension, so the added text
    // lands between them.
    QTest::newRow("only the last extension")
        << false << QStringLiteral("{name}-1") << QStringLiteral("a.tar.gz") << QStringLiteral("a.tar.gz")
        << QStringLiteral("a.tar-1.gz") << QStringLiteral("a.tar-1.gz") << false;
    QTest::newRow("no extension") << false << QStringLiteral("{n:2} {name}") << QStringLiteral("README")
                                  << QStringLiteral("README") << QStringLiteral("01 README")
                                  << QStringLiteral("01 README") << false;
    // Once {ext} is in the template, the result is the whole name and nothing is added after it.
    // That is how "B (JPG)" can end without an extension.
    QTest::newRow("{ext}: the whole name, its case kept")
        << false << QStringLiteral("{name} ({ext})") << QStringLiteral("B.JPG") << QStringLiteral("B.JPG")
        << QStringLiteral("B (JPG)") << QStringLiteral("B (JPG)") << false;
    QTest::newRow("{ext:lower}") << false << QStringLiteral("{name}.{ext:lower}") << QStringLiteral("B.JPG")
                                 << QStringLiteral("B.JPG") << QStringLiteral("B.jpg") << QStringLiteral("B.jpg")
                                 << false;
    // One letter can become two in upper case, so the result may be longer than the extension it
    // came from. The ß in the name part stays, since the case applies to {ext} alone.
    QTest::newRow("{ext:upper}") << false << QStringLiteral("{name}.{ext:upper}") << QStringLiteral("straße.ß")
                                 << QStringLiteral("straße.ß") << QStringLiteral("straße.SS")
                                 << QStringLiteral("straße.SS") << false;
    // The template makes "1_b.jpg". That ends in the entry's own extension, so the line can show
    // "1_b" and the rename brings back the rest.
    QTest::newRow("{ext} hidden: the same extension")
        << true << QStringLiteral("{n}_{name}.{ext}") << QStringLiteral("b") << QStringLiteral("b.jpg")
        << QStringLiteral("1_b") << QStringLiteral("1_b.jpg") << false;
    // The rename would put ".jpg" back: the line cannot say "b.JPG".
    QTest::newRow("{ext} hidden: another extension")
        << true << QStringLiteral("{name}.{ext:upper}") << QStringLiteral("b") << QStringLiteral("b.jpg")
        << QStringLiteral("b") << QStringLiteral("b.jpg") << true;
    // README has no extension, so the template makes nothing and the line is emptied. It still
    // counts as written, and an empty line leaves the entry with its own name.
    QTest::newRow("nothing made: an empty line")
        << false << QStringLiteral("{ext}") << QStringLiteral("README") << QStringLiteral("README") << QString()
        << QStringLiteral("README") << false;
}

// The template makes the name and the file keeps its extension, whether
// the sheet shows extensions or not: what reaches the disk is the same.
void TestNameTemplate::extensionKept()
{
    QFETCH(bool, hideExtension);
    QFETCH(QString, templateText);
    QFETCH(QString, line);
    QFETCH(QString, entryName);
    QFETCH(QString, newLine);
    QFETCH(QString, newName);
    QFETCH(bool, left);
    const LineEntry entry = file(entryName);
    const TemplateOutcome outcome = apply(templateText, {line}, {entry}, {}, QStringLiteral("Trip"), hideExtension);
    QCOMPARE(linesOf(outcome), QStringList{newLine});
    // With one line and one entry, the line is counted exactly once: either as written or as left
    // for its extension. A row that sets the last column wrongly fails on both checks.
    QCOMPARE(outcome.extensionKept, left ? 1 : 0);
    QCOMPARE(outcome.written, left ? 0 : 1);
    // Takes the line just produced, not the expected one, so the sheet's text and the name made
    // from it are checked as a chain.
    QCOMPARE(templateResultName(linesOf(outcome).first(), &entry, hideExtension), newName);
    if (left)
        QCOMPARE(
            templateOutcomeText(outcome),
            QStringLiteral("1 line left as it was: 1 that would change the extension, which Hide Extension keeps"));
}

// Folders have no extension: their line is the whole name either way.
// Template results as the preview names them.
void TestNameTemplate::resultNames()
{
    // The ".b" of a folder is part of its name. Although apply() hides extensions by default, the
    // line reads "a.b" in full and the result is "01 a.b", with nothing cut off and nothing put
    // back.
    LineEntry directory = folder(QStringLiteral("a.b"));
    QCOMPARE(linesOf(apply(QStringLiteral("{n:2} {name}"), {QStringLiteral("a.b")}, {directory})),
             QStringList{QStringLiteral("01 a.b")});
    QCOMPARE(templateResultName(QStringLiteral("01 a.b"), &directory, true), QStringLiteral("01 a.b"));
    const LineEntry song = file(QStringLiteral("a.mp3"));
    QCOMPARE(templateResultName(QStringLiteral("x"), &song, true), QStringLiteral("x.mp3"));
    // With extensions shown, the line is taken as the whole name, so "x" stays "x". Adding the
    // extension to a shown line is the work of applyNameTemplate, not of this function.
    QCOMPARE(templateResultName(QStringLiteral("x"), &song, false), QStringLiteral("x"));
    // An empty line means the entry is not renamed, so the answer is its present name and not
    // ".mp3".
    QCOMPARE(templateResultName(QString(), &song, true), QStringLiteral("a.mp3"));
    LineEntry locked = song;
    locked.standing = LineEntry::NotRenamable;
    QCOMPARE(templateResultName(QString(), &locked, true), QStringLiteral("a.mp3"));
    // A null entry is allowed and stands for a line below the last entry: there is no extension to
    // add, so the line's text comes back unchanged.
    QCOMPARE(templateResultName(QStringLiteral("typed"), nullptr, true), QStringLiteral("typed"));
}

void TestNameTemplate::fields()
{
    QFETCH(QString, templateText);
    QFETCH(QStringList, expected);
    // Checked here because apply() swaps a refused template for a default one, whose lines could
    // then be mistaken for a result, above all in the row that expects only empty lines.
    QVERIFY(parseNameTemplate(templateText).ok());
    const TemplateOutcome outcome = apply(templateText, kLines, fiveEntries());
    QCOMPARE(linesOf(outcome), expected);
}

// Line i gets start + i * step, counted from 0, and is then padded with zeros. The sums must be
// made in more than 32 bits: in the row past the largest int the last line is 2147483646 + 4 *
// 2147483647 = 10737418234.
void TestNameTemplate::counter_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("width from the counter")
        << QStringLiteral("{n}") << 8 << 1 << 2
        << QStringList{QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"),
                       QStringLiteral("12")};
    // The counter's own width is only the default for a bare {n}; the 4 in the field replaces the
    // 2.
    QTest::newRow("width of the field wins")
        << QStringLiteral("{n:4}") << 1 << 1 << 2
        << QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0004"),
                       QStringLiteral("0005")};
    // The width is a minimum. At 100 the number outgrows two digits and is written in full, since
    // cutting it would give two lines the same number.
    QTest::newRow("wider numbers are not cut")
        << QStringLiteral("{n:2}") << 98 << 1 << 1
        << QStringList{QStringLiteral("98"), QStringLiteral("99"), QStringLiteral("100"), QStringLiteral("101"),
                       QStringLiteral("102")};
    // The sign is not part of the width: -5 is padded to "05" first and gets its minus in front,
    // so width 2 gives "-05" and not "-5".
    QTest::newRow("counting down past zero")
        << QStringLiteral("{n:2}") << 10 << -5 << 1
        << QStringList{QStringLiteral("10"), QStringLiteral("05"), QStringLiteral("00"), QStringLiteral("-05"),
                       QStringLiteral("-10")};
    QTest::newRow("step of ten") << QStringLiteral("{n}") << 0 << 10 << 1
                                 << QStringList{QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"),
                                                QStringLiteral("30"), QStringLiteral("40")};
    // No 32-bit overflow on the way.
    QTest::newRow("past the largest int")
        << QStringLiteral("{n}") << 2147483646 << 2147483647 << 1
        << QStringList{QStringLiteral("2147483646"), QStringLiteral("4294967293"), QStringLiteral("6442450940"),
                       QStringLiteral("8589934587"), QStringLiteral("10737418234")};
    // The smallest int is written as a difference because 2147483648 alone does not fit an int and
    // the literal would take a wider type. Twelve digits after the sign give "-002147483648", and
    // the next step goes below the 32-bit range.
    QTest::newRow("smallest int") << QStringLiteral("{n:12}") << int(-2147483647 - 1) << -1 << 1
                                  << QStringList{QStringLiteral("-002147483648"), QStringLiteral("-002147483649"),
                                                 QStringLiteral("-002147483650"), QStringLiteral("-002147483651"),
                                                 QStringLiteral("-002147483652")};
}

void TestNameTemplate::counter()
{
    QFETCH(QString, templateText);
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(int, width);
    QFETCH(QStringList, expected);
    // The braces fill TemplateCounter by position, so the order start, step, width must match the
    // order of its fields.
    QCOMPARE(linesOf(apply(templateText, kLines, fiveEntries(), {start, step, width})), expected);
}

// The whole message is compared, so a change of wording in the parser has to be made here as well.
// Each row holds one mistake, which keeps it clear which check answered.
void TestNameTemplate::refused_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("error");
    // The list of fields ends each of the five "Unknown field" messages below, so a field added to
    // the parser's list has to be added here, in the same place.
    const QString fields = QStringLiteral(
        ": the fields are {name}, {n}, {ext}, {folder}, {parent}, {modified:FORMAT}, "
        "{size}, {taken:FORMAT}, {width}, {height}, {camera}, {artist}, {album}, {title}, {track}, {year} and {genre}");
    QTest::newRow("unknown field") << QStringLiteral("{n} {date}") << QStringLiteral("Unknown field {date}") + fields;
    // The message names the field without its format: what counts as unknown is "date", whatever
    // follows the colon.
    QTest::newRow("unknown field with a format")
        << QStringLiteral("{date:yyyy}") << QStringLiteral("Unknown field {date}") + fields;
    QTest::newRow("capital letters") << QStringLiteral("{Name}") << QStringLiteral("Unknown field {Name}") + fields;
    QTest::newRow("spaces inside") << QStringLiteral("{ n }") << QStringLiteral("Unknown field { n }") + fields;
    QTest::newRow("empty field") << QStringLiteral("a{}") << QStringLiteral("Unknown field {}") + fields;
    // The widths 0 and 21 lie just outside the allowed 1 to 20, so these rows pin both ends of the
    // range.
    QTest::newRow("width zero") << QStringLiteral("{n:0}")
                                << QStringLiteral("The width in {n:0} must be a number from 1 to 20");
    QTest::newRow("width too large") << QStringLiteral("{n:21}")
                                     << QStringLiteral("The width in {n:21} must be a number from 1 to 20");
    // The whole text after the colon must be a number; reading the 3 and dropping the "x" would
    // not do.
    QTest::newRow("width not a number") << QStringLiteral("{n:3x}")
                                        << QStringLiteral("The width in {n:3x} must be a number from 1 to 20");
    QTest::newRow("track width zero") << QStringLiteral("{track:0}")
                                      << QStringLiteral("The width in {track:0} must be a number from 1 to 20");
    QTest::newRow("format on a detail") << QStringLiteral("{camera:x}")
                                        << QStringLiteral("The field {camera} takes nothing after a colon");
    // A colon with nothing after it is a mistake and not the same as a bare {n}, which takes its
    // width from the counter.
    QTest::newRow("width empty") << QStringLiteral("{n:}")
                                 << QStringLiteral("The width in {n:} must be a number from 1 to 20");
    QTest::newRow("format on a plain field")
        << QStringLiteral("{name:upper}") << QStringLiteral("The field {name} takes nothing after a colon");
    // Positions are counted from 1: the brace has index 2 in "ab{name" and is reported at 3.
    QTest::newRow("open brace") << QStringLiteral("ab{name")
                                << QStringLiteral(
                                       "The { at position 3 is not closed; write {{ for a brace in the name");
    // A second "{" before the closing brace means the first was never closed, so the first one is
    // reported, at position 1, rather than an unknown field "na{me".
    QTest::newRow("brace inside a field")
        << QStringLiteral("{na{me}")
        << QStringLiteral("The { at position 1 is not closed; write {{ for a brace in the name");
    // The "}" at position 3 closes {n}. The one after it has no partner to form "}}" with, so it
    // is reported alone, at position 4.
    QTest::newRow("lone closing brace") << QStringLiteral("{n}}")
                                        << QStringLiteral(
                                               "The } at position 4 closes no field; write }} for a brace in the name");
    // Every line would be refused by the rename: said at once instead.
    QTest::newRow("slash in a date format")
        << QStringLiteral("{n} {modified:yyyy/MM/dd}")
        << QStringLiteral("The date format in {modified:yyyy/MM/dd} would put a \"/\" in every name, and no name "
                          "can hold one: use \"-\" or \".\" instead");
    // Quotes make the format's text literal but do not take the slash out of the name, so it is
    // refused here too. The message shows the field as it was typed, quotes included.
    QTest::newRow("quoted slash in a date format")
        << QStringLiteral("{taken:'a/b'}")
        << QStringLiteral("The date format in {taken:'a/b'} would put a \"/\" in every name, and no name can hold "
                          "one: use \"-\" or \".\" instead");
    // The position is that of the typed template, where the escape takes up two characters: "{",
    // "{", "a", "/" puts the slash at 4, though it would be the third character of the name.
    QTest::newRow("slash in the text")
        << QStringLiteral("{{a/{name}")
        << QStringLiteral("The \"/\" at position 4 would be in every name, and no name can hold one");
    QTest::newRow("extension in another case")
        << QStringLiteral("{ext:title}")
        << QStringLiteral("The field {ext} takes lower or upper after a colon, not title");
}

void TestNameTemplate::refused()
{
    QFETCH(QString, templateText);
    QFETCH(QString, error);
    const Result<NameTemplate> parsed = parseNameTemplate(templateText);
    // QVERIFY leaves the test when it fails, so error() below is read only for a template that was
    // in fact refused.
    QVERIFY(!parsed);
    QCOMPARE(parsed.error(), error);
}

// Lines are numbered from 0 here. Each of the seven lines falls under exactly one count, so the
// numbers in every row add up to 7, for example 3 + 2 + 1 + 1 + 0 for "modified". A new row should
// keep that sum.
void TestNameTemplate::linesLeftAsTheyWere_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("counts"); // written, no entry, not renamable, unreadable, no size
    // Line 2's entry cannot be renamed, line 3's facts could not be read,
    // line 4 is a folder, lines 5 and 6 stand below the last entry.
    QTest::newRow("name and counter")
        << QStringLiteral("{n:2} {name}")
        << QStringList{QStringLiteral("01 a"), QStringLiteral("02 b"), QString(),          QStringLiteral("03 d"),
                       QStringLiteral("04 e"), QStringLiteral("f"),    QStringLiteral("g")}
        << QList<int>{4, 2, 1, 0, 0};
    // {ext} is read from the entry's name, so unread facts do not matter for "txt-d". The file
    // lines drop the ".jpg" that the rename puts back. The folder has no extension, so both fields
    // are empty and its whole name becomes "-e.".
    QTest::newRow("extension") << QStringLiteral("{ext}-{name}.{ext}")
                               << QStringList{QStringLiteral("jpg-a"), QStringLiteral("png-b"), QString(),
                                              QStringLiteral("txt-d"), QStringLiteral("-e."),   QStringLiteral("f"),
                                              QStringLiteral("g")}
                               << QList<int>{4, 2, 1, 0, 0};
    // The counter goes on after a line it left: the numbers stay together.
    QTest::newRow("modified") << QStringLiteral("{n} {modified:yyyy}")
                              << QStringList{QStringLiteral("1 2024"), QStringLiteral("2 2024"), QString(),
                                             QStringLiteral("d"),      QStringLiteral("3 2023"), QStringLiteral("f"),
                                             QStringLiteral("g")}
                              << QList<int>{3, 2, 1, 1, 0};
    // The two causes are kept apart: "d" has a size that could not be read, while "e" is a folder
    // and has none to give. Neither uses up a number.
    QTest::newRow("size") << QStringLiteral("{n} {size}")
                          << QStringList{QStringLiteral("1 10"), QStringLiteral("2 20"), QString(),
                                         QStringLiteral("d"),    QStringLiteral("e"),    QStringLiteral("f"),
                                         QStringLiteral("g")}
                          << QList<int>{2, 2, 1, 1, 1};
}

void TestNameTemplate::linesLeftAsTheyWere()
{
    QFETCH(QString, templateText);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, counts);
    LineEntry locked = file(QStringLiteral("c.bin"));
    locked.standing = LineEntry::NotRenamable;
    LineEntry unread = file(QStringLiteral("d.txt"));
    // The size and time of this entry are both 0, and only this flag says that they mean nothing.
    // Ignoring it would print a size of 0 or a year from the start of the epoch.
    unread.factsRead = false;
    LineEntry directory = folder(QStringLiteral("e"));
    directory.modifiedMs = localMs(2023, 6, 1, 12, 0);
    const std::vector<LineEntry> entries{file(QStringLiteral("a.jpg"), 10, localMs(2024, 2, 2, 2, 2)),
                                         file(QStringLiteral("b.png"), 20, localMs(2024, 3, 3, 3, 3)), locked, unread,
                                         directory};
    const QStringList lines{QStringLiteral("a"), QStringLiteral("b"), QString(),          QStringLiteral("d"),
                            QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")};
    const TemplateOutcome outcome = apply(templateText, lines, entries);
    QCOMPARE(linesOf(outcome), expected);
    QCOMPARE((QList<int>{outcome.written, outcome.noEntry, outcome.notRenamable, outcome.unreadable, outcome.noSize}),
             counts);
}

// The number at the front is the sum of the reasons, in the full row 2 + 1 + 3 + 4 + 5 = 15, and
// reasons with a count of 0 are left out. The wording follows the total: "1 line left as it was"
// but "15 lines left as they were".
void TestNameTemplate::outcomeText_data()
{
    // no entry, not renamable, unreadable, no size, no date taken
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("text");
    // With no line left alone there is nothing to report, so the text is empty even though seven
    // lines were written.
    QTest::newRow("all written") << QList<int>{0, 0, 0, 0, 0} << QString();
    QTest::newRow("one line") << QList<int>{0, 0, 1, 0, 0}
                              << QStringLiteral("1 line left as it was: 1 whose file could not be read");
    QTest::newRow("every reason")
        << QList<int>{2, 1, 3, 4, 5}
        << QStringLiteral("15 lines left as they were: 2 below the last entry, 1 beside an entry that cannot be "
                          "renamed, 3 whose file could not be read, 4 for a folder, which has no size, 5 with no "
                          "date taken");
    // A detail that is the one reason is said without its count twice.
    QTest::newRow("only no date taken") << QList<int>{0, 0, 0, 0, 12}
                                        << QStringLiteral("12 lines left as they were: no date taken");
    QTest::newRow("one line without a date taken")
        << QList<int>{0, 0, 0, 0, 1} << QStringLiteral("1 line left as it was: no date taken");
}

void TestNameTemplate::outcomeText()
{
    QFETCH(QList<int>, counts);
    QFETCH(QString, text);
    TemplateOutcome outcome;
    // Set in every row although no text mentions it: the lines written must not slip into the
    // total of those left alone.
    outcome.written = 7;
    outcome.noEntry = counts[0];
    outcome.notRenamable = counts[1];
    outcome.unreadable = counts[2];
    outcome.noSize = counts[3];
    // noDetail holds a count for each kind of detail, and index 0 is the one reported as "no date
    // taken". If the order of the kinds changes, this index has to follow.
    outcome.noDetail[0] = counts[4];
    QCOMPARE(templateOutcomeText(outcome), text);
}

// A break in the template's text, the folder's name or a date would make
// two lines of one, and every line below would face the wrong entry.
void TestNameTemplate::keepsOneLinePerLine()
{
    // Holds four different breaks, the last being kSeparator itself, which would split the line at
    // once if it got through. Each break becomes one blank, so the two at the end give two blanks.
    const QString breaks = QStringLiteral("a\nb\rc") + QChar(QChar::LineSeparator) + QChar(QChar::ParagraphSeparator);
    const TemplateOutcome outcome = apply(breaks + QStringLiteral("{folder}{modified:'x\ny'}"), kLines, fiveEntries(),
                                          {}, QStringLiteral("one\ntwo"));
    // The line is put together from "a b c  ", "one two" and "x y". The quotes in the date format
    // matter: without them the "y" would not be plain text. Five equal lines also show that none
    // was split.
    QCOMPARE(linesOf(outcome), QStringList(5, QStringLiteral("a b c  one twox y")));
}

// The sheet's size refuses nothing: 20,000 lines that each grow by 100
// characters take it well past a mebibyte, and every one is written.
void TestNameTemplate::growsEveryLineOfALargeSheet()
{
    const int count = 20000;
    const QStringList covered(count, QStringLiteral("ab"));
    const std::vector<LineEntry> entries(count, file(QStringLiteral("ab")));
    const TemplateOutcome outcome = apply(QString(100, u'x') + QStringLiteral("{name}"), covered, entries);
    QCOMPARE(outcome.written, count);
    const QStringList lines = linesOf(outcome);
    QCOMPARE(lines, QStringList(count, QString(100, u'x') + QStringLiteral("ab")));
    // Guards the test's own premise: 20,000 lines of 102 characters make 2,040,000, well above
    // 1,048,576. With smaller numbers the checks above would still pass but no longer show
    // anything about a large sheet.
    QVERIFY(sheetCharCount(lines) > 1048576);
}

void TestNameTemplate::coveredLines_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("hasSelection");
    QTest::addColumn<QList<int>>("selection"); // start line, end line, end column
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("nothing selected: every line") << 5 << false << QList<int>{2, 2, 1} << 0 << 5;
    QTest::newRow("within one line") << 5 << true << QList<int>{2, 2, 3} << 2 << 1;
    QTest::newRow("over three lines") << 5 << true << QList<int>{1, 3, 2} << 1 << 3;
    // Shift+Down from a line's start selects that line and none below.
    QTest::newRow("ends at a line's start") << 5 << true << QList<int>{1, 3, 0} << 1 << 2;
    QTest::newRow("whole last line with its break") << 5 << true << QList<int>{4, 5, 0} << 4 << 1;
    QTest::newRow("empty sheet") << 0 << false << QList<int>{0, 0, 0} << 0 << 0;
    // The selection starts below the last line, so nothing is covered. This must not be taken for
    // "nothing selected", which would cover the whole sheet.
    QTest::newRow("only past the last line") << 5 << true << QList<int>{5, 5, 0} << 0 << 0;
}

void TestNameTemplate::coveredLines()
{
    QFETCH(int, lineCount);
    QFETCH(bool, hasSelection);
    QFETCH(QList<int>, selection);
    QFETCH(int, first);
    QFETCH(int, count);
    const LineSpan span = ::coveredLines(lineCount, hasSelection, selection[0], selection[1], selection[2]);
    QCOMPARE(span.count, count);
    // The first line of an empty span has no meaning, so it is compared only when lines are
    // covered.
    if (count > 0)
        QCOMPARE(span.first, first);
}

namespace {

// A photo and a song with every detail; the song's tags hold what a tag
// may hold: a slash, line breaks, NUL and other control characters.
LineEntry withDetails(const QString &name, const FileDetails &details)
{
    LineEntry entry = file(name);
    // Set even when the details are empty, which then means the file was read and has none. Such a
    // line is counted by the field it lacks, while an entry without this flag is counted as a file
    // that could not be read.
    entry.detailsRead = true;
    entry.details = details;
    return entry;
}

FileDetails photo()
{
    FileDetails details;
    // The date taken is kept as if it were UTC and written back the same way, so the expected
    // 14.07.59 does not shift with the machine's time zone. The 500 ms are there to show that
    // seconds are cut and not rounded up to the next minute.
    details.takenMs = QDateTime(QDate(2021, 5, 3), QTime(14, 7, 59, 500), Qt::UTC).toMSecsSinceEpoch();
    details.width = 4000;
    details.height = 3000;
    details.camera = QStringLiteral("Canon EOS R5");
    return details;
}

// Sets no date taken, no pixel size and no camera, just as photo() sets no tags of a song.
// missingDetails relies on these gaps: each of the two lacks what the other has.
FileDetails song()
{
    FileDetails details;
    details.artist = QStringLiteral("AC/DC");
    // The blanks at both ends must go, and each break inside must become a blank, which leaves
    // "Back in Black".
    details.album =
        QStringLiteral(" Back") + QChar(u'\n') + QStringLiteral("in") + QChar(u'\r') + QStringLiteral("Black ");
    // NUL, the escape character and the line separator each become one blank, and the slash
    // becomes "-", so the result is "Hells Bells  ..-x" with two blanks in the middle. In a
    // template's own text a NUL is dropped instead.
    details.title = QStringLiteral("Hells") + QChar(u'\0') + QStringLiteral("Bells") + QChar(0x1b) + QChar(0x2028) +
        QStringLiteral("../x");
    details.genre = QStringLiteral("Hard Rock");
    details.track = 7;
    details.year = 1980;
    return details;
}

} // namespace

void TestNameTemplate::detailFields_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<FileDetails>("details");
    QTest::addColumn<QString>("expected");
    QTest::newRow("taken with a format") << QStringLiteral("{taken:yyyy-MM-dd HH.mm.ss} {name}") << photo()
                                         << QStringLiteral("2021-05-03 14.07.59 IMG");
    QTest::newRow("taken alone") << QStringLiteral("{taken}") << photo() << QStringLiteral("2021-05-03");
    // The quoted break in the format is plain text to the date formatter and comes out between
    // year and month, so it has to be replaced after the date is written: "2021 05".
    QTest::newRow("taken with a break in the format")
        << QStringLiteral("{taken:yyyy'\n'MM}") << photo() << QStringLiteral("2021 05");
    QTest::newRow("size in pixels") << QStringLiteral("{width}x{height}") << photo() << QStringLiteral("4000x3000");
    QTest::newRow("camera") << QStringLiteral("{camera} {n:3}") << photo() << QStringLiteral("Canon EOS R5 001");
    QTest::newRow("slash in a tag") << QStringLiteral("{artist}") << song() << QStringLiteral("AC-DC");
    QTest::newRow("breaks in a tag") << QStringLiteral("{album}") << song() << QStringLiteral("Back in Black");
    QTest::newRow("NUL, controls and a path in a tag")
        << QStringLiteral("{title}") << song() << QStringLiteral("Hells Bells  ..-x");
    QTest::newRow("track padded") << QStringLiteral("{track:2} {title}") << song()
                                  << QStringLiteral("07 Hells Bells  ..-x");
    QTest::newRow("track alone") << QStringLiteral("{track}") << song() << QStringLiteral("7");
    QTest::newRow("year and genre") << QStringLiteral("{year} {genre}") << song() << QStringLiteral("1980 Hard Rock");
    // A right-to-left override would show "gnp.exe.jpg" as "gpj.exe.png".
    FileDetails spoof = song();
    // The character is removed and no blank takes its place, unlike the control characters of the
    // song's title.
    spoof.title = QStringLiteral("\u202Egnp.exe");
    QTest::newRow("bidirectional override in a tag") << QStringLiteral("{title}") << spoof << QStringLiteral("gnp.exe");
    // Invisible format characters: a zero-width space, a soft hyphen, a
    // byte order mark, a tag character beyond the first plane, isolates.
    FileDetails hidden = song();
    // All of these vanish without a blank, so the letters close up to "Abba". The guitar, also
    // beyond the first plane, must stay: the characters have to be judged as whole code points,
    // since the halves of a surrogate pair cannot tell the two apart.
    hidden.artist = QStringLiteral("\u2066A\u200Bb\u00ADb\uFEFFa\u2069") + QString::fromUcs4(U"\U000E0041") +
        QStringLiteral(" \U0001F3B8");
    QTest::newRow("invisible characters in a tag")
        << QStringLiteral("{artist}") << hidden << QStringLiteral("Abba \U0001F3B8");
}

void TestNameTemplate::detailFields()
{
    QFETCH(QString, templateText);
    QFETCH(FileDetails, details);
    QFETCH(QString, expected);
    // The entry is IMG.jpg and the line "IMG", so with extensions hidden the expected texts end
    // without ".jpg".
    const TemplateOutcome outcome =
        apply(templateText, {QStringLiteral("IMG")}, {withDetails(QStringLiteral("IMG.jpg"), details)});
    QCOMPARE(linesOf(outcome), QStringList{expected});
    QCOMPARE(outcome.written, 1);
}

// The total in each status is the number of lines that keep their old text. The folder and the
// text file count as lacking a detail, so "taken" has three of those, b, c and e, and one
// unreadable file, d.
void TestNameTemplate::missingDetails_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("status");
    // Lines: a photo, a song, a file without details, a file whose details
    // could not be read, a folder.
    QTest::newRow("taken") << QStringLiteral("{n} {taken:yyyy}")
                           << QStringList{QStringLiteral("1 2021"), QStringLiteral("b"), QStringLiteral("c"),
                                          QStringLiteral("d"), QStringLiteral("e")}
                           << QStringLiteral("4 lines left as they were: 1 whose file could not be read, "
                                             "3 with no date taken");
    QTest::newRow("artist") << QStringLiteral("{artist} - {name}")
                            << QStringList{QStringLiteral("a"), QStringLiteral("AC-DC - b"), QStringLiteral("c"),
                                           QStringLiteral("d"), QStringLiteral("e")}
                            << QStringLiteral("4 lines left as they were: 1 whose file could not be read, "
                                              "3 with no artist");
    // The first field the file lacks is the one it is counted by.
    QTest::newRow("first missing field counts")
        << QStringLiteral("{width} {track}")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                       QStringLiteral("e")}
        << QStringLiteral("5 lines left as they were: 1 whose file could not be read, 3 with no size in pixels, "
                          "1 with no track number");
    // Unread or missing details hold a line back only if the template asks for one, so all five
    // are written and the status is empty.
    QTest::newRow("no detail is needed") << QStringLiteral("{n}")
                                         << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                        QStringLiteral("4"), QStringLiteral("5")}
                                         << QString();
}

void TestNameTemplate::missingDetails()
{
    QFETCH(QString, templateText);
    QFETCH(QStringList, expected);
    QFETCH(QString, status);
    // Only the details are unread here; the facts count as read. The status still says that the
    // file could not be read.
    LineEntry unread = file(QStringLiteral("d.jpg"));
    LineEntry directory = withDetails(QStringLiteral("e"), {});
    directory.folder = true;
    const std::vector<LineEntry> entries{withDetails(QStringLiteral("a.jpg"), photo()),
                                         withDetails(QStringLiteral("b.mp3"), song()),
                                         withDetails(QStringLiteral("c.txt"), {}), unread, directory};
    const QStringList lines{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                            QStringLiteral("e")};
    const TemplateOutcome outcome = apply(templateText, lines, entries);
    QCOMPARE(linesOf(outcome), expected);
    QCOMPARE(templateOutcomeText(outcome), status);
}

// The maker is put in front of the model unless the model already begins with the maker's name or
// its first word, as "NIKON D750" does for "NIKON CORPORATION". Outer blanks are dropped from both
// parts first, and when one part is empty the other stands alone without a stray blank.
void TestNameTemplate::cameraName_data()
{
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("expected");
    QTest::newRow("model names the maker")
        << QStringLiteral("Canon") << QStringLiteral("Canon EOS R5") << QStringLiteral("Canon EOS R5");
    QTest::newRow("maker's first word") << QStringLiteral("NIKON CORPORATION") << QStringLiteral("NIKON D750")
                                        << QStringLiteral("NIKON D750");
    QTest::newRow("maker put in front") << QStringLiteral("Apple") << QStringLiteral("iPhone 12")
                                        << QStringLiteral("Apple iPhone 12");
    QTest::newRow("blanks dropped") << QStringLiteral(" SONY ") << QStringLiteral(" ILCE-7M3 ")
                                    << QStringLiteral("SONY ILCE-7M3");
    QTest::newRow("model only") << QString() << QStringLiteral("X100V") << QStringLiteral("X100V");
    QTest::newRow("make only") << QStringLiteral("FUJIFILM") << QString() << QStringLiteral("FUJIFILM");
    QTest::newRow("neither") << QString() << QString() << QString();
}

void TestNameTemplate::cameraName()
{
    QFETCH(QString, make);
    QFETCH(QString, model);
    QFETCH(QString, expected);
    QCOMPARE(::cameraName(make, model), expected);
}

// Makes a main function without an application object, so no test here may need an event loop or a
// window. The moc file is included after it because the class with Q_OBJECT is defined in this
// source and not in a header.
QTEST_APPLESS_MAIN(TestNameTemplate)
#include "tst_nametemplate.moc"
