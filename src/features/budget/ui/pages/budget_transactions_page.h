#pragma once

#include "features/budget/domain/budget_records.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace vevuvi {

class AppSelectionChip;
class BudgetBloc;
class LazyRowColumn;

struct BudgetTransactionsPageActions {
    // Each completes when the editor it opened is closed.
    std::function<QCoro::Task<void>(BudgetTransaction)> openTransaction;
    std::function<QCoro::Task<void>()> addExpense;
    // Asks whether to delete; the deletion question when not given.
    std::function<QCoro::Task<bool>(QWidget *context, BudgetTransaction)> confirmDelete;
};

// Every transaction of one Jalali month, latest first, with a type filter; a tile opens the
// editor and a swipe against the reading direction asks to delete it. Only the rows in view
// are built.
class BudgetTransactionsPage final : public QWidget {
    Q_OBJECT

public:
    BudgetTransactionsPage(std::shared_ptr<BudgetBloc> bloc, BudgetTransactionsPageActions actions,
                           QWidget *parent = nullptr);
    ~BudgetTransactionsPage() override;

    std::optional<BudgetTransactionType> typeFilter() const noexcept { return _filter; }
    // A type, or all without one.
    void chooseFilter(std::optional<BudgetTransactionType> type);
    // What the list holds now, in its order.
    const QList<BudgetTransaction> &shown() const noexcept { return _shown; }
    bool showsLoading() const;
    bool showsEmptyCard() const;
    LazyRowColumn *rows() const noexcept { return _rows; }

    void previousMonth();
    void nextMonth();
    QCoro::Task<void> openTransaction(BudgetTransaction transaction);
    QCoro::Task<void> addExpense();
    // What a swipe on the transaction's tile runs.
    QCoro::Task<void> requestDelete(BudgetTransaction transaction);

private:
    void render();
    QWidget *makeRow(int row, QWidget *parent);

    std::shared_ptr<BudgetBloc> _bloc;
    BudgetTransactionsPageActions _actions;
    std::optional<BudgetTransactionType> _filter;
    QList<BudgetTransaction> _shown;
    QList<BudgetCategory> _categories;
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_list;
    class MonthHeader;
    QWidget *_monthHolder;
    QList<AppSelectionChip *> _chips;
    QWidget *_rowsCard;
    LazyRowColumn *_rows;
    QWidget *_empty;
    class Messages;
    std::unique_ptr<Messages> _messages;
};

} // namespace vevuvi
