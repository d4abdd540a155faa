// "Format Names" through the real window: the sheet's menu, the template
// dialog and its preview, one undo step, the lines it must leave alone,
// what it refuses, and the names that reach the disk after "Rename !".
#include "FolderFixture.h"
#include "MediaFiles.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "core/LineModel.h"
#include "core/RenamePlan.h"
#include "ui/RenameMarks.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

const QString kDialog = QStringLiteral("Form4");

void setBox(QWidget *dialog, const char *name, int value)
{
    auto *box = dialog->findChild<QSpinBox *>(QLatin1String(name));
    if (box->value() == value)
        return;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QCOMPARE(box->value(), value);
}

// Types the template over what the box holds, sets the counter and presses
// the button.
ModalDialog::Answer fillTemplate(const QString &text, const QList<int> &counter = {1, 1, 1},
                                 const char *button = "btnOK")
{
    return [text, counter, button](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate"));
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        setBox(dialog, "spnStart", counter[0]);
        setBox(dialog, "spnStep", counter[1]);
        setBox(dialog, "spnWidth", counter[2]);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    };
}

// The preview's column: 0 the lines, 1 the names they become.
QStringList previewColumn(QWidget *dialog, int column)
{
    auto *preview = dialog->findChild<QTreeWidget *>(QStringLiteral("lstPreview"));
    QStringList texts;
    for (int row = 0; row < preview->topLevelItemCount(); ++row)
        texts.append(preview->topLevelItem(row)->text(column));
    return texts;
}

struct Window : WindowDriver
{
    explicit Window(const QString &folder)
        : WindowDriver(folder)
    {
        if (!showActive())
            qWarning("window not active");
    }

    // "Format Names…" from the sheet's menu, its dialog answered by the steps.
    void formatNames(ModalDialog::Steps &steps)
    {
        steps.start();
        menuAction("FormatNames1")->trigger();
    }
    void formatNames(const ModalDialog::Answer &answer)
    {
        ModalDialog::Steps steps;
        steps.add(kDialog, answer);
        formatNames(steps);
        QCOMPARE(steps.pending(), 0);
    }
};

} // namespace

class TestTemplateWindow final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The companions' toggle is remembered: in a configuration of this test's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void cleanup() { QSettings(QStringLiteral("quillet"), QStringLiteral("quillet")).clear(); }
    void fromThePopupMenu();
    void namesReachTheDisk_data();
    void namesReachTheDisk();
    void selectedLinesOnly();
    void previewFollowsTheTemplate();
    void previewIsWhatOkApplies_data();
    void previewIsWhatOkApplies();
    void previewIsWhatOkWritesForEachField_data();
    void previewIsWhatOkWritesForEachField();
    void refusedTemplates_data();
    void refusedTemplates();
    void songsKeepTheirExtension_data();
    void songsKeepTheirExtension();
    void groupKeepsItsExtension();
    void spoofingTagsAreMarked();
    void linesWithoutTrueValuesStay();
    void modificationTimeReachesTheDisk();
    void largeSheetIsFormatted();
    void detailsReachTheDisk_data();
    void detailsReachTheDisk();
};

