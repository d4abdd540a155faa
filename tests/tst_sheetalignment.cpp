// Which line stands for which loaded row once lines were added or removed:
// a typed line must stay with the row it was typed for, never move to the
// row it was pushed beside, and a row that cannot be told says so.
#include "core/SheetAlignment.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Splitting an empty QString yields one empty item, which would count as a line; the check makes
// it no lines at all. Empty parts between or beside bars are kept and stand for empty lines.
QStringList split(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(u'|');
}

// The returned function refers to the list and hands out views into its strings, so the list must
// outlive it and stay unchanged while it is used. It does not check the line number.
std::function<QStringView(int)> reader(const QStringList &lines)
{
    return [&lines](int line) { return QStringView(lines[line]); };
}

// The line of each row, "-" where its line went: "0 2 3".
QString rowsText(const SheetAlignment &alignment)
{
    QStringList parts;
    for (const int line : alignment.lineOfRow)
        parts.append(line < 0 ? QStringLiteral("-") : QString::number(line));
    return parts.join(u' ');
}

} // namespace

class TestSheetAlignment : public QObject
{
    Q_OBJECT

private slots:
    void aligns_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("unplaced");

        QTest::newRow("same count: lines pair in order") << "a|b|c"
                                                         << "a|x|y"
                                                         << "0 1 2" << 0;
        QTest::newRow("stray Enter below the first line") << "a|b|c|d"
                                                          << "a||b|c|d"
                                                          << "0 2 3 4" << 0;
        QTest::newRow("empty line above the first") << "a|b|c"
                                                    << "|a|b|c"
                                                    << "1 2 3" << 0;
        QTest::newRow("empty lines at the end") << "a|b"
                                                << "a|b||"
                                                << "0 1" << 0;
        QTest::newRow("stray Enter among typed lines") << "a|b|c|d|e"
                                                       << "a||b|c2|d|e2"
                                                       << "0 2 3 4 5" << 0;
        QTest::newRow("typed line split by Enter at its start") << "a|b|c"
                                                                << "a||b2|c"
                                                                << "0 2 3" << 0;
        QTest::newRow("a line removed: its row asks for nothing") << "a|b|c|d"
                                                                  << "a|c|d"
                                                                  << "0 - 1 2" << 0;
        QTest::newRow("the first line removed") << "a|b|c"
                                                << "b|c"
                                                << "- 0 1" << 0;
        QTest::newRow("a written line added between rows belongs to none") << "a|a|a"
                                                                           << "a|a|a|a"
                                                                           << "0 1 2" << 1;
        QTest::newRow("empty loaded lines stay anchors") << "x||y"
                                                         << "x|||y"
                                                         << "0 1 3" << 0;
        QTest::newRow("typed line beside a removed one cannot be told") << "a|b|c|d"
                                                                        << "a|X|d"
                                                                        << "0 - - 2" << 1;
        QTest::newRow("two typed lines for one row cannot be told") << "a|b|c"
                                                                    << "a|X|Y|c"
                                                                    << "0 - 3" << 2;
        QTest::newRow("whole sheet replaced by fewer typed lines") << "a|b|c"
                                                                   << "X|Y"
                                                                   << "- - -" << 2;
        // Typed lines around anchors in the middle, an empty line added
        // beside two of them: each stays with its own row.
        QTest::newRow("typed lines around two matches") << "n0|n1|n2|n3|n4|n5|n6"
                                                        << "T0|n1||T2|n3|T4||n5|T6"
                                                        << "0 1 3 4 5 7 8" << 0;
        QTest::newRow("typed lines between two matches, empty lines between them") << "a|b|c|d|e"
                                                                                   << "a|X||Y|d|e|"
                                                                                   << "0 1 3 4 5" << 0;
        // Once a row's line went, the row that lost it cannot be told: a
        // typed line could as well be the next row's line, its neighbour a
        // copy. Typed lines are kept aside, unchanged lines stay anchors.
        QTest::newRow("a typed line far from a removed one cannot be told") << "a|b|c|d|e|f"
                                                                            << "a|X|c|d|f"
                                                                            << "0 - 2 3 - 4" << 1;
        QTest::newRow("a copied line beside a typed one, a line removed") << "L0|L1|L2|L3|L4"
                                                                          << "T0|L1|L3|L4"
                                                                          << "- 1 - 2 3" << 1;
        QTest::newRow("a neighbour's name typed over, lines removed on both sides") << "L0|L1|L2|L3|L4|L5|L6|L7|L8|L9"
                                                                                    << "L0|L2|L3|L5|L5|T0|L8|L9"
                                                                                    << "0 - 1 2 - 3 - - 6 7" << 2;
        // A line loaded for two rows tells neither apart.
        QTest::newRow("repeated empty lines of rows that cannot be renamed") << "b||||e||e|"
                                                                             << "T4|||e||e|T0"
                                                                             << "- - - - - - - -" << 4;
        // The empty lines of rows that cannot be renamed may still be theirs:
        // written lines that came would take their place.
        QTest::newRow("empty lines of rows that cannot be renamed are not added ones") << "a|z|||b"
                                                                                       << "a|N|Z||Y|b"
                                                                                       << "0 - - - 5" << 3;
        QTest::newRow("a name shown twice anchors neither row") << "|b|a|a"
                                                                << "||T0|a|"
                                                                << "0 - - -" << 2;
    }

    void aligns()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, lines);
        QFETCH(QString, expected);
        QFETCH(int, unplaced);
        const QStringList sheet = split(lines);
        const SheetAlignment alignment = alignSheet(split(loaded), static_cast<int>(sheet.size()), reader(sheet));
        // placed holds even in the rows where some lines found no row; isWhole() is the stricter
        // test.
        QVERIFY(alignment.placed);
        QCOMPARE(rowsText(alignment), expected);
        QCOMPARE(alignment.unplacedLines, unplaced);
        QCOMPARE(alignment.isWhole(), unplaced == 0);
    }

    // Typed lines anywhere and empty lines added anywhere: every row finds
    // exactly the line it ended on.
    void typedLinesFollowTheirRows()
    {
        QRandomGenerator random(18);
        for (int round = 0; round < 200; ++round) {
            const int rows = 1 + static_cast<int>(random.bounded(60));
            QStringList loaded;
            QStringList sheet;
            // Runs in step with sheet: for each line the row it stands for, or -1 for an added
            // line.
            std::vector<int> rowOfLine;
            for (int row = 0; row < rows; ++row) {
                // Every name is different, so an unchanged line can match just one row.
                loaded.append(QStringLiteral("name%1").arg(row));
                sheet.append(random.bounded(4) == 0 ? QStringLiteral("typed%1").arg(row) : loaded.last());
                rowOfLine.push_back(row);
            }
            const int added = 1 + static_cast<int>(random.bounded(5));
            for (int i = 0; i < added; ++i) {
                // The upper bound is excluded, so the + 1 lets a line also be added at the very
                // end.
                const auto at = static_cast<int>(random.bounded(sheet.size() + 1));
                sheet.insert(at, QString());
                // Must use the same position as the insert into sheet, or all later lines would be
                // checked against the wrong rows.
                rowOfLine.insert(rowOfLine.begin() + at, -1);
            }
            const SheetAlignment alignment = alignSheet(loaded, static_cast<int>(sheet.size()), reader(sheet));
            // Only empty lines were added, so no line with text may be left over.
            QVERIFY(alignment.isWhole());
            for (int line = 0; line < sheet.size(); ++line) {
                if (rowOfLine[static_cast<std::size_t>(line)] >= 0)
                    QCOMPARE(alignment.lineOfRow[static_cast<std::size_t>(rowOfLine[line])], line);
            }
        }
    }

    // A line removed anywhere: no row is handed a line that asks for a name,
    // and while a typed line stands the alignment says it is not whole.
    void removedLineKeepsTypedLinesAside()
    {
        QRandomGenerator random(28);
        for (int round = 0; round < 200; ++round) {
            const int rows = 2 + static_cast<int>(random.bounded(40));
            QStringList loaded;
            QStringList sheet;
            for (int row = 0; row < rows; ++row) {
                loaded.append(QStringLiteral("name%1").arg(row));
                sheet.append(random.bounded(4) == 0 ? QStringLiteral("typed%1").arg(row) : loaded.last());
            }
            const int removed = 1 + static_cast<int>(random.bounded(std::min(3, rows - 1)));
            for (int i = 0; i < removed; ++i)
                sheet.removeAt(static_cast<int>(random.bounded(sheet.size())));
            const bool typed =
                std::any_of(sheet.cbegin(), sheet.cend(), [](const QString &line) { return line.startsWith(u't'); });
            const SheetAlignment alignment = alignSheet(loaded, static_cast<int>(sheet.size()), reader(sheet));
            QCOMPARE(alignment.isWhole(), !typed);
            for (int row = 0; row < rows; ++row) {
                const int line = alignment.lineOfRow[static_cast<std::size_t>(row)];
                if (line >= 0)
                    QCOMPARE(sheet[line], loaded[row]);
            }
        }
    }

    // A sheet whose every line was typed over and then shifted cannot be
    // compared line by line: it says so rather than guess.
    void tooDifferentToCompare()
    {
        QStringList loaded;
        // The leading empty line makes 3001 lines for 3000 rows. With equal counts the lines would
        // simply pair in order, and nothing would need comparing.
        QStringList sheet{QString()};
        for (int row = 0; row < 3000; ++row) {
            loaded.append(QStringLiteral("name%1").arg(row));
            sheet.append(QStringLiteral("typed%1").arg(row));
        }
        const SheetAlignment alignment = alignSheet(loaded, static_cast<int>(sheet.size()), reader(sheet));
        QVERIFY(!alignment.isWhole());
    }
};

QTEST_GUILESS_MAIN(TestSheetAlignment)
#include "tst_sheetalignment.moc"
