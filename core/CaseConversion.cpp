#include "core/CaseConversion.h"

#include "core/CaseMode.h"

namespace {

QChar upper(QChar c)
{
    const char16_t code = c.unicode();
    return code >= u'a' && code <= u'z' ? QChar(char16_t(code - (u'a' - u'A'))) : c;
}

QChar lower(QChar c)
{
    const char16_t code = c.unicode();
    return code >= u'A' && code <= u'Z' ? QChar(char16_t(code + (u'a' - u'A'))) : c;
}

template<typename Map>
QString mapEach(QStringView text, Map map)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (const QChar c : text)
        *out++ = map(c);
    return result;
}

} // namespace

QString UpperCase(QStringView text)
{
    return mapEach(text, upper);
}

QString LowerCase(QStringView text)
{
    return mapEach(text, lower);
}

QString SentenceCase(QStringView text)
{
    QString result = LowerCase(text);
    if (!result.isEmpty())
        result[0] = upper(result[0]);
    return result;
}

QString CapitalizeWords(QStringView text)
{
    bool afterSpace = true;
    return mapEach(text, [&afterSpace](QChar c) {
        const QChar mapped = afterSpace ? upper(c) : lower(c);
        afterSpace = c == u' ';
        return mapped;
    });
}

QString ConvertCase(QStringView text, int mode)
{
    switch (mode) {
    case cmLower:
        return LowerCase(text);
    case cmUpper:
        return UpperCase(text);
    case cmSentence:
        return SentenceCase(text);
    case cmCapitalized:
        return CapitalizeWords(text);
    default:
        return text.toString();
    }
}

QString ConvertLine(QStringView line, int mode, bool ignoreExtension)
{
    if (!ignoreExtension)
        return ConvertCase(line, mode);
    const qsizetype dot = line.lastIndexOf(u'.');
    if (dot < 0)
        return ConvertCase(line, mode);
    QString converted = ConvertCase(line.first(dot + 1), mode);
    converted.append(line.sliced(dot + 1));
    return converted;
}

QStringList ConvertLines(const QStringList &lines, int mode, bool ignoreExtension)
{
    QStringList converted;
    converted.reserve(lines.size());
    for (const QString &line : lines)
        converted.append(ConvertLine(line, mode, ignoreExtension));
    return converted;
}
