// What the cycle tracker hears from the medications feature while no pill medication is kept.
#include "features/medications/data/idle_cycle_medication_sync.h"

#include "core/di/service_locator.h"
#include "features/medications/medications_feature.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// The name and the start day are fixed, since the cases vary just the two fields that the expected
// result is derived from.
CycleContraceptivePillPlan plan(std::optional<QString> medicationId, CyclePillReminderMode mode)
{
    return CycleContraceptivePillPlan({.displayName = u"LD"_s,
                                       .startedOn = DateTime::local(2025, 3, 1),
                                       .reminderMode = mode,
                                       .medicationId = std::move(medicationId)});
}

TEST(IdleCycleMedicationSyncTest, ASyncHandsBackThePlansMedicationAndWhetherItsRemindersAreOff)
{
    struct Case {
        std::optional<QString> medicationId;
        CyclePillReminderMode mode;
        CyclePillMedicationSyncResult expected;
    };
    // The first field of the result is the plan's own id, or an empty string when the plan has
    // none. The second is true only for the mode off: with a notification or an alarm asked for,
    // nothing has been set up, so the answer is false.
    const QList<Case> cases = {
        {u"m1"_s, CyclePillReminderMode::notification, {u"m1"_s, false}},
        {u"m1"_s, CyclePillReminderMode::alarm, {u"m1"_s, false}},
        {std::nullopt, CyclePillReminderMode::off, {u""_s, true}},
    };
    IdleCycleMedicationSync sync;
    for (const Case &c : cases)
        EXPECT_EQ(wait(sync.syncContraceptivePill(plan(c.medicationId, c.mode))), c.expected);
}

// Runs through the rest of the port. Writes complete but leave nothing behind: the dose set to
// taken reads back as no dose, a snooze is refused, and the catalog entry asked for is not among
// the active medications.
TEST(IdleCycleMedicationSyncTest, KeepsNoDoseSnoozeOrMedication)
{
    IdleCycleMedicationSync sync;
    const DateTime day = DateTime::local(2025, 3, 2);
    wait(sync.setContraceptivePillDoseStatus(day, u"m1"_s, CyclePillDoseStatus::taken));
    EXPECT_EQ(wait(sync.loadContraceptivePillDose(day, u"m1"_s)), std::nullopt);
    EXPECT_FALSE(wait(sync.snoozeContraceptivePillDose(day, u"m1"_s, 10)));
    wait(sync.ensureCatalogEntries({u"ibuprofen"_s}, day));
    EXPECT_TRUE(wait(sync.loadActiveMedications()).isEmpty());
    wait(sync.stopContraceptivePill(u"m1"_s));
}

TEST(IdleCycleMedicationSyncTest, TheMedicationsFeatureRegistersThePort_KeepingOneAlreadyThere)
{
    ServiceLocator container;
    registerMedicationsFeature(container);
    ASSERT_TRUE(container.isRegistered<CycleMedicationSyncPort>());
    // The cast shows that the implementation registered by default is the idle one, not merely
    // something that fulfils the port.
    EXPECT_NE(std::dynamic_pointer_cast<IdleCycleMedicationSync>(container.get<CycleMedicationSyncPort>()), nullptr);

    ServiceLocator other;
    // Registered before the feature is. Comparing pointers proves that this very object stays,
    // which another object of the same class would not.
    auto own = std::make_shared<IdleCycleMedicationSync>();
    other.registerSingleton<CycleMedicationSyncPort>(own);
    registerMedicationsFeature(other);
    EXPECT_EQ(other.get<CycleMedicationSyncPort>(), own);
}

} // namespace
} // namespace vevuvi
