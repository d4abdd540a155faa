/*
 * Turns an entry into its sheet line; both halves of a name are cut at the one dot extensionStart
 * finds.
 */
#include "core/EntryLine.h"

qsizetype extensionStart(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot (0) and no dot (-1) both end as -1, so callers only test for a negative.
    return dot > 0 ? dot : -1;
}

QString nameWithoutExtension(const QString &name)
{
    const qsizetype dot = extensionStart(name);
    return dot < 0 ? name : name.left(dot);
}

QString nameExtension(const QString &name)
{
    const qsizetype dot = extensionStart(name);
    return dot < 0 ? QString() : name.mid(dot);
}

QString entryLine(const EntryQuestions *item, bool hideExt)
{
    if (item == nullptr || !item->isRenamable())
        return {};
    if (!item->isFolder() && hideExt)
        return nameWithoutExtension(item->fileSystemName());
    return item->editingName();
}
