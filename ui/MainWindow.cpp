/*
 * Builds the window and joins its parts: folder pane, file list and name sheet around one
 * FolderModel, with toolbar, menu and shortcuts that pass the work on to command objects. A move
 * to another folder goes through browseTo(), which asks about unapplied edits and sets the model's
 * root; the model's rootChanged signal then brings the pane, the sheet and the undo offer along.
 * Failures that commands return or signal become error boxes here. The order in the constructor
 * matters, since later objects are given pointers to earlier ones and the first folder is set
 * before the panes are connected.
 */
#include "ui/MainWindow.h"

#include "core/RenamePlan.h"
#include "core/ScrollSync.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/RenameSession.h"
#include "ui/ColumnBlockEditor.h"
#include "ui/CommandTable.h"
#include "ui/DiscardEditsQuestion.h"
#include "ui/ErrorBox.h"
#include "ui/FileListView.h"
#include "ui/FindReplaceDialog.h"
#include "ui/FolderPane.h"
#include "ui/JournalCommands.h"
#include "ui/NameSheet.h"
#include "ui/RenameCommands.h"
#include "ui/RenameMarks.h"
#include "ui/RowFont.h"
#include "ui/SheetFollower.h"
#include "ui/SheetTools.h"
#include "ui/StatusLine.h"
#include "ui/ToolStrip.h"
#include "ui/UserSettings.h"
#include "ui/ViewCommands.h"
#include "ui/WindowKeys.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The desktop's path can be known while the folder does not exist, so both are tested. The empty
// test comes first because QDir takes an empty path as the current folder.
QString defaultStartFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

// Gives assistive tools such as screen readers a name and a description for a widget that has no
// visible caption.
void describe(QWidget *widget, const QString &name, const QString &description)
{
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

} // namespace

MainWindow::MainWindow(const QString &startFolder, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillet v 2.0"));
    // Made before the other parts because the follower, the rename commands and the view commands
    // are all handed these settings below.
    m_settings = new ViewSettings(userSettingsFile(), this);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *toolPanel = new ToolStrip(central);
    toolPanel->setObjectName(QStringLiteral("pnlTool"));
    describe(toolPanel, tr("Toolbar"), {});
    // The toolbar is built from this table, and the menu and the shortcuts add their rows to it
    // later, so it has to exist before all three.
    m_commandTable = new CommandTable(this);
    m_toolbar = WindowToolbar::build(toolPanel, *m_commandTable);
    auto *shellPanel = new QWidget(central);
    shellPanel->setObjectName(QStringLiteral("pnlShell"));
    // Creates the model, the session, the journal store, the list and the sheet. Together with
    // buildStatusBar() it must run before the command objects below, whose constructors take those
    // pointers.
    buildShell(shellPanel);
    column->addWidget(toolPanel);
    // With a stretch of 1 the shell takes all extra height, while the toolbar keeps its own.
    column->addWidget(shellPanel, 1);
    setCentralWidget(central);
    buildStatusBar();

    // Follower and tools need each other: the tools take the follower's flag when they are made,
    // so the follower gets the tools afterwards through setTools().
    m_follower = new SheetFollower(m_sheet, m_fileList, m_session, m_status, m_state, *m_settings, this);
    m_tools = new SheetTools(m_sheet, m_follower->sheetFollowsFlag(), this);
    m_follower->setTools(m_tools);
    m_commands = new RenameCommands(this, m_sheet, m_follower, m_session, m_status, *m_settings);
    m_view =
        new ViewCommands(this, *m_settings, m_toolbar.filter, m_folderPane, m_sheet, m_follower, m_session, m_status);
    m_journalCommands = new JournalCommands(this, m_journals.get(), m_session, m_commands, m_status);
    // Going through browseTo() means that a folder opened for a journal also asks about unapplied
    // edits. m_view is looked up when the step runs, not now.
    m_journalCommands->setWindowSteps([this](const QString &folder) { browseTo(folder); },
                                      [this] { return m_view->mayReloadSheet(); });
    bindToolbar();
    buildSheetMenu();
    buildShortcuts();
    // Comes after the three calls that fill the table, so that the checkable menu rows, such as
    // Hide Extension, are already in it.
    m_view->bindChecks(*m_commandTable);
    connect(m_view, &ViewCommands::refused, this, [this](const Failure &why) { showFailure(why); });

    // As the user left it, or at its first size.
    if (!restoreLayout(userSettings(), this, splitters()))
        placeOnScreen(this, QSize(800, 538));

    // The list stands at its start folder before the window's own start.
    const QString start = startFolder.isEmpty() ? defaultStartFolder() : startFolder;
    // rootChanged is not connected yet, so this move does not reach onRootChanged(). The pane, the
    // names and the session are therefore brought to the start folder by hand below, and a stopped
    // pass is left to checkAtStart(). A start folder that gives way to its parent leaves a notice,
    // shown at the end.
    const QString startNotice = m_folder->setRootFolderOrParent(start);
    m_folderPane->showFolder(m_folder->rootFolder());

    // From here on a change of root reloads the sheet by itself; connected any earlier, the start
    // folder would be loaded twice.
    connectPanes();
    // The view settings stand at their start (the kept ones as the user
    // left them) since they were made.
    loadNames(true);
    // Undo offers the start folder's last pass, read from its journal.
    m_session->showingFolder();
    if (!startNotice.isEmpty())
        m_status->putFirst(startNotice);
    // Once the window runs: passes that stopped before their end.
    QTimer::singleShot(0, this, [this] { m_journalCommands->checkAtStart(); });
}

