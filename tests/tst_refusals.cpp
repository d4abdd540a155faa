// The sheet, its block mode and its tools refuse an edit by saying why, as a
// value or a signal, and open nothing themselves: the window decides how
// the user learns of it, and shows it over the control it came from.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "core/LineModel.h"
#include "core/Result.h"
#include "ui/ColumnBlockEditor.h"
#include "ui/NameSheet.h"
#include "ui/SheetTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <climits>
#include <memory>

namespace {

// Three lines as long as a line of the sheet may be.
QStringList fullLines()
{
    return QStringList(3, QString(kSheetLineLimit, u'n'));
}

// Notes whether a modal window opened while the test ran a step, and closes
// it, so that a box opened where none may open fails the test instead of
// hanging it.
struct BoxWatch
{
    explicit BoxWatch(QObject *context)
    {
        ModalDialog::ifShown(context, [opened = m_opened](QWidget *modal) {
            if (modal == nullptr)
                return;
            *opened = true;
            static_cast<QDialog *>(modal)->done(0);
        });
    }
    bool opened()
    {
        QCoreApplication::processEvents();
        return *m_opened;
    }

private:
    std::shared_ptr<bool> m_opened = std::make_shared<bool>(false);
};

// The error box's text and the objectName of the control it stands over.
struct BoxSeen
{
    QString text;
    QString over;
};

std::shared_ptr<BoxSeen> catchBoxOver(QObject *context)
{
    auto seen = std::make_shared<BoxSeen>();
    ModalDialog::whenShown(context, [seen](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal); box != nullptr && box->objectName() == u"ErrorBox") {
            seen->text = box->text();
            seen->over = box->parentWidget() != nullptr ? box->parentWidget()->objectName() : QString();
        }
        static_cast<QDialog *>(modal)->done(0);
    });
    return seen;
}

} // namespace

