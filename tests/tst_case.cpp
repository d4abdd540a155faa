// The case tools as text functions: the conversions of whole sheets (with
// and without keeping the extension), of a selection taken as one text, and
// of letters of every script.
#include "core/CaseConversion.h"
#include "core/CaseMode.h"

#include <QTest>

// Passes fixed strings to the conversion functions and compares what comes back, with no window or
// file involved. Qt Test calls a slot once for each row of the table filled by the slot of the
// same name ending in _data, and the slot reads its columns back by name. The modes travel through
// the tables as int and are cast to CaseMode just before the call, which also lets numbers outside
// the known modes be tried. The slots share no state, so they do not depend on their order. The
// last pair ties the one-text form to the line-by-line form, which the earlier rows pin to literal
// results.
class TestCase final : public QObject
{
    Q_OBJECT

private slots:
    void sheetLine_data();
    void sheetLine();
    void selectionAsOneText_data();
    void selectionAsOneText();
    void everyScript_data();
    void everyScript();
    void everyCharacterKeepsItsPlace();
    void unknownModeConvertsNothing_data();
    void unknownModeConvertsNothing();
    void everyLineByItself();
    void textOfLinesMatchesLineByLine_data();
    void textOfLinesMatchesLineByLine();
};

void TestCase::sheetLine_data()
{
    // The values of a row are streamed in the order the columns are added here, and their types
    // must match exactly, hence the explicit int(...) around each mode.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ignoreExtension");
    QTest::addColumn<int>("modeNumber");
    QTest::addColumn<QString>("expected");

    // One input goes through all four modes. In the capitalized result "PHOTO.JPG" counts as one
    // word, because no space stands before the extension, so it becomes "Photo.jpg".
    const QString photo = QStringLiteral("my holiday PHOTO.JPG");
    QTest::newRow("lower") << photo << false << int(CaseMode::Lower) << QStringLiteral("my holiday photo.jpg");
    QTest::newRow("upper") << photo << false << int(CaseMode::Upper) << QStringLiteral("MY HOLIDAY PHOTO.JPG");
    QTest::newRow("sentence") << photo << false << int(CaseMode::Sentence) << QStringLiteral("My holiday photo.jpg");
    QTest::newRow("capitalized") << photo << false << int(CaseMode::Capitalized)
                                 << QStringLiteral("My Holiday Photo.jpg");
    QTest::newRow("lower, extension kept")
        << photo << true << int(CaseMode::Lower) << QStringLiteral("my holiday photo.JPG");
    QTest::newRow("upper, extension kept")
        << QStringLiteral("photo.jpg") << true << int(CaseMode::Upper) << QStringLiteral("PHOTO.jpg");
    QTest::newRow("sentence, extension kept")
        << photo << true << int(CaseMode::Sentence) << QStringLiteral("My holiday photo.JPG");
    QTest::newRow("capitalized, extension kept")
        << photo << true << int(CaseMode::Capitalized) << QStringLiteral("My Holiday Photo.JPG");
    // The kept part begins at the last dot: "archive.TAR" is converted and ".GZ" is not. A split
    // at the first dot would leave ".TAR.GZ" as it was.
    QTest::newRow("split at the last dot")
        << QStringLiteral("archive.TAR.GZ") << true << int(CaseMode::Lower) << QStringLiteral("archive.tar.GZ");
    // Here the last dot is the first character, so the part before it is empty and nothing is left
    // to convert.
    QTest::newRow("leading dot: all kept")
        << QStringLiteral(".PROFILE") << true << int(CaseMode::Lower) << QStringLiteral(".PROFILE");
    QTest::newRow("no dot: converted whole")
        << QStringLiteral("NOTES") << true << int(CaseMode::Lower) << QStringLiteral("notes");
    QTest::newRow("trailing dot") << QStringLiteral("NAME.") << true << int(CaseMode::Lower) << QStringLiteral("name.");
    // The name part "a" gets its capital and ".B" is kept. Without the flag the B would be
    // lowered, giving "A.b".
    QTest::newRow("sentence after a kept dot")
        << QStringLiteral("a.B") << true << int(CaseMode::Sentence) << QStringLiteral("A.B");
    // The r after the hyphen and the o after the bracket stay small, while "SCAN" after a space is
    // lowered except for its first letter.
    QTest::newRow("only spaces start words") << QStringLiteral("x-ray SCAN (old).png") << false
                                             << int(CaseMode::Capitalized) << QStringLiteral("X-ray Scan (old).png");
    QTest::newRow("underscore, hyphen, dot are no spaces")
        << QStringLiteral("a_b-c.d e") << false << int(CaseMode::Capitalized) << QStringLiteral("A_b-c.d E");
    // The b after the tab stays small, although a line break, also white space, does start a word
    // in the selection rows further down.
    QTest::newRow("tab is no space") << QStringLiteral("a\tb") << false << int(CaseMode::Capitalized)
                                     << QStringLiteral("A\tb");
    QTest::newRow("accented letter") << QStringLiteral("café") << false << int(CaseMode::Upper)
                                     << QStringLiteral("CAFÉ");
    QTest::newRow("accented capital") << QStringLiteral("Élan") << false << int(CaseMode::Lower)
                                      << QStringLiteral("élan");
    QTest::newRow("capitalized: accented words") << QStringLiteral("BUDGET ÉTÉ 2024") << false
                                                 << int(CaseMode::Capitalized) << QStringLiteral("Budget Été 2024");
    QTest::newRow("capitalized: bracket starts no word")
        << QStringLiteral("porto (LISBOA)") << false << int(CaseMode::Capitalized) << QStringLiteral("Porto (lisboa)");
    QTest::newRow("sentence: accented first letter")
        << QStringLiteral("ölmühle.JPG") << true << int(CaseMode::Sentence) << QStringLiteral("Ölmühle.JPG");
    // Sentence mode gives its capital to the character at index 0 and to no later one. That is a
    // space here, so the whole text just becomes small; the next row shows that capitalized mode
    // does find the L after the spaces.
    QTest::newRow("sentence: leading spaces, no capital")
        << QStringLiteral("  LEADING") << false << int(CaseMode::Sentence) << QStringLiteral("  leading");
    QTest::newRow("capitalized: leading spaces")
        << QStringLiteral("  LEADING") << false << int(CaseMode::Capitalized) << QStringLiteral("  Leading");
    // The digit takes the one place where a capital could go, so the P after it is lowered.
    QTest::newRow("sentence: digit first")
        << QStringLiteral("1 PHOTO") << false << int(CaseMode::Sentence) << QStringLiteral("1 photo");
    QTest::newRow("capitalized: two spaces")
        << QStringLiteral("two  spaces") << false << int(CaseMode::Capitalized) << QStringLiteral("Two  Spaces");
    // An empty line has no first character to capitalize, so the conversion must cope with length
    // zero. A null and an empty QString compare equal here.
    QTest::newRow("empty line stays empty") << QString() << true << int(CaseMode::Sentence) << QString();
}

