#pragma once

#include "features/budget/domain/budget_records.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class BudgetAnimatedValues;
class BudgetBloc;
class ClockService;
struct BudgetOverview;

// What the budget home opens; each completes when the page it opened is closed.
struct BudgetPageActions {
    std::function<QCoro::Task<void>(BudgetTransactionType)> createTransaction;
    std::function<QCoro::Task<void>(BudgetTransaction)> editTransaction;
    std::function<QCoro::Task<void>()> openTransactions;
    std::function<QCoro::Task<void>()> openAccounts;
    std::function<QCoro::Task<void>()> openCategories;
    std::function<QCoro::Task<void>(DateTime)> openCategoryBudgets;
    std::function<QCoro::Task<void>()> openCommitments;
    std::function<QCoro::Task<void>(DateTime)> openReports;
    std::function<QCoro::Task<void>()> openFinancialGoals;
};

// What the month's budget sheet closes with.
struct MonthlyBudgetSheetResult {
    std::optional<qint64> amount;
    bool remove = false;
};

// The sheet that sets or removes the month's overall budget; it stays open on an amount that
// is not a whole amount of at least 1.
class MonthlyBudgetSheet : public QWidget {
    Q_OBJECT

public:
    MonthlyBudgetSheet(std::optional<qint64> amount, DateTime month, bool hasBudget,
                       std::function<void(MonthlyBudgetSheetResult)> close, QWidget *parent = nullptr);

    // Reads the field: closes with the amount or shows the error.
    void submit();
    void setText(const QString &text);
    std::optional<QString> errorText() const;
    bool offersRemove() const noexcept { return _remove != nullptr; }
    void remove();

private:
    std::function<void(MonthlyBudgetSheetResult)> _close;
    class AppTextField *_field;
    QWidget *_remove = nullptr;
};

// The budget's home: one Jalali month with its hero, pulse, today's spending, the planning
// and insight hubs, the coming payments, the categories and the latest transactions. Every
// page it opens comes back to the month that was shown, reloaded.
class BudgetPage final : public QWidget {
    Q_OBJECT

public:
    enum class Body { loading, failure, content };

    BudgetPage(std::shared_ptr<BudgetBloc> bloc, BudgetPageActions actions, std::shared_ptr<ClockService> clock,
               QWidget *parent = nullptr);
    ~BudgetPage() override;

    Body body() const;
    const std::shared_ptr<BudgetBloc> &bloc() const noexcept { return _bloc; }
    // The content's top widget (null before the first overview).
    QWidget *content() const noexcept { return _content; }
    bool isWideLayout() const noexcept { return _wide; }
    // The spent share the hero's ring glides to (one value once content was shown).
    const BudgetAnimatedValues *ringShare() const noexcept { return _ringShare; }

    void previousMonth();
    void nextMonth();
    QCoro::Task<void> showBudgetAmountSheet();
    QCoro::Task<void> openTransaction(BudgetTransactionType type);
    QCoro::Task<void> editTransaction(BudgetTransaction transaction);
    QCoro::Task<void> openChild(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> openMonthChild(std::function<QCoro::Task<void>(DateTime)> action);
    QCoro::Task<void> openReports();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void buildContent(const BudgetOverview &overview, bool busy);
    // The thin bar over the content while the month loads or a change is saved.
    void showBusy(bool busy);
    struct ContentScope;
    void addHeroSection(const ContentScope &scope, QVBoxLayout *first);
    void addPulseSection(const ContentScope &scope, QVBoxLayout *first);
    void addTodaySection(const ContentScope &scope, QVBoxLayout *first);
    void addPlanningHub(const ContentScope &scope, QVBoxLayout *first);
    void addInsightsHub(const ContentScope &scope, QVBoxLayout *first);
    void addComingPayments(const ContentScope &scope, QVBoxLayout *first);
    void addCategoriesSection(const ContentScope &scope, QVBoxLayout *first);
    QWidget *recentTransactionsCard(const ContentScope &scope);
    QWidget *buildFailure(const std::optional<QString> &message);

    std::shared_ptr<BudgetBloc> _bloc;
    BudgetPageActions _actions;
    std::shared_ptr<ClockService> _clock;
    BudgetAnimatedValues *_ringShare;
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_failure;
    QVBoxLayout *_failureLayout;
    QScrollArea *_scroll;
    QWidget *_contentHolder;
    QVBoxLayout *_contentLayout;
    QWidget *_content = nullptr;
    // What the content shows: a state with the same overview changes only the busy bar.
    std::unique_ptr<BudgetOverview> _shown;
    QVBoxLayout *_busySlot = nullptr;
    bool _busyShown = false;
    bool _wide = false;
    bool _narrow = false;
    bool _sheetOpen = false;
    class StateMessagesHolder;
    std::unique_ptr<StateMessagesHolder> _messages;
};

} // namespace vevuvi
