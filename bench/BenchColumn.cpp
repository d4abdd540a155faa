// One character typed into a block of 1,000 lines in a sheet of 100,000,
// from the key to the end of the next paint: with the marks following the
// edit, and with them held still beside the same edit made in a bare
// editor, so that what the marks cost shows apart.
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr int kBlockLines = 1000;
constexpr int kFirstLine = 50000;
constexpr int kRuns = 15;

// The key to the next paint, each run taken back by Backspace untimed.
std::vector<double> typedToPaint(MainWindow &form, NameSheet *sheet)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(sheet, Qt::Key_X);
        waitForPaint(&form);
        times.push_back(msOf(clock));
        waitForIdle();
        QTest::keyClick(sheet, Qt::Key_Backspace);
        waitForPaint(&form);
        waitForIdle();
    }
    return times;
}

// The same 1,000 inserts as one edit, made in a bare editor, to its paint.
std::vector<double> bareEditToPaint(const QString &text, const QFont &font, QSize size)
{
    QPlainTextEdit bare;
    bare.setFont(font);
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.resize(size);
    bare.setPlainText(text);
    showAndWait(bare);
    QTextCursor caret(bare.document()->findBlockByNumber(kFirstLine + kBlockLines - 1));
    bare.setTextCursor(caret);
    waitForPaint(&bare);
    waitForIdle();
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        for (const QString &insert : {QStringLiteral("x"), QString()}) {
            QElapsedTimer clock;
            clock.start();
            QTextCursor cursor(bare.document());
            cursor.beginEditBlock();
            QTextBlock line = bare.document()->findBlockByNumber(kFirstLine);
            for (int at = 0; at < kBlockLines; ++at, line = line.next()) {
                cursor.setPosition(line.position());
                if (insert.isEmpty())
                    cursor.deleteChar();
                else
                    cursor.insertText(insert);
            }
            cursor.endEditBlock();
            waitForPaint(&bare);
            if (!insert.isEmpty())
                times.push_back(msOf(clock));
            waitForIdle();
        }
    }
    return times;
}

} // namespace

void benchColumn(BenchTable &table)
{
    QTemporaryDir folder;
    makeBenchFolder(folder.path(), kEntries);
    MainWindow form(folder.path());
    showAndWait(form);
    auto *sheet = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    sheet->setFocus();
    sheet->setTextCursor(QTextCursor(sheet->document()->findBlockByNumber(kFirstLine)));
    for (int line = 1; line < kBlockLines; ++line)
        QTest::keyClick(sheet, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    waitForPaint(&form);
    waitForIdle();

    const double typed = median(typedToPaint(form, sheet));
    const QString first = sheet->lineAt(kFirstLine);
    const QString last = sheet->lineAt(kFirstLine + kBlockLines - 1);
    const QString below = sheet->lineAt(kFirstLine + kBlockLines);
    const int lines = sheet->lineCount();
    QTest::keyClick(sheet, Qt::Key_X);
    if (sheet->lineAt(kFirstLine) != u'x' + first || sheet->lineAt(kFirstLine + kBlockLines - 1) != u'x' + last ||
        sheet->lineAt(kFirstLine + kBlockLines) != below || sheet->lineCount() != lines)
        std::fprintf(stderr, "column_type: the block did not take the key on its lines alone\n");
    QTest::keyClick(sheet, Qt::Key_Backspace);
    waitForIdle();
    table.add({QStringLiteral("column_type"), typed, QStringLiteral("goal: 16 ms to the next paint"), 16});

    double held = 0;
    {
        const MarksPause pause(sheet->marks());
        held = median(typedToPaint(form, sheet));
    }
    waitForIdle();
    const double bare = median(bareEditToPaint(sheet->toPlainText(), sheet->font(), sheet->size()));
    table.add({QStringLiteral("column_type_unmarked"), held, QStringLiteral("the same edit in a bare editor, painted"),
               bare});
}
