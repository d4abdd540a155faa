// The memory of typed lines: what a line read from the sheet keeps for its
// entry, and the names it knows its entries by after a pass or an undo.
#include "core/EditMemory.h"
#include "core/EntryLine.h"
#include "core/RenamePlan.h"

#include <QTest>

namespace {

ListedEntry fileRow(const QString &name, quint64 inode, bool folder = false)
{
    return {.identity = {name.toUtf8(), inode}, .folder = folder, .renamable = true, .name = name};
}

QStringList loadedLines(const std::vector<ListedEntry> &rows, bool hideExtension)
{
    QStringList lines;
    for (const ListedEntry &row : rows)
        lines.append(!row.folder && hideExtension ? nameWithoutExtension(row.name) : row.name);
    return lines;
}

// A load of rows of folder into memory, as the window makes it.
QStringList loadIn(EditMemory &memory, const QString &folder, const std::vector<ListedEntry> &rows, bool hideExtension)
{
    const QStringList loaded = loadedLines(rows, hideExtension);
    const ListedEntries entries(rows);
    QStringList shown = memory.withEdits(folder, entries, loaded, hideExtension);
    memory.setLoaded(entries, loaded, hideExtension);
    return shown;
}

QStringList load(EditMemory &memory, const std::vector<ListedEntry> &rows, bool hideExtension)
{
    return loadIn(memory, QStringLiteral("/f"), rows, hideExtension);
}

void take(EditMemory &memory, const QStringList &sheet)
{
    memory.takeEdits(static_cast<int>(sheet.size()), [&sheet](int line) { return QStringView(sheet.at(line)); });
}

} // namespace

class TestEditMemory : public QObject
{
    Q_OBJECT

private slots:
    // An emptied line asks for no name, whichever way extensions are shown
    // when it is read and when it is loaded again: the next load shows its
    // entry's name, and it is not counted as waiting.
    void emptiedLineAsksNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("hiddenWhenEmptied");
        QTest::addColumn<QString>("typedBefore"); // an edit the emptied line replaces

