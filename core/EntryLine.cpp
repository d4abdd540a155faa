#include "core/EntryLine.h"

QString NameWithoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString NameExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString EntryLine(const EntryQuestions *item, bool hideExt)
{
    if (item == nullptr || !item->IsRenamable())
        return {};
    if (!item->IsFolder() && hideExt)
        return NameWithoutExtension(item->FileSystemName());
    return item->EditingName();
}
