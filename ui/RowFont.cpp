/*
 * Picks a font size for fixed-height rows by stepping down one pixel at a time until a line fits.
 */
#include "ui/RowFont.h"

#include <QFontInfo>
#include <QFontMetrics>

QFont fontForRows(QFont font, int rowHeight)
{
    if (QFontMetrics(font).height() <= rowHeight - 2)
        return font;
    // Ends at 7 pixels even if that is still too tall.
    for (int pixels = QFontInfo(font).pixelSize(); pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= rowHeight - 2)
            break;
    }
    return font;
}
