#pragma once

#include <QElapsedTimer>
#include <QTimer>

class QWidget;

// Runs the event loop until the window has painted what was pending and the
// display server has drawn it. Returns false when nothing was painted
// within two seconds.
bool waitForPaint(QWidget *window);

// Runs the event loop until it would block: nothing left to do.
void waitForIdle();

// Shows the window and waits until it is on the screen and idle.
void showAndWait(QWidget &window);

// The time on the clock, in ms.
double msOf(const QElapsedTimer &clock);

// The longest stretch the event loop could not run a 10 ms tick: the
// longest stall a user would feel while it runs.
class StallMeter
{
public:
    StallMeter();
    void start();
    // The longest gap between two ticks, less the tick itself, in ms.
    double longestStallMs() const { return m_longestMs; }

private:
    void onTick();

    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    double m_longestMs = 0;
};
