#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

namespace vevuvi::testing {

// The E the call throws. Another exception is a test failure and goes on; no exception at
// all is a test failure that ends the test with std::logic_error.
template <typename E, typename F>
E expectThrows(F &&call)
{
    try {
        call();
    } catch (const E &error) {
        return error;
    } catch (const std::exception &other) {
        ADD_FAILURE() << "unexpected exception: " << other.what();
        throw;
    }
    ADD_FAILURE() << "no exception";
    throw std::logic_error("no exception");
}

} // namespace vevuvi::testing
