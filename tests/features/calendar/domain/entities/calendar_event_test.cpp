/*
 * Checks the rules of a calendar event and how the mapper turns events and accounts into stored
 * maps and back. The event tests cover the constructor's checks, equality, and the strict bounds
 * of overlaps and days. The mapper tests use a fake clock, because missing times are filled in
 * from it. They read maps with missing or mistyped values to pin down the default for each.
 */
#include "features/calendar/domain/entities/calendar_event.h"

#include "core/errors/core_error.h"
#include "features/calendar/calendar_samples.h"
#include "features/calendar/data/mappers/calendar_mapper.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::event;

TEST(CalendarEventTest, Construction_RefusesABlankTitleThenANonPositiveSpan)
{
    const DateTime at = DateTime::local(2024, 3, 20, 10);
    try {
        // Title and span are both wrong here, so the error shows that the title is checked first.
        CalendarEvent e({.id = u"e"_s, .title = u"  "_s, .start = at, .end = at});
        ADD_FAILURE();
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), u"title"_s);
        EXPECT_EQ(error.message(), u"Title is required."_s);
    }
    try {
        // With a good title, the equal start and end are what is refused: an event must last
        // longer than zero.
        CalendarEvent e({.id = u"e"_s, .title = u"T"_s, .start = at, .end = at});
        ADD_FAILURE();
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.message(), u"Event end must be after start."_s);
    }
    // Title, end and other fields differ, but the id is the same, and that is enough for the two
    // to be equal.
    EXPECT_EQ(event(u"e"_s, at, at.add(1h)),
              CalendarEvent({.id = u"e"_s, .title = u"Other"_s, .start = at, .end = at.add(2h)}));
}

TEST(CalendarEventTest, OverlapsAndDays_AreStrict)
{
    const CalendarEvent ten = event(u"e"_s, DateTime::local(2024, 3, 20, 10), DateTime::local(2024, 3, 20, 11));
    // Bounds that only meet do not overlap: the event ends at 11:00, when this range starts.
    EXPECT_FALSE(ten.overlaps(DateTime::local(2024, 3, 20, 11), DateTime::local(2024, 3, 20, 12)));
    EXPECT_FALSE(ten.overlaps(DateTime::local(2024, 3, 20, 9), DateTime::local(2024, 3, 20, 10)));
    EXPECT_TRUE(ten.overlaps(DateTime::local(2024, 3, 20, 10, 30), DateTime::local(2024, 3, 20, 12)));
    const CalendarEvent night = event(u"n"_s, DateTime::local(2024, 3, 20, 23), DateTime::local(2024, 3, 21, 1));
    // The hour passed in only picks the day. The event is over by 5:00 on the 21st, yet it occurs
    // on that day.
    EXPECT_TRUE(night.occursOn(DateTime::local(2024, 3, 20, 5)));
    EXPECT_TRUE(night.occursOn(DateTime::local(2024, 3, 21, 5)));
    // Ends exactly at the next midnight, so it belongs to the 20th and not to the 21st.
    const CalendarEvent whole = event(u"w"_s, DateTime::local(2024, 3, 20), DateTime::local(2024, 3, 21));
    EXPECT_TRUE(whole.occursOn(DateTime::local(2024, 3, 20, 12)));
    EXPECT_FALSE(whole.occursOn(DateTime::local(2024, 3, 21, 12)));
    EXPECT_FALSE(whole.occursOn(DateTime::local(2024, 3, 19, 12)));
}

TEST(CalendarEventTest, TheDayRunsToTheNextLocalMidnight_NotTwentyFourHours)
{
    // Asia/Tehran leaves summer time at the end of 2021-09-21, a 25-hour day: 19:45–20:15 UTC
    // is 23:15–23:45 local, in its last hour.
    const CalendarEvent e = event(u"e"_s, DateTime::utc(2021, 9, 21, 19, 45), DateTime::utc(2021, 9, 21, 20, 15));
    // The day opens at 19:30 UTC on the 20th, with an offset of 4:30. Twenty-four hours later is
    // 19:30 UTC, before this event begins, but the next local midnight, with an offset of 3:30, is
    // 20:30 UTC.
    EXPECT_TRUE(e.occursOn(DateTime::local(2021, 9, 21, 12)));
    EXPECT_FALSE(e.occursOn(DateTime::local(2021, 9, 22, 12)));
}

class CalendarMapperTest : public ::testing::Test {
protected:
    // Adds a title when the map has none, since an event without one is refused. A test can then
    // list just the fields it is about.
    CalendarEvent read(ValueMap map) const
    {
        if (!map.contains(Value(u"title"_s)))
            map.insert(Value(u"title"_s), Value(u"T"_s));
        return CalendarMapper::eventToEntity(CalendarModel::fromMap(map), clock);
    }
    testing::FakeClockService clock{DateTime::utc(2024, 3, 20, 8, 30)};
};

