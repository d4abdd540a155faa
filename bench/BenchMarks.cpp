// The marks beside the sheet on 100,000 lines: deciding every line at a
// load, keeping them up to date after one keystroke, checking them against
// the sheet before a pass, a wheel notch over either pane with the other
// following, and the first key typed after a load.
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "core/RenamePlan.h"
#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "shell/RenameSession.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr int kRuns = 7;

// One key typed into the middle of an untouched sheet of 100,000 lines, in a
// window that has just loaded the folder and is shown, to the next paint;
// beside a second key typed into the same line of the same window.
void typeFirst(BenchTable &table, const QString &folder)
{
    std::vector<double> first, later;
    for (int run = 0; run < kRuns; ++run) {
        MainWindow form(folder);
        showAndWait(form);
        auto *sheet = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
        sheet->setFocus();
        const int middle = sheet->lineCount() / 2;
        QTextCursor cursor(sheet->document()->findBlockByNumber(middle));
        cursor.movePosition(QTextCursor::EndOfBlock);
        sheet->setTextCursor(cursor);
        waitForPaint(&form);
        waitForIdle();
        for (std::vector<double> *times : {&first, &later}) {
            QElapsedTimer clock;
            clock.start();
            QTest::keyClick(sheet, Qt::Key_X);
            waitForPaint(&form);
            times->push_back(msOf(clock));
            waitForIdle();
        }
        if (!sheet->lineAt(middle).endsWith(QStringLiteral("xx")))
            std::fprintf(stderr, "type_first_100k: the keys did not reach the sheet\n");
    }
    table.add(
        {QStringLiteral("type_first_100k"), median(first), QStringLiteral("a later key, same window"), median(later)});
}

} // namespace

void benchMarks(BenchTable &table)
{
    QTemporaryDir temporary;
    makeBenchFolder(temporary.path(), kEntries);
    MainWindow form(temporary.path());
    form.show();
    QApplication::processEvents();
    auto *list = form.findChild<FileListView *>(QStringLiteral("VEL"));
    auto *sheet = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    RenameMarks *marks = sheet->marks();

    // What a load adds for the marks: the plan's view of the entries and
    // every line decided, against the one assignment of the sheet's text.
    const QString text = sheet->toPlainText();
    QPlainTextEdit plain;
    plain.setFont(sheet->font());
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    const auto [marksMs, setTextMs] = medianPairMs(
        kRuns, {},
        [&] {
            marks->setFolder(listedEntries(*list->folder()), list->folder()->unlistedNames(), true, sheet->lineCount());
        },
        {}, [&] { plain.setPlainText(text); });
    table.add({QStringLiteral("marks_all"), marksMs, QStringLiteral("setPlainText of the sheet"), setTextMs});

    // Keystrokes typed into lines spread over the sheet, each bringing the
    // marks and the pending count up to date; 100 of them, against the same
    // keystrokes in a bare editor. A keystroke costs a hundredth.
    constexpr int kKeystrokes = 100;
    const auto typeInto = [](QPlainTextEdit *editor) {
        for (int key = 0; key < kKeystrokes; ++key) {
            QTextCursor cursor(editor->document()->findBlockByNumber(key * (kEntries / kKeystrokes)));
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.insertText(QStringLiteral("x"));
        }
    };
    const auto takeBack = [](QPlainTextEdit *editor) {
        for (int key = 0; key < kKeystrokes; ++key) {
            QTextCursor cursor(editor->document()->findBlockByNumber(key * (kEntries / kKeystrokes)));
            cursor.movePosition(QTextCursor::EndOfBlock);
            if (cursor.block().text().endsWith(u'x'))
                cursor.deletePreviousChar();
        }
    };
    const auto [keyMs, bareKeyMs] = medianPairMs(
        kRuns, [&] { takeBack(sheet); }, [&] { typeInto(sheet); }, [&] { takeBack(&plain); },
        [&] { typeInto(&plain); });
    takeBack(sheet);
    table.add({QStringLiteral("marks_keystroke"), keyMs, QStringLiteral("100 keystrokes in a bare editor"), bareKeyMs});

    // What "Rename !" checks before a pass: the plan against the text the
    // sheet holds, every line, with 10,000 of them typed; against the one
    // assignment of the sheet's text.
    QStringList typed = sheet->lines();
    for (qsizetype line = 0; line < typed.size(); line += 10)
        typed[line] += QStringLiteral(" typed");
    sheet->replaceLines(typed);
    int checked = 0;
    const auto [checkMs, checkSetTextMs] = medianPairMs(
        kRuns, {},
        [&] {
            const SheetSnapshot lines(sheet);
            checked =
                marks->plan().firstLineDecidedOtherwise(lines.count(), [&lines](int line) { return lines.at(line); });
        },
        {}, [&] { plain.setPlainText(text); });
    if (checked >= 0)
        qWarning("marks_check: line %d is not decided from the sheet", checked);
    table.add({QStringLiteral("marks_check"), checkMs, QStringLiteral("setPlainText of the sheet"), checkSetTextMs});

    // One wheel notch over the sheet, the list following, to the next paint;
    // against a notch over a bare editor of the same lines.
    QWidget *sheetView = sheet->viewport();
    plain.resize(sheet->size());
    plain.show();
    QApplication::processEvents();
    int direction = 1;
    const auto [notchMs, bareNotchMs] = medianPairMs(
        kRuns * 3, {},
        [&] {
            wheelNotch(sheetView, direction);
            direction = -direction;
        },
        {}, [&] { wheelNotch(plain.viewport(), direction); });
    table.add({QStringLiteral("scroll_sheet"), notchMs, QStringLiteral("a notch over a bare editor"), bareNotchMs});
    const auto [listNotchMs, bareListMs] = medianPairMs(
        kRuns * 3, {},
        [&] {
            wheelNotch(list->viewport(), direction);
            direction = -direction;
        },
        {}, [&] { wheelNotch(plain.viewport(), direction); });
    table.add({QStringLiteral("scroll_list"), listNotchMs, QStringLiteral("a notch over a bare editor"), bareListMs});

    form.hide();
    plain.hide();
    typeFirst(table, temporary.path());
}
