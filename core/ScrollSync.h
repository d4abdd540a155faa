#pragma once

#include "core/MainWindowState.h"
#include "core/RowHeight.h"

#include <QtGlobal>

// Keeps the name sheet's lines beside the file list's rows. The list moves
// in pixels, the editor in whole lines; one row of the list is one line of
// the editor. The machine works on the state's scrollDelta, topLine and
// sheetEntered and says what the editor has to do; it never looks at
// either widget.

// A movement turns into an editor line only beyond half a row.
inline constexpr qint32 kScrollStepThreshold = 10;

// What the editor does after an event, in this order.
struct EditorScroll
{
    // Put the editor back so that putBackLine is its top line, at its left
    // edge; with announce, the status line shows "scrollToline<putBackLine>".
    bool putBack = false;
    bool announce = false;
    qint32 putBackLine = 0;
    // Then follow the list by this many lines: down when positive, up when
    // negative. Afterwards the editor's top line is meant to be topLine.
    qint32 lines = 0;
};

// The list's vertical offset changed by deltaY pixels (old minus new, so
// negative when later rows come into view). The pixels add to scrollDelta;
// while it is more than half a row from 0, a whole row turns into one line
// of topLine. Exactly half a row makes no step, so an exact half row stays
// on the side the list came from. An editor that was entered since it was
// last put back is first put back at the topLine from before the event,
// even when deltaY is 0. Afterwards scrollDelta lies from -10 to 10.
EditorScroll followListScroll(MainWindowState &state, qint32 deltaY);

// The editor became the focused control: the user may move it by hand, so
// the next list movement puts it back first.
void enterSheet(MainWindowState &state);

// The sheet was loaded afresh. Keeping the scroll position (resetScroll
// false), the editor is put back at topLine with the status text. A reset
// means the list stands at its top: the counters go to 0, and the editor,
// which shows the new text from its first line, stays there; in auto mode
// (autoReplace) the rule pass may have moved it, so it is put back at line 0
// without a status text, where the list's top row is. Either way the editor
// is in step afterwards.
EditorScroll endReload(MainWindowState &state, bool resetScroll, bool autoReplace);
