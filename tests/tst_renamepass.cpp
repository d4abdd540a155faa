// The rename pass through the real window: each line renames the entry it
// faces, and only where it asks for another name.
#include "FolderFixture.h"

#include "core/RenameReport.h"
#include "ui/ErrorBox.h"
#include "ui/NameSheet.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace {

// Makes "name" as a file and "name/" as a folder.
void makeEntries(const FolderFixture &folder, const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (entry.endsWith(u'/'))
            folder.makeFolder(entry.chopped(1));
        else
            folder.makeFile(entry, entry.toUtf8());
    }
}

struct Window
{
    explicit Window(const QString &folder) : form(folder) { }

    NameSheet *sheet() { return form.findChild<NameSheet *>(QStringLiteral("RichEdit1")); }
    QString status() { return form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage(); }
    QStringList lines() { return sheet()->lines(); }
    // Rewrites the sheet as the user would, as one edit.
    void type(const QStringList &lines) { sheet()->replaceLines(lines); }
    void rename() { QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("btnRename")), Qt::LeftButton); }

    MainWindow form;
};

} // namespace

class TestRenamePass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void load()
    {
        FolderFixture folder;
        makeEntries(folder, {QStringLiteral("report.final.pdf"), QStringLiteral("README"), QStringLiteral(".profile"),
                             QStringLiteral("photos.2020/"), QString::fromUtf8("Αθήνα 東京.jpg"), QStringLiteral("b10.jpg"),
                             QStringLiteral("b9.jpg")});
        Window window(folder.path());
        QCOMPARE(window.lines(), QStringList({QStringLiteral("photos.2020"), QStringLiteral("b9"), QStringLiteral("b10"),
                                              QStringLiteral("README"), QStringLiteral("report.final"),
                                              QString::fromUtf8("Αθήνα 東京")}));
        QVERIFY(window.status().isEmpty());
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("No Files Renamed"));
    }

    void pass_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("status");

        const auto list = [](std::initializer_list<const char *> names) {
            QStringList result;
            for (const char *name : names)
                result.append(QString::fromUtf8(name));
            return result;
        };
        QTest::newRow("empty sheet") << list({"a.txt"}) << QStringList() << list({"a.txt"}) << "No Files Renamed";
        QTest::newRow("more lines than entries") << list({"a.txt"}) << list({"b", "c"}) << list({"b.txt"})
                                                 << "1 Files Renamed";
        QTest::newRow("fewer lines than entries") << list({"a.txt", "b.txt"}) << list({"x"}) << list({"b.txt", "x.txt"})
                                                  << "1 Files Renamed";
        QTest::newRow("case only") << list({"photo.jpg"}) << list({"Photo"}) << list({"Photo.jpg"}) << "1 Files Renamed";
        QTest::newRow("extension back, typed one doubles") << list({"a.txt", "c.txt"}) << list({"b", "d.txt"})
                                                           << list({"b.txt", "d.txt.txt"}) << "2 Files Renamed";
        QTest::newRow("last extension only") << list({"archive.tar.gz"}) << list({"backup.tar"}) << list({"backup.tar.gz"})
                                             << "1 Files Renamed";
        QTest::newRow("no extension") << list({"README"}) << list({"READ"}) << list({"READ"}) << "1 Files Renamed";
        QTest::newRow("folder gets no extension") << list({"photos.2020/"}) << list({"photos 2021"})
                                                  << list({"photos 2021"}) << "1 Files Renamed";
        QTest::newRow("emptied file line: extension alone") << list({"a.txt"}) << list({""}) << list({".txt"})
                                                            << "1 Files Renamed";
        QTest::newRow("emptied folder line fails") << list({"f/"}) << list({""}) << list({"f"}) << QStringLiteral("No Files Renamed \u00b7 1 failed (hover the marked lines)");
        QTest::newRow("two lines ask one name") << list({"a.txt", "b.txt"}) << list({"c", "c"}) << list({"b.txt", "c.txt"})
                                                << QStringLiteral("1 Files Renamed \u00b7 1 failed (hover the marked lines)");
        QTest::newRow("swap: neither renamed") << list({"a", "b"}) << list({"b", "a"}) << list({"a", "b"})
                                               << QStringLiteral("No Files Renamed \u00b7 2 failed (hover the marked lines)");
        QTest::newRow("chain: first fails, second goes") << list({"x1", "x2"}) << list({"x2", "x3"}) << list({"x1", "x3"})
                                                         << QStringLiteral("1 Files Renamed \u00b7 1 failed (hover the marked lines)");
        QTest::newRow("deleted line shifts the rest") << list({"a", "b", "c"}) << list({"b", "c"}) << list({"a", "b", "c"})
                                                      << QStringLiteral("No Files Renamed \u00b7 2 failed (hover the marked lines)");
        QTest::newRow("line with a slash") << list({"a.txt", "sub/"}) << list({"sub", "../escape"})
                                           << list({"a.txt", "sub"}) << QStringLiteral("No Files Renamed \u00b7 1 failed (hover the marked lines)");
        QTest::newRow("line of dots") << list({"a", "b.txt"}) << list({"..", "."}) << list({"a", "..txt"})
                                      << QStringLiteral("1 Files Renamed \u00b7 1 failed (hover the marked lines)"); // "." + ".txt" is an ordinary dot-file name
    }

    void pass()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, after);
        QFETCH(QString, status);
        FolderFixture folder;
        makeEntries(folder, entries);
        Window window(folder.path());
        window.type(lines);
        window.rename();
        QCOMPARE(window.status(), status);
        // Every failed line says why.
        for (const RenameReport::Failure &failure : window.form.lastRenameReport().failures())
            QVERIFY2(!failure.reason.isEmpty(), qPrintable(QString::number(failure.line)));
        QStringList onDisk = folder.names();
        after.sort();
        QCOMPARE(onDisk, after);
        // The sheet keeps what was typed; renamed files keep their contents.
        QCOMPARE(window.lines(), lines);
        for (const QString &entry : entries) {
            if (!entry.endsWith(u'/') && folder.names().contains(entry))
                QCOMPARE(folder.content(entry), entry.toUtf8());
        }
    }

    // Names that cannot stand as one line get an empty line, and the lines
    // after them stay beside their entries.
    void unrenamableEntries()
    {
        FolderFixture folder;
        folder.makeFile(QByteArray("a.txt"));
        folder.makeFile(QByteArray("b\nnewline.txt"));
        folder.makeFile(QByteArray("c\xe2\x80\xa8" "separator.txt"));
        folder.makeFile(QByteArray("d\xff" "latin.txt"));
        folder.makeFile(QByteArray("e.txt"));
        Window window(folder.path());
        QCOMPARE(window.lines(), QStringList({QStringLiteral("a"), QString(), QString(), QString(), QStringLiteral("e")}));

        window.type({QStringLiteral("x"), QStringLiteral("typed"), QStringLiteral("typed2"), QStringLiteral("typed3"),
                     QStringLiteral("y")});
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("2 Files Renamed \u00b7 3 failed (hover the marked lines)"));
        const std::vector<QByteArray> expected{QByteArray("b\nnewline.txt"), QByteArray("c\xe2\x80\xa8" "separator.txt"),
                                               QByteArray("d\xff" "latin.txt"), QByteArray("x.txt"), QByteArray("y.txt")};
        QCOMPARE(folder.rawNames(), expected);
    }

    // A folder whose names do not fit in the sheet is shown in part: no line
    // is cut, and the entries without a line keep their names.
    void sheetShownInPart()
    {
        FolderFixture folder;
        const int files = 4300; // 4300 lines of 246 characters and a break pass 1,048,576
        for (int i = 0; i < files; ++i)
            folder.makeFile(QStringLiteral("%1%2.txt").arg(i, 4, 10, QLatin1Char('0')).arg(QString(242, u'x')));
        Window window(folder.path());
        const QStringList lines = window.lines();
        QCOMPARE(lines.size(), 1048576 / 248);
        QVERIFY(std::all_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.size() == 246; }));
        QVERIFY(window.status().contains(QStringLiteral("4228")));
        QVERIFY(window.status().contains(QStringLiteral("4300")));

        QStringList edited = lines;
        edited.last() = QStringLiteral("last");
        window.type(edited);
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        QVERIFY(folder.names().contains(QStringLiteral("last.txt")));
        QCOMPARE(folder.names().size(), files);
    }

    // Files that appear or change outside after the load never receive a
    // line meant for another entry, and unapplied edits are kept.
    void folderChangedOutside()
    {
        FolderFixture folder;
        makeEntries(folder, {QStringLiteral("a.txt"), QStringLiteral("c.txt"), QStringLiteral("e.txt")});
        Window window(folder.path());
        window.type({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        folder.makeFile(QStringLiteral("b.txt"), "newcomer");
        QVERIFY(QDir(folder.path()).remove(QStringLiteral("e.txt")));

        // The list notices the change; the edited sheet stays as typed.
        QTRY_VERIFY_WITH_TIMEOUT(!window.status().isEmpty(), 5000);
        QCOMPARE(window.lines(), QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));

        window.rename();
        QCOMPARE(window.status(), QStringLiteral("2 Files Renamed \u00b7 1 failed (hover the marked lines)"));
        QCOMPARE(window.form.lastRenameReport().failureAt(2), QStringLiteral("The item is no longer in the folder"));
        QCOMPARE(folder.names(), QStringList({QStringLiteral("b.txt"), QStringLiteral("x.txt"), QStringLiteral("y.txt")}));
        QCOMPARE(folder.content(QStringLiteral("b.txt")), QByteArray("newcomer"));

        // Reloading the sheet alone does not bring the list up to date;
        // Refresh reads the folder again.
        QAction *hideExtension = window.form.findChild<QAction *>(QStringLiteral("HideExtension1"));
        hideExtension->trigger();
        hideExtension->trigger();
        QCOMPARE(window.lines(), QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("e")}));
        window.form.findChild<QAction *>(QStringLiteral("Refresh1"))->trigger();
        QCOMPARE(window.lines(), QStringList({QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("y")}));
    }

    // Without edits, the sheet simply follows the folder.
    void untouchedSheetFollowsFolder()
    {
        FolderFixture folder;
        makeEntries(folder, {QStringLiteral("a.txt"), QStringLiteral("c.txt")});
        Window window(folder.path());
        folder.makeFile(QStringLiteral("b.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(window.lines(), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
                                  5000);
    }

    // A folder removed while it is shown leaves the list as it was and says so.
    void folderRemovedOutside()
    {
        FolderFixture outer;
        outer.makeFolder(QStringLiteral("shown"));
        const QString shown = outer.path() + QStringLiteral("/shown");
        { QFile file(shown + QStringLiteral("/a.txt")); QVERIFY(file.open(QIODevice::WriteOnly)); }
        Window window(shown);
        QVERIFY(QDir(shown).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(window.status().startsWith(QStringLiteral("The folder can no longer be read")), 5000);
        QCOMPARE(window.lines(), QStringList{QStringLiteral("a")});
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("No Files Renamed"));
    }

    // The pass's own renames are no outside change: the list keeps its
    // order and the sheet stays as typed.
    void ownRenamesAreNoChange()
    {
        FolderFixture folder;
        makeEntries(folder, {QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        Window window(folder.path());
        window.type({QStringLiteral("z"), QStringLiteral("b")});
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        QTest::qWait(800);
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        QCOMPARE(window.lines(), QStringList({QStringLiteral("z"), QStringLiteral("b")}));
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("No Files Renamed"));
    }

    // The whole road as a user takes it: path box, one edited line, the button.
    void userRenamesThroughTheWindow()
    {
        FolderFixture start;
        FolderFixture folder;
        makeEntries(folder, {QStringLiteral("IMG_0001.jpg"), QStringLiteral("IMG_0002.jpg"), QStringLiteral("notes.txt")});
        Window window(start.path());
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));

        QLineEdit *pathBox = window.form.findChild<QComboBox *>(QStringLiteral("VEC"))->lineEdit();
        pathBox->selectAll();
        QTest::keyClicks(pathBox, folder.path());
        QTest::keyClick(pathBox, Qt::Key_Return);
        QCOMPARE(window.lines(), QStringList({QStringLiteral("IMG_0001"), QStringLiteral("IMG_0002"), QStringLiteral("notes")}));

        NameSheet *sheet = window.sheet();
        sheet->setFocus();
        QTextCursor cursor(sheet->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        sheet->setTextCursor(cursor);
        QTest::keyClicks(sheet, QStringLiteral("beach"));
        window.rename();

        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        QCOMPARE(folder.names(), QStringList({QStringLiteral("IMG_0001.jpg"), QStringLiteral("beach.jpg"), QStringLiteral("notes.txt")}));
    }

    // The rename pass reads the sheet in one go; it must see the same lines
    // as reading block by block, whatever characters the lines hold.
    void snapshotMatchesBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("loaded sheet") << "a\nb\n";
        QTest::newRow("no final break") << "a\nb";
        QTest::newRow("empty lines") << "\n\nc\n\n";
        QTest::newRow("line separator inside a line") << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b\nc\n");
        QTest::newRow("paragraph separator typed") << QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b\n");
        QTest::newRow("frame markers typed") << QStringLiteral("a") + QChar(0xfdd0) + QStringLiteral("b") + QChar(0xfdd1)
                                                    + QStringLiteral("c\n");
    }

    void snapshotMatchesBlocks()
    {
        QFETCH(QString, text);
        LineTextEdit editor;
        editor.setPlainText(QStringLiteral("old\n"));
        QTextCursor cursor(editor.document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
        const SheetSnapshot snapshot(&editor);
        QStringList read;
        for (int line = 0; line < snapshot.count(); ++line)
            read.append(snapshot.at(line).toString());
        QCOMPARE(read, editor.lines());
    }

    // A failure ends its command and shows the error box; the program goes on.
    void failureShowsErrorBox()
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        showErrorBox(nullptr, QStringLiteral("'abc' is not a valid integer value"));
        QCOMPARE(title, QStringLiteral("Quillet"));
        QCOMPARE(text, QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    void pathBoxRefusesMissingFolder()
    {
        FolderFixture folder;
        makeEntries(folder, {QStringLiteral("a.txt")});
        Window window(folder.path());
        QLineEdit *pathBox = window.form.findChild<QComboBox *>(QStringLiteral("VEC"))->lineEdit();
        pathBox->selectAll();
        QTest::keyClicks(pathBox, folder.path() + QStringLiteral("/missing"));
        QTest::keyClick(pathBox, Qt::Key_Return);
        QVERIFY(window.status().startsWith(QStringLiteral("Cannot open")));
        QCOMPARE(pathBox->text(), QDir::cleanPath(folder.path()));
        QCOMPARE(window.lines(), QStringList{QStringLiteral("a")});
    }
};

QTEST_MAIN(TestRenamePass)
#include "tst_renamepass.moc"
