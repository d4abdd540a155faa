// Column edits in the sheet: which characters a block covers on each line,
// what typing, Backspace, Delete and a paste make of its lines, and that no
// edit ever adds or removes a line.
#include "core/ColumnBlock.h"

#include <QTest>

namespace {

// Shortens the test rows. The anchor corner comes first and the caret corner second, and either
// may be the lower or the right one. Columns count UTF-16 units, so a character outside the basic
// plane takes two.
ColumnBlock block(int anchorLine, int anchorColumn, int caretLine, int caretColumn)
{
    return {anchorLine, anchorColumn, caretLine, caretColumn};
}

// The block's lines after the edit, with the splices applied one by one;
// checks that they are in order, within their lines, and add up to the
// growth the edit tells.
QStringList applied(QStringList lines, const ColumnBlock &before, const ColumnEdit &edit)
{
    qsizetype growth = 0;
    int previous = -1;
    for (const LineSplice &splice : edit.splices) {
        const int at = splice.line - before.firstLine();
        // The order matters: the index is checked before the length of that line is read.
        if (splice.line <= previous || at < 0 || at >= lines.size() || splice.from < 0 || splice.from > splice.to ||
            splice.to > lines[at].size()) {
            qWarning("splice out of place: line %d, %d to %d", splice.line, splice.from, splice.to);
            // An empty list makes the caller's comparison fail, as every row expects at least one
            // line.
            return {};
        }
        previous = splice.line;
        lines[at].replace(splice.from, splice.to - splice.from, splice.text);
        // Units added less units removed: "XY" in place of two characters adds 0, while "x" put
        // into three lines adds 3 in all.
        growth += splice.text.size() - (splice.to - splice.from);
    }
    if (growth != edit.growth)
        qWarning("growth told %lld, made %lld", static_cast<long long>(edit.growth), static_cast<long long>(growth));
    return lines;
}

// One character in two UTF-16 units, so its size() is 2 and a column can fall between its halves.
const QString kEmoji = QString::fromUcs4(U"\U0001F600");

} // namespace

// Lets a ColumnBlock be a column of the test tables and be fetched from them.
Q_DECLARE_METATYPE(ColumnBlock)

class TestColumnBlock : public QObject
{
    Q_OBJECT

private slots:
    void typing_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ColumnBlock>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<ColumnBlock>("after");
        // True while one column still fits the place after the text on all the lines reached;
        // false tells that the block cannot go on for the next key.
        QTest::addColumn<bool>("keepsBlock");

