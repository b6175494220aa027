/*
 * Converts the five travel entities to and from their stored maps. Each fromMap pulls its fields
 * through small readers that trim, default or throw, and checks the required ones together, so a
 * record lacking one is rejected whole with a FormatError. Optional fields and unknown enum names
 * fall back to a default instead. Each toMap writes the same keys back with values as they stand,
 * adding a schema version that reading does not consult.
 */
#include "features/travel/data/models/travel_models.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// An absent key and a stored null both come out as a null Value, so the readers below need not
// tell them apart.
Value field(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    return value ? *value : Value();
}

// Keeps outer spaces, for free text such as descriptions and notes; null becomes an empty string.
QString rawText(const Value &value)
{
    return value.isNull() ? QString() : plainText(value);
}

QString text(const Value &value)
{
    return rawText(value).trimmed();
}

// Null, empty and blank text all mean none: "  " gives nullopt, " a " gives "a".
std::optional<QString> optionalText(const Value &value)
{
    QString trimmed = text(value);
    return trimmed.isEmpty() ? std::nullopt : std::optional(std::move(trimmed));
}

// Takes either a stored date value or text to parse, and both pass through the same acceptance
// check. Null returns before that check, so a missing date is none and the caller decides whether
// that matters.
std::optional<DateTime> time(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isAnyDateTime())
        return PersianDateConverter::requireAccepted(value.toDateTime());
    return PersianDateConverter::requireAccepted(DateTime::tryParse(plainText(value).trimmed()));
}

// A number; none when missing; TypeError for any other kind.
std::optional<double> number(const Value &value, const QString &key)
{
    if (value.isNull())
        return std::nullopt;
    // Whole and fractional storage are both accepted, so 5 and 5.0 read alike.
    if (value.isInt())
        return double(value.toInt());
    if (value.isDouble())
        return value.toDouble();
    throw TypeError(key + u" must be a number."_s);
}

