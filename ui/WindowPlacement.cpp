/*
 * Sizes and centres a window on the primary screen, and carries its geometry and splitter
 * positions from one run to the next through QSettings. Saving and restoring share the same keys,
 * so a changed key or splitter name loses what was kept. A false result from restoring leaves the
 * caller to place the window itself.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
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
        // The minimum is applied last and so wins over the screen. With 1000x700 available, a
        // frame of 8 and a title bar of 32, a wish of 1200x900 becomes 1000x660.
        fitting = size.boundedTo(available).expandedTo(window->minimumSizeHint());
    }
    // Resized before centring, which reckons from the window's current rectangle.
    window->resize(fitting);
    centreOnScreen(window);
}

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");

QString splitterKey(const QSplitter *splitter)
{
    // Splitters need distinct, lasting object names: two with the same name would overwrite each
    // other's state.
    return QStringLiteral("window/") + splitter->objectName();
}

} // namespace

void rememberLayout(QSettings &settings, const QWidget *window, const QList<QSplitter *> &splitters)
{
    settings.setValue(kGeometryKey, window->saveGeometry());
    for (const QSplitter *splitter : splitters) {
        // A pane hidden (the folder pane) stands at no width: the places
        // kept from before stay.
        bool allShown = true;
        // isHidden() tells of panes hidden explicitly, so panes still count as shown when the
        // window itself is not on screen.
        for (int pane = 0; pane < splitter->count(); ++pane)
            allShown = allShown && !splitter->widget(pane)->isHidden();
        if (allShown)
            settings.setValue(splitterKey(splitter), splitter->saveState());
    }
}

bool restoreLayout(const QSettings &settings, QWidget *window, const QList<QSplitter *> &splitters)
{
    // A missing key gives an empty array, which restoreGeometry() refuses; the splitters are then
    // left alone too.
    if (!window->restoreGeometry(settings.value(kGeometryKey).toByteArray()))
        return false;
    for (QSplitter *splitter : splitters)
        splitter->restoreState(settings.value(splitterKey(splitter)).toByteArray());
    return true;
}
