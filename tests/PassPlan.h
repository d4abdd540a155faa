#pragma once

#include "core/RenamePlan.h"
#include "shell/FolderModel.h"
#include "shell/RenameSession.h"

#include <QStringList>

// The plan the marks would show for these lines beside the folder's rows
// (extensions hidden), as a pass without a window takes it.
inline RenamePlan planFor(const FolderModel &folder, const QStringList &lines)
{
    RenamePlan plan;
    plan.setFolder(listedEntries(folder), folder.unlistedNames(), true);
    plan.setLines(int(lines.size()), [&lines](int line) { return QStringView(lines[line]); });
    return plan;
}

// "a.txt|b.txt" as a list of names.
inline QStringList split(const QString &text)
{
    return text.split(u'|');
}
