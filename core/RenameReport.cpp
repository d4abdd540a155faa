/*
 * Keeps the outcome of a rename pass and words it as one status text. The failures stay sorted by
 * line: addFailure appends, so it has to be called in ascending line order, while addLateFailure
 * finds the place itself. failureAt relies on that order for its binary search.
 */
#include "core/RenameReport.h"

#include "core/RenameTarget.h"

#include <QCoreApplication>

#include <algorithm>

void RenameReport::addFailure(int line, const QString &reason)
{
    m_failures.push_back({line, reason});
}

void RenameReport::addLateFailure(int line, const QString &reason)
{
    // The line was counted as renamed before, so that count is taken back here.
    --m_renamed;
    const auto at = std::upper_bound(m_failures.begin(), m_failures.end(), line,
                                     [](int wanted, const Failure &failure) { return wanted < failure.line; });
    m_failures.insert(at, {line, reason});
}

void RenameReport::addStranded(int line, const QString &reason, const QString &oldName, const QString &temporaryName)
{
    // A stranded line is a failure as well, so it also counts in "%n failed".
    addFailure(line, reason);
    m_stranded.push_back({oldName, temporaryName});
}

std::optional<QString> RenameReport::failureAt(int line) const
{
    const auto found = std::lower_bound(m_failures.cbegin(), m_failures.cend(), line,
                                        [](const Failure &failure, int wanted) { return failure.line < wanted; });
    // The search stops at the first failure on or after the line, which may belong to a later
    // line.
    if (found == m_failures.cend() || found->line != line)
        return std::nullopt;
    return found->reason;
}

QString RenameReport::statusText() const
{
    QString text = renameStatusText(m_renamed);
    if (m_companions > 0)
        text += QCoreApplication::translate("RenameReport", ", with %n companions", nullptr, m_companions);
    if (!m_failures.empty())
        text += QStringLiteral(" \u00b7 ") +
            QCoreApplication::translate("RenameReport", "%n failed (hover the marked lines)", nullptr,
                                        int(m_failures.size()));
    if (!m_stranded.empty()) {
        text += QStringLiteral(" \u00b7 ") +
            QCoreApplication::translate("RenameReport", "\"%1\" is now named \"%2\"")
                .arg(m_stranded.front().oldName, m_stranded.front().temporaryName);
        // The first item is named in full, so three stranded ones end in "(and 2 more)".
        const int more = int(m_stranded.size()) - 1;
        if (more > 0)
            text += u' ' + QCoreApplication::translate("RenameReport", "(and %n more)", nullptr, more);
    }
    if (!m_note.isEmpty())
        text += QStringLiteral(" \u00b7 ") + m_note;
    return text;
}
