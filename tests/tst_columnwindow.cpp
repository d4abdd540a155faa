// Column editing in the sheet as a user does it: Alt+Shift+arrow keys and
// Alt+drag select a block, and so do Shift+arrows and a plain drag in Block
// Selection (Ctrl+Shift+B), which desktops leave to the program; keys and
// the clipboard edit every line of it at once, one undo takes each edit
// back, no line is ever added or removed, and "Rename !" renames what the
// block wrote. The program runs with a desktop whose fixed font is not
// fixed-pitch, as some themes set it: the block must still stand straight.
#include "CollationLocale.h"
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "core/LineModel.h"
#include "ui/ColumnBlockEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// IMG_0001.JPG, IMG_0002.JPG, IMG_03.JPG (a shorter line), IMG_0004.JPG,
// IMG_0005.JPG, in this order.
const QStringList kEntries{u"IMG_0001.JPG"_qs, u"IMG_0002.JPG"_qs, u"IMG_03.JPG"_qs, u"IMG_0004.JPG"_qs,
                           u"IMG_0005.JPG"_qs};
const QStringList kLines{u"IMG_0001"_qs, u"IMG_0002"_qs, u"IMG_03"_qs, u"IMG_0004"_qs, u"IMG_0005"_qs};

struct Window : WindowDriver
{
    explicit Window(const QString &folder, int dialogs = NoDialog)
        : WindowDriver(folder, dialogs)
    {
        if (!showExposed())
            qWarning("window not exposed");
    }

    // The caret at a line and column, the focus in the sheet.
    void caretAt(int line, int column) const
    {
        sheet()->setFocus();
        const QTextBlock block = sheet()->document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + column);
        sheet()->setTextCursor(cursor);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(sheet(), key, modifiers);
    }
    void widen(Qt::Key arrow, int times = 1) const
    {
        for (int step = 0; step < times; ++step)
            key(arrow, Qt::AltModifier | Qt::ShiftModifier);
    }

    // Where a line's column stands in the sheet's viewport.
    QPoint pointOf(int line, int column) const
    {
        const QTextBlock block = sheet()->document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + column);
        const QRect rect = sheet()->cursorRect(cursor);
        return {rect.left(), rect.center().y()};
    }

    // A mouse event of the sheet's viewport, as the window system sends it.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) const
    {
        QWidget *viewport = sheet()->viewport();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }
};

// Runs a user's steps: "at L:C" puts the caret there; "type TEXT" types
// key by key; "compose TEXT" is what an input method gives once a
// character is composed; anything else is one key ("Alt+Shift+Down",
// "Backspace", "Ctrl+Z").
void run(const Window &window, const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step.startsWith(u"at ")) {
            const QStringList place = step.mid(3).split(u':');
            window.caretAt(place[0].toInt(), place[1].toInt());
        } else if (step.startsWith(u"type ")) {
            QTest::keyClicks(window.sheet(), step.mid(5));
        } else if (step.startsWith(u"compose ")) {
            QInputMethodEvent composed;
            composed.setCommitString(step.mid(8));
            QApplication::sendEvent(window.sheet(), &composed);
        } else {
            const QKeySequence sequence = QKeySequence::fromString(step);
            QVERIFY2(sequence.count() == 1, qPrintable(step));
            const QKeyCombination combination = sequence[0];
            window.key(combination.key(), combination.keyboardModifiers());
        }
    }
}

QStringList withLines(QStringList lines, const QList<std::pair<int, QString>> &changes)
{
    for (const auto &[line, text] : changes)
        lines[line] = text;
    return lines;
}

} // namespace

