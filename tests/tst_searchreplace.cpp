// Find and replace on a text with a selection: the search step, the Replace
// button, the Replace All pass and the 255-character cut.
#include "core/SearchReplace.h"

#include <QRandomGenerator>
#include <QTest>

#include <optional>

namespace {

// What a step gave, or nothing where it was refused (its reason is logged).
template <typename T> std::optional<T> given(const Result<T> &result)
{
    // Logged here because the optional returned below no longer carries the reason.
    if (!result)
        qWarning("refused: %s", qPrintable(result.error()));
    // A refused step compares unequal to the expected value, so the test fails without reading a
    // result that is not there.
    return result ? std::optional<T>(*result) : std::nullopt;
}

// The sheet's line break. It is two characters long, which the positions in the tables below count
// in.
const QString kBreak = QStringLiteral("\r\n");

// Sets the two options the tables vary; the others keep their defaults.
FindOptions findOptions(bool matchCase, bool wholeWord)
{
    FindOptions options;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    return options;
}

// The Replace All pass done the plain way, one search step and one
// replacement at a time on the growing text.
QString stepwiseReplaceAll(QString text, const QString &find, const QString &replace, FindOptions options)
{
    // An empty selection at the top, so the first search covers the whole text.
    SheetSelection sheet{std::move(text), 0, 0};
    // searchStep gives 1 when it has selected a match and 0 when there is none. The result is read
    // unchecked, so the search must not be refused for the texts used here.
    int found = *::searchStep(sheet, find, options);
    while (found == 1) {
        // The search step has left the match selected, so the selection is the part to replace.
        sheet.text.replace(sheet.selStart, sheet.selLength, replace);
        // The caret goes behind the inserted text, which keeps it from being searched. Replacing
        // "a" by "aa" would otherwise find its own insertion again and never end.
        sheet.selStart += replace.size();
        sheet.selLength = 0;
        found = *::searchStep(sheet, find, options);
    }
    return sheet.text;
}

} // namespace

// Some slots bear the names of the functions they test. Inside the class the plain name means the
// slot, so those functions are called with a leading "::".
class TestSearchReplace : public QObject
{
    Q_OBJECT

private slots:
    void replaceAll_data();
    void replaceAll();
    void replaceAllMatchesStepwisePass();
    void caseInsensitiveAgreesWithQt();
    void searchStep_data();
    void searchStep();
    void replaceButtonSequence();
    void replaceButtonTakesWhateverIsSelected_data();
    void replaceButtonTakesWhateverIsSelected();
    void cutTo255_data();
    void cutTo255();
    void longFindTextSearchesItsFirst255();
    void anySize_data();
    void anySize();
    void replaceButtonOnALargeSheet();
    void positionWithSingleBreaks_data();
    void positionWithSingleBreaks();
};

