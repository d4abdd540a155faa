#include "core/HolderIndex.h"

#include <QHashFunctions>

#include <bit>

namespace {

constexpr std::size_t kFewestSlots = 16;

} // namespace

size_t qHash(const FolderName &name, size_t seed) noexcept
{
    // Most plans hold one folder: its names alone spread the keys.
    return qHash(name.name, seed ^ static_cast<quint32>(name.folder));
}

void HolderIndex::reset(std::size_t entryCount)
{
    m_entryCount = entryCount;
    m_built = 0;
    m_used = 0;
    m_slots = {};
    m_companions = {};
    // File names are outside input: the process's own seed keeps them from
    // being chosen to collide.
    m_seed = QHashSeed::globalSeed();
}

bool HolderIndex::build(const ListedEntries &entries, std::size_t count)
{
    if (m_slots.empty()) {
        // Half full at most with one name an entry: one probe finds most.
        m_slots.assign(std::max(kFewestSlots, std::bit_ceil(2 * m_entryCount)), 0);
    }
    const std::size_t end = std::min(m_entryCount, m_built + count);
    for (std::size_t entry = m_built; entry < end; ++entry) {
        insert(entries, static_cast<Ref>(entry));
        const CompanionNames &companions = entries[entry].companions;
        for (qsizetype companion = 0; companion < companions.size(); ++companion) {
            m_companions.emplace_back(static_cast<std::uint32_t>(entry), static_cast<std::uint32_t>(companion));
            insert(entries, static_cast<Ref>(m_entryCount + m_companions.size() - 1));
        }
    }
    m_built = end;
    return m_built == m_entryCount;
}

void HolderIndex::add(const ListedEntries &entries, std::size_t entry)
{
    if (!isStarted() || entry >= m_built)
        return;
    insert(entries, static_cast<Ref>(entry));
    const CompanionNames &companions = entries[entry].companions;
    for (qsizetype companion = 0; companion < companions.size(); ++companion) {
        m_companions.emplace_back(static_cast<std::uint32_t>(entry), static_cast<std::uint32_t>(companion));
        insert(entries, static_cast<Ref>(m_entryCount + m_companions.size() - 1));
    }
}

const QString *HolderIndex::nameOf(const ListedEntries &entries, Ref ref, std::size_t *entry) const
{
    if (ref < m_entryCount) {
        *entry = ref;
        return &entries[ref].name;
    }
    const auto [owner, companion] = m_companions[ref - m_entryCount];
    *entry = owner;
    const CompanionNames &companions = entries[owner].companions;
    return companion < static_cast<std::uint32_t>(companions.size()) ? &companions[companion] : nullptr;
}

std::size_t HolderIndex::slotOf(FolderId folder, const QString &name) const
{
    return qHash(FolderName{folder, name}, m_seed) & (m_slots.size() - 1);
}

void HolderIndex::insert(const ListedEntries &entries, Ref ref)
{
    if ((m_used + 1) * 4 > m_slots.size() * 3)
        grow(entries);
    std::size_t entry = 0;
    const QString *name = nameOf(entries, ref, &entry);
    if (name == nullptr)
        return;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = slotOf(entries[entry].identity.folder, *name);
    while (m_slots[at] != 0)
        at = (at + 1) & mask;
    m_slots[at] = ref + 1;
    ++m_used;
}

void HolderIndex::grow(const ListedEntries &entries)
{
    // The references are placed anew by the names they stand for now; a
    // reference's number, not its place, tells which was indexed last.
    std::vector<Ref> old = std::exchange(m_slots, std::vector<Ref>(m_slots.size() * 2, 0));
    m_used = 0;
    for (const Ref slot : old) {
        if (slot != 0)
            insert(entries, slot - 1);
    }
}

int HolderIndex::holderOf(const ListedEntries &entries, const FolderName &name) const
{
    if (m_slots.empty())
        return -1;
    const std::size_t mask = m_slots.size() - 1;
    // Every reference of the name's run is looked at: the last indexed wins.
    Ref last = 0;
    int holder = -1;
    for (std::size_t at = slotOf(name.folder, name.name); m_slots[at] != 0; at = (at + 1) & mask) {
        const Ref ref = m_slots[at] - 1;
        std::size_t entry = 0;
        const QString *held = nameOf(entries, ref, &entry);
        if (held == nullptr || (holder >= 0 && ref < last) || entries[entry].identity.folder != name.folder ||
            *held != name.name)
            continue;
        last = ref;
        holder = static_cast<int>(entry);
    }
    return holder;
}
