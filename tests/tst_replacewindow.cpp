// Find and replace and the auto-replace rules through the real main window:
// the find-and-replace dialog, the settings dialog, Esc, "Auto" and the rule
// pass on every load of the sheet.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "core/CaseMode.h"
#include "core/LineModel.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/LineTextEdit.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <memory>

namespace {

QStringList linesOf(const QString &textWithLf)
{
    return textWithLf.split(QLatin1Char('\n'));
}

} // namespace

class TestReplaceWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void escOpensSettings_data();
    void escOpensSettings();
    void settingsOk_data();
    void settingsOk();
    void autoTwice();
    void busyRulePassEndsVisible();
    void rulesUseDialogOptions();
    void firstLoadNeverRunsRules();
    void rulePassOverALargeSheet();
    void autoCaseStep_data();
    void autoCaseStep();

    void settingsDialogControls();
    void settingsListKeys();
    void rulesTypedWithTabReachTheDisk();

    void replaceButtonOpensDialogWithSelection();
    void findNextAcrossLines();
    void replaceButtonAcrossLines();
    void replaceAllIsOneUndoStep();
    void emptyFindTextFindsNothing();
    void replaceOverALargeSheet();

private:
    MainWindow &makeWindow(const QStringList &files, const QStringList &folders = {});
    NameSheet *sheet() const { return m_window->sheet(); }
    QStringList sheetLines() const { return m_window->lines(); }
    QToolButton *tool(const char *name) const { return m_window->find<QToolButton>(name); }
    LineTextEdit *list(const char *name) const
    {
        return m_window->autoReplaceDialog.findChild<LineTextEdit *>(QLatin1String(name));
    }
    QDialog *replaceDialog() const { return m_window->find<QDialog>("ReplaceDialog1"); }
    QPushButton *dialogButton(const char *name) const
    {
        return replaceDialog()->findChild<QPushButton *>(QLatin1String(name));
    }
    QLineEdit *dialogField(const char *name) const
    {
        return replaceDialog()->findChild<QLineEdit *>(QLatin1String(name));
    }
    void setRules(const QString &replaceList, const QString &withList);

    std::unique_ptr<FolderFixture> m_folder;
    std::unique_ptr<QObject> m_pending;
    std::unique_ptr<WindowDriver> m_window;
};

void TestReplaceWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestReplaceWindow::init()
{
    m_pending = std::make_unique<QObject>();
    m_folder = std::make_unique<FolderFixture>();
}

void TestReplaceWindow::cleanup()
{
    m_pending.reset();
    m_window.reset();
    m_folder.reset();
}

MainWindow &TestReplaceWindow::makeWindow(const QStringList &files, const QStringList &folders)
{
    // A function with a result cannot use QVERIFY.
    for (const QString &name : files)
        QTest::qVerify(m_folder->makeFile(name), "makeFile(name)", qPrintable(name), __FILE__, __LINE__);
    for (const QString &name : folders)
        m_folder->makeFolder(name);
    m_window = std::make_unique<WindowDriver>(m_folder->path(), WindowDriver::WithAutoReplace);
    return m_window->form;
}

void TestReplaceWindow::setRules(const QString &replaceList, const QString &withList)
{
    list("REReplace")->setPlainText(replaceList);
    list("REWith")->setPlainText(withList);
}

void TestReplaceWindow::escOpensSettings_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("selectFoo");

    QTest::newRow("in the sheet, 'foo' selected") << "RichEdit1" << int(Qt::NoModifier) << true;
    QTest::newRow("in the file list, 'foo' selected") << "VEL" << int(Qt::NoModifier) << true;
    QTest::newRow("in the filter box with Shift, 'foo' selected") << "lblFilter" << int(Qt::ShiftModifier) << true;
    QTest::newRow("in the folder tree with Ctrl, 'foo' selected") << "VET" << int(Qt::ControlModifier) << true;
    QTest::newRow("in the sheet, nothing selected") << "RichEdit1" << int(Qt::NoModifier) << false;
}

