#pragma once

#include <QWidget>

class LineTextEdit;
class RenameMarks;

// The narrow strip at the name sheet's left edge that marks each line's
// fate: nothing for a line that keeps its name, an arrow for one that will
// be renamed (in the conflicts' colour where the rename warns), a cross for one that is refused, a warning sign for a
// conflict, a filled dot for a rename that failed, and a bar above the line
// where added or removed lines start to shift the rest. Each mark has a
// tooltip with the target and the reason.
class RenameGutter final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RenameGutter)

public:
    RenameGutter(LineTextEdit *sheet, const RenameMarks *marks);

    // The strip's width in pixels.
    static int stripWidth();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int lineAt(int y) const;

    LineTextEdit *m_sheet;
    const RenameMarks *m_marks;
};
