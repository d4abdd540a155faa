/*
 * Builds the main window, in which a list of folder entries stands beside an editable sheet of
 * names, and renames each entry to the line next to it. Line n of the sheet belongs to entry n of
 * the list; loading, row heights and the rename pass all rest on that pairing. A change of folder
 * arrives through the list's rootChanged signal, which updates the path box and the tree and then
 * refills the sheet through LoadNames. m_state holds the options that loading and renaming read,
 * and m_listStale notes that the folder changed while the sheet had unapplied edits.
 */
#include "ui/Unit1.h"

#include "core/EntryLine.h"
#include "core/LineModel.h"
#include "core/RenameTarget.h"
#include "core/ScrollSync.h"
#include "shell/ExplorerListview.h"
#include "ui/ErrorBox.h"
#include "ui/SheetEditor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString defaultStartFolder()
{
    // The system can name a desktop folder that does not exist, so a non-empty path is not enough.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

// Places the button by hand, with no layout to keep neighbours apart, so the caller's left and
// width must leave room for the next control.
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

// The invisible partner of a toggle button, kept for its name only: the
// toggles here show their flags directly.
void makePartner(QWidget *parent, const char *name)
{
    auto *partner = new QToolButton(parent);
    partner->setObjectName(QLatin1String(name));
    partner->hide();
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

// The height of one sheet line in the font, as the editor lays it out.
int SheetLineHeight(const QFont &font)
{
    QTextDocument probe;
    // The same kind of layout that QPlainTextEdit uses, so the measured height matches what the
    // editor draws. The document takes ownership of it.
    probe.setDocumentLayout(new QPlainTextDocumentLayout(&probe));
    probe.setDocumentMargin(0);
    probe.setDefaultFont(font);
    probe.setPlainText(QStringLiteral("Ag\nAg"));
    // Rounded up, so a line of 19.2 pixels counts as 20 and is never taken to be lower than it is.
    return qCeil(probe.documentLayout()->blockBoundingRect(probe.lastBlock()).height());
}

// Each sheet line stands beside its entry, so a line is exactly as tall as
// a list row: the fixed-pitch font in bold, at the pixel size nearest to 17
// whose lines are 20 pixels tall (17 for DejaVu Sans Mono, 14 for Noto Sans
// Mono). A font that has no such size gets the largest whose lines fit.
QFont SheetFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    int best = 0;
    int fitting = 0;
    // Each size that fits overwrites fitting, which therefore ends as the largest one. For best,
    // the strict comparison keeps the smaller size on a tie: if 16 and 18 both give the exact row
    // height, 16 stays, since 18 is no nearer to 17.
    for (int pixels = 8; pixels <= 26; ++pixels) {
        font.setPixelSize(pixels);
        const int height = SheetLineHeight(font);
        if (height <= kScrollRowHeight)
            fitting = pixels;
        if (height == kScrollRowHeight && (best == 0 || qAbs(pixels - 17) < qAbs(best - 17)))
            best = pixels;
    }
    // The fallback is never below 8, even when no size tried fits a row.
    font.setPixelSize(best != 0 ? best : qMax(fitting, 8));
    return font;
}

// The name sheet's editor. Its text starts right at the top of its view, as
// the list's first row does, and a few pixels in from the left edge.
class SheetTextEdit final : public QPlainTextEdit
{
public:
    explicit SheetTextEdit(QWidget *parent)
        : QPlainTextEdit(parent)
    {
        document()->setDocumentMargin(0);
        setViewportMargins(4, 0, 0, 0);
        // The strip made by the viewport margin is painted by the widget itself, so it takes the
        // text background colour to look like part of the sheet.
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }
};

} // namespace

TForm1::TForm1(const QString &startFolder, QWidget *parent)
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
    auto *pnlTool = new QWidget(central);
    pnlTool->setObjectName(QStringLiteral("pnlTool"));
    pnlTool->setFixedHeight(47);
    buildToolbar(pnlTool);
    auto *pnlShell = new QWidget(central);
    pnlShell->setObjectName(QStringLiteral("pnlShell"));
    buildShell(pnlShell);
    column->addWidget(pnlTool);
    column->addWidget(pnlShell, 1);
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);

    buildPopupMenu();
    createReplaceTools();

    resize(800, 538);
    // Both centres are relative to their own rectangles, so the difference is the top left corner.
    // On an available area of 1920 by 1080 at the origin, (959, 539) less (399, 268) puts the
    // window at (560, 271).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The list stands at its start folder before the window's own start.
    const QString start = startFolder.isEmpty() ? defaultStartFolder() : startFolder;
    const QString error = VEL->setRootFolder(start);
    // A start folder that cannot be opened gives way to the file system root, without a message.
    if (!error.isEmpty())
        VEL->setRootFolder(QDir::rootPath());
    // Called by hand because rootChanged is not connected yet. It takes the folder from the list,
    // not from start, so the box and the tree show what was really opened.
    followRootInTree(VEL->rootFolder());

    // Connected only now, so setting the start folder above does not run VELRootChange before
    // FormCreate has set the options. FormCreate then does the first load itself.
    connectCommands();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::setDialogs(TForm2 *form2, TForm3 *form3)
{
    m_form2 = form2;
    m_form3 = form3;
}

