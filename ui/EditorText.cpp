/*
 * Converts between a QPlainTextEdit's blocks and the CR LF line model: reads walk the blocks or
 * the selection, writes go through a QTextCursor so that they can be undone, and positions shift
 * by one for each break before them.
 */
#include "ui/EditorText.h"

#include "core/LineModel.h"
#include "core/SearchReplace.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

QString EditorText(const QPlainTextEdit *editor)
{
    const QTextDocument *document = editor->document();
    QString text;
    text.reserve(document->characterCount() + document->blockCount());
    QTextBlock block = document->firstBlock();
    text += block.text();
    for (block = block.next(); block.isValid(); block = block.next()) {
        text += kSheetBreak;
        text += block.text();
    }
    return text;
}

QString SelectedEditorText(const QPlainTextEdit *editor)
{
    // Between blocks the selection holds a paragraph separator; a block never
    // holds one itself.
    return editor->textCursor().selectedText().replace(QChar::ParagraphSeparator, kSheetBreak);
}

qsizetype TextPositionOf(const QPlainTextEdit *editor, int position)
{
    // The block number is the count of breaks before the position: with lines ab and cd, editor
    // position 3 is in block 1 and becomes 4.
    return position + editor->document()->findBlock(position).blockNumber();
}

int EditorPositionOf(QStringView text, qsizetype position)
{
    return static_cast<int>(PositionWithSingleBreaks(text, position));
}

void ReplaceEditorText(QPlainTextEdit *editor, const QString &text)
{
    // A CR LF pair is inserted as one break.
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
}

void AppendEditorText(QPlainTextEdit *editor, const QString &text)
{
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    // No break is added first, so text continues the last line unless it starts with one.
    cursor.insertText(text);
    editor->setTextCursor(cursor);
}
