#include "support/network/scripted_answer.h"

#include <QTimer>

#include <QCoro/QCoroTimer>

namespace vevuvi::testing {

QCoro::Task<void> AnswerGate::pass(bool hold)
{
    if (!hold) {
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
        co_return;
    }
    // Only the flag is looked at while waiting: the gate may be gone by then.
    auto released = std::make_shared<bool>(false);
    _held.push_back(released);
    while (!*released) {
        QTimer tick;
        tick.setSingleShot(true);
        tick.start(1);
        co_await tick;
    }
}

void AnswerGate::release()
{
    if (_held.empty())
        return;
    *_held.front() = true;
    _held.pop_front();
}

} // namespace vevuvi::testing
