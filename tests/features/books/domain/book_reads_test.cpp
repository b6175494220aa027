#include "features/books/domain/book_today_sources.h"

#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(BookReadsTest, TheLeastReadingFormHasNoSessions)
{
    BookReadingActivityRepository reading;
    EXPECT_TRUE(testing::waitFor(reading.getAllSessions()).isEmpty());
}

} // namespace
} // namespace vevuvi
