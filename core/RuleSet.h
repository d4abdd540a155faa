#pragma once

#include "core/CaseMode.h"
#include "core/SearchReplace.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// A named rule set of the settings: everything the rule pass reads, saved
// under a name to be chosen again later.
struct RuleSet
{
    QString replaceList; // the Replace list in the line model (CR LF)
    QString withList;    // the With list, the same way
    CaseMode caseMode = CaseMode::None;
    bool ignoreExtension = false;
    FindOptions find; // Match case, Whole word and Regular expression

    bool operator==(const RuleSet &) const = default;
};

// The name a set is saved under: the typed text without the blanks at its
// ends. An empty one is no name.
QString ruleSetName(QStringView typed);

// A case mode as a number read back from the configuration; a number that
// is none of them is None.
CaseMode caseModeFromNumber(int number);

// The names in the order the settings list them: natural, ignoring case.
QStringList sortedRuleSetNames(QStringList names);
