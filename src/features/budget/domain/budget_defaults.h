#pragma once

#include "features/budget/domain/budget_records.h"

#include <QList>
#include <QStringList>

namespace vevuvi {

// The records every budget starts with: one cash account and thirteen categories, nine for
// expenses and four for income. Their ids are the same on every device.
class BudgetDefaults {
public:
    BudgetDefaults() = delete;

    static inline const QString mainAccountId = QStringLiteral("budget_account_main");

    static BudgetAccount mainAccount(const DateTime &now);
    // In their fixed order: expenses by sort order, then incomes.
    static QList<BudgetCategory> categories(const DateTime &now);
    static const QStringList &categoryIds();
};

} // namespace vevuvi
