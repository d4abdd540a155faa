#pragma once

#include <QString>

class QWidget;

// The application's error box: titled "Quillet", error icon, OK, the
// message with a full stop added where it ends after ".". A command that
// fails shows it and ends; the program goes on.
void showErrorBox(QWidget *parent, const QString &message);
