// The main window's part in keeping unapplied edits and undoing rename passes.
#include "ui/MainWindow.h"

#include "core/EntryLine.h"
#include "core/LineModel.h"
#include "core/RenamePlan.h"
#include "core/SheetAlignment.h"
#include "shell/FileListView.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/RenameItem.h"
#include "ui/BusyCursor.h"
#include "ui/DiscardEditsQuestion.h"
#include "ui/ErrorBox.h"
#include "ui/NameSheet.h"
#include "ui/RenameProgress.h"
#include "ui/RenameSession.h"
#include "ui/SheetTools.h"
#include "ui/StatusLine.h"

#include <QAction>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace {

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

void MainWindow::buildUndoRename()
{
    // Ctrl+Z and Ctrl+Shift+Z belong to the sheet's own undo and redo.
    m_undoRenameAction = new QAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Undo"), this);
    m_undoRenameAction->setObjectName(QStringLiteral("UndoRename1"));
    m_undoRenameAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    addAction(m_undoRenameAction);
    m_undoRenameButton->setDefaultAction(m_undoRenameAction);
    connect(m_undoRenameAction, &QAction::triggered, this, &MainWindow::undoRename);
    // The session tells whenever what Undo would rename back changes.
    connect(m_session, &RenameSession::undoChanged, this, &MainWindow::updateUndoRename);
    updateUndoRename();
}

std::optional<SheetAlignment> MainWindow::shiftedSheetAlignment(const SheetSnapshot &sheet) const
{
    const QStringList &loaded = m_session->edits().loadedLines();
    if (sheet.count() == loaded.size())
        return std::nullopt;
    return alignSheet(loaded, sheet.count(), [&sheet](int line) { return sheet.at(line); });
}

int MainWindow::takeSheetEdits()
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

bool MainWindow::mayReloadSheet()
{
    if (!m_sheet->document()->isModified())
        return true;
    const SheetSnapshot sheet(m_sheet);
    const std::optional<SheetAlignment> alignment = shiftedSheetAlignment(sheet);
    if (!alignment || alignment->isWhole())
        return true;
    // The command that asked does not happen: the controls show the view
    // that stays.
    syncToggleButtons();
    // Not with its signals blocked: the box's clear button follows them.
    m_filterEdit->setText(m_state.filterText);
    showErrorBox(this, unplacedLinesMessage(sheet.count(), static_cast<int>(m_session->edits().loadedLines().size())));
    return false;
}

void MainWindow::readEntriesForLoad(QStringList &lines, ListedEntries &entries) const
{
    // Each name is read while it is at hand, not once per pass over 100,000.
    const int count = m_folder->entryCount();
    lines.reserve(count);
    std::vector<ListedEntry> listed;
    listed.reserve(static_cast<std::size_t>(count));
    for (int entry = 0; entry < count; ++entry) {
        const FolderEntry *item = m_folder->entryAt(entry);
        lines.append(entryLine(item, m_state.hideExtension));
        listed.push_back(listedEntry(*item));
    }
    entries = ListedEntries(std::move(listed));
}

// Puts a load's lines into the sheet, runs the rules over them in auto mode,
// and puts the kept edits back, which the rules never touch. Returns how
// many lines the sheet holds; notAsLoaded gets the lines a kept edit took.
qsizetype MainWindow::showLoadedLines(QStringList loaded, ListedEntries rows, std::vector<int> &notAsLoaded)
{
    if (m_state.autoReplace) {
        m_sheet->loadLines(loaded);
        m_tools->applyAutoReplace();
        loaded = linesOf(m_sheet);
    }
    // A typed name belongs to the item it was typed for: an item that has
    // its name and inode number but was born since is another file (the
    // number of a deleted one handed on), and lets the edit go.
    const QString folder = m_folder->rootFolder();
    m_editsLetGo = 0;
    for (const auto &[row, knownSince] : m_session->edits().editedRows(folder, rows)) {
        const EntryKey &identity = rows[row].identity;
        if (itemBornSince(m_folder->folderHandle(), identity.rawName, knownSince)) {
            m_session->edits().forget(identity);
            ++m_editsLetGo;
        }
    }
    QStringList shown = m_session->edits().withEdits(folder, rows, loaded, m_state.hideExtension);
    // An edit may be longer than its name: lines that no longer fit whole
    // are left out, their edits kept.
    const qsizetype fitting = linesThatFit(shown);
    // Resizing a list shared with another copies it, even to its own size.
    if (fitting < shown.size())
        shown.resize(fitting);
    if (fitting < loaded.size())
        loaded.resize(fitting);
    const bool edited = shown != loaded;
    for (qsizetype line = 0; edited && line < fitting; ++line) {
        if (shown[line] != loaded[line])
            notAsLoaded.push_back(static_cast<int>(line));
    }
    if (!m_state.autoReplace || edited)
        m_sheet->loadLines(shown);
    if (edited)
        m_sheet->document()->setModified(true);
    m_session->edits().setLoaded(std::move(rows), std::move(loaded), m_state.hideExtension);
    return fitting;
}

void MainWindow::rememberRowEdits(const std::vector<RowEdit> &edits, int lineCount)
{
    // The untouched sheet holds each entry's own line.
    const auto lineOf = [this](int row) { return entryLine(m_folder->entryAt(row), m_state.hideExtension); };
    const auto rowOf = [this](int row) { return listedEntry(*m_folder->entryAt(row)); };
    m_session->edits().takeInRowEdits(edits, rowOf, lineOf);
    m_session->edits().fitLoadedLines(lineCount, lineOf);
}

bool MainWindow::mayDropEdits()
{
    // Typed lines that cannot be told apart from their entries are edits
    // not applied all the same.
    const int unplaced = takeSheetEdits();
    const int pending = m_session->edits().pendingCount() + unplaced;
    return pending == 0 || askToDiscardEdits(this, pending);
}

void MainWindow::undoRename()
{
    if (m_passRunning || m_session->lastPassSize() == 0 || !mayReloadSheet())
        return;
    const QScopedValueRollback<bool> passing(m_passRunning, true);
    const FolderModel::ChangeHold holdList(m_folder);
    takeSheetEdits();
    UndoOutcome outcome;
    {
        const BusyCursor busy;
        RenameProgress progress(this, m_session->lastPassSize(), m_renameProgressDelayMs, tr("Renaming files back…"));
        outcome = m_session->undoLastPass([&progress](int handled) { return progress.carryOn(handled); });
    }
    // The list takes the names back in; typed lines stay with their entries.
    m_folder->rereadFolder();
    m_status->showReport(renamedBackStatusText(outcome));
}

void MainWindow::updateUndoRename()
{
    if (m_undoRenameAction == nullptr)
        return;
    const int files = m_session->lastPassSize();
    m_undoRenameAction->setEnabled(files > 0);
    // The tooltip names the key, as the other buttons' do.
    const QString keys = m_undoRenameAction->shortcut().toString(QKeySequence::NativeText);
    m_undoRenameAction->setToolTip(
        QStringLiteral("%1  (%2)")
            .arg(files > 0 ? undoRenameToolTip(files) : tr("No rename to undo in this folder"), keys));
}
