/*
 * Keeps the names typed into the sheet across reloads, each stored under its file's identity and
 * not its line, so that it follows the file when the order changes. takeEdits compares the sheet
 * with the rows and lines of the last setLoaded and stores the differences; withEdits writes them
 * into the lines of a new load. So takeEdits has to run before setLoaded replaces what it compares
 * with. The lines given to setLoaded must be those without edits: a line equal to its loaded text
 * counts as not edited, and its edit is dropped.
 */
#include "core/EditMemory.h"

#include "core/BackgroundFree.h"
#include "core/EntryLine.h"
#include "core/RenameTarget.h"
#include "core/SheetLine.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The line that asks for target, or nothing when no line can.
std::optional<QString> lineFor(const QString &target, const ListedEntry &row, bool hideExtension)
{
    if (row.folder || !hideExtension)
        return target;
    const QString extension = nameExtension(row.name);
    // With extensions hidden, a line can ask only for names that end in the file's present
    // extension. For IMG_1.jpg the target Rome.jpg becomes the line "Rome", while Rome.png, or
    // Rome.JPG with its other letter case, has no line.
    if (!target.endsWith(extension))
        return std::nullopt;
    return target.chopped(extension.size());
}

// The name as the list reads it from its bytes: a leading U+FEFF is part
// of the name, not a byte order mark to drop.
QString nameOf(const EntryKey &identity)
{
    QString name;
    static_cast<void>(decodeFileName(identity.rawName, &name));
    return name;
}

} // namespace

// Pairs each edit with its row in rows, in ascending order of row. It first tries the row stored
// in each edit, which costs no more than the number of edits; one mismatch sends it through all
// rows by identity, where edits without a listed entry drop out. The pairs hold iterators into
// edits, so the hash must not gain or lose entries while they are in use.
template <typename Hash> auto EditMemory::editedRowsOf(Hash &edits, const ListedEntries &rows)
{
    std::vector<std::pair<std::size_t, decltype(edits.begin())>> found;
    found.reserve(static_cast<std::size_t>(edits.size()));
    for (auto edit = edits.begin(); edit != edits.end(); ++edit) {
        const std::size_t row = edit->row;
        if (row >= rows.size() || !(rows[row].identity == edit.key())) {
            found.clear();
            break;
        }
        found.emplace_back(row, edit);
    }
    if (found.size() != static_cast<std::size_t>(edits.size())) {
        // An edit's entry moved, or is not listed: every row is looked up.
        found.clear();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const auto edit = edits.find(rows[row].identity);
            if (edit != edits.end())
                found.emplace_back(row, edit);
        }
        return found;
    }
    // The hash has no useful order, whereas the search by rows above is ascending by itself.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return found;
}

void EditMemory::takeEdits(int lineCount, const LineAt &lineAt)
{
    // The three lengths can differ, so only lines that have both a row and a loaded text are
    // compared.
    const int rows =
        static_cast<int>(std::min<qsizetype>({qsizetype(lineCount), m_loaded.size(), qsizetype(m_rows.size())}));
    // A line as loaded is looked up only where its row has an edit to let go.
    std::vector<bool> edited(static_cast<std::size_t>(rows), false);
    // The rows are noted as flags before the loop below inserts and erases, which would invalidate
    // the iterators found here.
    for (const auto &[row, kept] : editedRowsOf(std::as_const(m_edits), m_rows)) {
        if (row < edited.size())
            edited[row] = true;
    }
    for (int i = 0; i < rows; ++i) {
        const ListedEntry &row = m_rows[static_cast<std::size_t>(i)];
        if (!row.renamable)
            continue;
        const QStringView line = lineAt(i);
        // An emptied line leaves its entry alone, as a line as loaded does:
        // it asks for no name (never for the bare extension), and a later
        // load shows the entry's name there.
        if (line == m_loaded[i] || line.isEmpty()) {
            if (!edited[static_cast<std::size_t>(i)])
                continue;
            const auto kept = m_edits.constFind(row.identity);
            // A held back edit could not be shown, so its line carries the loaded text without the
            // user having taken the name back. It stays until something else is typed there.
            if (kept != m_edits.constEnd() && !kept->heldBack)
                m_edits.erase(kept);
            continue;
        }
        const QString extension = row.folder || !m_hideExtension ? QString() : nameExtension(row.name);
        // Replaces an earlier edit of the same file and clears its held back mark. The row stored
        // is the one editedRowsOf tries first next time.
        m_edits.insert(row.identity,
                       {renameTarget(line.toString(), row.folder, m_hideExtension, extension), row.name, false,
                        row.listedNs, static_cast<std::size_t>(i)});
    }
}

