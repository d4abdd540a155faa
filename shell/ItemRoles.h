#pragma once

#include <Qt>

// What the listing's models tell their views beyond Qt's own roles. The
// models say what an item is; how it is drawn (its icon) is the view's.
enum ItemRole : int {
    IsFolderRole = Qt::UserRole + 1, // bool: the item is a folder
};
