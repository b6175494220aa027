#pragma once

#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "support/wait_for.h"

#include <QCoroTask>
#include <QString>

#include <gtest/gtest.h>

namespace vevuvi::testing {

// The NetworkException a task fails with (a test failure when it does not fail so).
template <typename T>
NetworkException networkFailureOf(QCoro::Task<T> task)
{
    try {
        wait(std::move(task));
    } catch (const NetworkException &error) {
        return error;
    } catch (const std::exception &error) {
        ADD_FAILURE() << "another error: " << error.what();
        throw;
    }
    ADD_FAILURE() << "no failure";
    throw std::logic_error("no failure");
}

// The message of the error a NetworkException was made from (the decoder's format error).
inline QString causeMessage(const NetworkException &error)
{
    if (!error.cause())
        return {};
    try {
        std::rethrow_exception(error.cause());
    } catch (const core::Error &cause) {
        return cause.message();
    } catch (...) {
    }
    return {};
}

} // namespace vevuvi::testing
