// The case tools and numbering through the real main window and dialog:
// popup commands, selection, caret, undo, visibility and focus, the modal
// numbering dialog and its error box.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/NumberingDialog.h"
#include "ui/SheetTools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// A base class rather than a member of Window, because bases are built in the order they are
// listed: the folder has to exist before WindowDriver is given its path. They are destroyed in
// reverse, so the driver goes while the folder object is still alive.
struct EmptyFolder
{
    FolderFixture dir;
};

// A fresh main window on an empty temporary folder, with its numbering dialog.
struct Window : EmptyFolder, WindowDriver
{
    // Reading dir here works only because EmptyFolder comes first in the base list; with the two
    // bases swapped, the path would be asked of a folder not yet built.
    Window()
        : WindowDriver(dir.path(), WithNumbering)
    { }

    // Lines loaded this way count as the starting state: the sheet is then unmodified and has
    // nothing to undo, which the tests of tools without effect rely on. Every line gets a break,
    // so three lines make four blocks, the last one empty.
    void setSheet(const QStringList &lines) const { sheet()->loadLines(lines); }

    // The caret at the end of sheet line `line`, with nothing selected.
    bool caretAtEndOfLine(int line) const
    {
        const QTextCursor cursor = sheet()->textCursor();
        const QTextBlock block = sheet()->document()->findBlockByNumber(line);
        return !cursor.hasSelection() && cursor.position() == block.position() + block.length() - 1;
    }
};

// Returns a step that runs later, once the dialog is open. The start text is copied into the step,
// but the button name stays a bare pointer, so pass a string literal or something else that
// outlives the step.
ModalDialog::Answer fillDialog(const QString &start, const char *button)
{
    return [start, button](QWidget *dialog) {
        auto *startBox = dialog->findChild<QLineEdit *>(QStringLiteral("lblStart"));
        // The field already holds a number, "1" in a new dialog, and typed keys would be added to
        // it: without the clearing, "95" would become "195".
        startBox->clear();
        QTest::keyClicks(startBox, start);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    };
}

// The selection test converts the first two lines only; the third is there to show that text
// outside the selection stays as it was.
const QStringList kTwoLines{QStringLiteral("ab cd"), QStringLiteral("EF GH"), QStringLiteral("xx yy")};

} // namespace

// Qt Test runs the slots in the order declared here, initTestCase first, and calls a test once for
// each row of the slot with its name plus "_data". Each test builds its own window or dialog, so
// none depends on what an earlier one left behind.
class TestCaseWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void capitalizedCaseOnSelectionFromPopup();
    void wholeSheet_data();
    void wholeSheet();
    void wholeLargeFolder_data();
    void wholeLargeFolder();
    void selectionIgnoresFlag();
    void ignoreExtensionOnlyFlipsItsMark();
    void focusStaysInSheet_data();
    void focusStaysInSheet();
    void wholeSheetEditKeepsTheView();
    void sheetWithoutFinalBreakKeepsIt();
    void emptySheetStaysUntouched();
    void conversionThatChangesNothingIsNoEdit();
    void numberWithOK();
    void numberCancelled_data();
    void numberCancelled();
    void badStartShowsErrorBox_data();
    void badStartShowsErrorBox();
    void runPastLargestNumberIsRefused();
    void numberedNamesReachTheDisk();
    void dialogStartValuesAndKeyboardOrder();
};

void TestCaseWindow::initTestCase()
{
    // Sends the standard settings and data locations to test directories, so that no run reads or
    // changes the user's own. It has to come before the first window is built.
    QStandardPaths::setTestModeEnabled(true);
}

