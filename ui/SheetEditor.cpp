/*
 * Reads and replaces the lines of a plain text editor, where line n is text block n. Every reader
 * takes its number of lines from SheetLineCount, so all agree on whether a final empty block
 * counts. SheetSnapshot serves long passes: it cuts one copy of the raw text into views, and falls
 * back to SheetLinesOf when the cut does not match the blocks.
 */
#include "ui/SheetEditor.h"

#include "core/LineModel.h"
#include "ui/EditorText.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

int SheetLineCount(const QPlainTextEdit *editor)
{
    const QTextDocument *document = editor->document();
    const int blocks = document->blockCount();
    // A block's length includes its separator, so an empty block has length 1. "a\nb\n" makes
    // three blocks but two lines, and an empty document has one block and no lines.
    return document->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString SheetLineAt(const QPlainTextEdit *editor, int line)
{
    // A line number out of range finds an invalid block, whose text is empty.
    return editor->document()->findBlockByNumber(line).text();
}

QStringList SheetLinesOf(const QPlainTextEdit *editor)
{
    const int count = SheetLineCount(editor);
    QStringList lines;
    lines.reserve(count);
    QTextBlock block = editor->document()->firstBlock();
    for (int line = 0; line < count; ++line, block = block.next())
        lines.append(block.text());
    return lines;
}

namespace {

QString editorText(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 1;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

void SetSheetLines(QPlainTextEdit *editor, const QStringList &lines)
{
    SetSheetText(editor, editorText(lines));
}

void SetSheetText(QPlainTextEdit *editor, const QString &text)
{
    editor->setPlainText(text);
    // Marks the sheet as untouched, which is what lets TForm1::onFolderChangedOutside replace it
    // without losing edits.
    editor->document()->setModified(false);
}

void ReplaceSheetLines(QPlainTextEdit *editor, const QStringList &lines)
{
    ReplaceEditorText(editor, SheetText(lines));
    editor->moveCursor(QTextCursor::End);
}

namespace {

bool isBlockSeparator(QChar c)
{
    return c == QChar::ParagraphSeparator || c.unicode() == 0xfdd0 || c.unicode() == 0xfdd1;
}

} // namespace

SheetSnapshot::SheetSnapshot(const QPlainTextEdit *editor)
{
    const QTextDocument *document = editor->document();
    const int count = SheetLineCount(editor);
    m_lines.reserve(static_cast<std::size_t>(count));
    // The raw text holds one separator between blocks and nowhere else;
    // should that ever not hold, the blocks are read one by one.
    m_text = document->toRawText();
    qsizetype start = 0;
    for (qsizetype at = 0; at < m_text.size() && static_cast<int>(m_lines.size()) < count; ++at) {
        if (isBlockSeparator(m_text[at])) {
            m_lines.push_back(QStringView(m_text).mid(start, at - start));
            start = at + 1;
        }
    }
    // The last block has no separator after it: for "a\nb" the loop yields "a" and this adds "b".
    if (static_cast<int>(m_lines.size()) < count && start < m_text.size())
        m_lines.push_back(QStringView(m_text).mid(start));
    // The number of lines alone would not reveal a stray separator, because the loop stops once it
    // has count lines. Three blocks must show exactly two separators.
    const int separators = static_cast<int>(std::count_if(m_text.cbegin(), m_text.cend(), isBlockSeparator));
    if (static_cast<int>(m_lines.size()) == count && separators == document->blockCount() - 1)
        return;
    m_lines.clear();
    m_text.clear();
    m_blocks = SheetLinesOf(editor);
    // These views point into the strings of m_blocks, so the list must stay unchanged as long as
    // the snapshot lives.
    for (const QString &line : std::as_const(m_blocks))
        m_lines.emplace_back(line);
}
