// Numbering as a text function, the digit count and the integer syntax of
// the "Start" box.
#include "core/ErrorText.h"
#include "core/LineModel.h"
#include "core/Numbering.h"
#include "core/ParseInteger.h"
#include "core/SheetLine.h"

#include <QTest>

#include <climits>

namespace {

// Only the number of lines matters to the callers: no expected result holds any of this text, so
// numbering replaces old names instead of adding to them.
QStringList sheetOf(qsizetype count)
{
    QStringList lines;
    for (qsizetype i = 0; i < count; ++i)
        lines.append(QStringLiteral("old name %1").arg(i));
    return lines;
}

// Keeps every part as it stands, spaces included, so "1 |2 " gives "1 " and "2 ". An empty text
// would give a list of one empty string, not an empty list, so this cannot express an empty sheet.
QStringList split(const char *text)
{
    return QString::fromUtf8(text).split(u'|');
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for every
// row that one adds. The column names and types there must match the QFETCH lines of the slot, or
// the fetch fails at run time.
class TestNumbering final : public QObject
{
    Q_OBJECT

private slots:
    void digitCount_data();
    void digitCount();
    void numberLines_data();
    void numberLines();
    void emptySheetStaysEmpty();
    void refusesRunPastLargestNumber_data();
    void refusesRunPastLargestNumber();
    void numbersEveryLineOfALargeSheet();
    void nameWithBreaksStaysOneLine();
    void filenameFromSelection_data();
    void filenameFromSelection();
    void strToInt_data();
    void strToInt();
    void strToIntRejects_data();
    void strToIntRejects();
};

void TestNumbering::digitCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("digits");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("9") << 9 << 1;
    QTest::newRow("10") << 10 << 2;
    QTest::newRow("99") << 99 << 2;
    QTest::newRow("100") << 100 << 3;
    QTest::newRow("max") << INT_MAX << 10;
    // The minus sign is not counted as a digit, so -1 has one and -10 has two.
    QTest::newRow("-1") << -1 << 1;
    QTest::newRow("-10") << -10 << 2;
    // The digits of INT_MIN cannot be counted by negating it first: 2147483648 does not fit in an
    // int.
    QTest::newRow("min") << INT_MIN << 10;
}

void TestNumbering::digitCount()
{
    QFETCH(int, n);
    QFETCH(int, digits);
    // The leading :: is needed because the test slot of the same name hides the function under
    // test. The same holds for numberLines and filenameFromSelection below.
    QCOMPARE(::digitCount(n), digits);
}

// The pad column stands for the space between number and name, not for the zeros. Zeros come from
// the digits of the widest number in the run and appear with pad off too, as in -09Holiday.
void TestNumbering::numberLines_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pad");
    QTest::addColumn<QStringList>("expected");

    const QString holiday = QStringLiteral("Holiday");
    QTest::newRow("9 lines: no zeros") << 9 << 1 << true << holiday << true
                                       << split("1 Holiday|2 Holiday|3 Holiday|4 Holiday|5 Holiday|"
                                                "6 Holiday|7 Holiday|8 Holiday|9 Holiday");
    QTest::newRow("10 lines: zeros up to 09")
        << 10 << 1 << true << holiday << true
        << split("01 Holiday|02 Holiday|03 Holiday|04 Holiday|05 Holiday|06 Holiday|07 Holiday|08 Holiday|"
                 "09 Holiday|10 Holiday");
    // The last number is 95 + 12 - 1 = 106, so all twelve are three digits wide and 95 becomes
    // 095.
    QTest::newRow("95 to 106") << 12 << 95 << true << holiday << true
                               << split("095 Holiday|096 Holiday|097 Holiday|098 Holiday|099 Holiday|100 Holiday|"
                                        "101 Holiday|102 Holiday|103 Holiday|104 Holiday|105 Holiday|106 Holiday");
    QTest::newRow("from 0, 11 lines") << 11 << 0 << true << holiday << true
                                      << split("00 Holiday|01 Holiday|02 Holiday|03 Holiday|04 Holiday|05 Holiday|"
                                               "06 Holiday|07 Holiday|08 Holiday|09 Holiday|10 Holiday");
    QTest::newRow("from 0, one line") << 1 << 0 << true << holiday << true << split("0 Holiday");
    QTest::newRow("after, no pad") << 3 << 7 << false << QStringLiteral("IMG_") << false << split("IMG_7|IMG_8|IMG_9");
    QTest::newRow("after, pad, 98 to 100")
        << 3 << 98 << false << holiday << true << split("Holiday 098|Holiday 099|Holiday 100");
    // With pad on, the space is written even when there is no name to set apart, so the line ends
    // in a space (or begins with one when the number comes after).
    QTest::newRow("empty name, pad, before") << 2 << 1 << true << QString() << true << split("1 |2 ");
    QTest::newRow("empty name, pad, after") << 2 << 1 << false << QString() << true << split(" 1| 2");
    QTest::newRow("empty name, no pad") << 2 << 1 << true << QString() << false << split("1|2");
    QTest::newRow("name kept exactly") << 1 << 5 << true << QStringLiteral("  a.B  ") << false << split("5  a.B  ");
    QTest::newRow("largest number") << 1 << INT_MAX << true << holiday << true << split("2147483647 Holiday");
    // Below zero the zeros follow the minus sign, to the widest number's width.
    QTest::newRow("below zero: zeros after the sign")
        << 3 << -10 << true << holiday << false << split("-10Holiday|-09Holiday|-08Holiday");
    // The width must come from both ends of the run: -2 has one digit but the last number, 10, has
    // two, so -2 is written -02 and 0 is written 00.
    QTest::newRow("across zero") << 13 << -2 << false << QStringLiteral("n") << false
                                 << split("n-02|n-01|n00|n01|n02|n03|n04|n05|n06|n07|n08|n09|n10");
    // From -2 to 1 each number has one digit. Counting the sign towards the width would wrongly
    // give 00 and 01 here.
    QTest::newRow("single digits across zero")
        << 4 << -2 << true << QStringLiteral("n") << false << split("-2n|-1n|0n|1n");
    QTest::newRow("smallest number") << 2 << INT_MIN << true << QString() << false << split("-2147483648|-2147483647");
}