// The user's road: right-click the sheet, pick "Format Names…", press OK
// on the template the dialog offers, and take it back with one Ctrl+Z.
void TestTemplateWindow::fromThePopupMenu()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}));
    Window window(dir.path());
    const QStringList loaded{QStringLiteral("a"), QStringLiteral("b")};
    QCOMPARE(window.lines(), loaded);

    ModalDialog::Steps steps;
    QString offered;
    steps.add(kDialog, [&offered](QWidget *dialog) {
        offered = dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate"))->text();
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate")), Qt::Key_Return);
    });
    QMenu *menu = window.menu();
    QAction *item = window.menuAction("FormatNames1");
    QCOMPARE(item->text(), QStringLiteral("Format Names…"));
    QTimer::singleShot(0, menu, [menu, item, &steps] {
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(item);
        steps.start();
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 10),
                            window.sheet()->viewport()->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(window.sheet()->viewport(), &click);
    QTRY_COMPARE(steps.pending(), 0);

    QCOMPARE(offered, QStringLiteral("{n:2} {name}"));
    QTRY_COMPARE(window.lines(), (QStringList{QStringLiteral("01 a"), QStringLiteral("02 b")}));
    window.sheet()->setFocus();
    QTest::keyClick(window.sheet(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.lines(), loaded);
    QVERIFY(!window.sheet()->document()->isUndoAvailable());
}

void TestTemplateWindow::namesReachTheDisk_data()
{
    QTest::addColumn<bool>("hideExtension");
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("names");
    // The line has no extension and the rename puts it back.
    QTest::newRow("extensions hidden") << true << QStringLiteral("{n:3} {name}")
                                       << QStringList{QStringLiteral("010 album"), QStringLiteral("020 a"),
                                                      QStringLiteral("030 b"), QStringLiteral("040 c10")}
                                       << QStringList{QStringLiteral("010 album"), QStringLiteral("020 a.jpg"),
                                                      QStringLiteral("030 b.jpg"), QStringLiteral("040 c10.png")};
    // The line holds the extension and keeps it.
    QTest::newRow("extensions shown") << false << QStringLiteral("{n:3} {name}")
                                      << QStringList{QStringLiteral("010 album"), QStringLiteral("020 a.jpg"),
                                                     QStringLiteral("030 b.jpg"), QStringLiteral("040 c10.png")}
                                      << QStringList{QStringLiteral("010 album"), QStringLiteral("020 a.jpg"),
                                                     QStringLiteral("030 b.jpg"), QStringLiteral("040 c10.png")};
    // A template without {name} still keeps each file's extension.
    QTest::newRow("extensions shown, the name left out")
        << false << QStringLiteral("{folder} {n:2}")
        << QStringList{QStringLiteral("trip 10"), QStringLiteral("trip 20.jpg"), QStringLiteral("trip 30.jpg"),
                       QStringLiteral("trip 40.png")}
        << QStringList{QStringLiteral("trip 10"), QStringLiteral("trip 20.jpg"), QStringLiteral("trip 30.jpg"),
                       QStringLiteral("trip 40.png")};
    QTest::newRow("extension and folder in the name")
        << true << QStringLiteral("{folder}-{name}-{ext}{{{n}}}.{ext}")
        << QStringList{QStringLiteral("trip-album-{10}."), QStringLiteral("trip-a-jpg{20}"),
                       QStringLiteral("trip-b-jpg{30}"), QStringLiteral("trip-c10-png{40}")}
        << QStringList{QStringLiteral("trip-a-jpg{20}.jpg"), QStringLiteral("trip-album-{10}."),
                       QStringLiteral("trip-b-jpg{30}.jpg"), QStringLiteral("trip-c10-png{40}.png")};
    // With {ext} the template makes the whole name.
    QTest::newRow("{ext} makes the whole name")
        << false << QStringLiteral("{folder}-{name}-{ext:upper}{{{n}}}")
        << QStringList{QStringLiteral("trip-album-{10}"), QStringLiteral("trip-a-JPG{20}"),
                       QStringLiteral("trip-b-JPG{30}"), QStringLiteral("trip-c10-PNG{40}")}
        << QStringList{QStringLiteral("trip-a-JPG{20}"), QStringLiteral("trip-album-{10}"),
                       QStringLiteral("trip-b-JPG{30}"), QStringLiteral("trip-c10-PNG{40}")};
}

// Numbers that keep the names, counted by tens, the folder numbered too.
void TestTemplateWindow::namesReachTheDisk()
{
    QFETCH(bool, hideExtension);
    QFETCH(QString, templateText);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, names);
    FolderFixture parent;
    QVERIFY(parent.makeFolder(QStringLiteral("trip")));
    const QString folder = parent.filePath(QStringLiteral("trip"));
    const QStringList entries{QStringLiteral("album/"), QStringLiteral("b.jpg"), QStringLiteral("a.jpg"),
                              QStringLiteral("c10.png")};
    for (const QString &entry : entries)
        QVERIFY(parent.makeEntries({QStringLiteral("trip/") + entry}));
    Window window(folder);
    if (!hideExtension)
        window.menuAction("HideExtension1")->trigger();

    window.formatNames(fillTemplate(templateText, {10, 10, 1}));
    QCOMPARE(window.lines(), lines);
    QCOMPARE(window.pending(), QStringLiteral("4 to rename"));

    window.click("btnRename");
    QStringList onDisk = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    QCOMPARE(onDisk, names);
    QCOMPARE(window.status(), QStringLiteral("4 Files Renamed"));
}

