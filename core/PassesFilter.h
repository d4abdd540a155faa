#pragma once

#include <QStringView>

// Whether the file list lists an item while the file filter holds
// filterText. An empty filter lets everything through and folders always
// pass; a file passes when filterText occurs in its name ignoring case, so
// an empty name never does. The filter is taken as typed: blanks count.
// Letters compare by Unicode case folding, one character at a time: 'é'
// matches 'É', 'ς' and 'σ' match 'Σ', but 'ß' never matches "SS".
bool passesFilter(bool isFolder, QStringView editingName, QStringView filterText);
