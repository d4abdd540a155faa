// The list's orders as pure functions: each key in both directions over one
// set of entries, and the EXIF dates the date taken order reads.
#include "core/ExifDateTime.h"
#include "core/NameCollation.h"
#include "core/SortOrder.h"

#include <QDateTime>
#include <QTest>

#include <algorithm>

// Lets a SortKey travel through a test table column and come back out of QFETCH.
Q_DECLARE_METATYPE(SortKey)

namespace {

// Owns the name, its bytes and its facts. What is handed to the sort refers to them, so an entry
// has to stay alive and in place while it is being compared.
struct Entry
{
    QString name;
    // The name as bytes, which settle the order of names that are otherwise equal, such as "X.txt"
    // and "x.txt".
    QByteArray raw;
    bool folder = false;
    SortFacts facts;
};

// Folders, a dated photo sharing its date with another, names that differ
// only in case (told apart by their bytes), a name without an extension.
std::vector<Entry> entries()
{
    // The numbers in the table below are, in order, time modified, size and date taken.
    const auto entry = [](const QString &name, bool folder, qint64 modified, qint64 size, std::optional<qint64> taken) {
        return Entry{name, name.toUtf8(), folder, SortFacts{modified, size, taken}};
    };
    // The values tie on purpose: img9.jpg and notes.txt share the time 40, three files share the
    // size 100, and a.png and img9.jpg share the date 1000. Each tie shows whether the order falls
    // back to the name.
    return {
        entry(u"x.txt"_qs, false, 70, 1, std::nullopt),       entry(u"README"_qs, false, 20, 5000, std::nullopt),
        entry(u"img10.jpg"_qs, false, 50, 300, 2000),         entry(u"b folder"_qs, true, 30, 4096, std::nullopt),
        entry(u"notes.txt"_qs, false, 40, 100, std::nullopt), entry(u"a.png"_qs, false, 60, 100, 1000),
        entry(u"X.txt"_qs, false, 70, 1, std::nullopt),       entry(u"img9.jpg"_qs, false, 40, 100, 1000),
        entry(u"A folder"_qs, true, 10, 4096, std::nullopt),
    };
}

SortSubject subjectOf(const Entry &entry)
{
    // Passes a view of the bytes and a pointer to the facts, so the result must not outlive the
    // entry. For the same reason the callers take the entry from their vector by reference.
    return {entry.name, QByteArrayView(entry.raw), entry.folder, &entry.facts};
}

// Whether sorting input gives order, and one comparison gives the order the
// sort gives, both ways round: nothing, or what differs.
QString sortsAs(const std::vector<Entry> &input, const QStringList &order, const SortOrder &sortOrder,
                const NameCollation &collation)
{
    // The sort gives back positions in input and leaves input itself as it was, so the names are
    // looked up through those positions.
    const std::vector<std::uint32_t> indices = sortedIndices(
        input.size(), [&input](std::size_t index) { return subjectOf(input[index]); }, sortOrder, collation);
    QStringList names;
    for (const std::uint32_t index : indices)
        names.append(input[index].name);
    if (names != order)
        return u"sorted as "_qs + names.join(u" | "_qs);
    // Runs over all pairs of the sorted result, both ways round and each entry against itself. For
    // i equal to j the comparison must say false, as a strict order requires.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        for (std::size_t j = 0; j < indices.size(); ++j) {
            const bool before =
                sortsBefore(subjectOf(input[indices[i]]), subjectOf(input[indices[j]]), sortOrder, collation);
            if (before != (i < j))
                return u"compared wrongly: "_qs + order[qsizetype(i)] + u" / "_qs + order[qsizetype(j)];
        }
    }
    // A null string means agreement, so the caller can print anything else as the reason.
    return {};
}

} // namespace

