// The main window as a Linux desktop user meets it: keys of the commands,
// browsing the folder tree and the path box by keyboard, the toolbar of a
// narrow window, splitters, accessible names, the busy cursor of a re-read
// and wildcard filters.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "shell/FolderModel.h"
#include "shell/FolderTreeModel.h"
#include "shell/RuleSetStore.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/FileListView.h"
#include "ui/FindReplaceDialog.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/NumberingDialog.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <memory>

namespace {

// The window under test together with the auto-replace and numbering dialogs, which
// everyControlHasAccessibleName() also walks through.
struct Window : WindowDriver
{
    explicit Window(const QString &folder)
        : WindowDriver(folder, WithAutoReplace | WithNumbering)
    {
        // Shown and active before a test goes on, because keyboard focus and window shortcuts need
        // an active window. QVERIFY returns from the function it stands in, which a constructor
        // allows as it returns no value.
        QVERIFY(showActive());
    }
};

// Asks the accessibility interface instead of the widget's own property, so a name that Qt
// derives, say from a button's text, counts too. A widget without an interface gives an empty
// name, which the tests treat as a failure.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

} // namespace

// The tests work on folders and windows of their own. What they share is the configuration folder:
// init() removes the settings file before each test, so that keys and layout saved by one test do
// not reach the next. A test that wants settings writes them before it builds its window.
class TestDesktopWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void keysOpenFindAndReplace_data();
    void keysOpenFindAndReplace();
    void f3FindsNext();
    void f5RefreshesTheSheet();
    void ctrlReturnRenames();
    void ctrlQCloses();
    void keysOpenParentFolder_data();
    void keysOpenParentFolder();
    void shiftF10OpensSheetMenu();
    void keysShownInTooltipsAndMenu();
    void keysFromSettings_data();
    void keysFromSettings();
    void keysFromSettingsReachEachKind_data();
    void keysFromSettingsReachEachKind();
    void treeBrowsesByKeyboard();
    void cancelledLeaveKeepsTreeOnFolder();
    void pathBoxOpensWhatWasTyped();
    void toolbarWholeInNarrowWindow();
    void splitterWidensList();
    void firstWindowFitsScreen();
    void windowKeepsItsLayout();
    void treeShowsFolderAtStart();
    void pendingFieldClearOfTheEdge();
    void everyControlHasAccessibleName();
    void rereadShowsBusyCursor();
    void wildcardFilter();

private:
    // A member, so that the folder lasts as long as the test object; QTemporaryDir deletes it with
    // its contents at the end.
    QTemporaryDir m_config;
};

void TestDesktopWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The window keeps its size and splitters in the configuration: one of
    // this test's own, emptied before each test.
    QVERIFY(m_config.isValid());
    // Set once, before the first test builds a window, so that no window reads its settings from
    // elsewhere first.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestDesktopWindow::init()
{
    // The result is ignored on purpose: before the first test there is no file to remove, and that
    // is no failure.
    QFile::remove(RuleSetStore::userFile());
}

void TestDesktopWindow::keysOpenFindAndReplace_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Ctrl+H") << QKeySequence(Qt::CTRL | Qt::Key_H);
    QTest::newRow("Ctrl+F") << QKeySequence(Qt::CTRL | Qt::Key_F);
}

void TestDesktopWindow::keysOpenFindAndReplace()
{
    QFETCH(QKeySequence, key);
    FolderFixture folder;
    folder.makeFile(QStringLiteral("a.txt"));
    Window window(folder.path());
    window.sheet()->setFocus();
    QTest::keySequence(&window.form, key);
    QTRY_VERIFY(window.form.findChild<FindReplaceDialog *>(QStringLiteral("ReplaceDialog1"))->isVisible());
}

