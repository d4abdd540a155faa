#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class QPlainTextEdit;

// The name sheet as the editor holds it: one block per line. Lines are read
// per block, never by splitting the editor's plain text, which turns some
// characters into line breaks.

// The number of lines: an empty last block after a final break is not one.
int SheetLineCount(const QPlainTextEdit *editor);
QString SheetLineAt(const QPlainTextEdit *editor, int line);
QStringList SheetLinesOf(const QPlainTextEdit *editor);

// Replaces the whole sheet in one assignment: every line followed by a
// break. The caret goes to the start and the editor shows its first line.
void SetSheetLines(QPlainTextEdit *editor, const QStringList &lines);
// The same for a text in the editor's form: every line followed by "\n".
void SetSheetText(QPlainTextEdit *editor, const QString &text);

// Replaces the whole sheet as one edit that one undo takes back, keeping
// the editor's undo history. Afterwards the caret stands at the end.
void ReplaceSheetLines(QPlainTextEdit *editor, const QStringList &lines);

// The sheet's lines at one moment, read in one go: views into a single copy
// of the editor's text, for passes over every line of a large sheet.
class SheetSnapshot
{
public:
    explicit SheetSnapshot(const QPlainTextEdit *editor);
    SheetSnapshot(const SheetSnapshot &) = delete;
    SheetSnapshot &operator=(const SheetSnapshot &) = delete;

    int count() const { return static_cast<int>(m_lines.size()); }
    QStringView at(int line) const { return m_lines[static_cast<std::size_t>(line)]; }

private:
    QString m_text;
    QStringList m_blocks;
    std::vector<QStringView> m_lines;
};
