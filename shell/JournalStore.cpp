/*
 * Keeps the journals of passes and undos as files in one folder, and tells whether an open folder
 * is the one a journal was written for. Reading goes one way for a digest and for a whole journal:
 * the file is opened and checked, its bytes are handed to the parser in ranges, and the id inside
 * is held against the file's name. Starting a journal first gathers the identity of each folder
 * and the state of each item, and only then creates the file. What stands of a pass is worked out
 * from its own journal and those of the undos that name it.
 */
#include "shell/JournalStore.h"

#include "shell/PassJournal.h"
#include "shell/RenameItem.h"
#include "shell/SystemError.h"
#include "shell/UniqueFd.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// Both added to an id to make a file name and cut from a file name to get the id, so the two
// directions stay in step.
const QString kSuffix = QStringLiteral(".journal");

// A journal held open, with its size and time taken from the handle and not from the path, so that
// they belong to the very file that is read.
struct OpenedJournal
{
    UniqueFd fd;
    std::int64_t size = 0;
    std::int64_t modifiedMs = 0;
};

Result<OpenedJournal> openJournal(const QString &file)
{
    OpenedJournal opened;
    // O_NOFOLLOW makes the open fail when the journal's own name is a symbolic link; links among
    // the folders above it are still followed.
    opened.fd = UniqueFd(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat st
    {
    };
    // errno is that of whichever call failed, as fstat is not reached when the open did not
    // succeed.
    if (!opened.fd.isValid() || ::fstat(opened.fd.get(), &st) != 0)
        return failure(systemError(errno));
    if (!S_ISREG(st.st_mode))
        return failure(QCoreApplication::translate("JournalStore", "it is not a file"));
    opened.size = st.st_size;
    // Whole milliseconds, the rest cut off: 12 s and 345678901 ns give 12345.
    opened.modifiedMs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return opened;
}

// Lets readJournal fetch the ranges it wants from the open file. The size is the one seen at
// opening, so what is appended to a running journal later does not count in this reading. Without
// steps, the plan is not asked for.
JournalReading readOpened(const OpenedJournal &opened, bool withSteps)
{
    const int fd = opened.fd.get();
    return readJournal(
        [fd](std::int64_t offset, std::int64_t length) {
            QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
            qsizetype got = 0;
            // pread may give fewer bytes than asked for, so it is repeated from where it stopped
            // until the range is full.
            while (got < bytes.size()) {
                const ssize_t count =
                    ::pread(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got), offset + got);
                if (count < 0 && errno == EINTR)
                    continue;
                // The end of the file and a read error look the same from here: the parser gets a
                // shorter array and has to judge what is missing.
                if (count <= 0)
                    break;
                got += count;
            }
            bytes.truncate(got);
            return bytes;
        },
        opened.size, withSteps);
}

// The reading's problem, or one of its own: a journal must be the one its
// name says.
QString problemOf(const JournalReading &reading, const QByteArray &id)
{
    // The parser's problem comes first, since the header's id means something only once the header
    // was read.
    if (reading.problem != JournalProblem::None)
        return journalProblemText(reading.problem);
    if (reading.contents.header.id != id)
        return QCoreApplication::translate("JournalStore", "its contents belong to another journal");
    return {};
}

std::int64_t nanoseconds(const statx_timestamp &time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Notes each step's item as statx gives it now under its old name in its
// folder, where it is the step's item: its birth time (an undo's step keeps
// the one its pass noted) and its change time.
void noteItems(const std::vector<PassFolder> &folders, std::vector<JournalStep> &steps, const FsOps &ops)
{
    for (JournalStep &step : steps) {
        struct statx now
        {
        };
        // A step whose item is gone or cannot be looked at is skipped, not refused, and keeps its
        // times. An inode of 0 means none was noted, so whatever has the name is taken. A symbolic
        // link is looked at itself, not its target.
        if (ops.statx(folders[step.folder].fd, step.before.constData(), AT_SYMLINK_NOFOLLOW,
                      STATX_INO | STATX_CTIME | STATX_BTIME, &now) != 0 ||
            (step.inode != 0 && now.stx_ino != step.inode))
            continue;
        // The mask tells which times the file system really gave; without the check, a missing
        // birth time would be noted as if it were one.
        if ((now.stx_mask & STATX_BTIME) != 0 && step.bornNs == 0)
            step.bornNs = nanoseconds(now.stx_btime);
        if ((now.stx_mask & STATX_CTIME) != 0)
            step.changedAtStartNs = nanoseconds(now.stx_ctime);
    }
}

// The time, the process and a counter together keep ids apart: two journals made in the same
// millisecond differ in the counter within one process, and in the process number between two. The
// counter is atomic for calls from several threads, and 7 is written as 000007.
QByteArray newId()
{
    static std::atomic<unsigned> counter{0};
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")).toLatin1() + '-' +
        QByteArray::number(::getpid()) + '-' + QByteArray::number(counter++).rightJustified(6, '0');
}

} // namespace

