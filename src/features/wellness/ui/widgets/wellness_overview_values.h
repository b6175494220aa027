#pragma once

#include "features/wellness/domain/wellness_feature_availability.h"
#include "features/wellness/domain/wellness_goal_overview_coordinator.h"
#include "features/wellness/domain/wellness_insight_engine.h"
#include "features/wellness/domain/wellness_summaries.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The texts of the wellness overview, every number in Persian digits.
namespace wellness_overview {

// One card of the metric grid.
struct MetricData {
    QString icon;
    QString label;
    QString value;
    // Empty when there is none.
    QString detail;
    bool enabled = false;

    friend bool operator==(const MetricData &, const MetricData &) = default;
};

// One item of the goals card.
struct GoalItemData {
    QString icon;
    QString label;
    QString value;
    bool enabled = false;

    // Enabled and with a value of its own.
    bool isSet() const;
    // 0.38 off, 0.66 on without a value, 1 set.
    double opacity() const;
};

// One card of the health links.
struct HealthLinkData {
    QString label;
    QString description;
    QString icon;
    bool enabled = false;
};

// The whole number in Persian digits, no thousands separator.
QString fa(qint64 number);
// One decimal (halves away from zero), Persian digits, the point kept.
QString fa1(double value);
// The nearest whole number, halves away from zero.
qint64 roundHalfAway(double value);

// "۰ دقیقه" below 1; minutes, hours, or the short "۷س ۳۰د".
QString durationLabel(int minutes);

// The eight metrics in grid order: nutrition, water, weight, activity, sleep, energy, mood, cycle.
QList<MetricData> metrics(const WellnessPeriodSummary &summary, const WellnessFeatureAvailability &availability);

// Calories, water, steps, weight; the goal overview's values over the summary's when there is one.
QList<GoalItemData> goalItems(const std::optional<WellnessGoalOverview> &goals, const WellnessPeriodSummary &summary,
                              const WellnessFeatureAvailability &availability);
// "۶۰.۰–۶۵.۵ کیلو", or "تنظیم نشده" without both bounds.
QString weightGoalLabel(const std::optional<WellnessGoalOverview> &goals);

// The seven links in order, each enabled by its domain.
QList<HealthLinkData> healthLinks(const WellnessFeatureAvailability &availability);

// The fill opacity of a coverage cell of `count` domains (0 for none).
double coverageOpacity(int count);
// The Jalali day of the month of a cell, in Persian digits.
QString coverageDayNumber(const DateTime &date);
// The compact date, " • ", the count and " حوزه".
QString coverageTooltip(const WellnessDaySummary &day, int count);

// The icon of an insight's kind.
QString insightIcon(WellnessInsightKind kind);

// Days of the summary with data in a switched-on domain.
int dataDays(const WellnessPeriodSummary &summary, const WellnessFeatureAvailability &availability);

} // namespace wellness_overview
} // namespace vevuvi
