#include "ui/LineTextEdit.h"

#include "core/LineModel.h"
#include "core/SearchReplace.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

LineTextEdit::LineTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{ }

int LineTextEdit::lineCount() const
{
    const QTextDocument *text = document();
    const int blocks = text->blockCount();
    return text->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString LineTextEdit::lineAt(int line) const
{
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

qsizetype LineTextEdit::charCount() const
{
    // The editor counts one character per break and one after the last block.
    const QTextDocument *doc = document();
    return qsizetype{doc->characterCount()} + doc->blockCount() - 2;
}

QString LineTextEdit::crlfText() const
{
    const QTextDocument *doc = document();
    QString text;
    text.reserve(doc->characterCount() + doc->blockCount());
    QTextBlock block = doc->firstBlock();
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
    return position + document()->findBlock(position).blockNumber();
}

int LineTextEdit::editorPosition(QStringView text, qsizetype position)
{
    return static_cast<int>(positionWithSingleBreaks(text, position));
}

void LineTextEdit::replaceCrlfText(const QString &text)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
}

void LineTextEdit::appendCrlfText(const QString &text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    setTextCursor(cursor);
}
