#include "core/CaseConversion.h"

#include "core/CaseMode.h"

namespace {

enum class Direction { Upper, Lower };

// Qt leaves alone the few letters whose full mapping takes more than one
// character, even where a one-character mapping exists: the capital I with
// a dot, and the Greek small letters with a subscript iota.
char32_t specialSimpleMapping(char32_t code, Direction direction)
{
    if (direction == Direction::Lower)
        return code == 0x130 ? U'i' : code;
    if ((code >= 0x1f80 && code <= 0x1f87) || (code >= 0x1f90 && code <= 0x1f97) || (code >= 0x1fa0 && code <= 0x1fa7))
        return code + 8;
    if (code == 0x1fb3 || code == 0x1fc3 || code == 0x1ff3)
        return code + 9;
    return code;
}

// Unicode's simple case mapping of one code point: one character to one
// character, so "ß" has no capital and "ﬁ" stays a ligature. A mapping
// that would change the number of UTF-16 units (none does today) is not
// taken, so that every character keeps its place.
char32_t mapped(char32_t code, Direction direction)
{
    if (code < 0x80) {
        if (direction == Direction::Upper)
            return code >= U'a' && code <= U'z' ? code - (U'a' - U'A') : code;
        return code >= U'A' && code <= U'Z' ? code + (U'a' - U'A') : code;
    }
    char32_t result = direction == Direction::Upper ? QChar::toUpper(code) : QChar::toLower(code);
    if (result == code)
        result = specialSimpleMapping(code, direction);
    return QChar::requiresSurrogates(result) == QChar::requiresSurrogates(code) ? result : code;
}

// A word starts after a space or a line break; tabs, hyphens, underscores,
// dots and brackets do not start one.
bool startsWord(char32_t code)
{
    return code == U' ' || code == U'\n' || code == U'\r' || code == U'\u2028' || code == U'\u2029';
}

// Converts the characters from begin to end where they stand. A surrogate
// pair is one character; a lone surrogate passes through.
void convertInPlace(QChar *begin, QChar *end, CaseMode mode)
{
    if (mode != CaseMode::Lower && mode != CaseMode::Upper && mode != CaseMode::Sentence &&
        mode != CaseMode::Capitalized)
        return;
    bool wordStart = true;
    for (QChar *c = begin; c != end;) {
        const bool pair = c->isHighSurrogate() && c + 1 != end && c[1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c[0], c[1]) : c->unicode();
        Direction direction = Direction::Lower;
        switch (mode) {
        case CaseMode::Upper:
            direction = Direction::Upper;
            break;
        case CaseMode::Sentence:
            direction = c == begin ? Direction::Upper : Direction::Lower;
            break;
        case CaseMode::Capitalized:
            direction = wordStart ? Direction::Upper : Direction::Lower;
            break;
        default:
            break;
        }
        wordStart = startsWord(code);
        const char32_t result = mapped(code, direction);
        if (pair) {
            c[0] = QChar(QChar::highSurrogate(result));
            c[1] = QChar(QChar::lowSurrogate(result));
            c += 2;
        } else {
            *c = QChar(char16_t(result));
            ++c;
        }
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
