/*
 * Pairs the lines of a find list and a replacement list into rules and runs them over a text.
 * autoRules makes the pairs, and applyRules hands the text from one rule to the next.
 * listAppendPiece decides how a list grows by a line, and withListPadding repeats it to bring the
 * shorter list up to length.
 */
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
    // The first piece may do no more than end an open line, hence the extra one. For 3 Replace
    // lines and the With list "a", the first of 3 pieces ends "a" and two add empty lines. The
    // copy in list grows along, since the next piece depends on how it ends.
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
        // The rule keeps i, not its place among the rules, so skipped empty lines do not shift the
        // line number in an error.
        rules.append({cutFindText(finds[i]), i < replacements.size() ? cutFindText(replacements[i]) : QString(), i});
    }
    return rules;
}

bool rulePassIsBusy(QStringView replaceList)
{
    return sheetLineCount(replaceList) > 3;
}

Result<RulePass> applyRules(QStringView sheet, const QList<AutoRule> &rules, FindOptions options,
                            QDeadlineTimer deadline)
{
    RulePass pass;
    pass.text = sheet.toString();
    for (const AutoRule &rule : rules) {
        Result<ReplacedText> next = replacedText(pass.text, rule.find, rule.replace, options, deadline);
        // The text changed so far is dropped with pass, so the caller gets no half-done result.
        if (!next)
            return failure(QCoreApplication::translate("RuleList", "%1 (line %2 of the Auto Replace list)")
                               .arg(next.error())
                               .arg(rule.line + 1));
        if (next->replaced > 0)
            pass.text = std::move(next->text);
        pass.replaced += next->replaced;
    }
    return pass;
}
