/*
 * Runs one reminder reconciliation over in-memory fakes and checks both ends of it: what was asked
 * of the store and what reached the reminder coordinator. The fake clock stands at 9:30 on 10
 * March 2026, which fixes the start of the log range as well as the time handed to the sync.
 */
#include "features/medications/domain/medication_reminder_reconciliation.h"

#include "../medication_fakes.h"
#include "support/fake_clock.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(MedicationReminderReconciliationTest, EveryPlanTheLogsFromYesterdaysMidnightAndTheSettingsByMedication)
{
    auto medications = std::make_shared<testing::MemoryMedications>();
    auto reminders = std::make_shared<testing::RecordingMedicationReminders>();
    auto clock = std::make_shared<testing::FakeClockService>();
    clock->setNow(DateTime::local(2026, 3, 10, 9, 30));
    medications->plans = {testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, DateTime::local(2026, 3, 1)),
                          testing::dailyPlan(u"m2"_s, u"s2"_s, {{9, 0}}, DateTime::local(2026, 3, 1))};
    medications->plans[1].medication.archived = true;
    MedicationReminderSettings first = MedicationReminderSettings::defaults(u"m1"_s);
    first.mode = MedicationReminderMode::notification;
    MedicationReminderSettings later = MedicationReminderSettings::defaults(u"m1"_s);
    // Two entries for m1 stand around the one for m2, so three stored entries have to shrink to
    // two keys. Their modes differ, which shows which of the two was kept.
    medications->settings = {first, MedicationReminderSettings::defaults(u"m2"_s), later};
    testing::waitFor(reconcileMedicationReminders(medications, reminders, clock));

    EXPECT_EQ(medications->plansAsked, QList<bool>{true}) << "plans no longer active are reconciled too";
    ASSERT_TRUE(medications->logsFrom.has_value());
    EXPECT_EQ(*medications->logsFrom, DateTime::local(2026, 3, 9));
    EXPECT_FALSE(medications->logsTo.has_value());
    // Stops the test here if no sync ran, because lastNow is empty until the first one and is
    // dereferenced below.
    ASSERT_EQ(reminders->syncs, 1);
    EXPECT_EQ(reminders->lastPlans.size(), 2);
    EXPECT_EQ(*reminders->lastNow, clock->now());
    ASSERT_EQ(reminders->lastSettings.size(), 2);
    EXPECT_EQ(reminders->lastSettings.value(u"m1"_s).mode, MedicationReminderMode::off)
        << "a later entry replaces an earlier one";
}

} // namespace
} // namespace vevuvi
