#pragma once

#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

// Where each line of a sheet loaded with one line per row stands now that
// lines were added or removed, so that a typed line is kept for the row it
// was typed for and never for the row it was pushed beside.
struct SheetAlignment
{
    // For each loaded row, the line that stands for it now; -1 where its
    // line was removed (the row asks for nothing).
    std::vector<int> lineOfRow;
    // Typed lines (neither empty nor a loaded line) whose row cannot be
    // told: lines were added or removed beside them. While any remain, or
    // the sheet differs too much from its load to be compared at all
    // (placed false; then every written line between the first and the last
    // difference counts), no line may be handed to a row by its position.
    int unplacedLines = 0;
    bool placed = true;

    bool isWhole() const { return placed && unplacedLines == 0; }
};

// Compares the sheet's lineCount lines (lineAt reads one) with the lines it
// was loaded with. A sheet with as many lines as rows pairs them in order.
// Otherwise the lines found unchanged anchor the rows around them, except a
// line loaded for more than one row (a name shown twice, the empty lines of
// rows that cannot be renamed), which tells none of them; between two
// anchors, as many lines as rows pair in order, and added empty lines stand
// for no row where every row there was loaded with a written line. Rows
// whose line went keep their names. Rows that cannot be told apart leave
// their typed lines unplaced, and so does every line that asks for a name
// once any row's line went: a line copied beside a typed one, or another
// row's name typed over, anchors as that row's own line would, so the row
// that lost its line cannot be told.
SheetAlignment alignSheet(const QStringList &loaded, int lineCount, const std::function<QStringView(int)> &lineAt);

// Why the sheet cannot be read again for its entries while its typed lines
// cannot be told apart: "The sheet has 71 lines for 70 entries, …".
QString unplacedLinesMessage(int lineCount, int rowCount);
