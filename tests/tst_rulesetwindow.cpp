// Named rule sets: the store in the user's configuration ($XDG_CONFIG_HOME,
// pointed at a temporary folder here), and the box of the settings dialog
// with Save and Delete, through the real controls, the sets surviving a
// restart and their rules reaching the disk.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "shell/RuleSetStore.h"
#include "ui/LineTextEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The rule set the tests save, load and compare as a whole. Its one rule keeps leading digits and
// puts a dash after them, and the case mode then capitalises the words: "7 seas" becomes "7 -
// Seas". Both lists end their line with \r\n, the form in which the dialog's lists are read back
// through crlfText().
RuleSet photoRules()
{
    RuleSet set;
    set.replaceList = QStringLiteral("^(\\d+) \r\n");
    set.withList = QStringLiteral("\\1 - \r\n");
    set.caseMode = CaseMode::Capitalized;
    set.ignoreExtension = true;
    set.find.regex = true;
    set.find.matchCase = true;
    return set;
}

// A program window with its settings dialog and its find and replace dialog, driven by object
// names. The caller gives the file of the rule sets, so a test can work on a file of its own, and
// two windows made one after the other can share one.
struct Window : WindowDriver
{
    Window(const QString &folder, const QString &ruleSetFile)
        : WindowDriver(folder, WithAutoReplace, ruleSetFile)
    { }

    // findChild gives null when no child has both this name and this type, and the helpers below
    // use the result unchecked. A control renamed in the dialog must be renamed here too.
    template <typename Control> Control *inSettings(const char *name) const
    {
        return autoReplaceDialog.findChild<Control *>(QLatin1String(name));
    }
    QComboBox *sets() const { return inSettings<QComboBox>("cmbPreset"); }
    QStringList setNames() const
    {
        // The names come in the order the box shows them, so a comparison also checks that order.
        QStringList names;
        for (int i = 0; i < sets()->count(); ++i)
            names << sets()->itemText(i);
        return names;
    }
    void clickInSettings(const char *name) const
    {
        // Looked up as QAbstractButton, so push buttons, radio buttons and check boxes go through
        // the same call.
        QTest::mouseClick(inSettings<QAbstractButton>(name), Qt::LeftButton);
    }
    // Types a name into the box as the user does: a click, then the keys.
    void typeSetName(const QString &name) const
    {
        // The click is what brings the focus: the box takes it from the mouse and not from Tab.
        QTest::mouseClick(sets()->lineEdit(), Qt::LeftButton);
        // With the old name selected, the first key replaces it; otherwise the new name would be
        // added to what stands in the box.
        sets()->lineEdit()->selectAll();
        QTest::keyClicks(sets()->lineEdit(), name);
    }
    // Chooses the set of that name in the box's list, as a click does.
    void chooseSet(const QString &name) const
    {
        // The list has no place on the screen until it is open, so it is opened and waited for
        // before the item's rectangle is asked for.
        sets()->showPopup();
        QAbstractItemView *view = sets()->view();
        QTRY_VERIFY(view->isVisible());
        // The name must be in the box. For an unknown one findText gives -1, which makes no valid
        // index.
        const QRect item = view->visualRect(view->model()->index(sets()->findText(name), 0));
        // visualRect counts from the viewport's corner, so the click goes to the viewport and not
        // to the view around it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!view->isVisible());
    }
    // Opens find and replace and leaves it open, so that several options can be set in turn.
    // pressFindNext must follow: it makes the options count and closes the dialog.
    void findOption(const char *box, bool on) const
    {
        click("btnReplace");
        auto *check = find<QDialog>("ReplaceDialog1")->findChild<QCheckBox *>(QLatin1String(box));
        // A check box toggles, so it is clicked just when its state differs from the wanted one.
        // The click lands near the left edge, on the box itself: the middle of a wide check box
        // can lie beyond its label, where a click does nothing.
        if (check->isChecked() != on)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    }
    // A press in find and replace makes its check boxes the rules' options.
    void pressFindNext() const
    {
        QTest::mouseClick(find<QDialog>("ReplaceDialog1")->findChild<QPushButton *>(QStringLiteral("btnFindNext")),
                          Qt::LeftButton);
        find<QDialog>("ReplaceDialog1")->close();
    }
};

} // namespace

