// Sorting the list from the toolbar's Sort menu: the list in each order with
// the sheet beside it, typed lines following their entries to the disk, the
// refusal where typed lines cannot be placed, outside changes landing at
// their sorted place, the dates photos were taken, the order of the user's
// locale, and the order kept for the next start.
#include "CollationLocale.h"
#include "FolderFixture.h"
#include "MediaFiles.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <memory>

namespace {

// Sets an item's modification time to this many seconds after a fixed day.
bool setModified(const FolderFixture &dir, const QString &name, int seconds)
{
    timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = 1600000000 + seconds;
    return ::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(name)).constData(), times, 0) == 0;
}

// A small real JPEG, with an EXIF date taken where one is given.
bool makePhoto(const FolderFixture &dir, const QString &name, const char *taken)
{
    return makePhoto(dir.filePath(name), {taken, nullptr, taken != nullptr ? "Test camera" : nullptr});
}

// Folders, and files whose names, sizes, types and times each give another order.
bool makeSortFolder(const FolderFixture &dir)
{
    return dir.makeFolder(u"sub"_qs) && dir.makeFolder(u"Zed"_qs) && dir.makeFile(u"b.txt"_qs, QByteArray(30, 'b')) &&
        dir.makeFile(u"a10.txt"_qs, QByteArray(10, 'a')) && dir.makeFile(u"a9.log"_qs, QByteArray(20, 'a')) &&
        dir.makeFile(u"c.md"_qs, QByteArray(5, 'c')) && setModified(dir, u"Zed"_qs, 0) &&
        setModified(dir, u"sub"_qs, 5) && setModified(dir, u"a10.txt"_qs, 1) && setModified(dir, u"c.md"_qs, 2) &&
        setModified(dir, u"b.txt"_qs, 3) && setModified(dir, u"a9.log"_qs, 4);
}

// Writes another date taken over a photo's own where it stands, the size
// and modification time kept: the file keeps its stamp, so only a reader
// that opens it again sees the new date.
bool rewriteDateTaken(const FolderFixture &dir, const QString &name, const QByteArray &from, const QByteArray &to)
{
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    struct stat before
    {
    };
    if (from.size() != to.size() || ::stat(path.constData(), &before) != 0)
        return false;
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qsizetype at = file.readAll().indexOf(from);
    if (at < 0 || !file.seek(at) || file.write(to) != to.size())
        return false;
    file.close();
    const timespec times[2]{before.st_atim, before.st_mtim};
    struct stat after
    {
    };
    return ::utimensat(AT_FDCWD, path.constData(), times, 0) == 0 && ::stat(path.constData(), &after) == 0 &&
        after.st_ino == before.st_ino && after.st_size == before.st_size &&
        after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
}

QStringList withoutExtensions(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names) {
        const qsizetype dot = name.lastIndexOf(u'.');
        lines.append(dot < 0 ? name : name.left(dot));
    }
    return lines;
}

struct Window : WindowDriver
{
    using WindowDriver::WindowDriver;

    QAction *sortAction(const char *name) const { return find<QAction>(name); }

    // Opens the Sort menu as a user does and clicks one of its items;
    // beforeClick runs with the menu up (to wait for a box the item opens).
    void chooseSort(const char *name, const std::function<void()> &beforeClick = {})
    {
        QAction *action = sortAction(name);
        QVERIFY(action != nullptr);
        QTimer::singleShot(0, &form, [action, beforeClick] {
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (beforeClick)
                beforeClick();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        click("btnSort");
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }
};

} // namespace

class TestSortWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void sortsByEachKey_data();
    void sortsByEachKey();
    void typedLinesFollowTheirEntries();
    void refusesWhereTypedLinesCannotBePlaced();
    void outsideChangeLandsAtItsPlace();
    void sortsByDateTaken();
    void datesAreReadOnceForSortAndTemplate_data();
    void datesAreReadOnceForSortAndTemplate();
    void ordersByTheLocale_data();
    void ordersByTheLocale();

private:
    std::unique_ptr<Window> openWindow(const QString &folder);
    // The user's settings live here, never in the real home.
    QTemporaryDir m_home;
};

void TestSortWindow::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).startsWith(m_home.path()));
}

