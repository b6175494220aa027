/*
 * Checks the log the factory builds from an occurrence, a status and the current time: both
 * statuses keep the scheduled time and the writing time, but only a taken dose gets a taken time.
 */
#include "features/medications/domain/medication.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(MedicationDoseLogFactoryTest, ALogKeepsTheScheduledTimeAndWhenItWasWritten)
{
    const MedicationDoseOccurrence occurrence{
        .id = u"o1"_s, .medicationId = u"m1"_s, .scheduledAt = DateTime::local(2026, 3, 1, 8)};
    // Ninety minutes after the scheduled 08:00, so a log that mixed up the two times would fail.
    const DateTime now = DateTime::local(2026, 3, 1, 9, 30);

    const MedicationDoseLog taken =
        MedicationDoseLogFactory::forOccurrence(occurrence, MedicationDoseStatus::taken, now);
    EXPECT_EQ(taken.scheduledAt, occurrence.scheduledAt);
    EXPECT_EQ(taken.takenAt, now);
    EXPECT_EQ(taken.loggedAt, now);

    const MedicationDoseLog skipped =
        MedicationDoseLogFactory::forOccurrence(occurrence, MedicationDoseStatus::skipped, now);
    EXPECT_EQ(skipped.scheduledAt, occurrence.scheduledAt);
    EXPECT_FALSE(skipped.takenAt.has_value());
    EXPECT_EQ(skipped.loggedAt, now);
}

} // namespace
} // namespace vevuvi
