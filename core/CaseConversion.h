#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The case tools. Only the 26 ASCII letters change case; every other
// character (digits, breaks, accented letters, other scripts) passes through,
// so each function keeps the length of the text and the place of every
// character.

QString UpperCase(QStringView text);
QString LowerCase(QStringView text);

// The very first character upper-cased, all others lower-cased: a text that
// begins with a space, a digit or a bracket comes out without any capital.
QString SentenceCase(QStringView text);

// The first character and every character right after a space (code 32
// only: not tabs, breaks, hyphens, underscores or dots) upper-cased, every
// other character lower-cased.
QString CapitalizeWords(QStringView text);

// The text converted by a CaseMode; a mode other than 1 to 4 converts nothing.
QString ConvertCase(QStringView text, int mode);

// One line of the sheet converted by itself. With ignoreExtension the part
// after the line's last "." is kept as it is ('archive.TAR.GZ' keeps 'GZ',
// '.PROFILE' keeps 'PROFILE'); a line without a dot is converted whole.
QString ConvertLine(QStringView line, int mode, bool ignoreExtension);

// Every line converted by itself, so Sentence and Capitalized case give each
// line its own capital. The number of lines never changes.
QStringList ConvertLines(const QStringList &lines, int mode, bool ignoreExtension);

// ConvertLines over one text whose lines are separated by separator (the
// editor's block separator, for one). The separators stay where they are.
QString ConvertTextLines(QStringView text, QChar separator, int mode, bool ignoreExtension);
