#pragma once

#include <QString>
#include <QStringView>

// The name an entry is to get from its sheet line: a file under hideExt gets
// its extension back; a folder never gets one. nameExtension is only read for
// a file while hideExt is on.
QString renameTarget(const QString &line, bool isFolder, bool hideExt, const QString &nameExtension);

// Whether renameTarget(line, ...) equals name, the entry's current name,
// worked out without building the target: the rename pass asks it of every
// line, most of which are left as loaded.
bool lineKeepsName(QStringView line, bool isFolder, bool hideExt, QStringView name);

// The status text after a rename pass: "<N> Files Renamed" or "No Files Renamed".
QString renameStatusText(int renamedCount);
