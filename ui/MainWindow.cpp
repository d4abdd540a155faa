#include "ui/MainWindow.h"

#include "core/EntryLine.h"
#include "core/LineModel.h"
#include "core/RenamePlan.h"
#include "core/RenameTarget.h"
#include "core/ScrollSync.h"
#include "shell/FileListView.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "ui/BusyCursor.h"
#include "ui/CommandTable.h"
#include "ui/ErrorBox.h"
#include "ui/FocusHighlight.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"
#include "ui/RenameProgress.h"
#include "ui/RenameSession.h"
#include "ui/RowFont.h"
#include "ui/SheetTools.h"
#include "ui/StatusLine.h"
#include "ui/ToolStrip.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString defaultStartFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

// Rows of one fixed height, whatever the font.
class FixedRowDelegate final : public QStyledItemDelegate
{
public:
    FixedRowDelegate(int height, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_height(height)
    { }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

constexpr int kTreeRowHeight = 17;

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

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *toolPanel = new ToolStrip(central);
    toolPanel->setObjectName(QStringLiteral("pnlTool"));
    describe(toolPanel, tr("Toolbar"), {});
    buildToolbar(toolPanel);
    auto *shellPanel = new QWidget(central);
    shellPanel->setObjectName(QStringLiteral("pnlShell"));
    buildShell(shellPanel);
    column->addWidget(toolPanel);
    column->addWidget(shellPanel, 1);
    setCentralWidget(central);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setMinimumHeight(19);
    m_statusBar->setSizeGripEnabled(false);
    describe(m_statusBar, tr("Status"), tr("What the last command did"));
    setStatusBar(m_statusBar);
    m_pendingLabel = new QLabel(m_statusBar);
    m_pendingLabel->setObjectName(QStringLiteral("lblPending"));
    // The field stands at the window's right edge: its text keeps clear of it.
    m_pendingLabel->setContentsMargins(0, 0, style()->pixelMetric(QStyle::PM_LayoutRightMargin), 0);
    describe(m_pendingLabel, tr("Pending renames"), tr("What Rename ! will do with the sheet"));
    m_statusBar->addPermanentWidget(m_pendingLabel);
    m_status = new StatusLine(m_statusBar, this);

    buildSheetMenu();
    buildTools();
    buildShortcuts();
    buildUndoRename();

    placeOnScreen(this, QSize(800, 538));

    // The list stands at its start folder before the window's own start.
    const QString start = startFolder.isEmpty() ? defaultStartFolder() : startFolder;
    const QString startNotice = openFolderOrParent(start);
    followRootInTree(m_folder->rootFolder());

    connectCommands();
    resetState();
    if (!startNotice.isEmpty())
        m_status->putFirst(startNotice);
}

MainWindow::~MainWindow() = default;

void MainWindow::setDialogs(AutoReplaceDialog *autoReplaceDialog, NumberingDialog *numberingDialog)
{
    m_autoReplaceDialog = autoReplaceDialog;
    m_numberingDialog = numberingDialog;
    m_tools->setDialogs(autoReplaceDialog, numberingDialog);
}

void MainWindow::buildToolbar(ToolStrip *toolPanel)
{
    addToolbarRows(toolPanel,
                   {
                       {"btnVET",
                        tr("Folders"),
                        tr("Show / Hide folder tree"),
                        [this] { toggleFolderPane(); },
                        {},
                        QStyle::SP_DirIcon,
                        true},
                       {"btnHidden",
                        tr("Hidden    "),
                        tr("Show / Hide hidden system files"),
                        [this] { toggleHidden(); },
                        {},
                        QStyle::SP_FileDialogDetailedView,
                        true},
                   });

    auto *filterPanel = new QWidget(toolPanel);
    filterPanel->setObjectName(QStringLiteral("pnlFilter"));
    const QString filterTip = tr("Only show files that contain this text\n"
                                 "With * or ? the text is a pattern for the whole name: "
                                 "* stands for any characters, ? for one (*.jpg)");
    filterPanel->setToolTip(filterTip);
    auto *filterRow = new QHBoxLayout(filterPanel);
    filterRow->setContentsMargins(8, 0, 8, 0);
    auto *filterCaption = new QLabel(tr("File Filter"), filterPanel);
    m_filterEdit = new QLineEdit(filterPanel);
    m_filterEdit->setObjectName(QStringLiteral("lblFilter"));
    m_filterEdit->setToolTip(filterTip);
    m_filterEdit->setMinimumWidth(60);
    m_filterEdit->setMaximumWidth(122);
    m_filterEdit->setClearButtonEnabled(true);
    describe(m_filterEdit, tr("File Filter"), filterTip);
    filterCaption->setBuddy(m_filterEdit);
    filterRow->addWidget(filterCaption);
    filterRow->addWidget(m_filterEdit, 1);
    toolPanel->addWidget(filterPanel);

    addToolbarRows(toolPanel,
                   {
                       {"btnAutoRep",
                        tr("Auto"),
                        tr("Auto Replace Mode  [ On / Off ]"),
                        [this] { toggleAuto(); },
                        {},
                        QStyle::SP_BrowserReload,
                        true},
                       {"btnReplace",
                        tr("Replace"),
                        tr("Find / Replace text"),
                        [this] { m_tools->openFindReplace(); },
                        {},
                        QStyle::SP_FileDialogContentsView},
                       {"btnSettings",
                        tr("Settings"),
                        tr("Set words that are automatically replaced"),
                        [this] { openSettings(); },
                        {},
                        QStyle::SP_FileDialogListView},
                       {"btnRename",
                        tr("Rename !"),
                        tr("Rename every entry whose line asks for another name; Undo renames them back"),
                        [this] { renameFiles(); },
                        {},
                        QStyle::SP_DialogApplyButton},
                       // Its action, with its keys and its tooltip, comes with Undo's history.
                       {"btnUndoRename", tr("Undo"), {}, {}, {}, QStyle::SP_ArrowBack},
                   });
    const auto button = [toolPanel](const char *name) {
        return toolPanel->findChild<QToolButton *>(QLatin1String(name));
    };
    m_folderPaneButton = button("btnVET");
    m_hiddenButton = button("btnHidden");
    m_autoButton = button("btnAutoRep");
    m_replaceButton = button("btnReplace");
    m_settingsButton = button("btnSettings");
    m_renameButton = button("btnRename");
    m_undoRenameButton = button("btnUndoRename");
}

void MainWindow::buildShell(QWidget *shellPanel)
{
    auto *row = new QHBoxLayout(shellPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Splitters between the folder pane, the list and the sheet; the sheet
    // takes up changes of the window's width.
    auto *sheetSplitter = new QSplitter(Qt::Horizontal, shellPanel);
    sheetSplitter->setObjectName(QStringLiteral("splSheet"));
    sheetSplitter->setChildrenCollapsible(false);
    auto *treeListPanel = new QSplitter(Qt::Horizontal, sheetSplitter);
    treeListPanel->setObjectName(QStringLiteral("pnlTreeList"));
    treeListPanel->setChildrenCollapsible(false);

    m_folderPane = new QWidget(treeListPanel);
    m_folderPane->setObjectName(QStringLiteral("pnlExplorer"));
    auto *explorer = new QVBoxLayout(m_folderPane);
    explorer->setContentsMargins(0, 0, 0, 0);
    explorer->setSpacing(0);
    m_pathBox = new QComboBox(m_folderPane);
    m_pathBox->setObjectName(QStringLiteral("VEC"));
    m_pathBox->setEditable(true);
    m_pathBox->setInsertPolicy(QComboBox::NoInsert);
    m_pathBox->setFrame(false);
    m_pathBox->setMinimumHeight(22);
    // The box suggests folders from its history in a list and never adds
    // to what was typed by itself: Enter opens the folder typed.
    m_pathBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_pathBox->completer()->setCaseSensitivity(Qt::CaseSensitive);
    for (QWidget *box : std::initializer_list<QWidget *>{m_pathBox, m_pathBox->lineEdit()})
        describe(box, tr("Folder path"), tr("Type a folder's path and press Enter to open it"));
    m_treeModel = new QFileSystemModel(this);
    m_treeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_treeModel->setRootPath(QDir::rootPath());
    // Connected before the tree's own handlers, which move its current
    // folder off removed rows.
    connect(m_treeModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_folderRowsRemoving = true; });
    connect(m_treeModel, &QAbstractItemModel::rowsRemoved, this, [this] { m_folderRowsRemoving = false; });
    m_folderTree = new QTreeView(m_folderPane);
    m_folderTree->setObjectName(QStringLiteral("VET"));
    m_folderTree->setModel(m_treeModel);
    m_folderTree->setRootIndex(m_treeModel->index(QDir::rootPath()));
    for (int column = 1; column < m_treeModel->columnCount(); ++column)
        m_folderTree->hideColumn(column);
    m_folderTree->setHeaderHidden(true);
    m_folderTree->setExpandsOnDoubleClick(true);
    m_folderTree->setUniformRowHeights(true);
    m_folderTree->setItemDelegate(new FixedRowDelegate(kTreeRowHeight, m_folderTree));
    m_folderTree->setFont(fontForRows(font(), kTreeRowHeight));
    new FocusHighlight(m_folderTree);
    describe(m_folderTree, tr("Folders"), tr("The folder chosen here is shown in the file list"));
    explorer->addWidget(m_pathBox);
    explorer->addWidget(m_folderTree, 1);

    m_folder = new FolderModel(this);
    m_folder->setObjectName(QStringLiteral("folderModel"));
    m_session = new RenameSession(m_folder, this);
    m_fileList = new FileListView(treeListPanel);
    m_fileList->setObjectName(QStringLiteral("VEL"));
    m_fileList->setFolderModel(m_folder);
    m_fileList->setFont(fontForRows(font(), kRowHeight));
    describe(m_fileList, tr("Files"),
             tr("The entries of the folder; each line of the name sheet beside them is the new name of its entry"));
    treeListPanel->addWidget(m_folderPane);
    treeListPanel->addWidget(m_fileList);
    treeListPanel->setStretchFactor(0, 0);
    treeListPanel->setStretchFactor(1, 1);
    treeListPanel->setSizes({200, 225});

    m_sheet = new NameSheet(sheetSplitter);
    m_sheet->setObjectName(QStringLiteral("RichEdit1"));
    m_sheet->installEventFilter(this);
    describe(m_sheet, tr("Name sheet"),
             tr("One new name per line, beside its entry in the file list; Rename ! applies them"));
    sheetSplitter->addWidget(treeListPanel);
    sheetSplitter->addWidget(m_sheet);
    sheetSplitter->setStretchFactor(0, 0);
    sheetSplitter->setStretchFactor(1, 1);
    sheetSplitter->setSizes({425, 367});

    row->addWidget(sheetSplitter);
}

void MainWindow::buildSheetMenu()
{
    m_sheetMenu = new QMenu(this);
    m_sheetMenu->setObjectName(QStringLiteral("PopupMenu1"));
    addMenuRows(m_sheetMenu, this,
                {
                    {"Refresh1", tr("Refresh"), {}, [this] { refresh(); }, {QKeySequence(Qt::Key_F5)}},
                    {"N3", {}},
                    {"NumberedFilenames1", tr("Number Filenames"), {}, [this] { m_tools->numberFilenames(); }},
                    {"FormatNames1",
                     tr("Format Names…"),
                     {},
                     [this] {
                         if (const std::optional<QString> note = m_tools->formatNames(*m_folder))
                             m_status->show(*note);
                     }},
                    {"N2", {}},
                    {"CappitalizedCase1", tr("Capitalized Case"), {}, [this] { applyCase(CaseMode::Capitalized); }},
                    {"SentanceCase1", tr("Sentence case"), {}, [this] { applyCase(CaseMode::Sentence); }},
                    {"UPPERCASE1", tr("UPPER CASE"), {}, [this] { applyCase(CaseMode::Upper); }},
                    {"lowercase1", tr("lower case"), {}, [this] { applyCase(CaseMode::Lower); }},
                    {"N1", {}},
                    // Read by the case tools when they run.
                    {"IgnoreExt", tr("Ignore Extension"), {}, {}, {}, QStyle::SP_CustomBase, true},
                    {"HideExtension1",
                     tr("Hide Extension"),
                     {},
                     [this] { toggleHideExtension(); },
                     {},
                     QStyle::SP_CustomBase,
                     true},
                });
    m_ignoreExtensionAction = m_sheetMenu->findChild<QAction *>(QStringLiteral("IgnoreExt"));
    m_hideExtensionAction = m_sheetMenu->findChild<QAction *>(QStringLiteral("HideExtension1"));
    m_hideExtensionAction->setChecked(true);
}

void MainWindow::connectCommands()
{
    connect(m_filterEdit, &QLineEdit::textChanged, this, &MainWindow::onFilterChanged);

    connect(m_sheet, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_sheetMenu->exec(m_sheet->viewport()->mapToGlobal(at)); });
    connect(m_folder, &FolderModel::rootChanged, this, [this](const QString &path) {
        followRootInTree(path);
        onRootChanged();
    });
    connect(m_fileList, &FileListView::scrolled, this, &MainWindow::onListScrolled);
    connect(m_sheet, &NameSheet::topLineChanged, this, &MainWindow::onSheetScrolled);
    connect(m_sheet->verticalScrollBar(), &QScrollBar::rangeChanged, m_fileList,
            [this](int, int last) { m_fileList->setScrollsAtLeastTo(last); });
    connect(m_sheet->marks(), &RenameMarks::changed, this, &MainWindow::showPending);
    connect(m_folder, &FolderModel::folderChangedOutside, this, &MainWindow::onFolderChangedOutside);
    // A timer a tick apart, not a posted call: the window's other timers
    // and input run between the batches.
    m_sheetFillTimer = new QTimer(this);
    m_sheetFillTimer->setSingleShot(true);
    m_sheetFillTimer->setInterval(10);
    connect(m_sheetFillTimer, &QTimer::timeout, this, &MainWindow::continueSheetFill);
    // A line may ask for a name that a hidden item now has.
    connect(m_folder, &FolderModel::unlistedNamesChanged, this,
            [this] { updateMarksFolder(m_sheet->marks()->loadedLineCount()); });
    connect(m_fileList, &FileListView::folderOpened, this, &MainWindow::browseTo);
    passFilterToList();

