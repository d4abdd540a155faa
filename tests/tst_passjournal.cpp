// The journals of rename passes on a real disk: a pass writes its plan and
// its end, Undo works after a restart (a new session on the same journals)
// with the identity checks of today, a pass whose journal cannot be written
// renames nothing, a journal that cannot be read is told and never acted
// on, and the history stays bounded. A stopped pass is settled only in the
// folder and on the items its journal noted (another drive mounted in the
// folder's place is not it), in the right order, after a fresh look once
// its journal is held; the journal is made durable before what it guards.
// Journals an older version wrote (kept in tests/data) are read and acted
// on; a pass in two folders is settled and undone folder by folder. The
// system calls go through a recording FsOps, which can also change what
// the disk shows.
#include "FolderFixture.h"
#include "KeptJournals.h"
#include "PassPlan.h"
#include "StateHome.h"

#include "core/PassHistory.h"
#include "core/RenamePlan.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/FolderReader.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/PassRecovery.h"
#include "shell/RenameHistory.h"
#include "shell/RenameItem.h"
#include "shell/RenameSession.h"
#include "shell/UniqueFd.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <tuple>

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

// A stopped pass in folder: its journal plans each "old>new" of renames
// for the items as the model lists them, and nothing more is written.
QByteArray stoppedPass(Start &start, const QString &folder, const QStringList &renames,
                       std::unique_ptr<PassJournal> *keep = nullptr)
{
    std::vector<JournalStep> steps;
    for (const QString &rename : renames) {
        const QString before = rename.section(u'>', 0, 0);
        const FolderEntry *item = nullptr;
        for (int entry = 0; entry < start.model.entryCount() && item == nullptr; ++entry) {
            if (start.model.entryAt(entry)->name() == before)
                item = start.model.entryAt(entry);
        }
        if (item == nullptr)
            qFatal("%s is not listed", qPrintable(before));
        const EntryIdentity &identity = item->identity();
        steps.push_back({item->rawName(), rename.section(u'>', 1).toUtf8(), identity.inode, identity.modifiedNs,
                         identity.changedNs, identity.listedNs, static_cast<std::uint32_t>(steps.size())});
    }
    Result<std::unique_ptr<PassJournal>> journal =
        start.store.start(JournalKind::Pass, folder, start.model.folderHandle(), steps, {});
    if (!journal) {
        qWarning("%s", qPrintable(journal.error()));
        return {};
    }
    const QByteArray id = (*journal)->id();
    if (keep != nullptr)
        *keep = std::move(*journal);
    return id;
}

QByteArrayList stepNames(const std::vector<JournalStep> &steps)
{
    QByteArrayList names;
    for (const JournalStep &step : steps) {
        names.append(step.before + '>' + step.after +
                     (step.companionOf == kNotCompanion ? QByteArray() : '@' + QByteArray::number(step.companionOf)));
    }
    return names;
}

// The steps of renames ("old>new") in their folders (a place in folders
// each), for the items as each folder lists them now.
std::vector<JournalStep> stepsIn(const std::vector<const FolderContents *> &folders,
                                 const std::vector<std::pair<std::uint32_t, QString>> &renames)
{
    std::vector<JournalStep> steps;
    for (const auto &[folder, rename] : renames) {
        for (const FolderEntry &entry : folders[folder]->entries) {
            if (entry.name() != rename.section(u'>', 0, 0))
                continue;
            const EntryIdentity &identity = entry.identity();
            steps.push_back({entry.rawName(), rename.section(u'>', 1).toUtf8(), identity.inode, identity.modifiedNs,
                             identity.changedNs, identity.listedNs, static_cast<std::uint32_t>(steps.size())});
            steps.back().folder = folder;
        }
    }
    return steps;
}

// The id of a journal just started, let go of at once as a killed program
// lets go of it (without its end); empty, with a warning, where it failed.
QByteArray startedId(const Result<std::unique_ptr<PassJournal>> &journal)
{
    if (!journal) {
        qWarning("%s", qPrintable(journal.error()));
        return {};
    }
    return (*journal)->id();
}

// What the stand-in file system records and changes.
struct Disk
{
    QStringList calls;      // "fsync file", "rename a.txt to b.txt", ...
    bool caseBlind = false; // names that differ in case alone are one name

    QByteArray lastFrom;
    // What it shows otherwise than the disk holds.
    bool otherFileSystem = false;
    std::uint64_t otherFileSystemOf = 0; // the inode of the one folder shown on another file system
    bool folderBornOtherwise = false;
    bool itemsBornOtherwise = false;
    bool itemsChangedOtherwise = false;
    // Run once before the next lstat of this name.
    QByteArray beforeLstatOf;
    std::function<void()> beforeLstat;
};
Disk g_disk;

QString kindOf(int fd)
{
    struct stat st
    {
    };
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? QStringLiteral("folder") : QStringLiteral("file");
}

QString shownName(const char *name)
{
    return std::strncmp(name, "quillet-renaming-", 17) == 0 ? QStringLiteral("<temporary>") : QString::fromUtf8(name);
}

int recordedFsync(int fd)
{
    g_disk.calls.append(QStringLiteral("fsync ") + kindOf(fd));
    return ::fsync(fd);
}

int recordedFdatasync(int fd)
{
    g_disk.calls.append(QStringLiteral("fdatasync ") + kindOf(fd));
    return ::fdatasync(fd);
}

int recordedFlock(int fd, int operation)
{
    g_disk.calls.append(QStringLiteral("flock ") +
                        ((operation & LOCK_EX) != 0 ? QStringLiteral("exclusive") : QStringLiteral("shared")) +
                        ((operation & LOCK_NB) != 0 ? QStringLiteral(", not waiting") : QString()));
    return ::flock(fd, operation);
}