        QTest::newRow("file, extensions hidden") << "IMG_0005.JPG" << false << true << "";
        QTest::newRow("file, extensions shown") << "IMG_0005.JPG" << false << false << "";
        QTest::newRow("file without extension") << "README" << false << true << "";
        QTest::newRow("folder") << "Day 1" << true << true << "";
        QTest::newRow("an earlier edit let go") << "IMG_0005.JPG" << false << true << "sea";
    }

    void emptiedLineAsksNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(bool, hiddenWhenEmptied);
        QFETCH(QString, typedBefore);
        const std::vector<ListedEntry> rows{fileRow(name, 1, folder), fileRow(QStringLiteral("notes.txt"), 2)};
        EditMemory memory;
        QStringList sheet = load(memory, rows, hiddenWhenEmptied);
        if (!typedBefore.isEmpty()) {
            sheet[0] = typedBefore;
            take(memory, sheet);
            QCOMPARE(memory.pendingCount(), 1);
        }
        sheet[0].clear();
        take(memory, sheet);
        QCOMPARE(memory.pendingCount(), 0);
        for (const bool hidden : {!hiddenWhenEmptied, hiddenWhenEmptied}) {
            QCOMPARE(load(memory, rows, hidden), loadedLines(rows, hidden));
            QCOMPARE(memory.heldBackCount(), 0);
        }
    }

    // A load of another folder forgets every edit, even where that folder's
    // entries have the same names and inode numbers (a copy on another
    // drive): they show neither there nor once the first folder is loaded
    // again, and none is counted as waiting. Reloads of one folder keep
    // them, whether its rows stand where they stood or not.
    void anotherFolderForgetsEdits_data()
    {
        QTest::addColumn<bool>("reordered");
        QTest::newRow("rows in place") << false;
        QTest::newRow("rows reordered") << true;
    }

    void anotherFolderForgetsEdits()
    {
        QFETCH(bool, reordered);
        std::vector<ListedEntry> rows{fileRow(QStringLiteral("a.txt"), 1), fileRow(QStringLiteral("b.txt"), 2),
                                      fileRow(QStringLiteral("c.txt"), 3)};
        for (ListedEntry &row : rows)
            row.listedNs = 1000; // the items' birth times can be told
        const QStringList asLoaded{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        EditMemory memory;
        QStringList sheet = load(memory, rows, true);
        sheet[0] = QStringLiteral("sea");
        sheet[2] = QStringLiteral("sky");
        take(memory, sheet);
        std::vector<ListedEntry> again = rows;
        if (reordered)
            std::reverse(again.begin(), again.end());
        const QStringList kept = load(memory, again, true);
        QCOMPARE(kept,
                 reordered ? QStringList({u"sky"_qs, u"b"_qs, u"sea"_qs})
                           : QStringList({u"sea"_qs, u"b"_qs, u"sky"_qs}));
        QCOMPARE(memory.editedRows(QStringLiteral("/f"), ListedEntries(again)).size(), std::size_t(2));
        QCOMPARE(memory.pendingCount(), 2);
        take(memory, kept);

        QVERIFY(memory.editedRows(QStringLiteral("/g"), ListedEntries(rows)).empty());
        QCOMPARE(loadIn(memory, QStringLiteral("/g"), rows, true), asLoaded);
        QCOMPARE(memory.pendingCount(), 0);
        take(memory, asLoaded);
        QCOMPARE(load(memory, rows, true), asLoaded);
        QCOMPARE(memory.pendingCount(), 0);
        QVERIFY(memory.editedRows(QStringLiteral("/f"), ListedEntries(rows)).empty());
    }

    // An edit that changes an extension is held back from a load that
    // hides extensions; once its entry is filtered out, or an undo gives
    // the entry the name it asks for, it is held back from nothing.
    void heldBackOnlyFromTheLoad()
    {
        const ListedEntry a = fileRow(QStringLiteral("a.txt"), 1);
        const ListedEntry b = fileRow(QStringLiteral("b.pdf"), 2);
        EditMemory memory;
        QStringList sheet = load(memory, {a, b}, false);
        sheet[0] = QStringLiteral("b.jpg");
        take(memory, sheet);
        QCOMPARE(load(memory, {a, b}, true), QStringList({u"a"_qs, u"b"_qs}));
        QCOMPARE(memory.heldBackCount(), 1);
        load(memory, {b}, true);
        QCOMPARE(memory.heldBackCount(), 0);
        QCOMPARE(memory.pendingCount(), 1);

        // Back in the list, held back again; then the entry is renamed
        // back (an undo) to the name its edit asks for while it is out.
        load(memory, {a, b}, true);
        QCOMPARE(memory.heldBackCount(), 1);
        memory.entriesRenamed({{a.identity, {"b.jpg", 1}}});
        load(memory, {b}, true);
        QCOMPARE(memory.pendingCount(), 0);
        QCOMPARE(memory.heldBackCount(), 0);
    }

    // A name that begins with U+FEFF keeps it after a pass and after an
    // undo: the rows name the entries as the list does, and a kept edit
    // that asks for its entry's own name is not counted as waiting.
    void nameWithLeadingBom()
    {
        const QString before = u"\ufeffa.txt"_qs;
        const QString after = u"\ufeffb.txt"_qs;
        EditMemory memory;
        QStringList sheet = load(memory, {fileRow(before, 7)}, true);
        sheet[0] = u"\ufeffb"_qs;
        take(memory, sheet);
        memory.entriesRenamed({{{before.toUtf8(), 7}, {after.toUtf8(), 7}, 0}}, [](int) { return u"\ufeffb"_qs; });
        QCOMPARE(memory.rows()[0].name, after);
        QCOMPARE(memory.pendingCount(), 0);

        // Typed back to the name it had, then the pass undone: the edit
        // follows the entry and asks for the name it now has.
        sheet[0] = u"\ufeffa"_qs;
        take(memory, sheet);
        QCOMPARE(memory.pendingCount(), 1);
        memory.entriesRenamed({{{after.toUtf8(), 7}, {before.toUtf8(), 7}}});
        QCOMPARE(memory.rows()[0].name, before);
        QCOMPARE(memory.pendingCount(), 0);
    }

    // The memory and the plan hold one load's entries: a pass taken in by
    // one must not rename the other's, or the plan would look for the
    // requests of names its entries gave up under the new names.
    void sharedEntriesChangeApart()
    {
        const ListedEntries entries(std::vector<ListedEntry>{fileRow(QStringLiteral("a.txt"), 1)});
        EditMemory memory;
        memory.setLoaded(entries, {QStringLiteral("a")}, true);
        RenamePlan plan;
        plan.setFolder(entries, {}, true);
        QVERIFY(memory.rows().isSharedWith(entries));

        memory.entriesRenamed({{{"a.txt", 1}, {"b.txt", 1}, 0}}, [](int) { return QStringLiteral("b"); });
        QCOMPARE(memory.rows()[0].name, QStringLiteral("b.txt"));
        QCOMPARE(plan.entry(0).name, QStringLiteral("a.txt"));
        QCOMPARE(entries[0].name, QStringLiteral("a.txt"));

        plan.setLines(1, [](int) { return QStringView(u"b"); });
        QCOMPARE(plan.fate(0), LineFate::Rename);
        plan.entriesRenamed({{0, QStringLiteral("b.txt")}}, [](int) { return QStringView(u"b"); });
        QCOMPARE(plan.entry(0).name, QStringLiteral("b.txt"));
        QCOMPARE(plan.fate(0), LineFate::Unchanged);
        QCOMPARE(entries[0].name, QStringLiteral("a.txt"));
    }
};

QTEST_MAIN(TestEditMemory)
#include "tst_editmemory.moc"
