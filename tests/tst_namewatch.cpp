// The watch that spares a rename pass an lstat per item: it vouches only for
// names nothing touched since the listing, tells the pass's own renames from
// other programs' changes, and finds a change that slipped in just before a
// rename once the pass is over.
#include "FolderFixture.h"
#include "StampClock.h"
#include "WindowDriver.h"

#include "core/RenameReport.h"
#include "shell/EntryRenames.h"
#include "shell/FolderModel.h"
#include "shell/FolderNameWatch.h"
#include "shell/UniqueFd.h"

#include <QApplication>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::uint64_t inodeOf(const FolderFixture &folder, const char *name)
{
    struct stat st
    {
    };
    return ::lstat((folder.rawPath() + '/' + name).constData(), &st) == 0 ? st.st_ino : 0;
}

// Another program puts a new item under name; the listed one moves aside,
// or is deleted, when the newcomer may get its inode number (ext4 hands a
// freed number straight on). Returns false when reuse was asked for but the
// number came out another.
bool replaceOutside(const FolderFixture &folder, const QString &name, bool deleted = false)
{
    const std::uint64_t before = inodeOf(folder, name.toUtf8().constData());
    if (deleted)
        QDir(folder.path()).remove(name);
    else
        QDir(folder.path()).rename(name, name + QStringLiteral(".listed"));
    folder.makeFile(name, "newcomer");
    return !deleted || inodeOf(folder, name.toUtf8().constData()) == before;
}

// Whether the file system keeps birth times, which tell a newcomer under a
// reused number from the item that had it.
bool keepsBirthTimes(const FolderFixture &folder)
{
    struct statx st
    {
    };
    return ::statx(AT_FDCWD, folder.rawPath().constData(), 0, STATX_BTIME, &st) == 0 &&
        (st.stx_mask & STATX_BTIME) != 0;
}

int rowOf(const FolderModel &list, const QString &name)
{
    for (int row = 0; row < list.entryCount(); ++row) {
        if (list.entryAt(row)->name() == name)
            return row;
    }
    return -1;
}

} // namespace

