#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

// A list of names written as UTF-8 literals: names({"a.txt", "b/"}).
inline QStringList names(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}
