// Regular expressions in the real window: the check box of find and
// replace, Find Next, Replace and Replace All with groups, the error box for
// a pattern that is not valid or that backtracks without end, and the rules
// as patterns, each checked in the sheet and, after "Rename !", on the disk.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "ui/LineTextEdit.h"
#include "ui/NameSheet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

// A window on a fixture folder with find and replace at hand.
struct Window : WindowDriver
{
    explicit Window(const QString &folder)
        : WindowDriver(folder, WithAutoReplace)
    { }

    QDialog *findDialog() const { return find<QDialog>("ReplaceDialog1"); }
    template <typename Control> Control *inFindDialog(const char *name) const
    {
        return findDialog()->findChild<Control *>(QLatin1String(name));
    }
    // Opens find and replace with "Replace" and types both texts into it.
    void openFind(const QString &pattern, const QString &replacement, bool regex = true) const
    {
        click("btnReplace");
        auto *findField = inFindDialog<QLineEdit>("edtFind");
        auto *replaceField = inFindDialog<QLineEdit>("edtReplace");
        findField->clear();
        QTest::keyClicks(findField, pattern);
        replaceField->clear();
        QTest::keyClicks(replaceField, replacement);
        auto *regexBox = inFindDialog<QCheckBox>("chkRegex");
        if (regexBox->isChecked() != regex)
            tick(regexBox);
    }
    // A click on the box itself: its row is wider than what a click hits.
    static void tick(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    void press(const char *button) const { QTest::mouseClick(inFindDialog<QPushButton>(button), Qt::LeftButton); }
    QString selected() const { return sheet()->textCursor().selectedText(); }
};

} // namespace

class TestPatternWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void checkBoxBesideTheOthers();
    void replaceAllWithGroupsReachesTheDisk();
    void findNextAndReplaceFillTheGroups();
    void invalidPatternChangesNothing_data();
    void invalidPatternChangesNothing();
    void backtrackingPatternStops_data();
    void backtrackingPatternStops();
    void rulesArePatterns();
    void invalidRuleKeepsTheLoadedSheet();
    void longPastedLineReplacedWhole();

private:
    std::unique_ptr<FolderFixture> m_folder;
    std::unique_ptr<QObject> m_pending;
};

void TestPatternWindow::init()
{
    m_pending = std::make_unique<QObject>();
    m_folder = std::make_unique<FolderFixture>();
}

void TestPatternWindow::cleanup()
{
    m_pending.reset();
    m_folder.reset();
}

void TestPatternWindow::checkBoxBesideTheOthers()
{
    Window window(m_folder->path());
    window.click("btnReplace");
    auto *regex = window.inFindDialog<QCheckBox>("chkRegex");
    QVERIFY(regex != nullptr);
    QCOMPARE(regex->text(), QStringLiteral("Regular e&xpression"));
    QVERIFY(!regex->isChecked());
    // In the Tab order right after Match case.
    QCOMPARE(window.inFindDialog<QCheckBox>("chkMatchCase")->nextInFocusChain(), regex);
    // Fully shown in the dialog's fixed size.
    QVERIFY(window.findDialog()->rect().contains(regex->geometry()));
}

void TestPatternWindow::replaceAllWithGroupsReachesTheDisk()
{
    QVERIFY(m_folder->makeEntries(
        {QStringLiteral("IMG-0001.jpg"), QStringLiteral("IMG-0002.jpg"), QStringLiteral("notes.txt")}));
    Window window(m_folder->path());
    QCOMPARE(window.lines(),
             (QStringList{QStringLiteral("IMG-0001"), QStringLiteral("IMG-0002"), QStringLiteral("notes")}));
    window.openFind(QStringLiteral("^(\\w+)-(\\d+)$"), QStringLiteral("\\2 $1"));
    window.press("btnReplaceAll");
    QCOMPARE(window.lines(),
             (QStringList{QStringLiteral("0001 IMG"), QStringLiteral("0002 IMG"), QStringLiteral("notes")}));

    // One undo takes the pass back, and it runs again the same.
    window.sheet()->undo();
    QCOMPARE(window.lines().first(), QStringLiteral("IMG-0001"));
    window.press("btnReplaceAll");

    window.click("btnRename");
    QCOMPARE(
        m_folder->names(),
        (QStringList{QStringLiteral("0001 IMG.jpg"), QStringLiteral("0002 IMG.jpg"), QStringLiteral("notes.txt")}));
}

