// Companions in the window: one row and one line per group, a group renamed
// whole or not at all, its conflicts marked before "Rename !", a file that
// cannot follow putting the group back, Undo of a group, and the toggle that
// lists every file again with the typed names kept.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "NameList.h"
#include "WindowDriver.h"

#include "core/RenamePlan.h"
#include "shell/RenameSession.h"
#include "ui/RenameMarks.h"

#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>

#include <cerrno>

namespace {

struct Window : WindowDriver
{
    using WindowDriver::WindowDriver;

    QToolButton *companions() const { return find<QToolButton>("btnCompanions"); }
    // What the list shows in each row.
    QStringList shown() const
    {
        QStringList rows;
        for (int row = 0; row < folder()->entryCount(); ++row)
            rows.append(folder()->data(folder()->index(row), Qt::DisplayRole).toString());
        return rows;
    }
    QString markReason(int line) const { return decisionReason(sheet()->marks()->plan().decision(line)); }
    std::optional<QString> failureAt(int line) { return form.lastRenameReport().failureAt(line); }
};

// Renames to these names fail as a disk would fail them.
QByteArrayList g_failingTargets;

int failingRenameat2(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags)
{
    if (g_failingTargets.contains(QByteArray(newName))) {
        errno = EIO;
        return -1;
    }
    return systemFsOps().renameat2(oldDir, oldName, newDir, newName, flags);
}

// In the list's order.
const QStringList kPhotos =
    names({"a.xmp", "IMG_0001.CR2", "IMG_0001.JPG", "IMG_0001.JPG.xmp", "IMG_0001.xmp", "IMG_0002.JPG", "notes.txt"});

// The names on disk, as FolderFixture::names gives them.
QStringList onDisk(QStringList files)
{
    files.sort();
    return files;
}

} // namespace

class TestCompanionWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // The toggle is remembered: in a configuration of this test's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }

    void init() { QSettings(QStringLiteral("quillet"), QStringLiteral("quillet")).clear(); }

    void listAndSheet()
    {
        FolderFixture folder;
        folder.makeEntries(kPhotos);
        Window window(folder.path());
        QVERIFY(!window.companions()->isChecked());
        QCOMPARE(window.listed(), kPhotos);

        window.click("btnCompanions");
        QVERIFY(window.companions()->isChecked());
        QCOMPARE(window.shown(), names({"a.xmp", "IMG_0001.JPG  + CR2, JPG.xmp, xmp", "IMG_0002.JPG", "notes.txt"}));
        QCOMPARE(window.lines(), names({"a", "IMG_0001", "IMG_0002", "notes"}));
        QCOMPARE(window.pending(), QString());

        // Remembered: the next window starts grouped.
        Window next(folder.path());
        QVERIFY(next.companions()->isChecked());
        QCOMPARE(next.lines(), names({"a", "IMG_0001", "IMG_0002", "notes"}));
    }

    void groupRenamedAndUndone()
    {
        FolderFixture folder;
        folder.makeEntries(kPhotos);
        Window window(folder.path());
        window.click("btnCompanions");
        window.writeLine(1, QStringLiteral("Rome_01"));
        QCOMPARE(window.pending(), QStringLiteral("1 to rename"));
        window.click("btnRename");
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed, with 3 companions"));
        QCOMPARE(folder.names(),
                 names({"IMG_0002.JPG", "Rome_01.CR2", "Rome_01.JPG", "Rome_01.JPG.xmp", "Rome_01.xmp", "a.xmp",
                        "notes.txt"}));
        QCOMPARE(folder.content(QStringLiteral("Rome_01.JPG.xmp")), QByteArray("IMG_0001.JPG.xmp"));
        QCOMPARE(window.shown().at(1), QStringLiteral("Rome_01.JPG  + CR2, JPG.xmp, xmp"));
        QCOMPARE(window.pending(), QString());

        auto *undo = window.find<QToolButton>("btnUndoRename");
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo renaming 4 files  (Ctrl+Alt+Z)"));
        window.click("btnUndoRename");
        QCOMPARE(window.status(), QStringLiteral("4 Files Renamed Back"));
        QCOMPARE(folder.names(), onDisk(kPhotos));
        QCOMPARE(window.shown().at(1), QStringLiteral("IMG_0001.JPG  + CR2, JPG.xmp, xmp"));
    }

    // A companion's new name is taken: the line is a conflict before the
    // pass, its mark says which file and why, and nothing is renamed.
    void takenCompanionTarget_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("reason");
        QTest::newRow("by a listed file")
            << "" << names({"Rome", "Rome", "x"})
            << "Conflict: Rome.CR2, which a file of this group would get, is taken (the entry beside line 2), and a "
               "rename never replaces a file";
        QTest::newRow("by a file the filter leaves out")
            << "IMG" << names({"Rome"})
            << "Conflict: the folder already holds Rome.CR2 (not shown in the list), which a file of this group "
               "would get";
        QTest::newRow("by another line's target")
            << "" << names({"Roma", "Rome", "Roma.xmp"})
            << "Conflict: line 3 asks for Roma.xmp too, which a file of this group would get; neither is renamed";
    }

    void takenCompanionTarget()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, lines);
        QFETCH(QString, reason);
        FolderFixture folder;
        const QStringList files = names({"IMG_1.CR2", "IMG_1.JPG", "IMG_1.xmp", "Rome.CR2", "x"});
        folder.makeEntries(files);
        Window window(folder.path());
        window.click("btnCompanions");
        window.filter()->setText(filter);
        window.type(lines);
        QCOMPARE(window.sheet()->marks()->plan().fate(0), LineFate::Conflict);
        QCOMPARE(window.markReason(0), reason);
        window.click("btnRename");
        QVERIFY2(window.status().startsWith(QStringLiteral("No Files Renamed")), qPrintable(window.status()));
        QCOMPARE(window.failureAt(0), reason);
        QCOMPARE(folder.names(), files);
    }

    // A companion cannot follow its main file after all (a file took its
    // new name between the decision and the pass): the group goes back.
    void memberFailsMidGroup()
    {
        FolderFixture folder;
        const QStringList files = names({"IMG_1.CR2", "IMG_1.JPG", "IMG_1.xmp"});
        folder.makeEntries(files);
        Window window(folder.path());
        window.click("btnCompanions");
        window.writeLine(0, QStringLiteral("Rome"));
        QCOMPARE(window.pending(), QStringLiteral("1 to rename"));
        folder.makeFile(QStringLiteral("Rome.xmp"), "another program's");
        window.click("btnRename");
        QCOMPARE(window.status(), QStringLiteral("No Files Renamed · 1 failed (hover the marked lines)"));
        const QString failure = window.failureAt(0).value_or(QString());
        QVERIFY2(failure.startsWith(QStringLiteral("IMG_1.xmp could not be renamed to Rome.xmp: Another item "
                                                   "already has the name \"Rome.xmp\"")),
                 qPrintable(failure));
        QVERIFY2(failure.endsWith(QStringLiteral("; the files of its group were put back")), qPrintable(failure));
        QCOMPARE(folder.names(), files + names({"Rome.xmp"}));
        QCOMPARE(folder.content(QStringLiteral("Rome.xmp")), QByteArray("another program's"));
        QCOMPARE(folder.content(QStringLiteral("IMG_1.xmp")), QByteArray("IMG_1.xmp"));
        QVERIFY(!window.find<QToolButton>("btnUndoRename")->isEnabled());
    }

    // The main file's old name was taken after the pass: Undo renames no
    // file of the group back (the companions it took back go forward
    // again) and the status says why, also once the window was closed and
    // the history is read from the journals.
    void undoOfGroupWhoseMainNameIsTaken_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("while the window runs") << false;
        QTest::newRow("after a restart") << true;
    }

    void undoOfGroupWhoseMainNameIsTaken()
    {
        QFETCH(bool, restart);
        FolderFixture folder;
        folder.makeEntries(names({"Trip_1.CR2", "Trip_1.JPG", "Trip_1.xmp", "notes.txt"}));
        auto window = std::make_unique<Window>(folder.path());
        window->click("btnCompanions");
        window->type(names({"memo", "Rome_1"}));
        window->click("btnRename");
        QCOMPARE(window->status(), QStringLiteral("2 Files Renamed, with 2 companions"));
        folder.makeFile(QStringLiteral("Trip_1.JPG"), "a newcomer");
        if (restart) {
            window.reset();
            window = std::make_unique<Window>(folder.path());
        }
        QVERIFY(window->find<QToolButton>("btnUndoRename")->isEnabled());
        window->click("btnUndoRename");
        QCOMPARE(window->status(),
                 QStringLiteral("1 Files Renamed Back \u00b7 1 failed (Rome_1.JPG: Another item already has the name "
                                "\"Trip_1.JPG\"; so the files of its group already renamed back were renamed forward "
                                "again: Rome_1.CR2, Rome_1.xmp)"));
        QCOMPARE(folder.names(), names({"Rome_1.CR2", "Rome_1.JPG", "Rome_1.xmp", "Trip_1.JPG", "notes.txt"}));
        QCOMPARE(folder.content(QStringLiteral("Trip_1.JPG")), QByteArray("a newcomer"));
        QCOMPARE(folder.content(QStringLiteral("Rome_1.JPG")), QByteArray("Trip_1.JPG"));
        QCOMPARE(folder.content(QStringLiteral("Rome_1.CR2")), QByteArray("Trip_1.CR2"));
    }

    // The sidecar cannot follow and the RAW cannot go back: the photo is
    // put back, the RAW stays renamed. The line says so, no file counts as
    // renamed, and Undo offers the RAW alone and takes it back.
    void groupLeftSplit()
    {
        FolderFixture folder;
        const QStringList files = names({"IMG_1.CR2", "IMG_1.JPG", "IMG_1.xmp"});
        folder.makeEntries(files);
        Window window(folder.path());
        window.click("btnCompanions");
        FsOps ops = systemFsOps();
        ops.renameat2 = failingRenameat2;
        RenameSession *session = window.form.findChild<RenameSession *>();
        session->setFsOps(&ops);
        window.writeLine(0, QStringLiteral("Rome"));
        g_failingTargets = {"Rome.xmp", "IMG_1.CR2"};
        window.click("btnRename");
        g_failingTargets.clear();
        QCOMPARE(window.status(), QStringLiteral("No Files Renamed \u00b7 1 failed (hover the marked lines)"));
        const QString failure = window.failureAt(0).value_or(QString());
        QVERIFY2(failure.contains(QStringLiteral("; putting its group back failed: IMG_1.CR2 stays Rome.CR2 (")),
                 qPrintable(failure));
        QCOMPARE(folder.names(), names({"IMG_1.JPG", "IMG_1.xmp", "Rome.CR2"}));

        auto *undo = window.find<QToolButton>("btnUndoRename");
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo renaming 1 file  (Ctrl+Alt+Z)"));
        window.click("btnUndoRename");
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed Back"));
        QCOMPARE(folder.names(), files);
        QCOMPARE(folder.content(QStringLiteral("IMG_1.CR2")), QByteArray("IMG_1.CR2"));
        session->setFsOps(&systemFsOps());
    }

    // Off again, every file has its row; a typed name stays with the file it
    // was typed for, and comes back to its group's line.
    void toggleKeepsEdits()
    {
        FolderFixture folder;
        folder.makeEntries(kPhotos);
        Window window(folder.path());
        window.click("btnCompanions");
        window.writeLine(1, QStringLiteral("Rome_01"));
        window.click("btnCompanions");
        QVERIFY(!window.companions()->isChecked());
        QCOMPARE(window.listed(), kPhotos);
        QCOMPARE(window.lines(), names({"a", "IMG_0001", "Rome_01", "IMG_0001.JPG", "IMG_0001", "IMG_0002", "notes"}));
        QCOMPARE(window.pending(), QStringLiteral("1 to rename"));
        window.click("btnCompanions");
        QCOMPARE(window.lines(), names({"a", "Rome_01", "IMG_0002", "notes"}));
        QCOMPARE(folder.names(), onDisk(kPhotos));
    }

    // A file with a typed name of its own would be renamed with its group
    // and its name left behind: grouping is refused until it is dealt with.
    void toggleRefusedForTypedCompanion()
    {
        FolderFixture folder;
        folder.makeEntries(kPhotos);
        Window window(folder.path());
        window.writeLine(1, QStringLiteral("raw"));
        const auto error = ModalDialog::catchErrorBox(&window.form);
        window.click("btnCompanions");
        QCOMPARE(*error,
                 QStringLiteral("Companions are not grouped: a typed name belongs to a file that would go with a "
                                "photo or video of the same name (IMG_0001.CR2). Rename it, or put its name back, "
                                "first."));
        QVERIFY(!window.companions()->isChecked());
        QCOMPARE(window.listed(), kPhotos);
        QCOMPARE(window.lines().at(1), QStringLiteral("raw"));
    }

    // A file that comes from outside joins its group: grouped rows read the
    // folder again.
    void companionComesFromOutside()
    {
        FolderFixture folder;
        folder.makeEntries(names({"IMG_1.JPG", "IMG_2.JPG"}));
        Window window(folder.path());
        window.click("btnCompanions");
        QSignalSpy checked(window.folder(), &FolderModel::folderChecked);
        folder.makeFile(QStringLiteral("IMG_1.CR2"));
        QTRY_VERIFY(!checked.isEmpty());
        QCOMPARE(window.shown(), names({"IMG_1.JPG  + CR2", "IMG_2.JPG"}));
        QCOMPARE(window.lines(), names({"IMG_1", "IMG_2"}));
    }
};

QTEST_MAIN(TestCompanionWindow)
#include "tst_companionwindow.moc"
