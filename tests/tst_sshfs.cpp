// The rename pass on a folder of a server reached through sshfs, as people
// keep their photos on a NAS: sshfs takes no rename flags (a rename is a
// hard link and an unlink), numbers items as it meets them, so that a
// renamed item gets a new number, and has no change or birth time of its
// own. Each test mounts a loopback OpenSSH server of its own; where that
// cannot run, it is skipped and says why.
#include "FolderFixture.h"
#include "SshfsMount.h"
#include "StateHome.h"
#include "WindowDriver.h"

#include "core/RenameReport.h"
#include "shell/FolderReader.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/PassRecovery.h"
#include "shell/RenameItem.h"
#include "ui/NameSheet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "a b c" as a list of names.
QStringList names(const char *spaced)
{
    return QString::fromUtf8(spaced).split(u' ');
}

// The reasons of a pass's failures, one a line, for a message.
QString reasonsOf(const RenameReport &report)
{
    QString reasons;
    for (const RenameReport::Failure &failure : report.failures())
        reasons += QStringLiteral("\n%1: %2").arg(failure.line).arg(failure.reason);
    return reasons;
}

const char *const kCaveat = "this drive cannot tell a listed file from another put in its place with the same "
                            "size and modification time";

constexpr int kFiles = 200;
constexpr int kStopAfter = 100;

QString original(int file)
{
    return QStringLiteral("f%1.txt").arg(file, 5, 10, QLatin1Char('0'));
}

QString renamed(int file)
{
    return QStringLiteral("g%1.txt").arg(file, 5, 10, QLatin1Char('0'));
}

// Runs the pass child over the folder and kills it once it says it
// stopped; empty when it was killed so.
QString killChildInPass(const QString &folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(PASS_CHILD), {folder, QString::number(kStopAfter), QStringLiteral("-1")});
    if (!child.waitForStarted())
        return QStringLiteral("the child did not start");
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(120000))
            return QStringLiteral("the child said nothing");
    }
    const QByteArray said = child.readLine();
    if (said != "stopped\n")
        return QStringLiteral("the child said ") + QString::fromUtf8(said);
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    return child.exitStatus() == QProcess::CrashExit ? QString() : QStringLiteral("the child was not killed");
}

QByteArrayList interrupted(const JournalStore &store)
{
    QByteArrayList ids;
    for (const JournalDigest &digest : store.digests()) {
        if (digest.unreadable.isEmpty() && !digest.end && !digest.running)
            ids.append(digest.id);
    }
    return ids;
}

} // namespace

