// The view toggles, the file filter and the scroll following of the main window.
#include "ui/MainWindow.h"

#include "core/EntryLine.h"
#include "core/LineModel.h"
#include "core/PassesFilter.h"
#include "core/ScrollSync.h"
#include "shell/FileListView.h"
#include "shell/FolderEntry.h"
#include "ui/BusyCursor.h"

#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"
#include <QFileSystemModel>
#include <QLineEdit>

#include <QDir>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>

void MainWindow::passFilterToList()
{
    // The list also filters off the GUI thread: the filter holds its text.
    m_fileList->setEntryFilter([text = m_state.filterText](const FolderEntry &item) {
        return passesFilter(item.isFolder(), item.editingName(), text);
    });
}

void MainWindow::toggleHidden()
{
    if (!mayReloadSheet())
        return;
    m_state.showHidden = !m_state.showHidden;
    ListingKinds objects = m_fileList->listingKinds();
    objects.hidden = m_state.showHidden;
    m_fileList->setListingKinds(objects);
    QDir::Filters treeFilter = m_folderModel->filter();
    treeFilter.setFlag(QDir::Hidden, m_state.showHidden);
    m_folderModel->setFilter(treeFilter);
    syncToggleButtons();
    // The list is read afresh and stands at its top; rootChanged reloads
    // the sheet with the scroll state started again.
    // A large folder takes a visible moment; on a small one the cursor is
    // back before it is drawn.
    const BusyCursor busy;
    m_fileList->rereadFolder();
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
    m_fileList->filterAgain();
}

bool MainWindow::followOutsideChange()
{
    // Line by line only where the sheet holds the plain lines of the first
    // entries: the rules of auto mode work on the whole sheet.
    const int linesBefore = m_sheet->lineCount();
    const int entriesBefore = m_fileList->entryCount();
    if (m_state.autoReplace || linesBefore > entriesBefore)
        return false;
    const auto edits = m_fileList->takeInOutsideChange();
    if (!edits)
        return false;
    // The marks are decided once, for the new rows, when the lines are in.
    RenameMarks *marks = m_sheet->marks();
    marks->pause();
    // Every insertion stands after the ones before it, so each entry is
    // already at its final row.
    int lines = linesBefore;
    for (const FileListView::RowEdit &edit : *edits) {
        if (edit.row >= lines)
            continue;
        if (edit.inserted) {
            m_sheet->insertLine(edit.row, entryLine(m_fileList->entryAt(edit.row), m_state.hideExtension));
            ++lines;
        } else {
            m_sheet->removeLine(edit.row);
            --lines;
        }
    }

    // The sheet again holds the lines of as many first entries as fit whole.
    const int entries = m_fileList->entryCount();
    qsizetype size = m_sheet->document()->characterCount() - 1 + lines;
    while (lines > 0 && size > kSheetCharLimit) {
        size -= m_sheet->lineAt(lines - 1).size() + 2;
        m_sheet->removeLine(--lines);
    }
    for (; lines < entries; ++lines) {
        const QString line = entryLine(m_fileList->entryAt(lines), m_state.hideExtension);
        if (size + line.size() + 2 > kSheetCharLimit)
            break;
        m_sheet->insertLine(lines, line);
        size += line.size() + 2;
    }
    if (m_statusBar->currentMessage() == withStandingNotice(partialSheetText(linesBefore, entriesBefore)))
        m_statusBar->showMessage(withStandingNotice(lines < entries ? partialSheetText(lines, entries) : QString()));
    rememberRowEdits(*edits, lines);
    updateMarksFolder(lines);
    marks->resume();
    return true;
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
    m_statusBar->showMessage(withStandingNotice(QStringLiteral("scrollToline") + QString::number(line)));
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