// The journal store is a member and goes before the window's child objects are deleted. The
// session is such a child and holds a plain pointer to the store, so its destructor must not use
// it.
MainWindow::~MainWindow() = default;

// The dialogs are made by the caller. The view and the tools must get the same Auto Replace
// dialog, or they would work with different rule lists.
void MainWindow::setDialogs(AutoReplaceDialog *autoReplaceDialog, NumberingDialog *numberingDialog)
{
    m_view->setAutoReplaceDialog(autoReplaceDialog);
    m_tools->setDialogs(autoReplaceDialog, numberingDialog);
}

void MainWindow::buildShell(QWidget *shellPanel)
{
    auto *row = new QHBoxLayout(shellPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Splitters between the folder pane, the list and the sheet; the sheet
    // takes up changes of the window's width.
    auto *sheetSplitter = new QSplitter(Qt::Horizontal, shellPanel);
    // splitters() finds both splitters by their object names, so a name changed here must be
    // changed there too, or their sizes are no longer kept.
    sheetSplitter->setObjectName(QStringLiteral("splSheet"));
    // Otherwise a drag of the handle could shrink a pane to nothing.
    sheetSplitter->setChildrenCollapsible(false);
    // Tree and list share an inner splitter, so moving the sheet's handle resizes the two as one
    // block.
    auto *treeListPanel = new QSplitter(Qt::Horizontal, sheetSplitter);
    treeListPanel->setObjectName(QStringLiteral("pnlTreeList"));
    treeListPanel->setChildrenCollapsible(false);

    m_folderPane = new FolderPane(treeListPanel);
    // The model comes first: the session is built on it, and the list shows its entries.
    m_folder = new FolderModel(this);
    m_folder->setObjectName(QStringLiteral("folderModel"));
    m_session = new RenameSession(m_folder, this);
    m_session->setObjectName(QStringLiteral("renameSession"));
    m_journals = std::make_unique<JournalStore>(defaultJournalFolder());
    // Pruning comes before the session gets the store, so nothing has been read from a journal
    // that is about to go.
    m_journals->prune(QDateTime::currentMSecsSinceEpoch());
    m_session->setJournals(m_journals.get());
    m_fileList = new FileListView(treeListPanel);
    m_fileList->setObjectName(QStringLiteral("VEL"));
    m_fileList->setFolderModel(m_folder);
    m_fileList->setFont(fontForRows(font(), kRowHeight));
    describe(m_fileList, tr("Files"),
             tr("The entries of the folder; each line of the name sheet beside them is the new name of its entry"));
    treeListPanel->addWidget(m_folderPane);
    treeListPanel->addWidget(m_fileList);
    treeListPanel->setStretchFactor(0, 0);
    // When this splitter widens, the list takes the width and the tree keeps its own.
    treeListPanel->setStretchFactor(1, 1);
    treeListPanel->setSizes({200, 225});

    m_sheet = new NameSheet(sheetSplitter);
    m_sheet->setObjectName(QStringLiteral("RichEdit1"));
    // Lets eventFilter() see the sheet's focus events.
    m_sheet->installEventFilter(this);
    describe(m_sheet, tr("Name sheet"),
             tr("One new name per line, beside its entry in the file list; Rename ! applies them; "
                "Alt+Shift+arrows or Alt+drag select a block of columns, and so do Shift+arrows or a drag "
                "in Block Selection (Ctrl+Shift+B)"));
    sheetSplitter->addWidget(treeListPanel);
    sheetSplitter->addWidget(m_sheet);
    sheetSplitter->setStretchFactor(0, 0);
    sheetSplitter->setStretchFactor(1, 1);
    // 425 is the sum of the inner sizes, 200 for the tree and 225 for the list. With 367 for the
    // sheet that makes 792, close to the first window width of 800.
    sheetSplitter->setSizes({425, 367});

    row->addWidget(sheetSplitter);
}

void MainWindow::buildStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setMinimumHeight(19);
    bar->setSizeGripEnabled(false);
    describe(bar, tr("Status"), tr("What the last command did"));
    setStatusBar(bar);
    m_pendingLabel = new QLabel(bar);
    m_pendingLabel->setObjectName(QStringLiteral("lblPending"));
    // The field stands at the window's right edge: its text keeps clear of it.
    m_pendingLabel->setContentsMargins(0, 0, style()->pixelMetric(QStyle::PM_LayoutRightMargin), 0);
    describe(m_pendingLabel, tr("Pending renames"), tr("What Rename ! will do with the sheet"));
    // A permanent widget stays visible while the bar shows a temporary message; an ordinary one
    // would be hidden by it.
    bar->addPermanentWidget(m_pendingLabel);
    m_status = new StatusLine(bar, this);
}

