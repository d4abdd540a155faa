/*
 * Keeps a rectangular column block over a LineTextEdit and turns keys, input method text, paste
 * and mouse drags into edits of all its lines at once. Input either moves the block, through
 * extendTo or setBlock, or builds a ColumnEdit from the block and its lines, which apply writes to
 * the document as one undo step. The block holds line and column numbers, so a caret move or text
 * change made elsewhere ends it; m_applying marks the changes made here, which must not.
 * m_typedSteps remembers the undo depth after typing, so that consecutive typing can share a step.
 */
#include "ui/ColumnBlockEditor.h"

#include "core/LineModel.h"
#include "core/SheetInput.h"
#include "ui/LineTextEdit.h"

#include <QAbstractUndoItem>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// A modifier pressed on its own is usually the start of a combination such as Alt+Shift+Left, so
// keyPress lets it by without ending the block.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// Closes a column edit's undo step. The editor would merge a key typed
// right after the edit's last insert into the edit, so that one undo took
// both back; it merges nothing into a step that ends in an item of its own.
class EditStepEnd final : public QAbstractUndoItem
{
public:
    void undo() override { }
    void redo() override { }
};

// The test for empty text is needed because all_of is true for an empty range. Control characters
// fail, so Tab is not typed into the block but ends it.
bool isPrintable(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

} // namespace

ColumnBlockEditor::ColumnBlockEditor(LineTextEdit *sheet)
    : QObject(sheet)
    , m_sheet(sheet)
{
    // The filter only serves to claim Esc; the other keys and the mouse reach this object through
    // keyPress, mousePress and their siblings.
    sheet->installEventFilter(this);
    connect(sheet, &QPlainTextEdit::cursorPositionChanged, this, &ColumnBlockEditor::onOutsideChange);
    connect(sheet->document(), &QTextDocument::contentsChange, this, &ColumnBlockEditor::onOutsideChange);
}

void ColumnBlockEditor::end()
{
    // These two are reset even when no block stands. m_pressedAt is left alone on purpose: after a
    // plain press the sheet moves its caret, which leads here through onOutsideChange, and the
    // drag that may follow still needs its starting point.
    m_dragging = false;
    m_typedSteps = -1;
    if (!m_block)
        return;
    m_block.reset();
    m_sheet->viewport()->update();
}

void ColumnBlockEditor::setBlockSelection(bool on)
{
    if (on == m_blockSelection)
        return;
    m_blockSelection = on;
    if (on && !m_block && m_sheet->textCursor().hasSelection() && m_sheet->lineCount() > 0) {
        const ColumnBlock selected = blockAtCaret();
        extendTo(selected.caretLine, selected.caretColumn);
    }
    emit blockSelectionChanged(on);
}

void ColumnBlockEditor::onOutsideChange()
{
    // Without this test the block would end itself, as placing the caret and writing the splices
    // raise the same signals as a change from outside.
    if (!m_applying)
        end();
}

// Esc is claimed while a block stands, so that it ends the block rather
// than opening what the window opens on Esc.
bool ColumnBlockEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sheet && m_block && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Esc as an ordinary key press instead of a
        // shortcut; keyPress then ends the block.
        event->accept();
        return true;
    }
    return false;
}

bool ColumnBlockEditor::keyPress(QKeyEvent *event)
{
    const int key = event->key();
    // Keys of the number pad carry this extra flag, and extendByKey compares the modifiers for
    // equality, so it has to go first.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // This comes before the test for a block because these keys can also start one.
    if (extendByKey(key, modifiers))
        return true;
    if (!m_block || isModifierKey(key))
        return false;
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        end();
        return true;
    }
    // Paste goes on to the sheet's paste, which hands the text back here.
    if (event->matches(QKeySequence::Paste))
        return false;
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        // The copy has to come first, since the erase removes the text it reads.
        copy();
        tell(erase(true));
        return true;
    }
    // Shift is allowed here, as capitals need it; Ctrl, Alt and Meta mark a command, which goes to
    // the sheet.
    const bool plain = (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (plain && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        tell(erase(key == Qt::Key_Backspace));
        return true;
    }
    if (plain && isPrintable(event->text())) {
        tell(type(event->text()));
        return true;
    }
    // Any other key is the sheet's own again.
    end();
    return false;
}