// The user's road: select two lines, right-click, pick "Capitalized Case".
void TestCaseWindow::capitalizedCaseOnSelectionFromPopup()
{
    Window window;
    window.setSheet(kTwoLines);
    // The selection is 5 + 1 + 5 = 11 units long: it takes in the break between the two lines but
    // not the one after the second.
    window.select(0, int(QStringLiteral("ab cd\nEF GH").size()));

    // Queued before the menu is asked for, because the command has to be picked while the event
    // sent below is still being handled: the lines are compared as soon as sendEvent returns.
    QTimer::singleShot(0, window.menu(), [&window] {
        // The timer can fire before the menu is on screen, so this keeps the event loop turning
        // until the menu can take keys.
        QTRY_VERIFY(window.menu()->isVisible());
        window.menu()->setActiveAction(window.menuAction("CappitalizedCase1"));
        QTest::keyClick(window.menu(), Qt::Key_Return);
    });
    // The event goes to the viewport, the child widget in which a scroll area gets its mouse
    // events, and carries the same point in local and in screen coordinates.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 10),
                            window.sheet()->viewport()->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(window.sheet()->viewport(), &click);

    // The break starts a word, as a space does.
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("Ab Cd"), QStringLiteral("Ef Gh"), QStringLiteral("xx yy")}));
    QVERIFY(window.caretAtEndOfLine(1));
    // Three lines and the empty last block: the conversion went across a break without adding or
    // losing one.
    QCOMPARE(window.sheet()->document()->blockCount(), 4);

    window.sheet()->undo();
    QCOMPARE(window.lines(), kTwoLines);
}

void TestCaseWindow::wholeSheet_data()
{
    // The values in each row follow the order of these columns, and the test fetches them by the
    // names given here.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ignoreExtension");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("lower") << QStringLiteral("lowercase1") << false
                           << QStringList{QStringLiteral("my holiday photo.jpg"), QString(),
                                          QStringLiteral("archive.tar.gz")};
    // Only what follows the last dot counts as the extension: in "archive.TAR.GZ" the middle part
    // is converted to "tar" and "GZ" is kept.
    QTest::newRow("lower, extension kept")
        << QStringLiteral("lowercase1") << true
        << QStringList{QStringLiteral("my holiday photo.JPG"), QString(), QStringLiteral("archive.tar.GZ")};
    QTest::newRow("upper") << QStringLiteral("UPPERCASE1") << false
                           << QStringList{QStringLiteral("MY HOLIDAY PHOTO.JPG"), QString(),
                                          QStringLiteral("ARCHIVE.TAR.GZ")};
    QTest::newRow("sentence: every line its capital")
        << QStringLiteral("SentanceCase1") << false
        << QStringList{QStringLiteral("My holiday photo.jpg"), QString(), QStringLiteral("Archive.tar.gz")};
    // A dot does not start a word, so "tar" stays small, while a space does.
    QTest::newRow("capitalized, extension kept")
        << QStringLiteral("CappitalizedCase1") << true
        << QStringList{QStringLiteral("My Holiday Photo.JPG"), QString(), QStringLiteral("Archive.tar.GZ")};
}

void TestCaseWindow::wholeSheet()
{
    QFETCH(QString, command);
    QFETCH(bool, ignoreExtension);
    QFETCH(QStringList, expected);

    Window window;
    // The empty middle line checks that a line without text neither disappears nor moves its
    // neighbours.
    const QStringList before{QStringLiteral("my holiday PHOTO.JPG"), QString(), QStringLiteral("archive.TAR.GZ")};
    window.setSheet(before);
    // Anchor and caret at the same place mean no selection, and the tool then takes the whole
    // sheet. The place is inside the first line, so the caret check below also shows that the
    // caret was moved.
    window.select(3, 3);
    // Triggering flips the mark, which is off in a new window, so one trigger turns it on.
    if (ignoreExtension)
        window.menuAction("IgnoreExt")->trigger();
    window.menuAction(qPrintable(command))->trigger();

    QCOMPARE(window.lines(), expected);
    // The final break and the empty last block stay; the caret ends at the
    // end of the last line, not after its break.
    QCOMPARE(window.sheet()->document()->blockCount(), 4);
    QVERIFY(window.caretAtEndOfLine(2));
    // A child widget is visible only while its window is, so the two are compared instead of
    // expecting true. In a shown window this would catch a sheet left hidden after the conversion.
    QVERIFY(window.sheet()->isVisible() == window.form.isVisible());

    // One undo step takes the whole conversion back.
    window.sheet()->undo();
    QCOMPARE(window.lines(), before);
}

