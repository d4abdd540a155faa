// The case tools as text functions: the conversions of whole sheets (with
// and without keeping the extension) and of a selection taken as one text.
#include "core/CaseConversion.h"
#include "core/CaseMode.h"

#include <QTest>

class TestCase final : public QObject
{
    Q_OBJECT

private slots:
    void sheetLine_data();
    void sheetLine();
    void selectionAsOneText_data();
    void selectionAsOneText();
    void onlyAsciiLettersChange();
    void unknownModeConvertsNothing_data();
    void unknownModeConvertsNothing();
    void everyLineByItself();
    void textOfLinesMatchesLineByLine_data();
    void textOfLinesMatchesLineByLine();
};

void TestCase::sheetLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ignoreExtension");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    const QString photo = QStringLiteral("my holiday PHOTO.JPG");
    QTest::newRow("lower") << photo << false << int(cmLower) << QStringLiteral("my holiday photo.jpg");
    QTest::newRow("upper") << photo << false << int(cmUpper) << QStringLiteral("MY HOLIDAY PHOTO.JPG");
    QTest::newRow("sentence") << photo << false << int(cmSentence) << QStringLiteral("My holiday photo.jpg");
    QTest::newRow("capitalized") << photo << false << int(cmCapitalized) << QStringLiteral("My Holiday Photo.jpg");
    QTest::newRow("lower, extension kept") << photo << true << int(cmLower) << QStringLiteral("my holiday photo.JPG");
    QTest::newRow("upper, extension kept") << QStringLiteral("photo.jpg") << true << int(cmUpper)
                                           << QStringLiteral("PHOTO.jpg");
    QTest::newRow("sentence, extension kept") << photo << true << int(cmSentence)
                                              << QStringLiteral("My holiday photo.JPG");
    QTest::newRow("capitalized, extension kept") << photo << true << int(cmCapitalized)
                                                 << QStringLiteral("My Holiday Photo.JPG");
    QTest::newRow("split at the last dot") << QStringLiteral("archive.TAR.GZ") << true << int(cmLower)
                                           << QStringLiteral("archive.tar.GZ");
    QTest::newRow("leading dot: all kept") << QStringLiteral(".PROFILE") << true << int(cmLower)
                                           << QStringLiteral(".PROFILE");
    QTest::newRow("no dot: converted whole") << QStringLiteral("NOTES") << true << int(cmLower)
                                             << QStringLiteral("notes");
    QTest::newRow("trailing dot") << QStringLiteral("NAME.") << true << int(cmLower) << QStringLiteral("name.");
    QTest::newRow("sentence after a kept dot") << QStringLiteral("a.B") << true << int(cmSentence)
                                               << QStringLiteral("A.B");
    QTest::newRow("only spaces start words") << QStringLiteral("x-ray SCAN (old).png") << false
                                             << int(cmCapitalized) << QStringLiteral("X-ray Scan (old).png");
    QTest::newRow("underscore, hyphen, dot are no spaces")
        << QStringLiteral("a_b-c.d e") << false << int(cmCapitalized) << QStringLiteral("A_b-c.d E");
    QTest::newRow("tab is no space") << QStringLiteral("a\tb") << false << int(cmCapitalized)
                                     << QStringLiteral("A\tb");
    QTest::newRow("accented letter kept") << QStringLiteral("café") << false << int(cmUpper)
                                          << QStringLiteral("CAFé");
    QTest::newRow("accented capital kept") << QStringLiteral("Élan") << false << int(cmLower)
                                           << QStringLiteral("Élan");
    QTest::newRow("sentence: leading spaces, no capital")
        << QStringLiteral("  LEADING") << false << int(cmSentence) << QStringLiteral("  leading");
    QTest::newRow("capitalized: leading spaces") << QStringLiteral("  LEADING") << false << int(cmCapitalized)
                                                 << QStringLiteral("  Leading");
    QTest::newRow("sentence: digit first") << QStringLiteral("1 PHOTO") << false << int(cmSentence)
                                           << QStringLiteral("1 photo");
    QTest::newRow("capitalized: two spaces") << QStringLiteral("two  spaces") << false << int(cmCapitalized)
                                             << QStringLiteral("Two  Spaces");
    QTest::newRow("empty line stays empty") << QString() << true << int(cmSentence) << QString();
}

void TestCase::sheetLine()
{
    QFETCH(QString, line);
    QFETCH(bool, ignoreExtension);
    QFETCH(int, mode);
    QFETCH(QString, expected);

    QCOMPARE(ConvertLine(line, mode, ignoreExtension), expected);
}