void MainWindow::bindToolbar()
{
    CommandTable &table = *m_commandTable;
    table.bind(Command::FolderPane, [this] { m_view->toggleFolderPane(); });
    table.bind(Command::Hidden, [this] { m_view->toggleHidden(); });
    table.bind(Command::Companions, [this] { m_view->toggleCompanions(); });
    // The key is copied into each step, since the pair it comes from is gone by the time a button
    // is pressed.
    for (const auto &[id, key] : {std::pair{Command::SortName, SortKey::Name},
                                  {Command::SortModified, SortKey::Modified},
                                  {Command::SortSize, SortKey::Size},
                                  {Command::SortType, SortKey::Type},
                                  {Command::SortTaken, SortKey::Taken}})
        table.bind(id, [this, key] { m_view->sortBy(key); });
    table.bind(Command::SortDescending, [this] { m_view->toggleDescending(); });
    table.bind(Command::AutoReplace, [this] { m_view->toggleAuto(); });
    table.bind(Command::Replace, [this] { m_tools->openFindReplace(); });
    table.bind(Command::Settings, [this] { m_view->openSettings(); });
    table.bind(Command::Rename, [this] { renameFiles(); });
    table.bind(Command::UndoRename, [this] { undoRename(); });
    table.bind(Command::History, [this] { showHistory(); });
    // The action exists only in the table, so the rename commands are handed it from there.
    m_commands->setUndoAction(table.action(Command::UndoRename));
}