// Alt+Shift with an arrow works at any time, while Shift alone extends a block only in block
// selection mode. Home, End and the page keys need that mode too. Returns false for a key that is
// not its own.
bool ColumnBlockEditor::extendByKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool altShift = modifiers == (Qt::AltModifier | Qt::ShiftModifier);
    const bool shift = m_blockSelection && modifiers == Qt::ShiftModifier;
    if (altShift || shift) {
        switch (key) {
        case Qt::Key_Left:
            extend(0, -1);
            return true;
        case Qt::Key_Right:
            extend(0, 1);
            return true;
        case Qt::Key_Up:
            extend(-1, 0);
            return true;
        case Qt::Key_Down:
            extend(1, 0);
            return true;
        default:
            break;
        }
    }
    if (shift && (key == Qt::Key_Home || key == Qt::Key_End)) {
        // End goes to the end of the caret's own line, not of the longest line in the block.
        const int line = m_block.value_or(blockAtCaret()).caretLine;
        extendTo(line, key == Qt::Key_Home ? 0 : lineLength(line));
        return true;
    }
    if (shift && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        // A viewport 600 pixels high with lines of 18 gives a page of 33 lines. At least one line
        // is taken, so that the key still moves in a very low view.
        const int page = std::max(1, m_sheet->viewport()->height() / m_sheet->lineHeight());
        extend(key == Qt::Key_PageUp ? -page : page, 0);
        return true;
    }
    if (m_blockSelection && modifiers == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (key == Qt::Key_Home || key == Qt::Key_End)) {
        // With no lines last is -1; the max keeps lineLength from being asked for that line, and
        // extendTo then returns without doing anything.
        const int last = m_sheet->lineCount() - 1;
        if (key == Qt::Key_Home)
            extendTo(0, 0);
        else
            extendTo(last, lineLength(std::max(last, 0)));
        return true;
    }
    return false;
}

bool ColumnBlockEditor::inputMethod(QInputMethodEvent *event)
{
    // Text still being composed has an empty commit string and is left to the sheet; only
    // committed text enters the block.
    if (!m_block || event->commitString().isEmpty())
        return false;
    tell(type(event->commitString()));
    event->accept();
    return true;
}

bool ColumnBlockEditor::mousePress(QMouseEvent *event)
{
    m_pressedAt.reset();
    if (event->button() != Qt::LeftButton)
        return false;
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    if (m_sheet->lineCount() == 0 || (!alt && !m_blockSelection)) {
        end();
        return false;
    }
    const Point at = pointAt(event->position().toPoint());
    if (!alt) {
        // A plain click places the caret as ever; a drag from it makes the
        // block. A double click selects a word.
        end();
        // A double click arrives as another event type, and Shift+click extends the sheet's own
        // selection, so neither is remembered as the start of a drag.
        if (event->type() == QEvent::MouseButtonPress && event->modifiers() == Qt::NoModifier)
            m_pressedAt = at;
        return false;
    }
    // A new block starts a new run of typing, so its first text must not join the undo step of the
    // last one.
    m_typedSteps = -1;
    // Both corners are the same point, which gives a block without width; the drag then moves only
    // the caret corner.
    setBlock(blockBetween(at.line, at.column, at.line, at.column, m_sheet->lineCount(),
                          [this](int line) { return lineLength(line); }));
    m_dragging = true;
    event->accept();
    return true;
}

