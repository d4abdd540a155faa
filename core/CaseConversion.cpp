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

// Converts the characters from begin to end where they stand.
void convertInPlace(QChar *begin, QChar *end, int mode)
{
    switch (mode) {
    case cmLower:
        for (QChar *c = begin; c != end; ++c)
            *c = lower(*c);
        break;
    case cmUpper:
        for (QChar *c = begin; c != end; ++c)
            *c = upper(*c);
        break;
    case cmSentence:
        for (QChar *c = begin; c != end; ++c)
            *c = c == begin ? upper(*c) : lower(*c);
        break;
    case cmCapitalized: {
        bool afterSpace = true;
        for (QChar *c = begin; c != end; ++c) {
            const bool space = *c == u' ';
            *c = afterSpace ? upper(*c) : lower(*c);
            afterSpace = space;
        }
        break;
    }
    default:
        break;
    }
}

// Converts one line where it stands; with ignoreExtension the part after
// its last dot stays.
void convertLineInPlace(QChar *begin, QChar *end, int mode, bool ignoreExtension)
{
    if (ignoreExtension) {
        for (QChar *c = end; c != begin; --c) {
            if (c[-1] == u'.') {
                end = c;
                break;
            }
        }
    }
    convertInPlace(begin, end, mode);
}

} // namespace

QString UpperCase(QStringView text)
{
    return ConvertCase(text, cmUpper);
}

QString LowerCase(QStringView text)
{
    return ConvertCase(text, cmLower);
}

QString SentenceCase(QStringView text)
{
    return ConvertCase(text, cmSentence);
}

QString CapitalizeWords(QStringView text)
{
    return ConvertCase(text, cmCapitalized);
}

QString ConvertCase(QStringView text, int mode)
{
    QString result = text.toString();
    convertInPlace(result.begin(), result.end(), mode);
    return result;
}

QString ConvertLine(QStringView line, int mode, bool ignoreExtension)
{
    QString result = line.toString();
    convertLineInPlace(result.begin(), result.end(), mode, ignoreExtension);
    return result;
}

QStringList ConvertLines(const QStringList &lines, int mode, bool ignoreExtension)
{
    QStringList converted;
    converted.reserve(lines.size());
    for (const QString &line : lines)
        converted.append(ConvertLine(line, mode, ignoreExtension));
    return converted;
}

QString ConvertTextLines(QStringView text, QChar separator, int mode, bool ignoreExtension)
{
    QString result = text.toString();
    QChar *lineStart = result.begin();
    for (QChar *c = result.begin();; ++c) {
        if (c == result.end() || *c == separator) {
            convertLineInPlace(lineStart, c, mode, ignoreExtension);
            if (c == result.end())
                break;
            lineStart = c + 1;
        }
    }
    return result;
}
