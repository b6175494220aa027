/*
 * Carries out the actions on trips, packing lists, itineraries, expenses and reservations, as
 * coroutines over the shared services in _s. Adding and updating follow one path: load what must
 * exist, clean and stamp the record, validate it, then save. Itinerary entries also have a task
 * and a calendar event kept by the planner, so their changes span two stores without a common
 * transaction; the code undoes the mirrors it made when a later step fails. Missing records end in
 * NotFoundException. A use case must outlive the tasks it started, since they read _s after each
 * suspension.
 */
#include "features/travel/domain/travel_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString tripNotFound = u"سفر موردنظر پیدا نشد."_s;
const QString itemNotFound = u"آیتم موردنظر پیدا نشد."_s;
const QString itineraryNotFound = u"برنامه سفر پیدا نشد."_s;

// The item with only the mirrors the link holds and the item did not: those made by this sync.
std::optional<TravelItineraryItem> madeBySync(const TravelItineraryItem &before, const TravelPlannerLink &link)
{
    // The copy keeps the rest of the entry, so it can go straight to deleteLinks. If the entry had
    // task A and the sync returns task A and a new event E, the copy carries only E, and a
    // clean-up leaves A alone.
    TravelItineraryItem made = before;
    made.linkedTaskId = link.taskId && link.taskId != before.linkedTaskId ? link.taskId : std::nullopt;
    made.linkedCalendarEventId = link.calendarEventId && link.calendarEventId != before.linkedCalendarEventId
                                     ? link.calendarEventId
                                     : std::nullopt;
    // No new mirror means nothing to undo, and callers skip deleteLinks.
    if (!made.linkedTaskId && !made.linkedCalendarEventId)
        return std::nullopt;
    return made;
}

TravelItineraryItem linked(TravelItineraryItem item, const TravelPlannerLink &link, const DateTime &at)
{
    // Both ids are overwritten even when the link has none, so an entry does not keep the id of a
    // mirror the sync dropped.
    item.linkedTaskId = link.taskId;
    item.linkedCalendarEventId = link.calendarEventId;
    item.updatedAt = at;
    return item;
}

} // namespace

QCoro::Task<Trip> TravelUseCase::requireTrip(QString tripId) const
{
    // Some callers use the result only as a check that the trip exists. Failures of the read
    // itself pass through unchanged and do not turn into a not-found error.
    std::optional<Trip> trip = co_await _s.repository->getTripById(tripId);
    if (!trip)
        throw NotFoundException(tripNotFound);
    co_return *trip;
}

QString TravelUseCase::newId() const
{
    return _s.uuids->generateSortable();
}

DateTime TravelUseCase::now() const
{
    // Stamps trips and packing items; itinerary entries, expenses and reservations use utcNow().
    // Mixing the two would shift stamps by the zone offset.
    return _s.clock->now();
}

DateTime TravelUseCase::utcNow() const
{
    return _s.clock->utcNow();
}

QCoro::Task<QList<Trip>> GetTrips::call()
{
    co_return co_await _s.repository->getTrips();
}

QCoro::Task<TripDetails> GetTripDetails::call(QString tripId)
{
    TripDetails details;
    // Read first, so an unknown trip fails before any of its lists is loaded.
    details.trip = co_await requireTrip(tripId);
    details.checklist = co_await _s.repository->getChecklistItems(tripId);
    details.itinerary = co_await _s.repository->getItineraryItems(tripId);
    details.expenses = co_await _s.repository->getExpenses(tripId);
    details.reservations = co_await _s.repository->getReservations(tripId);
    co_return details;
}

QCoro::Task<Trip> CreateTrip::call(NewTrip input)
{
    Trip trip;
    trip.createdAt = now();
    trip.id = newId();
    trip.title = input.title.trimmed();
    trip.destination = input.destination.trimmed();
    trip.description = input.description.trimmed();
    // The dates are cut to midnight before validation, so the validator sees the same values that
    // are stored.
    trip.startDate = travelLocalMidnight(input.startDate);
    trip.endDate = travelLocalMidnight(input.endDate);
    // New trips start in this currency; UpdateTrip can replace it with the one from the edit.
    trip.currencyCode = u"IRR"_s;
    trip.status = input.status;
    trip.companionCount = input.companionCount;
    trip.budgetAmount = input.budgetAmount;
    _s.validator->validateTrip(trip);
    co_await _s.repository->saveTrip(trip);
    co_return trip;
}

