#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The name sheet as a text: lines separated by a carriage return and a line
// feed. The line count leaves out an empty last piece after a final break, so
// an empty text has no lines and a loaded sheet (every line followed by a
// break) has exactly one line per entry. A break counts as two characters.

// The most characters the sheet holds, line breaks counted as two each.
inline constexpr qsizetype kSheetCharLimit = 1048576;

inline const QString kSheetBreak = QStringLiteral("\r\n");

qsizetype sheetLineCount(QStringView text);
QStringList sheetLines(QStringView text);

// Every line followed by a line break.
QString sheetText(const QStringList &lines);

// The characters a sheet of these lines takes, each line with its break.
qsizetype sheetCharCount(const QStringList &lines);

// The room the sheet's size rule leaves: at most limit characters, each line
// taking its own and two for its break (an empty line takes two). A line
// goes in whole or stays out, never cut, and the lines after one that stays
// out stay out too, however short: line i always faces entry i.
class SheetRoom
{
public:
    explicit SheetRoom(qsizetype used = 0, qsizetype limit = kSheetCharLimit);

    // What a line of this length takes, its break included.
    static qsizetype lineChars(qsizetype length) { return length + kSheetBreak.size(); }

    qsizetype used() const { return m_used; }
    // More than the limit is used (a sheet that grew by other means, or a
    // smaller limit): lines must go before any can come.
    bool isOverfull() const { return m_used > m_limit; }
    // Takes a line of this length in when it fits whole; takes nothing and
    // returns false when it does not.
    bool take(qsizetype length);
    // Gives back the room of a line of this length that leaves the sheet.
    void give(qsizetype length) { m_used -= lineChars(length); }
    // Whether an edit that leaves the sheet with after characters may be
    // made: one that stays within the limit, or one that does not make an
    // overfull sheet larger.
    bool allows(qsizetype after) const { return after <= m_limit || after <= m_used; }

private:
    qsizetype m_used = 0;
    qsizetype m_limit = kSheetCharLimit;
};

// How many of the first lines fit in the sheet's limit, each with its break.
qsizetype linesThatFit(const QStringList &lines, qsizetype limit = kSheetCharLimit);

// Why a command (what: "Replace All", "The name template") changed nothing:
// its result would pass the sheet's limit.
QString tooLongMessage(const QString &what);

// The status text of a sheet that holds the lines of the first entries only.
QString partialSheetText(qsizetype fitting, qsizetype entries);
