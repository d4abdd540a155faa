// The list and the sheet following their folder: changes made outside are
// taken in once per burst and in place, the program's own renames are no
// outside change, the filter works from the listing already read, and a
// long rename pass can be stopped. The folder tree follows the folders it
// shows and nothing else.
#include "FolderFixture.h"
#include "WindowDriver.h"

#include "shell/FolderModel.h"
#include "shell/FolderTreeModel.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/FileListView.h"
#include "ui/LineTextEdit.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

// Long enough for a burst to end and its check to be read. A check that
// ran is waited for (FolderModel::folderChecked); one that must not run
// can only be given this long to show up.
constexpr int kCheckSettledMs = 1500;
constexpr int kTimeoutMs = 5000;

struct Window : WindowDriver
{
    explicit Window(const QString &folder, int dialogs = NoDialog)
        : WindowDriver(folder, dialogs)
    { }

    void rename() const { click("btnRename"); }
    // A new name on each of the first count lines ("n000", "n001", ...), for
    // a pass that shows its progress from the start.
    QStringList typeLongPass(int count)
    {
        form.setRenameProgressDelay(0);
        const QStringList lines = numbered(count, QStringLiteral("n%1"));
        type(lines);
        return lines;
    }
};

// The names of the folder tree's rows inside folder.
QStringList treeRows(FolderTreeModel *tree, const QString &folder)
{
    const QModelIndex parent = tree->index(folder);
    if (tree->canFetchMore(parent))
        tree->fetchMore(parent);
    QStringList names;
    for (int row = 0; row < tree->rowCount(parent); ++row)
        names.append(tree->index(row, 0, parent).data().toString());
    return names;
}

// The rows a spy on rowsInserted or rowsRemoved saw under parent; folders
// beside the fixture's come and go with other programs, and move its own
// row meanwhile, so the parent is known by its node, not by its row.
int rowsUnder(const QSignalSpy &spy, const QModelIndex &parent)
{
    int rows = 0;
    for (const QList<QVariant> &signal : spy) {
        if (signal.at(0).value<QModelIndex>().internalPointer() == parent.internalPointer())
            rows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
    }
    return rows;
}

} // namespace

class FollowFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The folder tree beside a folder inside a busy one: it has read the
    // folders on the way to the one shown, no other; files made and removed
    // beside the shown folder change none of its rows, while folders made,
    // renamed and removed there, and a link to a folder removed, do.
    void treeFollowsFoldersNotFiles()
    {
        FolderFixture folder;
        QVERIFY(folder.makeEntries({u"shown/"_qs, u"shown/a.txt"_qs, u"other/"_qs, u"other/deep/"_qs}));
        folder.makeLink(u"linked"_qs, u"other"_qs);
        const QString root = QDir(folder.path()).canonicalPath();
        Window window(root + u"/shown"_qs);
        QVERIFY(window.showExposed());
        auto *tree = qobject_cast<FolderTreeModel *>(window.find<QTreeView>("VET")->model());
        QVERIFY(tree != nullptr);
        QCOMPARE(treeRows(tree, root), QStringList({u"linked"_qs, u"other"_qs, u"shown"_qs}));
        QVERIFY(!tree->canFetchMore(tree->index(root)));
        QVERIFY(tree->canFetchMore(tree->index(root + u"/other"_qs)));

        QSignalSpy inserted(tree, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(tree, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(tree, &QAbstractItemModel::dataChanged);
        QSignalSpy laidOut(tree, &QAbstractItemModel::layoutChanged);
        QSignalSpy reset(tree, &QAbstractItemModel::modelReset);
        for (int k = 0; k < 40; ++k)
            QVERIFY(folder.makeFile(QStringLiteral("busy%1.tmp").arg(k)));
        for (int k = 0; k < 20; ++k)
            QVERIFY(QFile::remove(folder.filePath(QStringLiteral("busy%1.tmp").arg(k))));
        // A dot-folder stays out while hidden folders are not shown.
        QVERIFY(folder.makeEntries({u".cache/"_qs, u"made/"_qs}));
        QTRY_COMPARE(treeRows(tree, root), QStringList({u"linked"_qs, u"made"_qs, u"other"_qs, u"shown"_qs}));
        QCOMPARE(rowsUnder(inserted, tree->index(root)), 1);
        QCOMPARE(rowsUnder(removed, tree->index(root)), 0);
        QCOMPARE(changed.count() + laidOut.count() + reset.count(), 0);
        QVERIFY(tree->canFetchMore(tree->index(root + u"/other"_qs)));

        QVERIFY(QDir(root).rename(u"other"_qs, u"zeta"_qs));
        QVERIFY(QDir(root).rmdir(u"made"_qs));
        QVERIFY(QFile::remove(folder.filePath(u"linked"_qs)));
        QTRY_COMPARE(treeRows(tree, root), QStringList({u"shown"_qs, u"zeta"_qs}));
        QCOMPARE(treeRows(tree, root + u"/zeta"_qs), QStringList{u"deep"_qs});
        // The list stays where it was, and so does the tree.
        QCOMPARE(window.listed(), QStringList{u"a.txt"_qs});
        QCOMPARE(tree->filePath(window.find<QTreeView>("VET")->currentIndex()), root + u"/shown"_qs);
    }

    // The folder shown removed from outside: its row leaves the tree, whose
    // current folder moves to a neighbour without opening it.
    void treeDropsShownFolderWithoutBrowsing()
    {
        FolderFixture folder;
        QVERIFY(folder.makeEntries({u"alpha/"_qs, u"shown/"_qs, u"shown/a.txt"_qs, u"zulu/"_qs}));
        const QString root = QDir(folder.path()).canonicalPath();
        Window window(root + u"/shown"_qs);
        QVERIFY(window.showExposed());
        auto *view = window.find<QTreeView>("VET");
        auto *tree = qobject_cast<FolderTreeModel *>(view->model());
        QCOMPARE(tree->filePath(view->currentIndex()), root + u"/shown"_qs);

        QVERIFY(QDir(root + u"/shown"_qs).removeRecursively());
        QTRY_COMPARE(treeRows(tree, root), QStringList({u"alpha"_qs, u"zulu"_qs}));
        QCOMPARE(window.folder()->rootFolder(), root + u"/shown"_qs);
        QVERIFY(tree->filePath(view->currentIndex()) != root + u"/shown"_qs);
    }

    // A burst of outside changes is read once, and taken in where the list
    // and the untouched sheet stand: they stay at the same row, and every
    // line still faces its entry.
    void burstTakenInOnceInPlace()
    {
        FolderFixture folder;
        folder.makeEntries(numbered(60));
        Window window(folder.path());
        QVERIFY(window.showExposed());
        QSignalSpy changes(window.folder(), &FolderModel::folderChangedOutside);
        window.list()->verticalScrollBar()->setValue(20 * 20);
        QCOMPARE(window.sheet()->verticalScrollBar()->value(), 20);

        folder.makeFile(QByteArray("a-first.txt"));
        folder.makeFile(QByteArray("m030b.txt"));
        folder.makeFile(QByteArray("z-last.txt"));
        QVERIFY(QDir(folder.path()).remove(QStringLiteral("m005.txt")));
        QTRY_COMPARE_WITH_TIMEOUT(window.folder()->entryCount(), 62, kTimeoutMs);

        QCOMPARE(changes.count(), 1);
        QCOMPARE(window.list()->verticalScrollBar()->value(), 20 * 20);
        QCOMPARE(window.sheet()->verticalScrollBar()->value(), 20);
        QCOMPARE(window.sheet()->lineCount(), 62);
        for (int entry = 0; entry < 62; ++entry)
            QCOMPARE(window.sheet()->lineAt(entry), window.folder()->entryAt(entry)->name().chopped(4));
        QCOMPARE(window.listed().first(), QStringLiteral("a-first.txt"));
        QCOMPARE(window.listed().last(), QStringLiteral("z-last.txt"));
        QVERIFY(!window.sheet()->document()->isModified());
        QCOMPARE(window.status(), QString());
        // No line asks for a change: the marks face the new rows too.
        QCOMPARE(window.pending(), QString());

        // A line edited afterwards stays with its entry across a reload.
        window.writeLine(61, QStringLiteral("omega"));
        QAction *hideExtension = window.find<QAction>("HideExtension1");
        hideExtension->trigger();
        hideExtension->trigger();
        QCOMPARE(window.sheet()->lineAt(61), QStringLiteral("omega"));
        QCOMPARE(window.sheet()->lineAt(60), QStringLiteral("m059"));
    }

    // A change of thousands of rows is taken in a batch at a time, never by
    // reading the folder again on the window's thread: the list and the
    // untouched sheet stay where they stand, and every line faces its entry
    // after every batch.
    void largeChangeTakenInBatches()
    {
        FolderFixture folder;
        folder.makeEntries(numbered(300));
        Window window(folder.path());
        QVERIFY(window.showExposed());
        window.list()->verticalScrollBar()->setValue(20 * 20);
        QSignalSpy rereads(window.folder(), &FolderModel::rootChanged);
        QSignalSpy changes(window.folder(), &FolderModel::folderChangedOutside);
        bool aligned = true;
        connect(window.folder(), &FolderModel::folderChangedOutside, this, [&] {
            for (int line = 0; line < window.sheet()->lineCount(); ++line)
                aligned = aligned && window.sheet()->lineAt(line) == window.folder()->entryAt(line)->name().chopped(4);
        });

        for (int i = 0; i < 300; i += 3)
            QVERIFY(QDir(folder.path()).remove(QStringLiteral("m%1.txt").arg(i, 3, 10, QLatin1Char('0'))));
        for (int i = 0; i < 6000; ++i)
            folder.makeFile(QStringLiteral("m%1-%2.txt").arg(i % 300, 3, 10, QLatin1Char('0')).arg(i));
        QTRY_COMPARE_WITH_TIMEOUT(window.folder()->entryCount(), 6200, kTimeoutMs);

        QCOMPARE(rereads.count(), 0);
        QVERIFY(changes.count() > 1);
        QVERIFY(aligned);
        QCOMPARE(window.list()->verticalScrollBar()->value(), 20 * 20);
        QCOMPARE(window.sheet()->verticalScrollBar()->value(), 20);
        QCOMPARE(window.sheet()->lineCount(), 6200);
        for (int entry = 0; entry < 6200; ++entry)
            QCOMPARE(window.sheet()->lineAt(entry), window.folder()->entryAt(entry)->name().chopped(4));
        QVERIFY(!window.folder()->isStale());
        QVERIFY(!window.sheet()->document()->isModified());
        QCOMPARE(window.status(), QString());
        QCOMPARE(window.pending(), QString());
    }

    // A folder that grows past what a sheet once held (1,048,576
    // characters) gives every new entry its line: the untouched sheet holds
    // the whole folder, each line beside its entry.
    void growingFolderKeepsEveryLine()
    {
        FolderFixture folder;
        folder.makeEntries(numbered(10));
        Window window(folder.path());
        QVERIFY(window.showExposed());

        const QStringList names = numbered(50000, QStringLiteral("IMG_20240101_1%1.jpg"), 6);
        QVERIFY(folder.makeEmptyFiles(names));
        QTRY_COMPARE_WITH_TIMEOUT(window.folder()->entryCount(), 50010, kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(window.sheet()->lineCount(), 50010, kTimeoutMs);
        for (int entry = 0; entry < 50010; ++entry)
            QCOMPARE(window.sheet()->lineAt(entry), window.folder()->entryAt(entry)->name().chopped(4));
        QVERIFY(!window.sheet()->document()->isModified());
        QCOMPARE(window.status(), QString());
    }

    // A line typed while a large change is being taken in stops it: the
    // list stays as it stands beside the typed sheet and says so, and the
    // typed line stays beside the entry it was typed for.
    void typingStopsALargeChange()
    {
        FolderFixture folder;
        folder.makeEntries(numbered(50));
        Window window(folder.path());
        QVERIFY(window.showExposed());
        QString typedFor;
        connect(window.folder(), &FolderModel::folderChangedOutside, this, [&] {
            if (!typedFor.isEmpty())
                return;
            typedFor = window.folder()->entryAt(5)->name();
            window.writeLine(5, QStringLiteral("typed"));
        });

        for (int i = 0; i < 6000; ++i)
            folder.makeFile(QStringLiteral("m%1-%2.txt").arg(i % 50, 3, 10, QLatin1Char('0')).arg(i));
        QTRY_VERIFY_WITH_TIMEOUT(window.folder()->isStale(), kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(window.status().contains(QStringLiteral("Refresh to show it")), kTimeoutMs);

        QVERIFY(window.folder()->entryCount() < 6050);
        QCOMPARE(window.folder()->entryAt(5)->name(), typedFor);
        QCOMPARE(window.sheet()->lineAt(5), QStringLiteral("typed"));
        QCOMPARE(window.sheet()->lineCount(), window.folder()->entryCount());
        for (int entry = 0; entry < window.folder()->entryCount(); ++entry) {
            if (entry != 5)
                QCOMPARE(window.sheet()->lineAt(entry), window.folder()->entryAt(entry)->name().chopped(4));
        }
    }

    // While the sheet holds edits the list stays as loaded after the first
    // outside change, and later changes are not even read.
    void staleListReadsNoMore()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("c.txt")});
        Window window(folder.path());
        QSignalSpy changes(window.folder(), &FolderModel::folderChangedOutside);
        QSignalSpy checked(window.folder(), &FolderModel::folderChecked);
        window.writeLine(0, QStringLiteral("x"));
        folder.makeFile(QByteArray("b.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, kTimeoutMs);
        QCOMPARE(checked.count(), 1);
        QVERIFY(window.folder()->isStale());

        // No check is to come: a fixed wait.
        folder.makeFile(QByteArray("d.txt"));
        QTest::qWait(kCheckSettledMs);
        QCOMPARE(checked.count(), 1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(window.listed(), QStringList({QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
        QCOMPARE(window.sheet()->lines(), QStringList({QStringLiteral("x"), QStringLiteral("c")}));
    }

    // Whatever the pass renames an entry to, even a name the listing would
    // leave out, it is no outside change: the count stays, the list keeps
    // its order and the sheet stays as typed.
    void ownRenamesAreNoOutsideChange_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("plain name") << QString() << QStringLiteral("z") << QStringLiteral("z.txt");
        QTest::newRow("hidden name") << QString() << QStringLiteral(".secret") << QStringLiteral(".secret.txt");
        QTest::newRow("name the filter leaves out")
            << QStringLiteral("ab") << QStringLiteral("zz") << QStringLiteral("zz.txt");
    }

    void ownRenamesAreNoOutsideChange()
    {
        QFETCH(QString, filter);
        QFETCH(QString, line);
        QFETCH(QString, renamed);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("ab1.txt"), QStringLiteral("ab2.txt")});
        Window window(folder.path());
        window.filter()->setText(filter);
        QSignalSpy changes(window.folder(), &FolderModel::folderChangedOutside);
        QSignalSpy checked(window.folder(), &FolderModel::folderChecked);
        window.writeLine(0, line);
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        QStringList onDisk{QStringLiteral("ab2.txt"), renamed};
        onDisk.sort();
        QCOMPARE(folder.names(), onDisk);

        // The rename itself is checked like any change of the folder.
        QTRY_VERIFY_WITH_TIMEOUT(!checked.isEmpty(), kTimeoutMs);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        QCOMPARE(window.listed(), QStringList({renamed, QStringLiteral("ab2.txt")}));
        QCOMPARE(window.sheet()->lines(), QStringList({line, QStringLiteral("ab2")}));
        // The folder is still followed.
        folder.makeFile(QByteArray("ab0.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, kTimeoutMs);
    }

    // A hidden item that comes from outside with the name a line asks for
    // turns that line into a conflict before the pass, though the list
    // stays as it is.
    void hiddenNewcomerMeetsItsLine()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        Window window(folder.path());
        window.writeLine(0, QStringLiteral(".c"));
        QCOMPARE(window.pending(), QStringLiteral("1 to rename"));

        folder.makeFile(QByteArray(".c.txt"), "hidden");
        QTRY_COMPARE_WITH_TIMEOUT(window.pending(), QStringLiteral("1 conflict"), kTimeoutMs);
        QCOMPARE(window.listed(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        window.rename();
        QCOMPARE(folder.content(QStringLiteral(".c.txt")), QByteArray("hidden"));
        QCOMPARE(folder.content(QStringLiteral("a.txt")), QByteArray("a.txt"));
    }

    // The filter works from the listing already read while the folder has
    // not changed, and from a fresh reading once it has: by the outside or
    // by the program's own renames.
    void filterSeesTheFolderAsItIs()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("cat.jpg"), QStringLiteral("dog.png"), QStringLiteral("cow.jpg")});
        Window window(folder.path());
        QTest::keyClicks(window.filter(), QStringLiteral("c"));
        QCOMPARE(window.listed(), QStringList({QStringLiteral("cat.jpg"), QStringLiteral("cow.jpg")}));

        // Taken in while the filter holds "c": a new "cod" is shown, "dove" is not.
        folder.makeFile(QByteArray("cod.png"));
        folder.makeFile(QByteArray("dove.jpg"));
        QTRY_COMPARE_WITH_TIMEOUT(
            window.listed(),
            QStringList({QStringLiteral("cat.jpg"), QStringLiteral("cod.png"), QStringLiteral("cow.jpg")}), kTimeoutMs);
        QTest::keyClick(window.filter(), Qt::Key_Backspace);
        QCOMPARE(window.listed(),
                 QStringList({QStringLiteral("cat.jpg"), QStringLiteral("cod.png"), QStringLiteral("cow.jpg"),
                              QStringLiteral("dog.png"), QStringLiteral("dove.jpg")}));

        // Renamed in place, then listed in order by the next filter.
        window.writeLine(0, QStringLiteral("zebra"));
        window.rename();
        QCOMPARE(window.listed().first(), QStringLiteral("zebra.jpg"));
        QTest::keyClicks(window.filter(), QStringLiteral(".jpg"));
        QCOMPARE(window.listed(),
                 QStringList({QStringLiteral("cow.jpg"), QStringLiteral("dove.jpg"), QStringLiteral("zebra.jpg")}));
        QCOMPARE(window.sheet()->lines(),
                 QStringList({QStringLiteral("cow"), QStringLiteral("dove"), QStringLiteral("zebra")}));
    }

    // A filter keystroke that leaves the same entries listed changes
    // nothing: the sheet keeps its edits and its place.
    void filterLeavingTheSameEntriesKeepsTheSheet()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        Window window(folder.path());
        window.writeLine(1, QStringLiteral("bee"));
        QTest::keyClicks(window.filter(), QStringLiteral(".JPG"));
        QCOMPARE(window.sheet()->lines(), QStringList({QStringLiteral("a"), QStringLiteral("bee")}));
        QTest::keyClicks(window.filter(), QStringLiteral("x"));
        QCOMPARE(window.listed(), QStringList());
    }

    // Another program replaces an item while the pass runs, before the pass
    // reaches it: the newcomer never keeps the name its line asked for, the
    // listed item is left alone, and the line counts as failed.
    void itemReplacedDuringPass()
    {
        constexpr int kFiles = 300;
        FolderFixture folder;
        folder.makeEntries(numbered(kFiles));
        Window window(folder.path());
        const QStringList lines = window.typeLongPass(kFiles);

        // The first time the pass lets events through (to show its
        // progress), the item beside the last line is replaced.
        const QString last = numbered(kFiles).back();
        QTimer::singleShot(0, &window.form, [&] {
            QVERIFY(QDir(folder.path()).rename(last, last + QStringLiteral(".listed")));
            folder.makeFile(last, "newcomer");
        });
        window.rename();

        QCOMPARE(window.status(),
                 QStringLiteral("%1 Files Renamed \u00b7 1 failed (hover the marked lines)").arg(kFiles - 1));
        QVERIFY(window.form.lastRenameReport().failureAt(kFiles - 1).has_value());
        QCOMPARE(folder.content(last), QByteArray("newcomer"));
        QCOMPARE(folder.content(last + QStringLiteral(".listed")), last.toUtf8());
        QVERIFY(!QFile::exists(QDir(folder.path()).filePath(lines.back() + QStringLiteral(".txt"))));
        QCOMPARE(window.listed().back(), last);
    }

    // Another program changes the folder in the middle of a long pass, and
    // the folder's check is read before the pass ends. The pass goes on over
    // the rows it started with (with Auto on and an untouched sheet, a
    // re-read under the running pass crashed it, or gave the lines to other
    // entries), its report stands once the change is taken in after it, and
    // Undo renames back exactly the files it renamed.
    void outsideChangeDuringPass_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("entriesAfter");
        const QString failed = QStringLiteral("200 Files Renamed \u00b7 100 failed (hover the marked lines)");
        QTest::newRow("auto, files deleted ahead") << "delete" << false << failed << 200;
        QTest::newRow("auto, files added before every row") << "add" << false << u"300 Files Renamed"_qs << 400;
        QTest::newRow("typed, files deleted ahead") << "delete" << true << failed << 300;
        QTest::newRow("typed, files added") << "add" << true << u"300 Files Renamed"_qs << 300;
    }

    void outsideChangeDuringPass()
    {
        QFETCH(QString, change);
        QFETCH(bool, typed);
        QFETCH(QString, report);
        QFETCH(int, entriesAfter);
        constexpr int kFiles = 300;
        FolderFixture folder;
        const QStringList files = numbered(kFiles);
        folder.makeEntries(files);
        Window window(folder.path(), WindowDriver::WithAutoReplace);
        AutoReplaceDialog &rules = window.autoReplaceDialog;
        if (typed) {
            window.typeLongPass(kFiles);
        } else {
            rules.findChild<LineTextEdit *>(QStringLiteral("REReplace"))->setPlainText(QStringLiteral("m"));
            rules.findChild<LineTextEdit *>(QStringLiteral("REWith"))->setPlainText(QStringLiteral("n"));
            window.form.setRenameProgressDelay(0);
            window.click("btnAutoRep");
            QCOMPARE(window.sheet()->lineAt(0), QStringLiteral("n000"));
            QVERIFY(!window.sheet()->document()->isModified());
        }
        const auto renamedName = [typed](const QString &file) {
            return typed ? u'n' + file.mid(1, 3) + QStringLiteral(".txt") : u'n' + file.mid(1);
        };

        // The first time the pass lets events through, the folder changes,
        // and a check of it has all the time it needs to come in, were the
        // rows not held for the pass: a fixed wait, as none is to come.
        QStringList added;
        QTimer::singleShot(0, &window.form, [&] {
            for (int i = 200; i < kFiles && change == u"delete"; ++i)
                QVERIFY(QDir(folder.path()).remove(files[i]));
            for (int i = 0; i < 100 && change == u"add"; ++i) {
                added.append(QStringLiteral("a%1.txt").arg(i, 3, 10, QLatin1Char('0')));
                folder.makeFile(added.back(), "outside");
            }
            QTest::qWait(kCheckSettledMs);
        });
        window.rename();
        QCOMPARE(window.status(), report);
        const int renamed = change == u"delete" ? 200 : kFiles;
        QStringList onDisk = added;
        for (int i = 0; i < renamed; ++i)
            onDisk.append(renamedName(files[i]));
        onDisk.sort();
        QCOMPARE(folder.names(), onDisk);

        // The change is taken in after the pass, or under typed lines waits
        // for Refresh and says so; the pass's report stays.
        QTRY_VERIFY_WITH_TIMEOUT(typed ? window.folder()->isStale() : window.folder()->entryCount() == entriesAfter,
                                 kTimeoutMs);
        QCOMPARE(window.folder()->entryCount(), entriesAfter);
        QCOMPARE(window.status(),
                 typed ? report + QStringLiteral(" \u00b7 The folder has changed outside Quillet; Refresh to show it")
                       : report);

        window.click("btnUndoRename");
        QCOMPARE(window.status(), QStringLiteral("%1 Files Renamed Back").arg(renamed));
        onDisk = added + files.mid(0, renamed);
        onDisk.sort();
        QCOMPARE(folder.names(), onDisk);
        for (int i = 0; i < renamed; ++i)
            QCOMPARE(folder.content(files[i]), files[i].toUtf8());
    }

    // Cancel in the progress of a pass stops it after the rename under way,
    // and the count says what was done.
    void cancelledPassCountsWhatWasDone()
    {
        constexpr int kFiles = 300;
        FolderFixture folder;
        folder.makeEntries(numbered(kFiles));
        Window window(folder.path());
        const QStringList lines = window.typeLongPass(kFiles);

        QTimer canceller;
        QObject::connect(&canceller, &QTimer::timeout, &canceller, [&window] {
            auto *progress = window.find<QProgressDialog>("RenameProgress");
            if (progress != nullptr && progress->isVisible())
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        });
        canceller.start(0);
        window.rename();
        canceller.stop();

        // The pass stopped on the way, and the count is what the disk holds:
        // the first lines renamed, the others untouched.
        const QStringList status = window.status().split(u' ');
        const int renamed = status.first().toInt();
        QVERIFY2(renamed > 0 && renamed < kFiles, qPrintable(window.status()));
        QCOMPARE(window.status(), QStringLiteral("%1 Files Renamed").arg(renamed));
        const QStringList untouched = numbered(kFiles).mid(renamed);
        QStringList done;
        for (int i = 0; i < renamed; ++i)
            done.append(lines[i] + QStringLiteral(".txt"));
        QCOMPARE(folder.names(), untouched + done);
        QCOMPARE(window.listed(), done + untouched);
    }

    // A long undo shows the same progress as a pass: Cancel stops it after
    // the rename under way, the count is what was renamed back (the newest
    // renames), and the rest of the pass can still be undone.
    void cancelledUndoLeavesTheRest()
    {
        constexpr int kFiles = 300;
        FolderFixture folder;
        const QStringList files = numbered(kFiles);
        folder.makeEntries(files);
        Window window(folder.path());
        const QStringList lines = window.typeLongPass(kFiles);
        window.rename();
        QCOMPARE(window.status(), QStringLiteral("%1 Files Renamed").arg(kFiles));

        QString label;
        QTimer canceller;
        QObject::connect(&canceller, &QTimer::timeout, &canceller, [&] {
            auto *progress = window.find<QProgressDialog>("RenameProgress");
            if (progress != nullptr && progress->isVisible()) {
                label = progress->labelText();
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            }
        });
        canceller.start(0);
        window.click("btnUndoRename");
        canceller.stop();
        QCOMPARE(label, QStringLiteral("Renaming files back…"));
        const int back = window.status().split(u' ').first().toInt();
        QVERIFY2(back > 0 && back < kFiles, qPrintable(window.status()));
        QCOMPARE(window.status(), QStringLiteral("%1 Files Renamed Back").arg(back));
        QStringList onDisk = files.mid(kFiles - back);
        for (int i = 0; i < kFiles - back; ++i)
            onDisk.append(lines[i] + QStringLiteral(".txt"));
        onDisk.sort();
        QCOMPARE(folder.names(), onDisk);

        auto *undo = window.find<QToolButton>("btnUndoRename");
        QVERIFY(undo->isEnabled());
        QVERIFY2(undo->toolTip().startsWith(QStringLiteral("Undo renaming %1 files").arg(kFiles - back)),
                 qPrintable(undo->toolTip()));
        window.click("btnUndoRename");
        QCOMPARE(window.status(), QStringLiteral("%1 Files Renamed Back").arg(kFiles - back));
        QCOMPARE(folder.names(), files);
        QVERIFY(!undo->isEnabled());
    }
};

QTEST_MAIN(FollowFolderTest)
#include "tst_followfolder.moc"
