#include "ui/NameSheet.h"

#include "core/LineModel.h"
#include "core/ScrollSync.h"
#include "core/SheetInput.h"
#include "ui/ColumnBlockEditor.h"
#include "ui/RenameGutter.h"
#include "ui/RenameMarks.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>

namespace {

// The height of one sheet line in the font, as the editor lays it out.
int fontLineHeight(const QFont &font)
{
    QTextDocument probe;
    probe.setDocumentLayout(new QPlainTextDocumentLayout(&probe));
    probe.setDocumentMargin(0);
    probe.setDefaultFont(font);
    probe.setPlainText(QStringLiteral("Ag\nAg"));
    return qCeil(probe.documentLayout()->blockBoundingRect(probe.lastBlock()).height());
}

// The desktop's fixed font where it is fixed-pitch; a theme may name any
// family there, and a block of columns only stands straight in a font whose
// characters are all as wide. Otherwise the family the system calls
// monospace, or else the first scalable fixed-pitch family installed.
QFont fixedPitchFont(const QFont &desktopFixed)
{
    if (QFontInfo(desktopFixed).fixedPitch())
        return desktopFixed;
    QFont font = desktopFixed;
    font.setStyleHint(QFont::Monospace);
    font.setFamilies({QStringLiteral("monospace")});
    if (QFontInfo(font).fixedPitch())
        return font;
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        if (!QFontDatabase::isFixedPitch(family) || !QFontDatabase::isScalable(family) ||
            QFontDatabase::isPrivateFamily(family))
            continue;
        font.setFamilies({family});
        if (QFontInfo(font).fixedPitch())
            return font;
    }
    return desktopFixed;
}

// Ends every line with a break, the last one too: "a" and "b" give "a\nb\n", which the editor
// holds as three blocks, the third empty. An empty list gives an empty text.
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

// The end of line `line`, before its break.
int lineEnd(const QTextDocument *document, int line)
{
    const QTextBlock block = document->findBlockByNumber(line);
    // A block's length counts its separator, hence the 1 taken off: "abc" at position 10 has
    // length 4 and ends at 13. The line must exist.
    return block.position() + block.length() - 1;
}

} // namespace

NameSheet::NameSheet(QWidget *parent)
    : LineTextEdit(parent)
{
    // The text starts right at the top of the view, as the list's first row
    // does, and a few pixels in from the left edge.
    document()->setDocumentMargin(0);
    m_marks = new RenameMarks(this);
    m_gutter = new RenameGutter(this, m_marks);
    m_columnBlock = new ColumnBlockEditor(this);
    connect(m_columnBlock, &ColumnBlockEditor::editRefused, this, &NameSheet::editRefused);
    setViewportMargins(RenameGutter::stripWidth() + 3, 0, 0, 0);
    connect(m_marks, &RenameMarks::changed, m_gutter, qOverload<>(&QWidget::update));
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int) {
        m_gutter->update();
        noteTopLine();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &NameSheet::noteTopLine);
    // A form's Tab: the focus moves on, no tab character goes into a name.
    setTabChangesFocus(true);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(lineFont());
    // A selection stays visible while a dialog works on it.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// The pixel size nearest to 17 whose lines are one row tall (17 for DejaVu
// Sans Mono, 14 for Noto Sans Mono). A font that has no such size gets the
// largest whose lines fit.
QFont NameSheet::lineFont()
{
    QFont font = fixedPitchFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    font.setBold(true);
    int best = 0;
    int fitting = 0;
    for (int pixels = 8; pixels <= 26; ++pixels) {
        font.setPixelSize(pixels);
        const int height = fontLineHeight(font);
        if (height <= kRowHeight)
            fitting = pixels;
        if (height == kRowHeight && (best == 0 || qAbs(pixels - 17) < qAbs(best - 17)))
            best = pixels;
    }
    font.setPixelSize(best != 0 ? best : qMax(fitting, 8));
    return font;
}

void NameSheet::noteTopLine()
{
    const int top = topLine();
    if (top == m_topLine)
        return;
    // Stored before the signal goes out, so that a listener that scrolls the sheet again is
    // compared with the new line.
    m_topLine = top;
    emit topLineChanged(top);
}

Done NameSheet::roomForInsertion(const QString &text) const
{
    // The lines the insertion leaves: the first piece joins what stands
    // before the selection on its line, the last what stands after it.
    const QTextDocument *doc = document();
    const QTextCursor cursor = textCursor();
    const QTextBlock first = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    const qsizetype before = cursor.selectionStart() - first.position();
    const qsizetype after = last.position() + last.length() - 1 - cursor.selectionEnd();
    const QList<QStringView> pieces = QStringView(text).split(u'\n');
    qsizetype longest = 0;
    for (qsizetype piece = 0; piece < pieces.size(); ++piece) {
        const qsizetype length =
            (piece == 0 ? before : 0) + pieces[piece].size() + (piece == pieces.size() - 1 ? after : 0);
        longest = std::max(longest, length);
    }
    return roomForLine(longest, std::max(first.length(), last.length()) - 1);
}

bool NameSheet::acceptsInsertion(const QString &text)
{
    const Done room = roomForInsertion(text);
    if (!room)
        emit editRefused(failure(room.error()));
    return room.ok();
}

