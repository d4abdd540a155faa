#pragma once

#include "core/RuleSet.h"

#include <QString>
#include <QStringList>

#include <optional>

// The named rule sets in the user's configuration: one settings file
// (QSettings, INI), read afresh by every call, so that a set saved by
// another Quillet window shows and is never written over by an old copy.
// Saving or deleting one set changes that set alone.
class RuleSetStore
{
public:
    explicit RuleSetStore(QString filePath);

    // quillet/quillet.conf in the user's configuration folder:
    // $XDG_CONFIG_HOME, or ~/.config when that is not set.
    static QString userFile();
    const QString &filePath() const { return m_filePath; }

    // The names of the saved sets, in the order the settings list them.
    QStringList names() const;
    // The set saved under name; none when there is no such set.
    std::optional<RuleSet> find(const QString &name) const;
    // Saves set under name, replacing a set of that name. Returns why it
    // could not be saved, if it could not.
    std::optional<QString> save(const QString &name, const RuleSet &set) const;
    // Deletes the set of that name. Returns why it could not, if it could not.
    std::optional<QString> remove(const QString &name) const;

private:
    QString m_filePath;
};
