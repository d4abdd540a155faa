#pragma once

class QWidget;

// Puts a window in the middle of the primary screen's available area.
void centreOnScreen(QWidget *window);
