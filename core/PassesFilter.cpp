#include "core/PassesFilter.h"

bool PassesFilter(bool IsFolder, QStringView EditingName, QStringView FilterText)
{
    if (FilterText.isEmpty() || IsFolder)
        return true;
    if (EditingName.isEmpty())
        return false;
    return EditingName.contains(FilterText, Qt::CaseInsensitive);
}
