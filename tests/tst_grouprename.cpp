// A group's files renamed together on disk, all or nothing: which rows a
// listing groups under the filter, and a group put back when one of its
// files cannot follow, or told where it stays when one cannot go back; the
// same for a group renamed back by Undo.
#include "FolderFixture.h"

#include "shell/FolderReader.h"
#include "shell/GroupRename.h"
#include "shell/RenameHistory.h"
#include "shell/SystemError.h"

#include <QTest>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

// A rename to this name fails as a disk would fail it.
QByteArray failingTarget;

int failingRenameat2(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags)
{
    if (!failingTarget.isEmpty() && failingTarget == newName) {
        errno = EIO;
        return -1;
    }
    return ::renameat2(oldDir, oldName, newDir, newName, flags);
}

int systemStatx(int dir, const char *name, int flags, unsigned mask, struct statx *st)
{
    return ::statx(dir, name, flags, mask, st);
}

const FsOps failingOps{failingRenameat2, ::renameat, ::linkat, ::unlinkat, ::fstatat, systemStatx};

// "main[companion,companion]" or "name" per row, then "| left: names".
QString rowsText(const GroupedRows &grouped, QStringList left)
{
    QStringList rows;
    for (std::size_t row = 0; row < grouped.rows.size(); ++row) {
        QString text = grouped.rows[row].name();
        QStringList companions;
        for (const FolderEntry &companion : grouped.companions[row])
            companions.append(companion.name());
        if (!companions.isEmpty())
            text += u'[' + companions.join(u',') + u']';
        rows.append(text);
    }
    left.sort();
    return rows.join(u' ') + QStringLiteral(" | left: ") + left.join(u' ');
}

struct Group
{
    FolderFixture folder;
    FolderContents contents;
    std::optional<GroupedRows> grouped;

    explicit Group(const QStringList &files)
    {
        folder.makeEntries(files);
        contents = readFolder(folder.path(), ListingKinds{}, {});
        QStringList left;
        grouped = groupedRows(contents.entries, {}, &left);
    }
    FolderEntry &main() { return grouped->rows.front(); }
    std::vector<FolderEntry> &companions() { return grouped->companions.front(); }
    GroupRenameOutcome rename(const QString &target, const QStringList &expected, const FsOps &ops = systemFsOps())
    {
        const QString name = main().name();
        return renameGroup(
            name, target, companions(), expected,
            [this, &ops](const QString &to) { return renameItem(main(), to, ops); }, ops);
    }
};

} // namespace