void TestSortWindow::init()
{
    QSettings(u"quillet"_qs, u"quillet"_qs).clear();
}

std::unique_ptr<Window> TestSortWindow::openWindow(const QString &folder)
{
    auto window = std::make_unique<Window>(folder);
    if (!window->showExposed())
        qWarning("window not exposed");
    return window;
}

void TestSortWindow::sortsByEachKey_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("key"); // the menu's item checked then
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("name, the default") << QStringList() << u"SortName1"_qs << false
                                       << QStringList{u"sub"_qs,     u"Zed"_qs,   u"a9.log"_qs,
                                                      u"a10.txt"_qs, u"b.txt"_qs, u"c.md"_qs};
    QTest::newRow("name descending: folders still first")
        << QStringList{u"SortDescending1"_qs} << u"SortName1"_qs << true
        << QStringList{u"Zed"_qs, u"sub"_qs, u"c.md"_qs, u"b.txt"_qs, u"a10.txt"_qs, u"a9.log"_qs};
    QTest::newRow("date modified: folders by their time too")
        << QStringList{u"SortModified1"_qs} << u"SortModified1"_qs << false
        << QStringList{u"Zed"_qs, u"sub"_qs, u"a10.txt"_qs, u"c.md"_qs, u"b.txt"_qs, u"a9.log"_qs};
    QTest::newRow("date modified descending")
        << QStringList{u"SortModified1"_qs, u"SortDescending1"_qs} << u"SortModified1"_qs << true
        << QStringList{u"sub"_qs, u"Zed"_qs, u"a9.log"_qs, u"b.txt"_qs, u"c.md"_qs, u"a10.txt"_qs};
    QTest::newRow("size") << QStringList{u"SortSize1"_qs} << u"SortSize1"_qs << false
                          << QStringList{u"sub"_qs, u"Zed"_qs, u"c.md"_qs, u"a10.txt"_qs, u"a9.log"_qs, u"b.txt"_qs};
    QTest::newRow("size descending, chosen first")
        << QStringList{u"SortDescending1"_qs, u"SortSize1"_qs} << u"SortSize1"_qs << true
        << QStringList{u"sub"_qs, u"Zed"_qs, u"b.txt"_qs, u"a9.log"_qs, u"a10.txt"_qs, u"c.md"_qs};
    QTest::newRow("type") << QStringList{u"SortType1"_qs} << u"SortType1"_qs << false
                          << QStringList{u"sub"_qs, u"Zed"_qs, u"a9.log"_qs, u"c.md"_qs, u"a10.txt"_qs, u"b.txt"_qs};
    QTest::newRow("back to name") << QStringList{u"SortSize1"_qs, u"SortDescending1"_qs, u"SortDescending1"_qs,
                                                 u"SortName1"_qs}
                                  << u"SortName1"_qs << false << QStringList{u"sub"_qs,     u"Zed"_qs,   u"a9.log"_qs,
                                                                             u"a10.txt"_qs, u"b.txt"_qs, u"c.md"_qs};
}

void TestSortWindow::sortsByEachKey()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, key);
    QFETCH(bool, descending);
    QFETCH(QStringList, order);
    FolderFixture dir;
    QVERIFY(makeSortFolder(dir));
    {
        auto window = openWindow(dir.path());
        for (const QString &item : chosen)
            window->chooseSort(qPrintable(item));
        QCOMPARE(window->listed(), order);
        QCOMPARE(window->lines(), withoutExtensions(order));
        QVERIFY(window->sortAction(qPrintable(key))->isChecked());
        QCOMPARE(window->sortAction("SortDescending1")->isChecked(), descending);
    }
    // The next start shows the same order, its menu saying which.
    auto window = openWindow(dir.path());
    QCOMPARE(window->listed(), order);
    QCOMPARE(window->lines(), withoutExtensions(order));
    QVERIFY(window->sortAction(qPrintable(key))->isChecked());
    QCOMPARE(window->sortAction("SortDescending1")->isChecked(), descending);
}

