#include "shell/DriveTraits.h"

#include "shell/UniqueFd.h"

#include <QFile>
#include <QMutex>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>

namespace {

using NoReplace = DriveTraits::NoReplace;

constexpr long kFuseMagic = 0x65735546;

// One kind of drive: a kernel file system by its statfs type, or a FUSE
// file system (type kFuseMagic) by its subtype.
struct DriveRow
{
    long type;
    const char *subtype; // FUSE only
    const char *kind;    // as the user knows it; nullptr for a plain local drive
    NoReplace noReplace;
    bool hardLinks;
    bool remote;
    DriveNameRule names;
    // It makes up its numbers per name as the kernel asks (a rename by hard
    // link, or the kernel forgetting the item, gives it another): speaking
    // to a server by path, it has no number of its own to give. SFTP has
    // none; GVfs gives none for SMB.
    bool renumbers = false;
};

// The kernel's own file systems take RENAME_NOREPLACE under the folder's
// lock, so that no other program's create can slip in; so do SMB servers
// (a rename that does not replace, asked of the server). NFS refuses the
// flag. A FUSE file system gets it only where its daemon takes rename flags:
// sshfs, bindfs, ntfs-3g and exfat-fuse refuse them, GVfs takes them and
// then checks and renames, which another program can get between.
constexpr std::array kDrives{
    DriveRow{0xEF53, "", nullptr, NoReplace::Honoured, true, false, DriveNameRule::Any},          // ext2/3/4
    DriveRow{0x58465342, "", nullptr, NoReplace::Honoured, true, false, DriveNameRule::Any},      // xfs
    DriveRow{0x9123683E, "", nullptr, NoReplace::Honoured, true, false, DriveNameRule::Any},      // btrfs
    DriveRow{0xF2F52010, "", nullptr, NoReplace::Honoured, true, false, DriveNameRule::Any},      // f2fs
    DriveRow{0xCA451A4E, "", nullptr, NoReplace::Honoured, true, false, DriveNameRule::Any},      // bcachefs
    DriveRow{0x01021994, "", nullptr, NoReplace::Honoured, true, false, DriveNameRule::Any},      // tmpfs
    DriveRow{0x858458F6, "", nullptr, NoReplace::Honoured, true, false, DriveNameRule::Any},      // ramfs
    DriveRow{0x794C7630, "", nullptr, NoReplace::Honoured, true, false, DriveNameRule::Any},      // overlay
    DriveRow{0x4D44, "", "FAT", NoReplace::Honoured, false, false, DriveNameRule::Windows},       // vfat, msdos
    DriveRow{0x2011BAB0, "", "exFAT", NoReplace::Honoured, false, false, DriveNameRule::Windows}, // exfat
    DriveRow{0x7366746E, "", "NTFS", NoReplace::Honoured, true, false, DriveNameRule::NoTrailingDotOrSpace}, // ntfs3
    DriveRow{static_cast<long>(0xFF534D42), "", "SMB", NoReplace::Honoured, true, true, DriveNameRule::Windows}, // cifs
    DriveRow{static_cast<long>(0xFE534D42), "", "SMB", NoReplace::Honoured, true, true, DriveNameRule::Windows}, // smb2
    DriveRow{0x6969, "", "NFS", NoReplace::Refused, true, true, DriveNameRule::Any},
    DriveRow{kFuseMagic, "sshfs", "sshfs", NoReplace::Refused, true, true, DriveNameRule::Any, true},
    DriveRow{kFuseMagic, "gvfsd-fuse", "GVfs", NoReplace::NotHonoured, false, true, DriveNameRule::Any, true},
    DriveRow{kFuseMagic, "ntfs-3g", "NTFS (ntfs-3g)", NoReplace::Refused, true, false,
             DriveNameRule::NoTrailingDotOrSpace},
    DriveRow{kFuseMagic, "ntfs", "NTFS (ntfs-3g)", NoReplace::Refused, true, false,
             DriveNameRule::NoTrailingDotOrSpace},
    DriveRow{kFuseMagic, "exfat", "exFAT (exfat-fuse)", NoReplace::Refused, false, false, DriveNameRule::Windows},
    DriveRow{kFuseMagic, "bindfs", "bindfs", NoReplace::Refused, true, false, DriveNameRule::Any},
    // fuse2fs mounts as "fuse.ext4" (or ext2, ext3).
    DriveRow{kFuseMagic, "ext4", "fuse2fs", NoReplace::NotHonoured, true, false, DriveNameRule::Any},
    DriveRow{kFuseMagic, "ext3", "fuse2fs", NoReplace::NotHonoured, true, false, DriveNameRule::Any},
    DriveRow{kFuseMagic, "ext2", "fuse2fs", NoReplace::NotHonoured, true, false, DriveNameRule::Any},
};

DriveTraits fromRow(const DriveRow &row)
{
    DriveTraits traits;
    traits.rules.kind = row.kind != nullptr ? QString::fromUtf8(row.kind) : QString();
    traits.rules.names = row.names;
    traits.noReplace = row.noReplace;
    traits.hardLinks = row.hardLinks;
    traits.remote = row.remote;
    traits.renumbers = row.renumbers;
    return traits;
}

RaceGuard guardOf(const DriveTraits &traits)
{
    // A drive the table does not know is tried with the flag first; should
    // it refuse it, the drive is told so (noteNoGuardedStep) where that matters.
    if (traits.noReplace == NoReplace::Honoured || traits.noReplace == NoReplace::Unknown)
        return RaceGuard::Always;
    return traits.hardLinks ? RaceGuard::FilesOnly : RaceGuard::Never;
}

// The file system a block device holds, by the name udev found for it
// (readable by every user) or else by its boot sector: "exfat", "ntfs";
// empty where neither tells.
QByteArray blockDeviceFileSystem(const QByteArray &majorMinor, const QByteArray &device)
{
    QFile udev(QStringLiteral("/run/udev/data/b") + QString::fromLatin1(majorMinor));
    if (udev.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : udev.readAll().split('\n')) {
            if (line.startsWith("E:ID_FS_TYPE="))
                return line.mid(13);
        }
    }
    QFile raw(QFile::decodeName(device));
    if (!raw.open(QIODevice::ReadOnly))
        return {};
    const QByteArray sector = raw.read(11);
    if (sector.mid(3) == "EXFAT   ")
        return "exfat";
    if (sector.mid(3) == "NTFS    ")
        return "ntfs";
    return {};
}

