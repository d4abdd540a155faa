// The view toggles, the file filter and the scroll following of the main window.
#include "ui/MainWindow.h"

#include "core/PassesFilter.h"
#include "core/ScrollSync.h"
#include "shell/FileListView.h"
#include "shell/FolderEntry.h"
#include "ui/BusyCursor.h"

#include <QFileSystemModel>
#include <QLineEdit>
#include "ui/NameSheet.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>

bool MainWindow::acceptsEntry(const FolderEntry &item) const
{
    return passesFilter(item.isFolder(), item.editingName(), m_state.filterText);
}

void MainWindow::toggleHidden()
{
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
    m_state.filterText = m_filterEdit->text();
    // A large folder takes a visible moment; on a small one the cursor is
    // back before it is drawn.
    const BusyCursor busy;
    m_fileList->rereadFolder();
}

void MainWindow::toggleHideExtension()
{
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
    // A hidden sheet (a window not yet shown, a tool at work) moves only
    // for its caret, not for a user.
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
