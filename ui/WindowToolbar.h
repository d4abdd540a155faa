#pragma once

#include "core/SortOrder.h"

#include <QCoreApplication>

#include <array>
#include <functional>

class QAction;
class QLineEdit;
class QToolButton;
class ToolStrip;

// What the toolbar's buttons run.
struct ToolbarCommands
{
    std::function<void()> toggleFolderPane;
    std::function<void()> toggleHidden;
    std::function<void(SortKey)> sortBy;
    std::function<void()> toggleDescending;
    std::function<void()> toggleAuto;
    std::function<void()> findReplace;
    std::function<void()> openSettings;
    std::function<void()> rename;
    std::function<void()> history;
    std::function<void()> toggleCompanions = {};
};

// The toolbar's controls, left to right. Undo's button gets its action,
// with its keys and tooltip, from the window.
struct ToolbarControls
{
    QToolButton *folderPane = nullptr;
    QToolButton *hidden = nullptr;
    QLineEdit *filter = nullptr;
    // The sort menu: one exclusive action per key (by SortKey), and the direction.
    QToolButton *sort = nullptr;
    std::array<QAction *, 5> sortKeys{};
    QAction *sortDescending = nullptr;
    QToolButton *autoReplace = nullptr;
    QToolButton *replace = nullptr;
    QToolButton *settings = nullptr;
    QToolButton *rename = nullptr;
    QToolButton *undoRename = nullptr;
    QToolButton *history = nullptr;
    QToolButton *companions = nullptr;
};

// The window's toolbar, built from its table of commands.
class WindowToolbar
{
    Q_DECLARE_TR_FUNCTIONS(WindowToolbar)

public:
    // Fills the toolbar; gives its controls.
    static ToolbarControls build(ToolStrip *toolbar, const ToolbarCommands &commands);

private:
    static QLineEdit *addFilterBox(ToolStrip *toolbar);
};
