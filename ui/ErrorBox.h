#pragma once

#include <QApplication>
#include <QString>

#include <functional>

class QWidget;

// The application's standard error box: titled "Quillet", error icon, OK,
// the message with a full stop added where it ends after ".".
void ShowErrorBox(QWidget *parent, const QString &message);

// Runs one command; a failure it does not handle ends it and shows the
// error box, and the program goes on. What it did before the failure stays.
void RunCommand(QWidget *parent, const std::function<void()> &command);

// The application object; it catches what escapes a command as the last
// line of defence, so that no failure crosses the event loop.
class QuilletApplication final : public QApplication
{
public:
    QuilletApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
