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

QLineEdit *WindowToolbar::addFilterBox(ToolStrip *toolbar)
{
    auto *panel = new QWidget(toolbar);
    panel->setObjectName(QStringLiteral("pnlFilter"));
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

ToolbarControls WindowToolbar::build(ToolStrip *toolbar, const ToolbarCommands &commands)
{
    addToolbarRows(toolbar,
                   {
                       {"btnVET",
                        tr("Folders"),
                        tr("Show / Hide folder tree"),
                        commands.toggleFolderPane,
                        {},
                        QStyle::SP_DirIcon,
                        true},
                       {"btnHidden",
                        tr("Hidden    "),
                        tr("Show / Hide hidden system files"),
                        commands.toggleHidden,
                        {},
                        QStyle::SP_FileDialogDetailedView,
                        true},
                       {"btnCompanions",
                        tr("Companions"),
                        tr("Show / Hide companions: a RAW file, sidecars (.xmp) and subtitles go with the photo or "
                           "video of the same name, as one line renamed together"),
                        commands.toggleCompanions,
                        {},
                        QStyle::SP_FileLinkIcon,
                        true},
                   });
    QLineEdit *filter = addFilterBox(toolbar);
    const auto sortBy = [&commands](SortKey key) { return [run = commands.sortBy, key] { run(key); }; };
    addToolbarRows(
        toolbar,
        {
            {"btnSort",
             tr("Sort"),
             tr("Sort the list, and so the sheet beside it; folders stay first"),
             {},
             {},
             QStyle::SP_ToolBarVerticalExtensionButton,
             false,
             {
                 {"SortName1", tr("Name"), {}, sortBy(SortKey::Name), {}, QStyle::SP_CustomBase, true},
                 {"SortModified1", tr("Date Modified"), {}, sortBy(SortKey::Modified), {}, QStyle::SP_CustomBase, true},
                 {"SortSize1", tr("Size"), {}, sortBy(SortKey::Size), {}, QStyle::SP_CustomBase, true},
                 {"SortType1", tr("Type"), {}, sortBy(SortKey::Type), {}, QStyle::SP_CustomBase, true},
                 {"SortTaken1", tr("Date Taken"), {}, sortBy(SortKey::Taken), {}, QStyle::SP_CustomBase, true},
                 {"SortSep1", {}},
                 {"SortDescending1", tr("Descending"), {}, commands.toggleDescending, {}, QStyle::SP_CustomBase, true},
             }},
            {"btnAutoRep",
             tr("Auto"),
             tr("Auto Replace Mode  [ On / Off ]"),
             commands.toggleAuto,
             {},
             QStyle::SP_BrowserReload,
             true},
            {"btnReplace",
             tr("Replace"),
             tr("Find / Replace text"),
             commands.findReplace,
             {},
             QStyle::SP_FileDialogContentsView},
            {"btnSettings",
             tr("Settings"),
             tr("Set words that are automatically replaced"),
             commands.openSettings,
             {},
             QStyle::SP_FileDialogListView},
            {"btnRename",
             tr("Rename !"),
             tr("Rename every entry whose line asks for another name; Undo renames them back"),
             commands.rename,
             {},
             QStyle::SP_DialogApplyButton},
            {"btnUndoRename", tr("Undo"), {}, {}, {}, QStyle::SP_ArrowBack},
            {"btnHistory",
             tr("History…"),
             tr("Every rename pass, with Undo for each, and passes that stopped before their end"),
             commands.history,
             {},
             QStyle::SP_FileDialogInfoView},
        });
    const auto button = [toolbar](const char *name) { return toolbar->findChild<QToolButton *>(QLatin1String(name)); };
    ToolbarControls controls;
    controls.folderPane = button("btnVET");
    controls.hidden = button("btnHidden");
    controls.filter = filter;
    controls.sort = button("btnSort");
    // The desktop's sort picture where its icon theme has one.
    controls.sort->setIcon(QIcon::fromTheme(QStringLiteral("view-sort-ascending"), controls.sort->icon()));
    controls.autoReplace = button("btnAutoRep");
    controls.replace = button("btnReplace");
    controls.settings = button("btnSettings");
    controls.rename = button("btnRename");
    // The command the toolbar is for keeps its caption.
    toolbar->keepCaptionLongest(controls.rename);
    controls.undoRename = button("btnUndoRename");
    controls.history = button("btnHistory");
    controls.companions = button("btnCompanions");

    // The keys exclude each other; the direction is a toggle of its own.
    QMenu *sortMenu = controls.sort->menu();
    const auto action = [sortMenu](const char *name) { return sortMenu->findChild<QAction *>(QLatin1String(name)); };
    auto *keys = new QActionGroup(sortMenu);
    keys->setExclusive(true);
    const std::array<const char *, 5> keyNames{"SortName1", "SortModified1", "SortSize1", "SortType1", "SortTaken1"};
    for (std::size_t key = 0; key < keyNames.size(); ++key)
        controls.sortKeys[key] = keys->addAction(action(keyNames[key]));
    controls.sortDescending = action("SortDescending1");
    return controls;
}
