// The name template over a folder of 100,000 files, applied to every line
// in the real editor, beside one setPlainText of the result. The lines are
// empty, as they have been since the row's figure was first taken, so that
// the figures stay comparable. Like loaded lines, empty ones ask for no
// name, so the marks start from none.
#include "BenchTable.h"
#include "Measures.h"

#include "core/NameTemplate.h"
#include "shell/FolderModel.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/SheetTools.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kFiles = 100000;
constexpr int kRuns = 5;

} // namespace

void benchTemplate(BenchTable &table)
{
    QTemporaryDir temporary;
    makeBenchFolder(temporary.path(), kFiles);
    MainWindow form(temporary.path());
    form.show();
    auto *editor = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    const FolderModel &folder = *form.findChild<FileListView *>(QStringLiteral("VEL"))->folder();
    if (!QTest::qWaitFor([&] { return editor->lineCount() == folder.entryCount(); }, 60000))
        std::fprintf(stderr, "template: the sheet was not filled\n");
    const QStringList lines(kFiles);

    const auto rowFor = [&](const char *measure, const QString &templateText, const QString &expectedLast) {
        const NameTemplate nameTemplate = *parseNameTemplate(templateText);
        const double templateMs = medianMs(
            kRuns, [&] { editor->loadLines(lines); },
            [&] {
                if (!form.tools()->formatLines(nameTemplate, {}, folder, form.tools()->coveredLines(),
                                               form.settings().hideExtension()))
                    std::fprintf(stderr, "%s: refused\n", measure);
                QCoreApplication::processEvents();
            });
        if (editor->lineAt(editor->lineCount() - 1) != expectedLast)
            std::fprintf(stderr, "%s: the sheet was not formatted: %s (%d lines of %d)\n", measure,
                         qPrintable(editor->lineAt(editor->lineCount() - 1)), editor->lineCount(), folder.entryCount());
        const QString formatted = editor->toPlainText();
        const double setMs = medianMs(
            kRuns, [&] { editor->loadLines(lines); },
            [&] {
                editor->setPlainText(formatted);
                QCoreApplication::processEvents();
            });
        table.add({QLatin1String(measure), templateMs, QStringLiteral("setPlainText same text"), setMs});
    };
    rowFor("template_all", QStringLiteral("{n:3} {name}"), QStringLiteral("100000 "));
    // Every file's time read from the disk as well; the names stay apart
    // (lines that ask for one name are each a conflict for the marks).
    rowFor("template_modified", QStringLiteral("{modified:yy}{n}"),
           QDate::currentDate().toString(QStringLiteral("yy")) + QStringLiteral("100000"));
}