// What /proc/self/mountinfo tells of the FUSE mount of a device: its
// subtype ("fuse.sshfs" gives "sshfs"; a FUSE file system on a block device
// that names none, as exfat-fuse and ntfs-3g mount as plain "fuseblk", is
// known by what the device holds), and a key for the mount that another
// mount later given the same device number does not share.
struct FuseMount
{
    QByteArray subtype;
    std::uint64_t key = 0;
};

FuseMount fuseMountOf(dev_t device)
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wanted = QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    // The file is generated as it is read, and tells no size: read on
    // until a read gives nothing.
    for (QByteArray line = mounts.readLine(); !line.isEmpty(); line = mounts.readLine()) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (fields.value(2) != wanted || separator < 0)
            continue;
        const QByteArray type = fields.value(separator + 1);
        const QByteArray source = fields.value(separator + 2);
        FuseMount mount;
        mount.key = qHash(wanted + ' ' + type + ' ' + source + ' ' + fields.value(4), 0x51e7);
        const qsizetype dot = type.indexOf('.');
        if (dot >= 0)
            mount.subtype = type.mid(dot + 1);
        else if (type == "fuseblk")
            mount.subtype = blockDeviceFileSystem(wanted, source);
        return mount;
    }
    return {};
}

struct Known
{
    QMutex lock;
    QSet<std::uint64_t> noGuardedStep;
    QSet<std::uint64_t> risksAllowed;
};