void TestSearchReplace::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    // Two lines with a break after each, so the replacement must leave the breaks in place.
    const QString ab2 = QStringLiteral("ab") + kBreak + QStringLiteral("ab") + kBreak;
    const QString x2 = QStringLiteral("x") + kBreak + QStringLiteral("x") + kBreak;
    QTest::newRow("two 'ab' lines become 'x'") << ab2 << "ab"
                                               << "x" << false << false << x2 << 2;
    // The matches are at 0 and 2. The one at 1 overlaps the first and is passed over.
    QTest::newRow("'aaaa' by 'bb': left to right, no overlaps") << "aaaa"
                                                                << "aa"
                                                                << "b" << false << false << "bb" << 2;
    // Each "a" is replaced once: the second "a" of the first insertion is not taken as a new
    // match.
    QTest::newRow("'a a' to 'aa aa': inserted text not searched again") << "a a"
                                                                        << "a"
                                                                        << "aa" << false << false << "aa aa" << 2;
    QTest::newRow("empty replacement deletes every occurrence") << "x-y-z-"
                                                                << "-"
                                                                << "" << false << false << "xyz" << 3;
    QTest::newRow("no match: nothing changes") << "abc"
                                               << "q"
                                               << "x" << false << false << "abc" << 0;
    QTest::newRow("empty find text finds nothing") << "abc"
                                                   << ""
                                                   << "x" << false << false << "abc" << 0;
    QTest::newRow("without match case 'ABC' finds 'abc'") << "abc"
                                                          << "ABC"
                                                          << "x" << false << false << "x" << 1;
    QTest::newRow("with match case 'ABC' leaves 'abc'") << "abc"
                                                        << "ABC"
                                                        << "x" << true << false << "abc" << 0;
    // The capital É matches the small é of the find text. The last É stays, as "lan" does not
    // follow it.
    QTest::newRow("case folding covers letters beyond ASCII")
        << QStringLiteral("Élan É") << QStringLiteral("élan") << "x" << false << false << QStringLiteral("x É") << 1;
    QTest::newRow("whole word skips parts of words") << "cat catalog bobcat cat"
                                                     << "cat"
                                                     << "dog" << false << true << "dog catalog bobcat dog" << 2;
    // In "IMG_01" and "IMG2" a word character follows the match, so both are rejected. The dot in
    // "IMG.jpg" ends the word.
    QTest::newRow("whole word: '_' and digits join words") << "IMG_01 IMG2 IMG.jpg"
                                                           << "IMG"
                                                           << "x" << false << true << "IMG_01 IMG2 x.jpg" << 1;
    QTest::newRow("whole word: line breaks separate words")
        << QStringLiteral("cat") + kBreak + QStringLiteral("cat") << "cat"
        << "dog" << false << true << QStringLiteral("dog") + kBreak + QStringLiteral("dog") << 2;
    QTest::newRow("whole word: letters of other scripts are word characters")
        << QStringLiteral("καλη cat κcat") << "cat"
        << "dog" << false << true << QStringLiteral("καλη dog κcat") << 1;
    // After a replacement the next search starts right after the inserted
    // text, which is then the neighbour that Whole word looks at.
    QTest::newRow("whole word: an inserted word character rejects the next match")
        << "-a--a-"
        << "-a-"
        << "x" << false << true << "x-a-" << 1;
    // The second "-a" follows an "a" in the old text, which would reject it. By the time it is
    // looked at, that "a" has gone into the inserted "-", which is no word character, so it
    // counts.
    QTest::newRow("whole word: an inserted separator admits the next match") << "-a-a"
                                                                             << "-a"
                                                                             << "-" << false << true << "--" << 2;
    // The match takes the break with it and joins the two lines: "ab" and "cd" become "a-d".
    QTest::newRow("a selection over lines is found across the break")
        << QStringLiteral("ab") + kBreak + QStringLiteral("cd") + kBreak
        << QStringLiteral("b") + kBreak + QStringLiteral("c") << "-" << false << false << QStringLiteral("a-d") + kBreak
        << 1;
    // The "\n" of the find text is the second half of the break. Replacing from there would leave
    // a lone "\r" behind.
    QTest::newRow("a match never begins inside a line break")
        << QStringLiteral("a") + kBreak + QStringLiteral("b") << QStringLiteral("\nb") << "x" << false << false
        << QStringLiteral("a") + kBreak + QStringLiteral("b") << 0;
    // The same at the other end: the match would take the "\r" and leave a lone "\n".
    QTest::newRow("a match never ends inside a line break")
        << QStringLiteral("a") + kBreak + QStringLiteral("b") << QStringLiteral("a\r") << "x" << false << false
        << QStringLiteral("a") + kBreak + QStringLiteral("b") << 0;
    // Outside the first 65536 code points, so a QString holds it as two units.
    const QString smiley = QStringLiteral("\U0001F600");
    // The first unit alone occurs twice in the text, yet neither place counts, since a replacement
    // would leave half a character.
    QTest::newRow("a match never splits a two-unit character")
        << smiley + smiley << QString(smiley[0]) << "x" << false << false << smiley + smiley << 0;
    QTest::newRow("two-unit characters are found whole")
        << QStringLiteral("a") + smiley + QStringLiteral("b") << smiley << "-" << false << false << "a-b" << 1;
}

