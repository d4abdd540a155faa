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

// Puts lines in place of the sheet's first lines.count() lines, as one edit
// that one undo takes back; whatever follows the last line (its break, the
// empty last line) stays. Afterwards nothing is selected and the caret stands
// at the end of the last line, as after writing every line in turn. Lines
// equal to the old ones are not written again, so an edit that changes
// nothing leaves the undo history and the modified mark alone.
void writeSheetLines(QPlainTextEdit *editor, const QStringList &oldLines, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    const QTextBlock last = editor->document()->findBlockByNumber(int(lines.size() - 1));
    const int lastLineEnd = last.position() + last.length() - 1;
    QTextCursor cursor(editor->document());
    if (lines != oldLines) {
        cursor.setPosition(lastLineEnd, QTextCursor::KeepAnchor);
        cursor.beginEditBlock();
        cursor.insertText(lines.join(u'\n'));
        cursor.endEditBlock();
    } else {
        cursor.setPosition(lastLineEnd);
    }
    editor->setTextCursor(cursor);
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

    const QStringList lines = SheetLinesOf(editor);
    writeSheetLines(editor, lines, ConvertLines(lines, mode, ignoreExtension));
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
    const QStringList lines = SheetLinesOf(RichEdit1);
    const NumberedLines numbered = NumberLines(lines, start, before, name, pad);
    if (!numbered.error.isEmpty())
        throw QuilletError(numbered.error);
    writeSheetLines(RichEdit1, lines, numbered.lines);
}