bool ColumnBlockEditor::mouseMove(QMouseEvent *event)
{
    if (m_pressedAt && event->buttons().testFlag(Qt::LeftButton)) {
        const Point at = pointAt(event->position().toPoint());
        // Until the mouse reaches another column or line there is no block yet, but the move is
        // still claimed, so that the sheet does not start a selection of its own.
        if (at == *m_pressedAt)
            return true;
        m_typedSteps = -1;
        setBlock(blockBetween(m_pressedAt->line, m_pressedAt->column, at.line, at.column, m_sheet->lineCount(),
                              [this](int line) { return lineLength(line); }));
        // From here on m_dragging carries the drag, and later moves take the anchor from the block
        // itself.
        m_pressedAt.reset();
        m_dragging = true;
        event->accept();
        return true;
    }
    m_pressedAt.reset();
    if (!m_dragging || !m_block)
        return false;
    const Point at = pointAt(event->position().toPoint());
    m_typedSteps = -1;
    setBlock(blockBetween(m_block->anchorLine, m_block->anchorColumn, at.line, at.column, m_sheet->lineCount(),
                          [this](int line) { return lineLength(line); }));
    event->accept();
    return true;
}

bool ColumnBlockEditor::mouseRelease(QMouseEvent *event)
{
    m_pressedAt.reset();
    // The release of a plain click belongs to the sheet, which also had the press.
    if (!m_dragging)
        return false;
    m_dragging = false;
    event->accept();
    return true;
}

// Needs a standing block. When pasteIntoBlock refuses the text, the document is untouched and the
// error goes back to the caller, unlike key input, which reports through tell.
Done ColumnBlockEditor::paste(const QString &text)
{
    const Result<ColumnEdit> pasted = pasteIntoBlock(*m_block, blockLines(), text);
    if (!pasted)
        return failure(pasted.error());
    return apply(*pasted);
}

// Keys and input method events have no caller to hand an error to, so a refusal goes out as a
// signal.
void ColumnBlockEditor::tell(const Done &done)
{
    if (!done)
        emit editRefused(failure(done.error()));
}

void ColumnBlockEditor::extend(int lines, int columns)
{
    if (m_sheet->lineCount() == 0)
        return;
    const ColumnBlock from = m_block.value_or(blockAtCaret());
    extendTo(from.caretLine + lines, from.caretColumn + columns);
}

void ColumnBlockEditor::extendTo(int line, int column)
{
    const int count = m_sheet->lineCount();
    if (count == 0)
        return;
    const ColumnBlock from = m_block.value_or(blockAtCaret());
    // Moving the block breaks the run of typing, so the next text gets its own undo step.
    m_typedSteps = -1;
    setBlock(blockBetween(from.anchorLine, from.anchorColumn, line, column, count,
                          [this](int number) { return lineLength(number); }));
}

Done ColumnBlockEditor::type(const QString &text)
{
    return apply(typeIntoBlock(*m_block, blockLines(), text), true);
}

Done ColumnBlockEditor::erase(bool backwards)
{
    return apply(eraseInBlock(*m_block, blockLines(), backwards));
}

void ColumnBlockEditor::copy() const
{
    QApplication::clipboard()->setText(blockText(*m_block, blockLines()));
}