JournalStore::JournalStore(QString folder)
    : m_folder(std::move(folder))
{ }

QString JournalStore::fileOf(const QByteArray &id) const
{
    return m_folder + u'/' + QFile::decodeName(id) + kSuffix;
}

std::vector<JournalDigest> JournalStore::digests() const
{
    std::vector<JournalDigest> digests;
    const QStringList files = QDir(m_folder).entryList({u'*' + kSuffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : files) {
        if (name.startsWith(u'.'))
            continue;
        JournalDigest digest;
        digest.id = QFile::encodeName(name.chopped(kSuffix.size()));
        const QString file = fileOf(digest.id);
        const Result<OpenedJournal> opened = openJournal(file);
        // A journal that cannot be opened still gets a digest, with the reason in it, so that it
        // is listed and not silently dropped.
        if (!opened) {
            digest.unreadable = opened.error();
            digests.push_back(std::move(digest));
            continue;
        }
        digest.fileTimeMs = opened->modifiedMs;
        const JournalReading reading = readOpened(*opened, false);
        digest.unreadable = problemOf(reading, digest.id);
        // The header, end and progress are filled in only when the reading had no problem. Whoever
        // uses a digest must look at unreadable first.
        if (digest.unreadable.isEmpty()) {
            digest.header = reading.contents.header;
            digest.end = reading.contents.end;
            digest.progress = reading.contents.progress;
            // A journal without an end is running only while someone holds it; otherwise its pass
            // stopped before writing one. The hold is not asked about once there is an end.
            digest.running = !digest.end && PassJournal::isHeld(file);
        }
        digests.push_back(std::move(digest));
    }
    return digests;
}

Result<JournalContents> JournalStore::read(const QByteArray &id) const
{
    const Result<OpenedJournal> opened = openJournal(fileOf(id));
    if (!opened)
        return failure(opened.error());
    JournalReading reading = readOpened(*opened, true);
    if (const QString problem = problemOf(reading, id); !problem.isEmpty())
        return failure(problem);
    // Moved out explicitly, as returning a member of a local would copy the whole list of steps.
    return std::move(reading.contents);
}

Result<std::unique_ptr<PassJournal>> JournalStore::start(JournalKind kind, const std::vector<PassFolder> &folders,
                                                         std::vector<JournalStep> steps, const QByteArray &undoes,
                                                         const FsOps &ops)
{
    JournalHeader header;
    header.kind = kind;
    header.id = newId();
    header.startMs = QDateTime::currentMSecsSinceEpoch();
    header.folders.reserve(folders.size());
    for (const PassFolder &folder : folders) {
        // One folder that cannot be identified ends the start before any journal is written, since
        // the renames could not later be tied to that folder.
        Result<FolderIdentity> identity = folderIdentity(folder.fd, ops);
        if (!identity)
            return failure(identity.error());
        header.folders.push_back({QFile::encodeName(folder.path), std::move(*identity)});
    }
    for (const JournalStep &step : steps) {
        // This must come before noteItems, which uses the place as an index without checking it.
        // With two folders, 0 and 1 pass and 2 is refused.
        if (step.folder >= folders.size())
            return failure(QCoreApplication::translate("JournalStore", "a rename names no folder of the pass"));
    }
    header.stepCount = static_cast<std::uint32_t>(steps.size());
    header.undoes = undoes;
    // The times are noted before create gets the steps, so that the journal holds the state from
    // before the first rename.
    noteItems(folders, steps, ops);
    return PassJournal::create(m_folder, header, steps, ops);
}

Result<std::unique_ptr<PassJournal>> JournalStore::start(JournalKind kind, const QString &folderPath, int folderFd,
                                                         std::vector<JournalStep> steps, const QByteArray &undoes,
                                                         const FsOps &ops)
{
    // The list has a single folder, so each step's folder must be 0; any other place is refused.
    return start(kind, {{folderPath, folderFd}}, std::move(steps), undoes, ops);
}

Result<std::vector<JournalStep>> JournalStore::standingStepsOf(const QByteArray &passId) const
{
    const Result<JournalContents> pass = read(passId);
    if (!pass)
        return failure(pass.error());
    std::vector<JournalContents> undos;
    // Digests are enough to find the undos of this pass; their steps are then read in full, one
    // journal at a time.
    for (const JournalDigest &digest : digests()) {
        if (!digest.unreadable.isEmpty() || digest.header.kind != JournalKind::Undo || digest.header.undoes != passId)
            continue;
        Result<JournalContents> undo = read(digest.id);
        // Without all its undos, what stands of a pass is not known.
        if (!undo)
            return failure(undo.error());
        undos.push_back(std::move(*undo));
    }
    return standingSteps(*pass, undos);
}

void JournalStore::prune(std::int64_t nowMs)
{
    // A file that cannot be removed is passed over without a word; it is then still in the folder
    // for the next prune to consider.
    for (const QByteArray &id : journalsToRemove(digests(), nowMs))
        QFile::remove(fileOf(id));
}

QString journalProblemText(JournalProblem problem)
{
    // There is no default case, so a compiler that warns of unhandled values points here when a
    // problem is added. None leads to the empty text.
    switch (problem) {
    case JournalProblem::None:
        break;
    case JournalProblem::NoHeader:
        return QCoreApplication::translate("JournalStore", "its beginning is missing or damaged");
    case JournalProblem::NoSteps:
        return QCoreApplication::translate("JournalStore", "its list of renames is missing or damaged");
    case JournalProblem::BadNames:
        return QCoreApplication::translate("JournalStore",
                                           "its list of renames holds a name that is no name of a file in its folder");
    }
    return {};
}

Result<FolderIdentity> folderIdentity(int dirFd, const FsOps &ops)
{
    struct statx folder
    {
    };
    // AT_EMPTY_PATH makes statx look at the open folder itself, so the answer holds even if
    // another folder has since taken its path.
    if (ops.statx(dirFd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &folder) != 0)
        return failure(systemError(errno));
    FolderIdentity identity;
    identity.device = makedev(folder.stx_dev_major, folder.stx_dev_minor);
    identity.inode = folder.stx_ino;
    // Where the file system gives no birth time, bornNs stays 0, which isSameFolder takes as not
    // noted.
    if ((folder.stx_mask & STATX_BTIME) != 0)
        identity.bornNs = nanoseconds(folder.stx_btime);
    struct statfs fs
    {
    };
    // A failure here is no error: fileSystem stays empty, and the folder is told by its device,
    // inode and birth time alone.
    if (ops.fstatfs(dirFd, &fs) == 0) {
        int fsid[2] = {};
        static_assert(sizeof fsid == sizeof fs.f_fsid);
        std::memcpy(fsid, &fs.f_fsid, sizeof fsid);
        // The type in hexadecimal, then both halves of the file system's id at eight digits each:
        // type 0xab with 1 and 0x2a gives "ab:000000010000002a". Without the padding, 1 and 0x23
        // would read the same as 0x12 and 3. The id is copied as bytes because its fields are not
        // open to portable code.
        identity.fileSystem = QByteArray::number(static_cast<qulonglong>(fs.f_type), 16) + ':' +
            QByteArray::number(static_cast<quint32>(fsid[0]), 16).rightJustified(8, '0') +
            QByteArray::number(static_cast<quint32>(fsid[1]), 16).rightJustified(8, '0');
    }
    return identity;
}

bool isSameFolder(const FolderIdentity &noted, const FolderIdentity &now)
{
    // The two sides are not alike: a value missing from noted is not compared, while one noted and
    // now missing makes the folders differ. Swapping the arguments can change the answer.
    return noted.device == now.device && noted.inode == now.inode &&
        (noted.fileSystem.isEmpty() || noted.fileSystem == now.fileSystem) &&
        (noted.bornNs == 0 || noted.bornNs == now.bornNs);
}

std::optional<FolderIdentity> folderIdentityOf(const JournalHeader &header, std::size_t folder)
{
    // A place beyond the header's folders gives nothing as well, which folderMatches turns into a
    // refusal.
    if (header.version < 2 || folder >= header.folders.size())
        return std::nullopt;
    return header.folders[folder].identity;
}

Done folderMatches(int dirFd, const std::optional<FolderIdentity> &noted, const FsOps &ops)
{
    if (!noted)
        return failure(QCoreApplication::translate("JournalStore",
                                                   "its journal was written by an older Quillet, which did not note "
                                                   "which drive it renamed on"));
    // The folder is identified afresh at each call, from the handle the renames will go through,
    // so an earlier answer is not relied on.
    const Result<FolderIdentity> now = folderIdentity(dirFd, ops);
    if (!now)
        return failure(now.error());
    if (!isSameFolder(*noted, *now))
        return failure(QCoreApplication::translate("JournalStore", "the folder is not the one the pass renamed in"));
    return {};
}