    // The box reports Enter more than once (its line edit and the box
    // itself), and its own text after a failed move: only another folder moves.
    const auto browseToOther = [this](const QString &path) {
        if (QDir::cleanPath(path) != m_folder->rootFolder())
            browseTo(path);
    };
    connect(m_pathBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this, browseToOther] { browseToOther(m_pathBox->currentText()); });
    connect(m_pathBox, &QComboBox::activated, this,
            [this, browseToOther](int index) { browseToOther(m_pathBox->itemText(index)); });
    // The tree browses when the user moves its current folder, by a click or
    // by the keyboard; following the list's folder changes nothing. A folder
    // removed from the disk moves the current folder too, and that is no
    // choice of the user's.
    connect(m_folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, browseToOther](const QModelIndex &index) {
                if (index.isValid() && !m_folderRowsRemoving)
                    browseToOther(m_treeModel->filePath(index));
            });
}

void MainWindow::resetState()
{
    m_state.showHidden = false;
    m_state.showFolders = true;
    m_state.filterText.clear();
    m_state.autoReplace = false;
    m_state.hideExtension = true;
    loadNames(true);
    syncToggleButtons();
}

void MainWindow::syncToggleButtons()
{
    m_folderPaneButton->setChecked(m_state.showFolders);
    m_hiddenButton->setChecked(m_state.showHidden);
    m_autoButton->setChecked(m_state.autoReplace);
    m_hideExtensionAction->setChecked(m_state.hideExtension);
}