void TestSearchReplace::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, expected);
    QFETCH(int, count);

    // The pass covers the whole text whatever the selection was, also the
    // part above the caret, and ends at the top with searchFound 0.
    SheetSelection sheet{text, text.size() / 2, text.size() - text.size() / 2};
    // Starts at 1, so the 0 expected below shows that the pass resets it.
    int searchFound = 1;
    // The result holds the number of replacements or the reason of a refusal, so it is checked
    // before it is read.
    const Result<qsizetype> replaced =
        ::replaceAll(sheet, searchFound, find, replace, findOptions(matchCase, wholeWord));
    QVERIFY(replaced);
    QCOMPARE(sheet.text, expected);
    QCOMPARE(*replaced, count);
    QCOMPARE(sheet.selStart, 0);
    QCOMPARE(sheet.selLength, 0);
    QCOMPARE(searchFound, 0);
}

// The one-go pass against the pass done step by step on the text, over many
// small texts where matches touch, overlap, straddle breaks and words.
void TestSearchReplace::replaceAllMatchesStepwisePass()
{
    // So few pieces make matches frequent, and "_" and "-" give Whole word both a joining and a
    // separating neighbour.
    const QStringList pieces = {QStringLiteral("a"),
                                QStringLiteral("A"),
                                QStringLiteral("b"),
                                QStringLiteral("-"),
                                QStringLiteral(" "),
                                QStringLiteral("_"),
                                kBreak};
    const QStringList finds = {QStringLiteral("a"),      QStringLiteral("ab"), QStringLiteral("aa"),
                               QStringLiteral("-a"),     QStringLiteral("a-"), QStringLiteral("-a-"),
                               QStringLiteral("b\r\na"), QStringLiteral(" ")};
    // Some replacements contain a find text or end in a word character, the cases where searching
    // the inserted text or judging its neighbours would change the outcome.
    const QStringList replacements = {QString(),           QStringLiteral("a"),  QStringLiteral("x"),
                                      QStringLiteral("-"), QStringLiteral("aa"), QStringLiteral("b b")};
    // A fixed seed, so a failing round comes up again in the next run.
    QRandomGenerator random(4);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // From 0 to 11 pieces, so the empty text is among the cases.
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            text += pieces[random.bounded(int(pieces.size()))];
        const QString find = finds[random.bounded(int(finds.size()))];
        const QString replace = replacements[random.bounded(int(replacements.size()))];
        const FindOptions options = findOptions(random.bounded(2) == 1, random.bounded(2) == 1);

        SheetSelection sheet{text, 0, 0};
        int searchFound = 0;
        QVERIFY(::replaceAll(sheet, searchFound, find, replace, options));
        const QString expected = stepwiseReplaceAll(text, find, replace, options);
        // Compared by hand first, so that the input is logged for a failing round and not for the
        // thousands that pass. QCOMPARE then ends the test.
        if (sheet.text != expected) {
            qWarning() << "text" << text << "find" << find << "replace" << replace << "matchCase" << options.matchCase
                       << "wholeWord" << options.wholeWord;
            QCOMPARE(sheet.text, expected);
        }
    }
}

// Without Match case letters compare as Qt compares them without case; the
// quick search must find exactly what a plain case-insensitive search finds.
void TestSearchReplace::caseInsensitiveAgreesWithQt()
{
    // Letters where case is more than a pair of ASCII letters: three forms that count as one
    // letter, as with k and sigma, and capitals whose small form lies outside the 16-bit range.
    const QStringList pieces = {
        QStringLiteral("k"),          QStringLiteral("K"),      QStringLiteral("\u212A"), // Kelvin sign
        QStringLiteral("\u00DF"),     QStringLiteral("\u1E9E"),                           // sharp s, capital sharp s
        QStringLiteral("\u03A3"),     QStringLiteral("\u03C3"), QStringLiteral("\u03C2"), // sigmas
        QStringLiteral("\u00C9"),     QStringLiteral("\u00E9"), QStringLiteral("\U00010400"),
        QStringLiteral("\U00010428"), QStringLiteral("1")}; // Deseret capital and small
    QRandomGenerator random(7);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        QString what;
        // The random bound is taken once, at the start of the loop: 0 to 9 pieces.
        for (int i = random.bounded(10); i > 0; --i)
            text += pieces[random.bounded(int(pieces.size()))];
        // One or two pieces, so the find text is never empty.
        for (int i = 1 + random.bounded(2); i > 0; --i)
            what += pieces[random.bounded(int(pieces.size()))];
        // Qt's own search is the measure: the first position, or -1 for no match.
        const qsizetype expected = QStringView(text).indexOf(what, 0, Qt::CaseInsensitive);
        // The default options leave Match case off, which is the case compared here.
        if (findForward(text, what, 0, text.size(), {}) != expected) {
            qWarning() << "text" << text << "find" << what;
            QCOMPARE(findForward(text, what, 0, text.size(), {}), expected);
        }
    }
}

