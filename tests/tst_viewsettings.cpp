// The view settings: one owner that signals each real change, keeps the
// sort order and the companions in the settings file and reads them back.
#include "shell/ViewSettings.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// One setting as a test drives it: its signal, a change from its start
// value, and whether it is kept for the next start.
struct SettingCase
{
    // The string from SIGNAL() lets one field hold signals with different argument types (bool,
    // SortOrder, QString), and QSignalSpy accepts it directly.
    const char *signal;
    std::function<void(ViewSettings &)> change;
    // Has to be false for the start values and true after change; the test checks both, so a case
    // whose change does nothing fails.
    std::function<bool(const ViewSettings &)> isChanged;
    bool kept;
};

// Each change moves away from the start value, which is why folders and extensions are set to
// false while the other toggles are set to true.
SettingCase settingCase(const QString &name)
{
    if (name == u"hidden")
        return {SIGNAL(showHiddenChanged(bool)), [](ViewSettings &s) { s.setShowHidden(true); },
                [](const ViewSettings &s) { return s.showHidden(); }, false};
    if (name == u"folders")
        return {SIGNAL(showFoldersChanged(bool)), [](ViewSettings &s) { s.setShowFolders(false); },
                [](const ViewSettings &s) { return !s.showFolders(); }, false};
    if (name == u"extensions")
        return {SIGNAL(hideExtensionChanged(bool)), [](ViewSettings &s) { s.setHideExtension(false); },
                [](const ViewSettings &s) { return !s.hideExtension(); }, false};
    if (name == u"companions")
        return {SIGNAL(groupCompanionsChanged(bool)), [](ViewSettings &s) { s.setGroupCompanions(true); },
                [](const ViewSettings &s) { return s.groupCompanions(); }, true};
    // The two sort cases share a signal but move one half each: this one keeps the direction, the
    // next keeps the key at Name.
    if (name == u"sort key")
        return {SIGNAL(sortOrderChanged(SortOrder)),
                [](ViewSettings &s) { s.setSortOrder({.key = SortKey::Taken, .descending = false}); },
                [](const ViewSettings &s) { return s.sortOrder() == SortOrder{.key = SortKey::Taken}; }, true};
    if (name == u"sort direction")
        return {SIGNAL(sortOrderChanged(SortOrder)),
                [](ViewSettings &s) { s.setSortOrder({.key = SortKey::Name, .descending = true}); },
                [](const ViewSettings &s) { return s.sortOrder().descending; }, true};
    if (name == u"filter")
        return {SIGNAL(filterTextChanged(QString)), [](ViewSettings &s) { s.setFilterText(QStringLiteral("*.jpg")); },
                [](const ViewSettings &s) { return s.filterText() == u"*.jpg"; }, false};
    if (name == u"auto")
        return {SIGNAL(autoReplaceChanged(bool)), [](ViewSettings &s) { s.setAutoReplace(true); },
                [](const ViewSettings &s) { return s.autoReplace(); }, false};
    // qFatal() ends the program, so a row name without a case stops the run and no value needs
    // returning.
    qFatal("no setting %s", qPrintable(name));
}

} // namespace

class TestViewSettings : public QObject
{
    Q_OBJECT

private slots:
    void startValues();
    void eachSetting_data();
    void eachSetting();
    void readsTheKeptSettings_data();
    void readsTheKeptSettings();

private:
    // All tests share this one path in a temporary folder, so the user's own settings stay
    // untouched. A test that needs a fresh start must remove the file first.
    QString settingsFile() const { return m_folder.filePath(QStringLiteral("quillet.conf")); }
    QTemporaryDir m_folder;
};

void TestViewSettings::startValues()
{
    // Holds because Qt Test runs the slots in the order they are declared, and this one comes
    // before those that write the file.
    QVERIFY(!QFile::exists(settingsFile()));
    const ViewSettings settings(settingsFile());
    QVERIFY(!settings.showHidden());
    QVERIFY(settings.showFolders());
    QVERIFY(settings.hideExtension());
    QVERIFY(!settings.groupCompanions());
    QVERIFY(settings.sortOrder() == SortOrder{});
    QCOMPARE(settings.filterText(), QString());
    QVERIFY(!settings.autoReplace());
    // Reading writes nothing.
    QVERIFY(!QFile::exists(settingsFile()));
}