void MainWindow::browseTo(const QString &path)
{
    // The folder stays: the tree and the path box go back to it. A click in
    // the tree selects the folder clicked once its press has been handled,
    // after this runs, so the tree goes back again when the click is over.
    const auto stayInFolder = [this] {
        followRootInTree(m_folder->rootFolder());
        QTimer::singleShot(0, this, [this] { followRootInTree(m_folder->rootFolder()); });
    };
    if (QDir::cleanPath(QDir(path).absolutePath()) != m_folder->rootFolder() && !mayDropEdits()) {
        stayInFolder();
        return;
    }
    const QString error = m_folder->setRootFolder(path);
    if (!error.isEmpty()) {
        m_status->show(tr("Cannot open %1: %2").arg(path, error), false);
        stayInFolder();
    }
}

QString MainWindow::openFolderOrParent(const QString &path)
{
    const QString asked = QDir::cleanPath(QDir(path).absolutePath());
    const QString error = m_folder->setRootFolder(asked);
    if (error.isEmpty())
        return {};
    QString shown = asked;
    QString shownError = error;
    while (!shownError.isEmpty() && shown != QDir::rootPath()) {
        shown = QFileInfo(shown).path();
        shownError = m_folder->setRootFolder(shown);
    }
    return tr("Cannot open %1: %2; showing %3").arg(asked, error, m_folder->rootFolder());
}

