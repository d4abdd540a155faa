#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// An EXIF date and time ("2021:05:03 14:07:59", the camera's own clock,
// without a time zone) as milliseconds on a time line that orders such
// dates as their digits do; subSeconds are the digits of the fraction of a
// second kept beside it ("5" is half a second), which orders shots made
// within one second. Nothing for a date that is blank, all zeros (what
// cameras write when they do not know it), not of that form, or no date
// of the calendar. Surrounding blanks and NUL padding are allowed.
std::optional<qint64> exifDateTimeMs(QByteArrayView dateTime, QByteArrayView subSeconds = {});