// A selection limits the template to the lines it touches; the counter
// starts at the first of them.
void TestTemplateWindow::selectedLinesOnly()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numbered(5)));
    Window window(dir.path());
    const QStringList loaded = window.lines();
    // From inside line 1 to the very start of line 4: lines 1 to 3.
    const int start = window.sheet()->document()->findBlockByNumber(1).position() + 2;
    const int end = window.sheet()->document()->findBlockByNumber(4).position();
    window.select(start, end);

    QString covered;
    ModalDialog::Steps steps;
    steps.add(kDialog, [&covered](QWidget *dialog) {
        covered = dialog->findChild<QLabel *>(QStringLiteral("lblCovered"))->text();
        fillTemplate(QStringLiteral("x{n}_{name}"))(dialog);
    });
    window.formatNames(steps);
    QCOMPARE(steps.pending(), 0);
    QCOMPARE(covered, QStringLiteral("The 3 selected lines become:"));
    QCOMPARE(window.lines(),
             (QStringList{QStringLiteral("m000"), QStringLiteral("x1_m001"), QStringLiteral("x2_m002"),
                          QStringLiteral("x3_m003"), QStringLiteral("m004")}));

    window.sheet()->undo();
    QCOMPARE(window.lines(), loaded);
    QVERIFY(!window.sheet()->document()->isUndoAvailable());
}

