#pragma once

#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The number of decimal digits of n: 0 to 9 give 1, 10 to 99 give 2, and so
// on. Below zero, the digits of its absolute value (the sign not counted).
int digitCount(int n);

// Every line replaced by the common name and a running number from start,
// in line order: the number before the name or after it, one space between
// them when pad is set. Numbers are padded with zeros to the width of the
// widest number of the run, so 95..106 gives "095".."106". Below zero the
// zeros stand after the minus sign ("-05" beside "-10").
// The name is used as given, except that each line-break character in it
// becomes a space (as the one-line box shows it), so every numbered line
// stays one line.
// The new lines, or why the run is refused (the sheet must then stay as it
// was): a run whose numbers would pass 2147483647.
Result<QStringList> numberLines(const QStringList &lines, int start, bool before, const QString &name, bool pad);

// The text a selection of the sheet puts into the one-line "Filename" box:
// its lines that hold anything, joined by one space. So a whole line picked
// with its break gives just that line, and "Trip" over "to Rome" gives
// "Trip to Rome".
QString filenameFromSelection(QStringView selection);