void TForm1::buildToolbar(QWidget *pnlTool)
{
    // The controls sit at fixed positions, so widening one means moving those after it. For
    // example, btnAutoRep covers 429 to 510, where btnReplace starts and runs to 590, where
    // btnSettings starts.
    btnVET = makeButton(pnlTool, "btnVET", QStringLiteral("Folders"), QStringLiteral("Show / Hide folder tree"),
                        QStyle::SP_DirIcon, 4, 93);
    btnVET->setCheckable(true);
    makePartner(pnlTool, "btnVET2");
    btnHidden = makeButton(pnlTool, "btnHidden", QStringLiteral("Hidden    "),
                           QStringLiteral("Show / Hide hidden system files"), QStyle::SP_FileDialogDetailedView, 101, 100);
    btnHidden->setCheckable(true);
    makePartner(pnlTool, "btnHidden2");

    auto *pnlFilter = new QWidget(pnlTool);
    pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
    pnlFilter->setGeometry(215, 11, 201, 24);
    pnlFilter->setToolTip(QStringLiteral("Only show files that contain this text"));
    auto *filterCaption = new QLabel(QStringLiteral("File Filter"), pnlFilter);
    filterCaption->setGeometry(0, 0, 75, 24);
    lblFilter = new QLineEdit(pnlFilter);
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    lblFilter->setToolTip(QStringLiteral("Only show files that contain this text"));
    lblFilter->setGeometry(79, 1, 122, 22);
    filterCaption->setBuddy(lblFilter);

    btnAutoRep = makeButton(pnlTool, "btnAutoRep", QStringLiteral("Auto"), QStringLiteral("Auto Replace Mode  [ On / Off ]"),
                            QStyle::SP_BrowserReload, 429, 81);
    btnAutoRep->setCheckable(true);
    makePartner(pnlTool, "btnAutoRep2");
    btnReplace = makeButton(pnlTool, "btnReplace", QStringLiteral("Replace"), QStringLiteral("Find / Replace text"),
                            QStyle::SP_FileDialogContentsView, 510, 80);
    btnSettings = makeButton(pnlTool, "btnSettings", QStringLiteral("Settings"),
                             QStringLiteral("Set words that are automatically replaced"), QStyle::SP_FileDialogListView, 590, 92);
    btnRename = makeButton(pnlTool, "btnRename", QStringLiteral("Rename !"), QStringLiteral("Perform rename - Warning no undo !"),
                           QStyle::SP_DialogApplyButton, 689, 97);
}

