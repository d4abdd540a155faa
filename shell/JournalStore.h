#pragma once

#include "core/JournalFormat.h"
#include "core/PassHistory.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class PassJournal;

// The folder of rename journals: one file per pass and per undo, named by
// its id. Every journal is outside input: a file that cannot be read, or
// that is not what it says it is, is told as such and never acted on.
class JournalStore
{
public:
    explicit JournalStore(QString folder);
    JournalStore(const JournalStore &) = delete;
    JournalStore &operator=(const JournalStore &) = delete;

    const QString &folder() const { return m_folder; }
    QString fileOf(const QByteArray &id) const;

    // Every journal of the folder, read without its plan, in no order.
    std::vector<JournalDigest> digests() const;
    // One journal read whole and checked; nothing, with the reason, when
    // it cannot be.
    std::optional<JournalContents> read(const QByteArray &id, QString *error) const;

    // Writes a new journal (see PassJournal::create) for the steps about
    // to be renamed in the folder open as folderFd, shown as folderPath;
    // an undo names the pass it renames back. Gives its id through id.
    std::unique_ptr<PassJournal> start(JournalKind kind, const QString &folderPath, int folderFd,
                                       const std::vector<JournalStep> &steps, const QByteArray &undoes, QByteArray *id,
                                       QString *error);

    // The steps of a pass that still stand (see standingSteps), read from
    // its journal and those of its undos.
    std::optional<std::vector<JournalStep>> standingStepsOf(const QByteArray &passId, QString *error) const;

    // Removes the journals the bound on the history leaves out.
    void prune(std::int64_t nowMs);

private:
    QString m_folder;
};

// Why a journal cannot be read, in the user's words.
QString journalProblemText(JournalProblem problem);
