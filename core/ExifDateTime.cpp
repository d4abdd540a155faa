#include "core/ExifDateTime.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>

namespace {

QByteArrayView trimmed(QByteArrayView text)
{
    const auto padding = [](char c) { return c == ' ' || c == '\0' || c == '\t'; };
    while (!text.isEmpty() && padding(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && padding(text.back()))
        text.chop(1);
    return text;
}

// The digits at [from, from + count) as a number; -1 where one is no digit.
int digitsAt(QByteArrayView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype at = from; at < from + count; ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool allDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<qint64> exifDateTimeMs(QByteArrayView dateTime, QByteArrayView subSeconds)
{
    // YYYY:MM:DD HH:MM:SS; some writers put "-" between the date's parts.
    const QByteArrayView text = trimmed(dateTime);
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!((text[4] == ':' && text[7] == ':') || (text[4] == '-' && text[7] == '-')))
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    if (year <= 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int milliseconds = 0;
    const QByteArrayView fraction = trimmed(subSeconds);
    if (!fraction.isEmpty() && allDigits(fraction)) {
        for (qsizetype at = 0; at < 3; ++at)
            milliseconds = milliseconds * 10 + (at < fraction.size() ? fraction[at] - '0' : 0);
    }
    // The camera's wall clock, read as if it were UTC: no zone moves it, and
    // no daylight saving gap or overlap bends the order.
    return QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() + milliseconds;
}