void TestDesktopWindow::f3FindsNext()
{
    FolderFixture folder;
    for (const char *name : {"xab.txt", "yab.txt"})
        folder.makeFile(QString::fromLatin1(name));
    Window window(folder.path());
    // The dialog is a hidden child of the window from the start, so it can be looked up before any
    // key has opened it.
    auto *dialog = window.form.findChild<FindReplaceDialog *>(QStringLiteral("ReplaceDialog1"));

    // Nothing to look for yet: F3 opens the dialog.
    window.sheet()->setFocus();
    QTest::keyClick(window.sheet(), Qt::Key_F3);
    QTRY_VERIFY(dialog->isVisible());

    dialog->setFindText(QStringLiteral("ab"));
    // The dialog opened by the first F3 may hold the activation and the focus; both go back to the
    // sheet before the key is tried again.
    window.form.activateWindow();
    window.sheet()->setFocus();
    QTest::keyClick(window.sheet(), Qt::Key_F3);
    // The sheet's text is "xab", a line break, "yab". Counting from 0, the first "ab" starts at 1;
    // the break is at 3 and "y" at 4, so the second one starts at 5.
    QCOMPARE(window.sheet()->textCursor().selectionStart(), 1);
    QTest::keyClick(window.sheet(), Qt::Key_F3);
    QCOMPARE(window.sheet()->textCursor().selectionStart(), 5);
}

void TestDesktopWindow::f5RefreshesTheSheet()
{
    FolderFixture folder;
    folder.makeFile(QStringLiteral("a.txt"));
    Window window(folder.path());
    window.sheet()->setFocus();
    // The cursor of a new sheet stands at the start, so the typed text goes in front of "a".
    QTest::keyClicks(window.sheet(), QStringLiteral("typed "));
    QCOMPARE(window.sheet()->lines(), QStringList{QStringLiteral("typed a")});
    // The key goes to the list although the typing was in the sheet: F5 works from there too, and
    // drops the typed name without renaming the file.
    QTest::keyClick(window.list(), Qt::Key_F5);
    QCOMPARE(window.sheet()->lines(), QStringList{QStringLiteral("a")});
}

void TestDesktopWindow::ctrlReturnRenames()
{
    FolderFixture folder;
    folder.makeFile(QStringLiteral("a.txt"));
    Window window(folder.path());
    window.sheet()->setFocus();
    // The line holds the name without its extension, so typing at its end makes "ab", and the file
    // becomes ab.txt.
    QTest::keyClick(window.sheet(), Qt::Key_End);
    QTest::keyClicks(window.sheet(), QStringLiteral("b"));
    QTest::keyClick(window.sheet(), Qt::Key_Return, Qt::ControlModifier);
    // The key renames; it adds no line break to the sheet.
    const std::vector<QByteArray> renamed{QByteArrayLiteral("ab.txt")};
    QTRY_COMPARE(folder.rawNames(), renamed);
    QCOMPARE(window.sheet()->lines(), QStringList{QStringLiteral("ab")});
    QCOMPARE(window.find<QStatusBar>("StatusBar1")->currentMessage(), QStringLiteral("1 Files Renamed"));
}

void TestDesktopWindow::ctrlQCloses()
{
    FolderFixture folder;
    Window window(folder.path());
    QTest::keyClick(window.list(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window.form.isVisible());
}

void TestDesktopWindow::keysOpenParentFolder_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
}

