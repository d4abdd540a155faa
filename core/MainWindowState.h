#pragma once

#include <QtGlobal>

// Where the sheet stands beside the list, as the scroll machine keeps it
// (core/ScrollSync.h); lives as long as the window. What the window shows
// (hidden items, the filter, the order, ...) is no part of it: those are the
// view settings (shell/ViewSettings.h).
struct MainWindowState
{
    qint32 scrollDelta = 0;    // list pixels not yet turned into editor lines
    qint32 topLine = 0;        // the sheet line that faces the list's top row
    bool sheetEntered = false; // the editor had the focus since the last resync
};
