#include "core/LineModel.h"

#include <QCoreApplication>

qsizetype sheetLineCount(QStringView text)
{
    if (text.isEmpty())
        return 0;
    qsizetype breaks = text.count(kSheetBreak);
    return text.endsWith(kSheetBreak) ? breaks : breaks + 1;
}

QStringList sheetLines(QStringView text)
{
    QStringList lines;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(kSheetBreak, from);
        if (at < 0) {
            lines.append(text.mid(from).toString());
            break;
        }
        lines.append(text.mid(from, at - from).toString());
        from = at + kSheetBreak.size();
    }
    return lines;
}

QString sheetText(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + kSheetBreak.size();
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += kSheetBreak;
    }
    return text;
}

SheetRoom::SheetRoom(qsizetype used, qsizetype limit)
    : m_used(used)
    , m_limit(limit)
{ }

bool SheetRoom::take(qsizetype length)
{
    const qsizetype after = m_used + lineChars(length);
    if (after > m_limit)
        return false;
    m_used = after;
    return true;
}

qsizetype linesThatFit(const QStringList &lines, qsizetype limit)
{
    SheetRoom room(0, limit);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!room.take(lines[i].size()))
            return i;
    }
    return lines.size();
}

qsizetype sheetCharCount(const QStringList &lines)
{
    qsizetype count = 0;
    for (const QString &line : lines)
        count += line.size() + kSheetBreak.size();
    return count;
}

QString partialSheetText(qsizetype fitting, qsizetype entries)
{
    return QCoreApplication::translate("LineModel",
                                       "Only the first %1 of %n names fit in the sheet; the others keep their names",
                                       nullptr, int(entries))
        .arg(fitting);
}

QString tooLongMessage(const QString &what)
{
    return QCoreApplication::translate(
               "LineModel", "%1 would make the name sheet longer than %2 characters, so nothing was replaced")
        .arg(what)
        .arg(kSheetCharLimit);
}
