#include "core/RenameTarget.h"

#include "core/EntryLine.h"

#include <QCoreApplication>

QString renameTarget(const QString &line, bool isFolder, bool hideExt, const QString &nameExtension)
{
    if (!isFolder && hideExt)
        return line + nameExtension;
    return line;
}

bool lineKeepsName(QStringView line, bool isFolder, bool hideExt, QStringView name)
{
    if (isFolder || !hideExt)
        return line == name;
    // The target is the line followed by the name's extension: the name
    // again exactly when the line is the name cut where its extension begins.
    const qsizetype dot = extensionStart(name);
    if (dot < 0)
        return line == name;
    return line.size() == dot && name.startsWith(line);
}

QString renameStatusText(int renamedCount)
{
    if (renamedCount > 0)
        return QCoreApplication::translate("RenameTarget", "%n Files Renamed", nullptr, renamedCount);
    return QCoreApplication::translate("RenameTarget", "No Files Renamed");
}
