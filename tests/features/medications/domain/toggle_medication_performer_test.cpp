// The widget's dose action: today's untaken occurrence becomes taken, an already taken one is
// left as it is; and the offer the medications registration makes for it.
#include "features/medications/domain/toggle_medication_performer.h"

#include "../medication_fakes.h"
#include "core/di/service_locator.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/medications/medications_feature.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Runs a task to its end and returns its value, so the tests can call coroutines like plain
// functions. The task is moved on because a QCoro task cannot be copied.
template <typename T>
T await(QCoro::Task<T> task)
{
    return testing::waitForTask(std::move(task));
}

// Just the item id varies between the tests. It is the occurrence id of the dose that was tapped.
HomeWidgetActionPayload payload(const QString &itemId)
{
    return HomeWidgetActionPayload{u"toggle_medication"_s, itemId, u"a"_s, u"medications"_s};
}

// One medication with doses at 8:00 and 20:00, seen at 9:30 on 15 December 2026. With two doses
// that day, the performer has to pick by id and cannot simply take the one it finds.
class ToggleMedicationTest : public ::testing::Test {
protected:
    ToggleMedicationTest()
    {
        medications->plans = {testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}, {20, 0}}, DateTime::local(2026, 12, 1))};
        medications->settings = {MedicationReminderSettings::defaults(u"m1"_s)};
        clock->setNow(DateTime::local(2026, 12, 15, 9, 30));
    }
    // The callback tells the performer whether the action still belongs to the current account.
    // Passing false makes it answer no.
    HomeWidgetActionResult perform(const QString &itemId, bool current = true)
    {
        return await(performer.perform(payload(itemId), [current] { return current; }));
    }
    // A stored log of the morning dose. It has the same id that the performer would write, so
    // saving over it replaces it.
    MedicationDoseLog logOf(MedicationDoseStatus status) const
    {
        return MedicationDoseLog{.id = morning,
                                 .medicationId = u"m1"_s,
                                 .scheduleId = u"s1"_s,
                                 .status = status,
                                 .occurrenceId = morning,
                                 .scheduledAt = DateTime::local(2026, 12, 15, 8),
                                 .loggedAt = DateTime::local(2026, 12, 15, 8, 5)};
    }

    std::shared_ptr<testing::MemoryMedications> medications = std::make_shared<testing::MemoryMedications>();
    std::shared_ptr<testing::RecordingMedicationReminders> reminders =
        std::make_shared<testing::RecordingMedicationReminders>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    // Declared after the three fakes, since it is built from them and members are initialised in
    // declaration order.
    ToggleMedicationPerformer performer{medications, reminders, clock};
    // Must match the plan and the clock set in the constructor: schedule s1, 15 December 2026,
    // 8:00.
    const QString morning = u"s1:20261215:0800"_s;
};

TEST_F(ToggleMedicationTest, AnUntakenDoseIsNamedThenTaken_TheSameLinkAgainChangesNothing)
{
    const std::optional<ToggleMedicationPerformer::Dose> described = await(performer.doseOf(payload(morning)));
    ASSERT_TRUE(described.has_value());
    EXPECT_EQ(described->occurrence.plan.medication.name, u"Vitamin D"_s);
    EXPECT_EQ(described->occurrence.scheduledAt, DateTime::local(2026, 12, 15, 8));
    EXPECT_FALSE(described->taken);

    const HomeWidgetActionResult first = perform(morning);
    EXPECT_TRUE(first.performed);
    EXPECT_PERSIAN_EQ(first.message.value_or(QString()), u"مصرف دارو ثبت شد."_s);
    ASSERT_EQ(medications->logs.size(), 1);
    EXPECT_EQ(medications->logs.front().id, morning);
    EXPECT_EQ(medications->logs.front().status, MedicationDoseStatus::taken);
    EXPECT_EQ(medications->logs.front().takenAt, clock->now());
    // The pending reminder is cancelled first, then everything is planned again. In sync:1:1 the
    // first 1 is the log just saved, so the save has to come before the logs are read for the
    // sync.
    EXPECT_EQ(reminders->calls, (QStringList{u"cancel:"_s + morning, u"sync:1:1"_s}));
    EXPECT_EQ(*medications->logsFrom, DateTime::local(2026, 12, 14)) << "the re-plan reads from yesterday";

    // Emptied so that the last check speaks of the second tap alone. The writes are not emptied,
    // so a single entry there means that the second tap saved nothing.
    reminders->calls.clear();
    EXPECT_TRUE(await(performer.doseOf(payload(morning)))->taken);
    const HomeWidgetActionResult second = perform(morning);
    EXPECT_FALSE(second.performed);
    EXPECT_PERSIAN_EQ(second.message.value_or(QString()), u"این نوبت قبلاً ثبت شده است."_s);
    EXPECT_EQ(medications->writes, QStringList{u"save:"_s + morning});
    EXPECT_EQ(medications->logs.size(), 1);
    EXPECT_TRUE(reminders->calls.isEmpty());
}

