#include "ui/ErrorBox.h"

#include "core/QuilletError.h"

#include <QMessageBox>

void ShowErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillet"), ErrorBoxText(message), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

void RunCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
    } catch (const QuilletError &failure) {
        ShowErrorBox(parent, failure.message());
    } catch (const std::exception &failure) {
        ShowErrorBox(parent, QString::fromLocal8Bit(failure.what()));
    }
}

QuilletApplication::QuilletApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool QuilletApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    RunCommand(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
