#include "shell/RenameHistory.h"

#include "core/SheetLine.h"
#include "shell/FolderEntry.h"
#include "shell/SystemError.h"
#include "shell/UniqueFd.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

UniqueFd openFolder(const QString &folder)
{
    return UniqueFd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool sameFolder(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where the folder open as fd stands now, as the kernel knows it; empty
// where that cannot be told.
QByteArray pathOfHandle(int fd)
{
    char path[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t size = ::readlink(link.constData(), path, sizeof(path));
    return size > 0 && size < static_cast<ssize_t>(sizeof(path)) ? QByteArray(path, size) : QByteArray();
}

QByteArray canonicalPath(const QString &path)
{
    char resolved[PATH_MAX];
    return ::realpath(QFile::encodeName(path).constData(), resolved) != nullptr ? QByteArray(resolved) : QByteArray();
}

// Where the folder the pass renamed in stands, against the path it was
// shown under. Sets movedAway and movedTo, or folderProblem when no step can
// be tried in it.
void placeFolder(int dir, const QString &folder, UndoOutcome &outcome)
{
    struct stat handle
    {
    };
    if (::fstat(dir, &handle) != 0) {
        outcome.folderProblem = systemError(errno);
        return;
    }
    struct stat atPath
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &atPath) == 0 && sameFolder(atPath, handle))
        return;
    const QByteArray now = pathOfHandle(dir);
    // Some file systems number folders afresh: the same place is the same folder.
    if (!now.isEmpty() && now == canonicalPath(folder))
        return;
    if (handle.st_nlink == 0 && now.endsWith(" (deleted)")) {
        outcome.folderProblem = QCoreApplication::translate(
            "RenameHistory", "the folder they were renamed in has been deleted since the rename");
        return;
    }
    outcome.movedAway = true;
    outcome.movedTo = QFile::decodeName(now);
}

} // namespace

RenameHistory::RenameHistory() = default;
RenameHistory::~RenameHistory() = default;

void RenameHistory::record(const QString &folder, int folderFd, std::vector<RenameStep> steps)
{
    if (steps.empty())
        return;
    Pass pass;
    pass.steps = std::move(steps);
    struct stat st
    {
    };
    if (::fstat(folderFd, &st) == 0) {
        pass.device = st.st_dev;
        pass.inode = st.st_ino;
    }
    std::vector<Pass> &passes = m_passes[folder];
    // Passes in the same folder share one handle.
    if (!passes.empty() && passes.back().dir && passes.back().device == pass.device &&
        passes.back().inode == pass.inode) {
        pass.dir = passes.back().dir;
    } else {
        UniqueFd dir(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
        if (dir.isValid())
            pass.dir = std::make_shared<const UniqueFd>(std::move(dir));
    }
    passes.push_back(std::move(pass));
    showingFolder(folder);
}

void RenameHistory::showingFolder(const QString &folder)
{
    if (folder == m_shownFolder)
        return;
    const auto passes = m_passes.find(std::exchange(m_shownFolder, folder));
    if (passes == m_passes.end())
        return;
    for (Pass &pass : *passes)
        pass.dir.reset();
}

int RenameHistory::lastPassSize(const QString &folder) const
{
    const auto passes = m_passes.constFind(folder);
    if (passes == m_passes.constEnd() || passes->empty())
        return 0;
    return static_cast<int>(passes->back().steps.size());
}

UndoOutcome RenameHistory::undoLast(const QString &folder, const std::function<bool(int handled)> &carryOn,
                                    const FsOps &ops)
{
    UndoOutcome outcome;
    const auto passes = m_passes.find(folder);
    if (passes == m_passes.end() || passes->empty())
        return outcome;
    Pass pass = std::move(passes->back());
    passes->pop_back();

    // The folder renamed in, by the handle kept; without one, by its path
    // while the same folder stands there.
    UniqueFd opened;
    int dir = pass.dir ? pass.dir->get() : -1;
    if (!pass.dir) {
        opened = openFolder(folder);
        struct stat st
        {
        };
        if (!opened.isValid() || ::fstat(opened.get(), &st) != 0)
            outcome.folderProblem =
                QCoreApplication::translate("RenameHistory", "the folder they were renamed in cannot be opened (%1)")
                    .arg(systemError(errno));
        else if (st.st_dev != pass.device || st.st_ino != pass.inode)
            outcome.folderProblem = QCoreApplication::translate(
                "RenameHistory",
                "the folder at this place is no longer the one they were renamed in (it was moved or replaced since)");
        dir = opened.get();
    } else {
        placeFolder(dir, folder, outcome);
    }
    if (!outcome.folderProblem.isEmpty())
        return outcome;

    std::size_t left = pass.steps.size();
    for (int handled = 0; left > 0; ++handled) {
        if (carryOn && !carryOn(handled))
            break;
        const RenameStep &step = pass.steps[--left];
        // Names are read as the list reads them: a leading U+FEFF stays, so
        // the item gets back the very bytes it had.
        QString after;
        static_cast<void>(decodeFileName(step.after, &after));
        QString before;
        QString error;
        if (!decodeFileName(step.before, &before))
            error =
                QCoreApplication::translate("RenameHistory", "Its former name cannot be written from the sheet's text");
        if (error.isEmpty()) {
            FolderEntry item(step.after, after, false, RenameBlock::None, step.identity);
            error = renameItem(dir, item, before, ops).error;
        }
        if (error.isEmpty())
            outcome.undone.push_back(step);
        else
            outcome.failures.append(after + QStringLiteral(": ") + error);
    }
    if (left > 0) {
        pass.steps.resize(left);
        m_passes[folder].push_back(std::move(pass));
    }
    return outcome;
}

QString renamedBackStatusText(const UndoOutcome &outcome)
{
    QString text = !outcome.undone.empty()
        ? QCoreApplication::translate("RenameHistory", "%n Files Renamed Back", nullptr, int(outcome.undone.size()))
        : QCoreApplication::translate("RenameHistory", "No Files Renamed Back");
    if (!outcome.folderProblem.isEmpty())
        return text + QStringLiteral(": ") + outcome.folderProblem;
    if (outcome.movedAway) {
        text += outcome.movedTo.isEmpty() ? u' ' +
                QCoreApplication::translate("RenameHistory",
                                            "in the folder they were renamed in, which has been moved since")
                                          : u' ' +
                QCoreApplication::translate("RenameHistory", "in %1: the folder was moved there since the rename")
                    .arg(outcome.movedTo);
    }
    if (!outcome.failures.isEmpty())
        text += QStringLiteral(" · ") +
            QCoreApplication::translate("RenameHistory", "%n failed (%1)", nullptr, int(outcome.failures.size()))
                .arg(outcome.failures.join(QStringLiteral("; ")));
    return text;
}

QString undoRenameToolTip(int files)
{
    return files == 1 ? QCoreApplication::translate("RenameHistory", "Undo renaming 1 file")
                      : QCoreApplication::translate("RenameHistory", "Undo renaming %n files", nullptr, files);
}
