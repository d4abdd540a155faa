#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The name sheet as a text: lines separated by a carriage return and a line
// feed. The line count leaves out an empty last piece after a final break, so
// an empty text has no lines and a loaded sheet (every line followed by a
// break) has exactly one line per entry. A break counts as two characters.

// The most characters the sheet holds, line breaks counted as two each.
inline constexpr qsizetype kSheetCharLimit = 1048576;

inline const QString kSheetBreak = QStringLiteral("\r\n");

qsizetype sheetLineCount(QStringView text);
QStringList sheetLines(QStringView text);

// Every line followed by a line break.
QString sheetText(const QStringList &lines);

// The characters a sheet of these lines takes, each line with its break.
qsizetype sheetCharCount(const QStringList &lines);

// How many of the first lines fit in the sheet's limit, each with its break.
qsizetype linesThatFit(const QStringList &lines, qsizetype limit = kSheetCharLimit);

// The status text of a sheet that holds the lines of the first entries only.
QString partialSheetText(qsizetype fitting, qsizetype entries);
