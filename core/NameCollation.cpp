#include "core/NameCollation.h"

#include "core/NaturalCompare.h"

#include <unicode/ucol.h>
#include <unicode/uvernum.h>

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

// The ICU locale of a POSIX locale name: language and territory, without
// the codeset (".UTF-8") and the modifier ("@euro"). Empty for the C and
// POSIX locales.
QByteArray icuLocaleOf(QStringView localeName)
{
    qsizetype end = localeName.size();
    for (const char16_t stop : {u'.', u'@'}) {
        const qsizetype at = localeName.indexOf(stop);
        if (at >= 0)
            end = std::min(end, at);
    }
    const QStringView id = localeName.left(end);
    if (id.isEmpty() || id == u"C" || id == u"POSIX")
        return {};
    return id.toLatin1();
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The whole lengths of the name's runs of ASCII digits, each in one byte or
// in five where it does not fit below 0xff: what orders numbers of one
// value with other zero padding ("7" before "07"), as by character code.
void appendRunLengths(QStringView name, QByteArray &keys)
{
    qsizetype at = 0;
    while (at < name.size()) {
        if (!isAsciiDigit(name[at])) {
            ++at;
            continue;
        }
        const qsizetype start = at;
        while (at < name.size() && isAsciiDigit(name[at]))
            ++at;
        const qsizetype length = at - start;
        if (length < 0xff) {
            keys.append(static_cast<char>(length));
            continue;
        }
        keys.append(static_cast<char>(0xff));
        const auto value = static_cast<quint32>(length);
        for (int shift = 24; shift >= 0; shift -= 8)
            keys.append(static_cast<char>((value >> shift) & 0xff));
    }
}

UCollator *cloneOf(const UCollator *collator)
{
    if (collator == nullptr)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
#if U_ICU_VERSION_MAJOR_NUM >= 71
    UCollator *clone = ucol_clone(collator, &status);
#else
    UCollator *clone = ucol_safeClone(collator, nullptr, nullptr, &status);
#endif
    if (U_FAILURE(status)) {
        ucol_close(clone);
        return nullptr;
    }
    return clone;
}

} // namespace

void NameCollation::Close::operator()(UCollator *collator) const
{
    ucol_close(collator);
}

NameCollation::NameCollation() = default;

NameCollation::NameCollation(QStringView localeName)
{
    const QByteArray id = icuLocaleOf(localeName);
    if (id.isEmpty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, Close> collator(ucol_open(id.constData(), &status));
    if (U_FAILURE(status) || collator == nullptr)
        return;
    // Secondary strength sets letter case aside and keeps accents; numeric
    // collation orders runs of digits by their value.
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    if (U_FAILURE(status))
        return;
    m_collator = std::move(collator);
    m_locale = QString::fromLatin1(id);
}

NameCollation::NameCollation(const NameCollation &other)
    : m_collator(cloneOf(other.m_collator.get()))
    , m_locale(m_collator != nullptr ? other.m_locale : QString())
{ }

NameCollation &NameCollation::operator=(const NameCollation &other)
{
    if (this != &other) {
        m_collator.reset(cloneOf(other.m_collator.get()));
        m_locale = m_collator != nullptr ? other.m_locale : QString();
    }
    return *this;
}

NameCollation::NameCollation(NameCollation &&other) noexcept = default;
NameCollation &NameCollation::operator=(NameCollation &&other) noexcept = default;
NameCollation::~NameCollation() = default;

void NameCollation::appendOrderKey(QStringView name, QByteArray &keys) const
{
    if (m_collator == nullptr) {
        appendNaturalOrderKey(name, keys);
        return;
    }
    // ICU's key ends with its only zero byte, so the run lengths after it
    // only tell apart names whose keys are equal.
    QVarLengthArray<uint8_t, 256> key(256);
    const auto *text = reinterpret_cast<const UChar *>(name.utf16());
    const auto length = static_cast<int32_t>(std::min<qsizetype>(name.size(), INT32_MAX));
    int32_t size = ucol_getSortKey(m_collator.get(), text, length, key.data(), static_cast<int32_t>(key.size()));
    if (size > key.size()) {
        key.resize(size);
        size = ucol_getSortKey(m_collator.get(), text, length, key.data(), static_cast<int32_t>(key.size()));
    }
    keys.append(reinterpret_cast<const char *>(key.constData()), std::min<qsizetype>(size, key.size()));
    appendRunLengths(name, keys);
}

int NameCollation::compare(QStringView a, QStringView b) const
{
    QByteArray keyA;
    QByteArray keyB;
    appendOrderKey(a, keyA);
    appendOrderKey(b, keyB);
    const int byBytes = std::memcmp(keyA.constData(), keyB.constData(), std::min(keyA.size(), keyB.size()));
    if (byBytes != 0)
        return byBytes < 0 ? -1 : 1;
    return keyA.size() < keyB.size() ? -1 : (keyB.size() < keyA.size() ? 1 : 0);
}

QString collationLocaleName(QStringView lcAll, QStringView lcCollate, QStringView lang)
{
    for (const QStringView name : {lcAll, lcCollate, lang}) {
        if (!name.isEmpty())
            return name.toString();
    }
    return {};
}

NameCollation userNameCollation()
{
    return NameCollation(collationLocaleName(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_COLLATE"),
                                             qEnvironmentVariable("LANG")));
}
