#pragma once

#include "shell/FolderEntry.h"
#include "shell/RenameItem.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

// One rename a pass made: the item known by identity went from before to after.
struct RenameStep
{
    QByteArray before;
    QByteArray after;
    EntryIdentity identity;
};

struct UndoOutcome
{
    std::vector<RenameStep> undone; // the steps renamed back, in the order done
    QStringList failures;           // "name: why" for each step that could not be undone
};

// The rename passes made in each folder while the program runs, so that
// they can be undone, newest first. Nothing of it is written to disk.
class RenameHistory
{
public:
    // Notes a pass made in folder, its renames in the order they were made.
    // A pass that renamed nothing is not noted.
    void record(const QString &folder, std::vector<RenameStep> steps);

    // How many renames the last pass in folder made; 0 when nothing is left to undo.
    int lastPassSize(const QString &folder) const;

    // Renames the last pass of folder back, newest rename first, each with
    // the safety of the pass: an existing item is never replaced, and an
    // item is renamed back only while the item at its new name is the one
    // the pass renamed. Steps that cannot be undone are skipped and told.
    // The pass leaves the history whatever comes of its steps.
    UndoOutcome undoLast(const QString &folder, const FsOps &ops = systemFsOps());

private:
    struct Pass
    {
        dev_t device = 0;
        ino_t inode = 0;
        std::vector<RenameStep> steps;
    };

    QHash<QString, std::vector<Pass>> m_passes;
};

// "3 Files Renamed Back", with " · 1 failed (name: why)" when steps failed.
QString renamedBackStatusText(const UndoOutcome &outcome);
// "Undo renaming 64 files"
QString undoRenameToolTip(int files);