// Returns the loaded lines with the kept names written over them. Edits of files that are not
// listed stay in memory for a later load of the same folder, while a change of folder drops them
// all.
QStringList EditMemory::withEdits(const QString &folder, const ListedEntries &rows, const QStringList &loaded,
                                  bool hideExtension)
{
    if (folder != m_folder) {
        m_edits.clear();
        m_folder = folder;
    }
    QStringList lines = loaded;
    if (m_edits.isEmpty())
        return lines;
    // Held back means held back from this load: an edit whose entry is not
    // listed now (or is named since as it asks) is not.
    for (Edit &edit : m_edits)
        edit.heldBack = false;
    const auto count = static_cast<std::size_t>(std::min(lines.size(), qsizetype(rows.size())));
    for (const auto &[i, kept] : editedRowsOf(m_edits, rows)) {
        // Refreshed even where the line cannot be written, so that the next search finds every
        // listed edit at its stored row.
        kept->row = i;
        const ListedEntry &row = rows[i];
        if (i >= count || !row.renamable)
            continue;
        const std::optional<QString> line = lineFor(kept->target, row, hideExtension);
        // Where no line can ask for the target, the loaded text stays and the mark keeps takeEdits
        // from reading that as the name being given up.
        kept->heldBack = !line;
        if (line)
            lines[static_cast<qsizetype>(i)] = *line;
    }
    return lines;
}

void EditMemory::setLoaded(ListedEntries rows, QStringList loaded, bool hideExtension)
{
    // The new rows are in place before the old ones are handed over to be freed.
    freeInBackground(std::exchange(m_rows, std::move(rows)));
    freeInBackground(std::exchange(m_loaded, std::move(loaded)));
    m_hideExtension = hideExtension;
}

// Brings rows and loaded lines in step with inserted and removed rows, or changes nothing when the
// edits do not fit the rows. The typed names are not touched: their stored rows may now be wrong,
// which editedRowsOf notices by identity.
void EditMemory::takeInRowEdits(const std::vector<RowEdit> &edits, const std::function<ListedEntry(int)> &rowAt,
                                const std::function<QString(int)> &lineAt)
{
    const std::optional<std::vector<int>> after = rowsAfterEdits(m_rows.size(), edits);
    if (!after)
        return;
    const std::vector<int> rowsIn = insertedRows(edits);
    const auto insertedRow = [&](std::size_t k) { return rowAt(rowsIn[k]); };
    const auto insertedLine = [&](std::size_t k) { return lineAt(rowsIn[k]); };
    // Edits that are not insertions count as removals: 10 rows with 3 edits, 1 of them an
    // insertion, give 10 + 1 - 2 = 9. It is worked out while m_rows still holds the old rows.
    const std::size_t count = m_rows.size() + rowsIn.size() - (edits.size() - rowsIn.size());
    m_rows = ListedEntries(withRowEdits(m_rows.take(), *after, count, insertedRow));
    const std::size_t loaded = heldRowsAfterEdits(*after, static_cast<std::size_t>(m_loaded.size()));
    m_loaded = withRowEdits(std::move(m_loaded), *after, loaded, insertedLine);
}

void EditMemory::fitLoadedLines(int lineCount, const std::function<QString(int)> &lineAt)
{
    // Loaded lines past this count are cut and missing ones are fetched from the sheet; those
    // already held stay as they are.
    const qsizetype count = std::min<qsizetype>(lineCount, static_cast<qsizetype>(m_rows.size()));
    if (m_loaded.size() > count)
        m_loaded.resize(count);
    while (m_loaded.size() < count)
        m_loaded.append(lineAt(static_cast<int>(m_loaded.size())));
}

