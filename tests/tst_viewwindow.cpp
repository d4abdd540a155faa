// The view toggles, the file filter and the sheet following the list,
// driven through the real main window on real folders.
#include "FolderFixture.h"
#include "WindowDriver.h"

#include "ModalDialog.h"

#include "shell/RenameSession.h"
#include "shell/ViewSettings.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/UserSettings.h"

#include "shell/FolderTreeModel.h"
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <QWindow>

namespace {

// f000.txt, f001.txt, ...
QStringList numberedFiles(int count)
{
    // Used here with counts up to 300, so each number fits three digits and the files sort by name
    // in the order of their numbers. In a folder holding just these files, row n is therefore file
    // n.
    return numbered(count, QStringLiteral("f%1.txt"));
}

// The folders the tree shows inside folder.
QStringList treeFolders(FolderTreeModel *model, const QString &folder)
{
    // The model reads a folder's children lazily, so the rows are asked for first. One call may
    // still find the folder unread, which is why the callers repeat this function through the QTRY
    // macros until the expected names turn up.
    const QModelIndex parent = model->index(folder);
    if (model->canFetchMore(parent))
        model->fetchMore(parent);
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names.append(model->index(row, 0, parent).data().toString());
    return names;
}

// The sheet's scroll bar counts lines while the list's counts pixels, so this value is directly
// the number of the first line shown. The tests rely on the difference: sheet value 30 matches
// list value 600 with rows 20 pixels high.
int editorTopLine(const WindowDriver &window)
{
    return window.sheet()->verticalScrollBar()->value();
}

// With rows 20 pixels high, 140 puts row 7 exactly at the top, while 130 cuts row 6 in half (it
// covers 120 to 139). The half-row case is used on purpose to test the rounding.
void scrollListTo(const WindowDriver &window, int pixels)
{
    window.list()->verticalScrollBar()->setValue(pixels);
}

// Wheels the list up, notch by notch, to its top.
void wheelListToTop(const WindowDriver &window)
{
    // The events go to the viewport, which is the widget that receives the wheel in a Qt scroll
    // area.
    QWidget *viewport = window.list()->viewport();
    const QPoint at = viewport->rect().center();
    // The cap of 200 notches ends the loop even when the list doesn't move. The caller then sees
    // the failure in its own check of the top line instead of hanging here.
    for (int notch = 0; notch < 200 && window.list()->verticalScrollBar()->value() > 0; ++notch) {
        // An angle delta of 120 is one notch of an ordinary mouse wheel, and a positive one
        // scrolls up. No pixel delta is given, so the list works out the distance from the angle.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
}

// Shift+F10 in the focused sheet, then the menu's item as the user picks it.
// The window is active again afterwards, as a window manager keeps it (the
// offscreen platform leaves the activation with the closed menu).
void chooseFromSheetMenu(WindowDriver &window, const char *item)
{
    QMenu *menu = window.menu();
    QAction *action = window.menuAction(item);
    // Set up before the key press, because the key click need not return while the menu is open.
    // The timer then runs from the event loop, waits for the menu to be visible and picks the item
    // with Return. Menu and action are captured as pointers by value, so nothing local to this
    // function is used late.
    QTimer::singleShot(0, menu, [menu, action] {
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    window.form.windowHandle()->requestActivate();
    // The tests that follow send keys to the focus widget, and without an active window there is
    // none. Waiting here keeps a later undo key from going nowhere.
    QTRY_COMPARE(QApplication::activeWindow(), &window.form);
}

// The controls that show a view setting: the toolbar's toggles, the sheet
// menu's Hide Extension, the Sort menu's items, the filter box.
const char *const kViewControls[] = {"btnVET",    "btnHidden", "btnCompanions",   "btnAutoRep", "HideExtension1",
                                     "SortName1", "SortSize1", "SortDescending1", "lblFilter"};

// What one control shows: its check mark, or the filter box's text.
QString controlShows(const WindowDriver &window, const char *name)
{
    // The "text " in front keeps a filter that happens to read "on" apart from a check mark. An
    // empty box gives "text " and nothing more.
    if (const auto *box = window.find<QLineEdit>(name))
        return u"text "_qs + box->text();
    // Toolbar toggles are looked for before actions. A name that is neither gives "missing", so an
    // absent control can't pass for one that is switched off.
    bool checked = false;
    if (const auto *button = window.find<QToolButton>(name))
        checked = button->isChecked();
    else if (const auto *action = window.find<QAction>(name))
        checked = action->isChecked();
    else
        return u"missing"_qs;
    return checked ? u"on"_qs : u"off"_qs;
}

// What every view control shows, one "name: shown" per control.
QStringList controlsShow(const WindowDriver &window)
{
    // The list has the fixed order of kViewControls, so two snapshots can be compared as a whole.
    // A change that wrongly moves some other control then shows up too, with its name in the
    // failure message.
    QStringList shown;
    for (const char *name : kViewControls)
        shown.append(QLatin1String(name) + u": "_qs + controlShows(window, name));
    return shown;
}

// Writes the settings as one line, read from ViewSettings and not from the controls, so that the
// two sides can be checked independently. The eight values go in through a single arg() call,
// which replaces the markers in one pass: a filter text containing "%1" would stay as typed.
QString settingsAre(const ViewSettings &settings)
{
    const auto onOff = [](bool on) { return on ? u"on"_qs : u"off"_qs; };
    return u"folders %1, hidden %2, companions %3, auto %4, extensions hidden %5, sort %6%7, filter \"%8\""_qs.arg(
        onOff(settings.showFolders()), onOff(settings.showHidden()), onOff(settings.groupCompanions()),
        onOff(settings.autoReplace()), onOff(settings.hideExtension()), sortKeyWord(settings.sortOrder().key),
        settings.sortOrder().descending ? u" descending"_qs : QString(), settings.filterText());
}

// The user changes the setting behind the control: a click, a menu item
// picked, a letter typed.
void changeBy(const WindowDriver &window, const char *name)
{
    // Typing through key clicks takes the way a user's input takes. The letter p occurs in every
    // name of the test folder (p0.txt to p4.txt), so the filter setting changes while the same
    // entries stay listed.
    if (auto *box = window.find<QLineEdit>(name))
        QTest::keyClicks(box, u"p"_qs);
    else if (window.find<QToolButton>(name) != nullptr)
        window.click(name);
    else
        window.find<QAction>(name)->trigger();
}

} // namespace

// Qt Test finds the private slots through the meta object and runs each as a test, except
// initTestCase, which runs once before them, and the slot ending in _data, which supplies the rows
// for its namesake. Each test makes its own folder and window, so none depends on what an earlier
// one left on screen. openWindow is no slot and so isn't run as a test.
class TestViewWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filterNarrowsListAndSheet();
    void filterStaysAcrossFolders();
    void hiddenShowsAndHidesDotNames();
    void foldersPaneHidesWithoutReload();
    void hideExtensionSwitchesSheet();
    void linesStandBesideRows();
    void pageMovesEditorByItsRows();
    void refreshPutsEditorBackAtTopRow();
    void enteredEditorIsPutBackFirst();
    void shortSheetComesBackInStep();
    void toolOnWholeSelectionKeepsLinesBesideRows();
    void replaceAllKeepsLinesBesideRows();
    void controlsShowTheSettings_data();
    void controlsShowTheSettings();

private:
    std::unique_ptr<WindowDriver> openWindow(const QString &folder);
};

void TestViewWindow::initTestCase()
{
    // Has to come before the first window: from here on QStandardPaths gives test locations, which
    // keeps the tests away from the settings of the person running them.
    QStandardPaths::setTestModeEnabled(true);
}

std::unique_ptr<WindowDriver> TestViewWindow::openWindow(const QString &folder)
{
    // The callers declare their folder before the window, so at the end of a test the window is
    // destroyed first and never outlives the files it lists. A window that isn't exposed gives a
    // warning and no failure; the test goes on and its own checks decide.
    auto window = std::make_unique<WindowDriver>(folder);
    if (!window->showExposed())
        qWarning("window not exposed");
    return window;
}

void TestViewWindow::filterNarrowsListAndSheet()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries({u"sub/"_qs, u"Alpha.txt"_qs, u"beta.txt"_qs, u"ALPHABET.md"_qs, u"gamma.txt"_qs}));
    QVERIFY(dir.makeEntries(numberedFiles(40)));
    auto window = openWindow(dir.path());
    scrollListTo(*window, 130);
    // 130 pixels is six and a half rows. An exact half counts for the row above, so the top line
    // is 6, not 7: (130 + 9) / 20 = 6.
    QCOMPARE(window->form.state().topLine, 6);

