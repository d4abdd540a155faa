// A folder's renaming without a window: the pass renames exactly the lines
// its plan marks, Undo brings those names back and never renames an item
// put in one's place, and a change made outside during a pass waits for
// its end.
#include "FolderFixture.h"
#include "PassPlan.h"

#include "core/EntryLine.h"
#include "core/RenamePlan.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "ui/RenameSession.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr int kTimeoutMs = 5000;

} // namespace

class TestRenameSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The pass, its report and its undo, on real files.
    void passAndUndo_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<QString>("status");

        QTest::newRow("one line rewritten") << "x|b|c"
                                            << "b.txt|c.txt|x.txt"
                                            << "1 Files Renamed";
        QTest::newRow("chain: b gives its name up first") << "a|c2|b"
                                                          << "a.txt|b.txt|c2.txt"
                                                          << "2 Files Renamed";
        QTest::newRow("swap: neither renamed") << "b|a|c"
                                               << "a.txt|b.txt|c.txt"
                                               << "No Files Renamed \u00b7 2 failed (hover the marked lines)";
        QTest::newRow("a name no file can have") << "a|b/c|c"
                                                 << "a.txt|b.txt|c.txt"
                                                 << "No Files Renamed \u00b7 1 failed (hover the marked lines)";
    }

    void passAndUndo()
    {
        QFETCH(QString, lines);
        QFETCH(QString, renamed);
        QFETCH(QString, status);
        FolderFixture folder;
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            folder.makeFile(QByteArray(name), name);
        FolderModel model;
        QVERIFY(model.setRootFolder(folder.path()).isEmpty());
        RenameSession session(&model);
        QSignalSpy undoChanged(&session, &RenameSession::undoChanged);

        const RenamePlan plan = planFor(model, split(lines));
        const auto newNames = session.renamePass(plan, true);
        QCOMPARE(folder.names(), split(renamed));
        QCOMPARE(session.report().statusText(), status);
        for (const auto &[entry, name] : newNames)
            QCOMPARE(model.entryAt(entry)->name(), name);
        // Every file keeps its contents under its new name.
        for (const QString &name : folder.names())
            QVERIFY(QByteArray("a.txt b.txt c.txt").contains(folder.content(name)));

        const int renames = session.report().renamedCount();
        QCOMPARE(session.lastPassSize(), renames);
        QCOMPARE(undoChanged.count(), 1);
        const UndoOutcome outcome = session.undoLastPass();
        QCOMPARE(int(outcome.undone.size()), renames);
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt|b.txt|c.txt")));
        QCOMPARE(session.lastPassSize(), 0);
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            QCOMPARE(folder.content(QLatin1String(name)), QByteArray(name));
    }

    // Undo never renames a file another program put under a renamed name.
    void undoLeavesAReplacementAlone()
    {
        FolderFixture folder;
        folder.makeFile(QByteArray("a.txt"), "a");
        FolderModel model;
        QVERIFY(model.setRootFolder(folder.path()).isEmpty());
        RenameSession session(&model);
        session.renamePass(planFor(model, {QStringLiteral("x")}), true);
        QCOMPARE(folder.names(), QStringList{QStringLiteral("x.txt")});

        QVERIFY(QFile::remove(folder.path() + QStringLiteral("/x.txt")));
        QTest::qWait(20); // past the file system's clock tick of the pass
        folder.makeFile(QByteArray("x.txt"), "someone else's");
        const UndoOutcome outcome = session.undoLastPass();
        QVERIFY(outcome.undone.empty());
        QCOMPARE(outcome.failures.size(), 1);
        QCOMPARE(folder.names(), QStringList{QStringLiteral("x.txt")});
        QCOMPARE(folder.content(QStringLiteral("x.txt")), QByteArray("someone else's"));
    }

    // A change made outside in the middle of a pass changes no row under it:
    // the pass goes on with the rows it started with, the file gone fails
    // with its reason, and the change is announced once the pass is over.
    void outsideChangeWaitsForThePass()
    {
        FolderFixture folder;
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            folder.makeFile(QByteArray(name), name);
        FolderModel model;
        QVERIFY(model.setRootFolder(folder.path()).isEmpty());
        RenameSession session(&model);
        QSignalSpy changes(&model, &FolderModel::folderChangedOutside);

        const RenamePlan plan = planFor(model, split(QStringLiteral("a2|b2|c2")));
        session.renamePass(plan, true, [&](int done) {
            if (done == 1) {
                QFile::remove(folder.path() + QStringLiteral("/c.txt"));
                folder.makeFile(QByteArray("d.txt"));
                // Long enough for the folder to be checked, were it not held.
                QTest::qWait(800);
                if (model.entryCount() != 3 || !changes.isEmpty())
                    return false;
            }
            return true;
        });
        QCOMPARE(model.entryCount(), 3);
        QCOMPARE(session.report().renamedCount(), 2);
        QCOMPARE(session.report().failureAt(2).value_or(QString()),
                 QStringLiteral("The item is no longer in the folder"));
        QCOMPARE(session.lastPassSize(), 2);

        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, kTimeoutMs);
        QCOMPARE(folder.names(), split(QStringLiteral("a2.txt|b2.txt|d.txt")));
    }
};

QTEST_MAIN(TestRenameSession)
#include "tst_renamesession.moc"
