#pragma once

#include <QString>

#include <optional>
#include <vector>

// What one rename pass did: how many renames took place and, for every line
// that asked for another name and did not get it, why. A line counts as
// failed whatever the reason: refused before the disk was touched, a name
// already taken, or an error from the system.
class RenameReport
{
public:
    struct Failure
    {
        int line = 0;
        QString reason;
    };

    void addRenamed() { ++m_renamed; }
    // A renamed line's group took this many companions with it.
    void addCompanionsRenamed(int count) { m_companions += count; }
    void addFailure(int line, const QString &reason);
    // A rename counted as done that turned out, after the fact, to have
    // failed.
    void addLateFailure(int line, const QString &reason);
    // The line's item was left under a temporary name (a change of case
    // that could go neither forward nor back); the status line names it.
    void addStranded(int line, const QString &reason, const QString &oldName, const QString &temporaryName);
    // Something the user should know of the pass as a whole (of the drive
    // it renamed on), said once at the end of the status text; the first
    // note given stands.
    void addNote(const QString &note)
    {
        if (m_note.isEmpty())
            m_note = note;
    }
    const QString &note() const { return m_note; }

    int renamedCount() const { return m_renamed; }
    int failedCount() const { return static_cast<int>(m_failures.size()); }
    // In line order, as the pass met them.
    const std::vector<Failure> &failures() const { return m_failures; }
    std::optional<QString> failureAt(int line) const;

    // "<N> Files Renamed" or "No Files Renamed", with the companions renamed
    // with them (", with 2 companions"), then how many failed, then
    // any item left under a temporary name, then the note:
    // "1 Files Renamed · 2 failed (hover the marked lines)".
    QString statusText() const;

private:
    struct Stranded
    {
        QString oldName;
        QString temporaryName;
    };

    int m_renamed = 0;
    int m_companions = 0;
    std::vector<Failure> m_failures;
    std::vector<Stranded> m_stranded;
    QString m_note;
};