void TestCaseWindow::wholeLargeFolder_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("firstLine");
    // The expected first line has no ".jpg", since the sheet shows file names without their
    // extension. The zeros are the first running number, filled up to six digits.
    QTest::newRow("UPPERCASE") << "UPPERCASE1"
                               << "IMG_20240101_1000000";
    QTest::newRow("lowercase") << "lowercase1"
                               << "img_20240101_1000000";
}

// A folder whose names take more than 1,048,576 characters: the tool
// converts every line, and one undo gives every line back as loaded.
void TestCaseWindow::wholeLargeFolder()
{
    QFETCH(QString, command);
    QFETCH(QString, firstLine);

    FolderFixture folder;
    // A loaded line has 20 characters and its break makes 21, so 50,000 lines take 1,050,000, only
    // 1,424 above the size this test is about. Fewer files or a shorter pattern could bring it
    // below.
    const int files = 50000;
    const QStringList names = numbered(files, QStringLiteral("IMG_20240101_1%1.jpg"), 6);
    // The files have to be there before the driver is built, because the sheet is compared with
    // the folder's contents right after that, with no reload in between.
    QVERIFY(folder.makeEmptyFiles(names));
    WindowDriver window(folder.path());
    const QStringList loaded = window.lines();
    QCOMPARE(loaded.size(), files);

    window.menuAction(qPrintable(command))->trigger();
    const QStringList converted = window.lines();
    // Checked before the loop, which reads both lists at the same indexes.
    QCOMPARE(converted.size(), files);
    QCOMPARE(converted.first(), firstLine);
    // The comparison is with the lines as loaded rather than with the file names, which still have
    // their extensions. Going through every line finds a damaged one anywhere in the text, not
    // just at its start.
    for (int line = 0; line < files; ++line)
        QCOMPARE(converted[line], command == u"UPPERCASE1" ? loaded[line].toUpper() : loaded[line].toLower());

    window.sheet()->undo();
    QCOMPARE(window.lines(), loaded);
    // Undo has to return to the loaded state itself and not merely to equal text, or the sheet
    // would still count as edited.
    QVERIFY(!window.sheet()->document()->isModified());
}

void TestCaseWindow::selectionIgnoresFlag()
{
    Window window;
    window.setSheet({QStringLiteral("photo.jpg"), QStringLiteral("my HOLIDAY PHOTO.jpg")});
    window.menuAction("IgnoreExt")->trigger();
    // All 9 characters of "photo.jpg" are selected. The mark set above protects extensions only
    // when the whole sheet is converted, so here ".jpg" becomes ".JPG" too.
    window.select(0, 9);
    window.menuAction("UPPERCASE1")->trigger();
    QCOMPARE(window.lines().first(), QStringLiteral("PHOTO.JPG"));
    QVERIFY(window.caretAtEndOfLine(0));

    // A part of a line: only that part changes; the caret follows it.
    const int from = 10 + 3;
    const int to = from + int(QStringLiteral("HOLIDAY PHOTO").size());
    // Selected backwards, with the caret at the start. Afterwards it is expected at the end of the
    // changed part, whichever way the selection was made.
    window.select(to, from);
    window.menuAction("SentanceCase1")->trigger();
    // The selected part counts as a sentence of its own: "Holiday" gets a capital in the middle of
    // the line, "my" before it is not touched, and neither is the extension after it.
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("PHOTO.JPG"), QStringLiteral("my Holiday photo.jpg")}));
    QCOMPARE(window.sheet()->textCursor().position(), to);
    QVERIFY(!window.sheet()->textCursor().hasSelection());
}

void TestCaseWindow::ignoreExtensionOnlyFlipsItsMark()
{
    Window window;
    window.setSheet(kTwoLines);
    QAction *ignoreExt = window.menuAction("IgnoreExt");
    QVERIFY(!ignoreExt->isChecked());
    ignoreExt->trigger();
    QVERIFY(ignoreExt->isChecked());
    QCOMPARE(window.lines(), kTwoLines);
    // Setting the mark must not leave an undo step, or the user's next undo would seem to do
    // nothing.
    QVERIFY(!window.sheet()->document()->isUndoAvailable());
    ignoreExt->trigger();
    QVERIFY(!ignoreExt->isChecked());
}

