#include "core/FileDetails.h"

#include "core/SheetLine.h"

QString cameraName(QStringView make, QStringView model)
{
    make = make.trimmed();
    model = model.trimmed();
    if (make.isEmpty())
        return model.toString();
    if (model.isEmpty())
        return make.toString();
    const qsizetype space = make.indexOf(u' ');
    const QStringView makeWord = space < 0 ? make : make.first(space);
    if (model.startsWith(makeWord, Qt::CaseInsensitive))
        return model.toString();
    return make.toString() + u' ' + model.toString();
}

QString detailNameText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'/')
            out += u'-';
        else if (c.category() == QChar::Other_Control || isSheetLineBreak(c))
            out += u' ';
        else
            out += c;
    }
    return out.trimmed();
}