    auto *filter = window->find<QLineEdit>("lblFilter");
    // Each key is a change of its own, so the list is filtered for "a", "al" and "alp" in turn.
    QTest::keyClicks(filter, u"alp"_qs);
    QCOMPARE(window->form.settings().filterText(), u"alp"_qs);
    // Folders always stay; files only where the text occurs in any case.
    QCOMPARE(window->listed(), QStringList({u"sub"_qs, u"Alpha.txt"_qs, u"ALPHABET.md"_qs}));
    QCOMPARE(window->sheet()->lines(), QStringList({u"sub"_qs, u"Alpha"_qs, u"ALPHABET"_qs}));
    // A fresh listing: list, editor and counters at the top, nothing said.
    QCOMPARE(window->list()->verticalScrollBar()->value(), 0);
    // The list stood at row 6 before the filter. The sheet, the recorded top line and the scroll
    // delta must all go back to 0 with it, or the few lines left would be measured against the old
    // position.
    QCOMPARE(editorTopLine(*window), 0);
    QCOMPARE(window->form.state().topLine, 0);
    QCOMPARE(window->form.state().scrollDelta, 0);
    QCOMPARE(window->status(), QString());

    QTest::keyClick(filter, Qt::Key_Backspace);
    // "al" still matches the same two files: beta.txt, gamma.txt and the numbered names don't
    // contain it. Together with the folder that makes three.
    QCOMPARE(window->listed().size(), 3);
    QTest::keyClick(filter, Qt::Key_Backspace);
    QTest::keyClick(filter, Qt::Key_Backspace);
    QCOMPARE(window->form.settings().filterText(), QString());
    // One folder, four named files and 40 numbered ones make 45. The last line, index 44, is gamma
    // because it sorts after the f names.
    QCOMPARE(window->listed().size(), 45);
    QCOMPARE(window->sheet()->lineCount(), 45);
    QCOMPARE(window->sheet()->lineAt(44), u"gamma"_qs);
}

