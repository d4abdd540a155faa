#pragma once

#include "shell/FolderReader.h"

// Waits for the clock the file system stamps birth times from to turn, so
// that what follows happens early in one of its ticks, as a user's quick
// steps may: a test then makes a newcomer within the tick of a reading
// without waiting past it.
inline void atTickStart()
{
    const std::int64_t before = stampClockNowNs();
    while (stampClockNowNs() == before) { }
}
