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

// The spending of each week of the month as bars, the first week at the left.
class BudgetWeeklyBars final : public QWidget {
    Q_OBJECT

public:
    explicit BudgetWeeklyBars(QList<qint64> weeks, QWidget *parent = nullptr);

    // Each bar's height as a share of the area: 3 % to 100 %.
    QList<double> heights() const;
    // The bar rectangles in widget coordinates.
    QList<QRectF> barRects() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<qint64> _weeks;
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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    std::shared_ptr<BudgetReportBloc> _machine;
    budget_ui::BudgetPageFrame *_frame;
    bool _wide = false;
    std::optional<BudgetReport> _shown;
};

} // namespace vevuvi
