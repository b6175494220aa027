/*
 * Words the forecast, the schedule plan and the planning preferences of a goal, and holds the
 * values edited in the planning sheet. The text functions are stateless and map each status to a
 * sentence, adding dates or counts where the status has them. PlanningPreferencesEdit is filled
 * once, from a goal or from single values, then changed through its toggles and slider. Its
 * getters put the held values in order or round them on reading, so the stored ones stay as they
 * were entered.
 */
#include "features/goals/presentation/details/goal_planning_values.h"

#include "core/datetime/date_formatter.h"
#include "core/extensions/string_x.h"
#include "features/goals/domain/services/goal_number_text.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::goal_planning {

QString numberText(double value)
{
    return goalValueText(value);
}

QString amountText(double amount, const QString &measureLabel)
{
    // NaN is tested separately because it fails the comparison with 0 and would otherwise show as
    // the dash meant for zero and negative amounts.
    if (amount > 0 || std::isnan(amount))
        return numberText(amount) + u' ' + measureLabel;
    return u"—"_s;
}

QString forecastValue(const GoalForecast &forecast)
{
    // Gives an empty string when there is no estimate, so the optional is not dereferenced while
    // empty.
    const auto date = [&forecast] {
        return forecast.estimatedCompletionDate
                   ? DateFormatter::format(*forecast.estimatedCompletionDate, AppDateFormatStyle::compact)
                   : QString();
    };
    switch (forecast.status) {
    case GoalForecastStatus::completed:
        return u"هدف تکمیل شده است"_s;
    case GoalForecastStatus::insufficientData:
        return u"داده کافی وجود ندارد"_s;
    case GoalForecastStatus::stalled:
        return u"سرعت اخیر برای تخمین کافی نیست"_s;
    case GoalForecastStatus::onTime:
    case GoalForecastStatus::late:
        return date();
    // A goal without a deadline can still have an estimated date; the fallback text stands in only
    // when it has none.
    case GoalForecastStatus::noDeadline:
        return forecast.estimatedCompletionDate ? date() : u"بدون تخمین"_s;
    }
    return QString();
}

QString forecastSubtitle(const GoalForecast &forecast)
{
    QString text;
    switch (forecast.confidence) {
    case GoalForecastConfidence::insufficient:
        text = u"اطمینان ناکافی"_s;
        break;
    case GoalForecastConfidence::low:
        text = u"اطمینان کم"_s;
        break;
    case GoalForecastConfidence::medium:
        text = u"اطمینان متوسط"_s;
        break;
    case GoalForecastConfidence::high:
        text = u"اطمینان بالا"_s;
        break;
    }
    // The margin and the number of sample weeks are shown only next to an estimated date; without
    // one the confidence stands alone.
    if (!forecast.estimatedCompletionDate)
        return text;
    // The sign of the margin picks the wording: -3 reads as 3 days after the deadline, 3 as 3 days
    // before it, and 0 takes the "before" form. The negative value is widened to 64 bits before
    // negation, since the smallest int has no positive counterpart.
    QString margin;
    if (!forecast.deadlineMarginDays)
        margin = u"هدف مهلت مشخص ندارد"_s;
    else if (*forecast.deadlineMarginDays < 0)
        margin =
            StringX::toPersianDigits(QString::number(-qint64(*forecast.deadlineMarginDays))) + u" روز پس از مهلت"_s;
    else
        margin = StringX::toPersianDigits(QString::number(*forecast.deadlineMarginDays)) + u" روز پیش از مهلت"_s;
    return text + u" · "_s + margin + u" · بر پایه "_s + StringX::toPersianDigits(QString::number(forecast.sampleWeeks))
           + u" هفته اخیر"_s;
}

// Only the ready state shows a number; the other states explain why there is no weekly share.
QString weeklySubtitle(const GoalSchedulePlan &plan)
{
    switch (plan.status) {
    case GoalSchedulePlanStatus::ready:
        return StringX::toPersianDigits(QString::number(plan.activeDaysRemaining))
               + u" روز فعال تا مهلت باقی مانده است"_s;
    case GoalSchedulePlanStatus::completed:
        return u"مقدار باقی‌مانده صفر است"_s;
    case GoalSchedulePlanStatus::noDeadline:
        return u"برای محاسبه سهم، مهلت تعیین کن"_s;
    case GoalSchedulePlanStatus::noActiveDays:
        return u"در بازه باقی‌مانده روز فعالی انتخاب نشده است"_s;
    case GoalSchedulePlanStatus::overdue:
        return u"مهلت هدف گذشته است"_s;
    }
    return QString();
}

QString dailySubtitle(const Goal &goal)
{
    return StringX::toPersianDigits(QString::number(goal.activeWeekdays().size()))
           + u" روز فعال در هفته · جلسه پیشنهادی "_s
           + StringX::toPersianDigits(QString::number(goal.preferredSessionMinutes())) + u" دقیقه"_s;
}

QStringList allocationChips(const GoalSchedulePlan &plan)
{
    QStringList chips;
    // mid returns what there is when the plan has fewer than seven days.
    for (const GoalDayAllocation &allocation : plan.allocations.mid(0, 7)) {
        // Follows the zero and NaN rule of amountText but without a measure label. A day with no
        // quota keeps its chip and shows a dash.
        const QString amount =
            allocation.quota > 0 || std::isnan(allocation.quota) ? numberText(allocation.quota) : u"—"_s;
        chips.append(DateFormatter::format(allocation.date, AppDateFormatStyle::compact) + u" · "_s + amount);
    }
    return chips;
}

// The weekdays are stored as given, in any order; weekdays() sorts them on reading.
PlanningPreferencesEdit::PlanningPreferencesEdit(QList<int> weekdays, double sessionMinutes, bool autoRedistribute)
    : _weekdays(std::move(weekdays)), _sessionMinutes(sessionMinutes), _autoRedistribute(autoRedistribute)
{
}

PlanningPreferencesEdit::PlanningPreferencesEdit(const Goal &goal)
    : PlanningPreferencesEdit(goal.activeWeekdays(), goal.preferredSessionMinutes(), goal.autoRedistribute())
{
}

// A lone selected day can't be switched off: with [2], toggling 2 changes nothing, while [2, 4]
// becomes [4]. New days go to the end of the list.
void PlanningPreferencesEdit::toggleWeekday(int weekday)
{
    if (!_weekdays.contains(weekday))
        _weekdays.append(weekday);
    else if (_weekdays.size() > 1)
        _weekdays.removeAll(weekday);
}

QList<int> PlanningPreferencesEdit::weekdays() const
{
    QList<int> days = _weekdays;
    // std::unique drops only adjacent repeats, so the sort has to come first: [5, 1, 5] becomes
    // [1, 5].
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

// Maps the held minutes to the nearest step without changing them. 50 minutes gives 35 / 15, about
// 2.33, so position 2, and 200 is clamped to 180, position 11. The odd length of 50 survives until
// moveSlider replaces it.
int PlanningPreferencesEdit::sliderPosition() const
{
    const double clamped = std::clamp(_sessionMinutes, double(sliderMinimum), double(sliderMaximum));
    return int(std::lround((clamped - sliderMinimum) / sliderStep));
}

// The inverse mapping, which lands on a full step: position 3 gives 60 minutes, and 20 is held to
// 11, giving 180.
void PlanningPreferencesEdit::moveSlider(int position)
{
    _sessionMinutes = sliderMinimum + sliderStep * std::clamp(position, 0, sliderSteps);
}

int PlanningPreferencesEdit::roundedMinutes() const
{
    return int(std::lround(_sessionMinutes));
}

} // namespace vevuvi::goal_planning
