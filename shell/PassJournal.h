#pragma once

#include "core/JournalFormat.h"
#include "core/Result.h"
#include "shell/UniqueFd.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct FsOps;
const FsOps &systemFsOps();

// One journal being written: a pass or an undo about to rename, or an
// interrupted one being finished or undone. The file stays locked while it
// is open, so that no one takes it for an interrupted pass meanwhile; a
// process that dies lets go of the lock with its files. Its syncs and its
// lock go through ops, which must outlive it.
class PassJournal
{
public:
    ~PassJournal();
    PassJournal(const PassJournal &) = delete;
    PassJournal &operator=(const PassJournal &) = delete;

    // Writes a new journal into folder (made if missing): its header and
    // plan, made durable with the folder's entry (fsync of both) before it
    // returns, so that no rename of the plan can come before its record.
    // The header's id names the file. The reason, when it cannot be
    // written; then nothing of it is left.
    static Result<std::unique_ptr<PassJournal>> create(const QString &folder, const JournalHeader &header,
                                                       const std::vector<JournalStep> &steps,
                                                       const FsOps &ops = systemFsOps());
    // Opens a journal to append to it (to finish or undo it) and takes its
    // lock. The reason when it cannot (another program holds it, for
    // one). Read it again once it is held, then cut it.
    static Result<std::unique_ptr<PassJournal>> reopen(const QString &file, const FsOps &ops = systemFsOps());
    // Cuts off a torn tail after the last whole record (at wholeSize), so
    // that what is appended is read, and appends from then on in version,
    // the one of the journal's header: a record of another version is none
    // of its records (a journal an older Quillet wrote gets its end in its
    // own version).
    Done cutTo(std::int64_t wholeSize, std::uint8_t version);

    // The journal's id (its file's name), where it was written here; empty
    // for one reopened.
    const QByteArray &id() const { return m_id; }

    // Before the item of step goes to a temporary name: written down and
    // made durable, so that the item is found there after a crash.
    Done noteTemporary(std::uint32_t step, const QByteArray &name);
    // How many steps have been handled; written down every so many steps,
    // and not made durable (a crash loses at most the last few, and nothing
    // acts on the count without looking at the disk).
    void noteHandled(std::uint32_t handled);
    // Marks the journal complete, durably; the lock goes with the file.
    Done finish(const JournalEnd &end);

    // Whether the journal file at path is held by a running pass.
    static bool isHeld(const QString &file);

    static constexpr std::uint32_t kProgressEvery = 512;

private:
    PassJournal(UniqueFd fd, QByteArray id, const FsOps &ops);
    Done append(JournalRecord type, const QByteArray &payload, bool durable);

    UniqueFd m_fd;
    QByteArray m_id;
    const FsOps *m_ops;
    std::uint32_t m_lastNoted = 0;
    std::uint8_t m_version = kJournalVersion;
};

// Where the journals live: $XDG_STATE_HOME/quillet, or
// ~/.local/state/quillet where that is unset or not a whole path.
QString defaultJournalFolder();