void TestViewWindow::filterStaysAcrossFolders()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(
        {u"inner/"_qs, u"inner/Report.pdf"_qs, u"inner/photo.jpg"_qs, u"inner/deeper/"_qs, u"report.txt"_qs}));
    auto window = openWindow(dir.path());
    // Set in one step here, not typed, and in capitals, which must match both report.txt and
    // Report.pdf.
    window->find<QLineEdit>("lblFilter")->setText(u"REP"_qs);
    QCOMPARE(window->listed(), QStringList({u"inner"_qs, u"report.txt"_qs}));

    window->form.browseTo(dir.filePath(u"inner"_qs));
    // The filter box isn't touched again after the change of folder: photo.jpg is left out by the
    // text entered one level up, and the folder deeper stays though it doesn't contain "rep".
    QCOMPARE(window->listed(), QStringList({u"deeper"_qs, u"Report.pdf"_qs}));
    QCOMPARE(window->sheet()->lines(), QStringList({u"deeper"_qs, u"Report"_qs}));
}

void TestViewWindow::hiddenShowsAndHidesDotNames()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries({u".config/"_qs, u"visible/"_qs, u".secret.txt"_qs, u"a.txt"_qs}));
    QVERIFY(dir.makeEntries(numberedFiles(40)));
    auto window = openWindow(dir.path());
    auto *button = window->find<QToolButton>("btnHidden");
    auto *tree = window->find<QTreeView>("VET");
    auto *folders = qobject_cast<FolderTreeModel *>(tree->model());
    QVERIFY(folders != nullptr);
    QCOMPARE(window->listed().mid(0, 2), QStringList({u"visible"_qs, u"a.txt"_qs}));
    QVERIFY(!button->isChecked());
    scrollListTo(*window, 100);

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(window->form.settings().showHidden());
    QVERIFY(button->isChecked());
    QCOMPARE(window->listed().mid(0, 4), QStringList({u".config"_qs, u"visible"_qs, u".secret.txt"_qs, u"a.txt"_qs}));
    // The sheet hides extensions at the start, yet a leading dot doesn't begin an extension:
    // .config keeps its name, and .secret.txt loses just .txt.
    QCOMPARE(window->sheet()->lines().mid(0, 4), QStringList({u".config"_qs, u"visible"_qs, u".secret"_qs, u"a"_qs}));
    QCOMPARE(window->form.state().topLine, 0);
    QCOMPARE(editorTopLine(*window), 0);
    QVERIFY(folders->showsHidden());
    // The tree is filled separately from the list, so its folders are waited for, while the list
    // and the sheet are compared straight after the click.
    QTRY_VERIFY(treeFolders(folders, dir.path()).contains(u".config"_qs));

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!window->form.settings().showHidden());
    QVERIFY(!button->isChecked());
    // The folder visible, a.txt and the 40 numbered files. The two dot names, one folder and one
    // file, are gone again from both list and sheet.
    QCOMPARE(window->listed().size(), 42);
    QCOMPARE(window->sheet()->lineCount(), 42);
    QVERIFY(!folders->showsHidden());
    QTRY_COMPARE(treeFolders(folders, dir.path()), QStringList({u"visible"_qs}));
}

