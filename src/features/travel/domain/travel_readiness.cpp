/*
 * Scores how ready a trip is and picks the one tip to show for it, both from lists the caller has
 * already loaded. The score is a weighted mean of four parts built through component(), which
 * keeps each progress between 0 and 1; parts that do not apply stay in the list but out of the
 * mean. The tip comes from a chain of early returns, so the order of the rules is their priority.
 * Nothing is stored between calls, and the current time comes in as an argument.
 */
#include "features/travel/domain/travel_readiness.h"

#include "core/extensions/money_math.h"
#include "core/extensions/string_x.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Rounds to the nearest whole percent, so 2 of 3 items (0.6667) shows as 67. The clamp keeps a
// value outside 0 to 1 from showing as less than 0 or more than 100.
int percentOf(double value)
{
    return std::clamp(int(std::round(value * 100)), 0, 100);
}

TravelReadinessComponent component(TravelReadinessComponentType type, double weight, double progress, bool applies)
{
    // The struct takes progress before weight, the reverse of the parameters; both are doubles, so
    // a swap would still compile. The clamp matters to callers: the budget part can go below 0 and
    // the itinerary part above 1.
    return {type, std::clamp(progress, 0.0, 1.0), weight, applies};
}

double spentOn(const QList<TravelExpense> &expenses)
{
    double spent = 0;
    for (const TravelExpense &expense : expenses)
        spent = MoneyMath::add(spent, expense.amount);
    return spent;
}

TravelContextualTip tip(TravelTipKind kind, QString title, QString message, QString action)
{
    return {kind, std::move(title), std::move(message), std::move(action)};
}

} // namespace

int TravelReadinessComponent::percentage() const
{
    return percentOf(progress);
}

int TravelReadiness::percentage() const
{
    return percentOf(score);
}

TravelReadiness TravelReadinessCalculator::calculate(const QList<TravelChecklistItem> &checklist,
                                                     const QList<TravelExpense> &expenses,
                                                     const QList<TravelItineraryItem> &itinerary,
                                                     const QList<TravelReservation> &reservations,
                                                     const Trip &trip) const
{
    using Type = TravelReadinessComponentType;
    TravelReadiness readiness;

    // Packing: the required items, or all when none is required.
    double packing = 0;
    // An empty list leaves packing at 0 and the part still applies, so a trip without a packing
    // list loses the whole 0.45.
    if (!checklist.isEmpty()) {
        int required = 0;
        int requiredPacked = 0;
        int packed = 0;
        for (const TravelChecklistItem &item : checklist) {
            packed += item.isPacked ? 1 : 0;
            if (item.isRequired) {
                ++required;
                requiredPacked += item.isPacked ? 1 : 0;
            }
        }
        // Once one item is required, optional ones no longer count. With 2 required items of which
        // 1 is packed, and 2 packed optional ones, the progress is 1/2, not 3/4.
        packing = required > 0 ? double(requiredPacked) / required : double(packed) / checklist.size();
    }
    readiness.components.append(component(Type::packing, 0.45, packing, true));

    // Itinerary: the distinct days planned over the trip's days.
    if (itinerary.isEmpty()) {
        // Without a plan, a trip of one day is not marked down for it, while a longer trip gets 0
        // for this part.
        const bool applies = trip.durationDays() > 1;
        readiness.components.append(component(Type::itinerary, 0.3, applies ? 0.0 : 1.0, applies));
    } else {
        // A set, so several entries on one day count once; an entry counts for the day it starts
        // on, not for later days it runs into.
        QSet<qint64> days;
        for (const TravelItineraryItem &item : itinerary)
            days.insert(travelDayNumber(item.startAt));
        // At least 1, so the division below never meets a zero. Entries on 2 different days of a
        // 5-day trip give 0.4.
        const int length = std::clamp(trip.durationDays(), 1, 3650);
        readiness.components.append(component(Type::itinerary, 0.3, double(days.size()) / length, true));
    }

    // Reservations: settled ones have a code, a start or a provider.
    if (reservations.isEmpty()) {
        readiness.components.append(component(Type::reservations, 0.15, 1.0, false));
    } else {
        int settled = 0;
        for (const TravelReservation &reservation : reservations) {
            // One of the three is enough. Text made of spaces only counts as empty.
            if (!reservation.confirmationCode.trimmed().isEmpty() || reservation.startAt
                || !reservation.provider.trimmed().isEmpty())
                ++settled;
        }
        readiness.components.append(component(Type::reservations, 0.15, double(settled) / reservations.size(), true));
    }

    // Budget: only overspending lowers it.
    if (!(trip.budgetAmount > 0)) {
        // The negated comparison also brings a budget that is not a number here, so the division
        // below only sees a positive one.
        readiness.components.append(component(Type::budget, 0.1, 1.0, false));
    } else {
        // Spending under the budget gives 0 here and a full progress. A budget of 1000 with 1250
        // spent is 250 over, which gives 0.75; from twice the budget on, the part is 0.
        const double over = std::max(MoneyMath::subtract(spentOn(expenses), trip.budgetAmount), 0.0);
        readiness.components.append(component(Type::budget, 0.1, 1.0 - over / trip.budgetAmount, true));
    }

    double weights = 0;
    double total = 0;
    for (const TravelReadinessComponent &part : readiness.components) {
        if (!part.isApplicable)
            continue;
        weights += part.weight;
        total += part.progress * part.weight;
    }
    // Dividing by the applicable weights keeps the score on the 0 to 1 scale. With half the list
    // packed, no plan for a trip of several days, no reservations and no budget, it is 0.225 /
    // 0.75 = 0.3. Packing always applies, so the weights add up to at least 0.45.
    readiness.score = weights > 0 ? std::clamp(total / weights, 0.0, 1.0) : 0.0;
    return readiness;
}

