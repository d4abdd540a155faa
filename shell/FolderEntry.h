#pragma once

#include "core/EntryLine.h"
#include "core/ListedEntries.h"
#include "core/SortOrder.h"
#include "shell/DateTaken.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// Why an entry cannot be renamed; None when it can.
enum class RenameBlock : std::uint8_t {
    None,
    ReadOnlyFolder, // no write or search permission on the folder, or a read-only mount
    NotOwner,       // a shared (sticky) folder, and the item is someone else's
    NameNotText,    // not valid UTF-8, or a line break: it cannot stand as one line
};

// How an entry is known again when it is renamed, or when a rename is undone.
//
// Where the listing gives trustworthy inode numbers, the inode is that of the
// listing. A file system may hand a freed number straight to the next new
// item (ext4 does), so the number alone does not tell a replacement from the
// listed item: where birth times come from this machine's clock (ext4, xfs,
// btrfs, tmpfs, f2fs), an item born after the folder was read (listedNs) is
// another item, whatever its number.
//
// Elsewhere (FUSE, overlays) the inode, the modification and the change time
// come from an lstat at load. An item under the same number whose change
// time moved is not trusted (a replacement behind a FUSE mount may keep the
// number); one the file system renumbered is recognized only by a change
// time kept apart from its modification time, never by the modification
// time alone.
//
// Where lstat gives the identity, the size comes with it: a replacement that
// keeps the listed item's modification time (cp -p, touch -r) mostly has
// another size.
//
// Some drives number items as they meet them, by name (sshfs, GVfs: see
// driveRenumbersItems): a rename gives the item a new number, and so may
// time alone. There the number tells nothing; the item is known by its
// size and modification time (and its change time, where the drive keeps
// one apart), and a replacement with the same size and modification time
// cannot be told from it.
//
// Known from a journal, the item also has the birth time noted there: a
// copy on another drive mounted in its place may have its inode number and
// times, never its birth time.
struct EntryIdentity
{
    std::uint64_t inode = 0;     // 0: known by its name alone
    std::int64_t modifiedNs = 0; // 0 where the inode came from the listing
    std::int64_t changedNs = 0;  // the status change time, where lstat gave the identity; else 0
    std::int64_t listedNs = 0;   // when the folder was read, where birth times tell items apart; else 0
    std::int64_t bornNs = 0;     // the birth time a journal noted; else 0
    std::int64_t sizeBytes = -1; // where lstat gave the identity; else -1
    bool renumbered = false;     // on a drive that numbers items as it meets them

    friend bool operator==(const EntryIdentity &, const EntryIdentity &) = default;
};

// One entry of a listed folder: its name as stored (raw bytes) and as text,
// whether it is a folder, whether the user may rename it, and the folder it
// was listed in (see ListedFolder). A name that is not valid UTF-8 or holds
// a line break is listed for display only.
class FolderEntry final : public EntryQuestions
{
public:
    FolderEntry(QByteArray rawName, QString name, bool folder, RenameBlock block, EntryIdentity identity,
                FolderId listedIn = FolderId::None);
    ~FolderEntry() override;
    FolderEntry(const FolderEntry &other);
    FolderEntry &operator=(const FolderEntry &other);
    FolderEntry(FolderEntry &&other) noexcept = default;
    FolderEntry &operator=(FolderEntry &&other) noexcept = default;

    bool isRenamable() const override { return m_block == RenameBlock::None; }
    bool isFolder() const override { return m_folder; }
    QString fileSystemName() const override { return m_name; }
    QString editingName() const override { return m_name; }
    QString nameExtension() const;

    const QString &name() const { return m_name; }
    const QByteArray &rawName() const { return m_rawName; }
    RenameBlock renameBlock() const { return m_block; }
    EntryIdentity identity() const;
    std::uint64_t inode() const { return m_inode; }
    // The folder the entry was listed in: it is renamed there.
    FolderId folderId() const { return m_folderId; }

    // After a rename: the entry now stands for the renamed item.
    void setName(const QString &name);
    void setName(const QString &name, const QByteArray &rawName);
    // After a rename that looked at the item again: what it is known by now.
    void setIdentity(const EntryIdentity &identity);

    // What the list's order reads of the item besides its name: its size
    // and modification time where they were read (the item a link points
    // to, where it points to one), and its date taken where that is known.
    // Nothing where none was read: the order by name needs none, and an
    // entry then costs no room for them.
    const SortFacts *sortFacts() const { return m_facts ? &m_facts->sort : nullptr; }
    // The file the facts were read from; nothing where they were not.
    std::optional<FileStamp> stamp() const;
    // Whether the date taken was looked for (found or not), so that the
    // facts give it; an item that cannot hold one counts as looked for.
    bool takenKnown() const { return m_facts && m_facts->takenKnown; }
    void setStamp(const FileStamp &stamp);
    void setTaken(std::optional<qint64> takenMs, bool known = true);

private:
    QByteArray m_rawName;
    QString m_name;
    struct Facts
    {
        SortFacts sort;
        quint64 device = 0;
        quint64 inode = 0;
        bool stamped = false;
        bool takenKnown = false;
    };
    Facts &facts();

    // The identity as held: the inode and the listing's time in the entry
    // itself, what an lstat or a journal gave apart, only where either gave
    // anything (a listing with trustworthy inode numbers gives none of it).
    struct IdentityDetails
    {
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        std::int64_t bornNs = 0;
        std::int64_t sizeBytes = -1;
        bool renumbered = false;

        friend bool operator==(const IdentityDetails &, const IdentityDetails &) = default;
    };

    std::uint64_t m_inode = 0;
    std::int64_t m_listedNs = 0;
    std::unique_ptr<IdentityDetails> m_identityDetails;
    std::unique_ptr<Facts> m_facts;
    bool m_folder = false;
    RenameBlock m_block = RenameBlock::None;
    FolderId m_folderId = FolderId::None;
};

// Why an entry with this block cannot be renamed, in the user's words.
QString renameBlockReason(RenameBlock block);
