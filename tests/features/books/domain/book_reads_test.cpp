/*
 * Checks that the per-book lookup which a BookReadingActivityRepository gives when only
 * getAllSessions is overridden matches book ids exactly.
 */
#include "features/books/domain/book_today_sources.h"

#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class TwoSessions final : public BookReadingActivityRepository {
public:
    QCoro::Task<QList<BookReadingSession>> getAllSessions() override
    {
        // The ids differ only by surrounding spaces, so a lookup that trimmed them would return
        // both sessions.
        co_return QList<BookReadingSession>{{u"s1"_s, u"b1"_s, DateTime::local(2025, 6, 15), Duration(60'000'000)},
                                            {u"s2"_s, u" b1 "_s, DateTime::local(2025, 6, 15), Duration(60'000'000)}};
    }
};

TEST(BookReadsTest, ABooksSessionsAreTheOnesOfExactlyItsId)
{
    TwoSessions reading;
    const QList<BookReadingSession> sessions = testing::waitFor(reading.getSessionsForBook(u"b1"_s));
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions.front().sessionId, u"s1"_s);
}

} // namespace
} // namespace vevuvi
