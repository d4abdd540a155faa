#pragma once

#include "core/MainWindowState.h"

#include <QMainWindow>

class ExplorerListview;
struct EditorScroll;
class QAction;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QToolButton;
class QTreeView;
class TForm2;
class TForm3;
class TReplaceDialog;

// The main window: toolbar, folder pane, file list, name sheet, status line.
// Line i of the sheet belongs to entry i of the file list.
class TForm1 final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // startFolder is where the file list begins; empty means the desktop
    // (or the home folder when there is none).
    explicit TForm1(const QString &startFolder = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    // The dialogs are created after the window and live as long as it does.
    void setDialogs(TForm2 *form2, TForm3 *form3);

    const MainWindowState &state() const { return m_state; }

    // Operations the commands share.
    void LoadNames(bool ResetScroll);
    void RenameFiles();
    void ScrollEditorToLine(int N);
    void ReplaceAllText(const QString &FindText, const QString &ReplaceText);
    void ApplyAutoReplace();
    void ApplyAutoCase();
    void ChangeCase(QPlainTextEdit *editor, bool ignoreExtension, int mode);
    // Numbers every line of the sheet as one edit; a run that cannot be
    // numbered whole throws QuilletError and leaves every line as it was.
    void NumberSheet(int start, bool before, const QString &name, bool pad);

    // Moves the folder tree, the path box and the file list to a folder.
    void browseTo(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar(QWidget *pnlTool);
    void buildShell(QWidget *pnlShell);
    void buildPopupMenu();
    void connectCommands();
    void syncToggleButtons();
    void followRootInTree(const QString &path);
    void onFolderChangedOutside();
    // Carries out what the scroll machine asks of the editor.
    void applyEditorScroll(const EditorScroll &scroll);
    // Line N at the editor's top (or its last possible top line), left edge in view.
    void putEditorAtLine(int N);

    // Commands and events.
    void FormCreate();
    void FormKeyDown(int key);
    bool VELEnumFolder(const class TNamespace &item) const;
    void VELRootChange();
    void VELScroll(int DeltaY);
    void RichEdit1Enter();
    void ReplaceDialog1Find();
    void ReplaceDialog1Replace();
    void btnVET1Click();
    void btnHiddenClick();
    void lblFilterChange();
    void btnAutoRepClick();
    void btnReplaceClick();
    void btnSettingsClick();
    void btnRenameClick();
    void Refresh1Click();
    void NumberedFilenames1Click();
    void CappitalizedCase1Click();
    void SentanceCase1Click();
    void UPPERCASE1Click();
    void lowercase1Click();
    void IgnoreExtClick();
    void HideExtension1Click();

    // Find and replace: creates ReplaceDialog1 and the window-wide Esc key.
    void createReplaceTools();

    MainWindowState m_state;
    // The folder changed outside while the sheet held unapplied edits: the
    // list still shows the entries the sheet was loaded for.
    bool m_listStale = false;

    TForm2 *m_form2 = nullptr;
    TForm3 *m_form3 = nullptr;
    TReplaceDialog *ReplaceDialog1 = nullptr;

    QToolButton *btnVET = nullptr;
    QToolButton *btnVET2 = nullptr;
    QToolButton *btnHidden = nullptr;
    QToolButton *btnHidden2 = nullptr;
    QLineEdit *lblFilter = nullptr;
    QToolButton *btnAutoRep = nullptr;
    QToolButton *btnAutoRep2 = nullptr;
    QToolButton *btnReplace = nullptr;
    QToolButton *btnSettings = nullptr;
    QToolButton *btnRename = nullptr;

    QWidget *pnlExplorer = nullptr;
    QComboBox *VEC = nullptr;
    QTreeView *VET = nullptr;
    QFileSystemModel *m_folderModel = nullptr;
    ExplorerListview *VEL = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    QMenu *PopupMenu1 = nullptr;
    QAction *Refresh1 = nullptr;
    QAction *NumberedFilenames1 = nullptr;
    QAction *CappitalizedCase1 = nullptr;
    QAction *SentanceCase1 = nullptr;
    QAction *UPPERCASE1 = nullptr;
    QAction *lowercase1 = nullptr;
    QAction *IgnoreExt = nullptr;
    QAction *HideExtension1 = nullptr;
};
