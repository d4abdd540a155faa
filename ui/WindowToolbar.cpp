/*
 * Builds the window's toolbar from rows handed to the command table, with a hand-made filter box
 * set between two batches of them. Once all the rows are in, the buttons are looked up again by
 * command id and gathered into one struct for the caller. The last step ties the sort menu's key
 * actions into an exclusive group. What the commands do is not settled here; the rows give names,
 * captions, icons and keys.
 */
#include "ui/WindowToolbar.h"

#include "ui/CommandTable.h"
#include "ui/ToolStrip.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <array>

// Puts a caption and a line edit on a panel of their own, so that the toolbar takes them as a
// single widget. The returned line edit belongs to the panel; nothing is connected to it here,
// which is left to the caller.
QLineEdit *WindowToolbar::addFilterBox(ToolStrip *toolbar)
{
    auto *panel = new QWidget(toolbar);
    panel->setObjectName(QStringLiteral("pnlFilter"));
    // One text serves the panel, the field and the field's accessible description, so hovering
    // over the caption or the margins explains the filter as well.
    const QString tip = tr("Only show files that contain this text\n"
                           "With * or ? the text is a pattern for the whole name: "
                           "* stands for any characters, ? for one (*.jpg)");
    panel->setToolTip(tip);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 0, 8, 0);
    auto *caption = new QLabel(tr("File Filter"), panel);
    auto *filter = new QLineEdit(panel);
    filter->setObjectName(QStringLiteral("lblFilter"));
    filter->setToolTip(tip);
    // The field may shrink to 60 pixels and grow to 122; its stretch of 1 below gives it the spare
    // width before the caption.
    filter->setMinimumWidth(60);
    filter->setMaximumWidth(122);
    filter->setClearButtonEnabled(true);
    filter->setAccessibleName(tr("File Filter"));
    filter->setAccessibleDescription(tip);
    caption->setBuddy(filter);
    row->addWidget(caption);
    row->addWidget(filter, 1);
    toolbar->addWidget(panel);
    return filter;
}