TEST_F(ToggleMedicationTest, TheQuestionNamesAnUntakenDose_AndNothingIsAskedOtherwise)
{
    const HomeWidgetActionQuestion untaken = await(performer.describe(payload(morning)));
    EXPECT_TRUE(untaken.ask);
    EXPECT_PERSIAN_EQ(untaken.text.value_or(QString()),
                      u"نوبت «Vitamin D» ساعت ۰۸:۰۰ مصرف‌شده ثبت شود؟"_s);
    EXPECT_FALSE(await(performer.describe(payload(u"unknown"_s))).ask);
    // Logging the dose is what turns the answer: the same payload that was asked about above gives
    // no question afterwards.
    perform(morning);
    EXPECT_FALSE(await(performer.describe(payload(morning))).ask);
}

TEST_F(ToggleMedicationTest, WhatIsLoggedAlready_DecidesTheWrite)
{
    struct Case {
        const char *name;
        std::optional<MedicationDoseStatus> logged;
        QStringList writes;
        MedicationDoseStatus after;
    };
    // A skipped dose is treated like an unlogged one and becomes taken. A dose already taken is
    // the one row without a write.
    const QList<Case> cases = {
        {"nothing logged", std::nullopt, {u"save:"_s + morning}, MedicationDoseStatus::taken},
        {"skipped", MedicationDoseStatus::skipped, {u"save:"_s + morning}, MedicationDoseStatus::taken},
        {"taken", MedicationDoseStatus::taken, {}, MedicationDoseStatus::taken},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store, so what the row before left behind has to go first.
        medications->logs.clear();
        medications->writes.clear();
        if (c.logged)
            medications->logs = {logOf(*c.logged)};
        perform(morning);
        EXPECT_EQ(medications->writes, c.writes);
        // Also holds for the skipped row, where the new log has the old one's id and takes its
        // place.
        ASSERT_EQ(medications->logs.size(), 1);
        EXPECT_EQ(medications->logs.front().status, c.after);
    }
}

TEST_F(ToggleMedicationTest, NoSuchOccurrenceToday_OrAnotherAccount_WritesNothingSilently)
{
    // Each id misses in its own way: a real dose of the plan but from yesterday, a schedule that
    // does not exist, a time the plan does not have, and a text that is no occurrence id.
    for (const QString &itemId : {u"s1:20261214:0800"_s, u"s2:20261215:0800"_s, u"s1:20261215:0900"_s, u"unknown"_s}) {
        const HomeWidgetActionResult result = perform(itemId);
        EXPECT_FALSE(result.performed) << itemId.toStdString();
        EXPECT_FALSE(result.message.has_value());
        EXPECT_FALSE(await(performer.doseOf(payload(itemId))).has_value());
    }
    // This dose exists and is untaken, so the callback's answer alone stops the write.
    EXPECT_FALSE(perform(morning, false).performed);
    EXPECT_TRUE(medications->writes.isEmpty());
    EXPECT_TRUE(reminders->calls.isEmpty());
}

TEST_F(ToggleMedicationTest, AFailingReminderSync_KeepsTheMessage_AFailingWriteThrows)
{
    // By the time the sync fails the dose is already saved, so the failure must not reach the user
    // as a failed action.
    reminders->failSync = true;
    EXPECT_PERSIAN_EQ(perform(morning).message.value_or(QString()), u"مصرف دارو ثبت شد."_s);
    // Needed for the second half: with the log still there the dose would count as taken, and the
    // performer would return before it came to the failing save.
    medications->logs.clear();
    medications->failSave = true;
    EXPECT_THROW(await(performer.perform(payload(morning), [] { return true; })), std::runtime_error);
}

// The registration offers the action under the medications feature, confirmed first, built on
// the container's services when the first action comes.
TEST(MedicationsWidgetActionTest, TheOfferNamesTheMedicationsFeature)
{
    ServiceLocator container;
    container.registerSingleton<MedicationRepository>(std::make_shared<testing::MemoryMedications>());
    registerMedicationsFeature(container);
    const HomeWidgetActionPerformers::Entry *entry =
        homeWidgetActionPerformers(container)->find(u"toggle_medication"_s);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->featureId, u"medications"_s);
    EXPECT_TRUE(entry->needsConfirmation);
    ASSERT_NE(entry->performer, nullptr);
    // An id that matches no dose takes the offered performer as far as looking it up, which shows
    // that it was built and runs, without writing anything.
    const HomeWidgetActionResult result = await(entry->performer->perform(payload(u"none"_s), [] { return true; }));
    EXPECT_FALSE(result.performed);
}

} // namespace
} // namespace vevuvi
