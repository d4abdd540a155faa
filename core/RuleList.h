#pragma once

#include "core/LineModel.h"
#include "core/Result.h"
#include "core/SearchReplace.h"

#include <QList>
#include <QString>
#include <QStringView>

// The auto-replace rules: the Replace list and the With list of the settings
// dialog. Both follow the sheet's line model: lines separated by CR LF, an
// empty last piece after a final break not counted as a line.

// What appending a line to a list puts at its end: the line and a break when
// the list is empty or ends with a break, otherwise a break and the line. So
// an empty line appended to a list whose last line is still open only ends
// that line, and the count stays the same.
QString listAppendPiece(QStringView list, QStringView line);

// Enter or Tab in a list ends the caret's line (appends an empty line) only
// when the caret is on the last counted line. An empty list has no such line.
bool finishesListLine(qsizetype lineCount, qsizetype caretLine);

// What closing the settings appends to the With list: when it has fewer
// lines (W) than the Replace list (R), R - W + 1 empty lines, so that it ends
// with R lines, or R + 1 when its last line was already ended or it was empty.
QString withListPadding(QStringView replaceList, QStringView withList);

struct AutoRule
{
    QString find;
    QString replace;
    qsizetype line = 0; // its line of the Replace list, from 0
};

// The rules in order: line i of the Replace list with line i of the With list
// (empty when the With list is shorter), used as they stand but cut to 255
// characters. Empty Replace lines are skipped; extra With lines are ignored.
QList<AutoRule> autoRules(QStringView replaceList, QStringView withList);

// From four Replace lines on, empty ones included, the pass shows it is busy.
bool rulePassIsBusy(QStringView replaceList);

// What the rule pass made of the sheet, and how many matches all the rules
// together replaced.
struct RulePass
{
    QString text;
    qsizetype replaced = 0;
};

// Each rule is a Replace All on the text the rules before it left, so rules
// chain. With Regular expression in options each Replace line is a pattern and its With
// line may name its groups; a rule that fails refuses the pass, and the
// reason names the rule's line. The deadline holds for the pass as a whole.
Result<RulePass> applyRules(QStringView sheet, const QList<AutoRule> &rules, FindOptions options,
                            QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
