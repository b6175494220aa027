#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class BudgetAccountType { cash, bank, card, savings, other };
enum class BudgetCategoryKind { expense, income };
enum class BudgetTransactionType { expense, income, transfer };
enum class BudgetCommitmentRecurrence { none, weekly, monthly, yearly };

constexpr auto enumNameTable(BudgetAccountType)
{
    return enumNames(u"cash", u"bank", u"card", u"savings", u"other");
}
constexpr auto enumNameTable(BudgetCategoryKind)
{
    return enumNames(u"expense", u"income");
}
constexpr auto enumNameTable(BudgetTransactionType)
{
    return enumNames(u"expense", u"income", u"transfer");
}
constexpr auto enumNameTable(BudgetCommitmentRecurrence)
{
    return enumNames(u"none", u"weekly", u"monthly", u"yearly");
}

// Stored names, trimmed and lower-cased; an unknown or missing name gives the fallback.
BudgetAccountType budgetAccountTypeFromStorage(const std::optional<QString> &name);
BudgetCategoryKind budgetCategoryKindFromStorage(const std::optional<QString> &name);
BudgetTransactionType budgetTransactionTypeFromStorage(const std::optional<QString> &name);

// The currency used wherever a code is missing or blank.
inline const QString defaultBudgetCurrency = QStringLiteral("IRT");

// A place where money is kept. Money is in whole units of the currency.
struct BudgetAccount {
    QString id;
    QString name;
    BudgetAccountType type = BudgetAccountType::other;
    qint64 openingBalance = 0;
    QString currencyCode = defaultBudgetCurrency;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
    // The main account: never deleted or archived.
    bool isDefault = false;
    bool includeInSpendable = true;
    // Takes no new transactions or scheduled payments.
    bool isArchived = false;

    bool operator==(const BudgetAccount &) const = default;
};

struct BudgetCategory {
    QString id;
    QString name;
    BudgetCategoryKind kind = BudgetCategoryKind::expense;
    int sortOrder = 0;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
    // A default category: never deleted, its kind fixed.
    bool isSystem = false;
    bool isArchived = false;

    bool operator==(const BudgetCategory &) const = default;
};

// One movement of money; the amount is always positive, the type gives the direction.
struct BudgetTransaction {
    QString id;
    BudgetTransactionType type = BudgetTransactionType::expense;
    QString title;
    qint64 amount = 0;
    // Pays (expense, transfer) or receives (income).
    QString accountId;
    // Only a transfer has one.
    std::optional<QString> toAccountId;
    // None for a transfer.
    std::optional<QString> categoryId;
    DateTime occurredAt;
    QString note;
    QString currencyCode = defaultBudgetCurrency;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;

    // The fields an edit may change; a field left out keeps its value.
    struct Changes {
        std::optional<BudgetTransactionType> type;
        std::optional<QString> title;
        std::optional<qint64> amount;
        std::optional<QString> accountId;
        std::optional<DateTime> occurredAt;
        std::optional<QString> note;
        std::optional<QString> categoryId;
        std::optional<QString> toAccountId;
        bool clearCategory = false;
        bool clearToAccount = false;
    };
    // id, currency and the times are always kept.
    BudgetTransaction copyWith(const Changes &changes) const;

    bool operator==(const BudgetTransaction &) const = default;
};

// The spending budget of one Jalali month, keyed by its month key. The static operations are
// the Jalali month arithmetic of the whole budget: a month is local midnight of its day 1.
struct MonthlyBudget {
    QString id;
    DateTime month;
    qint64 amount = 0;
    QString currencyCode = defaultBudgetCurrency;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;

    bool operator==(const MonthlyBudget &) const = default;

    // Day 1 of the date's Jalali month.
    static DateTime normalizeMonth(const DateTime &date);
    // "p-1403-07".
    static QString keyFor(const DateTime &date);
    static DateTime previousMonth(const DateTime &date);
    static DateTime nextMonth(const DateTime &date);
    static DateTime addMonths(const DateTime &date, int count);
    static int dayOfMonth(const DateTime &date);
    static int daysInMonth(const DateTime &date);
    static bool isSameMonth(const DateTime &a, const DateTime &b);
};

// The spending limit of one expense category in one Jalali month.
struct CategoryBudgetLimit {
    QString id;
    DateTime month;
    QString categoryId;
    qint64 amount = 0;
    QString currencyCode = defaultBudgetCurrency;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;

    bool operator==(const CategoryBudgetLimit &) const = default;

    // The month key, "::" and the category id: the key limits were once stored under.
    static QString storageKey(const DateTime &month, const QString &categoryId);
};

// A scheduled payment: a bill or instalment due on a date, once or repeatedly.
struct BudgetCommitment {
    QString id;
    QString title;
    qint64 amount = 0;
    QString currencyCode = defaultBudgetCurrency;
    QString accountId;
    QString categoryId;
    // Local midnight of the next due day.
    DateTime nextDueDate;
    BudgetCommitmentRecurrence recurrence = BudgetCommitmentRecurrence::none;
    QString note;
    // Neither counted nor reminded when off; a one-time payment turns off when paid.
    bool isActive = true;
    bool reminderEnabled = false;
    // 0..30.
    int reminderDaysBefore = 1;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<DateTime> lastPaidAt;

    bool operator==(const BudgetCommitment &) const = default;

    bool isRecurring() const { return recurrence != BudgetCommitmentRecurrence::none; }
    // Local midnight one period after the date's calendar day: +7 days, or the same day of
    // the next Jalali month or year clamped to its length; the day itself for a one-time one.
    DateTime nextOccurrenceAfter(const DateTime &date) const;
    // The due dates before the window's end, from nextDueDate on (overdue ones included),
    // oldest first, at most 240; none for an inactive payment or an empty window.
    QList<DateTime> occurrencesForWindow(const DateTime &start, const DateTime &end) const;
    // After one payment at `paidAt`: a recurring payment moves one period on, a one-time one
    // turns inactive; an inactive payment is returned unchanged.
    BudgetCommitment markPaid(const DateTime &paidAt) const;
    // The paid and changed times replaced, and the flag and due date when given; the due date
    // is always reduced to its calendar day.
    BudgetCommitment copyWith(std::optional<DateTime> newLastPaidAt, std::optional<DateTime> newUpdatedAt,
                              std::optional<bool> newIsActive = std::nullopt,
                              std::optional<DateTime> newNextDueDate = std::nullopt) const;
};

inline const QString defaultFinancialGoalIcon = QStringLiteral("savings");

struct FinancialGoal {
    QString id;
    QString title;
    qint64 targetAmount = 0;
    qint64 currentAmount = 0;
    QString currencyCode = defaultBudgetCurrency;
    std::optional<DateTime> targetDate;
    QString note;
    QString iconKey = defaultFinancialGoalIcon;
    bool isArchived = false;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;

    bool operator==(const FinancialGoal &) const = default;

    // current / target clamped to 0..1; 0 for a target below 1.
    double progressRatio() const;
    bool isReached() const { return targetAmount >= 1 && currentAmount >= targetAmount; }
    FinancialGoal copyWith(qint64 newCurrentAmount, DateTime newUpdatedAt) const;
};

} // namespace vevuvi
