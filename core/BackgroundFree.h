#pragma once

#include <functional>
#include <utility>

// Starts release on a worker thread, or keeps it until the last
// BackgroundFreeHold of this thread ends.
void releaseInBackground(std::function<void()> release);

// Frees a large container (or what a pointer owns) on a worker thread: the
// 100,000 names of a big folder take the GUI thread tens of milliseconds to
// free. Whatever it holds must be safe to release from another thread (Qt's
// implicitly shared values are); a small container is freed at once.
template <typename Doomed> void freeInBackground(Doomed doomed)
{
    if constexpr (requires { doomed.size(); }) {
        if (doomed.size() < 4096)
            return;
    }
    auto *held = new Doomed(std::move(doomed));
    releaseInBackground([held] { delete held; });
}

// While one lives, what is to be freed in the background waits for it to
// end: a load's own allocations would otherwise wait on the allocator while
// a worker frees what the load replaced.
class BackgroundFreeHold
{
public:
    BackgroundFreeHold();
    ~BackgroundFreeHold();
    BackgroundFreeHold(const BackgroundFreeHold &) = delete;
    BackgroundFreeHold &operator=(const BackgroundFreeHold &) = delete;
};