class TestSshfs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        useTemporaryStateHome();
    }

    // Every rename goes through, its file with it, and none is taken back
    // as "replaced by another program" because the drive renumbered it.
    void pass_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("after");
        // Whose contents each name holds after the pass.
        QTest::addColumn<QStringList>("holding");

        QTest::newRow("plain renames") << names("a.txt b.txt c.txt") << names("x y z") << names("x.txt y.txt z.txt")
                                       << names("a.txt b.txt c.txt");
        QTest::newRow("case only") << names("photo.jpg scan.png") << names("Photo SCAN") << names("Photo.jpg SCAN.png")
                                   << names("photo.jpg scan.png");
    }

    void pass()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, after);
        QFETCH(QStringList, holding);
        SshfsMount sshfs;
        if (const std::optional<QString> why = sshfs.mount())
            QSKIP(qPrintable(QStringLiteral("Cannot mount sshfs here, so it is not tried: %1").arg(*why)));
        for (const QString &file : files)
            QVERIFY(writeFile(sshfs.serverFilePath(file), file.toUtf8()));

        {
            WindowDriver window(sshfs.mountPoint());
            window.type(lines);
            window.click("btnRename");
            const RenameReport &report = window.form.lastRenameReport();
            QVERIFY2(report.failures().empty(), qPrintable(reasonsOf(report)));
            QCOMPARE(report.renamedCount(), files.size());
            // Once, whatever the count: what the drive cannot vouch for.
            QCOMPARE(window.status(),
                     QStringLiteral("%1 Files Renamed \u00b7 %2").arg(files.size()).arg(QLatin1String(kCaveat)));
            // The listed names are the new ones, and so stay the lines.
            QCOMPARE(window.listed(), after);
        }
        QCOMPARE(namesIn(sshfs.serverFolder()), after);
        for (qsizetype name = 0; name < after.size(); ++name)
            QCOMPARE(contentOf(sshfs.serverFilePath(after[name])), holding[name].toUtf8());
    }

    // Undo knows the renamed files by their size and time: in the window
    // that renamed them, and after a restart, from the journal.
    void undo_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("while the window runs") << false;
        QTest::newRow("after a restart") << true;
    }

    void undo()
    {
        QFETCH(bool, restart);
        SshfsMount sshfs;
        if (const std::optional<QString> why = sshfs.mount())
            QSKIP(qPrintable(QStringLiteral("Cannot mount sshfs here, so it is not tried: %1").arg(*why)));
        for (const QString &file : names("a.txt b.txt photo.jpg"))
            QVERIFY(writeFile(sshfs.serverFilePath(file), file.toUtf8()));
        auto window = std::make_unique<WindowDriver>(sshfs.mountPoint());
        window->type(names("x y Photo"));
        window->click("btnRename");
        QCOMPARE(window->form.lastRenameReport().renamedCount(), 3);
        if (restart) {
            window.reset();
            window = std::make_unique<WindowDriver>(sshfs.mountPoint());
        }
        window->click("btnUndoRename");
        QCOMPARE(window->status(), QStringLiteral("3 Files Renamed Back"));
        QCOMPARE(namesIn(sshfs.serverFolder()), names("a.txt b.txt photo.jpg"));
        for (const QString &file : names("a.txt b.txt photo.jpg"))
            QCOMPARE(contentOf(sshfs.serverFilePath(file)), file.toUtf8());
    }

    // A pass killed half way on sshfs is found by its journal, and
    // finishing or undoing it leaves every file under one of its names. A
    // file not yet renamed that another program replaced meanwhile with
    // one of its modification time is told by its size, and left alone.
    void killedPass_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("replaced"); // f00150.txt, on the server, after the kill
        QTest::addColumn<QString>("status");
        const auto finish = int(PassRecovery::Choice::Finish);
        QTest::newRow("finish") << finish << false << "is finished: 200 of 200 renames done";
        QTest::newRow("undo") << int(PassRecovery::Choice::Undo) << false << "is undone: 0 of 200 renames still stand";
        QTest::newRow("finish, a file replaced since keeping its time")
            << finish << true
            << "is finished: 199 of 200 renames done \u00b7 1 left alone (f00150.txt \u2192 g00150.txt: another "
               "item stands under its name, and the item itself is under neither)";
    }

    void killedPass()
    {
        QFETCH(int, choice);
        QFETCH(bool, replaced);
        QFETCH(QString, status);
        SshfsMount sshfs;
        // What the server has is seen at once, past sshfs's own cache.
        if (const std::optional<QString> why = sshfs.mount(QStringLiteral("root"), names("dir_cache=no")))
            QSKIP(qPrintable(QStringLiteral("Cannot mount sshfs here, so it is not tried: %1").arg(*why)));
        for (int file = 0; file < kFiles; ++file)
            QVERIFY(writeFile(sshfs.serverFilePath(original(file)), original(file).toUtf8()));
        const QString killed = killChildInPass(sshfs.mountPoint());
        QVERIFY2(killed.isEmpty(), qPrintable(killed));
        const QString replacedName = original(150);
        if (replaced) {
            const QByteArray listed = QFile::encodeName(sshfs.serverFilePath(replacedName));
            const QByteArray copy = QFile::encodeName(sshfs.serverFilePath(QStringLiteral("copy.tmp")));
            QVERIFY(writeFile(QFile::decodeName(copy), "SOMETHING ELSE"));
            struct stat st
            {
            };
            QCOMPARE(::stat(listed.constData(), &st), 0);
            const timespec times[2] = {st.st_atim, st.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, copy.constData(), times, 0), 0);
            QCOMPARE(::rename(copy.constData(), listed.constData()), 0);
        }

        JournalStore store(defaultJournalFolder());
        const QByteArrayList stopped = interrupted(store);
        QCOMPARE(stopped.size(), 1);
        Result<PassRecovery> recovery = PassRecovery::examine(store, stopped.first());
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->stepCount(), kFiles);
        QCOMPARE(recovery->doneCount(), kStopAfter);
        QCOMPARE(recovery->placeOf(kStopAfter - 1), PassRecovery::Place::After);
        QCOMPARE(recovery->placeOf(kStopAfter), PassRecovery::Place::Before);

        const auto chosen = static_cast<PassRecovery::Choice>(choice);
        const PassRecovery::Outcome outcome = recovery->apply(store, chosen);
        QCOMPARE(outcome.leftAlone,
                 replaced ? QStringList{replacedName + QStringLiteral(" \u2192 ") + renamed(150) +
                                        QStringLiteral(": another item stands under its name, and the item itself "
                                                       "is under neither")}
                          : QStringList());
        QCOMPARE(recoveryStatusText(*recovery, outcome),
                 QStringLiteral("The stopped rename pass in %1 %2").arg(sshfs.mountPoint(), status));
        QStringList expected;
        for (int file = 0; file < kFiles; ++file) {
            const bool leftAlone = replaced && file == 150;
            const QString name = chosen == PassRecovery::Choice::Finish && !leftAlone ? renamed(file) : original(file);
            QCOMPARE(contentOf(sshfs.serverFilePath(name)),
                     leftAlone ? QByteArray("SOMETHING ELSE") : original(file).toUtf8());
            expected.append(name);
        }
        expected.sort();
        QCOMPARE(namesIn(sshfs.serverFolder()), expected);
        QVERIFY(interrupted(store).isEmpty());
    }

    // Another program on the server puts a file with other contents in
    // place of a listed one and gives it the listed file's modification
    // time (cp -p, touch -r, then mv -f): sshfs gives no number, change or
    // birth time to tell, but the size tells. The newcomer keeps its name.
    // sshfs keeps what it has seen of a name for a while: the look before
    // the rename may see the listed file, the look after it cannot.
    void replacementKeepingTheTime_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("reason");
        QTest::newRow("seen by the look before the rename")
            << names("dir_cache=no") << QStringLiteral("The item has changed since the folder was read");
        QTest::newRow("hidden from it by the cache, seen after")
            << QStringList()
            << QStringLiteral("Another program replaced the item just before it was to be renamed; "
                              "the item that replaced it keeps its name");
    }

    void replacementKeepingTheTime()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, reason);
        SshfsMount sshfs;
        if (const std::optional<QString> why = sshfs.mount(QStringLiteral("root"), options))
            QSKIP(qPrintable(QStringLiteral("Cannot mount sshfs here, so it is not tried: %1").arg(*why)));
        QVERIFY(writeFile(sshfs.serverFilePath(QStringLiteral("a.txt")), "0123456789"));
        QVERIFY(writeFile(sshfs.serverFilePath(QStringLiteral("b.txt")), "b"));

        WindowDriver window(sshfs.mountPoint());
        const QByteArray listed = QFile::encodeName(sshfs.serverFilePath(QStringLiteral("a.txt")));
        const QByteArray copy = QFile::encodeName(sshfs.serverFilePath(QStringLiteral("copy.tmp")));
        QVERIFY(writeFile(QFile::decodeName(copy), "SOMETHING11"));
        struct stat st
        {
        };
        QCOMPARE(::stat(listed.constData(), &st), 0);
        const timespec times[2] = {st.st_atim, st.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, copy.constData(), times, 0), 0);
        QCOMPARE(::rename(copy.constData(), listed.constData()), 0);

        window.type({QStringLiteral("x"), QStringLiteral("y")});
        window.click("btnRename");
        const RenameReport &report = window.form.lastRenameReport();
        QCOMPARE(report.renamedCount(), 1);
        QVERIFY(report.failureAt(0).has_value());
        QCOMPARE(*report.failureAt(0), reason);
        QCOMPARE(window.status(),
                 QStringLiteral("1 Files Renamed \u00b7 1 failed (hover the marked lines) \u00b7 %1")
                     .arg(QLatin1String(kCaveat)));
        QCOMPARE(namesIn(sshfs.serverFolder()), QStringList({QStringLiteral("a.txt"), QStringLiteral("y.txt")}));
        QCOMPARE(contentOf(sshfs.serverFilePath(QStringLiteral("a.txt"))), QByteArray("SOMETHING11"));
    }
};

QTEST_MAIN(TestSshfs)
#include "tst_sshfs.moc"
