#include "shell/FolderEntry.h"

FolderEntry::FolderEntry(QByteArray rawName, QString name, bool folder, bool renamable, std::uint64_t inode)
    : m_rawName(std::move(rawName))
    , m_name(std::move(name))
    , m_inode(inode)
    , m_folder(folder)
    , m_renamable(renamable)
{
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