void TestSortWindow::typedLinesFollowTheirEntries()
{
    FolderFixture dir;
    QVERIFY(makeSortFolder(dir));
    auto window = openWindow(dir.path());
    QCOMPARE(window->lines(), QStringList({u"sub"_qs, u"Zed"_qs, u"a9"_qs, u"a10"_qs, u"b"_qs, u"c"_qs}));
    window->writeLine(2, u"nine"_qs);
    window->writeLine(5, u"see"_qs);

    window->chooseSort("SortSize1");
    QCOMPARE(window->listed(),
             QStringList({u"sub"_qs, u"Zed"_qs, u"c.md"_qs, u"a10.txt"_qs, u"a9.log"_qs, u"b.txt"_qs}));
    // Each typed line moved with its entry; the others are their entries' names.
    QCOMPARE(window->lines(), QStringList({u"sub"_qs, u"Zed"_qs, u"see"_qs, u"a10"_qs, u"nine"_qs, u"b"_qs}));

    window->chooseSort("SortDescending1");
    QCOMPARE(window->lines(), QStringList({u"sub"_qs, u"Zed"_qs, u"b"_qs, u"nine"_qs, u"a10"_qs, u"see"_qs}));

    window->click("btnRename");
    QCOMPARE(window->status(), u"2 Files Renamed"_qs);
    // Each file holds what it held before: the names went to the files they were typed for.
    QCOMPARE(dir.content(u"nine.log"_qs), QByteArray(20, 'a'));
    QCOMPARE(dir.content(u"see.md"_qs), QByteArray(5, 'c'));
    QVERIFY(!QFile::exists(dir.filePath(u"a9.log"_qs)));
    QVERIFY(!QFile::exists(dir.filePath(u"c.md"_qs)));
    QCOMPARE(window->listed(),
             QStringList({u"sub"_qs, u"Zed"_qs, u"b.txt"_qs, u"nine.log"_qs, u"a10.txt"_qs, u"see.md"_qs}));
}

void TestSortWindow::refusesWhereTypedLinesCannotBePlaced()
{
    FolderFixture dir;
    QVERIFY(makeSortFolder(dir));
    auto window = openWindow(dir.path());
    // A line put in between: the typed one below it cannot be told to be a9's.
    window->type({u"sub"_qs, u"Zed"_qs, u"new"_qs, u"nine"_qs, u"a10"_qs, u"b"_qs, u"c"_qs});

    std::shared_ptr<QString> message;
    window->chooseSort("SortSize1", [&] { message = ModalDialog::catchErrorBox(&window->form); });
    QTRY_VERIFY(message && !message->isEmpty());
    // Nothing moved: the list, the sheet as typed, the menu, the setting.
    QCOMPARE(window->listed(),
             QStringList({u"sub"_qs, u"Zed"_qs, u"a9.log"_qs, u"a10.txt"_qs, u"b.txt"_qs, u"c.md"_qs}));
    QCOMPARE(window->lines(), QStringList({u"sub"_qs, u"Zed"_qs, u"new"_qs, u"nine"_qs, u"a10"_qs, u"b"_qs, u"c"_qs}));
    QVERIFY(window->sortAction("SortName1")->isChecked());
    QVERIFY(!window->sortAction("SortSize1")->isChecked());
    QCOMPARE(QSettings(u"quillet"_qs, u"quillet"_qs).value(u"list/sortBy"_qs, u"name"_qs).toString(), u"name"_qs);
}

void TestSortWindow::outsideChangeLandsAtItsPlace()
{
    FolderFixture dir;
    QVERIFY(makeSortFolder(dir));
    auto window = openWindow(dir.path());
    window->chooseSort("SortSize1");
    window->chooseSort("SortDescending1");
    QSignalSpy checked(window->folder(), &FolderModel::folderChecked);

    // Made by another program: in size order they go between the rows.
    QVERIFY(dir.makeFile(u"d.txt"_qs, QByteArray(15, 'd')));
    QVERIFY(dir.makeFile(u"e.txt"_qs, QByteArray(40, 'e')));
    QVERIFY(dir.makeFolder(u"new"_qs));
    QTRY_VERIFY(checked.count() > 0);
    const QStringList order{u"new"_qs,    u"sub"_qs,   u"Zed"_qs,     u"e.txt"_qs, u"b.txt"_qs,
                            u"a9.log"_qs, u"d.txt"_qs, u"a10.txt"_qs, u"c.md"_qs};
    QTRY_COMPARE(window->listed(), order);
    QCOMPARE(window->lines(), withoutExtensions(order));
}

