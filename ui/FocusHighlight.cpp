/*
 * Recolours a view's selection as the keyboard focus comes and goes: the constructor hooks the
 * view's events, eventFilter picks out the focus changes, and show rewrites the palette.
 */
#include "ui/FocusHighlight.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>

namespace {

// Averages each channel with integer division: 0 and 255 give 127. Alpha is not carried over.
QColor blend(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

} // namespace

FocusHighlight::FocusHighlight(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
{
    view->installEventFilter(this);
    // Focus the view already has sends no event, so the first state is set here.
    show(view->hasFocus());
}

bool FocusHighlight::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::FocusIn)
            show(true);
        else if (event->type() == QEvent::FocusOut)
            show(false);
    }
    return QObject::eventFilter(watched, event);
}

void FocusHighlight::show(bool focused)
{
    // Taken from the application so that a change of the desktop's colours
    // (light to dark) reaches the view at its next focus change.
    const QPalette application = QApplication::palette(m_view);
    QPalette colours = m_view->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (focused) {
            colours.setColor(group, QPalette::Highlight, application.color(group, QPalette::Highlight));
            colours.setColor(group, QPalette::HighlightedText, application.color(group, QPalette::HighlightedText));
        } else {
            // Half highlight, half background; the ordinary text colour goes with it because
            // HighlightedText is meant for the full highlight.
            colours.setColor(
                group, QPalette::Highlight,
                blend(application.color(group, QPalette::Highlight), application.color(group, QPalette::Base)));
            colours.setColor(group, QPalette::HighlightedText, application.color(group, QPalette::Text));
        }
    }
    m_view->setPalette(colours);
}