class TestSortOrder : public QObject
{
    Q_OBJECT

private slots:
    void sorts_data();
    void sorts();
    void sortKeyWords();
    void dotFileHasNoType();
    void localeOrder_data();
    void localeOrder();
    void localeOrderKeys();
    void collationLocale_data();
    void collationLocale();
    void readsExifDate_data();
    void readsExifDate();
};

void TestSortOrder::sorts_data()
{
    QTest::addColumn<SortKey>("key");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("name: natural, folders first")
        << SortKey::Name << false
        << QStringList{u"A folder"_qs,  u"b folder"_qs, u"a.png"_qs, u"img9.jpg"_qs, u"img10.jpg"_qs,
                       u"notes.txt"_qs, u"README"_qs,   u"X.txt"_qs, u"x.txt"_qs};
    // Even descending, "X.txt" stays before "x.txt": the tie settled by bytes is not turned round
    // with the names.
    QTest::newRow("name descending: folders still first")
        << SortKey::Name << true
        << QStringList{u"b folder"_qs,  u"A folder"_qs,  u"X.txt"_qs,    u"x.txt"_qs, u"README"_qs,
                       u"notes.txt"_qs, u"img10.jpg"_qs, u"img9.jpg"_qs, u"a.png"_qs};
    // README with time 20 is older than "b folder" with 30 and still comes after it, because
    // folders are set apart before times are compared.
    QTest::newRow("modified: folders by their time too, ties by name")
        << SortKey::Modified << false
        << QStringList{u"A folder"_qs,  u"b folder"_qs, u"README"_qs, u"img9.jpg"_qs, u"notes.txt"_qs,
                       u"img10.jpg"_qs, u"a.png"_qs,    u"X.txt"_qs,  u"x.txt"_qs};
    // img9.jpg and notes.txt share the time 40 and keep their ascending order, so reversing the
    // ascending list would not give this one.
    QTest::newRow("modified descending: ties keep name order")
        << SortKey::Modified << true
        << QStringList{u"b folder"_qs,  u"A folder"_qs, u"X.txt"_qs,     u"x.txt"_qs, u"a.png"_qs,
                       u"img10.jpg"_qs, u"img9.jpg"_qs, u"notes.txt"_qs, u"README"_qs};
    QTest::newRow("size: folders by name")
        << SortKey::Size << false
        << QStringList{u"A folder"_qs, u"b folder"_qs,  u"X.txt"_qs,     u"x.txt"_qs, u"a.png"_qs,
                       u"img9.jpg"_qs, u"notes.txt"_qs, u"img10.jpg"_qs, u"README"_qs};
    QTest::newRow("size descending") << SortKey::Size << true
                                     << QStringList{u"A folder"_qs,  u"b folder"_qs, u"README"_qs,
                                                    u"img10.jpg"_qs, u"a.png"_qs,    u"img9.jpg"_qs,
                                                    u"notes.txt"_qs, u"X.txt"_qs,    u"x.txt"_qs};
    // README has no extension and leads the files; jpg, png and txt follow in that order, with
    // img9 before img10 by number.
    QTest::newRow("type: no extension first, then by extension and name")
        << SortKey::Type << false
        << QStringList{u"A folder"_qs, u"b folder"_qs,  u"README"_qs, u"img9.jpg"_qs, u"img10.jpg"_qs,
                       u"a.png"_qs,    u"notes.txt"_qs, u"X.txt"_qs,  u"x.txt"_qs};
    // The extensions run backwards and README goes last, while names within one extension still
    // ascend.
    QTest::newRow("type descending") << SortKey::Type << true
                                     << QStringList{u"A folder"_qs, u"b folder"_qs,  u"notes.txt"_qs,
                                                    u"X.txt"_qs,    u"x.txt"_qs,     u"a.png"_qs,
                                                    u"img9.jpg"_qs, u"img10.jpg"_qs, u"README"_qs};
    QTest::newRow("taken: dated first, the others by name")
        << SortKey::Taken << false
        << QStringList{u"A folder"_qs,  u"b folder"_qs, u"a.png"_qs, u"img9.jpg"_qs, u"img10.jpg"_qs,
                       u"notes.txt"_qs, u"README"_qs,   u"X.txt"_qs, u"x.txt"_qs};
    // img10.jpg with 2000 now leads the two with 1000, but the files without a date stay at the
    // end instead of moving to the front.
    QTest::newRow("taken descending: undated still last")
        << SortKey::Taken << true
        << QStringList{u"A folder"_qs,  u"b folder"_qs, u"img10.jpg"_qs, u"a.png"_qs, u"img9.jpg"_qs,
                       u"notes.txt"_qs, u"README"_qs,   u"X.txt"_qs,     u"x.txt"_qs};
}

