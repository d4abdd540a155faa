#include "ui/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QStringList>
#include <QToolButton>

namespace {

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
        // A control that claims the key for now, as a shortcut's key is
        // claimed, keeps it (the sheet, to end a block of columns).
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

} // namespace

void onWindowEscape(QWidget *window, std::function<void()> pressed)
{
    qApp->installEventFilter(new WindowEscapeKey(window, std::move(pressed)));
}

void showKeys(QToolButton *button, const QList<QKeySequence> &keys)
{
    button->setToolTip(QStringLiteral("%1  (%2)").arg(button->toolTip(), keysText(keys)));
    button->setAccessibleDescription(button->toolTip());
}

QAction *windowCommand(QWidget *window, const char *name, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(window);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    window->addAction(action);
    return action;
}

QShortcut *controlKey(QWidget *control, const QKeySequence &key)
{
    auto *shortcut = new QShortcut(key, control);
    shortcut->setContext(Qt::WidgetShortcut);
    return shortcut;
}