void TestCase::selectionAsOneText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    // A line break is an ordinary character: no capital after it.
    QTest::newRow("capitalized over two lines") << QStringLiteral("ab cd\nEF GH") << int(cmCapitalized)
                                                << QStringLiteral("Ab Cd\nef Gh");
    QTest::newRow("sentence over two lines") << QStringLiteral("AB\nCD") << int(cmSentence)
                                             << QStringLiteral("Ab\ncd");
    QTest::newRow("sentence inside a line") << QStringLiteral("HOLIDAY PHOTO") << int(cmSentence)
                                            << QStringLiteral("Holiday photo");
    QTest::newRow("upper keeps the dot part too") << QStringLiteral("photo.jpg") << int(cmUpper)
                                                  << QStringLiteral("PHOTO.JPG");
    QTest::newRow("empty") << QString() << int(cmCapitalized) << QString();
}

void TestCase::selectionAsOneText()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QString, expected);

    QCOMPARE(ConvertCase(text, mode), expected);
}

// A conversion that touched anything but a-z / A-Z would change names the
// user did not mean to change, or shift characters out of place.
void TestCase::onlyAsciiLettersChange()
{
    QString all;
    for (char16_t code = 1; code != 0; ++code)
        all += QChar(code);
    const QString upper = UpperCase(all);
    const QString lower = LowerCase(all);
    QCOMPARE(upper.size(), all.size());
    QCOMPARE(lower.size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char16_t code = all[i].unicode();
        const bool small = code >= u'a' && code <= u'z';
        const bool capital = code >= u'A' && code <= u'Z';
        QCOMPARE(upper[i].unicode(), small ? char16_t(code - 32) : code);
        QCOMPARE(lower[i].unicode(), capital ? char16_t(code + 32) : code);
    }
}

void TestCase::unknownModeConvertsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("none") << int(cmNone);
    QTest::newRow("5") << 5;
    QTest::newRow("-1") << -1;
}

void TestCase::unknownModeConvertsNothing()
{
    QFETCH(int, mode);
    const QString text = QStringLiteral("mIxEd Case.TXT");
    QCOMPARE(ConvertCase(text, mode), text);
    QCOMPARE(ConvertLine(text, mode, true), text);
}

void TestCase::everyLineByItself()
{
    const QStringList lines{QStringLiteral("ONE two"), QString(), QStringLiteral("three.JPG"), QStringLiteral(" x")};
    QCOMPARE(ConvertLines(lines, cmCapitalized, true),
             (QStringList{QStringLiteral("One Two"), QString(), QStringLiteral("Three.JPG"), QStringLiteral(" X")}));
    QCOMPARE(ConvertLines(lines, cmSentence, false),
             (QStringList{QStringLiteral("One two"), QString(), QStringLiteral("Three.jpg"), QStringLiteral(" x")}));
    QCOMPARE(ConvertLines({}, cmUpper, false), QStringList());
}

void TestCase::textOfLinesMatchesLineByLine_data()
{
    QTest::addColumn<QString>("text");
    const QChar separator = QChar::ParagraphSeparator;
    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << QStringLiteral("my holiday PHOTO.JPG");
    QTest::newRow("several lines") << QStringLiteral("ab cd.EF") + separator + QStringLiteral("x.Y.z") + separator
                                          + QStringLiteral("  LEADING two  spaces");
    QTest::newRow("empty lines and ends") << separator + QStringLiteral("a.B") + separator + separator
                                                 + QStringLiteral(".PROFILE") + separator;
    QTest::newRow("other breaks inside a line") << QStringLiteral("a\nb c") + QChar(0x2028) + QStringLiteral("d.E");
}

// The one-text form used on the whole sheet must give exactly what
// converting every line by itself gives.
void TestCase::textOfLinesMatchesLineByLine()
{
    QFETCH(QString, text);
    const QChar separator = QChar::ParagraphSeparator;
    for (const int mode : {int(cmNone), int(cmLower), int(cmUpper), int(cmSentence), int(cmCapitalized)}) {
        for (const bool ignoreExtension : {false, true}) {
            const QString expected = ConvertLines(text.split(separator), mode, ignoreExtension).join(separator);
            QCOMPARE(ConvertTextLines(text, separator, mode, ignoreExtension), expected);
        }
    }
}

QTEST_GUILESS_MAIN(TestCase)
#include "tst_case.moc"
