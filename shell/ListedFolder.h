#pragma once

#include "core/ListedEntries.h"
#include "shell/FolderNameWatch.h"
#include "shell/UniqueFd.h"

#include <QString>

#include <memory>

// A folder as one reading listed it: its path then, the descriptor the
// reading opened (its entries are renamed through it, wherever the folder
// has moved since), and the watch that vouches for its untouched names
// during a rename pass, where the reading was watched (setNameWatch).
//
// Its id names the folder itself, the same for every reading of it held at
// once: an entry carries the id of its folder (FolderEntry::folderId), and
// finds it again through find(). A folder keeps its id while any reading
// of it is held, so that a reading taken before the last one is let go
// gives its entries the id they had; a folder met again after every
// reading of it went gets a new one. Every reading held keeps the folder
// open, so two folders never share an id.
class ListedFolder
{
public:
    // The folder dir was opened at path; dir stays open with it.
    static std::shared_ptr<ListedFolder> hold(const QString &path, UniqueFd dir);
    ~ListedFolder();
    ListedFolder(const ListedFolder &) = delete;
    ListedFolder &operator=(const ListedFolder &) = delete;

    FolderId id() const { return m_id; }
    const QString &path() const { return m_path; }
    int handle() const { return m_dir.get(); }

    // The watch started before the reading (see FolderNameWatch); none
    // trusts nothing.
    void setNameWatch(FolderNameWatch watch) { m_nameWatch = std::move(watch); }
    FolderNameWatch &nameWatch() { return m_nameWatch; }

    // A reading of the folder id names that is still held; nothing when
    // none is (or id is None).
    static std::shared_ptr<ListedFolder> find(FolderId id);

private:
    ListedFolder(const QString &path, UniqueFd dir, FolderId id);

    QString m_path;
    UniqueFd m_dir;
    FolderId m_id;
    FolderNameWatch m_nameWatch;
};
