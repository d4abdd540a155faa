/*
 * Holds an item's name both as bytes and as text; setName replaces the two together, so the bytes
 * become the text's UTF-8.
 */
#include "shell/TNamespace.h"

TNamespace::TNamespace(QByteArray rawName, QString name, bool folder, bool renamable, std::uint64_t inode)
    : m_rawName(std::move(rawName))
    , m_name(std::move(name))
    , m_inode(inode)
    , m_folder(folder)
    , m_renamable(renamable)
{
}

QString TNamespace::NameExtension() const
{
    return ::NameExtension(m_name);
}

void TNamespace::setName(const QString &name)
{
    m_name = name;
    m_rawName = name.toUtf8();
}