Known &known()
{
    static Known state;
    return state;
}

} // namespace

DriveTraits driveTraitsFor(long fileSystemType, QByteArrayView fuseSubtype)
{
    for (const DriveRow &row : kDrives) {
        if (row.type == fileSystemType && (row.type != kFuseMagic || fuseSubtype == row.subtype)) {
            DriveTraits traits = fromRow(row);
            traits.rules.guard = guardOf(traits);
            return traits;
        }
    }
    DriveTraits traits;
    if (fileSystemType == kFuseMagic) {
        // A FUSE daemon the table does not know: its rename may check and
        // then rename, so the flag is never trusted there.
        traits.noReplace = NoReplace::NotHonoured;
        traits.rules.kind = fuseSubtype.isEmpty() ? QStringLiteral("FUSE")
                                                  : QStringLiteral("FUSE (%1)").arg(QString::fromUtf8(fuseSubtype));
    }
    traits.rules.guard = guardOf(traits);
    return traits;
}

namespace {

// GVfs serves every location through one FUSE mount; a Windows share is
// known by its folder's name there ("smb-share:server=…,share=…").
DriveTraits refinedForGvfs(DriveTraits traits, int dirFd)
{
    if (traits.rules.kind != QStringLiteral("GVfs"))
        return traits;
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(dirFd);
    char path[4096];
    const ssize_t length = ::readlink(link.constData(), path, sizeof path);
    if (length > 0 && QByteArrayView(path, length).contains("/smb-share:")) {
        traits.rules.kind = QStringLiteral("SMB (GVfs)");
        traits.rules.names = DriveNameRule::Windows;
    }
    return traits;
}

} // namespace

DriveTraits driveTraitsOf(int dirFd)
{
    struct stat folder
    {
    };
    struct statfs fs
    {
    };
    if (::fstat(dirFd, &folder) != 0 || ::fstatfs(dirFd, &fs) != 0)
        return driveTraitsFor(0, {});
    // A kernel file system's row follows from its type alone; a FUSE
    // mount's needs a look at the mount table.
    DriveTraits traits;
    if (fs.f_type == kFuseMagic) {
        const FuseMount mount = fuseMountOf(folder.st_dev);
        traits = driveTraitsFor(kFuseMagic, mount.subtype);
        traits.mountKey = mount.key;
    } else {
        traits = driveTraitsFor(static_cast<long>(fs.f_type), {});
        traits.mountKey = (static_cast<std::uint64_t>(folder.st_dev) << 32) ^ static_cast<std::uint64_t>(fs.f_type);
    }
    {
        Known &state = known();
        const QMutexLocker locker(&state.lock);
        if (state.noGuardedStep.contains(traits.mountKey))
            traits.rules.guard = RaceGuard::Never;
    }
    return refinedForGvfs(traits, dirFd);
}

DriveTraits driveTraitsOfFolder(const QString &folder)
{
    const UniqueFd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.isValid() ? driveTraitsOf(dir.get()) : driveTraitsFor(0, {});
}

void noteNoGuardedStep(const DriveTraits &drive)
{
    if (drive.mountKey == 0)
        return;
    Known &state = known();
    const QMutexLocker locker(&state.lock);
    state.noGuardedStep.insert(drive.mountKey);
}

bool riskyRenamesAllowed(const DriveTraits &drive)
{
    Known &state = known();
    const QMutexLocker locker(&state.lock);
    return state.risksAllowed.contains(drive.mountKey);
}

bool riskyRenamesAllowed(int dirFd)
{
    return riskyRenamesAllowed(driveTraitsOf(dirFd));
}

void allowRiskyRenames(const DriveTraits &drive)
{
    Known &state = known();
    const QMutexLocker locker(&state.lock);
    state.risksAllowed.insert(drive.mountKey);
}
