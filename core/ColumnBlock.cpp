#include "core/ColumnBlock.h"

#include "core/SheetInput.h"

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

// A splice that would leave the line as it is is left out.
void addSplice(ColumnEdit &edit, int line, QStringView lineText, int from, int to, const QString &text)
{
    if (lineText.sliced(from, to - from) == text)
        return;
    edit.growth += text.size() - (to - from);
    edit.splices.push_back({line, from, to, text});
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
    ColumnEdit edit;
    bool reached = false;
    for (int at = 0; at < lines.size(); ++at) {
        const BlockSpan span = spanOnLine(lines[at], block.leftColumn(), block.rightColumn());
        if (span.reaches)
            addSplice(edit, block.firstLine() + at, lines[at], span.from, span.to, piece);
        reached = reached || span.reaches;
    }
    edit.block = reached ? caretBlockAt(block, block.leftColumn() + length(piece)) : block;
    return edit;
}

ColumnEdit eraseInBlock(const ColumnBlock &block, const QStringList &lines, bool backwards)
{
    ColumnEdit edit;
    const int left = block.leftColumn();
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
            } else {
                if (to == length(line))
                    continue;
                to = splitsPair(line, to + 1) ? to + 2 : to + 1;
            }
        }
        addSplice(edit, block.firstLine() + at, line, from, to, QString());
    }
    if (block.hasWidth())
        edit.block = caretBlockAt(block, left);
    else
        edit.block = edit.splices.empty() || !backwards ? block : caretBlockAt(block, left - 1);
    return edit;
}

BlockPaste pasteIntoBlock(const ColumnBlock &block, const QStringList &lines, QStringView text)
{
    BlockPaste paste;
    QStringList pieces = plainSheetInput(text).split(u'\n');
    if (pieces.size() > 1 && pieces.last().isEmpty())
        pieces.removeLast();
    paste.pastedLines = static_cast<int>(pieces.size());
    paste.edit.block = block;
    if (pieces.size() == 1) {
        if (!pieces.first().isEmpty())
            paste.edit = typeIntoBlock(block, lines, pieces.first());
        return paste;
    }
    if (pieces.size() != block.lineCount() || lines.size() != block.lineCount()) {
        paste.outcome = BlockPaste::Outcome::WrongLineCount;
        return paste;
    }
    std::vector<BlockSpan> spans;
    spans.reserve(static_cast<std::size_t>(lines.size()));
    for (int at = 0; at < lines.size(); ++at) {
        spans.push_back(spanOnLine(lines[at], block.leftColumn(), block.rightColumn()));
        if (!spans.back().reaches) {
            paste.outcome = BlockPaste::Outcome::LineNotReached;
            paste.unreachedLine = block.firstLine() + at;
            return paste;
        }
    }
    bool alike = true;
    for (int at = 0; at < lines.size(); ++at) {
        const BlockSpan &span = spans[static_cast<std::size_t>(at)];
        addSplice(paste.edit, block.firstLine() + at, lines[at], span.from, span.to, pieces[at]);
        alike = alike && pieces[at].size() == pieces.first().size();
    }
    const QString &caretPiece = pieces[block.caretLine - block.firstLine()];
    paste.edit.block = caretBlockAt(block, block.leftColumn() + length(caretPiece));
    paste.edit.keepsBlock = alike;
    return paste;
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
