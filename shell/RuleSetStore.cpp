/*
 * Saves, finds, lists and deletes named rule sets in an INI file through QSettings, one group per
 * set under a common parent. save(), find() and remove() reach a set through groupOf(), so all
 * three must build the group the same way; names() walks the groups and takes the names kept
 * inside. save() and remove() sync before asking writeError(), since QSettings may hold changes
 * back until then.
 */
#include "shell/RuleSetStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace {

const QString kGroup = QStringLiteral("RuleSets");

// A set's group: its name with what QSettings takes for a path ("/" and
// "\") and the escape itself encoded; the exact name is kept inside.
QString groupOf(const QString &name)
{
    return kGroup + QLatin1Char('/') +
        QString::fromLatin1(name.toUtf8().toPercentEncoding(QByteArrayLiteral(" !\"#$&'()*+,-.:;<=>?@[]^_`{|}~")));
}

// Why the file could not be written, after a sync.
std::optional<QString> writeError(const QSettings &settings, const QString &action)
{
    switch (settings.status()) {
    case QSettings::NoError:
        return std::nullopt;
    case QSettings::FormatError:
        // Both parts go in with one arg() call, so a "%2" inside a set's name stays as text and is
        // not replaced by the file name.
        return QCoreApplication::translate("RuleSetStore", "%1: %2 is not a settings file Quillet can read")
            .arg(action, settings.fileName());
    case QSettings::AccessError:
        break;
    }
    return QCoreApplication::translate("RuleSetStore", "%1: %2 cannot be written").arg(action, settings.fileName());
}

} // namespace

RuleSetStore::RuleSetStore(QString filePath)
    : m_filePath(std::move(filePath))
{ }

QString RuleSetStore::userFile()
{
    // The generic folder does not depend on the application or organization name, so the path
    // stays the same whatever those are.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/quillet/quillet.conf");
}

QStringList RuleSetStore::names() const
{
    QSettings settings(m_filePath, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    QStringList names;
    for (const QString &group : settings.childGroups()) {
        const QString name = ruleSetName(settings.value(group + QStringLiteral("/name")).toString());
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return sortedRuleSetNames(names);
}

std::optional<RuleSet> RuleSetStore::find(const QString &name) const
{
    QSettings settings(m_filePath, QSettings::IniFormat);
    settings.beginGroup(groupOf(name));
    // A missing group reads as an empty string, so a non-empty name that was never saved ends
    // here.
    if (settings.value(QStringLiteral("name")).toString() != name)
        return std::nullopt;
    RuleSet set;
    set.replaceList = settings.value(QStringLiteral("replace")).toString();
    set.withList = settings.value(QStringLiteral("with")).toString();
    set.caseMode = caseModeFromNumber(settings.value(QStringLiteral("case")).toInt());
    set.ignoreExtension = settings.value(QStringLiteral("ignoreExtension")).toBool();
    set.find.matchCase = settings.value(QStringLiteral("matchCase")).toBool();
    set.find.wholeWord = settings.value(QStringLiteral("wholeWord")).toBool();
    set.find.regex = settings.value(QStringLiteral("regularExpression")).toBool();
    return set;
}

std::optional<QString> RuleSetStore::save(const QString &name, const RuleSet &set) const
{
    QSettings settings(m_filePath, QSettings::IniFormat);
    // Clears the whole old group, so that no key of an earlier save outlives it. This comes before
    // beginGroup(), after which keys are taken relative to the open group.
    settings.remove(groupOf(name));
    settings.beginGroup(groupOf(name));
    settings.setValue(QStringLiteral("name"), name);
    settings.setValue(QStringLiteral("replace"), set.replaceList);
    settings.setValue(QStringLiteral("with"), set.withList);
    settings.setValue(QStringLiteral("case"), int(set.caseMode));
    settings.setValue(QStringLiteral("ignoreExtension"), set.ignoreExtension);
    settings.setValue(QStringLiteral("matchCase"), set.find.matchCase);
    settings.setValue(QStringLiteral("wholeWord"), set.find.wholeWord);
    settings.setValue(QStringLiteral("regularExpression"), set.find.regex);
    settings.endGroup();
    settings.sync();
    return writeError(settings,
                      QCoreApplication::translate("RuleSetStore", "The rule set \"%1\" could not be saved").arg(name));
}

std::optional<QString> RuleSetStore::remove(const QString &name) const
{
    QSettings settings(m_filePath, QSettings::IniFormat);
    settings.remove(groupOf(name));
    settings.sync();
    return writeError(
        settings, QCoreApplication::translate("RuleSetStore", "The rule set \"%1\" could not be deleted").arg(name));
}
