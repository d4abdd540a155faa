#pragma once

#include "core/Result.h"
#include "ui/LineTextEdit.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class ColumnBlockEditor;
class RenameGutter;
class RenameMarks;

// The name sheet: one line per entry of the file list, each line as tall as
// a list row, so that line i stands beside entry i. No wrapping, no scroll
// bars of its own: it and the list scroll together. Every key and paste
// keeps one name per line: Shift+Enter and pasted line separators make plain
// breaks, Tab moves the focus on, and nothing is inserted that would pass the
// sheet's character limit. A strip at its left edge marks each line's fate.
// Alt+drag and Alt+Shift+arrow keys, or in Block Selection the plain
// selection keys and a plain drag, select a block of columns in which an
// edit acts on every line at once and never adds or removes a line
// (ColumnBlockEditor). An edit the sheet refuses changes nothing and says
// why through editRefused; the window shows it.
class NameSheet final : public LineTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NameSheet)

public:
    explicit NameSheet(QWidget *parent = nullptr);

    // Replaces the whole sheet in one assignment, every line followed by a
    // break, as a load does: no undo step, and the sheet counts as
    // untouched. The caret goes to the start and the first line shows.
    void loadLines(const QStringList &lines);
    // Replaces the whole sheet as one edit that one undo takes back,
    // keeping the undo history. Afterwards the caret stands at the end.
    void replaceLines(const QStringList &lines);

    // After a load that replaced before: the load becomes one edit that one
    // undo takes back. The sheet still counts as untouched, and the caret
    // and the view stay where the load put them.
    void makeReloadUndoable(const QStringList &before);
    // Lines put in before line `line`, or count lines from first taken out,
    // as a load does: no undo step (the undo history goes), and an
    // untouched sheet stays untouched. Lines after them move with them; the
    // view keeps its top line number.
    void insertLines(int line, const QStringList &texts);
    void removeLines(int first, int count);

    // The selected text with a plain "\n" between its lines.
    QString selectionText() const;

    // The text of count lines from first, separated by U+2029 as the
    // document holds them.
    QString linesText(int first, int count) const;
    QString firstLinesText(int lineCount) const { return linesText(0, lineCount); }
    // Puts text (lines separated by U+2029) in place of count lines from
    // first, as one edit that one undo takes back; the lines around them
    // stay. A text equal to oldText is not written, so an edit that changes
    // nothing leaves the undo history and the modified mark alone. The caret
    // ends after the last of the lines, nothing selected, and the view stays
    // where it was: the lines go on facing their entries.
    void replaceLineRange(int first, int count, const QString &oldText, const QString &text);
    void replaceFirstLines(int lineCount, const QString &oldText, const QString &text)
    {
        replaceLineRange(0, lineCount, oldText, text);
    }

    // The fixed-pitch bold font whose lines are exactly one row tall: the
    // desktop's fixed font, or a monospace family where that font is not
    // fixed-pitch.
    static QFont lineFont();

    // Whether text (breaks as "\n") may take the selection's place: no
    // line it leaves may pass the sheet's line rule (roomForLine).
    Done roomForInsertion(const QString &text) const;

    RenameMarks *marks() const { return m_marks; }
    ColumnBlockEditor *columnBlock() const { return m_columnBlock; }

signals:
    // The line at the top of the view changed, whatever moved it: the
    // editor moves its view for the caret without telling its scroll bar's
    // listeners.
    void topLineChanged(int line);
    // A key, a paste or a block edit was refused and changed nothing.
    void editRefused(const Failure &why);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Whether text may be inserted; where not, tells editRefused.
    bool acceptsInsertion(const QString &text);

    void noteTopLine();

    RenameMarks *m_marks = nullptr;
    RenameGutter *m_gutter = nullptr;
    ColumnBlockEditor *m_columnBlock = nullptr;
    int m_topLine = 0;
};
