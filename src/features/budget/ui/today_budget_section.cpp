#include "features/budget/ui/today_budget_section.h"

namespace vevuvi {

QWidget *createTodayBudgetSection(const TodayBudgetSectionInputs &, QWidget *)
{
    // No budget screens yet, so no card.
    return nullptr;
}

} // namespace vevuvi
