/*
 * Keeps two counts of the same text in step: the editor's blocks, which stand one character apart,
 * and the sheet's text, where a break takes two. Reads walk the blocks; writes go through a cursor
 * on the document, so that they stay in its undo history. SheetSnapshot instead cuts one raw copy
 * into views and checks them against the block count before it relies on them. lineCount() sets
 * the rule for all of these: an empty last block is not a line.
 */
#include "ui/LineTextEdit.h"

#include "core/LineModel.h"
#include "core/RowHeight.h"
#include "core/SearchReplace.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace {

bool isBlockSeparator(QChar c)
{
    return c == QChar::ParagraphSeparator || c.unicode() == 0xfdd0 || c.unicode() == 0xfdd1;
}

} // namespace

LineTextEdit::LineTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{ }

int LineTextEdit::lineCount() const
{
    const QTextDocument *text = document();
    const int blocks = text->blockCount();
    // A block's length includes its separator, so an empty block has length 1. "a", break, "b",
    // break makes three blocks but two lines; an empty document has one block and no lines.
    return text->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString LineTextEdit::lineAt(int line) const
{
    // A number past the last block finds an invalid block, whose text is empty.
    return document()->findBlockByNumber(line).text();
}

QStringList LineTextEdit::lines() const
{
    const int count = lineCount();
    QStringList result;
    result.reserve(count);
    QTextBlock block = document()->firstBlock();
    for (int line = 0; line < count; ++line, block = block.next())
        result.append(block.text());
    return result;
}

QString LineTextEdit::crlfText() const
{
    const QTextDocument *doc = document();
    QString text;
    // characterCount() already has one character per block for the break; the block count adds the
    // second.
    text.reserve(doc->characterCount() + doc->blockCount());
    QTextBlock block = doc->firstBlock();
    // The first block goes in without a break before it. An empty last block therefore still
    // leaves the final break in the text.
    text += block.text();
    for (block = block.next(); block.isValid(); block = block.next()) {
        text += kSheetBreak;
        text += block.text();
    }
    return text;
}

QString LineTextEdit::selectedCrlfText() const
{
    // Between blocks the selection holds a paragraph separator; a block never
    // holds one itself.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, kSheetBreak);
}

qsizetype LineTextEdit::crlfPosition(int position) const
{
    // Each block before the position adds one character: in "a", "b", "c" the editor has "c" at 4,
    // the CR LF text at 6.
    return position + document()->findBlock(position).blockNumber();
}

int LineTextEdit::editorPosition(QStringView text, qsizetype position)
{
    return static_cast<int>(positionWithSingleBreaks(text, position));
}

int LineTextEdit::topLine() const
{
    // QPlainTextEdit scrolls by lines, not pixels, so the value is a line number as long as lines
    // do not wrap.
    return verticalScrollBar()->value();
}

int LineTextEdit::lineHeight() const
{
    const QTextBlock first = document()->firstBlock();
    const int height = qCeil(document()->documentLayout()->blockBoundingRect(first).height());
    // A block not laid out yet can have no height; callers that divide by the result still get a
    // positive one.
    return height > 0 ? height : kRowHeight;
}

void LineTextEdit::replaceCrlfText(const QString &text)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // Inserting over a full selection keeps the undo history, which setPlainText() would clear.
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
}

void LineTextEdit::appendCrlfText(const QString &text)
{
    // A cursor of its own has no selection, so text selected in the editor is not replaced.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    setTextCursor(cursor);
}

SheetSnapshot::SheetSnapshot(const LineTextEdit *editor)
{
    const QTextDocument *document = editor->document();
    const int count = editor->lineCount();
    m_lines.reserve(static_cast<std::size_t>(count));
    // The raw text holds one separator between blocks and nowhere else;
    // should that ever not hold, the blocks are read one by one.
    m_text = document->toRawText();
    qsizetype start = 0;
    // Stopping at count leaves out the empty piece after a final break; a last line without a
    // break is added after the loop.
    for (qsizetype at = 0; at < m_text.size() && static_cast<int>(m_lines.size()) < count; ++at) {
        if (isBlockSeparator(m_text[at])) {
            m_lines.push_back(QStringView(m_text).mid(start, at - start));
            start = at + 1;
        }
    }
    if (static_cast<int>(m_lines.size()) < count && start < m_text.size())
        m_lines.push_back(QStringView(m_text).mid(start));
    const int separators = static_cast<int>(std::count_if(m_text.cbegin(), m_text.cend(), isBlockSeparator));
    // Both counts must agree: a stray separator inside a line would shift every later line against
    // its entry.
    if (static_cast<int>(m_lines.size()) == count && separators == document->blockCount() - 1)
        return;
    // The views point into m_text, so they go first. The new ones point into m_blocks, which must
    // not change after this.
    m_lines.clear();
    m_text.clear();
    m_blocks = editor->lines();
    for (const QString &line : std::as_const(m_blocks))
        m_lines.emplace_back(line);
}