void TestSortWindow::sortsByDateTaken()
{
    FolderFixture dir;
    QVERIFY(dir.makeFolder(u"sub"_qs));
    QVERIFY(makePhoto(dir, u"p1.jpg"_qs, "2021:01:02 10:00:00"));
    QVERIFY(makePhoto(dir, u"p2.jpg"_qs, "2020:06:01 08:30:00"));
    QVERIFY(makePhoto(dir, u"p3.jpg"_qs, nullptr));
    QVERIFY(makePhoto(dir, u"P4.JPG"_qs, "2020:06:01 08:30:00"));
    // A RAW stand-in the library cannot read, and a file that is no photo.
    QVERIFY(dir.makeEntries({u"fake.cr2"_qs, u"notes.txt"_qs}));
    auto window = openWindow(dir.path());

    window->chooseSort("SortTaken1");
    // Dated first (the two of one moment by name), then the others by name.
    const QStringList order{u"sub"_qs,      u"p2.jpg"_qs,    u"P4.JPG"_qs, u"p1.jpg"_qs,
                            u"fake.cr2"_qs, u"notes.txt"_qs, u"p3.jpg"_qs};
    QTRY_COMPARE(window->listed(), order);
    QCOMPARE(window->lines(), withoutExtensions(order));
    QVERIFY(!window->folder()->isReadingDatesTaken());

    // A photo made outside lands at its date, read off the window's thread.
    QSignalSpy checked(window->folder(), &FolderModel::folderChecked);
    QVERIFY(makePhoto(dir, u"p0.jpg"_qs, "2019:12:31 23:59:59"));
    QTRY_VERIFY(checked.count() > 0);
    const QStringList withNew{u"sub"_qs,    u"p0.jpg"_qs,   u"p2.jpg"_qs,    u"P4.JPG"_qs,
                              u"p1.jpg"_qs, u"fake.cr2"_qs, u"notes.txt"_qs, u"p3.jpg"_qs};
    QTRY_COMPARE(window->listed(), withNew);
    QCOMPARE(window->lines(), withoutExtensions(withNew));

    // A typed line goes with its photo when the order turns, and to the disk.
    window->writeLine(2, u"june"_qs);
    window->chooseSort("SortDescending1");
    QCOMPARE(window->listed(),
             QStringList({u"sub"_qs, u"p1.jpg"_qs, u"p2.jpg"_qs, u"P4.JPG"_qs, u"p0.jpg"_qs, u"fake.cr2"_qs,
                          u"notes.txt"_qs, u"p3.jpg"_qs}));
    QCOMPARE(window->lines(),
             QStringList({u"sub"_qs, u"p1"_qs, u"june"_qs, u"P4"_qs, u"p0"_qs, u"fake"_qs, u"notes"_qs, u"p3"_qs}));
    window->click("btnRename");
    QCOMPARE(window->status(), u"1 Files Renamed"_qs);
    QVERIFY(QFile::exists(dir.filePath(u"june.jpg"_qs)));
    QVERIFY(!QFile::exists(dir.filePath(u"p2.jpg"_qs)));
}

void TestSortWindow::datesAreReadOnceForSortAndTemplate_data()
{
    QTest::addColumn<bool>("sortFirst");
    QTest::newRow("the order's dates serve the template") << true;
    QTest::newRow("the template's dates serve the order") << false;
}

