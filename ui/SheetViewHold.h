#pragma once

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>

// Keeps the sheet's view where it stands while the window edits its text in
// one go (a case tool, numbering, Replace All): the caret may end anywhere,
// every line goes on facing its entry. windowMovesSheet is the window's
// flag that keeps the list from following the editor's passing moves.
class SheetViewHold
{
public:
    SheetViewHold(QPlainTextEdit *sheet, bool &windowMovesSheet)
        : m_sheet(sheet)
        , m_windowMovesSheet(windowMovesSheet, true)
        , m_top(sheet->verticalScrollBar()->value())
        , m_left(sheet->horizontalScrollBar()->value())
    { }
    SheetViewHold(const SheetViewHold &) = delete;
    SheetViewHold &operator=(const SheetViewHold &) = delete;

    ~SheetViewHold()
    {
        m_sheet->verticalScrollBar()->setValue(m_top);
        m_sheet->horizontalScrollBar()->setValue(m_left);
    }

private:
    QPlainTextEdit *m_sheet;
    const QScopedValueRollback<bool> m_windowMovesSheet;
    int m_top;
    int m_left;
};