void TForm1::buildShell(QWidget *pnlShell)
{
    auto *row = new QHBoxLayout(pnlShell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *pnlTreeList = new QWidget(pnlShell);
    pnlTreeList->setObjectName(QStringLiteral("pnlTreeList"));
    // The outer panel keeps its width whatever it holds. With the tree's 200 pixels shown the list
    // has 225, and with the tree panel hidden it spreads over all 425, so the sheet does not
    // shift.
    pnlTreeList->setFixedWidth(425);
    auto *treeList = new QHBoxLayout(pnlTreeList);
    treeList->setContentsMargins(0, 0, 0, 0);
    treeList->setSpacing(0);

    pnlExplorer = new QWidget(pnlTreeList);
    pnlExplorer->setObjectName(QStringLiteral("pnlExplorer"));
    pnlExplorer->setFixedWidth(200);
    auto *explorer = new QVBoxLayout(pnlExplorer);
    explorer->setContentsMargins(0, 0, 0, 0);
    explorer->setSpacing(0);
    VEC = new QComboBox(pnlExplorer);
    VEC->setObjectName(QStringLiteral("VEC"));
    VEC->setEditable(true);
    // The box does not add typed text by itself; followRootInTree adds the folders that were
    // really opened.
    VEC->setInsertPolicy(QComboBox::NoInsert);
    VEC->setFrame(false);
    VEC->setFixedHeight(22);
    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Rooted at the top of the file system, so the tree can follow the list to a folder anywhere
    // below it.
    m_folderModel->setRootPath(QDir::rootPath());
    VET = new QTreeView(pnlExplorer);
    VET->setObjectName(QStringLiteral("VET"));
    VET->setModel(m_folderModel);
    VET->setRootIndex(m_folderModel->index(QDir::rootPath()));
    // Leaves only column 0, the name; the model's other columns have no room in this narrow panel.
    for (int column = 1; column < m_folderModel->columnCount(); ++column)
        VET->hideColumn(column);
    VET->setHeaderHidden(true);
    VET->setExpandsOnDoubleClick(true);
    explorer->addWidget(VEC);
    explorer->addWidget(VET, 1);

    VEL = new ExplorerListview(pnlTreeList);
    VEL->setObjectName(QStringLiteral("VEL"));
    treeList->addWidget(pnlExplorer);
    treeList->addWidget(VEL, 1);

    RichEdit1 = new SheetTextEdit(pnlShell);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // A wrapped line would take two rows and push every line below it away from its entry.
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Hiding the bars does not disable them: their values still hold the scroll position, which
    // SheetViewHold reads and sets.
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setFont(SheetFont());
    QPalette palette = RichEdit1->palette();
    // Gives the selection its active colours while another window is in front, so a match selected
    // from a modeless dialog stays easy to see.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    RichEdit1->setPalette(palette);
    // Replaces the editor's built-in menu with a signal, on which connectCommands opens
    // PopupMenu1.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter see the focus entering the editor.
    RichEdit1->installEventFilter(this);

    row->addWidget(pnlTreeList);
    row->addWidget(RichEdit1, 1);
}

void TForm1::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Refresh1 = makeAction(PopupMenu1, "Refresh1", QStringLiteral("Refresh"));
    makeSeparator(PopupMenu1, "N3");
    NumberedFilenames1 = makeAction(PopupMenu1, "NumberedFilenames1", QStringLiteral("Number Filenames"));
    makeSeparator(PopupMenu1, "N2");
    CappitalizedCase1 = makeAction(PopupMenu1, "CappitalizedCase1", QStringLiteral("Capitalized Case"));
    SentanceCase1 = makeAction(PopupMenu1, "SentanceCase1", QStringLiteral("Sentence case"));
    UPPERCASE1 = makeAction(PopupMenu1, "UPPERCASE1", QStringLiteral("UPPER CASE"));
    lowercase1 = makeAction(PopupMenu1, "lowercase1", QStringLiteral("lower case"));
    makeSeparator(PopupMenu1, "N1");
    IgnoreExt = makeAction(PopupMenu1, "IgnoreExt", QStringLiteral("Ignore Extension"));
    IgnoreExt->setCheckable(true);
    HideExtension1 = makeAction(PopupMenu1, "HideExtension1", QStringLiteral("Hide Extension"));
    HideExtension1->setCheckable(true);
    // Agrees with the value FormCreate gives m_state.HideExt.
    HideExtension1->setChecked(true);
}

