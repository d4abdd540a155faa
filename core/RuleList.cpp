#include "core/RuleList.h"

#include <QCoreApplication>

QString listAppendPiece(QStringView list, QStringView line)
{
    if (list.isEmpty() || list.endsWith(kSheetBreak))
        return line.toString() + kSheetBreak;
    return kSheetBreak + line.toString();
}

bool finishesListLine(qsizetype lineCount, qsizetype caretLine)
{
    return lineCount > 0 && caretLine == lineCount - 1;
}

QString withListPadding(QStringView replaceList, QStringView withList)
{
    const qsizetype replaceLines = sheetLineCount(replaceList);
    const qsizetype withLines = sheetLineCount(withList);
    if (withLines >= replaceLines)
        return {};
    QString padding;
    QString list = withList.toString();
    for (qsizetype i = 0; i < replaceLines - withLines + 1; ++i) {
        const QString piece = listAppendPiece(list, {});
        list += piece;
        padding += piece;
    }
    return padding;
}

QList<AutoRule> autoRules(QStringView replaceList, QStringView withList)
{
    const QStringList finds = sheetLines(replaceList);
    const QStringList replacements = sheetLines(withList);
    QList<AutoRule> rules;
    for (qsizetype i = 0; i < finds.size(); ++i) {
        if (finds[i].isEmpty())
            continue;
        rules.append({cutFindText(finds[i]), i < replacements.size() ? cutFindText(replacements[i]) : QString(), i});
    }
    return rules;
}

bool rulePassIsBusy(QStringView replaceList)
{
    return sheetLineCount(replaceList) > 3;
}

RulePassResult applyRules(QStringView sheet, const QList<AutoRule> &rules, FindOptions options, qsizetype limit,
                          QDeadlineTimer deadline)
{
    RulePassResult result;
    QString text = sheet.toString();
    SearchRun run;
    run.deadline = deadline;
    for (const AutoRule &rule : rules) {
        qsizetype replaced = 0;
        std::optional<QString> next = replacedText(text, rule.find, rule.replace, options, limit, &replaced, &run);
        if (!next) {
            RulePassResult refused;
            if (!run.error.isEmpty())
                refused.error = QCoreApplication::translate("RuleList", "%1 (line %2 of the Auto Replace list)")
                                    .arg(run.error)
                                    .arg(rule.line + 1);
            return refused;
        }
        if (replaced > 0)
            text = std::move(*next);
        result.replaced += replaced;
    }
    result.text = std::move(text);
    return result;
}
