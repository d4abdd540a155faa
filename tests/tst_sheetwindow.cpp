// The sheet beside the list as a user meets it: line i stays beside entry i
// whatever scrolls, keys keep one name per line, every line's fate is marked
// before "Rename !", and the pass does exactly what the marks say.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "NameList.h"
#include "WindowDriver.h"

#include "core/LineModel.h"
#include "core/RenamePlan.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

// IMG_0001.JPG, IMG_0002.JPG, ...
QStringList numberedFiles(int count)
{
    return numbered(count, QStringLiteral("IMG_%1.JPG"), 4, 1);
}

// Builds on the driver by showing the window as soon as it is constructed, because the helpers
// below read positions on screen. A comparison that fails inside a helper records the failure and
// leaves just that helper; the calling test runs on.
struct Window : WindowDriver
{
    explicit Window(const QString &folder)
        : WindowDriver(folder)
    {
        if (!showExposed())
            qWarning("window not exposed");
    }

    // Line i stands beside entry i: the list rests on a whole row, the
    // sheet's top line is that row, and rows and lines share their y.
    void verifyInStep()
    {
        // A row is 20 pixels high, so a scroll value that is no multiple of 20 would leave a row
        // cut off at the top, where no text line could stand level with it.
        QCOMPARE(list()->verticalScrollBar()->value() % 20, 0);
        const int top = listTopRow();
        QCOMPARE(sheet()->topLine(), top);
        // The form reports its own top line, which has to agree with what both panes show.
        QCOMPARE(form.state().topLine, top);
        // Five rows are compared in y, so the caller needs at least five entries from the top row
        // down.
        for (int row = top; row < top + 5; ++row)
            QCOMPARE(lineTop(row), rowTop(row));
    }

    // Puts the caret at the end of line, focus in the sheet.
    void caretToLineEnd(int line) const
    {
        // Focus goes to the sheet first, so that keys sent afterwards act on the caret placed
        // here.
        sheet()->setFocus();
        caretToEndOf(line);
    }

