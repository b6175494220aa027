/*
 * Supplies the weekly review's texts and the date limits for a new deadline. The functions hold no
 * state: four of them map an adjustment to its wording, deadlineBounds works on whole local days,
 * and the rest format progress figures or pick the reviews to list.
 */
#include "features/goals/presentation/details/goal_weekly_review_values.h"

#include "core/extensions/display_text.h"
#include "core/extensions/string_x.h"
using namespace Qt::StringLiterals;

namespace vevuvi::goal_review {
namespace {

// Converts to local time before the clock part is cut off, so an instant late in the UTC evening
// can fall on the next local day. Comparisons between two results are then comparisons of calendar
// days.
DateTime dayOf(const DateTime &instant)
{
    const DateTime local = instant.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

// The switch has no default, which lets a compiler warn when an adjustment is added without a
// text. The empty string after it is reached only by a value outside the listed cases, as in the
// three functions below.
QString optionTitle(GoalReviewAdjustment adjustment)
{
    switch (adjustment) {
    case GoalReviewAdjustment::noChange:
        return u"بدون تغییر"_s;
    case GoalReviewAdjustment::lighten:
        return u"سبک‌تر شود"_s;
    case GoalReviewAdjustment::intensify:
        return u"فشرده‌تر شود"_s;
    case GoalReviewAdjustment::changeDeadline:
        return u"مهلت تغییر کند"_s;
    case GoalReviewAdjustment::pause:
        return u"هدف موقتاً متوقف شود"_s;
    }
    return {};
}

QString optionDescription(GoalReviewAdjustment adjustment)
{
    switch (adjustment) {
    case GoalReviewAdjustment::noChange:
        return u"همین ساختار برای هفته بعد حفظ شود."_s;
    case GoalReviewAdjustment::lighten:
        return u"این تصمیم برای بازتنظیم سبک‌تر فعالیت‌های آینده ثبت می‌شود."_s;
    case GoalReviewAdjustment::intensify:
        return u"این تصمیم برای بازتنظیم فشرده‌تر فعالیت‌های آینده ثبت می‌شود."_s;
    case GoalReviewAdjustment::changeDeadline:
        return u"مهلت کلی هدف به تاریخ جدید منتقل شود."_s;
    case GoalReviewAdjustment::pause:
        return u"هدف متوقف شود و فعلاً در مسیر فعال نباشد."_s;
    }
    return {};
}

// Differs from optionTitle only for lighten and intensify, where the text also names the next
// week.
QString cardDecision(GoalReviewAdjustment adjustment)
{
    switch (adjustment) {
    case GoalReviewAdjustment::noChange:
        return u"بدون تغییر"_s;
    case GoalReviewAdjustment::lighten:
        return u"هفته بعد سبک‌تر شود"_s;
    case GoalReviewAdjustment::intensify:
        return u"هفته بعد فشرده‌تر شود"_s;
    case GoalReviewAdjustment::changeDeadline:
        return u"مهلت تغییر کند"_s;
    case GoalReviewAdjustment::pause:
        return u"هدف موقتاً متوقف شود"_s;
    }
    return {};
}

QString shortLabel(GoalReviewAdjustment adjustment)
{
    switch (adjustment) {
    case GoalReviewAdjustment::noChange:
        return u"بدون تغییر"_s;
    case GoalReviewAdjustment::lighten:
        return u"سبک‌تر"_s;
    case GoalReviewAdjustment::intensify:
        return u"فشرده‌تر"_s;
    case GoalReviewAdjustment::changeDeadline:
        return u"تغییر مهلت"_s;
    case GoalReviewAdjustment::pause:
        return u"توقف موقت"_s;
    }
    return {};
}

DeadlineBounds deadlineBounds(const Goal &goal, const std::optional<DateTime> &held, const DateTime &today)
{
    const DateTime day = dayOf(today);
    // The earliest choice is today, or the goal's start day if that is later: with today 10 May
    // and a start on 20 May, first is 20 May.
    DateTime first = day;
    if (goal.startDate()) {
        const DateTime start = dayOf(*goal.startDate());
        if (start.isAfter(day))
            first = start;
    }
    // The held date wins over the goal's own target, and 30 days from today is the last resort.
    // That sum can pass the end of the month (15 + 30 is day 45), so it relies on DateTime::local
    // carrying the excess over.
    const DateTime candidate = held                ? dayOf(*held)
                               : goal.targetDate() ? dayOf(*goal.targetDate())
                                                   : DateTime::local(day.year(), day.month(), day.day() + 30);
    // An overdue deadline lies before the range, so it is raised to the first selectable day.
    const DateTime initial = candidate.isBefore(first) ? first : candidate;
    const DateTime last = DateTime::local(day.year() + 20, 12, 31);
    return {first, initial, last};
}

QString routeDifferenceText(const GoalProgress &progress)
{
    // A negative number brings its own minus sign, so only the plus has to be added. The sign,
    // digits and percent sign are wrapped together to keep their order inside right-to-left text.
    const int difference = progress.routeDeltaPercentage();
    return leftToRightText((difference > 0 ? u"+"_s : QString()) + StringX::toPersianDigits(QString::number(difference))
                           + u"٪"_s);
}

QString growthText(int percentage)
{
    // The plus is fixed, so the percentage has to be zero or more.
    return leftToRightText(u"+"_s + StringX::toPersianDigits(QString::number(percentage)) + u"٪"_s);
}

QList<GoalWeeklyReview> latestReviews(const QList<GoalWeeklyReview> &oldestFirst)
{
    QList<GoalWeeklyReview> newest;
    // Walks from the back and relies on the input order, with no sorting here: of eight reviews it
    // returns the eighth down to the third.
    for (auto it = oldestFirst.crbegin(); it != oldestFirst.crend() && newest.size() < 6; ++it)
        newest.append(*it);
    return newest;
}

} // namespace vevuvi::goal_review
