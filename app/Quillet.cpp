#include "ui/MainWindow.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/NumberingDialog.h"

#include <QApplication>
#include <QIcon>
#include <QSize>

namespace {

// The application icon in every size the resources hold; the main window,
// the dialogs and the error box all take it from the application.
QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/quillet.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    // Ties the windows to the installed menu entry (Wayland app id, task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillet.Quillet"));
    QApplication::setWindowIcon(applicationIcon());

    MainWindow window;
    AutoReplaceDialog autoReplaceDialog;
    NumberingDialog numberingDialog;
    window.setDialogs(&autoReplaceDialog, &numberingDialog);
    window.show();
    return QApplication::exec();
}
