// The day's water reminders: their times and texts for a clock and a day's intakes, the ids
// they take and the cancel that always runs first.
#include "features/water/data/services/local_water_reminder_service.h"

#include "../../../water_weight/recording_notifications.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Service = LocalWaterReminderService;

// Feeds fixed clock times and intakes to the reminder plan and compares the times, texts and ids
// of the slots it returns, then runs syncReminder() over a recording notifier to see what is
// cancelled and scheduled. The helpers place their times on 15 June 2025 unless given another day,
// so a drink on day 14 is yesterday's. The plan is a static function and needs no service object;
// only the last test builds one.
DateTime at(int hour, int minute = 0, int day = 15)
{
    return DateTime::local(2025, 6, day, hour, minute);
}

WaterIntake drink(const DateTime &when, double ml)
{
    return WaterIntake{.id = u"i"_s, .amountMl = ml, .consumedAt = when};
}

QList<DateTime> hours(std::initializer_list<std::pair<int, int>> clock)
{
    QList<DateTime> out;
    for (const auto &[h, m] : clock)
        out.append(at(h, m));
    return out;
}

QList<DateTime> timesOf(const QList<WaterReminderSlot> &slots)
{
    QList<DateTime> out;
    for (const WaterReminderSlot &slot : slots)
        out.append(slot.at);
    return out;
}

// Differs from the default settings only in having reminders on. The "reminders off" case uses the
// defaults as they are.
const HydrationSettings on = HydrationSettings{}.copyWith({.remindersEnabled = true});

TEST(WaterReminderPlanTest, SlotsFollowTheLastDrinkAndNowWithinTheWindow)
{
    struct Case {
        const char *name;
        DateTime now;
        HydrationSettings settings;
        QList<WaterIntake> intakes;
        QList<DateTime> expected;
    };
    // After a drink at 09:15 the first slot is two hours later, 11:15, and the rest follow every
    // two hours up to 21:15, as 23:15 is outside the window. If drink plus gap has passed,
    // counting starts from now: a drink at 09:00 seen at 12:00 gives 14:00, not 13:00. With no
    // drink today the first slot is 10:00.
    const Case cases[] = {
        {"after a drink at 09:15",
         at(10, 30),
         on,
         {drink(at(9, 15), 500)},
         hours({{11, 15}, {13, 15}, {15, 15}, {17, 15}, {19, 15}, {21, 15}})},
        {"no drink, early morning",
         at(6),
         on,
         {},
         hours({{10, 0}, {12, 0}, {14, 0}, {16, 0}, {18, 0}, {20, 0}, {22, 0}})},
        {"one gap after the drink is past",
         at(12),
         on,
         {drink(at(9), 250)},
         hours({{14, 0}, {16, 0}, {18, 0}, {20, 0}, {22, 0}})},
        {"drink before the window",
         at(6),
         on,
         {drink(at(5), 250)},
         hours({{10, 0}, {12, 0}, {14, 0}, {16, 0}, {18, 0}, {20, 0}, {22, 0}})},
        {"yesterday's drink is never the latest",
         at(6),
         on,
         {drink(at(21, 0, 14), 250)},
         hours({{10, 0}, {12, 0}, {14, 0}, {16, 0}, {18, 0}, {20, 0}, {22, 0}})},
        {"at the end hour", at(23), on, {}, {}},
        {"goal reached", at(10), on, {drink(at(9), 1500), drink(at(9, 30), 1000)}, {}},
        {"reminders off", at(10), HydrationSettings{}, {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(timesOf(Service::plan(c.now, c.settings, c.intakes)), c.expected) << c.name;

    // A 30-minute gap would fill the window with more slots than there are ids, so the plan stops
    // at 20. From 08:30 the twentieth is 19 gaps later, at 18:00, with the last id, 15129.
    const QList<WaterReminderSlot> dense = Service::plan(at(7), on.copyWith({.minimumReminderGapMinutes = 30}), {});
    ASSERT_EQ(dense.size(), 20);
    EXPECT_EQ(dense.first().at, at(8, 30));
    EXPECT_EQ(dense.last().at, at(18));
    EXPECT_EQ(dense.last().id, 15129);
}

TEST(WaterReminderPlanTest, TheTextTurnsOnceTheDayFallsBehindTheClock)
{
    const QList<WaterReminderSlot> slots = Service::plan(at(10, 30), on, {drink(at(9, 15), 500)});
    ASSERT_EQ(slots.size(), 6);
    // The text is chosen for each slot's own time from what has been drunk so far: 500 ml is still
    // on track at 11:15 but behind from 13:15 on.
    EXPECT_EQ(slots.at(0).body, Service::onTrackBody);
    EXPECT_EQ(slots.at(1).body, Service::behindBody);
    EXPECT_EQ(slots.at(5).body, Service::behindBody);
}

TEST(WaterReminderServiceTest, CancelsEveryIdFirstThenSchedulesQuietRemindersUnderTheSlotIds)
{
    auto notifications = std::make_shared<testing::RecordingNotifications>();
    Service service(notifications, nullptr);
    wait(service.syncReminder(at(10, 30), on, {drink(at(9, 15), 500)}));

    // The cancel covers 15101 and all 20 slot ids, however few are scheduled now, so reminders
    // left from a longer earlier plan do not remain.
    QList<int> all{15101};
    for (int id = 15110; id <= 15129; ++id)
        all.append(id);
    EXPECT_EQ(notifications->cancelled, all);
    ASSERT_EQ(notifications->scheduled.size(), 6);
    QList<int> ids;
    for (const auto &s : notifications->scheduled)
        ids.append(s.request.id());
    // Ids follow the slot order from 15110, so six slots take 15110 to 15115.
    EXPECT_EQ(ids, (QList<int>{15110, 15111, 15112, 15113, 15114, 15115}));
    const AppNotificationRequest &first = notifications->scheduled.first().request;
    EXPECT_EQ(first.title(), u"یک یادآوری آرام برای آب \U0001F4A7"_s);
    EXPECT_EQ(first.channel(), AppNotificationChannel::general);
    EXPECT_EQ(first.priority(), AppNotificationPriority::low);
    EXPECT_FALSE(first.playSound());
    EXPECT_EQ(first.payload().route(), u"/life/water"_s);
    EXPECT_EQ(first.payload().entityType(), u"hydration"_s);
    // The payload carries the slot's index counted from zero, so the third reminder holds 2.
    EXPECT_EQ(notifications->scheduled.at(2).request.payload().data().find(Value(u"slot"_s))->toInt(), 2);

    // At the end hour only the cancel runs.
    notifications->cancelled.clear();
    notifications->scheduled.clear();
    wait(service.syncReminder(at(23), on, {}));
    EXPECT_EQ(notifications->cancelled, all);
    EXPECT_TRUE(notifications->scheduled.isEmpty());
}

} // namespace
} // namespace vevuvi
