#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_pill_bleeding_forecast.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"
#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"

#include <functional>
#include <optional>

namespace vevuvi {

class AppCard;

// What the pill card shows for a day; none before the start, after the end or once stopped.
struct CyclePillCardView {
    QString title;
    QString subtitle;
    // Empty when there is none.
    QString bleedingLine;
    QString nextPackLine;
    bool doseBlock = false;
    CyclePillDoseStatus status = CyclePillDoseStatus::pending;
    // Taken and not taken.
    bool doseButtons = false;
    bool snoozeButton = false;
};

std::optional<CyclePillCardView> cyclePillCardView(const CycleContraceptivePillPlan &plan, const DateTime &selectedDate,
                                                   const DateTime &today, DateCalendarSystem calendar,
                                                   const std::optional<CyclePillDoseSnapshot> &dose,
                                                   const CyclePillBleedingForecast &forecast, bool busy);

struct CyclePillCardCallbacks {
    std::function<void()> taken;
    std::function<void()> skipped;
    std::function<void()> snooze;
    std::function<void()> editPlan;
};
AppCard *makeCyclePillTodayCard(const std::optional<CyclePillCardView> &view, bool busy,
                                CyclePillCardCallbacks callbacks);

} // namespace vevuvi