void TestSearchReplace::searchStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newLength");

    QTest::newRow("from the caret at the top: the first match") << "ab ab ab" << 0 << 0 << "ab" << false << 1 << 0 << 2;
    // The search starts at 0 + 2 = 2, behind the selected match, and finds the next one at 3.
    QTest::newRow("a selected match: the next one, not the selected one")
        << "ab ab ab" << 0 << 2 << "ab" << false << 1 << 3 << 2;
    // From 8, the end of the text, nothing follows. The failed search also clears the selection
    // and puts the caret at 0.
    QTest::newRow("after the last match: caret to the top") << "ab ab ab" << 6 << 2 << "ab" << false << 0 << 0 << 0;
    QTest::newRow("no wrap-around: a match above the caret is not found")
        << "ab cd" << 3 << 0 << "ab" << false << 0 << 0 << 0;
    // From 1 the "ab" at 0 is out of reach, so the one at 2 is found.
    QTest::newRow("the search starts at the end of the selection, not its start")
        << "abab" << 1 << 0 << "ab" << false << 1 << 2 << 2;
    // Behind the selection one "a" is left. The "aa" at 1 would begin inside the selection and
    // does not count.
    QTest::newRow("a match must lie wholly after the selection") << "aaa" << 0 << 2 << "aa" << false << 0 << 0 << 0;
    // "a" is at 0 and the break at 1 and 2, so the match begins at 3.
    QTest::newRow("a line break counts as two characters")
        << QStringLiteral("a") + kBreak + QStringLiteral("ab") << 0 << 0 << "ab" << false << 1 << 3 << 2;
    QTest::newRow("match case skips other cases") << "ABC abc" << 0 << 0 << "abc" << true << 1 << 4 << 3;
    QTest::newRow("empty find text: finds nothing, caret to the top") << "abc" << 1 << 1 << "" << false << 0 << 0 << 0;
    QTest::newRow("empty text") << "" << 0 << 0 << "a" << false << 0 << 0 << 0;
}

void TestSearchReplace::searchStep()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, find);
    QFETCH(bool, matchCase);
    QFETCH(int, found);
    QFETCH(int, newStart);
    QFETCH(int, newLength);

    SheetSelection sheet{text, selStart, selLength};
    // Whole word stays off for the table; replaceAll_data covers it.
    QCOMPARE(given(::searchStep(sheet, find, findOptions(matchCase, false))), std::optional(found));
    QCOMPARE(sheet.selStart, newStart);
    QCOMPARE(sheet.selLength, newLength);
    // A search moves the selection and must leave the text alone.
    QCOMPARE(sheet.text, text);
}

