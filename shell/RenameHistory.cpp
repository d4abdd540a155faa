#include "shell/RenameHistory.h"

#include "core/SheetLine.h"
#include "shell/FolderEntry.h"
#include "shell/SystemError.h"
#include "shell/UniqueFd.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

UniqueFd openFolder(const QString &folder)
{
    return UniqueFd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

void RenameHistory::record(const QString &folder, std::vector<RenameStep> steps)
{
    if (steps.empty())
        return;
    Pass pass;
    pass.steps = std::move(steps);
    // The folder is known by its identity too: another folder put in its
    // place is not renamed in.
    const UniqueFd dir = openFolder(folder);
    struct stat st
    {
    };
    if (dir.isValid() && ::fstat(dir.get(), &st) == 0) {
        pass.device = st.st_dev;
        pass.inode = st.st_ino;
    }
    m_passes[folder].push_back(std::move(pass));
}

int RenameHistory::lastPassSize(const QString &folder) const
{
    const auto passes = m_passes.constFind(folder);
    if (passes == m_passes.constEnd() || passes->empty())
        return 0;
    return static_cast<int>(passes->back().steps.size());
}

UndoOutcome RenameHistory::undoLast(const QString &folder, const FsOps &ops)
{
    UndoOutcome outcome;
    const auto passes = m_passes.find(folder);
    if (passes == m_passes.end() || passes->empty())
        return outcome;
    const Pass pass = std::move(passes->back());
    passes->pop_back();

    const UniqueFd dir = openFolder(folder);
    struct stat st
    {
    };
    QString folderError;
    if (!dir.isValid() || ::fstat(dir.get(), &st) != 0)
        folderError = systemError(errno);
    else if (st.st_dev != pass.device || st.st_ino != pass.inode)
        folderError = QStringLiteral("The folder is no longer the one renamed in");

    for (auto step = pass.steps.crbegin(); step != pass.steps.crend(); ++step) {
        // Names are read as the list reads them: a leading U+FEFF stays, so
        // the item gets back the very bytes it had.
        QString after;
        if (!decodeFileName(step->after, &after))
            after = QString::fromUtf8(step->after);
        QString before;
        QString error = folderError;
        if (error.isEmpty() && !decodeFileName(step->before, &before))
            error = QStringLiteral("Its former name cannot be written from the sheet's text");
        if (error.isEmpty()) {
            FolderEntry item(step->after, after, false, RenameBlock::None, step->identity);
            const RenameOutcome renamed = renameItem(dir.get(), item, before, ops);
            error = renamed.error;
        }
        if (error.isEmpty())
            outcome.undone.push_back(*step);
        else
            outcome.failures.append(after + QStringLiteral(": ") + error);
    }
    return outcome;
}

QString renamedBackStatusText(const UndoOutcome &outcome)
{
    QString text = !outcome.undone.empty()
        ? QString::number(outcome.undone.size()) + QStringLiteral(" Files Renamed Back")
        : QStringLiteral("No Files Renamed Back");
    if (!outcome.failures.isEmpty())
        text += QStringLiteral(" · %1 failed (%2)")
                    .arg(outcome.failures.size())
                    .arg(outcome.failures.join(QStringLiteral("; ")));
    return text;
}

QString undoRenameToolTip(int files)
{
    return files == 1 ? QStringLiteral("Undo renaming 1 file") : QStringLiteral("Undo renaming %1 files").arg(files);
}
