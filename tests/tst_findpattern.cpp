// Find and replace with Regular expression on: the pattern and its error,
// the replacement and its groups, Replace All, the search step and the
// Replace button over a text with CR LF breaks, and the bound on a pattern
// that backtracks without end.
#include "core/FindPattern.h"
#include "core/RuleList.h"
#include "core/SearchReplace.h"

#include <QTest>

namespace {

// Regular expression is on for every option set in these tests. The defaults leave Match case and
// Whole word off, so a bare call gives the loosest search.
FindOptions patternOptions(bool matchCase = false, bool wholeWord = false)
{
    FindOptions options;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    options.regex = true;
    return options;
}

// A line on which (a+)+$ tries every way of splitting the a's.
QString backtrackingLine()
{
    // The "b" at the end keeps $ from matching after the a's, so each attempt fails and the next
    // split is tried. Forty a's can be cut into groups in 2^39 ways.
    return QString(40, u'a') + QStringLiteral("b");
}

const QString kBacktracking = QStringLiteral("(a+)+$");

} // namespace

// The slots searchStep and replaceAll share their names with the free functions they test, so
// calls to those carry a leading ::, without which the slot would be found instead.
class TestFindPattern : public QObject
{
    Q_OBJECT

private slots:
    void invalidPattern_data();
    void invalidPattern();
    void replacement_data();
    void replacement();
    void replacementNamesMissingGroup_data();
    void replacementNamesMissingGroup();
    void replaceAll_data();
    void replaceAll();
    void searchStep_data();
    void searchStep();
    void replaceButton_data();
    void replaceButton();
    void backtrackingStops_data();
    void backtrackingStops();
    void replaceAllPastAMebibyte();
    void wholeWordLooksBeforeTheMatch_data();
    void wholeWordLooksBeforeTheMatch();
    void keepsTheTail_data();
    void keepsTheTail();
    void rulesArePatterns();
    void invalidRuleNamesItsLine();
};

void TestFindPattern::invalidPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("error");

    // Positions count from 0. "abc(def" has seven characters, so 7 is its end, where the closing
    // parenthesis was still being awaited.
    QTest::newRow("group left open") << "abc(def" << false
                                     << "Not a valid regular expression: missing closing parenthesis at 7";
    QTest::newRow("group left open, Whole word: the position is the typed one")
        << "abc(def" << true << "Not a valid regular expression: missing closing parenthesis at 7";
    // Inside the (?: ) of Whole word this would close the group and be valid.
    QTest::newRow("a stray closing parenthesis, Whole word")
        << "a)(b" << true << "Not a valid regular expression: unmatched closing parenthesis at 1";
    QTest::newRow("class left open")
        << "[a" << false << "Not a valid regular expression: missing terminating ] for character class at 2";
    // The star is the first character, so the position is 0. The part after "Not a valid regular
    // expression: " is PCRE's own wording, which these rows pin along with the number.
    QTest::newRow("nothing to repeat") << "*a" << false
                                       << "Not a valid regular expression: quantifier does not follow a repeatable "
                                          "item at 0";
    QTest::newRow("valid") << "(\\w+)-(\\d+)" << true << "";
    // An empty pattern counts as valid, so the tools run with it and report a miss instead of an
    // error.
    QTest::newRow("empty: valid, finds nothing") << "" << false << "";
}

void TestFindPattern::invalidPattern()
{
    QFETCH(QString, pattern);
    QFETCH(bool, wholeWord);
    QFETCH(QString, error);
    const FindPattern compiled(pattern, patternOptions(false, wholeWord));
    QCOMPARE(compiled.error(), error);
    // error() and isValid() are two views of one state: an empty message means valid, with no
    // third case.
    QCOMPARE(compiled.isValid(), error.isEmpty());

    // Every tool refuses it and changes nothing.
    const QString text = QStringLiteral("abc(def\r\n");
    // The selection starts away from 0 and is not empty, so a tool that resets it on an error
    // would be caught.
    SheetSelection sheet{text, 2, 1};
    const Result<int> searched = ::searchStep(sheet, pattern, patternOptions(false, wholeWord));
    QCOMPARE(searched.error(), error);
    QCOMPARE(searched.ok(), error.isEmpty());
    // A valid pattern may move the selection, so only the refused ones are held to leaving the
    // sheet as it was.
    if (!error.isEmpty()) {
        QCOMPARE(sheet.selStart, 2);
        QCOMPARE(sheet.selLength, 1);
        int found = 0;
        const Result<qsizetype> all =
            ::replaceAll(sheet, found, pattern, QStringLiteral("x"), patternOptions(false, wholeWord));
        QVERIFY(!all);
        QCOMPARE(all.error(), error);
        QCOMPARE(sheet.text, text);
    }
}

