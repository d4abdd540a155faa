#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class QToolButton;
class QWidget;

// The keys (Esc) anywhere in the window, whatever has the focus, run
// `pressed`: the window sees them before its controls do; a key without
// modifiers works whatever modifiers are held. Only a sequence's first key
// counts. Other windows (dialogs, menus, popups) keep their own keys, and
// so does a control that claims one for now.
void onWindowKeys(QWidget *window, const QList<QKeySequence> &keys, std::function<void()> pressed);

// The button's tooltip and accessible description name its keys.
void showKeys(QToolButton *button, const QList<QKeySequence> &keys);
