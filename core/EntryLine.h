#pragma once

#include <QString>
#include <QStringView>

// Where a name's extension begins: its last ".", unless that dot is the
// name's first character. A name whose only dot leads it (".profile", as
// file managers see a hidden file) has no extension; ".config.bak" has
// ".bak". -1 where there is none.
qsizetype extensionStart(QStringView name);

// The name without its extension; a name without one stays whole.
// 'name.' gives 'name', '.profile' stays '.profile'.
QString nameWithoutExtension(const QString &name);

// The name's extension, the dot included; empty when it has none.
// nameWithoutExtension(n) + nameExtension(n) == n.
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