        QTest::newRow("caret column 0: a prefix on every line")
            << QStringList{u"abc"_qs, u"de"_qs, u"fghi"_qs} << block(0, 0, 2, 0) << "x"
            << QStringList{u"xabc"_qs, u"xde"_qs, u"xfghi"_qs} << block(0, 1, 2, 1) << true;
        QTest::newRow("anchor below the caret keeps its corner")
            << QStringList{u"abc"_qs, u"de"_qs, u"fghi"_qs} << block(2, 1, 0, 1) << "-"
            << QStringList{u"a-bc"_qs, u"d-e"_qs, u"f-ghi"_qs} << block(2, 2, 0, 2) << true;
        // Columns 1 to 3 are replaced, and the block closes to a caret column just after the text,
        // at 1 + 2 = 3.
        QTest::newRow("width: the covered characters give way")
            << QStringList{u"abcd"_qs, u"efgh"_qs} << block(0, 1, 1, 3) << "XY" << QStringList{u"aXYd"_qs, u"eXYh"_qs}
            << block(0, 3, 1, 3) << true;
        // The line "ab" has 2 units and column 4 is beyond them. It is not filled up with spaces
        // to get there.
        QTest::newRow("a line ending before the column is left as it is")
            << QStringList{u"abcdef"_qs, u"ab"_qs, u"abcdef"_qs} << block(0, 4, 2, 4) << "-"
            << QStringList{u"abcd-ef"_qs, u"ab"_qs, u"abcd-ef"_qs} << block(0, 5, 2, 5) << true;
        // A column equal to the line's length still reaches it: 2 is the end of "ab". Only a
        // greater one leaves the line out.
        QTest::newRow("a line ending at the column takes the text at its end")
            << QStringList{u"ab"_qs, u"abcd"_qs} << block(0, 2, 1, 2) << "!" << QStringList{u"ab!"_qs, u"ab!cd"_qs}
            << block(0, 3, 1, 3) << true;
        // Columns 2 to 5 take "cde" from the first line but only "c" from the second, where the
        // end is cut to the line's length.
        QTest::newRow("a line ending inside the block loses what it has there")
            << QStringList{u"abcdef"_qs, u"abc"_qs} << block(0, 2, 1, 5) << "Z" << QStringList{u"abZf"_qs, u"abZ"_qs}
            << block(0, 3, 1, 3) << true;
        QTest::newRow("an empty line is reached at column 0")
            << QStringList{u""_qs, u"a"_qs} << block(0, 0, 1, 0) << "p" << QStringList{u"p"_qs, u"pa"_qs}
            << block(0, 1, 1, 1) << true;
        // All four breaks go and "xyz" remains, so the column moves by 3, from 1 to 4. A break let
        // through would add a line to the sheet.
        QTest::newRow("line breaks in the text are left out")
            << QStringList{u"a"_qs, u"b"_qs} << block(0, 1, 1, 1) << u"x\u2028y\r\nz\u2029"_qs
            << QStringList{u"axyz"_qs, u"bxyz"_qs} << block(0, 4, 1, 4) << true;
        // Both lines have 1 unit and the block starts at 3. Since nothing was written, the block
        // keeps its width from 3 to 5.
        QTest::newRow("no line reached: nothing changes, the block stays")
            << QStringList{u"a"_qs, u"b"_qs} << block(0, 3, 1, 5) << "x" << QStringList{u"a"_qs, u"b"_qs}
            << block(0, 3, 1, 5) << true;
        // The pair takes units 1 and 2, so column 2 lies inside it and the text goes in at 1. The
        // block still moves from 2 to 3, inside the pair again, and the next key would go in right
        // after "x".
        QTest::newRow("a two-unit character is never cut in half")
            << QStringList{u"a"_qs + kEmoji + u"b"_qs} << block(0, 2, 0, 2) << "x"
            << QStringList{u"ax"_qs + kEmoji + u"b"_qs} << block(0, 3, 0, 3) << true;
        // The end at 2 is moved on to 3, so both halves are removed. The block then stands after
        // "x", at 1 + 1 = 2.
        QTest::newRow("a block ending inside a two-unit character takes it whole")
            << QStringList{u"a"_qs + kEmoji + u"b"_qs} << block(0, 1, 0, 2) << "x" << QStringList{u"axb"_qs}
            << block(0, 2, 0, 2) << true;
        QTest::newRow("a caret column inside a pair: the text goes before it, the block stays")
            << QStringList{kEmoji + u"xy"_qs, u"abc"_qs} << block(0, 1, 1, 1) << "-"
            << QStringList{u"-"_qs + kEmoji + u"xy"_qs, u"a-bc"_qs} << block(0, 2, 1, 2) << true;
        // Its line's text then ends a unit before the other lines': a block
        // kept at their column would put the next key after "x" there.
        QTest::newRow("a block cutting a pair on one line: written, then the block ends")
            << QStringList{kEmoji + u"x"_qs, u"abc"_qs} << block(0, 1, 1, 2) << "Z" << QStringList{u"Zx"_qs, u"aZc"_qs}
            << block(0, 2, 1, 2) << false;
        // The start moves back from 1 to 0 to take the pair whole, and the text is empty once its
        // break is left out. The line then has length 0 while the block's column is still 1, so
        // the block cannot be kept.
        QTest::newRow("the second half of a pair typed over with nothing: no caret past the line")
            << QStringList{kEmoji} << block(0, 1, 0, 2) << u"\u2028"_qs << QStringList{u""_qs} << block(0, 1, 0, 1)
            << false;
    }

    void typing()
    {
        QFETCH(QStringList, lines);
        QFETCH(ColumnBlock, before);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(ColumnBlock, after);
        QFETCH(bool, keepsBlock);
        // In every row the block covers all the lines listed, so they can be handed over without
        // cutting any out.
        const ColumnEdit edit = typeIntoBlock(before, lines, text);
        QCOMPARE(applied(lines, before, edit), expected);
        QCOMPARE(edit.block, after);
        QCOMPARE(edit.keepsBlock, keepsBlock);
    }

    void erasing_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ColumnBlock>("before");
        // True stands for Backspace and false for Delete; with a block that has width, both remove
        // the same columns.
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<ColumnBlock>("after");
        QTest::addColumn<bool>("keepsBlock");

        // The column goes back with the removed character, from 2 to 1. In the Delete row below it
        // stays at 2, as the text after it moves up instead.
        QTest::newRow("Backspace at a caret column: the character before it")
            << QStringList{u"abc"_qs, u"xyz"_qs} << block(0, 2, 1, 2) << true << QStringList{u"ac"_qs, u"xz"_qs}
            << block(0, 1, 1, 1) << true;
        QTest::newRow("Delete at a caret column: the character after it")
            << QStringList{u"abc"_qs, u"xyz"_qs} << block(0, 2, 1, 2) << false << QStringList{u"ab"_qs, u"xy"_qs}
            << block(0, 2, 1, 2) << true;
        // There is nothing before column 0, so no line changes and the column stays at 0.
        QTest::newRow("Backspace at column 0 joins no lines")
            << QStringList{u"abc"_qs, u"xyz"_qs} << block(0, 0, 1, 0) << true << QStringList{u"abc"_qs, u"xyz"_qs}
            << block(0, 0, 1, 0) << true;
        // The first line ends at the column and has nothing to give, but the second still loses
        // its "z".
        QTest::newRow("Delete at a line's end joins no lines")
            << QStringList{u"ab"_qs, u"xyzw"_qs} << block(0, 2, 1, 2) << false << QStringList{u"ab"_qs, u"xyw"_qs}
            << block(0, 2, 1, 2) << true;
        // The anchor is the right corner here. Both columns close to the left edge, 1, and the
        // lines of anchor and caret stay as they were.
        QTest::newRow("Backspace on a block with width: its columns")
            << QStringList{u"abcd"_qs, u"efgh"_qs} << block(1, 3, 0, 1) << true << QStringList{u"ad"_qs, u"eh"_qs}
            << block(1, 1, 0, 1) << true;
        QTest::newRow("Delete on a block with width: its columns")
            << QStringList{u"abcd"_qs, u"efgh"_qs} << block(0, 1, 1, 3) << false << QStringList{u"ad"_qs, u"eh"_qs}
            << block(0, 1, 1, 1) << true;
        // Column 3 is beyond the single character of the middle line, so Backspace does not take
        // that one instead.
        QTest::newRow("a short line is left as it is")
            << QStringList{u"abcd"_qs, u"a"_qs, u"abcd"_qs} << block(0, 3, 2, 3) << true
            << QStringList{u"abd"_qs, u"a"_qs, u"abd"_qs} << block(0, 2, 2, 2) << true;
        // The line has 3 units. Going back by one unit would leave half a pair, so the column
        // moves from 3 to 1.
        QTest::newRow("a two-unit character goes whole, backwards")
            << QStringList{u"a"_qs + kEmoji} << block(0, 3, 0, 3) << true << QStringList{u"a"_qs} << block(0, 1, 0, 1)
            << true;
        QTest::newRow("a two-unit character goes whole, forwards")
            << QStringList{u"a"_qs + kEmoji} << block(0, 1, 0, 1) << false << QStringList{u"a"_qs} << block(0, 1, 0, 1)
            << true;
        QTest::newRow("Backspace of a pair on every line: the block moves back two units")
            << QStringList{u"a"_qs + kEmoji, u"b"_qs + kEmoji + u"c"_qs} << block(0, 3, 1, 3) << true
            << QStringList{u"a"_qs, u"bc"_qs} << block(0, 1, 1, 1) << true;
        // After the edit the place to go on is column 1 on the first line and column 2 on the
        // second. No single column suits both, so the block ends at the smaller one.
        QTest::newRow("Backspace of a pair on one line, of one unit on another: the block ends")
            << QStringList{u"a"_qs + kEmoji, u"abc"_qs} << block(0, 3, 1, 3) << true << QStringList{u"a"_qs, u"ab"_qs}
            << block(0, 1, 1, 1) << false;
        // Column 1 lies inside the first line's pair. Deleting it whole leaves that line's caret
        // at 0 while the other line's stays at 1.
        QTest::newRow("Delete of a pair the column cuts: the block ends")
            << QStringList{kEmoji + u"x"_qs, u"abc"_qs} << block(0, 1, 1, 1) << false << QStringList{u"x"_qs, u"ac"_qs}
            << block(0, 1, 1, 1) << false;
        // The pair is removed from 0 on the first line, but on the second only the unit from 1 to
        // 2 goes, so the two carets end in different columns.
        QTest::newRow("Backspace over a block cutting a pair: the block ends")
            << QStringList{kEmoji + u"x"_qs, u"abc"_qs} << block(0, 1, 1, 2) << true << QStringList{u"x"_qs, u"ac"_qs}
            << block(0, 1, 1, 1) << false;
    }

    void erasing()
    {
        QFETCH(QStringList, lines);
        QFETCH(ColumnBlock, before);
        QFETCH(bool, backwards);
        QFETCH(QStringList, expected);
        QFETCH(ColumnBlock, after);
        QFETCH(bool, keepsBlock);
        // The result holds only splices and the new block; the lines themselves change when
        // applied() carries the splices out.
        const ColumnEdit edit = eraseInBlock(before, lines, backwards);
        QCOMPARE(applied(lines, before, edit), expected);
        QCOMPARE(edit.block, after);
        QCOMPARE(edit.keepsBlock, keepsBlock);
    }

    void pasting_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ColumnBlock>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("refusal"); // empty: the paste is made
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("keepsBlock");
        QTest::addColumn<int>("caretColumn");

        const QString edited;
        // The number left open is that of the clipboard's lines; the 3 is fixed, so this text
        // suits only rows with a block of three lines.
        const QString wrongCount = QStringLiteral("The clipboard holds %1 lines and the block 3: paste one line for "
                                                  "each line of the block, or a single line for all of them; nothing "
                                                  "was pasted");
        const QStringList three{u"ab"_qs, u"cd"_qs, u"ef"_qs};

        QTest::newRow("one line goes on every line")
            << three << block(0, 1, 2, 1) << "X" << edited << QStringList{u"aXb"_qs, u"cXd"_qs, u"eXf"_qs} << true << 2;
        // A final break closes the last line and does not begin another one, so this is still one
        // piece for all the lines.
        QTest::newRow("one line with a final break is one line")
            << three << block(0, 1, 2, 1) << "X\n"
            << edited << QStringList{u"aXb"_qs, u"cXd"_qs, u"eXf"_qs} << true << 2;
        // The space at the end of each piece is pasted too, which puts the caret at column 2.
        QTest::newRow("as many lines as the block: one on each")
            << three << block(0, 0, 2, 0) << "1 \n2 \n3 \n"
            << edited << QStringList{u"1 ab"_qs, u"2 cd"_qs, u"3 ef"_qs} << true << 2;
        // CR LF counts as one break. Taken as two it would make four pieces for three lines, and
        // the paste would be refused.
        QTest::newRow("CR LF, CR and U+2029 part the pieces too")
            << three << block(0, 2, 2, 2) << u"x\r\ny\u2029z"_qs << edited
            << QStringList{u"abx"_qs, u"cdy"_qs, u"efz"_qs} << true << 3;
        QTest::newRow("each piece in place of the covered characters")
            << QStringList{u"abcd"_qs, u"efgh"_qs} << block(0, 1, 1, 3) << "X\nY" << edited
            << QStringList{u"aXd"_qs, u"eYh"_qs} << true << 2;
        // The pieces go from the top line down although the anchor is at the bottom. They end at
        // columns 1, 2 and 3, so no common column is left.
        QTest::newRow("pieces of different lengths end the block")
            << three << block(2, 0, 0, 0) << "1\n22\n333" << edited << QStringList{u"1ab"_qs, u"22cd"_qs, u"333ef"_qs}
            << false << 1;
        // "P" takes the place of the whole pair and ends at 1, while "Q" ends at 2.
        QTest::newRow("a piece in place of a cut pair ends the block")
            << QStringList{kEmoji + u"x"_qs, u"abc"_qs} << block(0, 1, 1, 2) << "P\nQ" << edited
            << QStringList{u"Px"_qs, u"aQc"_qs} << false << 2;
        QTest::newRow("fewer lines than the block: refused") << three << block(0, 0, 2, 0) << "1\n2\n"
                                                             << wrongCount.arg(2) << three << true << 0;
        // The sheet has a third line, but the block covers two, and it is the block's lines that
        // are counted.
        QTest::newRow("more lines than the block: refused")
            << three << block(0, 0, 1, 0) << "1\n2\n3"
            << QStringLiteral("The clipboard holds 3 lines and the block 2: paste one line for each line of the "
                              "block, or a single line for all of them; nothing was pasted")
            << three << true << 0;
        QTest::newRow("a piece for a line the block does not reach: refused")
            << QStringList{u"abcd"_qs, u"a"_qs, u"abcd"_qs} << block(0, 2, 2, 2) << "x\ny\nz"
            << QStringLiteral("Line 2 ends before the block begins, so the line pasted for it would have no place; "
                              "nothing was pasted")
            << QStringList{u"abcd"_qs, u"a"_qs, u"abcd"_qs} << true << 2;
        // The covered columns are not erased either: the caret is still at 3 and the block keeps
        // its width.
        QTest::newRow("an empty clipboard changes nothing")
            << QStringList{u"abcd"_qs, u"efgh"_qs} << block(0, 1, 1, 3) << "" << edited
            << QStringList{u"abcd"_qs, u"efgh"_qs} << true << 3;
    }

    void pasting()
    {
        QFETCH(QStringList, lines);
        QFETCH(ColumnBlock, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, refusal);
        QFETCH(QStringList, expected);
        QFETCH(bool, keepsBlock);
        QFETCH(int, caretColumn);
        // The function is given the block's lines only, so they are cut out of the sheet first,
        // and the expected lines are cut in the same way below.
        const QStringList blockLines = lines.mid(before.firstLine(), before.lineCount());
        const Result<ColumnEdit> paste = pasteIntoBlock(before, blockLines, clipboard);
        QCOMPARE(paste.error(), refusal);
        // A refused paste has no edit to make: the lines stay as they are.
        if (!paste) {
            QCOMPARE(lines, expected);
            return;
        }
        QCOMPARE(applied(blockLines, before, *paste), expected.mid(before.firstLine(), before.lineCount()));
        QCOMPARE(paste->keepsBlock, keepsBlock);
        QCOMPARE(paste->block.caretColumn, caretColumn);
        // A paste moves the columns only; the block's two corners stay on their lines.
        QCOMPARE(paste->block.anchorLine, before.anchorLine);
        QCOMPARE(paste->block.caretLine, before.caretLine);
    }

    // The refusals name what the error box says: the paste's line count,
    // the first line not reached.
    void pasteRefusalsTellWhy()
    {
        const Result<ColumnEdit> wrong =
            pasteIntoBlock(block(3, 0, 5, 0), {u"a"_qs, u"b"_qs, u"c"_qs}, u"1\n2\n3\n4\n");
        QVERIFY2(wrong.error().startsWith(QStringLiteral("The clipboard holds 4 lines and the block 3:")),
                 qPrintable(wrong.error()));
        const Result<ColumnEdit> unreached =
            pasteIntoBlock(block(3, 2, 5, 2), {u"abc"_qs, u"abc"_qs, u"a"_qs}, u"1\n2\n3");
        QVERIFY2(unreached.error().startsWith(QStringLiteral("Line 6 ends before the block begins")),
                 qPrintable(unreached.error()));
    }

    // What a block copies, pasted back once the block was erased, gives the
    // lines back.
    void copiedTextPastesBack_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ColumnBlock>("before");
        QTest::newRow("block inside every line")
            << QStringList{u"abcd"_qs, u"efgh"_qs, u"ijkl"_qs} << block(0, 1, 2, 3);
        // From "ef" only "f" is covered. Once it is erased, "e" ends exactly at column 1, so the
        // paste still reaches that line.
        QTest::newRow("lines ending inside the block")
            << QStringList{u"abcd"_qs, u"ef"_qs, u"ijkl"_qs} << block(0, 1, 2, 4);
        // The last line is empty and the block runs upwards: an empty piece has to be copied and
        // find its line again.
        QTest::newRow("the whole of every line") << QStringList{u"ab"_qs, u"cdef"_qs, u""_qs} << block(2, 0, 0, 4);
    }

    void copiedTextPastesBack()
    {
        QFETCH(QStringList, lines);
        QFETCH(ColumnBlock, before);
        const QString copied = blockText(before, lines);
        // Every piece ends with a break, the last one too. For "ab", "cdef" and an empty line that
        // makes three breaks; without the final one the paste would count two pieces and refuse
        // them.
        QCOMPARE(copied.count(u'\n'), before.lineCount());
        const ColumnEdit erased = eraseInBlock(before, lines, true);
        const QStringList after = applied(lines, before, erased);
        // The paste starts from the block that the erasing left, closed to its left column, so the
        // pieces are put in without replacing anything.
        const Result<ColumnEdit> paste = pasteIntoBlock(erased.block, after, copied);
        QCOMPARE(paste.error(), QString());
        QCOMPARE(applied(after, before, *paste), lines);
    }

    void blockBetweenStaysInTheSheet_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<ColumnBlock>("asked");
        QTest::addColumn<ColumnBlock>("expected");
        QTest::newRow("columns within the longest line of the block")
            << QList<int>{3, 5, 2, 9} << block(0, 1, 2, 8) << block(0, 1, 2, 5);
        // Column 6 is beyond the caret's own line of 2 units but allowed, because the other line
        // of the block reaches it.
        QTest::newRow("a column past a short line, with a longer one in the block")
            << QList<int>{2, 6} << block(1, 6, 0, 6) << block(1, 6, 0, 6);
        // Lines -2 and 7 are brought to 0 and 2, the first and last of three.
        QTest::newRow("lines within the sheet") << QList<int>{3, 3, 3} << block(-2, 1, 7, 1) << block(0, 1, 2, 1);
        QTest::newRow("no negative column") << QList<int>{3} << block(0, -1, 0, 2) << block(0, 0, 0, 2);
        QTest::newRow("empty lines: column 0 only") << QList<int>{0, 0} << block(0, 4, 1, 3) << block(0, 0, 1, 0);
    }

    void blockBetweenStaysInTheSheet()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(ColumnBlock, asked);
        QFETCH(ColumnBlock, expected);
        // The lengths are asked for through a function that accepts only lines of the sheet, so
        // line numbers outside it have to be brought in before any length is read.
        const ColumnBlock made =
            blockBetween(asked.anchorLine, asked.anchorColumn, asked.caretLine, asked.caretColumn,
                         static_cast<int>(lengths.size()), [&lengths](int line) { return lengths.at(line); });
        QCOMPARE(made, expected);
    }

    void columnPastEnd_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("column");
        QTest::newRow("at the end") << 0.0 << 10.0 << 5;
        // The distance is rounded to the nearest whole column: 4 of 10 pixels add none, 6 add one,
        // and 29 make 2.9 and so add three.
        QTest::newRow("under half a column") << 4.0 << 10.0 << 5;
        QTest::newRow("over half a column") << 6.0 << 10.0 << 6;
        QTest::newRow("three columns on") << 29.0 << 10.0 << 8;
        // A point to the left of the line's end does not lower the result below that end.
        QTest::newRow("before the end") << -30.0 << 10.0 << 5;
        // Without a width there is nothing to divide by, so the answer is the line's end.
        QTest::newRow("no width known") << 30.0 << 0.0 << 5;
    }

    void columnPastEnd()
    {
        QFETCH(double, pixels);
        QFETCH(double, width);
        QFETCH(int, column);
        // The leading colons are needed because this slot has the same name and would hide the
        // function under test. The line is taken to end at column 5.
        QCOMPARE(::columnPastEnd(5, pixels, width), column);
    }
};

// The functions under test work on plain values, without widgets or an event loop, so no
// application object is created.
QTEST_APPLESS_MAIN(TestColumnBlock)
#include "tst_columnblock.moc"
