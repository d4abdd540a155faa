#include "core/RenameTarget.h"

QString RenameTarget(const QString &line, bool isFolder, bool hideExt, const QString &nameExtension)
{
    if (!isFolder && hideExt)
        return line + nameExtension;
    return line;
}

QString RenameStatusText(int renamedCount)
{
    if (renamedCount > 0)
        return QString::number(renamedCount) + QStringLiteral(" Files Renamed");
    return QStringLiteral("No Files Renamed");
}
