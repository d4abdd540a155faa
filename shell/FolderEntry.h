#pragma once

#include "core/EntryLine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Why an entry cannot be renamed; None when it can.
enum class RenameBlock : std::uint8_t {
    None,
    ReadOnlyFolder, // no write or search permission on the folder, or a read-only mount
    NotOwner,       // a shared (sticky) folder, and the item is someone else's
    NameNotText,    // not valid UTF-8, or a line break: it cannot stand as one line
};

// How an entry is known again when it is renamed. Where the listing gives
// trustworthy inode numbers, the inode is that of the listing. Elsewhere
// (FUSE, overlays) it comes from an lstat at load, and the modification time
// taken with it vouches for the item when the file system has renumbered it.
struct EntryIdentity
{
    std::uint64_t inode = 0;     // 0: known by its name alone
    std::int64_t modifiedNs = 0; // 0 where the inode came from the listing
};

// One entry of a listed folder: its name as stored (raw bytes) and as text,
// whether it is a folder, and whether the user may rename it. A name that is
// not valid UTF-8 or holds a line break is listed for display only.
class FolderEntry final : public EntryQuestions
{
public:
    FolderEntry(QByteArray rawName, QString name, bool folder, RenameBlock block, EntryIdentity identity);

    bool isRenamable() const override { return m_block == RenameBlock::None; }
    bool isFolder() const override { return m_folder; }
    QString fileSystemName() const override { return m_name; }
    QString editingName() const override { return m_name; }
    QString nameExtension() const;

    const QString &name() const { return m_name; }
    const QByteArray &rawName() const { return m_rawName; }
    RenameBlock renameBlock() const { return m_block; }
    const EntryIdentity &identity() const { return m_identity; }
    std::uint64_t inode() const { return m_identity.inode; }

    // After a rename: the entry now stands for the renamed item.
    void setName(const QString &name);
    void setName(const QString &name, const QByteArray &rawName);

private:
    QByteArray m_rawName;
    QString m_name;
    EntryIdentity m_identity;
    bool m_folder = false;
    RenameBlock m_block = RenameBlock::None;
};

// Why an entry with this block cannot be renamed, in the user's words.
QString renameBlockReason(RenameBlock block);
