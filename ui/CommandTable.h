#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStyle>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QSettings;
class QToolButton;
class QWidget;
class ToolStrip;

// Every command of the window: a toolbar button, a menu item or only keys.
enum class Command : std::uint8_t {
    Separator, // not a command: a menu's separator
    FolderPane,
    Hidden,
    Companions,
    Sort,
    SortName,
    SortModified,
    SortSize,
    SortType,
    SortTaken,
    SortDescending,
    AutoReplace,
    Replace,
    Settings,
    Rename,
    UndoRename,
    History,
    FindNext,
    Quit,
    ParentFolder,
    SheetMenu,
    Refresh,
    NumberFilenames,
    FormatNames,
    CapitalizedCase,
    SentenceCase,
    UpperCase,
    LowerCase,
    IgnoreExtension,
    HideExtension,
    BlockSelection,
    Count
};

// One command as one row: the toolbar, the menus and the window's keys are
// built from rows, and a new command is a new row (and what it runs).
struct CommandRow
{
    Command id = Command::Separator;
    // The button's or the action's; the name of its keys in the user's
    // settings ([Keys] objectName=sequence). A separator is named too.
    const char *objectName = "";
    QString caption = {}; // empty on a menu: a separator
    QString toolTip = {};
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase; // toolbar rows
    // The keys unless the user's settings give others.
    QList<QKeySequence> keys = {};
    // What it runs; a row may leave it to be bound by id (CommandTable::bind).
    std::function<void()> run = {};
    bool checkable = false;

    // Toolbar rows with keys: the name of the window's action that holds
    // them; its keys click the button.
    const char *keysName = nullptr;
    // The button takes that action as its own (its text, icon, tooltip
    // and whether it is enabled follow the action).
    bool buttonIsAction = false;
    // How many of the keys the button's tooltip names.
    int keysInToolTip = 0;
    // The keys reach the command before the window's controls see them,
    // whatever modifiers are held (Esc), unless a control claims them for now.
    bool keysBeforeControls = false;
    // Key rows: the control whose focus the keys need; none, the whole window.
    QWidget *keysScope = nullptr;
    // Toolbar rows: a button that opens a menu of these rows (named after
    // the button, "Menu" added) instead of running a command.
    std::vector<CommandRow> menu = {};
};

// The keys the user set for a command in the [Keys] group of the settings
// (several keys separated by commas, none when empty), or the defaults when
// the settings name none or a key that cannot be read.
QList<QKeySequence> configuredKeys(QSettings &settings, const char *objectName, const QList<QKeySequence> &defaults);

// The window's commands, built from their rows and reached by their id.
class CommandTable final : public QObject
{
public:
    // The commands' keys work anywhere in the window.
    explicit CommandTable(QWidget *window);

    // What the command runs, for a row that does not say.
    void bind(Command id, std::function<void()> run) { m_runs[index(id)] = std::move(run); }
    // A checkable command's check mark shows what isOn says, the setting it
    // toggles: now, at every showChecks, and after each command has run, so
    // that a change the command refused (or made otherwise) shows as it stands.
    void bindChecked(Command id, std::function<bool()> isOn);
    // Every bound check mark as its setting stands.
    void showChecks() const;

    // The rows as the toolbar's buttons, left to right.
    void addToolbarRows(ToolStrip *toolbar, const std::vector<CommandRow> &rows);
    // The rows as the menu's actions, in order.
    void addMenuRows(QMenu *menu, const std::vector<CommandRow> &rows);
    // Commands reached by their keys only.
    void addKeyRows(const std::vector<CommandRow> &rows);

    // The command's menu or key action; its toolbar button.
    QAction *action(Command id) const { return m_actions[index(id)]; }
    QToolButton *button(Command id) const { return m_buttons[index(id)]; }
    // The keys the command runs by, as the user's settings left them.
    QList<QKeySequence> keys(Command id) const { return m_keys[index(id)]; }

private:
    static std::size_t index(Command id) { return static_cast<std::size_t>(id); }
    QAction *addKeyAction(const char *name, const CommandRow &row, QWidget *scope);
    void takeRow(const CommandRow &row);
    void run(Command id) const;

    QWidget *m_window;
    std::array<QAction *, static_cast<std::size_t>(Command::Count)> m_actions{};
    std::array<QToolButton *, static_cast<std::size_t>(Command::Count)> m_buttons{};
    std::array<QList<QKeySequence>, static_cast<std::size_t>(Command::Count)> m_keys{};
    std::array<std::function<void()>, static_cast<std::size_t>(Command::Count)> m_runs{};
    std::array<std::function<bool()>, static_cast<std::size_t>(Command::Count)> m_checked{};
};
