#pragma once

#include "features/budget/presentation/today_budget_message.h"

#include <QWidget>

#include <functional>

namespace vevuvi {

class AppCard;
class AppText;
class BudgetAnimatedProgress;

// The compact card of Today's budget: the wallet heading, today's expense, the month's bar when
// it has a budget and the line on what deserves attention. The whole card opens the budget; a
// line about a payment opens the scheduled payments.
class TodayBudgetCard : public QWidget {
    Q_OBJECT

public:
    struct Content {
        qint64 todayExpense = 0;
        QString currencyCode;
        qint64 budgetAmount = 0;
        qint64 spentAmount = 0;
        TodayBudgetMessage message;
    };

    TodayBudgetCard(Content content, std::function<void()> onOpenBudget, std::function<void()> onOpenCommitments,
                    QWidget *parent = nullptr);

    static Content contentFor(const BudgetSummary &summary, const QList<BudgetTransaction> &monthTransactions,
                              const QList<BudgetCommitment> &commitments, const DateTime &now);

    const Content &content() const noexcept { return _content; }
    AppCard *card() const noexcept { return _card; }
    AppText *expenseText() const noexcept { return _expense; }
    AppText *messageText() const noexcept { return _message; }
    // Null without a budget.
    BudgetAnimatedProgress *progress() const noexcept { return _progress; }
    // Runs what tapping the message line runs.
    void tapMessage();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColors();

    Content _content;
    std::function<void()> _onOpenBudget;
    std::function<void()> _onOpenCommitments;
    AppCard *_card;
    QWidget *_badge;
    AppText *_expense;
    AppText *_message;
    BudgetAnimatedProgress *_progress = nullptr;
};

// The card while the first load runs.
QWidget *createTodayBudgetLoadingCard(QWidget *parent = nullptr);
// The card when no overview could be loaded: it invites opening the budget.
QWidget *createTodayBudgetSetupCard(std::function<void()> onOpenBudget, QWidget *parent = nullptr);

} // namespace vevuvi
