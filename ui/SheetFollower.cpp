#include "ui/SheetFollower.h"

#include "core/EntryLine.h"
#include "core/LineModel.h"
#include "core/MainWindowState.h"
#include "core/RenamePlan.h"
#include "core/ScrollSync.h"
#include "shell/DriveTraits.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/FolderReader.h"
#include "shell/RenameItem.h"
#include "shell/RenameSession.h"
#include "shell/ViewSettings.h"
#include "ui/ErrorBox.h"
#include "ui/FileListView.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"
#include "ui/SheetTools.h"
#include "ui/StatusLine.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace {

// Fewer kept edits than this are looked at on the disk on the window's thread.
constexpr std::size_t kLooksOnOneThread = 1024;

QStringList linesOf(const NameSheet *sheet)
{
    const SheetSnapshot snapshot(sheet);
    QStringList lines;
    lines.reserve(snapshot.count());
    for (int line = 0; line < snapshot.count(); ++line)
        lines.append(snapshot.at(line).toString());
    return lines;
}

} // namespace

SheetFollower::SheetFollower(NameSheet *sheet, FileListView *list, RenameSession *session, StatusLine *status,
                             MainWindowState &state, const ViewSettings &settings, QObject *parent)
    : QObject(parent)
    , m_sheet(sheet)
    , m_list(list)
    , m_folder(session->folder())
    , m_session(session)
    , m_status(status)
    , m_state(state)
    , m_settings(settings)
{
    connect(m_list, &FileListView::scrolled, this, &SheetFollower::onListScrolled);
    connect(m_sheet, &NameSheet::topLineChanged, this, &SheetFollower::onSheetScrolled);
    connect(m_sheet->verticalScrollBar(), &QScrollBar::rangeChanged, m_list,
            [this](int, int last) { m_list->setScrollsAtLeastTo(last); });
    // A line may ask for a name that a hidden item now has.
    connect(m_folder, &FolderModel::unlistedNamesChanged, this, &SheetFollower::updateMarksFolder);
}

void SheetFollower::loadNames(bool resetScroll)
{
    const ErrorBoxHold holdErrorBoxes;
    m_status->setReadOnly(isReadOnlyFolder(m_folder->rootFolder()));
    m_status->clear();
    takeSheetEdits();
    const QScopedValueRollback<bool> programMovesSheet(m_sheetFollows, true);
    const MarksPause decideOnceAfter(m_sheet->marks());

    QStringList lines;
    // One set of entries for the kept edits and the marks.
    ListedEntries listed;
    readEntriesForLoad(lines, listed);
    std::vector<int> notAsLoaded;
    QStringList shown;
    const int lineCount = static_cast<int>(lines.size());
    showLoadedLines(std::move(lines), listed, notAsLoaded, shown);

    // The editor ends in step with the list. A reset in auto mode puts it
    // back at line 0, where the list stands, since the rule pass may have
    // moved it.
    applySheetScroll(endReload(m_state, resetScroll, m_settings.autoReplace()));
    m_sheet->marks()->clearFailures();
    // Without rules the sheet holds each entry's own line but where a kept
    // edit stands: only those lines need reading.
    setMarksFolder(std::move(listed), lineCount, m_settings.autoReplace() ? nullptr : &notAsLoaded, &shown);
    // What the load said of itself on the way (the line it scrolled to)
    // stands, with the notice after it.
    if (m_status->text().isEmpty())
        m_status->show({});
    if (m_editsLetGo > 0)
        m_status->show(lettingGoText(m_editsLetGo));
    if (const int heldBack = m_session->edits().heldBackCount(); heldBack > 0)
        m_status->show(
            tr("%1 edited names change an extension; they show again when extensions are shown").arg(heldBack));
}