// With lineAt, the typed name of a renamed file is let go and its loaded line is read anew.
// Without it, the typed name moves to the file's new identity and the loaded line stays.
void EditMemory::entriesRenamed(const std::vector<EntryRename> &renames, const std::function<QString(int)> &lineAt)
{
    // Rows are found by the row given, else by identity (built only when needed).
    QHash<EntryKey, std::size_t> rowOf;
    for (const EntryRename &rename : renames) {
        const auto kept = m_edits.constFind(rename.from);
        if (kept != m_edits.constEnd()) {
            // Copied first, because erasing ends the life of what kept points to.
            Edit edit = *kept;
            m_edits.erase(kept);
            if (!lineAt) {
                // The target stays and the present name changes, so an edit asking for b.txt stops
                // being pending once its file is called b.txt.
                edit.name = nameOf(rename.to);
                m_edits.insert(rename.to, edit);
            }
        }

        std::size_t row = static_cast<std::size_t>(rename.row);
        if (rename.row < 0 || row >= m_rows.size() || !(m_rows[row].identity == rename.from)) {
            // Filled at the first rename whose given row does not match, then used for the rest of
            // the call.
            if (rowOf.isEmpty()) {
                for (std::size_t i = 0; i < m_rows.size(); ++i)
                    rowOf.insert(m_rows[i].identity, i);
            }
            const auto found = rowOf.constFind(rename.from);
            // The typed name has been dealt with above even when the file has no row here.
            if (found == rowOf.constEnd())
                continue;
            row = *found;
        }
        ListedEntry &entry = m_rows.change()[row];
        entry.identity = rename.to;
        entry.name = nameOf(rename.to);
        if (lineAt && qsizetype(row) < m_loaded.size())
            m_loaded[qsizetype(row)] = lineAt(static_cast<int>(row));
    }
}

std::vector<std::pair<std::size_t, qint64>> EditMemory::editedRows(const QString &folder,
                                                                   const ListedEntries &rows) const
{
    std::vector<std::pair<std::size_t, qint64>> edited;
    if (m_edits.isEmpty() || folder != m_folder)
        return edited;
    for (const auto &[row, kept] : editedRowsOf(m_edits, rows)) {
        // A time of 0 marks an edit without a known time, and its row is left out.
        if (kept->knownSinceNs != 0)
            edited.emplace_back(row, kept->knownSinceNs);
    }
    return edited;
}

void EditMemory::forget(const EntryKey &identity)
{
    m_edits.remove(identity);
}

void EditMemory::clear()
{
    // With no rows left, takeEdits does nothing until the next setLoaded, which also sets
    // m_hideExtension again.
    m_folder.clear();
    m_rows = {};
    m_loaded.clear();
    m_edits.clear();
}

int EditMemory::pendingCount() const
{
    // An edit whose target equals the file's present name asks for no rename and is not counted.
    return static_cast<int>(
        std::count_if(m_edits.cbegin(), m_edits.cend(), [](const Edit &edit) { return edit.target != edit.name; }));
}

QStringList EditMemory::pendingNamesOf(const std::function<bool(const EntryKey &)> &of) const
{
    QStringList names;
    for (auto edit = m_edits.cbegin(); edit != m_edits.cend(); ++edit) {
        if (edit->target != edit->name && of(edit.key()))
            names.append(edit->name);
    }
    // Sorted because the hash gives its entries in no fixed order.
    names.sort();
    return names;
}

int EditMemory::heldBackCount() const
{
    return static_cast<int>(
        std::count_if(m_edits.cbegin(), m_edits.cend(), [](const Edit &edit) { return edit.heldBack; }));
}

QString unappliedEditsText(int count)
{
    // One has a sentence of its own, since %n merely puts in the number when no translation
    // supplies plural forms.
    return count == 1
        ? QCoreApplication::translate("EditMemory", "1 edited name is not applied yet.")
        : QCoreApplication::translate("EditMemory", "%n edited names are not applied yet.", nullptr, count);
}

QString lettingGoText(int count)
{
    return count == 1
        ? QCoreApplication::translate("EditMemory", "1 typed name was let go: its file was replaced outside Quillet")
        : QCoreApplication::translate(
              "EditMemory", "%n typed names were let go: their files were replaced outside Quillet", nullptr, count);
}