void MainWindow::followRootInTree(const QString &path)
{
    m_pathBox->setEditText(path);
    if (m_pathBox->findText(path) < 0)
        m_pathBox->insertItem(0, path);
    const QModelIndex index = m_treeModel->index(path);
    if (index.isValid()) {
        m_folderTree->setCurrentIndex(index);
        m_folderTree->scrollTo(index);
    }
}

void MainWindow::onRootChanged()
{
    m_session->showingFolder();
    m_status->setStale(false);
    loadNames(true);
}

void MainWindow::loadNames(bool resetScroll)
{
    const ErrorBoxHold holdErrorBoxes;
    m_status->setReadOnly(isReadOnlyFolder(m_folder->rootFolder()));
    m_status->clear();
    takeSheetEdits();
    const QScopedValueRollback<bool> windowMovesSheet(m_sheetFollows, true);
    const MarksPause decideOnceAfter(m_sheet->marks());

    const int entries = m_folder->entryCount();
    QStringList lines;
    // One set of entries for the kept edits and the marks.
    ListedEntries listed;
    readEntriesForLoad(lines, listed);
    // A line is never cut: names that do not fit whole are left out, and
    // their entries take no part in a rename pass.
    lines.resize(linesThatFit(lines));
    std::vector<int> notAsLoaded;
    const qsizetype fitting = showLoadedLines(std::move(lines), listed, notAsLoaded);

    // The editor ends in step with the list. A reset in auto mode puts it
    // back at line 0, where the list stands, since the rule pass may have
    // moved it.
    applySheetScroll(endReload(m_state, resetScroll));
    m_sheet->marks()->clearFailures();
    // Without rules the sheet holds each entry's own line but where a kept
    // edit stands: only those lines need reading.
    setMarksFolder(std::move(listed), static_cast<int>(fitting), m_state.autoReplace ? nullptr : &notAsLoaded);
    // What the load said of itself on the way (the line it scrolled to)
    // stands, with the notice after it.
    if (fitting < entries)
        m_status->show(partialSheetText(fitting, entries));
    else if (m_status->text().isEmpty())
        m_status->show({});
    if (m_editsLetGo > 0)
        m_status->show(lettingGoText(m_editsLetGo));
    if (const int heldBack = m_session->edits().heldBackCount(); heldBack > 0)
        m_status->show(
            tr("%1 edited names change an extension; they show again when extensions are shown").arg(heldBack));
}

