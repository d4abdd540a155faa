/*
 * Orders entries by name, modification time, size, extension or taken time, with folders first.
 * Each entry is first turned into key bytes in one shared buffer and a small record, and the
 * comparison works from these and the entry's facts, so the collation runs while keys are built
 * and not at each comparison. Sorting a list and asking about two entries use the same comparison,
 * so they agree. Ties fall to the name's key, then to its raw bytes. One table turns sort keys
 * into words and back.
 */
#include "core/SortOrder.h"

#include "core/EntryLine.h"
#include "core/NameCollation.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// One entry with its order keys: where its name's key stands in a buffer of
// keys (the extension's follows it), and the first eight bytes of the
// name's key, big end first (a shorter key padded with zero bytes, which
// never orders it after a key it is a prefix of). Small, so that a sort of
// many entries moves little; the rest is looked up by index on a tie.
struct Keyed
{
    std::uint64_t namePrefix = 0;
    std::uint32_t nameOffset = 0;
    std::uint32_t nameLength = 0;
    std::uint32_t index = 0;
    std::uint16_t typeLength = 0;
    bool folder = false;
};

// Neither the facts nor the raw name's bytes are copied here: both must outlive the sort, and so
// the SortSubject that brought them.
struct Looked
{
    const SortFacts *facts = nullptr;
    QByteArrayView rawName;
};

struct Keys
{
    // Entries refer to this by offset, not by pointer, since appending a later key may move the
    // buffer.
    QByteArray bytes;
    std::vector<Looked> looked;
};

QStringView extensionOf(QStringView name)
{
    const qsizetype dot = extensionStart(name);
    return dot < 0 ? QStringView() : name.mid(dot);
}

Keyed keyed(const SortSubject &subject, SortOrder order, const NameCollation &collation, Keys &keys)
{
    Keyed item;
    // Taken before the push below, so it is both the place in looked and the order of the calls,
    // which sortedIndices hands back as the entry's index.
    item.index = static_cast<std::uint32_t>(keys.looked.size());
    item.folder = subject.folder;
    keys.looked.push_back({subject.facts, subject.rawName});
    QByteArray &bytes = keys.bytes;
    item.nameOffset = static_cast<std::uint32_t>(bytes.size());
    collation.appendOrderKey(subject.name, bytes);
    item.nameLength = static_cast<std::uint32_t>(bytes.size()) - item.nameOffset;
    for (std::uint32_t byte = 0; byte < 8; ++byte) {
        const auto value = byte < item.nameLength ? static_cast<unsigned char>(bytes[item.nameOffset + byte]) : 0U;
        // The first byte ends up highest, so comparing two numbers compares bytes from the left: a
        // key of 0x61 0x62 gives 0x6162000000000000.
        item.namePrefix = (item.namePrefix << 8) | value;
    }
    if (order.key == SortKey::Type && !item.folder) {
        // An extension is a short tail of a name of at most a few hundred
        // characters: its key fits the field.
        const qsizetype typeOffset = bytes.size();
        collation.appendOrderKey(extensionOf(subject.name), bytes);
        item.typeLength = static_cast<std::uint16_t>(std::min<qsizetype>(bytes.size() - typeOffset, 0xffff));
    }
    return item;
}

template <typename T> int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Bytes compare as unsigned, and when one key starts the other, the shorter comes first: 61 62
// against 61 62 63 ties over two bytes, then 2 < 3 gives -1.
int compareKeyBytes(const char *a, std::uint32_t lengthA, const char *b, std::uint32_t lengthB)
{
    const int byBytes = std::memcmp(a, b, std::min(lengthA, lengthB));
    return byBytes != 0 ? byBytes : threeWay(lengthA, lengthB);
}

int compareNames(const Keyed &a, const Keyed &b, const char *keys)
{
    if (a.namePrefix != b.namePrefix)
        return a.namePrefix < b.namePrefix ? -1 : 1;
    // Equal prefixes settle nothing yet: the keys may differ after eight bytes, or one may end in
    // real zero bytes where the other was padded.
    return compareKeyBytes(keys + a.nameOffset, a.nameLength, keys + b.nameOffset, b.nameLength);
}

