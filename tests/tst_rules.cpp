// The auto-replace rules: the rule pass over the sheet, the line model of the
// two lists, the end of a list line and the padding of the With list.
#include "core/RuleList.h"

#include <QTest>

namespace {

// Lines joined with CR LF; a list or sheet as the dialog and editor hold it.
QString crlfJoined(const QString &textWithLf)
{
    // The copy is needed because replace() edits the string in place and the argument is const.
    // The input must hold bare LF only: a CR LF already in it would come out as CR CR LF.
    QString text = textWithLf;
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

} // namespace

// Each slot whose name ends in _data fills a table, and Qt Test runs it first, then calls the slot
// of the same name once for each row. Tables and expectations are written with LF, and the test
// bodies convert both with crlfJoined before comparing, so a row also pins down where the CR LF
// pairs go. rulePassOverALargeSheet has no table and runs once.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void rulePass_data();
    void rulePass();
    void rulePassOverALargeSheet();
    void busy_data();
    void busy();
    void listAppend_data();
    void listAppend();
    void finishListLine_data();
    void finishListLine();
    void withPadding_data();
    void withPadding();
};

void TestRules::rulePass_data()
{
    // The values streamed into a row must follow the order and types of these columns, and QFETCH
    // finds them again by column name. A new column therefore needs a value in every row below.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("replaceList");
    QTest::addColumn<QString>("withList");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("expected");

    // Lists and sheets are written with \n here and run with CR LF.
    QTest::newRow("no rules: nothing changes") << "ab\n"
                                               << ""
                                               << "" << false << "ab\n";
    // The second rule works on what the first one left: abc becomes bbc and then ccc, while bad
    // becomes bbd and then ccd. Replacing against the original text would give bcc instead of ccc.
    QTest::newRow("rules chain: 'a','b' to 'b','c' turns a and b into c") << "abc\nbad\n"
                                                                          << "a\nb"
                                                                          << "b\nc" << false << "ccc\nccd\n";
    QTest::newRow("empty Replace line is skipped, its With line never used") << "x y 2\n"
                                                                             << "x\n\ny"
                                                                             << "1\n2\n3" << false << "1 3 2\n";
    QTest::newRow("a single space replaces every space: lines are not trimmed") << "my holiday photo\n"
                                                                                << " "
                                                                                << "_" << false << "my_holiday_photo\n";
    // Only the first a is followed by a space, so "a " goes once and the a in ab survives. A
    // trimmed rule would delete both.
    QTest::newRow("trailing spaces of a rule count") << "a b ab\n"
                                                     << "a "
                                                     << "" << false << "b ab\n";
    // The a becomes x, then b, which has no partner in the With list, is replaced by nothing: abc,
    // xbc, xc.
    QTest::newRow("fewer With lines: the rules without one delete their text") << "abc\n"
                                                                               << "a\nb"
                                                                               << "x" << false << "xc\n";
    QTest::newRow("more With lines: the extra ones are ignored") << "abc\n"
                                                                 << "a"
                                                                 << "x\ny\nz" << false << "xbc\n";
    QTest::newRow("a Replace list ended by a break has no extra rule") << "abc\n"
                                                                       << "a\n"
                                                                       << "x\n"
                                                                       << false << "xbc\n";
    QTest::newRow("Match case from the dialog: 'abc' leaves 'ABC'") << "ABC abc\n"
                                                                    << "abc"
                                                                    << "x" << true << "ABC x\n";
    QTest::newRow("without Match case: 'abc' takes 'ABC'") << "ABC abc\n"
                                                           << "abc"
                                                           << "x" << false << "x x\n";
    // The With list is one ended empty line, so a gets an empty replacement and b has no With line
    // at all. Both delete their text, and the two breaks of the sheet remain.
    QTest::newRow("rules delete text but keep every line break") << "a\nb\n"
                                                                 << "a\nb"
                                                                 << "\n"
                                                                 << false << "\n\n";
    // Both sides are cut. The sheet has just 255 a's, so the uncut 300-character rule would find
    // nothing, and an uncut With line would put in 300 x's instead of 255.
    QTest::newRow("rules longer than 255 characters use their first 255")
        << QString(255, u'a') + QStringLiteral("b\n") << QString(300, u'a') << QString(300, u'x') << false
        << QString(255, u'x') + QStringLiteral("b\n");
}