void TestCaseWindow::focusStaysInSheet_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("changed");
    QTest::newRow("UPPER CASE") << QStringLiteral("UPPERCASE1")
                                << QStringList{QStringLiteral("HOLIDAY"), QStringLiteral("NOTES")};
    QTest::newRow("Capitalized Case") << QStringLiteral("CappitalizedCase1")
                                      << QStringList{QStringLiteral("Holiday"), QStringLiteral("Notes")};
    // With nothing selected the name stays empty, so each line is just its number and the space
    // put after it. The largest number is 2, so no zeros are needed.
    QTest::newRow("Number Filenames") << QStringLiteral("NumberedFilenames1")
                                      << QStringList{QStringLiteral("1 "), QStringLiteral("2 ")};
}

// A tool from the sheet's menu by the keyboard (Shift+F10) leaves the focus
// in the sheet: the next Ctrl+Z undoes the tool there, and the Ctrl+Return
// after it renames nothing, since every line is back as loaded.
void TestCaseWindow::focusStaysInSheet()
{
    QFETCH(QString, command);
    QFETCH(QStringList, changed);
    FolderFixture folder;
    // A folder and a file side by side: the folder's line is its whole name, while the file's line
    // leaves out ".txt".
    folder.makeFolder(QStringLiteral("holiday"));
    folder.makeFile(QStringLiteral("notes.txt"));
    WindowDriver window(folder.path(), WindowDriver::WithNumbering);
    // Keyboard focus needs an active window, so this test shows its window, while others can work
    // with a hidden one.
    QVERIFY(window.showActive());
    const QStringList loaded{QStringLiteral("holiday"), QStringLiteral("notes")};
    QCOMPARE(window.lines(), loaded);
    QTest::mouseClick(window.sheet()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_VERIFY(window.sheet()->hasFocus());

    ModalDialog::Steps steps;
    // Only the numbering row opens this dialog. In the two case rows the step is left over, which
    // is why pending() is not compared here.
    steps.add(QStringLiteral("Form3"), fillDialog(QStringLiteral("1"), "btnOK"));
    QMenu *menu = window.menu();
    QAction *item = window.menuAction(qPrintable(command));
    QTimer::singleShot(0, menu, [menu, item, &steps] {
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(item);
        // Started before the Return key, because that key may open the modal dialog, and keyClick
        // then comes back only after the dialog has closed.
        steps.start();
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // This key and the later ones go to whichever widget has the focus, not straight to the sheet;
    // otherwise a lost focus would go unnoticed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(window.lines(), changed);
    // The window is active again, as a window manager keeps it (the
    // offscreen platform leaves the activation with the closed menu): the
    // focus is where the window kept it.
    window.form.windowHandle()->requestActivate();
    // Activation is only requested and arrives through the event loop, hence the wait before the
    // focus is looked at.
    QTRY_COMPARE(QApplication::activeWindow(), &window.form);
    QCOMPARE(QApplication::focusWidget(), window.sheet());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.lines(), loaded);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // Both entries still have their first names, so the tool's text was fully undone before
    // Ctrl+Return acted on it.
    QCOMPARE(folder.names(), (QStringList{QStringLiteral("holiday"), QStringLiteral("notes.txt")}));
}

// The caret goes to the end of the last line, but the view must not jump
// there: the lines would no longer face their entries in the list.
void TestCaseWindow::wholeSheetEditKeepsTheView()
{
    Window window;
    // The range of the scroll bar depends on the laid out height of the sheet, so the window has
    // to be really on screen.
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines.append(QStringLiteral("name %1").arg(i));
    window.setSheet(lines);
    QScrollBar *view = window.sheet()->verticalScrollBar();
    view->setValue(40);
    // A scroll bar cuts a value to its range. This makes sure that there was enough to scroll, as
    // the later comparisons with 40 would otherwise mean nothing.
    QCOMPARE(view->value(), 40);

    window.menuAction("UPPERCASE1")->trigger();
    QCOMPARE(window.lines().at(299), QStringLiteral("NAME 299"));
    QVERIFY(window.caretAtEndOfLine(299));
    QCOMPARE(view->value(), 40);

    QVERIFY(window.form.tools()->numberSheet(1, true, QStringLiteral("x"), true));
    QCOMPARE(window.lines().at(299), QStringLiteral("300 x"));
    QCOMPARE(view->value(), 40);
    // A scroll that was only queued by the edits would happen now, so the position is compared
    // once more afterwards.
    QCoreApplication::processEvents();
    QCOMPARE(view->value(), 40);
}

void TestCaseWindow::sheetWithoutFinalBreakKeepsIt()
{
    Window window;
    // Plain text is set directly because loadLines would end it with a break. For the same reason
    // toPlainText is compared below, where an added break would show.
    window.sheet()->setPlainText(QStringLiteral("one\ntwo"));
    window.menuAction("UPPERCASE1")->trigger();
    QCOMPARE(window.sheet()->toPlainText(), QStringLiteral("ONE\nTWO"));
    QVERIFY(window.caretAtEndOfLine(1));
}

void TestCaseWindow::emptySheetStaysUntouched()
{
    Window window;
    window.setSheet({});
    window.menuAction("CappitalizedCase1")->trigger();
    QCOMPARE(window.sheet()->toPlainText(), QString());
    // A conversion of nothing must not leave an empty step for undo either.
    QVERIFY(!window.sheet()->document()->isUndoAvailable());
}

// An untouched sheet follows outside changes of its folder; a conversion
// that changes no character must leave it untouched.
void TestCaseWindow::conversionThatChangesNothingIsNoEdit()
{
    Window window;
    // Both lines are already in capitals apart from "e", and that is an extension kept by the mark
    // set next.
    window.setSheet({QStringLiteral("ABC"), QStringLiteral("D.e")});
    window.menuAction("IgnoreExt")->trigger();
    window.menuAction("UPPERCASE1")->trigger();
    QVERIFY(!window.sheet()->document()->isModified());
    QVERIFY(!window.sheet()->document()->isUndoAvailable());
    // The caret still goes to the end of the last line: leaving the text alone does not mean that
    // the command skips its caret move.
    QVERIFY(window.caretAtEndOfLine(1));

    window.select(0, 3);
    window.menuAction("UPPERCASE1")->trigger();
    QVERIFY(!window.sheet()->document()->isModified());
    QVERIFY(window.caretAtEndOfLine(0));
}

void TestCaseWindow::numberWithOK()
{
    Window window;
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    lines[3] = QStringLiteral("a Trip b");
    window.setSheet(lines);
    const int tripAt = window.sheet()->document()->findBlockByNumber(3).position() + 2;
    window.select(tripAt, tripAt + 4);

    QString nameShown;
    ModalDialog::Steps steps;
    steps.add(QStringLiteral("Form3"), [&nameShown](QWidget *dialog) {
        // The name is read before the dialog is filled in and accepted, to show what the selection
        // had put there when it opened.
        nameShown = dialog->findChild<QLineEdit *>(QStringLiteral("lblName"))->text();
        fillDialog(QStringLiteral("95"), "btnOK")(dialog);
    });
    // The steps have to be running before the command is triggered, since trigger() does not
    // return while the modal dialog is open.
    steps.start();
    window.menuAction("NumberedFilenames1")->trigger();

    // Zero means that the dialog really appeared and was answered. Without this, a command that
    // did nothing would be noticed only through the lines.
    QCOMPARE(steps.pending(), 0);
    QCOMPARE(nameShown, QStringLiteral("Trip"));
    // Twelve lines from 95 reach 106, so every number is filled up to three digits. The selection
    // supplies just the name; all twelve lines are numbered.
    QCOMPARE(window.lines().first(), QStringLiteral("095 Trip"));
    QCOMPARE(window.lines().at(5), QStringLiteral("100 Trip"));
    QCOMPARE(window.lines().last(), QStringLiteral("106 Trip"));
    QCOMPARE(window.lines().size(), 12);
    QVERIFY(window.caretAtEndOfLine(11));
    window.sheet()->undo();
    QCOMPARE(window.lines(), lines);
}

void TestCaseWindow::numberCancelled_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("window closed") << true;
}

void TestCaseWindow::numberCancelled()
{
    QFETCH(bool, closeWindow);
    Window window;
    window.setSheet({QStringLiteral("Trip one"), QStringLiteral("two")});
    window.select(0, 4);

    ModalDialog::Steps steps;
    steps.add(QStringLiteral("Form3"), [closeWindow](QWidget *dialog) {
        // The field is not cleared here on purpose: "7" typed after the "1" already there gives
        // the "17" expected at the end.
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("lblStart")), QStringLiteral("7"));
        if (closeWindow)
            dialog->close();
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    steps.start();
    window.menuAction("NumberedFilenames1")->trigger();

    QCOMPARE(steps.pending(), 0);
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("Trip one"), QStringLiteral("two")}));
    QVERIFY(!window.sheet()->document()->isUndoAvailable());
    // The dialog keeps what was typed and the name the selection put in.
    QCOMPARE(window.numberingDialog.fileName(), QStringLiteral("Trip"));
    QCOMPARE(window.numberingDialog.startText(), QStringLiteral("17"));
}

