#pragma once

#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The name sheet as a text: lines separated by a carriage return and a line
// feed. The line count leaves out an empty last piece after a final break, so
// an empty text has no lines and a loaded sheet (every line followed by a
// break) has exactly one line per entry. A break counts as two characters.

inline const QString kSheetBreak = QStringLiteral("\r\n");

qsizetype sheetLineCount(QStringView text);
QStringList sheetLines(QStringView text);

// Every line followed by a line break.
QString sheetText(const QStringList &lines);

// The characters a sheet of these lines takes, each line with its break.
qsizetype sheetCharCount(const QStringList &lines);

// The sheet's one size rule. The sheet as a whole has no bound: it holds a
// line for every entry, however many there are, and no tool is refused for
// its size. A single line the user types, pastes or drops is bounded: no
// file system takes a name past 255 bytes, but a line may grow past that
// while it is being typed, so the bound is generous.
inline constexpr qsizetype kSheetLineLimit = 65536;

// Whether an edit may leave a line of the sheet with after characters (its
// break not counted): one within kSheetLineLimit, or one that does not make
// a line already past it (before characters) longer. Where not, why.
Done roomForLine(qsizetype after, qsizetype before = 0);
