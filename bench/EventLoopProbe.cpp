#include "EventLoopProbe.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kTickMs = 10;

// Notes that the window was asked to paint; the paint itself runs right
// after, within the same round of the event loop.
class PaintSpy : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            seen = true;
        return false;
    }
};

} // namespace

bool waitForPaint(QWidget *window)
{
    PaintSpy spy;
    window->installEventFilter(&spy);
    QElapsedTimer clock;
    clock.start();
    while (!spy.seen && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    window->removeEventFilter(&spy);
    // A reply from the display server comes only after it has drawn
    // everything asked of it before.
    if (QScreen *screen = window->screen())
        screen->grabWindow(window->winId(), 0, 0, 1, 1);
    return spy.seen;
}

void waitForIdle()
{
    QEventLoop loop;
    const QMetaObject::Connection idle = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(idle);
}

void showAndWait(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "a window was not shown\n");
    waitForIdle();
}

double msOf(const QElapsedTimer &clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

StallMeter::StallMeter()
{
    m_tick.setTimerType(Qt::PreciseTimer);
    m_tick.setInterval(kTickMs);
    QObject::connect(&m_tick, &QTimer::timeout, &m_tick, [this] { onTick(); });
}

void StallMeter::start()
{
    m_longestMs = 0;
    m_clock.start();
    m_lastNs = 0;
    m_tick.start();
}

void StallMeter::onTick()
{
    const qint64 now = m_clock.nsecsElapsed();
    const double gapMs = static_cast<double>(now - m_lastNs) / 1e6 - kTickMs;
    m_longestMs = std::max(m_longestMs, gapMs);
    m_lastNs = now;
}
