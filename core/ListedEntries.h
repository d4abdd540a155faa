#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Which folder an entry was listed in, as the decisions see it: the same
// number for every entry of one folder and for every reading of it while the
// program runs, another for every other folder. None: no folder is known.
enum class FolderId : quint32 { None = 0 };
inline size_t qHash(FolderId folder, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<quint32>(folder), seed);
}

// Who an entry is across reloads of its folder: its folder, the bytes of its
// name and its inode (0 where the file system gives no stable one). An entry
// renamed or replaced outside is another entry; so is one of another folder
// under the same name.
struct EntryKey
{
    QByteArray rawName;
    quint64 inode = 0;
    FolderId folder = FolderId::None;

    friend bool operator==(const EntryKey &, const EntryKey &) = default;
};
size_t qHash(const EntryKey &identity, size_t seed = 0) noexcept;

// The whole names of an entry's companions, in list order (see
// CompanionGroups.h). Most entries have none, and then nothing is held: an
// entry pays one pointer, where a list would take three words in each of
// them. Copies share the names.
class CompanionNames
{
public:
    CompanionNames() = default;
    explicit CompanionNames(QStringList names);
    CompanionNames &operator=(QStringList names);

    bool isEmpty() const { return !m_names; }
    qsizetype size() const { return list().size(); }
    const QString &operator[](qsizetype at) const { return list()[at]; }
    QStringList::const_iterator begin() const { return list().cbegin(); }
    QStringList::const_iterator end() const { return list().cend(); }
    bool contains(const QString &name) const { return list().contains(name); }
    const QStringList &list() const;

    friend bool operator==(const CompanionNames &a, const CompanionNames &b) { return a.list() == b.list(); }

private:
    struct Names : QSharedData
    {
        QStringList names;
    };
    QSharedDataPointer<Names> m_names; // null where there are none
};

// One listed entry as the sheet's decisions see it.
struct ListedEntry
{
    // The flags that follow take the room the key leaves after its folder,
    // so that a load's entries cost no more for it.
    [[no_unique_address]] EntryKey identity;
    bool folder = false;
    bool renamable = false;
    bool companionsRenamable = true; // every companion can be renamed
    QString name;                    // the whole current name, extension included
    // When the folder was read for this entry, where birth times tell a
    // newcomer from the item listed; else 0.
    qint64 listedNs = 0;
    // The files renamed together with this one, its companions.
    CompanionNames companions = {};

    friend bool operator==(const ListedEntry &, const ListedEntry &) = default;
};

// A load's entries in list order, built once and held by the kept edits and
// the plan alike: copies share one array. A holder that changes its entries
// (a pass renamed some, rows came or went) gets an array of its own first,
// so that the other holders go on seeing the entries as they were.
class ListedEntries
{
public:
    ListedEntries() = default;
    explicit ListedEntries(std::vector<ListedEntry> entries);

    std::size_t size() const { return m_entries ? m_entries->size() : 0; }
    bool empty() const { return size() == 0; }
    const ListedEntry &operator[](std::size_t index) const { return (*m_entries)[index]; }
    std::vector<ListedEntry>::const_iterator begin() const;
    std::vector<ListedEntry>::const_iterator end() const;

    // The entries to change in place, copied first where they are shared.
    std::vector<ListedEntry> &change();
    // The entries, moved out where no other holder shares them; this is left empty.
    std::vector<ListedEntry> take();

    bool isSharedWith(const ListedEntries &other) const { return m_entries && m_entries == other.m_entries; }

    friend bool operator==(const ListedEntries &a, const ListedEntries &b);

private:
    std::shared_ptr<std::vector<ListedEntry>> m_entries;
};