bool before(const Keyed &a, const Keyed &b, SortOrder order, const Keys &keys)
{
    // Decided before the direction is looked at, so folders stay first in a descending order too.
    // Below this, a and b are both folders or both files.
    if (a.folder != b.folder)
        return a.folder;
    const char *bytes = keys.bytes.constData();
    if (order.key == SortKey::Name) {
        // The common order, settled by the names' keys alone but on a tie.
        const int byName = compareNames(a, b, bytes);
        if (byName != 0)
            return order.descending ? byName > 0 : byName < 0;
        // Names with equal keys still get a fixed order, the same in both directions.
        return keys.looked[a.index].rawName < keys.looked[b.index].rawName;
    }
    static const SortFacts none;
    const Looked &lookedA = keys.looked[a.index];
    const Looked &lookedB = keys.looked[b.index];
    const SortFacts &factsA = lookedA.facts != nullptr ? *lookedA.facts : none;
    const SortFacts &factsB = lookedB.facts != nullptr ? *lookedB.facts : none;
    int byKey = 0;
    switch (order.key) {
    case SortKey::Name:
        break;
    case SortKey::Modified:
        byKey = threeWay(factsA.modifiedNs, factsB.modifiedNs);
        break;
    case SortKey::Size:
        byKey = a.folder ? 0 : threeWay(factsA.sizeBytes, factsB.sizeBytes);
        break;
    case SortKey::Type:
        // The extension's key starts where the name's ends. Folders have length 0 here, so they
        // tie and go by name.
        byKey = compareKeyBytes(bytes + a.nameOffset + a.nameLength, a.typeLength, bytes + b.nameOffset + b.nameLength,
                                b.typeLength);
        break;
    case SortKey::Taken:
        if (a.folder)
            break;
        // Without a date comes last, in either direction.
        if (factsA.takenMs.has_value() != factsB.takenMs.has_value())
            return factsA.takenMs.has_value();
        // Both have a date or neither does; with none, byKey stays 0 and the names decide.
        if (factsA.takenMs)
            byKey = threeWay(*factsA.takenMs, *factsB.takenMs);
        break;
    }
    // Turned round before the names are consulted: two files of equal size stay in ascending name
    // order even when sizes descend.
    if (order.descending)
        byKey = -byKey;
    if (byKey == 0)
        byKey = compareNames(a, b, bytes);
    if (byKey != 0)
        return byKey < 0;
    return lookedA.rawName < lookedB.rawName;
}

// Name must stay first, as sortKeyWord falls back to the first entry.
constexpr std::array<std::pair<SortKey, const char *>, 5> kKeyWords{{
    {SortKey::Name, "name"},
    {SortKey::Modified, "modified"},
    {SortKey::Size, "size"},
    {SortKey::Type, "type"},
    {SortKey::Taken, "taken"},
}};

} // namespace

bool sortsBefore(const SortSubject &a, const SortSubject &b, SortOrder order, const NameCollation &collation)
{
    Keys keys;
    const Keyed keyedA = keyed(a, order, collation, keys);
    const Keyed keyedB = keyed(b, order, collation, keys);
    return before(keyedA, keyedB, order, keys);
}

std::vector<std::uint32_t> sortedIndices(std::size_t count, const std::function<SortSubject(std::size_t)> &subjectAt,
                                         SortOrder order, const NameCollation &collation)
{
    Keys keys;
    // Only an estimate of key bytes per entry, to spare regrowth; longer keys still fit.
    keys.bytes.reserve(static_cast<qsizetype>(count) * (order.key == SortKey::Type ? 40 : 32));
    keys.looked.reserve(count);
    std::vector<Keyed> items;
    items.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        items.push_back(keyed(subjectAt(index), order, collation, keys));
    // Starts once every key is appended, so the buffer no longer moves while it is compared.
    std::sort(items.begin(), items.end(),
              [order, &keys](const Keyed &a, const Keyed &b) { return before(a, b, order, keys); });
    std::vector<std::uint32_t> indices;
    indices.reserve(count);
    for (const Keyed &item : items)
        indices.push_back(item.index);
    return indices;
}

QString sortKeyWord(SortKey key)
{
    for (const auto &[known, word] : kKeyWords) {
        if (known == key)
            return QLatin1String(word);
    }
    return QLatin1String(kKeyWords.front().second);
}

// The match is exact and case-sensitive: "size" gives SortKey::Size, "Size" gives nothing.
std::optional<SortKey> sortKeyFromWord(QStringView word)
{
    for (const auto &[key, known] : kKeyWords) {
        if (word == QLatin1String(known))
            return key;
    }
    return std::nullopt;
}
