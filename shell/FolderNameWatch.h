#pragma once

#include "shell/UniqueFd.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

struct statx;

// Which names of a folder still stand for the items listed under them, known
// without asking the file system name by name. It is an inotify watch on the
// folder, read without waiting, kept only on file systems where every change
// goes through this kernel: there a name that no event has touched since the
// folder was read still stands for the item listed under it.
//
// A rename pass tells it each rename it made, so that the pass's own events
// are not taken for changes from outside. Events come in the order the
// changes were made, so a change from outside that reached a name just before
// the pass renamed it is still found afterwards; such renames are checked
// once the pass is over (checkDoubts), by inode and, where the file system
// keeps one from this machine's clock, by birth time: a number freed by a
// deletion may already be a newcomer's.
class FolderNameWatch
{
public:
    // Trusts nothing: every name is to be checked.
    FolderNameWatch() = default;
    // Starts watching the folder at path; start it before the folder is read.
    explicit FolderNameWatch(const QByteArray &path);

    // Trusts nothing from now on unless dirFd is the very folder watched.
    void confirmFolder(int dirFd);

    // Whether the item under name is still the item listed there, as far as
    // the events read so far tell.
    bool vouchesFor(const QByteArray &name) const
    {
        return m_fd.get() >= 0 && !m_allSuspect && !m_suspects.contains(name);
    }

    // Reads the events queued so far.
    void collect();
    // The pass renamed entry, whose item vouchesFor vouched for, from `from`
    // to `to`. (A rename whose item was checked by lstat needs no telling:
    // its names stay suspect.)
    void expectRename(int entry, const QByteArray &from, const QByteArray &to, std::uint64_t inode);
    // How many renames are told but not yet found among the events.
    int expectedCount() const { return static_cast<int>(m_expected.size()); }

    // A rename of the pass that turned out not to be the listed item's.
    struct LateFailure
    {
        int entry = 0;
        QString reason;
        QByteArray nameNow; // the entry's name after the check
    };
    // After a pass: reads the last events, and looks again at every vouched
    // rename whose old name another program touched before the rename came
    // (or that the events cannot account for). A rename that moved another
    // item than the listed one is taken back where nothing else took the
    // old name meanwhile.
    std::vector<LateFailure> checkDoubts(int dirFd);

private:
    struct Expected
    {
        int entry = 0;
        QByteArray to;
        std::uint64_t inode = 0;
    };
    struct Doubt
    {
        int entry = 0;
        QByteArray from;
        QByteArray to;
        std::uint64_t inode = 0;
        bool toTouchedAfter = false; // another program touched `to` after the rename
    };

    void suspect(const QByteArray &name);
    void ownRename(const QByteArray &from, const Expected &expected);
    void takeEvent(std::uint32_t mask, std::uint32_t cookie, const QByteArray &name);
    void closeMove();
    void everythingSuspect();
    void doubt(int entry, const QByteArray &from, const QByteArray &to, std::uint64_t inode, bool toTouchedAfter);
    bool bornSinceStart(const struct statx &item) const;

    UniqueFd m_fd;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::int64_t m_startedNs = 0; // the stamping clock when the watch began, where birth times tell items apart; else 0
    bool m_allSuspect = false;
    QSet<QByteArray> m_suspects;
    QHash<QByteArray, Expected> m_expected; // old name -> the rename told
    QHash<QByteArray, int> m_doubtByTarget; // a doubtful rename's new name -> its index in m_doubts
    std::vector<Doubt> m_doubts;
    // A move seen away from a name the pass renamed, waiting for the event
    // that tells where it went.
    QByteArray m_movedFrom;
    std::uint32_t m_movedCookie = 0;
    bool m_moveOpen = false;
};