void TestCase::sheetLine()
{
    QFETCH(QString, line);
    QFETCH(bool, ignoreExtension);
    QFETCH(int, modeNumber);
    const auto mode = CaseMode(modeNumber);
    QFETCH(QString, expected);

    QCOMPARE(convertLine(line, mode, ignoreExtension), expected);
}

void TestCase::selectionAsOneText_data()
{
    // There is no extension column, because convertCase takes no such flag: a selection is
    // converted whole, dots included.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modeNumber");
    QTest::addColumn<QString>("expected");

    // A line break starts a word as a space does; a sentence still starts
    // only at the selection's first character.
    QTest::newRow("capitalized over two lines")
        << QStringLiteral("ab cd\nEF GH") << int(CaseMode::Capitalized) << QStringLiteral("Ab Cd\nEf Gh");
    // QTextCursor hands out selected text with U+2029 between blocks instead of a line feed, so
    // this row has the form that a real selection over two lines takes.
    QTest::newRow("capitalized after a paragraph break")
        << QStringLiteral("my trip") + QChar::ParagraphSeparator + QStringLiteral("day 2 - beach")
        << int(CaseMode::Capitalized)
        << QStringLiteral("My Trip") + QChar::ParagraphSeparator + QStringLiteral("Day 2 - Beach");
    // Both break characters stay, so the text keeps its length of four, and the b after the pair
    // counts as the start of a word.
    QTest::newRow("capitalized after CR LF")
        << QStringLiteral("a\r\nb") << int(CaseMode::Capitalized) << QStringLiteral("A\r\nB");
    // The C after the break is lowered, since the text has one sentence start. Converting line by
    // line instead gives each line its own, as everyLineByItself shows.
    QTest::newRow("sentence over two lines")
        << QStringLiteral("AB\nCD") << int(CaseMode::Sentence) << QStringLiteral("Ab\ncd");
    QTest::newRow("sentence inside a line")
        << QStringLiteral("HOLIDAY PHOTO") << int(CaseMode::Sentence) << QStringLiteral("Holiday photo");
    QTest::newRow("upper keeps the dot part too")
        << QStringLiteral("photo.jpg") << int(CaseMode::Upper) << QStringLiteral("PHOTO.JPG");
    QTest::newRow("empty") << QString() << int(CaseMode::Capitalized) << QString();
}

