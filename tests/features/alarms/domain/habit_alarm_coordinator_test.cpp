/*
 * Checks how a habit's stored alarm choice becomes the draft that the alarm form starts from. A
 * source holding one schedule stands behind a real coordinator and bridge, and the test swaps that
 * schedule between loads. The last calls only need to end without an exception.
 */
#include "features/alarms/domain/habit_alarm_coordinator.h"

#include "features/alarms/domain/alarm_platform_bridge.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

class OneHabit final : public HabitAlarmSource {
public:
    std::optional<HabitAlarmSchedule> schedule;
    QCoro::Task<std::optional<HabitAlarmSchedule>> habitAlarmSchedule(QString habitId) override
    {
        // Any id but "h" finds nothing, which lets the test tell an unknown habit from a known
        // one.
        if (habitId != u"h"_s)
            co_return std::nullopt;
        co_return schedule;
    }
};

TEST(HabitAlarmCoordinatorTest, Draft_FollowsAStoredChoice_ElseTheDefaults)
{
    auto habits = std::make_shared<OneHabit>();
    HabitAlarmCoordinator coordinator(std::make_shared<AlarmPlatformBridge>(), habits);
    const LinkedAlarmDraft defaults{
        .enabled = false, .offsetMinutes = 0, .minuteOfDay = 540, .privacyMode = AlarmPrivacyMode::discreet};
    EXPECT_EQ(wait(coordinator.loadDraft(std::nullopt)), defaults);
    EXPECT_EQ(wait(coordinator.loadDraft(u"missing"_s)), defaults);
    // Only the privacy is stored here, and "full" does not reach the draft.
    habits->schedule = HabitAlarmSchedule{.alarmPrivacy = u"full"_s};
    EXPECT_EQ(wait(coordinator.loadDraft(u"h"_s)), defaults);

    // The reminder becomes whole minutes of the day: 7 * 60 + 45 = 465, with the 30 seconds
    // dropped.
    habits->schedule =
        HabitAlarmSchedule{.alarmEnabled = true, .reminderTime = 7h + 45min + 30s, .alarmPrivacy = u"private"_s};
    EXPECT_EQ(wait(coordinator.loadDraft(u"h"_s)),
              (LinkedAlarmDraft{.enabled = true, .minuteOfDay = 465, .privacyMode = AlarmPrivacyMode::private_}));
    habits->schedule = HabitAlarmSchedule{.alarmEnabled = false, .alarmPrivacy = u"loud"_s};
    EXPECT_EQ(wait(coordinator.loadDraft(u"h"_s)), defaults);
    EXPECT_NO_THROW(wait(coordinator.upsert(u"h"_s, u"t"_s, {})));
    EXPECT_NO_THROW(wait(coordinator.reconcileAll()));
}

} // namespace
} // namespace vevuvi
