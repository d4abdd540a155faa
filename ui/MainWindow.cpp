#include "ui/MainWindow.h"

#include "core/EntryLine.h"
#include "core/LineModel.h"
#include "core/RenameTarget.h"
#include "core/ScrollSync.h"
#include "shell/FileListView.h"
#include "shell/FolderEntry.h"
#include "ui/ErrorBox.h"
#include "ui/NameSheet.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr char kChangedOutsideNotice[] = "The folder has changed outside Quillet; Refresh to show it";

QString defaultStartFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

QToolButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QString &tip,
                        QStyle::StandardPixmap picture, int left, int width)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(tip);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setGeometry(left, 5, width, 36);
    return button;
}

QAction *makeAction(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

void makeSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

} // namespace

MainWindow::MainWindow(const QString &startFolder, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillet v 2.0"));
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *toolPanel = new QWidget(central);
    toolPanel->setObjectName(QStringLiteral("pnlTool"));
    toolPanel->setFixedHeight(47);
    buildToolbar(toolPanel);
    auto *shellPanel = new QWidget(central);
    shellPanel->setObjectName(QStringLiteral("pnlShell"));
    buildShell(shellPanel);
    column->addWidget(toolPanel);
    column->addWidget(shellPanel, 1);
    setCentralWidget(central);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setFixedHeight(19);
    m_statusBar->setSizeGripEnabled(false);
    setStatusBar(m_statusBar);

    buildSheetMenu();
    buildFindReplace();

    resize(800, 538);
    centreOnScreen(this);

    // The list stands at its start folder before the window's own start.
    const QString start = startFolder.isEmpty() ? defaultStartFolder() : startFolder;
    const QString startNotice = openFolderOrParent(start);
    followRootInTree(m_fileList->rootFolder());

    connectCommands();
    resetState();
    if (!startNotice.isEmpty())
        showNoticeFirst(startNotice);
}

MainWindow::~MainWindow() = default;

void MainWindow::setDialogs(AutoReplaceDialog *autoReplaceDialog, NumberingDialog *numberingDialog)
{
    m_autoReplaceDialog = autoReplaceDialog;
    m_numberingDialog = numberingDialog;
}

void MainWindow::buildToolbar(QWidget *toolPanel)
{
    m_folderPaneButton = makeButton(toolPanel, "btnVET", QStringLiteral("Folders"), QStringLiteral("Show / Hide folder tree"),
                        QStyle::SP_DirIcon, 4, 93);
    m_folderPaneButton->setCheckable(true);
    m_hiddenButton = makeButton(toolPanel, "btnHidden", QStringLiteral("Hidden    "),
                           QStringLiteral("Show / Hide hidden system files"), QStyle::SP_FileDialogDetailedView, 101, 100);
    m_hiddenButton->setCheckable(true);

    auto *filterPanel = new QWidget(toolPanel);
    filterPanel->setObjectName(QStringLiteral("pnlFilter"));
    filterPanel->setGeometry(215, 11, 201, 24);
    filterPanel->setToolTip(QStringLiteral("Only show files that contain this text"));
    auto *filterCaption = new QLabel(QStringLiteral("File Filter"), filterPanel);
    filterCaption->setGeometry(0, 0, 75, 24);
    m_filterEdit = new QLineEdit(filterPanel);
    m_filterEdit->setObjectName(QStringLiteral("lblFilter"));
    m_filterEdit->setToolTip(QStringLiteral("Only show files that contain this text"));
    m_filterEdit->setGeometry(79, 1, 122, 22);
    filterCaption->setBuddy(m_filterEdit);

    m_autoButton = makeButton(toolPanel, "btnAutoRep", QStringLiteral("Auto"), QStringLiteral("Auto Replace Mode  [ On / Off ]"),
                            QStyle::SP_BrowserReload, 429, 81);
    m_autoButton->setCheckable(true);
    m_replaceButton = makeButton(toolPanel, "btnReplace", QStringLiteral("Replace"), QStringLiteral("Find / Replace text"),
                            QStyle::SP_FileDialogContentsView, 510, 80);
    m_settingsButton = makeButton(toolPanel, "btnSettings", QStringLiteral("Settings"),
                             QStringLiteral("Set words that are automatically replaced"), QStyle::SP_FileDialogListView, 590, 92);
    m_renameButton = makeButton(toolPanel, "btnRename", QStringLiteral("Rename !"), QStringLiteral("Perform rename - Warning no undo !"),
                           QStyle::SP_DialogApplyButton, 689, 97);
}