void TestViewWindow::foldersPaneHidesWithoutReload()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numberedFiles(60)));
    auto window = openWindow(dir.path());
    auto *button = window->find<QToolButton>("btnVET");
    auto *pane = window->find<QWidget>("pnlExplorer");
    QVERIFY(button->isChecked());
    scrollListTo(*window, 100);
    // Edits through a cursor of its own on the document, which leaves the sheet's caret alone. The
    // typed text serves as a marker: a reload would write f007 back and lose it.
    QTextCursor(window->sheet()->document()->findBlockByNumber(7)).insertText(u"edited "_qs);
    const QString text = window->sheet()->toPlainText();
    const int listWidth = window->list()->width();

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!window->form.settings().showFolders());
    QVERIFY(!button->isChecked());
    QVERIFY(!pane->isVisible());
    // The list gets the pane's space when the layout is next worked out, which may be after the
    // click returns, so the width is waited for. The same goes for the way back.
    QTRY_VERIFY(window->list()->width() > listWidth);
    // Nothing is reloaded: the edit stays, and so do both positions.
    QCOMPARE(window->sheet()->toPlainText(), text);
    QCOMPARE(window->list()->verticalScrollBar()->value(), 100);
    QCOMPARE(editorTopLine(*window), 5);

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(window->form.settings().showFolders());
    QVERIFY(button->isChecked());
    QVERIFY(pane->isVisible());
    QTRY_COMPARE(window->list()->width(), listWidth);
    QCOMPARE(window->sheet()->toPlainText(), text);
}

