#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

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

} // namespace vevuvi
