#pragma once

#include <QObject>
#include <QPalette>

class QAbstractItemView;

// Shows in an item view whether it has the keyboard focus: its selection is
// drawn in the highlight colour while it has the focus and in a muted one
// while it does not, as file managers draw their folder panes. Owned by the
// view.
class FocusHighlight final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FocusHighlight)

public:
    explicit FocusHighlight(QAbstractItemView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(bool focused);

    QAbstractItemView *m_view;
};