class TestRefusals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A sheet with no window: a key, a paste and a block edit that the
    // sheet refuses change nothing, tell editRefused once with the reason,
    // and open no box.
    void sheetRefusesWithoutABox_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QString>("steps"); // block: Alt+Shift+Down twice from 0:3; then type or paste
        QTest::addColumn<QString>("reason");
        const QString full = QStringLiteral("A line of the sheet holds at most 65,536 characters, and this would "
                                            "make one 65,537 long; nothing was inserted");
        QTest::newRow("a key past the line's bound") << fullLines() << "type" << full;
        QTest::newRow("a paste past the line's bound") << fullLines() << "paste a" << full;
        QTest::newRow("a key in a block past the line's bound") << fullLines() << "block type" << full;
        QTest::newRow("a block paste of the wrong line count")
            << QStringList{QStringLiteral("beach"), QStringLiteral("dunes"), QStringLiteral("pier")} << "block paste 2"
            << QStringLiteral("The clipboard holds 2 lines and the block 3: paste one line for each line of the block, "
                              "or a single line for all of them; nothing was pasted");
    }

    void sheetRefusesWithoutABox()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QString, steps);
        QFETCH(QString, reason);
        NameSheet sheet;
        sheet.loadLines(loaded);
        const QString before = sheet.toPlainText();
        if (steps.startsWith(u"block")) {
            QTextCursor cursor(sheet.document());
            cursor.setPosition(3);
            sheet.setTextCursor(cursor);
            QTest::keyClick(&sheet, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
            QTest::keyClick(&sheet, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
            QVERIFY(sheet.columnBlock()->block());
        } else {
            QTextCursor cursor(sheet.document());
            cursor.movePosition(QTextCursor::EndOfBlock);
            sheet.setTextCursor(cursor);
        }
        QSignalSpy refused(&sheet, &NameSheet::editRefused);
        BoxWatch boxes(&sheet);
        if (steps.endsWith(u"type")) {
            QTest::keyClicks(&sheet, QStringLiteral("a"));
        } else {
            QApplication::clipboard()->setText(steps.endsWith(u"2") ? QStringLiteral("1\n2") : QStringLiteral("a"));
            sheet.paste();
        }
        QVERIFY(!boxes.opened());
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().value<Failure>().reason, reason);
        QCOMPARE(sheet.toPlainText(), before);
    }

    // The block's paste hands its refusal back to the caller, and a paste
    // it takes is done.
    void blockPasteReturnsWhy()
    {
        NameSheet sheet;
        sheet.loadLines({QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("a")});
        QTextCursor cursor(sheet.document());
        cursor.setPosition(2);
        sheet.setTextCursor(cursor);
        QTest::keyClick(&sheet, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(&sheet, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
        BoxWatch boxes(&sheet);
        const Done unreached = sheet.columnBlock()->paste(QStringLiteral("1\n2\n3"));
        QVERIFY(!boxes.opened());
        QCOMPARE(unreached.error(),
                 QStringLiteral("Line 3 ends before the block begins, so the line pasted for it "
                                "would have no place; nothing was pasted"));
        QCOMPARE(sheet.lines(), (QStringList{QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("a")}));
        QVERIFY(sheet.columnBlock()->paste(QStringLiteral("-")));
        QCOMPARE(sheet.lines(), (QStringList{QStringLiteral("ab-c"), QStringLiteral("ab-c"), QStringLiteral("a")}));
    }

    // The tools return why they changed nothing; none opens a box.
    void toolsReturnWhyWithoutABox()
    {
        QWidget window;
        NameSheet sheet(&window);
        bool follows = true;
        SheetTools tools(&sheet, follows, &window);
        sheet.loadLines({QStringLiteral("a"), QStringLiteral("b")});
        BoxWatch boxes(&window);

        const Done numbered = tools.numberSheet(INT_MAX, true, QStringLiteral("x"), true);
        QCOMPARE(numbered.error(),
                 QStringLiteral("Cannot number 2 lines from 2147483647: the last number would pass 2147483647"));
        const Done replaced = tools.replaceAllText(QStringLiteral("a"), QString(255, u'x'));
        QVERIFY(replaced);
        QCOMPARE(sheet.lineAt(0), QString(255, u'x'));
        // Nor is a tool refused for the sheet's size: 4096 lines of 254
        // characters and their breaks, 1,048,576 in all, grow.
        sheet.loadLines(QStringList(4096, QString(254, u'n')));
        QVERIFY(tools.replaceAllText(QStringLiteral("n"), QStringLiteral("nn")));
        QCOMPARE(sheet.lines(), QStringList(4096, QString(508, u'n')));
        QVERIFY(!boxes.opened());
    }

    // In the window each refusal shows in the error box over the control
    // it came from: the sheet, the find dialog, or the window itself.
    void windowShowsRefusalOverItsSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("text");
        QTest::newRow("a key past the line's bound")
            << "key"
            << "RichEdit1"
            << "A line of the sheet holds at most 65,536 characters, and this would make one 65,537 long; nothing "
               "was inserted.";
        QTest::newRow("a pattern that is not valid, from the find dialog")
            << "find"
            << "ReplaceDialog1"
            << "Not a valid regular expression: missing closing parenthesis at 7.";
        QTest::newRow("Replace with a group the pattern lacks, from the find dialog")
            << "replace"
            << "ReplaceDialog1"
            << "Not a valid replacement: \\2 names group 2, but the regular expression has no groups.";
    }

    void windowShowsRefusalOverItsSource()
    {
        QFETCH(QString, source);
        QFETCH(QString, over);
        QFETCH(QString, text);
        FolderFixture folder;
        QVERIFY(folder.makeEntries({QStringLiteral("a.txt")}));
        WindowDriver window(folder.path(), WindowDriver::WithAutoReplace);
        QVERIFY(window.showActive());
        window.sheet()->loadLines(fullLines());
        if (source == u"key") {
            window.caretToEndOf(0);
            const auto seen = catchBoxOver(&window.form);
            QTest::keyClicks(window.sheet(), QStringLiteral("a"));
            QCOMPARE(seen->text, text);
            QCOMPARE(seen->over, over);
            return;
        }
        window.select(0, 1);
        window.click("btnReplace");
        auto *dialog = window.find<QDialog>("ReplaceDialog1");
        auto *findField = dialog->findChild<QLineEdit *>(QStringLiteral("edtFind"));
        findField->setText(source == u"find" ? QStringLiteral("abc(def") : QStringLiteral("n"));
        dialog->findChild<QLineEdit *>(QStringLiteral("edtReplace"))
            ->setText(source == u"find" ? QStringLiteral("nn") : QStringLiteral("\\2"));
        dialog->findChild<QCheckBox *>(QStringLiteral("chkRegex"))->setChecked(true);
        // Replace takes the selection only once a search found it.
        if (source == u"replace")
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnFindNext")), Qt::LeftButton);
        const auto seen = catchBoxOver(&window.form);
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(QLatin1String(source == u"find" ? "btnFindNext" : "btnReplaceOnce")),
            Qt::LeftButton);
        QCOMPARE(seen->text, text);
        QCOMPARE(seen->over, over);
        QCOMPARE(window.sheet()->lineAt(0), QString(kSheetLineLimit, u'n'));
    }
};

QTEST_MAIN(TestRefusals)
#include "tst_refusals.moc"
