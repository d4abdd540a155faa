/*
 * Shows error messages one at a time. A message that comes while a box is open or a hold is alive
 * goes into the single slot waiting, which showWaiting empties once neither stands in its way.
 */
#include "ui/ErrorBox.h"

#include "core/ErrorText.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace {

struct Waiting
{
    QPointer<QWidget> parent;
    QString message;
};

int holds = 0;
bool boxOpen = false;
QString openMessage;
std::optional<Waiting> waiting;

void openBox(QWidget *parent, const QString &message)
{
    boxOpen = true;
    openMessage = message;
    {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillet"), errorBoxText(message), QMessageBox::Ok,
                        parent);
        box.setObjectName(QStringLiteral("ErrorBox"));
        box.exec();
    }
    boxOpen = false;
    openMessage.clear();
}

void showWaiting()
{
    while (waiting && holds == 0 && !boxOpen) {
        const Waiting next = *waiting;
        // Emptied before the box opens, because the box's event loop may fill the slot again; the
        // while loop then shows that message too.
        waiting.reset();
        // A parent that went away in the meantime leaves the box without one.
        openBox(next.parent.data(), next.message);
    }
}

} // namespace

void showErrorBox(QWidget *parent, const QString &message)
{
    if (boxOpen || holds > 0) {
        // A repeat of the open message is dropped and leaves the slot as it is.
        if (!(boxOpen && message == openMessage))
            waiting = Waiting{parent, message};
        return;
    }
    openBox(parent, message);
    showWaiting();
}

ErrorBoxHold::ErrorBoxHold()
{
    ++holds;
}

ErrorBoxHold::~ErrorBoxHold()
{
    if (--holds == 0)
        showWaiting();
}
