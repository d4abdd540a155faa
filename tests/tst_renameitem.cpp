// Reading a folder and renaming one item: nothing is ever replaced, moved
// out of its folder or lost, whatever name is asked for.
#include "FolderFixture.h"
#include "StampClock.h"

#include "shell/FolderReader.h"
#include "shell/ListedFolder.h"
#include "shell/RenameHistory.h"
#include "shell/RenameItem.h"

#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace {

std::uint64_t inodeOfName(const FolderFixture &folder, const QString &name)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(folder.path() + QLatin1Char('/') + name).constData(), &st) == 0 ? st.st_ino : 0;
}

FolderEntry *findEntry(FolderContents &contents, const QString &name)
{
    for (FolderEntry &entry : contents.entries) {
        if (entry.name() == name)
            return &entry;
    }
    return nullptr;
}

// A stand-in file system: without RENAME_NOREPLACE, case-insensitive, or
// failing one chosen rename, as a test asks. It is a drive the table of
// drives does not know, so the flag is tried first; the user agreed to
// risky renames there when riskAllowed says so.
namespace fake {

bool noReplaceFlag = true;
bool riskAllowed = false;
std::optional<DriveTraits> driveTraits; // the drive stood in for; else one the table does not know
int linkError = 0;                      // what every hard link fails with; 0: links work
int renameError = 0;                    // what renameat2 fails with; 0: it works
// Another program creates this name (holding "theirs") as the hard link is
// tried, just after a look at the name found it free.
QByteArray racerAtLink;
bool racerMakesFolder = false; // an empty folder instead, as a folder can be renamed over one
int flagRenames = 0;           // renameat2 calls
int plainRenames = 0;          // renameat calls
bool caseInsensitive = false;
QList<int> failRenameNumbers; // counted from 0 over every rename call
int renameCalls = 0;
QByteArray folder;
std::function<void()> beforeRename; // another program's move, just before the next rename
std::optional<std::int64_t> bornAt; // the birth time every look gives, in ns; 0: none kept
// What the file system tells of the item under a name, as another item there would.
std::function<void(const QByteArray &name, struct statx *st)> alterLook;

void reset(const QByteArray &path)
{
    noReplaceFlag = true;
    riskAllowed = false;
    driveTraits.reset();
    linkError = 0;
    renameError = 0;
    racerAtLink.clear();
    racerMakesFolder = false;
    flagRenames = 0;
    plainRenames = 0;
    caseInsensitive = false;
    failRenameNumbers.clear();
    renameCalls = 0;
    folder = path;
    beforeRename = {};
    bornAt.reset();
    alterLook = {};
}

// The name as stored, when the folder holds one that differs only in case.
QByteArray resolve(const char *name)
{
    const QByteArray wanted(name);
    if (!caseInsensitive)
        return wanted;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (QString::fromUtf8(entry->d_name).compare(QString::fromUtf8(wanted), Qt::CaseInsensitive) == 0) {
                const QByteArray found(entry->d_name);
                ::closedir(dir);
                return found;
            }
        }
        ::closedir(dir);
    }
    return wanted;
}

// Set once the racer made its file: the next look at it still finds the
// name free, as a look made a moment before would have.
QByteArray lookMissesOnce;

int fstatat(int dir, const char *name, struct stat *st, int flags)
{
    if (!lookMissesOnce.isEmpty() && lookMissesOnce == name) {
        lookMissesOnce.clear();
        errno = ENOENT;
        return -1;
    }
    return ::fstatat(dir, resolve(name).constData(), st, flags);
}

int statx(int dir, const char *name, int flags, unsigned mask, struct statx *st)
{
    const int result = ::statx(dir, resolve(name).constData(), flags, mask, st);
    if (result == 0 && bornAt) {
        st->stx_mask = (st->stx_mask & ~unsigned(STATX_BTIME)) | (*bornAt != 0 ? unsigned(STATX_BTIME) : 0U);
        st->stx_btime = {*bornAt / 1000000000, static_cast<std::uint32_t>(*bornAt % 1000000000), 0};
    }
    if (result == 0 && alterLook)
        alterLook(QByteArray(name), st);
    return result;
}

void raceNow(int dir);

