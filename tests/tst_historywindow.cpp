// The journals seen from the window: "Undo" after a restart, the History
// with its Undo of an older pass and its Open Folder, and a journal that
// cannot be read, told at start and left alone.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "PassPlan.h"
#include "StateHome.h"
#include "WindowDriver.h"

#include "shell/PassJournal.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Opens the History, lets answer act on it, and waits until it has closed.
void inHistory(WindowDriver &window, const std::function<void(QDialog *)> &answer)
{
    bool answered = false;
    ModalDialog::whenShown(&window.form, [&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->objectName(), QStringLiteral("HistoryDialog"));
        answer(dialog);
        answered = true;
        if (dialog->isVisible())
            dialog->reject();
    });
    window.click("btnHistory");
    QVERIFY(answered);
}

QTreeWidget *passList(QDialog *dialog)
{
    return dialog->findChild<QTreeWidget *>(QStringLiteral("lstPasses"));
}

QPushButton *button(QDialog *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// The old and new names the History lists for the chosen pass.
QStringList renamesShown(QDialog *dialog)
{
    auto *renames = dialog->findChild<QTreeWidget *>(QStringLiteral("HistoryRenames1"));
    QStringList shown;
    for (int row = 0; row < renames->topLevelItemCount(); ++row)
        shown.append(renames->topLevelItem(row)->text(0) + QStringLiteral(" → ") + renames->topLevelItem(row)->text(1));
    return shown;
}

QString renamesCaption(QDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("lblRenames"))->text();
}

} // namespace

class TestHistoryWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each test sees only its own passes.
    void init()
    {
        useTemporaryStateHome();
        QDir(defaultJournalFolder()).removeRecursively();
    }

    void undoAfterRestart()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        {
            WindowDriver first(folder.path());
            first.type({QStringLiteral("a2"), QStringLiteral("b2")});
            first.click("btnRename");
            QCOMPARE(first.status(), QStringLiteral("2 Files Renamed"));
        }
        WindowDriver second(folder.path());
        QVERIFY(second.showExposed());
        auto *undo = second.find<QToolButton>("btnUndoRename");
        QVERIFY(undo->isEnabled());
        QVERIFY(undo->toolTip().startsWith(QStringLiteral("Undo renaming 2 files")));
        second.click("btnUndoRename");
        QTRY_COMPARE(second.status(), QStringLiteral("2 Files Renamed Back"));
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt|b.txt")));
        QCOMPARE(second.listed(), split(QStringLiteral("a.txt|b.txt")));
        QVERIFY(!undo->isEnabled());
    }

    // Before Undo the user sees what it would do: the chosen pass's renames,
    // old name and new, following the choice made by the keyboard; a pass
    // renamed back has none left.
    void passShowsItsRenames()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
        WindowDriver window(folder.path());
        QVERIFY(window.showExposed());
        window.type({QStringLiteral("a2"), QStringLiteral("b"), QStringLiteral("c")});
        window.click("btnRename");
        window.type({QStringLiteral("a2"), QStringLiteral("b2"), QStringLiteral("c2")});
        window.click("btnRename");

        inHistory(window, [&](QDialog *dialog) {
            QCOMPARE(renamesShown(dialog), split(QStringLiteral("b.txt → b2.txt|c.txt → c2.txt")));
            QCOMPARE(renamesCaption(dialog), QStringLiteral("What Undo renames back:"));
            QTreeWidget *list = passList(dialog);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(renamesShown(dialog), split(QStringLiteral("a.txt → a2.txt")));
            QTest::keyClick(list, Qt::Key_Up);
            QTest::mouseClick(button(dialog, "btnUndoPass"), Qt::LeftButton);
        });
        QTRY_COMPARE(window.status(), QStringLiteral("2 Files Renamed Back"));
        inHistory(window, [&](QDialog *dialog) {
            QCOMPARE(renamesShown(dialog), QStringList());
            QCOMPARE(renamesCaption(dialog), QStringLiteral("Nothing of this pass is left to rename back"));
            QTest::keyClick(passList(dialog), Qt::Key_Down);
            QCOMPARE(renamesShown(dialog), split(QStringLiteral("a.txt → a2.txt")));
        });
    }

    // Passes newest first; an older pass is undone where nothing later
    // touched its names, and refused where something did.
    void undoAnOlderPass()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        WindowDriver window(folder.path());
        QVERIFY(window.showExposed());
        window.type({QStringLiteral("a2"), QStringLiteral("b")});
        window.click("btnRename");
        window.type({QStringLiteral("a2"), QStringLiteral("b2")});
        window.click("btnRename");
        window.type({QStringLiteral("a3"), QStringLiteral("b2")});
        window.click("btnRename");
        QCOMPARE(folder.names(), split(QStringLiteral("a3.txt|b2.txt")));

        // The first pass (a → a2) was renamed on by the third: refused.
        inHistory(window, [&](QDialog *dialog) {
            QTreeWidget *list = passList(dialog);
            QCOMPARE(list->topLevelItemCount(), 3);
            QCOMPARE(list->topLevelItem(0)->text(1), folder.path());
            QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("1"));
            list->setCurrentItem(list->topLevelItem(2));
            QVERIFY(!button(dialog, "btnUndoPass")->isEnabled());
            QCOMPARE(button(dialog, "btnUndoPass")->toolTip(),
                     QStringLiteral("A later pass in this folder renamed some of the same names: undo it first"));
            // The second (b → b2) only: nothing later touched its names.
            list->setCurrentItem(list->topLevelItem(1));
            QVERIFY(button(dialog, "btnUndoPass")->isEnabled());
            QTest::mouseClick(button(dialog, "btnUndoPass"), Qt::LeftButton);
        });
        QTRY_COMPARE(window.status(), QStringLiteral("1 Files Renamed Back"));
        QCOMPARE(folder.names(), split(QStringLiteral("a3.txt|b.txt")));
        QCOMPARE(window.listed(), split(QStringLiteral("a3.txt|b.txt")));

        inHistory(window, [&](QDialog *dialog) {
            QTreeWidget *list = passList(dialog);
            QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("Renamed back"));
            list->setCurrentItem(list->topLevelItem(1));
            QVERIFY(!button(dialog, "btnUndoPass")->isEnabled());
        });
        // "Undo" still renames the last pass back, then the first.
        window.click("btnUndoRename");
        window.click("btnUndoRename");
        QTRY_COMPARE(folder.names(), split(QStringLiteral("a.txt|b.txt")));
    }

    // The History's Undo of an older pass takes a group back whole or not
    // at all: its photo's old name was taken since, so the companions it
    // took back go forward again, and the status says why.
    void undoAnOlderPassWithAGroup()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("IMG_1.CR2"), QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_1.xmp"),
                            QStringLiteral("notes.txt")});
        WindowDriver window(folder.path());
        QVERIFY(window.showExposed());
        window.click("btnCompanions");
        window.type({QStringLiteral("Rome"), QStringLiteral("notes")});
        window.click("btnRename");
        window.type({QStringLiteral("Rome"), QStringLiteral("memo")});
        window.click("btnRename");
        QCOMPARE(folder.names(), split(QStringLiteral("Rome.CR2|Rome.JPG|Rome.xmp|memo.txt")));
        folder.makeFile(QStringLiteral("IMG_1.JPG"), "a newcomer");

        inHistory(window, [&](QDialog *dialog) {
            QTreeWidget *list = passList(dialog);
            QCOMPARE(list->topLevelItemCount(), 2);
            list->setCurrentItem(list->topLevelItem(1));
            QVERIFY(button(dialog, "btnUndoPass")->isEnabled());
            QTest::mouseClick(button(dialog, "btnUndoPass"), Qt::LeftButton);
        });
        QTRY_COMPARE(
            window.status(),
            QStringLiteral("No Files Renamed Back \u00b7 1 failed (Rome.JPG: Another item already has the name "
                           "\"IMG_1.JPG\"; so the files of its group already renamed back were renamed "
                           "forward again: Rome.CR2, Rome.xmp)"));
        QCOMPARE(folder.names(), split(QStringLiteral("IMG_1.JPG|Rome.CR2|Rome.JPG|Rome.xmp|memo.txt")));
        QCOMPARE(folder.content(QStringLiteral("IMG_1.JPG")), QByteArray("a newcomer"));
        QCOMPARE(folder.content(QStringLiteral("Rome.xmp")), QByteArray("IMG_1.xmp"));
        // The other tests read their folders without groups.
        window.click("btnCompanions");
    }

    void openFolderOfAPass()
    {
        FolderFixture elsewhere;
        elsewhere.makeEntries({QStringLiteral("x.txt")});
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt")});
        WindowDriver window(elsewhere.path());
        QVERIFY(window.showExposed());
        window.type({QStringLiteral("y")});
        window.click("btnRename");
        window.form.browseTo(folder.path());
        QCOMPARE(window.folder()->rootFolder(), folder.path());

        inHistory(window, [&](QDialog *dialog) {
            QTreeWidget *list = passList(dialog);
            QCOMPARE(list->topLevelItemCount(), 1);
            QCOMPARE(list->topLevelItem(0)->text(1), elsewhere.path());
            QTest::mouseClick(button(dialog, "btnOpenFolder"), Qt::LeftButton);
        });
        QCOMPARE(window.folder()->rootFolder(), elsewhere.path());
        QCOMPARE(window.listed(), QStringList{QStringLiteral("y.txt")});
        QVERIFY(window.find<QToolButton>("btnUndoRename")->isEnabled());
    }

    // A journal that cannot be read is told, and nothing is done with it.
    void damagedJournalIsTold()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt")});
        QVERIFY(QDir().mkpath(defaultJournalFolder()));
        QFile damaged(defaultJournalFolder() + QStringLiteral("/20240101-000000-000-1-000000.journal"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("QJ\x01\x01 not a journal at all");
        damaged.close();

        WindowDriver window(folder.path());
        QVERIFY(window.showExposed());
        QTRY_VERIFY(window.status().startsWith(QStringLiteral("A rename journal cannot be read and was left alone: ")));
        QVERIFY(window.status().contains(QStringLiteral("its beginning is missing or damaged")));
        QCOMPARE(folder.names(), QStringList{QStringLiteral("a.txt")});
        QVERIFY(damaged.exists());
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