ToolbarControls WindowToolbar::build(ToolStrip *toolbar, CommandTable &table)
{
    // The order of these calls sets the order on the toolbar: this batch, the filter box, then the
    // second batch. The captions are also the lookup keys for translations, so even the trailing
    // spaces in one of them are part of the key.
    table.addToolbarRows(
        toolbar,
        {
            {.id = Command::FolderPane,
             .objectName = "btnVET",
             .caption = tr("Folders"),
             .toolTip = tr("Show / Hide folder tree"),
             .icon = QStyle::SP_DirIcon,
             .checkable = true},
            {.id = Command::Hidden,
             .objectName = "btnHidden",
             .caption = tr("Hidden    "),
             .toolTip = tr("Show / Hide hidden system files"),
             .icon = QStyle::SP_FileDialogDetailedView,
             .checkable = true},
            {.id = Command::Companions,
             .objectName = "btnCompanions",
             .caption = tr("Companions"),
             .toolTip = tr("Show / Hide companions: a RAW file, sidecars (.xmp) and subtitles go with the photo or "
                           "video of the same name, as one line renamed together"),
             .icon = QStyle::SP_FileLinkIcon,
             .checkable = true},
        });
    QLineEdit *filter = addFilterBox(toolbar);
    // Makes a row for the sort menu. The fields not named here keep their defaults, so these
    // entries bring no icon, tooltip or keys. They are checkable because the exclusive group made
    // later shows the current key by its check mark.
    const auto sortKey = [](Command id, const char *name, const QString &caption) {
        return CommandRow{.id = id, .objectName = name, .caption = caption, .checkable = true};
    };
    // Designated initialisers must follow the order in which CommandRow declares its members, so a
    // field added to a row has to go in its proper place. The sort keys sit in the Sort row's
    // menu, not on the toolbar itself.
    table.addToolbarRows(
        toolbar,
        {
            {.id = Command::Sort,
             .objectName = "btnSort",
             .caption = tr("Sort"),
             .toolTip = tr("Sort the list, and so the sheet beside it; folders stay first"),
             .icon = QStyle::SP_ToolBarVerticalExtensionButton,
             .menu =
                 {
                     sortKey(Command::SortName, "SortName1", tr("Name")),
                     sortKey(Command::SortModified, "SortModified1", tr("Date Modified")),
                     sortKey(Command::SortSize, "SortSize1", tr("Size")),
                     sortKey(Command::SortType, "SortType1", tr("Type")),
                     sortKey(Command::SortTaken, "SortTaken1", tr("Date Taken")),
                     {.objectName = "SortSep1"},
                     sortKey(Command::SortDescending, "SortDescending1", tr("Descending")),
                 }},
            {.id = Command::AutoReplace,
             .objectName = "btnAutoRep",
             .caption = tr("Auto"),
             .toolTip = tr("Auto Replace Mode  [ On / Off ]"),
             .icon = QStyle::SP_BrowserReload,
             .checkable = true},
            {.id = Command::Replace,
             .objectName = "btnReplace",
             .caption = tr("Replace"),
             .toolTip = tr("Find / Replace text"),
             .icon = QStyle::SP_FileDialogContentsView,
             .keys = {QKeySequence(Qt::CTRL | Qt::Key_H), QKeySequence(Qt::CTRL | Qt::Key_F)},
             .keysName = "actReplace",
             .keysInToolTip = 2},
            {.id = Command::Settings,
             .objectName = "btnSettings",
             .caption = tr("Settings"),
             .toolTip = tr("Set words that are automatically replaced"),
             .icon = QStyle::SP_FileDialogListView,
             .keys = {QKeySequence(Qt::Key_Escape)},
             .keysInToolTip = 1,
             .keysBeforeControls = true},
            {.id = Command::Rename,
             .objectName = "btnRename",
             .caption = tr("Rename !"),
             .toolTip = tr("Rename every entry whose line asks for another name; Undo renames them back"),
             .icon = QStyle::SP_DialogApplyButton,
             .keys = {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
             .keysName = "actRename",
             .keysInToolTip = 1},
            // Ctrl+Z and Ctrl+Shift+Z belong to the sheet's own undo and redo.
            {.id = Command::UndoRename,
             .objectName = "btnUndoRename",
             .caption = tr("Undo"),
             .icon = QStyle::SP_ArrowBack,
             .keys = {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z)},
             .keysName = "UndoRename1",
             .buttonIsAction = true},
            {.id = Command::History,
             .objectName = "btnHistory",
             .caption = tr("History…"),
             .toolTip = tr("Every rename pass, with Undo for each, and passes that stopped before their end"),
             .icon = QStyle::SP_FileDialogInfoView},
        });
    // Comes last because it looks up buttons and actions by id, which needs both batches to be in
    // the table.
    return controls(toolbar, table, filter);
}

// Collects the finished controls and gives the sort button and its menu their final touches. The
// Sort button and its menu are used without a null check, so the table must already hold that row
// with its menu. The struct carries plain pointers and owns none of the widgets.
ToolbarControls WindowToolbar::controls(ToolStrip *toolbar, const CommandTable &table, QLineEdit *filter)
{
    ToolbarControls controls;
    controls.folderPane = table.button(Command::FolderPane);
    controls.hidden = table.button(Command::Hidden);
    controls.filter = filter;
    controls.sort = table.button(Command::Sort);
    // The desktop's sort picture where its icon theme has one.
    controls.sort->setIcon(QIcon::fromTheme(QStringLiteral("view-sort-ascending"), controls.sort->icon()));
    controls.autoReplace = table.button(Command::AutoReplace);
    controls.replace = table.button(Command::Replace);
    controls.settings = table.button(Command::Settings);
    controls.rename = table.button(Command::Rename);
    // The command the toolbar is for keeps its caption.
    toolbar->keepCaptionLongest(controls.rename);
    controls.undoRename = table.button(Command::UndoRename);
    controls.history = table.button(Command::History);
    controls.companions = table.button(Command::Companions);

    // The keys exclude each other; the direction is a toggle of its own.
    auto *keys = new QActionGroup(controls.sort->menu());
    // Checking Size unchecks Name, and clicking the checked key again leaves it checked, so the
    // menu cannot end up without a key once one is set. The group is a child of the menu and goes
    // with it.
    keys->setExclusive(true);
    // A new sort key needs an entry here as well as in the menu above; left out, it would be
    // checked alongside another key. Keep the count equal to the list: a larger one would compile
    // and fill the rest with the enum's zero value. SortDescending stays out so that it can be on
    // with any key.
    const std::array<Command, 5> sortKeys{Command::SortName, Command::SortModified, Command::SortSize,
                                          Command::SortType, Command::SortTaken};
    for (const Command key : sortKeys)
        keys->addAction(table.action(key));
    return controls;
}
