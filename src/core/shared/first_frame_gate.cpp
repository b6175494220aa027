/*
 * Holds work back until the awaited frames are painted or a timer runs out; both end in open(),
 * which alone lowers the flag and wakes the waiters through opened().
 */
#include "core/shared/first_frame_gate.h"

#include <QCoroSignal>

#include <QTimer>

namespace vevuvi {

FirstFrameGate &FirstFrameGate::shared()
{
    // Never deleted, so the gate outlives static destruction at exit.
    static FirstFrameGate *gate = new FirstFrameGate;
    return *gate;
}

FirstFrameGate::FirstFrameGate() : _limit(new QTimer(this))
{
    _limit->setSingleShot(true);
    connect(_limit, &QTimer::timeout, this, &FirstFrameGate::open);
}

void FirstFrameGate::hold(std::chrono::milliseconds limit)
{
    _held = true;
    _limit->start(limit);
}

void FirstFrameGate::expectFrame()
{
    if (_held)
        ++_awaited;
}

void FirstFrameGate::framePainted()
{
    if (_awaited > 0 && --_awaited == 0)
        open();
}

void FirstFrameGate::open()
{
    _limit->stop();
    _awaited = 0;
    // The flag falls before the signal, so waiters see an open gate and a repeated open() emits
    // nothing.
    if (!std::exchange(_held, false))
        return;
    Q_EMIT opened();
}

void FirstFrameGate::whenOpen(QObject *context, std::function<void()> run)
{
    if (!_held) {
        run();
        return;
    }
    connect(this, &FirstFrameGate::opened, context, std::move(run), Qt::SingleShotConnection);
}

QCoro::Task<void> FirstFrameGate::passed()
{
    if (!_held)
        co_return;
    co_await qCoro(this, &FirstFrameGate::opened);
}

} // namespace vevuvi
