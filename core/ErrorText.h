#pragma once

#include <QString>

// The text the error box shows: the message with a full stop added when its
// last character sorts after "." (so "abc" gets one and "done." or "x!" do not).
QString errorBoxText(const QString &message);
