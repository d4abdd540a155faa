// A batch of row edits taken in at once must leave a list exactly as the
// same edits made one at a time would: a row moved one place too far puts
// a line beside another entry.
#include "core/RowEdits.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace {

// A batch as the file list makes one for rowCount rows: some rows removed
// from the last up, then some inserted from the first up.
std::vector<RowEdit> randomBatch(QRandomGenerator &random, int rowCount)
{
    std::vector<RowEdit> edits;
    int count = rowCount;
    for (int row = rowCount - 1; row >= 0; --row) {
        if (random.bounded(4) == 0) {
            edits.push_back({row, false});
            --count;
        }
    }
    const int insertions = random.bounded(rowCount + 3);
    int row = 0;
    for (int k = 0; k < insertions; ++k) {
        row += random.bounded(3);
        if (row > count)
            break;
        edits.push_back({row, true});
        ++row;
        ++count;
    }
    return edits;
}

// The edits made one at a time; a list holding only its first rows takes
// an edit only where it falls within it.
QStringList editedInTurn(QStringList rows, const std::vector<RowEdit> &edits, bool heldOnly)
{
    int inserted = 0;
    for (const RowEdit &edit : edits) {
        if (edit.inserted && (!heldOnly || edit.row < rows.size()))
            rows.insert(edit.row, QStringLiteral("new%1").arg(inserted));
        else if (!edit.inserted && edit.row < rows.size())
            rows.removeAt(edit.row);
        if (edit.inserted)
            ++inserted;
    }
    return rows;
}

// The runs made on the list; an inserted row gets the name editedInTurn
// gives the insertion that ends at that row.
QStringList editedByRuns(QStringList rows, const std::vector<HeldRowRun> &runs, const std::vector<int> &rowsIn)
{
    for (const HeldRowRun &run : runs) {
        if (run.inserted) {
            for (int row = run.first; row < run.first + run.count; ++row)
                rows.insert(row,
                            QStringLiteral("new%1").arg(std::find(rowsIn.begin(), rowsIn.end(), row) - rowsIn.begin()));
        } else {
            rows.remove(run.first, run.count);
        }
    }
    return rows;
}

QStringList numbered(int count)
{
    QStringList rows;
    for (int row = 0; row < count; ++row)
        rows.append(QString::number(row));
    return rows;
}

} // namespace

class TestRowEdits : public QObject
{
    Q_OBJECT

private slots:
    // Against the same edits made one at a time, for the whole list and for
    // lists that hold only their first rows (the sheet, the loaded lines).
    void batchEqualsEditsInTurn()
    {
        QRandomGenerator random(20270102);
        for (int round = 0; round < 2000; ++round) {
            const int rowCount = random.bounded(12);
            const QStringList rows = numbered(rowCount);
            const std::vector<RowEdit> edits = randomBatch(random, rowCount);
            const std::optional<std::vector<int>> after = rowsAfterEdits(rows.size(), edits);
            QVERIFY(after.has_value());
            const std::vector<int> rowsIn = insertedRows(edits);
            const auto newRow = [](std::size_t k) { return QStringLiteral("new%1").arg(k); };

            const QStringList whole = editedInTurn(rows, edits, false);
            QCOMPARE(withRowEdits(rows, *after, whole.size(), newRow), whole);
            for (int held = 0; held <= rowCount; ++held) {
                const QStringList expected = editedInTurn(rows.first(held), edits, true);
                const std::size_t count = heldRowsAfterEdits(*after, held);
                QCOMPARE(count, std::size_t(expected.size()));
                QCOMPARE(withRowEdits(rows.first(held), *after, count, newRow), expected);
                QCOMPARE(editedByRuns(rows.first(held), heldRowRuns(edits, held), rowsIn), expected);
            }
        }
    }

    // A batch out of the list's order, or reaching past its rows, changes
    // nothing rather than something else.
    void refusesWhatIsNoBatch_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<bool>>("inserted");

        QTest::newRow("removal below the rows") << 3 << QList<int>{3} << QList<bool>{false};
        QTest::newRow("removals from the top down") << 3 << QList<int>{0, 1} << QList<bool>{false, false};
        QTest::newRow("the same row removed twice") << 3 << QList<int>{1, 1} << QList<bool>{false, false};
        QTest::newRow("removal after an insertion") << 3 << QList<int>{0, 2} << QList<bool>{true, false};
        QTest::newRow("insertions from the bottom up") << 3 << QList<int>{2, 1} << QList<bool>{true, true};
        QTest::newRow("insertion past the end") << 3 << QList<int>{4} << QList<bool>{true};
        QTest::newRow("negative row") << 3 << QList<int>{-1} << QList<bool>{true};
    }

    void refusesWhatIsNoBatch()
    {
        QFETCH(int, rowCount);
        QFETCH(QList<int>, rows);
        QFETCH(QList<bool>, inserted);
        std::vector<RowEdit> edits;
        for (qsizetype k = 0; k < rows.size(); ++k)
            edits.push_back({rows[k], inserted[k]});
        QVERIFY(!rowsAfterEdits(std::size_t(rowCount), edits).has_value());
    }
};

QTEST_APPLESS_MAIN(TestRowEdits)
#include "tst_rowedits.moc"
