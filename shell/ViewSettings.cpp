/*
 * Loads the remembered view settings from an INI file at construction and writes one back when it
 * changes. read() and store() leave the conversion to the readValue() or storeValue() overload for
 * the value's type. Loading sets values directly and not through change(), so it emits no signal
 * and writes nothing back.
 */
#include "shell/ViewSettings.h"

#include <QSettings>

namespace {

QString keyName(const char *key, const char *suffix = "")
{
    return QLatin1String(key) + QLatin1String(suffix);
}

void readValue(const QSettings &settings, const char *key, bool &value)
{
    // The present value is the default, so a missing key changes nothing.
    value = settings.value(keyName(key), value).toBool();
}

void readValue(const QSettings &settings, const char *key, QString &value)
{
    value = settings.value(keyName(key), value).toString();
}

void readValue(const QSettings &settings, const char *key, SortOrder &order)
{
    // Key and direction fall back separately: a word that gives no key leaves the order's key as
    // it was, and the direction is still read.
    order.key = sortKeyFromWord(settings.value(keyName(key, "By")).toString()).value_or(order.key);
    order.descending = settings.value(keyName(key, "Descending"), order.descending).toBool();
}

void storeValue(QSettings &settings, const char *key, bool value)
{
    settings.setValue(keyName(key), value);
}

void storeValue(QSettings &settings, const char *key, const QString &value)
{
    settings.setValue(keyName(key), value);
}

void storeValue(QSettings &settings, const char *key, SortOrder order)
{
    settings.setValue(keyName(key, "By"), sortKeyWord(order.key));
    settings.setValue(keyName(key, "Descending"), order.descending);
}

} // namespace

ViewSettings::ViewSettings(QString file, QObject *parent)
    : QObject(parent)
    , m_file(std::move(file))
{
    read(m_showHidden);
    read(m_showFolders);
    read(m_hideExtension);
    read(m_groupCompanions);
    read(m_sortOrder);
    read(m_filterText);
    read(m_autoReplace);
}

template <typename T> void ViewSettings::read(SettingValue<T> &setting)
{
    if (!setting.isRemembered())
        return;
    const QSettings settings(m_file, QSettings::IniFormat);
    T value = setting.value();
    readValue(settings, setting.key(), value);
    setting.set(value);
}

// change() calls this from the header, so sources that include it link against the instantiations
// below; a new value type needs one there, and both overloads above.
template <typename T> void ViewSettings::store(const SettingValue<T> &setting) const
{
    QSettings settings(m_file, QSettings::IniFormat);
    storeValue(settings, setting.key(), setting.value());
}

// The kinds of value a setting holds.
template void ViewSettings::store(const SettingValue<bool> &) const;
template void ViewSettings::store(const SettingValue<QString> &) const;
template void ViewSettings::store(const SettingValue<SortOrder> &) const;