void TestFindPattern::replacement_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    // Groups: 0 "IMG-0042", 1 "IMG", 2 "0042"; a third took no part.
    QTest::newRow("backslash groups") << "\\2 \\1"
                                      << "0042 IMG";
    // The underscore ends the group number, so "$2_$1" needs no braces around it.
    QTest::newRow("dollar groups") << "$2_$1"
                                   << "0042_IMG";
    QTest::newRow("whole match") << "[\\0|$0]"
                                 << "[IMG-0042|IMG-0042]";
    // The third group is a null string in the list below. It adds nothing and does not leave "\3"
    // standing in the result.
    QTest::newRow("a group that took no part is empty") << "<\\3>"
                                                        << "<>";
    // After C++ has read the literal the text is \\1 $$1. Each doubled character yields one, and
    // the digit behind it is then plain text.
    QTest::newRow("doubled: the character itself") << "\\\\1 $$1"
                                                   << "\\1 $1";
    // "\n" is a backslash and an "n" here, not a line break, so a replacement cannot split a line
    // this way. A backslash at the very end has nothing to escape and stays.
    QTest::newRow("anything else stands for itself") << "\\n $x \\"
                                                     << "\\n $x \\";
    QTest::newRow("no groups") << "plain"
                               << "plain";
    // A group number is a single digit: "\10" is group 1 followed by "0". Groups above 9 can
    // therefore not be named.
    QTest::newRow("a group right after a digit") << "\\10"
                                                 << "IMG0";
}

void TestFindPattern::replacement()
{
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    const QStringList groups{QStringLiteral("IMG-0042"), QStringLiteral("IMG"), QStringLiteral("0042"), QString()};
    QCOMPARE(expandReplacement(replacement, groups), expected);
}

void TestFindPattern::replacementNamesMissingGroup_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("error");

    // The message quotes the reference as it was typed, with its backslash or dollar, and its
    // ending has separate wording for several groups, for one and for none.
    QTest::newRow("group 3 of 2") << "\\3" << 2
                                  << "Not a valid replacement: \\3 names group 3, but the regular expression has "
                                     "only 2 groups";
    QTest::newRow("$1 without groups") << "a$1" << 0
                                       << "Not a valid replacement: $1 names group 1, but the regular expression has "
                                          "no groups";
    QTest::newRow("group 2 of 1") << "$2" << 1
                                  << "Not a valid replacement: $2 names group 2, but the regular expression has "
                                     "only one group";
    // "$$3" is the text "$3" and names no group, so the check has to skip doubled characters the
    // same way expandReplacement does.
    QTest::newRow("doubled dollar before a digit") << "$$3" << 0 << "";
    QTest::newRow("doubled backslash before a digit") << "\\\\3" << 0 << "";
    // Group 0 is the whole match and is there even when the pattern has no groups at all.
    QTest::newRow("the whole match always exists") << "\\0$0" << 0 << "";
}

void TestFindPattern::replacementNamesMissingGroup()
{
    QFETCH(QString, replacement);
    QFETCH(int, groups);
    QFETCH(QString, error);
    const Done fits = checkReplacement(replacement, groups);
    QCOMPARE(fits.error(), error);
    QCOMPARE(fits.ok(), error.isEmpty());
}

