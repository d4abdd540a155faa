#pragma once

#include <QStyle>
#include <QWidget>

class QHBoxLayout;
class QToolButton;

// The toolbar: a row of flat buttons and other controls that stays whole as
// the window narrows. When the captions no longer fit, buttons show their
// picture only, the leftmost first; the tooltip and the accessible name go
// on saying what each does. Controls are added left to right.
class ToolStrip final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolStrip)

public:
    explicit ToolStrip(QWidget *parent = nullptr);

    // A flat button with its picture beside the caption. The accessible
    // name is the caption without surrounding blanks, the description the tip.
    QToolButton *addButton(const char *name, const QString &caption, const QString &tip,
                           QStyle::StandardPixmap picture);
    void addWidget(QWidget *widget);

    // Whether every button shows its caption at the present width.
    bool showsAllCaptions() const;
    // The button keeps its caption while any other can give up its own.
    void keepCaptionLongest(QToolButton *button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitCaptions();

    QHBoxLayout *m_row = nullptr;
    QList<QToolButton *> m_buttons;
    QList<QToolButton *> m_keptLongest;
};