// Esc from anywhere in the window opens the settings; a selected word becomes
// the last Replace line and the focus waits in the With list. Esc there
// closes the dialog as OK: auto mode on, the sheet reloaded with the rule.
void TestReplaceWindow::escOpensSettings()
{
    QFETCH(QString, focus);
    QFETCH(int, modifiers);
    QFETCH(bool, selectFoo);

    MainWindow &window = makeWindow({QStringLiteral("foo bar.txt"), QStringLiteral("baz.txt")});
    list("REReplace")->setPlainText(QStringLiteral("qux"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("baz\nfoo bar")));
    if (selectFoo)
        m_window->select(4, 7);
    auto *target = window.findChild<QWidget *>(focus);
    QVERIFY(target != nullptr);
    target->setFocus();

    QString replaceListShown;
    QWidget *focusShown = nullptr;
    bool autoWhileOpen = true;
    ModalDialog::whenShown(m_pending.get(), [&](QWidget *modal) {
        QCOMPARE(modal, &m_window->autoReplaceDialog);
        replaceListShown = list("REReplace")->crlfText();
        focusShown = m_window->autoReplaceDialog.focusWidget();
        autoWhileOpen = window.settings().autoReplace();
        QTest::keyClick(focusShown, Qt::Key_Escape);
    });
    QTest::keyClick(target, Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));

    QVERIFY(!m_window->autoReplaceDialog.isVisible());
    QVERIFY(!autoWhileOpen);
    QVERIFY(window.settings().autoReplace());
    QVERIFY(tool("btnAutoRep")->isChecked());
    if (selectFoo) {
        QCOMPARE(replaceListShown, QStringLiteral("qux\r\nfoo"));
        QCOMPARE(focusShown, list("REWith"));
        // 'foo' has no With line: the rule deletes it.
        QCOMPARE(sheetLines(), linesOf(QStringLiteral("baz\n bar")));
    } else {
        QCOMPARE(replaceListShown, QStringLiteral("qux"));
        QCOMPARE(focusShown, list("REReplace"));
        QCOMPARE(sheetLines(), linesOf(QStringLiteral("baz\nfoo bar")));
    }
}

void TestReplaceWindow::settingsOk_data()
{
    QTest::addColumn<bool>("clearAll");
    QTest::addColumn<QString>("expected");

    QTest::newRow("OK: reloaded with the rules, hand edits gone") << false << "baz\nfoo BAR";
    QTest::newRow("Clear All then OK: reloaded without changes") << true << "baz\nfoo bar";
}

void TestReplaceWindow::settingsOk()
{
    QFETCH(bool, clearAll);
    QFETCH(QString, expected);

    MainWindow &window = makeWindow({QStringLiteral("foo bar.txt"), QStringLiteral("baz.txt")});
    setRules(QStringLiteral("bar"), QStringLiteral("BAR"));
    if (clearAll) {
        m_window->autoReplaceDialog.findChild<QRadioButton *>(QStringLiteral("rb2"))->setChecked(true);
        m_window->autoReplaceDialog.findChild<QCheckBox *>(QStringLiteral("chkExt"))->setChecked(true);
    }
    sheet()->setPlainText(QStringLiteral("edited by hand\n"));

    ModalDialog::whenShown(m_pending.get(), [&](QWidget *) {
        if (clearAll)
            QTest::mouseClick(m_window->autoReplaceDialog.findChild<QPushButton *>(QStringLiteral("btnClear")),
                              Qt::LeftButton);
        QTest::mouseClick(m_window->autoReplaceDialog.findChild<QPushButton *>(QStringLiteral("btnOK")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(tool("btnSettings"), Qt::LeftButton);

    QVERIFY(window.settings().autoReplace());
    QVERIFY(tool("btnAutoRep")->isChecked());
    QCOMPARE(sheetLines(), linesOf(expected));
    QCOMPARE(m_window->autoReplaceDialog.autoCaseMode(), CaseMode::None);
    QVERIFY(!m_window->autoReplaceDialog.ignoreExtension());
    QCOMPARE(list("REReplace")->crlfText().isEmpty(), clearAll);
    // Only the rules changed the freshly loaded sheet: it counts as untouched,
    // so it follows changes of the folder.
    QVERIFY(!sheet()->document()->isModified());
}

// "Auto" is an on/off switch that reloads the sheet each time.
void TestReplaceWindow::autoTwice()
{
    MainWindow &window = makeWindow({QStringLiteral("foo bar.txt"), QStringLiteral("baz.txt")});
    setRules(QStringLiteral("ba"), QStringLiteral("BA"));

    sheet()->setPlainText(QStringLiteral("edited by hand\n"));
    QTest::mouseClick(tool("btnAutoRep"), Qt::LeftButton);
    QVERIFY(window.settings().autoReplace());
    QVERIFY(tool("btnAutoRep")->isChecked());
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("BAz\nfoo BAr")));

    sheet()->setPlainText(QStringLiteral("edited by hand\n"));
    QTest::mouseClick(tool("btnAutoRep"), Qt::LeftButton);
    QVERIFY(!window.settings().autoReplace());
    QVERIFY(!tool("btnAutoRep")->isChecked());
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("baz\nfoo bar")));
}

