#include "shell/FolderEntry.h"

#include <QCoreApplication>

FolderEntry::FolderEntry(QByteArray rawName, QString name, bool folder, RenameBlock block, EntryIdentity identity)
    : m_rawName(std::move(rawName))
    , m_name(std::move(name))
    , m_identity(identity)
    , m_folder(folder)
    , m_block(block)
{ }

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
