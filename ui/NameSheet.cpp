#include "ui/NameSheet.h"

#include "core/LineModel.h"
#include "core/ScrollSync.h"

#include <QFontDatabase>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>

namespace {

// The height of one sheet line in the font, as the editor lays it out.
int lineHeight(const QFont &font)
{
    QTextDocument probe;
    probe.setDocumentLayout(new QPlainTextDocumentLayout(&probe));
    probe.setDocumentMargin(0);
    probe.setDefaultFont(font);
    probe.setPlainText(QStringLiteral("Ag\nAg"));
    return qCeil(probe.documentLayout()->blockBoundingRect(probe.lastBlock()).height());
}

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
    return block.position() + block.length() - 1;
}

bool isBlockSeparator(QChar c)
{
    return c == QChar::ParagraphSeparator || c.unicode() == 0xfdd0 || c.unicode() == 0xfdd1;
}

} // namespace

NameSheet::NameSheet(QWidget *parent)
    : LineTextEdit(parent)
{
    // The text starts right at the top of the view, as the list's first row
    // does, and a few pixels in from the left edge.
    document()->setDocumentMargin(0);
    setViewportMargins(4, 0, 0, 0);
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
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    int best = 0;
    int fitting = 0;
    for (int pixels = 8; pixels <= 26; ++pixels) {
        font.setPixelSize(pixels);
        const int height = lineHeight(font);
        if (height <= kRowHeight)
            fitting = pixels;
        if (height == kRowHeight && (best == 0 || qAbs(pixels - 17) < qAbs(best - 17)))
            best = pixels;
    }
    font.setPixelSize(best != 0 ? best : qMax(fitting, 8));
    return font;
}

void NameSheet::loadLines(const QStringList &lines)
{
    setPlainText(editorText(lines));
    document()->setModified(false);
}

void NameSheet::replaceLines(const QStringList &lines)
{
    replaceCrlfText(sheetText(lines));
    moveCursor(QTextCursor::End);
}

void NameSheet::makeReloadUndoable(const QStringList &before)
{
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

QString NameSheet::selectionText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString NameSheet::firstLinesText(int lineCount) const
{
    if (lineCount == 0)
        return {};
    QString text = document()->toRawText();
    text.truncate(lineEnd(document(), lineCount - 1));
    return text;
}

void NameSheet::replaceFirstLines(int lineCount, const QString &oldText, const QString &text)
{
    if (lineCount == 0)
        return;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    QTextCursor cursor(document());
    cursor.setPosition(lineEnd(document(), lineCount - 1), QTextCursor::KeepAnchor);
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

SheetSnapshot::SheetSnapshot(const LineTextEdit *editor)
{
    const QTextDocument *document = editor->document();
    const int count = editor->lineCount();
    m_lines.reserve(static_cast<std::size_t>(count));
    // The raw text holds one separator between blocks and nowhere else;
    // should that ever not hold, the blocks are read one by one.
    m_text = document->toRawText();
    qsizetype start = 0;
    for (qsizetype at = 0; at < m_text.size() && static_cast<int>(m_lines.size()) < count; ++at) {
        if (isBlockSeparator(m_text[at])) {
            m_lines.push_back(QStringView(m_text).mid(start, at - start));
            start = at + 1;
        }
    }
    if (static_cast<int>(m_lines.size()) < count && start < m_text.size())
        m_lines.push_back(QStringView(m_text).mid(start));
    const int separators = static_cast<int>(std::count_if(m_text.cbegin(), m_text.cend(), isBlockSeparator));
    if (static_cast<int>(m_lines.size()) == count && separators == document->blockCount() - 1)
        return;
    m_lines.clear();
    m_text.clear();
    m_blocks = editor->lines();
    for (const QString &line : std::as_const(m_blocks))
        m_lines.emplace_back(line);
}
