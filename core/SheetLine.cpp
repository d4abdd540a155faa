#include "core/SheetLine.h"

#include <QStringDecoder>

#include <algorithm>

bool isSheetLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case 0x2028: // line separator: kept in a line, but shown as a break
    case 0x2029: // paragraph separator
    case 0xfdd0: // the editor's frame markers
    case 0xfdd1:
        return true;
    default:
        return false;
    }
}

bool canStandAsSheetLine(QStringView name)
{
    for (QChar c : name) {
        if (isSheetLineBreak(c) || c.unicode() == 0)
            return false;
    }
    return true;
}

bool decodeFileName(const QByteArray &raw, QString *text)
{
    const bool ascii = std::all_of(raw.cbegin(), raw.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        *text = QString::fromLatin1(raw);
        return true;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(raw);
    if (decoder.hasError())
        return false;
    // Qt decodes a few malformed forms without flagging them; only a name
    // that comes back to the same bytes is safe to rename by its text.
    return text->toUtf8() == raw;
}

bool isAcceptableNewName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || !canStandAsSheetLine(name))
        return false;
    return name.toUtf8().size() <= kMaxNameBytes;
}
