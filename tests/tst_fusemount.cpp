// The rename pass on FUSE file systems, as on the SD cards and USB sticks
// people plug in: listings there give no inode numbers (or ones that lstat
// does not share), exFAT ignores letter case, and none of them knows
// RENAME_NOREPLACE. Each row mounts a small file system; where mounting is
// not permitted or a tool is missing, the row is skipped and says why.
#include "WindowDriver.h"

#include "core/RenameReport.h"
#include "shell/DriveTraits.h"
#include "shell/FolderReader.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/PassRecovery.h"
#include "shell/RenameItem.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <thread>

namespace {

constexpr long kFuseMagic = 0x65735546;

QString findTool(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty()
        ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
        : found;
}

// Runs a tool; returns why it failed, or nothing.
std::optional<QString> run(const QString &tool, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said =
            QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput()).trimmed();
        return QStringLiteral("%1 %2: %3")
            .arg(tool, arguments.join(u' '), said.isEmpty() ? process.errorString() : said);
    }
    if (output != nullptr)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return std::nullopt;
}

// One mounted FUSE file system in a temporary folder, unmounted at the end.
class FuseMount
{
public:
    FuseMount(const FuseMount &) = delete;
    FuseMount &operator=(const FuseMount &) = delete;
    FuseMount() = default;
    ~FuseMount()
    {
        if (m_mounted) {
            if (run(QStringLiteral("umount"), {mountPoint()}) &&
                run(findTool(QStringLiteral("fusermount3")), {QStringLiteral("-u"), mountPoint()}))
                run(findTool(QStringLiteral("fusermount")), {QStringLiteral("-u"), mountPoint()});
        }
        if (!m_loopDevice.isEmpty())
            run(findTool(QStringLiteral("losetup")), {QStringLiteral("-d"), m_loopDevice});
    }

    QString mountPoint() const { return m_work.path() + QStringLiteral("/mount"); }
    // The folder behind a bindfs mount.
    QString sourceFolder() const { return m_work.path() + QStringLiteral("/source"); }

    // Mounts a file system of the kind, bindfs with the FUSE options given;
    // returns why it could not.
    std::optional<QString> mount(const QString &kind, const QStringList &bindfsOptions = {})
    {
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            return QStringLiteral("there is no /dev/fuse");
        QDir(m_work.path()).mkdir(QStringLiteral("mount"));
        const QString image = m_work.path() + QStringLiteral("/image");
        std::optional<QString> failure;
        if (kind == QStringLiteral("bindfs")) {
            QDir(m_work.path()).mkdir(QStringLiteral("source"));
            QStringList arguments{m_work.path() + QStringLiteral("/source"), mountPoint()};
            if (!bindfsOptions.isEmpty())
                arguments << QStringLiteral("-o") << bindfsOptions.join(u',');
            failure = runTool(QStringLiteral("bindfs"), arguments);
        } else if (kind == QStringLiteral("fuse2fs")) {
            failure = makeImage(image);
            if (!failure)
                failure = runTool(
                    QStringLiteral("mke2fs"),
                    {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-t"), QStringLiteral("ext4"), image});
            if (!failure)
                failure = runTool(QStringLiteral("fuse2fs"), {image, mountPoint()});
            // The folder shows the test's files alone.
            if (!failure)
                QDir(mountPoint()).rmdir(QStringLiteral("lost+found"));
        } else {
            failure = makeImage(image);
            if (!failure)
                failure = runTool(QStringLiteral("mkfs.exfat"), {image});
            // Run by root, the exFAT driver wants a block device.
            QString device = image;
            if (!failure && ::geteuid() == 0) {
                failure = runTool(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image},
                                  &m_loopDevice);
                device = m_loopDevice;
            }
            if (!failure)
                failure = runTool(QStringLiteral("mount.exfat-fuse"), {device, mountPoint()});
        }
        if (failure)
            return failure;
        m_mounted = true;
        struct statfs fs
        {
        };
        if (::statfs(QFile::encodeName(mountPoint()).constData(), &fs) != 0 || fs.f_type != kFuseMagic)
            return QStringLiteral("%1 did not mount as a FUSE file system").arg(kind);
        // exfat-fuse takes no rename flags and makes no hard links: no
        // step renames there without a risk to a racing newcomer, and a pass
        // runs only once the user agreed to it. The tests here are about
        // knowing the items again, so they agree as the user would.
        if (kind != QStringLiteral("bindfs") && kind != QStringLiteral("fuse2fs"))
            allowRiskyRenames(driveTraitsOfFolder(mountPoint()));
        return std::nullopt;
    }

private:
    static std::optional<QString> makeImage(const QString &image)
    {
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(16 * 1024 * 1024))
            return QStringLiteral("cannot make %1").arg(image);
        return std::nullopt;
    }