void TestCaseWindow::badStartShowsErrorBox_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("start");
    QTest::newRow("letters") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("abc");
    // The space is not trimmed away: the text has to be a whole number exactly as typed.
    QTest::newRow("trailing space") << QStringList{QStringLiteral("a")} << QStringLiteral("5 ");
    // There is no line to number, yet the start text is checked first and the error is still
    // shown.
    QTest::newRow("empty sheet still checked") << QStringList{} << QStringLiteral("abc");
}

void TestCaseWindow::badStartShowsErrorBox()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, start);
    Window window;
    window.setSheet(lines);

    QString boxText;
    ModalDialog::Steps steps;
    // Steps are answered in the order added. The error box appears only after OK was pressed, so
    // its step comes second.
    steps.add(QStringLiteral("Form3"), fillDialog(start, "btnOK"));
    steps.add(QStringLiteral("ErrorBox"), ModalDialog::closeErrorBox(&boxText));
    steps.start();
    window.menuAction("NumberedFilenames1")->trigger();

    QCOMPARE(steps.pending(), 0);
    QCOMPARE(boxText, QStringLiteral("'%1' is not a valid integer value.").arg(start));
    QCOMPARE(window.lines(), lines);
    QVERIFY(!window.sheet()->document()->isUndoAvailable());
    // The dialog keeps the refused text, so the user can correct it instead of typing it again.
    QCOMPARE(window.numberingDialog.startText(), start);
}

