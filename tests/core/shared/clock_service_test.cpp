/*
 * Checks the system clock against real time, and the two test doubles that other tests can use for
 * predictable times and ids. The fake clock moves only by the calls made on it, while the fake id
 * source counts upward unless an id has been queued. Each test builds on state left by its earlier
 * steps, so their order matters.
 */
#include "core/shared/clock_service.h"

#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

TEST(SystemClockService, NowIsLocalAndUtcNowIsUtcAtTheSameInstant)
{
    const auto clock = SystemClockService::shared();
    EXPECT_EQ(clock, SystemClockService::shared());
    // The four readings are taken in this order so that each may equal but not precede the one
    // before it.
    const DateTime before = DateTime::now();
    const DateTime local = clock->now();
    const DateTime utc = clock->utcNow();
    const DateTime after = DateTime::now();
    EXPECT_FALSE(local.isUtc());
    EXPECT_TRUE(utc.isUtc());
    EXPECT_FALSE(local.isBefore(before));
    EXPECT_FALSE(utc.isBefore(local));
    EXPECT_FALSE(after.isBefore(utc));
    EXPECT_LT(utc.difference(local), 1s);
}

TEST(FakeClockService, SetAdvanceAndAutoAdvance)
{
    testing::FakeClockService clock(DateTime::utc(2024, 3, 20, 8, 30));
    EXPECT_EQ(clock.utcNow(), DateTime::utc(2024, 3, 20, 8, 30));
    // The fake was set in UTC, yet now() gives the same moment as local time.
    EXPECT_FALSE(clock.now().isUtc());
    EXPECT_TRUE(clock.now().isAtSameMomentAs(DateTime::utc(2024, 3, 20, 8, 30)));
    clock.advance(90min);
    EXPECT_EQ(clock.utcNow(), DateTime::utc(2024, 3, 20, 10, 0));
    clock.setNow(DateTime::local(2025, 1, 1));
    EXPECT_EQ(clock.now(), DateTime::local(2025, 1, 1));
    // From here a reading moves the clock by 1 ms, so two readings in a row differ by exactly
    // that.
    clock.setAutoAdvance(1ms);
    const DateTime first = clock.utcNow();
    EXPECT_EQ(clock.utcNow().difference(first), 1ms);
}

TEST(FakeUuidService, SequentialIdsWithVersionsThenQueued)
{
    testing::FakeUuidService uuids;
    EXPECT_EQ(uuids.generate(), u"00000000-0000-4000-8000-000000000001"_s);
    EXPECT_EQ(uuids.generateSortable(), u"00000000-0000-7000-8000-000000000002"_s);
    // A queued id is returned first and uses up no sequence number: the next id ends in 3, though
    // four were handed out.
    uuids.enqueue(u"fixed"_s);
    EXPECT_EQ(uuids.generate(), u"fixed"_s);
    EXPECT_EQ(uuids.generate(), u"00000000-0000-4000-8000-000000000003"_s);
    EXPECT_EQ(uuids.generatedCount(), 4);
}

} // namespace
} // namespace vevuvi
