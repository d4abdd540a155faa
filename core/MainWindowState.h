#pragma once

#include "core/SortOrder.h"

#include <QString>
#include <QtGlobal>

// What the main window's commands read and change, with its start values.
// Lives as long as the window; only the sort order and the grouping of
// companions are remembered for the next start.
struct MainWindowState
{
    bool showHidden = false;      // dot-names are listed
    bool showFolders = true;      // the folder pane is shown
    QString filterText;           // files are listed only when their name holds it
    bool autoReplace = false;     // every load of the sheet ends with the rule pass
    bool hideExtension = true;    // files show without their extension
    bool groupCompanions = false; // files that go together make one row (remembered)
    SortOrder sortOrder;          // the list's order, and so the sheet's
    qint32 scrollDelta = 0;       // list pixels not yet turned into editor lines
    qint32 topLine = 0;           // the sheet line that faces the list's top row
    bool sheetEntered = false;    // the editor had the focus since the last resync
};
