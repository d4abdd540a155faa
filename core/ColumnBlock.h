#pragma once

#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <vector>

// A block of columns over a run of the sheet's lines, as Alt+drag and
// Alt+Shift+arrows select it, and the edits made in it. A column counts
// UTF-16 units from the start of its line (the sheet's font is fixed-pitch),
// and a block never cuts a character written as two units in half. Every
// edit stays within its lines: no line break goes in or out, so the sheet
// keeps its line count and line i stays beside entry i.
//
// A line that ends before the block's left column is not reached by the
// block: an edit leaves it as it is, instead of padding it with spaces the
// user never typed. The block is drawn only on the lines it reaches.

// Two corners: the anchor, where the selection began, and the caret, which
// moves. Both columns may be past the end of some of the block's lines.
struct ColumnBlock
{
    int anchorLine = 0;
    int anchorColumn = 0;
    int caretLine = 0;
    int caretColumn = 0;

    int firstLine() const { return std::min(anchorLine, caretLine); }
    int lastLine() const { return std::max(anchorLine, caretLine); }
    int lineCount() const { return lastLine() - firstLine() + 1; }
    int leftColumn() const { return std::min(anchorColumn, caretColumn); }
    int rightColumn() const { return std::max(anchorColumn, caretColumn); }
    bool hasWidth() const { return anchorColumn != caretColumn; }

    bool operator==(const ColumnBlock &) const = default;
};

// The length of a sheet line, by its number.
using LineLength = std::function<int(int line)>;

// The block from one corner to the other, its lines kept within the
// sheet's lineCount lines (there must be one at least) and its columns
// within the longest of its lines: a block never reaches into the empty
// piece after the sheet's last break, and never wider than its text.
ColumnBlock blockBetween(int anchorLine, int anchorColumn, int caretLine, int caretColumn, int lineCount,
                         const LineLength &lengthOf);

// The column a point past a line's end stands for: the line's length and as
// many more columns as fit in the distance, rounded to the nearest.
int columnPastEnd(int lineLength, double pixelsPastEnd, double columnWidth);

// What the block covers on one line: the characters from `from` up to `to`
// (equal where the block has no width). reaches is false for a line that
// ends before the left column; from and to are then the line's length.
struct BlockSpan
{
    bool reaches = false;
    int from = 0;
    int to = 0;
};
BlockSpan spanOnLine(QStringView line, int leftColumn, int rightColumn);

// One line's change: its characters from `from` up to `to` give way to text.
struct LineSplice
{
    int line = 0;
    int from = 0;
    int to = 0;
    QString text;

    bool operator==(const LineSplice &) const = default;
};

// A column edit: the lines that change, in ascending order, each at most
// once; what the sheet grows by (negative when it shrinks); and the block
// afterwards, a caret right after what the edit left on each line it
// reached. keepsBlock is false where no block fits what the edit left: the
// block ends there. So it does after pieces of different lengths pasted, and
// where a line's edit took in a whole two-unit character the block's column
// cut in half (or Backspace took a pair from some lines and one unit from
// others): that line's text then ends a unit away from the other lines',
// and a block kept at their column would put the next key beside another
// character on it, or past its end.
struct ColumnEdit
{
    std::vector<LineSplice> splices;
    qsizetype growth = 0;
    ColumnBlock block;
    bool keepsBlock = true;
};

// lines are the block's own lines, from its first to its last.

// Typing or a paste of one line: the covered characters of every reached
// line give way to text, and the block narrows to a caret after it. Line
// breaks in text are left out.
ColumnEdit typeIntoBlock(const ColumnBlock &block, const QStringList &lines, QStringView text);

// Backspace (backwards) and Delete: a block with width loses its covered
// characters; a caret block loses the character before it (Backspace) or
// after it (Delete) on every line that has one there. A line's break is
// never removed: Backspace at column 0 and Delete at a line's end do nothing
// on that line.
ColumnEdit eraseInBlock(const ColumnBlock &block, const QStringList &lines, bool backwards);

// What a paste (breaks as "\n", an empty last piece after a final break
// left out) does to a block. One line goes on every reached line, as typing
// does. As many lines as the block has go one on each line, each in place of
// the covered characters; the block then narrows to a caret after the pieces
// where they are all as long, and ends where they are not. Anything else
// ("The clipboard holds 2 lines and the block 3: ..."), or a piece for a line
// the block does not reach ("Line 6 ends before the block begins, ..."), is
// refused and nothing changes, so that no pasted name lands beside another
// entry than the one it was meant for.
Result<ColumnEdit> pasteIntoBlock(const ColumnBlock &block, const QStringList &lines, QStringView text);

// The covered characters of each line, for the clipboard: one piece per
// line of the block (empty for a line it does not reach), each followed by
// "\n", so that an empty last piece is still a line when pasted back.
QString blockText(const ColumnBlock &block, const QStringList &lines);
