// The hourly chart's selection rules and the period chart's Jalali periods, navigation, default
// bars, averages and messages, at Tehran time.
#include "core/design_system/buttons/app_icon_button.h"
#include "features/fitness/ui/steps/hourly_step_chart.h"
#include "features/fitness/ui/steps/step_period_chart.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

HourlyStepCounts hourlyCounts(std::initializer_list<std::pair<int, qint64>> hours)
{
    std::array<qint64, 24> counts{};
    for (const auto &[hour, steps] : hours)
        counts[std::size_t(hour)] = steps;
    return HourlyStepCounts::create(counts);
}

void laidOut(QWidget &widget, int width = 480)
{
    widget.resize(width, 420);
    widget.show();
    widget.layout()->activate();
    QApplication::processEvents();
}

TEST(HourlyStepChart, SelectionFollowsTheCurrentHourAndStaysWithinIt)
{
    HourlyStepChart chart;
    laidOut(chart);

    // Just after midnight only hour 0 can be chosen.
    chart.setInputs(hourlyCounts({}), 0);
    EXPECT_EQ(chart.selectedHour(), 0);
    EXPECT_FALSE(chart.canIncrease());
    EXPECT_FALSE(chart.canDecrease());
    EXPECT_EQ(chart.countText(), u"۰ قدم"_s);
    chart.tapAt(chart.canvas()->width() - 1);
    EXPECT_EQ(chart.selectedHour(), 0);

    // At 10:15 a tap at the right edge stops at hour 10; at the left it picks hour 0.
    const HourlyStepCounts counts = hourlyCounts({{7, 320}, {10, 45}, {14, 9999}});
    chart.setInputs(counts, 10);
    EXPECT_EQ(chart.selectedHour(), 10);
    chart.tapAt(chart.canvas()->width() - 1);
    EXPECT_EQ(chart.selectedHour(), 10);
    chart.tapAt(1);
    EXPECT_EQ(chart.selectedHour(), 0);
    chart.tapAt(chart.canvas()->width() * 7.5 / 24);
    EXPECT_EQ(chart.selectedHour(), 7);
    EXPECT_PERSIAN_EQ(chart.accessibleValue(), u"۰۷ تا ۰۸، ۳۲۰ قدم"_s);
    EXPECT_TRUE(chart.canIncrease());
    EXPECT_TRUE(chart.canDecrease());

    // New counts at the same hour keep the pick; the hour turning moves it to the new hour.
    chart.setInputs(hourlyCounts({{7, 400}}), 10);
    EXPECT_EQ(chart.selectedHour(), 7);
    EXPECT_EQ(chart.countText(), u"۴۰۰ قدم"_s);
    chart.setInputs(counts, 11);
    EXPECT_EQ(chart.selectedHour(), 11);

    // Hours out of range are clamped.
    chart.setInputs(counts, 25);
    EXPECT_EQ(chart.currentHour(), 23);
    EXPECT_PERSIAN_EQ(chart.rangeText(), u"۲۳ تا ۰۰"_s);
    chart.setInputs(counts, -1);
    EXPECT_EQ(chart.currentHour(), 0);
    EXPECT_FALSE(chart.canIncrease());
}

TEST(HourlyStepChart, RepaintsOnlyWhenTheListOrTheSelectionChanges)
{
    HourlyStepChart chart;
    laidOut(chart);
    const HourlyStepCounts counts = hourlyCounts({{3, 100}});
    chart.setInputs(counts, 5);
    EXPECT_FALSE(chart.canvas()->setPaintInputs(counts, 5, 5));
    EXPECT_TRUE(chart.canvas()->setPaintInputs(hourlyCounts({{3, 100}}), 5, 5));
    EXPECT_TRUE(chart.canvas()->setPaintInputs(counts, 4, 5));
}

// A chart at `now` over the given records and snapshots, in `period`.
struct PeriodRig {
    explicit PeriodRig(const DateTime &at) : now(at) { laidOut(chart, 600); }
    void show(StepHistoryPeriod period) { chart.setInputs(period, history, hourly, now); }
    void record(int y, int m, int d, qint64 steps)
    {
        history << StepDailyRecord{.userId = u"u1"_s, .date = DateTime::local(y, m, d), .steps = steps};
    }
    DateTime now;
    QList<StepDailyRecord> history;
    QList<StepCounterHourlySnapshot> hourly;
    StepPeriodChart chart;
};

