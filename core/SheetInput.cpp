/*
 * Brings the line breaks of incoming text to one form and gives the length such text takes in the
 * sheet.
 */
#include "core/SheetInput.h"

QString plainSheetInput(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        switch (c) {
        case u'\r':
            // Takes the pair as one break, so that CR LF does not add an empty line.
            if (at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
            plain += u'\n';
            break;
        case 0x2028:
        case 0x2029:
            plain += u'\n';
            break;
        case 0xfdd0:
        case 0xfdd1:
            break;
        default:
            plain += QChar(c);
        }
    }
    return plain;
}

qsizetype sheetLength(QStringView text)
{
    return text.size() + text.count(u'\n');
}
