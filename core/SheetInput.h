#pragma once

#include <QString>
#include <QStringView>

// Text that comes into the sheet from outside (a paste, a drop): every line
// break in it becomes a plain break, so that each piece is one line of its
// own. CR LF, CR, U+2028 and U+2029 turn into "\n"; the editor's frame
// markers, which would break a line too, are left out. Anything else stays.
QString plainSheetInput(QStringView text);

// The characters text takes in the sheet, a break counting as two.
qsizetype sheetLength(QStringView text);
