#pragma once

#include <QString>
#include <QtGlobal>

// What the main window's commands read and change, with its start values.
// Lives as long as the window; never saved.
struct MainWindowState
{
    bool ShowHidden = false;   // dot-names are listed
    bool ShowFolders = true;   // the folder pane is shown
    QString FilterText;        // files are listed only when their name holds it
    bool AutoReplace = false;  // every load of the sheet ends with the rule pass
    bool HideExt = true;       // files show without their extension
    qint32 ScrollDelta = 0;    // list pixels not yet turned into editor lines
    qint32 TopLine = 0;        // the sheet line that faces the list's top row
    bool EditorEntered = false; // the editor had the focus since the last resync
};
