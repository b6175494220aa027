#pragma once

#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/pages/budget_page_parts.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

enum class ReportInsightKind { good, attention, neutral };

struct ReportInsight {
    ReportInsightKind kind = ReportInsightKind::neutral;
    QString icon;
    QString title;
    QString message;
};

// The one sentence that judges the month against its budget.
ReportInsight budgetReportInsight(const BudgetReport &report);
// The month's spending against the previous month's.
QString budgetComparisonText(const BudgetReport &report);

class BudgetAnimatedValues;

// The spending of each week of the month as bars, the first week at the left. The bars glide to
// their heights on `shown`, which a page keeps across rebuilds; without one the bars keep
// their own.
class BudgetWeeklyBars final : public QWidget {
    Q_OBJECT

public:
    explicit BudgetWeeklyBars(QList<qint64> weeks, BudgetAnimatedValues *shown = nullptr, QWidget *parent = nullptr);

    // Each bar's height as a share of the area: 3 % to 100 %.
    QList<double> heights() const;
    // The heights drawn now, on their way to heights().
    QList<double> shownHeights() const;
    // The bar rectangles drawn now, in widget coordinates.
    QList<QRectF> barRects() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<qint64> _weeks;
    BudgetAnimatedValues *_shown;
};

// The monthly money report, month by month.
class BudgetReportsPage final : public QWidget {
    Q_OBJECT

public:
    BudgetReportsPage(std::shared_ptr<BudgetReportBloc> machine, std::optional<DateTime> month,
                      QWidget *parent = nullptr);

    budget_ui::BudgetPageFrame *frame() const noexcept { return _frame; }
    void changeMonth(int delta);
    bool isWide() const noexcept { return _wide; }
    // The weekly bars' heights, kept across renders so a new month's bars glide.
    const BudgetAnimatedValues *weeklyHeights() const noexcept { return _weeklyHeights; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    std::shared_ptr<BudgetReportBloc> _machine;
    budget_ui::BudgetPageFrame *_frame;
    BudgetAnimatedValues *_weeklyHeights;
    bool _wide = false;
    std::optional<BudgetReport> _shown;
};

} // namespace vevuvi