// Four Replace lines, two of them empty: the pass shows the busy cursor and
// ends with the sheet shown and the cursor as it was.
void TestReplaceWindow::busyRulePassEndsVisible()
{
    MainWindow &window = makeWindow({QStringLiteral("abc.txt")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    setRules(QStringLiteral("a\n\n\nc"), QStringLiteral("1\n2\n3\n4"));
    QTest::mouseClick(tool("btnAutoRep"), Qt::LeftButton);
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("1b4")));
    QVERIFY(sheet()->isVisible());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(sheet()->textCursor().position(), 0);
    QVERIFY(!sheet()->textCursor().hasSelection());
}

// The rules run with the dialog's Match case as it stood at its last press,
// and leave the last rule's texts in the dialog.
void TestReplaceWindow::rulesUseDialogOptions()
{
    MainWindow &window = makeWindow({QStringLiteral("ABC abc.txt")});
    setRules(QStringLiteral("abc"), QStringLiteral("x"));
    QTest::mouseClick(tool("btnReplace"), Qt::LeftButton);
    replaceDialog()->findChild<QCheckBox *>(QStringLiteral("chkMatchCase"))->setChecked(true);
    QTest::mouseClick(dialogButton("btnFindNext"), Qt::LeftButton);
    // Unchecking without a press changes nothing the rules use.
    replaceDialog()->findChild<QCheckBox *>(QStringLiteral("chkMatchCase"))->setChecked(false);

    QTest::mouseClick(tool("btnAutoRep"), Qt::LeftButton);
    QVERIFY(window.settings().autoReplace());
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("ABC x")));
    QCOMPARE(dialogField("edtFind")->text(), QStringLiteral("abc"));
    QCOMPARE(dialogField("edtReplace")->text(), QStringLiteral("x"));
}

void TestReplaceWindow::firstLoadNeverRunsRules()
{
    QVERIFY(m_folder->makeEntries({QStringLiteral("abc.txt")}));
    // Loaded before the dialogs are wired, then wired with a rule ready.
    WindowDriver window(m_folder->path());
    window.autoReplaceDialog.findChild<LineTextEdit *>(QStringLiteral("REReplace"))->setPlainText(QStringLiteral("a"));
    window.form.setDialogs(&window.autoReplaceDialog, nullptr);
    QVERIFY(!window.form.settings().autoReplace());
    QCOMPARE(window.lines(), linesOf(QStringLiteral("abc")));
}

// A rule pass over a sheet past a mebibyte is refused for nothing: every
// line takes the rules, and the load still ends.
void TestReplaceWindow::rulePassOverALargeSheet()
{
    QStringList files;
    QStringList expected;
    for (int i = 0; i < 2700; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        files << QString(200, u'a') + number + QStringLiteral(".txt");
        expected << QString(400, u'b') + number;
    }
    MainWindow &window = makeWindow(files);
    setRules(QStringLiteral("a"), QStringLiteral("bb"));

    auto shown = std::make_shared<QString>();
    ModalDialog::ifShown(m_pending.get(), [shown](QWidget *modal) {
        if (modal == nullptr)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            *shown = box->text();
        static_cast<QDialog *>(modal)->done(0);
    });
    QTest::mouseClick(tool("btnAutoRep"), Qt::LeftButton);
    QVERIFY2(shown->isEmpty(), qPrintable(*shown));
    QVERIFY(window.settings().autoReplace());
    QCOMPARE(sheetLines(), expected);
    QVERIFY(sheetCharCount(expected) > 1048576);
    QCOMPARE(window.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage(),
             QStringLiteral("scrollToline0"));
}

