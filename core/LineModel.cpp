/*
 * Counts, splits and joins the sheet's text at its two-character break, and bounds the length of a
 * single line. Splitting a text and joining the lines again gives the same text, but for a break
 * added where the last line had none.
 */
#include "core/LineModel.h"

#include <QCoreApplication>
#include <QLocale>

qsizetype sheetLineCount(QStringView text)
{
    if (text.isEmpty())
        return 0;
    qsizetype breaks = text.count(kSheetBreak);
    // A final break ends its line and opens no other: "a", break, "b" gives 2 with or without a
    // break after "b".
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

qsizetype sheetCharCount(const QStringList &lines)
{
    qsizetype count = 0;
    for (const QString &line : lines)
        count += line.size() + kSheetBreak.size();
    return count;
}

Done roomForLine(qsizetype after, qsizetype before)
{
    // A line already past the limit may still shrink or keep its length.
    if (after <= kSheetLineLimit || after <= before)
        return {};
    const QLocale numbers(QLocale::English);
    return failure(QCoreApplication::translate(
                       "LineModel",
                       "A line of the sheet holds at most %1 characters, and this would make one %2 long; nothing "
                       "was inserted")
                       .arg(numbers.toString(kSheetLineLimit), numbers.toString(after)));
}
