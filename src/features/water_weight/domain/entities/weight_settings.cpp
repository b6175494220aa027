/*
 * Builds changed weight settings from a full copy, where the clear flags win over values given
 * beside them.
 */
#include "features/water_weight/domain/entities/weight_settings.h"

namespace vevuvi {

WeightSettings WeightSettings::copyWith(const Changes &c) const
{
    WeightSettings copy = *this;
    copy.goalMode = c.goalMode.value_or(goalMode);
    copy.unit = c.unit.value_or(unit);
    if (c.clearTargetRange) {
        copy.targetMinKg.reset();
        copy.targetMaxKg.reset();
    } else {
        // Each bound changes alone: 70 to 75 with only targetMinKg 72 becomes 72 to 75. Removing
        // one takes clearTargetRange, which drops both.
        if (c.targetMinKg)
            copy.targetMinKg = c.targetMinKg;
        if (c.targetMaxKg)
            copy.targetMaxKg = c.targetMaxKg;
    }
    if (c.clearHeight)
        copy.heightCm.reset();
    else if (c.heightCm)
        copy.heightCm = c.heightCm;
    copy.remindersEnabled = c.remindersEnabled.value_or(remindersEnabled);
    copy.reminderEveryDays = c.reminderEveryDays.value_or(reminderEveryDays);
    return copy;
}

} // namespace vevuvi