void MainWindow::buildSheetMenu()
{
    m_sheetMenu = new QMenu(this);
    m_sheetMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // The steps run when a row is chosen, not when the menu is built, so they see the settings and
    // the folder of that moment.
    m_commandTable->addMenuRows(m_sheetMenu,
                                {
                                    {.id = Command::Refresh,
                                     .objectName = "Refresh1",
                                     .caption = tr("Refresh"),
                                     .keys = {QKeySequence(Qt::Key_F5)},
                                     .run = [this] { m_view->refresh(); }},
                                    {.objectName = "N3"},
                                    {.id = Command::NumberFilenames,
                                     .objectName = "NumberedFilenames1",
                                     .caption = tr("Number Filenames"),
                                     .run = [this] { showFailure(m_tools->numberFilenames()); }},
                                    {.id = Command::FormatNames,
                                     .objectName = "FormatNames1",
                                     .caption = tr("Format Names…"),
                                     .run =
                                         [this] {
                                             // There are three outcomes: an error opens a box, a
                                             // note goes to the status line, and an empty note
                                             // shows nothing.
                                             const Result<QString> note =
                                                 m_tools->formatNames(*m_folder, m_settings->hideExtension());
                                             if (!note)
                                                 showFailure(failure(note.error()));
                                             else if (!note->isEmpty())
                                                 m_status->show(*note);
                                         }},
                                    {.objectName = "N2"},
                                    {.id = Command::CapitalizedCase,
                                     .objectName = "CappitalizedCase1",
                                     .caption = tr("Capitalized Case"),
                                     .run = [this] { applyCase(CaseMode::Capitalized); }},
                                    {.id = Command::SentenceCase,
                                     .objectName = "SentanceCase1",
                                     .caption = tr("Sentence case"),
                                     .run = [this] { applyCase(CaseMode::Sentence); }},
                                    {.id = Command::UpperCase,
                                     .objectName = "UPPERCASE1",
                                     .caption = tr("UPPER CASE"),
                                     .run = [this] { applyCase(CaseMode::Upper); }},
                                    {.id = Command::LowerCase,
                                     .objectName = "lowercase1",
                                     .caption = tr("lower case"),
                                     .run = [this] { applyCase(CaseMode::Lower); }},
                                    {.objectName = "N1"},
                                    // Read by the case tools when they run.
                                    {.id = Command::IgnoreExtension,
                                     .objectName = "IgnoreExt",
                                     .caption = tr("Ignore Extension"),
                                     .checkable = true},
                                    {.id = Command::HideExtension,
                                     .objectName = "HideExtension1",
                                     .caption = tr("Hide Extension"),
                                     .run = [this] { m_view->toggleHideExtension(); },
                                     .checkable = true},
                                    {.objectName = "N4"},
                                    {.id = Command::BlockSelection,
                                     .objectName = "BlockSelection1",
                                     .caption = tr("Block Selection"),
                                     .keys = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
                                     .run = [this] { m_sheet->columnBlock()->toggleBlockSelection(); },
                                     .checkable = true},
                                });
    // The block editor owns the mode; the check mark follows it.
    connect(m_sheet->columnBlock(), &ColumnBlockEditor::blockSelectionChanged,
            m_commandTable->action(Command::BlockSelection), &QAction::setChecked);
}

void MainWindow::buildShortcuts()
{
    // Backspace is bound to the file list because in the sheet it has to go on deleting
    // characters. The menu key is bound to the sheet because its position comes from the sheet's
    // caret.
    m_commandTable->addKeyRows({
        // F3 finds the next match of the dialog's text, also from the
        // dialog; with nothing to look for yet it opens the dialog.
        {.id = Command::FindNext,
         .objectName = "actFindNext",
         .keys = {QKeySequence(Qt::Key_F3)},
         .run = [this] { m_tools->findNextOrAsk(); }},
        {.id = Command::Quit,
         .objectName = "actQuit",
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_Q)},
         .run = [this] { close(); }},
        {.id = Command::ParentFolder,
         .objectName = "actParentFolder",
         .keys = {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::Key_Backspace)},
         .run = [this] { browseToParent(); },
         .keysScope = m_fileList},
        // The sheet's menu from the keyboard opens at the caret.
        {.id = Command::SheetMenu,
         .objectName = "actSheetMenu",
         .keys = {QKeySequence(Qt::SHIFT | Qt::Key_F10)},
         .run = [this] { m_sheetMenu->exec(m_sheet->viewport()->mapToGlobal(m_sheet->cursorRect().bottomLeft())); },
         .keysScope = m_sheet},
    });
    // A window's shortcut does not work in another window, and the dialog is one of its own, so
    // the same action is added to both.
    m_tools->findReplaceDialog()->addAction(m_commandTable->action(Command::FindNext));
    // Adds to the description that buildShell() set, so it must run after it.
    m_fileList->setAccessibleDescription(m_fileList->accessibleDescription() +
                                         tr("; Alt+Up or Backspace opens the parent folder"));
}

