#pragma once

#include "core/ColumnBlock.h"
#include "core/Result.h"

#include <QObject>
#include <QPoint>

#include <optional>

class LineTextEdit;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QRect;

// The sheet's block mode: a block of columns over a run of lines, chosen by
// Alt+drag or Alt+Shift+arrow keys, or, in Block Selection, by the plain
// selection keys (Shift+arrows, Shift+Home/End, Shift+PageUp/PageDown,
// Ctrl+Shift+Home/End)
// and a plain drag, since desktops take Alt with Shift+arrows and Alt+drag
// for themselves. In a block, typing, Backspace, Delete, Cut, Copy and
// Paste act on every line of the block at once, each edit one step that one
// undo takes back; characters typed one after another are one step, as in
// any editor. What each line becomes is decided by core/ColumnBlock; this
// feeds it the block's lines and applies the result. Anything else that
// moves the caret or changes the text (a plain click, an arrow key that
// makes no block, Undo, a tool, a load) ends the block, and so do Esc and
// Enter, which then do nothing else: no line break ever comes from it. The
// sheet forwards its events; each handler returns true where the block mode
// took the event. An edit refused (a paste that does not fit the block, a
// sheet that would pass its limit) changes nothing: paste() returns why, and
// a key's edit tells editRefused.
class ColumnBlockEditor final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColumnBlockEditor)

public:
    // An edit that would take one of the block's lines past the sheet's
    // line rule (roomForLine) is refused whole.
    explicit ColumnBlockEditor(LineTextEdit *sheet);

    const std::optional<ColumnBlock> &block() const { return m_block; }
    void end();

    // Block Selection: the plain selection keys and a plain drag make a
    // block. Turned on over a selection, it makes that selection a block.
    bool blockSelection() const { return m_blockSelection; }
    void setBlockSelection(bool on);
    void toggleBlockSelection() { setBlockSelection(!m_blockSelection); }

    bool keyPress(QKeyEvent *event);
    bool inputMethod(QInputMethodEvent *event);
    bool mousePress(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool mouseRelease(QMouseEvent *event);
    // A paste or a drop (breaks as "\n") while a block stands (only then).
    Done paste(const QString &text);
    // Draws the block on the sheet's viewport, under the text.
    void paint(QPainter &painter, const QRect &area) const;

signals:
    void blockSelectionChanged(bool on);
    // A key's edit in the block was refused and changed nothing.
    void editRefused(const Failure &why);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Point
    {
        int line = 0;
        int column = 0;

        bool operator==(const Point &) const = default;
    };

    // Whether the key makes or moves a block, and if so does it.
    bool extendByKey(int key, Qt::KeyboardModifiers modifiers);
    void extend(int lines, int columns);
    void extendTo(int line, int column);
    Done type(const QString &text);
    Done erase(bool backwards);
    void copy() const;
    // typing: the edit is typed text, one step with the text typed right
    // before it in the same block.
    Done apply(const ColumnEdit &edit, bool typing = false);
    // Tells editRefused of a key's edit that was refused.
    void tell(const Done &done);
    void setBlock(const ColumnBlock &block);
    void placeCaret();
    void onOutsideChange();
    ColumnBlock blockAtCaret() const;
    QStringList blockLines() const;
    Point pointAt(QPoint position) const;
    int lineLength(int line) const;

    LineTextEdit *m_sheet;
    std::optional<ColumnBlock> m_block;
    bool m_blockSelection = false;
    bool m_dragging = false;
    // In Block Selection: a plain press, which a drag makes a block from.
    std::optional<Point> m_pressedAt;
    bool m_applying = false;
    // The undo steps after the last typing in this block, which the next
    // typed text joins; -1 where it starts a step of its own.
    int m_typedSteps = -1;
};
