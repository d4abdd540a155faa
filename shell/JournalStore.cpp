#include "shell/JournalStore.h"

#include "shell/PassJournal.h"
#include "shell/SystemError.h"
#include "shell/UniqueFd.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

const QString kSuffix = QStringLiteral(".journal");

struct OpenedJournal
{
    UniqueFd fd;
    std::int64_t size = 0;
    std::int64_t modifiedMs = 0;
};

std::optional<OpenedJournal> openJournal(const QString &file, QString *error)
{
    OpenedJournal opened;
    opened.fd = UniqueFd(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat st
    {
    };
    if (!opened.fd.isValid() || ::fstat(opened.fd.get(), &st) != 0) {
        *error = systemError(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = QCoreApplication::translate("JournalStore", "it is not a file");
        return std::nullopt;
    }
    opened.size = st.st_size;
    opened.modifiedMs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return opened;
}

JournalReading readOpened(const OpenedJournal &opened, bool withSteps)
{
    const int fd = opened.fd.get();
    return readJournal(
        [fd](std::int64_t offset, std::int64_t length) {
            QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
            qsizetype got = 0;
            while (got < bytes.size()) {
                const ssize_t count =
                    ::pread(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got), offset + got);
                if (count < 0 && errno == EINTR)
                    continue;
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
    if (reading.problem != JournalProblem::None)
        return journalProblemText(reading.problem);
    if (reading.contents.header.id != id)
        return QCoreApplication::translate("JournalStore", "its contents belong to another journal");
    return {};
}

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
        QString error;
        const std::optional<OpenedJournal> opened = openJournal(file, &error);
        if (!opened) {
            digest.unreadable = error;
            digests.push_back(std::move(digest));
            continue;
        }
        digest.fileTimeMs = opened->modifiedMs;
        const JournalReading reading = readOpened(*opened, false);
        digest.unreadable = problemOf(reading, digest.id);
        if (digest.unreadable.isEmpty()) {
            digest.header = reading.contents.header;
            digest.end = reading.contents.end;
            digest.progress = reading.contents.progress;
            digest.running = !digest.end && PassJournal::isHeld(file);
        }
        digests.push_back(std::move(digest));
    }
    return digests;
}

std::optional<JournalContents> JournalStore::read(const QByteArray &id, QString *error) const
{
    const std::optional<OpenedJournal> opened = openJournal(fileOf(id), error);
    if (!opened)
        return std::nullopt;
    JournalReading reading = readOpened(*opened, true);
    *error = problemOf(reading, id);
    if (!error->isEmpty())
        return std::nullopt;
    return std::move(reading.contents);
}

std::unique_ptr<PassJournal> JournalStore::start(JournalKind kind, const QString &folderPath, int folderFd,
                                                 const std::vector<JournalStep> &steps, const QByteArray &undoes,
                                                 QByteArray *id, QString *error)
{
    struct stat folder
    {
    };
    if (::fstat(folderFd, &folder) != 0) {
        *error = systemError(errno);
        return nullptr;
    }
    JournalHeader header;
    header.kind = kind;
    header.id = newId();
    header.startMs = QDateTime::currentMSecsSinceEpoch();
    header.folder = QFile::encodeName(folderPath);
    header.folderDevice = folder.st_dev;
    header.folderInode = folder.st_ino;
    header.stepCount = static_cast<std::uint32_t>(steps.size());
    header.undoes = undoes;
    std::unique_ptr<PassJournal> journal = PassJournal::create(m_folder, header, steps, error);
    if (journal)
        *id = header.id;
    return journal;
}

std::optional<std::vector<JournalStep>> JournalStore::standingStepsOf(const QByteArray &passId, QString *error) const
{
    const std::optional<JournalContents> pass = read(passId, error);
    if (!pass)
        return std::nullopt;
    std::vector<JournalContents> undos;
    for (const JournalDigest &digest : digests()) {
        if (!digest.unreadable.isEmpty() || digest.header.kind != JournalKind::Undo || digest.header.undoes != passId)
            continue;
        std::optional<JournalContents> undo = read(digest.id, error);
        // Without all its undos, what stands of a pass is not known.
        if (!undo)
            return std::nullopt;
        undos.push_back(std::move(*undo));
    }
    return standingSteps(*pass, undos);
}

void JournalStore::prune(std::int64_t nowMs)
{
    for (const QByteArray &id : journalsToRemove(digests(), nowMs))
        QFile::remove(fileOf(id));
}

QString journalProblemText(JournalProblem problem)
{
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
