/*
 * Checks one user's fitness settings and makes changed copies that pass the same checks. A copy
 * takes the current settings, stamps the given time even when the patch is empty, overlays the
 * patch and is checked last, so a failing change throws and leaves the original untouched.
 */
#include "features/fitness/domain/entities/fitness_settings.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/fitness_range_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

FitnessSettings FitnessSettings::validated() const
{
    if (userId.trimmed().isEmpty())
        throw ArgumentError(QString(), u"userId"_s);
    if (defaultRestSeconds < 0)
        throwFitnessRangeError(defaultRestSeconds, u"defaultRestSeconds"_s, 0, std::nullopt);
    // No goal is an empty optional, not 0, which is rejected here; the rest time above may be 0.
    if (personalStepGoal && *personalStepGoal < 1)
        throwFitnessRangeError(*personalStepGoal, u"personalStepGoal"_s, 1, std::nullopt);
    // 1440 minutes are 24 hours, and both ends pass. The range holds even while the reminder is
    // switched off.
    if (routineReminderMinutesBefore < 0 || routineReminderMinutesBefore > 1440)
        throwFitnessRangeError(routineReminderMinutesBefore, u"routineReminderMinutesBefore"_s, 0, 1440);
    return *this;
}

FitnessSettings FitnessSettings::copyWith(DateTime newUpdatedAt, const FitnessSettingsPatch &patch) const
{
    FitnessSettings next = *this;
    next.updatedAt = newUpdatedAt;
    if (patch.showRpe)
        next.showRpe = *patch.showRpe;
    if (patch.showRir)
        next.showRir = *patch.showRir;
    if (patch.showAdvancedSetTypes)
        next.showAdvancedSetTypes = *patch.showAdvancedSetTypes;
    if (patch.personalStepGoal)
        next.personalStepGoal = patch.personalStepGoal;
    // Runs after the assignment above, so a patch with both a goal and the clear flag ends with no
    // goal.
    if (patch.clearPersonalStepGoal)
        next.personalStepGoal = std::nullopt;
    if (patch.showStepCountNotification)
        next.showStepCountNotification = *patch.showStepCountNotification;
    if (patch.routineReminderEnabled)
        next.routineReminderEnabled = *patch.routineReminderEnabled;
    if (patch.routineReminderMinutesBefore)
        next.routineReminderMinutesBefore = *patch.routineReminderMinutesBefore;
    if (patch.hideNotificationContent)
        next.hideNotificationContent = *patch.hideNotificationContent;
    return next.validated();
}

} // namespace vevuvi
