// The keys of the main window's commands, and its sheet tools.
#include "ui/MainWindow.h"

#include "shell/FileListView.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "ui/FindReplaceDialog.h"
#include "ui/NameSheet.h"
#include "ui/SheetTools.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

#include <functional>

namespace {

// Esc anywhere in the main window, whatever has the focus and whatever
// modifiers are held: the window sees the key before its controls do.
// Other windows (dialogs, menus, popups) keep their own Esc, and so does a
// control that claims it for now, as a shortcut's key is claimed (the
// sheet, to end a block of columns).
class WindowEscapeKey final : public QObject
{
public:
    WindowEscapeKey(QWidget *window, std::function<void()> pressed)
        : QObject(window)
        , m_window(window)
        , m_pressed(std::move(pressed))
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget == nullptr || widget->window() != m_window)
            return false;
        QKeyEvent claim(QEvent::ShortcutOverride, Qt::Key_Escape, static_cast<QKeyEvent *>(event)->modifiers());
        claim.ignore();
        QApplication::sendEvent(widget, &claim);
        if (claim.isAccepted())
            return false;
        m_pressed();
        return true;
    }

private:
    QWidget *m_window;
    std::function<void()> m_pressed;
};

QString keysText(const QList<QKeySequence> &keys)
{
    QStringList texts;
    for (const QKeySequence &key : keys)
        texts.append(key.toString(QKeySequence::NativeText));
    return texts.join(QStringLiteral(", "));
}

// The button's tooltip and accessible description name its keys.
void showKeys(QToolButton *button, const QList<QKeySequence> &keys)
{
    button->setToolTip(QStringLiteral("%1  (%2)").arg(button->toolTip(), keysText(keys)));
    button->setAccessibleDescription(button->toolTip());
}

// A command of the whole window, reached by its keys wherever the focus is.
QAction *windowCommand(QWidget *window, const char *name, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(window);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    window->addAction(action);
    return action;
}

// A key of one control, working only while it has the focus.
QShortcut *controlKey(QWidget *control, const QKeySequence &key)
{
    auto *shortcut = new QShortcut(key, control);
    shortcut->setContext(Qt::WidgetShortcut);
    return shortcut;
}

} // namespace

void MainWindow::buildTools()
{
    m_tools = new SheetTools(m_sheet, m_sheetFollows, this);
    // Esc anywhere in the window opens the settings.
    qApp->installEventFilter(new WindowEscapeKey(this, [this] { openSettings(); }));
}

void MainWindow::buildShortcuts()
{
    const QList<QKeySequence> replaceKeys{QKeySequence(Qt::CTRL | Qt::Key_H), QKeySequence(Qt::CTRL | Qt::Key_F)};
    connect(windowCommand(this, "actReplace", replaceKeys), &QAction::triggered, m_replaceButton, &QToolButton::click);
    showKeys(m_replaceButton, replaceKeys);

    // F3 finds the next match of the dialog's text, also from the dialog;
    // with nothing to look for yet it opens the dialog.
    QAction *findNext = windowCommand(this, "actFindNext", {QKeySequence(Qt::Key_F3)});
    m_tools->findReplaceDialog()->addAction(findNext);
    connect(findNext, &QAction::triggered, m_tools, &SheetTools::findNextOrAsk);

    showKeys(m_settingsButton, {QKeySequence(Qt::Key_Escape)});

    const QList<QKeySequence> renameKeys{QKeySequence(Qt::CTRL | Qt::Key_Return),
                                         QKeySequence(Qt::CTRL | Qt::Key_Enter)};
    connect(windowCommand(this, "actRename", renameKeys), &QAction::triggered, m_renameButton, &QToolButton::click);
    showKeys(m_renameButton, {renameKeys.first()});

    connect(windowCommand(this, "actQuit", {QKeySequence(Qt::CTRL | Qt::Key_Q)}), &QAction::triggered, this,
            &QWidget::close);

    for (const QKeySequence &key : {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::Key_Backspace)})
        connect(controlKey(m_fileList, key), &QShortcut::activated, this, &MainWindow::browseToParent);
    m_fileList->setAccessibleDescription(m_fileList->accessibleDescription() +
                                         tr("; Alt+Up or Backspace opens the parent folder"));

    // The sheet's menu from the keyboard opens at the caret.
    connect(controlKey(m_sheet, QKeySequence(Qt::SHIFT | Qt::Key_F10)), &QShortcut::activated, this,
            [this] { m_sheetMenu->exec(m_sheet->viewport()->mapToGlobal(m_sheet->cursorRect().bottomLeft())); });
}

void MainWindow::browseToParent()
{
    QDir folder(m_folder->rootFolder());
    const QString cameFrom = folder.dirName();
    if (!folder.cdUp())
        return;
    browseTo(folder.absolutePath());
    // The folder left behind becomes the list's current entry, as in file
    // managers, so that Enter goes back into it.
    if (m_folder->rootFolder() != folder.absolutePath())
        return;
    for (int entry = 0; entry < m_folder->entryCount(); ++entry) {
        const FolderEntry *item = m_folder->entryAt(entry);
        if (item->isFolder() && item->name() == cameFrom) {
            m_fileList->setCurrentIndex(m_fileList->model()->index(entry, 0));
            break;
        }
    }
}