void TestNumbering::numberLines()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(bool, before);
    QFETCH(QString, name);
    QFETCH(bool, pad);
    QFETCH(QStringList, expected);

    const Result<QStringList> numbered = ::numberLines(sheetOf(count), start, before, name, pad);
    // Comparing the error text first prints the reason when numbering fails, and QCOMPARE then
    // leaves the function before the result is dereferenced.
    QCOMPARE(numbered.error(), QString());
    QCOMPARE(*numbered, expected);
}

void TestNumbering::emptySheetStaysEmpty()
{
    // Without lines there is no last number to check, so even the largest start must not be
    // refused.
    const Result<QStringList> numbered = ::numberLines({}, INT_MAX, true, QStringLiteral("x"), true);
    QVERIFY(numbered);
    QVERIFY(numbered->isEmpty());
}

void TestNumbering::refusesRunPastLargestNumber_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::newRow("two from the largest") << 2 << INT_MAX;
    // The hundredth line would get INT_MAX - 98 + 99, one past the largest number, though the
    // first 99 fit.
    QTest::newRow("100 lines from near the top") << 100 << INT_MAX - 98;
}

// start + i past 2147483647 would overflow a 32-bit number.
void TestNumbering::refusesRunPastLargestNumber()
{
    QFETCH(int, count);
    QFETCH(int, start);
    const Result<QStringList> numbered = ::numberLines(sheetOf(count), start, true, QStringLiteral("a"), true);
    QVERIFY(!numbered);
    QVERIFY(numbered.error().contains(QStringLiteral("2147483647")));

    // One line fewer ends exactly on 2147483647 in both rows and must pass, which pins the limit
    // from both sides.
    QCOMPARE(::numberLines(sheetOf(count - 1), start, true, QStringLiteral("a"), true).error(), QString());
}

// Every line is numbered however large the sheet grows: 100,000 lines of
// "000001 Holiday" take more than a mebibyte, and none is left out.
void TestNumbering::numbersEveryLineOfALargeSheet()
{
    const Result<QStringList> many = ::numberLines(sheetOf(100000), 1, true, QStringLiteral("Holiday"), true);
    QCOMPARE(many.error(), QString());
    QCOMPARE(many->size(), 100000);
    // Each line has 6 digits, a space and 7 letters, so 100,000 lines hold 1,400,000 characters
    // even before any line breaks are counted.
    QVERIFY(sheetCharCount(*many) > 1048576);
    QCOMPARE(many->first(), QStringLiteral("000001 Holiday"));
    QCOMPARE(many->last(), QStringLiteral("100000 Holiday"));
}

void TestNumbering::nameWithBreaksStaysOneLine()
{
    // Covers the line feed, the carriage return with line feed, and the Unicode line and paragraph
    // separators (U+2028 and U+2029).
    const QString name = QStringLiteral("a\nb\r\nc") + QChar(0x2028) + u'd' + QChar(0x2029) + u'e';
    const Result<QStringList> numbered = ::numberLines(sheetOf(2), 1, false, name, true);
    QVERIFY(numbered);
    // Each break character becomes a space of its own, so the pair \r\n leaves two between b and
    // c. A selection is treated differently: see the row "empty line between" below.
    QCOMPARE(*numbered, split("a b  c d e 1|a b  c d e 2"));
    for (const QString &line : *numbered)
        QVERIFY(canStandAsSheetLine(line));
}

