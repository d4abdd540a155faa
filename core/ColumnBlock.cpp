#include "core/ColumnBlock.h"

#include "core/SheetInput.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Whether a cut at `at` would part the two units of one character.
bool splitsPair(QStringView line, int at)
{
    return at > 0 && at < line.size() && line[at].isLowSurrogate() && line[at - 1].isHighSurrogate();
}

int length(QStringView text)
{
    return static_cast<int>(text.size());
}

ColumnBlock caretBlockAt(const ColumnBlock &block, int column)
{
    ColumnBlock caret = block;
    caret.anchorColumn = column;
    caret.caretColumn = column;
    return caret;
}

// What an edit does to one line of the block it reaches: from `from` up
// to `to` its characters give way to text (which may be what was there).
struct LineChange
{
    int at = 0; // in the block's lines
    int from = 0;
    int to = 0;
    QString text;
};

// Whether a caret block at column stands right after the change on its
// line, as the next edit's span sees the changed line.
bool standsAfter(QStringView line, const LineChange &change, int column)
{
    QString changed;
    changed.reserve(line.size() - (change.to - change.from) + change.text.size());
    changed += line.first(change.from);
    changed += change.text;
    changed += line.sliced(change.to);
    const BlockSpan span = spanOnLine(changed, column, column);
    return span.reaches && span.from == change.from + length(change.text);
}

// The edit made of the changes, its block narrowed to a caret at column.
// Where a change took in more than the block's columns (the whole of a
// character the block cut in half), its line's text after the edit ends
// elsewhere than the other lines'; no block then stands right after every
// line's edit, and keepsBlock is false. A change that would leave its line
// as it is is left out of the splices.
ColumnEdit editOf(const ColumnBlock &block, const QStringList &lines, const std::vector<LineChange> &changes,
                  int column)
{
    ColumnEdit edit;
    edit.block = caretBlockAt(block, column);
    for (const LineChange &change : changes) {
        const QStringView line = lines[change.at];
        edit.keepsBlock = edit.keepsBlock && standsAfter(line, change, column);
        if (line.sliced(change.from, change.to - change.from) == change.text)
            continue;
        edit.growth += change.text.size() - (change.to - change.from);
        edit.splices.push_back({block.firstLine() + change.at, change.from, change.to, change.text});
    }
    return edit;
}

} // namespace

ColumnBlock blockBetween(int anchorLine, int anchorColumn, int caretLine, int caretColumn, int lineCount,
                         const LineLength &lengthOf)
{
    ColumnBlock block;
    if (lineCount <= 0)
        return block;
    block.anchorLine = std::clamp(anchorLine, 0, lineCount - 1);
    block.caretLine = std::clamp(caretLine, 0, lineCount - 1);
    int widest = 0;
    for (int line = block.firstLine(); line <= block.lastLine(); ++line)
        widest = std::max(widest, lengthOf(line));
    block.anchorColumn = std::clamp(anchorColumn, 0, widest);
    block.caretColumn = std::clamp(caretColumn, 0, widest);
    return block;
}

int columnPastEnd(int lineLength, double pixelsPastEnd, double columnWidth)
{
    if (!(columnWidth > 0) || !(pixelsPastEnd > 0))
        return lineLength;
    return lineLength + static_cast<int>(std::lround(std::min(pixelsPastEnd / columnWidth, 1e6)));
}

BlockSpan spanOnLine(QStringView line, int leftColumn, int rightColumn)
{
    const int size = length(line);
    if (size < leftColumn)
        return {false, size, size};
    int from = leftColumn;
    int to = std::min(rightColumn, size);
    if (splitsPair(line, from))
        --from;
    if (rightColumn <= leftColumn)
        to = from;
    else if (splitsPair(line, to))
        ++to;
    return {true, from, to};
}

ColumnEdit typeIntoBlock(const ColumnBlock &block, const QStringList &lines, QStringView text)
{
    const QString piece = plainSheetInput(text).remove(u'\n');
    std::vector<LineChange> changes;
    for (int at = 0; at < lines.size(); ++at) {
        const BlockSpan span = spanOnLine(lines[at], block.leftColumn(), block.rightColumn());
        if (span.reaches)
            changes.push_back({at, span.from, span.to, piece});
    }
    if (changes.empty())
        return {{}, 0, block, true};
    return editOf(block, lines, changes, block.leftColumn() + length(piece));
}

ColumnEdit eraseInBlock(const ColumnBlock &block, const QStringList &lines, bool backwards)
{
    std::vector<LineChange> changes;
    const int left = block.leftColumn();
    // A caret block moves back by what Backspace took from its first line
    // that had a character before it: one unit, or two for a pair.
    int column = left;
    bool erased = false;
    for (int at = 0; at < lines.size(); ++at) {
        const QStringView line = lines[at];
        const BlockSpan span = spanOnLine(line, left, block.rightColumn());
        if (!span.reaches)
            continue;
        int from = span.from;
        int to = span.to;
        if (!block.hasWidth()) {
            if (backwards) {
                if (from == 0)
                    continue;
                from = splitsPair(line, from - 1) ? from - 2 : from - 1;
                if (!erased)
                    column = left - (span.from - from);
            } else {
                if (to == length(line))
                    continue;
                to = splitsPair(line, to + 1) ? to + 2 : to + 1;
            }
            erased = true;
        }
        changes.push_back({at, from, to, QString()});
    }
    if (changes.empty())
        return {{}, 0, block, true};
    return editOf(block, lines, changes, column);
}

Result<ColumnEdit> pasteIntoBlock(const ColumnBlock &block, const QStringList &lines, QStringView text)
{
    QStringList pieces = plainSheetInput(text).split(u'\n');
    if (pieces.size() > 1 && pieces.last().isEmpty())
        pieces.removeLast();
    if (pieces.size() == 1) {
        if (!pieces.first().isEmpty())
            return typeIntoBlock(block, lines, pieces.first());
        ColumnEdit nothing;
        nothing.block = block;
        return nothing;
    }
    if (pieces.size() != block.lineCount() || lines.size() != block.lineCount())
        return failure(QCoreApplication::translate("ColumnBlock",
                                                   "The clipboard holds %1 lines and the block %2: paste one line for "
                                                   "each line of the block, or a single line for all of them; "
                                                   "nothing was pasted")
                           .arg(pieces.size())
                           .arg(block.lineCount()));
    std::vector<LineChange> changes;
    changes.reserve(static_cast<std::size_t>(lines.size()));
    bool alike = true;
    for (int at = 0; at < lines.size(); ++at) {
        const BlockSpan span = spanOnLine(lines[at], block.leftColumn(), block.rightColumn());
        if (!span.reaches)
            return failure(QCoreApplication::translate("ColumnBlock",
                                                       "Line %1 ends before the block begins, so the line pasted for "
                                                       "it would have no place; nothing was pasted")
                               .arg(block.firstLine() + at + 1));
        changes.push_back({at, span.from, span.to, pieces[at]});
        alike = alike && pieces[at].size() == pieces.first().size();
    }
    const QString &caretPiece = pieces[block.caretLine - block.firstLine()];
    ColumnEdit edit = editOf(block, lines, changes, block.leftColumn() + length(caretPiece));
    edit.keepsBlock = edit.keepsBlock && alike;
    return edit;
}

QString blockText(const ColumnBlock &block, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        const BlockSpan span = spanOnLine(line, block.leftColumn(), block.rightColumn());
        text += QStringView(line).sliced(span.from, span.to - span.from);
        text += u'\n';
    }
    return text;
}
