#pragma once

#include <QStringView>

// Whether the file list lists an item while the file filter holds
// filterText. An empty filter lets everything through and folders always
// pass; an empty file name never passes. The filter is taken as typed:
// blanks count.
// A filter holding "*" or "?" is a pattern for the whole name, as in file
// managers: "*" stands for any run of characters, "?" for one ("*.jpg",
// "IMG_????.*"). Any other filter passes a file whose name contains it.
// Either way letters compare by Unicode case folding, one character at a
// time: 'é' matches 'É', 'ς' and 'σ' match 'Σ', but 'ß' never matches "SS".
bool passesFilter(bool isFolder, QStringView editingName, QStringView filterText);

// Whether filterText is a wildcard pattern rather than a text to look for.
bool isWildcardFilter(QStringView filterText);
