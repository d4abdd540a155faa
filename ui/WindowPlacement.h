#pragma once

class QSize;
class QWidget;

// Puts a window in the middle of the primary screen's available area.
void centreOnScreen(QWidget *window);

// Gives a window its size, made smaller where the screen's available area
// (with room for the window's frame) is smaller, and centres it there.
void placeOnScreen(QWidget *window, const QSize &size);