void TestViewWindow::hideExtensionSwitchesSheet()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries({u"photos.2020/"_qs, u"a.txt"_qs, u"b.tar.gz"_qs, u"README"_qs}));
    QVERIFY(dir.makeEntries(numberedFiles(60)));
    auto window = openWindow(dir.path());
    auto *action = window->find<QAction>("HideExtension1");
    QVERIFY(action->isChecked());
    // A folder keeps its whole name, dot included, since it has no extension to hide. Of b.tar.gz
    // the last part alone is cut, which leaves b.tar.
    QCOMPARE(window->sheet()->lines().mid(0, 4), QStringList({u"photos.2020"_qs, u"a"_qs, u"b.tar"_qs, u"f000"_qs}));
    scrollListTo(*window, 140);

    action->trigger();
    QVERIFY(!window->form.settings().hideExtension());
    QVERIFY(!action->isChecked());
    QCOMPARE(window->sheet()->lines().mid(0, 4),
             QStringList({u"photos.2020"_qs, u"a.txt"_qs, u"b.tar.gz"_qs, u"f000.txt"_qs}));
    // The lines stay beside their entries.
    QCOMPARE(window->form.state().topLine, 7);
    // Changing the form of the names writes the sheet anew, which by itself would leave the editor
    // at its first line. It has to be scrolled back to row 7, the list's 140 pixels divided by 20,
    // and the status line names that line.
    QCOMPARE(editorTopLine(*window), 7);
    QCOMPARE(window->status(), u"scrollToline7"_qs);

    action->trigger();
    QVERIFY(window->form.settings().hideExtension());
    QVERIFY(action->isChecked());
    QCOMPARE(window->sheet()->lines().mid(0, 4), QStringList({u"photos.2020"_qs, u"a"_qs, u"b.tar"_qs, u"f000"_qs}));
    QCOMPARE(editorTopLine(*window), 7);

    // The filter tests the whole name, whichever form the sheet shows.
    window->find<QLineEdit>("lblFilter")->setText(u".gz"_qs);
    // The sheet shows b.tar, where ".gz" doesn't occur. The file is listed all the same, because
    // the filter looks at the name on disk.
    QCOMPARE(window->listed(), QStringList({u"photos.2020"_qs, u"b.tar.gz"_qs}));
    QCOMPARE(window->sheet()->lines(), QStringList({u"photos.2020"_qs, u"b.tar"_qs}));
}

void TestViewWindow::linesStandBesideRows()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numberedFiles(100)));
    auto window = openWindow(dir.path());
    // The other tests take this height for granted: every pixel value they scroll to is worked out
    // from 20 pixels a row. A different row height fails here first.
    QCOMPARE(window->list()->visualRect(window->list()->model()->index(0, 0)).height(), 20);
    const QTextDocument *document = window->sheet()->document();
    QCOMPARE(document->documentLayout()->blockBoundingRect(document->findBlockByNumber(1)).height(), 20.0);
    QCOMPARE(window->lineTop(0), window->rowTop(0));
    // Checked at a later row as well as the first, since a wrong line height adds up: lines of 21
    // pixels would agree at row 0 and be 9 pixels off at row 9.
    QCOMPARE(window->lineTop(9), window->rowTop(9));

    scrollListTo(*window, 400);
    QCOMPARE(editorTopLine(*window), 20);
    QCOMPARE(window->lineTop(20), window->rowTop(20));
    QCOMPARE(window->lineTop(25), window->rowTop(25));
}

void TestViewWindow::pageMovesEditorByItsRows()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numberedFiles(200)));
    auto window = openWindow(dir.path());
    QScrollBar *bar = window->list()->verticalScrollBar();

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int page = bar->value();
    // A page must be more than five rows, otherwise the step would hardly test the rounding over a
    // distance. Its exact size depends on the window, so the expected line is computed from the
    // bar and not written down.
    QVERIFY(page > 100);
    // The nearest row; an exact half row stays with the row above.
    const int rows = (page + 9) / 20;
    QCOMPARE(window->form.state().topLine, rows);
    QCOMPARE(editorTopLine(*window), rows);

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Computed from the bar's total, not by adding the first page's rows twice. With a page of 210
    // pixels each step alone gives 10 rows, but 420 pixels is row 21.
    QCOMPARE(editorTopLine(*window), (bar->value() + 9) / 20);

    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    // Two pages down and two up end exactly at the start. A position kept by adding rounded steps
    // could end a line off, so the recorded top line and the editor are both checked for 0.
    QCOMPARE(bar->value(), 0);
    QCOMPARE(window->form.state().topLine, 0);
    QCOMPARE(editorTopLine(*window), 0);
}

void TestViewWindow::refreshPutsEditorBackAtTopRow()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numberedFiles(60)));
    auto window = openWindow(dir.path());
    scrollListTo(*window, 140);
    NameSheet *editor = window->sheet();
    QTextCursor(editor->document()->findBlockByNumber(7)).insertText(u"edited "_qs);
    // Moving the sheet moves the list with it.
    editor->verticalScrollBar()->setValue(30);
    // 30 lines of 20 pixels each. The sheet leads and the list follows here, the opposite of
    // scrollListTo.
    QCOMPARE(window->list()->verticalScrollBar()->value(), 600);

    window->find<QAction>("Refresh1")->trigger();
    QCOMPARE(window->status(), u"scrollToline30"_qs);
    QCOMPARE(editorTopLine(*window), 30);
    QCOMPARE(editor->lineAt(7), u"f007"_qs);
    QCOMPARE(window->lineTop(30), window->rowTop(30));
}

