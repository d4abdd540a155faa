/*
 * Catches key presses for one window through an event filter on the whole application, which Qt
 * asks before the target widget gets the event. A matching press in that window runs the callback
 * and goes no further, unless the control it was meant for claims it. Button tooltips get the same
 * keys written out as text.
 */
#include "ui/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QToolButton>

namespace {

class WindowKeysFirst final : public QObject
{
public:
    WindowKeysFirst(QWidget *window, QList<QKeySequence> keys, std::function<void()> pressed)
        : QObject(window)
        , m_window(window)
        , m_keys(std::move(keys))
        , m_pressed(std::move(pressed))
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        if (!matches(press))
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // Qt hands a press to the native window object before the focused widget; that object is
        // no QWidget, so the cast gives null and the press travels on to be judged here a second
        // time. A dialog is its own window() and fails the comparison.
        if (widget == nullptr || widget->window() != m_window)
            return false;
        // A control that claims the key for now, as a shortcut's key is
        // claimed, keeps it (the sheet, to end a block of columns).
        QKeyEvent claim(QEvent::ShortcutOverride, press->key(), press->modifiers());
        // Cleared first, because an event may start out accepted and every control would then seem
        // to claim the key. Sending it passes through this filter again, where the type check at
        // the top lets it by.
        claim.ignore();
        QApplication::sendEvent(widget, &claim);
        if (claim.isAccepted())
            return false;
        m_pressed();
        return true;
    }

private:
    // A key without modifiers matches whatever modifiers are held.
    bool matches(const QKeyEvent *press) const
    {
        for (const QKeySequence &key : m_keys) {
            const QKeyCombination first = key[0];
            // With Esc in the list, Shift+Esc matches too; with Ctrl+H, Ctrl+Shift+H does not,
            // since the modifiers must then be equal.
            if (first.key() == press->key() &&
                (first.keyboardModifiers() == Qt::NoModifier || first.keyboardModifiers() == press->modifiers()))
                return true;
        }
        return false;
    }

    QWidget *m_window;
    QList<QKeySequence> m_keys;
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

void onWindowKeys(QWidget *window, const QList<QKeySequence> &keys, std::function<void()> pressed)
{
    // The window owns the filter, so both go together and Qt drops the filter from the
    // application. Each call installs another one.
    qApp->installEventFilter(new WindowKeysFirst(window, keys, std::move(pressed)));
}

void showKeys(QToolButton *button, const QList<QKeySequence> &keys)
{
    // The keys are appended to the present tooltip, so set that first and call this once per
    // button; a second call would append them again.
    button->setToolTip(QStringLiteral("%1  (%2)").arg(button->toolTip(), keysText(keys)));
    button->setAccessibleDescription(button->toolTip());
}
