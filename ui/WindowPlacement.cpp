#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void placeOnScreen(QWidget *window, const QSize &size)
{
    QSize fitting = size;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The window manager's frame is not known before the window shows:
        // leave room for a title bar and borders.
        const int frame = window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2;
        const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
        const QSize available = screen->availableGeometry().size() - QSize(0, frame + titleBar);
        fitting = size.boundedTo(available).expandedTo(window->minimumSizeHint());
    }
    window->resize(fitting);
    centreOnScreen(window);
}