void TestRules::rulePass()
{
    QFETCH(QString, sheet);
    QFETCH(QString, replaceList);
    QFETCH(QString, withList);
    QFETCH(bool, matchCase);
    QFETCH(QString, expected);

    FindOptions options;
    options.matchCase = matchCase;
    const Result<RulePass> result =
        applyRules(crlfJoined(sheet), autoRules(crlfJoined(replaceList), crlfJoined(withList)), options);
    // QCOMPARE leaves the function when it fails, so checking the error first keeps the next line
    // from reading the text of a failed pass.
    QCOMPARE(result.error(), QString());
    QCOMPARE(result->text, crlfJoined(expected));
}

// The rules chain over a sheet of any size: a rule that takes it past a
// mebibyte and a later one that shrinks it again both apply.
void TestRules::rulePassOverALargeSheet()
{
    // The order matters: each a doubles to bb, then each bb shrinks to c, so a line goes from aaaa
    // to bbbbbbbb to cccc. The sheet grows from 1.2 to 2 million characters, breaks included, and
    // returns to its first length.
    const QList<AutoRule> rules = autoRules(crlfJoined(QStringLiteral("a\nbb")), crlfJoined(QStringLiteral("bb\nc")));
    const QString sheet = QStringLiteral("aaaa\r\n").repeated(200000);
    const Result<RulePass> pass = applyRules(sheet, rules, {});
    QCOMPARE(pass.error(), QString());
    QCOMPARE(pass->text, QStringLiteral("cccc\r\n").repeated(200000));
    // The count adds up the replacements of all rules: four a's and four bb's on each of the
    // 200000 lines.
    QCOMPARE(pass->replaced, 8 * 200000);
}

// The limit lies between three and four lines, and it is lines that count, not usable rules: a,
// two empty lines and d are busy with only two rules that have text. A final break ends the last
// line without starting another.
void TestRules::busy_data()
{
    QTest::addColumn<QString>("replaceList");
    QTest::addColumn<bool>("busy");

    QTest::newRow("three lines: not busy") << "a\nb\nc" << false;
    QTest::newRow("four lines: busy") << "a\nb\nc\nd" << true;
    QTest::newRow("four lines, some empty: busy") << "a\n\n\nd" << true;
    QTest::newRow("three lines and a final break: not busy") << "a\n\n\n" << false;
    QTest::newRow("no lines: not busy") << "" << false;
}

void TestRules::busy()
{
    QFETCH(QString, replaceList);
    QFETCH(bool, busy);
    QCOMPARE(rulePassIsBusy(crlfJoined(replaceList)), busy);
}

// The rows fix where the break goes. After an open last line it comes before the new text, which
// then stays open itself; in an empty list or after a break it follows the text. This way new text
// never runs on from an existing line.
void TestRules::listAppend_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    QTest::newRow("empty list: the line and a break") << ""
                                                      << "foo"
                                                      << "foo\n"
                                                      << 1;
    QTest::newRow("open last line: a break and the line") << "a"
                                                          << "foo"
                                                          << "a\nfoo" << 2;
    QTest::newRow("ended last line: the line and a break") << "a\n"
                                                           << "foo"
                                                           << "a\nfoo\n"
                                                           << 2;
    // The break that would precede the text is all that is added, so the list still has one line.
    // Compare the next row, where the same empty text makes a second line.
    QTest::newRow("empty line to an open last line only ends it") << "a"
                                                                  << ""
                                                                  << "a\n"
                                                                  << 1;
    QTest::newRow("empty line after a break adds an empty line") << "a\n"
                                                                 << ""
                                                                 << "a\n\n"
                                                                 << 2;
    QTest::newRow("empty line to an empty list") << ""
                                                 << ""
                                                 << "\n"
                                                 << 1;
    QTest::newRow("a selection over two lines adds two lines") << "a\n"
                                                               << "foo\nbar"
                                                               << "a\nfoo\nbar\n"
                                                               << 3;
}

