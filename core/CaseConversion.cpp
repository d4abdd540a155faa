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
void convertInPlace(QChar *begin, QChar *end, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Lower:
        for (QChar *c = begin; c != end; ++c)
            *c = lower(*c);
        break;
    case CaseMode::Upper:
        for (QChar *c = begin; c != end; ++c)
            *c = upper(*c);
        break;
    case CaseMode::Sentence:
        for (QChar *c = begin; c != end; ++c)
            *c = c == begin ? upper(*c) : lower(*c);
        break;
    case CaseMode::Capitalized: {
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
void convertLineInPlace(QChar *begin, QChar *end, CaseMode mode, bool ignoreExtension)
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

QString convertCase(QStringView text, CaseMode mode)
{
    QString result = text.toString();
    convertInPlace(result.begin(), result.end(), mode);
    return result;
}

QString convertLine(QStringView line, CaseMode mode, bool ignoreExtension)
{
    QString result = line.toString();
    convertLineInPlace(result.begin(), result.end(), mode, ignoreExtension);
    return result;
}

QStringList convertLines(const QStringList &lines, CaseMode mode, bool ignoreExtension)
{
    QStringList converted;
    converted.reserve(lines.size());
    for (const QString &line : lines)
        converted.append(convertLine(line, mode, ignoreExtension));
    return converted;
}

QString convertTextLines(QStringView text, QChar separator, CaseMode mode, bool ignoreExtension)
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