void TForm1::connectCommands()
{
    // Every command runs through RunCommand, which shows the error box for
    // a failure the command does not handle.
    const auto command = [this](void (TForm1::*handler)()) {
        // Captures by value, because the slot outlives this function and its locals. It takes no
        // parameters, so signals that carry some, such as clicked(bool) or textChanged, can
        // connect to it and their arguments are dropped.
        return [this, handler] { RunCommand(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(btnVET, &QToolButton::clicked, this, command(&TForm1::btnVET1Click));
    connect(btnHidden, &QToolButton::clicked, this, command(&TForm1::btnHiddenClick));
    connect(lblFilter, &QLineEdit::textChanged, this, command(&TForm1::lblFilterChange));
    connect(btnAutoRep, &QToolButton::clicked, this, command(&TForm1::btnAutoRepClick));
    connect(btnReplace, &QToolButton::clicked, this, command(&TForm1::btnReplaceClick));
    connect(btnSettings, &QToolButton::clicked, this, command(&TForm1::btnSettingsClick));
    connect(btnRename, &QToolButton::clicked, this, command(&TForm1::btnRenameClick));
    connect(Refresh1, &QAction::triggered, this, command(&TForm1::Refresh1Click));
    connect(NumberedFilenames1, &QAction::triggered, this, command(&TForm1::NumberedFilenames1Click));
    connect(CappitalizedCase1, &QAction::triggered, this, command(&TForm1::CappitalizedCase1Click));
    connect(SentanceCase1, &QAction::triggered, this, command(&TForm1::SentanceCase1Click));
    connect(UPPERCASE1, &QAction::triggered, this, command(&TForm1::UPPERCASE1Click));
    connect(lowercase1, &QAction::triggered, this, command(&TForm1::lowercase1Click));
    connect(IgnoreExt, &QAction::triggered, this, command(&TForm1::IgnoreExtClick));
    connect(HideExtension1, &QAction::triggered, this, command(&TForm1::HideExtension1Click));

    // A scroll area reports this position in the coordinates of its viewport, not of the widget,
    // so the viewport does the mapping. Mapping from the editor would be off by the left margin.
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->exec(RichEdit1->viewport()->mapToGlobal(at)); });
    connect(VEL, &ExplorerListview::rootChanged, this, [this](const QString &path) {
        followRootInTree(path);
        RunCommand(this, [this] { VELRootChange(); });
    });
    connect(VEL, &ExplorerListview::scrolled, this, [this](int deltaY) { RunCommand(this, [this, deltaY] { VELScroll(deltaY); }); });
    connect(VEL, &ExplorerListview::folderChangedOutside, this, &TForm1::onFolderChangedOutside);
    VEL->setEnumFilter([this](const TNamespace &item) { return VELEnumFolder(item); });

    // The box reports Enter more than once (its line edit and the box
    // itself), and its own text after a failed move: only another folder moves.
    const auto browseToOther = [this](const QString &path) {
        // The typed path is cleaned before the comparison, so "/srv/" or "/srv/x/.." counts as no
        // move while the list stands at "/srv".
        if (QDir::cleanPath(path) != VEL->rootFolder())
            browseTo(path);
    };
    connect(VEC->lineEdit(), &QLineEdit::returnPressed, this, [this, browseToOther] { browseToOther(VEC->currentText()); });
    connect(VEC, &QComboBox::activated, this, [this, browseToOther](int index) { browseToOther(VEC->itemText(index)); });
    // Follows clicks only, not changes of the current item, so followRootInTree can select a
    // folder without starting another move.
    connect(VET, &QTreeView::clicked, this, [this](const QModelIndex &index) { browseTo(m_folderModel->filePath(index)); });
}

void TForm1::FormCreate()
{
    // The options are set before LoadNames, which reads HideExt and AutoReplace to build the
    // lines. The buttons are matched to them last.
    m_state.ShowHidden = false;
    m_state.ShowFolders = true;
    m_state.FilterText.clear();
    m_state.AutoReplace = false;
    m_state.HideExt = true;
    LoadNames(true);
    syncToggleButtons();
}

// Copies the options to the controls without running their commands: setChecked does not emit
// clicked or triggered, the signals the handlers are connected to. A handler connected to toggled
// instead would run from here.
void TForm1::syncToggleButtons()
{
    btnVET->setChecked(m_state.ShowFolders);
    btnHidden->setChecked(m_state.ShowHidden);
    btnAutoRep->setChecked(m_state.AutoReplace);
    HideExtension1->setChecked(m_state.HideExt);
}

// Deals only with failure; a successful move is followed up through the list's rootChanged signal.
void TForm1::browseTo(const QString &path)
{
    const QString error = VEL->setRootFolder(path);
    if (!error.isEmpty()) {
        // Both values go into one arg call, which fills the places in a single pass. Chained calls
        // would take a "%2" inside a folder name for the place of the error.
        StatusBar1->showMessage(QStringLiteral("Cannot open %1: %2").arg(path, error));
        // Puts back the folder the list still shows, in place of the path that could not be
        // opened.
        VEC->setEditText(VEL->rootFolder());
    }
}

void TForm1::followRootInTree(const QString &path)
{
    VEC->setEditText(path);
    // Each folder is listed once, with the newest on top; going back to a listed one does not move
    // it up.
    if (VEC->findText(path) < 0)
        VEC->insertItem(0, path);
    const QModelIndex index = m_folderModel->index(path);
    // A folder for which the model has no index leaves the tree's selection as it was.
    if (index.isValid()) {
        VET->setCurrentIndex(index);
        VET->scrollTo(index);
    }
}

void TForm1::VELRootChange()
{
    // The list now stands at a newly read folder, so an earlier note of outside changes no longer
    // applies.
    m_listStale = false;
    LoadNames(true);
}

// Refills the sheet from the entries the list already holds, without reading the folder again.
// Lines edited but not yet applied are lost. ResetScroll is passed on to EndReload, which decides
// where the editor ends up.
void TForm1::LoadNames(bool ResetScroll)
{
    StatusBar1->clearMessage();

    const int entries = VEL->EntryCount();
    QStringList lines;
    lines.reserve(entries);
    // One line for each entry, in list order: this is where line n comes to belong to entry n.
    for (int entry = 0; entry < entries; ++entry)
        lines.append(EntryLine(VEL->EntryItem(entry), m_state.HideExt));
    // A line is never cut: names that do not fit whole are left out, and
    // their entries take no part in a rename pass.
    const qsizetype fitting = LinesThatFit(lines);
    lines.resize(fitting);
    SetSheetLines(RichEdit1, lines);

    // Runs after SetSheetLines, since the rules work on the text in the sheet and that call would
    // overwrite their result.
    if (m_state.AutoReplace)
        ApplyAutoReplace();

    // The editor ends in step with the list. A reset in auto mode puts it
    // back at line 0, where the list stands, since the rule pass may have
    // moved it.
    applyEditorScroll(EndReload(m_state, ResetScroll));
    // Shown last, after the message was cleared at the top and the rules have run, so that nothing
    // in this load replaces it.
    if (fitting < entries) {
        StatusBar1->showMessage(QStringLiteral("Only the first %1 of %2 names fit in the sheet; the others keep their names")
                                    .arg(fitting)
                                    .arg(entries));
    }
}

void TForm1::btnRenameClick()
{
    RenameFiles();
}

// Walks the sheet and the list side by side and renames the entries whose line differs from their
// name. A rename that reports failure does not end the pass; it is only left out of the count
// shown at the end.
void TForm1::RenameFiles()
{
    StatusBar1->clearMessage();
    int renamedCount = 0;
    // A copy of the lines taken before the first rename, so the whole pass works on the text as it
    // stood when it began.
    const SheetSnapshot sheet(RichEdit1);
    // Lines beyond the last entry and entries beyond the last line are ignored: 10 entries against
    // 8 lines make 8 pairs.
    const int pairs = std::min(VEL->EntryCount(), sheet.count());
    for (int entry = 0; entry < pairs; ++entry) {
        const QStringView text = sheet.at(entry);
        const TNamespace *item = VEL->EntryItem(entry);
        if (item == nullptr || !item->IsRenamable())
            continue;
        // Tested before a target is built, so an unchanged line never reaches the file system.
        if (LineKeepsName(text, item->IsFolder(), m_state.HideExt, item->EditingName()))
            continue;
        // The extension is passed on only for a file while extensions are hidden. A folder, or a
        // file shown with its extension, passes an empty string.
        const bool hideExtension = !item->IsFolder() && m_state.HideExt;
        const QString target = RenameTarget(text.toString(), item->IsFolder(), m_state.HideExt,
                                            hideExtension ? item->NameExtension() : QString());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const RenameOutcome outcome = VEL->RenameEntry(entry, target);
        QApplication::restoreOverrideCursor();
        // Done after a failed rename as well; only the count depends on the outcome.
        VEL->RefreshEntry(entry);
        if (outcome.renamed)
            ++renamedCount;
    }
    StatusBar1->showMessage(RenameStatusText(renamedCount));
}

void TForm1::onFolderChangedOutside()
{
    // An untouched sheet simply follows the folder. Unapplied edits are
    // kept: the list goes on showing the entries the lines were loaded for,
    // so each line still renames the very entry it faces.
    if (!RichEdit1->document()->isModified()) {
        // SetSheetText clears the modified mark after each load, so this branch means that nothing
        // was changed in the sheet since then.
        const QString error = VEL->RereadFolder();
        if (!error.isEmpty())
            StatusBar1->showMessage(QStringLiteral("The folder can no longer be read: %1").arg(error));
        return;
    }
    // Makes the next Refresh read the folder again instead of only refilling the sheet;
    // VELRootChange clears it.
    m_listStale = true;
    StatusBar1->showMessage(QStringLiteral("The folder has changed outside Quillet; Refresh to show it"));
}

void TForm1::Refresh1Click()
{
    // A stale list has to be read from disk again. Otherwise the entries still stand, and the
    // sheet is refilled from them without asking for a scroll reset.
    if (m_listStale)
        VEL->RereadFolder();
    else
        LoadNames(false);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the editor is the focus moving into it; the window coming
    // back to the front or a closed popup menu leaves it where it was.
    if (watched == RichEdit1 && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            RunCommand(this, [this] { RichEdit1Enter(); });
    }
    // The filter only listens: the event is passed on, so the editor still handles its own focus.
    return QMainWindow::eventFilter(watched, event);
}
