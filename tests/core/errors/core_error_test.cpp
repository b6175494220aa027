/*
 * Checks the basic error types: the bounds and text of a range error, the stack trace carried by a
 * thrown error, and the null check for pointers and functions.
 */
#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vevuvi;

TEST(RangeError_Bounds_NamesValueBoundsAndField, Message)
{
    // The value 1600 lies just below the inclusive lower bound of 1601.
    const RangeError error(1600, 1601, 2499, QStringLiteral("year"));
    EXPECT_EQ(error.invalidValue(), 1600);
    EXPECT_EQ(error.minimum(), 1601);
    EXPECT_EQ(error.maximum(), 2499);
    EXPECT_EQ(error.name(), QStringLiteral("year"));
    EXPECT_EQ(error.toString(),
              QStringLiteral("RangeError (year): Invalid value: Not in inclusive range 1601..2499: 1600"));
}

TEST(CoreError_Thrown_CarriesStack, Stack)
{
    try {
        // Caught below as the base class, so what() has to give the derived type's name through
        // the base reference.
        throw StateError(QStringLiteral("bad"));
    } catch (const core::Error &e) {
        EXPECT_FALSE(e.stackTrace().isEmpty());
        EXPECT_STREQ(e.what(), "StateError: bad");
    }
}

TEST(RequireNonNull, EmptyArgument_ArgumentErrorNamingIt)
{
    EXPECT_NO_THROW(requireNonNull(std::make_shared<int>(1), QStringLiteral("clock")));
    EXPECT_NO_THROW(requireNonNull(std::function<void()>([] {}), QStringLiteral("participant")));
    // Generic, so one helper serves both pointer and function arguments. It returns an empty
    // string when nothing is thrown, which cannot match the expected text.
    const auto failureText = [](auto &&argument) {
        try {
            requireNonNull(argument, QStringLiteral("x"));
        } catch (const ArgumentError &e) {
            return e.toString();
        }
        return QString();
    };
    const QString expected = QStringLiteral("ArgumentError (x): Must not be null.");
    EXPECT_EQ(failureText(std::shared_ptr<int>()), expected);
    EXPECT_EQ(failureText(std::function<void()>()), expected);
}
