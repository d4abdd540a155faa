// A pass of 20,000 renames killed (SIGKILL) in the middle, between two
// renames or with a file under the temporary name of a change of case: the
// next start finds it by its journal, and finishing it, undoing it or
// leaving it leaves every file under one of its two names, with its contents.
// Another drive mounted in the folder's place is no folder of the pass.
#include "FolderFixture.h"
#include "KeptJournals.h"
#include "ModalDialog.h"
#include "StateHome.h"
#include "WindowDriver.h"

#include "shell/FolderModel.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/PassRecovery.h"

#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFiles = 20000;
constexpr int kStopAfter = 10000;
constexpr int kDoneCaseStep = 5000; // a change of case finished before the kill

QString original(int file)
{
    return QStringLiteral("f%1.txt").arg(file, 5, 10, QLatin1Char('0'));
}

// The name the pass gives the file: the case step only changes the case.
QString target(int file, int caseStep)
{
    return file == caseStep ? QStringLiteral("F%1.txt").arg(file, 5, 10, QLatin1Char('0'))
                            : QStringLiteral("g%1.txt").arg(file, 5, 10, QLatin1Char('0'));
}

void makeFiles(const FolderFixture &folder)
{
    for (int file = 0; file < kFiles; ++file)
        folder.makeFile(original(file), original(file).toUtf8());
}

// Starts the pass child with these arguments, waits until it says it
// stopped in the middle, and kills it there; empty when it was killed so.
QString killChildInPass(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(PASS_CHILD), arguments);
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

// Makes the files, runs the pass over them in a child and kills it once
// it says it stopped.
QString runAndKill(const FolderFixture &folder, int caseStep)
{
    makeFiles(folder);
    return killChildInPass({folder.path(), QString::number(kStopAfter), QString::number(caseStep)});
}

// The ids of the journals that stopped without their end.
QByteArrayList interrupted(const JournalStore &store)
{
    QByteArrayList ids;
    for (const JournalDigest &digest : store.digests()) {
        if (digest.unreadable.isEmpty() && !digest.end && !digest.running)
            ids.append(digest.id);
    }
    return ids;
}

// Whether every file stands under the name expected of it, with its own
// contents, and nothing else is in the folder.
QString checkFiles(const FolderFixture &folder, const std::function<QString(int)> &expected)
{
    QStringList names;
    for (int file = 0; file < kFiles; ++file) {
        const QString name = expected(file);
        if (folder.content(name) != original(file).toUtf8())
            return QStringLiteral("%1 is not under %2").arg(original(file), name);
        names.append(name);
    }
    names.sort();
    QStringList onDisk = folder.names();
    if (onDisk != names)
        return QStringLiteral("the folder holds %1 names, not %2").arg(onDisk.size()).arg(names.size());
    return {};
}

constexpr int kGroups = 2000;
constexpr int kGroupStopAfter = 1001; // the photo of group 500 renamed, its sidecar not

QString groupFile(QChar first, int group, const char *extension)
{
    return QStringLiteral("%1%2.%3").arg(first).arg(group, 5, 10, QLatin1Char('0')).arg(QLatin1String(extension));
}

// Runs the pass over the groups as runGroupsAndKill does, with the change
// of case of group caseGroup (its photo and sidecar go through temporary
// names), killed after stopAfter renames.
QString runGroupsAndKillAt(const FolderFixture &folder, int stopAfter, int caseGroup)
{
    for (int group = 0; group < kGroups; ++group) {
        for (const char *extension : {"jpg", "xmp"})
            folder.makeFile(groupFile(u'p', group, extension), groupFile(u'p', group, extension).toUtf8());
    }
    return killChildInPass(
        {folder.path(), QString::number(stopAfter), QString::number(caseGroup), QStringLiteral("groups")});
}