void MainWindow::connectPanes()
{
    // How the user learns that a command failed is decided here.
    connect(m_sheet, &NameSheet::editRefused, this, [this](const Failure &why) { showFailure(why, m_sheet); });
    connect(m_follower, &SheetFollower::rulesRefused, this, [this](const Failure &why) { showFailure(why); });
    // Failures of find and replace are shown over the dialog, where the user is working; a box
    // over the main window could end up away from it. A success passes through showFailure()
    // without a box.
    FindReplaceDialog *findDialog = m_tools->findReplaceDialog();
    connect(findDialog, &FindReplaceDialog::find, this,
            [this, findDialog] { showFailure(m_tools->findNext(), findDialog); });
    connect(findDialog, &FindReplaceDialog::replace, this,
            [this, findDialog] { showFailure(m_tools->replace(), findDialog); });
    connect(m_sheet, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_sheetMenu->exec(m_sheet->viewport()->mapToGlobal(at)); });
    // The list, the pane, the parent key and the journals all move by setting the model's root, so
    // this one connection serves them all. The pane is moved before the names are loaded.
    connect(m_folder, &FolderModel::rootChanged, this, [this](const QString &path) {
        m_folderPane->showFolder(path);
        onRootChanged();
    });
    // Changes made outside keep the same root, so they go to the follower and do not pass through
    // onRootChanged().
    connect(m_folder, &FolderModel::folderChangedOutside, m_follower, &SheetFollower::takeInOutsideChange);
    connect(m_session, &RenameSession::staleChanged, m_status, &StatusLine::setStale);
    connect(m_sheet->marks(), &RenameMarks::changed, this, [this] {
        // The signal brings no counts, so they are read from the plan as it stands now.
        const RenamePlan &plan = m_sheet->marks()->plan();
        m_pendingLabel->setText(pendingText(plan.renameCount(), plan.conflictCount(), plan.refusedCount()));
    });
    connect(m_fileList, &FileListView::folderOpened, this, &MainWindow::browseTo);
    // Only another folder moves: the path box reports Enter more than once.
    connect(m_folderPane, &FolderPane::folderChosen, this, [this](const QString &path) {
        // cleanPath() drops doubled and trailing slashes: "D:/a//b/" compares equal to "D:/a/b".
        if (QDir::cleanPath(path) != m_folder->rootFolder())
            browseTo(path);
    });
}

void MainWindow::loadNames(bool resetScroll)
{
    m_follower->loadNames(resetScroll);
}

void MainWindow::renameFiles()
{
    m_commands->renameFiles();
}

void MainWindow::undoRename()
{
    // mayReloadSheet() is tested last, so it is not called when there is no pass to undo or one is
    // still running. The answer is passed on instead of returning here, which leaves it to the
    // rename commands what to do with a no.
    m_commands->undoRename(m_session->lastPassSize() > 0 && !m_session->isBusy() && m_view->mayReloadSheet());
}

void MainWindow::showHistory()
{
    m_journalCommands->showHistory();
}

void MainWindow::setRenameProgressDelay(int milliseconds)
{
    m_commands->setProgressDelay(milliseconds);
}

const RenameReport &MainWindow::lastRenameReport() const
{
    return m_session->report();
}

void MainWindow::scrollSheetToLine(int line)
{
    m_follower->scrollSheetToLine(line);
}

// Opens a folder from the list, the pane, the parent key or a journal. It returns nothing: a
// caller that must know whether the move took place compares the model's root afterwards, as
// browseToParent() does.
void MainWindow::browseTo(const QString &path)
{
    // The folder stays: the tree and the path box go back to it. A click in
    // the tree selects the folder clicked once its press has been handled,
    // after this runs, so the tree goes back again when the click is over.
    const auto stayInFolder = [this] {
        m_folderPane->showFolder(m_folder->rootFolder());
        QTimer::singleShot(0, this, [this] { m_folderPane->showFolder(m_folder->rootFolder()); });
    };
    // The path is made absolute and cleaned first, so "D:/a/../b" counts as "D:/b". The question
    // comes second in the test and is not asked when the path is the folder already shown.
    if (QDir::cleanPath(QDir(path).absolutePath()) != m_folder->rootFolder() && !mayDropEdits()) {
        stayInFolder();
        return;
    }
    // An empty text means success, and then nothing is left to do here, because rootChanged has
    // the rest done. On failure the path box and the tree may already show the new path, so they
    // are put back.
    const QString error = m_folder->setRootFolder(path);
    if (!error.isEmpty()) {
        m_status->show(tr("Cannot open %1: %2").arg(path, error), false);
        stayInFolder();
    }
}

