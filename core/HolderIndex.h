#pragma once

#include "core/ListedEntries.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A name within one folder: the plan's holders and askers are known by it,
// so that entries of two folders may take the same name.
struct FolderName
{
    FolderId folder = FolderId::None;
    QString name;

    friend bool operator==(const FolderName &, const FolderName &) = default;
};
size_t qHash(const FolderName &name, size_t seed = 0) noexcept;

// Which listed entry has a name in its folder, its own or a companion's.
// The index keeps entry numbers only, 4 bytes a name (and as much room
// again), and compares a name with the entry's name as it stands: a name an
// entry gave up is no longer found under it, and nothing is copied from the
// entries. It is built a part at a time (build), so that a load can prepare
// it in steps before any line asks for a name. Always asked with the very
// entries it was built from, as they stand (renamed in place: add).
class HolderIndex
{
public:
    // Forgets every name: an index for entryCount entries, none indexed yet.
    void reset(std::size_t entryCount);
    // Indexes up to count more entries of entries, each with its
    // companions; true once every entry is indexed.
    bool build(const ListedEntries &entries, std::size_t count);
    bool isBuilt() const { return m_built == m_entryCount && !m_slots.empty(); }
    bool isStarted() const { return !m_slots.empty(); }

    // The entry that has name; -1 when none has. Where several have it
    // (names of other bytes on the disk that read alike), the last of them
    // in list order, a companion's name counting after every entry's own.
    int holderOf(const ListedEntries &entries, const FolderName &name) const;
    // The entry now has the names it holds in entries (a pass renamed it):
    // they are found from now on. Nothing for an entry not yet indexed,
    // which build indexes as it then stands.
    void add(const ListedEntries &entries, std::size_t entry);

private:
    // A name's reference: an entry number below m_entryCount (its own
    // name), else m_entryCount + the place of an (entry, companion) pair.
    using Ref = std::uint32_t;
    void insert(const ListedEntries &entries, Ref ref);
    // The name ref stands for, and its entry; nullptr where it no longer
    // names anything (a companion the entry has no longer).
    const QString *nameOf(const ListedEntries &entries, Ref ref, std::size_t *entry) const;
    std::size_t slotOf(FolderId folder, const QString &name) const;
    void grow(const ListedEntries &entries);

    std::size_t m_entryCount = 0;
    std::size_t m_built = 0; // entries indexed, from the first
    std::size_t m_used = 0;
    // Open addressing: 0 is free, else a Ref + 1.
    std::vector<Ref> m_slots;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_companions; // (entry, companion)
    std::size_t m_seed = 0;
};
