// The rename pass through the real window: each line renames the entry it
// faces, and only where it asks for another name.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "OrdinaryUser.h"
#include "WindowDriver.h"

#include "core/LineModel.h"
#include "core/RenameReport.h"
#include "ui/ErrorBox.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

struct Window : WindowDriver
{
    explicit Window(const QString &folder)
        : WindowDriver(folder)
    { }

    std::optional<QString> failureAt(int line) { return form.lastRenameReport().failureAt(line); }
    // Clicks "Rename !"; should the sheet's line count have changed since
    // the load, the question that follows is answered with answer.
    void rename(const char *answer = "btnRenameAnyway")
    {
        ModalDialog::ifShown(&form, [answer](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (box != nullptr && box->objectName() == u"LineCountQuestion")
                box->findChild<QPushButton *>(QLatin1String(answer))->click();
        });
        click("btnRename");
    }
};

} // namespace

class TestRenamePass : public QObject
{
    Q_OBJECT

private slots:
    // Test mode sends the QStandardPaths locations to separate test directories, so the user's own
    // settings and data stay out of the run. It has to be on before the first window is built.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void load()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("report.final.pdf"), QStringLiteral("README"), QStringLiteral(".profile"),
                            QStringLiteral("photos.2020/"), QString::fromUtf8("Αθήνα 東京.jpg"),
                            QStringLiteral("b10.jpg"), QStringLiteral("b9.jpg")});
        Window window(folder.path());
        QCOMPARE(
            window.lines(),
            QStringList({QStringLiteral("photos.2020"), QStringLiteral("b9"), QStringLiteral("b10"),
                         QStringLiteral("README"), QStringLiteral("report.final"), QString::fromUtf8("Αθήνα 東京")}));
        QVERIFY(window.status().isEmpty());
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("No Files Renamed"));
    }

    // In each row, entries go on disk, lines replace the whole sheet, after holds the names
    // expected on disk and status the exact status text. Lines meet entries in the order the
    // window lists them, folders first, which need not be the order of the row.
    void pass_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("status");

        // Takes plain literals and decodes them as UTF-8, so the rows stay short. Names that need
        // a special code unit are built as a QStringList by hand instead.
        const auto list = [](std::initializer_list<const char *> names) {
            QStringList result;
            for (const char *name : names)
                result.append(QString::fromUtf8(name));
            return result;
        };
        // With no lines left, the count differs from the load; rename() answers the question with
        // its default button and the pass still has nothing to apply.
        QTest::newRow("empty sheet") << list({"a.txt"}) << QStringList() << list({"a.txt"}) << "No Files Renamed";
        // The line "c" faces no entry. It is passed over and does not count as a failure.
        QTest::newRow("more lines than entries")
            << list({"a.txt"}) << list({"b", "c"}) << list({"b.txt"}) << "1 Files Renamed";
        // "x" faces a.txt, the first entry. b.txt has no line, so it keeps its name.
        QTest::newRow("fewer lines than entries")
            << list({"a.txt", "b.txt"}) << list({"x"}) << list({"b.txt", "x.txt"}) << "1 Files Renamed";
        // The names differ in case alone, and that must count as a different name.
        QTest::newRow("case only") << list({"photo.jpg"}) << list({"Photo"}) << list({"Photo.jpg"})
                                   << "1 Files Renamed";
        // The sheet shows names without their extension and the pass puts it back: "b" becomes
        // b.txt. An extension typed by hand is taken as part of the name, so "d.txt" facing c.txt
        // becomes d.txt.txt.
        QTest::newRow("extension back, typed one doubles")
            << list({"a.txt", "c.txt"}) << list({"b", "d.txt"}) << list({"b.txt", "d.txt.txt"}) << "2 Files Renamed";
        // Only ".gz" is split off and put back. The ".tar" belongs to the line, so it has to be
        // typed to stay.
        QTest::newRow("last extension only")
            << list({"archive.tar.gz"}) << list({"backup.tar"}) << list({"backup.tar.gz"}) << "1 Files Renamed";
        QTest::newRow("no extension") << list({"README"}) << list({"READ"}) << list({"READ"}) << "1 Files Renamed";
        // A folder's line holds its whole name, so ".2020" is not treated as an extension and does
        // not return after the edit.
        QTest::newRow("folder gets no extension")
            << list({"photos.2020/"}) << list({"photos 2021"}) << list({"photos 2021"}) << "1 Files Renamed";
        // An emptied line leaves its entry alone: the extension alone
        // would make a hidden file of it.
        QTest::newRow("emptied file line: kept")
            << list({"a.txt"}) << list({""}) << list({"a.txt"}) << "No Files Renamed";
        // A folder has no extension to add, so the emptied line would ask for an empty name; it is
        // skipped without a failure.
        QTest::newRow("emptied folder line: kept") << list({"f/"}) << list({""}) << list({"f"}) << "No Files Renamed";
        // Both lines lead to c.txt. Neither wins by coming first: both are refused and both count
        // as failed.
        QTest::newRow("two lines ask one name: neither renamed")
            << list({"a.txt", "b.txt"}) << list({"c", "c"}) << list({"a.txt", "b.txt"})
            << QStringLiteral("No Files Renamed \u00b7 2 failed (hover the marked lines)");
        // When a asks for "b", that name is still taken, and the same holds the other way round.
        // The pass does not go through a temporary name to make a swap work.
        QTest::newRow("swap: neither renamed")
            << list({"a", "b"}) << list({"b", "a"}) << list({"a", "b"})
            << QStringLiteral("No Files Renamed \u00b7 2 failed (hover the marked lines)");
        // x1 is tried while x2 still exists and fails; then x2 moves to x3. The pass does not go
        // back to x1 although its name is free by then, and the first failure does not stop the
        // second line.
        QTest::newRow("chain: first fails, second goes")
            << list({"x1", "x2"}) << list({"x2", "x3"}) << list({"x1", "x3"})
            << QStringLiteral("1 Files Renamed \u00b7 1 failed (hover the marked lines)");
        // Without the line "a", entry a is asked to become "b" and b to become "c", both still
        // taken. Entry c faces no line. The refusals keep a slipped line from shifting names
        // through the folder.
        QTest::newRow("deleted line shifts the rest")
            << list({"a", "b", "c"}) << list({"b", "c"}) << list({"a", "b", "c"})
            << QStringLiteral("No Files Renamed \u00b7 2 failed (hover the marked lines)");
        // The folder is listed first, so "sub" faces sub and changes nothing, while "../escape"
        // faces a.txt. A slash would make a path of the name and move the file out of the folder,
        // so that line fails.
        QTest::newRow("line with a slash")
            << list({"a.txt", "sub/"}) << list({"sub", "../escape"}) << list({"a.txt", "sub"})
            << QStringLiteral("No Files Renamed \u00b7 1 failed (hover the marked lines)");
        // Entry a has no extension, so ".." stays as it is, the name of the parent directory, and
        // is refused.
        QTest::newRow("line of dots")
            << list({"a", "b.txt"}) << list({"..", "."}) << list({"a", "..txt"})
            << QStringLiteral("1 Files Renamed \u00b7 1 failed (hover the marked lines)"); // "." + ".txt" is an
                                                                                           // ordinary dot-file name
        // Pasted text can hold half a surrogate pair; on disk it would become "?".
        QTest::newRow("lone surrogate refused")
            << list({"a.txt"}) << QStringList{QStringLiteral("x") + QChar(0xdc28)} << list({"a.txt"})
            << QStringLiteral("No Files Renamed \u00b7 1 failed (hover the marked lines)");
        // The old and new names look alike but differ by the leading U+FEFF, so this has to count
        // as a rename. Had the character been dropped on the way to the comparison, the status
        // would say that nothing was renamed.
        QTest::newRow("name starting with U+FEFF") << QStringList{QChar(0xfeff) + QStringLiteral("notes.txt")}
                                                   << list({"notes"}) << list({"notes.txt"}) << "1 Files Renamed";
    }

    void pass()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, after);
        QFETCH(QString, status);
        FolderFixture folder;
        folder.makeEntries(entries);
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
        // The sheet keeps what was typed, but an emptied line shows the name
        // its entry kept; renamed files keep their contents.
        QStringList shown = lines;
        for (qsizetype line = 0; line < shown.size() && shown.size() == entries.size(); ++line) {
            const QString &entry = entries[line];
            if (shown[line].isEmpty())
                shown[line] = entry.endsWith(u'/') ? entry.chopped(1) : QFileInfo(entry).completeBaseName();
        }
        QCOMPARE(window.lines(), shown);
        for (const QString &entry : entries) {
            if (!entry.endsWith(u'/') && folder.names().contains(entry))
                QCOMPARE(folder.content(entry), entry.toUtf8());
        }
    }

    // Under Hide Extension a hidden file whose only dot leads its name
    // shows that whole name, and its line is the whole new name: it was an
    // empty line, and "renamed" gave "renamed.config_test".
    void dotFileUnderHideExtension()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral(".config_test"), QStringLiteral(".notes.txt"), QStringLiteral("a.txt")});
        Window window(folder.path());
        window.click("btnHidden");
        QTRY_COMPARE(window.listed().size(), 3);
        const int dotFile = window.rowOf(QStringLiteral(".config_test"));
        const int withExtension = window.rowOf(QStringLiteral(".notes.txt"));
        QCOMPARE(window.lines().value(dotFile), QStringLiteral(".config_test"));
        QCOMPARE(window.lines().value(withExtension), QStringLiteral(".notes"));

        window.typeOver(dotFile, QStringLiteral("renamed"));
        window.typeOver(withExtension, QStringLiteral(".todo"));
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("2 Files Renamed"));
        QCOMPARE(folder.names(),
                 QStringList({QStringLiteral(".todo.txt"), QStringLiteral("a.txt"), QStringLiteral("renamed")}));
        QCOMPARE(folder.content(QStringLiteral("renamed")), QByteArray(".config_test"));

        // Emptied, the line asks for nothing and shows the name again: never
        // a bare extension nor an empty name.
        window.writeLine(window.rowOf(QStringLiteral("renamed")), QString());
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("No Files Renamed"));
        QCOMPARE(folder.names(),
                 QStringList({QStringLiteral(".todo.txt"), QStringLiteral("a.txt"), QStringLiteral("renamed")}));
    }

    // Names that cannot stand as one line get an empty line, and the lines
    // after them stay beside their entries.
    void unrenamableEntries()
    {
        // The names are given as raw bytes because one of them is not valid UTF-8 and would not
        // survive a trip through QString.
        FolderFixture folder;
        folder.makeFile(QByteArray("a.txt"));
        // A newline in the name would split it over two lines of the sheet and push the entries
        // below out of step.
        folder.makeFile(QByteArray("b\nnewline.txt"));
        // The three bytes are U+2028, the line separator, which an editor shows as a break
        // although it is not a newline.
        folder.makeFile(QByteArray("c\xe2\x80\xa8"
                                   "separator.txt"));
        // The byte 0xff does not occur in valid UTF-8, so this name has no exact text that a line
        // could show.
        folder.makeFile(QByteArray("d\xff"
                                   "latin.txt"));
        folder.makeFile(QByteArray("e.txt"));
        Window window(folder.path());
        QCOMPARE(window.lines(),
                 QStringList({QStringLiteral("a"), QString(), QString(), QString(), QStringLiteral("e")}));

        // Text typed beside the three unrenamable entries must end as a failure, not be applied or
        // dropped silently. The first and last lines show that the entries around them are still
        // renamed.
        window.type({QStringLiteral("x"), QStringLiteral("typed"), QStringLiteral("typed2"), QStringLiteral("typed3"),
                     QStringLiteral("y")});
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("2 Files Renamed \u00b7 3 failed (hover the marked lines)"));
        // The comparison is made on bytes, so even a change in how the odd names are encoded would
        // show up.
        const std::vector<QByteArray> expected{QByteArray("b\nnewline.txt"),
                                               QByteArray("c\xe2\x80\xa8"
                                                          "separator.txt"),
                                               QByteArray("d\xff"
                                                          "latin.txt"),
                                               QByteArray("x.txt"), QByteArray("y.txt")};
        QCOMPARE(folder.rawNames(), expected);
    }

    // A folder whose names take more than 1,048,576 characters is shown
    // whole: every entry has its line, and the last one is renamed by what
    // is typed beside it.
    void sheetHoldsEveryName()
    {
        FolderFixture folder;
        const int files = 50000; // 50,000 lines of 20 characters and a break pass 1,048,576
        const QStringList names = numbered(files, QStringLiteral("IMG_20240101_1%1.jpg"), 6);
        QVERIFY(folder.makeEmptyFiles(names));
        Window window(folder.path());
        const QStringList lines = window.lines();
        QCOMPARE(lines.size(), files);
        QVERIFY(sheetCharCount(lines) > 1048576);
        for (int line = 0; line < files; ++line)
            QCOMPARE(lines[line], names[line].chopped(4));
        QCOMPARE(window.status(), QString());

        window.typeOver(files - 1, QStringLiteral("last"));
        QCOMPARE(window.lines().last(), QStringLiteral("last"));
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        const QStringList after = folder.names();
        QCOMPARE(after.size(), files);
        QVERIFY(after.contains(QStringLiteral("last.jpg")));
        QVERIFY(!after.contains(names.last()));
        QCOMPARE(after.count(QStringLiteral("IMG_20240101_1049998.jpg")), 1);
    }

    // Files that appear or change outside after the load never receive a
    // line meant for another entry, and unapplied edits are kept.
    void folderChangedOutside()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("c.txt"), QStringLiteral("e.txt")});
        Window window(folder.path());
        window.type({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        folder.makeFile(QStringLiteral("b.txt"), "newcomer");
        QVERIFY(QDir(folder.path()).remove(QStringLiteral("e.txt")));

        // The list notices the change; the edited sheet stays as typed.
        QTRY_VERIFY_WITH_TIMEOUT(!window.status().isEmpty(), 5000);
        QCOMPARE(window.lines(), QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));

        window.rename();
        // The list still shows the folder as loaded, and says so.
        QCOMPARE(window.status(),
                 QStringLiteral("2 Files Renamed \u00b7 1 failed (hover the marked lines) \u00b7 "
                                "The folder has changed outside Quillet; Refresh to show it"));
        QCOMPARE(window.form.lastRenameReport().failureAt(2), QStringLiteral("The item is no longer in the folder"));
        QCOMPARE(folder.names(),
                 QStringList({QStringLiteral("b.txt"), QStringLiteral("x.txt"), QStringLiteral("y.txt")}));
        QCOMPARE(folder.content(QStringLiteral("b.txt")), QByteArray("newcomer"));

        // Reloading the sheet alone does not bring the list up to date, and
        // the failed line stays with its entry; Refresh reads the folder again.
        QAction *hideExtension = window.form.findChild<QAction *>(QStringLiteral("HideExtension1"));
        hideExtension->trigger();
        hideExtension->trigger();
        QCOMPARE(window.lines(), QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
        QCOMPARE(window.status(),
                 QStringLiteral("scrollToline0 \u00b7 The folder has changed outside Quillet; Refresh to show it"));
        window.refresh();
        QCOMPARE(window.lines(), QStringList({QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("y")}));
    }

    // Without edits, the sheet simply follows the folder.
    void untouchedSheetFollowsFolder()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("c.txt")});
        Window window(folder.path());
        folder.makeFile(QStringLiteral("b.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(window.lines(),
                                  QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), 5000);
    }

    // A folder removed while it is shown leaves the list as it was and says so.
    void folderRemovedOutside()
    {
        // The shown folder sits inside the fixture's own, so the test can remove it while the
        // fixture keeps its root.
        FolderFixture outer;
        outer.makeFolder(QStringLiteral("shown"));
        const QString shown = outer.path() + QStringLiteral("/shown");
        {
            // The inner scope closes the file before the window loads the folder.
            QFile file(shown + QStringLiteral("/a.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Window window(shown);
        QVERIFY(QDir(shown).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(window.status().startsWith(QStringLiteral("The folder can no longer be read")), 5000);
        QCOMPARE(window.lines(), QStringList{QStringLiteral("a")});
        // The line still asks for the name its entry had, so the pass does not touch the disk and
        // reports no failure, even though the file is gone.
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("No Files Renamed"));
    }

    // The pass's own renames are no outside change: the list keeps its
    // order and the sheet stays as typed.
    void ownRenamesAreNoChange()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        Window window(folder.path());
        QSignalSpy checked(window.folder(), &FolderModel::folderChecked);
        window.type({QStringLiteral("z"), QStringLiteral("b")});
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        // The rename itself is checked like any change of the folder.
        QTRY_VERIFY_WITH_TIMEOUT(!checked.isEmpty(), 5000);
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
        folder.makeEntries(
            {QStringLiteral("IMG_0001.jpg"), QStringLiteral("IMG_0002.jpg"), QStringLiteral("notes.txt")});
        Window window(start.path());
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));

        QLineEdit *pathBox = window.form.findChild<QComboBox *>(QStringLiteral("VEC"))->lineEdit();
        pathBox->selectAll();
        QTest::keyClicks(pathBox, folder.path());
        QTest::keyClick(pathBox, Qt::Key_Return);
        QCOMPARE(window.lines(),
                 QStringList({QStringLiteral("IMG_0001"), QStringLiteral("IMG_0002"), QStringLiteral("notes")}));

        NameSheet *sheet = window.sheet();
        sheet->setFocus();
        QTextCursor cursor(sheet->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        sheet->setTextCursor(cursor);
        QTest::keyClicks(sheet, QStringLiteral("beach"));
        window.rename();

        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        QCOMPARE(
            folder.names(),
            QStringList({QStringLiteral("IMG_0001.jpg"), QStringLiteral("beach.jpg"), QStringLiteral("notes.txt")}));
    }

    // The rename pass reads the sheet in one go; it must see the same lines
    // as reading block by block, whatever characters the lines hold.
    void snapshotMatchesBlocks_data()
    {
        // The rows hold characters on which the two ways of reading could disagree about where a
        // line ends.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("loaded sheet") << "a\nb\n";
        QTest::newRow("no final break") << "a\nb";
        QTest::newRow("empty lines") << "\n\nc\n\n";
        // U+2028 breaks a line inside a block without starting a new one.
        // QTextDocument::toPlainText() turns it into a newline, so splitting that text would give
        // one line too many.
        QTest::newRow("line separator inside a line") << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b\nc\n");
        // U+2029 is Qt's separator between blocks, so here the inserted text does start a new
        // line.
        QTest::newRow("paragraph separator typed") << QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b\n");
        // Qt uses U+FDD0 and U+FDD1 inside a document to mark where a text frame begins and ends,
        // so they need care when they come in as text.
        QTest::newRow("frame markers typed")
            << QStringLiteral("a") + QChar(0xfdd0) + QStringLiteral("b") + QChar(0xfdd1) + QStringLiteral("c\n");
    }

    void snapshotMatchesBlocks()
    {
        QFETCH(QString, text);
        LineTextEdit editor;
        // The text goes in through a cursor over existing content, the way typing or pasting does,
        // and not through setPlainText(). The snapshot is taken after that, from the finished
        // document.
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
        QObject pending;
        // The callback is set up first because showErrorBox() does not return until the box is
        // closed. It copies out what the box shows and then accepts it, which lets the test go on.
        ModalDialog::whenShown(&pending, [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        showErrorBox(nullptr, QStringLiteral("'abc' is not a valid integer value"));
        QCOMPARE(title, QStringLiteral("Quillet"));
        // The message was passed without a full stop; the box adds it.
        QCOMPARE(text, QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    // Boxes never stack: a message asked for while one is open waits (one
    // that repeats the open one is dropped), and none opens in the middle of
    // a reload of the sheet.
    void errorBoxesNeverStack()
    {
        QStringList shown;
        int mostOpen = 0;
        bool askedMore = false;
        // The timer keeps firing in the event loop that an open box runs, so it can look at the
        // boxes and close them while showErrorBox() below is still waiting.
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            // Counts the visible message boxes among all top-level windows, since
            // activeModalWidget() gives one alone and would hide a stack.
            int open = 0;
            for (QWidget *widget : QApplication::topLevelWidgets())
                open += qobject_cast<QMessageBox *>(widget) != nullptr && widget->isVisible() ? 1 : 0;
            mostOpen = std::max(mostOpen, open);
            if (!askedMore) {
                // Set before the calls, so later ticks do not ask again. With "first" open, both
                // repeats of it are dropped and "second" waits its turn.
                askedMore = true;
                showErrorBox(nullptr, QStringLiteral("first"));
                showErrorBox(nullptr, QStringLiteral("second"));
                showErrorBox(nullptr, QStringLiteral("first"));
            }
            // The text is noted before the box closes; closing it makes room for the message that
            // waits.
            shown.append(box->text());
            box->accept();
        });
        watch.start();
        showErrorBox(nullptr, QStringLiteral("first"));
        // Read right after the call returns, so the waiting message must have been shown and
        // closed by then too. The full stops are those the box adds.
        QCOMPARE(shown, QStringList({QStringLiteral("first."), QStringLiteral("second.")}));
        QCOMPARE(mostOpen, 1);

        shown.clear();
        {
            // While this object lives, messages are held back. The 50 ms wait is about five ticks
            // of the timer, enough to catch a box that opened too early.
            const ErrorBoxHold reload;
            showErrorBox(nullptr, QStringLiteral("held"));
            // The event loop runs a while, and no box is to open: a fixed wait.
            QTest::qWait(50);
            QVERIFY(shown.isEmpty());
        }
        // There is no wait after the scope: ending the hold must itself show the message, and the
        // running timer closes it.
        QCOMPARE(shown, QStringList{QStringLiteral("held.")});
    }

    // A folder where no name can be changed says so when it loads, and a
    // line typed there is told why it was not applied.
    void readOnlyFolder()
    {
        QString why;
        const std::optional<OrdinaryUser> user = OrdinaryUser::find(&why);
        if (!user)
            QSKIP(qPrintable(why));
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        // root's folder, which others may read; for an ordinary user, their own made read-only
        QCOMPARE(::chmod(folder.rawPath().constData(), user->switchIds ? 0755 : 0555), 0);
        {
            const ActingAs acting(*user);
            Window window(folder.path());
            const QString readOnly = QStringLiteral("This folder is read-only: names cannot be changed here");
            QCOMPARE(window.status(), readOnly);
            QCOMPARE(window.lines(), QStringList({QString(), QString()}));
            window.type({QStringLiteral("x"), QString()});
            window.rename();
            QCOMPARE(window.status(), QStringLiteral("No Files Renamed \u00b7 1 failed (hover the marked lines)"));
            QCOMPARE(window.failureAt(0), readOnly);
            QCOMPARE(window.failureAt(1), std::nullopt);
        }
        QCOMPARE(::chmod(folder.rawPath().constData(), 0755), 0);
        QCOMPARE(folder.names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    }

    // The system refuses what looked possible at load (the folder was made
    // read-only since): each line keeps the system's reason.
    void folderMadeReadOnlyAfterLoad()
    {
        QString why;
        const std::optional<OrdinaryUser> user = OrdinaryUser::find(&why);
        if (!user)
            QSKIP(qPrintable(why));
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QCOMPARE(::chown(folder.rawPath().constData(), user->uid, user->gid), 0);
        // The user's own state folder, where the pass's journal goes.
        QTemporaryDir userState;
        QCOMPARE(::chown(QFile::encodeName(userState.path()).constData(), user->uid, user->gid), 0);
        const QByteArray stateHome = QFile::encodeName(useTemporaryStateHome());
        qputenv("XDG_STATE_HOME", QFile::encodeName(userState.path()));
        {
            const ActingAs acting(*user);
            Window window(folder.path());
            qputenv("XDG_STATE_HOME", stateHome);
            QVERIFY(window.status().isEmpty());
            QCOMPARE(::chmod(folder.rawPath().constData(), 0555), 0);
            window.type({QStringLiteral("x"), QStringLiteral("y")});
            window.rename();
            QCOMPARE(window.status(), QStringLiteral("No Files Renamed \u00b7 2 failed (hover the marked lines)"));
            QCOMPARE(window.failureAt(0), QString::fromLocal8Bit(std::strerror(EACCES)));
            QCOMPARE(window.failureAt(1), QString::fromLocal8Bit(std::strerror(EACCES)));
            QCOMPARE(::chmod(folder.rawPath().constData(), 0755), 0);
        }
        QCOMPARE(folder.names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    }

    // Refresh on a folder that has gone shows its nearest parent and says so.
    void refreshOnGoneFolder()
    {
        FolderFixture outer;
        outer.makeFile(QStringLiteral("other.txt"));
        outer.makeFolder(QStringLiteral("shown"));
        const QString shown = outer.path() + QStringLiteral("/shown");
        {
            QFile file(shown + QStringLiteral("/a.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Window window(shown);
        // This edit cannot be kept: its entry went with the folder, and the sheet is filled from
        // the parent instead.
        window.type({QStringLiteral("edited")});
        QVERIFY(QDir(shown).removeRecursively());
        window.refresh();
        QCOMPARE(window.lines(), QStringList{QStringLiteral("other")});
        // The three-argument arg() fills the places in one pass, so a percent sign in a path is
        // not taken for another place.
        QCOMPARE(window.status(),
                 QStringLiteral("Cannot open %1: %2; showing %3")
                     .arg(shown, QString::fromLocal8Bit(std::strerror(ENOENT)), outer.path()));
    }

    // A start folder that cannot be read gives way to its nearest parent
    // that can, and the status line says so.
    void startFolderUnreadable_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("asOrdinaryUser");
        // Neither level exists, so the search has to climb twice to reach outer; the status still
        // names the full path that was asked for.
        QTest::newRow("missing, two levels") << "missing/deeper" << ENOENT << false;
        QTest::newRow("no permission") << "locked" << EACCES << true;
    }

    void startFolderUnreadable()
    {
        QFETCH(QString, start);
        QFETCH(int, error);
        QFETCH(bool, asOrdinaryUser);
        QString why;
        // The missing folder fails for any user, so that row runs under the current ids without
        // switching. The row about permission needs a user whom the mode bits bind.
        std::optional<OrdinaryUser> user =
            asOrdinaryUser ? OrdinaryUser::find(&why) : OrdinaryUser{::geteuid(), ::getegid(), false};
        if (!user)
            QSKIP(qPrintable(why));
        FolderFixture outer;
        outer.makeFile(QStringLiteral("other.txt"));
        outer.makeFolder(QStringLiteral("locked"));
        // When ids are switched, outer goes to the acting user but locked stays with root.
        if (user->switchIds)
            QCOMPARE(::chown(outer.rawPath().constData(), user->uid, user->gid), 0);
        // Mode 0700 shuts out a user who does not own the folder. Without a switch the test owns
        // it, so the mode has to be 0 to shut out the owner as well.
        QCOMPARE(::chmod((outer.rawPath() + "/locked").constData(), user->switchIds ? 0700 : 0), 0);
        {
            const ActingAs acting(*user);
            Window window(outer.path() + QLatin1Char('/') + start);
            QCOMPARE(window.status(),
                     QStringLiteral("Cannot open %1/%2: %3; showing %1")
                         .arg(outer.path(), start, QString::fromLocal8Bit(std::strerror(error))));
            // locked appears in its parent's list although it cannot be opened: listing a name
            // takes rights on the parent, not on the folder itself.
            QCOMPARE(window.lines(), QStringList({QStringLiteral("locked"), QStringLiteral("other")}));
        }
        QCOMPARE(::chmod((outer.rawPath() + "/locked").constData(), 0755), 0);
    }

    void pathBoxRefusesMissingFolder()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt")});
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

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRenamePass)
#include "tst_renamepass.moc"
