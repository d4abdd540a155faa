/*
 * Cuts names at their last dot and picks an entry's sheet line from its answers.
 */
#include "core/EntryLine.h"

QString nameWithoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString nameExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString entryLine(const EntryQuestions *item, bool hideExt)
{
    if (item == nullptr || !item->isRenamable())
        return {};
    // A folder named "v1.2" skips this cut, so ".2" is not lost as an extension.
    if (!item->isFolder() && hideExt)
        return nameWithoutExtension(item->fileSystemName());
    return item->editingName();
}
