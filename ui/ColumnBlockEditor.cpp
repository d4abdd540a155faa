#include "ui/ColumnBlockEditor.h"

#include "core/SheetInput.h"
#include "ui/ErrorBox.h"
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

bool isPrintable(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

} // namespace

ColumnBlockEditor::ColumnBlockEditor(LineTextEdit *sheet, std::function<bool(qsizetype)> acceptsLength)
    : QObject(sheet)
    , m_sheet(sheet)
    , m_acceptsLength(std::move(acceptsLength))
{
    sheet->installEventFilter(this);
    connect(sheet, &QPlainTextEdit::cursorPositionChanged, this, &ColumnBlockEditor::onOutsideChange);
    connect(sheet->document(), &QTextDocument::contentsChange, this, &ColumnBlockEditor::onOutsideChange);
}

void ColumnBlockEditor::end()
{
    m_dragging = false;
    if (!m_block)
        return;
    m_block.reset();
    m_sheet->viewport()->update();
}

void ColumnBlockEditor::onOutsideChange()
{
    if (!m_applying)
        end();
}

// Esc is claimed while a block stands, so that it ends the block rather
// than opening what the window opens on Esc.
bool ColumnBlockEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sheet && m_block && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return false;
}

bool ColumnBlockEditor::keyPress(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == (Qt::AltModifier | Qt::ShiftModifier)) {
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
        copy();
        erase(true);
        return true;
    }
    const bool plain = (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (plain && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        erase(key == Qt::Key_Backspace);
        return true;
    }
    if (plain && isPrintable(event->text())) {
        type(event->text());
        return true;
    }
    // Any other key is the sheet's own again.
    end();
    return false;
}

bool ColumnBlockEditor::inputMethod(QInputMethodEvent *event)
{
    if (!m_block || event->commitString().isEmpty())
        return false;
    type(event->commitString());
    event->accept();
    return true;
}

bool ColumnBlockEditor::mousePress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    if (!event->modifiers().testFlag(Qt::AltModifier) || m_sheet->lineCount() == 0) {
        end();
        return false;
    }
    const Point at = pointAt(event->position().toPoint());
    setBlock(blockBetween(at.line, at.column, at.line, at.column, m_sheet->lineCount(),
                          [this](int line) { return lineLength(line); }));
    m_dragging = true;
    event->accept();
    return true;
}

bool ColumnBlockEditor::mouseMove(QMouseEvent *event)
{
    if (!m_dragging || !m_block)
        return false;
    const Point at = pointAt(event->position().toPoint());
    setBlock(blockBetween(m_block->anchorLine, m_block->anchorColumn, at.line, at.column, m_sheet->lineCount(),
                          [this](int line) { return lineLength(line); }));
    event->accept();
    return true;
}

bool ColumnBlockEditor::mouseRelease(QMouseEvent *event)
{
    if (!m_dragging)
        return false;
    m_dragging = false;
    event->accept();
    return true;
}

bool ColumnBlockEditor::paste(const QString &text)
{
    if (!m_block)
        return false;
    const BlockPaste paste = pasteIntoBlock(*m_block, blockLines(), text);
    switch (paste.outcome) {
    case BlockPaste::Outcome::Edited:
        apply(paste.edit);
        break;
    case BlockPaste::Outcome::WrongLineCount:
        showErrorBox(m_sheet,
                     tr("The clipboard holds %1 lines and the block %2: paste one line for each line of the "
                        "block, or a single line for all of them; nothing was pasted")
                         .arg(paste.pastedLines)
                         .arg(m_block->lineCount()));
        break;
    case BlockPaste::Outcome::LineNotReached:
        showErrorBox(m_sheet,
                     tr("Line %1 ends before the block begins, so the line pasted for it would have no "
                        "place; nothing was pasted")
                         .arg(paste.unreachedLine + 1));
        break;
    }
    return true;
}

