#pragma once

#include <QThreadPool>

#include <utility>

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
    QThreadPool::globalInstance()->start([held] { delete held; });
}