void TestNumbering::filenameFromSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("name");
    // Qt's QTextCursor::selectedText() gives U+2029 in place of a newline, so this is the break a
    // selection in a text editor carries.
    const QString paragraph(QChar(0x2029));
    QTest::newRow("inside a line") << QStringLiteral("Trip") << QStringLiteral("Trip");
    // A break at either end is dropped, not turned into a space that would end up in the name.
    QTest::newRow("line with its break") << QStringLiteral("Trip") + paragraph << QStringLiteral("Trip");
    QTest::newRow("from the end of a line") << paragraph + QStringLiteral("Trip") << QStringLiteral("Trip");
    QTest::newRow("two lines joined") << QStringLiteral("Trip") + paragraph + QStringLiteral("to Rome")
                                      << QStringLiteral("Trip to Rome");
    // Breaks in a row between two texts become a single space.
    QTest::newRow("empty line between") << QStringLiteral("a\n\nb") << QStringLiteral("a b");
    QTest::newRow("only a break") << paragraph << QString();
    // Only breaks are removed at the ends; spaces that were selected belong to the name.
    QTest::newRow("spaces kept") << QStringLiteral(" x ") << QStringLiteral(" x ");
}

void TestNumbering::filenameFromSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, name);
    QCOMPARE(::filenameFromSelection(selection), name);
}

// The accepted form is leading spaces, then at most one sign, then an optional hex prefix ($, x,
// X, 0x or 0X), then digits in either case for hex.
void TestNumbering::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QStringLiteral("5") << 5;
    QTest::newRow("leading spaces") << QStringLiteral("   5") << 5;
    QTest::newRow("plus") << QStringLiteral("+5") << 5;
    QTest::newRow("spaces then sign") << QStringLiteral("  -5") << -5;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7;
    QTest::newRow("minus zero") << QStringLiteral("-0") << 0;
    QTest::newRow("dollar hex") << QStringLiteral("$1F") << 31;
    QTest::newRow("x hex, small digits") << QStringLiteral("x1f") << 31;
    QTest::newRow("X hex") << QStringLiteral("X10") << 16;
    QTest::newRow("0x hex") << QStringLiteral("0x10") << 16;
    QTest::newRow("0X hex") << QStringLiteral("0XfF") << 255;
    QTest::newRow("negated hex") << QStringLiteral("-$10") << -16;
    QTest::newRow("largest") << QStringLiteral("2147483647") << INT_MAX;
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << INT_MIN;
    // Leading zeros do not count towards the range, so a limit on the length of the text would
    // refuse this wrongly.
    QTest::newRow("largest, many zeros") << QStringLiteral("000000000002147483647") << INT_MAX;
    // Hex is read as a 32-bit pattern, so values from $80000000 up come out negative, while the
    // same value in decimal is refused.
    QTest::newRow("$FFFFFFFF is -1") << QStringLiteral("$FFFFFFFF") << -1;
    QTest::newRow("$80000000 is the smallest") << QStringLiteral("$80000000") << INT_MIN;
    QTest::newRow("$7FFFFFFF") << QStringLiteral("$7FFFFFFF") << INT_MAX;
    // The sign is applied after the pattern is read: $FFFFFFFF is -1, and its negation is 1.
    QTest::newRow("-$FFFFFFFF is 1") << QStringLiteral("-$FFFFFFFF") << 1;
    QTest::newRow("hex, nine digits with a zero") << QStringLiteral("$0FFFFFFFF") << -1;
}

void TestNumbering::strToInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(parseInteger(text), std::optional<int>(value));
}

void TestNumbering::strToIntRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ");
    // Spaces are skipped in front only.
    QTest::newRow("trailing space") << QStringLiteral("5 ");
    QTest::newRow("decimal point") << QStringLiteral("1.5");
    // The letter e counts as a digit only after a hex prefix.
    QTest::newRow("exponent") << QStringLiteral("1e3");
    QTest::newRow("lone minus") << QStringLiteral("-");
    QTest::newRow("two signs") << QStringLiteral("+-5");
    QTest::newRow("space after sign") << QStringLiteral("- 5");
    QTest::newRow("leading tab") << QStringLiteral("\t5");
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("past largest") << QStringLiteral("2147483648");
    QTest::newRow("below smallest") << QStringLiteral("-2147483649");
    QTest::newRow("far too long") << QStringLiteral("99999999999999999999999");
    QTest::newRow("hex past 32 bits") << QStringLiteral("$100000000");
    QTest::newRow("lone dollar") << QStringLiteral("$");
    QTest::newRow("lone 0x") << QStringLiteral("0x");
    QTest::newRow("lone x") << QStringLiteral("x");
    QTest::newRow("not a hex digit") << QStringLiteral("$1G");
    QTest::newRow("sign after prefix") << QStringLiteral("0x-5");
    QTest::newRow("00x prefix") << QStringLiteral("00x5");
    // The pattern reads as -2147483648, whose negation is one past INT_MAX.
    QTest::newRow("negated smallest hex") << QStringLiteral("-$80000000");
    // This and the next row are digits to Unicode, and QChar::isDigit() accepts them, so the
    // parser must compare with the ASCII digits 0 to 9.
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF15");
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663");
}

void TestNumbering::strToIntRejects()
{
    QFETCH(QString, text);
    QCOMPARE(parseInteger(text), std::nullopt);
    // The message quotes the text exactly as typed, including its spaces or tab, and shows an
    // empty pair of quotes for an empty text.
    QCOMPARE(errorBoxText(notAnIntegerMessage(text)), QStringLiteral("'%1' is not a valid integer value.").arg(text));
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
