/*
 * Turns pixel movements of the list into whole editor lines and carries the rest over in
 * scrollDelta. enterSheet marks the editor as possibly moved by hand; the next followListScroll or
 * endReload asks for it to be put back where needed and clears the mark.
 */
#include "core/ScrollSync.h"

#include <limits>

namespace {

// Whole rows in pixels that lie beyond half a row from 0.
qint64 rowsBeyondHalf(qint64 pixels)
{
    if (pixels <= kScrollStepThreshold)
        return 0;
    // Rounds up, so that at most half a row is left: 11 and 30 pixels give 1 row, 31 give 2.
    return (pixels - kScrollStepThreshold + kRowHeight - 1) / kRowHeight;
}

qint32 clampToInt32(qint64 value)
{
    const qint64 low = std::numeric_limits<qint32>::min();
    const qint64 high = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(qBound(low, value, high));
}

} // namespace

EditorScroll followListScroll(MainWindowState &state, qint32 deltaY)
{
    EditorScroll scroll;
    // 64 bits: a jump of any size leaves the counters defined.
    qint64 delta = qint64{state.scrollDelta} + deltaY;
    if (state.sheetEntered) {
        scroll.putBack = true;
        scroll.announce = true;
        // Read before topLine changes below, because scroll.lines counts from this line.
        scroll.putBackLine = state.topLine;
        state.sheetEntered = false;
    }
    qint64 lines = 0;
    if (delta > 0)
        lines = -rowsBeyondHalf(delta);
    else
        lines = rowsBeyondHalf(-delta);
    // The steps have the opposite sign to delta, so this brings it towards 0. A delta of -35 gives
    // 2 lines, leaves 5 and moves topLine on by 2.
    delta += lines * kRowHeight;
    state.scrollDelta = clampToInt32(delta);
    state.topLine = clampToInt32(qint64{state.topLine} + lines);
    scroll.lines = clampToInt32(lines);
    return scroll;
}

void enterSheet(MainWindowState &state)
{
    state.sheetEntered = true;
}

EditorScroll endReload(MainWindowState &state, bool resetScroll, bool autoReplace)
{
    EditorScroll scroll;
    if (!resetScroll) {
        scroll.putBack = true;
        scroll.announce = true;
        scroll.putBackLine = state.topLine;
    } else {
        state.scrollDelta = 0;
        state.topLine = 0;
        if (autoReplace) {
            scroll.putBack = true;
            scroll.putBackLine = 0;
        }
    }
    state.sheetEntered = false;
    return scroll;
}
