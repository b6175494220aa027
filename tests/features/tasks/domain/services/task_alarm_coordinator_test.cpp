/*
 * Checks that this TaskAlarmCoordinator hands out one fixed, switched-off draft and finishes its
 * changes without waiting, and that privacy modes map to the right names and Persian labels. The
 * null collaborators show that these calls get by without them.
 */
#include "core/events/event_bus.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"

#include "features/tasks/domain/entities/task.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

TEST(TaskAlarmCoordinator, DraftsStartOffAndChangesCompleteAtOnce)
{
    // Drafts read only the bridge's default privacy.
    TaskAlarmCoordinator coordinator(
        std::make_shared<AlarmPlatformBridge>(std::make_shared<EventBus>(), nullptr, nullptr), nullptr, nullptr);
    // Minute 540 is 9 * 60, so the default alarm time is 09:00, stored even while the draft is
    // off.
    const LinkedAlarmDraft draft = wait(coordinator.loadDraft(u"t1"_s));
    EXPECT_EQ(
        draft,
        (LinkedAlarmDraft{
            .enabled = false, .offsetMinutes = 0, .minuteOfDay = 540, .privacyMode = AlarmPrivacyMode::discreet}));
    EXPECT_EQ(wait(coordinator.loadDraft(std::nullopt)), draft);
    TaskFields fields;
    fields.id = u"t1"_s;
    fields.title = u"Run"_s;
    QCoro::Task<void> upsert = coordinator.upsert(Task(fields), draft);
    // The task is checked without wait(): it must be finished when the call returns, so nothing
    // may suspend inside it.
    EXPECT_TRUE(upsert.isReady());
    QCoro::Task<void> reconcile = coordinator.reconcileAll();
    EXPECT_TRUE(reconcile.isReady());
}

TEST(AlarmPrivacyMode, NamesAndLabels)
{
    // The enumerator ends in an underscore because private is a C++ keyword; the name must come
    // out without it.
    EXPECT_EQ(enumName(AlarmPrivacyMode::private_), u"private"_s);
    EXPECT_EQ(enumFromName<AlarmPrivacyMode>(u"discreet"), AlarmPrivacyMode::discreet);
    EXPECT_PERSIAN_EQ(alarmPrivacyModeLabel(AlarmPrivacyMode::full), u"عنوان کامل"_s);
    EXPECT_PERSIAN_EQ(alarmPrivacyModeLabel(AlarmPrivacyMode::discreet), u"خصوصی"_s);
    EXPECT_PERSIAN_EQ(alarmPrivacyModeLabel(AlarmPrivacyMode::private_), u"کاملاً خصوصی"_s);
}

} // namespace
} // namespace vevuvi