void TestPatternWindow::findNextAndReplaceFillTheGroups()
{
    QVERIFY(m_folder->makeEntries({QStringLiteral("a1 b22.txt"), QStringLiteral("c333.txt")}));
    Window window(m_folder->path());
    window.openFind(QStringLiteral("\\d+"), QStringLiteral("<\\0>"));

    window.press("btnFindNext");
    QCOMPARE(window.selected(), QStringLiteral("1"));
    window.press("btnReplaceOnce");
    QCOMPARE(window.lines().first(), QStringLiteral("a<1> b22"));
    QCOMPARE(window.selected(), QStringLiteral("22"));
    window.press("btnReplaceOnce");
    window.press("btnReplaceOnce");
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("a<1> b<22>"), QStringLiteral("c<333>")}));
    // After the last match: nothing selected, the caret at the top.
    QCOMPARE(window.selected(), QString());
    QCOMPARE(window.sheet()->textCursor().position(), 0);

    window.click("btnRename");
    QCOMPARE(m_folder->names(), (QStringList{QStringLiteral("a<1> b<22>.txt"), QStringLiteral("c<333>.txt")}));
}

void TestPatternWindow::invalidPatternChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Find Next") << "btnFindNext";
    QTest::newRow("Replace") << "btnReplaceOnce";
    QTest::newRow("Replace All") << "btnReplaceAll";
}

void TestPatternWindow::invalidPatternChangesNothing()
{
    QFETCH(QString, button);
    QVERIFY(m_folder->makeEntries({QStringLiteral("abc(def.txt")}));
    Window window(m_folder->path());
    window.select(1, 3);
    window.openFind(QStringLiteral("abc(def"), QStringLiteral("x"));

    const std::shared_ptr<QString> message = ModalDialog::catchErrorBox(m_pending.get());
    window.press(button.toLatin1().constData());
    QCOMPARE(*message, QStringLiteral("Not a valid regular expression: missing closing parenthesis at 7."));
    QCOMPARE(window.lines(), QStringList{QStringLiteral("abc(def")});
    QCOMPARE(window.selected(), QStringLiteral("bc"));
    QVERIFY(!window.sheet()->document()->isModified());
}

void TestPatternWindow::backtrackingPatternStops_data()
{
    invalidPatternChangesNothing_data();
}

// (a+)+$ tries every way of splitting the a's of the second line: the
// search stops with a message instead of holding the window.
void TestPatternWindow::backtrackingPatternStops()
{
    QFETCH(QString, button);
    const QString hard = QString(40, u'a') + QStringLiteral("b");
    QVERIFY(m_folder->makeEntries({QStringLiteral("aa.txt"), hard + QStringLiteral(".txt")}));
    Window window(m_folder->path());
    window.openFind(QStringLiteral("(a+)+$"), QStringLiteral("x"));

    const bool stepwise = button != QStringLiteral("btnReplaceAll");
    // A step finds the first line's "aa" first; the next one, which would
    // replace it, has to search the second line.
    if (stepwise) {
        window.press(button.toLatin1().constData());
        QCOMPARE(window.selected(), QStringLiteral("aa"));
    }
    const std::shared_ptr<QString> message = ModalDialog::catchErrorBox(m_pending.get());
    window.press(button.toLatin1().constData());
    QCOMPARE(*message,
             QStringLiteral("The search was stopped on line 2: the regular expression needs more steps or "
                            "memory there than a search may use (it backtracks too much, or repeats a group over "
                            "too long a part of the line), and nothing was changed."));
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("aa"), hard}));
    QVERIFY(!window.sheet()->document()->isModified());
    if (stepwise)
        QCOMPARE(window.selected(), QStringLiteral("aa"));
}