const RenameReport &MainWindow::lastRenameReport() const
{
    return m_session->report();
}

void MainWindow::renameFiles()
{
    if (m_passRunning)
        return;
    // Nothing the event loop delivers meanwhile (the progress, a question)
    // changes the rows or the plan the pass works on: an outside change is
    // taken in after the pass.
    const QScopedValueRollback<bool> passing(m_passRunning, true);
    const FolderModel::ChangeHold holdList(m_folder);
    m_status->clear();
    // The very decisions the marks show: only lines marked to rename are tried.
    RenameMarks *marks = m_sheet->marks();
    if (!marksFaceList())
        updateMarksFolder(marks->loadedLineCount());
    if (!marksFollowSheet() || !confirmLineCount())
        return;
    std::vector<std::pair<int, QString>> newNames;
    {
        const BusyCursor busy;
        RenameProgress progress(this, std::min(m_folder->entryCount(), marks->plan().lineCount()),
                                m_renameProgressDelayMs);
        newNames = m_session->renamePass(marks->plan(), m_state.hideExtension,
                                         [&progress](int done) { return progress.carryOn(done); });
    }
    marks->setFailures(m_session->report().failures());
    // The list stays as stale as it was: the notice outlasts the count.
    m_status->showReport(m_session->report().statusText());
    // Only the renamed entries changed: the marks follow them alone.
    marks->entriesRenamed(newNames);
    m_marksGeneration = m_folder->rowsGeneration();
    showNamesOnEmptiedLines();
}

