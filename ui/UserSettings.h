#pragma once

#include "shell/RuleSetStore.h"

#include <QSettings>

// The user's settings file (INI format): the view settings that are kept
// (shell/ViewSettings.h), the window's layout, the keys, the rule sets.
inline QString userSettingsFile()
{
    return RuleSetStore::userFile();
}

inline QSettings userSettings()
{
    return QSettings(userSettingsFile(), QSettings::IniFormat);
}
