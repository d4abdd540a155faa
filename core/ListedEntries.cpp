#include "core/ListedEntries.h"

#include <QHashFunctions>

#include <algorithm>
#include <utility>

size_t qHash(const EntryKey &identity, size_t seed) noexcept
{
    // Where the item has a number, the number alone spreads the keys as well
    // as the name does, without reading the name's bytes on every lookup;
    // equal keys still hash alike, and hard links under other names only
    // share a bucket.
    // The folder is left out: entries of two folders under one name and
    // number are rare enough to share a bucket.
    if (identity.inode != 0)
        return qHash(identity.inode, seed);
    return qHashMulti(seed, identity.rawName, identity.inode);
}

namespace {

const std::vector<ListedEntry> &noEntries()
{
    static const std::vector<ListedEntry> none;
    return none;
}

const QStringList &noCompanions()
{
    static const QStringList none;
    return none;
}

} // namespace

CompanionNames::CompanionNames(QStringList names)
{
    *this = std::move(names);
}

CompanionNames &CompanionNames::operator=(QStringList names)
{
    if (names.isEmpty()) {
        m_names.reset();
    } else {
        m_names = new Names;
        m_names->names = std::move(names);
    }
    return *this;
}

const QStringList &CompanionNames::list() const
{
    return m_names ? m_names->names : noCompanions();
}

ListedEntries::ListedEntries(std::vector<ListedEntry> entries)
    : m_entries(std::make_shared<std::vector<ListedEntry>>(std::move(entries)))
{ }

std::vector<ListedEntry>::const_iterator ListedEntries::begin() const
{
    return m_entries ? m_entries->cbegin() : noEntries().cbegin();
}

std::vector<ListedEntry>::const_iterator ListedEntries::end() const
{
    return m_entries ? m_entries->cend() : noEntries().cend();
}

std::vector<ListedEntry> &ListedEntries::change()
{
    if (!m_entries)
        m_entries = std::make_shared<std::vector<ListedEntry>>();
    else if (m_entries.use_count() > 1)
        m_entries = std::make_shared<std::vector<ListedEntry>>(*m_entries);
    return *m_entries;
}

std::vector<ListedEntry> ListedEntries::take()
{
    const std::shared_ptr<std::vector<ListedEntry>> entries = std::exchange(m_entries, {});
    if (!entries)
        return {};
    if (entries.use_count() > 1)
        return *entries;
    return std::move(*entries);
}

bool operator==(const ListedEntries &a, const ListedEntries &b)
{
    return a.m_entries == b.m_entries || std::equal(a.begin(), a.end(), b.begin(), b.end());
}
