#pragma once

#include <QLabel>
#include <QLatin1String>
#include <QString>

// Small helpers the dialogs build their controls with.

// The widget with its objectName, the stable handle of tests and
// accessibility tools.
template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A caption whose key (&) moves the focus to buddy.
inline QLabel *captionFor(QWidget *parent, const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}
