#pragma once

#include <QApplication>

// Shows the busy cursor while it lives (when busy is set), and restores the
// cursor shown before, whatever happens in between.
class BusyCursor
{
public:
    explicit BusyCursor(bool busy = true)
        : m_busy(busy)
    {
        if (m_busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_busy;
};