void TestViewWindow::enteredEditorIsPutBackFirst()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numberedFiles(100)));
    auto window = openWindow(dir.path());
    window->form.activateWindow();
    // Focus is given to a widget in an active window, so the click below could not enter the
    // editor reliably without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window->form));
    scrollListTo(*window, 100);
    NameSheet *editor = window->sheet();

    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_VERIFY(editor->hasFocus());
    // The click set a flag that the next scroll of the list uses up: the checks below find it
    // cleared after a single scroll.
    QVERIFY(window->form.state().sheetEntered);

    scrollListTo(*window, 120);
    QCOMPARE(window->status(), u"scrollToline5"_qs);
    QCOMPARE(editorTopLine(*window), 6);
    QVERIFY(!window->form.state().sheetEntered);

    // Still focused, the editor is not entered again: when the user moves
    // it, the list follows without a word.
    window->form.statusBar()->clearMessage();
    editor->verticalScrollBar()->setValue(50);
    QCOMPARE(window->list()->verticalScrollBar()->value(), 1000);
    QCOMPARE(window->form.state().topLine, 50);
    QCOMPARE(window->status(), QString());
    QCOMPARE(window->lineTop(50), window->rowTop(50));
}

void TestViewWindow::shortSheetComesBackInStep()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numberedFiles(200)));
    auto window = openWindow(dir.path());
    NameSheet *editor = window->sheet();
    // The user deletes most of the sheet: the editor cannot follow the
    // list down to its end.
    QTextCursor cursor(editor->document()->findBlockByNumber(40));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const int editorEnd = editor->verticalScrollBar()->maximum();
    QVERIFY(editorEnd >= 10 && editorEnd < 40);

    QScrollBar *bar = window->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QVERIFY(window->form.state().topLine > editorEnd);
    // The recorded top line goes on with the list while the editor stops at its end, so the two
    // differ for now. If the editor were moved by differences from there, it would come back too
    // high.
    QCOMPARE(editorTopLine(*window), editorEnd);

    // On the way back the editor stands beside the list again.
    scrollListTo(*window, 60);
    // 60 pixels is row 3. Both values must agree again, which needs the editor placed from the
    // list's position and not from its own last one.
    QCOMPARE(window->form.state().topLine, 3);
    QCOMPARE(editorTopLine(*window), 3);
    QCOMPARE(window->lineTop(3), window->rowTop(3));
}

// The whole sheet selected by keys, the list wheeled back to its top, then
// a case tool from the sheet's menu: the caret ends at the sheet's end, but
// every line stays beside its entry, after the tool and after its undo.
void TestViewWindow::toolOnWholeSelectionKeepsLinesBesideRows()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numberedFiles(300)));
    auto window = openWindow(dir.path());
    window->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window->form));
    NameSheet *editor = window->sheet();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    // Selecting to the end moves the caret there, and the view goes with it. That leaves sheet and
    // list far down, past row 200 of 300.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(editorTopLine(*window) > 200);
    QCOMPARE(window->listTopRow(), editorTopLine(*window));
    wheelListToTop(*window);
    // Wheeling moves the view and not the caret, so the selection still covers the whole sheet
    // when the tool runs.
    QCOMPARE(editorTopLine(*window), 0);

    chooseFromSheetMenu(*window, "UPPERCASE1");
    QCOMPARE(editor->lineAt(0), u"F000"_qs);
    QCOMPARE(editor->lineAt(299), u"F299"_qs);
    QCOMPARE(editorTopLine(*window), 0);
    QCOMPARE(window->listTopRow(), 0);
    // Equal top lines are not enough, as either side could be scrolled by part of a row. The pixel
    // positions of the first and a later line are therefore compared with their rows.
    QCOMPARE(window->lineTop(0), window->rowTop(0));
    QCOMPARE(window->lineTop(12), window->rowTop(12));

    // The undo brings the caret into view; the list goes with the sheet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->lineAt(0), u"f000"_qs);
    // Where the undo leaves the view depends on the window's height, so no fixed line is expected.
    // The test asks that the list stands at the same one and that rows below it match too.
    const int top = editorTopLine(*window);
    QCOMPARE(window->listTopRow(), top);
    QCOMPARE(window->lineTop(top), window->rowTop(top));
    QCOMPARE(window->lineTop(top + 5), window->rowTop(top + 5));
}

