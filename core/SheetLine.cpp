#include "core/SheetLine.h"

#include <QCoreApplication>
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
    const bool ascii =
        std::all_of(raw.cbegin(), raw.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        *text = QString::fromLatin1(raw);
        return true;
    }
    // A leading U+FEFF is part of the name, not a byte order mark to drop.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    *text = decoder.decode(raw);
    if (decoder.hasError())
        return false;
    // Qt decodes a few malformed forms without flagging them; only a name
    // that comes back to the same bytes is safe to rename by its text.
    return text->toUtf8() == raw;
}

std::optional<QString> newNameProblem(QStringView name)
{
    if (name.isEmpty())
        return QCoreApplication::translate("SheetLine", "The name is empty");
    if (name == u"." || name == u"..")
        return QCoreApplication::translate("SheetLine", "\"%1\" is not a name a file can have").arg(name);
    // One walk over the name: the pass asks this of every line it applies.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'/')
            return QCoreApplication::translate("SheetLine", "A name cannot hold \"/\"");
        if (c.unicode() == 0)
            return QCoreApplication::translate("SheetLine", "A name cannot hold a NUL character");
        if (isSheetLineBreak(c))
            return QCoreApplication::translate("SheetLine", "A name cannot hold a line break");
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return QCoreApplication::translate(
                "SheetLine", "The name holds a character that has no form on disk (a lone surrogate)");
    }
    // A UTF-16 unit takes at most three bytes of UTF-8.
    if (name.size() * 3 > kMaxNameBytes && name.toUtf8().size() > kMaxNameBytes)
        return QCoreApplication::translate("SheetLine", "The name is longer than %1 bytes").arg(kMaxNameBytes);
    return std::nullopt;
}
