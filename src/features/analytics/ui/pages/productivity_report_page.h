#pragma once

#include "features/analytics/domain/productivity_report.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;

namespace vevuvi {

class AnalyticsViewSource;
class LazyRowColumn;
class ProductivityChart;

// One Jalali month of an annual report.
struct MonthlyReportRow {
    QString monthName;
    int tasksCompleted = 0;
    int habitCompletions = 0;
    int focusMinutes = 0;
    double averageProductivity = 0.0;
    int activeDays = 0;

    friend bool operator==(const MonthlyReportRow &, const MonthlyReportRow &) = default;
};

// The productivity report of the range the insights hold: the summary, the chart, and a card
// per day (newest first, built as they scroll into view) or, for a Jalali year from its first
// day, a card per month. It starts a 30-day load itself only while nothing was ever loaded.
class ProductivityReportPage : public QWidget {
    Q_OBJECT

public:
    enum class Body { spinner, unavailable, report };

    explicit ProductivityReportPage(std::shared_ptr<AnalyticsViewSource> analytics, QWidget *parent = nullptr);
    ~ProductivityReportPage() override;

    // From 1 Farvardin, within one Jalali year, past the first month (or more than 31 days).
    static bool isPersianAnnualReport(const ProductivityReport &report);
    static QList<MonthlyReportRow> annualRows(const ProductivityReport &report);
    // "{n} روز فعال", or the muted "۰ • هنوز ثبت نشده" without active days.
    static QString activeBadge(int activeDays);
    // The five tiles' values, in order.
    static QStringList summaryValues(const ProductivityReport &report);

    Body body() const noexcept { return _body; }
    bool isAnnual() const noexcept { return _annual; }
    QString sectionTitle() const { return _sectionTitle; }
    QString badgeText() const { return _badge; }
    // Day or month cards, as rows of the lazy column (some not built yet), or 0 for the
    // empty card.
    int rowCount() const;
    LazyRowColumn *rows() const noexcept { return _rows; }
    QString emptyText() const { return _emptyText; }
    ProductivityChart *chart() const noexcept { return _chart; }
    QScrollArea *scroll() const noexcept { return _scroll; }

private:
    void render();
    void showReport(const ProductivityReport &report);

    std::shared_ptr<AnalyticsViewSource> _analytics;
    QStackedWidget *_stack;
    QScrollArea *_scroll;
    Body _body = Body::spinner;
    bool _annual = false;
    bool _startAsked = false;
    QString _sectionTitle;
    QString _badge;
    QString _emptyText;
    LazyRowColumn *_rows = nullptr;
    ProductivityChart *_chart = nullptr;
    std::optional<ProductivityReport> _shown;
    QList<DailyMetric> _newestFirst;
    QList<MonthlyReportRow> _months;
};

} // namespace vevuvi