// Drops the fraction toward zero and clamps to the int range: 2.9 gives 2, -2.9 gives -2,
// 3000000000 gives 2147483647. A missing value gives 0; a value that is no number throws from
// number().
int wholeNumber(const Value &value, const QString &key)
{
    const double read = std::trunc(number(value, key).value_or(0));
    // Must come before the cast: clamp lets NaN through, and converting NaN to int is undefined
    // behaviour.
    if (!std::isfinite(read))
        return 0;
    return int(std::clamp(read, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Only a real bool counts; a number or the text "true" yields the default.
bool flag(const Value &value, bool otherwise)
{
    return value.isBool() ? value.toBool() : otherwise;
}

// The match is exact, with case and outer spaces counting, so " planning" falls to the default.
// What enumName returns is therefore part of the stored format: changing a name sends existing
// records to the default.
template <typename E>
E byName(const Value &value, std::initializer_list<E> values, E otherwise)
{
    const QString stored = rawText(value);
    for (const E candidate : values) {
        if (stored == enumName(candidate))
            return candidate;
    }
    return otherwise;
}

Value encode(const DateTime &at)
{
    return Value(at.toIso8601String());
}

// None is stored as an explicit null under its key, which reads back as none.
Value encode(const std::optional<DateTime> &at)
{
    return at ? encode(*at) : Value();
}

Value encode(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

// Every toMap starts with this, so each stored record carries the version.
void begin(ValueMap &map)
{
    map.insert(Value(u"schemaVersion"_s), Value(qint64(1)));
}

void put(ValueMap &map, const QString &key, Value value)
{
    map.insert(Value(key), std::move(value));
}

} // namespace

// The list must name every status that can be stored; one left out would be written by toMap but
// read back as planning. The same holds for the three readers below, which fall back to other.
TripStatus tripStatusFromStorage(const Value &value)
{
    return byName(value, {TripStatus::planning, TripStatus::confirmed, TripStatus::completed, TripStatus::cancelled},
                  TripStatus::planning);
}

TravelReservationType travelReservationTypeFromStorage(const Value &value)
{
    using T = TravelReservationType;
    return byName(value, {T::flight, T::train, T::bus, T::hotel, T::car, T::activity, T::other}, T::other);
}

TravelExpenseCategory travelExpenseCategoryFromStorage(const Value &value)
{
    using C = TravelExpenseCategory;
    return byName(value, {C::transport, C::stay, C::food, C::activity, C::shopping, C::other}, C::other);
}

TravelChecklistCategory travelChecklistCategoryFromStorage(const Value &value)
{
    using C = TravelChecklistCategory;
    return byName(value, {C::essential, C::documents, C::clothing, C::hygiene, C::medicine, C::electronics, C::other},
                  C::other);
}

// Blank becomes IRR and anything else is only trimmed and upper-cased: " usd " gives "USD".
// Whether the code names a real currency is not checked.
QString travelSafeCurrency(const QString &code)
{
    const QString safe = code.trimmed().toUpper();
    return safe.isEmpty() ? u"IRR"_s : safe;
}

Trip TripModel::fromMap(const ValueMap &map)
{
    Trip trip;
    trip.id = text(field(map, u"id"_s));
    trip.title = text(field(map, u"title"_s));
    trip.destination = text(field(map, u"destination"_s));
    // The dates stay optional until the check below has shown that they are present; only then are
    // they dereferenced.
    const std::optional<DateTime> start = time(field(map, u"startDate"_s));
    const std::optional<DateTime> end = time(field(map, u"endDate"_s));
    const std::optional<DateTime> created = time(field(map, u"createdAt"_s));
    // Numbers are read first: a number key of another kind is a type error whatever else is missing.
    trip.companionCount = std::max(wholeNumber(field(map, u"companionCount"_s), u"companionCount"_s), 0);
    // A missing or negative budget becomes 0, so -50 gives 0. NaN passes through std::max here,
    // because NaN < 0.0 is false, and so does positive infinity.
    trip.budgetAmount = std::max(number(field(map, u"budgetAmount"_s), u"budgetAmount"_s).value_or(0), 0.0);
    if (trip.id.isEmpty() || trip.title.isEmpty() || trip.destination.isEmpty() || !start || !end || !created)
        throw FormatError(u"Invalid trip payload."_s);
    // Catches the NaN and infinity that std::max let through: a bad budget is reset, not a reason
    // to lose the trip.
    if (!std::isfinite(trip.budgetAmount))
        trip.budgetAmount = 0;
    trip.startDate = *start;
    trip.endDate = *end;
    trip.createdAt = *created;
    trip.status = tripStatusFromStorage(field(map, u"status"_s));
    trip.description = rawText(field(map, u"description"_s));
    // A blank path counts as no cover image.
    trip.coverImagePath = optionalText(field(map, u"coverImagePath"_s));
    trip.currencyCode = travelSafeCurrency(rawText(field(map, u"currencyCode"_s)));
    trip.updatedAt = time(field(map, u"updatedAt"_s));
    return trip;
}

// Nothing is trimmed or clamped on the way out; that happens in fromMap.
ValueMap TripModel::toMap(const Trip &trip)
{
    ValueMap map;
    begin(map);
    put(map, u"id"_s, Value(trip.id));
    put(map, u"title"_s, Value(trip.title));
    put(map, u"destination"_s, Value(trip.destination));
    put(map, u"startDate"_s, encode(trip.startDate));
    put(map, u"endDate"_s, encode(trip.endDate));
    put(map, u"status"_s, Value(enumName(trip.status)));
    put(map, u"description"_s, Value(trip.description));
    put(map, u"coverImagePath"_s, encode(trip.coverImagePath));
    // Widened to the 64-bit integer that Value stores; wholeNumber brings it back into int range
    // on reading.
    put(map, u"companionCount"_s, Value(qint64(trip.companionCount)));
    put(map, u"budgetAmount"_s, Value(trip.budgetAmount));
    put(map, u"currencyCode"_s, Value(trip.currencyCode));
    put(map, u"createdAt"_s, encode(trip.createdAt));
    put(map, u"updatedAt"_s, encode(trip.updatedAt));
    return map;
}

TravelItineraryItem TravelItineraryItemModel::fromMap(const ValueMap &map)
{
    TravelItineraryItem item;
    item.id = text(field(map, u"id"_s));
    item.tripId = text(field(map, u"tripId"_s));
    item.title = text(field(map, u"title"_s));
    const std::optional<DateTime> start = time(field(map, u"startAt"_s));
    const std::optional<DateTime> end = time(field(map, u"endAt"_s));
    const std::optional<DateTime> created = time(field(map, u"createdAt"_s));
    // Both ends of the time span are required here, unlike for a reservation.
    if (item.id.isEmpty() || item.tripId.isEmpty() || item.title.isEmpty() || !start || !end || !created)
        throw FormatError(u"Invalid travel itinerary payload."_s);
    item.startAt = *start;
    item.endAt = *end;
    item.createdAt = *created;
    item.updatedAt = time(field(map, u"updatedAt"_s));
    item.description = rawText(field(map, u"description"_s));
    item.location = rawText(field(map, u"location"_s));
    item.isCompleted = flag(field(map, u"isCompleted"_s), false);
    // Without a stored bool, an item counts as meant for both the planner and the calendar, but as
    // not completed.
    item.addToPlanner = flag(field(map, u"addToPlanner"_s), true);
    item.addToCalendar = flag(field(map, u"addToCalendar"_s), true);
    // A blank link reads as none, so it is never taken for the id of a task or an event.
    item.linkedTaskId = optionalText(field(map, u"linkedTaskId"_s));
    item.linkedCalendarEventId = optionalText(field(map, u"linkedCalendarEventId"_s));
    return item;
}

ValueMap TravelItineraryItemModel::toMap(const TravelItineraryItem &item)
{
    ValueMap map;
    begin(map);
    put(map, u"id"_s, Value(item.id));
    put(map, u"tripId"_s, Value(item.tripId));
    put(map, u"title"_s, Value(item.title));
    put(map, u"startAt"_s, encode(item.startAt));
    put(map, u"endAt"_s, encode(item.endAt));
    put(map, u"description"_s, Value(item.description));
    put(map, u"location"_s, Value(item.location));
    put(map, u"isCompleted"_s, Value(item.isCompleted));
    put(map, u"addToPlanner"_s, Value(item.addToPlanner));
    put(map, u"addToCalendar"_s, Value(item.addToCalendar));
    // An item without links still writes both keys, holding null.
    put(map, u"linkedTaskId"_s, encode(item.linkedTaskId));
    put(map, u"linkedCalendarEventId"_s, encode(item.linkedCalendarEventId));
    put(map, u"createdAt"_s, encode(item.createdAt));
    put(map, u"updatedAt"_s, encode(item.updatedAt));
    return map;
}

TravelReservation TravelReservationModel::fromMap(const ValueMap &map)
{
    TravelReservation reservation;
    reservation.id = text(field(map, u"id"_s));
    reservation.tripId = text(field(map, u"tripId"_s));
    reservation.title = text(field(map, u"title"_s));
    const std::optional<DateTime> created = time(field(map, u"createdAt"_s));
    // Only the identity, the title and the creation time are required; a reservation may lack
    // either end of its time span.
    if (reservation.id.isEmpty() || reservation.tripId.isEmpty() || reservation.title.isEmpty() || !created)
        throw FormatError(u"Invalid travel reservation payload."_s);
    reservation.createdAt = *created;
    reservation.type = travelReservationTypeFromStorage(field(map, u"type"_s));
    reservation.provider = rawText(field(map, u"provider"_s));
    reservation.confirmationCode = rawText(field(map, u"confirmationCode"_s));
    reservation.startAt = time(field(map, u"startAt"_s));
    reservation.endAt = time(field(map, u"endAt"_s));
    reservation.location = rawText(field(map, u"location"_s));
    reservation.note = rawText(field(map, u"note"_s));
    reservation.updatedAt = time(field(map, u"updatedAt"_s));
    return reservation;
}

ValueMap TravelReservationModel::toMap(const TravelReservation &reservation)
{
    ValueMap map;
    begin(map);
    put(map, u"id"_s, Value(reservation.id));
    put(map, u"tripId"_s, Value(reservation.tripId));
    put(map, u"title"_s, Value(reservation.title));
    // Stored by name rather than by number, so reordering the enumerators does not change the
    // meaning of stored records.
    put(map, u"type"_s, Value(enumName(reservation.type)));
    put(map, u"provider"_s, Value(reservation.provider));
    put(map, u"confirmationCode"_s, Value(reservation.confirmationCode));
    put(map, u"startAt"_s, encode(reservation.startAt));
    put(map, u"endAt"_s, encode(reservation.endAt));
    put(map, u"location"_s, Value(reservation.location));
    put(map, u"note"_s, Value(reservation.note));
    put(map, u"createdAt"_s, encode(reservation.createdAt));
    put(map, u"updatedAt"_s, encode(reservation.updatedAt));
    return map;
}

TravelExpense TravelExpenseModel::fromMap(const ValueMap &map)
{
    TravelExpense expense;
    expense.id = text(field(map, u"id"_s));
    expense.tripId = text(field(map, u"tripId"_s));
    expense.title = text(field(map, u"title"_s));
    const std::optional<double> amount = number(field(map, u"amount"_s), u"amount"_s);
    const std::optional<DateTime> occurred = time(field(map, u"occurredAt"_s));
    const std::optional<DateTime> created = time(field(map, u"createdAt"_s));
    // The presence of the amount is tested before it is dereferenced, so the order of these terms
    // matters. Unlike a trip's budget, a bad amount is not corrected: 0 is accepted, while -1, NaN
    // or a missing amount rejects the record. NaN needs the isfinite test because NaN < 0 is
    // false.
    if (expense.id.isEmpty() || expense.tripId.isEmpty() || expense.title.isEmpty() || !amount
        || !std::isfinite(*amount) || *amount < 0 || !occurred || !created)
        throw FormatError(u"Invalid travel expense payload."_s);
    expense.amount = *amount;
    expense.occurredAt = *occurred;
    expense.createdAt = *created;
    expense.category = travelExpenseCategoryFromStorage(field(map, u"category"_s));
    expense.note = rawText(field(map, u"note"_s));
    expense.updatedAt = time(field(map, u"updatedAt"_s));
    return expense;
}

// The amount must already be finite and not negative: it is written unchecked, and fromMap refuses
// the record otherwise.
ValueMap TravelExpenseModel::toMap(const TravelExpense &expense)
{
    ValueMap map;
    begin(map);
    put(map, u"id"_s, Value(expense.id));
    put(map, u"tripId"_s, Value(expense.tripId));
    put(map, u"title"_s, Value(expense.title));
    put(map, u"amount"_s, Value(expense.amount));
    put(map, u"occurredAt"_s, encode(expense.occurredAt));
    put(map, u"category"_s, Value(enumName(expense.category)));
    put(map, u"note"_s, Value(expense.note));
    put(map, u"createdAt"_s, encode(expense.createdAt));
    put(map, u"updatedAt"_s, encode(expense.updatedAt));
    return map;
}

TravelChecklistItem TravelChecklistItemModel::fromMap(const ValueMap &map)
{
    TravelChecklistItem item;
    item.id = text(field(map, u"id"_s));
    item.tripId = text(field(map, u"tripId"_s));
    item.title = text(field(map, u"title"_s));
    // Read before the required fields are checked, so text stored here raises a TypeError even
    // when the title is missing too. A missing order gives 0, and a negative one is kept.
    item.sortOrder = wholeNumber(field(map, u"sortOrder"_s), u"sortOrder"_s);
    const std::optional<DateTime> created = time(field(map, u"createdAt"_s));
    if (item.id.isEmpty() || item.tripId.isEmpty() || item.title.isEmpty() || !created)
        throw FormatError(u"Invalid travel checklist payload."_s);
    item.createdAt = *created;
    item.category = travelChecklistCategoryFromStorage(field(map, u"category"_s));
    // Without a stored bool, an item is neither packed nor required.
    item.isPacked = flag(field(map, u"isPacked"_s), false);
    item.isRequired = flag(field(map, u"isRequired"_s), false);
    item.updatedAt = time(field(map, u"updatedAt"_s));
    return item;
}

// A key renamed here must be renamed in fromMap as well: a lost title rejects the record, while a
// lost isPacked silently reads as false.
ValueMap TravelChecklistItemModel::toMap(const TravelChecklistItem &item)
{
    ValueMap map;
    begin(map);
    put(map, u"id"_s, Value(item.id));
    put(map, u"tripId"_s, Value(item.tripId));
    put(map, u"title"_s, Value(item.title));
    put(map, u"category"_s, Value(enumName(item.category)));
    put(map, u"isPacked"_s, Value(item.isPacked));
    put(map, u"isRequired"_s, Value(item.isRequired));
    put(map, u"sortOrder"_s, Value(qint64(item.sortOrder)));
    put(map, u"createdAt"_s, encode(item.createdAt));
    put(map, u"updatedAt"_s, encode(item.updatedAt));
    return map;
}

} // namespace vevuvi