TEST(StepPeriodChart, JalaliWeeksMonthsAndYears)
{
    EXPECT_EQ(stepHistoryPeriodText(StepHistoryPeriod::week), u"StepHistoryPeriod.week"_s);

    // Friday 21 March 2025 is 1 Farvardin 1404: its week starts on Saturday 15 March.
    PeriodRig rig(DateTime::local(2025, 3, 21, 10, 15));
    rig.show(StepHistoryPeriod::week);
    EXPECT_EQ(rig.chart.points().size(), 7);
    EXPECT_PERSIAN_EQ(rig.chart.periodTitle(), u"۲۵ اسفند تا ۱ فروردین"_s);
    EXPECT_EQ(rig.chart.points().first().axisLabel, u"ش"_s);
    EXPECT_EQ(rig.chart.points().last().axisLabel, u"ج"_s);
    EXPECT_EQ(rig.chart.selectedIndex(), 6);

    rig.show(StepHistoryPeriod::month);
    EXPECT_PERSIAN_EQ(rig.chart.periodTitle(), u"فروردین ۱۴۰۴"_s);
    EXPECT_EQ(rig.chart.points().size(), 31);
    rig.chart.movePeriod(-1);
    EXPECT_PERSIAN_EQ(rig.chart.periodTitle(), u"اسفند ۱۴۰۳"_s);
    EXPECT_EQ(rig.chart.points().size(), 30);
    QStringList labels;
    for (const StepChartPoint &p : rig.chart.points())
        if (!p.axisLabel.isEmpty())
            labels << p.axisLabel;
    EXPECT_EQ(labels, (QStringList{u"۱"_s, u"۱۰"_s, u"۲۰"_s, u"۳۰"_s}));

    rig.show(StepHistoryPeriod::year);
    EXPECT_PERSIAN_EQ(rig.chart.periodTitle(), u"سال ۱۴۰۴"_s);
    EXPECT_EQ(rig.chart.points().size(), 12);
    EXPECT_PERSIAN_EQ(rig.chart.points().first().title, u"میانگین فروردین"_s);
    EXPECT_EQ(rig.chart.points().first().axisLabel, u"فرو"_s);
    EXPECT_EQ(rig.chart.points()[2].axisLabel, u"خرد"_s);
    EXPECT_EQ(rig.chart.points()[3].axisLabel, u"تیر"_s);
    rig.chart.movePeriod(-1);
    EXPECT_PERSIAN_EQ(rig.chart.periodTitle(), u"سال ۱۴۰۳"_s);
    EXPECT_EQ(rig.chart.anchorDate(), DateTime::local(2024, 3, 20));

    // Esfand 1404 (not a leap year) has 29 days.
    PeriodRig later(DateTime::local(2026, 3, 10, 9));
    later.show(StepHistoryPeriod::month);
    EXPECT_PERSIAN_EQ(later.chart.periodTitle(), u"اسفند ۱۴۰۴"_s);
    EXPECT_EQ(later.chart.points().size(), 29);
}

TEST(StepPeriodChart, DefaultBarsAndFutureBars)
{
    // Tuesday 18 March 2025.
    PeriodRig rig(DateTime::local(2025, 3, 18, 10, 15));
    rig.record(2025, 3, 11, 3000);
    rig.show(StepHistoryPeriod::week);
    // Saturday 15 .. Friday 21: today is the fourth bar and the last three lie ahead.
    EXPECT_EQ(rig.chart.selectedIndex(), 3);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rig.chart.points()[i].isFuture, i > 3) << i;
    rig.chart.tapAt(rig.chart.canvas()->width() - 1);
    EXPECT_EQ(rig.chart.selectedIndex(), 3);
    EXPECT_FALSE(rig.chart.canIncrease());

    // A past week defaults to its Friday.
    rig.chart.movePeriod(-1);
    EXPECT_EQ(rig.chart.selectedIndex(), 6);
    EXPECT_PERSIAN_EQ(rig.chart.selectedTitle(), u"جمعه، ۲۴ اسفند ۱۴۰۳"_s);

    // A past day defaults to hour 23; today to the current hour, later hours ahead.
    rig.show(StepHistoryPeriod::day);
    EXPECT_EQ(rig.chart.selectedIndex(), 10);
    EXPECT_TRUE(rig.chart.points()[11].isFuture);
    rig.chart.movePeriod(-1);
    EXPECT_EQ(rig.chart.selectedIndex(), 23);
    EXPECT_PERSIAN_EQ(rig.chart.selectedTitle(), u"۲۳ تا ۰۰"_s);
    EXPECT_EQ(rig.chart.selectedValueText(), u"بدون داده"_s);

    // Switching the period after going back shows the one that holds today.
    rig.show(StepHistoryPeriod::week);
    rig.chart.movePeriod(-1);
    rig.chart.movePeriod(-1);
    rig.chart.movePeriod(-1);
    rig.show(StepHistoryPeriod::month);
    EXPECT_PERSIAN_EQ(rig.chart.periodTitle(), u"اسفند ۱۴۰۳"_s);
    EXPECT_EQ(rig.chart.selectedIndex(), 27);
    EXPECT_TRUE(rig.chart.points()[27].isCurrent);
}

