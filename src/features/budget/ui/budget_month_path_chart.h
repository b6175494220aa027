#pragma once

#include "features/budget/domain/budget_report_calculator.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace vevuvi {

class AppText;

// What the month path draws: spending up to today and the budget's even pace.
struct BudgetMonthPath {
    // Cumulative expense of each elapsed day.
    QList<double> actual;
    // The even pace of every day; empty without a budget.
    QList<double> planned;
    // The largest value of both, at least 1.
    double top = 1;
    int days = 0;

    bool operator==(const BudgetMonthPath &) const = default;
};

// The month's cumulative spending day by day against the budget's pace, on a glass card. The
// figure runs from day 1 on the left to the month's last day on the right in either direction.
class BudgetMonthPathChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int chartHeight = 205;

    explicit BudgetMonthPathChart(const BudgetReport &report, QWidget *parent = nullptr);

    static BudgetMonthPath pathFor(const BudgetReport &report);
    // "۱", half the days (at least 1) and the last day, in Persian digits.
    static QStringList axisLabels(int days);

    const BudgetMonthPath &path() const noexcept { return _path; }
    AppText *subtitleText() const noexcept { return _subtitle; }
    // The legend's entries.
    QStringList legend() const { return _legend; }

private:
    BudgetMonthPath _path;
    AppText *_subtitle;
    QStringList _legend;
};

} // namespace vevuvi
