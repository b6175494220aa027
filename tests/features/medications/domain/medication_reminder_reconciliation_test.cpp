#include "features/medications/domain/medication_reminder_reconciliation.h"

#include "core/shared/shared_future.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"
#include "support/fake_clock.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The fakes return copies: QCoro moves from what `co_return` names.
class FakeMedications final : public MedicationRepository {
public:
    QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived) override
    {
        plansAsked.append(includeArchived);
        co_await gate;
        if (fail)
            throw std::runtime_error("medications unreadable");
        QList<MedicationPlan> copy = plans;
        co_return copy;
    }
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override
    {
        QList<MedicationReminderSettings> copy = settings;
        co_return copy;
    }
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from, std::optional<DateTime> to) override
    {
        logsFrom = from;
        logsTo = to;
        QList<MedicationDoseLog> copy = logs;
        co_return copy;
    }
    QCoro::Task<void> saveDoseLog(MedicationDoseLog) override { co_return; }
    QCoro::Task<void> deleteDoseLog(QString) override { co_return; }

    SharedFuture<void> gate = [] {
        SharedFuture<void> open;
        open.complete();
        return open;
    }();
    bool fail = false;
    QList<bool> plansAsked;
    QList<MedicationPlan> plans;
    QList<MedicationReminderSettings> settings;
    QList<MedicationDoseLog> logs;
    std::optional<DateTime> logsFrom;
    std::optional<DateTime> logsTo;
};

class RecordingMedicationReminders final : public MedicationReminderCoordinator {
public:
    QCoro::Task<void> sync(QList<MedicationDoseLog> doseLogs, DateTime now, QList<MedicationPlan> plans,
                           QHash<QString, MedicationReminderSettings> byMedication) override
    {
        ++syncs;
        lastLogs = doseLogs;
        lastNow = now;
        lastPlans = plans;
        lastSettings = byMedication;
        co_return;
    }
    QCoro::Task<void> cancelOccurrence(QString, bool) override { co_return; }

    int syncs = 0;
    QList<MedicationDoseLog> lastLogs;
    std::optional<DateTime> lastNow;
    QList<MedicationPlan> lastPlans;
    QHash<QString, MedicationReminderSettings> lastSettings;
};

TEST(MedicationReminderReconciliationTest, EveryPlanTheLastDaysLogsAndTheSettingsByMedication)
{
    auto medications = std::make_shared<FakeMedications>();
    auto medicationReminders = std::make_shared<RecordingMedicationReminders>();
    auto clock = std::make_shared<testing::FakeClockService>();
    medications->plans = {{.medicationId = u"m1"_s}, {.medicationId = u"m2"_s, .archived = true}};
    medications->settings = {{.medicationId = u"m1"_s, .enabled = true},
                             {.medicationId = u"m2"_s, .enabled = true},
                             {.medicationId = u"m1"_s, .enabled = false}};
    medications->logs = {{.id = u"o1"_s, .occurrenceId = u"o1"_s}};
    const DateTime now = clock->now();
    testing::waitFor(reconcileMedicationReminders(medications, medicationReminders, clock));

    EXPECT_EQ(medications->plansAsked, QList<bool>{true}) << "plans no longer active are reconciled too";
    ASSERT_TRUE(medications->logsFrom.has_value());
    EXPECT_EQ(*medications->logsFrom, now - 86400s);
    EXPECT_FALSE(medications->logsTo.has_value());
    ASSERT_EQ(medicationReminders->syncs, 1);
    EXPECT_EQ(medicationReminders->lastPlans, medications->plans);
    EXPECT_EQ(medicationReminders->lastLogs, medications->logs);
    EXPECT_EQ(*medicationReminders->lastNow, now);
    ASSERT_EQ(medicationReminders->lastSettings.size(), 2);
    EXPECT_FALSE(medicationReminders->lastSettings.value(u"m1"_s).enabled) << "a later entry replaces an earlier one";
}

} // namespace
} // namespace vevuvi