QCoro::Task<Trip> UpdateTrip::call(Trip edited)
{
    // Starts from the stored trip and copies the editable fields over, so createdAt comes from
    // storage whatever the caller sent.
    Trip trip = co_await requireTrip(edited.id);
    trip.title = edited.title.trimmed();
    trip.destination = edited.destination.trimmed();
    trip.description = edited.description.trimmed();
    trip.startDate = travelLocalMidnight(edited.startDate);
    trip.endDate = travelLocalMidnight(edited.endDate);
    trip.status = edited.status;
    trip.companionCount = edited.companionCount;
    trip.budgetAmount = edited.budgetAmount;
    trip.currencyCode = edited.currencyCode;
    trip.coverImagePath = edited.coverImagePath;
    trip.updatedAt = now();
    _s.validator->validateTrip(trip);
    // The new dates may leave planned entries outside the trip. One entry that fitsTrip rejects
    // refuses the whole edit, with the same message under both date fields, and nothing has been
    // written by then.
    const QList<TravelItineraryItem> items = co_await _s.repository->getItineraryItems(trip.id);
    for (const TravelItineraryItem &item : items) {
        if (!TravelValidator::fitsTrip(item, trip)) {
            const QString outside = u"برنامه‌ای خارج از بازه جدید وجود دارد."_s;
            throw ValidationException(
                u"بازه جدید سفر با بعضی برنامه‌های روزانه سازگار نیست. ابتدا آن برنامه‌ها را جابه‌جا یا حذف کن."_s,
                u"validation_error"_s, {{u"startDate"_s, outside}, {u"endDate"_s, outside}});
        }
    }
    co_await _s.repository->saveTrip(trip);
    co_return trip;
}

QCoro::Task<void> DeleteTrip::call(QString tripId)
{
    // The entries hold the ids of their mirrors, so the mirrors must go before the rows do;
    // afterwards nothing would lead to them. If a removal fails, the trip stays stored, and the
    // call can be repeated because a missing mirror is no error.
    const QList<TravelItineraryItem> items = co_await _s.repository->getItineraryItems(tripId);
    for (const TravelItineraryItem &item : items)
        co_await _s.planner->deleteLinks(item);
    co_await _s.repository->deleteTrip(tripId);
}

QCoro::Task<TravelChecklistItem> AddChecklistItem::call(QString tripId, QString title, TravelChecklistCategory category,
                                                        bool isRequired)
{
    // Called only for its exception, so no item is saved for a trip that does not exist.
    co_await requireTrip(tripId);
    const QList<TravelChecklistItem> current = co_await _s.repository->getChecklistItems(tripId);
    TravelChecklistItem item;
    item.id = newId();
    item.tripId = tripId;
    item.title = title.trimmed();
    item.createdAt = now();
    item.category = category;
    item.isRequired = isRequired;
    // With 3 items stored, the new one gets 3 and goes last. After a deletion the number can
    // repeat one in use: orders 1 and 2 give another 2, and the creation time then decides the
    // order.
    item.sortOrder = int(current.size());
    _s.validator->validateChecklistItem(item);
    co_await _s.repository->saveChecklistItem(item);
    co_return item;
}

QCoro::Task<TravelChecklistItem> UpdateChecklistItem::call(TravelChecklistItem item)
{
    // Only checks that the item exists. The item passed in replaces the stored one whole, so the
    // caller should edit a current copy, with its sort order and packed flag.
    const std::optional<TravelChecklistItem> stored = co_await _s.repository->getChecklistItemById(item.id);
    if (!stored)
        throw NotFoundException(itemNotFound);
    item.title = item.title.trimmed();
    item.updatedAt = now();
    _s.validator->validateChecklistItem(item);
    co_await _s.repository->saveChecklistItem(item);
    co_return item;
}