void SheetFollower::readEntriesForLoad(QStringList &lines, ListedEntries &entries) const
{
    // Each name is read while it is at hand, not once per pass over 100,000.
    const int count = m_folder->entryCount();
    lines.reserve(count);
    std::vector<ListedEntry> listed;
    listed.reserve(static_cast<std::size_t>(count));
    for (int entry = 0; entry < count; ++entry) {
        const FolderEntry *item = m_folder->entryAt(entry);
        lines.append(entryLine(item, m_settings.hideExtension()));
        listed.push_back(listedEntry(*m_folder, entry));
    }
    entries = ListedEntries(std::move(listed));
}

// Puts a load's lines into the sheet, runs the rules over them in auto mode,
// and puts the kept edits back, which the rules never touch: one line for
// every entry. notAsLoaded gets the lines a kept edit took, shown the lines
// the sheet holds (outside auto mode).
void SheetFollower::showLoadedLines(QStringList loaded, ListedEntries rows, std::vector<int> &notAsLoaded,
                                    QStringList &shown)
{
    if (m_settings.autoReplace() && m_tools != nullptr) {
        m_sheet->loadLines(loaded);
        if (const Done ruled = m_tools->applyAutoReplace(); !ruled)
            emit rulesRefused(failure(ruled.error()));
        loaded = linesOf(m_sheet);
    }
    // A typed name belongs to the item it was typed for: an item that has
    // its name and inode number but was born since is another file (the
    // number of a deleted one handed on), and lets the edit go.
    const QString folder = m_folder->rootFolder();
    m_editsLetGo = 0;
    for (const std::size_t row : rowsOfNewcomers(m_session->edits().editedRows(folder, rows), rows)) {
        m_session->edits().forget(rows[row].identity);
        ++m_editsLetGo;
    }
    shown = m_session->edits().withEdits(folder, rows, loaded, m_settings.hideExtension());
    const bool edited = shown != loaded;
    for (qsizetype line = 0; edited && line < shown.size(); ++line) {
        if (shown[line] != loaded[line])
            notAsLoaded.push_back(static_cast<int>(line));
    }
    if (!m_settings.autoReplace() || edited)
        m_sheet->loadLines(shown);
    if (edited)
        m_sheet->document()->setModified(true);
    m_session->edits().setLoaded(std::move(rows), std::move(loaded), m_settings.hideExtension());
}

std::vector<std::size_t> SheetFollower::rowsOfNewcomers(const std::vector<std::pair<std::size_t, qint64>> &edited,
                                                        const ListedEntries &rows) const
{
    // A look at the disk per edit: 10,000 kept edits take a thread some
    // 12 ms, so large batches are looked at by the pool's threads in parts.
    struct Look
    {
        std::size_t row;
        qint64 knownSince;
        bool bornSince = false;
    };
    std::vector<Look> looks;
    looks.reserve(edited.size());
    for (const auto &[row, knownSince] : edited)
        looks.push_back({row, knownSince});
    const int dirFd = m_folder->folderHandle();
    const auto look = [dirFd, &rows](Look &item) {
        item.bornSince = itemBornSince(dirFd, rows[item.row].identity.rawName, item.knownSince);
    };
    if (looks.size() < kLooksOnOneThread)
        std::for_each(looks.begin(), looks.end(), look);
    else
        QtConcurrent::blockingMap(looks, look);
    std::vector<std::size_t> newcomers;
    for (const Look &item : looks) {
        if (item.bornSince)
            newcomers.push_back(item.row);
    }
    return newcomers;
}

std::optional<SheetAlignment> SheetFollower::shiftedSheetAlignment(const SheetSnapshot &sheet) const
{
    const QStringList &loaded = m_session->edits().loadedLines();
    if (sheet.count() == loaded.size())
        return std::nullopt;
    return alignSheet(loaded, sheet.count(), [&sheet](int line) { return sheet.at(line); });
}

