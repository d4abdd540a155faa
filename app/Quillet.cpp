#include "ui/AutoReplaceDialog.h"
#include "ui/MainWindow.h"
#include "ui/NumberingDialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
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

// The folder named on the command line ("Open With Quillet" in a file
// manager), or empty for the desktop. One that cannot be opened gives way
// to its nearest parent that can, and the window says why.
QString startFolder(const QApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Rename the files of a folder by editing their names as text."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("The folder to open (the desktop when left out)."),
                                 QStringLiteral("[folder]"));
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    return arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).absoluteFilePath();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    // Ties the windows to the installed menu entry (Wayland app id, task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillet.Quillet"));
    QApplication::setWindowIcon(applicationIcon());

    MainWindow window(startFolder(application));
    AutoReplaceDialog autoReplaceDialog;
    NumberingDialog numberingDialog;
    window.setDialogs(&autoReplaceDialog, &numberingDialog);
    window.show();
    return QApplication::exec();
}