void TestSortOrder::sorts()
{
    QFETCH(SortKey, key);
    QFETCH(bool, descending);
    QFETCH(QStringList, order);
    const SortOrder sortOrder{key, descending};

    // Any order of the input gives the same list: the order is total.
    std::vector<Entry> input = entries();
    for (int turn = 0; turn < 3; ++turn) {
        // The turns add up, since each rotates what the one before left, and the second also
        // reverses it. Tied entries therefore meet in different arrangements, and an order that
        // kept ties as they came would show.
        std::rotate(input.begin(), input.begin() + 2, input.end());
        if (turn == 1)
            std::reverse(input.begin(), input.end());
        const QString wrong = sortsAs(input, order, sortOrder, {});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

void TestSortOrder::sortKeyWords()
{
    // Turns each key into its word and back, so a setting that is written can be read again as the
    // same key.
    for (const SortKey key : {SortKey::Name, SortKey::Modified, SortKey::Size, SortKey::Type, SortKey::Taken})
        QCOMPARE(sortKeyFromWord(sortKeyWord(key)), key);
    // A setting written by hand or by a later version falls back, never breaks.
    QCOMPARE(sortKeyFromWord(u"colour"_qs), std::nullopt);
    // Words are matched with their case, so a capital letter is enough to make one unknown.
    QCOMPARE(sortKeyFromWord(u"Name"_qs), std::nullopt);
}

// A name whose only dot leads it has no extension: by type it stands with
// the names that have none.
void TestSortOrder::dotFileHasNoType()
{
    const std::vector<Entry> input{
        {u"a.profile"_qs, "a.profile", false, {}},
        {u".profile"_qs, ".profile", false, {}},
        {u"b"_qs, "b", false, {}},
    };
    // If ".profile" counted as having the extension "profile", it would come after "b", which has
    // none. Here both have none, and the name decides between them.
    const std::vector<std::uint32_t> indices = sortedIndices(
        input.size(), [&input](std::size_t index) { return subjectOf(input[index]); }, {SortKey::Type, false}, {});
    QStringList names;
    for (const std::uint32_t index : indices)
        names.append(input[index].name);
    QCOMPARE(names, QStringList({u".profile"_qs, u"b"_qs, u"a.profile"_qs}));
}

namespace {

// Names whose order by character code and by a locale's collation differ:
// accented capitals, numbers, letter case, zero padding.
QStringList localeNames()
{
    return {u"README"_qs,
            u"\u00c9t\u00e9 \u00e0 Nice.odt"_qs,
            u"\u00c5NGSTR\u00d6M stra\u00dfe.txt"_qs,
            u"b10.txt"_qs,
            u"b9.txt"_qs,
            u"b07.txt"_qs,
            u"b7.txt"_qs,
            u"Zebra"_qs,
            u"z.txt"_qs,
            u"apple"_qs,
            u"Apple"_qs,
            u"e.txt"_qs};
}

} // namespace

void TestSortOrder::localeOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("order");

    // These two begin with letters outside ASCII, Å at U+00C5 and É at U+00C9, so by code they
    // follow "Zebra" in that order.
    const QString angstrom = u"\u00c5NGSTR\u00d6M stra\u00dfe.txt"_qs;
    const QString ete = u"\u00c9t\u00e9 \u00e0 Nice.odt"_qs;
    // By character code, as every locale sorted before: accented letters
    // after every ASCII one.
    const QStringList byCode{u"Apple"_qs, u"apple"_qs,  u"b7.txt"_qs, u"b07.txt"_qs, u"b9.txt"_qs, u"b10.txt"_qs,
                             u"e.txt"_qs, u"README"_qs, u"z.txt"_qs,  u"Zebra"_qs,   angstrom,     ete};
    QTest::newRow("no locale set") << QString() << byCode;
    QTest::newRow("C") << u"C"_qs << byCode;
    QTest::newRow("POSIX") << u"POSIX"_qs << byCode;
    QTest::newRow("C.UTF-8") << u"C.UTF-8"_qs << byCode;
    QTest::newRow("C.utf8") << u"C.utf8"_qs << byCode;
    // As the desktop sorts: an accented letter beside its base letter,
    // numbers by value, case set aside (the bytes settle "Apple"/"apple").
    const QStringList collated{angstrom,      u"Apple"_qs, u"apple"_qs, u"b7.txt"_qs, u"b07.txt"_qs, u"b9.txt"_qs,
                               u"b10.txt"_qs, u"e.txt"_qs, ete,         u"README"_qs, u"z.txt"_qs,   u"Zebra"_qs};
    // Å sorts as a, and "an" comes before "ap", which puts the first name ahead of "Apple". In the
    // same way the É name falls among the e's, after "e.txt".
    QTest::newRow("German") << u"de_DE.UTF-8"_qs << collated;
    QTest::newRow("German, no codeset") << u"de_DE"_qs << collated;
    QTest::newRow("English (US)") << u"en_US.UTF-8"_qs << collated;
    // The codeset and the modifier after the @ are part of the name but must not change the order.
    QTest::newRow("English (GB) with a modifier") << u"en_GB.utf8@euro"_qs << collated;
    // The locale's own rules: in Swedish Å is a letter of its own after Z.
    QTest::newRow("Swedish") << u"sv_SE.UTF-8"_qs
                             << QStringList{u"Apple"_qs,  u"apple"_qs,   u"b7.txt"_qs, u"b07.txt"_qs,
                                            u"b9.txt"_qs, u"b10.txt"_qs, u"e.txt"_qs,  ete,
                                            u"README"_qs, u"z.txt"_qs,   u"Zebra"_qs,  angstrom};
}

void TestSortOrder::localeOrder()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, order);
    const NameCollation collation(locale);
    // The expected value is derived from the locale's name: empty, starting with C, or POSIX. A
    // locale that quietly fell back to character codes would fail here before its order is looked
    // at.
    QCOMPARE(collation.byCharacterCode(), locale.isEmpty() || locale.startsWith(u'C') || locale == u"POSIX");

    std::vector<Entry> input;
    for (const QString &name : localeNames())
        input.push_back({name, name.toUtf8(), false, {}});
    // A copy orders as the original does; the sort is the same from any start.
    const NameCollation copy = collation;
    for (int turn = 0; turn < 3; ++turn) {
        std::rotate(input.begin(), input.begin() + 5, input.end());
        if (turn == 1)
            std::reverse(input.begin(), input.end());
        // Original and copy take turns on the same input, so use of one that disturbed the other
        // would show in a later turn.
        for (const NameCollation *used : {&collation, &copy}) {
            // The empty braces are the default sort order, which has to mean ascending by name for
            // these lists to match.
            const QString wrong = sortsAs(input, order, {}, *used);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }
}

