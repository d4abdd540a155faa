#pragma once

#include <QList>

class QSettings;
class QSize;
class QSplitter;
class QWidget;

// Puts a window in the middle of the primary screen's available area.
void centreOnScreen(QWidget *window);

// Gives a window its size, made smaller where the screen's available area
// (with room for the window's frame) is smaller, and centres it there.
void placeOnScreen(QWidget *window, const QSize &size);

// Keeps the window's size, place and state and where its splitters stand,
// each splitter under its objectName; a splitter with a pane hidden keeps
// what was kept before.
void rememberLayout(QSettings &settings, const QWidget *window, const QList<QSplitter *> &splitters);
// Gives the window and its splitters what was kept; false when nothing was
// (the window keeps its size then). A window kept larger than the screen is
// made to fit, and one kept off every screen comes back onto one.
bool restoreLayout(const QSettings &settings, QWidget *window, const QList<QSplitter *> &splitters);
