/*
 * Checks the alarm draft that the coordinator derives from a habit's stored schedule, using a real
 * repository and alarm bridge. A missing habit or reminder time falls back to defaults, and both
 * upsert and reconcileAll must finish before they return.
 */
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"

#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/habit_tracker/habit_repository_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

class HabitAlarmCoordinatorTest : public testing::HabitRepositoryFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, before the bridge and coordinator are built on the fixture's
        // members.
        HabitRepositoryFixture::SetUp();
        bridge = std::make_shared<AlarmPlatformBridge>(bus, database, clock);
        coordinator = std::make_shared<HabitAlarmCoordinator>(bridge, nullptr, repository);
    }

    // Stores a habit with the given schedule. An empty weekday list would mean never due, so it is
    // filled with all seven days.
    void addWithSchedule(const QString &id, HabitSchedule::Fields schedule)
    {
        if (schedule.weekdays.isEmpty())
            schedule.weekdays = {1, 2, 3, 4, 5, 6, 7};
        HabitFields fields = testing::habitFields(id);
        fields.schedule = HabitSchedule(std::move(schedule));
        addHabit(std::move(fields));
    }

    std::shared_ptr<AlarmPlatformBridge> bridge;
    std::shared_ptr<HabitAlarmCoordinator> coordinator;
};

TEST_F(HabitAlarmCoordinatorTest, DraftFollowsTheStoredScheduleElseTheDefaults)
{
    // Minute 540 is 09:00. No id and an unknown id must give the same draft.
    const LinkedAlarmDraft defaults{
        .enabled = false, .offsetMinutes = 0, .minuteOfDay = 540, .privacyMode = AlarmPrivacyMode::discreet};
    EXPECT_EQ(wait(coordinator->loadDraft(std::nullopt)), defaults);
    EXPECT_EQ(wait(coordinator->loadDraft(u"missing"_s)), defaults);

    // 7 h 30 min is minute 450.
    addWithSchedule(u"h1"_s, {.reminderTime = 7h + 30min, .alarmEnabled = true, .alarmPrivacy = u"private"_s});
    EXPECT_EQ(wait(coordinator->loadDraft(u"h1"_s)),
              (LinkedAlarmDraft{
                  .enabled = true, .offsetMinutes = 0, .minuteOfDay = 450, .privacyMode = AlarmPrivacyMode::private_}));
    // Whole minutes; an unknown privacy name reads as discreet; no flag is off.
    addWithSchedule(u"h2"_s, {.reminderTime = 6h + 5min + 40s, .alarmPrivacy = u"loud"_s});
    // 6 h 5 min is minute 365, and the 40 seconds are dropped.
    EXPECT_EQ(wait(coordinator->loadDraft(u"h2"_s)), (LinkedAlarmDraft{.enabled = false, .minuteOfDay = 365}));
    // Without a reminder time the minute falls back to 540, while the flag and the privacy mode
    // still come from the schedule.
    addWithSchedule(u"h3"_s, {.alarmEnabled = true, .alarmPrivacy = u"full"_s});
    EXPECT_EQ(wait(coordinator->loadDraft(u"h3"_s)),
              (LinkedAlarmDraft{.enabled = true, .minuteOfDay = 540, .privacyMode = AlarmPrivacyMode::full}));

    QCoro::Task<void> upsert = coordinator->upsert(u"h1"_s, u"t"_s, {});
    // The tasks are ready without the event loop being run, so neither call waits for anything
    // here.
    EXPECT_TRUE(upsert.isReady());
    QCoro::Task<void> reconcile = coordinator->reconcileAll();
    EXPECT_TRUE(reconcile.isReady());
}

} // namespace
} // namespace vevuvi
