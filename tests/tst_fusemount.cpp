// The rename pass on FUSE file systems, as on the SD cards and USB sticks
// people plug in: listings there give no inode numbers (or ones that lstat
// does not share), exFAT ignores letter case, and none of them knows
// RENAME_NOREPLACE. Each row mounts a small file system; where mounting is
// not permitted or a tool is missing, the row is skipped and says why.
#include "core/RenameReport.h"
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

#include <sys/vfs.h>
#include <unistd.h>

#include <optional>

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

    // Mounts a file system of the kind; returns why it could not.
    std::optional<QString> mount(const QString &kind)
    {
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            return QStringLiteral("there is no /dev/fuse");
        QDir(m_work.path()).mkdir(QStringLiteral("mount"));
        const QString image = m_work.path() + QStringLiteral("/image");
        std::optional<QString> failure;
        if (kind == QStringLiteral("bindfs")) {
            QDir(m_work.path()).mkdir(QStringLiteral("source"));
            failure = runTool(QStringLiteral("bindfs"), {m_work.path() + QStringLiteral("/source"), mountPoint()});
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

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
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
            MainWindow window(folder);
            auto *sheet = window.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
            QCOMPARE(sheet->lines(),
                     QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                  QStringLiteral("photo")}));
            // Two lines asking one name would both stand still; the clash
            // here is with a name that stays.
            sheet->replaceLines({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("a"),
                                 QStringLiteral("Photo")});
            QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("btnRename")), Qt::LeftButton);

            const RenameReport &report = window.lastRenameReport();
            QString reasons;
            for (const RenameReport::Failure &failure : report.failures())
                reasons += QStringLiteral("\n%1: %2").arg(failure.line).arg(failure.reason);
            QVERIFY2(report.renamedCount() == 2, qPrintable(reasons));
            QCOMPARE(window.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage(),
                     QStringLiteral("2 Files Renamed \u00b7 3 failed (hover the marked lines)"));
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
};

QTEST_MAIN(TestFuseMount)
#include "tst_fusemount.moc"
