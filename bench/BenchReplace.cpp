// Find and replace and the auto-replace rules on a full sheet, in the real
// window's editor: each beside one setPlainText of the same text.
#include "BenchTable.h"
#include "Measures.h"

#include "core/LineModel.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/FindReplaceDialog.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/SheetTools.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Numbered from 0, the lines end at 99999, so five padded digits fit them all and the lines of a
// sheet keep one width.
constexpr int kLines = 100000;
// The characters of the sheet the rows measure, as they always have.
constexpr qsizetype kSheetChars = 1048576;

// join puts breaks only between the lines, so one more is added to end the last line. An empty
// list gives a single break.
QString editorTextOf(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A sheet of 100,000 lines and 1,048,576 characters, breaks counted as
// two; every line holds "IMG" once.
QStringList fullSheet()
{
    QStringList lines;
    lines.reserve(kLines);
    const int longer = int(kSheetChars) - kLines * 10;
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("IMG%1").arg(i, 5, 10, QLatin1Char('0')) +
                (i < longer ? QStringLiteral("x") : QString());
    return lines;
}

// 100,000 lines like "p04217ab".
QStringList ruleSheet()
{
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("p%1ab").arg(i, 5, 10, QLatin1Char('0'));
    return lines;
}

// 50 rules that chain: p -> q -> r by digit, a digit before "a" upper-cases
// it, and 20 digit pairs swap.
void fiftyRules(QString *replaceList, QString *withList)
{
    // The two lists are matched by position, so each find must be appended together with its
    // replacement. The loops add 10, 10, 10 and 20 pairs.
    QStringList finds;
    QStringList replacements;
    for (int d = 0; d < 10; ++d) {
        finds << QStringLiteral("p%1").arg(d);
        replacements << QStringLiteral("q%1").arg(d);
    }
    for (int d = 0; d < 10; ++d) {
        finds << QStringLiteral("q%1").arg(d);
        replacements << QStringLiteral("r%1").arg(d);
    }
    for (int d = 0; d < 10; ++d) {
        finds << QStringLiteral("%1a").arg(d);
        replacements << QStringLiteral("%1A").arg(d);
    }
    for (int pair = 10; pair < 30; ++pair) {
        // The remainder is written before the quotient: 17 becomes "71" and 20 becomes "02". 11
        // and 22 give themselves.
        finds << QString::number(pair);
        replacements << QString::number(pair % 10) + QString::number(pair / 10);
    }
    *replaceList = finds.join(QLatin1Char('\n'));
    *withList = replacements.join(QLatin1Char('\n'));
}

} // namespace

// Each row is timed against its own baseline. Both sides load the same lines before every run,
// outside the timed part, because the body changes the text and a later run would otherwise start
// from the result of the one before.
void benchReplace(BenchTable &table)
{
    // Nothing is put in this folder; the sheets come from loadLines. It is declared before the
    // window, so it is removed only after the window is destroyed.
    QTemporaryDir folder;
    MainWindow window(folder.path());
    AutoReplaceDialog autoReplaceDialog;
    window.setDialogs(&autoReplaceDialog, nullptr);
    window.show();
    // The widgets are found by object name, and findChild returns null for a name the window does
    // not have, so these strings must change with those in the window.
    auto *editor = window.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    constexpr int runs = 5;

    const QStringList full = fullSheet();
    // A sheet of another size is only reported on stderr; the rows are still timed and added to
    // the table.
    if (sheetCharCount(full) != kSheetChars)
        std::fprintf(stderr, "replace_all: the sheet is not of its size\n");
    const QString fullText = editorTextOf(full);
    const double replaceMs = medianMs(
        runs, [&] { editor->loadLines(full); },
        [&] {
            if (const Done done = window.tools()->replaceAllText(QStringLiteral("IMG"), QStringLiteral("img")); !done)
                std::fprintf(stderr, "replace_all: %s\n", qPrintable(done.error()));
        });
    // The last line is past the first 48,576, so it has no "x" and must read exactly "img99999"
    // after the final run.
    if (editor->lineAt(kLines - 1) != QStringLiteral("img99999"))
        std::fprintf(stderr, "replace_all: the sheet was not replaced\n");
    const double fullSetMs = medianMs(
        runs, [&] { editor->loadLines(full); }, [&] { editor->setPlainText(fullText); });
    table.add({QStringLiteral("replace_all"), replaceMs, QStringLiteral("setPlainText same text"), fullSetMs});

    // The same sheet with a pattern and two groups: every line matches, and
    // its parts change places (the length stays: the sheet is full).
    FindOptions pattern;
    pattern.regex = true;
    // The options go to the find dialog, not to replaceAllText as an argument, so they stay set
    // until they are put back below.
    window.tools()->findReplaceDialog()->setFindOptions(pattern);
    // The replacement names one group as $2 and the other as \1, so both spellings are exercised.
    // "IMG00000x" becomes "x00000IMG", nine characters before and after.
    const double regexMs = medianMs(
        runs, [&] { editor->loadLines(full); },
        [&] {
            if (const Done done =
                    window.tools()->replaceAllText(QStringLiteral("^IMG(\\d+)(x?)$"), QStringLiteral("$2\\1IMG"));
                !done)
                std::fprintf(stderr, "replace_all_regex: %s\n", qPrintable(done.error()));
        });
    // Here the second group matched nothing, so only the digits and "IMG" are left.
    if (editor->lineAt(kLines - 1) != QStringLiteral("99999IMG"))
        std::fprintf(stderr, "replace_all_regex: the sheet was not replaced\n");
    // Default options again, so that the pattern setting does not outlast this row.
    window.tools()->findReplaceDialog()->setFindOptions(FindOptions());
    const double regexSetMs = medianMs(
        runs, [&] { editor->loadLines(full); }, [&] { editor->setPlainText(fullText); });
    table.add({QStringLiteral("replace_all_regex"), regexMs, QStringLiteral("setPlainText same text"), regexSetMs});

    QString replaceList;
    QString withList;
    fiftyRules(&replaceList, &withList);
    // The rules are entered through the dialog's own fields, one to a line: line n of the first
    // field goes with line n of the second.
    autoReplaceDialog.findChild<LineTextEdit *>(QStringLiteral("REReplace"))->setPlainText(replaceList);
    autoReplaceDialog.findChild<LineTextEdit *>(QStringLiteral("REWith"))->setPlainText(withList);
    autoReplaceDialog.findChild<QRadioButton *>(QStringLiteral("rb4"))->setChecked(true);
    autoReplaceDialog.findChild<QCheckBox *>(QStringLiteral("chkExt"))->setChecked(true);
    const QStringList rules = ruleSheet();
    const QString rulesText = editorTextOf(rules);
    const double rulesMs = medianMs(
        runs, [&] { editor->loadLines(rules); },
        [&] {
            if (const Done done = window.tools()->applyAutoReplace(); !done)
                std::fprintf(stderr, "rules_50: %s\n", qPrintable(done.error()));
        });
    if (editor->lineAt(0).startsWith(QLatin1Char('p')))
        std::fprintf(stderr, "rules_50: the rules did not run\n");
    const double rulesSetMs = medianMs(
        runs, [&] { editor->loadLines(rules); }, [&] { editor->setPlainText(rulesText); });
    table.add({QStringLiteral("rules_50"), rulesMs, QStringLiteral("setPlainText same text"), rulesSetMs});
}
