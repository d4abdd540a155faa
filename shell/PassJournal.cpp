/*
 * Writes the plan and progress of a rename pass to a file, so that a pass cut short can be settled
 * afterwards. create writes header and steps and brings the file into place, reopen takes up an
 * existing one, and append adds records until finish writes the End record and closes the file.
 * The lock sits on the open descriptor, and isHeld tests it from outside. After reopen, cutTo
 * comes before the first record, as it also sets the version records are written in.
 */
#include "shell/PassJournal.h"

#include "shell/RenameItem.h"
#include "shell/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    // write may take fewer bytes than it is given, so the rest is offered again from where it
    // stopped.
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// Makes the folder and the folders on the way (0700: names of the user's
// files are in there), each new one made durable in its parent.
bool makeFolder(const QByteArray &path, const FsOps &ops)
{
    struct stat st
    {
    };
    if (::stat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        // stat succeeded and left no error of its own, so one is set for the message create builds
        // from errno.
        errno = ENOTDIR;
        return false;
    }
    // The recursion ends at the first folder that exists, or at the root: with /a there, /a/b/c
    // makes /a/b and then itself.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray parent = slash > 0 ? path.left(slash) : QByteArray("/");
    if (slash > 0 && !makeFolder(parent, ops))
        return false;
    // Another process may make the folder between the look and this call, so EEXIST is no failure.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const UniqueFd parentFd(::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.isValid())
        ops.fsync(parentFd.get());
    return true;
}

} // namespace

PassJournal::PassJournal(UniqueFd fd, QByteArray id, const FsOps &ops)
    : m_fd(std::move(fd))
    , m_id(std::move(id))
    , m_ops(&ops)
{ }

// A journal dropped without finish has no End record, which is how PassRecovery::examine knows an
// interrupted pass.
PassJournal::~PassJournal() = default;

Result<std::unique_ptr<PassJournal>> PassJournal::create(const QString &folder, const JournalHeader &header,
                                                         const std::vector<JournalStep> &steps, const FsOps &ops)
{
    const QByteArray folderPath = QFile::encodeName(folder);
    if (!makeFolder(folderPath, ops))
        return failure(QCoreApplication::translate("PassJournal", "its folder %1 cannot be made (%2)")
                           .arg(folder, systemError(errno)));
    const UniqueFd dir(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Written under a name no reader lists, then given its own: a journal
    // is never seen half written.
    const QByteArray name = header.id + ".journal";
    const QByteArray writing = '.' + name + ".new";
    // O_EXCL turns down a file already under the writing name, so two writers never share one.
    UniqueFd fd(dir.isValid()
                    ? ::openat(dir.get(), writing.constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600)
                    : -1);
    if (!fd.isValid())
        return failure(
            QCoreApplication::translate("PassJournal", "it cannot be made in %1 (%2)").arg(folder, systemError(errno)));
    QByteArray bytes = journalRecord(JournalRecord::Header, encodeHeader(header));
    bytes += journalRecord(JournalRecord::Steps, encodeSteps(steps));
    // The order matters: locked before it has its final name, so that it never appears there
    // unheld; contents synced before the rename, the folder after it. The first failure stops the
    // chain.
    const bool written = ops.flock(fd.get(), LOCK_EX) == 0 && writeAll(fd.get(), bytes) && ops.fsync(fd.get()) == 0 &&
        ::renameat(dir.get(), writing.constData(), dir.get(), name.constData()) == 0 && ops.fsync(dir.get()) == 0;
    if (!written) {
        // The reason is taken before the unlinks can change errno. Both names are tried, since the
        // failure may fall on either side of the rename.
        const QString why = systemError(errno);
        ::unlinkat(dir.get(), writing.constData(), 0);
        ::unlinkat(dir.get(), name.constData(), 0);
        return failure(QCoreApplication::translate("PassJournal", "it cannot be written in %1 (%2)").arg(folder, why));
    }
    return std::unique_ptr<PassJournal>(new PassJournal(std::move(fd), header.id, ops));
}

Result<std::unique_ptr<PassJournal>> PassJournal::reopen(const QString &file, const FsOps &ops)
{
    UniqueFd fd(::open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (!fd.isValid())
        return failure(systemError(errno));
    if (ops.flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return failure(errno == EWOULDBLOCK
                           ? QCoreApplication::translate("PassJournal", "another Quillet is working on it")
                           : systemError(errno));
    return std::unique_ptr<PassJournal>(new PassJournal(std::move(fd), {}, ops));
}

Done PassJournal::cutTo(std::int64_t wholeSize, std::uint8_t version)
{
    m_version = version;
    struct stat st
    {
    };
    // The file is only ever shortened: 1000 bytes with a wholeSize of 960 lose the last 40, while
    // a shorter file is not padded out with zeros.
    if (::fstat(m_fd.get(), &st) != 0 || (st.st_size > wholeSize && ::ftruncate(m_fd.get(), wholeSize) != 0))
        return failure(systemError(errno));
    return {};
}

Done PassJournal::append(JournalRecord type, const QByteArray &payload, bool durable)
{
    if (!writeAll(m_fd.get(), journalRecord(type, payload, m_version)) ||
        (durable && m_ops->fdatasync(m_fd.get()) != 0))
        return failure(systemError(errno));
    return {};
}

Done PassJournal::noteTemporary(std::uint32_t step, const QByteArray &name)
{
    const Done written = append(JournalRecord::Temporary, encodeTemporary(step, name), true);
    if (!written)
        return failure(
            QCoreApplication::translate("PassJournal", "The temporary name cannot be written down in the journal (%1)")
                .arg(written.error()));
    return {};
}

void PassJournal::noteHandled(std::uint32_t handled)
{
    // The first count written is 512 or the first above it; after 700, nothing is written before
    // 1212.
    if (handled < m_lastNoted + kProgressEvery)
        return;
    m_lastNoted = handled;
    // A count lost costs nothing but a longer look at the disk later.
    static_cast<void>(append(JournalRecord::Progress, encodeProgress(handled), false));
}

Done PassJournal::finish(const JournalEnd &end)
{
    // The file is closed even where the End record failed, so nothing can be appended after this.
    Done written = append(JournalRecord::End, encodeEnd(end), true);
    m_fd.reset();
    return written;
}

bool PassJournal::isHeld(const QString &file)
{
    const UniqueFd fd(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.isValid())
        return false;
    // A shared lock is refused only while someone holds the exclusive one, this process included;
    // one that is granted goes again as fd closes.
    return ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

QString defaultJournalFolder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base =
        !state.isEmpty() && QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/quillet"));
}
