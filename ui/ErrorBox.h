#pragma once

#include <QString>

class QWidget;

// The application's error box: titled "Quillet", error icon, OK, the
// message with a full stop added where it ends after ".". A command that
// fails shows it and ends; the program goes on. The main window opens it
// through its one place for failures (MainWindow::showFailure), a dialog
// for what it refuses itself; the widgets inside a window never do.
//
// Boxes never stack: while one is open, a further message waits (only the
// latest, and none that repeats the open one) and shows when it closes.
void showErrorBox(QWidget *parent, const QString &message);

// Held for the length of a reload of the sheet: an error box asked for in
// the middle of it waits, and opens when the last hold ends, so that the
// reload is whole before the box's event loop runs anything else.
class ErrorBoxHold
{
public:
    ErrorBoxHold();
    ~ErrorBoxHold();
    ErrorBoxHold(const ErrorBoxHold &) = delete;
    ErrorBoxHold &operator=(const ErrorBoxHold &) = delete;
};