void MainWindow::buildShell(QWidget *shellPanel)
{
    auto *row = new QHBoxLayout(shellPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *treeListPanel = new QWidget(shellPanel);
    treeListPanel->setObjectName(QStringLiteral("pnlTreeList"));
    treeListPanel->setFixedWidth(425);
    auto *treeList = new QHBoxLayout(treeListPanel);
    treeList->setContentsMargins(0, 0, 0, 0);
    treeList->setSpacing(0);

    m_folderPane = new QWidget(treeListPanel);
    m_folderPane->setObjectName(QStringLiteral("pnlExplorer"));
    m_folderPane->setFixedWidth(200);
    auto *explorer = new QVBoxLayout(m_folderPane);
    explorer->setContentsMargins(0, 0, 0, 0);
    explorer->setSpacing(0);
    m_pathBox = new QComboBox(m_folderPane);
    m_pathBox->setObjectName(QStringLiteral("VEC"));
    m_pathBox->setEditable(true);
    m_pathBox->setInsertPolicy(QComboBox::NoInsert);
    m_pathBox->setFrame(false);
    m_pathBox->setFixedHeight(22);
    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QDir::rootPath());
    m_folderTree = new QTreeView(m_folderPane);
    m_folderTree->setObjectName(QStringLiteral("VET"));
    m_folderTree->setModel(m_folderModel);
    m_folderTree->setRootIndex(m_folderModel->index(QDir::rootPath()));
    for (int column = 1; column < m_folderModel->columnCount(); ++column)
        m_folderTree->hideColumn(column);
    m_folderTree->setHeaderHidden(true);
    m_folderTree->setExpandsOnDoubleClick(true);
    explorer->addWidget(m_pathBox);
    explorer->addWidget(m_folderTree, 1);

    m_fileList = new FileListView(treeListPanel);
    m_fileList->setObjectName(QStringLiteral("VEL"));
    treeList->addWidget(m_folderPane);
    treeList->addWidget(m_fileList, 1);

    m_sheet = new NameSheet(shellPanel);
    m_sheet->setObjectName(QStringLiteral("RichEdit1"));
    m_sheet->installEventFilter(this);

    row->addWidget(treeListPanel);
    row->addWidget(m_sheet, 1);
}

void MainWindow::buildSheetMenu()
{
    m_sheetMenu = new QMenu(this);
    m_sheetMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_refreshAction = makeAction(m_sheetMenu, "Refresh1", QStringLiteral("Refresh"));
    makeSeparator(m_sheetMenu, "N3");
    m_numberAction = makeAction(m_sheetMenu, "NumberedFilenames1", QStringLiteral("Number Filenames"));
    makeSeparator(m_sheetMenu, "N2");
    m_capitalizedAction = makeAction(m_sheetMenu, "CappitalizedCase1", QStringLiteral("Capitalized Case"));
    m_sentenceAction = makeAction(m_sheetMenu, "SentanceCase1", QStringLiteral("Sentence case"));
    m_upperAction = makeAction(m_sheetMenu, "UPPERCASE1", QStringLiteral("UPPER CASE"));
    m_lowerAction = makeAction(m_sheetMenu, "lowercase1", QStringLiteral("lower case"));
    makeSeparator(m_sheetMenu, "N1");
    m_ignoreExtensionAction = makeAction(m_sheetMenu, "IgnoreExt", QStringLiteral("Ignore Extension"));
    m_ignoreExtensionAction->setCheckable(true);
    m_hideExtensionAction = makeAction(m_sheetMenu, "HideExtension1", QStringLiteral("Hide Extension"));
    m_hideExtensionAction->setCheckable(true);
    m_hideExtensionAction->setChecked(true);
}

