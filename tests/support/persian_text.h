#pragma once

#include "core/extensions/text_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vevuvi::testing {

// Matches a text equal to the expected one once zero-width non-joiners are left out of
// both, so a text written with its non-joiners matches the same text written without.
MATCHER_P(PersianTextEq, expected, "is the Persian text \"" + QString(expected).toStdString() + "\"")
{
    return samePersianText(QString(arg), QString(expected));
}

} // namespace vevuvi::testing

// EXPECT_EQ for Persian texts: non-joiners do not count.
#define EXPECT_PERSIAN_EQ(actual, expected) EXPECT_THAT((actual), ::vevuvi::testing::PersianTextEq(expected))
#define ASSERT_PERSIAN_EQ(actual, expected) ASSERT_THAT((actual), ::vevuvi::testing::PersianTextEq(expected))