int SheetFollower::takeSheetEdits()
{
    // A sheet that counts as untouched holds its lines as loaded.
    if (!m_sheet->document()->isModified())
        return 0;
    const SheetSnapshot sheet(m_sheet);
    const std::optional<SheetAlignment> alignment = shiftedSheetAlignment(sheet);
    if (!alignment) {
        m_session->edits().takeEdits(sheet.count(), [&sheet](int line) { return sheet.at(line); });
        return 0;
    }
    // Lines were added or removed: each typed line goes back to the row it
    // was typed for, never to the row it was pushed beside. A row whose line
    // went, or whose line cannot be told, reads as loaded.
    const QStringList &loaded = m_session->edits().loadedLines();
    m_session->edits().takeEdits(static_cast<int>(loaded.size()), [&](int row) {
        const int line = alignment->lineOfRow[static_cast<std::size_t>(row)];
        return line >= 0 ? sheet.at(line) : QStringView(loaded[row]);
    });
    return alignment->unplacedLines;
}

std::optional<QString> SheetFollower::reloadRefusal() const
{
    if (!m_sheet->document()->isModified())
        return std::nullopt;
    const SheetSnapshot sheet(m_sheet);
    const std::optional<SheetAlignment> alignment = shiftedSheetAlignment(sheet);
    if (!alignment || alignment->isWhole())
        return std::nullopt;
    return unplacedLinesMessage(sheet.count(), static_cast<int>(m_session->edits().loadedLines().size()));
}

int SheetFollower::unappliedEdits()
{
    const int unplaced = takeSheetEdits();
    return m_session->edits().pendingCount() + unplaced;
}

void SheetFollower::updateMarksFolder()
{
    setMarksFolder(listedEntries(*m_folder), m_sheet->marks()->loadedLineCount());
}

void SheetFollower::setMarksFolder(ListedEntries entries, int loadedLineCount, const std::vector<int> *linesNotAsLoaded,
                                   const QStringList *sheetLines)
{
    m_sheet->marks()->setFolder(std::move(entries), m_folder->unlistedNames(), m_settings.hideExtension(),
                                loadedLineCount, linesNotAsLoaded, sheetLines,
                                driveTraitsOf(m_folder->folderHandle()).rules);
    m_marksGeneration = m_folder->rowsGeneration();
}

bool SheetFollower::marksFaceList() const
{
    return m_marksGeneration == m_folder->rowsGeneration() &&
        m_sheet->marks()->plan().entryCount() == m_folder->entryCount();
}

void SheetFollower::followPass(const std::vector<std::pair<int, QString>> &renamed)
{
    // Only the renamed entries changed: the marks follow them alone.
    m_sheet->marks()->entriesRenamed(renamed, [this](int entry) { return companionNames(*m_folder, entry); });
    m_marksGeneration = m_folder->rowsGeneration();
}

void SheetFollower::takeInOutsideChange()
{
    // An untouched sheet simply follows the folder. Unapplied edits are
    // kept: the list goes on showing the entries the lines were loaded for,
    // so each line still renames the very entry it faces. Either way the
    // report of a pass still shown stands: what the change brings follows it.
    const QString report = m_status->standingReport();
    if (!m_sheet->document()->isModified()) {
        if (followOutsideChange())
            return;
        const QString error = m_folder->rereadFolder();
        if (!error.isEmpty()) {
            m_status->showAfterReport(tr("The folder can no longer be read: %1").arg(error), false);
        } else if (!report.isEmpty()) {
            const QString loaded = m_status->passingText();
            m_status->showReport(report);
            m_status->showAfterReport(loaded);
        }
        return;
    }
    m_session->setStale(true);
    if (report.isEmpty())
        m_status->show({});
    else
        m_status->showReport(report);
}