void MainWindow::connectCommands()
{
    connect(m_folderPaneButton, &QToolButton::clicked, this, &MainWindow::toggleFolderPane);
    connect(m_hiddenButton, &QToolButton::clicked, this, &MainWindow::toggleHidden);
    connect(m_filterEdit, &QLineEdit::textChanged, this, &MainWindow::onFilterChanged);
    connect(m_autoButton, &QToolButton::clicked, this, &MainWindow::toggleAuto);
    connect(m_replaceButton, &QToolButton::clicked, this, &MainWindow::openFindReplace);
    connect(m_settingsButton, &QToolButton::clicked, this, &MainWindow::openSettings);
    connect(m_renameButton, &QToolButton::clicked, this, &MainWindow::renameFiles);
    connect(m_refreshAction, &QAction::triggered, this, &MainWindow::refresh);
    connect(m_numberAction, &QAction::triggered, this, &MainWindow::numberFilenames);
    connect(m_capitalizedAction, &QAction::triggered, this, [this] { applyCase(CaseMode::Capitalized); });
    connect(m_sentenceAction, &QAction::triggered, this, [this] { applyCase(CaseMode::Sentence); });
    connect(m_upperAction, &QAction::triggered, this, [this] { applyCase(CaseMode::Upper); });
    connect(m_lowerAction, &QAction::triggered, this, [this] { applyCase(CaseMode::Lower); });
    connect(m_hideExtensionAction, &QAction::triggered, this, &MainWindow::toggleHideExtension);

    connect(m_sheet, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_sheetMenu->exec(m_sheet->viewport()->mapToGlobal(at)); });
    connect(m_fileList, &FileListView::rootChanged, this, [this](const QString &path) {
        followRootInTree(path);
        onRootChanged();
    });
    connect(m_fileList, &FileListView::scrolled, this, &MainWindow::onListScrolled);
    connect(m_fileList, &FileListView::folderChangedOutside, this, &MainWindow::onFolderChangedOutside);
    m_fileList->setEntryFilter([this](const FolderEntry &item) { return acceptsEntry(item); });

    // The box reports Enter more than once (its line edit and the box
    // itself), and its own text after a failed move: only another folder moves.
    const auto browseToOther = [this](const QString &path) {
        if (QDir::cleanPath(path) != m_fileList->rootFolder())
            browseTo(path);
    };
    connect(m_pathBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this, browseToOther] { browseToOther(m_pathBox->currentText()); });
    connect(m_pathBox, &QComboBox::activated, this, [this, browseToOther](int index) { browseToOther(m_pathBox->itemText(index)); });
    connect(m_folderTree, &QTreeView::clicked, this, [this](const QModelIndex &index) { browseTo(m_folderModel->filePath(index)); });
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
    const QString error = m_fileList->setRootFolder(path);
    if (!error.isEmpty()) {
        m_statusBar->showMessage(QStringLiteral("Cannot open %1: %2").arg(path, error));
        m_pathBox->setEditText(m_fileList->rootFolder());
    }
}

QString MainWindow::openFolderOrParent(const QString &path)
{
    const QString asked = QDir::cleanPath(QDir(path).absolutePath());
    const QString error = m_fileList->setRootFolder(asked);
    if (error.isEmpty())
        return {};
    QString shown = asked;
    QString shownError = error;
    while (!shownError.isEmpty() && shown != QDir::rootPath()) {
        shown = QFileInfo(shown).path();
        shownError = m_fileList->setRootFolder(shown);
    }
    return QStringLiteral("Cannot open %1: %2; showing %3").arg(asked, error, m_fileList->rootFolder());
}

void MainWindow::showNoticeFirst(const QString &notice)
{
    const QString current = m_statusBar->currentMessage();
    m_statusBar->showMessage(current.isEmpty() ? notice : notice + QStringLiteral(" \u00b7 ") + current);
}

void MainWindow::followRootInTree(const QString &path)
{
    m_pathBox->setEditText(path);
    if (m_pathBox->findText(path) < 0)
        m_pathBox->insertItem(0, path);
    const QModelIndex index = m_folderModel->index(path);
    if (index.isValid()) {
        m_folderTree->setCurrentIndex(index);
        m_folderTree->scrollTo(index);
    }
}

void MainWindow::onRootChanged()
{
    m_listStale = false;
    loadNames(true);
}

