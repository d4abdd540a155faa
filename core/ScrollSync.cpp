#include "core/ScrollSync.h"

#include <limits>

namespace {

// Whole rows in pixels that lie beyond half a row from 0.
qint64 rowsBeyondHalf(qint64 pixels)
{
    if (pixels <= kScrollStepThreshold)
        return 0;
    return (pixels - kScrollStepThreshold + kScrollRowHeight - 1) / kScrollRowHeight;
}

qint32 clampToInt32(qint64 value)
{
    const qint64 low = std::numeric_limits<qint32>::min();
    const qint64 high = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(qBound(low, value, high));
}

} // namespace

EditorScroll FollowListScroll(MainWindowState &state, qint32 DeltaY)
{
    EditorScroll scroll;
    // 64 bits: a jump of any size leaves the counters defined.
    qint64 delta = qint64{state.ScrollDelta} + DeltaY;
    if (state.EditorEntered) {
        scroll.putBack = true;
        scroll.announce = true;
        scroll.putBackLine = state.TopLine;
        state.EditorEntered = false;
    }
    qint64 lines = 0;
    if (delta > 0)
        lines = -rowsBeyondHalf(delta);
    else
        lines = rowsBeyondHalf(-delta);
    delta += lines * kScrollRowHeight;
    state.ScrollDelta = clampToInt32(delta);
    state.TopLine = clampToInt32(qint64{state.TopLine} + lines);
    scroll.lines = clampToInt32(lines);
    return scroll;
}

void EnterEditor(MainWindowState &state)
{
    state.EditorEntered = true;
}

EditorScroll EndReload(MainWindowState &state, bool ResetScroll)
{
    EditorScroll scroll;
    if (!ResetScroll) {
        scroll.putBack = true;
        scroll.announce = true;
        scroll.putBackLine = state.TopLine;
    } else {
        state.ScrollDelta = 0;
        state.TopLine = 0;
        if (state.AutoReplace) {
            scroll.putBack = true;
            scroll.putBackLine = 0;
        }
    }
    state.EditorEntered = false;
    return scroll;
}
