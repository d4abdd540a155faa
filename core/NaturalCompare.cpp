#include "core/NaturalCompare.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

using KeyBytes = QVarLengthArray<char, 256>;

// A UTF-16 unit in as few bytes as keep the units' order: one below 0x80,
// three from there on, all of which start with a byte of 0x80 or more.
void appendUnit(KeyBytes &key, char16_t unit)
{
    if (unit < 0x80) {
        key.append(static_cast<char>(unit));
        return;
    }
    key.append(static_cast<char>(0x80 | (unit >> 12)));
    key.append(static_cast<char>((unit >> 4) & 0xff));
    key.append(static_cast<char>(unit & 0x0f));
}

// A length in one byte, or in five when it does not fit below 0xff.
void appendLength(KeyBytes &key, qsizetype length)
{
    if (length < 0xff) {
        key.append(static_cast<char>(length));
        return;
    }
    key.append(static_cast<char>(0xff));
    const auto value = static_cast<quint32>(length);
    for (int shift = 24; shift >= 0; shift -= 8)
        key.append(static_cast<char>((value >> shift) & 0xff));
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

QString naturalSortKey(const QString &name)
{
    return name.toCaseFolded();
}

int naturalCompare(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    int paddingOrder = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            qsizetype runA = i;
            qsizetype runB = j;
            while (runA < a.size() && a[runA] == u'0')
                ++runA;
            while (runB < b.size() && b[runB] == u'0')
                ++runB;
            qsizetype endA = runA;
            qsizetype endB = runB;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            const qsizetype lenA = endA - runA;
            const qsizetype lenB = endB - runB;
            if (lenA != lenB)
                return lenA < lenB ? -1 : 1;
            for (qsizetype k = 0; k < lenA; ++k) {
                if (a[runA + k] != b[runB + k])
                    return a[runA + k] < b[runB + k] ? -1 : 1;
            }
            if (paddingOrder == 0 && (endA - i) != (endB - j))
                paddingOrder = (endA - i) < (endB - j) ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return paddingOrder;
}

void appendNaturalOrderKey(QStringView name, QByteArray &keys)
{
    // Folded, an ASCII name is the name with A-Z lowered, done on the way;
    // only other names need Qt's folding.
    QString folded;
    QStringView text = name;
    if (!isAscii(name)) {
        folded = naturalSortKey(name.toString());
        text = folded;
    }
    // Every character as its UTF-16 unit. A run of digits becomes a '0' (a
    // digit compares with any other character by that alone), the length
    // of its value and its digits without leading zeros: a longer value is
    // a larger one. A zero byte ends the text; the runs' whole lengths
    // follow, the padding that orders equal values.
    KeyBytes key;
    QVarLengthArray<qsizetype, 16> runLengths;
    qsizetype at = 0;
    while (at < text.size()) {
        const char16_t unit = text[at].unicode();
        if (!isDigit(text[at])) {
            appendUnit(key, unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit);
            ++at;
            continue;
        }
        const qsizetype start = at;
        while (at < text.size() && text[at] == u'0')
            ++at;
        const qsizetype valueStart = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        key.append('0');
        appendLength(key, at - valueStart);
        for (qsizetype digit = valueStart; digit < at; ++digit)
            key.append(static_cast<char>(text[digit].unicode()));
        runLengths.append(at - start);
    }
    key.append('\0');
    for (const qsizetype length : std::as_const(runLengths))
        appendLength(key, length);
    keys.append(key.constData(), key.size());
}