void MainWindow::showNamesOnEmptiedLines()
{
    // An emptied line asked for nothing; after the pass it shows the name
    // its entry kept, as one edit that one undo takes back. Where lines were
    // added or removed, an empty line may be an added one: left as it is.
    const RenamePlan &plan = m_sheet->marks()->plan();
    if (plan.lineCount() != m_sheet->marks()->loadedLineCount())
        return;
    const int lines = std::min(plan.lineCount(), m_folder->entryCount());
    QTextCursor cursor(m_sheet->document());
    bool editing = false;
    QTextBlock block = m_sheet->document()->begin();
    for (int line = 0; line < lines && block.isValid(); ++line, block = block.next()) {
        if (block.length() != 1 || plan.fate(line) != LineFate::Unchanged)
            continue;
        const FolderEntry *item = m_folder->entryAt(line);
        if (!item->isRenamable())
            continue;
        if (!editing) {
            cursor.beginEditBlock();
            editing = true;
        }
        cursor.setPosition(block.position());
        cursor.insertText(entryLine(item, m_state.hideExtension));
    }
    if (editing)
        cursor.endEditBlock();
}

void MainWindow::onFolderChangedOutside()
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
    m_status->setStale(true);
    if (report.isEmpty())
        m_status->show({});
    else
        m_status->showReport(report);
}

void MainWindow::refresh()
{
    // A folder that has gone (or can no longer be read) gives way to its
    // nearest parent that can.
    if (!canOpenFolder(m_folder->rootFolder())) {
        m_status->putFirst(openFolderOrParent(m_folder->rootFolder()));
        return;
    }
    // Refresh drops every edit; one undo brings the sheet's lines back
    // while the list holds the same entries.
    const QStringList before = m_sheet->lines();
    const ListedEntries rowsBefore = m_session->edits().rows();
    m_session->edits().clear();
    if (m_status->isStale())
        m_folder->rereadFolder();
    else
        loadNames(false);
    if (rowsBefore == m_session->edits().rows())
        m_sheet->makeReloadUndoable(before);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (mayDropEdits())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the editor is the focus moving into it; the window coming
    // back to the front or a closed popup menu leaves it where it was.
    if (watched == m_sheet && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            onSheetEntered();
    }
    return QMainWindow::eventFilter(watched, event);
}
