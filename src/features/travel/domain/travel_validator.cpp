/*
 * Enforces the limits on trips and the records that hang off them, ending each check at the first
 * broken rule by throwing through refuse(). Records that name a trip pass the shared id and title
 * helpers before their own rules, while the trip has its own text, date, companion and budget
 * limits. An itinerary item is also measured against the range that tripRange() builds, so the
 * caller has to pass the trip that the item names; the two ids are not compared here.
 */
#include "features/travel/domain/travel_validator.h"

#include "core/datetime/civil_calendar.h"
#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// 24 hours in microseconds: 24 × 60 × 60 × 1,000,000.
constexpr qint64 dayUs = 86'400'000'000LL;

// Does not return, so code after a refused check can rely on the rule. The field map stays empty
// when a rule is not tied to one input.
[[noreturn]] void refuse(const QString &message, FieldErrors fields = {})
{
    throw ValidationException(message, u"validation_error"_s, std::move(fields));
}

void requireTripId(const QString &tripId)
{
    if (tripId.trimmed().isEmpty())
        refuse(u"شناسه سفر معتبر نیست."_s);
}

// Counts UTF-16 units after trimming: 120 pass, 121 are refused. The record keeps its outer
// spaces, as only a copy is trimmed.
void validateTitle(const QString &title, const QString &emptyMessage)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        refuse(emptyMessage);
    if (trimmed.size() > 120)
        refuse(u"عنوان بیش از حد طولانی است."_s);
}

} // namespace

std::pair<DateTime, DateTime> TravelValidator::tripRange(const Trip &trip)
{
    const DateTime first = travelLocalMidnight(trip.startDate);
    // The day after the end day, at its own midnight (a clock change keeps it a calendar day).
    const civil::Date next = civil::civilFromDays(travelDayNumber(trip.endDate) + 1);
    // The upper bound is exclusive for starts: a trip from 3 to 5 May runs up to 6 May 00:00.
    return {first, DateTime::local(int(next.year), next.month, next.day)};
}

bool TravelValidator::fitsTrip(const TravelItineraryItem &item, const Trip &trip)
{
    const auto [from, to] = tripRange(trip);
    // An end exactly on the upper bound still fits, so 22:00 to midnight on the last day passes,
    // but an item starting at that midnight does not.
    return !item.startAt.isBefore(from) && item.startAt.isBefore(to) && !item.endAt.isAfter(to);
}

void TravelValidator::validateTrip(const Trip &trip) const
{
    const QString title = trip.title.trimmed();
    const QString destination = trip.destination.trimmed();
    if (title.isEmpty())
        refuse(u"نام سفر نمی‌تواند خالی باشد."_s, {{u"title"_s, u"نام سفر را وارد کنید."_s}});
    if (title.size() > 80)
        refuse(u"نام سفر بیش از حد طولانی است."_s, {{u"title"_s, u"حداکثر ۸۰ نویسه."_s}});
    if (destination.isEmpty())
        refuse(u"مقصد سفر را وارد کنید."_s, {{u"destination"_s, u"مقصد را وارد کنید."_s}});
    if (destination.size() > 100)
        refuse(u"نام مقصد بیش از حد طولانی است."_s, {{u"destination"_s, u"حداکثر ۱۰۰ نویسه."_s}});
    // A same-day trip gives 0 and passes; a difference of 365 is 366 days with both ends counted,
    // the longest allowed.
    const qint64 days = travelDayNumber(trip.endDate) - travelDayNumber(trip.startDate);
    if (days < 0)
        refuse(u"تاریخ برگشت نمی‌تواند قبل از تاریخ شروع باشد."_s,
               {{u"endDate"_s, u"تاریخ برگشت را بعد از شروع انتخاب کنید."_s}});
    if (days > 365)
        refuse(u"مدت یک سفر نمی‌تواند بیشتر از ۳۶۶ روز باشد."_s);
    if (trip.companionCount < 0 || trip.companionCount > 100)
        refuse(u"تعداد همسفران معتبر نیست."_s);
    if (trip.budgetAmount < 0)
        refuse(u"بودجه سفر نمی‌تواند منفی باشد."_s);
}

void TravelValidator::validateItineraryItem(const TravelItineraryItem &item, const Trip &trip) const
{
    requireTripId(item.tripId);
    validateTitle(item.title, u"عنوان برنامه را وارد کنید."_s);
    // Equal start and end are refused too, so an item has a positive length.
    if (!item.endAt.isAfter(item.startAt))
        refuse(u"زمان پایان نمی‌تواند قبل از شروع باشد."_s);
    // Compares elapsed time, not clock readings; exactly 24 hours passes.
    if (item.endAt.microsecondsSinceEpoch() - item.startAt.microsecondsSinceEpoch() > dayUs)
        refuse(u"هر برنامه سفر باید حداکثر ۲۴ ساعت باشد."_s);
    if (!fitsTrip(item, trip))
        refuse(u"برنامه روزانه باید داخل بازه سفر باشد."_s);
}

void TravelValidator::validateReservation(const TravelReservation &reservation) const
{
    requireTripId(reservation.tripId);
    validateTitle(reservation.title, u"عنوان رزرو را وارد کنید."_s);
    // Either time may be absent, and the order is checked only when both are set; equal times
    // pass.
    if (reservation.startAt && reservation.endAt && reservation.endAt->isBefore(*reservation.startAt))
        refuse(u"زمان پایان رزرو نمی‌تواند قبل از شروع باشد."_s);
}

void TravelValidator::validateExpense(const TravelExpense &expense) const
{
    requireTripId(expense.tripId);
    validateTitle(expense.title, u"عنوان هزینه را وارد کنید."_s);
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negatives.
    if (!(expense.amount > 0))
        refuse(u"مبلغ هزینه باید بیشتر از صفر باشد."_s);
}

void TravelValidator::validateChecklistItem(const TravelChecklistItem &item) const
{
    requireTripId(item.tripId);
    validateTitle(item.title, u"نام وسیله نمی‌تواند خالی باشد."_s);
}

} // namespace vevuvi
