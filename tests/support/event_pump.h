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
// However busy the machine, at least `minTurns` turns run, so what was already posted (and
// what that posts in turn) is handled before the check.
inline void pumpTurns(int realMs = 30, int minTurns = 20)
{
    QDeadlineTimer deadline(realMs);
    for (int turns = 0; turns < minTurns || !deadline.hasExpired(); ++turns)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

} // namespace vevuvi::testing