void TestRules::listAppend()
{
    QFETCH(QString, list);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QFETCH(int, count);

    // listAppendPiece returns only the text to add, not the whole list, so the test joins the two
    // itself.
    const QString appended = crlfJoined(list) + listAppendPiece(crlfJoined(list), crlfJoined(line));
    QCOMPARE(appended, crlfJoined(expected));
    // An open last line counts as a line, and a final break adds none: "a\nfoo" and "a\nfoo\n"
    // both count two.
    QCOMPARE(sheetLineCount(appended), count);
}

void TestRules::finishListLine_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty list: nothing appended") << "" << 0 << "";
    QTest::newRow("single open line: ended") << "a" << 0 << "a\n";
    QTest::newRow("last line already ended: one more empty line") << "a\n" << 0 << "a\n\n";
    QTest::newRow("caret after the final break: nothing") << "a\n" << 1 << "a\n";
    QTest::newRow("caret on a line above the last: nothing") << "a\nb\nc" << 1 << "a\nb\nc";
}

void TestRules::finishListLine()
{
    QFETCH(QString, list);
    QFETCH(int, caretLine);
    QFETCH(QString, expected);

    QString text = crlfJoined(list);
    if (finishesListLine(sheetLineCount(text), caretLine))
        text += listAppendPiece(text, {});
    QCOMPARE(text, crlfJoined(expected));
}

// When With has fewer lines than Replace, the breaks added are the missing lines plus one. For
// three rules that is 4 after an empty list, and 3 after x, open or ended.
void TestRules::withPadding_data()
{
    QTest::addColumn<QString>("replaceList");
    QTest::addColumn<QString>("withList");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    QTest::newRow("three rules, empty With: four empty lines") << "a\nb\nc"
                                                               << ""
                                                               << "\n\n\n\n"
                                                               << 4;
    // The first of the three breaks only ends x, leaving two empty lines and three in all. In the
    // next row x is ended already, so the same three breaks make three empty lines and four in
    // all.
    QTest::newRow("three rules, With 'x' open: 'x' and two empty lines") << "a\nb\nc"
                                                                         << "x"
                                                                         << "x\n\n\n"
                                                                         << 3;
    QTest::newRow("three rules, With 'x' ended: four lines") << "a\nb\nc"
                                                             << "x\n"
                                                             << "x\n\n\n\n"
                                                             << 4;
    // Equal counts add nothing, not even a break to end the open y.
    QTest::newRow("as many With lines: nothing added") << "a\nb"
                                                       << "x\ny"
                                                       << "x\ny" << 2;
    QTest::newRow("more With lines: nothing added") << "a"
                                                    << "x\ny"
                                                    << "x\ny" << 2;
    QTest::newRow("no rules: nothing added") << ""
                                             << ""
                                             << "" << 0;
}

void TestRules::withPadding()
{
    QFETCH(QString, replaceList);
    QFETCH(QString, withList);
    QFETCH(QString, expected);
    QFETCH(int, count);

    // withListPadding also returns only the piece to append, and it needs the With list as it
    // stands to count its lines.
    const QString padded = crlfJoined(withList) + withListPadding(crlfJoined(replaceList), crlfJoined(withList));
    QCOMPARE(padded, crlfJoined(expected));
    QCOMPARE(sheetLineCount(padded), count);
}

// This main creates no application object, so a test added here cannot rely on one. The moc
// include must stay in this file because the Q_OBJECT class is defined here and not in a header.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
