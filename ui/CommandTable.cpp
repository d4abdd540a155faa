#include "ui/CommandTable.h"

#include "ui/ToolStrip.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

void addMenuRows(QMenu *menu, QWidget *keysOwner, const std::vector<CommandRow> &rows)
{
    for (const CommandRow &row : rows) {
        if (row.caption.isEmpty()) {
            menu->addSeparator()->setObjectName(QLatin1String(row.objectName));
            continue;
        }
        QAction *action = menu->addAction(row.caption);
        action->setObjectName(QLatin1String(row.objectName));
        action->setToolTip(row.toolTip);
        action->setCheckable(row.checkable);
        if (!row.keys.isEmpty()) {
            action->setShortcuts(row.keys);
            keysOwner->addAction(action);
        }
        if (row.run)
            QObject::connect(action, &QAction::triggered, menu, [run = row.run] { run(); });
    }
}

void addToolbarRows(ToolStrip *toolbar, const std::vector<CommandRow> &rows)
{
    for (const CommandRow &row : rows) {
        QToolButton *button = toolbar->addButton(row.objectName, row.caption, row.toolTip, row.icon);
        button->setCheckable(row.checkable);
        if (!row.menu.empty()) {
            auto *menu = new QMenu(button);
            menu->setObjectName(QLatin1String(row.objectName) + QLatin1String("Menu"));
            addMenuRows(menu, toolbar, row.menu);
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
        }
        if (row.run)
            QObject::connect(button, &QToolButton::clicked, toolbar, [run = row.run] { run(); });
    }
}
