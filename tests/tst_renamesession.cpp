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
#include "shell/JournalStore.h"
#include "shell/RenameSession.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kTimeoutMs = 5000;

// Renames to these names fail as a disk would fail them.
QByteArrayList g_failingTargets;

int failingRenameat2(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags)
{
    if (g_failingTargets.contains(QByteArray(newName))) {
        errno = EIO;
        return -1;
    }
    return ::renameat2(oldDir, oldName, newDir, newName, flags);
}

// The end of the one pass journal of store: per step, whether it is in effect.
std::vector<bool> passInEffect(const JournalStore &store)
{
    for (const JournalDigest &digest : store.digests()) {
        if (digest.unreadable.isEmpty() && digest.header.kind == JournalKind::Pass && digest.end)
            return digest.end->inEffect;
    }
    return {};
}

// Moves the item under name aside (to name.listed) and puts a newcomer in
// its place, as another program replacing a file would.
bool replaceOutside(const FolderFixture &folder, const QString &name)
{
    if (!QDir(folder.path()).rename(name, name + QStringLiteral(".listed")))
        return false;
    folder.makeFile(name, "newcomer");
    return true;
}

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

    // A group that could not be put back whole after one of its files
    // failed: its main file went back, a companion stays renamed. What the
    // pass notes is what stands: the companion alone is Undo's, in the
    // session and in the journal, and the main file counts as not renamed.
    void groupLeftSplitNotedAsItStands()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("IMG_1.CR2"), QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_1.xmp")});
        QTemporaryDir journals;
        JournalStore store(journals.path());
        FsOps ops = systemFsOps();
        ops.renameat2 = failingRenameat2;
        FolderModel model;
        model.setGroupCompanions(true);
        QVERIFY(model.setRootFolder(folder.path()).isEmpty());
        RenameSession session(&model);
        session.setFsOps(&ops);
        session.setJournals(&store);
        // The sidecar cannot follow, and the RAW cannot go back.
        g_failingTargets = {"Rome.xmp", "IMG_1.CR2"};
        session.renamePass(planFor(model, {QStringLiteral("Rome")}), true);
        g_failingTargets.clear();

        QCOMPARE(folder.names(), split(QStringLiteral("IMG_1.JPG|IMG_1.xmp|Rome.CR2")));
        QCOMPARE(session.report().renamedCount(), 0);
        const QString failure = session.report().failureAt(0).value_or(QString());
        QVERIFY2(failure.contains(QStringLiteral("putting its group back failed: IMG_1.CR2 stays Rome.CR2")),
                 qPrintable(failure));
        QCOMPARE(session.lastPassSize(), 1);
        QCOMPARE(passInEffect(store), std::vector<bool>({false, true, false}));

        // Read back from the journal, the history holds the same.
        FolderModel restartedModel;
        QVERIFY(restartedModel.setRootFolder(folder.path()).isEmpty());
        RenameSession restarted(&restartedModel);
        restarted.setJournals(&store);
        restarted.showingFolder();
        QCOMPARE(restarted.lastPassSize(), 1);

        const UndoOutcome outcome = session.undoLastPass();
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(u'\n')));
        QCOMPARE(int(outcome.undone.size()), 1);
        QCOMPARE(folder.names(), split(QStringLiteral("IMG_1.CR2|IMG_1.JPG|IMG_1.xmp")));
        QCOMPARE(folder.content(QStringLiteral("IMG_1.CR2")), QByteArray("IMG_1.CR2"));
    }

    // An item replaced by another program just before the pass renamed it
    // is found afterwards and the newcomer taken back, here under another
    // name since its old one was taken again meanwhile: that rename is the
    // pass's no more, neither for Undo nor in the journal.
    void replacedEntryLeavesTheHistory()
    {
        FolderFixture folder;
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            folder.makeFile(QByteArray(name), name);
        QTemporaryDir journals;
        JournalStore store(journals.path());
        FolderModel model;
        QVERIFY(model.setRootFolder(folder.path()).isEmpty());
        RenameSession session(&model);
        session.setJournals(&store);
        bool replaced = false;
        session.renamePass(planFor(model, split(QStringLiteral("x|b|y"))), true, [&](int done) {
            // After the pass's look at the folder's events, before a.jpg's rename.
            if (done == 0)
                replaced = replaceOutside(folder, QStringLiteral("a.jpg"));
            // a.jpg's old name taken again before the pass ends.
            if (done == 2) {
                folder.makeFile(QStringLiteral("third"), "third");
                QDir(folder.path()).rename(QStringLiteral("third"), QStringLiteral("a.jpg"));
            }
            return true;
        });
        QVERIFY(replaced);
        if (folder.content(QStringLiteral("x.jpg")) != "newcomer")
            QSKIP("The folder's events did not vouch for the rename here: it was refused before it was made");
        QCOMPARE(folder.names(), split(QStringLiteral("a.jpg|a.jpg.listed|b.jpg|x.jpg|y.jpg")));
        QVERIFY(session.report().failureAt(0).has_value());
        QCOMPARE(session.report().renamedCount(), 1);
        QCOMPARE(session.lastPassSize(), 1);
        QCOMPARE(passInEffect(store), std::vector<bool>({false, true}));

        const UndoOutcome outcome = session.undoLastPass();
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(u'\n')));
        QCOMPARE(int(outcome.undone.size()), 1);
        QCOMPARE(folder.names(), split(QStringLiteral("a.jpg|a.jpg.listed|b.jpg|c.jpg|x.jpg")));
        QCOMPARE(folder.content(QStringLiteral("x.jpg")), QByteArray("newcomer"));
        QCOMPARE(folder.content(QStringLiteral("a.jpg")), QByteArray("third"));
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

QTEST_GUILESS_MAIN(TestRenameSession)
#include "tst_renamesession.moc"