// The preview shows the first lines as the template and the counter make
// them, as the user types; the dialog keeps its settings for the next use.
void TestTemplateWindow::previewFollowsTheTemplate()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numbered(12)));
    Window window(dir.path());

    QStringList shown;
    QStringList afterCounter;
    ModalDialog::Steps steps;
    steps.add(kDialog, [&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("{name}-{n}"));
        auto *preview = dialog->findChild<QTreeWidget *>(QStringLiteral("lstPreview"));
        const auto column = [preview](int which) {
            QStringList texts;
            for (int row = 0; row < preview->topLevelItemCount(); ++row)
                texts.append(preview->topLevelItem(row)->text(which));
            return texts;
        };
        shown = column(1);
        setBox(dialog, "spnStart", 7);
        setBox(dialog, "spnStep", 3);
        setBox(dialog, "spnWidth", 3);
        afterCounter = column(1);
        QCOMPARE(column(0), numbered(8, QStringLiteral("m%1")));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    window.formatNames(steps);
    QCOMPARE(steps.pending(), 0);
    QCOMPARE(shown.size(), 8);
    // The whole names, the extension the rename puts back included.
    QCOMPARE(shown.first(), QStringLiteral("m000-1.txt"));
    QCOMPARE(shown.last(), QStringLiteral("m007-8.txt"));
    QCOMPARE(afterCounter.first(), QStringLiteral("m000-007.txt"));
    QCOMPARE(afterCounter.last(), QStringLiteral("m007-028.txt"));
    // Cancelled: nothing changed.
    QCOMPARE(window.lines(), numbered(12, QStringLiteral("m%1")));
    QVERIFY(!window.sheet()->document()->isUndoAvailable());

    window.formatNames([](QWidget *dialog) {
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate"))->text(), QStringLiteral("{name}-{n}"));
        QCOMPARE(dialog->findChild<QSpinBox *>(QStringLiteral("spnStep"))->value(), 3);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    QCOMPARE(window.lines().at(11), QStringLiteral("m011-040"));
}

void TestTemplateWindow::refusedTemplates_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown field") << QStringLiteral("{n} {date}")
                                   << QStringLiteral(
                                          "Unknown field {date}: the fields are {name}, {n}, {ext}, "
                                          "{folder}, {parent}, {modified:FORMAT}, {size}, {taken:FORMAT}, {width}, "
                                          "{height}, {camera}, {artist}, {album}, {title}, {track}, "
                                          "{year} and {genre}");
    // Refused in the dialog, not left to every line's mark.
    QTest::newRow("slash in a date format")
        << QStringLiteral("{modified:yyyy/MM/dd} {name}")
        << QStringLiteral("The date format in {modified:yyyy/MM/dd} would put a \"/\" in every name, and no name "
                          "can hold one: use \"-\" or \".\" instead");
}

// OK with a refused template says why in the error box and changes
// nothing; the dialog shows the reason as the user types and stays open
// to mend the template.
void TestTemplateWindow::refusedTemplates()
{
    QFETCH(QString, templateText);
    QFETCH(QString, error);
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numbered(3)));
    Window window(dir.path());
    const QStringList loaded = window.lines();

    QString liveError;
    int previewRows = -1;
    QString boxText;
    bool stillOpen = false;
    ModalDialog::Steps steps;
    steps.add(kDialog, [&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate"));
        edit->selectAll();
        QTest::keyClicks(edit, templateText);
        liveError = dialog->findChild<QLabel *>(QStringLiteral("lblTemplateError"))->text();
        previewRows = dialog->findChild<QTreeWidget *>(QStringLiteral("lstPreview"))->topLevelItemCount();
        QTimer::singleShot(0, dialog, [dialog] {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
    });
    steps.add(QStringLiteral("ErrorBox"), ModalDialog::closeErrorBox(&boxText));
    steps.add(kDialog, [&stillOpen](QWidget *dialog) {
        stillOpen = dialog->isVisible();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    window.formatNames(steps);
    QTRY_COMPARE(steps.pending(), 0);

    QCOMPARE(liveError, error);
    QCOMPARE(previewRows, 0);
    QCOMPARE(boxText, error + u'.');
    QVERIFY(stillOpen);
    QCOMPARE(window.lines(), loaded);
    QVERIFY(!window.sheet()->document()->isUndoAvailable());
}

// No line gets a made-up value: a link whose target is gone has no size, a
// folder has none, and a line typed below the last entry has no entry. They
// stay as they were, the status line says so, and the rename leaves them.
void TestTemplateWindow::linesWithoutTrueValuesStay()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries({QStringLiteral("album/"), QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
    dir.makeLink(QStringLiteral("b.lnk"), QStringLiteral("gone"));
    Window window(dir.path());
    QCOMPARE(window.lines(),
             (QStringList{QStringLiteral("album"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    window.sheet()->appendCrlfText(QStringLiteral("extra"));

    window.formatNames(fillTemplate(QStringLiteral("{n}_{name}_{size}")));
    QCOMPARE(window.lines(),
             (QStringList{QStringLiteral("album"), QStringLiteral("1_a_5"), QStringLiteral("b"),
                          QStringLiteral("2_c_5"), QStringLiteral("extra")}));
    QCOMPARE(window.status(),
             QStringLiteral("3 lines left as they were: 1 below the last entry, 1 whose file could not be read, "
                            "1 for a folder, which has no size"));

    window.sheet()->undo();
    window.sheet()->undo();
    QCOMPARE(window.lines().size(), 4);
    window.formatNames(fillTemplate(QStringLiteral("{n}_{name}_{size}")));
    window.click("btnRename");
    QCOMPARE(dir.names(),
             (QStringList{QStringLiteral("1_a_5.txt"), QStringLiteral("2_c_5.txt"), QStringLiteral("album"),
                          QStringLiteral("b.lnk")}));
}

// Each file's own time, in the format the template gives.
void TestTemplateWindow::modificationTimeReachesTheDisk()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    const auto touch = [&dir](const QString &name, const QDateTime &time) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
    };
    QVERIFY(touch(QStringLiteral("a.jpg"), QDateTime(QDate(2021, 7, 4), QTime(9, 30))));
    QVERIFY(touch(QStringLiteral("b.jpg"), QDateTime(QDate(2019, 12, 25), QTime(18, 5))));
    Window window(dir.path());

    window.formatNames(fillTemplate(QStringLiteral("{modified:yyyy-MM-dd HH.mm} {name}")));
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("2021-07-04 09.30 a"), QStringLiteral("2019-12-25 18.05 b")}));
    window.click("btnRename");
    QCOMPARE(dir.names(),
             (QStringList{QStringLiteral("2019-12-25 18.05 b.jpg"), QStringLiteral("2021-07-04 09.30 a.jpg")}));
}

// The sheet's size refuses no template: 40 lines of 30,000 characters and
// more take it past a mebibyte, every line is written, and Undo gives back
// the lines as they were.
void TestTemplateWindow::largeSheetIsFormatted()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(numbered(40)));
    Window window(dir.path());
    const QStringList loaded = window.lines();

    window.formatNames(fillTemplate(QString(30000, u'x') + QStringLiteral("{name}")));
    QStringList expected;
    for (const QString &line : loaded)
        expected.append(QString(30000, u'x') + line);
    QCOMPARE(window.lines(), expected);
    QVERIFY(sheetCharCount(expected) > 1048576);
    window.sheet()->undo();
    QCOMPARE(window.lines(), loaded);
}

void TestTemplateWindow::detailsReachTheDisk_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("date taken") << QStringLiteral("{taken:yyyy-MM-dd} {name}")
                                << QStringList{QStringLiteral("2021-05-03 a"), QStringLiteral("b"), QStringLiteral("c"),
                                               QStringLiteral("d")}
                                << QStringLiteral("3 lines left as they were: no date taken")
                                << QStringList{QStringLiteral("2021-05-03 a.jpg"), QStringLiteral("b.jpg"),
                                               QStringLiteral("c.mp3"), QStringLiteral("d.txt")};
    // The artist's "/" would put the file in a folder: it becomes "-".
    QTest::newRow("audio tags") << QStringLiteral("{track:2} {artist} - {title}")
                                << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                               QStringLiteral("03 AC-DC - Hells Bells"), QStringLiteral("d")}
                                << QStringLiteral("3 lines left as they were: no track number")
                                << QStringList{QStringLiteral("03 AC-DC - Hells Bells.mp3"), QStringLiteral("a.jpg"),
                                               QStringLiteral("b.jpg"), QStringLiteral("d.txt")};
    // The EXIF-less b.jpg has a size but no camera.
    QTest::newRow("size and camera") << QStringLiteral("{width}x{height} {camera}")
                                     << QStringList{QStringLiteral("16x12 Canon EOS R5"), QStringLiteral("b"),
                                                    QStringLiteral("c"), QStringLiteral("d")}
                                     << QStringLiteral(
                                            "3 lines left as they were: 2 with no size in pixels, 1 with no camera")
                                     << QStringList{QStringLiteral("16x12 Canon EOS R5.jpg"), QStringLiteral("b.jpg"),
                                                    QStringLiteral("c.mp3"), QStringLiteral("d.txt")};
}

