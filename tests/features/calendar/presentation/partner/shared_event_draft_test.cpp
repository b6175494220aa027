/*
 * Checks how a shared event draft keeps its start and end consistent while the time, the date or
 * the all-day flag is changed. Each test starts from a fresh draft made for the same fixed day.
 */
#include "features/calendar/presentation/partner/shared_event_draft.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

const DateTime day = DateTime::local(2025, 6, 15, 9, 30);

TEST(SharedEventDraftTest, NewEvent_RunsFromSixToSevenInTheEvening)
{
    const SharedEventDraft draft = SharedEventDraft::forNewOn(day);
    // Only the date of the argument counts; its 09:30 is replaced by 18:00.
    EXPECT_EQ(draft.startsAt, DateTime::local(2025, 6, 15, 18));
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 6, 15, 19));
    EXPECT_FALSE(draft.isAllDay);
}

TEST(SharedEventDraftTest, EndBeforeStart_MeansTheNextDay_StartPastEndPushesIt)
{
    SharedEventDraft draft = SharedEventDraft::forNewOn(day);
    draft.pickEndTime(17, 0);
    // 17:00 lies before the 18:00 start, so the end moves to the next day instead of being
    // rejected.
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 6, 16, 17));

    SharedEventDraft later = SharedEventDraft::forNewOn(day);
    later.pickStartTime(20, 0);
    EXPECT_EQ(later.startsAt, DateTime::local(2025, 6, 15, 20));
    // The new start of 20:00 is past the old end of 19:00, so the end is pushed to 21:00, one hour
    // after it.
    EXPECT_EQ(later.endsAt, DateTime::local(2025, 6, 15, 21));
}

TEST(SharedEventDraftTest, AllDayOnAndOff_LeavesMidnightToMidnight)
{
    SharedEventDraft draft = SharedEventDraft::forNewOn(day);
    draft.setAllDay(true);
    draft.setAllDay(false);
    // The earlier 18:00 to 19:00 is not restored once all-day is switched off.
    EXPECT_EQ(draft.startsAt, DateTime::local(2025, 6, 15));
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 6, 16));
    EXPECT_FALSE(draft.isAllDay);
}

TEST(SharedEventDraftTest, PickDate_KeepsTheTimeAndLength)
{
    SharedEventDraft draft = SharedEventDraft::forNewOn(day);
    draft.pickEndTime(20, 30);
    draft.pickDate(DateTime::local(2025, 7, 2));
    EXPECT_EQ(draft.startsAt, DateTime::local(2025, 7, 2, 18));
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 7, 2, 20, 30));
    draft.setAllDay(true);
    draft.pickDate(DateTime::local(2025, 7, 5));
    EXPECT_EQ(draft.startsAt, DateTime::local(2025, 7, 5));
    // An all-day draft stays midnight to midnight when its date moves.
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 7, 6));
}

} // namespace
} // namespace vevuvi
