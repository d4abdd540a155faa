#include "ui/SheetEditor.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

int SheetLineCount(const QPlainTextEdit *editor)
{
    const QTextDocument *document = editor->document();
    const int blocks = document->blockCount();
    return document->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString SheetLineAt(const QPlainTextEdit *editor, int line)
{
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
    editor->document()->setModified(false);
}

void ReplaceSheetLines(QPlainTextEdit *editor, const QStringList &lines)
{
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(editorText(lines));
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
}
