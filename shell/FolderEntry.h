#pragma once

#include "core/EntryLine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// One entry of a listed folder: its name as stored (raw bytes) and as text,
// whether it is a folder, and whether the user may rename it. A name that is
// not valid UTF-8 or holds a line break is listed for display only.
class FolderEntry final : public EntryQuestions
{
public:
    FolderEntry(QByteArray rawName, QString name, bool folder, bool renamable, std::uint64_t inode);

    bool isRenamable() const override { return m_renamable; }
    bool isFolder() const override { return m_folder; }
    QString fileSystemName() const override { return m_name; }
    QString editingName() const override { return m_name; }
    QString nameExtension() const;

    const QString &name() const { return m_name; }
    const QByteArray &rawName() const { return m_rawName; }
    // The inode the entry had when it was listed; 0 where the file system
    // gives no stable one, and then the entry is known by its name alone.
    std::uint64_t inode() const { return m_inode; }

    // After a rename: the entry now stands for the renamed item.
    void setName(const QString &name);

private:
    QByteArray m_rawName;
    QString m_name;
    std::uint64_t m_inode = 0;
    bool m_folder = false;
    bool m_renamable = false;
};