void MainWindow::browseToParent()
{
    QDir folder(m_folder->rootFolder());
    // Read before cdUp(), which changes the folder this name comes from. At a root cdUp() fails
    // and the command does nothing.
    const QString cameFrom = folder.dirName();
    if (!folder.cdUp())
        return;
    // The move may be refused by the user or fail. The root is compared afterwards, so that an
    // entry of the old folder is not selected by mistake.
    browseTo(folder.absolutePath());
    // The folder left behind becomes the list's current entry, as in file
    // managers, so that Enter goes back into it.
    if (m_folder->rootFolder() != folder.absolutePath())
        return;
    // An entry's number is also its row in the list. Going up from "D:/a/b" looks for the folder
    // "b" in "D:/a"; if it is not listed, the current entry is left alone.
    for (int entry = 0; entry < m_folder->entryCount(); ++entry) {
        const FolderEntry *item = m_folder->entryAt(entry);
        if (item->isFolder() && item->name() == cameFrom) {
            m_fileList->setCurrentIndex(m_fileList->model()->index(entry, 0));
            break;
        }
    }
}

// True when there is nothing to lose or the user agrees to lose it. It discards nothing itself:
// the edits go when the caller moves on, so a false answer must stop the caller before it changes
// anything.
bool MainWindow::mayDropEdits()
{
    // Typed lines that cannot be told apart from their entries are edits
    // not applied all the same.
    const int pending = m_follower->unappliedEdits();
    return pending == 0 || askToDiscardEdits(this, pending);
}

void MainWindow::onRootChanged()
{
    // Comes first so that Undo offers the new folder's last pass and no longer that of the folder
    // left behind.
    m_session->showingFolder();
    // A stale mark belonged to the old folder's names; those of the new one are read next.
    m_session->setStale(false);
    loadNames(true);
    m_view->showDatesTakenReading();
    // After the load, so that the question stands over the folder it is about.
    QTimer::singleShot(0, m_journalCommands, &JournalCommands::folderOpened);
}

void MainWindow::showFailure(const Failure &failed, QWidget *over)
{
    // The widget given becomes the box's parent, so the box opens over it; without one the main
    // window serves.
    showErrorBox(over != nullptr ? over : this, failed.reason);
}

// Lets callers hand over a command's result untested: a success does nothing, and an error is
// turned into a Failure for the other overload.
void MainWindow::showFailure(const Done &done, QWidget *over)
{
    if (!done)
        showFailure(failure(done.error()), over);
}

void MainWindow::applyCase(CaseMode mode)
{
    // The Ignore Extension row has no step of its own, so its check mark is read at each run and
    // passed on as a plain value.
    m_tools->changeCase(mode, m_commandTable->action(Command::IgnoreExtension)->isChecked());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Asked before anything is saved. Ignoring the event keeps the window open with its edits;
    // Ctrl+Q takes the same way, since it calls close().
    if (!mayDropEdits()) {
        event->ignore();
        return;
    }
    // The settings object writes out its values at the latest when it is destroyed at the end of
    // this function.
    QSettings settings = userSettings();
    rememberLayout(settings, this, splitters());
    event->accept();
}

QList<QSplitter *> MainWindow::splitters() const
{
    // Saving and restoring both use this list, so its order has to stay the same for each splitter
    // to get its own sizes back. A name that is not found gives a null pointer in the list.
    return {findChild<QSplitter *>(QStringLiteral("splSheet")), findChild<QSplitter *>(QStringLiteral("pnlTreeList"))};
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the editor is the focus moving into it; the window coming
    // back to the front or a closed popup menu leaves it where it was.
    if (watched == m_sheet && event->type() == QEvent::FocusIn) {
        // The cast is valid because the type was tested above. A click or Tab into the sheet
        // counts as entering it; coming back with Alt+Tab does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            enterSheet(m_state);
    }
    // The event is passed on in every case; returning true would keep the focus event from the
    // sheet itself.
    return QMainWindow::eventFilter(watched, event);
}
