#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace vevuvi::testing {

// Handles the events that come within `ms` real milliseconds, sleeping while none do.
// (processEvents with a time limit drops WaitForMoreEvents and spins; a timer wakes this one.)
inline void waitForEvents(int ms)
{
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(std::max(ms, 0));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Runs the event loop until the condition holds or a real-time limit passes; true when it held.
// For waiting on sockets and posted turns only: fake timers still move only through advance().
// The condition is checked after each event and at least every 2 ms (a worker thread may change
// what it reads without posting anything).
inline bool pumpUntil(const std::function<bool()> &condition, int limitMs = 5000)
{
    QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        waitForEvents(int(std::min<qint64>(deadline.remainingTime(), 2)));
    }
    return true;
}

// Runs the event loop for a while in real time, for checking that something does NOT happen.
// However busy the machine, at least `minTurns` turns run, so what was already posted (and
// what that posts in turn) is handled before the check.
inline void pumpTurns(int realMs = 30, int minTurns = 20)
{
    QDeadlineTimer deadline(realMs);
    for (int turns = 0; turns < minTurns; ++turns)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (!deadline.hasExpired())
        waitForEvents(int(deadline.remainingTime()));
}

} // namespace vevuvi::testing