// The dialog's Replace button pressed again and again from the top: the first
// press only finds, each later press replaces what the one before found.
void TestSearchReplace::replaceButtonSequence()
{
    // The matches are at 2 and 5.
    SheetSelection sheet{QStringLiteral("x ab ab"), 0, 0};
    int searchFound = 0;
    const FindOptions options;

    // searchFound is 0, so this press replaces nothing and selects the first match, at 2.
    QCOMPARE(given(replaceStep(sheet, searchFound, u"ab", u"Z", options)), std::optional(ReplaceOutcome::Searched));
    QCOMPARE(sheet.text, QStringLiteral("x ab ab"));
    QCOMPARE(searchFound, 1);
    QCOMPARE(sheet.selStart, 2);
    QCOMPARE(sheet.selLength, 2);

    // The selected "ab" becomes "Z" and the same press searches on from 3, behind the insertion.
    // The second match has moved from 5 to 4, because the text became one character shorter.
    QCOMPARE(given(replaceStep(sheet, searchFound, u"ab", u"Z", options)), std::optional(ReplaceOutcome::Replaced));
    QCOMPARE(sheet.text, QStringLiteral("x Z ab"));
    QCOMPARE(searchFound, 1);
    QCOMPARE(sheet.selStart, 4);

    // The last match is replaced and the search after it finds nothing. That sets searchFound to 0
    // and the caret to the top, yet the press still counts as Replaced.
    QCOMPARE(given(replaceStep(sheet, searchFound, u"ab", u"Z", options)), std::optional(ReplaceOutcome::Replaced));
    QCOMPARE(sheet.text, QStringLiteral("x Z Z"));
    QCOMPARE(searchFound, 0);
    QCOMPARE(sheet.selStart, 0);
    QCOMPARE(sheet.selLength, 0);

    // Nothing found last time: nothing is replaced, only searched.
    QCOMPARE(given(replaceStep(sheet, searchFound, u"ab", u"Z", options)), std::optional(ReplaceOutcome::Searched));
    QCOMPARE(sheet.text, QStringLiteral("x Z Z"));
}

// A press replaces when two things hold: the last search found something, and some text is
// selected. Whether the selected text is the match is not asked.
void TestSearchReplace::replaceButtonTakesWhateverIsSelected_data()
{
    QTest::addColumn<int>("searchFound");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("newStart");

    // Text "ab cd ab"; find "ab", replace "Z".
    QTest::newRow("other text selected after a find: that text is replaced") << 1 << 3 << 2 << "ab Z ab" << 5;
    // An empty selection gives nothing to replace, so the press searches from 3 and finds the "ab"
    // at 6.
    QTest::newRow("found, but only a caret: nothing replaced") << 1 << 3 << 0 << "ab cd ab" << 6;
    // The selected "ab" stays because searchFound is 0. The search goes on behind it and finds the
    // one at 6.
    QTest::newRow("not found, text selected: nothing replaced") << 0 << 0 << 2 << "ab cd ab" << 6;
}

void TestSearchReplace::replaceButtonTakesWhateverIsSelected()
{
    QFETCH(int, searchFound);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    QFETCH(int, newStart);

    SheetSelection sheet{QStringLiteral("ab cd ab"), selStart, selLength};
    QVERIFY(replaceStep(sheet, searchFound, u"ab", u"Z", FindOptions()));
    QCOMPARE(sheet.text, expected);
    // In each row an "ab" remains behind the selection, so the press ends with that match
    // selected, two characters long.
    QCOMPARE(searchFound, 1);
    QCOMPARE(sheet.selStart, newStart);
    QCOMPARE(sheet.selLength, 2);
}

void TestSearchReplace::cutTo255_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // One short of the limit, so the character added next is the 255th.
    const QString a254(254, u'a');
    QTest::newRow("short text stays") << "abc"
                                      << "abc";
    QTest::newRow("255 characters stay") << QString(255, u'a') << QString(255, u'a');
    QTest::newRow("300 characters: the first 255") << QString(300, u'a') << QString(255, u'a');
    // The "\r" would be the 255th character and the "\n" the 256th. Half a break must not stay, so
    // the text ends at 254.
    QTest::newRow("a line break at the cut goes whole") << a254 + kBreak + QStringLiteral("b") << a254;
    // 253 and 2 make exactly 255, so the break fits and just the "b" goes.
    QTest::newRow("a line break ending at the cut stays")
        << QString(253, u'a') + kBreak + QStringLiteral("b") << QString(253, u'a') + kBreak;
    // Its two units would be the 255th and 256th, so it is dropped whole, as the break is.
    QTest::newRow("a two-unit character at the cut goes whole") << a254 + QStringLiteral("\U0001F600") << a254;
}

void TestSearchReplace::cutTo255()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(cutFindText(text), expected);
}