void NameSheet::keyPressEvent(QKeyEvent *event)
{
    // Zooming would make the lines taller or shorter than the list's rows.
    if (event->matches(QKeySequence::ZoomIn) || event->matches(QKeySequence::ZoomOut)) {
        event->accept();
        return;
    }
    if (m_columnBlock->keyPress(event)) {
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        if (!acceptsInsertion(QStringLiteral("\n"))) {
            event->accept();
            return;
        }
        // Shift+Enter would put a line separator inside the line: one line
        // shown as two rows, every row below beside the wrong entry.
        if (event->modifiers().testFlag(Qt::ShiftModifier)) {
            QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                            event->isAutoRepeat(), static_cast<quint16>(event->count()));
            LineTextEdit::keyPressEvent(&plain);
            event->setAccepted(plain.isAccepted());
            return;
        }
    } else {
        const QString text = event->text();
        const bool typed =
            !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
        if (typed && !acceptsInsertion(text)) {
            event->accept();
            return;
        }
    }
    LineTextEdit::keyPressEvent(event);
}

void NameSheet::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_columnBlock->inputMethod(event))
        return;
    const QString text = plainSheetInput(event->commitString());
    if (!text.isEmpty() && !acceptsInsertion(text)) {
        event->accept();
        return;
    }
    LineTextEdit::inputMethodEvent(event);
}

void NameSheet::insertFromMimeData(const QMimeData *source)
{
    if (source == nullptr || !source->hasText())
        return;
    const QString text = plainSheetInput(source->text());
    if (m_columnBlock->block()) {
        if (const Done pasted = m_columnBlock->paste(text); !pasted)
            emit editRefused(failure(pasted.error()));
        return;
    }
    if (!acceptsInsertion(text))
        return;
    QMimeData plain;
    plain.setText(text);
    LineTextEdit::insertFromMimeData(&plain);
}

void NameSheet::mousePressEvent(QMouseEvent *event)
{
    if (!m_columnBlock->mousePress(event))
        LineTextEdit::mousePressEvent(event);
}

void NameSheet::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_columnBlock->mousePress(event))
        LineTextEdit::mouseDoubleClickEvent(event);
}

void NameSheet::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_columnBlock->mouseMove(event))
        LineTextEdit::mouseMoveEvent(event);
}

void NameSheet::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_columnBlock->mouseRelease(event))
        LineTextEdit::mouseReleaseEvent(event);
}

// A drop goes where it is dropped, not into a block.
void NameSheet::dragEnterEvent(QDragEnterEvent *event)
{
    m_columnBlock->end();
    LineTextEdit::dragEnterEvent(event);
}

void NameSheet::paintEvent(QPaintEvent *event)
{
    if (m_columnBlock->block()) {
        QPainter painter(viewport());
        m_columnBlock->paint(painter, event->rect());
    }
    LineTextEdit::paintEvent(event);
}

void NameSheet::wheelEvent(QWheelEvent *event)
{
    // Ctrl would zoom the editor; its lines must stay one row tall.
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        event->accept();
        return;
    }
    LineTextEdit::wheelEvent(event);
}

void NameSheet::resizeEvent(QResizeEvent *event)
{
    LineTextEdit::resizeEvent(event);
    const QRect inside = contentsRect();
    // The strip lies over the left viewport margin, where no layout places it, so it is moved by
    // hand at each resize. It starts level with the viewport, which lets lineAt() count rows from
    // y 0.
    m_gutter->setGeometry(inside.left(), inside.top(), RenameGutter::stripWidth(), inside.height());
}

void NameSheet::loadLines(const QStringList &lines)
{
    // A chunk of lines at a time: the whole sheet as one string would stand
    // beside the document's own copy of it.
    constexpr qsizetype kLinesPerChunk = 16384;
    setPlainText(editorText(lines.first(std::min(kLinesPerChunk, lines.size()))));
    if (lines.size() > kLinesPerChunk) {
        document()->setUndoRedoEnabled(false);
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        for (qsizetype first = kLinesPerChunk; first < lines.size(); first += kLinesPerChunk)
            end.insertText(editorText(lines.sliced(first, std::min(kLinesPerChunk, lines.size() - first))));
        document()->setUndoRedoEnabled(true);
    }
    document()->setModified(false);
}

void NameSheet::replaceLines(const QStringList &lines)
{
    replaceCrlfText(sheetText(lines));
    moveCursor(QTextCursor::End);
}

void NameSheet::makeReloadUndoable(const QStringList &before)
{
    // Read before loadLines() overwrites the sheet. That call also wipes the history, so the
    // replacement after it is the sole undo step. The scroll values go back last, because moving
    // the caret scrolls the view.
    const QStringList after = lines();
    if (after == before)
        return;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    loadLines(before);
    replaceLines(after);
    moveCursor(QTextCursor::Start);
    document()->setModified(false);
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
}

void NameSheet::insertLines(int line, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    const bool modified = document()->isModified();
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document()->findBlockByNumber(line));
    cursor.insertText(texts.join(u'\n') + u'\n');
    document()->setUndoRedoEnabled(true);
    document()->setModified(modified);
}

void NameSheet::removeLines(int first, int count)
{
    if (count <= 0)
        return;
    const bool modified = document()->isModified();
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document()->findBlockByNumber(first));
    cursor.setPosition(document()->findBlockByNumber(first + count).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    document()->setUndoRedoEnabled(true);
    document()->setModified(modified);
}

QString NameSheet::selectionText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString NameSheet::linesText(int first, int count) const
{
    if (count == 0)
        return {};
    const int start = document()->findBlockByNumber(first).position();
    return document()->toRawText().sliced(start, lineEnd(document(), first + count - 1) - start);
}

void NameSheet::replaceLineRange(int first, int count, const QString &oldText, const QString &text)
{
    if (count == 0)
        return;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    QTextCursor cursor(document()->findBlockByNumber(first));
    cursor.setPosition(lineEnd(document(), first + count - 1), QTextCursor::KeepAnchor);
    if (text != oldText) {
        cursor.beginEditBlock();
        cursor.insertText(text);
        cursor.endEditBlock();
    } else {
        cursor.clearSelection();
    }
    setTextCursor(cursor);
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
}
