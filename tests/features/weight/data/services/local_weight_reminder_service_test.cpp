// The weight reminders: eight mornings a number of calendar days apart after the latest entry,
// the ids they take and the cancel that always runs first.
#include "features/weight/data/services/local_weight_reminder_service.h"

#include "../../../water_weight/recording_notifications.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Service = LocalWeightReminderService;

// Only recordedAt matters to the plan, so the id and the 70 kg are fixed filler.
WeightEntry recorded(const DateTime &when)
{
    return WeightEntry{.id = u"e"_s, .weightKg = 70, .recordedAt = when};
}

// The switch and the interval are set together because defaults alone plan nothing, as the
// "reminders off" row below shows.
WeightSettings every(int days)
{
    return WeightSettings{}.copyWith({.remindersEnabled = true, .reminderEveryDays = days});
}

// Each pair becomes nine o'clock local time in 2025, so {3, 8} stands for 8 March 2025 09:00.
QList<DateTime> mornings(std::initializer_list<std::pair<int, int>> monthDays)
{
    QList<DateTime> out;
    for (const auto &[month, day] : monthDays)
        out.append(DateTime::local(2025, month, day, 9));
    return out;
}

TEST(WeightReminderPlanTest, EightMorningsAfterTheLatestEntryStillAhead)
{
    // The expected list is compared whole, so a row fixes the number of mornings, their order and
    // their hour at once.
    struct Case {
        const char *name;
        std::optional<WeightEntry> latest;
        DateTime now;
        WeightSettings settings;
        QList<DateTime> expected;
    };
    // The days count from the entry's calendar date, not its time: an entry on 1 March at 20:00
    // with a step of 7 gives 8 March 09:00. Mornings already gone are left out, so a daily plan
    // made on 10 March at 08:00 starts that same day. With no entry the first morning is today
    // while it is before nine, and tomorrow from exactly 09:00 on. An interval of 0 gives an empty
    // list.
    const Case cases[] = {
        {"weekly after 1 March", recorded(DateTime::local(2025, 3, 1, 20)), DateTime::local(2025, 3, 3, 10), every(7),
         mornings({{3, 8}, {3, 15}, {3, 22}, {3, 29}, {4, 5}, {4, 12}, {4, 19}, {4, 26}})},
        {"daily, long after the entry", recorded(DateTime::local(2025, 3, 1, 7)), DateTime::local(2025, 3, 10, 8),
         every(1), mornings({{3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}, {3, 15}, {3, 16}, {3, 17}})},
        {"no entry, before nine", std::nullopt, DateTime::local(2025, 3, 10, 8, 59), every(7),
         mornings({{3, 10}, {3, 17}, {3, 24}, {3, 31}, {4, 7}, {4, 14}, {4, 21}, {4, 28}})},
        {"no entry, at nine", std::nullopt, DateTime::local(2025, 3, 10, 9), every(7),
         mornings({{3, 11}, {3, 18}, {3, 25}, {4, 1}, {4, 8}, {4, 15}, {4, 22}, {4, 29}})},
        {"entry recorded tomorrow", recorded(DateTime::local(2025, 3, 11, 7)), DateTime::local(2025, 3, 10, 12),
         every(2), mornings({{3, 13}, {3, 15}, {3, 17}, {3, 19}, {3, 21}, {3, 23}, {3, 25}, {3, 27}})},
        {"interval below a day", std::nullopt, DateTime::local(2025, 3, 10, 8), every(0), {}},
        {"reminders off", std::nullopt, DateTime::local(2025, 3, 10, 8), WeightSettings{}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Service::plan(c.latest, c.now, c.settings), c.expected) << c.name;
}

TEST(WeightReminderServiceTest, NineCancelsThenTheSlotsInOrder_AFailureStopsThePlan)
{
    auto notifications = std::make_shared<testing::RecordingNotifications>();
    Service service(notifications);
    wait(service.syncReminder(std::nullopt, DateTime::local(2025, 3, 10, 8), every(7)));
    // The cancels cover the eight slot ids 15200 to 15207 and also 15102, which lies outside the
    // slots the plan fills.
    EXPECT_EQ(notifications->cancelled, (QList<int>{15102, 15200, 15201, 15202, 15203, 15204, 15205, 15206, 15207}));
    ASSERT_EQ(notifications->scheduled.size(), 8);
    const AppNotificationRequest &last = notifications->scheduled.last().request;
    // Eight requests numbered from 15200 put the last one at 15207.
    EXPECT_EQ(last.id(), 15207);
    EXPECT_EQ(last.payload().route(), u"/life/weight"_s);
    EXPECT_EQ(last.payload().entityType(), u"weight"_s);
    EXPECT_EQ(last.priority(), AppNotificationPriority::low);
    EXPECT_EQ(last.title(), u"ثبت آرام روند وزن \u2696\uFE0F"_s);
    EXPECT_EQ(
        last.body(),
        u"اگر امروز زمان مناسبی است، می‌توانی وزن را ثبت کنی؛ اجباری نیست."_s);

    // Emptied so that the size checked below counts only the requests of the second sync.
    notifications->scheduled.clear();
    notifications->failAfter = 3;
    // The error reaches the caller, and the three requests made before it stay in the list;
    // nothing is scheduled after the failure.
    EXPECT_ANY_THROW(wait(service.syncReminder(std::nullopt, DateTime::local(2025, 3, 10, 8), every(7))));
    EXPECT_EQ(notifications->scheduled.size(), 3);

    notifications->cancelled.clear();
    notifications->scheduled.clear();
    // A plain cancel covers the same number of ids as a sync and schedules nothing.
    wait(service.cancelReminder());
    EXPECT_EQ(notifications->cancelled.size(), 9);
    EXPECT_TRUE(notifications->scheduled.isEmpty());
}

} // namespace
} // namespace vevuvi