// The order by date taken and the name template read the files' facts
// through one cache: a photo read for one is not read again for the other
// while it keeps its stamp. Each photo's date is changed on the disk between
// the two, its stamp kept, so a second reading would show the new one.
void TestSortWindow::datesAreReadOnceForSortAndTemplate()
{
    QFETCH(bool, sortFirst);
    FolderFixture dir;
    QVERIFY(makePhoto(dir, u"a.jpg"_qs, "2020:01:01 10:00:00"));
    QVERIFY(makePhoto(dir, u"b.jpg"_qs, "2021:01:01 10:00:00"));
    auto window = openWindow(dir.path());
    const auto sortByDateTaken = [&window] {
        window->chooseSort("SortTaken1");
        QTRY_VERIFY(!window->folder()->isReadingDatesTaken());
    };
    const auto formatYears = [&window] {
        ModalDialog::whenShown(&window->form, [](QWidget *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(u"edtTemplate"_qs);
            edit->selectAll();
            QTest::keyClicks(edit, u"{taken:yyyy}"_qs);
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"btnOK"_qs), Qt::LeftButton);
        });
        window->menuAction("FormatNames1")->trigger();
    };

    if (sortFirst) {
        sortByDateTaken();
        QTRY_COMPARE(window->listed(), QStringList({u"a.jpg"_qs, u"b.jpg"_qs}));
    } else {
        formatYears();
        QTRY_COMPARE(window->lines(), QStringList({u"2020"_qs, u"2021"_qs}));
    }
    // a.jpg now says it was taken after b.jpg.
    QVERIFY(rewriteDateTaken(dir, u"a.jpg"_qs, "2020:01:01 10:00:00", "2022:01:01 10:00:00"));
    if (sortFirst) {
        formatYears();
        QTRY_COMPARE(window->lines(), QStringList({u"2020"_qs, u"2021"_qs}));
    } else {
        // How many dates the order leaves to be read, as each sorting ends.
        int toRead = 0;
        FolderModel *folder = window->folder();
        QObject::connect(folder, &FolderModel::rootChanged, &window->form,
                         [folder, &toRead] { toRead = std::max(toRead, folder->datesTakenToRead()); });
        sortByDateTaken();
        QCOMPARE(toRead, 0);
        QCOMPARE(window->listed(), QStringList({u"a.jpg"_qs, u"b.jpg"_qs}));
        QCOMPARE(window->lines(), QStringList({u"2020"_qs, u"2021"_qs}));
    }
}

void TestSortWindow::ordersByTheLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QStringList>("order"); // after the newcomer "Öl.txt"

    const QString angstrom = u"\u00c5NGSTR\u00d6M stra\u00dfe.txt"_qs;
    const QString ete = u"\u00c9t\u00e9 \u00e0 Nice.odt"_qs;
    const QString oel = u"\u00d6l.txt"_qs;
    // The C locales keep the order by character code: accented capitals last.
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8")
                             << QStringList{u"sub"_qs, u"b9.txt"_qs, u"b10.txt"_qs, u"README"_qs, angstrom, ete, oel};
    // As the desktop shows them: each letter beside its accented forms.
    const QStringList collated{u"sub"_qs, angstrom, u"b9.txt"_qs, u"b10.txt"_qs, ete, oel, u"README"_qs};
    QTest::newRow("German") << QByteArray("de_DE.UTF-8") << collated;
    QTest::newRow("English") << QByteArray("en_US.UTF-8") << collated;
}

// Été à Nice.odt and ÅNGSTRÖM straße.txt stood after README whatever the
// locale; the list now orders as the desktop does, a newcomer lands at its
// place in that order, and descending reverses it.
void TestSortWindow::ordersByTheLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(QStringList, order);
    FolderFixture dir;
    QVERIFY(dir.makeEntries({u"README"_qs, u"\u00c9t\u00e9 \u00e0 Nice.odt"_qs,
                             u"\u00c5NGSTR\u00d6M stra\u00dfe.txt"_qs, u"b10.txt"_qs, u"b9.txt"_qs, u"sub/"_qs}));
    const CollationLocale collation(locale);
    auto window = openWindow(dir.path());
    QStringList loaded = order;
    loaded.removeOne(u"\u00d6l.txt"_qs);
    QCOMPARE(window->listed(), loaded);
    QCOMPARE(window->lines(), withoutExtensions(loaded));

    QSignalSpy checked(window->folder(), &FolderModel::folderChecked);
    QVERIFY(dir.makeFile(u"\u00d6l.txt"_qs));
    QTRY_VERIFY(checked.count() > 0);
    QTRY_COMPARE(window->listed(), order);
    QCOMPARE(window->lines(), withoutExtensions(order));

    window->chooseSort("SortDescending1");
    QStringList descending = order.mid(1);
    std::reverse(descending.begin(), descending.end());
    descending.prepend(u"sub"_qs);
    QCOMPARE(window->listed(), descending);
}

QTEST_MAIN(TestSortWindow)
#include "tst_sortwindow.moc"
