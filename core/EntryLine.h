#pragma once

#include <QString>

// The name without its extension: cut before the last "."; a name without a
// dot stays whole. '.profile' gives an empty text, 'name.' gives 'name'.
QString nameWithoutExtension(const QString &name);

// The part of a name from its last "." to the end, the dot included; empty
// when there is no dot. nameWithoutExtension(n) + nameExtension(n) == n.
QString nameExtension(const QString &name);

// What one list entry answers about itself. entryLine asks only the
// questions its decision needs, in this order: item, renamable, folder.
class EntryQuestions
{
public:
    virtual ~EntryQuestions() = default;
    virtual bool isRenamable() const = 0;
    virtual bool isFolder() const = 0;
    virtual QString fileSystemName() const = 0;
    virtual QString editingName() const = 0;
};

// The sheet line of one entry: empty without an item or when it cannot be
// renamed; a file's name without its extension while hideExt is on; the
// editing name otherwise (folders never lose anything).
QString entryLine(const EntryQuestions *item, bool hideExt);