class TestColumnWindow : public QObject
{
    Q_OBJECT

public:
    // Before the application starts: the desktop's fixed font is the family
    // fontconfig calls monospace, and here that names a proportional family,
    // as some themes do.
    static void initMain()
    {
        static QTemporaryDir fonts;
        const QString config = fonts.filePath(QStringLiteral("fonts.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(config));
        file.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>monospace</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
</fontconfig>
)");
        file.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void keysEditEveryLineOfTheBlock_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        const QString down = QStringLiteral("Alt+Shift+Down");
        const QString up = QStringLiteral("Alt+Shift+Up");
        const QString right = QStringLiteral("Alt+Shift+Right");

        QTest::newRow("a caret block typed into: a prefix on three lines")
            << QStringList{u"at 1:0"_qs, down, down, u"type x "_qs}
            << withLines(kLines, {{1, u"x IMG_0002"_qs}, {2, u"x IMG_03"_qs}, {3, u"x IMG_0004"_qs}});
        QTest::newRow("a block with width typed over")
            << QStringList{u"at 0:0"_qs, down, down, down, down, right, right, right, right, u"type DSC-"_qs}
            << QStringList{u"DSC-0001"_qs, u"DSC-0002"_qs, u"DSC-03"_qs, u"DSC-0004"_qs, u"DSC-0005"_qs};
        QTest::newRow("Backspace takes a column out")
            << QStringList{u"at 0:4"_qs, down, down, down, down, u"Backspace"_qs}
            << QStringList{u"IMG0001"_qs, u"IMG0002"_qs, u"IMG03"_qs, u"IMG0004"_qs, u"IMG0005"_qs};
        QTest::newRow("Delete over a block: the first characters go")
            << QStringList{u"at 0:0"_qs, down, down, down, down, right, right, right, right, u"Delete"_qs}
            << QStringList{u"0001"_qs, u"0002"_qs, u"03"_qs, u"0004"_qs, u"0005"_qs};
        QTest::newRow("a line ending before the block is left as it is")
            << QStringList{u"at 1:7"_qs, down, down, u"type b"_qs}
            << withLines(kLines, {{1, u"IMG_000b2"_qs}, {3, u"IMG_000b4"_qs}});
        QTest::newRow("a character from an input method goes on every line")
            << QStringList{u"at 3:4"_qs, down, u"compose é"_qs}
            << withLines(kLines, {{3, u"IMG_é0004"_qs}, {4, u"IMG_é0005"_qs}});
        QTest::newRow("Alt+Shift+Up on the first line stays there")
            << QStringList{u"at 0:0"_qs, up, down, u"type -"_qs}
            << withLines(kLines, {{0, u"-IMG_0001"_qs}, {1, u"-IMG_0002"_qs}});
        QTest::newRow("the block ends at the last line, not past it")
            << QStringList{u"at 3:0"_qs, down, down, down, u"type z"_qs}
            << withLines(kLines, {{3, u"zIMG_0004"_qs}, {4, u"zIMG_0005"_qs}});
        QTest::newRow("Backspace at column 0 joins no lines")
            << QStringList{u"at 1:0"_qs, down, down, u"Backspace"_qs} << kLines;
        QTest::newRow("Delete at the lines' ends joins no lines")
            << QStringList{u"at 0:8"_qs, down, u"Delete"_qs} << kLines;
        QTest::newRow("Enter ends the block and breaks no line")
            << QStringList{u"at 1:0"_qs, down, u"Return"_qs, u"type q"_qs} << withLines(kLines, {{2, u"qIMG_03"_qs}});
        QTest::newRow("an arrow without Alt ends the block")
            << QStringList{u"at 1:0"_qs, down, u"Right"_qs, u"type q"_qs} << withLines(kLines, {{2, u"IqMG_03"_qs}});
        QTest::newRow("Undo ends the block")
            << QStringList{u"at 1:0"_qs, down, u"type q"_qs, u"Ctrl+Z"_qs, u"type r"_qs}
            << withLines(kLines, {{2, u"rIMG_03"_qs}});
        QTest::newRow("cut, and pasted back one piece per line")
            << QStringList{u"at 0:0"_qs, down, down, down, down, right, right, right, right, u"Ctrl+X"_qs, u"Ctrl+V"_qs}
            << kLines;
        const QString blockSelection = QStringLiteral("Ctrl+Shift+B");
        QTest::newRow("Block Selection: Shift+Down makes the block")
            << QStringList{u"at 1:0"_qs, blockSelection, u"Shift+Down"_qs, u"Shift+Down"_qs, u"type x "_qs}
            << withLines(kLines, {{1, u"x IMG_0002"_qs}, {2, u"x IMG_03"_qs}, {3, u"x IMG_0004"_qs}});
        QTest::newRow("Block Selection: Shift+Right widens it, Shift+Left narrows it")
            << QStringList{u"at 0:0"_qs,      blockSelection,    u"Shift+Down"_qs,  u"Shift+Right"_qs,
                           u"Shift+Right"_qs, u"Shift+Right"_qs, u"Shift+Right"_qs, u"Shift+Right"_qs,
                           u"Shift+Left"_qs,  u"type DSC-"_qs}
            << withLines(kLines, {{0, u"DSC-0001"_qs}, {1, u"DSC-0002"_qs}});
        QTest::newRow("Block Selection: Shift+PageDown takes the lines below")
            << QStringList{u"at 1:4"_qs, blockSelection, u"Shift+PgDown"_qs, u"type -"_qs}
            << withLines(kLines,
                         {{1, u"IMG_-0002"_qs}, {2, u"IMG_-03"_qs}, {3, u"IMG_-0004"_qs}, {4, u"IMG_-0005"_qs}});
        QTest::newRow("Block Selection: Shift+PageUp takes the lines above")
            << QStringList{u"at 2:0"_qs, blockSelection, u"Shift+PgUp"_qs, u"type +"_qs}
            << withLines(kLines, {{0, u"+IMG_0001"_qs}, {1, u"+IMG_0002"_qs}, {2, u"+IMG_03"_qs}});
        QTest::newRow("Block Selection: Ctrl+Shift+End to the last line's end")
            << QStringList{u"at 1:4"_qs, blockSelection, u"Ctrl+Shift+End"_qs, u"Delete"_qs}
            << withLines(kLines, {{1, u"IMG_"_qs}, {2, u"IMG_"_qs}, {3, u"IMG_"_qs}, {4, u"IMG_"_qs}});
        QTest::newRow("Block Selection: Ctrl+Shift+Home to the first line's start")
            << QStringList{u"at 2:3"_qs, blockSelection, u"Ctrl+Shift+Home"_qs, u"type P"_qs}
            << withLines(kLines, {{0, u"P_0001"_qs}, {1, u"P_0002"_qs}, {2, u"P_03"_qs}});
        QTest::newRow("Block Selection: Shift+End to the caret line's end, Shift+Home to its start")
            << QStringList{u"at 3:4"_qs, blockSelection,   u"Shift+Down"_qs, u"Shift+End"_qs, u"Delete"_qs,
                           u"at 0:2"_qs, u"Shift+Down"_qs, u"Shift+Home"_qs, u"type ="_qs}
            << withLines(kLines, {{0, u"=G_0001"_qs}, {1, u"=G_0002"_qs}, {3, u"IMG_"_qs}, {4, u"IMG_"_qs}});
        QTest::newRow("Block Selection: Alt+Shift+Down still makes the block")
            << QStringList{u"at 3:0"_qs, blockSelection, down, u"type z"_qs}
            << withLines(kLines, {{3, u"zIMG_0004"_qs}, {4, u"zIMG_0005"_qs}});
        QTest::newRow("Block Selection: a plain arrow ends the block")
            << QStringList{u"at 1:0"_qs, blockSelection, u"Shift+Down"_qs, u"Right"_qs, u"type q"_qs}
            << withLines(kLines, {{2, u"IqMG_03"_qs}});
        QTest::newRow("Block Selection turned off: Shift+Right selects within the line")
            << QStringList{u"at 1:0"_qs, blockSelection, blockSelection, u"Shift+Right"_qs, u"type q"_qs}
            << withLines(kLines, {{1, u"qMG_0002"_qs}});
        QTest::newRow("Block Selection turned on over a selection: it becomes the block")
            << QStringList{u"at 0:0"_qs, u"Shift+Down"_qs, u"Shift+Right"_qs, blockSelection, u"type #"_qs}
            << withLines(kLines, {{0, u"#MG_0001"_qs}, {1, u"#MG_0002"_qs}});
        QTest::newRow("copied from one block, pasted into another")
            << QStringList{u"at 0:4"_qs, down,         right,        right, right,       right,
                           u"Ctrl+C"_qs, u"Escape"_qs, u"at 3:0"_qs, down,  u"Ctrl+V"_qs}
            << withLines(kLines, {{3, u"0001IMG_0004"_qs}, {4, u"0002IMG_0005"_qs}});
    }

    void keysEditEveryLineOfTheBlock()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        FolderFixture folder;
        folder.makeEntries(kEntries);
        Window window(folder.path());
        QCOMPARE(window.lines(), kLines);
        run(window, steps);
        QCOMPARE(window.lines(), expected);
        QCOMPARE(window.sheet()->lineCount(), kEntries.size());
        QCOMPARE(window.sheet()->document()->blockCount(), kEntries.size() + 1);
    }

