#pragma once

#include "core/JournalFormat.h"
#include "shell/JournalStore.h"
#include "shell/UniqueFd.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>

// The journals tests/data/journal-v3 keeps, as the third version's writer
// wrote them, for folders under /tmp/j4gen (see its README).
inline QString keptJournals()
{
    return QFINDTESTDATA("data/journal-v3");
}
inline const QByteArray kKeptPass = "20270103-122927-807-14450-000000";
inline const QByteArray kKeptUndo = "20270103-122927-809-14450-000001";
inline const QByteArray kKeptStopped = "20270103-122927-815-14450-000002";

inline std::int64_t keptNanoseconds(const statx_timestamp &time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// A kept journal copied into journals as if written on folder, which holds
// its files as the pass left them: its folder and each step's item as they
// are there now, under any name of the step; every other byte, the records
// after the plan included, as the third version wrote it.
inline bool copyKeptJournal(const QByteArray &id, const QString &folder, const QString &journals)
{
    QFile kept(keptJournals() + u'/' + QString::fromLatin1(id) + QStringLiteral(".journal"));
    if (!kept.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = kept.readAll();
    const JournalReading reading = readJournal(bytes);
    if (reading.problem != JournalProblem::None || reading.contents.header.version != 3)
        return false;
    const UniqueFd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Result<FolderIdentity> identity = folderIdentity(dir.get());
    if (!identity)
        return false;
    JournalHeader header = reading.contents.header;
    header.folders = {{QFile::encodeName(folder), *identity}};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::vector<JournalStep> steps = reading.contents.steps;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        JournalStep &step = steps[index];
        QByteArrayList names{step.before, step.after};
        for (const auto &[temporaryOf, temporary] : reading.contents.temporaries) {
            if (temporaryOf == index)
                names.append(temporary);
        }
        struct statx item
        {
        };
        const auto found = std::find_if(names.begin(), names.end(), [&](const QByteArray &name) {
            return ::statx(dir.get(), name.constData(), AT_SYMLINK_NOFOLLOW, STATX_ALL, &item) == 0;
        });
        if (found == names.end())
            return false;
        step.inode = item.stx_ino;
        step.bornNs = step.bornNs != 0 ? keptNanoseconds(item.stx_btime) : 0;
        step.changedAtStartNs = step.changedAtStartNs != 0 ? keptNanoseconds(item.stx_ctime) : 0;
        step.listedNs = step.listedNs != 0 ? static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec : 0;
    }
    const std::optional<JournalFrame> headerFrame = readJournalFrame(bytes);
    const qsizetype planAt = kJournalFrameSize + headerFrame->length;
    const std::optional<JournalFrame> planFrame = readJournalFrame(bytes.mid(planAt));
    const QByteArray copied = journalRecord(JournalRecord::Header, encodeHeader(header, 3), 3) +
        journalRecord(JournalRecord::Steps, encodeSteps(steps, 3), 3) +
        bytes.mid(planAt + kJournalFrameSize + planFrame->length);
    QFile file(journals + u'/' + QString::fromLatin1(id) + QStringLiteral(".journal"));
    return file.open(QIODevice::WriteOnly) && file.write(copied) == copied.size();
}
