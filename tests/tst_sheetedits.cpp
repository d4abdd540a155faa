// What the sheet shows beside an entry is what that entry is renamed to:
// whatever edit put the text there (a paste over the whole sheet among
// them), and whatever reload follows lines added or removed by mistake.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "ui/FileListView.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>

namespace {

struct Window : WindowDriver
{
    explicit Window(const QString &folder)
        : WindowDriver(folder, WithAutoReplace)
    { }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(sheet(), key, modifiers);
    }
};

QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

} // namespace

class TestSheetEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Ctrl+A, Ctrl+V over the whole sheet: the marks, the pending count and
    // the pass all go by the pasted text, never by lines it replaced.
    void pasteOverWholeSheet_data()
    {
        QTest::addColumn<QString>("typedFirst");
        QTest::addColumn<QString>("pasted"); // empty: the sheet as copied before typing
        QTest::addColumn<QString>("pendingAfter");
        QTest::addColumn<QStringList>("namesAfter");

        const QStringList untouched = texts({"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt"});
        const QStringList pasted = texts({"p0.txt", "p1.txt", "p2.txt", "p3.txt", "p4.txt"});
        QTest::newRow("copied sheet pasted back over a typed line")
            << "f0-typed" << QString() << QString() << untouched;
        QTest::newRow("new names over a typed line")
            << "f0-typed" << QStringLiteral("p0\np1\np2\np3\np4") << QStringLiteral("5 to rename") << pasted;
        QTest::newRow("new names with a final break over a typed line")
            << "f0-typed" << QStringLiteral("p0\np1\np2\np3\np4\n") << QStringLiteral("5 to rename") << pasted;
        QTest::newRow("new names over an untouched sheet")
            << QString() << QStringLiteral("p0\np1\np2\np3\np4") << QStringLiteral("5 to rename") << pasted;
        QTest::newRow("names that are no names are refused")
            << "f0-typed"
            << (QStringLiteral("a/b\nq1\nc") + QChar(0) + QStringLiteral("d\nf3\n") + QChar(0xD800) + u'x')
            << QStringLiteral("1 to rename · 3 refused") << texts({"f0.txt", "f2.txt", "f3.txt", "f4.txt", "q1.txt"});
    }

    void pasteOverWholeSheet()
    {
        QFETCH(QString, typedFirst);
        QFETCH(QString, pasted);
        QFETCH(QString, pendingAfter);
        QFETCH(QStringList, namesAfter);
        FolderFixture folder;
        for (const char *name : {"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt"})
            folder.makeFile(QByteArray(name));
        Window window(folder.path());
        QVERIFY(window.showActive());
        window.sheet()->setFocus();
        window.key(Qt::Key_A, Qt::ControlModifier);
        window.key(Qt::Key_C, Qt::ControlModifier);
        if (!typedFirst.isEmpty()) {
            window.typeOver(0, typedFirst);
            QCOMPARE(window.pending(), QStringLiteral("1 to rename"));
        }
        if (!pasted.isEmpty())
            QGuiApplication::clipboard()->setText(pasted);
        window.key(Qt::Key_A, Qt::ControlModifier);
        window.key(Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(window.pending(), pendingAfter);
        window.key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(folder.names(), namesAfter);
        QStringList listed = window.listed();
        listed.sort();
        QCOMPARE(listed, namesAfter);
    }

    // Should the marks ever miss an edit, "Rename !" does not act on them:
    // it decides them afresh and asks for a look first.
    void passChecksTheMarksAgainstTheSheet()
    {
        FolderFixture folder;
        for (const char *name : {"a.txt", "b.txt"})
            folder.makeFile(QByteArray(name));
        Window window(folder.path());
        QVERIFY(window.showActive());
        window.typeOver(0, QStringLiteral("typed"));
        QCOMPARE(window.pending(), QStringLiteral("1 to rename"));
        {
            const QSignalBlocker unheard(window.sheet()->document());
            QTextCursor cursor(window.sheet()->document()->findBlockByNumber(0));
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.insertText(QStringLiteral("a"));
            cursor = QTextCursor(window.sheet()->document()->findBlockByNumber(1));
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.insertText(QStringLiteral("bee"));
        }
        QCOMPARE(window.pending(), QStringLiteral("1 to rename"));

        window.click("btnRename");
        QCOMPARE(folder.names(), texts({"a.txt", "b.txt"}));
        QVERIFY(window.status().startsWith(QStringLiteral("The marks beside the sheet were out of date")));
        QCOMPARE(window.pending(), QStringLiteral("1 to rename"));
        QCOMPARE(window.sheet()->marks()->plan().target(1), QStringLiteral("bee.txt"));
        window.click("btnRename");
        QCOMPARE(folder.names(), texts({"a.txt", "bee.txt"}));
    }

    // A stray Enter, then a reload of the folder: each typed line goes back
    // beside the entry it was typed for, the added line goes, and nothing
    // is renamed to a neighbour's name.
    void strayEnterThenReload_data()
    {
        QTest::addColumn<QString>("reload");
        QTest::newRow("filter typed and cleared") << QStringLiteral("filter");
        QTest::newRow("hidden items shown") << QStringLiteral("hidden");
        QTest::newRow("extensions shown") << QStringLiteral("hide extension");
        QTest::newRow("auto") << QStringLiteral("auto");
    }

    void strayEnterThenReload()
    {
        QFETCH(QString, reload);
        FolderFixture folder;
        for (const char *name : {"IMG_0005.JPG", "IMG_0006.JPG", "IMG_0007.JPG", "notes.txt"})
            folder.makeFile(QByteArray(name), name);
        Window window(folder.path());
        QVERIFY(window.showActive());
        window.sheet()->setFocus();
        window.typeOver(2, QStringLiteral("beach"));
        window.caretToEndOf(0);
        window.key(Qt::Key_Return);
        QCOMPARE(window.lines(), texts({"IMG_0005", "", "IMG_0006", "beach", "notes"}));
        QCOMPARE(window.sheet()->marks()->shiftStart(), 1);

        if (reload == QStringLiteral("filter")) {
            auto *filter = window.find<QLineEdit>("lblFilter");
            QTest::keyClicks(filter, QStringLiteral("I"));
            QTest::keyClick(filter, Qt::Key_Backspace);
        } else if (reload == QStringLiteral("hidden")) {
            window.click("btnHidden");
        } else if (reload == QStringLiteral("hide extension")) {
            window.find<QAction>("HideExtension1")->trigger();
        } else {
            window.click("btnAutoRep");
        }

        const bool extensions = reload == QStringLiteral("hide extension");
        QCOMPARE(window.lines(),
                 extensions ? texts({"IMG_0005.JPG", "IMG_0006.JPG", "beach.JPG", "notes.txt"})
                            : texts({"IMG_0005", "IMG_0006", "beach", "notes"}));
        QCOMPARE(window.sheet()->marks()->shiftStart(), -1);
        QCOMPARE(window.pending(), QStringLiteral("1 to rename"));
        window.click("btnRename");
        QCOMPARE(folder.names(), texts({"IMG_0005.JPG", "IMG_0006.JPG", "beach.JPG", "notes.txt"}));
        QCOMPARE(folder.content(QStringLiteral("beach.JPG")), QByteArray("IMG_0007.JPG"));
    }

    // Where lines were added or removed beside typed ones, which entry a
    // typed line was meant for cannot be told: the reload is refused and
    // says why, the sheet and the filter stay as they were.
    void reloadRefusedWhenLinesCannotBeTold()
    {
        FolderFixture folder;
        for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            folder.makeFile(QByteArray(name));
        Window window(folder.path());
        QVERIFY(window.showActive());
        // Lines b and c selected and typed over as one.
        QTextCursor cursor(window.sheet()->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        window.sheet()->setTextCursor(cursor);
        QTest::keyClicks(window.sheet(), QStringLiteral("X"));
        const QStringList lines = window.lines();
        QCOMPARE(lines, texts({"a", "X", "d"}));

        const auto message = ModalDialog::catchErrorBox(&window.form);
        auto *filter = window.find<QLineEdit>("lblFilter");
        QTest::keyClicks(filter, QStringLiteral("a"));
        QTRY_VERIFY(message->startsWith(QStringLiteral("The sheet has 3 lines for 4 entries")));
        QCOMPARE(filter->text(), QString());
        QCOMPARE(window.lines(), lines);
        QCOMPARE(window.listed(), texts({"a.txt", "b.txt", "c.txt", "d.txt"}));

        // Leaving counts the typed line among the edits not applied.
        const auto asked = ModalDialog::answerBox(&window.form, QStringLiteral("Cancel"));
        QVERIFY(!window.form.close());
        QCOMPARE(*asked, QStringLiteral("1 edited name is not applied yet."));
    }

    // "Rename Anyway" over a shifted sheet, then Undo: the files get their
    // names back and the lines pushed beside other entries do not stay as
    // their edits.
    void undoAfterRenameAnyway()
    {
        FolderFixture folder;
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            folder.makeFile(QByteArray(name));
        Window window(folder.path());
        QVERIFY(window.showActive());
        window.sheet()->setFocus();
        window.typeOver(0, QStringLiteral("x"));
        window.key(Qt::Key_Return);
        QCOMPARE(window.lines(), texts({"x", "", "b", "c"}));
        const auto asked = ModalDialog::answerBox(&window.form, QStringLiteral("Rename Anyway"));
        window.click("btnRename");
        QVERIFY(asked->startsWith(QStringLiteral("The sheet has 4 lines for 3 entries")));
        QCOMPARE(folder.names(), texts({"b.txt", "c.txt", "x.txt"}));

        window.click("btnUndoRename");
        QCOMPARE(folder.names(), texts({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(window.lines(), texts({"a", "b", "c"}));
        QCOMPARE(window.pending(), QString());
        window.click("btnRename");
        QCOMPARE(folder.names(), texts({"a.txt", "b.txt", "c.txt"}));
    }
};

QTEST_MAIN(TestSheetEdits)
#include "tst_sheetedits.moc"
