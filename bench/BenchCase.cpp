// Case conversion and numbering of a 100,000-line sheet in the real editor,
// each beside one setPlainText of the same text. Lines are short enough
// that the sheet stays within its character limit.
#include "BenchTable.h"
#include "Measures.h"

#include "core/CaseMode.h"
#include "ui/SheetEditor.h"
#include "ui/Unit1.h"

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
double setPlainTextMs(QPlainTextEdit *editor, const QStringList &before, const QString &text)
{
    return MedianMs(
        kRuns, [&] { SetSheetLines(editor, before); },
        [&] {
            editor->setPlainText(text);
            QCoreApplication::processEvents();
        });
}

} // namespace

void BenchCase(BenchTable &table)
{
    QTemporaryDir folder;
    TForm1 form(folder.path());
    form.show();
    QCoreApplication::processEvents();
    auto *editor = form.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"));
    const QStringList lines = benchSheet();

    // The four modes in turn, each over the whole sheet with the extension
    // kept (every line split at its last dot); the median of all runs.
    const int modes[] = {cmLower, cmUpper, cmSentence, cmCapitalized};
    int run = 0;
    int mode = cmLower;
    const double caseMs = MedianMs(
        2 * kRuns,
        [&] {
            mode = modes[run++ % 4];
            SetSheetLines(editor, lines);
        },
        [&] {
            form.ChangeCase(editor, true, mode);
            QCoreApplication::processEvents();
        });
    SetSheetLines(editor, lines);
    form.ChangeCase(editor, true, cmCapitalized);
    const QString converted = editor->toPlainText();
    table.add({QStringLiteral("case_all"), caseMs, QStringLiteral("setPlainText 100k lines"),
               setPlainTextMs(editor, lines, converted)});

    const double numberMs = MedianMs(
        kRuns, [&] { SetSheetLines(editor, lines); },
        [&] {
            form.NumberSheet(1, true, QStringLiteral("P"), false);
            QCoreApplication::processEvents();
        });
    const QString numbered = editor->toPlainText();
    table.add({QStringLiteral("number_all"), numberMs, QStringLiteral("setPlainText 100k lines"),
               setPlainTextMs(editor, lines, numbered)});
}
