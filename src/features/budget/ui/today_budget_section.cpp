#include "features/budget/ui/today_budget_section.h"

#include "core/shell_contracts/today_sections.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/domain/get_budget_overview.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QWidget *createTodayBudgetSection(const TodayBudgetSectionInputs &, QWidget *)
{
    // The section shows no card: the page leaves it out.
    return nullptr;
}

void addBudgetTodaySection(TodaySections &sections)
{
    sections.add({.featureId = u"budget"_s,
                  .order = 60,
                  .id = u"today:budget"_s,
                  .build = [](const TodayContext &today) -> QWidget * {
                      TodayBudgetSectionInputs budget;
                      budget.budgetRepository = today.get<BudgetRepository>();
                      budget.getBudgetOverview = today.get<GetBudgetOverview>();
                      if (!budget.budgetRepository || !budget.getBudgetOverview)
                          return nullptr;
                      budget.onOpenBudget = today.opens(u"/life/budget"_s);
                      budget.onOpenBudgetCommitments = today.opens(u"/life/budget/commitments"_s);
                      return createTodayBudgetSection(budget);
                  }});
}

} // namespace vevuvi
