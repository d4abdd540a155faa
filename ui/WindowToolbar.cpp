#include "ui/WindowToolbar.h"

#include "ui/CommandTable.h"
#include "ui/ToolStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    addToolbarRows(toolbar,
                   {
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
                   });
    const auto button = [toolbar](const char *name) { return toolbar->findChild<QToolButton *>(QLatin1String(name)); };
    return {button("btnVET"),     button("btnHidden"),     filter,
            button("btnAutoRep"), button("btnReplace"),    button("btnSettings"),
            button("btnRename"),  button("btnUndoRename"), button("btnCompanions")};
}