void TestCase::selectionAsOneText()
{
    QFETCH(QString, text);
    QFETCH(int, modeNumber);
    const auto mode = CaseMode(modeNumber);
    QFETCH(QString, expected);

    QCOMPARE(convertCase(text, mode), expected);
}

void TestCase::everyScript_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modeNumber");
    QTest::addColumn<QString>("expected");

    QTest::newRow("French") << QStringLiteral("café menu") << int(CaseMode::Upper) << QStringLiteral("CAFÉ MENU");
    QTest::newRow("German capital to small")
        << QStringLiteral("Ölmühle") << int(CaseMode::Lower) << QStringLiteral("ölmühle");
    QTest::newRow("German upper") << QStringLiteral("ölmühle") << int(CaseMode::Upper) << QStringLiteral("ÖLMÜHLE");
    // The full capital of this letter is "SS", two characters. Using it would lengthen the line
    // from six to seven and shift all that follows, so the letter stays.
    QTest::newRow("sharp s has no single capital")
        << QStringLiteral("straße") << int(CaseMode::Upper) << QStringLiteral("STRAßE");
    QTest::newRow("ligature has no single capital")
        << QStringLiteral("ﬁle") << int(CaseMode::Upper) << QStringLiteral("ﬁLE");
    // Each letter is mapped without regard to its neighbours, so the sigma at the end of a word
    // becomes the ordinary small one and not the final form.
    QTest::newRow("Greek") << QStringLiteral("ΟΔΟΣ ΑΘΗΝΑΣ") << int(CaseMode::Capitalized)
                           << QStringLiteral("Οδοσ Αθηνασ");
    QTest::newRow("Cyrillic") << QStringLiteral("привет МИР") << int(CaseMode::Sentence)
                              << QStringLiteral("Привет мир");
    // The full small form is an i followed by a combining dot, two characters. The one-character
    // mapping gives a plain i and keeps the length at five.
    QTest::newRow("dotted capital I, one character")
        << QStringLiteral("İZMİR") << int(CaseMode::Lower) << QStringLiteral("izmir");
    // Written out in full, these capitals would take two letters each. The single-character forms
    // are used, so the length stays three.
    QTest::newRow("Greek with a subscript iota")
        << QStringLiteral("ᾳ ᾀ") << int(CaseMode::Upper) << QStringLiteral("ᾼ ᾈ");
    QTest::newRow("no case in Japanese") << QStringLiteral("写真 a") << int(CaseMode::Capitalized)
                                         << QStringLiteral("写真 A");
    // Each of these letters takes two QChars. The conversion has to join the pair to find its
    // capital, U+10428 to U+10400, and must not take the second half for a new character.
    QTest::newRow("outside the basic plane") << QStringLiteral("\U00010428\U00010429 x") << int(CaseMode::Capitalized)
                                             << QStringLiteral("\U00010400\U00010429 X");
    // A high half with no low half after it belongs to no character. It passes through as it is
    // and does not swallow the b that follows.
    QTest::newRow("lone surrogate passes")
        << QStringLiteral("a") + QChar(0xd801) + QStringLiteral("b") << int(CaseMode::Upper)
        << QStringLiteral("A") + QChar(0xd801) + QStringLiteral("B");
}

void TestCase::everyScript()
{
    QFETCH(QString, text);
    QFETCH(int, modeNumber);
    QFETCH(QString, expected);
    QCOMPARE(convertCase(text, CaseMode(modeNumber)), expected);
}