    // Clicks "Rename !"; a question about the line count is answered with
    // the button named, or with Escape when answer is null.
    QString rename(const char *answer = nullptr)
    {
        // Stays null when no question about the line count came up, which lets a caller tell a
        // pass that asked from one that did not.
        QString asked;
        // The handler has to be in place before the click: a modal box runs its own event loop, so
        // click() returns once the box is closed and nothing after it could answer.
        ModalDialog::ifShown(&form, [answer, &asked](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // Any other dialog is left alone, so its text is not mistaken for the question's.
            if (box == nullptr || box->objectName() != u"LineCountQuestion")
                return;
            asked = box->text();
            // Checked before answering, so that Enter pressed by reflex is known to land on the
            // harmless choice.
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("Cancel"));
            // The answer is the button's object name, such as "btnRenameAnyway", not its caption.
            if (answer != nullptr)
                box->findChild<QPushButton *>(QLatin1String(answer))->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        click("btnRename");
        return asked;
    }

    // Reads a line's mark the way a user does, by hovering the gutter. The line must be scrolled
    // into view, since the position is worked out from the sheet's top line.
    QString markText(int line)
    {
        QWidget *gutter = find("pnlMarks");
        const QPoint at(5, (line - sheet()->topLine()) * 20 + 10);
        QHelpEvent help(QEvent::ToolTip, at, gutter->mapToGlobal(at));
        // sendEvent delivers at once, so the tooltip's state can be read on the next line without
        // waiting.
        QApplication::sendEvent(gutter, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

// Scrolls down by the given notches with one event at the widget's centre. A notch is 120 units of
// angle, and a negative y turns the wheel towards the user, so 2 notches send -240.
void wheel(QWidget *widget, int notches)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Presses a key several times as separate clicks, each handled before the next, so scrolling
// follows the caret step by step as it does under a held key.
void keys(QWidget *widget, Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    widget->setFocus();
    for (int i = 0; i < times; ++i)
        QTest::keyClick(widget, key, modifiers);
}

} // namespace

// Qt Test runs the private slots in turn, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests declare the folder before the window, so the window is destroyed
// first, while its folder still exists.
class TestSheetWindow : public QObject
{
    Q_OBJECT

private slots:
    // Sends the standard settings and data locations to test directories, so a run neither reads
    // nor changes the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Whatever moves one pane moves the other by the same whole lines.
    void lineStaysBesideEntry_data()
    {
        // The text picks a branch in lineStaysBesideEntry(). A row whose text matches no branch
        // moves nothing and fails there on the check that the list has left the top.
        QTest::addColumn<QString>("action");
        QTest::newRow("wheel over the sheet") << "wheel sheet";
        QTest::newRow("wheel over the list") << "wheel list";
        QTest::newRow("PageDown in the sheet") << "pagedown sheet";
        QTest::newRow("arrows in the sheet") << "down sheet";
        QTest::newRow("Shift+Down in the sheet") << "shiftdown sheet";
        QTest::newRow("Ctrl+Z far down") << "undo";
        QTest::newRow("arrows through the list") << "down list";
        QTest::newRow("PageDown in the list") << "pagedown list";
        QTest::newRow("scroll bar dragged to a half row") << "drag";
        QTest::newRow("End of the list") << "end list";
        QTest::newRow("End of the sheet") << "end sheet";
        QTest::newRow("case conversion down the sheet") << "case";
    }

    // Performs one action on a folder long enough to scroll, then checks that both panes rest on
    // the same line. Actions alternate between the panes because either one has to be able to lead
    // the other.
    void lineStaysBesideEntry()
    {
        QFETCH(QString, action);
        FolderFixture folder;
        folder.makeEntries(numberedFiles(200));
        Window window(folder.path());
        QWidget *sheet = window.sheet()->viewport();
        QListView *list = window.list();

        if (action == u"wheel sheet") {
            wheel(sheet, 2);
        } else if (action == u"wheel list") {
            wheel(list->viewport(), 2);
        } else if (action == u"pagedown sheet") {
            keys(window.sheet(), Qt::Key_PageDown, 2);
        } else if (action == u"down sheet") {
            keys(window.sheet(), Qt::Key_Down, 40);
        } else if (action == u"shiftdown sheet") {
            keys(window.sheet(), Qt::Key_Down, 40, Qt::ShiftModifier);
        } else if (action == u"undo") {
            window.caretToLineEnd(150);
            QTest::keyClicks(window.sheet(), QStringLiteral("x"));
            keys(window.sheet(), Qt::Key_Home, 1, Qt::ControlModifier);
            QCOMPARE(window.listTopRow(), 0);
            keys(window.sheet(), Qt::Key_Z, 1, Qt::ControlModifier);
        } else if (action == u"down list") {
            keys(list, Qt::Key_Down, 40);
        } else if (action == u"pagedown list") {
            keys(list, Qt::Key_PageDown, 3);
        } else if (action == u"drag") {
            // Imitates a drag: press, move, release. 777 is 38 * 20 + 17, so the slider is let go
            // in the middle of a row and the list has to settle on a whole one.
            list->verticalScrollBar()->setSliderDown(true);
            list->verticalScrollBar()->setSliderPosition(777);
            list->verticalScrollBar()->setSliderDown(false);
        } else if (action == u"end list") {
            keys(list, Qt::Key_End, 1);
        } else if (action == u"end sheet") {
            keys(window.sheet(), Qt::Key_End, 1, Qt::ControlModifier);
        } else if (action == u"case") {
            keys(window.sheet(), Qt::Key_PageDown, 3);
            window.form.findChild<QAction *>(QStringLiteral("lowercase1"))->trigger();
            QCOMPARE(window.sheet()->lineAt(0), QStringLiteral("img_0001"));
        }
        // Without this an action that did nothing would pass, because both panes start in step at
        // row 0.
        QVERIFY2(window.listTopRow() > 0, "the action moved nothing");
        window.verifyInStep();
        if (action.startsWith(u"end")) {
            // At the end a few blank pixels stand below the last row, as
            // below the sheet's last line.
            const int below =
                list->viewport()->height() - (window.rowTop(199) - list->viewport()->mapToGlobal(QPoint()).y() + 20);
            // The distance runs from the bottom edge of row 199 to the bottom of the viewport: 410
            // pixels high with the row at y 380 gives 410 - (380 + 20) = 10. A negative value
            // would mean the last row is cut off, and more than 40 that over two rows stand blank.
            QVERIFY(below >= 0 && below <= 40);
        }
    }

    // Shift+Enter breaks the line like Enter: no line separator shows one
    // line as two rows.
    void shiftEnterMakesPlainBreak()
    {
        FolderFixture folder;
        folder.makeEntries(numberedFiles(30));
        Window window(folder.path());
        window.caretToLineEnd(2);
        QTest::keyClick(window.sheet(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(window.sheet()->lineCount(), 31);
        QCOMPARE(window.sheet()->lineAt(3), QString());
        QVERIFY(!window.sheet()->toPlainText().contains(QChar(0x2028)));
        // A line drawn as two rows would push everything below it down by 20 pixels, which a line
        // further down reveals.
        QCOMPARE(window.lineTop(20), window.rowTop(20));
    }

    void tabMovesFocusOn()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"));
        Window window(folder.path());
        window.form.activateWindow();
        // A widget has keyboard focus only in an active window, so the focus checks below would
        // mean nothing before activation.
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        window.caretToLineEnd(0);
        QTRY_VERIFY(window.sheet()->hasFocus());
        QTest::keyClick(window.sheet(), Qt::Key_Tab);
        QVERIFY(!window.sheet()->hasFocus());
        // The unchanged text shows that Tab moved the focus without also typing a tab character
        // into the name.
        QCOMPARE(window.sheet()->lineAt(0), QStringLiteral("a"));
    }

    // Pasted line separators and carriage returns become plain breaks.
    void pasteKeepsOneNamePerLine()
    {
        FolderFixture folder;
        folder.makeEntries(numberedFiles(3));
        Window window(folder.path());
        window.caretToLineEnd(0);
        QTextCursor cursor = window.sheet()->textCursor();
        // Selects the first line from its end back to its start, so the paste replaces that name
        // instead of adding to it.
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        window.sheet()->setTextCursor(cursor);
        // Holds three kinds of break: a line separator, a lone carriage return and a CR LF pair.
        // The pair has to count as one break, or an empty line would follow "z" and shift the
        // names below.
        QApplication::clipboard()->setText(u"x\u2028y\rz\r\nw"_qs);
        window.sheet()->paste();
        QCOMPARE(window.sheet()->lines(),
                 QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("w"),
                              QStringLiteral("IMG_0002"), QStringLiteral("IMG_0003")}));
    }

    // A paste or a key that would take a line past the line's bound is
    // refused whole, with the error box and the reason; the sheet's size
    // refuses nothing.
    void lineBoundRefusesWholeInsertion_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("pasted"); // "key": the A key
        QTest::addColumn<QString>("refusal");
        const QString longLine(kSheetLineLimit, u'p');
        const QString oneMore = QStringLiteral("A line of the sheet holds at most 65,536 characters, and this would "
                                               "make one 65,537 long; nothing was inserted.");
        // The six letters of "pasted" on top of 65,536 make the 65,542 that the message names.
        QTest::newRow("a paste at the end of a line at the bound") << 0 << "pasted"
                                                                   << "A line of the sheet holds at most 65,536 "
                                                                      "characters, and this would make one 65,542 "
                                                                      "long; nothing was inserted.";
        QTest::newRow("a key at the end of a line at the bound") << 0 << "key" << oneMore;
        QTest::newRow("a paste of one line past the bound") << 1 << QString(kSheetLineLimit + 1, u'p') << oneMore;
        // Neither the first nor the last piece is too long here, so a check of just the lines at
        // the ends of the paste would let the middle one through.
        QTest::newRow("a paste whose middle line passes the bound")
            << 1 << QStringLiteral("a\n") + QString(kSheetLineLimit + 1, u'p') + QStringLiteral("\nb") << oneMore;
        QTest::newRow("a paste of one line at the bound") << 1 << longLine << "";
        QTest::newRow("a paste of lines at the bound") << 1 << u'\n' + longLine + u'\n' + longLine << "";
    }

    void lineBoundRefusesWholeInsertion()
    {
        QFETCH(int, line);
        QFETCH(QString, pasted);
        QFETCH(QString, refusal);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"));
        Window window(folder.path());
        // More than 1,048,576 characters, a first line at the bound and an
        // empty one.
        QStringList lines(4096, QString(254, u'n'));
        // 4,094 lines of 254 characters and one of 65,536 make 1,105,412 before line breaks are
        // counted, so the large total is there even in the rows that expect the paste to succeed.
        lines[0] = QString(kSheetLineLimit, u'n');
        lines[1] = QString();
        window.sheet()->loadLines(lines);
        window.caretToLineEnd(line);
        QString error;
        // Set up before the key or paste, since the error box would block there. When no box
        // comes, error stays null, which compares equal to the empty refusal.
        ModalDialog::ifShown(&window.form, [&error](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                error = box->text();
                box->accept();
            }
        });
        if (pasted == u"key") {
            QTest::keyClick(window.sheet(), Qt::Key_A);
        } else {
            QApplication::clipboard()->setText(pasted);
            window.sheet()->paste();
        }
        QCOMPARE(error, refusal);
        if (!refusal.isEmpty()) {
            // All lines are compared, not just the target, because a refused paste of several
            // lines must not leave some of its pieces behind.
            QCOMPARE(window.lines(), lines);
            return;
        }
        const QStringList pieces = pasted.split(u'\n');
        QStringList expected = lines.mid(0, 1);
        expected.append(pieces.first());
        expected.append(pieces.mid(1));
        expected.append(lines.mid(2));
        QCOMPARE(window.lines(), expected);
    }