class TestGroupRename : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { failingTarget.clear(); }

    // A group is listed when any of its files passes the filter, and then
    // whole; the others are left out whole.
    void groupedUnderFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("rows");
        QTest::newRow("no filter") << ""
                                   << "b.xmp IMG_1.JPG[IMG_1.CR2,IMG_1.xmp] notes.txt | left: ";
        QTest::newRow("the raw passes") << "CR2"
                                        << "IMG_1.JPG[IMG_1.CR2,IMG_1.xmp] | left: b.xmp notes.txt";
        QTest::newRow("nothing of the group passes") << "notes"
                                                     << "notes.txt | left: IMG_1.CR2 IMG_1.JPG IMG_1.xmp b.xmp";
    }

    void groupedUnderFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, rows);
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_1.CR2"), QStringLiteral("IMG_1.xmp"),
                            QStringLiteral("b.xmp"), QStringLiteral("notes.txt"), QStringLiteral("sub.xmp/")});
        const FolderContents contents = readFolder(folder.path(), ListingKinds{false, true, false}, {});
        QStringList left;
        const std::optional<GroupedRows> grouped = groupedRows(
            contents.entries, [filter](const FolderEntry &entry) { return entry.name().contains(filter); }, &left);
        QVERIFY(grouped.has_value());
        QCOMPARE(rowsText(*grouped, left), rows);
    }

    void noGroupNoRows()
    {
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("a.JPG"), QStringLiteral("b.xmp")});
        QStringList left;
        QVERIFY(!groupedRows(readFolder(folder.path(), ListingKinds{}, {}).entries, {}, &left).has_value());
    }

    void renamesWholeGroup()
    {
        Group group({QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_1.CR2"), QStringLiteral("IMG_1.JPG.xmp")});
        const GroupRenameOutcome outcome =
            group.rename(QStringLiteral("Rome.JPG"), {QStringLiteral("Rome.CR2"), QStringLiteral("Rome.JPG.xmp")});
        QVERIFY2(outcome.outcome.renamed, qPrintable(outcome.outcome.error));
        QVERIFY(!outcome.leftSplit);
        QCOMPARE(outcome.companions.size(), 2u);
        QCOMPARE(outcome.companions[0].before, QByteArray("IMG_1.CR2"));
        QCOMPARE(outcome.companions[0].after, QByteArray("Rome.CR2"));
        QCOMPARE(group.folder.names(),
                 QStringList({QStringLiteral("Rome.CR2"), QStringLiteral("Rome.JPG"), QStringLiteral("Rome.JPG.xmp")}));
        // Each file keeps its own content: nothing was copied over another.
        QCOMPARE(group.folder.content(QStringLiteral("Rome.CR2")), QByteArray("IMG_1.CR2"));
    }

    // One file of the group cannot follow: the ones renamed go back, and the
    // outcome says which and why.
    void putBackWhenOneFails_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("error");
        QTest::newRow("the first companion") << "Rome.CR2"
                                             << "IMG_1.CR2 could not be renamed to Rome.CR2: ";
        QTest::newRow("the last companion") << "Rome.xmp"
                                            << "IMG_1.xmp could not be renamed to Rome.xmp: ";
    }

    void putBackWhenOneFails()
    {
        QFETCH(QString, failing);
        QFETCH(QString, error);
        const QStringList files{QStringLiteral("IMG_1.CR2"), QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_1.xmp")};
        Group group(files);
        failingTarget = failing.toUtf8();
        const GroupRenameOutcome outcome = group.rename(
            QStringLiteral("Rome.JPG"), {QStringLiteral("Rome.CR2"), QStringLiteral("Rome.xmp")}, failingOps);
        QVERIFY(!outcome.outcome.renamed);
        QVERIFY(!outcome.leftSplit);
        QVERIFY(outcome.companions.empty());
        QVERIFY2(outcome.outcome.error.startsWith(error), qPrintable(outcome.outcome.error));
        QVERIFY2(outcome.outcome.error.endsWith(QStringLiteral("; the files of its group were put back")),
                 qPrintable(outcome.outcome.error));
        QCOMPARE(group.folder.names(), files);
        QCOMPARE(group.main().name(), QStringLiteral("IMG_1.JPG"));
    }

    // The main file cannot go back (its old name was taken meanwhile): the
    // outcome tells where it stays, and the group counts as left split.
    void putBackFails()
    {
        Group group({QStringLiteral("IMG_1.CR2"), QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_1.xmp")});
        failingTarget = "Rome.xmp";
        const QString name = group.main().name();
        int calls = 0;
        const GroupRenameOutcome outcome = renameGroup(
            name, QStringLiteral("Rome.JPG"), group.companions(),
            {QStringLiteral("Rome.CR2"), QStringLiteral("Rome.xmp")},
            [&](const QString &to) {
                if (++calls == 2) {
                    group.folder.makeFile(QStringLiteral("IMG_1.JPG"), "another");
                    return RenameOutcome{false, QStringLiteral("taken")};
                }
                return renameItem(group.main(), to);
            },
            failingOps);
        QVERIFY(!outcome.outcome.renamed);
        QVERIFY(outcome.leftSplit);
        QVERIFY2(outcome.outcome.error.endsWith(
                     QStringLiteral("; putting its group back failed: IMG_1.JPG stays Rome.JPG (taken)")),
                 qPrintable(outcome.outcome.error));
        QCOMPARE(group.folder.names(),
                 QStringList({QStringLiteral("IMG_1.CR2"), QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_1.xmp"),
                              QStringLiteral("Rome.JPG")}));
        QCOMPARE(group.folder.content(QStringLiteral("IMG_1.JPG")), QByteArray("another"));
    }

    // Undo takes a group back whole or not at all: where one of its files
    // cannot go back, those already back go forward again (or are told
    // where they stay); a step on its own beside it goes back regardless,
    // and the undo never stops between the files of a group.
    void undoOfAGroup_data()
    {
        QTest::addColumn<QString>("taken");   // a name another program took after the pass
        QTest::addColumn<QString>("failing"); // a rename to it fails as a disk would
        QTest::addColumn<int>("undone");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<QString>("failure");
        const QString eio = systemError(EIO);
        QTest::newRow("whole group back")
            << ""
            << "" << 4 << QStringList{u"IMG_1.CR2"_qs, u"IMG_1.JPG"_qs, u"IMG_1.xmp"_qs, u"a.txt"_qs} << "";
        QTest::newRow("its main file's old name taken: the others go forward again")
            << "IMG_1.JPG"
            << "" << 1 << QStringList{u"IMG_1.JPG"_qs, u"Rome.CR2"_qs, u"Rome.JPG"_qs, u"Rome.xmp"_qs, u"a.txt"_qs}
            << "Rome.JPG: Another item already has the name \"IMG_1.JPG\"; so the files of its group already "
               "renamed back were renamed forward again: Rome.CR2, Rome.xmp";
        QTest::newRow("the first file cannot go back: nothing of the group moves")
            << ""
            << "IMG_1.xmp" << 1 << QStringList{u"Rome.CR2"_qs, u"Rome.JPG"_qs, u"Rome.xmp"_qs, u"a.txt"_qs}
            << QStringLiteral("Rome.xmp: %1; so the files of its group were left as they are").arg(eio);
        QTest::newRow("one cannot go forward again: the split is told")
            << "IMG_1.JPG"
            << "Rome.CR2" << 2
            << QStringList{u"IMG_1.CR2"_qs, u"IMG_1.JPG"_qs, u"Rome.JPG"_qs, u"Rome.xmp"_qs, u"a.txt"_qs}
            << QStringLiteral("Rome.JPG: Another item already has the name \"IMG_1.JPG\"; its group is left split: "
                              "Rome.CR2 stays IMG_1.CR2 (%1)")
                   .arg(eio);
    }

    void undoOfAGroup()
    {
        QFETCH(QString, taken);
        QFETCH(QString, failing);
        QFETCH(int, undone);
        QFETCH(QStringList, namesAfter);
        QFETCH(QString, failure);
        // As a pass left them: b.txt on its own, then a group.
        FolderFixture folder;
        folder.makeEntries({QStringLiteral("b.txt"), QStringLiteral("Rome.JPG"), QStringLiteral("Rome.CR2"),
                            QStringLiteral("Rome.xmp")});
        const FolderContents contents = readFolder(folder.path(), ListingKinds{}, {});
        const auto identity = [&contents](const char *name) {
            for (const FolderEntry &entry : contents.entries) {
                if (entry.rawName() == name)
                    return entry.identity();
            }
            return EntryIdentity{};
        };
        const auto step = [&identity](const char *before, const char *after, std::uint32_t origin,
                                      std::uint32_t companionOf = kNotCompanion) {
            RenameStep made{before, after, identity(after), origin};
            made.companionOf = companionOf;
            return made;
        };
        RenameHistory history;
        history.record(folder.path(), contents.dir.get(),
                       {step("a.txt", "b.txt", 0), step("IMG_1.JPG", "Rome.JPG", 1),
                        step("IMG_1.CR2", "Rome.CR2", 2, 1), step("IMG_1.xmp", "Rome.xmp", 3, 1)});
        if (!taken.isEmpty())
            folder.makeFile(taken, "another program's");
        failingTarget = failing.toUtf8();
        QList<int> asked;
        const UndoOutcome outcome = history.undoLast(
            folder.path(),
            [&asked](int handled) {
                asked.append(handled);
                return true;
            },
            failingOps);
        QCOMPARE(int(outcome.undone.size()), undone);
        QCOMPARE(outcome.failures, failure.isEmpty() ? QStringList() : QStringList{failure});
        QCOMPARE(folder.names(), namesAfter);
        QCOMPARE(asked, QList<int>({0, 3}));
        if (!taken.isEmpty())
            QCOMPARE(folder.content(taken), QByteArray("another program's"));
        // Each file keeps its own contents, whatever its name now.
        for (const QString &name : folder.names()) {
            if (name != taken)
                QCOMPARE(folder.content(name).split('.').last(), name.toUtf8().split('.').last());
        }
    }

    // The companions are not those the line was decided for: nothing moves.
    void groupChangedSinceDecided()
    {
        Group group({QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_1.CR2")});
        const GroupRenameOutcome outcome = group.rename(QStringLiteral("Rome.JPG"), {});
        QVERIFY(!outcome.outcome.renamed);
        QCOMPARE(group.folder.names(), QStringList({QStringLiteral("IMG_1.CR2"), QStringLiteral("IMG_1.JPG")}));
    }
};

QTEST_MAIN(TestGroupRename)
#include "tst_grouprename.moc"