// Replace All far down a long sheet: the caret goes to the top, the view
// stays beside the list, and whatever the status line says is where it is.
void TestViewWindow::replaceAllKeepsLinesBesideRows()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numberedFiles(300)));
    auto window = openWindow(dir.path());
    window->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window->form));
    // Row 150 times 20 pixels, which puts the list exactly on a row edge halfway down the 300
    // entries.
    scrollListTo(*window, 150 * 20);
    NameSheet *editor = window->sheet();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editorTopLine(*window), 150);

    QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
    auto *dialog = window->find<QDialog>("ReplaceDialog1");
    QTRY_VERIFY(dialog->isVisible());
    dialog->findChild<QLineEdit *>(u"edtFind"_qs)->setText(u"f"_qs);
    dialog->findChild<QLineEdit *>(u"edtReplace"_qs)->setText(u"g"_qs);
    // The dialog stays open beside the window, so the sheet can be read directly after the click.
    // Each name holds a single f, so f150 becomes g150.
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"btnReplaceAll"_qs), Qt::LeftButton);

    QCOMPARE(editor->lineAt(150), u"g150"_qs);
    QCOMPARE(editor->textCursor().position(), 0);
    QCOMPARE(editorTopLine(*window), 150);
    QCOMPARE(window->listTopRow(), 150);
    QCOMPARE(window->lineTop(150), window->rowTop(150));
    QVERIFY2(window->status().isEmpty() || window->status() == u"scrollToline150"_qs, qPrintable(window->status()));
}

// Each view setting's control shows the setting as it stands: after a
// change refused (a typed line could no longer be placed; a command holds
// the names), where the setting stays and so does every control, after a
// change made, and in the next window, where the sort order and the
// companions come back from the settings file and the others start afresh.
void TestViewWindow::controlsShowTheSettings_data()
{
    QTest::addColumn<QString>("control");
    // "lines": the change reads the sheet again; "busy": not while a command
    // changes names.
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<bool>("kept"); // for the next start

    const QStringList lines{u"lines"_qs};
    const QStringList linesAndBusy{u"lines"_qs, u"busy"_qs};
    // This row has no refusals, so the test goes straight to its last part: changing the pane,
    // closing the window and opening the next one.
    QTest::newRow("folder pane") << u"btnVET"_qs << QStringList() << false;
    QTest::newRow("hidden") << u"btnHidden"_qs << lines << false;
    QTest::newRow("companions") << u"btnCompanions"_qs << linesAndBusy << true;
    QTest::newRow("auto") << u"btnAutoRep"_qs << lines << false;
    QTest::newRow("hide extension") << u"HideExtension1"_qs << lines << false;
    QTest::newRow("sort key") << u"SortSize1"_qs << linesAndBusy << true;
    QTest::newRow("sort direction") << u"SortDescending1"_qs << linesAndBusy << true;
    QTest::newRow("filter") << u"lblFilter"_qs << lines << false;
}

