#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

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

// Why a name cannot be given to an entry, or nothing when it can. A name must
// not be empty, "." or "..", hold "/" or NUL, or pass kMaxNameBytes bytes; it
// must stand as one line of the sheet and be written to the disk exactly as
// the sheet shows it (a lone UTF-16 surrogate has no UTF-8 form). Anything
// else could move a file elsewhere or give it a name the user never saw.
std::optional<QString> newNameProblem(QStringView name);
inline bool isAcceptableNewName(QStringView name)
{
    return !newNameProblem(name);
}
