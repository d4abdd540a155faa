// The journals of rename passes on a real disk: a pass writes its plan and
// its end, Undo works after a restart (a new session on the same journals)
// with the identity checks of today, a pass whose journal cannot be written
// renames nothing, a journal that cannot be read is told and never acted
// on, and the history stays bounded.
#include "FolderFixture.h"
#include "PassPlan.h"
#include "StateHome.h"

#include "core/RenamePlan.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/PassRecovery.h"
#include "ui/RenameSession.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

// One start of the program on a folder: its list, its session, the journals.
struct Start
{
    explicit Start(const QString &folder, const QString &journals)
        : store(journals)
    {
        model.setRootFolder(folder);
        session.setJournals(&store);
        session.showingFolder();
    }
    JournalStore store;
    FolderModel model;
    RenameSession session{&model};
};

} // namespace

class TestPassJournal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        useTemporaryStateHome();
    }

    void journalFolderFollowsXdgStateHome()
    {
        QCOMPARE(defaultJournalFolder(), useTemporaryStateHome() + QStringLiteral("/quillet"));
        const QByteArray kept = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "relative/state");
        QCOMPARE(defaultJournalFolder(), QDir::homePath() + QStringLiteral("/.local/state/quillet"));
        qputenv("XDG_STATE_HOME", kept);
    }

    // The plan is in the journal before the pass ends; its end tells which
    // renames took effect (the file deleted behind the list's back failed).
    void passWritesItsJournal()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("a.txt"))));
        start.session.renamePass(planFor(start.model, split(QStringLiteral("w|b|x"))), true);
        QCOMPARE(folder.names(), split(QStringLiteral("b.txt|x.txt")));

        const std::vector<JournalDigest> digests = start.store.digests();
        QCOMPARE(digests.size(), std::size_t(1));
        QString error;
        const std::optional<JournalContents> journal = start.store.read(digests[0].id, &error);
        QVERIFY2(journal, qPrintable(error));
        QCOMPARE(journal->header.kind, JournalKind::Pass);
        QCOMPARE(journal->header.folder, folder.rawPath());
        QCOMPARE(journal->steps.size(), std::size_t(2));
        QCOMPARE(journal->steps[1].before, QByteArray("c.txt"));
        QCOMPARE(journal->steps[1].after, QByteArray("x.txt"));
        QVERIFY(journal->steps[1].inode != 0);
        QVERIFY(journal->end);
        QCOMPARE(journal->end->inEffect, (std::vector<bool>{false, true}));
        QCOMPARE(QFile::permissions(start.store.fileOf(digests[0].id)),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    // After a restart, Undo offers the folder's last pass and checks every
    // item as it does within one run.
    void undoAfterRestart_data()
    {
        QTest::addColumn<bool>("replaceOne");
        QTest::addColumn<QString>("namesAfter");

        QTest::newRow("every file renamed back") << false << "a.txt|b.txt|c.txt";
        QTest::newRow("a file put in one's place is left alone") << true << "a.txt|b.txt|y.txt";
    }

    void undoAfterRestart()
    {
        QFETCH(bool, replaceOne);
        QFETCH(QString, namesAfter);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
        QTemporaryDir journals;
        {
            Start first(folder.path(), journals.path());
            first.session.renamePass(planFor(first.model, split(QStringLiteral("x|b|y"))), true);
            QCOMPARE(first.session.lastPassSize(), 2);
        }
        QCOMPARE(folder.names(), split(QStringLiteral("b.txt|x.txt|y.txt")));
        if (replaceOne) {
            QVERIFY(QFile::remove(folder.filePath(QStringLiteral("y.txt"))));
            QTest::qWait(20); // past the file system's clock tick of the pass
            folder.makeFile(QByteArray("y.txt"), "someone else's");
        }

        Start second(folder.path(), journals.path());
        QCOMPARE(second.session.lastPassSize(), 2);
        const UndoOutcome outcome = second.session.undoLastPass();
        QCOMPARE(folder.names(), split(namesAfter));
        QCOMPARE(folder.content(QStringLiteral("a.txt")), QByteArray("a.txt"));
        QCOMPARE(int(outcome.undone.size()), replaceOne ? 1 : 2);
        if (replaceOne) {
            QCOMPARE(outcome.failures,
                     QStringList{QStringLiteral("y.txt: The item has changed since the folder was read")});
            QCOMPARE(folder.content(QStringLiteral("y.txt")), QByteArray("someone else's"));
        }
        QCOMPARE(second.session.lastPassSize(), 0);

        // The undo wrote its own journal: a third start has nothing to undo.
        Start third(folder.path(), journals.path());
        QCOMPARE(third.session.lastPassSize(), 0);
    }

    // The History's Undo of an older pass: the later one stays the last.
    void olderPassUndoneFirst()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        start.session.renamePass(planFor(start.model, split(QStringLiteral("a2|b"))), true);
        start.session.renamePass(planFor(start.model, split(QStringLiteral("a2|b2"))), true);
        QCOMPARE(folder.names(), split(QStringLiteral("a2.txt|b2.txt")));
        // Newest first: the older pass is the last.
        const std::vector<JournalDigest> digests = start.store.digests();
        const std::vector<PassStanding> standings = passStandings(digests);
        QCOMPARE(standings.size(), std::size_t(2));
        const QByteArray older = digests[standings.back().digest].id;

        Start restarted(folder.path(), journals.path());
        const UndoOutcome outcome = restarted.session.undoPass(older);
        QCOMPARE(int(outcome.undone.size()), 1);
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt|b2.txt")));
        QCOMPARE(restarted.session.lastPassSize(), 1);
        restarted.session.undoLastPass();
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt|b.txt")));
    }

    // No journal, no pass: every line that would have been renamed says why.
    void passWithoutItsJournalRenamesNothing()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QTemporaryDir home;
        QFile blocker(home.filePath(QStringLiteral("quillet")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        Start start(folder.path(), home.filePath(QStringLiteral("quillet")));
        start.session.renamePass(planFor(start.model, split(QStringLiteral("x|y"))), true);
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt|b.txt")));
        QCOMPARE(start.session.report().renamedCount(), 0);
        QCOMPARE(start.session.report().failedCount(), 2);
        QVERIFY(start.session.report().failureAt(1).value_or(QString()).startsWith(
            QStringLiteral("Nothing was renamed: the pass's journal cannot be written (its folder ")));
        QCOMPARE(start.session.lastPassSize(), 0);
    }

    // A damaged journal is told as such; nothing is renamed by it.
    void damagedJournalIsNeverActedOn()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QTemporaryDir journals;
        QByteArray id;
        {
            Start start(folder.path(), journals.path());
            std::vector<JournalStep> steps = {{"a.txt", "b2.txt", 1, 0, 0, 0, 0}};
            QString error;
            const std::unique_ptr<PassJournal> journal =
                start.store.start(JournalKind::Pass, folder.path(), start.model.folderHandle(), steps, {}, &id, &error);
            QVERIFY2(journal, qPrintable(error));
        }
        // The plan's record damaged on the disk (a bad block).
        QFile file(JournalStore(journals.path()).fileOf(id));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes.replace("b2.txt", "../../");
        file.seek(0);
        file.write(bytes);
        file.close();

        JournalStore store(journals.path());
        QString error;
        QVERIFY(!PassRecovery::examine(store, id, &error));
        QCOMPARE(error, QStringLiteral("its list of renames is missing or damaged"));
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt|b.txt")));
    }

    // The history keeps the newest 200 passes; older journals go with the
    // undos of their passes.
    void historyStaysBounded()
    {
        FolderFixture folder;
        QTemporaryDir journals;
        JournalStore store(journals.path());
        const UniqueFd dir(::open(folder.rawPath().constData(), O_RDONLY | O_DIRECTORY));
        QByteArrayList ids;
        for (int pass = 0; pass < 203; ++pass) {
            QByteArray id;
            QString error;
            std::unique_ptr<PassJournal> journal =
                store.start(JournalKind::Pass, folder.path(), dir.get(), {{"a", "b", 1, 0, 0, 0, 0}}, {}, &id, &error);
            QVERIFY2(journal, qPrintable(error));
            journal->finish({JournalEndKind::Ran, 1, {true}});
            ids.append(id);
        }
        QByteArray undoId;
        QString error;
        store
            .start(JournalKind::Undo, folder.path(), dir.get(), {{"b", "a", 1, 0, 0, 0, 0}}, ids.first(), &undoId,
                   &error)
            ->finish({JournalEndKind::Ran, 1, {true}});
        QCOMPARE(store.digests().size(), std::size_t(204));

        store.prune(QDateTime::currentMSecsSinceEpoch());
        QCOMPARE(store.digests().size(), std::size_t(200));
        for (const QByteArray &id : {ids[0], ids[1], ids[2], undoId})
            QVERIFY(!QFile::exists(store.fileOf(id)));
        QVERIFY(QFile::exists(store.fileOf(ids.last())));
    }
};

QTEST_MAIN(TestPassJournal)
#include "tst_passjournal.moc"
