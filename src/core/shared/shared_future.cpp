#include "core/shared/shared_future.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi::detail {

void SharedFutureCore::settle(std::shared_ptr<SharedFutureCore> core)
{
    core->_completed = true;
    // Waiters may add further waiters to other futures or drop every handle to this
    // one; `core` keeps the state alive while they run.
    std::vector<std::coroutine_handle<>> waiters = std::move(core->_waiters);
    core->_waiters.clear();
    for (std::coroutine_handle<> waiter : waiters)
        waiter.resume();
}

void SharedFutureCore::setError(std::exception_ptr error)
{
    if (!error)
        throw ArgumentError(u"A shared result cannot fail without an error"_s, u"error"_s);
    _error = std::move(error);
}

} // namespace vevuvi::detail