// start + i past 2147483647 would overflow; the run is refused whole.
void TestCaseWindow::runPastLargestNumberIsRefused()
{
    Window window;
    // Two lines are the fewest that go too far: the first would get 2147483647 itself, which still
    // fits, and only the second would need one more.
    const QStringList lines{QStringLiteral("a"), QStringLiteral("b")};
    window.setSheet(lines);

    QString boxText;
    ModalDialog::Steps steps;
    steps.add(QStringLiteral("Form3"), fillDialog(QStringLiteral("2147483647"), "btnOK"));
    steps.add(QStringLiteral("ErrorBox"), ModalDialog::closeErrorBox(&boxText));
    steps.start();
    window.menuAction("NumberedFilenames1")->trigger();

    QCOMPARE(steps.pending(), 0);
    QVERIFY2(boxText.contains(QStringLiteral("2147483647")), qPrintable(boxText));
    // Even the first line, whose own number fits, is unchanged: the range is checked before
    // anything is written.
    QCOMPARE(window.lines(), lines);
    QVERIFY(!window.sheet()->document()->isUndoAvailable());
}

// Loaded names, numbered "After" without padding, then renamed: the files
// get the numbered names with their extensions back, in list order.
void TestCaseWindow::numberedNamesReachTheDisk()
{
    FolderFixture dir;
    // Made out of order on purpose. The sheet lists them by name, and that order decides which
    // file gets which number.
    QVERIFY(dir.makeEntries({QStringLiteral("b.jpg"), QStringLiteral("a.jpg"), QStringLiteral("c10.png")}));
    WindowDriver window(dir.path(), WindowDriver::WithNumbering);
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c10")}));

    // Nothing is selected in this window, so the command leaves this name in place when it opens
    // the dialog.
    window.numberingDialog.setFileName(QStringLiteral("IMG_"));
    ModalDialog::Steps steps;
    steps.add(QStringLiteral("Form3"), [](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("rbAfter")), Qt::LeftButton);
        // Space turns the box off, as it starts on. It governs the space between name and number,
        // not the leading zeros: 8 to 10 still needs two digits, so "IMG_08" is right.
        QTest::keyClick(dialog->findChild<QCheckBox *>(QStringLiteral("chkPadFilename")), Qt::Key_Space);
        fillDialog(QStringLiteral("8"), "btnOK")(dialog);
    });
    steps.start();
    window.find<QAction>("NumberedFilenames1")->trigger();
    QCOMPARE(steps.pending(), 0);
    QCOMPARE(window.lines(),
             (QStringList{QStringLiteral("IMG_08"), QStringLiteral("IMG_09"), QStringLiteral("IMG_10")}));

    window.click("btnRename");
    // Line by line, a.jpg takes 08, b.jpg 09 and c10.png 10, each with its own extension.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("IMG_08.jpg"), QStringLiteral("IMG_09.jpg"), QStringLiteral("IMG_10.png")}));
}