void TestReplaceWindow::autoCaseStep_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("ignoreExtension");
    QTest::addColumn<QString>("expected");

    // Folders keep their extension in the sheet; the rule turns 'holiday' into 'HOLIday'.
    QTest::newRow("None: the rules only") << "rb0" << false << "my HOLIday PHOTO.JPG";
    QTest::newRow("lowercase after the rules") << "rb1" << false << "my holiday photo.jpg";
    QTest::newRow("Capitalized Case with Ignore Extension") << "rb4" << true << "My Holiday Photo.JPG";
    QTest::newRow("Sentence case with Ignore Extension") << "rb3" << true << "My holiday photo.JPG";
}

void TestReplaceWindow::autoCaseStep()
{
    QFETCH(QString, radio);
    QFETCH(bool, ignoreExtension);
    QFETCH(QString, expected);

    makeWindow({}, {QStringLiteral("my holiday PHOTO.JPG")});
    setRules(QStringLiteral("holi"), QStringLiteral("HOLI"));
    m_window->autoReplaceDialog.findChild<QRadioButton *>(radio)->setChecked(true);
    m_window->autoReplaceDialog.findChild<QCheckBox *>(QStringLiteral("chkExt"))->setChecked(ignoreExtension);
    QTest::mouseClick(tool("btnAutoRep"), Qt::LeftButton);
    QCOMPARE(sheetLines(), QStringList{expected});
}