void TestPatternWindow::rulesArePatterns()
{
    QVERIFY(m_folder->makeEntries(
        {QStringLiteral("01 beach.jpg"), QStringLiteral("02 dunes.jpg"), QStringLiteral("readme.txt")}));
    Window window(m_folder->path());
    // The rules run with the options of the last press in find and replace.
    window.openFind(QStringLiteral("x"), QString());
    window.press("btnFindNext");
    window.findDialog()->close();

    ModalDialog::whenShown(m_pending.get(), [](QWidget *dialog) {
        auto *replaceList = dialog->findChild<LineTextEdit *>(QStringLiteral("REReplace"));
        QTRY_COMPARE(QApplication::focusWidget(), replaceList);
        QTest::keyClicks(replaceList, QStringLiteral("^(\\d+) (\\w+)$"));
        QTest::keyClick(replaceList, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("\\2 (\\1)"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    window.click("btnSettings");
    QCOMPARE(window.lines(),
             (QStringList{QStringLiteral("beach (01)"), QStringLiteral("dunes (02)"), QStringLiteral("readme")}));

    window.click("btnRename");
    QCOMPARE(m_folder->names(),
             (QStringList{QStringLiteral("beach (01).jpg"), QStringLiteral("dunes (02).jpg"),
                          QStringLiteral("readme.txt")}));
}

void TestPatternWindow::invalidRuleKeepsTheLoadedSheet()
{
    QVERIFY(m_folder->makeEntries({QStringLiteral("ab.txt")}));
    Window window(m_folder->path());
    window.openFind(QStringLiteral("x"), QString());
    window.press("btnFindNext");
    window.autoReplaceDialog.findChild<LineTextEdit *>(QStringLiteral("REReplace"))
        ->setPlainText(QStringLiteral("a\n[b"));
    window.autoReplaceDialog.findChild<LineTextEdit *>(QStringLiteral("REWith"))->setPlainText(QStringLiteral("x\ny"));

    const std::shared_ptr<QString> message = ModalDialog::catchErrorBox(m_pending.get());
    window.click("btnAutoRep");
    QCOMPARE(*message,
             QStringLiteral("Not a valid regular expression: missing terminating ] for character class "
                            "at 2 (line 2 of the Auto Replace list)"));
    QCOMPARE(window.lines(), QStringList{QStringLiteral("ab")});
}

// One pasted line of 300,000 characters with 100,000 matches: Replace All
// replaces them all within the search's bound, which a search that grew
// with the square of the line's length passed, stopping with a reason that
// was not the pattern's.
void TestPatternWindow::longPastedLineReplacedWhole()
{
    QVERIFY(m_folder->makeEntries({QStringLiteral("a.txt")}));
    Window window(m_folder->path());
    QString pasted;
    QString expected;
    for (int i = 0; i < 100000; ++i) {
        pasted += QStringLiteral("%1x-").arg(i % 10);
        expected += QStringLiteral("x%1-").arg(i % 10);
    }
    window.writeLine(0, pasted);
    window.openFind(QStringLiteral("(\\d)x"), QStringLiteral("x\\1"));
    auto error = std::make_shared<QString>();
    ModalDialog::ifShown(m_pending.get(), [error](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            *error = box->text();
            box->done(0);
        }
    });
    window.press("btnReplaceAll");
    QCOMPARE(*error, QString());
    QCOMPARE(window.lines(), QStringList{expected});
}

QTEST_MAIN(TestPatternWindow)
#include "tst_patternwindow.moc"