void TestFindPattern::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    QTest::newRow("groups swap on every line") << "IMG-0001\r\nIMG-0002\r\n"
                                               << "(\\w+)-(\\d+)"
                                               << "\\2_$1" << false << false << "0001_IMG\r\n0002_IMG\r\n"
                                               << 2;
    // The text has three lines, of which the second is empty and gets its prefix too. The final
    // break does not open a fourth.
    QTest::newRow("^ puts a prefix before every line, none after the final break")
        << "a\r\n\r\nb\r\n"
        << "^"
        << "x_" << false << false << "x_a\r\nx_\r\nx_b\r\n"
        << 3;
    // $ holds at the end of each line, before the CR. The suffix must not land between CR and LF
    // or after the break.
    QTest::newRow("$ puts a suffix after every line") << "a\r\nb"
                                                      << "$"
                                                      << "-" << false << false << "a-\r\nb-" << 2;
    // An empty text has no lines, so even a pattern that matches the empty string has nowhere to
    // match.
    QTest::newRow("an empty text has no line for ^") << ""
                                                     << "^"
                                                     << "x" << false << false << "" << 0;
    // Against the text as a whole \s* would accept CR LF and join the two lines. Matching each
    // line for itself rules that out.
    QTest::newRow("no match spans a break") << "a\r\nb"
                                            << "a\\s*b"
                                            << "x" << false << false << "a\r\nb" << 0;
    // The blank before the break and the one after it are two separate matches, hence the count of
    // 2.
    QTest::newRow("\\s never takes a break") << "a \r\n b"
                                             << "\\s+"
                                             << "_" << false << false << "a_\r\n_b" << 2;
    // [^x] would accept CR and LF as well, so only the line's end stops it. The match is the "b"
    // alone, and "cd" stays on its own line.
    QTest::newRow("[^x] never takes a break") << "ab\r\ncd"
                                              << "b[^x]*"
                                              << "B" << false << false << "aB\r\ncd" << 1;
    QTest::newRow("without Match case") << "ABC abc"
                                        << "abc"
                                        << "x" << false << false << "x x" << 2;
    QTest::newRow("with Match case") << "ABC abc"
                                     << "abc"
                                     << "x" << true << false << "ABC x" << 1;
    // The lower-case "ä" of the pattern has to find "Ä", which takes case folding beyond ASCII.
    QTest::newRow("Unicode case folding") << "Ärger ärger"
                                          << "ä\\w+"
                                          << "X" << false << false << "X X" << 2;
    // The "IMG" in "IMG_1" is followed by an underscore and so stands inside a longer word. Only
    // the one between blanks is replaced.
    QTest::newRow("Whole word: _ is a word character") << "IMG_1 IMG 1"
                                                       << "IMG"
                                                       << "X" << false << true << "IMG_1 X 1" << 1;
    // On "abc" the first alternative "ab" fits but is followed by "c". The word boundary has to be
    // part of the match, so that PCRE goes on to try "abc". Checking the finished match afterwards
    // would lose this word.
    QTest::newRow("Whole word: the alternative that stands alone") << "abc ab"
                                                                   << "ab|abc"
                                                                   << "X" << false << true << "X X" << 2;
    // An open \Q quotes everything up to the pattern's end, including anything Whole word appends
    // to it. The quoting must be closed before the wrapping, and the dot stays a plain dot.
    QTest::newRow("Whole word after an open \\Q") << "a.b a.bc"
                                                  << "\\Qa.b"
                                                  << "X" << false << true << "X a.bc" << 1;
    // Under (?x) a # comment runs to the end of the line, so a closing part appended straight
    // behind it would vanish into the comment.
    QTest::newRow("Whole word after a closing comment") << "ab abc"
                                                        << "(?x) ab # the word"
                                                        << "X" << false << true << "X abc" << 1;
    // The four matches are the empty one before "a", the "b", the empty one after "b" and the
    // empty one at the end. Put in order that reads "-", "a", "-", "-", "c", "-".
    QTest::newRow("empty matches between characters") << "abc"
                                                      << "b*"
                                                      << "-" << false << false << "-a--c-" << 4;
    // The emoji takes two UTF-16 units. The empty matches stand at 0 and 2; one at 1 would tear
    // the pair apart.
    QTest::newRow("an empty match never splits a pair") << "😀"
                                                        << "x*"
                                                        << "-" << false << false << "-😀-" << 2;
    // The dot has to take both units of the pair, or ^.a$ could not span the line.
    QTest::newRow("a pair is one character") << "😀a"
                                             << "^.a$"
                                             << "X" << false << false << "X" << 1;
    // A lone surrogate is not valid UTF-16, yet the search still runs over the line and hands that
    // unit back unchanged.
    QTest::newRow("a lone surrogate in the text")
        << QString(QChar(0xD800)) + QStringLiteral("ab") << "b"
        << "X" << false << false << QString(QChar(0xD800)) + QStringLiteral("aX") << 1;
    // The search goes on behind the match in the old text, not in the inserted one. Otherwise "a"
    // to "aa" would never come to an end.
    QTest::newRow("inserted text is not searched again") << "a a"
                                                         << "a"
                                                         << "aa" << false << false << "aa aa" << 2;
    // Matches are at 1 and 2. The lookbehind at 2 still sees the original "a" at 1; if it saw the
    // "b" put there, the result would be "aba" with a count of 1.
    QTest::newRow("a lookbehind sees the line as it was") << "aaa"
                                                          << "(?<=a)a"
                                                          << "b" << false << false << "abb" << 2;
    QTest::newRow("the first characters go") << "IMG_0001\r\nIMG_0002\r\n"
                                             << "^.{4}"
                                             << "" << false << false << "0001\r\n0002\r\n"
                                             << 2;
    QTest::newRow("an empty pattern finds nothing") << "abc"
                                                    << ""
                                                    << "x" << false << false << "abc" << 0;
}