// Carries out an edit worked out beforehand: checks the room on every line, writes the splices,
// then takes over the block the edit leaves. An edit without splices changes only the block and
// adds no undo step.
Done ColumnBlockEditor::apply(const ColumnEdit &edit, bool typing)
{
    if (!edit.splices.empty()) {
        for (const LineSplice &splice : edit.splices) {
            const qsizetype before = lineLength(splice.line);
            // All lines are checked before the first is written, so a refusal never leaves the
            // block half edited. Replacing columns 2 to 5 of a 10 character line by one character
            // asks for 10 + 1 - 3 = 8.
            if (Done room = roomForLine(before + splice.text.size() - (splice.to - splice.from), before); !room)
                return room;
        }
        QTextDocument *document = m_sheet->document();
        // One edit block: one undo step, and one change told to the marks
        // and the layout for all of the block's lines. Text typed right
        // after text typed in the same block, with no other step between,
        // joins that step. Begun at the caret, so that Undo puts the caret
        // back there.
        const bool joins = typing && m_typedSteps >= 0 && m_typedSteps == document->availableUndoSteps();
        m_applying = true;
        QTextCursor cursor = m_sheet->textCursor();
        cursor.clearSelection();
        if (joins)
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        // The walk only goes forward, so the splices must come in ascending line order. Lines
        // without a splice are stepped over.
        int number = edit.splices.front().line;
        QTextBlock line = document->findBlockByNumber(number);
        for (const LineSplice &splice : edit.splices) {
            for (; number < splice.line; ++number)
                line = line.next();
            // The line's position is read afresh each time, because the splices above have already
            // shifted the text below them.
            cursor.setPosition(line.position() + splice.from);
            cursor.setPosition(line.position() + splice.to, QTextCursor::KeepAnchor);
            cursor.insertText(splice.text);
        }
        document->appendUndoItem(new EditStepEnd);
        cursor.endEditBlock();
        // The document reports its change when the edit block closes, so the flag may drop only
        // after that.
        m_applying = false;
        // If typing leaves 7 undo steps and the next typing still finds 7, it joins; any other
        // count, or the -1 left by erasing, pasting or moving the block, starts a new step.
        m_typedSteps = typing ? document->availableUndoSteps() : -1;
    }
    // Follows the splices, because the caret is placed by the new line lengths.
    setBlock(edit.block);
    if (!edit.keepsBlock) {
        end();
        // The caret goes on right after what the edit left on its line.
        const auto onCaretLine =
            std::find_if(edit.splices.cbegin(), edit.splices.cend(),
                         [&edit](const LineSplice &splice) { return splice.line == edit.block.caretLine; });
        // When the caret's line got no splice, the caret stays where setBlock put it.
        if (onCaretLine != edit.splices.cend()) {
            QTextCursor cursor(m_sheet->document()->findBlockByNumber(onCaretLine->line));
            // The cursor starts at the beginning of the line, so a splice at column 4 that inserts
            // 3 characters puts the caret at column 7.
            cursor.setPosition(cursor.position() + onCaretLine->from + static_cast<int>(onCaretLine->text.size()));
            m_sheet->setTextCursor(cursor);
        }
    }
    return {};
}

// The one place where a block is set, as end is the one where it is cleared. The whole viewport is
// repainted, since the old block's area has to be redrawn too.
void ColumnBlockEditor::setBlock(const ColumnBlock &block)
{
    m_block = block;
    placeCaret();
    m_sheet->viewport()->update();
}

// The sheet's own caret stands at the block's moving corner, or at the end
// of its line where that is shorter, so that the view follows the block.
void ColumnBlockEditor::placeCaret()
{
    const QTextBlock line = m_sheet->document()->findBlockByNumber(m_block->caretLine);
    const BlockSpan span = spanOnLine(line.text(), m_block->caretColumn, m_block->caretColumn);
    QTextCursor cursor(line);
    cursor.setPosition(line.position() + span.from);
    // Moving the caret raises cursorPositionChanged, which would end the block just set. The flag
    // is dropped again below, so this must not run inside the edit in apply, which still needs it.
    m_applying = true;
    m_sheet->setTextCursor(cursor);
    m_applying = false;
}

// Reads the sheet's caret and selection as a block, with columns counted in characters from the
// line's start. Without a selection both corners coincide.
ColumnBlock ColumnBlockEditor::blockAtCaret() const
{
    const QTextCursor cursor = m_sheet->textCursor();
    const QTextDocument *document = m_sheet->document();
    const QTextBlock anchor = document->findBlock(cursor.anchor());
    const QTextBlock caret = document->findBlock(cursor.position());
    return {anchor.blockNumber(), cursor.anchor() - anchor.position(), caret.blockNumber(),
            cursor.position() - caret.position()};
}

QStringList ColumnBlockEditor::blockLines() const
{
    QStringList lines;
    lines.reserve(m_block->lineCount());
    QTextBlock line = m_sheet->document()->findBlockByNumber(m_block->firstLine());
    for (int number = m_block->firstLine(); number <= m_block->lastLine(); ++number, line = line.next())
        lines.append(line.text());
    return lines;
}

