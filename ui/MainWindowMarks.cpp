// What each line of the sheet will do: the marks beside it, the pending
// count in the status bar, and the question before a pass over a sheet
// whose line count changed.
#include "ui/MainWindow.h"

#include "core/RenamePlan.h"
#include "shell/FileListView.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"
#include "ui/RenameSession.h"
#include "ui/StatusLine.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace {

// QT_TRANSLATE_NOOP only marks the text for translators; marksFollowSheet translates it with tr()
// when it is shown. The context named here has to stay the class name, or tr() finds no
// translation.
constexpr const char *kMarksBroughtUpToDate =
    QT_TRANSLATE_NOOP("MainWindow",
                      "The marks beside the sheet were out of date and now show what each line will do; "
                      "check them and press Rename ! again");

} // namespace

void MainWindow::updateMarksFolder(int loadedLineCount)
{
    setMarksFolder(listedEntries(*m_folder), loadedLineCount);
}

void MainWindow::setMarksFolder(ListedEntries entries, int loadedLineCount, const std::vector<int> *linesNotAsLoaded)
{
    m_sheet->marks()->setFolder(std::move(entries), m_folder->unlistedNames(), m_state.hideExtension, loadedLineCount,
                                linesNotAsLoaded);
    // Stamps the marks with the generation of the rows they were made from, which marksFaceList
    // later compares with the folder's current one.
    m_marksGeneration = m_folder->rowsGeneration();
}

bool MainWindow::marksFaceList() const
{
    // Both must hold: the rows are still of the generation the marks were set for, and the plan
    // has one entry for each entry in the folder.
    return m_marksGeneration == m_folder->rowsGeneration() &&
        m_sheet->marks()->plan().entryCount() == m_folder->entryCount();
}

// False means the marks were stale, even though they have been decided anew by then: the user is
// to look at them before asking for the rename again.
bool MainWindow::marksFollowSheet()
{
    // The pass goes by the plan; the plan must stand for the very text the
    // sheet holds now, whatever edit brought it there.
    RenameMarks *marks = m_sheet->marks();
    if (marks->decidedFromWholeSheet())
        return true;
    const SheetSnapshot lines(m_sheet);
    // A negative answer means that no line differs; 0 is already a difference, in the first line.
    if (marks->plan().firstLineDecidedOtherwise(lines.count(), [&lines](int line) { return lines.at(line); }) < 0)
        return true;
    marks->decideAll();
    m_status->show(tr(kMarksBroughtUpToDate));
    return false;
}

void MainWindow::showPending()
{
    const RenamePlan &plan = m_sheet->marks()->plan();
    m_pendingLabel->setText(pendingText(plan.renameCount(), plan.conflictCount(), plan.refusedCount()));
}

bool MainWindow::confirmLineCount()
{
    const int lines = m_sheet->lineCount();
    const int loaded = m_sheet->marks()->loadedLineCount();
    // Only the counts are compared, not the text: 4 lines for 3 loaded entries ask, 3 for 3 do
    // not.
    if (lines == loaded)
        return true;
    const QString text = tr("The sheet has %1 %2 for %3 %4: below an added or removed line, "
                            "every line stands beside another entry.")
                             .arg(lines)
                             .arg(lines == 1 ? tr("line") : tr("lines"))
                             .arg(loaded)
                             .arg(loaded == 1 ? tr("entry") : tr("entries"));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillet"), text, QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("LineCountQuestion"));
    QPushButton *anyway = box.addButton(tr("Rename Anyway"), QMessageBox::AcceptRole);
    anyway->setObjectName(QStringLiteral("btnRenameAnyway"));
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter and Esc both land on Cancel, so going ahead takes a deliberate choice.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Compared while the box still lives, since it owns its buttons; whatever else closed it
    // counts as no.
    return box.clickedButton() == anyway;
}
