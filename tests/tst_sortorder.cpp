// The list's orders as pure functions: each key in both directions over one
// set of entries, and the EXIF dates the date taken order reads.
#include "core/ExifDateTime.h"
#include "core/SortOrder.h"

#include <QDateTime>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(SortKey)

namespace {

struct Entry
{
    QString name;
    QByteArray raw;
    bool folder = false;
    SortFacts facts;
};

// Folders, a dated photo sharing its date with another, names that differ
// only in case (told apart by their bytes), a name without an extension.
std::vector<Entry> entries()
{
    const auto entry = [](const QString &name, bool folder, qint64 modified, qint64 size, std::optional<qint64> taken) {
        return Entry{name, name.toUtf8(), folder, SortFacts{modified, size, taken}};
    };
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
    return {entry.name, QByteArrayView(entry.raw), entry.folder, &entry.facts};
}

} // namespace

class TestSortOrder : public QObject
{
    Q_OBJECT

private slots:
    void sorts_data();
    void sorts();
    void sortKeyWords();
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
    QTest::newRow("name descending: folders still first")
        << SortKey::Name << true
        << QStringList{u"b folder"_qs,  u"A folder"_qs,  u"X.txt"_qs,    u"x.txt"_qs, u"README"_qs,
                       u"notes.txt"_qs, u"img10.jpg"_qs, u"img9.jpg"_qs, u"a.png"_qs};
    QTest::newRow("modified: folders by their time too, ties by name")
        << SortKey::Modified << false
        << QStringList{u"A folder"_qs,  u"b folder"_qs, u"README"_qs, u"img9.jpg"_qs, u"notes.txt"_qs,
                       u"img10.jpg"_qs, u"a.png"_qs,    u"X.txt"_qs,  u"x.txt"_qs};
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
    QTest::newRow("type: no extension first, then by extension and name")
        << SortKey::Type << false
        << QStringList{u"A folder"_qs, u"b folder"_qs,  u"README"_qs, u"img9.jpg"_qs, u"img10.jpg"_qs,
                       u"a.png"_qs,    u"notes.txt"_qs, u"X.txt"_qs,  u"x.txt"_qs};
    QTest::newRow("type descending") << SortKey::Type << true
                                     << QStringList{u"A folder"_qs, u"b folder"_qs,  u"notes.txt"_qs,
                                                    u"X.txt"_qs,    u"x.txt"_qs,     u"a.png"_qs,
                                                    u"img9.jpg"_qs, u"img10.jpg"_qs, u"README"_qs};
    QTest::newRow("taken: dated first, the others by name")
        << SortKey::Taken << false
        << QStringList{u"A folder"_qs,  u"b folder"_qs, u"a.png"_qs, u"img9.jpg"_qs, u"img10.jpg"_qs,
                       u"notes.txt"_qs, u"README"_qs,   u"X.txt"_qs, u"x.txt"_qs};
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
        std::rotate(input.begin(), input.begin() + 2, input.end());
        if (turn == 1)
            std::reverse(input.begin(), input.end());
        const std::vector<std::uint32_t> indices = sortedIndices(
            input.size(), [&input](std::size_t index) { return subjectOf(input[index]); }, sortOrder);
        QStringList names;
        for (const std::uint32_t index : indices)
            names.append(input[index].name);
        QCOMPARE(names, order);

        // One comparison gives the order the sort gives, both ways round.
        for (std::size_t i = 0; i < indices.size(); ++i) {
            for (std::size_t j = 0; j < indices.size(); ++j) {
                const bool before = sortsBefore(subjectOf(input[indices[i]]), subjectOf(input[indices[j]]), sortOrder);
                QVERIFY2(before == (i < j), qPrintable(order[qsizetype(i)] + u" / "_qs + order[qsizetype(j)]));
            }
        }
    }
}

