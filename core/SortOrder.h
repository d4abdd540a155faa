#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class NameCollation;

// What the list is sorted by. Name is the natural, case-insensitive order
// of the names in the user's locale (NameCollation).
enum class SortKey : std::uint8_t { Name, Modified, Size, Type, Taken };

struct SortOrder
{
    SortKey key = SortKey::Name;
    bool descending = false;

    // Whether the order needs an entry's size and times (a stat), or also
    // the date its photo was taken.
    bool needsFileFacts() const { return key != SortKey::Name; }

    friend bool operator==(const SortOrder &, const SortOrder &) = default;
};

// What an entry is sorted by, besides its name and kind.
struct SortFacts
{
    qint64 modifiedNs = 0;
    qint64 sizeBytes = 0;
    std::optional<qint64> takenMs; // none: no date taken (or not read yet)
};

// One entry as the order sees it.
struct SortSubject
{
    QStringView name;       // the whole name, extension included
    QByteArrayView rawName; // its bytes: two names can only be told apart by them
    bool folder = false;
    const SortFacts *facts = nullptr; // none: not read (the order by name needs none)
};

// The order: folders first, whatever the key and direction. Then the key:
// modification time, size, type (the extension as nameExtension gives it,
// in the collation's order; none first) or date taken; Name is the names'
// order by the collation. Descending reverses the key alone. Entries
// without a date taken come after those with one, either way. A folder has
// no size, type or date taken: under those keys folders are in name order.
// Ties are broken by the collation's order of the names, then by their
// bytes, so the order is total: the same entries always sort alike.
//
// Whether a stands before b.
bool sortsBefore(const SortSubject &a, const SortSubject &b, SortOrder order, const NameCollation &collation);

// The indices of count entries in that order, the same order sortsBefore
// gives, with each name's order keys built once (a sort of 100,000 entries
// compares plain bytes).
std::vector<std::uint32_t> sortedIndices(std::size_t count, const std::function<SortSubject(std::size_t)> &subjectAt,
                                         SortOrder order, const NameCollation &collation);

// The order as the settings keep it ("name", "modified", "size", "type",
// "taken"), and back; an unknown word gives nothing.
QString sortKeyWord(SortKey key);
std::optional<SortKey> sortKeyFromWord(QStringView word);