void TestReplaceWindow::settingsDialogControls()
{
    AutoReplaceDialog autoReplaceDialog;
    QCOMPARE(autoReplaceDialog.objectName(), QStringLiteral("Form2"));
    QCOMPARE(autoReplaceDialog.windowTitle(), QStringLiteral("Settings - Auto Replace"));
    QVERIFY(!(autoReplaceDialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    const struct
    {
        const char *name;
        const char *caption;
        int tag;
    } radios[] = {{"rb0", "None", 0},
                  {"rb1", "lowercase", 1},
                  {"rb2", "UPPERCASE", 2},
                  {"rb3", "Sentence case", 3},
                  {"rb4", "Capitalized Case", 4}};
    for (const auto &radio : radios) {
        auto *button = autoReplaceDialog.findChild<QRadioButton *>(QLatin1String(radio.name));
        QVERIFY2(button != nullptr, radio.name);
        QCOMPARE(button->text(), QLatin1String(radio.caption));
        QCOMPARE(button->property("tag").toInt(), radio.tag);
        QCOMPARE(button->isChecked(), radio.tag == 0);
    }
    QCOMPARE(autoReplaceDialog.findChild<QCheckBox *>(QStringLiteral("chkExt"))->text(),
             QStringLiteral("Ignore Extension"));
    QStringList buttons;
    for (const QPushButton *button : autoReplaceDialog.findChildren<QPushButton *>()) {
        buttons << button->text();
        // Clicked only: no key typed for a list can land on one.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->autoDefault());
    }
    buttons.sort();
    QCOMPARE(buttons,
             (QStringList{QStringLiteral("Clear All"), QStringLiteral("Delete"), QStringLiteral("OK"),
                          QStringLiteral("Save")}));
    QCOMPARE(autoReplaceDialog.autoCaseMode(), CaseMode::None);
}

// Enter, Tab, Shift+Tab and Esc in the two lists, as a user types them.
void TestReplaceWindow::settingsListKeys()
{
    AutoReplaceDialog autoReplaceDialog;
    auto *replaceList = autoReplaceDialog.findChild<LineTextEdit *>(QStringLiteral("REReplace"));
    auto *withList = autoReplaceDialog.findChild<LineTextEdit *>(QStringLiteral("REWith"));
    autoReplaceDialog.setWordAdded(false);
    autoReplaceDialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&autoReplaceDialog));
    QCOMPARE(QApplication::focusWidget(), replaceList);

    // An empty list: Enter only moves the focus to the other list.
    QTest::keyClick(replaceList, Qt::Key_Return);
    QCOMPARE(replaceList->crlfText(), QString());
    QCOMPARE(QApplication::focusWidget(), withList);

    // Enter on the open last line ends it and moves on.
    QTest::keyClicks(withList, QStringLiteral("x"));
    QTest::keyClick(withList, Qt::Key_Return);
    QCOMPARE(withList->crlfText(), QStringLiteral("x\r\n"));
    QCOMPARE(QApplication::focusWidget(), replaceList);

    // Tab on the last line ends it too; the caret then stands after the
    // final break, so the next Tab adds nothing.
    QTest::keyClicks(replaceList, QStringLiteral("a"));
    QTest::keyClick(replaceList, Qt::Key_Tab);
    QCOMPARE(replaceList->crlfText(), QStringLiteral("a\r\n"));
    QCOMPARE(QApplication::focusWidget(), withList);
    QTest::keyClick(withList, Qt::Key_Tab);
    QCOMPARE(withList->crlfText(), QStringLiteral("x\r\n"));
    QCOMPARE(QApplication::focusWidget(), replaceList);

    // With the caret on the last counted line of an ended list, Enter adds
    // one more empty line.
    replaceList->moveCursor(QTextCursor::Start);
    QTest::keyClick(replaceList, Qt::Key_Return);
    QCOMPARE(replaceList->crlfText(), QStringLiteral("a\r\n\r\n"));

    // Tab and Shift+Tab go from list to list and nowhere else; checking a
    // radio button does not make it a stop.
    QTest::mouseClick(autoReplaceDialog.findChild<QRadioButton *>(QStringLiteral("rb3")), Qt::LeftButton);
    withList->setFocus();
    for (QWidget *expected : QList<QWidget *>{replaceList, withList, replaceList}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    for (QWidget *expected : QList<QWidget *>{withList, replaceList}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // Enter still goes straight to the other list.
    replaceList->moveCursor(QTextCursor::Start);
    QTest::keyClick(replaceList, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), withList);
    QCOMPARE(replaceList->crlfText(), QStringLiteral("a\r\n\r\n"));

    // Esc closes as OK, after padding the With list to the rules.
    QTest::keyClick(replaceList, Qt::Key_Escape);
    QVERIFY(!autoReplaceDialog.isVisible());
    QCOMPARE(autoReplaceDialog.result(), QDialog::Accepted);
    QCOMPARE(withList->crlfText(), QStringLiteral("x\r\n\r\n\r\n"));
    QCOMPARE(autoReplaceDialog.autoCaseMode(), CaseMode::Sentence);
}

// A user types two rules with Tab between the lists, as in a form, and a
// blank inside the second: every key lands in a list (a button in the Tab
// chain would take the blank as a click on "Clear All"), Esc keeps the rules
// and the renamed files carry them.
void TestReplaceWindow::rulesTypedWithTabReachTheDisk()
{
    MainWindow &window = makeWindow({QStringLiteral("beach 01.jpg"), QStringLiteral("dunes 02.jpg")});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    sheet()->setFocus();

    QStringList focusWhileTyping;
    ModalDialog::whenShown(m_pending.get(), [this, &focusWhileTyping](QWidget *) {
        QTRY_COMPARE(QApplication::focusWidget(), list("REReplace"));
        const auto type = [&focusWhileTyping](const QString &text, Qt::Key then) {
            QTest::keyClicks(QApplication::focusWidget(), text);
            focusWhileTyping.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), then);
        };
        type(QStringLiteral("beach"), Qt::Key_Tab);
        type(QStringLiteral("Sea"), Qt::Key_Tab);
        type(QStringLiteral("dunes 02"), Qt::Key_Tab);
        type(QStringLiteral("Sand dune"), Qt::Key_Escape);
    });
    QTest::keyClick(sheet(), Qt::Key_Escape);

    QCOMPARE(focusWhileTyping,
             (QStringList{QStringLiteral("REReplace"), QStringLiteral("REWith"), QStringLiteral("REReplace"),
                          QStringLiteral("REWith")}));
    QCOMPARE(list("REReplace")->crlfText(), QStringLiteral("beach\r\ndunes 02\r\n"));
    QCOMPARE(list("REWith")->crlfText(), QStringLiteral("Sea\r\nSand dune"));
    QCOMPARE(sheetLines(), (QStringList{QStringLiteral("Sea 01"), QStringLiteral("Sand dune")}));

    // The window is active again, as a window manager makes it once its
    // dialog is closed; its keys work again.
    window.windowHandle()->requestActivate();
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("Sand dune.jpg"), QStringLiteral("Sea 01.jpg")}));
}

