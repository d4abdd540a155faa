/*
 * Keeps a left-packed row of controls within the width it is given. Adding a control, marking a
 * button or resizing all end in fitCaptions, which restores every caption and then drops them one
 * by one until the row fits. Each button's own style records the outcome, and showsAllCaptions
 * reads it back.
 */
#include "ui/ToolStrip.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QToolButton>

ToolStrip::ToolStrip(QWidget *parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(4, 5, 4, 6);
    m_row->setSpacing(4);
    m_row->addStretch(1);
    // Ignored lets a parent layout make the strip narrower than its captions need, which is when
    // fitCaptions has work to do.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QToolButton *ToolStrip::addButton(const char *name, const QString &caption, const QString &tip,
                                  QStyle::StandardPixmap picture)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(tip);
    button->setAccessibleName(caption.trimmed());
    button->setAccessibleDescription(tip);
    button->setIcon(style()->standardIcon(picture));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setMinimumHeight(36);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Listed before addWidget, whose fitting pass must already cover this button.
    m_buttons.append(button);
    addWidget(button);
    return button;
}

void ToolStrip::addWidget(QWidget *widget)
{
    // Before the closing stretch, which keeps the controls packed left.
    m_row->insertWidget(m_row->count() - 1, widget);
    fitCaptions();
}

bool ToolStrip::showsAllCaptions() const
{
    for (const QToolButton *button : m_buttons) {
        if (button->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return false;
    }
    return true;
}

void ToolStrip::keepCaptionLongest(QToolButton *button)
{
    m_keptLongest.append(button);
    fitCaptions();
}

void ToolStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitCaptions();
}

void ToolStrip::fitCaptions()
{
    for (QToolButton *button : std::as_const(m_buttons))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Left to right, the buttons kept longest last.
    QList<QToolButton *> order;
    for (QToolButton *button : std::as_const(m_buttons)) {
        if (!m_keptLongest.contains(button))
            order.append(button);
    }
    // With A, B, C in the row and B kept, the order is A, C, B.
    order.append(m_keptLongest);
    for (QToolButton *button : std::as_const(order)) {
        // Drops the cached size hint so the check below measures the styles set so far.
        m_row->invalidate();
        if (m_row->sizeHint().width() <= width())
            break;
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // Laid out now, not on the next turn of the event loop.
    m_row->activate();
}
