// The view toggles, the file filter and the scroll following of the main window.
#include "ui/MainWindow.h"

#include "core/EntryLine.h"
#include "core/LineModel.h"
#include "core/PassesFilter.h"
#include "core/ScrollSync.h"
#include "shell/FileListView.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/BusyCursor.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"
#include "ui/RenameSession.h"
#include "ui/SheetTools.h"
#include "ui/StatusLine.h"

#include <QAction>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

// A sheet following its list grows by at most this many lines at a time.
constexpr int kLinesPerFill = 4096;

} // namespace

void MainWindow::passFilterToList()
{
    // The list also filters off the GUI thread: the filter holds its text.
    m_folder->setEntryFilter([text = m_state.filterText](const FolderEntry &item) {
        return passesFilter(item.isFolder(), item.editingName(), text);
    });
}

void MainWindow::toggleHidden()
{
    if (!mayReloadSheet())
        return;
    m_state.showHidden = !m_state.showHidden;
    ListingKinds objects = m_folder->listingKinds();
    objects.hidden = m_state.showHidden;
    m_folder->setListingKinds(objects);
    QDir::Filters treeFilter = m_treeModel->filter();
    treeFilter.setFlag(QDir::Hidden, m_state.showHidden);
    m_treeModel->setFilter(treeFilter);
    syncToggleButtons();
    // The list is read afresh and stands at its top; rootChanged reloads
    // the sheet with the scroll state started again.
    // A large folder takes a visible moment; on a small one the cursor is
    // back before it is drawn.
    const BusyCursor busy;
    m_folder->rereadFolder();
}

void MainWindow::toggleFolderPane()
{
    m_state.showFolders = !m_state.showFolders;
    m_folderPane->setVisible(m_state.showFolders);
    syncToggleButtons();
}

void MainWindow::onFilterChanged()
{
    // The text put back after a refused reload is the filter in force.
    if (m_filterEdit->text() == m_state.filterText || !mayReloadSheet())
        return;
    m_state.filterText = m_filterEdit->text();
    // A large folder takes a visible moment; on a small one the cursor is
    // back before it is drawn.
    const BusyCursor busy;
    passFilterToList();
    m_folder->filterAgain();
}

bool MainWindow::followOutsideChange()
{
    // Line by line only where the sheet holds the plain lines of the first
    // entries: the rules of auto mode work on the whole sheet.
    const int linesBefore = m_sheet->lineCount();
    const int entriesBefore = m_folder->entryCount();
    if (m_state.autoReplace || linesBefore > entriesBefore)
        return false;
    const auto edits = m_folder->takeInOutsideChange();
    if (!edits)
        return false;
    // The marks are decided once, for the new rows, when the lines are in.
    const MarksPause decideOnceAfter(m_sheet->marks());
    // Every insertion stands after the ones before it, so each entry is
    // already at its final row; a run of neighbouring rows goes in or out
    // of the sheet in one edit.
    int lines = linesBefore;
    for (std::size_t first = 0; first < edits->size();) {
        const RowEdit &edit = (*edits)[first];
        const int step = edit.inserted ? 1 : -1;
        std::size_t end = first + 1;
        while (end < edits->size() && (*edits)[end].inserted == edit.inserted &&
               (*edits)[end].row == edit.row + step * static_cast<int>(end - first))
            ++end;
        const int count = static_cast<int>(end - first);
        if (edit.inserted && edit.row < lines) {
            QStringList texts;
            texts.reserve(count);
            for (int row = edit.row; row < edit.row + count; ++row)
                texts.append(entryLine(m_folder->entryAt(row), m_state.hideExtension));
            m_sheet->insertLines(edit.row, texts);
            lines += count;
        } else if (!edit.inserted) {
            const int low = edit.row - count + 1;
            const int high = std::min(edit.row, lines - 1);
            if (low <= high) {
                m_sheet->removeLines(low, high - low + 1);
                lines -= high - low + 1;
            }
        }
        first = end;
    }
    lines = fitSheetToList(lines);
    rememberRowEdits(*edits, lines);
    markUntouchedSheet(lines);
    showSheetFill(linesBefore, entriesBefore);
    return true;
}