void TestReplaceWindow::replaceButtonOpensDialogWithSelection()
{
    makeWindow({QStringLiteral("ab.txt"), QStringLiteral("cd.txt")});
    QVERIFY(!replaceDialog()->isVisible());
    m_window->select(1, 4); // "b", the break, "c"
    QTest::mouseClick(tool("btnReplace"), Qt::LeftButton);
    QVERIFY(replaceDialog()->isVisible());
    QCOMPARE(dialogField("edtFind")->text(), QStringLiteral("b\r\nc"));
    QCOMPARE(dialogField("edtReplace")->text(), QString());

    // Open already: only brought to the front, showing what it showed.
    dialogField("edtReplace")->setText(QStringLiteral("typed"));
    m_window->select(0, 1);
    QTest::mouseClick(tool("btnReplace"), Qt::LeftButton);
    QCOMPARE(dialogField("edtFind")->text(), QStringLiteral("b\r\nc"));
    QCOMPARE(dialogField("edtReplace")->text(), QStringLiteral("typed"));

    // Closed and opened again: the selection, cut to 255 characters.
    QTest::mouseClick(dialogButton("btnClose"), Qt::LeftButton);
    QVERIFY(!replaceDialog()->isVisible());
    sheet()->setPlainText(QString(300, u'q') + QLatin1Char('\n'));
    sheet()->selectAll();
    QTest::mouseClick(tool("btnReplace"), Qt::LeftButton);
    QCOMPARE(dialogField("edtFind")->text(), QString(255, u'q'));
    QCOMPARE(dialogField("edtReplace")->text(), QString());

    // A multi-line selection finds itself across the break.
    sheet()->setPlainText(QStringLiteral("ab\ncd\n"));
    dialogField("edtFind")->setText(QStringLiteral("b\r\nc"));
    QTest::mouseClick(dialogButton("btnFindNext"), Qt::LeftButton);
    QCOMPARE(sheet()->textCursor().selectionStart(), 1);
    QCOMPARE(sheet()->textCursor().selectionEnd(), 4);
}

// Positions count a break as two characters in the search and as one in the
// editor: every match is selected where it stands, on any line.
void TestReplaceWindow::findNextAcrossLines()
{
    makeWindow({QStringLiteral("xab.txt"), QStringLiteral("yab.txt"), QStringLiteral("zab.txt")});
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("xab\nyab\nzab")));
    QTest::mouseClick(tool("btnReplace"), Qt::LeftButton);
    dialogField("edtFind")->setText(QStringLiteral("AB"));

    const int expectedStarts[] = {1, 5, 9};
    for (int start : expectedStarts) {
        QTest::mouseClick(dialogButton("btnFindNext"), Qt::LeftButton);
        QCOMPARE(sheet()->textCursor().selectionStart(), start);
        QCOMPARE(sheet()->textCursor().selectionEnd(), start + 2);
    }
    // After the last: nothing selected, the caret at the top; then the first again.
    QTest::mouseClick(dialogButton("btnFindNext"), Qt::LeftButton);
    QVERIFY(!sheet()->textCursor().hasSelection());
    QCOMPARE(sheet()->textCursor().position(), 0);
    QTest::mouseClick(dialogButton("btnFindNext"), Qt::LeftButton);
    QCOMPARE(sheet()->textCursor().selectionStart(), 1);

    // Match case from the check box at the press.
    replaceDialog()->findChild<QCheckBox *>(QStringLiteral("chkMatchCase"))->setChecked(true);
    QTest::mouseClick(dialogButton("btnFindNext"), Qt::LeftButton);
    QVERIFY(!sheet()->textCursor().hasSelection());
}

void TestReplaceWindow::replaceButtonAcrossLines()
{
    makeWindow({QStringLiteral("xab.txt"), QStringLiteral("yab.txt"), QStringLiteral("zab.txt")});
    QTest::mouseClick(tool("btnReplace"), Qt::LeftButton);
    dialogField("edtFind")->setText(QStringLiteral("ab"));
    dialogField("edtReplace")->setText(QStringLiteral("Q"));
    m_window->select(4, 5); // 'y'

    // The first press only finds; each later one replaces the match before.
    QTest::mouseClick(dialogButton("btnReplaceOnce"), Qt::LeftButton);
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("xab\nyab\nzab")));
    QCOMPARE(sheet()->textCursor().selectionStart(), 5);
    QTest::mouseClick(dialogButton("btnReplaceOnce"), Qt::LeftButton);
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("xab\nyQ\nzab")));
    QCOMPARE(sheet()->textCursor().selectionStart(), 8);
    QCOMPARE(sheet()->textCursor().selectionEnd(), 10);
    // The user selects other text: that text is replaced.
    m_window->select(0, 1);
    QTest::mouseClick(dialogButton("btnReplaceOnce"), Qt::LeftButton);
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("Qab\nyQ\nzab")));
    QCOMPARE(sheet()->textCursor().selectionStart(), 1);
}