void TestDesktopWindow::keysOpenParentFolder()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FolderFixture folder;
    // Sorts before "inner", which puts that folder at row 1. A current entry that merely fell back
    // to the first row would be noticed below.
    folder.makeFolder(QStringLiteral("a first"));
    folder.makeFolder(QStringLiteral("inner"));
    folder.makeFile(QStringLiteral("inner/photo.jpg"));
    Window window(folder.path() + QStringLiteral("/inner"));
    QCOMPARE(window.sheet()->lines(), QStringList{QStringLiteral("photo")});

    window.list()->setFocus();
    QTest::keyClick(window.list(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The model reports the canonical path, so the expected one is made canonical too; the
    // temporary folder may be reached through a symbolic link.
    QCOMPARE(window.list()->folder()->rootFolder(), QDir(folder.path()).canonicalPath());
    QCOMPARE(window.sheet()->lines(), (QStringList{QStringLiteral("a first"), QStringLiteral("inner")}));
    // The folder left behind is the current entry: Enter goes back in.
    QCOMPARE(window.list()->currentIndex().row(), 1);
    QTest::keyClick(window.list(), Qt::Key_Return);
    QCOMPARE(window.sheet()->lines(), QStringList{QStringLiteral("photo")});
}

void TestDesktopWindow::shiftF10OpensSheetMenu()
{
    FolderFixture folder;
    Window window(folder.path());
    auto *menu = window.find<QMenu>("PopupMenu1");
    // Armed before the key is sent: a menu that runs its own event loop keeps keyClick() from
    // returning until it closes, and then only code called from that loop can close it. The wait
    // inside covers a timer that fires before the menu is up.
    QTimer::singleShot(0, menu, [menu] {
        QTRY_VERIFY(menu->isVisible());
        menu->close();
    });
    window.sheet()->setFocus();
    QTest::keyClick(window.sheet(), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(!menu->isVisible());
}

void TestDesktopWindow::keysShownInTooltipsAndMenu()
{
    FolderFixture folder;
    Window window(folder.path());
    // The tooltip is the command's text, two blanks, and its keys in parentheses, in the order
    // they are assigned. keysFromSettings() relies on the same form.
    QCOMPARE(window.find<QToolButton>("btnReplace")->toolTip(),
             QStringLiteral("Find / Replace text  (Ctrl+H, Ctrl+F)"));
    QCOMPARE(
        window.find<QToolButton>("btnRename")->toolTip(),
        QStringLiteral("Rename every entry whose line asks for another name; Undo renames them back  (Ctrl+Return)"));
    QCOMPARE(window.find<QToolButton>("btnSettings")->toolTip(),
             QStringLiteral("Set words that are automatically replaced  (Esc)"));
    QCOMPARE(window.find<QAction>("Refresh1")->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(window.find<QLineEdit>("lblFilter")->toolTip().contains(QStringLiteral("*.jpg")));
}

namespace {

// The user's [Keys] as the user writes them in the configuration file.
void writeKeys(const QByteArray &lines)
{
    // The folder for the settings may not exist yet, and QFile does not create missing folders.
    QDir().mkpath(QFileInfo(RuleSetStore::userFile()).absolutePath());
    QFile file(RuleSetStore::userFile());
    // Opening for writing alone empties the file, so the lines given are all the settings there
    // are. The window must be built after this call to find them.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Keys]\n" + lines + '\n');
}

} // namespace

void TestDesktopWindow::keysFromSettings_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QKeySequence>>("keys");
    // The keys the command has without any setting, the same two that keysOpenFindAndReplace()
    // tries.
    const QList<QKeySequence> defaults{QKeySequence(Qt::CTRL | Qt::Key_H), QKeySequence(Qt::CTRL | Qt::Key_F)};
    QTest::newRow("one key") << QByteArray("btnReplace=Ctrl+G")
                             << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_G)};
    QTest::newRow("two keys") << QByteArray("btnReplace=Ctrl+G, F4")
                              << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::Key_F4)};
    // An entry with an empty value is not the same as no entry: it takes all keys from the
    // command, while the row after this one, with no entry for btnReplace, leaves the defaults.
    QTest::newRow("empty: no keys") << QByteArray("btnReplace=") << QList<QKeySequence>{};
    QTest::newRow("another command's name: defaults") << QByteArray("btnRenameX=Ctrl+G") << defaults;
    QTest::newRow("unknown key name: defaults kept") << QByteArray("btnReplace=Ctrl+Bogus") << defaults;
    // One unreadable key rejects the whole entry. Ctrl+G is not kept on its own; the command stays
    // with Ctrl+H and Ctrl+F.
    QTest::newRow("one bad among good ones: defaults kept") << QByteArray("btnReplace=Ctrl+G, Wibble") << defaults;
    QTest::newRow("modifier alone: defaults kept") << QByteArray("btnReplace=Ctrl+") << defaults;
}

