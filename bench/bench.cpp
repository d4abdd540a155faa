// quillet_bench: times Quillet's heavy paths on 100,000 entries, each beside
// a baseline of the same work done the plainest way, and prints a table.
// It runs on the display it is given, or on a virtual X display it starts
// itself; QT_QPA_PLATFORM=offscreen runs it without any display. Names of
// groups (spine view replace case template marks feel outside column
// details idle sshfs; longline, also in replace; real, also in spine) run
// those alone; million (1,000,000 entries) runs only when named.
#include "BenchTable.h"
#include "Measures.h"
#include "VirtualDisplay.h"
#include "shell/HeapTuning.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], kBusyNeighbourFlag) == 0)
        runBusyNeighbour(argv[2]);
    std::unique_ptr<VirtualDisplay> display;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            display = std::make_unique<VirtualDisplay>();
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    }
    QStandardPaths::setTestModeEnabled(true);
    // The windows' rename journals go to a folder of the benchmark's own,
    // on the same file system as its folders, never to the user's.
    const QTemporaryDir stateHome(QDir::tempPath() + QStringLiteral("/quillet-bench-state-XXXXXX"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
    // As the program starts.
    returnLargeBlocksToSystem();
    QApplication application(argc, argv);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

    // Names of groups on the command line run those alone.
    const QStringList chosen = QCoreApplication::arguments().mid(1);
    const auto runs = [&chosen](const char *group) {
        return chosen.isEmpty() || chosen.contains(QLatin1String(group));
    };
    BenchTable table;
    if (runs("spine"))
        benchSpine(table);
    if (runs("spine") || runs("real"))
        benchRealProgram(table);
    if (runs("view"))
        benchView(table);
    if (runs("replace"))
        benchReplace(table);
    if (runs("replace") || runs("longline"))
        benchLongLine(table);
    if (runs("case"))
        benchCase(table);
    if (runs("template"))
        benchTemplate(table);
    if (runs("marks"))
        benchMarks(table);
    if (runs("feel"))
        benchFeel(table);
    if (runs("outside"))
        benchOutside(table);
    if (runs("column"))
        benchColumn(table);
    if (runs("details"))
        benchDetails(table);
    if (runs("idle"))
        benchIdle(table);
    if (runs("sshfs"))
        benchSshfs(table);
    // Heavy: never part of the default set.
    if (chosen.contains(QLatin1String("million")))
        benchMillion(table);
    table.print();
    return 0;
}