void TestFindPattern::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, expected);
    QFETCH(int, count);

    // The caret at 1 and found at 1 are deliberately different from what is expected afterwards,
    // so the resets to 0 checked below are real changes.
    SheetSelection sheet{text, 1, 0};
    int found = 1;
    const Result<qsizetype> replaced =
        ::replaceAll(sheet, found, pattern, replacement, patternOptions(matchCase, wholeWord));
    QCOMPARE(replaced.error(), QString());
    QCOMPARE(sheet.text, expected);
    // The count is dereferenced only after the error has been compared with an empty string,
    // because a failed result has no value to read.
    QCOMPARE(*replaced, count);
    QCOMPARE(sheet.selStart, 0);
    QCOMPARE(found, 0);
}

void TestFindPattern::searchStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedLength");

    QTest::newRow("the match, as long as it is") << "ab 1234"
                                                 << "\\d+" << 0 << 0 << 1 << 3 << 4;
    // The selection covers "12" and the search starts at its end, offset 2, so the match already
    // selected is not found again. "34" starts at 3.
    QTest::newRow("from the end of the selection") << "12 34"
                                                   << "\\d+" << 0 << 2 << 1 << 3 << 2;
    // Offsets run over the whole text and count CR and LF one each: "ab" and the break take 0 to
    // 3, "cd " takes 4 to 6, so "12" starts at 7.
    QTest::newRow("on a later line") << "ab\r\ncd 12"
                                     << "\\d+" << 1 << 0 << 1 << 7 << 2;
    // The search starts at 1, in front of "b". Cutting the line there and matching the rest would
    // make ^ hold at the cut; instead the next line's "c" at 4 is found.
    QTest::newRow("^ in the middle of a line is no line start") << "ab\r\ncd"
                                                                << "^\\w" << 1 << 0 << 1 << 4 << 1;
    // x* matches only the empty string here. Selecting nothing would look like standing still, so
    // this counts as a miss.
    QTest::newRow("an empty match is passed over") << "ab"
                                                   << "x*" << 0 << 0 << 0 << 0 << 0;
    // At 0 b* matches nothing, which is passed over. At 1 it takes the "b", a match of length 1.
    QTest::newRow("the non-empty match after empty ones") << "ab"
                                                          << "b*" << 0 << 0 << 1 << 1 << 1;
    QTest::newRow("a miss: the caret to the top") << "ab\r\ncd"
                                                  << "z" << 4 << 1 << 0 << 0 << 0;
    // The search starts at 1, but the "a" at 0 stays visible to the lookbehind.
    QTest::newRow("the part before the start counts for a lookbehind") << "ab"
                                                                       << "(?<=a)b" << 1 << 0 << 1 << 1 << 1;
}