// A key the user sets in the configuration replaces the command's own keys
// (in its tooltip too); one that names no key leaves them.
void TestDesktopWindow::keysFromSettings()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<QKeySequence>, keys);
    writeKeys(line);
    FolderFixture folder;
    folder.makeFile(QStringLiteral("a.txt"));
    Window window(folder.path());
    // Compares the order as well, since the first shortcut of an action is its primary one.
    QCOMPARE(window.find<QAction>("actReplace")->shortcuts(), keys);
    QStringList shown;
    for (const QKeySequence &key : keys)
        shown.append(key.toString(QKeySequence::NativeText));
    // A command without keys shows its bare text, with neither empty parentheses nor the two
    // blanks.
    QCOMPARE(window.find<QToolButton>("btnReplace")->toolTip(),
             keys.isEmpty() ? QStringLiteral("Find / Replace text")
                            : QStringLiteral("Find / Replace text  (%1)").arg(shown.join(QStringLiteral(", "))));

    auto *dialog = window.form.findChild<FindReplaceDialog *>(QStringLiteral("ReplaceDialog1"));
    window.sheet()->setFocus();
    // Where the setting replaced the defaults, Ctrl+H must have stopped working. Rows that keep
    // the defaults skip this, as the key is then expected to open the dialog.
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_H))) {
        QTest::keySequence(&window.form, QKeySequence(Qt::CTRL | Qt::Key_H));
        QVERIFY(!dialog->isVisible());
    }
    for (const QKeySequence &key : keys) {
        // Hidden again before each key, so that the second of "Ctrl+G, F4" has to open the dialog
        // itself and does not pass on what the first one did.
        dialog->hide();
        window.sheet()->setFocus();
        QTest::keySequence(&window.form, key);
        QTRY_VERIFY(dialog->isVisible());
    }
}

void TestDesktopWindow::keysFromSettingsReachEachKind_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("typed"); // after the sheet's line "a"
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("fileName");
    // The typed "b" makes the line "ab"; Refresh brings back "a" and the file keeps its name. The
    // row would end in "ab" if the key did not arrive.
    QTest::newRow("menu item: Refresh") << QByteArray("Refresh1=Ctrl+R") << QStringLiteral("b")
                                        << QStringLiteral("RichEdit1") << QKeySequence(Qt::CTRL | Qt::Key_R)
                                        << QStringLiteral("a") << QStringLiteral("a.txt");
    QTest::newRow("toolbar button: Rename !")
        << QByteArray("btnRename=F9") << QStringLiteral("b") << QStringLiteral("RichEdit1") << QKeySequence(Qt::Key_F9)
        << QStringLiteral("ab") << QStringLiteral("ab.txt");
    // The parent holds only the folder "inner", so that single line shows that the window went up.
    // The file inside is left as it was.
    QTest::newRow("a list's key: parent folder")
        << QByteArray("actParentFolder=Alt+Left") << QString() << QStringLiteral("VEL")
        << QKeySequence(Qt::ALT | Qt::Key_Left) << QStringLiteral("inner") << QStringLiteral("a.txt");
    // The opposite case: F8 belongs to the list alone, so pressed in the sheet it must leave the
    // folder and its line unchanged.
    QTest::newRow("the list's key away from the list")
        << QByteArray("actParentFolder=F8") << QString() << QStringLiteral("RichEdit1") << QKeySequence(Qt::Key_F8)
        << QStringLiteral("a") << QStringLiteral("a.txt");
}

// A key set in the configuration reaches its command, whether the command
// is a menu item, a button or a key of one control (only there).
void TestDesktopWindow::keysFromSettingsReachEachKind()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, typed);
    QFETCH(QString, focus);
    QFETCH(QKeySequence, key);
    QFETCH(QString, lines);
    QFETCH(QString, fileName);
    writeKeys(line);
    FolderFixture folder;
    folder.makeFolder(QStringLiteral("inner"));
    folder.makeFile(QStringLiteral("inner/a.txt"));
    Window window(folder.path() + QStringLiteral("/inner"));
    window.sheet()->setFocus();
    QTest::keyClick(window.sheet(), Qt::Key_End);
    QTest::keyClicks(window.sheet(), typed);
    // Looked up by object name as a plain QWidget, because the rows aim at different kinds of
    // control.
    auto *target = window.form.findChild<QWidget *>(focus);
    target->setFocus();
    QTest::keySequence(target, key);
    QTRY_COMPARE(window.sheet()->lines(), QStringList{lines});
    // The path is spelled out from the fixture's folder, not taken from the window, which may show
    // the parent by now.
    QVERIFY(QFile::exists(folder.path() + QStringLiteral("/inner/") + fileName));
}

