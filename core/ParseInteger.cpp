/*
 * Reads a whole number out of typed text without any locale. parseInteger takes the spaces, the
 * sign and the base prefix off in that order and leaves the rest to digitsValue, which serves both
 * bases. The sign is applied last, in 64 bits, so that one range check at the end covers every
 * form.
 */
#include "core/ParseInteger.h"

#include <QCoreApplication>

#include <cstdint>

namespace {

int hexDigit(QChar c)
{
    const char16_t code = c.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    if (code >= u'a' && code <= u'f')
        return code - u'a' + 10;
    if (code >= u'A' && code <= u'F')
        return code - u'A' + 10;
    return -1;
}

int decimalDigit(QChar c)
{
    const char16_t code = c.unicode();
    return code >= u'0' && code <= u'9' ? code - u'0' : -1;
}

// The value of the digits from 'from' to the end, or nothing when one is no
// digit of the base or the value passes limit. At least one digit is needed.
std::optional<std::uint64_t> digitsValue(QStringView text, qsizetype from, int base, std::uint64_t limit)
{
    if (from >= text.size())
        return std::nullopt;
    std::uint64_t value = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const int digit = base == 16 ? hexDigit(text[i]) : decimalDigit(text[i]);
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so value is at most limit before the next multiplication and a
        // long text cannot wrap it.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> parseInteger(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }

    const QStringView rest = text.sliced(at);
    qsizetype hexFrom = -1;
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        hexFrom = at + 1;
    else if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        hexFrom = at + 2;

    std::int64_t value = 0;
    if (hexFrom >= 0) {
        // All 32 bits may be set: "$FFFFFFFF" is 4294967295, less 4294967296, which gives -1. A
        // prefix with no digit after it fails in digitsValue.
        const auto pattern = digitsValue(text, hexFrom, 16, 0xFFFFFFFFu);
        if (!pattern)
            return std::nullopt;
        // The 32 bits read as a signed number.
        value = *pattern > 0x7FFFFFFFu ? static_cast<std::int64_t>(*pattern) - (std::int64_t(1) << 32)
                                       : static_cast<std::int64_t>(*pattern);
    } else {
        // The limit is 2147483648, one above the largest int, so that "-2147483648" gets through.
        // Without the minus sign the range check below refuses it.
        const auto magnitude = digitsValue(text, at, 10, std::uint64_t(1) << 31);
        if (!magnitude)
            return std::nullopt;
        value = static_cast<std::int64_t>(*magnitude);
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

QString notAnIntegerMessage(const QString &text)
{
    return QCoreApplication::translate("ParseInteger", "'%1' is not a valid integer value").arg(text);
}
