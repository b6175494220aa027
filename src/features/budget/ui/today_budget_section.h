#pragma once

#include "core/shared/watch_handle.h"
#include "features/budget/ui/today_budget_card.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class TodaySections;
class BudgetRepository;
class GetBudgetOverview;
class ClockService;

// Where Today's budget card reads from: a watch of every budget change and a load of the card's
// content for the current month.
struct TodayBudgetSource {
    std::function<WatchHandle(std::function<void()> onChange)> watch;
    std::function<QCoro::Task<TodayBudgetCard::Content>()> load;
};

struct TodayBudgetSectionInputs {
    // Only its change stream is used: every change of a budget record reloads the card.
    std::shared_ptr<BudgetRepository> budgetRepository;
    std::shared_ptr<GetBudgetOverview> getBudgetOverview;
    std::function<void()> onOpenBudget;
    std::function<void()> onOpenBudgetCommitments;
    // Today's date; null: the system clock.
    std::shared_ptr<ClockService> clock;
};

// Today's card of the current month's budget: today's expense, how much of the budget is used
// and what deserves attention now. It loads the month's overview itself and loads it again
// once for each burst of budget changes; only the latest load is shown, and a failed load keeps
// what was shown (the setup card before any success).
class TodayBudgetSection : public QWidget {
    Q_OBJECT

public:
    enum class Shown { loading, setup, card };

    TodayBudgetSection(TodayBudgetSource source, std::function<void()> onOpenBudget,
                       std::function<void()> onOpenCommitments, QWidget *parent = nullptr);
    ~TodayBudgetSection() override;

    // Drops the watch and the loads of the source before and binds to this one.
    void setSource(TodayBudgetSource source);

    Shown shown() const noexcept;
    // The number of overview loads started so far.
    int loadCount() const noexcept;
    // The card on show, null while loading or setting up.
    QWidget *card() const noexcept;

private:
    void bind();
    void scheduleLoad();
    void load();
    void display(QWidget *content, Shown shown);
    void finished(int number, std::optional<TodayBudgetCard::Content> content);

    struct Private;
    std::unique_ptr<Private> d;
};

// The section made for the dashboard's inputs; null without the repository or the use case.
QWidget *createTodayBudgetSection(const TodayBudgetSectionInputs &inputs, QWidget *parent = nullptr);

// Adds the month's budget to Today's summaries, shown while the budget shows in today and the
// container has its records and overview.
void addBudgetTodaySection(TodaySections &sections);

} // namespace vevuvi