// Arrow keys in the tree open the folder they reach, as a click does.
void TestDesktopWindow::treeBrowsesByKeyboard()
{
    FolderFixture folder;
    for (const char *name : {"one", "two"})
        folder.makeFolder(QString::fromLatin1(name));
    folder.makeFile(QStringLiteral("two/beach.jpg"));
    Window window(folder.path() + QStringLiteral("/one"));
    auto *tree = window.find<QTreeView>("VET");
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    // The tree fills in later than the window opens. Until both folders are there, Down has no row
    // below "one" to move to.
    QTRY_COMPARE(tree->model()->rowCount(tree->currentIndex().parent()), 2);

    QTest::keyClick(tree, Qt::Key_Down);
    // Moving the current row is enough to open the folder; no Return is sent.
    QTRY_COMPARE(window.list()->folder()->rootFolder(), QDir(folder.path() + QStringLiteral("/two")).canonicalPath());
    QCOMPARE(window.sheet()->lines(), QStringList{QStringLiteral("beach")});
    QCOMPARE(window.find<QComboBox>("VEC")->currentText(), window.list()->folder()->rootFolder());
}

// A click on another folder in the tree while typed names wait: Cancel
// keeps the folder shown, and the tree marks that folder again, not the one
// clicked; the typed name still goes to its entry.
void TestDesktopWindow::cancelledLeaveKeepsTreeOnFolder()
{
    FolderFixture folder;
    for (const char *name : {"one", "two"})
        folder.makeFolder(QString::fromLatin1(name));
    folder.makeFile(QStringLiteral("one/beach.jpg"));
    const QString one = QDir(folder.path() + QStringLiteral("/one")).canonicalPath();
    Window window(one);
    auto *tree = window.find<QTreeView>("VET");
    auto *folders = qobject_cast<FolderTreeModel *>(tree->model());
    // The row of "two" has to exist before it can be scrolled to and clicked.
    QTRY_COMPARE(folders->rowCount(tree->currentIndex().parent()), 2);
    window.sheet()->setFocus();
    QTest::keyClick(window.sheet(), Qt::Key_End);
    // Makes the line "beach day", a name not yet carried out, which is what causes the question on
    // leaving.
    QTest::keyClicks(window.sheet(), QStringLiteral(" day"));

    const QModelIndex two = folders->index(QDir(folder.path()).canonicalPath() + QStringLiteral("/two"));
    tree->scrollTo(two);
    // The row is cut to the visible area before its centre is taken, since a row wider than the
    // pane could have its centre outside. The click waits until that point really hits "two".
    QTRY_VERIFY(tree->indexAt(tree->visualRect(two).intersected(tree->viewport()->rect()).center()) == two);
    // Prepared before the click, because the question comes up while the click is still being
    // handled. The text it hands back is checked afterwards to show that the question was asked.
    const std::shared_ptr<QString> asked = ModalDialog::answerBox(&window.form, QStringLiteral("Cancel"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(two).intersected(tree->viewport()->rect()).center());
    QVERIFY(!asked->isEmpty());

    QCOMPARE(window.list()->folder()->rootFolder(), one);
    QCOMPARE(window.sheet()->lines(), QStringList{QStringLiteral("beach day")});
    // The click had already moved the mark to "two". The current row and the selection are
    // separate in Qt, so both are checked for the way back.
    QTRY_COMPARE(tree->currentIndex(), folders->index(one));
    QTRY_COMPARE(tree->selectionModel()->selectedRows(), QModelIndexList{folders->index(one)});
    QCOMPARE(window.find<QComboBox>("VEC")->currentText(), one);

    // The window is active again, as a window manager makes it once the
    // question is answered; Ctrl+Return renames in the folder shown.
    window.form.windowHandle()->requestActivate();
    QTRY_COMPARE(QApplication::activeWindow(), &window.form);
    QTest::keyClick(window.sheet(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(folder.names(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    // The rename happened inside "one", with the extension kept, while the names in the folder
    // above are unchanged.
    QCOMPARE(QDir(one).entryList(QDir::Files), QStringList{QStringLiteral("beach day.jpg")});
}

// A path typed in the box opens that folder, never a longer one from the
// box's history.
void TestDesktopWindow::pathBoxOpensWhatWasTyped()
{
    FolderFixture folder;
    // The path of this folder is the beginning of the path the window opens at, so completion from
    // the box's history would have a longer candidate to offer.
    folder.makeFolder(QStringLiteral("Holiday 2024"));
    folder.makeFolder(QStringLiteral("Holiday 2024/Day 2 - Beach"));
    folder.makeFile(QStringLiteral("Holiday 2024/notes.txt"));
    const QString holiday = QDir(folder.path() + QStringLiteral("/Holiday 2024")).canonicalPath();
    Window window(holiday + QStringLiteral("/Day 2 - Beach"));
    auto *box = window.find<QComboBox>("VEC");

    // Typing replaces a selection; without it the new path would be put into the old one.
    box->lineEdit()->selectAll();
    box->setFocus();
    QTest::keyClicks(box->lineEdit(), holiday);
    // Checked before Return: a completion within the line would already have added "/Day 2 -
    // Beach" here.
    QCOMPARE(box->lineEdit()->text(), holiday);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(window.list()->folder()->rootFolder(), holiday);
    QCOMPARE(window.sheet()->lines(), (QStringList{QStringLiteral("Day 2 - Beach"), QStringLiteral("notes")}));
}

void TestDesktopWindow::toolbarWholeInNarrowWindow()
{
    FolderFixture folder;
    Window window(folder.path());
    window.form.resize(640, 480);
    auto *toolbar = window.find("pnlTool");
    // The layout follows the resize later, so positions are read only once the toolbar has its new
    // width.
    QTRY_COMPARE(toolbar->width(), 640);
    for (const char *name :
         {"btnVET", "btnHidden", "pnlFilter", "btnAutoRep", "btnReplace", "btnSettings", "btnRename"}) {
        QWidget *control = window.find(name);
        QVERIFY2(control->isVisible(), name);
        // Controls may sit inside panels of the toolbar, so their corners are converted to its
        // coordinates before the two rectangles are compared.
        const QRect inToolbar(control->mapTo(toolbar, QPoint(0, 0)), control->size());
        QVERIFY2(toolbar->rect().contains(inToolbar), name);
        // Lying inside the toolbar is not enough: a control could fit by being squeezed below the
        // width its content needs.
        QVERIFY2(control->width() >= control->minimumSizeHint().width(), name);
    }
    // The rename command keeps its caption.
    QCOMPARE(window.find<QToolButton>("btnRename")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

void TestDesktopWindow::splitterWidensList()
{
    FolderFixture folder;
    folder.makeFile(QStringLiteral("a rather long name that the list would cut.txt"));
    Window window(folder.path());
    auto *splitter = window.find<QSplitter>("splSheet");
    QVERIFY(splitter != nullptr);
    const int listWidth = window.list()->width();
    // Handle 0 of a QSplitter is always hidden; handle 1 is the one between the first two widgets.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // A drag of 120 pixels to the right, in the handle's own coordinates, must widen the list by
    // exactly 120.
    QTest::mouseMove(handle, grip + QPoint(120, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(120, 0));
    QTRY_COMPARE(window.list()->width(), listWidth + 120);
    // Rows and lines stay one row tall, side by side.
    QCOMPARE(window.list()->visualRect(window.list()->model()->index(0, 0)).height(), 20);
}

void TestDesktopWindow::firstWindowFitsScreen()
{
    FolderFixture folder;
    // Built directly and not shown, so the geometry is the one the constructor chose, with no
    // window manager involved. init() has removed any saved layout, which makes this a first
    // start.
    MainWindow form(folder.path());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(available.contains(form.geometry()));
    // The exact size is expected only where the screen has room for it; on a smaller one, fitting
    // in is all that is asked.
    if (available.width() >= 800 && available.height() >= 600)
        QCOMPARE(form.size(), QSize(800, 538));
}

// The size the user gave the window and where the splitters stood come back
// at the next start; a folder pane hidden when the window closed leaves the
// places kept before.
void TestDesktopWindow::windowKeepsItsLayout()
{
    FolderFixture folder;
    QList<int> sheetSizes;
    QList<int> treeSizes;
    {
        Window window(folder.path());
        window.form.resize(700, 460);
        auto *sheetSplitter = window.find<QSplitter>("splSheet");
        auto *treeSplitter = window.find<QSplitter>("pnlTreeList");
        sheetSplitter->setSizes({500, 200});
        treeSplitter->setSizes({120, 380});
        QTRY_COMPARE(window.form.size(), QSize(700, 460));
        // Read back instead of comparing with 500 and 200: QSplitter fits requested sizes to the
        // space there is, so the real ones differ. They are taken after the window has reached its
        // size.
        sheetSizes = sheetSplitter->sizes();
        treeSizes = treeSplitter->sizes();
        // Closing is what stores the layout, so it is done explicitly and checked before the
        // window is destroyed.
        QVERIFY(window.form.close());
    }
    {
        Window window(folder.path());
        QCOMPARE(window.form.size(), QSize(700, 460));
        QCOMPARE(window.find<QSplitter>("splSheet")->sizes(), sheetSizes);
        QCOMPARE(window.find<QSplitter>("pnlTreeList")->sizes(), treeSizes);
        window.click("btnVET");
        // The second window closes in this state, with the folder pane hidden.
        QVERIFY(window.find("pnlExplorer")->isHidden());
        QVERIFY(window.form.close());
    }
    Window window(folder.path());
    // A splitter reports size 0 for a hidden pane. Had the second window stored that, the places
    // from the first one would be lost here.
    QCOMPARE(window.find<QSplitter>("pnlTreeList")->sizes(), treeSizes);
}

// The folder tree opens at the folder shown, scrolled to it, however far
// down its parent's folders it stands.
void TestDesktopWindow::treeShowsFolderAtStart()
{
    FolderFixture folder;
    // Numbers padded to three digits, f000 to f149, make the order by name the order by number, so
    // f140 has 140 folders above it.
    for (int k = 0; k < 150; ++k)
        QVERIFY(folder.makeFolder(QStringLiteral("f%1").arg(k, 3, 10, QLatin1Char('0'))));
    const QString shown = QDir(folder.path()).canonicalPath() + QStringLiteral("/f140");
    Window window(shown);
    auto *tree = window.find<QTreeView>("VET");
    auto *folders = qobject_cast<FolderTreeModel *>(tree->model());
    // The right row must be current as soon as the window is up; only the scrolling, checked
    // below, is given time.
    QCOMPARE(tree->currentIndex(), folders->index(shown));
    // Its row in view from its start: a deep folder's row may be wider.
    const auto inView = [tree] {
        const QRect row = tree->visualRect(tree->currentIndex());
        return tree->viewport()->rect().contains(row.topLeft()) && tree->viewport()->rect().contains(row.bottomLeft());
    };
    QTRY_VERIFY(inView());
}

// The field at the status bar's right edge counts what Rename ! will do;
// its text keeps clear of the window's edge, whole.
void TestDesktopWindow::pendingFieldClearOfTheEdge()
{
    FolderFixture folder;
    for (const char *name : {"a.txt", "b.txt"})
        folder.makeFile(QString::fromLatin1(name));
    Window window(folder.path());
    window.sheet()->setFocus();
    // Delete removes the "a" of the first line and "b" takes its place. The file would become
    // b.txt, which the second entry already has: one conflict.
    QTest::keyClick(window.sheet(), Qt::Key_Delete);
    QTest::keyClicks(window.sheet(), QStringLiteral("b"));
    auto *field = window.find<QLabel>("lblPending");
    QTRY_COMPARE(field->text(), QStringLiteral("1 conflict"));
    QTRY_VERIFY(field->width() >= field->sizeHint().width());
    // The right edge of the text area, converted to window coordinates. In a window 800 wide the
    // last pixel column is 799, so the text may reach column 795 at most.
    const int textRight = field->mapTo(&window.form, field->contentsRect().topRight()).x();
    QVERIFY2(window.form.width() - 1 - textRight >= 4, qPrintable(QString::number(textRight)));
}

// What a screen reader says for each control: a name for every one that
// can take the focus or shows something, captions without their blanks.
void TestDesktopWindow::everyControlHasAccessibleName()
{
    FolderFixture folder;
    Window window(folder.path());
    FindReplaceDialog *findDialog = window.form.findChild<FindReplaceDialog *>(QStringLiteral("ReplaceDialog1"));
    for (QWidget *top : std::initializer_list<QWidget *>{&window.form, &window.autoReplaceDialog,
                                                         &window.numberingDialog, findDialog}) {
        for (QWidget *control : top->findChildren<QWidget *>()) {
            // The dialogs need not be open, and isVisible() would then be false for everything in
            // them. isVisibleTo() tells whether a control would show if its window did.
            const bool focusable = control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(top);
            // Menus are left out, and so are the helper widgets Qt creates inside its own
            // controls, whose names start with "qt_".
            if (!focusable || qobject_cast<QMenu *>(control) != nullptr ||
                control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QVERIFY2(!accessibleName(control).trimmed().isEmpty(),
                     qPrintable(top->objectName() + QLatin1Char('/') + control->objectName() + QLatin1Char(' ') +
                                QLatin1String(control->metaObject()->className())));
        }
    }
    // Named one by one because the loop above passes over controls that cannot take the focus,
    // whatever they show.
    for (const char *name : {"VEL", "VET", "RichEdit1", "VEC", "StatusBar1"})
        QVERIFY2(!accessibleName(window.find(name)).isEmpty(), name);
    QCOMPARE(accessibleName(window.find("btnHidden")), QStringLiteral("Hidden"));
    // The caption carries trailing blanks on screen, and the line before makes sure they do not
    // get into the spoken name.
    QCOMPARE(window.find<QToolButton>("btnHidden")->text(), QStringLiteral("Hidden    "));
}

void TestDesktopWindow::rereadShowsBusyCursor()
{
    FolderFixture folder;
    folder.makeFile(QStringLiteral("a.txt"));
    // The filter leaves "b.txt" out, so that it changes the list: a filter
    // that leaves the same entries changes nothing at all.
    folder.makeFile(QStringLiteral("b.txt"));
    Window window(folder.path());
    QList<bool> busyWhileReading;
    // The cursor is looked at while the signal is delivered. Once the key or the click has
    // returned, the reading is over and the cursor is restored, so a later look would miss it.
    connect(window.list()->folder(), &FolderModel::rootChanged, this, [&busyWhileReading] {
        busyWhileReading.append(QApplication::overrideCursor() != nullptr &&
                                QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    QTest::keyClicks(window.find("lblFilter"), QStringLiteral("a"));
    QTest::mouseClick(window.find("btnHidden"), Qt::LeftButton);
    // One entry for the filter letter and one for the button: a re-read too many fails this as
    // much as one without the busy cursor.
    QCOMPARE(busyWhileReading, (QList<bool>{true, true}));
    // Override cursors form a stack in Qt, so one that was set and not taken back would still be
    // found here.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestDesktopWindow::wildcardFilter()
{
    FolderFixture folder;
    for (const char *name : {"beach.JPG", "dunes.jpg", "notes.jpg.txt", "plan.png"})
        folder.makeFile(QString::fromLatin1(name));
    folder.makeFolder(QStringLiteral("album"));
    Window window(folder.path());
    // A pattern has to match the whole name, in any case: beach.JPG stays and notes.jpg.txt goes.
    // Folders are not filtered, so "album" remains.
    QTest::keyClicks(window.find("lblFilter"), QStringLiteral("*.jpg"));
    QCOMPARE(window.sheet()->lines(),
             (QStringList{QStringLiteral("album"), QStringLiteral("beach"), QStringLiteral("dunes")}));
    // Without a wildcard the text may stand anywhere in the name, which brings notes.jpg.txt back;
    // its line shows "notes.jpg", without the last extension.
    window.find<QLineEdit>("lblFilter")->setText(QStringLiteral("jpg"));
    QCOMPARE(window.sheet()->lines(),
             (QStringList{QStringLiteral("album"), QStringLiteral("beach"), QStringLiteral("dunes"),
                          QStringLiteral("notes.jpg")}));
}

QTEST_MAIN(TestDesktopWindow)
#include "tst_desktopwindow.moc"
