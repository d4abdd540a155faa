/*
 * Brings names and numbers of rule sets into a form the settings can use.
 */
#include "core/RuleSet.h"

#include "core/NaturalCompare.h"

#include <algorithm>

QString ruleSetName(QStringView typed)
{
    return typed.trimmed().toString();
}

CaseMode caseModeFromNumber(int number)
{
    // A plain cast would let a number outside the enumeration through.
    switch (number) {
    case int(CaseMode::Lower):
        return CaseMode::Lower;
    case int(CaseMode::Upper):
        return CaseMode::Upper;
    case int(CaseMode::Sentence):
        return CaseMode::Sentence;
    case int(CaseMode::Capitalized):
        return CaseMode::Capitalized;
    default:
        return CaseMode::None;
    }
}

QStringList sortedRuleSetNames(QStringList names)
{
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = naturalCompare(naturalSortKey(a), naturalSortKey(b));
        // Names the natural order holds equal are compared as plain strings, so the result does
        // not depend on the order they came in.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}
