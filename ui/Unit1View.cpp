// The view toggles, the file filter and the scroll following of the main window.
#include "ui/Unit1.h"

#include "core/PassesFilter.h"
#include "core/ScrollSync.h"
#include "shell/ExplorerListview.h"
#include "shell/TNamespace.h"

#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>

bool TForm1::VELEnumFolder(const TNamespace &item) const
{
    return PassesFilter(item.IsFolder(), item.EditingName(), m_state.FilterText);
}

void TForm1::btnHiddenClick()
{
    m_state.ShowHidden = !m_state.ShowHidden;
    FileObjects objects = VEL->fileObjects();
    objects.hidden = m_state.ShowHidden;
    VEL->setFileObjects(objects);
    QDir::Filters treeFilter = m_folderModel->filter();
    treeFilter.setFlag(QDir::Hidden, m_state.ShowHidden);
    m_folderModel->setFilter(treeFilter);
    syncToggleButtons();
    // The list is read afresh and stands at its top; rootChanged reloads
    // the sheet with the scroll state started again.
    VEL->RereadFolder();
}

void TForm1::btnVET1Click()
{
    m_state.ShowFolders = !m_state.ShowFolders;
    pnlExplorer->setVisible(m_state.ShowFolders);
    syncToggleButtons();
}

void TForm1::lblFilterChange()
{
    m_state.FilterText = lblFilter->text();
    VEL->RereadFolder();
}

void TForm1::HideExtension1Click()
{
    m_state.HideExt = !m_state.HideExt;
    syncToggleButtons();
    LoadNames(false);
}

void TForm1::VELScroll(int DeltaY)
{
    applyEditorScroll(FollowListScroll(m_state, DeltaY));
}

void TForm1::RichEdit1Enter()
{
    EnterEditor(m_state);
}

void TForm1::ScrollEditorToLine(int N)
{
    StatusBar1->showMessage(QStringLiteral("scrollToline") + QString::number(N));
    putEditorAtLine(N);
}

void TForm1::putEditorAtLine(int N)
{
    RichEdit1->horizontalScrollBar()->setValue(0);
    RichEdit1->verticalScrollBar()->setValue(qMax(N, 0));
}

void TForm1::applyEditorScroll(const EditorScroll &scroll)
{
    if (scroll.putBack) {
        if (scroll.announce)
            ScrollEditorToLine(scroll.putBackLine);
        else
            putEditorAtLine(scroll.putBackLine);
    }
    // The editor goes to TopLine itself rather than by the lines moved: where
    // it could not follow the list all the way (a sheet shorter than the
    // list), it comes back in step as soon as the list returns, instead of
    // showing lines beside entries they do not belong to.
    if (scroll.lines != 0)
        RichEdit1->verticalScrollBar()->setValue(qMax(m_state.TopLine, 0));
}