void TestFindPattern::searchStep()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, found);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedLength);

    SheetSelection sheet{text, selStart, selLength};
    const Result<int> searched = ::searchStep(sheet, pattern, patternOptions());
    QCOMPARE(searched.error(), QString());
    QCOMPARE(*searched, found);
    QCOMPARE(sheet.selStart, expectedStart);
    QCOMPARE(sheet.selLength, expectedLength);
}

void TestFindPattern::replaceButton_data()
{
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("nextStart");

    // "IMG-0001 IMG-0002" with (\w+)-(\d+) and "\2_\1|\0".
    QTest::newRow("the selection is a match: its groups") << 0 << 8 << "0001_IMG|IMG-0001" << 18;
    // "0001" alone does not match the pattern, so groups 1 and 2 are empty and \0 is the selected
    // text. The insert "_|0001" has 6 characters in place of 4, and the next match moves from 9 to
    // 11.
    QTest::newRow("something else selected: \\0 is the selection, other groups empty") << 4 << 4 << "_|0001" << 11;
}

void TestFindPattern::replaceButton()
{
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, inserted);
    QFETCH(int, nextStart);

    const QString text = QStringLiteral("IMG-0001 IMG-0002");
    SheetSelection sheet{text, selStart, selLength};
    int found = 1;
    // The run reports back what was really inserted, after the groups were filled in.
    SearchRun run;
    const Result<ReplaceOutcome> outcome = ::replaceStep(sheet, found, QStringLiteral("(\\w+)-(\\d+)"),
                                                         QStringLiteral("\\2_\\1|\\0"), patternOptions(), &run);
    QCOMPARE(outcome.error(), QString());
    QCOMPARE(*outcome, ReplaceOutcome::Replaced);
    // QString::replace changes the string it is called on, so a copy of the text is used to build
    // the expected result.
    QCOMPARE(sheet.text, QString(text).replace(selStart, selLength, inserted));
    QCOMPARE(run.inserted, inserted);
    QCOMPARE(found, 1);
    // After replacing, the same step goes on to the next match and selects it. That search starts
    // behind the insert, or it would find the "IMG-0001" just put in by the first row.
    QCOMPARE(sheet.selStart, nextStart);
    QCOMPARE(sheet.selLength, 8);
}

void TestFindPattern::backtrackingStops_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("line"); // the second line of the text
    QTest::addColumn<bool>("expired");
    QTest::addColumn<QString>("reason");
    const QString gaveUp = QStringLiteral("needs more steps or memory there than a search may use (it backtracks too "
                                          "much, or repeats a group over too long a part of the line)");

    // The deadline never expires in this row, so it is PCRE's own limit that ends the search.
    QTest::newRow("PCRE gives up on the line") << kBacktracking << backtrackingLine() << false << gaveUp;
    // The stack PCRE keeps grows with each time the group repeats.
    QTest::newRow("PCRE runs out of stack on a long line") << "(?:a|b)+" << QString(200000, u'a') << false << gaveUp;
    // The pattern "a" would be found at once, so nothing but the elapsed time can stop this
    // search.
    QTest::newRow("the deadline has passed")
        << "a" << backtrackingLine() << true << QStringLiteral("took too long there");
}

