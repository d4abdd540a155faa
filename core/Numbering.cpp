/*
 * Builds the numbered lines that replace a sheet and picks the common name for them out of a
 * selection. numberLines settles everything that concerns the whole run first, namely the last
 * number, the width and the cleaned name, and then builds each line from them alone. The texts of
 * the old lines are not read: just their count matters.
 */
#include "core/Numbering.h"

#include "core/SheetLine.h"

#include <QCoreApplication>

#include <cstdint>
#include <limits>

namespace {

int digitsOf(std::int64_t n)
{
    std::int64_t magnitude = n < 0 ? -n : n;
    int count = 1;
    while (magnitude / 10 > 0) {
        magnitude /= 10;
        ++count;
    }
    return count;
}

QString oneLine(const QString &name)
{
    QString result = name;
    for (QChar &c : result) {
        if (isSheetLineBreak(c))
            c = u' ';
    }
    return result;
}

// The number with its leading zeros: the zeros after a minus sign.
QString paddedNumber(std::int64_t number, int width)
{
    const std::int64_t magnitude = number < 0 ? -number : number;
    const QString digits = QString::number(magnitude);
    QString text;
    text.reserve(width + 1);
    if (number < 0)
        text += u'-';
    // At width 2, -5 has one digit and gets one zero, giving "-05"; the sign is not part of the
    // width.
    text += QString(width - digits.size(), u'0');
    text += digits;
    return text;
}

} // namespace

int digitCount(int n)
{
    return digitsOf(n);
}

Result<QStringList> numberLines(const QStringList &lines, int start, bool before, const QString &name, bool pad)
{
    const qsizetype count = lines.size();
    if (count == 0)
        return QStringList();

    // Added in 64 bits, so the sum cannot wrap: one line from 2147483647 is accepted, two are
    // refused.
    const std::int64_t last = std::int64_t(start) + count - 1;
    if (last > std::numeric_limits<int>::max()) {
        return failure(QCoreApplication::translate(
                           "Numbering", "Cannot number %n lines from %1: the last number would pass 2147483647",
                           nullptr, int(count))
                           .arg(start));
    }

    // Digits grow with the distance from zero, so the widest number is at one end: -10 to 5 takes
    // its 2 from start.
    const int width = std::max(digitsOf(start), digitsOf(last));
    const QString oneLineName = oneLine(name);

    QStringList numbered;
    numbered.reserve(count);
    const QString gap = pad ? QStringLiteral(" ") : QString();
    for (std::int64_t number = start; number <= last; ++number) {
        const QString numberText = paddedNumber(number, width);
        numbered.append(before ? numberText + gap + oneLineName : oneLineName + gap + numberText);
    }
    return numbered;
}

QString filenameFromSelection(QStringView selection)
{
    QString name;
    qsizetype from = 0;
    // Goes one step past the end, so that the last line is closed like one with a break after it.
    for (qsizetype at = 0; at <= selection.size(); ++at) {
        if (at < selection.size() && !isSheetLineBreak(selection[at]))
            continue;
        if (at > from) {
            if (!name.isEmpty())
                name += u' ';
            name += selection.sliced(from, at - from);
        }
        from = at + 1;
    }
    return name;
}
