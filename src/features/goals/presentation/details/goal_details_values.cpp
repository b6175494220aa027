/*
 * Turns a goal's enums, dates and amounts into the labels, icon names, menu rows and date proposal
 * of the details page. The functions keep no state and take the present moment as an argument, so
 * the same input gives the same answer. Date arithmetic goes through dayOf(), which reduces a
 * moment to its calendar day before anything is counted.
 */
#include "features/goals/presentation/details/goal_details_values.h"

#include "core/extensions/string_x.h"
#include "features/goals/domain/services/goal_number_text.h"

#include <QDate>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace vevuvi::goal_details {
namespace {

// Takes the date fields as they stand, without a time zone conversion; callers convert first where
// it matters.
QDate dayOf(const DateTime &at)
{
    return QDate(at.year(), at.month(), at.day());
}

} // namespace

bool isLive(GoalStatus status)
{
    return status == GoalStatus::draft || status == GoalStatus::active || status == GoalStatus::paused;
}

QString statusLabel(GoalStatus status)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a newly added status. The empty text below serves values outside the enum. The other label
    // switches are built the same way.
    switch (status) {
    case GoalStatus::draft:
        return u"پیش‌نویس"_s;
    case GoalStatus::active:
        return u"فعال"_s;
    case GoalStatus::paused:
        return u"متوقف"_s;
    case GoalStatus::completed:
        return u"تکمیل‌شده"_s;
    case GoalStatus::abandoned:
        return u"کنارگذاشته‌شده"_s;
    case GoalStatus::archived:
        return u"بایگانی‌شده"_s;
    }
    return {};
}

QString categoryLabel(GoalCategory category)
{
    switch (category) {
    case GoalCategory::education:
        return u"تحصیلی"_s;
    case GoalCategory::work:
        return u"کاری"_s;
    case GoalCategory::personal:
        return u"شخصی"_s;
    case GoalCategory::financial:
        return u"مالی"_s;
    case GoalCategory::health:
        return u"سلامتی"_s;
    case GoalCategory::other:
        return u"سایر"_s;
    }
    return {};
}

QString categoryIcon(GoalCategory category)
{
    switch (category) {
    case GoalCategory::education:
        return u"school_rounded"_s;
    case GoalCategory::work:
        return u"work_outline_rounded"_s;
    case GoalCategory::personal:
        return u"person_rounded"_s;
    case GoalCategory::financial:
        return u"account_balance_wallet_rounded"_s;
    case GoalCategory::health:
        return u"favorite_border_rounded"_s;
    case GoalCategory::other:
        return u"interests_rounded"_s;
    }
    return {};
}

QString typeLabel(GoalType type)
{
    switch (type) {
    case GoalType::milestoneBased:
        return u"قدم‌محور"_s;
    case GoalType::numeric:
        return u"عددی"_s;
    case GoalType::habitBased:
        return u"عادت‌محور"_s;
    case GoalType::hybrid:
        return u"ترکیبی"_s;
    }
    return {};
}

QString criterionLabel(GoalSuccessCriterion criterion)
{
    switch (criterion) {
    case GoalSuccessCriterion::allMilestones:
        return u"تکمیل همه قدم‌ها"_s;
    case GoalSuccessCriterion::numericTarget:
        return u"رسیدن به مقدار عددی"_s;
    case GoalSuccessCriterion::habitConsistency:
        return u"حفظ عادت برای مدت مشخص"_s;
    case GoalSuccessCriterion::activityCount:
        return u"انجام تعداد مشخص فعالیت"_s;
    case GoalSuccessCriterion::manual:
        return u"ثبت دستی موفقیت نهایی"_s;
    }
    return {};
}

// Counts dates, not hours: from 23:50 on the 5th to 00:10 on the 6th is 1 day. A UTC now is made
// local first, while the target keeps its own date fields.
int daysRemaining(const DateTime &targetDate, const DateTime &now)
{
    return int(dayOf(now.isUtc() ? now.toLocal() : now).daysTo(dayOf(targetDate)));
}

QString deadlineLabel(const Goal &goal, const std::optional<GoalProgress> &progress, const DateTime &now)
{
    // Checked first, so a count in the progress is ignored for a goal without a target date.
    if (!goal.targetDate())
        return u"بدون تاریخ هدف"_s;
    // Tests whether a count is present, not whether it is non-zero, so a progress count of 0 still
    // wins and gives the text for today.
    const int days =
        progress && progress->daysRemaining ? *progress->daysRemaining : daysRemaining(*goal.targetDate(), now);
    // The wording already says the day has passed, so the sign is dropped: -3 is shown as 3.
    if (days < 0)
        return StringX::toPersianDigits(QString::number(std::abs(days))) + u" روز از مهلت گذشته"_s;
    if (days == 0)
        return u"موعد امروز"_s;
    if (days == 1)
        return u"یک روز باقی مانده"_s;
    return StringX::toPersianDigits(QString::number(days)) + u" روز باقی مانده"_s;
}

QString valueText(const Goal &goal)
{
    if (!goal.targetValue())
        return {};
    QString text = goalValueText(goal.currentValue()) + u" از "_s + goalValueText(*goal.targetValue());
    // The space is added together with the unit, so a goal without one gets no trailing blank.
    if (!goal.unit().isEmpty())
        text += u' ' + goal.unit();
    return text;
}

// An active goal gets pause, extend, the four common entries, a divider, complete, abandon,
// archive, a divider and remove. With no status the result is the four common entries and the
// divider after them.
QList<GoalMenuRow> menuRows(std::optional<GoalStatus> status)
{
    using A = GoalMenuAction;
    QList<GoalMenuRow> rows;
    const bool live = status && isLive(*status);
    // An empty optional equals no status, so neither row is added when nothing is selected.
    if (status == GoalStatus::paused || status == GoalStatus::draft)
        rows.append({A::resume});
    else if (status == GoalStatus::active)
        rows.append({A::pause});
    if (live)
        rows.append({A::extendDeadline});
    rows.append({A::duplicate});
    rows.append({A::createTemplate});
    rows.append({A::report});
    rows.append({A::revisions});
    rows.append({std::nullopt});
    if (live) {
        rows.append({A::complete});
        rows.append({A::abandon});
    }
    // The presence test is needed: an empty optional also compares unequal to archived and would
    // bring up the row without a goal.
    if (status && *status != GoalStatus::archived)
        rows.append({A::archive});
    if (status) {
        rows.append({std::nullopt});
        rows.append({A::remove});
    }
    return rows;
}

DateTime extendProposal(const std::optional<DateTime> &targetDate, const DateTime &now)
{
    const DateTime local = now.isUtc() ? now.toLocal() : now;
    const QDate today = dayOf(local);
    QDate proposed = (targetDate ? dayOf(*targetDate) : today).addDays(30);
    // A target 10 days ago gives today plus 20 and is kept; one 60 days ago gives 30 days ago and
    // is replaced by today plus 30.
    if (proposed < today)
        proposed = today.addDays(30);
    return DateTime::local(proposed.year(), proposed.month(), proposed.day());
}

} // namespace vevuvi::goal_details