void TestViewSettings::eachSetting_data()
{
    QTest::addColumn<QString>("setting");
    for (const char *name :
         {"hidden", "folders", "extensions", "companions", "sort key", "sort direction", "filter", "auto"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// One signal per real change, none for a value it already has; the kept
// settings are in the file at once, the others never.
void TestViewSettings::eachSetting()
{
    QFETCH(QString, setting);
    const SettingCase test = settingCase(setting);
    // A kept setting leaves the file behind. After "sort direction", the "filter" row would
    // otherwise find a file where it expects none.
    QFile::remove(settingsFile());
    {
        // The inner scope destroys this object before the next one reads the file, as if the
        // program had been closed and started again.
        ViewSettings settings(settingsFile());
        QSignalSpy changedSpy(&settings, test.signal);
        QSignalSpy anySpy(&settings, &ViewSettings::changed);
        QVERIFY(!test.isChanged(settings));

        test.change(settings);
        QVERIFY(test.isChanged(settings));
        QCOMPARE(changedSpy.count(), 1);
        QCOMPARE(anySpy.count(), 1);
        // Sets the same value a second time; both counts must stay at 1.
        test.change(settings);
        QCOMPARE(changedSpy.count(), 1);
        QCOMPARE(anySpy.count(), 1);
        // Checked while the object is still alive, so a write put off until its destruction would
        // fail here.
        QCOMPARE(QFile::exists(settingsFile()), test.kept);
    }
    // Stands for the next start: "companions" must come back changed, while "hidden" must be at
    // its start value again.
    const ViewSettings next(settingsFile());
    QCOMPARE(test.isChanged(next), test.kept);
}

// The file as the program has always written it: the sort key's word and
// its direction, the companions' toggle; what cannot be read keeps the start.
void TestViewSettings::readsTheKeptSettings_data()
{
    QTest::addColumn<QString>("sortBy");
    // A QVariant can be invalid, which here means that the key is left out of the file altogether,
    // something a bool could not express.
    QTest::addColumn<QVariant>("descending");
    QTest::addColumn<QVariant>("companions");
    QTest::addColumn<int>("key"); // SortKey
    QTest::addColumn<bool>("isDescending");
    QTest::addColumn<bool>("grouped");

    QTest::newRow("all set") << u"size"_qs << QVariant(true) << QVariant(true) << int(SortKey::Size) << true << true;
    QTest::newRow("date taken") << u"taken"_qs << QVariant(false) << QVariant(false) << int(SortKey::Taken) << false
                                << false;
    // "colour" names no sort key, so the key stays at Name; with the other two entries absent,
    // both toggles stay false.
    QTest::newRow("an unknown word") << u"colour"_qs << QVariant() << QVariant() << int(SortKey::Name) << false
                                     << false;
}

void TestViewSettings::readsTheKeptSettings()
{
    QFETCH(QString, sortBy);
    QFETCH(QVariant, descending);
    QFETCH(QVariant, companions);
    QFile::remove(settingsFile());
    {
        // Written with plain QSettings instead of ViewSettings, so the test fixes the key names
        // and words themselves. A renamed key would fail here even if ViewSettings could still
        // read its own files. Leaving the scope writes the values to disk before they are read.
        QSettings file(settingsFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("list/sortBy"), sortBy);
        if (descending.isValid())
            file.setValue(QStringLiteral("list/sortDescending"), descending);
        if (companions.isValid())
            file.setValue(QStringLiteral("list/companions"), companions);
    }
    const ViewSettings settings(settingsFile());
    // QTEST compares with the named column of the current row, so these three columns need no
    // QFETCH.
    QTEST(int(settings.sortOrder().key), "key");
    QTEST(settings.sortOrder().descending, "isDescending");
    QTEST(settings.groupCompanions(), "grouped");
}

// No widgets are used here, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestViewSettings)
#include "tst_viewsettings.moc"
