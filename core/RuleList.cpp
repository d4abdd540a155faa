#include "core/RuleList.h"

QString ListAppendPiece(QStringView list, QStringView line)
{
    if (list.isEmpty() || list.endsWith(kSheetBreak))
        return line.toString() + kSheetBreak;
    return kSheetBreak + line.toString();
}

bool FinishesListLine(qsizetype lineCount, qsizetype caretLine)
{
    return lineCount > 0 && caretLine == lineCount - 1;
}

QString WithListPadding(QStringView replaceList, QStringView withList)
{
    const qsizetype replaceLines = SheetLineCount(replaceList);
    const qsizetype withLines = SheetLineCount(withList);
    if (withLines >= replaceLines)
        return {};
    QString padding;
    QString list = withList.toString();
    for (qsizetype i = 0; i < replaceLines - withLines + 1; ++i) {
        const QString piece = ListAppendPiece(list, {});
        list += piece;
        padding += piece;
    }
    return padding;
}

QList<AutoRule> AutoRules(QStringView replaceList, QStringView withList)
{
    const QStringList finds = SheetLines(replaceList);
    const QStringList replacements = SheetLines(withList);
    QList<AutoRule> rules;
    for (qsizetype i = 0; i < finds.size(); ++i) {
        if (finds[i].isEmpty())
            continue;
        rules.append({CutFindText(finds[i]), i < replacements.size() ? CutFindText(replacements[i]) : QString()});
    }
    return rules;
}

bool RulePassIsBusy(QStringView replaceList)
{
    return SheetLineCount(replaceList) > 3;
}

RulePassResult ApplyRules(QStringView sheet, const QList<AutoRule> &rules, FindOptions options, qsizetype limit)
{
    RulePassResult result;
    QString text = sheet.toString();
    for (const AutoRule &rule : rules) {
        qsizetype replaced = 0;
        std::optional<QString> next = ReplacedText(text, rule.find, rule.replace, options, limit, &replaced);
        if (!next)
            return {};
        if (replaced > 0)
            text = std::move(*next);
        result.replaced += replaced;
    }
    result.text = std::move(text);
    return result;
}