// The keys of a locale's order against its comparison, over names where
// collation has its odd cases: equal values of other padding, letters that
// fold to several, ignorable and combining characters, lone surrogates,
// runs too long for one length byte.
void TestSortOrder::localeOrderKeys()
{
    // The text starts with the separator, so the first name in the list is the empty one.
    QStringList names =
        u"|a|A|a0|a00|a1|a01|a10|a9|a.|a 1|1|01|001|0|\u00e91|e\u03011|\u00c9|stra\u00dfe|STRASSE|"
        "\ufeffa|a\u0301|\u0663|\u0661\u0660|\ufb00|ff|\u0130x|\u212a1|k1|\u00c5|\u00e5|z"_qs.split(u'|');
    // By value 300 sevens are more than 299 nines although 9 is the larger digit, so the length of
    // a run has to count before its digits. The "n0" name has the same value with one zero of
    // padding.
    names << u"n"_qs + QString(300, u'7') << u"n"_qs + QString(299, u'9') << u"n0"_qs + QString(300, u'7')
          << u"a"_qs + QChar(0xd800) << u"a"_qs + QChar(0xdc00) + u"b"_qs;
    for (const char *locale : {"de_DE.UTF-8", "en_US.UTF-8", "sv_SE.UTF-8"}) {
        const NameCollation collation(QString::fromLatin1(locale));
        // Makes sure that the locale's collation is in use; by character codes the comparison
        // below would test something else.
        QVERIFY(!collation.byCharacterCode());
        QList<QByteArray> keys;
        for (const QString &name : std::as_const(names)) {
            QByteArray key;
            // The key is added to the end of the array given, so each name starts with a fresh
            // one. Keys and names share their index.
            collation.appendOrderKey(name, key);
            keys.append(key);
        }
        // A comparison may return any positive or negative number, so both sides are brought down
        // to -1, 0 or 1 before they are compared.
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        for (qsizetype a = 0; a < names.size(); ++a) {
            for (qsizetype b = 0; b < names.size(); ++b) {
                const int byKey = keys[a] < keys[b] ? -1 : (keys[b] < keys[a] ? 1 : 0);
                // Goes through all pairs, including a name with itself, which must give 0. Sorting
                // by keys and sorting by comparison can stand in for each other only if this holds
                // throughout.
                QCOMPARE(sign(collation.compare(names[a], names[b])), byKey);
                // The same value padded otherwise is never equal: "7" before "07".
                if (names[a] == u"1"_qs && names[b] == u"01"_qs)
                    QCOMPARE(byKey, -1);
            }
        }
    }
}

