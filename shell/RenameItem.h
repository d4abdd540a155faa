#pragma once

#include <QString>

struct stat;
class FolderEntry;

// The system calls a rename goes through, so that a file system without
// RENAME_NOREPLACE can be stood in for.
struct FsOps
{
    int (*renameat2)(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags);
    int (*renameat)(int oldDir, const char *oldName, int newDir, const char *newName);
    int (*linkat)(int oldDir, const char *oldName, int newDir, const char *newName, int flags);
    int (*unlinkat)(int dir, const char *name, int flags);
    int (*fstatat)(int dir, const char *name, struct stat *st, int flags);
};

const FsOps &systemFsOps();

struct RenameOutcome
{
    bool renamed = false;
    QString error; // why it failed; empty on success
};

// Renames the item within the folder dirFd to exactly newName. It never
// replaces an existing item (file, folder or link, also under a race), never
// copies, and refuses before touching the disk a name that could move the
// item elsewhere or could not stand as one line of the sheet. The item must
// still be the one that was listed. A change of letter case alone also works
// on a case-insensitive file system. On success the item takes the new name.
RenameOutcome renameItem(int dirFd, FolderEntry &item, const QString &newName, const FsOps &ops = systemFsOps());