// Whatever the character, a conversion keeps the length of the text and
// the place of every character, so line i of the sheet stays line i and
// positions found by a search stay valid.
void TestCase::everyCharacterKeepsItsPlace()
{
    // All characters go into one string, each followed by a space. The space makes every one of
    // them start a word, so capitalized mode tries to raise each.
    QString all;
    for (char32_t code = 1; code <= 0x10ffff; ++code) {
        // Surrogate code points are halves of a pair and not characters by themselves, so they are
        // left out.
        if (!QChar::isSurrogate(code))
            all += QString::fromUcs4(&code, 1) + QLatin1Char(' ');
    }
    for (const CaseMode mode : {CaseMode::Lower, CaseMode::Upper, CaseMode::Sentence, CaseMode::Capitalized}) {
        const QString converted = convertCase(all, mode);
        // This comes before the loop because the loop uses indexes of one string in the other; a
        // failed QCOMPARE returns from the test, so no index can run past the end.
        QCOMPARE(converted.size(), all.size());
        for (qsizetype i = 0; i < all.size(); ++i) {
            // A character of one QChar must not turn into a pair, nor a pair into one. Equal total
            // length alone would not show two such changes that cancel out.
            QCOMPARE(converted[i].isHighSurrogate(), all[i].isHighSurrogate());
            QCOMPARE(converted[i].isLowSurrogate(), all[i].isLowSurrogate());
            // Case also exists outside the letters: circled letters are Symbol_Other, Roman
            // numerals Number_Letter, and the combining iota a non-spacing mark. Those may change;
            // everything else that is no letter must come back the same.
            if (!all[i].isLetter() && !all[i].isSurrogate() && all[i].category() != QChar::Symbol_Other &&
                all[i].category() != QChar::Number_Letter && all[i].category() != QChar::Mark_NonSpacing)
                QCOMPARE(converted[i], all[i]);
        }
    }
}

void TestCase::unknownModeConvertsNothing_data()
{
    QTest::addColumn<int>("modeNumber");
    QTest::newRow("none") << int(CaseMode::None);
    QTest::newRow("5") << 5;
    QTest::newRow("-1") << -1;
}

void TestCase::unknownModeConvertsNothing()
{
    QFETCH(int, modeNumber);
    const auto mode = CaseMode(modeNumber);
    // Each of the four real modes would alter this text, with or without its extension, so an
    // unchanged result shows that no conversion ran.
    const QString text = QStringLiteral("mIxEd Case.TXT");
    QCOMPARE(convertCase(text, mode), text);
    QCOMPARE(convertLine(text, mode, true), text);
}

void TestCase::everyLineByItself()
{
    // The empty entry must stay an entry, or later lines would move up by one. The last line
    // starts with a space, which separates the two modes: " X" capitalized, " x" as a sentence.
    const QStringList lines{QStringLiteral("ONE two"), QString(), QStringLiteral("three.JPG"), QStringLiteral(" x")};
    QCOMPARE(convertLines(lines, CaseMode::Capitalized, true),
             (QStringList{QStringLiteral("One Two"), QString(), QStringLiteral("Three.JPG"), QStringLiteral(" X")}));
    QCOMPARE(convertLines(lines, CaseMode::Sentence, false),
             (QStringList{QStringLiteral("One two"), QString(), QStringLiteral("Three.jpg"), QStringLiteral(" x")}));
    // No lines in gives no lines out, not a list with one empty line.
    QCOMPARE(convertLines({}, CaseMode::Upper, false), QStringList());
}

void TestCase::textOfLinesMatchesLineByLine_data()
{
    QTest::addColumn<QString>("text");
    const QChar separator = QChar::ParagraphSeparator;
    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << QStringLiteral("my holiday PHOTO.JPG");
    QTest::newRow("several lines") << QStringLiteral("ab cd.EF") + separator + QStringLiteral("x.Y.z") + separator +
            QStringLiteral("  LEADING two  spaces");
    // Splitting this gives five lines: empty, "a.B", empty, ".PROFILE", empty. Joining them must
    // bring back all four separators, including those at both ends.
    QTest::newRow("empty lines and ends")
        << separator + QStringLiteral("a.B") + separator + separator + QStringLiteral(".PROFILE") + separator;
    // A line feed and U+2028 do not end a line here, so this is one line with one sentence start,
    // and ".E" after its last dot is its extension.
    QTest::newRow("other breaks inside a line") << QStringLiteral("a\nb c") + QChar(0x2028) + QStringLiteral("d.E");
}

// The one-text form used on the whole sheet must give exactly what
// converting every line by itself gives.
void TestCase::textOfLinesMatchesLineByLine()
{
    QFETCH(QString, text);
    const QChar separator = QChar::ParagraphSeparator;
    for (const CaseMode mode :
         {CaseMode::None, CaseMode::Lower, CaseMode::Upper, CaseMode::Sentence, CaseMode::Capitalized}) {
        for (const bool ignoreExtension : {false, true}) {
            // The expected text is computed, not written out: split, convert each line, join. Each
            // row is thus compared ten times, for five modes with the flag off and on.
            const QString expected = convertLines(text.split(separator), mode, ignoreExtension).join(separator);
            QCOMPARE(convertTextLines(text, separator, mode, ignoreExtension), expected);
        }
    }
}

// This main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCase)
#include "tst_case.moc"