int recordedRenameat2(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags)
{
    g_disk.calls.append(QStringLiteral("rename %1 to %2").arg(shownName(oldName), shownName(newName)));
    g_disk.lastFrom = oldName;
    // A file system that ignores case, for names that differ in case alone.
    if (g_disk.caseBlind && ::strcasecmp(oldName, newName) == 0 && std::strcmp(oldName, newName) != 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat2(oldDir, oldName, newDir, newName, flags);
}

// The name the folder dir holds that differs from name in case alone; empty when none.
QByteArray otherSpelling(int dir, const char *name)
{
    QByteArray found;
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (listing == nullptr) {
        if (fd >= 0)
            ::close(fd);
        return found;
    }
    while (const dirent *entry = ::readdir(listing)) {
        if (::strcasecmp(entry->d_name, name) == 0)
            found = entry->d_name;
    }
    ::closedir(listing);
    return found;
}

int shownStatx(int dir, const char *name, int flags, unsigned mask, struct statx *st)
{
    int result = ::statx(dir, name, flags, mask, st);
    if (result != 0 && errno == ENOENT && g_disk.caseBlind && *name != '\0') {
        const QByteArray spelling = otherSpelling(dir, name);
        if (!spelling.isEmpty())
            result = ::statx(dir, spelling.constData(), flags, mask, st);
    }
    if (result != 0)
        return result;
    const bool folder = *name == '\0';
    if ((folder ? g_disk.folderBornOtherwise : g_disk.itemsBornOtherwise) && (st->stx_mask & STATX_BTIME) != 0)
        st->stx_btime.tv_nsec = (st->stx_btime.tv_nsec + 1) % 1000000000;
    if (!folder && g_disk.itemsChangedOtherwise)
        st->stx_ctime.tv_nsec = (st->stx_ctime.tv_nsec + 1) % 1000000000;
    return 0;
}

int shownFstatfs(int fd, struct statfs *st)
{
    const int result = ::fstatfs(fd, st);
    struct stat folder
    {
    };
    const bool shownOtherwise = g_disk.otherFileSystem ||
        (g_disk.otherFileSystemOf != 0 && ::fstat(fd, &folder) == 0 && folder.st_ino == g_disk.otherFileSystemOf);
    if (result == 0 && shownOtherwise)
        std::memset(&st->f_fsid, 0x5a, sizeof st->f_fsid);
    return result;
}

int watchedFstatat(int dir, const char *name, struct stat *st, int flags)
{
    if (g_disk.beforeLstat && g_disk.beforeLstatOf == name)
        std::exchange(g_disk.beforeLstat, {})();
    return ::fstatat(dir, name, st, flags);
}

const FsOps &standIn()
{
    static const FsOps ops = [] {
        FsOps made = systemFsOps();
        made.renameat2 = recordedRenameat2;
        made.statx = shownStatx;
        made.fstatat = watchedFstatat;
        made.fsync = recordedFsync;
        made.fdatasync = recordedFdatasync;
        made.flock = recordedFlock;
        made.fstatfs = shownFstatfs;
        return made;
    }();
    return ops;
}

// The journal written again in the first version, which noted no drive and
// no birth or change times.
bool rewriteAsFirstVersion(const QString &file)
{
    QFile journal(file);
    if (!journal.open(QIODevice::ReadWrite))
        return false;
    const JournalReading reading = readJournal(journal.readAll());
    if (reading.problem != JournalProblem::None)
        return false;
    QByteArray steps;
    for (const JournalStep &step : reading.contents.steps)
        steps += encodeSteps({step}, 3).chopped(24);
    JournalHeader header = reading.contents.header;
    header.folders.front().identity.fileSystem.clear();
    header.folders.front().identity.bornNs = 0;
    const QByteArray bytes = journalRecord(JournalRecord::Header, encodeHeader(header, 3).chopped(12), 1) +
        journalRecord(JournalRecord::Steps, steps, 1);
    return journal.resize(0) && journal.write(bytes) == bytes.size();
}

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
        const Result<JournalContents> journal = start.store.read(digests[0].id);
        QVERIFY2(journal, qPrintable(journal.error()));
        QCOMPARE(journal->header.kind, JournalKind::Pass);
        QCOMPARE(journal->header.folders.size(), std::size_t(1));
        QCOMPARE(journal->header.folders[0].path, folder.rawPath());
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
            Result<std::unique_ptr<PassJournal>> startedJournal =
                start.store.start(JournalKind::Pass, folder.path(), start.model.folderHandle(), steps, {});
            QVERIFY2(startedJournal, qPrintable(startedJournal.error()));
            const std::unique_ptr<PassJournal> journal = std::move(*startedJournal);
            id = journal->id();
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
        const Result<PassRecovery> refused = PassRecovery::examine(store, id);
        QVERIFY(!refused);
        QCOMPARE(refused.error(), QStringLiteral("its list of renames is missing or damaged"));
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt|b.txt")));
    }

    // A pass stopped after its first rename, whose second item another
    // program replaced meanwhile: Finish renames the rest and leaves the
    // replacement alone, saying so.
    void stoppedPassLeavesAReplacementAlone()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        std::vector<JournalStep> steps;
        for (int entry = 0; entry < 3; ++entry) {
            const FolderEntry *item = start.model.entryAt(entry);
            const EntryIdentity &identity = item->identity();
            steps.push_back({item->rawName(), QByteArray("xyz").mid(entry, 1) + ".txt", identity.inode,
                             identity.modifiedNs, identity.changedNs, identity.listedNs,
                             static_cast<std::uint32_t>(entry)});
        }
        QByteArray id;
        Result<std::unique_ptr<PassJournal>> startedJournal =
            start.store.start(JournalKind::Pass, folder.path(), start.model.folderHandle(), steps, {});
        QVERIFY2(startedJournal, qPrintable(startedJournal.error()));
        std::unique_ptr<PassJournal> journal = std::move(*startedJournal);
        id = journal->id();
        QVERIFY(QFile::rename(folder.filePath(QStringLiteral("a.txt")), folder.filePath(QStringLiteral("x.txt"))));
        journal.reset(); // the pass stops here
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("b.txt"))));
        QTest::qWait(20); // past the file system's clock tick of the listing
        folder.makeFile(QByteArray("b.txt"), "someone else's");

        Result<PassRecovery> recovery = PassRecovery::examine(start.store, id);
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->doneCount(), 1);
        QCOMPARE(recovery->placeOf(1), PassRecovery::Place::Unknown);
        const PassRecovery::Outcome outcome = recovery->apply(start.store, PassRecovery::Choice::Finish);
        QCOMPARE(outcome.leftAlone,
                 QStringList{QStringLiteral("b.txt → y.txt: another item stands under its name, and the item itself "
                                            "is under neither")});
        QCOMPARE(folder.names(), split(QStringLiteral("b.txt|x.txt|z.txt")));
        QCOMPARE(folder.content(QStringLiteral("b.txt")), QByteArray("someone else's"));
        QCOMPARE(folder.content(QStringLiteral("z.txt")), QByteArray("c.txt"));
        // What stands of it is a pass like any other.
        start.session.reloadHistory(folder.path());
        QCOMPARE(start.session.lastPassSize(), 2);
    }

    // An undo is journaled as a pass is: one that stopped half way is
    // finished, and its pass leaves the history.
    void stoppedUndoIsFinished()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QTemporaryDir journals;
        QByteArray passId;
        {
            Start start(folder.path(), journals.path());
            start.session.renamePass(planFor(start.model, split(QStringLiteral("a2|b2"))), true);
            passId = start.store.digests().front().id;
            // The undo's journal, newest first, then its first rename only.
            const Result<std::vector<JournalStep>> standing = start.store.standingStepsOf(passId);
            QVERIFY(standing && standing->size() == 2);
            std::vector<JournalStep> back;
            for (auto step = standing->rbegin(); step != standing->rend(); ++step)
                back.push_back({step->after, step->before, step->inode, step->modifiedNs, step->changedNs,
                                step->listedNs, step->origin});
            QByteArray undoId;
            Result<std::unique_ptr<PassJournal>> startedUndo =
                start.store.start(JournalKind::Undo, folder.path(), start.model.folderHandle(), back, passId);
            QVERIFY2(startedUndo, qPrintable(startedUndo.error()));
            const std::unique_ptr<PassJournal> undo = std::move(*startedUndo);
            undoId = undo->id();
            QVERIFY(QFile::rename(folder.filePath(QStringLiteral("b2.txt")), folder.filePath(QStringLiteral("b.txt"))));
        }
        JournalStore store(journals.path());
        QByteArray stopped;
        for (const JournalDigest &digest : store.digests()) {
            if (!digest.end)
                stopped = digest.id;
        }
        Result<PassRecovery> recovery = PassRecovery::examine(store, stopped);
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(interruptedPassText(*recovery),
                 QStringLiteral("Renaming a pass back in %1 stopped after 1 of 2 renames.").arg(folder.path()));
        QVERIFY(recovery->apply(store, PassRecovery::Choice::Finish).leftAlone.isEmpty());
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt|b.txt")));
        Start restarted(folder.path(), journals.path());
        QCOMPARE(restarted.session.lastPassSize(), 0);
    }

    // A pass over a group marks each companion with its main file's step,
    // and the undo of it carries the marks over: a stopped one is settled
    // group by group. A plan without groups has no marks.
    void groupsInTheJournal()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_1.CR2"), QStringLiteral("IMG_1.xmp"),
                            QStringLiteral("a.txt")});
        QTemporaryDir journals;
        JournalStore store(journals.path());
        FolderModel model;
        model.setGroupCompanions(true);
        QVERIFY(model.setRootFolder(folder.path()).isEmpty());
        RenameSession session(&model);
        session.setJournals(&store);
        session.renamePass(planFor(model, split(QStringLiteral("b|Rome"))), true);
        QCOMPARE(folder.names(), split(QStringLiteral("Rome.CR2|Rome.JPG|Rome.xmp|b.txt")));
        QCOMPARE(session.undoLastPass().undone.size(), std::size_t(4));

        const auto marks = [](const JournalContents &journal) {
            QList<qint64> companionOf;
            for (const JournalStep &step : journal.steps)
                companionOf.append(step.companionOf == kNotCompanion ? -1 : qint64(step.companionOf));
            return companionOf;
        };
        for (const JournalDigest &digest : store.digests()) {
            const Result<JournalContents> journal = store.read(digest.id);
            QVERIFY2(journal, qPrintable(journal.error()));
            if (digest.header.kind == JournalKind::Pass)
                QCOMPARE(marks(*journal), QList<qint64>({-1, -1, 1, 1}));
            else
                QCOMPARE(marks(*journal), QList<qint64>({1, 1, -1, -1}));
        }
        const std::vector<JournalStep> alone = {{"a", "b", 1, 0, 0, 0, 0}, {"c", "d", 2, 0, 0, 0, 1}};
        const std::optional<std::vector<JournalStep>> read = decodeSteps(encodeSteps(alone), 2);
        QVERIFY(read);
        QCOMPARE(read->back().companionOf, kNotCompanion);
    }

    // The marks are read only as a pass writes them: anything else after
    // the steps makes the plan unreadable, never acted on.
    void craftedGroupMarksRefused_data()
    {
        QTest::addColumn<QList<quint32>>("words"); // after the two steps: a count, then step and main in turn
        QTest::addColumn<bool>("read");
        QTest::newRow("as written") << QList<quint32>{1, 1, 0} << true;
        QTest::newRow("no marks after all") << QList<quint32>{0} << false;
        QTest::newRow("more marks than steps") << QList<quint32>{3, 0, 1, 1, 0, 1, 0} << false;
        QTest::newRow("a step beyond the plan") << QList<quint32>{1, 2, 0} << false;
        QTest::newRow("steps out of order") << QList<quint32>{2, 1, 0, 0, 1} << false;
        QTest::newRow("a step twice") << QList<quint32>{2, 1, 0, 1, 0} << false;
        QTest::newRow("a companion of nothing") << QList<quint32>{1, 1, kNotCompanion} << false;
        QTest::newRow("a mark cut short") << QList<quint32>{1, 1} << false;
        QTest::newRow("bytes after the marks") << QList<quint32>{1, 1, 0, 7} << false;
    }

    void craftedGroupMarksRefused()
    {
        QFETCH(QList<quint32>, words);
        QFETCH(bool, read);
        QByteArray payload = encodeSteps({{"a", "b", 1, 0, 0, 0, 0}, {"c", "d", 2, 0, 0, 0, 1}});
        for (const quint32 word : words) {
            const quint32 little = qToLittleEndian(word);
            payload.append(reinterpret_cast<const char *>(&little), sizeof little);
        }
        const std::optional<std::vector<JournalStep>> steps = decodeSteps(payload, 2);
        QCOMPARE(steps.has_value(), read);
        if (read)
            QCOMPARE(steps->back().companionOf, 0u);
    }

    // An undo of a group stopped after its sidecar went back: settling it
    // keeps the group whole, though an undo's plan holds the main file
    // after its companions.
    void stoppedUndoOfAGroup_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("photoNameTaken"); // IMG_1.JPG taken since
        QTest::addColumn<QString>("namesAfter");
        QTest::addColumn<QString>("status");
        QTest::newRow("leave as is: back as the pass left it")
            << int(PassRecovery::Choice::LeaveAsIs) << false << "Rome.CR2|Rome.JPG|Rome.xmp"
            << "is left as it stopped: 0 of 3 renames done \u00b7 the group of Rome.JPG was put back whole";
        QTest::newRow("finish, the photo's name taken: back as the pass left it")
            << int(PassRecovery::Choice::Finish) << true << "IMG_1.JPG|Rome.CR2|Rome.JPG|Rome.xmp"
            << "is finished: 0 of 3 renames done \u00b7 the group of Rome.JPG was put back whole \u00b7 1 left alone "
               "(Rome.JPG: Another item already has the name \"IMG_1.JPG\")";
        QTest::newRow("finish: renamed back whole")
            << int(PassRecovery::Choice::Finish) << false << "IMG_1.CR2|IMG_1.JPG|IMG_1.xmp"
            << "is finished: 3 of 3 renames done";
    }

    void stoppedUndoOfAGroup()
    {
        QFETCH(int, choice);
        QFETCH(bool, photoNameTaken);
        QFETCH(QString, namesAfter);
        QFETCH(QString, status);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("Rome.JPG"), QStringLiteral("Rome.CR2"), QStringLiteral("Rome.xmp")});
        const FolderContents contents = readFolder(folder.path(), ListingKinds{}, {});
        const auto step = [&contents](const char *after, const char *before, std::uint32_t origin,
                                      std::uint32_t companionOf) {
            JournalStep made;
            for (const FolderEntry &entry : contents.entries) {
                if (entry.rawName() == after)
                    made = {after, before, entry.inode(), 0, 0, 0, origin};
            }
            made.companionOf = companionOf;
            return made;
        };
        QTemporaryDir journals;
        JournalStore store(journals.path());
        const QByteArray undoId =
            startedId(store.start(JournalKind::Undo, folder.path(), contents.dir.get(),
                                  {step("Rome.xmp", "IMG_1.xmp", 2, 0), step("Rome.CR2", "IMG_1.CR2", 1, 0),
                                   step("Rome.JPG", "IMG_1.JPG", 0, kNotCompanion)},
                                  "p1"));
        QVERIFY(!undoId.isEmpty());
        // Stopped after its first rename (the journal let go of without its end).
        QVERIFY(QDir(folder.path()).rename(QStringLiteral("Rome.xmp"), QStringLiteral("IMG_1.xmp")));
        if (photoNameTaken)
            folder.makeFile(QStringLiteral("IMG_1.JPG"), "another program's");

        Result<PassRecovery> recovery = PassRecovery::examine(store, undoId);
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->doneCount(), 1);
        const PassRecovery::Outcome outcome = recovery->apply(store, static_cast<PassRecovery::Choice>(choice));
        QCOMPARE(recoveryStatusText(*recovery, outcome),
                 QStringLiteral("The stopped rename pass in %1 %2").arg(folder.path(), status));
        QCOMPARE(folder.names(), split(namesAfter));
    }

    // A pass beyond the bound whose undo stopped stays with that undo until
    // the undo is settled; an undo that stopped stays even when its pass
    // is gone. Once settled, both go with the bound.
    void prunedPassWithStoppedUndo()
    {
        FolderFixture folder;
        QTemporaryDir journals;
        JournalStore store(journals.path());
        const UniqueFd dir(::open(folder.rawPath().constData(), O_RDONLY | O_DIRECTORY));
        QByteArrayList ids;
        for (int pass = 0; pass < 203; ++pass) {
            QByteArray id;
            Result<std::unique_ptr<PassJournal>> startedJournal =
                store.start(JournalKind::Pass, folder.path(), dir.get(), {{"a", "b", 1, 0, 0, 0, 0}}, {});
            QVERIFY2(startedJournal, qPrintable(startedJournal.error()));
            std::unique_ptr<PassJournal> journal = std::move(*startedJournal);
            id = journal->id();
            QVERIFY(journal->finish({JournalEndKind::Ran, 1, {true}}));
            ids.append(id);
        }
        // Undos of the two oldest, stopped before their end (their
        // journals let go of without one, as a killed program does).
        const QByteArray stoppedUndo =
            startedId(store.start(JournalKind::Undo, folder.path(), dir.get(), {{"b", "a", 1, 0, 0, 0, 0}}, ids[0]));
        const QByteArray orphanUndo =
            startedId(store.start(JournalKind::Undo, folder.path(), dir.get(), {{"b", "a", 1, 0, 0, 0, 0}}, ids[1]));
        QVERIFY(!stoppedUndo.isEmpty() && !orphanUndo.isEmpty());
        QVERIFY(QFile::remove(store.fileOf(ids[1])));

        store.prune(QDateTime::currentMSecsSinceEpoch());
        for (const QByteArray &id : {ids[0], stoppedUndo, orphanUndo})
            QVERIFY2(QFile::exists(store.fileOf(id)), id.constData());
        QVERIFY(!QFile::exists(store.fileOf(ids[2])));

        // The stopped undo is settled; now the bound takes its pass.
        Result<PassRecovery> recovery = PassRecovery::examine(store, stoppedUndo);
        QVERIFY2(recovery, qPrintable(recovery.error()));
        recovery->apply(store, PassRecovery::Choice::LeaveAsIs);
        store.prune(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(!QFile::exists(store.fileOf(ids[0])));
        QVERIFY(!QFile::exists(store.fileOf(stoppedUndo)));
        QVERIFY(QFile::exists(store.fileOf(orphanUndo)));
    }

    // The journal is durable before anything relies on it: the plan with
    // its folder's entry before the first rename, a temporary name before
    // the item goes there, the end before the journal counts as complete;
    // the progress alone is not made durable. Reopened, it is locked.
    void journalIsMadeDurable_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("plan: locked, written, made durable with its folder's entry")
            << "create"
            << QStringList{QStringLiteral("flock exclusive"), QStringLiteral("fsync file"),
                           QStringLiteral("fsync folder")};
        QTest::newRow("temporary name: made durable") << "temporary" << QStringList{QStringLiteral("fdatasync file")};
        QTest::newRow("progress: not made durable") << "progress" << QStringList{};
        QTest::newRow("end: made durable") << "end" << QStringList{QStringLiteral("fdatasync file")};
        QTest::newRow("reopened: locked, without waiting")
            << "reopen" << QStringList{QStringLiteral("flock exclusive, not waiting")};
    }

    void journalIsMadeDurable()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, calls);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt")});
        QTemporaryDir journals;
        JournalStore store(journals.path());
        const UniqueFd dir(::open(folder.rawPath().constData(), O_RDONLY | O_DIRECTORY));
        g_disk = {};
        QByteArray id;
        Result<std::unique_ptr<PassJournal>> startedJournal = store.start(
            JournalKind::Pass, folder.path(), dir.get(), {{"a.txt", "b.txt", 1, 0, 0, 0, 0}}, {}, standIn());
        QVERIFY2(startedJournal, qPrintable(startedJournal.error()));
        std::unique_ptr<PassJournal> journal = std::move(*startedJournal);
        id = journal->id();
        if (step != QStringLiteral("create"))
            g_disk.calls.clear();
        if (step == QStringLiteral("temporary")) {
            QVERIFY(journal->noteTemporary(0, "quillet-renaming-1-0.txt"));
        } else if (step == QStringLiteral("progress")) {
            journal->noteHandled(PassJournal::kProgressEvery);
        } else if (step == QStringLiteral("end")) {
            QVERIFY(journal->finish({JournalEndKind::Ran, 1, {true}}));
        } else if (step == QStringLiteral("reopen")) {
            journal.reset();
            Result<std::unique_ptr<PassJournal>> reopened = PassJournal::reopen(store.fileOf(id), standIn());
            QVERIFY2(reopened, qPrintable(reopened.error()));
            journal = std::move(*reopened);
        }
        QCOMPARE(g_disk.calls, calls);
    }

    // While a journal is held, no one else takes it for a stopped pass.
    void reopenedJournalIsHeld()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        const QByteArray id = stoppedPass(start, folder.path(), {QStringLiteral("a.txt>b.txt")});
        QVERIFY(!PassJournal::isHeld(start.store.fileOf(id)));
        const Result<std::unique_ptr<PassJournal>> held = PassJournal::reopen(start.store.fileOf(id));
        QVERIFY2(held, qPrintable(held.error()));
        QVERIFY(PassJournal::isHeld(start.store.fileOf(id)));
        const Result<std::unique_ptr<PassJournal>> again = PassJournal::reopen(start.store.fileOf(id));
        QVERIFY(!again);
        QCOMPARE(again.error(), QStringLiteral("another Quillet is working on it"));
        const Result<PassRecovery> refused = PassRecovery::examine(start.store, id);
        QVERIFY(!refused);
        QCOMPARE(refused.error(), QStringLiteral("another Quillet is working on it"));
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt")));
    }

    // A change of case on a file system that ignores case goes through a
    // temporary name: it is in the journal, durably, before the item goes
    // there, and the end comes last.
    void temporaryNameIsDurableBeforeTheItemGoesThere()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        const QByteArray id = stoppedPass(start, folder.path(), {QStringLiteral("a.txt>A.txt")});
        g_disk = {};
        g_disk.caseBlind = true;
        Result<PassRecovery> recovery = PassRecovery::examine(start.store, id, standIn());
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->placeOf(0), PassRecovery::Place::Before);
        const PassRecovery::Outcome outcome = recovery->apply(start.store, PassRecovery::Choice::Finish, standIn());
        QVERIFY2(outcome.leftAlone.isEmpty(), qPrintable(outcome.leftAlone.join(u'\n')));
        QCOMPARE(g_disk.calls,
                 (QStringList{QStringLiteral("flock exclusive, not waiting"), QStringLiteral("rename a.txt to A.txt"),
                              QStringLiteral("fdatasync file"), QStringLiteral("rename a.txt to <temporary>"),
                              QStringLiteral("rename <temporary> to A.txt"), QStringLiteral("fdatasync file")}));
        QCOMPARE(folder.names(), split(QStringLiteral("A.txt")));
    }

    // On a drive that ignores case, a look under one spelling finds the
    // item under another: it is under the name as stored, not under both,
    // so a change of case is settled, and no name of it is given up.
    void changeOfCaseOnADriveThatIgnoresCase_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("namesAfter");
        QTest::newRow("done: Undo It") << true << int(PassRecovery::Choice::Undo) << "a.txt";
        QTest::newRow("done: Finish It") << true << int(PassRecovery::Choice::Finish) << "A.txt";
        QTest::newRow("not done: Finish It") << false << int(PassRecovery::Choice::Finish) << "A.txt";
        QTest::newRow("not done: Undo It") << false << int(PassRecovery::Choice::Undo) << "a.txt";
    }

    void changeOfCaseOnADriveThatIgnoresCase()
    {
        QFETCH(bool, done);
        QFETCH(int, choice);
        QFETCH(QString, namesAfter);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        const QByteArray id = stoppedPass(start, folder.path(), {QStringLiteral("a.txt>A.txt")});
        if (done)
            QVERIFY(QFile::rename(folder.filePath(QStringLiteral("a.txt")), folder.filePath(QStringLiteral("A.txt"))));
        g_disk = {};
        g_disk.caseBlind = true;
        Result<PassRecovery> recovery = PassRecovery::examine(start.store, id, standIn());
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->placeOf(0), done ? PassRecovery::Place::After : PassRecovery::Place::Before);
        const PassRecovery::Outcome outcome =
            recovery->apply(start.store, static_cast<PassRecovery::Choice>(choice), standIn());
        QVERIFY2(outcome.leftAlone.isEmpty(), qPrintable(outcome.leftAlone.join(u'\n')));
        QCOMPARE(folder.names(), split(namesAfter));
        QCOMPARE(folder.content(namesAfter), QByteArray("a.txt"));
    }

    // Another drive mounted where the pass's folder was may share its
    // device and inode numbers, and its items their numbers and times: a
    // folder whose file system or birth time is not the one noted is
    // refused, and so is an item born at another time or, under its old
    // name, changed since the pass began. A journal of the first version
    // noted none of it, so nothing is done by it.
    void stoppedPassOnlyInItsOwnFolder_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("leftAlone");
        QTest::addColumn<QString>("namesAfter");

        QTest::newRow("the pass's own folder: finished") << "same"
                                                         << "" << QStringList{} << "x.txt|y.txt|z.txt";
        QTest::newRow("another file system in its place")
            << "other file system"
            << "the folder is not the one the pass renamed in (%1)" << QStringList{} << "b.txt|c.txt|x.txt";
        QTest::newRow("a folder born at another time")
            << "folder born otherwise"
            << "the folder is not the one the pass renamed in (%1)" << QStringList{} << "b.txt|c.txt|x.txt";
        const QString otherItem =
            QStringLiteral("another item stands under its name, and the item itself is under neither");
        QTest::newRow("items born at other times")
            << "items born otherwise"
            << ""
            << QStringList{QStringLiteral("a.txt → x.txt: ") + otherItem, QStringLiteral("b.txt → y.txt: ") + otherItem,
                           QStringLiteral("c.txt → z.txt: ") + otherItem}
            << "b.txt|c.txt|x.txt";
        const QString changed = QStringLiteral("the item under its name has changed since the pass began");
        QTest::newRow("items not yet renamed changed since")
            << "items changed otherwise"
            << ""
            << QStringList{QStringLiteral("b.txt → y.txt: ") + changed, QStringLiteral("c.txt → z.txt: ") + changed}
            << "b.txt|c.txt|x.txt";
        QTest::newRow("a journal of the first version")
            << "first version"
            << "its journal was written by an older Quillet, which did not note which drive it renamed on (%1)"
            << QStringList{} << "b.txt|c.txt|x.txt";
    }

    void stoppedPassOnlyInItsOwnFolder()
    {
        QFETCH(QString, disk);
        QFETCH(QString, refusal);
        QFETCH(QStringList, leftAlone);
        QFETCH(QString, namesAfter);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        const QByteArray id =
            stoppedPass(start, folder.path(),
                        {QStringLiteral("a.txt>x.txt"), QStringLiteral("b.txt>y.txt"), QStringLiteral("c.txt>z.txt")});
        QVERIFY(QFile::rename(folder.filePath(QStringLiteral("a.txt")), folder.filePath(QStringLiteral("x.txt"))));
        if (disk == QStringLiteral("first version"))
            QVERIFY(rewriteAsFirstVersion(start.store.fileOf(id)));
        g_disk = {};
        g_disk.otherFileSystem = disk == QStringLiteral("other file system");
        g_disk.folderBornOtherwise = disk == QStringLiteral("folder born otherwise");
        g_disk.itemsBornOtherwise = disk == QStringLiteral("items born otherwise");
        g_disk.itemsChangedOtherwise = disk == QStringLiteral("items changed otherwise");

        Result<PassRecovery> recovery = PassRecovery::examine(start.store, id, standIn());
        if (!refusal.isEmpty()) {
            QVERIFY(!recovery);
            QCOMPARE(recovery.error(), refusal.arg(folder.path()));
        } else {
            QVERIFY2(recovery, qPrintable(recovery.error()));
            const PassRecovery::Outcome outcome = recovery->apply(start.store, PassRecovery::Choice::Finish, standIn());
            QCOMPARE(outcome.leftAlone, leftAlone);
        }
        QCOMPARE(folder.names(), split(namesAfter));
        QCOMPARE(folder.content(QStringLiteral("x.txt")), QByteArray("a.txt"));
    }

    // Undo after a restart renames back only in the folder its journal
    // noted, and only the items it noted.
    void undoAfterRestartOnlyInItsOwnFolder_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("folderProblem");
        QTest::addColumn<QStringList>("failures");
        QTest::addColumn<QString>("namesAfter");

        QTest::newRow("the pass's own folder") << "same"
                                               << "" << QStringList{} << "a.txt|b.txt";
        QTest::newRow("another file system in its place")
            << "other file system"
            << "the folder is not the one the pass renamed in" << QStringList{} << "x.txt|y.txt";
        QTest::newRow("a folder born at another time")
            << "folder born otherwise"
            << "the folder is not the one the pass renamed in" << QStringList{} << "x.txt|y.txt";
        const QString changed = QStringLiteral("The item has changed since the folder was read");
        QTest::newRow("items born at other times")
            << "items born otherwise"
            << "" << QStringList{QStringLiteral("y.txt: ") + changed, QStringLiteral("x.txt: ") + changed}
            << "x.txt|y.txt";
    }

    void undoAfterRestartOnlyInItsOwnFolder()
    {
        QFETCH(QString, disk);
        QFETCH(QString, folderProblem);
        QFETCH(QStringList, failures);
        QFETCH(QString, namesAfter);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QTemporaryDir journals;
        {
            Start first(folder.path(), journals.path());
            first.session.renamePass(planFor(first.model, split(QStringLiteral("x|y"))), true);
        }
        JournalStore store(journals.path());
        RenameHistory history;
        history.setStore(&store);
        history.showingFolder(folder.path());
        QCOMPARE(history.lastPassSize(folder.path()), 2);
        g_disk = {};
        g_disk.otherFileSystem = disk == QStringLiteral("other file system");
        g_disk.folderBornOtherwise = disk == QStringLiteral("folder born otherwise");
        g_disk.itemsBornOtherwise = disk == QStringLiteral("items born otherwise");
        const UndoOutcome outcome = history.undoLast(folder.path(), {}, standIn());
        QCOMPARE(outcome.folderProblem, folderProblem);
        QCOMPARE(outcome.failures, failures);
        QCOMPARE(folder.names(), split(namesAfter));
    }

    // A step that names no item (inode 0, as a crafted journal may say) is
    // never acted on, whatever stands under its names.
    void stepWithoutItsItemIsNeverActedOn_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("stopped pass: Undo It") << false;
        QTest::newRow("finished pass: Undo after a restart") << true;
    }

    void stepWithoutItsItemIsNeverActedOn()
    {
        QFETCH(bool, finished);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt")});
        QTemporaryDir journals;
        JournalStore store(journals.path());
        const UniqueFd dir(::open(folder.rawPath().constData(), O_RDONLY | O_DIRECTORY));
        QByteArray id;
        Result<std::unique_ptr<PassJournal>> startedJournal =
            store.start(JournalKind::Pass, folder.path(), dir.get(), {{"b.txt", "a.txt", 0, 0, 0, 0, 0}}, {});
        QVERIFY2(startedJournal, qPrintable(startedJournal.error()));
        std::unique_ptr<PassJournal> journal = std::move(*startedJournal);
        id = journal->id();
        if (finished) {
            QVERIFY(journal->finish({JournalEndKind::Ran, 1, {true}}));
            RenameHistory history;
            history.setStore(&store);
            history.showingFolder(folder.path());
            QCOMPARE(history.lastPassSize(folder.path()), 1);
            const UndoOutcome outcome = history.undoLast(folder.path());
            QCOMPARE(outcome.failures, QStringList{QStringLiteral("a.txt: its journal does not say which item it is")});
        } else {
            journal.reset();
            Result<PassRecovery> recovery = PassRecovery::examine(store, id);
            QVERIFY2(recovery, qPrintable(recovery.error()));
            QCOMPARE(recovery->placeOf(0), PassRecovery::Place::Unknown);
            const PassRecovery::Outcome outcome = recovery->apply(store, PassRecovery::Choice::Undo);
            QCOMPARE(outcome.leftAlone,
                     QStringList{QStringLiteral("b.txt → a.txt: its journal does not say which item it is")});
        }
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt")));
    }

    // What was looked at before the question was answered may be stale by
    // then: once the journal is held, every step is looked at again.
    void recoveryLooksAgainOnceItHoldsTheJournal_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("namesAfter");
        QTest::newRow("finish") << int(PassRecovery::Choice::Finish) << "x.txt|y.txt";
        QTest::newRow("undo") << int(PassRecovery::Choice::Undo) << "a.txt|b.txt";
    }

    void recoveryLooksAgainOnceItHoldsTheJournal()
    {
        QFETCH(int, choice);
        QFETCH(QString, namesAfter);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        const QByteArray id =
            stoppedPass(start, folder.path(), {QStringLiteral("a.txt>x.txt"), QStringLiteral("b.txt>y.txt")});
        Result<PassRecovery> recovery = PassRecovery::examine(start.store, id);
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->doneCount(), 0);
        // While the question is up, another Quillet renames b.txt on.
        QVERIFY(QFile::rename(folder.filePath(QStringLiteral("b.txt")), folder.filePath(QStringLiteral("y.txt"))));
        const PassRecovery::Outcome outcome = recovery->apply(start.store, static_cast<PassRecovery::Choice>(choice));
        QVERIFY2(outcome.leftAlone.isEmpty(), qPrintable(outcome.leftAlone.join(u'\n')));
        QCOMPARE(folder.names(), split(namesAfter));
        QCOMPARE(folder.content(namesAfter.section(u'|', 1)), QByteArray("b.txt"));
    }

    // A rename by hard link stopped half way leaves the item under both
    // names, and the one given up goes; never its last name, also when the
    // other went between the look and the unlink.
    void lastNameIsNeverUnlinked_data()
    {
        QTest::addColumn<bool>("otherNameGoes");
        QTest::addColumn<QString>("namesAfter");
        QTest::newRow("both names stay until the unlink: the old one goes") << false << "x.txt";
        QTest::newRow("the new name goes meanwhile: the old one stays") << true << "a.txt";
    }

    void lastNameIsNeverUnlinked()
    {
        QFETCH(bool, otherNameGoes);
        QFETCH(QString, namesAfter);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        const QByteArray id = stoppedPass(start, folder.path(), {QStringLiteral("a.txt>x.txt")});
        QCOMPARE(::link((folder.rawPath() + "/a.txt").constData(), (folder.rawPath() + "/x.txt").constData()), 0);
        g_disk = {};
        Result<PassRecovery> recovery = PassRecovery::examine(start.store, id, standIn());
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->placeOf(0), PassRecovery::Place::BothNames);
        if (otherNameGoes) {
            g_disk.beforeLstatOf = "a.txt";
            g_disk.beforeLstat = [&folder] { QFile::remove(folder.filePath(QStringLiteral("x.txt"))); };
        }
        const PassRecovery::Outcome outcome = recovery->apply(start.store, PassRecovery::Choice::Finish, standIn());
        QVERIFY(!g_disk.beforeLstat);
        QCOMPARE(folder.names(), split(namesAfter));
        QCOMPARE(folder.content(namesAfter), QByteArray("a.txt"));
        QCOMPARE(outcome.leftAlone.size(), otherNameGoes ? 1 : 0);
    }

    // A chain (each new name the next item's old one) is renamed back
    // newest first, or its first step would find its old name taken.
    void chainIsUndoneNewestFirst_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("stopped pass: Undo It") << false;
        QTest::newRow("finished pass: Undo after a restart") << true;
    }

    void chainIsUndoneNewestFirst()
    {
        QFETCH(bool, finished);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
        QTemporaryDir journals;
        Start start(folder.path(), journals.path());
        std::unique_ptr<PassJournal> journal;
        const QByteArray id = stoppedPass(
            start, folder.path(),
            {QStringLiteral("c.txt>d.txt"), QStringLiteral("b.txt>c.txt"), QStringLiteral("a.txt>b.txt")}, &journal);
        for (const auto &[from, to] : {std::pair{"c.txt", "d.txt"}, {"b.txt", "c.txt"}, {"a.txt", "b.txt"}})
            QVERIFY(QFile::rename(folder.filePath(QLatin1String(from)), folder.filePath(QLatin1String(to))));
        if (finished) {
            QVERIFY(journal->finish({JournalEndKind::Ran, 3, {true, true, true}}));
            RenameHistory history;
            history.setStore(&start.store);
            history.showingFolder(folder.path());
            const UndoOutcome outcome = history.undoLast(folder.path());
            QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(u'\n')));
        } else {
            journal.reset();
            Result<PassRecovery> recovery = PassRecovery::examine(start.store, id);
            QVERIFY2(recovery, qPrintable(recovery.error()));
            QCOMPARE(recovery->doneCount(), 3);
            const PassRecovery::Outcome outcome = recovery->apply(start.store, PassRecovery::Choice::Undo);
            QVERIFY2(outcome.leftAlone.isEmpty(), qPrintable(outcome.leftAlone.join(u'\n')));
        }
        QCOMPARE(folder.names(), split(QStringLiteral("a.txt|b.txt|c.txt")));
        for (const QString &name : folder.names())
            QCOMPARE(folder.content(name), name.toUtf8());
    }

    // The history keeps the newest 200 passes; older journals go with the
    // undos of their passes.
    // Journals the third version wrote, kept as files: read exactly, each
    // in its one folder, every step in it.
    void journalsOfTheThirdVersionRead()
    {
        const JournalStore kept(keptJournals());
        const Result<JournalContents> pass = kept.read(kKeptPass);
        QVERIFY2(pass, qPrintable(pass.error()));
        QCOMPARE(pass->header.version, std::uint8_t(3));
        QCOMPARE(pass->header.kind, JournalKind::Pass);
        QCOMPARE(pass->header.folders.size(), std::size_t(1));
        QCOMPARE(pass->header.folders[0].path, QByteArray("/tmp/j4gen/photos"));
        QVERIFY(!pass->header.folders[0].identity.fileSystem.isEmpty());
        QCOMPARE(stepNames(pass->steps),
                 (QByteArrayList{"a.txt>q.txt", "IMG_1.JPG>Rome.JPG", "IMG_1.xmp>Rome.xmp@1", "IMG_2.JPG>Paris.JPG",
                                 "IMG_2.xmp>Paris.xmp@3"}));
        QCOMPARE(pass->steps[3].inode, std::uint64_t(11214907));
        QVERIFY(pass->end);
        QCOMPARE(pass->end->inEffect, std::vector<bool>(5, true));

        const Result<JournalContents> undo = kept.read(kKeptUndo);
        QVERIFY2(undo, qPrintable(undo.error()));
        QCOMPARE(undo->header.kind, JournalKind::Undo);
        QCOMPARE(undo->header.undoes, kKeptPass);
        QCOMPARE(undo->header.folders, pass->header.folders);
        QCOMPARE(stepNames(undo->steps),
                 (QByteArrayList{"Paris.xmp>IMG_2.xmp@3", "Paris.JPG>IMG_2.JPG", "Rome.xmp>IMG_1.xmp@1",
                                 "Rome.JPG>IMG_1.JPG", "q.txt>a.txt"}));
        QVERIFY(undo->end);
        QCOMPARE(undo->end->handled, 2u);
        QCOMPARE(undo->end->inEffect, (std::vector<bool>{true, true, false, false, false}));

        const Result<JournalContents> stopped = kept.read(kKeptStopped);
        QVERIFY2(stopped, qPrintable(stopped.error()));
        QCOMPARE(stopped->header.folders[0].path, QByteArray("/tmp/j4gen/notes"));
        QCOMPARE(stepNames(stopped->steps),
                 (QByteArrayList{"c.txt>C.txt", "IMG_3.JPG>Oslo.JPG", "IMG_3.xmp>Oslo.xmp@1", "d.txt>e.txt"}));
        QCOMPARE(stopped->temporaries.size(), std::size_t(1));
        QCOMPARE(stopped->temporaries[0], std::make_pair(0u, QByteArray("quillet-renaming-c.txt-0001")));
        QVERIFY(!stopped->end);
        for (const JournalContents *journal : {&*pass, &*undo, &*stopped}) {
            for (const JournalStep &step : journal->steps)
                QCOMPARE(step.folder, 0u);
        }
        const Result<std::vector<JournalStep>> standing = kept.standingStepsOf(kKeptPass);
        QVERIFY2(standing, qPrintable(standing.error()));
        QCOMPARE(stepNames(*standing), (QByteArrayList{"a.txt>q.txt", "IMG_1.JPG>Rome.JPG", "IMG_1.xmp>Rome.xmp@1"}));
    }

    // The pass the third version stopped in the middle (a change of case
    // caught at its temporary name, a group split, a step not reached) is
    // settled from its journal as any stopped pass.
    void stoppedPassOfTheThirdVersionSettled_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("namesAfter");
        QTest::addColumn<QString>("status");
        QTest::newRow("finish") << int(PassRecovery::Choice::Finish) << "C.txt|Oslo.JPG|Oslo.xmp|e.txt"
                                << "is finished: 4 of 4 renames done";
        QTest::newRow("undo") << int(PassRecovery::Choice::Undo) << "IMG_3.JPG|IMG_3.xmp|c.txt|d.txt"
                              << "is undone: 0 of 4 renames still stand";
        QTest::newRow("leave as is: caught and split put back")
            << int(PassRecovery::Choice::LeaveAsIs) << "IMG_3.JPG|IMG_3.xmp|c.txt|d.txt"
            << "is left as it stopped: 0 of 4 renames done \u00b7 the group of IMG_3.JPG was put back whole";
    }

    void stoppedPassOfTheThirdVersionSettled()
    {
        QFETCH(int, choice);
        QFETCH(QString, namesAfter);
        QFETCH(QString, status);
        FolderFixture folder;
        QVERIFY(folder.makeFile(QByteArray("quillet-renaming-c.txt-0001"), "c.txt"));
        QVERIFY(folder.makeFile(QByteArray("Oslo.JPG"), "IMG_3.JPG"));
        QVERIFY(folder.makeFile(QByteArray("IMG_3.xmp"), "IMG_3.xmp"));
        QVERIFY(folder.makeFile(QByteArray("d.txt"), "d.txt"));
        QTemporaryDir journals;
        QVERIFY(copyKeptJournal(kKeptStopped, folder.path(), journals.path()));
        JournalStore store(journals.path());

        Result<PassRecovery> recovery = PassRecovery::examine(store, kKeptStopped);
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->placeOf(0), PassRecovery::Place::Temporary);
        QCOMPARE(recovery->placeOf(1), PassRecovery::Place::After);
        QCOMPARE(recovery->placeOf(2), PassRecovery::Place::Before);
        QCOMPARE(recovery->doneCount(), 1);
        const PassRecovery::Outcome outcome = recovery->apply(store, static_cast<PassRecovery::Choice>(choice));
        QCOMPARE(recoveryStatusText(*recovery, outcome),
                 QStringLiteral("The stopped rename pass in %1 %2").arg(folder.path(), status));
        QCOMPARE(folder.names(), split(namesAfter));
        for (const QString &name : folder.names()) {
            const QString before = name == u"C.txt" ? QStringLiteral("c.txt")
                : name == u"e.txt"                  ? QStringLiteral("d.txt")
                                   : QString(name).replace(QStringLiteral("Oslo"), QStringLiteral("IMG_3"));
            QCOMPARE(folder.content(name), before.toUtf8());
        }
        // Settled: its end is written, in its own version's records.
        const Result<JournalContents> settled = store.read(kKeptStopped);
        QVERIFY2(settled, qPrintable(settled.error()));
        QVERIFY(settled->end);
    }

    // A pass of the third version with groups, and its undo the user
    // stopped after one group: after a restart Undo renames back what
    // stands, the group whole, and writes its own journal of today.
    void passOfTheThirdVersionUndone()
    {
        FolderFixture folder;
        for (const char *name : {"IMG_2.JPG", "IMG_2.xmp", "b.txt"})
            QVERIFY(folder.makeFile(QByteArray(name), name));
        QVERIFY(folder.makeFile(QByteArray("Rome.JPG"), "IMG_1.JPG"));
        QVERIFY(folder.makeFile(QByteArray("Rome.xmp"), "IMG_1.xmp"));
        QVERIFY(folder.makeFile(QByteArray("q.txt"), "a.txt"));
        QTemporaryDir journals;
        QVERIFY(copyKeptJournal(kKeptPass, folder.path(), journals.path()));
        QVERIFY(copyKeptJournal(kKeptUndo, folder.path(), journals.path()));

        {
            Start restarted(folder.path(), journals.path());
            QCOMPARE(restarted.session.lastPassSize(), 3);
            const UndoOutcome outcome = restarted.session.undoLastPass();
            QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(u'\n')));
            QCOMPARE(outcome.undone.size(), std::size_t(3));
        }
        QCOMPARE(folder.names(), split(QStringLiteral("IMG_1.JPG|IMG_1.xmp|IMG_2.JPG|IMG_2.xmp|a.txt|b.txt")));
        for (const QString &name : folder.names())
            QCOMPARE(folder.content(name), name.toUtf8());
        JournalStore store(journals.path());
        const std::vector<JournalDigest> digests = store.digests();
        QCOMPARE(digests.size(), std::size_t(3));
        for (const JournalDigest &digest : digests) {
            if (digest.id != kKeptPass && digest.id != kKeptUndo)
                QCOMPARE(digest.header.version, kJournalVersion);
        }
        Start third(folder.path(), journals.path());
        QCOMPARE(third.session.lastPassSize(), 0);
    }

    // A stopped pass in two folders: each step is looked at and renamed in
    // its own folder. A folder that is not the one the pass renamed in
    // keeps its steps, told with today's reason, while the other is
    // settled; where neither is, nothing is done. A folder replaced at its
    // path after the look is not acted in: the renames go on in the
    // folder looked at, wherever it stands.
    void stoppedPassInTwoFolders_data()
    {
        QTest::addColumn<QString>("otherFileSystem"); // the folder shown on another file system
        QTest::addColumn<bool>("secondReplaced");     // after the look, before the act
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<QString>("secondAfter");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("leftAlone"); // %1: the folder shown on another file system

        QTest::newRow("both their own: both finished") << "" << false << "x.txt|y.txt"
                                                       << "w.txt|z.txt"
                                                       << "" << QStringList{};
        QTest::newRow("the second on another file system: the first finished")
            << "second" << false << "x.txt|y.txt"
            << "d.txt|z.txt"
            << ""
            << QStringList{QStringLiteral("c.txt → z.txt: the folder is not the one the pass renamed in (%1)"),
                           QStringLiteral("d.txt → w.txt: the folder is not the one the pass renamed in (%1)")};
        QTest::newRow("the first on another file system: the second finished")
            << "first" << false << "b.txt|x.txt"
            << "w.txt|z.txt"
            << ""
            << QStringList{QStringLiteral("a.txt → x.txt: the folder is not the one the pass renamed in (%1)"),
                           QStringLiteral("b.txt → y.txt: the folder is not the one the pass renamed in (%1)")};
        QTest::newRow("both on another: nothing done")
            << "both" << false << "b.txt|x.txt"
            << "d.txt|z.txt"
            << "the folder is not the one the pass renamed in (%1)" << QStringList{};
        QTest::newRow("the second replaced after the look: finished in the one looked at")
            << "" << true << "x.txt|y.txt"
            << "w.txt|z.txt"
            << "" << QStringList{};
    }

    void stoppedPassInTwoFolders()
    {
        QFETCH(QString, otherFileSystem);
        QFETCH(bool, secondReplaced);
        QFETCH(QString, firstAfter);
        QFETCH(QString, secondAfter);
        QFETCH(QString, refusal);
        QFETCH(QStringList, leftAlone);
        FolderFixture first;
        first.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        FolderFixture second;
        second.makeEntries({QStringLiteral("c.txt"), QStringLiteral("d.txt")});
        const FolderContents one = readFolder(first.path(), ListingKinds{}, {});
        const FolderContents two = readFolder(second.path(), ListingKinds{}, {});
        QTemporaryDir journals;
        JournalStore store(journals.path());
        const QByteArray id =
            startedId(store.start(JournalKind::Pass, {{first.path(), one.dir.get()}, {second.path(), two.dir.get()}},
                                  stepsIn({&one, &two},
                                          {{0, QStringLiteral("a.txt>x.txt")},
                                           {0, QStringLiteral("b.txt>y.txt")},
                                           {1, QStringLiteral("c.txt>z.txt")},
                                           {1, QStringLiteral("d.txt>w.txt")}}),
                                  {}));
        QVERIFY(!id.isEmpty());
        const Result<JournalContents> written = store.read(id);
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(written->header.folders.size(), std::size_t(2));
        QCOMPARE(written->header.folders[1].path, second.rawPath());
        QCOMPARE(written->steps[2].folder, 1u);
        // Stopped after the first rename in each folder.
        QVERIFY(QFile::rename(first.filePath(QStringLiteral("a.txt")), first.filePath(QStringLiteral("x.txt"))));
        QVERIFY(QFile::rename(second.filePath(QStringLiteral("c.txt")), second.filePath(QStringLiteral("z.txt"))));

        struct stat folderStat
        {
        };
        g_disk = {};
        g_disk.otherFileSystem = otherFileSystem == u"both";
        if (otherFileSystem == u"first" || otherFileSystem == u"second") {
            QCOMPARE(::stat((otherFileSystem == u"first" ? first : second).rawPath().constData(), &folderStat), 0);
            g_disk.otherFileSystemOf = folderStat.st_ino;
        }
        const QString shownOther =
            otherFileSystem == u"first" || otherFileSystem == u"both" ? first.path() : second.path();
        Result<PassRecovery> recovery = PassRecovery::examine(store, id, standIn());
        if (!refusal.isEmpty()) {
            QVERIFY(!recovery);
            QCOMPARE(recovery.error(), refusal.arg(shownOther));
        } else {
            QVERIFY2(recovery, qPrintable(recovery.error()));
            QCOMPARE(recovery->folders(), (QStringList{first.path(), second.path()}));
            const QString moved = second.path() + QStringLiteral(".moved");
            if (secondReplaced) {
                QVERIFY(QDir().rename(second.path(), moved));
                QVERIFY(QDir().mkdir(second.path()));
                for (const char *name : {"d.txt", "z.txt"})
                    QVERIFY(second.makeFile(QByteArray(name), "someone else's"));
            }
            const PassRecovery::Outcome outcome = recovery->apply(store, PassRecovery::Choice::Finish, standIn());
            QStringList told;
            for (const QString &text : leftAlone)
                told.append(text.arg(shownOther));
            QCOMPARE(outcome.leftAlone, told);
            if (secondReplaced) {
                QCOMPARE(second.names(), split(QStringLiteral("d.txt|z.txt")));
                QCOMPARE(second.content(QStringLiteral("d.txt")), QByteArray("someone else's"));
                QCOMPARE(QDir(moved).entryList(QDir::Files), split(secondAfter));
                QVERIFY(QDir(second.path()).removeRecursively());
                QVERIFY(QDir().rename(moved, second.path()));
            }
        }
        g_disk = {};
        QCOMPARE(first.names(), split(firstAfter));
        QCOMPARE(second.names(), split(secondAfter));
    }

    // A finished pass in two folders, undone after a restart: each step is
    // renamed back in its own folder, and the undo's journal lists the
    // folders it renames in. A folder replaced at its path since, or shown
    // on another file system, keeps its steps (each told why) while the
    // other is renamed back; where neither is there, nothing is tried.
    void undoInTwoFoldersAfterRestart_data()
    {
        QTest::addColumn<QString>("change"); // of the second folder, or of both
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<QString>("secondAfter");
        QTest::addColumn<QStringList>("failures");
        QTest::addColumn<QString>("folderProblem");

        QTest::newRow("both their own: all renamed back") << ""
                                                          << "a.txt|b.txt"
                                                          << "c.txt|d.txt" << QStringList{} << "";
        QTest::newRow("the second replaced since: the first renamed back")
            << "second replaced"
            << "a.txt|b.txt"
            << "w.txt|z.txt"
            << QStringList{QStringLiteral("z.txt: the folder at this place is no longer the one they were renamed in "
                                          "(it was moved or replaced since)"),
                           QStringLiteral("w.txt: the folder at this place is no longer the one they were renamed in "
                                          "(it was moved or replaced since)")}
            << "";
        QTest::newRow("the second on another file system: the first renamed back")
            << "second elsewhere"
            << "a.txt|b.txt"
            << "w.txt|z.txt"
            << QStringList{QStringLiteral("z.txt: the folder is not the one the pass renamed in"),
                           QStringLiteral("w.txt: the folder is not the one the pass renamed in")}
            << "";
        QTest::newRow("both on another file system: nothing tried")
            << "both elsewhere"
            << "x.txt|y.txt"
            << "w.txt|z.txt" << QStringList{} << "the folder is not the one the pass renamed in";
    }

    void undoInTwoFoldersAfterRestart()
    {
        QFETCH(QString, change);
        QFETCH(QString, firstAfter);
        QFETCH(QString, secondAfter);
        QFETCH(QStringList, failures);
        QFETCH(QString, folderProblem);
        FolderFixture first;
        first.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        FolderFixture second;
        second.makeEntries({QStringLiteral("c.txt"), QStringLiteral("d.txt")});
        QTemporaryDir journals;
        JournalStore store(journals.path());
        {
            const FolderContents one = readFolder(first.path(), ListingKinds{}, {});
            const FolderContents two = readFolder(second.path(), ListingKinds{}, {});
            Result<std::unique_ptr<PassJournal>> journal =
                store.start(JournalKind::Pass, {{first.path(), one.dir.get()}, {second.path(), two.dir.get()}},
                            stepsIn({&one, &two},
                                    {{0, QStringLiteral("a.txt>x.txt")},
                                     {1, QStringLiteral("c.txt>z.txt")},
                                     {0, QStringLiteral("b.txt>y.txt")},
                                     {1, QStringLiteral("d.txt>w.txt")}}),
                            {});
            QVERIFY2(journal, qPrintable(journal.error()));
            for (const auto &[folder, from, to] :
                 {std::tuple{&first, "a.txt", "x.txt"}, std::tuple{&second, "c.txt", "z.txt"},
                  std::tuple{&first, "b.txt", "y.txt"}, std::tuple{&second, "d.txt", "w.txt"}})
                QVERIFY(QFile::rename(folder->filePath(QString::fromLatin1(from)),
                                      folder->filePath(QString::fromLatin1(to))));
            QVERIFY((*journal)->finish({JournalEndKind::Ran, 4, std::vector<bool>(4, true)}));
        }

        const QString moved = second.path() + QStringLiteral(".moved");
        struct stat folderStat
        {
        };
        g_disk = {};
        if (change == u"second replaced") {
            QVERIFY(QDir().rename(second.path(), moved));
            QVERIFY(QDir().mkdir(second.path()));
            for (const char *name : {"w.txt", "z.txt"})
                QVERIFY(second.makeFile(QByteArray(name), "someone else's"));
        } else if (change == u"second elsewhere") {
            QCOMPARE(::stat(second.rawPath().constData(), &folderStat), 0);
            g_disk.otherFileSystemOf = folderStat.st_ino;
        }
        g_disk.otherFileSystem = change == u"both elsewhere";

        RenameHistory history;
        history.setStore(&store);
        history.showingFolder(first.path());
        QCOMPARE(history.lastPassSize(first.path()), 4);
        const UndoOutcome outcome = history.undoLast(first.path(), {}, standIn());
        g_disk = {};
        QCOMPARE(outcome.failures, failures);
        QCOMPARE(outcome.folderProblem, folderProblem);
        QCOMPARE(first.names(), split(firstAfter));
        QCOMPARE(second.names(), split(secondAfter));
        if (change == u"second replaced") {
            QCOMPARE(second.content(QStringLiteral("z.txt")), QByteArray("someone else's"));
            QCOMPARE(QDir(moved).entryList(QDir::Files), split(QStringLiteral("w.txt|z.txt")));
            QVERIFY(QDir(second.path()).removeRecursively());
            QVERIFY(QDir().rename(moved, second.path()));
        }
        if (!folderProblem.isEmpty())
            return;
        // The undo's journal: the folders it renamed in, each step in its own.
        for (const JournalDigest &digest : store.digests()) {
            if (digest.header.kind != JournalKind::Undo)
                continue;
            const Result<JournalContents> undo = store.read(digest.id);
            QVERIFY2(undo, qPrintable(undo.error()));
            const std::size_t folders = change.isEmpty() ? 2 : 1;
            QCOMPARE(undo->header.folders.size(), folders);
            QCOMPARE(undo->header.folders[0].path, first.rawPath());
            for (const JournalStep &step : undo->steps)
                QCOMPARE(undo->header.folders[step.folder].path,
                         step.after.startsWith('a') || step.after.startsWith('b') ? first.rawPath() : second.rawPath());
        }
    }

    // A pass in two folders noted while the program runs: each step is
    // renamed back through its own folder's handle, also in a folder moved
    // since, which the outcome tells.
    void historyOfAPassInTwoFolders()
    {
        FolderFixture first;
        first.makeEntries({QStringLiteral("a.txt")});
        FolderFixture second;
        second.makeEntries({QStringLiteral("c.txt")});
        const FolderContents one = readFolder(first.path(), ListingKinds{}, {});
        const FolderContents two = readFolder(second.path(), ListingKinds{}, {});
        QVERIFY(QFile::rename(first.filePath(QStringLiteral("a.txt")), first.filePath(QStringLiteral("x.txt"))));
        QVERIFY(QFile::rename(second.filePath(QStringLiteral("c.txt")), second.filePath(QStringLiteral("z.txt"))));
        std::vector<RenameStep> steps = {{"a.txt", "x.txt", {one.entries[0].inode()}, 0},
                                         {"c.txt", "z.txt", {two.entries[0].inode()}, 1}};
        steps[1].folder = 1;
        RenameHistory history;
        history.record({{first.path(), one.dir.get()}, {second.path(), two.dir.get()}}, std::move(steps));
        QCOMPARE(history.lastPassSize(first.path()), 2);
        const QString moved = second.path() + QStringLiteral(".moved");
        QVERIFY(QDir().rename(second.path(), moved));

        const UndoOutcome outcome = history.undoLast(first.path());
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(u'\n')));
        QCOMPARE(outcome.undone.size(), std::size_t(2));
        QVERIFY(outcome.movedAway);
        QCOMPARE(outcome.movedTo, moved);
        QCOMPARE(first.names(), split(QStringLiteral("a.txt")));
        QCOMPARE(QDir(moved).entryList(QDir::Files), split(QStringLiteral("c.txt")));
        QVERIFY(QDir().rename(moved, second.path()));
        QCOMPARE(history.lastPassSize(first.path()), 0);

        // A step that names no folder of the pass is no journal's.
        QTemporaryDir journals;
        JournalStore store(journals.path());
        std::vector<JournalStep> stray = {{"a.txt", "b.txt", 1, 0, 0, 0, 0}};
        stray[0].folder = 1;
        const Result<std::unique_ptr<PassJournal>> refused =
            store.start(JournalKind::Pass, first.path(), one.dir.get(), stray, {});
        QVERIFY(!refused);
        QCOMPARE(refused.error(), QStringLiteral("a rename names no folder of the pass"));
        QVERIFY(store.digests().empty());
    }

    void historyStaysBounded()
    {
        FolderFixture folder;
        QTemporaryDir journals;
        JournalStore store(journals.path());
        const UniqueFd dir(::open(folder.rawPath().constData(), O_RDONLY | O_DIRECTORY));
        QByteArrayList ids;
        for (int pass = 0; pass < 203; ++pass) {
            QByteArray id;
            Result<std::unique_ptr<PassJournal>> startedJournal =
                store.start(JournalKind::Pass, folder.path(), dir.get(), {{"a", "b", 1, 0, 0, 0, 0}}, {});
            QVERIFY2(startedJournal, qPrintable(startedJournal.error()));
            std::unique_ptr<PassJournal> journal = std::move(*startedJournal);
            id = journal->id();
            QVERIFY(journal->finish({JournalEndKind::Ran, 1, {true}}));
            ids.append(id);
        }
        Result<std::unique_ptr<PassJournal>> undo =
            store.start(JournalKind::Undo, folder.path(), dir.get(), {{"b", "a", 1, 0, 0, 0, 0}}, ids.first());
        QVERIFY2(undo, qPrintable(undo.error()));
        const QByteArray undoId = (*undo)->id();
        QVERIFY((*undo)->finish({JournalEndKind::Ran, 1, {true}}));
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