bool SheetFollower::followOutsideChange()
{
    // Line by line only where the sheet holds the plain line of every
    // entry: the rules of auto mode work on the whole sheet.
    const int linesBefore = m_sheet->lineCount();
    if (m_settings.autoReplace() || linesBefore != m_folder->entryCount())
        return false;
    const auto edits = m_folder->takeInOutsideChange();
    if (!edits)
        return false;
    // The marks are decided once, for the new rows, when the lines are in.
    const MarksPause decideOnceAfter(m_sheet->marks());
    int lines = linesBefore;
    for (const HeldRowRun &run : heldRowRuns(*edits, linesBefore)) {
        if (run.inserted) {
            QStringList texts;
            texts.reserve(run.count);
            for (int row = run.first; row < run.first + run.count; ++row)
                texts.append(entryLine(m_folder->entryAt(row), m_settings.hideExtension()));
            m_sheet->insertLines(run.first, texts);
            lines += run.count;
        } else {
            m_sheet->removeLines(run.first, run.count);
            lines -= run.count;
        }
    }
    lines = appendNewRowLines(lines);
    rememberRowEdits(*edits, lines);
    markUntouchedSheet(lines);
    return true;
}

int SheetFollower::appendNewRowLines(int lines)
{
    // The runs leave out rows put after the sheet's last line: they get
    // their lines here, in one edit. A batch of a change brings a few
    // thousand rows at most.
    const int entries = m_folder->entryCount();
    if (lines >= entries)
        return lines;
    QStringList texts;
    texts.reserve(entries - lines);
    for (int row = lines; row < entries; ++row)
        texts.append(entryLine(m_folder->entryAt(row), m_settings.hideExtension()));
    m_sheet->insertLines(lines, texts);
    return entries;
}

void SheetFollower::rememberRowEdits(const std::vector<RowEdit> &edits, int lineCount)
{
    // The untouched sheet holds each entry's own line.
    const auto lineOf = [this](int row) { return entryLine(m_folder->entryAt(row), m_settings.hideExtension()); };
    const auto rowOf = [this](int row) { return listedEntry(*m_folder, row); };
    m_session->edits().takeInRowEdits(edits, rowOf, lineOf);
    m_session->edits().fitLoadedLines(lineCount, lineOf);
}

void SheetFollower::markUntouchedSheet(int lines)
{
    // Every line is its entry's own: none needs reading.
    const std::vector<int> noneTyped;
    setMarksFolder(listedEntries(*m_folder), lines, &noneTyped);
}

void SheetFollower::onListScrolled(int deltaY)
{
    applySheetScroll(followListScroll(m_state, deltaY));
}

void SheetFollower::scrollSheetToLine(int line)
{
    m_status->show(QStringLiteral("scrollToline") + QString::number(line));
    putSheetAtLine(line);
}

void SheetFollower::putSheetAtLine(int line)
{
    const QScopedValueRollback<bool> programMovesSheet(m_sheetFollows, true);
    m_sheet->horizontalScrollBar()->setValue(0);
    m_sheet->verticalScrollBar()->setValue(qMax(line, 0));
}

void SheetFollower::onSheetScrolled(int line)
{
    // The sheet leads: the list goes to the same row, and the scroll
    // machine follows that movement as it follows any other, which brings
    // the sheet's top line and the list's top row to the same number.
    // A hidden sheet (a window not yet shown) moves only for its caret, not
    // for a user.
    if (!m_sheetFollows && m_sheet->isVisible())
        m_list->scrollToRow(line);
}

void SheetFollower::applySheetScroll(const EditorScroll &scroll)
{
    const QScopedValueRollback<bool> programMovesSheet(m_sheetFollows, true);
    if (scroll.putBack) {
        if (scroll.announce)
            scrollSheetToLine(scroll.putBackLine);
        else
            putSheetAtLine(scroll.putBackLine);
    }
    // The editor goes to topLine itself rather than by the lines moved: where
    // it could not follow the list all the way (a sheet shorter than the
    // list), it comes back in step as soon as the list returns, instead of
    // showing lines beside entries they do not belong to.
    if (scroll.lines != 0)
        m_sheet->verticalScrollBar()->setValue(qMax(m_state.topLine, 0));
}