// A pattern that backtracks without end, one that PCRE cannot follow over a
// long line, or a search past its time, stops with a message that names the
// line and the true reason, and every tool changes nothing.
void TestFindPattern::backtrackingStops()
{
    QFETCH(QString, pattern);
    QFETCH(QString, line);
    QFETCH(bool, expired);
    QFETCH(QString, reason);
    const QString text = QStringLiteral("ok\r\n") + line + QStringLiteral("\r\n");
    const QString stopped =
        QStringLiteral("The search was stopped on line %1: the regular expression %2, and nothing was changed")
            .arg(expired ? 1 : 2)
            .arg(reason);
    // Each tool gets a run of its own, so nothing one of them records reaches the next.
    // QDeadlineTimer(0) has expired as soon as it is made, and Forever never does.
    const auto makeRun = [expired] {
        SearchRun run;
        run.deadline = expired ? QDeadlineTimer(0) : QDeadlineTimer(QDeadlineTimer::Forever);
        return run;
    };

    // The three tools share this sheet one after another. That works only because each of them
    // must leave it untouched when it stops, which the checks in between confirm.
    SheetSelection sheet{text, 1, 1};
    int found = 1;
    SearchRun run = makeRun();
    const Result<int> searched = ::searchStep(sheet, pattern, patternOptions(), &run);
    QVERIFY(!searched);
    QCOMPARE(searched.error(), stopped);
    QCOMPARE(sheet.selStart, 1);
    QCOMPARE(sheet.selLength, 1);

    run = makeRun();
    // The replacement belongs to the same step as the search for the next match, so a search that
    // stops must also leave the selected text unreplaced.
    const Result<ReplaceOutcome> replaced =
        ::replaceStep(sheet, found, pattern, QStringLiteral("x"), patternOptions(), &run);
    QVERIFY(!replaced);
    QCOMPARE(replaced.error(), stopped);
    QCOMPARE(sheet.text, text);
    QCOMPARE(sheet.selStart, 1);
    QCOMPARE(found, 1);

    run = makeRun();
    const Result<qsizetype> all = ::replaceAll(sheet, found, pattern, QStringLiteral("x"), patternOptions(), &run);
    QVERIFY(!all);
    QCOMPARE(all.error(), stopped);
    QCOMPARE(sheet.text, text);
}

void TestFindPattern::replaceAllPastAMebibyte()
{
    // Every line doubles, and the sheet's size refuses nothing: 50,000
    // lines of 12 characters grow past a mebibyte, every one replaced.
    const int count = 50000;
    // Twelve letters and CR LF make 14 units a line, 700,000 in all. After doubling a line has 26
    // units, and the text 1,300,000.
    const QString text = QStringLiteral("abcdefghijkl\r\n").repeated(count);
    SheetSelection sheet{text, 0, 0};
    int found = 0;
    const Result<qsizetype> result =
        ::replaceAll(sheet, found, QStringLiteral("(\\w+)"), QStringLiteral("\\1\\1"), patternOptions());
    QCOMPARE(result.error(), QString());
    QCOMPARE(*result, qsizetype(count));
    QCOMPARE(sheet.text, QStringLiteral("abcdefghijklabcdefghijkl\r\n").repeated(count));
    // This guards the test's own premise: with fewer or shorter lines the result might no longer
    // pass 1,048,576 and the case would prove nothing.
    QVERIFY(sheet.text.size() > 1048576);
}

void TestFindPattern::wholeWordLooksBeforeTheMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("from");        // where Find Next starts (the end of the selection)
    QTest::addColumn<int>("foundAt");     // -1: nothing
    QTest::addColumn<QString>("allText"); // what Replace All with "X" makes

    // The "ab" at 1 follows an "x" and is refused; the one at 4 follows a blank.
    QTest::newRow("a letter just before") << "xab ab"
                                          << "ab" << 0 << 4 << "xab X";
    // The search starts exactly at the inner "ab". The "x" lies before the start and still has to
    // count, or offset 1 would be reported.
    QTest::newRow("a letter before where the search starts") << "xab ab"
                                                             << "ab" << 1 << 4 << "xab X";
    // The "1" rules out a match at 1, and the "a" then rules out one at 2, so a class cannot slip
    // in one character later. The whole "ab" at 4 is found.
    QTest::newRow("a digit before a pattern that starts with a class") << "1ab ab"
                                                                       << "[a-z]+" << 1 << 4 << "1ab X";
    // U+1D400 is a letter made of two UTF-16 units, at 0 and 1. Looking only at the single unit
    // before offset 2 would show half a pair and not a letter.
    QTest::newRow("a letter written as two units before") << "\U0001D400ab ab"
                                                          << "ab" << 2 << 5 << "\U0001D400ab X";
    // The combining accent at 1 belongs to the "e" before it, so the word goes on and the "ab" at
    // 2 is not at its start.
    QTest::newRow("a combining mark before") << "e\u0301ab ab"
                                             << "ab" << 2 << 5 << "e\u0301ab X";
    // The break separates words: the "ab" at 4 stands alone although the line before ends in a
    // letter.
    QTest::newRow("the line before ends in a letter") << "ab\r\nab"
                                                      << "ab" << 1 << 4 << "X\r\nX";
    // A hyphen is no word character, so the "ab" directly behind it counts as a whole word.
    QTest::newRow("a separator before") << "-ab"
                                        << "ab" << 0 << 1 << "-X";
}

