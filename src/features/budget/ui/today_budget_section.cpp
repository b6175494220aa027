#include "features/budget/ui/today_budget_section.h"

namespace vevuvi {

QWidget *createTodayBudgetSection(const TodayBudgetSectionInputs &, QWidget *)
{
    // The section shows no card: the page leaves it out.
    return nullptr;
}

} // namespace vevuvi
