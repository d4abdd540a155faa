#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// What the name template reads of a file's own contents: a photo's EXIF
// and size in pixels, an audio file's tags. A detail the file does not
// hold is empty (a number 0); a folder, or a file of another kind, holds
// none.
struct FileDetails
{
    std::optional<qint64> takenMs; // on the time line of exifDateTimeMs
    int width = 0;
    int height = 0;
    QString camera;
    QString artist;
    QString album;
    QString title;
    QString genre;
    int track = 0;
    int year = 0;

    friend bool operator==(const FileDetails &, const FileDetails &) = default;
};

// The camera as {camera} gives it, from EXIF Make and Model: the model
// alone where it already names the maker ("Canon EOS R5" of "Canon", "NIKON
// D750" of "NIKON CORPORATION": the model begins with the make's first
// word), the two with a space between them where it does not ("Apple
// iPhone 12"), whichever there is where one is missing. Blanks around each
// are dropped.
QString cameraName(QStringView make, QStringView model);

// A detail's text as it may stand in a name: a tag is outside input and
// may hold anything. A "/" becomes "-" ("AC/DC" gives "AC-DC"), so the
// name stays in its folder; a line break, a tab, NUL and every other
// control character become a space, so the line stays one line; format
// characters (Unicode's Cf: the marks that turn text around, U+202E
// among them, and the invisible ones) are dropped, so that no name shows
// other than it is; blanks at either end are dropped.
QString detailNameText(QStringView text);