// The tests share one configuration folder but get a new folder of files each. A test that stores
// sets therefore uses a file name of its own, or removes what it wrote.
class TestRuleSetWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storeInTheUserConfiguration();
    void storeKeepsEveryName_data();
    void storeKeepsEveryName();
    void storeKeepsSetsOfOtherWindows();
    void storeSaysWhyItCannotWrite();

    void savedSetComesBackAndReachesTheDisk();
    void setSurvivesRestart();
    void deleteForgetsTheSet();
    void boxStaysOutOfTheTabChain();
    void rulesTypedAsTheDialogSays();

private:
    // Lives as long as the test object, so a file written by one test is still there for the next.
    QTemporaryDir m_config;
    std::unique_ptr<FolderFixture> m_folder;
    // Handed to ModalDialog::whenShown along with each handler, and made anew for every test.
    std::unique_ptr<QObject> m_pending;
};

void TestRuleSetWindow::initTestCase()
{
    // Before anything asks where the configuration is.
    QVERIFY(m_config.isValid());
    // An environment variable holds bytes, so the path is encoded the way Qt encodes file names.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestRuleSetWindow::init()
{
    m_pending = std::make_unique<QObject>();
    m_folder = std::make_unique<FolderFixture>();
}

void TestRuleSetWindow::cleanup()
{
    // The reverse of the order in init: the folder still exists while this object is destroyed.
    m_pending.reset();
    m_folder.reset();
}

void TestRuleSetWindow::storeInTheUserConfiguration()
{
    // Shows that the variable set in initTestCase is followed. Without that the test would write
    // to the real configuration of whoever runs it.
    QCOMPARE(RuleSetStore::userFile(), m_config.filePath(QStringLiteral("quillet/quillet.conf")));
    // The dialog of the program, made as the program makes it.
    AutoReplaceDialog dialog;
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("cmbPreset"));
    dialog.findChild<LineTextEdit *>(QStringLiteral("REReplace"))->setPlainText(QStringLiteral("a"));
    box->setEditText(QStringLiteral("Mine"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnSavePreset")), Qt::LeftButton);
    // The dialog was given no file, so finding this one shows that it saves to the user's file by
    // default.
    QVERIFY(QFile::exists(RuleSetStore::userFile()));
    // A new store reads the file from the disk, independent of what the dialog remembers.
    QCOMPARE(RuleSetStore(RuleSetStore::userFile()).names(), QStringList{QStringLiteral("Mine")});
    // The folder is shared with the later tests, so the user's file is taken away again.
    QVERIFY(QFile::remove(RuleSetStore::userFile()));
}

// Names with characters that a settings file could take for its own syntax: separators, escapes,
// brackets and the equals sign, and one with letters beyond ASCII.
void TestRuleSetWindow::storeKeepsEveryName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a path") << "photos/2024\\raw";
    QTest::newRow("escapes") << "100% %2F [x]";
    QTest::newRow("other scripts") << "Фото 写真 ✓";
    QTest::newRow("a group's syntax") << "[RuleSets] a=b";
}

void TestRuleSetWindow::storeKeepsEveryName()
{
    QFETCH(QString, name);
    const RuleSetStore store(m_config.filePath(QStringLiteral("names.conf")));
    // save and remove return the reason of a failure, so an empty optional means success and the
    // checks are negated.
    QVERIFY(!store.save(name, photoRules()));
    // A second set beside the first shows that a strange name neither spoils its neighbour nor
    // takes it along when removed.
    QVERIFY(!store.save(QStringLiteral("other"), RuleSet()));
    // Listed once and spelled as given: a name split at its slash or left in escaped form would
    // count 0.
    QCOMPARE(store.names().count(name), 1);
    // find returns an empty optional for an unknown name, so the expected set is wrapped in an
    // optional as well.
    QCOMPARE(store.find(name), std::optional<RuleSet>(photoRules()));
    QCOMPARE(store.find(QStringLiteral("other")), std::optional<RuleSet>(RuleSet()));
    QVERIFY(!store.remove(name));
    QCOMPARE(store.names(), QStringList{QStringLiteral("other")});
    QVERIFY(!store.find(name));
    // The rows share names.conf; this leaves no set behind for the next one.
    QVERIFY(!store.remove(QStringLiteral("other")));
}

// Two windows save sets one after the other: neither writes over the
// other's with what it read before.
void TestRuleSetWindow::storeKeepsSetsOfOtherWindows()
{
    const QString file = m_config.filePath(QStringLiteral("shared.conf"));
    const RuleSetStore first(file);
    const RuleSetStore second(file);
    // The first store reads while there are no sets yet. If its later save wrote back this old
    // view, "b10" would be lost.
    QCOMPARE(first.names(), QStringList());
    QVERIFY(!second.save(QStringLiteral("b10"), RuleSet()));
    QVERIFY(!first.save(QStringLiteral("b9"), photoRules()));
    QVERIFY(!second.save(QStringLiteral("A"), RuleSet()));
    // The names come back sorted and not in the order of saving. Numbers count by value: "b9"
    // stands before "b10", while a plain comparison of characters would put "b10" first.
    QCOMPARE(first.names(), (QStringList{QStringLiteral("A"), QStringLiteral("b9"), QStringLiteral("b10")}));
    QCOMPARE(second.find(QStringLiteral("b9")), std::optional<RuleSet>(photoRules()));
}

void TestRuleSetWindow::storeSaysWhyItCannotWrite()
{
    // A file where the folder should be: no file can be made below it.
    QFile blocker(m_config.filePath(QStringLiteral("blocker")));
    // Opening for writing creates the file; its content does not matter.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const RuleSetStore store(blocker.fileName() + QStringLiteral("/quillet.conf"));
    const std::optional<QString> error = store.save(QStringLiteral("x"), RuleSet());
    QVERIFY(error);
    // The message names both the set and the full path, so the user can tell what was not saved
    // and where.
    QCOMPARE(*error,
             QStringLiteral("The rule set \"x\" could not be saved: %1 cannot be written")
                 .arg(blocker.fileName() + QStringLiteral("/quillet.conf")));
}

void TestRuleSetWindow::savedSetComesBackAndReachesTheDisk()
{
    QVERIFY(m_folder->makeEntries(
        {QStringLiteral("01 beach day.jpg"), QStringLiteral("02 dunes.JPG"), QStringLiteral("notes.txt")}));
    Window window(m_folder->path(), m_config.filePath(QStringLiteral("saved.conf")));
    // The options have to be in force before the settings open, since the label checked below
    // shows them.
    window.findOption("chkRegex", true);
    window.pressFindNext();

    // The handler is registered before btnSettings is clicked and ends with btnOK, because the
    // lines after that click count on the dialog being closed.
    ModalDialog::whenShown(m_pending.get(), [&window](QWidget *) {
        auto *replaceList = window.inSettings<LineTextEdit>("REReplace");
        // The focus arrives some time after the dialog is shown, and keys sent earlier could miss
        // the list.
        QTRY_COMPARE(QApplication::focusWidget(), replaceList);
        QTest::keyClicks(replaceList, QStringLiteral("^(\\d+) "));
        QTest::keyClick(replaceList, Qt::Key_Tab);
        // Sent to whatever has the focus, so the text reaches the right list only if Tab moved
        // there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("\\1 - "));
        window.clickInSettings("rb4");
        window.clickInSettings("chkExt");
        QCOMPARE(window.inSettings<QLabel>("lblFindOptions")->text(),
                 QStringLiteral("Find options: Regular expression"));
        // No name has been typed yet, and a set cannot be saved without one.
        QVERIFY(!window.inSettings<QPushButton>("btnSavePreset")->isEnabled());
        // The spaces around the name are dropped: the set is listed as "Photos" below.
        window.typeSetName(QStringLiteral("  Photos "));
        // Delete needs a stored set of that name, and this one is stored by the next click.
        QVERIFY(!window.inSettings<QPushButton>("btnDeletePreset")->isEnabled());
        window.clickInSettings("btnSavePreset");
        QCOMPARE(window.setNames(), QStringList{QStringLiteral("Photos")});
        QVERIFY(window.inSettings<QPushButton>("btnDeletePreset")->isEnabled());

        // Everything goes, then the set brings it back.
        window.clickInSettings("btnClear");
        QCOMPARE(window.inSettings<LineTextEdit>("REReplace")->crlfText(), QString());
        window.chooseSet(QStringLiteral("Photos"));
        // The left text comes back with a line break at its end and the right one without: the
        // first list was left with Tab, the second was not.
        QCOMPARE(window.inSettings<LineTextEdit>("REReplace")->crlfText(), QStringLiteral("^(\\d+) \r\n"));
        QCOMPARE(window.inSettings<LineTextEdit>("REWith")->crlfText(), QStringLiteral("\\1 - "));
        QVERIFY(window.inSettings<QRadioButton>("rb4")->isChecked());
        QVERIFY(window.inSettings<QCheckBox>("chkExt")->isChecked());
        window.clickInSettings("btnOK");
    });
    window.click("btnSettings");
    // The sheet shows names without extension. "01 beach day" matches the rule and becomes "01 -
    // Beach Day"; "notes" has no leading digits, so just its case changes.
    QCOMPARE(window.lines(),
             (QStringList{QStringLiteral("01 - Beach Day"), QStringLiteral("02 - Dunes"), QStringLiteral("Notes")}));
    window.click("btnRename");
    // The extensions stay as they were, ".JPG" in capitals included.
    QCOMPARE(m_folder->names(),
             (QStringList{QStringLiteral("01 - Beach Day.jpg"), QStringLiteral("02 - Dunes.JPG"),
                          QStringLiteral("Notes.txt")}));
}

// A set saved in one run is there in the next, with its find options,
// which go to find and replace when it is chosen.
void TestRuleSetWindow::setSurvivesRestart()
{
    QVERIFY(m_folder->makeEntries({QStringLiteral("7 seas.txt")}));
    const QString file = m_config.filePath(QStringLiteral("restart.conf"));
    {
        // The first run: the set is typed, given its options and saved.
        Window first(m_folder->path(), file);
        first.findOption("chkRegex", true);
        first.findOption("chkMatchCase", true);
        first.pressFindNext();
        ModalDialog::whenShown(m_pending.get(), [&first](QWidget *) {
            // Fills the dialog directly, since typing the rules is covered by the test above.
            first.autoReplaceDialog.loadRuleSet(photoRules());
            first.typeSetName(QStringLiteral("Photos"));
            first.clickInSettings("btnSavePreset");
            first.clickInSettings("btnOK");
        });
        first.click("btnSettings");
    }
    // The first window is gone by now, so the file is what carries the set over.
    QVERIFY(QFile(file).size() > 0);

    Window window(m_folder->path(), file);
    auto *matchCase = window.find<QDialog>("ReplaceDialog1")->findChild<QCheckBox *>(QStringLiteral("chkMatchCase"));
    auto *regex = window.find<QDialog>("ReplaceDialog1")->findChild<QCheckBox *>(QStringLiteral("chkRegex"));
    // The new window starts without the option, so finding it checked at the end can come from the
    // chosen set alone.
    QVERIFY(!regex->isChecked());
    ModalDialog::whenShown(m_pending.get(), [&window](QWidget *) {
        QCOMPARE(window.setNames(), QStringList{QStringLiteral("Photos")});
        QCOMPARE(window.inSettings<QLabel>("lblFindOptions")->text(), QStringLiteral("Find options: none"));
        window.chooseSet(QStringLiteral("Photos"));
        QCOMPARE(window.inSettings<QLabel>("lblFindOptions")->text(),
                 QStringLiteral("Find options: Match case, Regular expression"));
        window.clickInSettings("btnOK");
    });
    window.click("btnSettings");
    QVERIFY(regex->isChecked());
    QVERIFY(matchCase->isChecked());
    QCOMPARE(window.lines(), QStringList{QStringLiteral("7 - Seas")});
}

void TestRuleSetWindow::deleteForgetsTheSet()
{
    const QString file = m_config.filePath(QStringLiteral("delete.conf"));
    // Both sets are on the disk before the window is made, as if an earlier run had saved them.
    QVERIFY(!RuleSetStore(file).save(QStringLiteral("Old"), photoRules()));
    QVERIFY(!RuleSetStore(file).save(QStringLiteral("Kept"), RuleSet()));
    Window window(m_folder->path(), file);
    ModalDialog::whenShown(m_pending.get(), [&window](QWidget *) {
        window.chooseSet(QStringLiteral("Old"));
        window.clickInSettings("btnDeletePreset");
        QCOMPARE(window.setNames(), QStringList{QStringLiteral("Kept")});
        // The dialog keeps what the set held: Save would bring it back.
        QCOMPARE(window.inSettings<LineTextEdit>("REReplace")->crlfText(), photoRules().replaceList);
        // The name goes with the set, although its rules stay in the lists.
        QCOMPARE(window.sets()->currentText(), QString());
        window.clickInSettings("btnOK");
    });
    window.click("btnSettings");
    // Read by a new store, which shows that the set left the file and not just the box.
    QCOMPARE(RuleSetStore(file).names(), QStringList{QStringLiteral("Kept")});
}

// Tab in the settings still goes between the two lists alone.
void TestRuleSetWindow::boxStaysOutOfTheTabChain()
{
    Window window(m_folder->path(), m_config.filePath(QStringLiteral("tab.conf")));
    ModalDialog::whenShown(m_pending.get(), [&window](QWidget *) {
        auto *replaceList = window.inSettings<LineTextEdit>("REReplace");
        QTRY_COMPARE(QApplication::focusWidget(), replaceList);
        QStringList reached;
        // Three steps go once round and one further. Were the box or a button in the chain, its
        // name would turn up among them.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached,
                 (QStringList{QStringLiteral("REWith"), QStringLiteral("REReplace"), QStringLiteral("REWith")}));
        for (const char *name : {"btnSavePreset", "btnDeletePreset"})
            QCOMPARE(window.inSettings<QPushButton>(name)->focusPolicy(), Qt::NoFocus);
        // A click may still enter the box, which typing a name needs.
        QCOMPARE(window.sets()->focusPolicy(), Qt::ClickFocus);
        window.clickInSettings("btnOK");
    });
    window.click("btnSettings");
}

