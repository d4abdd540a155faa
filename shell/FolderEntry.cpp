#include "shell/FolderEntry.h"

#include <QCoreApplication>

FolderEntry::FolderEntry(QByteArray rawName, QString name, bool folder, RenameBlock block, EntryIdentity identity)
    : m_rawName(std::move(rawName))
    , m_name(std::move(name))
    , m_identity(identity)
    , m_folder(folder)
    , m_block(block)
{
    m_facts.folder = folder;
}

std::optional<FileStamp> FolderEntry::stamp() const
{
    if (!m_stamped)
        return std::nullopt;
    return FileStamp{m_device, m_statInode, m_facts.modifiedNs, m_facts.sizeBytes};
}

void FolderEntry::setStamp(const FileStamp &stamp)
{
    m_device = stamp.device;
    m_statInode = stamp.inode;
    m_facts.modifiedNs = stamp.modifiedNs;
    m_facts.sizeBytes = stamp.sizeBytes;
    m_stamped = true;
}

void FolderEntry::setTaken(std::optional<qint64> takenMs, bool known)
{
    m_facts.takenMs = takenMs;
    m_takenKnown = known;
}

QString FolderEntry::nameExtension() const
{
    return ::nameExtension(m_name);
}

void FolderEntry::setName(const QString &name)
{
    m_name = name;
    m_rawName = name.toUtf8();
}

void FolderEntry::setName(const QString &name, const QByteArray &rawName)
{
    m_name = name;
    m_rawName = rawName;
}

QString renameBlockReason(RenameBlock block)
{
    switch (block) {
    case RenameBlock::None:
        break;
    case RenameBlock::ReadOnlyFolder:
        return QCoreApplication::translate("FolderEntry", "This folder is read-only: names cannot be changed here");
    case RenameBlock::NotOwner:
        return QCoreApplication::translate("FolderEntry",
                                           "In this shared folder only the owner of an item may rename it");
    case RenameBlock::NameNotText:
        return QCoreApplication::translate(
            "FolderEntry", "This name cannot stand as one line of the sheet (not UTF-8, or it holds a line break)");
    }
    return {};
}
