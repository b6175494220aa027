#pragma once

#include "core/shared/shared_future.h"

#include <QCoroTask>

namespace vevuvi::testing {

// A sheet whose answer the test gives later; tests release every pending answer at their end.
template <typename T>
struct PendingAnswer {
    SharedFuture<T> answer;
    int shown = 0;

    QCoro::Task<T> wait()
    {
        ++shown;
        const SharedFuture<T> pending = answer;
        T value = co_await pending;
        co_return value;
    }
};

} // namespace vevuvi::testing
