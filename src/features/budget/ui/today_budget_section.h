#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class TodaySections;
class BudgetRepository;
class GetBudgetOverview;

struct TodayBudgetSectionInputs {
    std::shared_ptr<BudgetRepository> budgetRepository;
    std::shared_ptr<GetBudgetOverview> getBudgetOverview;
    std::function<void()> onOpenBudget;
    std::function<void()> onOpenBudgetCommitments;
};

// The today card of the month's budget; null when there is none to show, so the page leaves
// the card out.
QWidget *createTodayBudgetSection(const TodayBudgetSectionInputs &inputs, QWidget *parent = nullptr);

// Adds the month's budget to Today's summaries, shown while the budget shows in today and the
// container has its records and overview.
void addBudgetTodaySection(TodaySections &sections);

} // namespace vevuvi