void TestSearchReplace::longFindTextSearchesItsFirst255()
{
    const QString text = QString(255, u'a') + QStringLiteral("b");
    // findForward takes the find text as it is: 300 characters do not fit into a text of 256, so
    // there is no match. Cutting is left to its caller.
    QCOMPARE(findForward(text, QString(300, u'a'), 0, text.size(), {}), -1);
    // Cut to 255 letters, the same find text matches at the top.
    QCOMPARE(findForward(text, cutFindText(QString(300, u'a')), 0, text.size(), {}), 0);
}

void TestSearchReplace::anySize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replace");

    QTest::newRow("growing") << "a a a"
                             << "bb";
    // The text grows from 1 character to 300 in a single replacement.
    QTest::newRow("one replacement, far longer") << "a" << QString(300, u'b');
    QTest::newRow("shrinking") << "a a a"
                               << "";
    // What follows the last match has to be carried over as well.
    QTest::newRow("with text after the last match") << "a\r\nbbbb"
                                                    << "bb";
    // 900,000 characters before the pass. Every line grows from 3 to 6, which makes 1,800,000
    // after it, so the text passes 1,048,576 on the way.
    QTest::newRow("a sheet past a mebibyte") << QStringLiteral("a\r\n").repeated(300000) << "bbbb";
}

// The sheet's size refuses no replacement: the pass replaces every match
// whatever length the text reaches.
void TestSearchReplace::anySize()
{
    QFETCH(QString, text);
    QFETCH(QString, replace);

    SheetSelection sheet{text, 1, 1};
    int searchFound = 1;
    const Result<qsizetype> replaced = ::replaceAll(sheet, searchFound, u"a", replace, {});
    // The error is compared first: should the pass be refused, the report shows the reason.
    QCOMPARE(replaced.error(), QString());
    QCOMPARE(*replaced, text.count(u'a'));
    // QString::replace changes the string it is called on, so it works on a copy. For a single
    // letter without Whole word it is a fair measure of the pass.
    QCOMPARE(sheet.text, QString(text).replace(u'a', replace));
    QCOMPARE(searchFound, 0);
    // replacedText works on a text without a selection and must come to the same result as the
    // pass on the sheet.
    QCOMPARE(replacedText(text, u"a", replace, {})->text, sheet.text);
}

void TestSearchReplace::replaceButtonOnALargeSheet()
{
    // More than 1,048,576 characters, and the replacement makes it longer.
    const QString rest = QStringLiteral(" ab\r\n").repeated(1048576 / 5);
    // 1048576 / 5 is 209715 pieces of 5 characters, or 1,048,575, and the "ab ab" in front brings
    // the sheet to 1,048,580. The first "ab" is selected.
    SheetSelection sheet{QStringLiteral("ab ab") + rest, 0, 2};
    // As if a search had just found the selected text, so this press replaces at once.
    int searchFound = 1;
    QCOMPARE(given(replaceStep(sheet, searchFound, u"ab", u"xyz", {})), std::optional(ReplaceOutcome::Replaced));
    QCOMPARE(sheet.text, QStringLiteral("xyz ab") + rest);
    // The insertion ends at 3, and the next "ab" begins one space further on.
    QCOMPARE(sheet.selStart, 4);
    QCOMPARE(searchFound, 1);
}

void TestSearchReplace::positionWithSingleBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");

    // Seven characters: "ab" at 0 and 1, the breaks at 2 and 4, "c" at 6.
    const QString text = QStringLiteral("ab") + kBreak + kBreak + QStringLiteral("c");
    QTest::newRow("before any break") << text << 2 << 2;
    // Position 4 has one break before it, which counts one instead of two: 4 - 1 = 3.
    QTest::newRow("after one break") << text << 4 << 3;
    // Position 7 is the end of the text, with two breaks before it: 7 - 2 = 5.
    QTest::newRow("after two breaks") << text << 7 << 5;
    // A position of 99 is taken as the end, 7, and gives 5 as in the row above.
    QTest::newRow("past the end is the end") << text << 99 << 5;
}

void TestSearchReplace::positionWithSingleBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, expected);
    QCOMPARE(::positionWithSingleBreaks(text, position), expected);
}

// The functions under test work on plain text, so no application object is made.
QTEST_APPLESS_MAIN(TestSearchReplace)
#include "tst_searchreplace.moc"