// Whether every file of every group stands under the name expected of it
// (given its group and extension; none where it is gone), with its
// contents, and beside them only the names of others.
QString checkGroupNames(const FolderFixture &folder, const std::function<QString(int, const char *)> &expected,
                        const QStringList &others = {})
{
    QStringList names = others;
    for (int group = 0; group < kGroups; ++group) {
        for (const char *extension : {"jpg", "xmp"}) {
            const QString name = expected(group, extension);
            if (name.isEmpty())
                continue; // gone
            if (folder.content(name) != groupFile(u'p', group, extension).toUtf8())
                return QStringLiteral("%1 is not under %2").arg(groupFile(u'p', group, extension), name);
            names.append(name);
        }
    }
    names.sort();
    if (folder.names() != names)
        return QStringLiteral("the folder holds %1 names, not %2").arg(folder.names().size()).arg(names.size());
    return {};
}

// Runs the pass over groups of a photo and its sidecar in a child and
// kills it inside a group.
QString runGroupsAndKill(const FolderFixture &folder)
{
    return runGroupsAndKillAt(folder, kGroupStopAfter, -1);
}

// Whether every file of every group stands under its old name (renamed
// false) or its new one, with its contents, and nothing else is there.
QString checkGroups(const FolderFixture &folder, bool renamed)
{
    return checkGroupNames(folder, [renamed](int group, const char *extension) {
        return groupFile(renamed ? u'g' : u'p', group, extension);
    });
}

// Writes the journal's header and plan again as edit makes them, as if it
// had been written for another drive or other items; the records after
// them stay.
bool rewriteJournal(const QString &file, const std::function<void(JournalHeader &, std::vector<JournalStep> &)> &edit)
{
    QFile journal(file);
    if (!journal.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = journal.readAll();
    JournalReading reading = readJournal(bytes);
    const std::optional<JournalFrame> header = readJournalFrame(bytes);
    if (reading.problem != JournalProblem::None || !header)
        return false;
    const qsizetype planAt = kJournalFrameSize + header->length;
    const std::optional<JournalFrame> plan = readJournalFrame(bytes.mid(planAt));
    if (!plan)
        return false;
    edit(reading.contents.header, reading.contents.steps);
    const QByteArray rewritten = journalRecord(JournalRecord::Header, encodeHeader(reading.contents.header)) +
        journalRecord(JournalRecord::Steps, encodeSteps(reading.contents.steps)) +
        bytes.mid(planAt + kJournalFrameSize + plan->length);
    return journal.resize(0) && journal.write(rewritten) == rewritten.size();
}

// Runs a tool; returns why it failed, or nothing.
std::optional<QString> runTool(const QString &tool, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 %2: %3")
            .arg(tool, arguments.join(u' '),
                 QString::fromLocal8Bit(process.readAllStandardError()).trimmed() + process.errorString());
    if (output != nullptr)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return std::nullopt;
}

// ext4 volumes in image files, mounted one at a time at one place through
// one loop device, as one stick and then another come to the same place.
class LoopVolumes
{
public:
    LoopVolumes() = default;
    LoopVolumes(const LoopVolumes &) = delete;
    LoopVolumes &operator=(const LoopVolumes &) = delete;
    ~LoopVolumes() { unmount(); }

    QString mountPoint() const { return m_work.path() + QStringLiteral("/mnt"); }

    std::optional<QString> make(const QString &volume)
    {
        QFile image(imageOf(volume));
        if (!image.open(QIODevice::WriteOnly) || !image.resize(32 * 1024 * 1024))
            return QStringLiteral("cannot make %1").arg(image.fileName());
        image.close();
        return runTool(QStringLiteral("mke2fs"),
                       {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-t"), QStringLiteral("ext4"),
                        image.fileName()});
    }

    // Mounts the volume through the loop device the first one got.
    std::optional<QString> mount(const QString &volume)
    {
        QDir(m_work.path()).mkdir(QStringLiteral("mnt"));
        std::optional<QString> failure = m_loop.isEmpty()
            ? runTool(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), imageOf(volume)},
                      &m_loop)
            : runTool(QStringLiteral("losetup"), {m_loop, imageOf(volume)});
        if (!failure)
            failure =
                runTool(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("ext4"), m_loop, mountPoint()});
        m_mounted = !failure;
        return failure;
    }

    // Unmounts and lets go of the image (the kernel may have done that
    // itself with the unmount).
    std::optional<QString> unmount()
    {
        if (!m_mounted)
            return std::nullopt;
        if (std::optional<QString> failure = runTool(QStringLiteral("umount"), {mountPoint()}))
            return failure;
        m_mounted = false;
        if (!runTool(QStringLiteral("losetup"), {m_loop}))
            return runTool(QStringLiteral("losetup"), {QStringLiteral("-d"), m_loop});
        return std::nullopt;
    }

