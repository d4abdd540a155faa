#pragma once

#include "shell/RuleSetStore.h"

#include <QSettings>

// The user's settings, in the file that keeps the rule sets too.
inline QSettings userSettings()
{
    return QSettings(RuleSetStore::userFile(), QSettings::IniFormat);
}
