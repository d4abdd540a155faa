/*
 * Hands releases to the global thread pool, or queues them while the calling thread has a hold.
 * Holds nest by a counter, and the end of the outermost one submits the whole queue as one task.
 */
#include "core/BackgroundFree.h"

#include <QThreadPool>

#include <vector>

namespace {

// Both variables are per thread, so a hold delays only its own thread's releases.
thread_local int holds = 0;
thread_local std::vector<std::function<void()>> held;

} // namespace

void releaseInBackground(std::function<void()> release)
{
    if (holds > 0)
        held.push_back(std::move(release));
    else
        QThreadPool::globalInstance()->start(std::move(release));
}

BackgroundFreeHold::BackgroundFreeHold()
{
    ++holds;
}

BackgroundFreeHold::~BackgroundFreeHold()
{
    if (--holds > 0 || held.empty())
        return;
    QThreadPool::globalInstance()->start([releases = std::exchange(held, {})] {
        for (const std::function<void()> &release : releases)
            release();
    });
}