TEST(StepPeriodChart, NavigationReachesAsFarBackAsTheRecords)
{
    PeriodRig empty(DateTime::local(2025, 3, 18, 10));
    for (const StepHistoryPeriod period :
         {StepHistoryPeriod::day, StepHistoryPeriod::week, StepHistoryPeriod::month, StepHistoryPeriod::year}) {
        empty.show(period);
        EXPECT_FALSE(empty.chart.canGoPrevious()) << enumName(period).toStdString();
        EXPECT_FALSE(empty.chart.canGoNext());
        EXPECT_FALSE(empty.chart.previousButton()->isEnabled());
        EXPECT_FALSE(empty.chart.nextButton()->isEnabled());
        const QString expected = period == StepHistoryPeriod::day
                                     ? u"برای این روز هنوز داده‌ای ثبت نشده است."_s
                                     : u"برای این بازه هنوز داده‌ای ثبت نشده است."_s;
        EXPECT_PERSIAN_EQ(empty.chart.emptyMessage().value_or(QString()), expected);
    }

    // The earliest snapshot lies in the week before last.
    PeriodRig rig(DateTime::local(2025, 3, 18, 10));
    rig.hourly << StepCounterHourlySnapshot{DateTime::local(2025, 3, 5), 9, 120};
    rig.show(StepHistoryPeriod::week);
    EXPECT_TRUE(rig.chart.canGoPrevious());
    rig.chart.movePeriod(-1);
    EXPECT_TRUE(rig.chart.canGoPrevious());
    EXPECT_TRUE(rig.chart.canGoNext());
    rig.chart.movePeriod(-1);
    EXPECT_FALSE(rig.chart.canGoPrevious());
    EXPECT_FALSE(rig.chart.previousButton()->isEnabled());
    rig.chart.movePeriod(1);
    rig.chart.movePeriod(1);
    EXPECT_FALSE(rig.chart.canGoNext());

    // Months: 5 March is in Esfand like today, so the current month is the earliest.
    rig.show(StepHistoryPeriod::month);
    EXPECT_FALSE(rig.chart.canGoPrevious());
}

TEST(StepPeriodChart, MessagesAndValuesOfADay)
{
    PeriodRig rig(DateTime::local(2025, 3, 18, 10));
    rig.record(2025, 3, 17, 5400);
    rig.hourly << StepCounterHourlySnapshot{DateTime::local(2025, 3, 16), 8, 0}
               << StepCounterHourlySnapshot{DateTime::local(2025, 3, 16), 9, 0};
    rig.show(StepHistoryPeriod::day);
    rig.chart.movePeriod(-1);
    // A total without hours.
    EXPECT_EQ(rig.chart.selectedValueText(), u"بدون داده"_s);
    EXPECT_PERSIAN_EQ(rig.chart.emptyMessage().value_or(QString()),
                      u"برای این روز مجموع ۵۴۰۰ قدم ثبت شده، اما جزئیات ساعتی از آن بازه در دسترس نیست."_s);
    // Hours of zero steps count as data.
    rig.chart.movePeriod(-1);
    EXPECT_EQ(rig.chart.emptyMessage(), std::nullopt);
    rig.chart.tapAt(rig.chart.canvas()->width() * 9.5 / 24);
    EXPECT_EQ(rig.chart.selectedIndex(), 9);
    EXPECT_PERSIAN_EQ(rig.chart.accessibleValue(), u"۰۹ تا ۱۰، ۰ قدم"_s);
}

TEST(StepPeriodChart, YearAveragesLeaveTodayOut)
{
    // 21 Farvardin 1404.
    PeriodRig rig(DateTime::local(2025, 4, 10, 12));
    rig.record(2025, 3, 22, 1001);
    rig.record(2025, 3, 23, 1002);
    rig.record(2025, 4, 10, 50000);
    rig.record(2025, 3, 1, 7000); // Esfand 1403: another year
    rig.show(StepHistoryPeriod::year);
    const QList<StepChartPoint> points = rig.chart.points();
    EXPECT_EQ(points[0].steps, 1002); // 1001.5 rounds away from zero
    EXPECT_TRUE(points[0].isCurrent);
    EXPECT_FALSE(points[0].isFuture);
    EXPECT_TRUE(points[1].isFuture);
    EXPECT_EQ(points[11].steps, std::nullopt);
    EXPECT_EQ(rig.chart.selectedIndex(), 0);

    // A month whose only record is today's has no value.
    PeriodRig only(DateTime::local(2025, 4, 10, 12));
    only.record(2025, 4, 10, 8000);
    only.show(StepHistoryPeriod::year);
    EXPECT_EQ(only.chart.points()[0].steps, std::nullopt);
    EXPECT_TRUE(only.chart.emptyMessage().has_value());
}

TEST(StepPeriodChart, RepaintsOnlyWhenTheBarsOrTheSelectionChange)
{
    PeriodRig rig(DateTime::local(2025, 3, 18, 10));
    rig.record(2025, 3, 17, 5400);
    rig.show(StepHistoryPeriod::week);
    const StepChartPoints same = StepChartPoints::create(rig.chart.points());
    EXPECT_TRUE(rig.chart.canvas()->setPaintInputs(same, 3));
    EXPECT_FALSE(rig.chart.canvas()->setPaintInputs(same, 3));
    EXPECT_TRUE(rig.chart.canvas()->setPaintInputs(same, 2));
}

} // namespace
} // namespace vevuvi