void TestSortOrder::sortKeyWords()
{
    for (const SortKey key : {SortKey::Name, SortKey::Modified, SortKey::Size, SortKey::Type, SortKey::Taken})
        QCOMPARE(sortKeyFromWord(sortKeyWord(key)), key);
    // A setting written by hand or by a later version falls back, never breaks.
    QCOMPARE(sortKeyFromWord(u"colour"_qs), std::nullopt);
    QCOMPARE(sortKeyFromWord(u"Name"_qs), std::nullopt);
}

void TestSortOrder::readsExifDate_data()
{
    QTest::addColumn<QByteArray>("dateTime");
    QTest::addColumn<QByteArray>("subSeconds");
    QTest::addColumn<QString>("expected"); // ISO 8601 read as UTC; empty: no date

    QTest::newRow("plain") << QByteArray("2021:05:03 14:07:59") << QByteArray() << u"2021-05-03T14:07:59.000"_qs;
    QTest::newRow("tenths") << QByteArray("2021:05:03 14:07:59") << QByteArray("5") << u"2021-05-03T14:07:59.500"_qs;
    QTest::newRow("hundredths") << QByteArray("2021:05:03 14:07:59") << QByteArray("05")
                                << u"2021-05-03T14:07:59.050"_qs;
    QTest::newRow("microseconds cut to milliseconds")
        << QByteArray("2021:05:03 14:07:59") << QByteArray("123456") << u"2021-05-03T14:07:59.123"_qs;
    QTest::newRow("long fraction does not overflow")
        << QByteArray("2021:05:03 14:07:59") << QByteArray("99999999999999999999") << u"2021-05-03T14:07:59.999"_qs;
    QTest::newRow("fraction not digits is left out")
        << QByteArray("2021:05:03 14:07:59") << QByteArray("ab") << u"2021-05-03T14:07:59.000"_qs;
    QTest::newRow("dashes in the date") << QByteArray("2021-05-03 14:07:59") << QByteArray()
                                        << u"2021-05-03T14:07:59.000"_qs;
    QTest::newRow("NUL and blank padding")
        << QByteArray("2021:05:03 14:07:59\0\0 ", 22) << QByteArray(" 5\0", 3) << u"2021-05-03T14:07:59.500"_qs;
    QTest::newRow("all zeros: the camera did not know")
        << QByteArray("0000:00:00 00:00:00") << QByteArray() << QString();
    QTest::newRow("blanks") << QByteArray("    :  :     :  :  ") << QByteArray() << QString();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QString();
    QTest::newRow("no such day") << QByteArray("2021:02:30 10:00:00") << QByteArray() << QString();
    QTest::newRow("no such hour") << QByteArray("2021:05:03 24:00:00") << QByteArray() << QString();
    QTest::newRow("ISO form is not EXIF") << QByteArray("2021:05:03T14:07:59") << QByteArray() << QString();
    QTest::newRow("mixed separators") << QByteArray("2021-05:03 14:07:59") << QByteArray() << QString();
    QTest::newRow("date alone") << QByteArray("2021:05:03") << QByteArray() << QString();
    QTest::newRow("sign in a field") << QByteArray("2021:-5:03 14:07:59") << QByteArray() << QString();
}

void TestSortOrder::readsExifDate()
{
    QFETCH(QByteArray, dateTime);
    QFETCH(QByteArray, subSeconds);
    QFETCH(QString, expected);
    const std::optional<qint64> read = exifDateTimeMs(dateTime, subSeconds);
    if (expected.isEmpty()) {
        QCOMPARE(read, std::nullopt);
        return;
    }
    QDateTime moment = QDateTime::fromString(expected, Qt::ISODateWithMs);
    moment.setTimeSpec(Qt::UTC);
    QVERIFY(read.has_value());
    QCOMPARE(*read, moment.toMSecsSinceEpoch());
}

QTEST_GUILESS_MAIN(TestSortOrder)
#include "tst_sortorder.moc"
