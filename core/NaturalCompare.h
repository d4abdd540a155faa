#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The key a name is ordered by: its case-folded form. Built once per name,
// so that sorting a large folder folds each name once, not per comparison.
QString naturalSortKey(const QString &name);

// Natural order of two keys, independent of the machine's locale: runs of
// ASCII digits compare by their value ("b9" before "b10"), everything else by
// character code. Equal values with different zero padding ("07", "7") order
// the shorter run first. Returns <0, 0 or >0.
int naturalCompare(QStringView a, QStringView b);

// Appends the order key of a name to keys: bytes that compare (memcmp, a
// key that is a prefix of another first) as naturalCompare compares the
// names' sort keys, less, equal or greater alike. A sort of many names
// builds the keys once and compares plain bytes. Names hold no U+0000.
void appendNaturalOrderKey(QStringView name, QByteArray &keys);
