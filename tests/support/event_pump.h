#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

namespace vevuvi::testing {

// Runs the event loop until the condition holds or a real-time limit passes; true when it held.
// For waiting on sockets and posted turns only: fake timers still move only through advance().
inline bool pumpUntil(const std::function<bool()> &condition, int limitMs = 5000)
{
    QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Runs the event loop for a while in real time, for checking that something does NOT happen.
inline void pumpTurns(int realMs = 30)
{
    QDeadlineTimer deadline(realMs);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

} // namespace vevuvi::testing
