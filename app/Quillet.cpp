#include "core/UserLanguage.h"
#include "shell/HeapTuning.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/MainWindow.h"
#include "ui/NumberingDialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QProcessEnvironment>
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

// The command line: an optional folder, --help and --version.
void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Rename the files of a folder by editing their names as text."));
    // Words after one dash are whole options, as Qt's own (-platform,
    // -reverse) are: never a bundle of letters that holds -v or -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    //: The argument as --help lists it; "[folder]" is how the usage line shows it
    parser.addPositionalArgument(QCoreApplication::translate("main", "folder"),
                                 QCoreApplication::translate("main", "The folder to open (the desktop when left out)."),
                                 QCoreApplication::translate("main", "[folder]"));
}

// --help and --version answer and end the program before anything opens a
// display, so that they also work where there is none (a terminal over
// ssh, a packaging script). Everything else waits for the window.
void answerWithoutDisplay(int argc, char *argv[])
{
    const QCoreApplication terminal(argc, argv);
    const UserLanguage language{messagesLocale(QProcessEnvironment::systemEnvironment())};
    QCommandLineParser parser;
    describeCommandLine(parser);
    // The options of Qt's windowing (-platform, -style, ...) are unknown
    // here; the window's application takes them out of the command line
    // before it is read again.
    static_cast<void>(parser.parse(QCoreApplication::arguments()));
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}

// The folder named on the command line ("Open With Quillet" in a file
// manager), or empty for the desktop. One that cannot be opened gives way
// to its nearest parent that can, and the window says why.
QString startFolder(const QApplication &application)
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    return arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).absoluteFilePath();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Quillet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    answerWithoutDisplay(argc, argv);
    returnLargeBlocksToSystem();

    QApplication application(argc, argv);
    // The user's language for every window, built after this.
    const UserLanguage language{messagesLocale(QProcessEnvironment::systemEnvironment())};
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
