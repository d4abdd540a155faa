#pragma once

#include "core/ListedEntries.h"
#include "core/RowEdits.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

struct EntryRename
{
    EntryKey from;
    EntryKey to;
    int row = -1; // the entry's row in the last load, where known
};

// The lines the user typed into one folder's sheet, kept with their entries
// across reloads of that folder. An edit is a line that differs from the
// line the load gave its entry (after the rules); it is kept as the name it
// asks for, so that showing or hiding extensions keeps its target. Entries
// that leave the list keep their edits until they come back; a load of
// another folder forgets them all.
class EditMemory
{
public:
    using LineAt = std::function<QStringView(int)>;

    // Reads the edits from the sheet as it stands, line i facing the i-th
    // row of the last load. A line as loaded, or emptied, asks for nothing
    // and lets go of its entry's edit, except an edit that the load could
    // not show.
    void takeEdits(int lineCount, const LineAt &lineAt);

    // The lines for a load of folder: loaded[i] is what the load gives
    // rows[i]; an entry with a kept edit gets it back, written as
    // hideExtension shows names. An edit that cannot be written so (it
    // changes a file's extension while extensions are hidden) stays kept,
    // off the sheet, until extensions are shown again.
    QStringList withEdits(const QString &folder, const ListedEntries &rows, const QStringList &loaded,
                          bool hideExtension);
    // The sheet now holds loaded[i] for rows[i] wherever the user has not
    // edited; these are the lines takeEdits compares with.
    void setLoaded(ListedEntries rows, QStringList loaded, bool hideExtension);

    // The rows (by index into rows) that a kept edit would go to, with the
    // time their edit's item was known to be there: an item under the same
    // name and inode born after it is a newcomer (a deleted file's number
    // handed on) and must not take the edit. Only edits that know the time.
    // Nothing for another folder than the edits' own.
    std::vector<std::pair<std::size_t, qint64>> editedRows(const QString &folder, const ListedEntries &rows) const;
    // Lets go of the edit kept for identity.
    void forget(const EntryKey &identity);

    // The list and its untouched sheet took a batch of row edits in (see
    // RowEdits.h): rows went, with their lines where the sheet held them,
    // and rows came, rowAt and lineAt giving each at its new row, its line
    // shown where the sheet reaches it. A batch that does not fit the rows
    // changes nothing. Then fitLoadedLines: the sheet holds its first
    // lineCount lines, lineAt giving those not yet known.
    void takeInRowEdits(const std::vector<RowEdit> &edits, const std::function<ListedEntry(int)> &rowAt,
                        const std::function<QString(int)> &lineAt);
    void fitLoadedLines(int lineCount, const std::function<QString(int)> &lineAt);

    // Entries the program itself renamed. After a pass (lineAt given) the
    // renamed entries' lines count as loaded: they ask for nothing more.
    // After an undo (no lineAt) a kept edit follows its entry to its name.
    void entriesRenamed(const std::vector<EntryRename> &renames, const std::function<QString(int)> &lineAt = {});

    // Forgets every edit and the load they were read against.
    void clear();

    // Kept edits that ask for another name than their entry has (call
    // takeEdits first); edits the last load could not show.
    int pendingCount() const;
    int heldBackCount() const;
    // The names (as stored) of the entries whose kept edits ask for another
    // name, among those of which of says yes.
    QStringList pendingNamesOf(const std::function<bool(const EntryKey &)> &of) const;

    const ListedEntries &rows() const { return m_rows; }
    // The lines of the last load, as takeEdits compares with them.
    const QStringList &loadedLines() const { return m_loaded; }

private:
    struct Edit
    {
        QString target;
        QString name;
        bool heldBack = false;
        qint64 knownSinceNs = 0; // the item was listed under its name at this time
        // The entry's row where it was last seen: a load of the same rows
        // finds each edit there without a look at every row.
        std::size_t row = 0;
    };
    using Edits = QHash<EntryKey, Edit>;

    // The rows (ascending) of rows that kept edits stand for, with their edits.
    template <typename Hash> static auto editedRowsOf(Hash &edits, const ListedEntries &rows);

    QString m_folder;
    ListedEntries m_rows;
    QStringList m_loaded;
    bool m_hideExtension = true;
    Edits m_edits;
};

// "3 edited names are not applied yet." / "1 edited name is not applied yet."
QString unappliedEditsText(int count);
// "2 typed names were let go: their files were replaced outside Quillet"
QString lettingGoText(int count);
