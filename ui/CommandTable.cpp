/*
 * Turns command rows into toolbar buttons, menu actions and key-only actions, and runs what each
 * command is bound to. Building a row other than a separator first settles its keys and stores its
 * function (takeRow), then makes the control and keeps it in an array slot indexed by the
 * command's id. Clicks and keys end in run, which looks the function up at that moment, so bind
 * may come after the rows are added. Check marks flow the other way, from the bound isOn functions
 * to the controls.
 */
#include "ui/CommandTable.h"

#include "ui/ToolStrip.h"
#include "ui/UserSettings.h"
#include "ui/WindowKeys.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

namespace {

// A key sequence as the user wrote it, or nothing when a part of it names
// no key.
std::optional<QKeySequence> readKey(const QString &text)
{
    const QKeySequence key = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    if (key.isEmpty())
        return std::nullopt;
    // Text that names no key still gives a non-empty sequence, with Key_unknown in it, so every
    // chord is checked: "Ctrl+K, Ctrl+X" has two.
    for (int chord = 0; chord < key.count(); ++chord) {
        if (key[chord].key() == Qt::Key_unknown)
            return std::nullopt;
    }
    return key;
}

} // namespace

QList<QKeySequence> configuredKeys(QSettings &settings, const char *objectName, const QList<QKeySequence> &defaults)
{
    settings.beginGroup(QStringLiteral("Keys"));
    const QVariant value = settings.value(QLatin1String(objectName));
    settings.endGroup();
    // A missing entry means the defaults. An entry that is there but blank passes through the loop
    // and gives an empty list, which leaves the command without keys.
    if (!value.isValid())
        return defaults;
    QList<QKeySequence> keys;
    for (const QString &text : value.toStringList()) {
        if (text.trimmed().isEmpty())
            continue;
        const std::optional<QKeySequence> key = readKey(text);
        if (!key) {
            qWarning("Keys: %s: \"%s\" is no key sequence; the command keeps its keys", objectName,
                     qUtf8Printable(text));
            // One unreadable key also drops those already read before it: the user's list counts
            // whole or not at all.
            return defaults;
        }
        keys.append(*key);
    }
    return keys;
}

CommandTable::CommandTable(QWidget *window)
    : QObject(window)
    , m_window(window)
{ }

void CommandTable::takeRow(const CommandRow &row)
{
    QSettings settings = userSettings();
    m_keys[index(row.id)] = configuredKeys(settings, row.objectName, row.keys);
    // A row without a function must not overwrite one that bind stored earlier.
    if (row.run)
        m_runs[index(row.id)] = row.run;
}

void CommandTable::run(Command id) const
{
    // The user's click checked or unchecked the control before it ran: it
    // shows the setting while the command decides (under its error box),
    // and the setting as the command left it afterwards.
    showChecks();
    // A command with nothing bound runs nothing, but the check mark the click changed is still put
    // back below.
    if (const std::function<void()> &run = m_runs[index(id)])
        run();
    showChecks();
}

void CommandTable::bindChecked(Command id, std::function<bool()> isOn)
{
    m_checked[index(id)] = std::move(isOn);
    showChecks();
}

void CommandTable::showChecks() const
{
    for (std::size_t id = 0; id < m_checked.size(); ++id) {
        if (!m_checked[id])
            continue;
        // setChecked emits toggled, not clicked or triggered, so refreshing a mark does not run
        // its command again.
        const bool on = m_checked[id]();
        if (m_buttons[id] != nullptr && m_buttons[id]->isCheckable())
            m_buttons[id]->setChecked(on);
        if (m_actions[id] != nullptr && m_actions[id]->isCheckable())
            m_actions[id]->setChecked(on);
    }
}

QAction *CommandTable::addKeyAction(const char *name, const CommandRow &row, QWidget *scope)
{
    auto *action = new QAction(scope);
    action->setObjectName(QLatin1String(name));
    // Keys that must come before the controls are not set here; addToolbarRows gives them to
    // onWindowKeys instead.
    if (!row.keysBeforeControls)
        action->setShortcuts(keys(row.id));
    // The default context answers anywhere in the window; this one needs the focus on scope
    // itself.
    if (scope != m_window)
        action->setShortcutContext(Qt::WidgetShortcut);
    scope->addAction(action);
    m_actions[index(row.id)] = action;
    return action;
}

void CommandTable::addMenuRows(QMenu *menu, const std::vector<CommandRow> &rows)
{
    for (const CommandRow &row : rows) {
        // Separators leave before takeRow, so they store nothing under their shared id.
        if (row.caption.isEmpty()) {
            menu->addSeparator()->setObjectName(QLatin1String(row.objectName));
            continue;
        }
        takeRow(row);
        QAction *action = menu->addAction(row.caption);
        action->setObjectName(QLatin1String(row.objectName));
        action->setToolTip(row.toolTip);
        action->setCheckable(row.checkable);
        if (!keys(row.id).isEmpty()) {
            action->setShortcuts(keys(row.id));
            // Ties the keys to the window, not just to the menu.
            m_window->addAction(action);
        }
        // The id is copied because row refers to the caller's vector, which may be gone when the
        // action fires.
        connect(action, &QAction::triggered, this, [this, id = row.id] { run(id); });
        m_actions[index(row.id)] = action;
    }
}

void CommandTable::addToolbarRows(ToolStrip *toolbar, const std::vector<CommandRow> &rows)
{
    for (const CommandRow &row : rows) {
        takeRow(row);
        QToolButton *button = toolbar->addButton(row.objectName, row.caption, row.toolTip, row.icon);
        button->setCheckable(row.checkable);
        m_buttons[index(row.id)] = button;
        if (!row.menu.empty()) {
            auto *menu = new QMenu(button);
            menu->setObjectName(QLatin1String(row.objectName) + QLatin1String("Menu"));
            addMenuRows(menu, row.menu);
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
        }
        if (row.keysName != nullptr) {
            QAction *action = addKeyAction(row.keysName, row, m_window);
            if (row.buttonIsAction) {
                action->setText(row.caption);
                // The icon is copied to the action first, since setDefaultAction makes the button
                // show the action's.
                action->setIcon(button->icon());
                button->setDefaultAction(action);
                connect(action, &QAction::triggered, this, [this, id = row.id] { run(id); });
                // A click on the button now triggers the action, so connecting clicked below as
                // well would run the command twice.
                continue;
            }
            // Going through click, the keys toggle a checkable button as the mouse does, and do
            // nothing while it is disabled.
            connect(action, &QAction::triggered, button, &QToolButton::click);
        }
        if (row.keysBeforeControls && !keys(row.id).isEmpty())
            onWindowKeys(m_window, keys(row.id), [button] { button->click(); });
        // first must not ask for more keys than there are: with keysInToolTip 2, three keys show
        // two and a single key shows one.
        if (row.keysInToolTip > 0 && !keys(row.id).isEmpty())
            showKeys(
                button,
                keys(row.id).first(row.keysInToolTip < keys(row.id).size() ? row.keysInToolTip : keys(row.id).size()));
        if (row.menu.empty())
            connect(button, &QToolButton::clicked, this, [this, id = row.id] { run(id); });
    }
}

void CommandTable::addKeyRows(const std::vector<CommandRow> &rows)
{
    for (const CommandRow &row : rows) {
        takeRow(row);
        QAction *action = addKeyAction(row.objectName, row, row.keysScope != nullptr ? row.keysScope : m_window);
        connect(action, &QAction::triggered, this, [this, id = row.id] { run(id); });
    }
}
