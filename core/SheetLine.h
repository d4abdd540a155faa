#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// True for every character at which the sheet editor starts a new line, so
// that a name holding one could not stay one line of the sheet.
bool isSheetLineBreak(QChar c);

// A name can stand as one line of the sheet when it holds no line break
// character and nothing the editor would not keep as it is.
bool canStandAsSheetLine(QStringView name);

// Decodes a file name's bytes as UTF-8. Returns false (and a best-effort text
// for display in *text) when the bytes are not valid UTF-8, so that the name
// would not survive the way back to bytes unchanged.
bool decodeFileName(const QByteArray &raw, QString *text);

// The longest name, in bytes of UTF-8, that a folder entry can have.
inline constexpr qsizetype kMaxNameBytes = 255;

// A name an entry may be renamed to: not empty, not "." or "..", no "/" or
// NUL, at most kMaxNameBytes bytes, and able to stand as one line of the
// sheet. Anything else could move a file elsewhere or could not be shown.
bool isAcceptableNewName(QStringView name);