private:
    QString imageOf(const QString &volume) const { return m_work.path() + u'/' + volume + QStringLiteral(".img"); }

    QTemporaryDir m_work;
    QString m_loop;
    bool m_mounted = false;
};

// Notes the text of every question shown while it lives and closes it as
// Escape does, so that a question that should not come cannot hang a test.
class QuestionsShown
{
public:
    QuestionsShown()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_texts.append(box->text());
                box->reject();
            }
        });
        m_timer.start();
    }
    const QStringList &texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};

} // namespace

class TestInterruptedPass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        useTemporaryStateHome();
        // The texts checked are the English ones, numbers included
        // ("10,000"), whatever the locale the tests run under.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void recover_data()
    {
        QTest::addColumn<int>("caseStep");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("status");

        const auto finish = int(PassRecovery::Choice::Finish);
        const auto undo = int(PassRecovery::Choice::Undo);
        const auto leave = int(PassRecovery::Choice::LeaveAsIs);
        QTest::newRow("killed between renames: finish")
            << kDoneCaseStep << finish << "is finished: 20,000 of 20,000 renames done";
        QTest::newRow("killed between renames: undo")
            << kDoneCaseStep << undo << "is undone: 0 of 20,000 renames still stand";
        QTest::newRow("killed inside a change of case: finish")
            << kStopAfter << finish << "is finished: 20,000 of 20,000 renames done";
        QTest::newRow("killed inside a change of case: undo")
            << kStopAfter << undo << "is undone: 0 of 20,000 renames still stand";
        QTest::newRow("killed inside a change of case: leave as is")
            << kStopAfter << leave << "is left as it stopped: 10,000 of 20,000 renames done";
    }

    void recover()
    {
        QFETCH(int, caseStep);
        QFETCH(int, choice);
        QFETCH(QString, status);
        FolderFixture folder;
        const QString killed = runAndKill(folder, caseStep);
        QVERIFY2(killed.isEmpty(), qPrintable(killed));

        JournalStore store(defaultJournalFolder());
        const QByteArrayList stopped = interrupted(store);
        QCOMPARE(stopped.size(), 1);
        Result<PassRecovery> recovery = PassRecovery::examine(store, stopped.first());
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->folders(), QStringList{folder.path()});
        QCOMPARE(recovery->stepCount(), kFiles);
        QCOMPARE(recovery->doneCount(), kStopAfter);
        QCOMPARE(recovery->placeOf(kStopAfter),
                 caseStep == kStopAfter ? PassRecovery::Place::Temporary : PassRecovery::Place::Before);
        QCOMPARE(interruptedPassText(*recovery),
                 QStringLiteral("A rename pass in %1 stopped after 10,000 of 20,000 renames.").arg(folder.path()));

        const auto chosen = static_cast<PassRecovery::Choice>(choice);
        const PassRecovery::Outcome outcome = recovery->apply(store, chosen);
        QVERIFY2(outcome.leftAlone.isEmpty(), qPrintable(outcome.leftAlone.join(u'\n')));
        QCOMPARE(recoveryStatusText(*recovery, outcome),
                 QStringLiteral("The stopped rename pass in %1 %2").arg(folder.path(), status));
        const QString files = checkFiles(folder, [&](int file) {
            if (chosen == PassRecovery::Choice::Finish ||
                (chosen == PassRecovery::Choice::LeaveAsIs && file < kStopAfter))
                return target(file, caseStep);
            return original(file);
        });
        QVERIFY2(files.isEmpty(), qPrintable(files));
        // Settled: it is asked about no more.
        QVERIFY(interrupted(store).isEmpty());
        QVERIFY(!PassRecovery::examine(store, stopped.first()));
    }

    // The next start asks, and its buttons do what they say.
    void questionAtStart_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("finished");

        QTest::newRow("Finish It") << "Finish It" << true;
        QTest::newRow("Undo It") << "Undo It" << false;
    }

    void questionAtStart()
    {
        QFETCH(QString, button);
        QFETCH(bool, finished);
        FolderFixture folder;
        const QString killed = runAndKill(folder, kStopAfter);
        QVERIFY2(killed.isEmpty(), qPrintable(killed));

        WindowDriver window(folder.path());
        // Queued after the window's own look at the journals.
        const std::shared_ptr<QString> question = ModalDialog::answerBox(&window.form, button);
        QVERIFY(window.showExposed());
        QTRY_VERIFY(!question->isEmpty());
        QCOMPARE(*question,
                 QStringLiteral("A rename pass in %1 stopped after 10,000 of 20,000 renames.").arg(folder.path()));
        QTRY_VERIFY(window.status().startsWith(QStringLiteral("The stopped rename pass in ")));
        const QString files =
            checkFiles(folder, [&](int file) { return finished ? target(file, kStopAfter) : original(file); });
        QVERIFY2(files.isEmpty(), qPrintable(files));
        // The list shows the names as they are now.
        QCOMPARE(window.listed().last(), finished ? QStringLiteral("g19999.txt") : QStringLiteral("f19999.txt"));
        QCOMPARE(window.listed().size(), kFiles);
        // A finished pass can be renamed back as a whole.
        QCOMPARE(window.find<QToolButton>("btnUndoRename")->isEnabled(), finished);
    }

    // A pass over groups killed between a photo and its sidecar: each
    // companion is a step of the journal, so finishing or undoing the pass
    // leaves no group split, and a finished pass is undone after a restart
    // group and all.
    void groupsKilledInside_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("finish, then undo") << int(PassRecovery::Choice::Finish);
        QTest::newRow("undo") << int(PassRecovery::Choice::Undo);
    }

    void groupsKilledInside()
    {
        // The window starts with the view it remembers: here the usual one.
        QSettings(QStringLiteral("quillet"), QStringLiteral("quillet")).clear();
        QFETCH(int, choice);
        FolderFixture folder;
        const QString killed = runGroupsAndKill(folder);
        QVERIFY2(killed.isEmpty(), qPrintable(killed));

        JournalStore store(defaultJournalFolder());
        const QByteArrayList stopped = interrupted(store);
        QCOMPARE(stopped.size(), 1);
        Result<PassRecovery> recovery = PassRecovery::examine(store, stopped.first());
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->stepCount(), 2 * kGroups);
        QCOMPARE(recovery->doneCount(), kGroupStopAfter);
        // The photo of the group it stopped in moved; its sidecar did not.
        QCOMPARE(recovery->placeOf(kGroupStopAfter - 1), PassRecovery::Place::After);
        QCOMPARE(recovery->placeOf(kGroupStopAfter), PassRecovery::Place::Before);

        const auto chosen = static_cast<PassRecovery::Choice>(choice);
        const PassRecovery::Outcome outcome = recovery->apply(store, chosen);
        QVERIFY2(outcome.leftAlone.isEmpty(), qPrintable(outcome.leftAlone.join(u'\n')));
        const bool finished = chosen == PassRecovery::Choice::Finish;
        QString files = checkGroups(folder, finished);
        QVERIFY2(files.isEmpty(), qPrintable(files));
        if (!finished)
            return;

        // The next start's history, read from the journal, undoes the
        // whole pass: every photo with its sidecar.
        WindowDriver window(folder.path());
        window.click("btnCompanions");
        QTRY_COMPARE(window.list()->folder()->companionsAt(0).size(), std::size_t(1));
        QVERIFY(window.find<QToolButton>("btnUndoRename")->isEnabled());
        window.click("btnUndoRename");
        QTRY_VERIFY2((files = checkGroups(folder, false)).isEmpty(), qPrintable(files));
        // The other tests read their folders without groups.
        window.click("btnCompanions");
    }

    // Killed inside a group, between its photo and its sidecar or with the
    // sidecar under the temporary name of a change of case: "Leave As Is"
    // in the window brings that group back whole, and says so.
    void groupLeftAsIsInTheWindow_data()
    {
        QTest::addColumn<int>("caseGroup");
        QTest::newRow("between photo and sidecar") << -1;
        QTest::newRow("sidecar under its temporary name") << kGroupStopAfter / 2;
    }

    void groupLeftAsIsInTheWindow()
    {
        QSettings(QStringLiteral("quillet"), QStringLiteral("quillet")).clear();
        QFETCH(int, caseGroup);
        FolderFixture folder;
        const QString killed = runGroupsAndKillAt(folder, kGroupStopAfter, caseGroup);
        QVERIFY2(killed.isEmpty(), qPrintable(killed));
        const int stoppedIn = kGroupStopAfter / 2;
        if (caseGroup >= 0) {
            // Its temporary name was noted against the sidecar's own step.
            JournalStore store(defaultJournalFolder());
            Result<PassRecovery> recovery = PassRecovery::examine(store, interrupted(store).value(0));
            QVERIFY2(recovery, qPrintable(recovery.error()));
            QCOMPARE(recovery->placeOf(kGroupStopAfter), PassRecovery::Place::Temporary);
        }

        WindowDriver window(folder.path());
        const std::shared_ptr<QString> question = ModalDialog::answerBox(&window.form, QStringLiteral("Leave As Is"));
        QVERIFY(window.showExposed());
        QTRY_VERIFY(!question->isEmpty());
        QCOMPARE(*question,
                 QStringLiteral("A rename pass in %1 stopped after 1,001 of 4,000 renames.").arg(folder.path()));
        QTRY_COMPARE(window.status(),
                     QStringLiteral("The stopped rename pass in %1 is left as it stopped: 1,000 of 4,000 renames "
                                    "done \u00b7 the group of p00500.jpg was put back whole")
                         .arg(folder.path()));
        const QString files = checkGroupNames(folder, [&](int group, const char *extension) {
            return groupFile(group < stoppedIn ? u'g' : u'p', group, extension);
        });
        QVERIFY2(files.isEmpty(), qPrintable(files));
    }

    // A group the pass stopped inside ends whole whatever stands in its
    // way: back where it can go back, on where it cannot, and where it can
    // go neither way the status names the group and where its files are.
    void groupMadeWhole_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("taken");   // names another program took after the kill
        QTest::addColumn<QStringList>("removed"); // files another program removed after the kill
        QTest::addColumn<bool>("renamedOn");      // the group stands under its new names
        QTest::addColumn<QString>("status");

        const auto finish = int(PassRecovery::Choice::Finish);
        const auto undo = int(PassRecovery::Choice::Undo);
        const auto leave = int(PassRecovery::Choice::LeaveAsIs);
        QTest::newRow("leave as is, the photo's old name taken: on to its end")
            << leave << QStringList{u"p00500.jpg"_qs} << QStringList{} << true
            << "is left as it stopped: 1,002 of 4,000 renames done \u00b7 the group of g00500.jpg was renamed on to "
               "its end";
        QTest::newRow("undo, the photo's old name taken: on to its end")
            << undo << QStringList{u"p00500.jpg"_qs} << QStringList{} << true
            << "is undone: 2 of 4,000 renames still stand \u00b7 the group of g00500.jpg was renamed on to its end "
               "\u00b7 1 left alone (g00500.jpg: Another item already has the name \"p00500.jpg\")";
        QTest::newRow("finish, the sidecar's new name taken: back whole")
            << finish << QStringList{u"g00500.xmp"_qs} << QStringList{} << false
            << "is finished: 3,998 of 4,000 renames done \u00b7 the group of p00500.jpg was put back whole \u00b7 1 "
               "left alone (p00500.xmp: Another item already has the name \"g00500.xmp\")";
        QTest::newRow("leave as is, both ways taken: told split")
            << leave << QStringList{u"p00500.jpg"_qs, u"g00500.xmp"_qs} << QStringList{} << false
            << "is left as it stopped: 1,001 of 4,000 renames done \u00b7 1 left alone (the group of p00500.jpg "
               "stays split: g00500.jpg, p00500.xmp)";
        QTest::newRow("leave as is, the sidecar removed: the photo keeps its new name")
            << leave << QStringList{} << QStringList{u"p00500.xmp"_qs} << true
            << "is left as it stopped: 1,001 of 4,000 renames done";
        QTest::newRow("undo, the sidecar removed: the photo goes back")
            << undo << QStringList{} << QStringList{u"p00500.xmp"_qs} << false
            << "is undone: 0 of 4,000 renames still stand \u00b7 1 left alone (p00500.xmp \u2192 g00500.xmp: it is "
               "under neither of its names)";
    }

    void groupMadeWhole()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, taken);
        QFETCH(QStringList, removed);
        QFETCH(bool, renamedOn);
        QFETCH(QString, status);
        FolderFixture folder;
        const QString killed = runGroupsAndKillAt(folder, kGroupStopAfter, -1);
        QVERIFY2(killed.isEmpty(), qPrintable(killed));
        for (const QString &name : taken)
            folder.makeFile(name, "another program's");
        for (const QString &name : removed)
            QVERIFY(QFile::remove(folder.filePath(name)));

        JournalStore store(defaultJournalFolder());
        const QByteArrayList stopped = interrupted(store);
        QCOMPARE(stopped.size(), 1);
        Result<PassRecovery> recovery = PassRecovery::examine(store, stopped.first());
        QVERIFY2(recovery, qPrintable(recovery.error()));
        const auto chosen = static_cast<PassRecovery::Choice>(choice);
        const PassRecovery::Outcome outcome = recovery->apply(store, chosen);
        QCOMPARE(recoveryStatusText(*recovery, outcome),
                 QStringLiteral("The stopped rename pass in %1 %2").arg(folder.path(), status));

        const int stoppedIn = kGroupStopAfter / 2;
        const bool split = taken.size() > 1;
        const QString files = checkGroupNames(
            folder,
            [&](int group, const char *extension) {
                if (group == stoppedIn) {
                    if (removed.contains(groupFile(u'p', group, extension)))
                        return QString();
                    const bool on = split ? QByteArray(extension) == "jpg" : renamedOn;
                    return groupFile(on ? u'g' : u'p', group, extension);
                }
                const bool on = chosen == PassRecovery::Choice::Finish ||
                    (chosen == PassRecovery::Choice::LeaveAsIs && group < stoppedIn);
                return groupFile(on ? u'g' : u'p', group, extension);
            },
            taken);
        QVERIFY2(files.isEmpty(), qPrintable(files));
        for (const QString &name : taken)
            QCOMPARE(folder.content(name), QByteArray("another program's"));
    }

    // Another drive mounted where the pass's folder was, with copies of its
    // files: the same device and inode numbers, but another file system,
    // or items born at other times. The window renames nothing there: it
    // says why without asking, or, where only the items differ, asks and
    // leaves every item alone.
    void anotherDriveInTheFoldersPlace_data()
    {
        QTest::addColumn<bool>("otherFileSystem");
        QTest::newRow("another file system: not asked, refused") << true;
        QTest::newRow("items born at other times: asked, left alone") << false;
    }

    void anotherDriveInTheFoldersPlace()
    {
        QFETCH(bool, otherFileSystem);
        FolderFixture folder;
        const QString killed = runAndKill(folder, kDoneCaseStep);
        QVERIFY2(killed.isEmpty(), qPrintable(killed));
        JournalStore store(defaultJournalFolder());
        const QByteArrayList stopped = interrupted(store);
        QCOMPARE(stopped.size(), 1);
        QVERIFY(
            rewriteJournal(store.fileOf(stopped.first()), [&](JournalHeader &header, std::vector<JournalStep> &steps) {
                if (otherFileSystem) {
                    header.folders.front().identity.fileSystem += "0";
                    return;
                }
                for (JournalStep &step : steps)
                    step.bornNs += 1;
            }));

        WindowDriver window(folder.path());
        std::shared_ptr<QString> question;
        std::optional<QuestionsShown> questions;
        if (otherFileSystem)
            questions.emplace();
        else
            question = ModalDialog::answerBox(&window.form, QStringLiteral("Finish It"));
        QVERIFY(window.showExposed());
        if (otherFileSystem) {
            QTRY_COMPARE(window.status(),
                         QStringLiteral("A stopped rename pass cannot be finished or undone now: the folder is not the "
                                        "one the pass renamed in (%1)")
                             .arg(folder.path()));
            QCOMPARE(questions->texts(), QStringList());
            QCOMPARE(interrupted(store), stopped);
            // The other tests find their own stopped pass alone.
            QVERIFY(QFile::remove(store.fileOf(stopped.first())));
        } else {
            QTRY_VERIFY(!question->isEmpty());
            QCOMPARE(*question,
                     QStringLiteral("A rename pass in %1 stopped after 0 of 20,000 renames.").arg(folder.path()));
            QTRY_VERIFY(window.status().startsWith(QStringLiteral("The stopped rename pass")));
            QVERIFY2(
                window.status().startsWith(
                    QStringLiteral("The stopped rename pass in %1 is finished: 0 of 20,000 renames done · 20000 left "
                                   "alone (f00000.txt → g00000.txt: another item stands under its name, and the item "
                                   "itself is under neither; ")
                        .arg(folder.path())),
                qPrintable(window.status().left(400)));
        }
        const QString files = checkFiles(
            folder, [&](int file) { return file < kStopAfter ? target(file, kDoneCaseStep) : original(file); });
        QVERIFY2(files.isEmpty(), qPrintable(files));
    }

    // Two volumes hold copies of one folder (cp -a); a pass on the first is
    // killed, and the second is mounted in its place through the same loop
    // device, where the folder has the same device and inode numbers. The
    // pass is not its: nothing is done there. Once the first is back, the
    // pass is known again and finished.
    void anotherVolumeOnTheSameLoopDevice()
    {
        if (::geteuid() != 0)
            QSKIP("Mounting a volume needs root here, so this is not tried");
        LoopVolumes volumes;
        std::optional<QString> failure;
        for (const QString &volume : {QStringLiteral("a"), QStringLiteral("b")}) {
            if ((failure = volumes.make(volume)))
                QSKIP(qPrintable(QStringLiteral("Cannot make an ext4 volume here: %1").arg(*failure)));
        }
        FolderFixture staging;
        QVERIFY(staging.makeFolder(QStringLiteral("photos")));
        constexpr int kPhotos = 41;
        for (int file = 0; file < kPhotos; ++file)
            QVERIFY(staging.makeFile(QStringLiteral("photos/") + original(file), original(file).toUtf8()));
        const QString folder = volumes.mountPoint() + QStringLiteral("/photos");
        for (const QString &volume : {QStringLiteral("a"), QStringLiteral("b")}) {
            if ((failure = volumes.mount(volume)))
                QSKIP(qPrintable(QStringLiteral("Cannot mount an ext4 volume here: %1").arg(*failure)));
            QVERIFY(!runTool(QStringLiteral("cp"),
                             {QStringLiteral("-a"), staging.filePath(QStringLiteral("photos")), volumes.mountPoint()}));
            QVERIFY2(!(failure = volumes.unmount()), qPrintable(failure.value_or(QString())));
        }
        QVERIFY2(!(failure = volumes.mount(QStringLiteral("a"))), qPrintable(failure.value_or(QString())));
        struct stat onA
        {
        };
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &onA), 0);
        const QString killed = killChildInPass({folder, QStringLiteral("10"), QStringLiteral("-1")});
        QVERIFY2(killed.isEmpty(), qPrintable(killed));
        QVERIFY2(!(failure = volumes.unmount()), qPrintable(failure.value_or(QString())));

        QVERIFY2(!(failure = volumes.mount(QStringLiteral("b"))), qPrintable(failure.value_or(QString())));
        struct stat onB
        {
        };
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &onB), 0);
        QCOMPARE(onB.st_dev, onA.st_dev);
        QCOMPARE(onB.st_ino, onA.st_ino);
        JournalStore store(defaultJournalFolder());
        const QByteArrayList stopped = interrupted(store);
        QCOMPARE(stopped.size(), 1);
        const Result<PassRecovery> refused = PassRecovery::examine(store, stopped.first());
        QVERIFY(!refused);
        QCOMPARE(refused.error(), QStringLiteral("the folder is not the one the pass renamed in (%1)").arg(folder));
        QDir photos(folder);
        QCOMPARE(photos.entryList(QDir::Files).size(), kPhotos);
        QCOMPARE(photos.entryList({QStringLiteral("g*")}, QDir::Files), QStringList());
        QVERIFY2(!(failure = volumes.unmount()), qPrintable(failure.value_or(QString())));

        QVERIFY2(!(failure = volumes.mount(QStringLiteral("a"))), qPrintable(failure.value_or(QString())));
        {
            // It holds the folder open till the end of the block.
            Result<PassRecovery> recovery = PassRecovery::examine(store, stopped.first());
            QVERIFY2(recovery, qPrintable(recovery.error()));
            QCOMPARE(recovery->doneCount(), 10);
            const PassRecovery::Outcome outcome = recovery->apply(store, PassRecovery::Choice::Finish);
            QVERIFY2(outcome.leftAlone.isEmpty(), qPrintable(outcome.leftAlone.join(u'\n')));
            QCOMPARE(photos.entryList({QStringLiteral("g*")}, QDir::Files).size(), kPhotos);
        }
        QVERIFY2(!(failure = volumes.unmount()), qPrintable(failure.value_or(QString())));
    }

    // A folder opened later with a stopped pass in it asks the same.
    // A pass an older Quillet wrote the journal of and stopped (kept in
    // tests/data) is asked about at start and finished; its end, written
    // in its journal's own version, is read: the next start asks no more.
    void stoppedPassOfAnOlderVersionAskedOnce()
    {
        FolderFixture folder;
        QVERIFY(folder.makeFile(QByteArray("quillet-renaming-c.txt-0001"), "c.txt"));
        QVERIFY(folder.makeFile(QByteArray("Oslo.JPG"), "IMG_3.JPG"));
        QVERIFY(folder.makeFile(QByteArray("IMG_3.xmp"), "IMG_3.xmp"));
        QVERIFY(folder.makeFile(QByteArray("d.txt"), "d.txt"));
        JournalStore store(defaultJournalFolder());
        QVERIFY(QDir().mkpath(store.folder()));
        QVERIFY(copyKeptJournal(kKeptStopped, folder.path(), store.folder()));
        QCOMPARE(interrupted(store), QByteArrayList{kKeptStopped});
        {
            WindowDriver window(folder.path());
            const std::shared_ptr<QString> question = ModalDialog::answerBox(&window.form, QStringLiteral("Finish It"));
            QVERIFY(window.showExposed());
            QTRY_VERIFY(!question->isEmpty());
            QCOMPARE(*question, QStringLiteral("A rename pass in %1 stopped after 1 of 4 renames.").arg(folder.path()));
            QTRY_COMPARE(
                window.status(),
                QStringLiteral("The stopped rename pass in %1 is finished: 4 of 4 renames done").arg(folder.path()));
            QCOMPARE(window.listed(),
                     QStringList({QStringLiteral("C.txt"), QStringLiteral("e.txt"), QStringLiteral("Oslo.JPG"),
                                  QStringLiteral("Oslo.xmp")}));
        }
        QCOMPARE(folder.content(QStringLiteral("C.txt")), QByteArray("c.txt"));
        QCOMPARE(folder.content(QStringLiteral("Oslo.xmp")), QByteArray("IMG_3.xmp"));
        QVERIFY(interrupted(store).isEmpty());
        WindowDriver again(folder.path());
        QuestionsShown questions;
        QVERIFY(again.showExposed());
        // Nothing is to come: the journal has its end.
        QTest::qWait(300);
        QCOMPARE(questions.texts(), QStringList());
    }

    void questionWhenItsFolderIsOpened()
    {
        FolderFixture elsewhere;
        FolderFixture folder;
        WindowDriver window(elsewhere.path());
        QVERIFY(window.showExposed());
        const QString killed = runAndKill(folder, kStopAfter);
        QVERIFY2(killed.isEmpty(), qPrintable(killed));

        window.form.browseTo(folder.path());
        const std::shared_ptr<QString> question = ModalDialog::answerBox(&window.form, QStringLiteral("Leave As Is"));
        QTRY_VERIFY(!question->isEmpty());
        QTRY_COMPARE(
            window.status(),
            QStringLiteral("The stopped rename pass in %1 is left as it stopped: 10,000 of 20,000 renames done")
                .arg(folder.path()));
        const QString files =
            checkFiles(folder, [&](int file) { return file < kStopAfter ? target(file, kStopAfter) : original(file); });
        QVERIFY2(files.isEmpty(), qPrintable(files));
    }
};

QTEST_MAIN(TestInterruptedPass)
#include "tst_interruptedpass.moc"