// The tests click real widgets, so they need the QApplication that this macro makes. It runs the
// private slots in the order of their declaration, with init and cleanup around each test.
QTEST_MAIN(TestRuleSetWindow)
#include "tst_rulesetwindow.moc"

// A newcomer follows the line under the lists: a text, Return, what
// replaces it, Return, the next text, and so on; the rules are those typed.
void TestRuleSetWindow::rulesTypedAsTheDialogSays()
{
    QVERIFY(m_folder->makeEntries({QStringLiteral("cat and dog.txt")}));
    Window window(m_folder->path(), m_config.filePath(QStringLiteral("typed.conf")));
    ModalDialog::whenShown(m_pending.get(), [&window](QWidget *dialog) {
        auto *howTo = window.inSettings<QLabel>("lblHowToEnter");
        auto *replaceList = window.inSettings<LineTextEdit>("REReplace");
        auto *withList = window.inSettings<LineTextEdit>("REWith");
        QVERIFY(howTo != nullptr);
        QVERIFY(howTo->isVisible());
        QCOMPARE(howTo->text(),
                 QStringLiteral("One rule a line: the text to look for on the left, what replaces it "
                                "on the same line on the right. Return goes to the other list; Tab "
                                "too."));
        // Under both lists, whole, inside the dialog.
        QVERIFY(howTo->geometry().top() > replaceList->geometry().bottom());
        // The label reaches at least to where the right list begins, so it does not sit under the
        // left list alone.
        QVERIFY(howTo->geometry().right() >= withList->geometry().left());
        // The text wraps, and a label lower than the height its width asks for would cut off the
        // last line.
        QVERIFY(howTo->height() >= howTo->heightForWidth(howTo->width()));
        QVERIFY(dialog->rect().contains(howTo->geometry()));

        QTRY_COMPARE(QApplication::focusWidget(), replaceList);
        // Return moves to the other list, so the texts land left, right, left, right: "cat" and
        // "lion" form the first rule, "dog" and "wolf" the second.
        for (const char *text : {"cat", "lion", "dog", "wolf"}) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // Return also ends the line it leaves, which puts "dog" on a line of its own and a break
        // after the last text.
        QCOMPARE(replaceList->crlfText(), QStringLiteral("cat\r\ndog\r\n"));
        QCOMPARE(withList->crlfText(), QStringLiteral("lion\r\nwolf\r\n"));
        window.clickInSettings("btnOK");
    });
    window.click("btnSettings");
    // Both rules work on the same name, one after the other.
    QCOMPARE(window.lines(), QStringList{QStringLiteral("lion and wolf")});
}