int renameat2(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags)
{
    ++flagRenames;
    if (!noReplaceFlag)
        raceNow(newDir);
    if (renameError != 0) {
        errno = renameError;
        return -1;
    }
    if (beforeRename)
        std::exchange(beforeRename, {})();
    if (failRenameNumbers.contains(renameCalls++)) {
        errno = EIO;
        return -1;
    }
    if (!noReplaceFlag && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    struct stat st
    {
    };
    if ((flags & RENAME_NOREPLACE) != 0 && fake::fstatat(newDir, newName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat2(oldDir, resolve(oldName).constData(), newDir, newName, flags & ~RENAME_NOREPLACE);
}

int renameat(int oldDir, const char *oldName, int newDir, const char *newName)
{
    ++plainRenames;
    if (failRenameNumbers.contains(renameCalls++)) {
        errno = EIO;
        return -1;
    }
    return ::renameat(oldDir, resolve(oldName).constData(), newDir, newName);
}

void raceNow(int dir)
{
    if (racerAtLink.isEmpty())
        return;
    if (racerMakesFolder) {
        ::mkdirat(dir, racerAtLink.constData(), 0755);
        lookMissesOnce = std::exchange(racerAtLink, {});
        return;
    }
    const int fd = ::openat(dir, racerAtLink.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, "theirs", 6);
        ::close(fd);
    }
    lookMissesOnce = std::exchange(racerAtLink, {});
}

int linkat(int oldDir, const char *oldName, int newDir, const char *newName, int flags)
{
    raceNow(newDir);
    if (linkError != 0) {
        errno = linkError;
        return -1;
    }
    struct stat st
    {
    };
    if (fake::fstatat(newDir, newName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::linkat(oldDir, resolve(oldName).constData(), newDir, newName, flags);
}

int unlinkat(int dir, const char *name, int flags)
{
    return ::unlinkat(dir, name, flags);
}

DriveTraits drive(int /*dirFd*/)
{
    return driveTraits.value_or(driveTraitsFor(0, {}));
}

bool mayRisk(int /*dirFd*/)
{
    return riskAllowed;
}

FsOps makeOps()
{
    FsOps made{renameat2, renameat, linkat, unlinkat, fstatat, statx};
    made.driveOf = drive;
    made.mayRisk = mayRisk;
    return made;
}
const FsOps ops = makeOps();

} // namespace fake

} // namespace

class TestRenameItem : public QObject
{
    Q_OBJECT

private slots:
    void readFolder()
    {
        FolderFixture folder;
        for (const char *name : {"b10.txt", "B9.txt", "a.txt", ".profile"})
            folder.makeFile(QByteArray(name));
        folder.makeFolder(QStringLiteral("z folder"));
        folder.makeFolder(QStringLiteral("A folder"));
        folder.makeLink(QStringLiteral("link to folder"), QStringLiteral("z folder"));
        folder.makeLink(QStringLiteral("dangling"), QStringLiteral("nowhere"));

        const FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        QVERIFY(contents.error.isEmpty());
        QStringList listed;
        for (const FolderEntry &entry : contents.entries)
            listed.append(entry.name() + (entry.isFolder() ? QStringLiteral("/") : QString()));
        QCOMPARE(listed,
                 QStringList({QStringLiteral("A folder/"), QStringLiteral("link to folder/"),
                              QStringLiteral("z folder/"), QStringLiteral("a.txt"), QStringLiteral("B9.txt"),
                              QStringLiteral("b10.txt"), QStringLiteral("dangling")}));

        const FolderContents withHidden = ::readFolder(folder.path(), ListingKinds{true, true, true}, {});
        QCOMPARE(withHidden.entries.size(), contents.entries.size() + 1);
        const FolderContents filesOnly =
            ::readFolder(folder.path(), ListingKinds{false, true, false},
                         [](const FolderEntry &entry) { return entry.name() != QStringLiteral("a.txt"); });
        QCOMPARE(filesOnly.entries.size(), std::size_t{3});
    }

    // Every entry knows the folder it was listed in: readings of one folder
    // held at once give it one id, another folder another, and a rename
    // goes to the entry's own folder, never to another that holds the same
    // name.
    void renamesInItsOwnFolder()
    {
        FolderFixture first;
        FolderFixture second;
        first.makeFile(QStringLiteral("a.txt"), "first");
        second.makeFile(QStringLiteral("a.txt"), "second");
        const FolderContents one = ::readFolder(first.path(), ListingKinds{}, {});
        const FolderContents again = ::readFolder(first.path(), ListingKinds{}, {});
        const FolderContents other = ::readFolder(second.path(), ListingKinds{}, {});
        QCOMPARE(one.entries.front().folderId(), one.folder->id());
        QCOMPARE(again.folder->id(), one.folder->id());
        QVERIFY(other.folder->id() != one.folder->id());
        QCOMPARE(other.entries.front().folderId(), other.folder->id());

        FolderEntry entry = other.entries.front();
        QVERIFY(renameItem(entry, QStringLiteral("b.txt")).renamed);
        QCOMPARE(first.names(), QStringList{QStringLiteral("a.txt")});
        QCOMPARE(second.names(), QStringList{QStringLiteral("b.txt")});
        QCOMPARE(second.content(QStringLiteral("b.txt")), QByteArray("second"));
    }

    // An entry whose folder no reading holds any more is renamed nowhere:
    // a folder read again after that is another to it.
    void folderLetGo()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "a");
        FolderEntry entry = ::readFolder(folder.path(), ListingKinds{}, {}).entries.front();
        const QString reason = QStringLiteral("The folder of this item is no longer listed; read it again to rename "
                                              "the item");
        RenameOutcome outcome = renameItem(entry, QStringLiteral("b.txt"));
        QVERIFY(!outcome.renamed);
        QCOMPARE(outcome.error, reason);
        const FolderContents now = ::readFolder(folder.path(), ListingKinds{}, {});
        QVERIFY(now.folder->id() != entry.folderId());
        outcome = renameItem(entry, QStringLiteral("b.txt"));
        QCOMPARE(outcome.error, reason);
        QCOMPARE(folder.names(), QStringList{QStringLiteral("a.txt")});
    }

    void readMissingFolder()
    {
        const FolderContents contents = ::readFolder(QStringLiteral("/no/such/folder"), ListingKinds{}, {});
        QVERIFY(!contents.error.isEmpty());
        QVERIFY(contents.entries.empty());
    }

    // Names that cannot stand as one line of the sheet are listed but
    // cannot be renamed, whatever is asked.
    void unrenamableNames_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::newRow("invalid utf-8") << QByteArray("caf\xe9.txt");
        QTest::newRow("newline") << QByteArray("two\nlines.txt");
        QTest::newRow("carriage return") << QByteArray("a\rb.txt");
        QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8"
                                                      "b.txt");
        QTest::newRow("paragraph separator") << QByteArray("a\xe2\x80\xa9"
                                                           "b.txt");
    }

    void unrenamableNames()
    {
        QFETCH(QByteArray, raw);
        FolderFixture folder;
        folder.makeFile(raw, "keep");
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        QCOMPARE(contents.entries.size(), std::size_t{1});
        FolderEntry &entry = contents.entries.front();
        QVERIFY(!entry.isRenamable());
        QVERIFY(!entry.name().isEmpty());
        QVERIFY(!renameItem(entry, QStringLiteral("x.txt")).renamed);
        QCOMPARE(folder.rawNames(), std::vector<QByteArray>{raw});
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("into a subfolder") << "sub/a.txt";
        QTest::newRow("out of the folder") << "../a.txt";
        QTest::newRow("newline") << "a\nb.txt";
        QTest::newRow("line separator") << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b");
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("256 bytes") << QString(256, u'n');
    }

    void refusedNames()
    {
        QFETCH(QString, name);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "keep");
        folder.makeFolder(QStringLiteral("sub"));
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        const RenameOutcome outcome = renameItem(*findEntry(contents, QStringLiteral("a.txt")), name);
        QVERIFY(!outcome.renamed);
        QVERIFY(!outcome.error.isEmpty());
        QCOMPARE(folder.names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("sub")}));
        QVERIFY(QDir(folder.path() + QStringLiteral("/sub")).isEmpty());
        QCOMPARE(folder.content(QStringLiteral("a.txt")), QByteArray("keep"));
    }

    // An existing item is never replaced: not with the system's no-replace
    // rename, and not in the fallback for file systems without it.
    void neverReplaces_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("noReplaceFlag");
        for (bool flag : {true, false}) {
            const char *how = flag ? "no-replace" : "fallback";
            QTest::addRow("%s: file", how) << "file" << flag;
            QTest::addRow("%s: empty folder", how) << "folder" << flag;
            QTest::addRow("%s: dangling link", how) << "link" << flag;
        }
    }

    void neverReplaces()
    {
        QFETCH(QString, existing);
        QFETCH(bool, noReplaceFlag);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "mine");
        if (existing == QStringLiteral("file"))
            folder.makeFile(QStringLiteral("b.txt"), "theirs");
        else if (existing == QStringLiteral("folder"))
            folder.makeFolder(QStringLiteral("b.txt"));
        else
            folder.makeLink(QStringLiteral("b.txt"), QStringLiteral("nowhere"));
        fake::reset(folder.rawPath());
        fake::noReplaceFlag = noReplaceFlag;

        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = *findEntry(contents, QStringLiteral("a.txt"));
        QVERIFY(!renameItem(entry, QStringLiteral("b.txt"), fake::ops).renamed);
        QCOMPARE(entry.name(), QStringLiteral("a.txt"));
        QCOMPARE(folder.names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        QCOMPARE(folder.content(QStringLiteral("a.txt")), QByteArray("mine"));
        if (existing == QStringLiteral("file"))
            QCOMPARE(folder.content(QStringLiteral("b.txt")), QByteArray("theirs"));
    }

    // Where the drive refuses the no-replace rename and no hard link can be
    // made, a look at the new name and a plain rename would replace what
    // another program creates there in between: that step is never taken
    // without the user's say, and the rename says why it was not made.
    void noGuardedStepNeverReplaces_data()
    {
        QTest::addColumn<bool>("folderItem");
        QTest::addColumn<int>("linkError");
        QTest::newRow("file, link refused (another account's, EACCES)") << false << EACCES;
        QTest::newRow("file, link refused (EPERM)") << false << EPERM;
        QTest::newRow("file, a drive without links (ENOTSUP)") << false << ENOTSUP;
        QTest::newRow("folder: no link to make") << true << 0;
    }

    void noGuardedStepNeverReplaces()
    {
        QFETCH(bool, folderItem);
        QFETCH(int, linkError);
        FolderFixture folder;
        if (folderItem) {
            folder.makeFolder(QStringLiteral("a"));
            folder.makeFile(QStringLiteral("a/inside.txt"), "mine");
        } else {
            folder.makeFile(QStringLiteral("a"), "mine");
        }
        fake::reset(folder.rawPath());
        fake::noReplaceFlag = false;
        fake::linkError = linkError;
        fake::racerAtLink = "b";
        fake::racerMakesFolder = folderItem;

        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = *findEntry(contents, QStringLiteral("a"));
        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b"), fake::ops);
        QVERIFY(!outcome.renamed);
        QVERIFY2(outcome.error.contains(QStringLiteral("no step renames it without a risk")),
                 qPrintable(outcome.error));
        QCOMPARE(fake::plainRenames, 0);
        QCOMPARE(entry.name(), QStringLiteral("a"));
        QCOMPARE(folder.names(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        if (folderItem) {
            QCOMPARE(folder.content(QStringLiteral("a/inside.txt")), QByteArray("mine"));
        } else {
            QCOMPARE(folder.content(QStringLiteral("a")), QByteArray("mine"));
            QCOMPARE(folder.content(QStringLiteral("b")), QByteArray("theirs"));
        }
    }

    // Once the user agreed to the risk on the drive, the item is renamed
    // by a look and a plain rename; a name taken before the look is still
    // never replaced.
    void riskAgreedToStillLooks_data()
    {
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("free name: renamed") << false;
        QTest::newRow("taken name: refused") << true;
    }

    void riskAgreedToStillLooks()
    {
        QFETCH(bool, nameTaken);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a"), "mine");
        if (nameTaken)
            folder.makeFile(QStringLiteral("b"), "theirs");
        fake::reset(folder.rawPath());
        fake::noReplaceFlag = false;
        fake::linkError = EACCES;
        fake::riskAllowed = true;

        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = *findEntry(contents, QStringLiteral("a"));
        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b"), fake::ops);
        QCOMPARE(outcome.renamed, !nameTaken);
        if (nameTaken) {
            QCOMPARE(outcome.error, QStringLiteral("Another item already has the name \"b\""));
            QCOMPARE(folder.content(QStringLiteral("b")), QByteArray("theirs"));
            QCOMPARE(fake::plainRenames, 0);
        } else {
            QCOMPARE(folder.names(), QStringList{QStringLiteral("b")});
            QCOMPARE(folder.content(QStringLiteral("b")), QByteArray("mine"));
        }
    }

    // A drive whose no-replace rename is refused or not to be trusted is
    // never asked for it: sshfs renames by a hard link; GVfs, which takes
    // the flag but checks and then renames, and has no links, renames only
    // with the user's say.
    void untrustedFlagNeverUsed_data()
    {
        QTest::addColumn<QByteArray>("subtype");
        QTest::addColumn<int>("linkError");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("sshfs: by a hard link") << QByteArray("sshfs") << 0 << true;
        QTest::newRow("GVfs: no step without the risk") << QByteArray("gvfsd-fuse") << EPERM << false;
        QTest::newRow("unknown FUSE: by a hard link") << QByteArray() << 0 << true;
    }

    void untrustedFlagNeverUsed()
    {
        QFETCH(QByteArray, subtype);
        QFETCH(int, linkError);
        QFETCH(bool, renamed);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a"), "mine");
        fake::reset(folder.rawPath());
        fake::driveTraits = driveTraitsFor(0x65735546, subtype);
        fake::linkError = linkError;

        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = *findEntry(contents, QStringLiteral("a"));
        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b"), fake::ops);
        QCOMPARE(outcome.renamed, renamed);
        QCOMPARE(fake::flagRenames, 0);
        QCOMPARE(fake::plainRenames, 0);
        QCOMPARE(folder.names(), QStringList{renamed ? QStringLiteral("b") : QStringLiteral("a")});
    }

    // A refusal says the drive's own reason rather than the system's bare words.
    void refusalSaysWhy_data()
    {
        QTest::addColumn<long>("type");
        QTest::addColumn<QByteArray>("subtype");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("said");
        QTest::newRow("SMB refuses ':'") << 0xFE534D42L << QByteArray() << EINVAL << "a:b"
                                         << "The drive (SMB) refused the name: this drive refuses ':' in a name";
        QTest::newRow("sshfs to a Windows server refuses '?'")
            << 0x65735546L << QByteArray("sshfs") << EINVAL << "why?"
            << "The drive (sshfs) refused the name: this drive refuses '?' in a name";
        QTest::newRow("refused for no rule known") << 0x65735546L << QByteArray("sshfs") << EINVAL << "plain"
                                                   << "The drive (sshfs) refused the name \"plain\" (Invalid argument)";
        QTest::newRow("the server's permission")
            << 0xFE534D42L << QByteArray() << EACCES << "b"
            << "The server behind this drive (SMB) did not allow it (Permission denied): the folder or the item "
               "may belong to another account there";
    }

    void refusalSaysWhy()
    {
        QFETCH(long, type);
        QFETCH(QByteArray, subtype);
        QFETCH(int, error);
        QFETCH(QString, newName);
        QFETCH(QString, said);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a"), "mine");
        fake::reset(folder.rawPath());
        fake::driveTraits = driveTraitsFor(type, subtype);
        fake::renameError = error;
        fake::linkError = error;

        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = *findEntry(contents, QStringLiteral("a"));
        const RenameOutcome outcome = renameItem(entry, newName, fake::ops);
        QVERIFY(!outcome.renamed);
        QCOMPARE(outcome.error, said);
        QCOMPARE(folder.names(), QStringList{QStringLiteral("a")});
    }

    void renames_data()
    {
        QTest::addColumn<bool>("noReplaceFlag");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("folderItem");
        QTest::addColumn<bool>("riskAllowed");
        QTest::newRow("file") << true << false << "a.txt"
                              << "b.txt" << false << false;
        QTest::newRow("folder") << true << false << "photos.2020"
                                << "photos 2021" << true << false;
        QTest::newRow("case only") << true << false << "photo.jpg"
                                   << "Photo.jpg" << false << false;
        QTest::newRow("case only, case-insensitive") << true << true << "photo.jpg"
                                                     << "Photo.jpg" << false << false;
        QTest::newRow("fallback: file by link") << false << false << "a.txt"
                                                << "b.txt" << false << false;
        // A folder has no hard link: renamed by a look and a plain rename,
        // only once the user agreed to the risk.
        QTest::newRow("fallback: folder, the risk agreed to") << false << false << "photos.2020"
                                                              << "photos 2021" << true << true;
        QTest::newRow("fallback: case only, case-insensitive") << false << true << "photo.jpg"
                                                               << "Photo.jpg" << false << false;
        QTest::newRow("non-ascii") << true << false << "a.txt" << QString::fromUtf8("Αθήνα 東京.txt") << false << false;
    }

    void renames()
    {
        QFETCH(bool, noReplaceFlag);
        QFETCH(bool, caseInsensitive);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, folderItem);
        QFETCH(bool, riskAllowed);
        FolderFixture folder;
        if (folderItem)
            folder.makeFolder(from);
        else
            folder.makeFile(from, "data");
        fake::reset(folder.rawPath());
        fake::noReplaceFlag = noReplaceFlag;
        fake::caseInsensitive = caseInsensitive;
        fake::riskAllowed = riskAllowed;

        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = contents.entries.front();
        const RenameOutcome outcome = renameItem(entry, to, fake::ops);
        QVERIFY2(outcome.renamed, qPrintable(outcome.error));
        QCOMPARE(entry.name(), to);
        QCOMPARE(folder.names(), QStringList{to});
        if (!folderItem)
            QCOMPARE(folder.content(to), QByteArray("data"));
    }

    // A case-only change goes through a temporary name; when the second
    // step fails, the item gets its old name back.
    void caseChangeUndone()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("photo.jpg"), "data");
        fake::reset(folder.rawPath());
        fake::caseInsensitive = true;
        fake::failRenameNumbers = {2}; // direct try, to temporary, then on: fail the last step

        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = contents.entries.front();
        QVERIFY(!renameItem(entry, QStringLiteral("Photo.jpg"), fake::ops).renamed);
        QCOMPARE(entry.name(), QStringLiteral("photo.jpg"));
        QCOMPARE(folder.names(), QStringList{QStringLiteral("photo.jpg")});
        QCOMPARE(folder.content(QStringLiteral("photo.jpg")), QByteArray("data"));
    }

    // A case-only change must not take the name of another item that
    // differs in case on a case-sensitive file system.
    void caseChangeOntoOtherItem()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("photo.jpg"), "mine");
        folder.makeFile(QStringLiteral("Photo.jpg"), "theirs");
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = *findEntry(contents, QStringLiteral("photo.jpg"));
        QVERIFY(!renameItem(entry, QStringLiteral("Photo.jpg")).renamed);
        QCOMPARE(folder.content(QStringLiteral("photo.jpg")), QByteArray("mine"));
        QCOMPARE(folder.content(QStringLiteral("Photo.jpg")), QByteArray("theirs"));
    }

    // The item is renamed only while its name still stands for the item
    // that was listed.
    void itemReplacedSinceListing()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "listed");
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        if (contents.entries.front().inode() == 0)
            QSKIP("This file system gives no stable inode numbers");
        folder.makeFile(QStringLiteral("new.txt"), "newcomer");
        QVERIFY(QDir(folder.path()).remove(QStringLiteral("a.txt")));
        QVERIFY(QDir(folder.path()).rename(QStringLiteral("new.txt"), QStringLiteral("a.txt")));

        QVERIFY(!renameItem(contents.entries.front(), QStringLiteral("b.txt")).renamed);
        QCOMPARE(folder.names(), QStringList{QStringLiteral("a.txt")});
    }

    // A case-only change whose second step and way back both fail leaves
    // the item under the temporary name: the outcome and the entry say so,
    // and that name is not hidden.
    void caseChangeStranded()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("photo.jpg"), "data");
        fake::reset(folder.rawPath());
        fake::caseInsensitive = true;
        fake::failRenameNumbers = {2, 3}; // direct try, to temporary, on (fails), back (fails)

        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = contents.entries.front();
        const RenameOutcome outcome = renameItem(entry, QStringLiteral("Photo.jpg"), fake::ops);
        QVERIFY(!outcome.renamed);
        QVERIFY(!outcome.strandedAs.isEmpty());
        QVERIFY(!outcome.strandedAs.startsWith(u'.'));
        QVERIFY2(outcome.error.contains(outcome.strandedAs), qPrintable(outcome.error));
        QCOMPARE(entry.name(), outcome.strandedAs);
        QCOMPARE(folder.names(), QStringList{outcome.strandedAs});
        QCOMPARE(folder.content(outcome.strandedAs), QByteArray("data"));
        // It keeps its extension there: the line left as typed gives it the right one.
        QCOMPARE(entry.nameExtension(), QStringLiteral(".jpg"));
        fake::failRenameNumbers.clear();
        QVERIFY(renameItem(entry, QStringLiteral("Photo") + entry.nameExtension(), fake::ops).renamed);
        QCOMPARE(folder.names(), QStringList{QStringLiteral("Photo.jpg")});
    }

    // Where the listing gives no inode numbers, or numbers that lstat does
    // not share (FUSE, overlays), the entry is known by what lstat said at
    // load. A file system that renumbers an unchanged item does not make it
    // a stranger where its change time (which no program sets) still agrees;
    // a modification time alone, which a copy keeps, proves nothing. The
    // rows stand in for what the reader records.
    void identity_data()
    {
        QTest::addColumn<int>("inodeShift");    // added to the real inode number
        QTest::addColumn<int>("modifiedShift"); // added to the real modification time; -1: none recorded
        QTest::addColumn<int>("changedShift");  // added to the real change time; -1: none recorded
        QTest::addColumn<bool>("byName");       // no inode recorded at all
        QTest::addColumn<QString>("reason");    // empty: renamed
        const QString changed = QStringLiteral("The item has changed since the folder was read");
        const QString renumbered = QStringLiteral("The file system now gives the item another number, and nothing "
                                                  "else tells it from a replacement; read the folder again to "
                                                  "rename it");
        QTest::newRow("same inode") << 0 << -1 << -1 << false << QString();
        QTest::newRow("known by name alone") << 0 << -1 << -1 << true << QString();
        QTest::newRow("listing inode differs: another item") << 5 << -1 << -1 << false << changed;
        QTest::newRow("made-up inode renumbered, both times agree") << 5 << 0 << 0 << false << QString();
        QTest::newRow("made-up inode renumbered, only the modification time agrees")
            << 5 << 0 << -1 << false << renumbered;
        QTest::newRow("made-up inode renumbered, changed since") << 5 << 0 << 1 << false << renumbered;
        QTest::newRow("made-up inode kept") << 0 << 1 << -1 << false << QString();
        QTest::newRow("made-up inode kept, status changed since: a replacement behind the mount")
            << 0 << 0 << 1 << false << changed;
    }

    void identity()
    {
        QFETCH(int, inodeShift);
        QFETCH(int, modifiedShift);
        QFETCH(int, changedShift);
        QFETCH(bool, byName);
        QFETCH(QString, reason);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "data");
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        // A modification time set back, as a copy that keeps it has: the
        // change time stays apart from it.
        const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
        QCOMPARE(::utimensat(contents.dir.get(), "a.txt", times, AT_SYMLINK_NOFOLLOW), 0);
        struct stat st
        {
        };
        QCOMPARE(::fstatat(contents.dir.get(), "a.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
        EntryIdentity identity;
        if (!byName) {
            identity.inode = st.st_ino + static_cast<unsigned>(inodeShift);
            identity.modifiedNs = modifiedShift < 0 ? 0 : modifiedNs(st) + modifiedShift;
            identity.changedNs = changedShift < 0 ? 0 : changedNs(st) + changedShift;
        }
        FolderEntry entry(QByteArray("a.txt"), QStringLiteral("a.txt"), false, RenameBlock::None, identity,
                          contents.folder->id());
        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b.txt"));
        QCOMPARE(outcome.error, reason);
        QCOMPARE(outcome.renamed, reason.isEmpty());
        QCOMPARE(folder.names(), QStringList{reason.isEmpty() ? QStringLiteral("b.txt") : QStringLiteral("a.txt")});
    }

    // ext4 hands a deleted file's inode number straight to the next new
    // file: a newcomer under the listed name with the listed number is
    // still another item, for a rename and for an undo alike.
    void reusedInodeNumber_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::newRow("rename") << false;
        QTest::newRow("undo") << true;
    }

    void reusedInodeNumber()
    {
        QFETCH(bool, undo);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("b.txt"), "listed");
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = contents.entries.front();
        if (entry.identity().listedNs == 0)
            QSKIP("The test folder's file system gives no birth times from this clock (ext4, xfs, btrfs, tmpfs do)");
        // Birth times tell apart what is born in a later clock tick of the
        // file system than the reading.
        QTest::qWait(20);
        RenameHistory history;
        QString listedName = QStringLiteral("b.txt");
        if (undo) {
            QVERIFY(renameItem(entry, QStringLiteral("x.txt")).renamed);
            history.record(folder.path(), contents.dir.get(), {{"b.txt", "x.txt", entry.identity()}});
            listedName = QStringLiteral("x.txt");
        }
        const std::uint64_t number = inodeOfName(folder, listedName);
        QVERIFY(QDir(folder.path()).remove(listedName));
        folder.makeFile(listedName, "SOMETHING ELSE");
        if (inodeOfName(folder, listedName) != number)
            QSKIP("The newcomer got another inode number here: no number was reused");

        QString error;
        if (undo) {
            const UndoOutcome outcome = history.undoLast(folder.path());
            QVERIFY(outcome.undone.empty());
            QCOMPARE(outcome.failures.size(), 1);
            error = outcome.failures.front();
        } else {
            const RenameOutcome outcome = renameItem(entry, QStringLiteral("a-renamed.txt"));
            QVERIFY(!outcome.renamed);
            error = outcome.error;
        }
        QVERIFY2(error.endsWith(QStringLiteral("The item has changed since the folder was read")), qPrintable(error));
        QCOMPARE(folder.names(), QStringList{listedName});
        QCOMPARE(folder.content(listedName), QByteArray("SOMETHING ELSE"));
    }

    // The birth time against the moment the folder was read: an item born
    // since is another item whatever its number; a birth time ahead of the
    // clock (made while the clock ran ahead) tells nothing, nor does a file
    // system that keeps none.
    void birthTime_data()
    {
        QTest::addColumn<qint64>("bornFromReading"); // ns after the reading began
        QTest::addColumn<bool>("noBirthTime");
        QTest::addColumn<bool>("renamed");
        constexpr qint64 second = 1000000000;
        QTest::newRow("born before the reading") << -second << false << true;
        QTest::newRow("born as the reading began") << qint64(0) << false << false;
        QTest::newRow("born since the reading") << second << false << false;
        QTest::newRow("born ahead of the clock") << 3600 * second << false << true;
        QTest::newRow("no birth time kept") << second << true << true;
    }

    void birthTime()
    {
        QFETCH(qint64, bornFromReading);
        QFETCH(bool, noBirthTime);
        QFETCH(bool, renamed);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "data");
        fake::reset(folder.rawPath());
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        // As a listing on ext4 would know it, read a few seconds ago.
        const std::int64_t listedNs = clockNowNs() - 5 * std::int64_t{1000000000};
        FolderEntry entry(QByteArray("a.txt"), QStringLiteral("a.txt"), false, RenameBlock::None,
                          {inodeOfName(folder, QStringLiteral("a.txt")), 0, 0, listedNs}, contents.folder->id());
        fake::bornAt = noBirthTime ? 0 : listedNs + bornFromReading;

        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b.txt"), fake::ops);
        QCOMPARE(outcome.renamed, renamed);
        if (!renamed)
            QCOMPARE(outcome.error, QStringLiteral("The item has changed since the folder was read"));
    }

    // Birth times are stamped from the coarse clock, up to a tick behind the
    // fine one: a newcomer made right after the reading, in the same tick,
    // carries a time from before the reading began by the fine clock, while
    // an item made just before the reading carries the same tick's time.
    // Neither may be taken for the other, all within one tick.
    void withinOneTick_data()
    {
        QTest::addColumn<bool>("newcomer"); // else the listed item made just before the reading
        QTest::addColumn<bool>("renamed");
        QTest::newRow("made just before the reading: the listed item") << false << true;
        QTest::newRow("made just after the reading: a newcomer") << true << false;
    }

    void withinOneTick()
    {
        QFETCH(bool, newcomer);
        QFETCH(bool, renamed);
        FolderFixture folder;
        fake::reset(folder.rawPath());
        atTickStart();
        folder.makeFile(QStringLiteral("a.txt"), "data");
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        FolderEntry &entry = contents.entries.front();
        if (entry.identity().listedNs == 0)
            QSKIP("The test folder's file system gives no birth times from this clock (ext4, xfs, btrfs, tmpfs do)");
        // The time a newcomer made now gets, under the listed number.
        if (newcomer)
            fake::bornAt = stampClockNowNs();

        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b.txt"), fake::ops);
        QCOMPARE(outcome.renamed, renamed);
        QCOMPARE(outcome.error, renamed ? QString() : QStringLiteral("The item has changed since the folder was read"));
    }

    // The same on the disk: a file made right after a reading, within its
    // tick, is born since the reading, on ext4 (the temporary folder) and
    // on tmpfs alike.
    void newcomerBornSinceReading_data()
    {
        QTest::addColumn<QString>("base"); // empty: the temporary folder
        QTest::newRow("temporary folder") << QString();
        QTest::newRow("tmpfs") << QStringLiteral("/dev/shm");
    }

    void newcomerBornSinceReading()
    {
        QFETCH(QString, base);
        QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/quillet-XXXXXX")
                                         : base + QStringLiteral("/quillet-XXXXXX"));
        if (!dir.isValid())
            QSKIP("No folder can be made there");
        QFile listed(dir.filePath(QStringLiteral("a.txt")));
        QVERIFY(listed.open(QIODevice::WriteOnly));
        listed.close();
        atTickStart();
        FolderContents contents = ::readFolder(dir.path(), ListingKinds{}, {});
        const std::int64_t listedNs = contents.entries.front().identity().listedNs;
        if (listedNs == 0)
            QSKIP("This file system gives no birth times from this clock");
        QFile newcomer(dir.filePath(QStringLiteral("b.txt")));
        QVERIFY(newcomer.open(QIODevice::WriteOnly));
        newcomer.close();
        QVERIFY(itemBornSince(contents.dir.get(), "b.txt", listedNs));
        QVERIFY(!itemBornSince(contents.dir.get(), "a.txt", listedNs));
    }

    // The user's steps on ext4: the folder read, then at once the file
    // deleted and another made under its name, which gets the freed number,
    // then the rename asked for. The newcomer keeps its name.
    void newcomerWithReusedNumberWithinOneTick()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            FolderFixture folder;
            folder.makeFile(QStringLiteral("a.txt"), "listed");
            atTickStart();
            FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
            FolderEntry &entry = contents.entries.front();
            if (entry.identity().listedNs == 0)
                QSKIP("The test folder's file system gives no birth times from this clock");
            QVERIFY(QDir(folder.path()).remove(QStringLiteral("a.txt")));
            folder.makeFile(QStringLiteral("a.txt"), "OTHER");
            if (inodeOfName(folder, QStringLiteral("a.txt")) != entry.identity().inode)
                continue;
            const RenameOutcome outcome = renameItem(entry, QStringLiteral("a-renamed.txt"));
            QCOMPARE(outcome.error, QStringLiteral("The item has changed since the folder was read"));
            QCOMPARE(folder.names(), QStringList{QStringLiteral("a.txt")});
            QCOMPARE(folder.content(QStringLiteral("a.txt")), QByteArray("OTHER"));
            return;
        }
        QSKIP("The newcomer never got the freed inode number here");
    }

    // Another program puts a replacement under the name between the look
    // at the item and its rename: the look after the rename finds it, and
    // it goes back to its name. Deleted, the listed item may hand its
    // number to the replacement; the birth time still tells them apart.
    void replacedJustBeforeRename_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("moved aside") << false;
        QTest::newRow("deleted") << true;
    }

    void replacedJustBeforeRename()
    {
        QFETCH(bool, deleted);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "listed");
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        if (deleted && contents.entries.front().identity().listedNs == 0)
            QSKIP("The test folder's file system gives no birth times from this clock (ext4, xfs, btrfs, tmpfs do)");
        fake::reset(folder.rawPath());
        fake::beforeRename = [&folder, deleted] {
            // The newcomer is born in a later clock tick of the file system.
            QThread::msleep(20);
            if (deleted)
                QDir(folder.path()).remove(QStringLiteral("a.txt"));
            else
                QDir(folder.path()).rename(QStringLiteral("a.txt"), QStringLiteral("aside.txt"));
            folder.makeFile(QStringLiteral("a.txt"), "replacement");
        };

        FolderEntry &entry = contents.entries.front();
        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b.txt"), fake::ops);
        QVERIFY(!outcome.renamed);
        QCOMPARE(outcome.error,
                 QStringLiteral("Another program replaced the item just before it was to be renamed; "
                                "the item that replaced it keeps its name"));
        QCOMPARE(entry.name(), QStringLiteral("a.txt"));
        QCOMPARE(folder.content(QStringLiteral("a.txt")), QByteArray("replacement"));
        QVERIFY(!QFile::exists(folder.path() + QStringLiteral("/b.txt")));
    }

    // Each refusal names its cause, so the user can act on it.
    void reasons_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("reason");
        QTest::newRow("name taken") << "b.txt"
                                    << "Another item already has the name \"b.txt\"";
        QTest::newRow("lone surrogate") << QStringLiteral("x") + QChar(0xdc28) + QStringLiteral(".txt")
                                        << "The name holds a character that has no form on disk (a lone surrogate)";
        QTest::newRow("over 255 bytes") << QString(128, QChar(0xe9)) << "The name is longer than 255 bytes";
        QTest::newRow("slash") << "sub/x"
                               << "A name cannot hold \"/\"";
    }

    void reasons()
    {
        QFETCH(QString, newName);
        QFETCH(QString, reason);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "mine");
        folder.makeFile(QStringLiteral("b.txt"), "theirs");
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        const RenameOutcome outcome = renameItem(*findEntry(contents, QStringLiteral("a.txt")), newName);
        QVERIFY(!outcome.renamed);
        QCOMPARE(outcome.error, reason);
        QCOMPARE(folder.names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    }

    // Renames go through the folder that was listed, even when its path
    // now leads somewhere else.
    void folderMovedSinceListing()
    {
        FolderFixture outer;
        outer.makeFolder(QStringLiteral("listed"));
        const QString listed = outer.path() + QStringLiteral("/listed");
        {
            QFile file(listed + QStringLiteral("/a.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FolderContents contents = ::readFolder(listed, ListingKinds{}, {});
        QVERIFY(QDir(outer.path()).rename(QStringLiteral("listed"), QStringLiteral("moved")));
        outer.makeFolder(QStringLiteral("listed"));
        {
            QFile file(listed + QStringLiteral("/a.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QVERIFY(renameItem(contents.entries.front(), QStringLiteral("b.txt")).renamed);
        QVERIFY(QFile::exists(outer.path() + QStringLiteral("/moved/b.txt")));
        QVERIFY(QFile::exists(listed + QStringLiteral("/a.txt")));
    }

    // The look after a rename, as on a FUSE file system where the identity
    // comes from an lstat at load: the item under the new name must be the
    // one looked at under the old name just before, in each thing that
    // tells items apart; only the change time may move, as a rename moves
    // it. Otherwise a replacement slipped in before the rename, and it goes
    // back to its name.
    void lookAfterRename_data()
    {
        QTest::addColumn<QString>("differs"); // what the look under the new name finds otherwise
        QTest::addColumn<bool>("renamed");
        QTest::newRow("another inode number") << "inode" << false;
        QTest::newRow("another device") << "device" << false;
        QTest::newRow("another kind of item") << "kind" << false;
        QTest::newRow("another modification time") << "modified" << false;
        QTest::newRow("another birth time") << "born" << false;
        QTest::newRow("only the change time, which the rename moves") << "changed" << true;
    }

    void lookAfterRename()
    {
        QFETCH(QString, differs);
        QFETCH(bool, renamed);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "listed");
        fake::reset(folder.rawPath());
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        struct stat st
        {
        };
        QCOMPARE(::fstatat(contents.dir.get(), "a.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
        FolderEntry entry(QByteArray("a.txt"), QStringLiteral("a.txt"), false, RenameBlock::None,
                          {st.st_ino, modifiedNs(st), changedNs(st), 0}, contents.folder->id());
        fake::alterLook = [differs](const QByteArray &name, struct statx *look) {
            if (name != "b.txt")
                return;
            if (differs == QStringLiteral("inode"))
                look->stx_ino += 1;
            else if (differs == QStringLiteral("device"))
                look->stx_dev_minor += 1;
            else if (differs == QStringLiteral("kind"))
                look->stx_mode = S_IFDIR | 0755;
            else if (differs == QStringLiteral("modified"))
                look->stx_mtime.tv_sec += 1;
            else if (differs == QStringLiteral("born"))
                look->stx_btime.tv_sec += 1;
            else
                look->stx_ctime.tv_sec += 1;
        };
        if (differs == QStringLiteral("born")) {
            struct statx born
            {
            };
            if (::statx(contents.dir.get(), "a.txt", 0, STATX_BTIME, &born) != 0 || (born.stx_mask & STATX_BTIME) == 0)
                QSKIP("The test folder's file system keeps no birth times");
        }

        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b.txt"), fake::ops);
        QCOMPARE(outcome.renamed, renamed);
        QCOMPARE(outcome.error,
                 renamed ? QString()
                         : QStringLiteral("Another program replaced the item just before it was to be "
                                          "renamed; the item that replaced it keeps its name"));
        QCOMPARE(folder.names(), QStringList{renamed ? QStringLiteral("b.txt") : QStringLiteral("a.txt")});
        QCOMPARE(entry.name(), renamed ? QStringLiteral("b.txt") : QStringLiteral("a.txt"));
    }

    // On exFAT and FAT the modification and the change time are one coarse
    // time: an item under another number that has it is not known again by
    // it, since a copy that keeps its time has it too.
    void renumberedWithOneTimeForBoth()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "data");
        fake::reset(folder.rawPath());
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        struct stat st
        {
        };
        QCOMPARE(::fstatat(contents.dir.get(), "a.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
        fake::alterLook = [](const QByteArray &, struct statx *look) { look->stx_ctime = look->stx_mtime; };
        FolderEntry entry(QByteArray("a.txt"), QStringLiteral("a.txt"), false, RenameBlock::None,
                          {st.st_ino + 5, modifiedNs(st), modifiedNs(st), 0}, contents.folder->id());

        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b.txt"), fake::ops);
        QVERIFY(!outcome.renamed);
        QCOMPARE(outcome.error,
                 QStringLiteral("The file system now gives the item another number, and nothing "
                                "else tells it from a replacement; read the folder again to "
                                "rename it"));
        QCOMPARE(folder.names(), QStringList{QStringLiteral("a.txt")});
    }

    // What recovery and Undo find under a name, against the identity the
    // journal kept: a number alone does not vouch for an item born since
    // the listing, nor, where the identity came from an lstat (FUSE), for
    // one whose modification time moved (a replacement that kept the number).
    void lookForItem_data()
    {
        QTest::addColumn<bool>("fromLstat"); // else from the listing, with its time
        QTest::addColumn<QString>("differs");
        QTest::addColumn<int>("look");
        QTest::newRow("the item itself") << false << QString() << int(ItemLook::Same);
        QTest::newRow("the item itself, known by lstat") << true << QString() << int(ItemLook::Same);
        QTest::newRow("the item itself, its change time moved by a rename")
            << true << QStringLiteral("changed") << int(ItemLook::Same);
        QTest::newRow("another number") << false << QStringLiteral("inode") << int(ItemLook::Other);
        QTest::newRow("born since the listing") << false << QStringLiteral("born") << int(ItemLook::Other);
        QTest::newRow("known by lstat, another modification time")
            << true << QStringLiteral("modified") << int(ItemLook::Other);
        QTest::newRow("nothing under the name") << false << QStringLiteral("absent") << int(ItemLook::Absent);
    }

    void lookForItem()
    {
        QFETCH(bool, fromLstat);
        QFETCH(QString, differs);
        QFETCH(int, look);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "data");
        fake::reset(folder.rawPath());
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        EntryIdentity identity = contents.entries.front().identity();
        if (!fromLstat && identity.listedNs == 0)
            QSKIP("The test folder's file system gives no birth times from this clock (ext4, xfs, btrfs, tmpfs do)");
        if (fromLstat) {
            struct stat st
            {
            };
            QCOMPARE(::fstatat(contents.dir.get(), "a.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
            identity = {st.st_ino, modifiedNs(st), changedNs(st), 0};
        }
        if (differs == QStringLiteral("born"))
            fake::bornAt = identity.listedNs + 1000;
        fake::alterLook = [differs](const QByteArray &, struct statx *st) {
            if (differs == QStringLiteral("inode"))
                st->stx_ino += 1;
            else if (differs == QStringLiteral("modified"))
                st->stx_mtime.tv_sec += 1;
            else if (differs == QStringLiteral("changed"))
                st->stx_ctime.tv_sec += 1;
        };
        const QByteArray name = differs == QStringLiteral("absent") ? QByteArray("b.txt") : QByteArray("a.txt");

        const ItemAtName found = ::lookForItem(contents.dir.get(), name, identity, fake::ops);
        QCOMPARE(int(found.look), look);
    }

    // Where the identity came from an lstat, a rename moves the item's
    // change time: the entry is known by its times after the rename, so
    // that the next rename and an undo still know the item.
    void identityFollowsTheRename()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "data");
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        struct stat st
        {
        };
        QCOMPARE(::fstatat(contents.dir.get(), "a.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
        FolderEntry entry(QByteArray("a.txt"), QStringLiteral("a.txt"), false, RenameBlock::None,
                          {st.st_ino, modifiedNs(st), changedNs(st), 0}, contents.folder->id());
        // The rename's change time falls in a later tick than the listing's.
        atTickStart();
        QVERIFY(renameItem(entry, QStringLiteral("b.txt")).renamed);
        QCOMPARE(::fstatat(contents.dir.get(), "b.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
        QCOMPARE(entry.identity().changedNs, changedNs(st));

        RenameHistory history;
        history.record(folder.path(), contents.dir.get(), {{"a.txt", "b.txt", entry.identity()}});
        const UndoOutcome undone = history.undoLast(folder.path());
        QCOMPARE(undone.failures, QStringList());
        QCOMPARE(folder.names(), QStringList{QStringLiteral("a.txt")});
    }

    // On a drive that numbers items as it meets them (sshfs), the item is
    // known by its size and times (EntryIdentity::renumbered): the look
    // before the rename and the look under the new name after it. The
    // rows stand in for what the drive tells; a new number alone never
    // makes the item a stranger there, and nowhere else does it pass.
    void identityOnARenumberingDrive_data()
    {
        QTest::addColumn<bool>("renumbered"); // else a drive that keeps its numbers, identity from lstat
        QTest::addColumn<QString>("name");    // whose look is altered: before the rename, or after it
        QTest::addColumn<QString>("differs");
        QTest::addColumn<QString>("reason"); // empty: renamed
        const QString changed = QStringLiteral("The item has changed since the folder was read");
        const QString replaced = QStringLiteral("Another program replaced the item just before it was to be "
                                                "renamed; the item that replaced it keeps its name");
        QTest::newRow("renumbering: a new number after the rename") << true << "b.txt"
                                                                    << "inode" << QString();
        QTest::newRow("renumbering: a new number before the rename") << true << "a.txt"
                                                                     << "inode" << QString();
        QTest::newRow("renumbering: another size before, the time kept") << true << "a.txt"
                                                                         << "size" << changed;
        QTest::newRow("renumbering: another modification time before") << true << "a.txt"
                                                                       << "modified" << changed;
        QTest::newRow("renumbering: a real change time moved before") << true << "a.txt"
                                                                      << "changed" << changed;
        QTest::newRow("renumbering: another size after") << true << "b.txt"
                                                         << "size" << replaced;
        QTest::newRow("renumbering: another modification time after") << true << "b.txt"
                                                                      << "modified" << replaced;
        QTest::newRow("renumbering: another kind after") << true << "b.txt"
                                                         << "kind" << replaced;
        QTest::newRow("renumbering: another device after") << true << "b.txt"
                                                           << "device" << replaced;
        QTest::newRow("renumbering: only the change time after, which the rename moves") << true << "b.txt"
                                                                                         << "changed" << QString();
        QTest::newRow("keeping numbers: a new number after the rename") << false << "b.txt"
                                                                        << "inode" << replaced;
        QTest::newRow("keeping numbers: another size before, the time kept") << false << "a.txt"
                                                                             << "size" << changed;
    }

    void identityOnARenumberingDrive()
    {
        QFETCH(bool, renumbered);
        QFETCH(QString, name);
        QFETCH(QString, differs);
        QFETCH(QString, reason);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "listed");
        fake::reset(folder.rawPath());
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        // The modification time set back, as a copy that keeps it has: the
        // change time stays apart from it, so that one that moved can tell.
        const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
        QCOMPARE(::utimensat(contents.dir.get(), "a.txt", times, AT_SYMLINK_NOFOLLOW), 0);
        struct stat st
        {
        };
        QCOMPARE(::fstatat(contents.dir.get(), "a.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
        FolderEntry entry(QByteArray("a.txt"), QStringLiteral("a.txt"), false, RenameBlock::None,
                          {st.st_ino, modifiedNs(st), changedNs(st), 0, 0, st.st_size, renumbered},
                          contents.folder->id());
        fake::alterLook = [name, differs](const QByteArray &looked, struct statx *look) {
            if (looked != name.toUtf8())
                return;
            if (differs == QStringLiteral("inode"))
                look->stx_ino += 7;
            else if (differs == QStringLiteral("size"))
                look->stx_size += 1;
            else if (differs == QStringLiteral("modified"))
                look->stx_mtime.tv_sec += 1;
            else if (differs == QStringLiteral("kind"))
                look->stx_mode = S_IFDIR | 0755;
            else if (differs == QStringLiteral("device"))
                look->stx_dev_minor += 1;
            else
                look->stx_ctime.tv_sec += 1;
        };

        const RenameOutcome outcome = renameItem(entry, QStringLiteral("b.txt"), fake::ops);
        QCOMPARE(outcome.error, reason);
        QCOMPARE(outcome.renamed, reason.isEmpty());
        QCOMPARE(folder.names(), QStringList{reason.isEmpty() ? QStringLiteral("b.txt") : QStringLiteral("a.txt")});
        QCOMPARE(folder.content(reason.isEmpty() ? QStringLiteral("b.txt") : QStringLiteral("a.txt")),
                 QByteArray("listed"));
    }

    // Recovery and Undo on a drive that numbers items as it meets them: the
    // item the journal noted is found under a new number, and an item with
    // its modification time but another size is another.
    void lookForItemOnARenumberingDrive_data()
    {
        QTest::addColumn<bool>("renumbered");
        QTest::addColumn<QString>("differs");
        QTest::addColumn<int>("look");
        QTest::newRow("renumbering: a new number") << true << QStringLiteral("inode") << int(ItemLook::Same);
        QTest::newRow("renumbering: another size, the time kept")
            << true << QStringLiteral("size") << int(ItemLook::Other);
        QTest::newRow("renumbering: another modification time")
            << true << QStringLiteral("modified") << int(ItemLook::Other);
        QTest::newRow("keeping numbers: a new number") << false << QStringLiteral("inode") << int(ItemLook::Other);
        QTest::newRow("keeping numbers: another size, the time kept")
            << false << QStringLiteral("size") << int(ItemLook::Other);
    }

    void lookForItemOnARenumberingDrive()
    {
        QFETCH(bool, renumbered);
        QFETCH(QString, differs);
        QFETCH(int, look);
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"), "data");
        fake::reset(folder.rawPath());
        FolderContents contents = ::readFolder(folder.path(), ListingKinds{}, {});
        struct stat st
        {
        };
        QCOMPARE(::fstatat(contents.dir.get(), "a.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
        const EntryIdentity identity{st.st_ino, modifiedNs(st), modifiedNs(st), 0, 0, st.st_size, renumbered};
        fake::alterLook = [differs](const QByteArray &, struct statx *now) {
            now->stx_ctime = now->stx_mtime;
            if (differs == QStringLiteral("inode"))
                now->stx_ino += 7;
            else if (differs == QStringLiteral("size"))
                now->stx_size += 1;
            else
                now->stx_mtime.tv_sec += 1;
        };

        const ItemAtName found = ::lookForItem(contents.dir.get(), "a.txt", identity, fake::ops);
        QCOMPARE(int(found.look), look);
        // Known again, the item is known by what it has now.
        if (found.look == ItemLook::Same) {
            QCOMPARE(found.now.sizeBytes, std::int64_t(st.st_size));
            QVERIFY(found.now.renumbered);
        }
    }
};

QTEST_GUILESS_MAIN(TestRenameItem)
#include "tst_renameitem.moc"