QCoro::Task<TravelChecklistItem> ToggleChecklistItem::call(QString itemId)
{
    const std::optional<TravelChecklistItem> stored = co_await _s.repository->getChecklistItemById(itemId);
    if (!stored)
        throw NotFoundException(itemNotFound);
    // Flips the stored flag, not one held by the caller, so an outdated screen cannot set it
    // wrongly; a second call flips it back.
    const TravelChecklistItem item = stored->copyWith(!stored->isPacked, now());
    co_await _s.repository->saveChecklistItem(item);
    co_return item;
}

QCoro::Task<void> DeleteChecklistItem::call(QString itemId)
{
    co_await _s.repository->deleteChecklistItem(itemId);
}

QCoro::Task<TravelItineraryItem> AddItineraryItem::call(NewItineraryItem input)
{
    const Trip trip = co_await requireTrip(input.tripId);
    TravelItineraryItem item;
    item.createdAt = utcNow();
    item.id = newId();
    item.tripId = input.tripId;
    item.title = input.title.trimmed();
    item.description = input.description.trimmed();
    item.location = input.location.trimmed();
    item.startAt = input.startAt;
    item.endAt = input.endAt;
    item.addToPlanner = input.addToPlanner;
    item.addToCalendar = input.addToCalendar;
    _s.validator->validateItineraryItem(item, trip);
    // The entry is saved twice: here without mirror ids, and after the sync with them.
    co_await _s.repository->saveItineraryItem(item);
    // A handler cannot contain co_await, so the exception is kept here and the clean-up runs after
    // the catch block.
    std::exception_ptr failure;
    std::optional<TravelItineraryItem> made;
    try {
        const TravelPlannerLink link = co_await _s.planner->syncLinks(item, trip);
        // Set before the second save, so a failure of that save finds the new mirrors to remove.
        // If syncLinks itself throws, this stays empty, as the planner takes back what it created.
        made = madeBySync(item, link);
        const TravelItineraryItem saved = linked(item, link, utcNow());
        co_await _s.repository->saveItineraryItem(saved);
        co_return saved;
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing of the failed add stays: neither the item nor the mirrors made for it.
    try {
        // Each clean-up step has its own try block, so a failure to remove the mirrors does not
        // stop the entry from being removed.
        if (made)
            co_await _s.planner->deleteLinks(*made);
    } catch (...) {
    }
    try {
        co_await _s.repository->deleteItineraryItem(item.id);
    } catch (...) {
    }
    // The caller gets the first error, not one from the clean-up.
    std::rethrow_exception(failure);
}

namespace {

// Syncs the item's mirrors and saves it with their ids; when the save fails, the mirrors the
// sync made are removed again and the stored item stays as it was.
QCoro::Task<TravelItineraryItem> syncAndSave(const TravelServices &s, TravelItineraryItem item, Trip trip)
{
    // A failed sync leaves from here with nothing saved. The services come by reference and are
    // used after suspensions, so the use case that owns them must live until the task ends.
    const TravelPlannerLink link = co_await s.planner->syncLinks(item, trip);
    const TravelItineraryItem saved = linked(item, link, s.clock->utcNow());
    std::exception_ptr failure;
    try {
        co_await s.repository->saveItineraryItem(saved);
        co_return saved;
    } catch (...) {
        failure = std::current_exception();
    }
    // Only mirrors new in this sync are removed; those the entry had before stay, matching the ids
    // still in storage.
    if (const std::optional<TravelItineraryItem> made = madeBySync(item, link)) {
        try {
            co_await s.planner->deleteLinks(*made);
        } catch (...) {
        }
    }
    std::rethrow_exception(failure);
}

} // namespace

QCoro::Task<TravelItineraryItem> UpdateItineraryItem::call(TravelItineraryItem item)
{
    const Trip trip = co_await requireTrip(item.tripId);
    // Only an existence check. The sync works from the ids in the item passed in, so these must be
    // the current ones, or the mirrors it has will not be recognised.
    const std::optional<TravelItineraryItem> stored = co_await _s.repository->getItineraryItemById(item.id);
    if (!stored)
        throw NotFoundException(itineraryNotFound);
    // Stamped for the validation and the sync; the saved copy gets a newer stamp from linked().
    item.updatedAt = utcNow();
    _s.validator->validateItineraryItem(item, trip);
    co_return co_await syncAndSave(_s, item, trip);
}

QCoro::Task<TravelItineraryItem> ToggleItineraryItem::call(QString itemId)
{
    std::optional<TravelItineraryItem> stored = co_await _s.repository->getItineraryItemById(itemId);
    if (!stored)
        throw NotFoundException(itineraryNotFound);
    const Trip trip = co_await requireTrip(stored->tripId);
    TravelItineraryItem item = *stored;
    item.isCompleted = !item.isCompleted;
    item.updatedAt = utcNow();
    // Goes through the sync and not just a save, so the mirrors follow the new completed state as
    // well.
    co_return co_await syncAndSave(_s, item, trip);
}

QCoro::Task<void> DeleteItineraryItem::call(QString itemId)
{
    // The stored entry is needed for its mirror ids, so a missing one is an error here, while
    // deleting a packing item, expense or reservation goes straight to the repository.
    const std::optional<TravelItineraryItem> stored = co_await _s.repository->getItineraryItemById(itemId);
    if (!stored)
        throw NotFoundException(itineraryNotFound);
    // Mirrors first: if this fails, the entry and its ids are still there for another try.
    co_await _s.planner->deleteLinks(*stored);
    co_await _s.repository->deleteItineraryItem(itemId);
}

QCoro::Task<TravelExpense> AddTravelExpense::call(NewTravelExpense input)
{
    TravelExpense expense;
    expense.id = newId();
    expense.tripId = input.tripId;
    // Text is trimmed before validation, so a title of spaces reaches the validator as an empty
    // one.
    expense.title = input.title.trimmed();
    expense.note = input.note.trimmed();
    expense.createdAt = utcNow();
    expense.amount = input.amount;
    expense.occurredAt = input.occurredAt;
    expense.category = input.category;
    _s.validator->validateExpense(expense);
    co_await _s.repository->saveExpense(expense);
    co_return expense;
}

QCoro::Task<TravelExpense> UpdateTravelExpense::call(TravelExpense expense)
{
    // Without this check the save, which inserts or replaces by id, would bring back an expense
    // deleted in the meantime.
    const std::optional<TravelExpense> stored = co_await _s.repository->getExpenseById(expense.id);
    if (!stored)
        throw NotFoundException(u"هزینه سفر پیدا نشد."_s);
    expense.updatedAt = utcNow();
    _s.validator->validateExpense(expense);
    co_await _s.repository->saveExpense(expense);
    co_return expense;
}

QCoro::Task<void> DeleteTravelExpense::call(QString expenseId)
{
    co_await _s.repository->deleteExpense(expenseId);
}

QCoro::Task<TravelReservation> AddTravelReservation::call(NewTravelReservation input)
{
    TravelReservation reservation;
    reservation.id = newId();
    reservation.tripId = input.tripId;
    reservation.title = input.title.trimmed();
    reservation.provider = input.provider.trimmed();
    reservation.confirmationCode = input.confirmationCode.trimmed();
    reservation.location = input.location.trimmed();
    reservation.note = input.note.trimmed();
    reservation.createdAt = utcNow();
    reservation.type = input.type;
    reservation.startAt = input.startAt;
    reservation.endAt = input.endAt;
    _s.validator->validateReservation(reservation);
    co_await _s.repository->saveReservation(reservation);
    co_return reservation;
}

QCoro::Task<TravelReservation> UpdateTravelReservation::call(TravelReservation reservation)
{
    // Guards against recreating a deleted reservation, as for expenses; the one passed in then
    // replaces the stored one whole, creation stamp included.
    const std::optional<TravelReservation> stored = co_await _s.repository->getReservationById(reservation.id);
    if (!stored)
        throw NotFoundException(u"رزرو سفر پیدا نشد."_s);
    reservation.updatedAt = utcNow();
    _s.validator->validateReservation(reservation);
    co_await _s.repository->saveReservation(reservation);
    co_return reservation;
}

QCoro::Task<void> DeleteTravelReservation::call(QString reservationId)
{
    co_await _s.repository->deleteReservation(reservationId);
}

} // namespace vevuvi