int MainWindow::fitSheetToList(int lines)
{
    // The sheet again holds the lines of as many first entries as fit whole,
    // a batch of them at a time, so that a folder that grows fast never
    // holds the window up.
    const int entries = m_folder->entryCount();
    SheetRoom room(m_sheet->charCount());
    int kept = lines;
    while (kept > 0 && room.isOverfull())
        room.give(m_sheet->lineAt(--kept).size());
    m_sheet->removeLines(kept, lines - kept);
    lines = kept;

    QStringList texts;
    for (int row = lines; row < entries && texts.size() < kLinesPerFill; ++row) {
        QString line = entryLine(m_folder->entryAt(row), m_state.hideExtension);
        if (!room.take(line.size()))
            break;
        texts.append(std::move(line));
    }
    m_sheet->insertLines(lines, texts);
    lines += static_cast<int>(texts.size());
    if (texts.size() == kLinesPerFill && lines < entries)
        m_sheetFillTimer->start();
    return lines;
}

void MainWindow::continueSheetFill()
{
    // Only an untouched sheet that still faces the list grows: typed lines,
    // a pass or the rules end the filling, and the sheet keeps the lines it
    // has (the status line says which names it holds).
    const int linesBefore = m_sheet->lineCount();
    const int entriesBefore = m_folder->entryCount();
    if (m_passRunning || m_state.autoReplace || m_sheet->document()->isModified() || !marksFaceList() ||
        linesBefore >= entriesBefore)
        return;
    const MarksPause decideOnceAfter(m_sheet->marks());
    const int lines = fitSheetToList(linesBefore);
    if (lines == linesBefore)
        return;
    rememberRowEdits({}, lines);
    markUntouchedSheet(lines);
    showSheetFill(linesBefore, entriesBefore);
}

void MainWindow::markUntouchedSheet(int lines)
{
    // Every line is its entry's own: none needs reading.
    const std::vector<int> noneTyped;
    setMarksFolder(listedEntries(*m_folder), lines, &noneTyped);
}

void MainWindow::showSheetFill(int linesBefore, int entriesBefore)
{
    // The notice of names left out follows the sheet, where the status line
    // shows it or nothing of its own.
    const QString &passing = m_status->passingText();
    if (!m_status->showsOnlyPassingText() ||
        (!passing.isEmpty() && passing != partialSheetText(linesBefore, entriesBefore)))
        return;
    const int lines = m_sheet->lineCount();
    const int entries = m_folder->entryCount();
    m_status->show(lines < entries ? partialSheetText(lines, entries) : QString());
}

void MainWindow::toggleHideExtension()
{
    if (!mayReloadSheet())
        return;
    m_state.hideExtension = !m_state.hideExtension;
    syncToggleButtons();
    loadNames(false);
}

void MainWindow::onListScrolled(int deltaY)
{
    applySheetScroll(followListScroll(m_state, deltaY));
}

void MainWindow::onSheetEntered()
{
    enterSheet(m_state);
}

void MainWindow::scrollSheetToLine(int line)
{
    m_status->show(QStringLiteral("scrollToline") + QString::number(line));
    putSheetAtLine(line);
}

void MainWindow::putSheetAtLine(int line)
{
    const QScopedValueRollback<bool> windowMovesSheet(m_sheetFollows, true);
    m_sheet->horizontalScrollBar()->setValue(0);
    m_sheet->verticalScrollBar()->setValue(qMax(line, 0));
}

void MainWindow::onSheetScrolled(int line)
{
    // The sheet leads: the list goes to the same row, and the scroll
    // machine follows that movement as it follows any other, which brings
    // the sheet's top line and the list's top row to the same number.
    // A hidden sheet (a window not yet shown) moves only for its caret, not
    // for a user.
    if (!m_sheetFollows && m_sheet->isVisible())
        m_fileList->scrollToRow(line);
}

void MainWindow::applySheetScroll(const EditorScroll &scroll)
{
    const QScopedValueRollback<bool> windowMovesSheet(m_sheetFollows, true);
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

void MainWindow::toggleAuto()
{
    if (!mayReloadSheet())
        return;
    m_state.autoReplace = !m_state.autoReplace;
    syncToggleButtons();
    loadNames(false);
}

void MainWindow::openSettings()
{
    if (m_autoReplaceDialog == nullptr || !mayReloadSheet())
        return;
    const QString selected = m_sheet->selectedCrlfText();
    if (!selected.isEmpty())
        m_autoReplaceDialog->appendReplaceLine(selected);
    m_autoReplaceDialog->setWordAdded(!selected.isEmpty());
    if (m_autoReplaceDialog->exec() != QDialog::Accepted)
        return;
    m_state.autoReplace = true;
    syncToggleButtons();
    loadNames(false);
}

void MainWindow::applyCase(CaseMode mode)
{
    m_tools->changeCase(mode, m_ignoreExtensionAction->isChecked());
}
