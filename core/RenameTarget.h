#pragma once

#include <QString>

// The name an entry is to get from its sheet line: a file under hideExt gets
// its extension back; a folder never gets one. nameExtension is only read for
// a file while hideExt is on.
QString RenameTarget(const QString &line, bool isFolder, bool hideExt, const QString &nameExtension);

// The status text after a rename pass: "<N> Files Renamed" or "No Files Renamed".
QString RenameStatusText(int renamedCount);
