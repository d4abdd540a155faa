/*
 * Cleans text read from a file's contents for use in names, working on views and building a new
 * string only for the result.
 */
#include "core/FileDetails.h"

#include "core/SheetLine.h"

QString cameraName(QStringView make, QStringView model)
{
    make = make.trimmed();
    model = model.trimmed();
    if (make.isEmpty())
        return model.toString();
    if (model.isEmpty())
        return make.toString();
    const qsizetype space = make.indexOf(u' ');
    const QStringView makeWord = space < 0 ? make : make.first(space);
    if (model.startsWith(makeWord, Qt::CaseInsensitive))
        return model.toString();
    return make.toString() + u' ' + model.toString();
}

QString detailNameText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // Format characters beyond U+FFFF take two units, so their category shows only on the
        // joined code.
        const bool pair = c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text[at + 1]) : c.unicode();
        if (c == u'/')
            out += u'-';
        else if (c.category() == QChar::Other_Control || isSheetLineBreak(c))
            out += u' ';
        else if (QChar::category(code) != QChar::Other_Format)
            out += pair ? text.sliced(at, 2) : QStringView(&c, 1);
        // Without this skip the low half would be visited alone and appended again.
        if (pair)
            ++at;
    }
    // Trimming comes last, as replaced characters may leave spaces at the ends: "\tLive\n" becomes
    // " Live ", then "Live".
    return out.trimmed();
}
