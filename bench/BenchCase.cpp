// Case conversion and numbering of a 100,000-line sheet in the real editor,
// each beside one setPlainText of the same text. Lines are short enough
// that the sheet stays within its character limit.
#include "BenchTable.h"
#include "Measures.h"

#include "core/CaseMode.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/SheetTools.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

constexpr int kLines = 100000;
constexpr int kRuns = 5;

QStringList benchSheet()
{
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        lines.append(QStringLiteral("aB%1.J").arg(i % 10000, 4, 10, QLatin1Char('0')));
    return lines;
}

// One setPlainText of text into a sheet that holds the lines beforehand.
double setPlainTextMs(NameSheet *editor, const QStringList &before, const QString &text)
{
    return medianMs(
        kRuns, [&] { editor->loadLines(before); },
        [&] {
            editor->setPlainText(text);
            QCoreApplication::processEvents();
        });
}

} // namespace

void benchCase(BenchTable &table)
{
    QTemporaryDir folder;
    MainWindow form(folder.path());
    form.show();
    QCoreApplication::processEvents();
    auto *editor = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    const QStringList lines = benchSheet();

    // The four modes in turn, each over the whole sheet with the extension
    // kept (every line split at its last dot); the median of all runs.
    const CaseMode modes[] = {CaseMode::Lower, CaseMode::Upper, CaseMode::Sentence, CaseMode::Capitalized};
    int run = 0;
    CaseMode mode = CaseMode::Lower;
    const double caseMs = medianMs(
        2 * kRuns,
        [&] {
            mode = modes[run++ % 4];
            editor->loadLines(lines);
        },
        [&] {
            form.tools()->changeCase(mode, true);
            QCoreApplication::processEvents();
        });
    editor->loadLines(lines);
    form.tools()->changeCase(CaseMode::Capitalized, true);
    const QString converted = editor->toPlainText();
    table.add({QStringLiteral("case_all"), caseMs, QStringLiteral("setPlainText 100k lines"),
               setPlainTextMs(editor, lines, converted)});

    const double numberMs = medianMs(
        kRuns, [&] { editor->loadLines(lines); },
        [&] {
            if (const Done done = form.tools()->numberSheet(1, true, QStringLiteral("P"), false); !done)
                std::fprintf(stderr, "number_all: %s\n", qPrintable(done.error()));
            QCoreApplication::processEvents();
        });
    const QString numbered = editor->toPlainText();
    table.add({QStringLiteral("number_all"), numberMs, QStringLiteral("setPlainText 100k lines"),
               setPlainTextMs(editor, lines, numbered)});
}
