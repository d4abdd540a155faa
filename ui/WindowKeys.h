#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class QAction;
class QObject;
class QShortcut;
class QToolButton;
class QWidget;

// Esc anywhere in the window, whatever has the focus and whatever
// modifiers are held, runs `pressed`: the window sees the key before its
// controls do. Other windows (dialogs, menus, popups) keep their own Esc,
// and so does a control that claims it for now.
void onWindowEscape(QWidget *window, std::function<void()> pressed);

// The button's tooltip and accessible description name its keys.
void showKeys(QToolButton *button, const QList<QKeySequence> &keys);

// A command of the whole window, reached by its keys wherever the focus is.
QAction *windowCommand(QWidget *window, const char *name, const QList<QKeySequence> &keys);

// A key of one control, working only while it has the focus.
QShortcut *controlKey(QWidget *control, const QKeySequence &key);