    // Replacing a selection of a line at the bound with as much fits.
    void lineAtTheBoundTakesAReplacement()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"));
        Window window(folder.path());
        window.sheet()->loadLines({QString(kSheetLineLimit, u'n')});
        window.caretToLineEnd(0);
        QTextCursor cursor = window.sheet()->textCursor();
        // Three characters are selected and three pasted, so the line ends at 65,536 again.
        // Counting the paste without the removed selection would give 65,539 and refuse it.
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
        window.sheet()->setTextCursor(cursor);
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        window.sheet()->paste();
        QCOMPARE(window.sheet()->lineAt(0), QString(kSheetLineLimit - 3, u'n') + QStringLiteral("abc"));
    }

    // One stray Enter: the marks show what would happen, the question
    // comes first, and Cancel (the default, and Escape) renames nothing.
    void strayEnter()
    {
        FolderFixture folder;
        QStringList names = numberedFiles(5);
        names.append(QStringLiteral("notes.txt"));
        folder.makeEntries(names);
        Window window(folder.path());
        // An untouched sheet has nothing pending, so the counts below come from the one Enter.
        QCOMPARE(window.pending(), QString());
        window.caretToLineEnd(0);
        QTest::keyClick(window.sheet(), Qt::Key_Return);
        // Entry 1 faces the new empty line and keeps its name; below it
        // every line asks for its neighbour's name, taken until the end.
        QCOMPARE(window.pending(), QStringLiteral("1 to rename · 3 conflicts · 1 refused"));
        QVERIFY(window.markText(2).contains(QStringLiteral("→ IMG_0002.JPG")));
        QVERIFY(window.markText(2).contains(QStringLiteral("Conflict")));
        QVERIFY(window.markText(1).contains(QStringLiteral("A line was added here")));
        QCOMPARE(window.markText(5), QStringLiteral("→ IMG_0005.txt"));

        // Called without an answer, so the question is closed with Escape.
        const QString asked = window.rename();
        QCOMPARE(asked,
                 QStringLiteral("The sheet has 7 lines for 6 entries: below an added or removed line, every "
                                "line stands beside another entry."));
        QCOMPARE(folder.names(), [&] {
            QStringList sorted = names;
            sorted.sort();
            return sorted;
        }());
        // A cancelled pass leaves no result in the status bar, not even that nothing was renamed.
        QCOMPARE(window.status(), QString());

        window.rename("btnRenameAnyway");
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed · 3 failed (hover the marked lines)"));
        QCOMPARE(window.markText(2),
                 QStringLiteral("Rename failed: Conflict: the name is taken (the entry beside line 2), "
                                "and a rename never replaces a file\n→ IMG_0002.JPG"));
        QVERIFY(folder.names().contains(QStringLiteral("IMG_0005.txt")));
        // The content shows which file now has the name: it is the former notes.txt. The count
        // below it shows that no file was overwritten.
        QCOMPARE(folder.content(QStringLiteral("IMG_0005.txt")), QByteArray("notes.txt"));
        QCOMPARE(folder.names().size(), names.size());
    }

    // An emptied line leaves its entry alone: a file never becomes its
    // bare extension, a hidden file the list would no longer show.
    void emptiedLineKeepsEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("hideExtension");
        QTest::newRow("file") << "IMG_0005.JPG" << true;
        QTest::newRow("file, extension shown") << "IMG_0005.JPG" << false;
        QTest::newRow("folder") << "Day 1 - Arrival/" << true;
    }

    void emptiedLineKeepsEntry()
    {
        QFETCH(QString, entry);
        QFETCH(bool, hideExtension);
        FolderFixture folder;
        // A trailing slash in the name asks for a folder, so the folder row goes through the same
        // steps as the files.
        folder.makeEntries({entry});
        const QStringList before = folder.names();
        Window window(folder.path());
        // Extensions start out hidden, so the action is triggered just for the row that wants them
        // shown.
        if (!hideExtension)
            window.find<QAction>("HideExtension1")->trigger();
        window.caretToLineEnd(0);
        QTest::keyClick(window.sheet(), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(window.sheet(), Qt::Key_Backspace);
        QCOMPARE(window.sheet()->lineAt(0), QString());
        // Clearing the text counts as no change at all, neither as a rename nor as a refusal.
        QCOMPARE(window.pending(), QString());
        QCOMPARE(window.markText(0), QStringLiteral("An empty line leaves its entry as it is"));
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("No Files Renamed"));
        QCOMPARE(folder.names(), before);
    }

    // A pass that renamed files ends the sheet's undo history: Ctrl+Z
    // brings back no old name as a rename of its own (Undo is the pass's).
    // A pass that renamed nothing leaves the typing to undo.
    void passEndsSheetUndoHistory_data()
    {
        QTest::addColumn<bool>("renamable");
        QTest::newRow("twelve renamed") << true;
        QTest::newRow("none renamed: the files went") << false;
    }

    void passEndsSheetUndoHistory()
    {
        QFETCH(bool, renamable);
        FolderFixture folder;
        folder.makeEntries(numberedFiles(12));
        Window window(folder.path());
        QStringList typed;
        for (int line = 0; line < 12; ++line)
            typed.append(QStringLiteral("Trip %1").arg(line + 1, 2, 10, QLatin1Char('0')));
        // Typed in two goes: the last line first gets its old name and is then typed over, so that
        // this edit is the latest thing Ctrl+Z can take back.
        window.type(typed.mid(0, 11) << QStringLiteral("IMG_0012"));
        window.typeOver(11, typed.last());
        QCOMPARE(window.lines(), typed);
        QCOMPARE(window.pending(), QStringLiteral("12 to rename"));
        if (!renamable) {
            // Deletes the files behind the window's back, so the marks still promise twelve
            // renames while the pass can carry out none.
            for (const QString &name : numberedFiles(12))
                QVERIFY(QFile::remove(folder.path() + u'/' + name));
        }
        window.rename();
        window.sheet()->setFocus();
        QTest::keyClick(window.sheet(), Qt::Key_Z, Qt::ControlModifier);
        if (renamable) {
            // Pressed a second time, since one undo step left over from the typing would be enough
            // to bring an old name back.
            QTest::keyClick(window.sheet(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(window.status(), QStringLiteral("12 Files Renamed"));
            QCOMPARE(window.lines(), typed);
            QCOMPARE(window.pending(), QString());
            QVERIFY(!window.sheet()->document()->isUndoAvailable());
            QCOMPARE(folder.names().first(), QStringLiteral("Trip 01.JPG"));
        } else {
            QVERIFY(window.status().startsWith(QStringLiteral("No Files Renamed")));
            // One undo takes back the edit to the last line alone, which proves that the failed
            // pass kept the history and that earlier lines are untouched.
            QCOMPARE(window.lines().last(), QStringLiteral("IMG_0012"));
            QCOMPARE(window.lines().first(), QStringLiteral("Trip 01"));
        }
    }

    // A rename that fails keeps a mark with the system's reason until the
    // next load.
    void failureMarkStaysUntilLoad()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"));
        folder.makeFile(QStringLiteral("b.txt"));
        Window window(folder.path());
        window.sheet()->replaceLines({QStringLiteral("x"), QStringLiteral("y")});
        QCOMPARE(window.pending(), QStringLiteral("2 to rename"));
        QVERIFY(QFile::remove(folder.path() + QStringLiteral("/b.txt")));
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed · 1 failed (hover the marked lines)"));
        // The line that was renamed carries no mark; the failure stays on its own line.
        QCOMPARE(window.markText(0), QString());
        QVERIFY(window.markText(1).startsWith(QStringLiteral("Rename failed: ")));
        QVERIFY(!window.sheet()->marks()->failure(1).isEmpty());

        window.form.findChild<QAction *>(QStringLiteral("Refresh1"))->trigger();
        QVERIFY(window.sheet()->marks()->failure(1).isEmpty());
    }

    // On random folders and sheets full of swaps, chains and shared names,
    // the pass renames exactly the lines marked to rename, to their targets.
    // The first keys typed after a load, before the window has been idle
    // for a moment, mark and rename what the same keys typed later do: the
    // marks then find who has which name without what the idle window
    // prepares for them.
    void firstKeysAfterLoad_data()
    {
        QTest::addColumn<bool>("idleFirst");
        QTest::newRow("typed right after the load") << false;
        QTest::newRow("typed once the window was idle") << true;
    }

    void firstKeysAfterLoad()
    {
        QFETCH(bool, idleFirst);
        FolderFixture folder;
        folder.makeEntries(names({"a.t", "b.t", "c.t", "d.t"}));
        // Uses the plain driver instead of Window, whose constructor shows the window and could
        // give it the idle moment that the first row must do without.
        WindowDriver window(folder.path());
        const RenamePlan &plan = window.sheet()->marks()->plan();
        if (idleFirst) {
            QVERIFY(window.showExposed());
            // Runs the event loop until the plan reports its holders ready. The plan is held by
            // reference, so it is asked afresh on each try.
            QTRY_VERIFY(plan.holdersReady());
        } else {
            QVERIFY(!plan.holdersReady());
        }
        // Asks for a to b, b to e, c to a and d to x. Lines are handled from the top: b is still
        // held when a wants it, so a stays, and then c cannot have a. Just b and d move, leaving
        // a, c, e and x.
        const QStringList typed = names({"b", "e", "a", "x"});
        for (int line = 0; line < 4; ++line)
            window.typeOver(line, typed[line]);

        QCOMPARE(window.pending(), QStringLiteral("2 to rename · 2 conflicts"));
        RenameMarks *marks = window.sheet()->marks();
        QCOMPARE(marks->toolTip(0),
                 QStringLiteral("→ b.t\nConflict: the entry beside line 2 gives this name up only "
                                "later in the pass; a rename never replaces a file"));
        QCOMPARE(marks->toolTip(1), QStringLiteral("→ e.t"));
        QCOMPARE(marks->toolTip(2),
                 QStringLiteral("→ a.t\nConflict: the name is taken (the entry beside line 1), "
                                "and a rename never replaces a file"));
        QCOMPARE(marks->toolTip(3), QStringLiteral("→ x.t"));
        // Shown only after the marks were checked, so that showing the window cannot have prepared
        // the answers.
        QVERIFY(window.showExposed());
        window.click("btnRename");
        QTRY_COMPARE(folder.names(), names({"a.t", "c.t", "e.t", "x.t"}));
    }

    void passDoesWhatMarksSay()
    {
        // The fixed seed gives the same folders and edits on each run, so a failing round can be
        // repeated.
        QRandomGenerator random(1215);
        const QStringList pool{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),  QStringLiteral("d"),
                               QStringLiteral("e"), QString(),           QStringLiteral("x/y")};
        for (int round = 0; round < 12; ++round) {
            FolderFixture folder;
            // bounded(4) yields 0 to 3, so a folder has 2 to 5 entries, named from the first five
            // of the pool. Typing from that same pool makes clashes, swaps and chains frequent.
            const int count = 2 + static_cast<int>(random.bounded(4));
            QStringList entries;
            for (int entry = 0; entry < count; ++entry) {
                entries.append(pool[entry] + QStringLiteral(".t"));
                folder.makeFile(entries.last(), entries.last().toUtf8());
            }
            // A hidden file that gets no line in the sheet, as the line count checked below
            // confirms. It still has to be there after the pass, so the expected names start with
            // it.
            folder.makeFile(QStringLiteral(".e.t"));
            Window window(folder.path());
            for (int edit = 0; edit < 6; ++edit) {
                const int line = static_cast<int>(random.bounded(count));
                window.caretToLineEnd(line);
                QTest::keyClick(window.sheet(), Qt::Key_Home, Qt::ShiftModifier);
                QTest::keyClicks(window.sheet(), pool[random.bounded(pool.size())]);
                if (window.sheet()->lineAt(line).isEmpty())
                    QTest::keyClick(window.sheet(), Qt::Key_Backspace);
            }
            // With as many lines as entries the pass asks no question, so rename() below needs no
            // answer.
            QCOMPARE(window.sheet()->lineCount(), count);
            const RenamePlan &plan = window.sheet()->marks()->plan();
            QStringList expected{QStringLiteral(".e.t")};
            // Worked out before the pass, while the plan still describes the folder as it is: the
            // target where the mark says rename, the old name for any other fate.
            for (int line = 0; line < count; ++line)
                expected.append(plan.fate(line) == LineFate::Rename ? plan.target(line) : entries[line]);
            expected.sort();
            // Saved for the failure message, which shows what was typed beside the names that came
            // out.
            const QStringList lines = window.sheet()->lines();
            window.rename();
            QVERIFY2(folder.names() == expected, qPrintable(lines.join(u',') + u" -> "_qs + folder.names().join(u',')));
        }
    }
};

// Creates a QApplication before the tests run, which widgets, clipboard and tooltips need.
QTEST_MAIN(TestSheetWindow)
#include "tst_sheetwindow.moc"