void ColumnBlockEditor::extend(int lines, int columns)
{
    const int count = m_sheet->lineCount();
    if (count == 0)
        return;
    const ColumnBlock from = m_block.value_or(blockAtCaret());
    setBlock(blockBetween(from.anchorLine, from.anchorColumn, from.caretLine + lines, from.caretColumn + columns, count,
                          [this](int line) { return lineLength(line); }));
}

void ColumnBlockEditor::type(const QString &text)
{
    apply(typeIntoBlock(*m_block, blockLines(), text));
}

void ColumnBlockEditor::erase(bool backwards)
{
    apply(eraseInBlock(*m_block, blockLines(), backwards));
}

void ColumnBlockEditor::copy() const
{
    QApplication::clipboard()->setText(blockText(*m_block, blockLines()));
}

void ColumnBlockEditor::apply(const ColumnEdit &edit)
{
    if (!edit.splices.empty()) {
        if (!m_acceptsLength(m_sheet->charCount() + edit.growth))
            return;
        // One edit block: one undo step, and one change told to the marks
        // and the layout for all of the block's lines.
        // Begun at the caret, so that Undo puts the caret back there.
        m_applying = true;
        QTextCursor cursor = m_sheet->textCursor();
        cursor.clearSelection();
        cursor.beginEditBlock();
        int number = edit.splices.front().line;
        QTextBlock line = m_sheet->document()->findBlockByNumber(number);
        for (const LineSplice &splice : edit.splices) {
            for (; number < splice.line; ++number)
                line = line.next();
            cursor.setPosition(line.position() + splice.from);
            cursor.setPosition(line.position() + splice.to, QTextCursor::KeepAnchor);
            cursor.insertText(splice.text);
        }
        m_sheet->document()->appendUndoItem(new EditStepEnd);
        cursor.endEditBlock();
        m_applying = false;
    }
    setBlock(edit.block);
    if (!edit.keepsBlock)
        end();
}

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
    m_applying = true;
    m_sheet->setTextCursor(cursor);
    m_applying = false;
}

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
    return m_sheet->document()->findBlockByNumber(line).length() - 1;
}

ColumnBlockEditor::Point ColumnBlockEditor::pointAt(QPoint position) const
{
    const int line = std::min(m_sheet->cursorForPosition(position).blockNumber(), m_sheet->lineCount() - 1);
    const QTextBlock block = m_sheet->document()->findBlockByNumber(line);
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect endRect = m_sheet->cursorRect(end);
    if (position.x() > endRect.left()) {
        const double columnWidth = m_sheet->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        return {line, columnPastEnd(block.length() - 1, position.x() - endRect.left(), columnWidth)};
    }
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
        if (!span.reaches)
            continue;
        QTextCursor cursor(line);
        cursor.setPosition(line.position() + span.from);
        const QRect from = m_sheet->cursorRect(cursor);
        cursor.setPosition(line.position() + span.to);
        const QRect to = m_sheet->cursorRect(cursor);
        if (span.from == span.to) {
            painter.fillRect(QRect(from.left() - 1, from.top(), 2, from.height()), edge);
            continue;
        }
        const QRect covered(QPoint(from.left(), from.top()), QPoint(to.left() - 1, from.bottom()));
        painter.fillRect(covered, fill);
        painter.fillRect(QRect(covered.left(), covered.top(), 1, covered.height()), edge);
        painter.fillRect(QRect(covered.right(), covered.top(), 1, covered.height()), edge);
        // Edged above and below where the lines beside it are not covered.
        if (number == m_block->firstLine() || !spanOf(line.previous()).reaches)
            painter.fillRect(QRect(covered.left(), covered.top(), covered.width(), 1), edge);
        if (number == m_block->lastLine() || !spanOf(line.next()).reaches)
            painter.fillRect(QRect(covered.left(), covered.bottom(), covered.width(), 1), edge);
    }
}
