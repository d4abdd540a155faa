// The file filter's decision: which items the file list takes in.
#include "core/PassesFilter.h"

#include <QTest>

// Checks passesFilter against a table of cases, each giving a folder flag, a name, a filter and
// the expected answer. Qt Test runs decides_data first to build the table, then calls decides once
// per row, which fetches the values by column name and compares the result. The link between the
// two is the naming: the data slot must be called like the test slot plus "_data".
class TestFilter : public QObject
{
    Q_OBJECT

private slots:
    void decides_data();
    void decides();
};

// Each row streams its values in the order the columns are added, and their types must match the
// column types, hence the QString literals.
void TestFilter::decides_data()
{
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("passes");

    QTest::newRow("no filter: file") << false << u"notes.txt"_qs << QString() << true;
    // An empty filter lets even an empty name through, whereas any text or wildcard filter below
    // rejects a file with no name.
    QTest::newRow("no filter: empty name") << false << QString() << QString() << true;
    QTest::newRow("folder lacking the text") << true << u"photos"_qs << u"xyz"_qs << true;
    QTest::newRow("folder with an empty name") << true << QString() << u"xyz"_qs << true;
    QTest::newRow("file lacking the text") << false << u"photos.jpg"_qs << u"xyz"_qs << false;
    QTest::newRow("lower filter, upper name") << false << u"REPORT.PDF"_qs << u"port"_qs << true;
    QTest::newRow("upper filter, lower name") << false << u"report.pdf"_qs << u"PORT"_qs << true;
    QTest::newRow("mixed case both sides") << false << u"RePoRt.pdf"_qs << u"rEpO"_qs << true;
    QTest::newRow("whole name") << false << u"a.b"_qs << u"A.B"_qs << true;
    QTest::newRow("filter longer than the name") << false << u"ab"_qs << u"abc"_qs << false;
    QTest::newRow("extension counts") << false << u"photo.jpg"_qs << u".JPG"_qs << true;
    QTest::newRow("empty name never matches") << false << QString() << u"a"_qs << false;
    QTest::newRow("two blanks: in a row") << false << u"a  b.txt"_qs << u"  "_qs << true;
    QTest::newRow("two blanks: apart") << false << u"a b c.txt"_qs << u"  "_qs << false;
    QTest::newRow("blank is not trimmed") << false << u"ab.txt"_qs << u" a"_qs << false;
    QTest::newRow("letters in order only") << false << u"ba.txt"_qs << u"ab"_qs << false;
    QTest::newRow("accented letters") << false << u"Été.txt"_qs << u"éTÉ"_qs << true;
    QTest::newRow("accent is not case") << false << u"ete.txt"_qs << u"été"_qs << false;
    // Lower-casing both sides is not enough: capital sigma becomes σ while the filter ends in ς.
    // Case folding maps both to σ.
    QTest::newRow("Greek, final sigma") << false << u"ΟΔΟΣ.txt"_qs << u"οδος"_qs << true;
    QTest::newRow("Cyrillic") << false << u"Привет.doc"_qs << u"пРИВЕТ"_qs << true;
    QTest::newRow("Japanese has no case") << false << u"写真.jpg"_qs << u"写真"_qs << true;
    // Folding must stay one letter to one letter; expanding ß to "ss" would make this row match.
    QTest::newRow("sharp s is one letter") << false << u"straße"_qs << u"STRASSE"_qs << false;
    // These letters each take two UTF-16 units, so folding unit by unit would miss the pair.
    QTest::newRow("outside the basic plane") << false << u"\U00010400.txt"_qs << u"\U00010428"_qs << true;

    // A filter holding "*" or "?" is matched against the whole name.
    QTest::newRow("wildcard: extension") << false << u"photo.jpg"_qs << u"*.jpg"_qs << true;
    QTest::newRow("wildcard: extension in capitals") << false << u"photo.jpg"_qs << u"*.JPG"_qs << true;
    QTest::newRow("wildcard: other extension") << false << u"photo.jpeg"_qs << u"*.jpg"_qs << false;
    QTest::newRow("wildcard: whole name, not a part") << false << u"photo.jpg.txt"_qs << u"*.jpg"_qs << false;
    QTest::newRow("wildcard: folder passes") << true << u"photos"_qs << u"*.jpg"_qs << true;
    QTest::newRow("wildcard: star alone") << false << u"any name"_qs << u"*"_qs << true;
    // The star could match nothing, yet an empty file name is still refused.
    QTest::newRow("wildcard: star, empty name") << false << QString() << u"*"_qs << false;
    QTest::newRow("wildcard: star matches nothing too") << false << u"a.jpg"_qs << u"a*.jpg"_qs << true;
    QTest::newRow("wildcard: question mark is one character")
        << false << u"IMG_0042.jpg"_qs << u"img_????.*"_qs << true;
    QTest::newRow("wildcard: question mark too few") << false << u"IMG_042.jpg"_qs << u"img_????.*"_qs << false;
    // The emoji is two UTF-16 units, but one "?" has to take both.
    QTest::newRow("wildcard: question mark, wide character") << false << u"\U0001F600.txt"_qs << u"?.txt"_qs << true;
    // The stars take "a", "b" and "c", and the literals between them ignore case.
    QTest::newRow("wildcard: backtracking") << false << u"aXbXc.txt"_qs << u"*x*x*.TXT"_qs << true;
    QTest::newRow("wildcard: star then literal missing") << false << u"abc"_qs << u"*d"_qs << false;
    QTest::newRow("wildcard: accented letters") << false << u"ÉTÉ 2024.png"_qs << u"été*"_qs << true;
    QTest::newRow("wildcard: blanks count") << false << u"a b.txt"_qs << u"a?b*"_qs << true;
    // No "b" exists, so a matcher that retries every split between the stars would practically
    // never finish.
    QTest::newRow("wildcard: many stars") << false << QString(200, u'a') << QString(100, u'*') + u"b"_qs << false;
}

void TestFilter::decides()
{
    QFETCH(bool, isFolder);
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(bool, passes);
    QCOMPARE(passesFilter(isFolder, name, filter), passes);
}

// No application object is created, as the test only calls a plain function on strings.
QTEST_APPLESS_MAIN(TestFilter)
#include "tst_filter.moc"