void TestCaseWindow::dialogStartValuesAndKeyboardOrder()
{
    NumberingDialog dialog;
    // The steps in the other tests wait for the dialog under this object name, so changing it
    // would leave them unanswered.
    QCOMPARE(dialog.objectName(), QStringLiteral("Form3"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Number Filenames"));
    // The design size, larger only where the font needs it: no caption cut.
    QVERIFY(dialog.width() >= 231 && dialog.height() >= 179);
    // Equal limits mean that the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QWidget *control : dialog.findChildren<QWidget *>()) {
        // A control with the Ignored policy gives no weight to its size hint, so being narrower
        // than the hint says nothing about it.
        if (control->isVisible() && control->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
            QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(control->objectName()));
    }
    const auto *before = dialog.findChild<QRadioButton *>(QStringLiteral("rbBefore"));
    QVERIFY(before->width() >= before->sizeHint().width());
    QCOMPARE(dialog.startText(), QStringLiteral("1"));
    QVERIFY(dialog.numberBefore());
    QCOMPARE(dialog.fileName(), QString());
    QVERIFY(dialog.padName());
    QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("rbAfter"))->isChecked());
    QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("chkPadFilename"))->text(), QStringLiteral("Yes"));

    // Tab goes through the four settings and then both buttons; Enter in a
    // field presses neither.
    QWidget *expected = dialog.findChild<QWidget *>(QStringLiteral("lblStart"));
    // The last name is the starting field again, which shows that the order is a closed ring.
    for (const char *next : {"rbBefore", "rbAfter", "lblName", "chkPadFilename", "btnCancel", "btnOK", "lblStart"}) {
        QWidget *widget = expected->nextInFocusChain();
        // The focus chain also holds widgets that Tab does not stop at, such as plain labels, so
        // they are passed over.
        while (!(widget->focusPolicy() & Qt::TabFocus))
            widget = widget->nextInFocusChain();
        QCOMPARE(widget->objectName(), QLatin1String(next));
        expected = widget;
    }
    for (const char *name : {"btnCancel", "btnOK"}) {
        auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text
        // field would then press one of them. Both properties have to be off.
        QVERIFY(!button->autoDefault() && !button->isDefault());
    }
}

// Creates the QApplication that widgets need before any test runs.
QTEST_MAIN(TestCaseWindow)
#include "tst_casewindow.moc"
