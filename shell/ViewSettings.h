#pragma once

#include "core/SortOrder.h"

#include <QObject>
#include <QString>

#include <utility>

class QSettings;

// One setting: its value, the value it starts at, and the key it is kept
// under in the settings file; one without a key lasts for this run only.
template <typename T> class SettingValue
{
public:
    explicit SettingValue(T start, const char *key = nullptr)
        : m_value(std::move(start))
        , m_key(key)
    { }

    const T &value() const { return m_value; }
    const char *key() const { return m_key; }
    bool isRemembered() const { return m_key != nullptr; }

    // Whether the value changed.
    bool set(const T &value)
    {
        if (value == m_value)
            return false;
        m_value = value;
        return true;
    }

private:
    T m_value;
    const char *m_key;
};

// What the window shows of the folder, held in one place: the commands ask
// it and set it once a change is made, the list, the panes and the controls
// follow its signals. The sort order and the grouping of companions are
// kept in the user's settings file for the next start; the others start
// afresh with every run.
//
// A new setting is one SettingValue member with its getter, its setter
// (through change()) and its ...Changed signal.
class ViewSettings final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewSettings)

public:
    // Reads the remembered settings from the settings file (INI format).
    explicit ViewSettings(QString file, QObject *parent = nullptr);

    // Dot-names are listed, in the list and in the folder tree.
    bool showHidden() const { return m_showHidden.value(); }
    void setShowHidden(bool show) { change(m_showHidden, show, &ViewSettings::showHiddenChanged); }
    // The folder pane is shown.
    bool showFolders() const { return m_showFolders.value(); }
    void setShowFolders(bool show) { change(m_showFolders, show, &ViewSettings::showFoldersChanged); }
    // Files show without their extension, and get it back on renaming.
    bool hideExtension() const { return m_hideExtension.value(); }
    void setHideExtension(bool hide) { change(m_hideExtension, hide, &ViewSettings::hideExtensionChanged); }
    // Files that go together make one row.
    bool groupCompanions() const { return m_groupCompanions.value(); }
    void setGroupCompanions(bool group) { change(m_groupCompanions, group, &ViewSettings::groupCompanionsChanged); }
    // The list's order, and so the sheet's.
    SortOrder sortOrder() const { return m_sortOrder.value(); }
    void setSortOrder(SortOrder order) { change(m_sortOrder, order, &ViewSettings::sortOrderChanged); }
    // Files are listed only when their name passes it.
    const QString &filterText() const { return m_filterText.value(); }
    void setFilterText(const QString &text) { change(m_filterText, text, &ViewSettings::filterTextChanged); }
    // Every load of the sheet ends with the rule pass.
    bool autoReplace() const { return m_autoReplace.value(); }
    void setAutoReplace(bool on) { change(m_autoReplace, on, &ViewSettings::autoReplaceChanged); }

signals:
    // Each once per real change, after the value is taken (and stored).
    void showHiddenChanged(bool show);
    void showFoldersChanged(bool show);
    void hideExtensionChanged(bool hide);
    void groupCompanionsChanged(bool group);
    void sortOrderChanged(SortOrder order);
    void filterTextChanged(const QString &text);
    void autoReplaceChanged(bool on);
    // After the signal of whichever setting changed.
    void changed();

private:
    template <typename T, typename Signal> void change(SettingValue<T> &setting, const T &value, Signal changedSignal)
    {
        if (!setting.set(value))
            return;
        if (setting.isRemembered())
            store(setting);
        emit(this->*changedSignal)(setting.value());
        emit changed();
    }
    template <typename T> void read(SettingValue<T> &setting);
    template <typename T> void store(const SettingValue<T> &setting) const;

    QString m_file;
    SettingValue<bool> m_showHidden{false};
    SettingValue<bool> m_showFolders{true};
    SettingValue<bool> m_hideExtension{true};
    SettingValue<bool> m_groupCompanions{false, "list/companions"};
    // Kept as two keys: the key's word ("By") and the direction ("Descending").
    SettingValue<SortOrder> m_sortOrder{SortOrder{}, "list/sort"};
    SettingValue<QString> m_filterText{QString()};
    SettingValue<bool> m_autoReplace{false};
};