    // Characters typed one after another in the block are one step that
    // one Ctrl+Z takes back from every line; Backspace, Delete and a change
    // of the block each start a step of their own, and Redo brings them back.
    void eachEditUndoneAsOneStep()
    {
        FolderFixture folder;
        folder.makeEntries(kEntries);
        Window window(folder.path());
        const QStringList typedX = withLines(kLines, {{1, u"x_IMG_0002"_qs}, {2, u"x_IMG_03"_qs}});
        run(window, {u"at 1:0"_qs, u"Alt+Shift+Down"_qs, u"type x_"_qs});
        QCOMPARE(window.lines(), typedX);
        window.key(Qt::Key_Backspace);
        QCOMPARE(window.lines(), withLines(kLines, {{1, u"xIMG_0002"_qs}, {2, u"xIMG_03"_qs}}));
        window.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.lines(), typedX);
        window.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.lines(), kLines);
        QCOMPARE(window.pending(), QString());
        window.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.lines(), typedX);
        QCOMPARE(window.sheet()->lineCount(), kEntries.size());
        window.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.lines(), kLines);

        // In Block Selection alike; a block widened between two keys parts
        // them.
        run(window,
            {u"at 0:0"_qs, u"Ctrl+Shift+B"_qs, u"Shift+Down"_qs, u"type ab"_qs, u"Shift+Down"_qs, u"type c"_qs});
        QCOMPARE(window.lines(),
                 withLines(kLines, {{0, u"abcIMG_0001"_qs}, {1, u"abcIMG_0002"_qs}, {2, u"IMcG_03"_qs}}));
        window.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.lines(), withLines(kLines, {{0, u"abIMG_0001"_qs}, {1, u"abIMG_0002"_qs}}));
        window.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.lines(), kLines);

        // Typing on after the block ended, right after what the block typed,
        // is a step of its own too: one undo takes back only that.
        run(window, {u"Ctrl+Shift+B"_qs, u"at 1:0"_qs, u"Alt+Shift+Down"_qs, u"type q"_qs, u"Escape"_qs, u"type r"_qs});
        QCOMPARE(window.sheet()->lineAt(1), QStringLiteral("qIMG_0002"));
        QCOMPARE(window.sheet()->lineAt(2), QStringLiteral("qrIMG_03"));
        window.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.sheet()->lineAt(1), QStringLiteral("qIMG_0002"));
        QCOMPARE(window.sheet()->lineAt(2), QStringLiteral("qIMG_03"));
    }

    // A thousand lines typed into at once: the marks follow the one edit,
    // one undo takes it back, and "Rename !" renames every one of them.
    void thousandLineBlockRenamed()
    {
        FolderFixture folder;
        folder.makeEntries(numbered(1200, QStringLiteral("p%1.jpg"), 4));
        Window window(folder.path());
        window.caretAt(100, 0);
        window.widen(Qt::Key_Down, 999);
        QTest::keyClicks(window.sheet(), QStringLiteral("x"));
        QCOMPARE(window.sheet()->lineCount(), 1200);
        QCOMPARE(window.sheet()->lineAt(99), QStringLiteral("p0099"));
        QCOMPARE(window.sheet()->lineAt(100), QStringLiteral("xp0100"));
        QCOMPARE(window.sheet()->lineAt(1099), QStringLiteral("xp1099"));
        QCOMPARE(window.sheet()->lineAt(1100), QStringLiteral("p1100"));
        QCOMPARE(window.pending(), QStringLiteral("1000 to rename"));
        window.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.sheet()->lineAt(100), QStringLiteral("p0100"));
        QCOMPARE(window.sheet()->lineAt(1099), QStringLiteral("p1099"));
        QCOMPARE(window.pending(), QString());

        window.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        window.click("btnRename");
        QCOMPARE(window.status(), QStringLiteral("1000 Files Renamed"));
        const QStringList names = folder.names();
        QCOMPARE(names.size(), 1200);
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^xp\\d{4}\\.jpg$"))).size(), 1000);
        QVERIFY(names.contains(QStringLiteral("xp0100.jpg")));
        QVERIFY(names.contains(QStringLiteral("xp1099.jpg")));
        QVERIFY(names.contains(QStringLiteral("p1100.jpg")));
        QCOMPARE(folder.content(QStringLiteral("xp0100.jpg")), QByteArray("p0100.jpg"));
    }

    // A paste of as many lines as the block puts one on each line, and the
    // pass renames each entry to the name pasted beside it.
    void pastedLinesRenameTheirEntries()
    {
        FolderFixture folder;
        folder.makeEntries(kEntries);
        Window window(folder.path());
        QApplication::clipboard()->setText(QStringLiteral("beach\r\ndunes\r\nharbour\r\n"));
        run(window, {u"at 1:0"_qs, u"Alt+Shift+Down"_qs, u"Alt+Shift+Down"_qs});
        window.widen(Qt::Key_Right, 8);
        window.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window.lines(), withLines(kLines, {{1, u"beach"_qs}, {2, u"dunes"_qs}, {3, u"harbour"_qs}}));
        QCOMPARE(window.pending(), QStringLiteral("3 to rename"));
        window.click("btnRename");
        QCOMPARE(window.status(), QStringLiteral("3 Files Renamed"));
        QStringList renamed{u"beach.JPG"_qs, u"dunes.JPG"_qs, u"harbour.JPG"_qs, u"IMG_0001.JPG"_qs,
                            u"IMG_0005.JPG"_qs};
        renamed.sort();
        QCOMPARE(folder.names(), renamed);
        QCOMPARE(folder.content(QStringLiteral("dunes.JPG")), QByteArray("IMG_03.JPG"));
    }

    // A paste the block cannot take line for line changes nothing and says
    // why.
    void pasteRefusedSaysWhy_data()
    {
        QTest::addColumn<QString>("caret");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        QTest::newRow("two lines for a block of three")
            << "at 1:0"
            << "beach\ndunes"
            << "The clipboard holds 2 lines and the block 3: paste one line for each line of the block, or a "
               "single line for all of them; nothing was pasted.";
        QTest::newRow("a line the block does not reach")
            << "at 1:7"
            << "a\nb\nc"
            << "Line 3 ends before the block begins, so the line pasted for it would have no place; nothing was "
               "pasted.";
    }

    void pasteRefusedSaysWhy()
    {
        QFETCH(QString, caret);
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        FolderFixture folder;
        folder.makeEntries(kEntries);
        Window window(folder.path());
        QApplication::clipboard()->setText(clipboard);
        run(window, {caret, u"Alt+Shift+Down"_qs, u"Alt+Shift+Down"_qs});
        const auto error = ModalDialog::catchErrorBox(&window.form);
        window.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(*error, message);
        QCOMPARE(window.lines(), kLines);
        QVERIFY(!window.sheet()->document()->isUndoAvailable());
        // The block still stands: one line goes on each of its lines.
        QApplication::clipboard()->setText(QStringLiteral("-"));
        window.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window.sheet()->lineAt(2).count(u'-'), caret == u"at 1:0" ? 1 : 0);
        QCOMPARE(window.sheet()->lineAt(3).count(u'-'), 1);
    }

    // Alt+drag selects the block; a plain click ends it.
    void altDragSelectsBlock()
    {
        FolderFixture folder;
        folder.makeEntries(kEntries);
        Window window(folder.path());
        window.sheet()->setFocus();
        window.mouse(QEvent::MouseButtonPress, window.pointOf(1, 0), Qt::LeftButton, Qt::AltModifier);
        window.mouse(QEvent::MouseMove, window.pointOf(2, 2), Qt::LeftButton, Qt::AltModifier);
        window.mouse(QEvent::MouseMove, window.pointOf(3, 4), Qt::LeftButton, Qt::AltModifier);
        window.mouse(QEvent::MouseButtonRelease, window.pointOf(3, 4), Qt::NoButton, Qt::AltModifier);
        const std::optional<ColumnBlock> block = window.sheet()->columnBlock()->block();
        QVERIFY(block.has_value());
        QCOMPARE(*block, (ColumnBlock{1, 0, 3, 4}));
        QTest::keyClicks(window.sheet(), QStringLiteral("X"));
        QCOMPARE(window.lines(), withLines(kLines, {{1, u"X0002"_qs}, {2, u"X03"_qs}, {3, u"X0004"_qs}}));

        // Past the end of a short line the block still reaches the columns
        // of the longer lines below it.
        window.mouse(QEvent::MouseButtonPress, window.pointOf(0, 8), Qt::LeftButton, Qt::AltModifier);
        QPoint pastShortLine = window.pointOf(2, 3);
        pastShortLine.rx() += 200;
        window.mouse(QEvent::MouseMove, pastShortLine, Qt::LeftButton, Qt::AltModifier);
        window.mouse(QEvent::MouseButtonRelease, pastShortLine, Qt::NoButton, Qt::AltModifier);
        QCOMPARE(window.sheet()->columnBlock()->block()->rightColumn(), 8);

        window.mouse(QEvent::MouseButtonPress, window.pointOf(4, 1), Qt::LeftButton, Qt::NoModifier);
        window.mouse(QEvent::MouseButtonRelease, window.pointOf(4, 1), Qt::NoButton, Qt::NoModifier);
        QVERIFY(!window.sheet()->columnBlock()->block().has_value());
        QTest::keyClicks(window.sheet(), QStringLiteral("y"));
        QCOMPARE(window.lines(),
                 withLines(kLines, {{1, u"X0002"_qs}, {2, u"X03"_qs}, {3, u"X0004"_qs}, {4, u"IyMG_0005"_qs}}));
    }

    // Block Selection is the menu's check item and Ctrl+Shift+B; in it a
    // plain drag selects the block, a plain click only places the caret.
    void plainDragInBlockSelection()
    {
        FolderFixture folder;
        folder.makeEntries(kEntries);
        Window window(folder.path());
        window.sheet()->setFocus();
        QAction *mode = window.menuAction("BlockSelection1");
        QVERIFY(mode != nullptr);
        QVERIFY(mode->isCheckable());
        QVERIFY(!mode->isChecked());
        QCOMPARE(mode->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));

        // Without it a plain drag selects text as ever.
        window.mouse(QEvent::MouseButtonPress, window.pointOf(1, 0), Qt::LeftButton, Qt::NoModifier);
        window.mouse(QEvent::MouseMove, window.pointOf(3, 4), Qt::LeftButton, Qt::NoModifier);
        window.mouse(QEvent::MouseButtonRelease, window.pointOf(3, 4), Qt::NoButton, Qt::NoModifier);
        QVERIFY(!window.sheet()->columnBlock()->block().has_value());
        QVERIFY(window.sheet()->textCursor().hasSelection());

        mode->trigger();
        QVERIFY(mode->isChecked());
        QVERIFY(window.sheet()->columnBlock()->blockSelection());
        window.mouse(QEvent::MouseButtonPress, window.pointOf(1, 4), Qt::LeftButton, Qt::NoModifier);
        window.mouse(QEvent::MouseButtonRelease, window.pointOf(1, 4), Qt::NoButton, Qt::NoModifier);
        QVERIFY(!window.sheet()->columnBlock()->block().has_value());
        QCOMPARE(window.sheet()->textCursor().position(),
                 window.sheet()->document()->findBlockByNumber(1).position() + 4);

        window.mouse(QEvent::MouseButtonPress, window.pointOf(1, 4), Qt::LeftButton, Qt::NoModifier);
        window.mouse(QEvent::MouseMove, window.pointOf(2, 5), Qt::LeftButton, Qt::NoModifier);
        window.mouse(QEvent::MouseMove, window.pointOf(4, 6), Qt::LeftButton, Qt::NoModifier);
        window.mouse(QEvent::MouseButtonRelease, window.pointOf(4, 6), Qt::NoButton, Qt::NoModifier);
        QCOMPARE(window.sheet()->columnBlock()->block(), std::optional<ColumnBlock>(ColumnBlock{1, 4, 4, 6}));
        QTest::keyClicks(window.sheet(), QStringLiteral("-"));
        QCOMPARE(window.lines(),
                 withLines(kLines, {{1, u"IMG_-02"_qs}, {2, u"IMG_-"_qs}, {3, u"IMG_-04"_qs}, {4, u"IMG_-05"_qs}}));

        window.key(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!mode->isChecked());
        QVERIFY(!window.sheet()->columnBlock()->blockSelection());
    }

    // Where the block's column cuts a two-unit character in half on a line,
    // that line's edit takes the whole character and its text then ends a
    // unit before the other lines': the block ends, and the next key goes
    // right after what was typed, not after the character beyond it.
    void pairCutByTheBlock_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("typed over the pair's half")
            << QStringList{u"at 0:1"_qs, u"Alt+Shift+Down"_qs, u"Alt+Shift+Right"_qs, u"type Z"_qs, u"type Y"_qs}
            << QStringList{u"aZc"_qs, u"ZYx"_qs};
        QTest::newRow("the pair's half deleted")
            << QStringList{u"at 0:1"_qs, u"Alt+Shift+Down"_qs, u"Alt+Shift+Right"_qs, u"Delete"_qs, u"type Y"_qs}
            << QStringList{u"ac"_qs, u"Yx"_qs};
        QTest::newRow("Backspace over a letter and a pair")
            << QStringList{u"at 0:2"_qs, u"Alt+Shift+Down"_qs, u"Backspace"_qs, u"type Y"_qs}
            << QStringList{u"ac"_qs, u"Yx"_qs};
    }

    void pairCutByTheBlock()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        FolderFixture folder;
        folder.makeEntries({u"abc.txt"_qs, QString::fromUcs4(U"\U0001F600") + u"x.txt"_qs});
        // The lines in the order by character code, whatever the locale
        // the tests run under: a locale's collation puts the emoji first.
        const CollationLocale byCode("C.UTF-8");
        Window window(folder.path());
        QCOMPARE(window.lines(), (QStringList{u"abc"_qs, QString::fromUcs4(U"\U0001F600") + u"x"_qs}));
        run(window, steps);
        QCOMPARE(window.lines(), expected);
        QVERIFY(!window.sheet()->columnBlock()->block().has_value());
    }

    // A block's columns stand straight: a column is as far in on a line of
    // narrow letters as on one of wide letters, though the desktop's fixed
    // font here is a proportional one.
    void blockStandsStraight()
    {
        QVERIFY2(!QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch(),
                 "the desktop's fixed font should be a proportional one here");
        FolderFixture folder;
        folder.makeEntries({u"iiiiii.txt"_qs, u"WWWWWW.txt"_qs, u"mm..mm.txt"_qs});
        Window window(folder.path());
        QVERIFY(QFontInfo(window.sheet()->font()).fixedPitch());
        run(window, {u"at 0:4"_qs, u"Alt+Shift+Down"_qs, u"Alt+Shift+Down"_qs, u"Alt+Shift+Right"_qs});
        for (int line = 1; line < 3; ++line) {
            QCOMPARE(window.pointOf(line, 4).x(), window.pointOf(0, 4).x());
            QCOMPARE(window.pointOf(line, 5).x(), window.pointOf(0, 5).x());
        }
        QCOMPARE(window.sheet()->lineHeight(), 20);
    }

    // Esc ends the block and does nothing else; without a block it opens
    // the settings, as everywhere in the window.
    void escapeEndsBlockBeforeSettings()
    {
        FolderFixture folder;
        folder.makeEntries(kEntries);
        Window window(folder.path(), WindowDriver::WithAutoReplace);
        run(window, {u"at 1:0"_qs, u"Alt+Shift+Down"_qs});
        bool opened = false;
        ModalDialog::ifShown(&window.form, [&opened](QWidget *modal) {
            opened = modal != nullptr;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        window.key(Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!opened);
        QVERIFY(!window.sheet()->columnBlock()->block().has_value());

        ModalDialog::whenShown(&window.form, [&opened](QWidget *modal) {
            opened = true;
            static_cast<QDialog *>(modal)->reject();
        });
        window.key(Qt::Key_Escape);
        QVERIFY(opened);
    }

    // A block edit that would take one of its lines past the line's bound is
    // refused whole, with the error box; one that shrinks them is not.
    void lineBoundRefusesBlockEdit()
    {
        FolderFixture folder;
        folder.makeFile(QStringLiteral("a.txt"));
        Window window(folder.path());
        window.sheet()->loadLines(QStringList(4, QString(kSheetLineLimit, u'n')));
        run(window, {u"at 0:3"_qs, u"Alt+Shift+Down"_qs, u"Alt+Shift+Down"_qs});
        const auto error = ModalDialog::catchErrorBox(&window.form);
        QTest::keyClicks(window.sheet(), QStringLiteral("a"));
        QCOMPARE(*error,
                 QStringLiteral("A line of the sheet holds at most 65,536 characters, and this would make "
                                "one 65,537 long; nothing was inserted."));
        QCOMPARE(window.sheet()->lineAt(0), QString(kSheetLineLimit, u'n'));
        window.key(Qt::Key_Backspace);
        QCOMPARE(window.sheet()->lineAt(2), QString(kSheetLineLimit - 1, u'n'));
        QCOMPARE(window.sheet()->lineAt(3), QString(kSheetLineLimit, u'n'));
    }
};

QTEST_MAIN(TestColumnWindow)
#include "tst_columnwindow.moc"
