// The case tools and numbering of the main window.
#include "ui/MainWindow.h"

#include "core/CaseConversion.h"
#include "core/CaseMode.h"
#include "core/Numbering.h"
#include "core/ParseInteger.h"
#include "ui/ErrorBox.h"
#include "ui/NameSheet.h"
#include "ui/NumberingDialog.h"
#include "ui/SheetViewHold.h"

#include <QAction>
#include <QTextCursor>

void MainWindow::changeCase(CaseMode mode, bool ignoreExtension)
{
    NameSheet *editor = m_sheet;
    // The conversion is one edit, made in one go on the shown editor: a
    // focus it holds stays with it, so the next Ctrl+Z undoes the tool. The
    // editor's view stays where it is whatever the caret does, and the list
    // takes no part in the editor's passing moves: every line goes on facing
    // its entry.
    const SheetViewHold holdView(editor, m_sheetFollows);
    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection()) {
        // The selection is one text: the flag plays no part, a line break
        // starts a word as a space does, and a sentence starts only at its
        // first character.
        const QString text = editor->selectionText();
        const QString converted = convertCase(text, mode);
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
    const int lineCount = editor->lineCount();
    const QString text = editor->firstLinesText(lineCount);
    editor->replaceFirstLines(lineCount, text,
                              convertTextLines(text, QChar::ParagraphSeparator, mode, ignoreExtension));
}

void MainWindow::applyCase(CaseMode mode)
{
    changeCase(mode, m_ignoreExtensionAction->isChecked());
}

void MainWindow::numberFilenames()
{
    if (m_numberingDialog == nullptr)
        return;
    const QTextCursor cursor = m_sheet->textCursor();
    if (cursor.hasSelection())
        m_numberingDialog->setFileName(filenameFromSelection(cursor.selectedText()));
    if (m_numberingDialog->exec() != QDialog::Accepted)
        return;
    const std::optional<int> start = parseInteger(m_numberingDialog->startText());
    const std::optional<QString> error = start
        ? numberSheet(*start, m_numberingDialog->numberBefore(), m_numberingDialog->fileName(),
                      m_numberingDialog->padName())
        : notAnIntegerMessage(m_numberingDialog->startText());
    if (error)
        showErrorBox(this, *error);
}

std::optional<QString> MainWindow::numberSheet(int start, bool before, const QString &name, bool pad)
{
    const int lineCount = m_sheet->lineCount();
    // Nothing of a line's text survives numbering: only their number counts,
    // so the lines are not read.
    const NumberedLines numbered = numberLines(QStringList(lineCount), start, before, name, pad);
    if (!numbered.error.isEmpty())
        return numbered.error;
    const SheetViewHold holdView(m_sheet, m_sheetFollows);
    m_sheet->replaceFirstLines(lineCount, m_sheet->firstLinesText(lineCount),
                               numbered.lines.join(QChar::ParagraphSeparator));
    return std::nullopt;
}
