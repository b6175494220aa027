#pragma once

#include "core/datetime/day_boundary.h"
#include "core/shared/value.h"
#include "features/books/domain/book.h"
#include "features/budget/domain/budget_records.h"
#include "features/education/domain/education_setup.h"

#include <QList>

#include <optional>

namespace vevuvi {

// What the budget section is made of: this Jalali month's records.
struct HomeWidgetBudgetMonth {
    std::optional<MonthlyBudget> budget;
    QList<BudgetTransaction> transactions;
    // The unarchived categories.
    QList<BudgetCategory> categories;
    QList<CategoryBudgetLimit> limits;
};

// The month's spending against its budget, today's expenses and the three categories spent
// most on. Transfers count in neither total. Without "dataReady".
ValueMap homeWidgetBudgetSection(const HomeWidgetBudgetMonth &month, const DayBoundary &today);

// The books being read or paused, and the one read most recently. Without "dataReady".
ValueMap homeWidgetBooksSection(const QList<Book> &books);

// The study setup: today's study minutes and the agenda of the next 14 days, earliest first.
// Without "dataReady".
ValueMap homeWidgetEducationSection(const EducationSetup &setup, const DateTime &now, const DayBoundary &today);

} // namespace vevuvi