TravelContextualTip TravelContextualTipBuilder::build(const QList<TravelChecklistItem> &checklist,
                                                      const QList<TravelExpense> &expenses,
                                                      const QList<TravelItineraryItem> &itinerary, const DateTime &now,
                                                      const QList<TravelReservation> &reservations,
                                                      const Trip &trip) const
{
    using Kind = TravelTipKind;
    const QString editDetails = u"ویرایش جزئیات"_s;
    // Checked before the dates, so a cancelled trip never gets a tip about being under way or
    // about preparing.
    if (trip.status == TripStatus::cancelled)
        return tip(Kind::overview, u"این سفر لغو شده"_s, u"اطلاعات سفر برای مراجعه بعدی در دسترس است."_s, editDetails);
    if (trip.isPastAt(now))
        return tip(
            Kind::overview, u"سفر به پایان رسیده"_s,
            u"می‌توانی هزینه‌ها، رزروها و یادداشت‌های این سفر را مرور کنی."_s,
            editDetails);
    if (trip.isActiveAt(now)) {
        // Looks for the unfinished entry that starts earliest among those ending after now, so one
        // in progress wins over a later one. On equal starts the first in the list stays. The
        // pointer refers into the caller's list, which is not changed here.
        const TravelItineraryItem *next = nullptr;
        for (const TravelItineraryItem &item : itinerary) {
            if (item.isCompleted || !item.endAt.isAfter(now))
                continue;
            if (!next || item.startAt.isBefore(next->startAt))
                next = &item;
        }
        if (next)
            return tip(Kind::itinerary, u"برنامه بعدی"_s, u"«"_s + next->title + u"» برنامه بعدی این سفر است."_s,
                       u"دیدن برنامه"_s);
        return tip(Kind::activeTrip, u"سفر شروع شده"_s, u"برنامه امروز را مرور کن و بقیه مسیر را سبک پیش ببر."_s,
                   u"برنامه سفر"_s);
    }
    // Reached only when the trip is neither past nor active. Spending exactly the budget does not
    // trigger it.
    if (trip.budgetAmount > 0 && spentOn(expenses) > trip.budgetAmount)
        return tip(
            Kind::budget, u"بودجه نیاز به توجه دارد"_s,
            u"هزینه‌های ثبت‌شده از بودجه تعیین‌شده بیشتر شده‌اند."_s,
            u"بررسی هزینه‌ها"_s);
    const int days = trip.daysUntilStart(now);
    // Unpacked required items count in both numbers, so essentials is never larger than unpacked.
    int essentials = 0;
    int unpacked = 0;
    for (const TravelChecklistItem &item : checklist) {
        if (item.isPacked)
            continue;
        ++unpacked;
        essentials += item.isRequired ? 1 : 0;
    }
    // From here the windows widen from 1 day to 21, and the most urgent rule that matches wins.
    // With 5 days left, 2 unpacked items and no reservation, both packing rules are passed over
    // and the reservation tip is returned.
    if (days <= 1 && essentials > 0)
        return tip(Kind::packing, u"اول وسایل ضروری"_s,
                   StringX::persianNumber(essentials) + u" وسیله ضروری هنوز آماده نشده است."_s, u"تکمیل وسایل"_s);
    if (days <= 3 && !checklist.isEmpty() && unpacked > 0)
        return tip(Kind::packing, u"بستن چمدان را نهایی کن"_s,
                   StringX::persianNumber(unpacked) + u" مورد از لیست وسایل هنوز باقی مانده است."_s, u"لیست وسایل"_s);
    if (days <= 7 && reservations.isEmpty())
        return tip(
            Kind::reservations, u"رزروها را یکجا نگه دار"_s,
            u"اگر بلیت یا اقامت رزرو کرده‌ای، اطلاعاتش را ذخیره کن."_s,
            u"افزودن رزرو"_s);
    // Within 7 days this is reached only when a reservation exists, since the rule above returns
    // first otherwise.
    if (checklist.isEmpty() && days <= 14)
        return tip(
            Kind::packing, u"یک لیست ساده بساز"_s,
            u"از وسایل ضروری شروع کن؛ لازم نیست همه‌چیز را یکباره وارد کنی."_s,
            u"ساخت لیست"_s);
    if (itinerary.isEmpty() && trip.durationDays() > 1 && days <= 21)
        return tip(
            Kind::itinerary, u"روز اول را برنامه‌ریزی کن"_s,
            u"فقط اولین روز را بچین؛ بقیه برنامه را بعداً می‌توانی کامل کنی."_s,
            u"افزودن برنامه"_s);
    // Unpacked items on their own raise no tip until 3 days before the start, so a trip 10 days
    // away can end up here with some left.
    if (days <= 21)
        return tip(
            Kind::overview, u"همه‌چیز رو به راه است"_s,
            u"فعلاً مورد فوری‌ای دیده نمی‌شود؛ فقط نزدیک سفر یک مرور کوتاه داشته باش."_s,
            editDetails);
    return tip(Kind::overview, u"هنوز وقت داری"_s,
               u"تا سفر "_s + trip.destination
                   + u" زمان کافی هست؛ جزئیات را مرحله‌به‌مرحله کامل کن."_s,
               editDetails);
}

} // namespace vevuvi
