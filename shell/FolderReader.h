#pragma once

#include "shell/TNamespace.h"
#include "shell/UniqueFd.h"

#include <QString>

#include <functional>
#include <vector>

// Which kinds of items a listing holds.
struct FileObjects
{
    bool folders = true;
    bool nonFolders = true;
    bool hidden = false; // names beginning with "."
};

// Asked about every item while a folder is read; false leaves it out.
using EnumFilter = std::function<bool(const TNamespace &)>;

struct FolderContents
{
    UniqueFd dir;       // the folder, opened when it was listed; renames go through it
    std::vector<TNamespace> entries; // folders first, each part in natural order
    QString error;      // empty when the folder was read
};

// Lists a folder synchronously with readdir, keeping every name's bytes,
// so that names that are not valid UTF-8 are listed too.
FolderContents ReadFolder(const QString &path, const FileObjects &objects, const EnumFilter &filter);

// Puts entries in the list's order: folders first, then files, each in
// natural, case-insensitive order that does not depend on the locale.
void SortEntries(std::vector<TNamespace> &entries);
