// quillet_bench: times Quillet's heavy paths on 100,000 entries, each beside
// a baseline of the same work done the plainest way, and prints a table.
#include "BenchTable.h"
#include "Measures.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);

    BenchTable table;
    benchSpine(table);
    benchView(table);
    benchReplace(table);
    benchCase(table);
    benchMarks(table);
    table.print();
    return 0;
}
