#include "core/PassesFilter.h"

bool passesFilter(bool isFolder, QStringView editingName, QStringView filterText)
{
    if (filterText.isEmpty() || isFolder)
        return true;
    if (editingName.isEmpty())
        return false;
    return editingName.contains(filterText, Qt::CaseInsensitive);
}