// Replace All covers the whole sheet whatever the selection, ends at the top,
// and one undo takes it back.
void TestReplaceWindow::replaceAllIsOneUndoStep()
{
    makeWindow({QStringLiteral("ab 1.txt"), QStringLiteral("ab 2.txt")});
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("ab 1\nab 2")));
    m_window->select(6, 7);
    QTest::mouseClick(tool("btnReplace"), Qt::LeftButton);
    dialogField("edtFind")->setText(QStringLiteral("ab"));
    dialogField("edtReplace")->setText(QStringLiteral("x"));
    QTest::mouseClick(dialogButton("btnReplaceAll"), Qt::LeftButton);
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("x 1\nx 2")));
    QCOMPARE(sheet()->crlfText(), QStringLiteral("x 1\r\nx 2\r\n"));
    QVERIFY(!sheet()->textCursor().hasSelection());
    QCOMPARE(sheet()->textCursor().position(), 0);
    // The Replace button after a pass only searches: searchFound is 0.
    QTest::mouseClick(dialogButton("btnReplaceOnce"), Qt::LeftButton);
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("x 1\nx 2")));

    sheet()->undo();
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("ab 1\nab 2")));
}

// An empty find text finds nothing: Find Next puts the caret at the top and
// Replace All ends at once without a change.
void TestReplaceWindow::emptyFindTextFindsNothing()
{
    makeWindow({QStringLiteral("ab.txt")});
    QTest::mouseClick(tool("btnReplace"), Qt::LeftButton);
    dialogField("edtFind")->clear();
    dialogField("edtReplace")->setText(QStringLiteral("x"));
    m_window->select(1, 2);
    QTest::mouseClick(dialogButton("btnFindNext"), Qt::LeftButton);
    QVERIFY(!sheet()->textCursor().hasSelection());
    QCOMPARE(sheet()->textCursor().position(), 0);
    QTest::mouseClick(dialogButton("btnReplaceOnce"), Qt::LeftButton);
    QTest::mouseClick(dialogButton("btnReplaceAll"), Qt::LeftButton);
    QCOMPARE(sheetLines(), linesOf(QStringLiteral("ab")));
    QVERIFY(!sheet()->document()->isUndoAvailable());
}

// A sheet past a mebibyte: Replace All and Replace make it longer still,
// and Undo gives back every line.
void TestReplaceWindow::replaceOverALargeSheet()
{
    makeWindow({});
    // 4096 lines of 254 characters, each with its break: 1,048,576 in all.
    const QStringList full(4096, QStringLiteral("a") + QString(253, u'x'));
    sheet()->loadLines(full);
    QTest::mouseClick(tool("btnReplace"), Qt::LeftButton);
    dialogField("edtFind")->setText(QStringLiteral("a"));
    dialogField("edtReplace")->setText(QStringLiteral("aa"));
    QTest::mouseClick(dialogButton("btnReplaceAll"), Qt::LeftButton);
    QCOMPARE(sheetLines(), QStringList(4096, QStringLiteral("aa") + QString(253, u'x')));
    sheet()->undo();
    QCOMPARE(sheetLines(), full);

    m_window->select(0, 0);
    QTest::mouseClick(dialogButton("btnFindNext"), Qt::LeftButton); // the first line's "a"
    QTest::mouseClick(dialogButton("btnReplaceOnce"), Qt::LeftButton);
    QCOMPARE(sheetLines().first(), QStringLiteral("aa") + QString(253, u'x'));
    QCOMPARE(sheetLines().mid(1), full.mid(1));
}

QTEST_MAIN(TestReplaceWindow)
#include "tst_replacewindow.moc"
