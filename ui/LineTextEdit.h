#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A plain text editor read and written in the sheet's line model: lines
// joined by CR LF, so that a line break counts as two characters, and an
// empty last piece after a final break is not a line. The editor itself
// keeps lines (blocks) with a break of one character between them; this
// class translates texts and positions at that boundary. Lines are read per
// block, never through the editor's plain text, which turns some characters
// inside a line into breaks. The name sheet and the rule lists are both
// such editors.
class LineTextEdit : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineTextEdit)

public:
    explicit LineTextEdit(QWidget *parent = nullptr);

    int lineCount() const;
    QString lineAt(int line) const;
    QStringList lines() const;

    // The whole text with CR LF between its lines.
    QString crlfText() const;
    // The selected text with CR LF between its lines; empty when nothing is selected.
    QString selectedCrlfText() const;

    // An editor position as a position of crlfText(), and back. text is the
    // editor's text in the line model (after an edit, the edited text).
    qsizetype crlfPosition(int position) const;
    static int editorPosition(QStringView text, qsizetype position);

    // The line at the top of the view, and the height of every line.
    int topLine() const;
    int lineHeight() const;

    // Replaces the whole text as one edit that one undo takes back; a CR LF
    // pair goes in as one break.
    void replaceCrlfText(const QString &text);
    // Inserts text (CR LF between lines) at the end; the caret goes to the end.
    void appendCrlfText(const QString &text);
};

// The sheet's lines at one moment, read in one go: views into a single copy
// of the editor's text, for passes over every line of a large sheet.
class SheetSnapshot
{
public:
    explicit SheetSnapshot(const LineTextEdit *editor);
    SheetSnapshot(const SheetSnapshot &) = delete;
    SheetSnapshot &operator=(const SheetSnapshot &) = delete;

    int count() const { return static_cast<int>(m_lines.size()); }
    QStringView at(int line) const { return m_lines[static_cast<std::size_t>(line)]; }

private:
    QString m_text;
    QStringList m_blocks;
    std::vector<QStringView> m_lines;
};