void TestSortOrder::collationLocale_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcCollate");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("chosen");
    // Where all three are set, LC_ALL wins. An empty string in a row counts as not set and passes
    // the choice on to the next.
    QTest::newRow("LC_ALL over everything")
        << u"sv_SE.UTF-8"_qs << u"de_DE.UTF-8"_qs << u"en_US.UTF-8"_qs << u"sv_SE.UTF-8"_qs;
    QTest::newRow("LC_COLLATE over LANG") << QString() << u"de_DE.UTF-8"_qs << u"C.UTF-8"_qs << u"de_DE.UTF-8"_qs;
    QTest::newRow("LANG alone") << QString() << QString() << u"en_US.UTF-8"_qs << u"en_US.UTF-8"_qs;
    // Yields an empty name, which localeOrder_data() expects to sort by character code.
    QTest::newRow("nothing set") << QString() << QString() << QString() << QString();
}

void TestSortOrder::collationLocale()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcCollate);
    QFETCH(QString, lang);
    QFETCH(QString, chosen);
    // The three values are passed as arguments, so the test depends on no environment of the
    // machine it runs on.
    QCOMPARE(collationLocaleName(lcAll, lcCollate, lang), chosen);
}

void TestSortOrder::readsExifDate_data()
{
    QTest::addColumn<QByteArray>("dateTime");
    QTest::addColumn<QByteArray>("subSeconds");
    QTest::addColumn<QString>("expected"); // ISO 8601 read as UTC; empty: no date

    QTest::newRow("plain") << QByteArray("2021:05:03 14:07:59") << QByteArray() << u"2021-05-03T14:07:59.000"_qs;
    // The digits are what follows the decimal point, not a count of milliseconds: "5" is 500 ms,
    // and "05" in the next row is 50 ms.
    QTest::newRow("tenths") << QByteArray("2021:05:03 14:07:59") << QByteArray("5") << u"2021-05-03T14:07:59.500"_qs;
    QTest::newRow("hundredths") << QByteArray("2021:05:03 14:07:59") << QByteArray("05")
                                << u"2021-05-03T14:07:59.050"_qs;
    // The digits after the third are dropped without rounding, so 123456 gives 123 ms.
    QTest::newRow("microseconds cut to milliseconds")
        << QByteArray("2021:05:03 14:07:59") << QByteArray("123456") << u"2021-05-03T14:07:59.123"_qs;
    // Twenty nines are more than a 64 bit integer can hold, so the value cannot be read as one
    // number first and cut down afterwards.
    QTest::newRow("long fraction does not overflow")
        << QByteArray("2021:05:03 14:07:59") << QByteArray("99999999999999999999") << u"2021-05-03T14:07:59.999"_qs;
    QTest::newRow("fraction not digits is left out")
        << QByteArray("2021:05:03 14:07:59") << QByteArray("ab") << u"2021-05-03T14:07:59.000"_qs;
    QTest::newRow("dashes in the date") << QByteArray("2021-05-03 14:07:59") << QByteArray()
                                        << u"2021-05-03T14:07:59.000"_qs;
    // The lengths are given because the text contains NUL bytes, where a plain C string would end:
    // 19 characters, two NULs and a blank make 22.
    QTest::newRow("NUL and blank padding")
        << QByteArray("2021:05:03 14:07:59\0\0 ", 22) << QByteArray(" 5\0", 3) << u"2021-05-03T14:07:59.500"_qs;
    // A value in the right form can still mean that there is no date, and it must not turn into
    // some very early time that would sort first.
    QTest::newRow("all zeros: the camera did not know")
        << QByteArray("0000:00:00 00:00:00") << QByteArray() << QString();
    QTest::newRow("blanks") << QByteArray("    :  :     :  :  ") << QByteArray() << QString();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QString();
    // The form is right but February has no 30th; the date is rejected instead of rolling over
    // into March.
    QTest::newRow("no such day") << QByteArray("2021:02:30 10:00:00") << QByteArray() << QString();
    QTest::newRow("no such hour") << QByteArray("2021:05:03 24:00:00") << QByteArray() << QString();
    QTest::newRow("ISO form is not EXIF") << QByteArray("2021:05:03T14:07:59") << QByteArray() << QString();
    QTest::newRow("mixed separators") << QByteArray("2021-05:03 14:07:59") << QByteArray() << QString();
    QTest::newRow("date alone") << QByteArray("2021:05:03") << QByteArray() << QString();
    // The text has the usual 19 characters, and a general number parser would take "-5", so the
    // fields have to be checked for digits.
    QTest::newRow("sign in a field") << QByteArray("2021:-5:03 14:07:59") << QByteArray() << QString();
}

void TestSortOrder::readsExifDate()
{
    QFETCH(QByteArray, dateTime);
    QFETCH(QByteArray, subSeconds);
    QFETCH(QString, expected);
    const std::optional<qint64> read = exifDateTimeMs(dateTime, subSeconds);
    // An empty expectation stands for no date, and the function has to say so by returning
    // nothing, not zero.
    if (expected.isEmpty()) {
        QCOMPARE(read, std::nullopt);
        return;
    }
    QDateTime moment = QDateTime::fromString(expected, Qt::ISODateWithMs);
    // The text carries no zone and is first read as local time. Setting the time spec keeps the
    // clock reading and calls it UTC, so the expected value is the same in any time zone.
    moment.setTimeSpec(Qt::UTC);
    // Comes before the value is used, since reading an empty optional is undefined.
    QVERIFY(read.has_value());
    QCOMPARE(*read, moment.toMSecsSinceEpoch());
}

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestSortOrder)
#include "tst_sortorder.moc"
