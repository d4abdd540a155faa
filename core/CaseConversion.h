#pragma once

#include "core/CaseMode.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The case tools. Letters of every script change case by Unicode's simple
// mapping, one character to one character ("café" to "CAFÉ"; "ß" has no
// single capital and stays), so each function keeps the length of the text
// and the place of every character. Capitalized Case starts a word after a
// space or a line break only: "(lisboa)" and "x-ray" keep small letters.

// The text converted by a CaseMode; a mode other than 1 to 4 converts nothing.
QString convertCase(QStringView text, CaseMode mode);

// One line of the sheet converted by itself. With ignoreExtension the part
// after the line's last "." is kept as it is ('archive.TAR.GZ' keeps 'GZ',
// '.PROFILE' keeps 'PROFILE'); a line without a dot is converted whole.
QString convertLine(QStringView line, CaseMode mode, bool ignoreExtension);

// Every line converted by itself, so Sentence and Capitalized case give each
// line its own capital. The number of lines never changes.
QStringList convertLines(const QStringList &lines, CaseMode mode, bool ignoreExtension);

// convertLines over one text whose lines are separated by separator (the
// editor's block separator, for one). The separators stay where they are.
QString convertTextLines(QStringView text, QChar separator, CaseMode mode, bool ignoreExtension);