class TestNameWatch : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Names are vouched for only where the file system lets a watch see
        // every change.
        FolderFixture probe;
        if (!FolderNameWatch(probe.rawPath()).vouchesFor("any"))
            QSKIP("The temporary folder's file system is not one a watch may vouch for");
    }

    void vouchesForUntouchedNamesOnly()
    {
        FolderFixture folder;
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
            folder.makeFile(QByteArray(name));
        FolderNameWatch watch(folder.rawPath());
        replaceOutside(folder, QStringLiteral("b.jpg"));
        QVERIFY(QDir(folder.path()).rename(QStringLiteral("c.jpg"), QStringLiteral("e.jpg")));
        QVERIFY(QDir(folder.path()).remove(QStringLiteral("d.jpg")));
        watch.collect();

        QVERIFY(watch.vouchesFor("a.jpg"));
        for (const char *name : {"b.jpg", "c.jpg", "e.jpg", "d.jpg"})
            QVERIFY2(!watch.vouchesFor(name), name);
    }

    // The pass's own renames are no changes from outside: their new names
    // are vouched for in the next pass.
    void ownRenamesStayVouchedFor()
    {
        FolderFixture folder;
        folder.makeFile(QByteArray("a.jpg"));
        FolderNameWatch watch(folder.rawPath());
        const UniqueFd dir(::open(folder.rawPath().constData(), O_RDONLY | O_DIRECTORY));
        watch.confirmFolder(dir.get());
        const std::uint64_t inode = inodeOf(folder, "a.jpg");
        QCOMPARE(::renameat2(dir.get(), "a.jpg", dir.get(), "b.jpg", RENAME_NOREPLACE), 0);
        watch.expectRename(0, "a.jpg", "b.jpg", inode);

        QVERIFY(watch.checkDoubts(dir.get()).empty());
        QVERIFY(watch.vouchesFor("b.jpg"));
        QCOMPARE(watch.expectedCount(), 0);
    }

    // Where the path leads to another folder than the one watched, or the
    // kernel dropped events, nothing is vouched for.
    void trustsNothingWhenUnsure()
    {
        FolderFixture outer;
        outer.makeFolder(QStringLiteral("shown"));
        const QByteArray shown = outer.rawPath() + "/shown";
        FolderNameWatch moved(shown);
        QVERIFY(QDir(outer.path()).rename(QStringLiteral("shown"), QStringLiteral("away")));
        outer.makeFolder(QStringLiteral("shown"));
        const UniqueFd dir(::open(shown.constData(), O_RDONLY | O_DIRECTORY));
        moved.confirmFolder(dir.get());
        QVERIFY(!moved.vouchesFor("a.jpg"));

        FolderFixture busy;
        FolderNameWatch flooded(busy.rawPath());
        QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
        QVERIFY(limit.open(QIODevice::ReadOnly));
        const int events = limit.readAll().trimmed().toInt();
        if (events <= 0 || events > 100000)
            QSKIP("The kernel keeps too many events to flood them here");
        const QByteArray name = busy.rawPath() + "/flood";
        for (int i = 0; i < events / 2 + 1; ++i) {
            ::close(::open(name.constData(), O_CREAT | O_WRONLY, 0644));
            ::unlink(name.constData());
        }
        flooded.collect();
        QVERIFY(!flooded.vouchesFor("a.jpg"));
    }

    // A newcomer made within the clock tick the watch began in, under the
    // freed number of the item it replaced, renamed by the pass before its
    // events were read: its birth time, stamped a tick behind the fine
    // clock, still tells it from the listed item, and it goes back.
    void newcomerWithinTheWatchesTick()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            FolderFixture folder;
            if (!keepsBirthTimes(folder))
                QSKIP("The test folder's file system keeps no birth times, which tell a reused number apart");
            folder.makeFile(QByteArray("a.jpg"), "listed");
            const std::uint64_t inode = inodeOf(folder, "a.jpg");
            atTickStart();
            FolderNameWatch watch(folder.rawPath());
            const UniqueFd dir(::open(folder.rawPath().constData(), O_RDONLY | O_DIRECTORY));
            watch.confirmFolder(dir.get());
            if (!replaceOutside(folder, QStringLiteral("a.jpg"), true))
                continue;
            QCOMPARE(::renameat2(dir.get(), "a.jpg", dir.get(), "x.jpg", RENAME_NOREPLACE), 0);
            watch.expectRename(0, "a.jpg", "x.jpg", inode);

            const std::vector<FolderNameWatch::LateFailure> late = watch.checkDoubts(dir.get());
            QCOMPARE(late.size(), std::size_t(1));
            QCOMPARE(late.front().reason,
                     QStringLiteral("Another program replaced the item just before it was to be "
                                    "renamed; the item that replaced it keeps its name"));
            QCOMPARE(folder.names(), QStringList{QStringLiteral("a.jpg")});
            QCOMPARE(folder.content(QStringLiteral("a.jpg")), QByteArray("newcomer"));
            return;
        }
        QSKIP("The newcomer never got the freed inode number here");
    }

    // The user's steps in the window: the folder read again, at once the
    // file deleted and another made under its name, which gets the freed
    // number, all within the clock tick of the reading; then a new name
    // typed for the line and "Rename !". The newcomer keeps its name.
    void windowLeavesNewcomerWithinTheTick()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            FolderFixture folder;
            if (!keepsBirthTimes(folder))
                QSKIP("The test folder's file system keeps no birth times, which tell a reused number apart");
            folder.makeFile(QByteArray("a.txt"), "listed");
            WindowDriver window(folder.path());
            atTickStart();
            // Showing hidden items reads the folder again.
            window.click("btnHidden");
            if (!replaceOutside(folder, QStringLiteral("a.txt"), true))
                continue;
            window.writeLine(0, QStringLiteral("a-renamed"));
            window.click("btnRename");

            QCOMPARE(folder.names(), QStringList{QStringLiteral("a.txt")});
            QCOMPARE(folder.content(QStringLiteral("a.txt")), QByteArray("newcomer"));
            const std::optional<QString> failure = window.form.lastRenameReport().failureAt(0);
            QVERIFY(failure.has_value());
            QCOMPARE(*failure, QStringLiteral("The item has changed since the folder was read"));
            return;
        }
        QSKIP("The newcomer never got the freed inode number here");
    }

    // A pass in a list: an item replaced before the pass is refused as
    // before; one replaced between the pass's look at its events and its
    // rename is found afterwards and taken back where it can be.
    void passCatchesReplacedItems_data()
    {
        QTest::addColumn<bool>("duringPass");
        QTest::addColumn<bool>("deleted"); // the listed item was deleted: the newcomer may reuse its number
        QTest::addColumn<bool>("oldNameRetaken");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("withinTick"); // all within the file system's clock tick of the reading
        const QStringList untouched{u"a.jpg"_qs, u"a.jpg.listed"_qs, u"b.jpg"_qs, u"y.jpg"_qs};
        const QStringList withoutListed{u"a.jpg"_qs, u"b.jpg"_qs, u"y.jpg"_qs};
        const QString changed = QStringLiteral("The item has changed since the folder was read");
        const QString keepsName = QStringLiteral("Another program replaced the item just before it was to be "
                                                 "renamed; the item that replaced it keeps its name");
        QTest::newRow("before the pass") << false << false << false << untouched << changed << false;
        QTest::newRow("before the pass, number reused") << false << true << false << withoutListed << changed << false;
        QTest::newRow("during the pass") << true << false << false << untouched << keepsName << false;
        QTest::newRow("during the pass, number reused") << true << true << false << withoutListed << keepsName << false;
        QTest::newRow("during the pass, old name taken again")
            << true << false << true
            << QStringList{u"a.jpg"_qs, u"a.jpg.listed"_qs, u"b.jpg"_qs, u"x.jpg"_qs, u"y.jpg"_qs}
            << "Another program replaced the item just before it was to be renamed; "
               "the item that replaced it is now named \"x.jpg\""
            << false;
        QTest::newRow("before the pass, number reused, within the tick")
            << false << true << false << withoutListed << changed << true;
        QTest::newRow("during the pass, number reused, within the tick")
            << true << true << false << withoutListed << keepsName << true;
    }

    void passCatchesReplacedItems()
    {
        QFETCH(bool, duringPass);
        QFETCH(bool, deleted);
        QFETCH(bool, oldNameRetaken);
        QFETCH(QStringList, namesAfter);
        QFETCH(QString, reason);
        QFETCH(bool, withinTick);

        FolderFixture folder;
        if (deleted && !keepsBirthTimes(folder))
            QSKIP("The test folder's file system keeps no birth times, which tell a reused number apart");
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            folder.makeFile(QByteArray(name), name);
        FolderModel list;
        if (withinTick)
            atTickStart();
        QVERIFY(list.setRootFolder(folder.path()).isEmpty());
        const int a = rowOf(list, QStringLiteral("a.jpg"));
        const int c = rowOf(list, QStringLiteral("c.jpg"));
        // A newcomer born in a later clock tick of the file system than the
        // reading, where the row does not ask for the same tick.
        if (deleted && !withinTick)
            QTest::qWait(20);

        if (!duringPass && !replaceOutside(folder, QStringLiteral("a.jpg"), deleted))
            QSKIP("The newcomer got another inode number here: no number was reused");
        EntryRenames renames({list.listedFolder()});
        if (duringPass && !replaceOutside(folder, QStringLiteral("a.jpg"), deleted))
            QSKIP("The newcomer got another inode number here: no number was reused");
        FolderEntry itemA = *list.entryAt(a);
        FolderEntry itemC = *list.entryAt(c);
        const RenameOutcome first = renames.renameEntry(a, itemA, QStringLiteral("x.jpg"));
        QCOMPARE(first.renamed, duringPass);
        if (oldNameRetaken) {
            folder.makeFile(QStringLiteral("third"), "third");
            QVERIFY(QDir(folder.path()).rename(QStringLiteral("third"), QStringLiteral("a.jpg")));
        }
        QVERIFY(renames.renameEntry(c, itemC, QStringLiteral("y.jpg")).renamed);
        const std::vector<FolderNameWatch::LateFailure> late = renames.finish();

        if (duringPass) {
            QCOMPARE(late.size(), std::size_t(1));
            QCOMPARE(late.front().entry, a);
            QCOMPARE(late.front().reason, reason);
        } else {
            QCOMPARE(first.error, reason);
            QVERIFY(late.empty());
        }
        QCOMPARE(folder.names(), namesAfter);
        // The listed item is never renamed; the newcomer keeps its content
        // wherever it is, and the entry names where that is.
        const QString newcomer = oldNameRetaken ? QStringLiteral("x.jpg") : QStringLiteral("a.jpg");
        const QByteArray nameNow = late.empty() ? itemA.rawName() : late.front().nameNow;
        QCOMPARE(QString::fromUtf8(nameNow), newcomer);
        QCOMPARE(folder.content(newcomer), QByteArray("newcomer"));
        if (!deleted)
            QCOMPARE(folder.content(QStringLiteral("a.jpg.listed")), QByteArray("a.jpg"));
        QCOMPARE(folder.content(QStringLiteral("y.jpg")), QByteArray("c.jpg"));
    }
};

QTEST_MAIN(TestNameWatch)
#include "tst_namewatch.moc"