void MainWindow::loadNames(bool resetScroll)
{
    const ErrorBoxHold holdErrorBoxes;
    m_statusBar->clearMessage();

    const int entries = m_fileList->entryCount();
    QStringList lines;
    lines.reserve(entries);
    for (int entry = 0; entry < entries; ++entry)
        lines.append(entryLine(m_fileList->entryAt(entry), m_state.hideExtension));
    // A line is never cut: names that do not fit whole are left out, and
    // their entries take no part in a rename pass.
    const qsizetype fitting = linesThatFit(lines);
    lines.resize(fitting);
    m_sheet->loadLines(lines);

    if (m_state.autoReplace)
        applyAutoReplace();

    // The editor ends in step with the list. A reset in auto mode puts it
    // back at line 0, where the list stands, since the rule pass may have
    // moved it.
    applySheetScroll(endReload(m_state, resetScroll));
    if (fitting < entries) {
        m_statusBar->showMessage(withStandingNotice(
            QStringLiteral("Only the first %1 of %2 names fit in the sheet; the others keep their names")
                .arg(fitting)
                .arg(entries)));
    } else if (m_statusBar->currentMessage().isEmpty()) {
        m_statusBar->showMessage(withStandingNotice({}));
    }
}

QString MainWindow::withStandingNotice(const QString &text) const
{
    // What stays true of the list outlasts the texts that come and go.
    QString notice;
    if (m_listStale)
        notice = QLatin1String(kChangedOutsideNotice);
    else if (isReadOnlyFolder(m_fileList->rootFolder()))
        notice = renameBlockReason(RenameBlock::ReadOnlyFolder);
    if (notice.isEmpty() || text.isEmpty())
        return text + notice;
    return text + QStringLiteral(" \u00b7 ") + notice;
}

void MainWindow::renameFiles()
{
    m_statusBar->clearMessage();
    m_renameReport = RenameReport();
    const SheetSnapshot sheet(m_sheet);
    const int pairs = std::min(m_fileList->entryCount(), sheet.count());
    for (int entry = 0; entry < pairs; ++entry) {
        const QStringView text = sheet.at(entry);
        const FolderEntry *item = m_fileList->entryAt(entry);
        if (item == nullptr)
            continue;
        if (lineKeepsName(text, item->isFolder(), m_state.hideExtension, item->editingName()))
            continue;
        // Text typed into the empty line of an entry that cannot be renamed
        // asks for a name too, and is told why it cannot have it.
        if (!item->isRenamable()) {
            if (!text.isEmpty())
                m_renameReport.addFailure(entry, renameBlockReason(item->renameBlock()));
            continue;
        }
        const bool hideExtension = !item->isFolder() && m_state.hideExtension;
        const QString target = renameTarget(text.toString(), item->isFolder(), m_state.hideExtension,
                                            hideExtension ? item->nameExtension() : QString());
        const QString nameBefore = item->name();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const RenameOutcome outcome = m_fileList->renameEntry(entry, target);
        QApplication::restoreOverrideCursor();
        m_fileList->refreshEntry(entry);
        addToReport(m_renameReport, entry, nameBefore, outcome);
    }
    m_statusBar->showMessage(m_renameReport.statusText());
}

void MainWindow::onFolderChangedOutside()
{
    // An untouched sheet simply follows the folder. Unapplied edits are
    // kept: the list goes on showing the entries the lines were loaded for,
    // so each line still renames the very entry it faces.
    if (!m_sheet->document()->isModified()) {
        const QString error = m_fileList->rereadFolder();
        if (!error.isEmpty())
            m_statusBar->showMessage(QStringLiteral("The folder can no longer be read: %1").arg(error));
        return;
    }
    m_listStale = true;
    m_statusBar->showMessage(QLatin1String(kChangedOutsideNotice));
}

void MainWindow::refresh()
{
    // A folder that has gone (or can no longer be read) gives way to its
    // nearest parent that can.
    if (!canOpenFolder(m_fileList->rootFolder())) {
        showNoticeFirst(openFolderOrParent(m_fileList->rootFolder()));
        return;
    }
    if (m_listStale)
        m_fileList->rereadFolder();
    else
        loadNames(false);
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
