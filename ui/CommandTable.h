#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStyle>

#include <functional>
#include <vector>

class QMenu;
class QWidget;
class ToolStrip;

// One command of the window as one row of the table its menu or toolbar is
// built from: a new command is a new row (and the function it runs).
struct CommandRow
{
    const char *objectName; // the action's or button's; a separator is named too
    QString caption;        // empty: a separator
    QString toolTip = {};
    std::function<void()> run = {};
    // Menu rows: keys that reach the command wherever the focus is in the
    // window the menu belongs to.
    QList<QKeySequence> keys = {};
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase; // toolbar rows
    bool checkable = false;
    // Toolbar rows: a button that opens a menu of these rows (named after
    // the button, "Menu" added) instead of running a command.
    std::vector<CommandRow> menu = {};
};

// The rows as the menu's actions, in order; their keys work anywhere in
// keysOwner.
void addMenuRows(QMenu *menu, QWidget *keysOwner, const std::vector<CommandRow> &rows);
// The rows as the toolbar's buttons, left to right.
void addToolbarRows(ToolStrip *toolbar, const std::vector<CommandRow> &rows);