TEST_F(CalendarMapperTest, Writes_UtcTextsInKeyOrder_AndReadsBackTheSameInstants)
{
    // The colour is larger than a signed 32-bit integer can hold, so it must pass through as 64
    // bits.
    CalendarEventFields f{.id = u"e"_s,
                          .title = u"T"_s,
                          .start = DateTime::local(2024, 3, 20, 10),
                          .end = DateTime::local(2024, 3, 20, 11),
                          .colorValue = 4294901760LL,
                          .createdAt = DateTime::utc(2024, 3, 1),
                          .updatedAt = DateTime::utc(2024, 3, 2),
                          .revision = 3};
    const ValueMap map = CalendarMapper::eventToModel(CalendarEvent(f)).map();
    QStringList keys;
    for (const auto &entry : map)
        keys << entry.key.toString();
    // The map keeps the order in which keys were put in, and that order is checked as part of the
    // stored form.
    EXPECT_EQ(keys, (QStringList{u"kind"_s, u"id"_s, u"title"_s, u"description"_s, u"start"_s, u"end"_s, u"location"_s,
                                 u"isAllDay"_s, u"source"_s, u"status"_s, u"externalId"_s, u"accountId"_s, u"taskId"_s,
                                 u"colorValue"_s, u"createdAt"_s, u"updatedAt"_s, u"revision"_s}));
    EXPECT_EQ(map.value(Value(u"kind"_s)), Value(u"event"_s));
    EXPECT_EQ(map.value(Value(u"start"_s)), Value(DateTime::local(2024, 3, 20, 10).toUtc().toIso8601String()));
    // Times are stored as UTC text but come back as local times for the same instant.
    const CalendarEvent back = CalendarMapper::eventToEntity(CalendarModel(map), clock);
    EXPECT_TRUE(back.start().isAtSameMomentAs(f.start));
    EXPECT_FALSE(back.start().isUtc());
    EXPECT_EQ(back.revision(), 3);
    EXPECT_EQ(back.colorValue(), 4294901760LL);
}

TEST_F(CalendarMapperTest, ReadsLeniently_ByTheValuesKind)
{
    // Values of the wrong kind are not converted: the text "true" leaves isAllDay false, and the
    // text "5" leaves the revision at 1. A whole number stored as a double is accepted for the
    // colour. Unknown names of source and status fall back to local and confirmed.
    const CalendarEvent e = read(ValueMap{{Value(u"isAllDay"_s), Value(u"true"_s)},
                                          {Value(u"colorValue"_s), Value(4294901760.0)},
                                          {Value(u"revision"_s), Value(u"5"_s)},
                                          {Value(u"source"_s), Value(u"icloud"_s)},
                                          {Value(u"status"_s), Value(u"gone"_s)}});
    EXPECT_FALSE(e.isAllDay());
    EXPECT_EQ(e.colorValue(), 4294901760LL);
    EXPECT_EQ(e.revision(), 1);
    EXPECT_EQ(e.source(), CalendarEventSource::local);
    EXPECT_EQ(e.status(), CalendarEventStatus::confirmed);
    // Without stored times the event starts at the clock's now, 8:30, and ends an hour later, at
    // 9:30.
    EXPECT_TRUE(e.start().isAtSameMomentAs(DateTime::utc(2024, 3, 20, 8, 30)));
    EXPECT_TRUE(e.end().isAtSameMomentAs(DateTime::utc(2024, 3, 20, 9, 30)));
    // A colour given as text is dropped, not parsed.
    EXPECT_FALSE(read(ValueMap{{Value(u"colorValue"_s), Value(u"12"_s)}}).colorValue().has_value());
}

TEST_F(CalendarMapperTest, NoEndWithAStartTwoHoursAhead_FailsTheRead)
{
    try {
        // The missing end is taken from the clock, not from the start: 8:30 plus an hour is 9:30,
        // which is before the stored start of 10:30, so the constructor refuses the event.
        read(ValueMap{{Value(u"start"_s), Value(u"2024-03-20T10:30:00.000Z"_s)}});
        ADD_FAILURE();
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.message(), u"Event end must be after start."_s);
    }
}

TEST_F(CalendarMapperTest, Accounts_ReadWithTheirDefaults)
{
    // The text "false" is not a boolean, so syncEnabled keeps its default of true; the second
    // account has a real false, which is respected.
    const ExternalCalendarAccount plain = CalendarMapper::accountToEntity(
        CalendarModel::fromMap(ValueMap{{Value(u"id"_s), Value(u"a"_s)}, {Value(u"syncEnabled"_s), Value(u"false"_s)}}),
        clock);
    EXPECT_EQ(plain.provider, ExternalCalendarProvider::google);
    EXPECT_EQ(plain.status, ExternalCalendarConnectionStatus::disconnected);
    EXPECT_TRUE(plain.syncEnabled);
    EXPECT_FALSE(plain.lastSyncedAt.has_value());
    const ExternalCalendarAccount full = CalendarMapper::accountToEntity(
        CalendarModel::fromMap(ValueMap{{Value(u"provider"_s), Value(u"outlook"_s)},
                                        {Value(u"status"_s), Value(u"needsAttention"_s)},
                                        {Value(u"syncEnabled"_s), Value(false)},
                                        {Value(u"selectedCalendarIds"_s), Value::list({Value(u"x"_s), Value(2)})}}),
        clock);
    EXPECT_EQ(full.provider, ExternalCalendarProvider::outlook);
    EXPECT_EQ(full.status, ExternalCalendarConnectionStatus::needsAttention);
    EXPECT_FALSE(full.syncEnabled);
    // Items of the list are turned into text, so the number 2 becomes "2".
    EXPECT_EQ(full.selectedCalendarIds, (QSet<QString>{u"x"_s, u"2"_s}));
}

} // namespace
} // namespace vevuvi
