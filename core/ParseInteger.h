#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A whole number as the "Start" box of the numbering dialog takes it: any
// number of leading spaces, at most one "+" or "-", then decimal digits, or
// "$", "x", "X", "0x" or "0X" followed by at least one hexadecimal digit.
// Nothing may follow, not even a space. A decimal number must lie within
// -2147483648..2147483647. A hexadecimal number must fit in 32 bits and is
// read as a 32-bit pattern ("$FFFFFFFF" is -1); a "-" before it negates it,
// and a negation that leaves the range ("-$80000000") is no number.
// Only ASCII spaces and digits count.
std::optional<int> parseInteger(QStringView text);

// The error text for a text that is no number: "'<text>' is not a valid
// integer value" (the error box adds the full stop).
QString notAnIntegerMessage(const QString &text);
