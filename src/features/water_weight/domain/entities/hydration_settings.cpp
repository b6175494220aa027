/*
 * Builds changed hydration settings without touching the originals: a field absent from the
 * changes keeps its present value.
 */
#include "features/water_weight/domain/entities/hydration_settings.h"

namespace vevuvi {

HydrationSettings HydrationSettings::copyWith(const Changes &c) const
{
    // Starts from the defaults, not from this object, so a newly added field must also be copied
    // below or it falls back to its default.
    HydrationSettings copy;
    copy.dailyGoalMl = c.dailyGoalMl.value_or(dailyGoalMl);
    const QList<double> &amounts = c.quickAddAmountsMl ? *c.quickAddAmountsMl : quickAddAmountsMl;
    copy.quickAddAmountsMl = QList<double>(amounts.cbegin(), amounts.cend());
    copy.remindersEnabled = c.remindersEnabled.value_or(remindersEnabled);
    copy.reminderStartHour = c.reminderStartHour.value_or(reminderStartHour);
    copy.reminderEndHour = c.reminderEndHour.value_or(reminderEndHour);
    copy.minimumReminderGapMinutes = c.minimumReminderGapMinutes.value_or(minimumReminderGapMinutes);
    return copy;
}

} // namespace vevuvi
