// A group's files renamed together on disk, all or nothing: which rows a
// listing groups under the filter, and a group put back when one of its
// files cannot follow, or told where it stays when one cannot go back.
#include "FolderFixture.h"

#include "shell/FolderReader.h"
#include "shell/GroupRename.h"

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
            contents.dir.get(), name, target, companions(), expected,
            [this, &ops](const QString &to) { return renameItem(contents.dir.get(), main(), to, ops); }, ops);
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
            group.contents.dir.get(), name, QStringLiteral("Rome.JPG"), group.companions(),
            {QStringLiteral("Rome.CR2"), QStringLiteral("Rome.xmp")},
            [&](const QString &to) {
                if (++calls == 2) {
                    group.folder.makeFile(QStringLiteral("IMG_1.JPG"), "another");
                    return RenameOutcome{false, QStringLiteral("taken")};
                }
                return renameItem(group.contents.dir.get(), group.main(), to);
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
