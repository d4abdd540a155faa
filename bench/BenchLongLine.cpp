// Replace All with a pattern over one long pasted line, in the real window's
// editor: beside one setPlainText of the same text, at two lengths, so that
// the time is seen to grow with the line and not with its square.
#include "BenchTable.h"
#include "Measures.h"

#include "core/SearchReplace.h"
#include "ui/FindReplaceDialog.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/SheetTools.h"

#include <QTemporaryDir>

#include <cstdio>

namespace {

// One line like "0x-1x-2x-…", length characters long: a match of (\d)x
// every three characters.
QString longLine(int length)
{
    QString line;
    line.reserve(length);
    for (int i = 0; line.size() < length; ++i)
        line += QStringLiteral("%1x-").arg(i % 10);
    line.truncate(length);
    return line;
}

} // namespace

void benchLongLine(BenchTable &table)
{
    QTemporaryDir folder;
    MainWindow window(folder.path());
    window.show();
    auto *editor = window.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    FindOptions pattern;
    pattern.regex = true;
    window.tools()->findReplaceDialog()->setFindOptions(pattern);
    constexpr int runs = 5;

    for (const int length : {100000, 1000000}) {
        const QStringList sheet{longLine(length)};
        const QString text = sheet.front() + QLatin1Char('\n');
        const double replaceMs = medianMs(
            runs, [&] { editor->loadLines(sheet); },
            [&] {
                if (const Done done = window.tools()->replaceAllText(QStringLiteral("(\\d)x"), QStringLiteral("x\\1"));
                    !done)
                    std::fprintf(stderr, "replace_long_line: %s\n", qPrintable(done.error()));
            });
        if (!editor->lineAt(0).startsWith(QStringLiteral("x0-x1-")))
            std::fprintf(stderr, "replace_long_line: the line was not replaced\n");
        const double setMs = medianMs(
            runs, [&] { editor->loadLines(sheet); }, [&] { editor->setPlainText(text); });
        table.add({length == 100000 ? QStringLiteral("replace_long_line") : QStringLiteral("replace_long_line_1m"),
                   replaceMs, QStringLiteral("setPlainText same text"), setMs});
    }
    window.tools()->findReplaceDialog()->setFindOptions(FindOptions());
}
