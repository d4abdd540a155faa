// Find and replace and the auto-replace rules on a full sheet, in the real
// window's editor: each beside one setPlainText of the same text.
#include "BenchTable.h"
#include "Measures.h"

#include "core/LineModel.h"
#include "ui/SheetEditor.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kLines = 100000;

QString EditorTextOf(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A full sheet: 100,000 lines and 1,048,576 characters, breaks counted as
// two; every line holds "IMG" once.
QStringList FullSheet()
{
    QStringList lines;
    lines.reserve(kLines);
    const int longer = int(kSheetCharLimit) - kLines * 10;
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("IMG%1").arg(i, 5, 10, QLatin1Char('0')) + (i < longer ? QStringLiteral("x") : QString());
    return lines;
}

// 100,000 lines like "p04217ab".
QStringList RuleSheet()
{
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("p%1ab").arg(i, 5, 10, QLatin1Char('0'));
    return lines;
}

// 50 rules that chain: p -> q -> r by digit, a digit before "a" upper-cases
// it, and 20 digit pairs swap.
void FiftyRules(QString *replaceList, QString *withList)
{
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
        finds << QString::number(pair);
        replacements << QString::number(pair % 10) + QString::number(pair / 10);
    }
    *replaceList = finds.join(QLatin1Char('\n'));
    *withList = replacements.join(QLatin1Char('\n'));
}

} // namespace

void BenchReplace(BenchTable &table)
{
    QTemporaryDir folder;
    TForm1 window(folder.path());
    TForm2 form2;
    window.setDialogs(&form2, nullptr);
    window.show();
    auto *editor = window.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"));
    constexpr int runs = 5;

    const QStringList full = FullSheet();
    if (SheetCharCount(full) != kSheetCharLimit)
        std::fprintf(stderr, "replace_all: the sheet is not full\n");
    const QString fullText = EditorTextOf(full);
    const double replaceMs = MedianMs(
        runs, [&] { SetSheetLines(editor, full); }, [&] { window.ReplaceAllText(QStringLiteral("IMG"), QStringLiteral("img")); });
    if (SheetLineAt(editor, kLines - 1) != QStringLiteral("img99999"))
        std::fprintf(stderr, "replace_all: the sheet was not replaced\n");
    const double fullSetMs = MedianMs(
        runs, [&] { SetSheetLines(editor, full); }, [&] { editor->setPlainText(fullText); });
    table.add({QStringLiteral("replace_all"), replaceMs, QStringLiteral("setPlainText same text"), fullSetMs});

    QString replaceList;
    QString withList;
    FiftyRules(&replaceList, &withList);
    form2.findChild<QPlainTextEdit *>(QStringLiteral("REReplace"))->setPlainText(replaceList);
    form2.findChild<QPlainTextEdit *>(QStringLiteral("REWith"))->setPlainText(withList);
    form2.findChild<QRadioButton *>(QStringLiteral("rb4"))->setChecked(true);
    form2.findChild<QCheckBox *>(QStringLiteral("chkExt"))->setChecked(true);
    const QStringList rules = RuleSheet();
    const QString rulesText = EditorTextOf(rules);
    const double rulesMs = MedianMs(
        runs, [&] { SetSheetLines(editor, rules); }, [&] { window.ApplyAutoReplace(); });
    if (SheetLineAt(editor, 0).startsWith(QLatin1Char('p')))
        std::fprintf(stderr, "rules_50: the rules did not run\n");
    const double rulesSetMs = MedianMs(
        runs, [&] { SetSheetLines(editor, rules); }, [&] { editor->setPlainText(rulesText); });
    table.add({QStringLiteral("rules_50"), rulesMs, QStringLiteral("setPlainText same text"), rulesSetMs});
}
