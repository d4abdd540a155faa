#pragma once

#include <QString>

// The system's own words for an errno value, in the user's language.
QString systemError(int error);
