// The case tools and numbering of the main window.
#include "ui/Unit1.h"

#include "core/CaseConversion.h"
#include "core/CaseMode.h"
#include "core/Numbering.h"
#include "core/QuilletError.h"
#include "core/StrToInt.h"
#include "ui/SheetEditor.h"
#include "ui/Unit3.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The selected text with a plain line break between blocks, the way the
// sheet's line model reads it.
QString selectionText(const QTextCursor &cursor)
{
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// The end of the sheet's line `line`, before its break.
int lineEnd(const QPlainTextEdit *editor, int line)
{
    const QTextBlock block = editor->document()->findBlockByNumber(line);
    return block.position() + block.length() - 1;
}

// Puts text in place of the sheet's first lineCount lines (their text as
// the document holds it: lines separated by U+2029), as one edit that one
// undo takes back; whatever follows the last of them (its break, the empty
// last line) stays. Afterwards nothing is selected and the caret stands at
// the end of the last line, as after writing every line in turn. A text
// equal to the old one is not written again, so an edit that changes
// nothing leaves the undo history and the modified mark alone.
// The view stays where it was: the sheet's lines go on facing their
// entries, rather than the editor jumping to the caret at the end.
void replaceFirstLines(QPlainTextEdit *editor, int lineCount, const QString &oldText, const QString &text)
{
    if (lineCount == 0)
        return;
    const int top = editor->verticalScrollBar()->value();
    const int left = editor->horizontalScrollBar()->value();
    QTextCursor cursor(editor->document());
    cursor.setPosition(lineEnd(editor, lineCount - 1), QTextCursor::KeepAnchor);
    if (text != oldText) {
        cursor.beginEditBlock();
        cursor.insertText(text);
        cursor.endEditBlock();
    } else {
        cursor.clearSelection();
    }
    editor->setTextCursor(cursor);
    editor->verticalScrollBar()->setValue(top);
    editor->horizontalScrollBar()->setValue(left);
}

// The text of the sheet's first lineCount lines, lines separated by U+2029.
QString firstLinesText(const QPlainTextEdit *editor, int lineCount)
{
    if (lineCount == 0)
        return {};
    QString text = editor->document()->toRawText();
    text.truncate(lineEnd(editor, lineCount - 1));
    return text;
}

} // namespace

void TForm1::ChangeCase(QPlainTextEdit *editor, bool ignoreExtension, int mode)
{
    // The editor vanishes while it works; a focus it held goes to the main
    // window, and it does not get it back when it shows again.
    if (editor->hasFocus())
        editor->window()->setFocus(Qt::OtherFocusReason);
    editor->setVisible(false);
    struct ShowAgain
    {
        QPlainTextEdit *editor;
        ~ShowAgain() { editor->setVisible(true); }
    } showAgain{editor};

    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection()) {
        // The selection is one text: the flag plays no part, and a line
        // break inside it is an ordinary character.
        const QString text = selectionText(cursor);
        const QString converted = ConvertCase(text, mode);
        if (converted != text) {
            cursor.beginEditBlock();
            cursor.insertText(converted);
            cursor.endEditBlock();
        } else {
            cursor.setPosition(cursor.selectionEnd());
        }
        editor->setTextCursor(cursor);
        return;
    }

    // Every line by itself, converted in one text and written as one edit.
    const int lineCount = SheetLineCount(editor);
    const QString text = firstLinesText(editor, lineCount);
    replaceFirstLines(editor, lineCount, text, ConvertTextLines(text, QChar::ParagraphSeparator, mode, ignoreExtension));
}

void TForm1::CappitalizedCase1Click()
{
    ChangeCase(RichEdit1, IgnoreExt->isChecked(), cmCapitalized);
}

void TForm1::SentanceCase1Click()
{
    ChangeCase(RichEdit1, IgnoreExt->isChecked(), cmSentence);
}

void TForm1::UPPERCASE1Click()
{
    ChangeCase(RichEdit1, IgnoreExt->isChecked(), cmUpper);
}

void TForm1::lowercase1Click()
{
    ChangeCase(RichEdit1, IgnoreExt->isChecked(), cmLower);
}

void TForm1::IgnoreExtClick()
{
    // The menu item is checkable: the click has flipped its check mark, and
    // that mark is the flag. Nothing else happens.
}

void TForm1::NumberedFilenames1Click()
{
    if (m_form3 == nullptr)
        return;
    const QTextCursor cursor = RichEdit1->textCursor();
    if (cursor.hasSelection())
        m_form3->setFileName(FilenameFromSelection(cursor.selectedText()));
    if (m_form3->exec() != TForm3::kOK)
        return;
    const bool before = m_form3->numberBefore();
    const QString name = m_form3->fileName();
    const bool pad = m_form3->padName();
    const int start = StrToInt(m_form3->startText());
    NumberSheet(start, before, name, pad);
}

void TForm1::NumberSheet(int start, bool before, const QString &name, bool pad)
{
    const int lineCount = SheetLineCount(RichEdit1);
    // Nothing of a line's text survives numbering: only their number counts,
    // so the lines are not read.
    const NumberedLines numbered = NumberLines(QStringList(lineCount), start, before, name, pad);
    if (!numbered.error.isEmpty())
        throw QuilletError(numbered.error);
    replaceFirstLines(RichEdit1, lineCount, firstLinesText(RichEdit1, lineCount),
                      numbered.lines.join(QChar::ParagraphSeparator));
}