// Whole word with a pattern looks at the character just before each match,
// in the line as it stands, also before where the search starts.
void TestFindPattern::wholeWordLooksBeforeTheMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, from);
    QFETCH(int, foundAt);
    QFETCH(QString, allText);
    const FindOptions options = patternOptions(false, true);

    // The selection runs from 0 with the length "from", since the search begins at the selection's
    // end.
    SheetSelection sheet{text, 0, from};
    const Result<int> searched = ::searchStep(sheet, pattern, options);
    QCOMPARE(searched.error(), QString());
    QCOMPARE(*searched, foundAt < 0 ? 0 : 1);
    // The table's -1 for a miss becomes 0 here, because a miss puts the caret at the top.
    QCOMPARE(sheet.selStart, std::max(foundAt, 0));

    // replacedText takes a plain text and returns the new one, with no sheet or caret involved.
    // Both ways have to agree on what a whole word is.
    const Result<ReplacedText> all = replacedText(text, pattern, QStringLiteral("X"), options);
    QVERIFY(all);
    QCOMPARE(all->text, allText);
}

void TestFindPattern::keepsTheTail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    // Only the first line matches. The break and "bbbb" behind it have to be carried over in full
    // even though the result is longer than the text.
    QTest::newRow("growing, the text after the last match kept") << "a\r\nbbbb"
                                                                 << "^a"
                                                                 << "aa"
                                                                 << "aa\r\nbbbb";
    // The same with a shorter result, where a leftover of the old text at the end would show.
    QTest::newRow("shrinking, the text after the last match kept") << "aa\r\nbbbb"
                                                                   << "^aa"
                                                                   << "a"
                                                                   << "a\r\nbbbb";
}

// What stands after the last match ends the result as it was.
void TestFindPattern::keepsTheTail()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);

    // found starts at 1 so that its reset to 0 is visible.
    SheetSelection sheet{text, 1, 1};
    int found = 1;
    const Result<qsizetype> result = ::replaceAll(sheet, found, pattern, replacement, patternOptions());
    QCOMPARE(result.error(), QString());
    QCOMPARE(sheet.text, expected);
    QCOMPARE(found, 0);
}

void TestFindPattern::rulesArePatterns()
{
    // The rules chain: the second sees what the first made.
    const QList<AutoRule> rules =
        autoRules(QStringLiteral("^(\\d+) (.*)$\r\n_(\\w)"), QStringLiteral("\\2_\\1\r\n-$1"));
    // Line n of the first list pairs with line n of the second. "01 beach" becomes "beach_01" by
    // the first rule, and the second turns its "_0" into "-0", giving "beach-01".
    const Result<RulePass> result = applyRules(QStringLiteral("01 beach\r\n02 dunes\r\n"), rules, patternOptions());
    QCOMPARE(result.error(), QString());
    QCOMPARE(result->text, QStringLiteral("beach-01\r\ndunes-02\r\n"));
    // The count adds up over the rules: two lines changed by each of two rules make 4.
    QCOMPARE(result->replaced, 4);
}

void TestFindPattern::invalidRuleNamesItsLine()
{
    const QList<AutoRule> rules = autoRules(QStringLiteral("a\r\n\r\nabc(def"), QStringLiteral("b\r\n\r\nx"));
    const Result<RulePass> result = applyRules(QStringLiteral("abc(def\r\n"), rules, patternOptions());
    // The first rule is valid and would change the text, yet the pass as a whole fails, so no
    // half-finished text is handed out.
    QVERIFY(!result);
    QCOMPARE(result.error(),
             QStringLiteral("Not a valid regular expression: missing closing parenthesis at 7 "
                            "(line 3 of the Auto Replace list)"));
}

// The appless main creates no application object, so what is tested here has to work without one
// and without an event loop.
QTEST_APPLESS_MAIN(TestFindPattern)
#include "tst_findpattern.moc"