void TestViewWindow::controlsShowTheSettings()
{
    QFETCH(QString, control);
    QFETCH(QStringList, refusals);
    QFETCH(bool, kept);
    const QByteArray name = control.toLatin1();
    // The sort order and the companions outlive a window in this file. Clearing it here and again
    // at the end keeps one data row from changing the starting point of the next.
    QSettings(userSettingsFile(), QSettings::IniFormat).clear();
    FolderFixture dir;
    QVERIFY(dir.makeEntries({u"p0.txt"_qs, u"p1.txt"_qs, u"p2.txt"_qs, u"p3.txt"_qs, u"p4.txt"_qs}));

    if (refusals.contains(u"lines"_qs)) {
        WindowDriver window(dir.path());
        QVERIFY(window.showActive());
        window.sheet()->setFocus();
        window.typeOver(1, u"beach"_qs);
        QTextCursor cursor(window.sheet()->document()->findBlockByNumber(3));
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        window.sheet()->setTextCursor(cursor);
        QTest::keyClick(window.sheet(), Qt::Key_Delete);
        QCOMPARE(window.lines(), QStringList({u"p0"_qs, u"beach"_qs, u"p2"_qs, u"p4"_qs}));
        const QStringList shown = controlsShow(window);
        const QString settings = settingsAre(window.form.settings());

        // The error box says why, over controls that already show the view
        // that stays.
        auto message = std::make_shared<QString>();
        auto underBox = std::make_shared<QStringList>();
        // Arranged before the change is made, since the error box is modal and the code that
        // opened it may not go on until it closes. The two results are held by shared pointers, so
        // the callback can write to them whenever it runs. Closing the box with done(0) lets the
        // window continue.
        ModalDialog::whenShown(&window.form, [&window, message, underBox](QWidget *modal) {
            *message = static_cast<QMessageBox *>(modal)->text();
            *underBox = controlsShow(window);
            static_cast<QDialog *>(modal)->done(0);
        });
        changeBy(window, name.constData());
        QTRY_VERIFY2(message->startsWith(u"The sheet has 4 lines for 5 entries"_qs), qPrintable(*message));
        // The snapshot was taken while the box was open. It must equal the one from before the
        // change, so a control may not keep the refused state even until the box is closed.
        QCOMPARE(*underBox, shown);
        QCOMPARE(settingsAre(window.form.settings()), settings);
        QCOMPARE(controlsShow(window), shown);
        // The user's own text must survive the refusal: the typed beach and the missing line stay
        // as they were.
        QCOMPARE(window.lines(), QStringList({u"p0"_qs, u"beach"_qs, u"p2"_qs, u"p4"_qs}));
    }
    if (refusals.contains(u"busy"_qs)) {
        WindowDriver window(dir.path());
        QVERIFY(window.showActive());
        const QStringList shown = controlsShow(window);
        const QString settings = settingsAre(window.form.settings());
        {
            // The hold lasts to the end of this block. The checks come after it, so they would
            // also notice a refused change that is carried out once the hold is released.
            const RenameSession::CommandHold hold(window.find<RenameSession>("renameSession"));
            changeBy(window, name.constData());
        }
        QCOMPARE(settingsAre(window.form.settings()), settings);
        QCOMPARE(controlsShow(window), shown);
        QCOMPARE(window.listed(), QStringList({u"p0.txt"_qs, u"p1.txt"_qs, u"p2.txt"_qs, u"p3.txt"_qs, u"p4.txt"_qs}));
    }

    // Kept outside the block because the first window is destroyed before the next one opens, and
    // the two snapshots are needed for the comparison after that.
    QStringList atStart;
    QStringList changed;
    {
        WindowDriver window(dir.path());
        QVERIFY(window.showActive());
        atStart = controlsShow(window);
        const QString shown = controlShows(window, name.constData());
        const QString settings = settingsAre(window.form.settings());
        changeBy(window, name.constData());
        changed = controlsShow(window);
        // Confirms that the change took effect in the setting and in its control. Without this the
        // comparison below could succeed for a control that does nothing.
        QVERIFY(settingsAre(window.form.settings()) != settings);
        QVERIFY(controlShows(window, name.constData()) != shown);
        QVERIFY(window.form.close());
    }
    WindowDriver next(dir.path());
    QVERIFY(next.showActive());
    // All nine controls are compared, not just the one changed. For the sort key, size comes back
    // checked and name unchecked; for the filter, the next window starts with the text it had
    // before the p was typed.
    QCOMPARE(controlsShow(next), kept ? changed : atStart);
    QSettings(userSettingsFile(), QSettings::IniFormat).clear();
}

// Supplies main() with an application object and runs the class. The moc file is included below it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestViewWindow)
#include "tst_viewwindow.moc"
