#pragma once

#include "core/shared/shared_future.h"

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

namespace vevuvi::testing {

// QCoro::waitFor (0.8) never returns when the awaited task throws: its nested event
// loop is left running. These wait the same way and rethrow the task's exception.
template <typename T>
T waitForTask(QCoro::Task<T> task)
{
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Stored> value;
    std::exception_ptr error;
    auto runner = [](QCoro::Task<T> awaited, std::optional<Stored> *out, std::exception_ptr *failure) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await awaited;
                out->emplace();
            } else {
                out->emplace(co_await awaited);
            }
        } catch (...) {
            *failure = std::current_exception();
        }
    };
    QCoro::waitFor(runner(std::move(task), &value, &error));
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

template <typename T>
T waitFor(QCoro::Task<T> &&task)
{
    return waitForTask(std::move(task));
}

template <typename T>
T waitFor(QCoro::Task<T> &task)
{
    return waitForTask(std::move(task));
}

// The same under a name that argument-dependent lookup cannot confuse with QCoro::waitFor,
// for test files outside this namespace (`using vevuvi::testing::wait;`), where `testing::`
// would also name GoogleTest's.
template <typename T>
T wait(QCoro::Task<T> &&task)
{
    return waitForTask(std::move(task));
}

template <typename T>
T wait(QCoro::Task<T> &task)
{
    return waitForTask(std::move(task));
}

template <typename T>
T waitFor(SharedFuture<T> future)
{
    auto runner = [](SharedFuture<T> f) -> QCoro::Task<T> { co_return co_await f; };
    return waitForTask(runner(std::move(future)));
}

} // namespace vevuvi::testing