int ColumnBlockEditor::lineLength(int line) const
{
    // Qt counts the line's separator in the length, so "abc" has length 4 and gives 3.
    return m_sheet->document()->findBlockByNumber(line).length() - 1;
}

ColumnBlockEditor::Point ColumnBlockEditor::pointAt(QPoint position) const
{
    // The result is held to the sheet's last line; callers first make sure that there is one.
    const int line = std::min(m_sheet->cursorForPosition(position).blockNumber(), m_sheet->lineCount() - 1);
    const QTextBlock block = m_sheet->document()->findBlockByNumber(line);
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect endRect = m_sheet->cursorRect(end);
    // Right of the text there are no characters to hit, so the distance from the line's end is
    // measured in widths of a space. This lets a corner stand beyond the end of a short line.
    if (position.x() > endRect.left()) {
        const double columnWidth = m_sheet->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        return {line, columnPastEnd(block.length() - 1, position.x() - endRect.left(), columnWidth)};
    }
    // Asked again at the height of the chosen line, because the mouse may be above or below it,
    // where the cursor found would belong to another line.
    const QTextCursor within = m_sheet->cursorForPosition(QPoint(position.x(), endRect.center().y()));
    return {line, within.position() - block.position()};
}

void ColumnBlockEditor::paint(QPainter &painter, const QRect &area) const
{
    if (!m_block)
        return;
    const QPalette &colours = m_sheet->palette();
    // The highlight shows through under the text, so that the text keeps its
    // own colour and stays readable on light and dark palettes alike.
    QColor fill = colours.color(QPalette::Active, QPalette::Highlight);
    fill.setAlphaF(0.45F);
    const QColor edge = colours.color(QPalette::Active, QPalette::Highlight);
    const int height = m_sheet->lineHeight();
    const int top = m_sheet->topLine();
    const int first = std::max(m_block->firstLine(), top + area.top() / height - 1);
    const int last = std::min(m_block->lastLine(), top + area.bottom() / height + 1);
    if (first > last)
        return;
    const auto spanOf = [this](const QTextBlock &line) {
        return spanOnLine(line.text(), m_block->leftColumn(), m_block->rightColumn());
    };
    QTextBlock line = m_sheet->document()->findBlockByNumber(first);
    for (int number = first; number <= last && line.isValid(); ++number, line = line.next()) {
        const BlockSpan span = spanOf(line);
        // A line that the block does not reach gets no mark at all.
        if (!span.reaches)
            continue;
        QTextCursor cursor(line);
        cursor.setPosition(line.position() + span.from);
        const QRect from = m_sheet->cursorRect(cursor);
        cursor.setPosition(line.position() + span.to);
        const QRect to = m_sheet->cursorRect(cursor);
        // A span without width has no area to fill, so a bar two pixels wide shows where text will
        // go in.
        if (span.from == span.to) {
            painter.fillRect(QRect(from.left() - 1, from.top(), 2, from.height()), edge);
            continue;
        }
        // QRect includes both corner points, hence the -1: from 30 to 70 covers pixels 30 to 69.
        const QRect covered(QPoint(from.left(), from.top()), QPoint(to.left() - 1, from.bottom()));
        painter.fillRect(covered, fill);
        painter.fillRect(QRect(covered.left(), covered.top(), 1, covered.height()), edge);
        painter.fillRect(QRect(covered.right(), covered.top(), 1, covered.height()), edge);
        // Edged above and below where the lines beside it are not covered.
        if (number == m_block->firstLine() || !spanOf(line.previous()).reaches)
            painter.fillRect(QRect(covered.left(), covered.top(), covered.width(), 1), edge);
        // The test for the last line comes first, so that no line outside the block is measured.
        if (number == m_block->lastLine() || !spanOf(line.next()).reaches)
            painter.fillRect(QRect(covered.left(), covered.bottom(), covered.width(), 1), edge);
    }
}
