#pragma once

#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_records.h"
#include "features/budget/domain/get_budget_overview.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// What the budget pages derive from a month's overview, without any widget.
namespace budget_pages {

enum class PulseMood { neutral, calm, attention };

struct FinancialPulse {
    QString title;
    QString message;
    PulseMood mood = PulseMood::neutral;

    bool operator==(const FinancialPulse &) const = default;
};

// How the month's spending stands against its budget and the days gone.
FinancialPulse pulseFor(const BudgetSummary &summary, const DateTime &now);

struct CategoryStat {
    BudgetCategory category;
    qint64 spent = 0;
    double share = 0;
    qint64 limit = 0;
};

// Active expense categories by their order with the month's spending, share of all spending
// and limit.
QList<CategoryStat> expenseCategoryStats(const BudgetOverview &overview);
// Those with spending or a limit; the first five when none has.
QList<CategoryStat> shownCategoryStats(const QList<CategoryStat> &stats);

struct DueText {
    QString text;
    bool overdue = false;

    bool operator==(const DueText &) const = default;
};

// "امروز", "فردا", "۱۰ روز دیگر" or "۱ روز عقب‌افتاده", by calendar days.
DueText dueTextFor(const DateTime &due, const DateTime &now);
// The first three active payments in the overview's order.
QList<BudgetCommitment> upcomingCommitments(const QList<BudgetCommitment> &commitments);

// Latest first; equal times keep their order.
QList<BudgetTransaction> latestFirst(QList<BudgetTransaction> transactions);
// Of one type (all without one), latest first.
QList<BudgetTransaction> filteredTransactions(const QList<BudgetTransaction> &transactions,
                                              std::optional<BudgetTransactionType> type);
// The first eight in a wide layout, else six, latest first.
QList<BudgetTransaction> recentTransactions(const QList<BudgetTransaction> &transactions, bool wide);

// The month's budget as typed: none unless a whole amount of at least 1.
std::optional<qint64> parseMonthlyBudgetAmount(const QString &text);
// A transaction's amount as typed: none unless a whole amount above 0.
std::optional<qint64> parseTransactionAmount(const QString &text);
// The message that refuses a typed whole amount beyond the bound a person may type; none for
// any other text, which the editor's own checks judge.
std::optional<QString> typedAmountRefusal(const QString &text);

// The title of a transaction saved without one.
QString generatedTitle(BudgetTransactionType type, const std::optional<QString> &categoryId,
                       const QList<BudgetCategory> &categories);
// The categories of the type's kind that are not archived (an archived one only when chosen),
// by their order.
QList<BudgetCategory> availableCategories(const QList<BudgetCategory> &categories, BudgetTransactionType type,
                                          const std::optional<QString> &chosenId);
// The accounts not archived, and an archived one when it is one of the chosen.
QList<BudgetAccount> selectableAccounts(const QList<BudgetAccount> &accounts, const std::optional<QString> &accountId,
                                        const std::optional<QString> &targetId);

QString typeLabel(BudgetTransactionType type);

} // namespace budget_pages
} // namespace vevuvi
