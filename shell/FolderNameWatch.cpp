#include "shell/FolderNameWatch.h"

#include "shell/FolderReader.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

namespace {

// File systems where every change goes through this kernel, so that the
// watch sees it. Network and FUSE file systems change behind its back.
bool changesOnlyThroughKernel(long type)
{
    switch (type) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0xF2F52010: // f2fs
    case 0x4d44:     // vfat
    case 0x2011BAB0: // exfat
        return true;
    default:
        return false;
    }
}

constexpr std::uint32_t kNameEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t kWatchLost = IN_Q_OVERFLOW | IN_IGNORED | IN_UNMOUNT | IN_DELETE_SELF | IN_MOVE_SELF;
// Past this many names touched from outside, every name is checked instead.
constexpr qsizetype kMostSuspects = 100000;

} // namespace

FolderNameWatch::FolderNameWatch(const QByteArray &path)
{
    const UniqueFd folder(::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct statfs fs
    {
    };
    struct stat st
    {
    };
    if (!folder.isValid() || ::fstatfs(folder.get(), &fs) != 0 || !changesOnlyThroughKernel(fs.f_type) ||
        ::fstat(folder.get(), &st) != 0)
        return;
    UniqueFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    // Through the descriptor, the watch is on the folder just opened,
    // whatever the path names by now.
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(folder.get());
    if (!watch.isValid() || ::inotify_add_watch(watch.get(), opened.constData(), kNameEvents) < 0)
        return;
    m_fd = std::move(watch);
    m_device = st.st_dev;
    m_inode = st.st_ino;
    // Started before the folder is read: an item born since may not be the
    // one listed, whatever number it got. Birth times come from the coarse
    // clock, a tick behind the fine one: an item made just after this is
    // stamped as early as this clock reads now.
    if (birthTimesTellItemsApart(static_cast<long>(fs.f_type)))
        m_startedNs = stampClockNowNs();
}

void FolderNameWatch::confirmFolder(int dirFd)
{
    struct stat st
    {
    };
    if (::fstat(dirFd, &st) != 0 || st.st_dev != m_device || st.st_ino != m_inode)
        m_fd.reset();
}

void FolderNameWatch::collect()
{
    if (!m_fd.isValid())
        return;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno != EAGAIN)
            everythingSuspect();
        if (got <= 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // The name is padded with NULs.
            takeEvent(event->mask, event->cookie, event->len > 0 ? QByteArray(event->name) : QByteArray());
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

void FolderNameWatch::expectRename(int entry, const QByteArray &from, const QByteArray &to, std::uint64_t inode)
{
    if (m_fd.isValid())
        m_expected.insert(from, {entry, to, inode});
}

void FolderNameWatch::takeEvent(std::uint32_t mask, std::uint32_t cookie, const QByteArray &name)
{
    if ((mask & kWatchLost) != 0) {
        closeMove();
        everythingSuspect();
        return;
    }
    if (m_moveOpen) {
        // A move away from a name the pass renamed: the pass's own when it
        // went where the pass sent it.
        m_moveOpen = false;
        const auto expected = m_expected.constFind(m_movedFrom);
        if ((mask & IN_MOVED_TO) != 0 && cookie == m_movedCookie && expected != m_expected.cend() &&
            expected->to == name) {
            const Expected own = *expected;
            m_expected.erase(expected);
            ownRename(m_movedFrom, own);
            return;
        }
        suspect(m_movedFrom);
    }
    if ((mask & IN_MOVED_FROM) != 0 && m_expected.contains(name)) {
        m_movedFrom = name;
        m_movedCookie = cookie;
        m_moveOpen = true;
        return;
    }
    suspect(name);
}

void FolderNameWatch::closeMove()
{
    // A move away whose arrival never came left the folder.
    if (std::exchange(m_moveOpen, false))
        suspect(m_movedFrom);
}

void FolderNameWatch::ownRename(const QByteArray &from, const Expected &expected)
{
    // Another program touched the old name before the rename reached it:
    // the item renamed may not be the one listed.
    if (m_allSuspect || m_suspects.contains(from)) {
        doubt(expected.entry, from, expected.to, expected.inode, false);
        return;
    }
    // The listed item is now under its new name, whatever came before there.
    m_suspects.remove(expected.to);
}

void FolderNameWatch::suspect(const QByteArray &name)
{
    if (const auto doubtful = m_doubtByTarget.constFind(name); doubtful != m_doubtByTarget.cend())
        m_doubts[static_cast<std::size_t>(*doubtful)].toTouchedAfter = true;
    if (m_allSuspect)
        return;
    m_suspects.insert(name);
    if (m_suspects.size() > kMostSuspects)
        everythingSuspect();
}

void FolderNameWatch::everythingSuspect()
{
    m_allSuspect = true;
    m_suspects.clear();
    // What the lost events would have told of the renames still expected is
    // unknown: each is checked, and none is taken back.
    for (auto expected = m_expected.cbegin(); expected != m_expected.cend(); ++expected)
        doubt(expected->entry, expected.key(), expected->to, expected->inode, true);
    m_expected.clear();
}

void FolderNameWatch::doubt(int entry, const QByteArray &from, const QByteArray &to, std::uint64_t inode,
                            bool toTouchedAfter)
{
    m_doubtByTarget.insert(to, static_cast<int>(m_doubts.size()));
    m_doubts.push_back({entry, from, to, inode, toTouchedAfter});
}

bool FolderNameWatch::bornSinceStart(const struct statx &item) const
{
    // A deleted item's number may already be a newcomer's (ext4 hands it
    // straight on); the birth time tells them apart.
    if (m_startedNs == 0 || (item.stx_mask & STATX_BTIME) == 0)
        return false;
    // A birth time ahead of the clock (made while the clock ran ahead)
    // tells nothing.
    const std::int64_t born = static_cast<std::int64_t>(item.stx_btime.tv_sec) * 1000000000 + item.stx_btime.tv_nsec;
    return born >= m_startedNs && born <= clockNowNs();
}

std::vector<FolderNameWatch::LateFailure> FolderNameWatch::checkDoubts(int dirFd)
{
    collect();
    closeMove();
    // Renames the events cannot account for (one that went through another
    // way than a plain rename) are checked too.
    for (auto expected = m_expected.cbegin(); expected != m_expected.cend(); ++expected)
        doubt(expected->entry, expected.key(), expected->to, expected->inode, true);
    m_expected.clear();

    const std::vector<Doubt> doubts = std::exchange(m_doubts, {});
    m_doubtByTarget.clear();
    std::vector<LateFailure> failures;
    for (const Doubt &doubtful : doubts) {
        struct statx now
        {
        };
        const bool present =
            ::statx(dirFd, doubtful.to.constData(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &now) == 0;
        if (present && now.stx_ino == doubtful.inode && !bornSinceStart(now)) {
            m_suspects.remove(doubtful.to);
            continue;
        }
        // The pass renamed another item than the listed one. It goes back
        // to its name, unless anything happened to either name since. The
        // texts are those of a rename that finds the same, translated once.
        if (present && !doubtful.toTouchedAfter &&
            ::renameat2(dirFd, doubtful.to.constData(), dirFd, doubtful.from.constData(), RENAME_NOREPLACE) == 0) {
            failures.push_back(
                {doubtful.entry,
                 QCoreApplication::translate("RenameItem",
                                             "Another program replaced the item just before it was to be "
                                             "renamed; the item that replaced it keeps its name"),
                 doubtful.from});
        } else if (present) {
            failures.push_back(
                {doubtful.entry,
                 QCoreApplication::translate("RenameItem",
                                             "Another program replaced the item just before it was to be "
                                             "renamed; the item that replaced it is now named \"%1\"")
                     .arg(QString::fromUtf8(doubtful.to)),
                 doubtful.to});
        } else {
            failures.push_back(
                {doubtful.entry,
                 QCoreApplication::translate("RenameItem",
                                             "Another program changed the folder while the item was renamed; "
                                             "nothing is named \"%1\" now")
                     .arg(QString::fromUtf8(doubtful.to)),
                 doubtful.to});
        }
        suspect(doubtful.from);
        suspect(doubtful.to);
    }
    return failures;
}