// Photos, a song and a text file: the preview and the sheet show what each
// file holds, the others stay as they were with the reason, and "Rename !"
// gives the names on the disk.
void TestTemplateWindow::detailsReachTheDisk()
{
    QFETCH(QString, templateText);
    QFETCH(QStringList, lines);
    QFETCH(QString, status);
    QFETCH(QStringList, names);
    FolderFixture dir;
    QVERIFY(makePhoto(dir.filePath(QStringLiteral("a.jpg")), {"2021:05:03 14:07:59", "Canon", "Canon EOS R5"}, 16, 12));
    QVERIFY(makePhoto(dir.filePath(QStringLiteral("b.jpg")), {}));
    QVERIFY(makeSong(dir.filePath(QStringLiteral("c.mp3")),
                     {QStringLiteral("AC/DC"), QStringLiteral("Back in Black"), QStringLiteral("Hells Bells"),
                      QStringLiteral("Rock"), 3, 1980}));
    QVERIFY(dir.makeFile(QStringLiteral("d.txt"), "text"));
    Window window(dir.path());

    QStringList preview;
    window.formatNames([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate"));
        edit->selectAll();
        QTest::keyClicks(edit, templateText);
        auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lstPreview"));
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            preview << list->topLevelItem(row)->text(1);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    // The preview shows the whole names: each line with its file's extension.
    const QStringList extensions{QStringLiteral(".jpg"), QStringLiteral(".jpg"), QStringLiteral(".mp3"),
                                 QStringLiteral(".txt")};
    QCOMPARE(preview.size(), lines.size());
    for (qsizetype line = 0; line < lines.size(); ++line)
        QCOMPARE(preview[line], lines[line] + extensions[line]);
    QCOMPARE(window.lines(), lines);
    QCOMPARE(window.status(), status);
    window.click("btnRename");
    QCOMPARE(dir.names(), names);
}

void TestTemplateWindow::previewIsWhatOkApplies_data()
{
    QTest::addColumn<bool>("hideExtension");
    QTest::addColumn<QString>("templateText");
    // The preview's names, line by line, and so the names on the disk.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("pending");
    const QStringList folderAndName{QStringLiteral("trip 01 album"), QStringLiteral("trip 02 a.jpg"),
                                    QStringLiteral("trip 03 b.TXT")};
    QTest::newRow("extensions hidden") << true << QStringLiteral("{folder} {n:2} {name}") << folderAndName
                                       << QStringLiteral("3 to rename");
    QTest::newRow("extensions shown") << false << QStringLiteral("{folder} {n:2} {name}") << folderAndName
                                      << QStringLiteral("3 to rename");
    // Each entry's own folder, which is the folder shown.
    QTest::newRow("the entry's folder") << true << QStringLiteral("{parent} {n:2} {name}") << folderAndName
                                        << QStringLiteral("3 to rename");
    // The folder has no size: its line stays, and so does its name. Each
    // file holds its path in the fixture: 10 bytes.
    QTest::newRow("size and the extension in small letters")
        << false << QStringLiteral("{folder}_{name}_{size}.{ext:lower}")
        << QStringList{QStringLiteral("album"), QStringLiteral("trip_a_10.jpg"), QStringLiteral("trip_b_10.txt")}
        << QStringLiteral("2 to rename");
    // Hidden extensions come back as they were: b.TXT cannot become b.txt.
    QTest::newRow("extensions hidden, one that would change")
        << true << QStringLiteral("{folder}_{name}.{ext:lower}")
        << QStringList{QStringLiteral("trip_album."), QStringLiteral("trip_a.jpg"), QStringLiteral("b.TXT")}
        << QStringLiteral("2 to rename");
}

// What the preview shows is what OK writes and what "Rename !" gives the
// files: the preview, the marks of the lines OK wrote and the disk agree,
// {folder}, {parent} and the kept extensions included.
void TestTemplateWindow::previewIsWhatOkApplies()
{
    QFETCH(bool, hideExtension);
    QFETCH(QString, templateText);
    QFETCH(QStringList, names);
    QFETCH(QString, pending);
    FolderFixture parent;
    QVERIFY(parent.makeFolder(QStringLiteral("trip")));
    QVERIFY(parent.makeEntries(
        {QStringLiteral("trip/album/"), QStringLiteral("trip/a.jpg"), QStringLiteral("trip/b.TXT")}));
    const QString folder = parent.filePath(QStringLiteral("trip"));
    Window window(folder);
    if (!hideExtension)
        window.menuAction("HideExtension1")->trigger();
    const QStringList loaded = window.lines();

    QStringList before;
    QStringList preview;
    window.formatNames([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate"));
        edit->selectAll();
        QTest::keyClicks(edit, templateText);
        before = previewColumn(dialog, 0);
        preview = previewColumn(dialog, 1);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    QCOMPARE(before, loaded);
    QCOMPARE(preview, names);
    const RenamePlan &plan = window.sheet()->marks()->plan();
    QCOMPARE(plan.lineCount(), int(names.size()));
    for (int line = 0; line < plan.lineCount(); ++line) {
        const QString &target = plan.fate(line) == LineFate::Rename ? plan.target(line) : plan.entry(line).name;
        QCOMPARE(target, names[line]);
    }
    QCOMPARE(window.pending(), pending);

    window.click("btnRename");
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), sorted);
}

void TestTemplateWindow::previewIsWhatOkWritesForEachField_data()
{
    QTest::addColumn<QString>("templateText");
    // How many of the five lines the field writes, so that a field that
    // gives nothing in the preview and in the sheet alike is caught.
    QTest::addColumn<int>("written");
    QTest::newRow("name") << QStringLiteral("x {name}") << 5;
    QTest::newRow("counter") << QStringLiteral("{n:3}") << 5;
    QTest::newRow("extension") << QStringLiteral("{ext}_{name}.{ext}") << 5;
    // Hidden extensions come back as they were: a.jpg and b.mp3 cannot
    // change theirs, c.TXT keeps its own, the folder and d take a dot.
    QTest::newRow("extension in capitals") << QStringLiteral("{name}.{ext:upper}") << 2;
    QTest::newRow("folder") << QStringLiteral("{folder} {name}") << 5;
    QTest::newRow("parent") << QStringLiteral("{parent} {name}") << 5;
    QTest::newRow("modified") << QStringLiteral("{modified:yyyy-MM-dd HH.mm} {name}") << 5;
    // The folder has no size.
    QTest::newRow("size") << QStringLiteral("{size} {name}") << 4;
    QTest::newRow("taken") << QStringLiteral("{taken:yyyy-MM-dd} {name}") << 1;
    QTest::newRow("width") << QStringLiteral("{width} {name}") << 1;
    QTest::newRow("height") << QStringLiteral("{height} {name}") << 1;
    QTest::newRow("camera") << QStringLiteral("{camera} {name}") << 1;
    QTest::newRow("artist") << QStringLiteral("{artist} {name}") << 1;
    QTest::newRow("album") << QStringLiteral("{album} {name}") << 1;
    QTest::newRow("title") << QStringLiteral("{title} {name}") << 1;
    QTest::newRow("track") << QStringLiteral("{track:2} {name}") << 1;
    QTest::newRow("year") << QStringLiteral("{year} {name}") << 1;
    QTest::newRow("genre") << QStringLiteral("{genre} {name}") << 1;
}

// Each field on a photo, a song, a plain file, a folder and a file whose
// extension is in capitals: the preview's names are the names the lines OK
// writes give the entries, line by line.
void TestTemplateWindow::previewIsWhatOkWritesForEachField()
{
    QFETCH(QString, templateText);
    QFETCH(int, written);
    FolderFixture dir;
    QVERIFY(makePhoto(dir.filePath(QStringLiteral("a.jpg")), {"2021:05:03 14:07:59", "Canon", "Canon EOS R5"}, 16, 12));
    QVERIFY(makeSong(
        dir.filePath(QStringLiteral("b.mp3")),
        {QStringLiteral("Ann"), QStringLiteral("Night"), QStringLiteral("Rain"), QStringLiteral("Jazz"), 7, 2001}));
    QVERIFY(dir.makeEntries({QStringLiteral("c.TXT"), QStringLiteral("d"), QStringLiteral("folder/")}));
    Window window(dir.path());
    const QStringList loaded = window.lines();

    QStringList preview;
    window.formatNames([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate"));
        edit->selectAll();
        QTest::keyClicks(edit, templateText);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lblTemplateError"))->text(), QString());
        preview = previewColumn(dialog, 1);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    const QStringList lines = window.lines();
    const RenamePlan &plan = window.sheet()->marks()->plan();
    QCOMPARE(plan.lineCount(), int(loaded.size()));
    QCOMPARE(preview.size(), loaded.size());
    int changed = 0;
    for (int line = 0; line < plan.lineCount(); ++line) {
        const QString &target = plan.fate(line) == LineFate::Rename ? plan.target(line) : plan.entry(line).name;
        QCOMPARE(preview[line], target);
        if (lines[line] != loaded[line])
            ++changed;
    }
    QCOMPARE(changed, written);
}

void TestTemplateWindow::songsKeepTheirExtension_data()
{
    QTest::addColumn<bool>("hideExtension");
    QTest::newRow("extensions shown") << false;
    QTest::newRow("extensions hidden") << true;
}

// An album, a template without {name}: every song keeps its extension,
// whatever Hide Extension shows; the cover, which has no track, stays.
void TestTemplateWindow::songsKeepTheirExtension()
{
    QFETCH(bool, hideExtension);
    FolderFixture dir;
    QVERIFY(makeSong(dir.filePath(QStringLiteral("a.mp3")),
                     {QStringLiteral("Ann"), QStringLiteral("Night"), QStringLiteral("Café Noir"), {}, 6, 2001}));
    QVERIFY(makeSong(dir.filePath(QStringLiteral("b.MP3")),
                     {QStringLiteral("Ann"), QStringLiteral("Night"), QStringLiteral("Rain"), {}, 7, 2001}));
    QVERIFY(makePhoto(dir.filePath(QStringLiteral("cover.jpg")), {}));
    Window window(dir.path());
    if (!hideExtension)
        window.menuAction("HideExtension1")->trigger();

    QStringList preview;
    window.formatNames([&preview](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtTemplate"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("{track:2} - {title}"));
        preview = previewColumn(dialog, 1);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    const QStringList named{QStringLiteral("06 - Café Noir.mp3"), QStringLiteral("07 - Rain.MP3"),
                            QStringLiteral("cover.jpg")};
    QCOMPARE(preview, named);
    QCOMPARE(window.pending(), QStringLiteral("2 to rename"));
    window.click("btnRename");
    QCOMPARE(dir.names(), named);
}

// With companions, a group's line keeps the main file's extension with
// extensions shown, so the group is renamed whole, not refused.
void TestTemplateWindow::groupKeepsItsExtension()
{
    FolderFixture dir;
    QVERIFY(dir.makeEntries(
        {QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0001.xmp"), QStringLiteral("IMG_0002.JPG")}));
    Window window(dir.path());
    window.click("btnCompanions");
    window.menuAction("HideExtension1")->trigger();
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0002.JPG")}));

    window.formatNames(fillTemplate(QStringLiteral("Rome {n:2}")));
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("Rome 01.JPG"), QStringLiteral("Rome 02.JPG")}));
    QCOMPARE(window.pending(), QStringLiteral("2 to rename"));
    window.click("btnRename");
    QCOMPARE(
        dir.names(),
        (QStringList{QStringLiteral("Rome 01.JPG"), QStringLiteral("Rome 01.xmp"), QStringLiteral("Rome 02.JPG")}));
}

// Titles that would make a file look like another ("\u202E" turns the
// name around on the screen: "gnp.exe.mp3" shows as "3pm.exe.png") or
// hide it ("." gives "..mp3"): the turning mark is dropped, and a line
// whose name would start with a dot is renamed with a warning mark.
void TestTemplateWindow::spoofingTagsAreMarked()
{
    FolderFixture dir;
    QVERIFY(makeSong(dir.filePath(QStringLiteral("a.mp3")), {{}, {}, QStringLiteral("\u202Egnp.exe"), {}, 1, 0}));
    QVERIFY(makeSong(dir.filePath(QStringLiteral("b.mp3")), {{}, {}, QStringLiteral("."), {}, 2, 0}));
    QVERIFY(makeSong(dir.filePath(QStringLiteral("c.mp3")), {{}, {}, QStringLiteral(".."), {}, 3, 0}));
    Window window(dir.path());

    window.formatNames(fillTemplate(QStringLiteral("{title}")));
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("gnp.exe"), QStringLiteral("."), QStringLiteral("..")}));
    const RenameMarks *marks = window.sheet()->marks();
    QCOMPARE(window.pending(), QStringLiteral("3 to rename"));
    QCOMPARE(marks->plan().warning(0), LineWarning::None);
    QCOMPARE(marks->toolTip(0), QStringLiteral("→ gnp.exe.mp3"));
    for (const int line : {1, 2}) {
        QVERIFY(marks->isMarked(line));
        QCOMPARE(marks->plan().fate(line), LineFate::Rename);
        QCOMPARE(marks->plan().warning(line), LineWarning::Hidden);
    }
    QCOMPARE(marks->toolTip(1),
             QStringLiteral("→ ..mp3\nWill be renamed, and the file will be hidden: its new name starts with a dot"));
    QCOMPARE(marks->toolTip(2),
             QStringLiteral("→ ...mp3\nWill be renamed, and the file will be hidden: its new name starts with a dot"));

    window.click("btnRename");
    QCOMPARE(dir.names(),
             (QStringList{QStringLiteral("...mp3"), QStringLiteral("..mp3"), QStringLiteral("gnp.exe.mp3")}));
}

QTEST_MAIN(TestTemplateWindow)
#include "tst_templatewindow.moc"
