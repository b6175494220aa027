#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace vevuvi {

// What a failed start tells the person: the cause in Persian with what to do, and whether
// setting the local store aside and starting fresh is offered.
struct StartFailureText {
    QString message;
    bool offersReset = false;
};

StartFailureText describeStartFailure(const std::exception_ptr &error);

// The failure page as a window of its own, for a start that has no root view: the cause,
// "try again" running `retry`, and, where the cause offers it and `reset` is given, the
// reset of the local store after a confirmation (then `retry`). The window deletes itself
// when closed and before `retry` runs.
QWidget *showStartFailureWindow(const std::exception_ptr &error, std::function<void()> retry,
                                std::function<void()> reset);

} // namespace vevuvi
