#pragma once

#include <QCoreApplication>

class CommandTable;
class QLineEdit;
class QToolButton;
class ToolStrip;

// The toolbar's controls, left to right. Undo's button has its action
// (UndoRename1), which the rename commands enable and describe.
struct ToolbarControls
{
    QToolButton *folderPane = nullptr;
    QToolButton *hidden = nullptr;
    QLineEdit *filter = nullptr;
    // The sort menu: one exclusive action per key, and the direction.
    QToolButton *sort = nullptr;
    QToolButton *autoReplace = nullptr;
    QToolButton *replace = nullptr;
    QToolButton *settings = nullptr;
    QToolButton *rename = nullptr;
    QToolButton *undoRename = nullptr;
    QToolButton *history = nullptr;
    QToolButton *companions = nullptr;
};

// The window's toolbar: its buttons are rows of the window's commands.
class WindowToolbar
{
    Q_DECLARE_TR_FUNCTIONS(WindowToolbar)

public:
    // Fills the toolbar with its rows of the table (what they run is bound
    // by id); gives its controls.
    static ToolbarControls build(ToolStrip *toolbar, CommandTable &table);

private:
    static QLineEdit *addFilterBox(ToolStrip *toolbar);
    static ToolbarControls controls(ToolStrip *toolbar, const CommandTable &table, QLineEdit *filter);
};