    static std::optional<QString> runTool(const QString &name, const QStringList &arguments, QString *output = nullptr)
    {
        const QString tool = findTool(name);
        if (tool.isEmpty())
            return QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)").arg(name);
        return run(tool, arguments, output);
    }

    QTemporaryDir m_work;
    QString m_loopDevice;
    bool m_mounted = false;
};

void makeFile(const QString &folder, const QString &name)
{
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(name.toUtf8());
}

QByteArray contentOf(const QString &folder, const QString &name)
{
    QFile file(folder + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ino_t inodeOf(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// What another program does behind a bindfs mount to the item under name.
enum class Replacement : std::uint8_t {
    CopyKeepingTime, // a copy that keeps the modification time (cp -p, touch -r) takes its name
    Recreated,       // deleted and made anew: on ext4 the newcomer may get its inode number
};

// Returns why the replacement could not be made as asked, or nothing.
std::optional<QString> replaceBehind(const QString &folder, const QString &name, Replacement how)
{
    const QString path = folder + QLatin1Char('/') + name;
    const QByteArray raw = QFile::encodeName(path);
    struct stat listed
    {
    };
    if (::lstat(raw.constData(), &listed) != 0)
        return QStringLiteral("%1 is missing").arg(name);
    if (how == Replacement::CopyKeepingTime) {
        const QString copy = folder + QStringLiteral("/copy.tmp");
        makeFile(folder, QStringLiteral("copy.tmp"));
        const timespec times[2] = {listed.st_atim, listed.st_mtim};
        if (::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0) != 0 ||
            ::rename(QFile::encodeName(copy).constData(), raw.constData()) != 0)
            return QStringLiteral("cannot put a copy in place of %1").arg(name);
        return std::nullopt;
    }
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("SOMETHING ELSE") < 0)
        return QStringLiteral("cannot make %1 anew").arg(name);
    file.close();
    if (inodeOf(path) != listed.st_ino)
        return QStringLiteral("the newcomer got another inode number: no number was reused");
    return std::nullopt;
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A pass over folder as the program runs one, stopped after its first
// `done` renames: its journal plans each "old>new" of renames for the items
// as listed, and they are renamed in order as the pass renames them.
// Returns the journal's id; empty, with the reason, when that fails.
QByteArray stoppedPass(const QString &folder, JournalStore &store, const QStringList &renames, int done, QString *error)
{
    FolderContents contents = readFolder(folder, ListingKinds{}, {});
    std::vector<JournalStep> steps;
    std::vector<std::size_t> entries;
    for (const QString &rename : renames) {
        const auto entry = std::find_if(contents.entries.begin(), contents.entries.end(),
                                        [&](const FolderEntry &e) { return e.name() == rename.section(u'>', 0, 0); });
        if (entry == contents.entries.end()) {
            *error = rename + QStringLiteral(": not listed");
            return {};
        }
        const EntryIdentity &identity = entry->identity();
        steps.push_back({entry->rawName(), rename.section(u'>', 1).toUtf8(), identity.inode, identity.modifiedNs,
                         identity.changedNs, identity.listedNs, static_cast<std::uint32_t>(steps.size())});
        entries.push_back(static_cast<std::size_t>(entry - contents.entries.begin()));
    }
    Result<std::unique_ptr<PassJournal>> started =
        store.start(JournalKind::Pass, folder, contents.dir.get(), steps, {});
    if (!started) {
        *error = started.error();
        return {};
    }
    const std::unique_ptr<PassJournal> journal = std::move(*started);
    const QByteArray id = journal->id();
    for (int step = 0; step < done; ++step) {
        const auto note = [&journal, step](const QByteArray &temporary) {
            return journal->noteTemporary(static_cast<std::uint32_t>(step), temporary).error();
        };
        const RenameOutcome outcome =
            renameItem(contents.dir.get(), contents.entries[entries[static_cast<std::size_t>(step)]],
                       renames[step].section(u'>', 1), systemFsOps(), IdentityCheck::Lstat, note);
        if (!outcome.renamed) {
            *error = renames[step] + QStringLiteral(": ") + outcome.error;
            return {};
        }
    }
    return id;
}

} // namespace

class TestFuseMount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void renamePass_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("exFAT (exfat-fuse): no inode numbers, case-insensitive") << "exfat";
        QTest::newRow("ext4 (fuse2fs): no inode numbers in listings") << "fuse2fs";
        QTest::newRow("bindfs") << "bindfs";
    }

    // One pass holds a swap, a clash, a plain rename and a change of case.
    void renamePass()
    {
        QFETCH(QString, kind);
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(kind))
            QSKIP(qPrintable(QStringLiteral("Cannot mount %1 here, so it is not tried: %2").arg(kind, *failure)));
        const QString folder = fuse.mountPoint();
        for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt", "photo.jpg"})
            makeFile(folder, QLatin1String(name));

        {
            WindowDriver window(folder);
            auto *sheet = window.sheet();
            QCOMPARE(sheet->lines(),
                     QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                  QStringLiteral("photo")}));
            // Two lines asking one name would both stand still; the clash
            // here is with a name that stays.
            sheet->replaceLines({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("a"),
                                 QStringLiteral("Photo")});
            window.click("btnRename");

            const RenameReport &report = window.form.lastRenameReport();
            QString reasons;
            for (const RenameReport::Failure &failure : report.failures())
                reasons += QStringLiteral("\n%1: %2").arg(failure.line).arg(failure.reason);
            QVERIFY2(report.renamedCount() == 2, qPrintable(reasons));
            QCOMPARE(window.status(), QStringLiteral("2 Files Renamed \u00b7 3 failed (hover the marked lines)"));
            for (const int line : {0, 1, 3})
                QVERIFY(report.failureAt(line).has_value());
        }
        QCOMPARE(namesIn(folder),
                 QStringList({QStringLiteral("Photo.jpg"), QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                              QStringLiteral("d.txt"), QStringLiteral("z.txt")}));
        // Nothing was replaced: every file keeps what it held.
        for (const auto &[name, content] : {std::pair{"a.txt", "a.txt"},
                                            {"b.txt", "b.txt"},
                                            {"z.txt", "c.txt"},
                                            {"d.txt", "d.txt"},
                                            {"Photo.jpg", "photo.jpg"}}) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray(content));
        }
    }

    // Another program deletes the listed file and makes a new one under its
    // name, with the listed file's modification time (as `touch -r` or
    // `cp -p` give it, and as a delete and create within one second give
    // it on exFAT): no modification time vouches for the newcomer, whether
    // the file system gives it the old number again or a new one.
    void replacedKeepingTime_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("exFAT (exfat-fuse)") << "exfat";
        QTest::newRow("ext4 (fuse2fs)") << "fuse2fs";
        QTest::newRow("bindfs") << "bindfs";
    }

    void replacedKeepingTime()
    {
        QFETCH(QString, kind);
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(kind))
            QSKIP(qPrintable(QStringLiteral("Cannot mount %1 here, so it is not tried: %2").arg(kind, *failure)));
        const QString folder = fuse.mountPoint();
        makeFile(folder, QStringLiteral("a.txt"));
        FolderContents contents = readFolder(folder, ListingKinds{}, {});
        QCOMPARE(contents.entries.size(), std::size_t{1});
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/a.txt"));
        struct stat listed
        {
        };
        QCOMPARE(::lstat(path.constData(), &listed), 0);
        // The newcomer comes in a later second than the listed file's last
        // change: fuse2fs keeps whole seconds, and within one nothing tells
        // the two apart there (a limit the documentation states).
        while (std::time(nullptr) <= listed.st_ctim.tv_sec)
            QTest::qSleep(20);
        QVERIFY(QFile::remove(folder + QStringLiteral("/a.txt")));
        {
            QFile file(folder + QStringLiteral("/a.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("SOMETHING ELSE"), 14);
        }
        const timespec times[2] = {listed.st_atim, listed.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);

        const RenameOutcome outcome = renameItem(contents.dir.get(), contents.entries.front(), QStringLiteral("b.txt"));
        QVERIFY2(!outcome.renamed, "the newcomer was renamed as the listed file");
        QVERIFY(!outcome.error.isEmpty());
        QCOMPARE(namesIn(folder), QStringList{QStringLiteral("a.txt")});
        QCOMPARE(contentOf(folder, QStringLiteral("a.txt")), QByteArray("SOMETHING ELSE"));
    }

    // A typed edit kept across a reload stays with its file: a file put in
    // its place by another program (deleted and made anew) does not take it
    // over, where inode numbers are made up or not shared by the listing.
    void keptEditStaysWithItsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("exFAT (exfat-fuse)") << "exfat";
        QTest::newRow("ext4 (fuse2fs)") << "fuse2fs";
        QTest::newRow("bindfs") << "bindfs";
    }

    void keptEditStaysWithItsFile()
    {
        QFETCH(QString, kind);
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(kind))
            QSKIP(qPrintable(QStringLiteral("Cannot mount %1 here, so it is not tried: %2").arg(kind, *failure)));
        const QString folder = fuse.mountPoint();
        for (const char *name : {"a.txt", "b.txt"})
            makeFile(folder, QLatin1String(name));
        struct stat listed
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(folder + QStringLiteral("/a.txt")).constData(), &listed), 0);

        WindowDriver window(folder);
        auto *sheet = window.sheet();
        sheet->replaceLines({QStringLiteral("a-renamed"), QStringLiteral("b-renamed")});
        // The newcomer comes when the file system's clock shows another
        // time than the listed file's (exFAT keeps two seconds).
        while (std::time(nullptr) <= listed.st_mtim.tv_sec + 2)
            QTest::qSleep(50);
        QVERIFY(QFile::remove(folder + QStringLiteral("/a.txt")));
        makeFile(folder, QStringLiteral("a.txt"));
        // Showing hidden items reads the folder again, the edits kept.
        window.click("btnHidden");

        QCOMPARE(sheet->lines(), QStringList({QStringLiteral("a"), QStringLiteral("b-renamed")}));
        window.click("btnRename");
        QCOMPARE(namesIn(folder), QStringList({QStringLiteral("a.txt"), QStringLiteral("b-renamed.txt")}));
    }

    // bindfs over ext4: another program changes the backing folder after
    // the listing. The kernel keeps the mount's attributes for a while, so
    // the look before each rename asks the file system afresh; a copy that
    // keeps the modification time, or a newcomer under the listed item's
    // reused inode number, is refused, and the untouched item renamed.
    void backingFolderChangedBeforePass()
    {
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(QStringLiteral("bindfs")))
            QSKIP(qPrintable(QStringLiteral("Cannot mount bindfs here, so it is not tried: %1").arg(*failure)));
        const QString folder = fuse.mountPoint();
        const QString source = fuse.sourceFolder();
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            makeFile(folder, QLatin1String(name));

        WindowDriver window(folder);
        auto *sheet = window.sheet();
        QCOMPARE(sheet->lines(), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        // Made anew first: the copy's place taking would free a number the
        // newcomer might get instead of its own.
        if (const std::optional<QString> failure =
                replaceBehind(source, QStringLiteral("b.txt"), Replacement::Recreated))
            QSKIP(qPrintable(*failure));
        if (const std::optional<QString> failure =
                replaceBehind(source, QStringLiteral("a.txt"), Replacement::CopyKeepingTime))
            QFAIL(qPrintable(*failure));
        sheet->replaceLines({QStringLiteral("a2"), QStringLiteral("b2"), QStringLiteral("c2")});
        window.click("btnRename");

        const RenameReport &report = window.form.lastRenameReport();
        QCOMPARE(report.renamedCount(), 1);
        QVERIFY(report.failureAt(0).has_value());
        QVERIFY(report.failureAt(1).has_value());
        QCOMPARE(namesIn(source),
                 QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c2.txt")}));
        QCOMPARE(contentOf(source, QStringLiteral("b.txt")), QByteArray("SOMETHING ELSE"));
    }

    // Another program replaces files in the backing folder while the pass
    // runs, whichever way the two interleave: no replacement is renamed as
    // a listed file, and every line is either renamed with its own file or
    // failed with a reason.
    void backingFolderChangedDuringPass()
    {
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(QStringLiteral("bindfs")))
            QSKIP(qPrintable(QStringLiteral("Cannot mount bindfs here, so it is not tried: %1").arg(*failure)));
        const QString folder = fuse.mountPoint();
        const QString source = fuse.sourceFolder();
        constexpr int kFiles = 300;
        QStringList names;
        QStringList lines;
        for (int i = 0; i < kFiles; ++i) {
            names.append(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0')));
            lines.append(QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0')));
            makeFile(folder, names.back());
        }

        WindowDriver window(folder);
        auto *sheet = window.sheet();
        QCOMPARE(sheet->lines().size(), kFiles);
        sheet->replaceLines(lines);
        std::thread other([&source, &names] {
            for (int i = 0; i < names.size(); i += 2)
                replaceBehind(source, names[i], i % 4 == 0 ? Replacement::CopyKeepingTime : Replacement::Recreated);
        });
        window.click("btnRename");
        other.join();

        const RenameReport &report = window.form.lastRenameReport();
        int renamed = 0;
        for (int i = 0; i < kFiles; ++i) {
            const QString target = lines[i] + QStringLiteral(".txt");
            if (QFile::exists(source + QLatin1Char('/') + target)) {
                // Only the listed file, never its replacement.
                QCOMPARE(contentOf(source, target), names[i].toUtf8());
                QVERIFY2(!report.failureAt(i).has_value(), qPrintable(target));
                ++renamed;
            } else {
                QVERIFY2(report.failureAt(i).has_value(), qPrintable(names[i]));
                QVERIFY(!report.failureAt(i)->isEmpty());
            }
        }
        QCOMPARE(report.renamedCount(), renamed);
    }

    // The backing folder changes between the look at an item and its
    // rename: the look after the rename, asked afresh, finds the
    // replacement under the new name, and it goes back to its name.
    void backingFolderChangedDuringRename_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("a copy keeping the modification time") << int(Replacement::CopyKeepingTime);
        QTest::newRow("made anew under the reused inode number") << int(Replacement::Recreated);
    }

    void backingFolderChangedDuringRename()
    {
        QFETCH(int, how);
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(QStringLiteral("bindfs")))
            QSKIP(qPrintable(QStringLiteral("Cannot mount bindfs here, so it is not tried: %1").arg(*failure)));
        const QString folder = fuse.mountPoint();
        makeFile(folder, QStringLiteral("a.txt"));
        FolderContents contents = readFolder(folder, ListingKinds{}, {});
        QCOMPARE(contents.entries.size(), std::size_t{1});

        static std::function<void()> beforeRename;
        static std::optional<QString> replaced;
        replaced = QStringLiteral("the rename never came");
        beforeRename = [source = fuse.sourceFolder(), how] {
            replaced = replaceBehind(source, QStringLiteral("a.txt"), static_cast<Replacement>(how));
        };
        // The rename's step is a hard link where the drive's no-replace
        // rename is not trusted: the replacement comes before either.
        FsOps ops = systemFsOps();
        ops.renameat2 = [](int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags) {
            if (beforeRename)
                std::exchange(beforeRename, {})();
            return systemFsOps().renameat2(oldDir, oldName, newDir, newName, flags);
        };
        ops.linkat = [](int oldDir, const char *oldName, int newDir, const char *newName, int flags) {
            if (beforeRename)
                std::exchange(beforeRename, {})();
            return systemFsOps().linkat(oldDir, oldName, newDir, newName, flags);
        };
        FolderEntry &entry = contents.entries.front();
        const RenameOutcome outcome = renameItem(contents.dir.get(), entry, QStringLiteral("b.txt"), ops);
        if (replaced)
            QSKIP(qPrintable(*replaced));
        QVERIFY(!outcome.renamed);
        QCOMPARE(outcome.error,
                 QStringLiteral("Another program replaced the item just before it was to be renamed; "
                                "the item that replaced it keeps its name"));
        QCOMPARE(namesIn(fuse.sourceFolder()), QStringList{QStringLiteral("a.txt")});
    }

    // Each FUSE drive is known by its mount, whatever name its daemon
    // gives itself there: which step renames without replacing, and which
    // names it keeps.
    void driveKnownByItsMount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("known");
        QTest::addColumn<int>("guard");
        QTest::addColumn<int>("names");
        QTest::newRow("bindfs: a FUSE drive that names none")
            << "bindfs"
            << "FUSE" << int(RaceGuard::FilesOnly) << int(DriveNameRule::Any);
        QTest::newRow("fuse2fs") << "fuse2fs"
                                 << "fuse2fs" << int(RaceGuard::FilesOnly) << int(DriveNameRule::Any);
        QTest::newRow("exfat-fuse: by what its device holds")
            << "exfat"
            << "exFAT (exfat-fuse)" << int(RaceGuard::Never) << int(DriveNameRule::Windows);
    }

    void driveKnownByItsMount()
    {
        QFETCH(QString, kind);
        QFETCH(QString, known);
        QFETCH(int, guard);
        QFETCH(int, names);
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(kind))
            QSKIP(qPrintable(QStringLiteral("Cannot mount %1 here, so it is not tried: %2").arg(kind, *failure)));
        const DriveTraits drive = driveTraitsOfFolder(fuse.mountPoint());
        QCOMPARE(drive.rules.kind, known);
        QCOMPARE(int(drive.rules.guard), guard);
        QCOMPARE(int(drive.rules.names), names);
        QVERIFY(drive.noReplace != DriveTraits::NoReplace::Honoured);
        // Known as a mount of its own, for what the session remembers of it.
        QVERIFY(drive.mountKey != 0);
    }

    // A pass stopped on an exFAT stick, where names differ in case alone
    // only to the eye: an item is found under its names as stored, never
    // under another spelling (a change of case would look as if the item
    // stood under both names, and one of them be given up), and a chain is
    // settled in its order, renamed back newest first.
    void stoppedPassOnExfat_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("renames");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("namesAfter"); // each "name=contents"

        const QStringList chain{QStringLiteral("c.txt>d.txt"), QStringLiteral("b.txt>c.txt"),
                                QStringLiteral("a.txt>b.txt")};
        const QStringList abc{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")};
        const auto finish = int(PassRecovery::Choice::Finish);
        const auto undo = int(PassRecovery::Choice::Undo);
        QTest::newRow("a change of case, done: Undo It")
            << QStringList{QStringLiteral("a.txt")} << QStringList{QStringLiteral("a.txt>A.txt")} << 1 << undo
            << QStringList{QStringLiteral("a.txt=a.txt")};
        QTest::newRow("a change of case, not done: Finish It")
            << QStringList{QStringLiteral("a.txt")} << QStringList{QStringLiteral("a.txt>A.txt")} << 0 << finish
            << QStringList{QStringLiteral("A.txt=a.txt")};
        QTest::newRow("a chain, done: Undo It")
            << abc << chain << 3 << undo
            << QStringList{QStringLiteral("a.txt=a.txt"), QStringLiteral("b.txt=b.txt"), QStringLiteral("c.txt=c.txt")};
        QTest::newRow("a chain, half done: Finish It")
            << abc << chain << 1 << finish
            << QStringList{QStringLiteral("b.txt=a.txt"), QStringLiteral("c.txt=b.txt"), QStringLiteral("d.txt=c.txt")};
        QTest::newRow("a chain with a change of case, half done: Undo It")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}
            << QStringList{QStringLiteral("b.txt>B.txt"), QStringLiteral("a.txt>b.txt")} << 1 << undo
            << QStringList{QStringLiteral("a.txt=a.txt"), QStringLiteral("b.txt=b.txt")};
    }

    void stoppedPassOnExfat()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, renames);
        QFETCH(int, done);
        QFETCH(int, choice);
        QFETCH(QStringList, namesAfter);
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(QStringLiteral("exfat")))
            QSKIP(qPrintable(QStringLiteral("Cannot mount exfat here, so it is not tried: %1").arg(*failure)));
        const QString folder = fuse.mountPoint();
        for (const QString &file : files)
            makeFile(folder, file);
        QTemporaryDir journals;
        JournalStore store(journals.path());
        QString error;
        const QByteArray id = stoppedPass(folder, store, renames, done, &error);
        QVERIFY2(!id.isEmpty(), qPrintable(error));

        Result<PassRecovery> recovery = PassRecovery::examine(store, id);
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->doneCount(), done);
        const PassRecovery::Outcome outcome = recovery->apply(store, static_cast<PassRecovery::Choice>(choice));
        QVERIFY2(outcome.leftAlone.isEmpty(), qPrintable(outcome.leftAlone.join(u'\n')));
        QStringList found;
        for (const QString &name : namesIn(folder))
            found.append(name + u'=' + QString::fromUtf8(contentOf(folder, name)));
        QCOMPARE(found, namesAfter);
    }

    // Behind a FUSE mount a file made anew may get the old one's inode
    // number and be given its modification time, and no birth time tells
    // them apart there: the change time noted as the pass began does, and
    // the newcomer is left alone.
    void stoppedPassBehindBindfsLeavesAReplacementAlone()
    {
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(QStringLiteral("bindfs")))
            QSKIP(qPrintable(QStringLiteral("Cannot mount bindfs here, so it is not tried: %1").arg(*failure)));
        const QString folder = fuse.mountPoint();
        makeFile(folder, QStringLiteral("a.txt"));
        makeFile(folder, QStringLiteral("b.txt"));
        QTemporaryDir journals;
        JournalStore store(journals.path());
        QString error;
        const QByteArray id =
            stoppedPass(folder, store, {QStringLiteral("a.txt>x.txt"), QStringLiteral("b.txt>y.txt")}, 1, &error);
        QVERIFY2(!id.isEmpty(), qPrintable(error));

        const QString behind = fuse.sourceFolder() + QStringLiteral("/b.txt");
        struct stat listed
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(behind).constData(), &listed), 0);
        // The newcomer's change time is in a later tick than the listed file's.
        QTest::qSleep(20);
        if (const std::optional<QString> failure =
                replaceBehind(fuse.sourceFolder(), QStringLiteral("b.txt"), Replacement::Recreated))
            QSKIP(qPrintable(*failure));
        const timespec times[2] = {listed.st_atim, listed.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(behind).constData(), times, 0), 0);

        Result<PassRecovery> recovery = PassRecovery::examine(store, id);
        QVERIFY2(recovery, qPrintable(recovery.error()));
        QCOMPARE(recovery->placeOf(0), PassRecovery::Place::After);
        QCOMPARE(recovery->placeOf(1), PassRecovery::Place::Unknown);
        const PassRecovery::Outcome outcome = recovery->apply(store, PassRecovery::Choice::Finish);
        QCOMPARE(
            outcome.leftAlone,
            QStringList{QStringLiteral("b.txt → y.txt: the item under its name has changed since the pass began")});
        QCOMPARE(namesIn(fuse.sourceFolder()), (QStringList{QStringLiteral("b.txt"), QStringLiteral("x.txt")}));
        QCOMPARE(contentOf(fuse.sourceFolder(), QStringLiteral("b.txt")), QByteArray("SOMETHING ELSE"));
    }

    // A mount whose kernel keeps names and attributes for a minute, as FUSE
    // file systems may ask: the look before a rename asks the file system
    // afresh, so a copy put in place of the listed file behind the mount
    // (its own number, the listed modification time) is refused before
    // anything moves, not renamed and then put back.
    void lookPastTheKernelsCache()
    {
        FuseMount fuse;
        if (const std::optional<QString> failure = fuse.mount(
                QStringLiteral("bindfs"), {QStringLiteral("attr_timeout=60"), QStringLiteral("entry_timeout=60")}))
            QSKIP(qPrintable(QStringLiteral("Cannot mount bindfs here, so it is not tried: %1").arg(*failure)));
        const QString folder = fuse.mountPoint();
        makeFile(folder, QStringLiteral("a.txt"));
        FolderContents contents = readFolder(folder, ListingKinds{}, {});
        QCOMPARE(contents.entries.size(), std::size_t{1});
        if (const std::optional<QString> failure =
                replaceBehind(fuse.sourceFolder(), QStringLiteral("a.txt"), Replacement::CopyKeepingTime))
            QFAIL(qPrintable(*failure));

        static int renames;
        renames = 0;
        FsOps ops = systemFsOps();
        ops.renameat2 = [](int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags) {
            ++renames;
            return systemFsOps().renameat2(oldDir, oldName, newDir, newName, flags);
        };
        // Where the drive's no-replace rename is not trusted, a hard link is the step.
        ops.linkat = [](int oldDir, const char *oldName, int newDir, const char *newName, int flags) {
            ++renames;
            return systemFsOps().linkat(oldDir, oldName, newDir, newName, flags);
        };
        const RenameOutcome outcome =
            renameItem(contents.dir.get(), contents.entries.front(), QStringLiteral("b.txt"), ops);
        QVERIFY(!outcome.renamed);
        // The copy's other size tells it from the listed file.
        QCOMPARE(outcome.error, QStringLiteral("The item has changed since the folder was read"));
        QCOMPARE(renames, 0);
        QCOMPARE(namesIn(fuse.sourceFolder()), QStringList{QStringLiteral("a.txt")});
        QCOMPARE(contentOf(fuse.sourceFolder(), QStringLiteral("a.txt")), QByteArray("copy.tmp"));
    }
};

QTEST_MAIN(TestFuseMount)
#include "tst_fusemount.moc"
