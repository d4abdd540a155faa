/*
 * Paints one small sign per visible line beside the sheet and answers tooltip requests for them.
 * Nothing about the lines is stored here: scroll position, line height and palette come from the
 * sheet, and fates, failures and tooltip texts from the marks, read afresh at each event. Painting
 * and tooltips both find their line through lineAt(), so a tooltip belongs to the sign under the
 * pointer. The drawing helpers share one painter and place their shapes around the centre of the
 * cell they are given.
 */
#include "ui/RenameGutter.h"

#include "ui/LineTextEdit.h"
#include "ui/RenameMarks.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

constexpr int kStripWidth = 14;

// Lightness runs from 0 to 255: a base of #1e1e1e gives 30 and counts as dark, white gives 255 and
// counts as light.
bool isDark(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

// Colours that read on the sheet's own background, light or dark.
QColor renameColour(const QPalette &palette)
{
    return isDark(palette) ? QColor(0x6c, 0xb6, 0xff) : QColor(0x1a, 0x5f, 0xb4);
}

QColor conflictColour(const QPalette &palette)
{
    return isDark(palette) ? QColor(0xff, 0xb3, 0x40) : QColor(0xb3, 0x5c, 0x00);
}

QColor refusedColour(const QPalette &palette)
{
    return isDark(palette) ? QColor(0xff, 0x7b, 0x72) : QColor(0xc0, 0x1c, 0x28);
}

// In a topmost cell of 14 by 18 the centre is (7, 9), so the arrow spans x 3.5 to 11 and y 4 to
// 14. Its size does not follow the line height.
void drawRename(QPainter &painter, const QRectF &cell, const QColor &colour)
{
    const QPointF centre = cell.center();
    QPainterPath arrow;
    arrow.moveTo(centre.x() - 3.5, centre.y() - 5);
    arrow.lineTo(centre.x() + 4, centre.y());
    arrow.lineTo(centre.x() - 3.5, centre.y() + 5);
    arrow.closeSubpath();
    painter.fillPath(arrow, colour);
}

void drawRefused(QPainter &painter, const QRectF &cell, const QColor &colour)
{
    const QPointF centre = cell.center();
    // Each helper that strokes sets its own pen, because the painter still carries the one left by
    // the sign before.
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-3.5, -3.5), centre + QPointF(3.5, 3.5));
    painter.drawLine(centre + QPointF(-3.5, 3.5), centre + QPointF(3.5, -3.5));
}

// The ink of a sign drawn on a filled mark.
QColor inkOn(const QPalette &palette)
{
    return isDark(palette) ? QColor(0x1e, 0x1e, 0x1e) : QColor(Qt::white);
}

void drawConflict(QPainter &painter, const QRectF &cell, const QColor &colour, const QColor &ink)
{
    const QPointF centre = cell.center();
    QPainterPath sign;
    sign.moveTo(centre.x(), centre.y() - 6);
    sign.lineTo(centre.x() + 5.5, centre.y() + 4.5);
    sign.lineTo(centre.x() - 5.5, centre.y() + 4.5);
    sign.closeSubpath();
    painter.fillPath(sign, colour);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre + QPointF(0, -2.5), centre + QPointF(0, 1));
    painter.drawPoint(centre + QPointF(0, 3));
}

void drawFailed(QPainter &painter, const QRectF &cell, const QColor &colour, const QColor &ink)
{
    const QPointF centre = cell.center();
    // Without an outline the circle stays 11 pixels wide, which leaves 1.5 on either side of the
    // strip's 14.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, 5.5, 5.5);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre + QPointF(0, -3), centre + QPointF(0, 1));
    painter.drawPoint(centre + QPointF(0, 3));
}

} // namespace

RenameGutter::RenameGutter(LineTextEdit *sheet, const RenameMarks *marks)
    : QWidget(sheet)
    , m_sheet(sheet)
    , m_marks(marks)
{
    setObjectName(QStringLiteral("pnlMarks"));
    setAccessibleName(tr("What each line does"));
    setAutoFillBackground(false);
}

int RenameGutter::stripWidth()
{
    return kStripWidth;
}

// With topLine() 40 and a line height of 18, y 50 gives 40 + 2 = 42. Below the end of a short text
// the result lies past the last line, so callers must allow for that.
int RenameGutter::lineAt(int y) const
{
    return m_sheet->topLine() + y / m_sheet->lineHeight();
}

void RenameGutter::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette &colours = m_sheet->palette();
    painter.fillRect(event->rect(), colours.color(QPalette::AlternateBase));
    painter.setRenderHint(QPainter::Antialiasing);
    const int height = m_sheet->lineHeight();
    const int top = m_sheet->topLine();
    const int lines = m_marks->plan().lineCount();
    const int shift = m_marks->shiftStart();
    // bottom() is the last pixel row inside the rectangle, hence the <=. A line exposed only in
    // part gets its whole cell drawn.
    for (int line = lineAt(event->rect().top()); line <= lineAt(event->rect().bottom()); ++line) {
        const QRectF cell(0, (line - top) * height, kStripWidth, height);
        // Comes before the checks that skip the rest of the loop, so a failed line gets the bar
        // too, with its sign on top.
        if (line == shift)
            painter.fillRect(QRectF(0, cell.top(), width(), 2), conflictColour(colours));
        // A failure outranks the fate: the line shows the dot alone, whatever the plan says of it.
        if (!m_marks->failure(line).isEmpty()) {
            drawFailed(painter, cell, refusedColour(colours), inkOn(colours));
            continue;
        }
        // The strip can reach below the plan's last line, and the plan is asked only about lines
        // it has.
        if (line >= lines)
            continue;
        switch (m_marks->plan().fate(line)) {
        case LineFate::Unchanged:
            break;
        case LineFate::Rename:
            drawRename(painter, cell,
                       m_marks->plan().warning(line) == LineWarning::None ? renameColour(colours)
                                                                          : conflictColour(colours));
            break;
        case LineFate::Refused:
            drawRefused(painter, cell, refusedColour(colours));
            break;
        case LineFate::Conflict:
            drawConflict(painter, cell, conflictColour(colours), inkOn(colours));
            break;
        }
    }
}

bool RenameGutter::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = m_marks->toolTip(lineAt(help->pos().y()));
        if (text.isEmpty()) {
            // Takes down a tooltip still showing for another line. The ignored event is then
            // offered to the parent widget.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}
