/*
 * Runs the travel screen's state: onEvent() sends the two load events to their loaders and the
 * rest to change(), which passes row deletes on to deleteRow(). A change emits saving, awaits its
 * use case, then reads the data again through refresh() or reloadTrips(), so the new state shows
 * what the repository returns, not what the event carried. Errors from either step end in
 * emitFailure(). Handlers can interleave at an await, so each emit starts from a fresh copy of
 * state().
 */
#include "features/travel/presentation/travel_bloc.h"

#include "core/errors/app_exception.h"
#include "core/extensions/money_math.h"

#include <QObject>

using namespace Qt::StringLiterals;

namespace vevuvi {

int TravelState::packedCount() const
{
    int packed = 0;
    for (const TravelChecklistItem &item : checklist)
        packed += item.isPacked ? 1 : 0;
    return packed;
}

double TravelState::checklistProgress() const
{
    // An empty list gives 0 instead of dividing by zero; 3 packed out of 4 give 0.75.
    return checklist.isEmpty() ? 0.0 : double(packedCount()) / double(checklist.size());
}

double TravelState::totalExpenses() const
{
    // Adds through MoneyMath rather than with plain +, starting from 0, which is also the result
    // for no expenses.
    double total = 0;
    for (const TravelExpense &expense : expenses)
        total = MoneyMath::add(total, expense.amount);
    return total;
}

int TravelState::completedItineraryCount() const
{
    int done = 0;
    for (const TravelItineraryItem &item : itinerary)
        done += item.isCompleted ? 1 : 0;
    return done;
}

namespace {

// Reduces a saved record to the trip id that finish() reloads. The task is a by-value parameter,
// so the coroutine frame owns it until it completes; an exception in it passes through to the
// awaiting code.
template <typename T>
QCoro::Task<QString> tripIdOf(QCoro::Task<T> work)
{
    const T done = co_await std::move(work);
    co_return done.tripId;
}

// A delete returns no record to read the trip id from, so the caller supplies it, and it is handed
// back only once the delete has succeeded.
QCoro::Task<QString> idAfter(QCoro::Task<void> work, QString tripId)
{
    co_await std::move(work);
    co_return tripId;
}

// Wraps the saved trip in an optional so that creates and updates share finishTrip() with deletes.
QCoro::Task<std::optional<Trip>> asSelected(QCoro::Task<Trip> work)
{
    co_return co_await std::move(work);
}

// The empty result makes reloadTrips() drop the selection and its rows, whichever trip was
// selected.
QCoro::Task<std::optional<Trip>> noneAfter(QCoro::Task<void> work)
{
    co_await std::move(work);
    co_return std::nullopt;
}

// Removes an id from its in-flight set when the handler ends, however it ends.
struct InFlight {
    // Held by reference, so the set must outlive the handler; here it is a member of the bloc. The
    // id is inserted before the guard is built, and the destructor only removes it.
    QSet<QString> &set;
    QString id;
    ~InFlight() { set.remove(id); }
};

} // namespace

// In concurrent mode one event does not wait for the previous handler to finish, which is why
// toggles need the in-flight sets.
TravelBloc::TravelBloc(UseCases useCases) : Bloc(TravelState{}, BlocMode::concurrent), _u(std::move(useCases)) {}

// Keeps the trips, the selection and its rows, so the screen stays filled while the work runs. The
// action, messages and saved id of the previous change are cleared so they are not taken for the
// result of this one.
void TravelBloc::emitSaving()
{
    TravelState next = state();
    next.status = TravelViewStatus::saving;
    next.lastAction = TravelLastAction::none;
    next.message.reset();
    next.errorMessage.reset();
    next.lastSavedTripId.reset();
    emitState(std::move(next));
}

void TravelBloc::emitFailure(std::exception_ptr error, const QString &fallback)
{
    QString message = fallback;
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr. An AppException
        // supplies its own message; anything else is swallowed here and leaves the fallback text
        // in place.
        std::rethrow_exception(error);
    } catch (const AppException &known) {
        message = known.message();
    } catch (...) {
    }
    // Trips, selection and rows stay as they were, so a failure does not empty the screen.
    TravelState next = state();
    next.status = TravelViewStatus::failure;
    next.errorMessage = message;
    next.lastAction = TravelLastAction::none;
    next.message.reset();
    emitState(std::move(next));
}

// Makes the given trip the selected one and replaces all four row lists together, leaving the trip
// list alone. It has no catch of its own: a failed read goes up to finish().
QCoro::Task<> TravelBloc::refresh(QString tripId, TravelLastAction action, std::optional<QString> message)
{
    const TripDetails details = co_await _u.getTripDetails->call(tripId);
    // Copied after the await on purpose: another handler may have emitted meanwhile, and a copy
    // taken earlier would overwrite its changes.
    TravelState next = state();
    next.status = TravelViewStatus::ready;
    next.selectedTrip = details.trip;
    next.checklist = details.checklist;
    next.itinerary = details.itinerary;
    next.expenses = details.expenses;
    next.reservations = details.reservations;
    next.lastAction = action;
    next.message = message;
    next.errorMessage.reset();
    emitState(std::move(next));
}

// Shared ending for changes to a trip's rows. The work yields the id of the trip to reload, and
// the reload sits in the same try, so a failure in it takes the same path as one in the work.
QCoro::Task<> TravelBloc::finish(QCoro::Task<QString> work, TravelLastAction action, std::optional<QString> message,
                                 QString fallback)
{
    std::exception_ptr failure;
    try {
        const QString tripId = co_await std::move(work);
        co_await refresh(tripId, action, message);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitFailure(failure, fallback);
}

// Counterpart of finish() for changes to trips themselves: it reloads the trip list, and the
// optional result decides what is selected afterwards.
QCoro::Task<> TravelBloc::finishTrip(QCoro::Task<std::optional<Trip>> work, TravelLastAction action, QString message,
                                     QString fallback)
{
    std::exception_ptr failure;
    try {
        const std::optional<Trip> selected = co_await std::move(work);
        co_await reloadTrips(selected, action, message);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitFailure(failure, fallback);
}

QCoro::Task<> TravelBloc::reloadTrips(std::optional<Trip> selected, TravelLastAction action, QString message)
{
    const QList<Trip> trips = co_await _u.getTrips->call();
    TravelState next = state();
    next.status = TravelViewStatus::ready;
    next.trips = trips;
    next.selectedTrip = selected;
    // Without a selection there is no trip for the rows to belong to. With one, the rows already
    // in the state are kept, since only the trip list was read.
    if (!selected) {
        next.checklist.clear();
        next.itinerary.clear();
        next.expenses.clear();
        next.reservations.clear();
    }
    next.lastAction = action;
    next.lastSavedTripId = selected ? std::optional(selected->id) : std::nullopt;
    next.message = message;
    next.errorMessage.reset();
    emitState(std::move(next));
}

QCoro::Task<> TravelBloc::onEvent(TravelEvent event)
{
    // The event is moved only in the last branch; in the middle one, requested still points into
    // it while the id is copied.
    if (std::holds_alternative<TravelStarted>(event))
        co_await loadTrips();
    else if (const auto *requested = std::get_if<TravelTripRequested>(&event))
        co_await loadTrip(requested->tripId);
    else
        co_await change(std::move(event));
}

// Drops the selection and its rows at once but keeps the old trip list, which stays visible until
// the new one arrives or the load fails.
QCoro::Task<> TravelBloc::loadTrips()
{
    TravelState loading = state();
    loading.status = TravelViewStatus::loading;
    loading.lastAction = TravelLastAction::none;
    loading.selectedTrip.reset();
    loading.checklist.clear();
    loading.itinerary.clear();
    loading.expenses.clear();
    loading.reservations.clear();
    loading.message.reset();
    loading.errorMessage.reset();
    loading.lastSavedTripId.reset();
    emitState(std::move(loading));
    std::exception_ptr failure;
    try {
        const QList<Trip> trips = co_await _u.getTrips->call();
        TravelState ready = state();
        ready.status = TravelViewStatus::ready;
        ready.trips = trips;
        ready.errorMessage.reset();
        emitState(std::move(ready));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitFailure(failure, u"سفرها بارگذاری نشدند."_s);
}

// Unlike loadTrips(), keeps the current selection and rows during loading; they are replaced
// together once the details arrive and stay in place on failure.
QCoro::Task<> TravelBloc::loadTrip(QString tripId)
{
    TravelState loading = state();
    loading.status = TravelViewStatus::loading;
    loading.lastAction = TravelLastAction::none;
    loading.message.reset();
    loading.errorMessage.reset();
    emitState(std::move(loading));
    std::exception_ptr failure;
    try {
        const TripDetails details = co_await _u.getTripDetails->call(tripId);
        TravelState ready = state();
        ready.status = TravelViewStatus::ready;
        ready.selectedTrip = details.trip;
        ready.checklist = details.checklist;
        ready.itinerary = details.itinerary;
        ready.expenses = details.expenses;
        ready.reservations = details.reservations;
        ready.errorMessage.reset();
        emitState(std::move(ready));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitFailure(failure, u"اطلاعات سفر بارگذاری نشد."_s);
}

// Every change shows saving first; the work starts after it.
QCoro::Task<> TravelBloc::change(TravelEvent event)
{
    // The pointers from get_if point into the event parameter, which lives in the coroutine frame
    // and so stays valid across the awaits below.
    if (auto *create = std::get_if<TravelTripCreateRequested>(&event)) {
        // Filled by position, so the order must follow the members of NewTrip; swapping two
        // neighbours of the same type, such as the dates, would still compile.
        const NewTrip input{create->title,  create->destination, create->startDate,      create->endDate,
                            create->status, create->description, create->companionCount, create->budgetAmount};
        // Has to come before the use case call: a QCoro task starts running when it is called, not
        // when it is awaited.
        emitSaving();
        co_await finishTrip(asSelected(_u.createTrip->call(input)), TravelLastAction::tripCreated, u"سفر ساخته شد."_s,
                            u"ساخت سفر ناموفق بود."_s);
    } else if (auto *update = std::get_if<TravelTripUpdateRequested>(&event)) {
        emitSaving();
        co_await finishTrip(asSelected(_u.updateTrip->call(update->trip)), TravelLastAction::tripUpdated,
                            u"تغییرات سفر ذخیره شد."_s, u"ویرایش سفر ناموفق بود."_s);
    } else if (auto *remove = std::get_if<TravelTripDeleteRequested>(&event)) {
        emitSaving();
        co_await finishTrip(noneAfter(_u.deleteTrip->call(remove->tripId)), TravelLastAction::tripDeleted,
                            u"سفر حذف شد."_s, u"حذف سفر ناموفق بود."_s);
    } else if (auto *toggle = std::get_if<TravelChecklistToggleRequested>(&event)) {
        // A second toggle of the same item is dropped while the first runs.
        if (_checklistToggles.contains(toggle->itemId))
            co_return;
        // Marked before the first await, so a second event that arrives while this one is
        // suspended already finds the id. The guard on the next line takes it out again on success
        // and on failure.
        _checklistToggles.insert(toggle->itemId);
        const InFlight held{_checklistToggles, toggle->itemId};
        emitSaving();
        co_await finish(tripIdOf(_u.toggleChecklistItem->call(toggle->itemId)), TravelLastAction::checklistChanged,
                        std::nullopt, u"تغییر وضعیت وسیله ناموفق بود."_s);
    } else if (auto *toggle = std::get_if<TravelItineraryToggleRequested>(&event)) {
        // Itinerary items have a set of their own, so a checklist toggle does not block one here.
        if (_itineraryToggles.contains(toggle->itemId))
            co_return;
        _itineraryToggles.insert(toggle->itemId);
        const InFlight held{_itineraryToggles, toggle->itemId};
        emitSaving();
        co_await finish(tripIdOf(_u.toggleItineraryItem->call(toggle->itemId)), TravelLastAction::itineraryChanged,
                        std::nullopt, u"تغییر وضعیت برنامه ناموفق بود."_s);
    } else if (auto *e = std::get_if<TravelChecklistAddRequested>(&event)) {
        // The trip to reload comes from the returned record, not from the current selection, so
        // the trip that the record names becomes the selected one.
        emitSaving();
        co_await finish(tripIdOf(_u.addChecklistItem->call(e->tripId, e->title, e->category, e->isRequired)),
                        TravelLastAction::checklistChanged, u"به فهرست وسایل اضافه شد."_s,
                        u"افزودن وسیله ناموفق بود."_s);
    } else if (auto *e = std::get_if<TravelChecklistUpdateRequested>(&event)) {
        emitSaving();
        co_await finish(tripIdOf(_u.updateChecklistItem->call(e->item)), TravelLastAction::checklistChanged,
                        u"وسیله ویرایش شد."_s, u"ویرایش وسیله ناموفق بود."_s);
    } else if (auto *e = std::get_if<TravelItineraryAddRequested>(&event)) {
        // Also filled by position, in the member order of NewItineraryItem; the two flags at the
        // end are both bool and easy to swap unnoticed.
        const NewItineraryItem input{e->tripId,      e->title,    e->startAt,      e->endAt,
                                     e->description, e->location, e->addToPlanner, e->addToCalendar};
        emitSaving();
        co_await finish(tripIdOf(_u.addItineraryItem->call(input)), TravelLastAction::itineraryChanged,
                        u"برنامه سفر اضافه شد."_s, u"افزودن برنامه سفر ناموفق بود."_s);
    } else if (auto *e = std::get_if<TravelItineraryUpdateRequested>(&event)) {
        emitSaving();
        co_await finish(tripIdOf(_u.updateItineraryItem->call(e->item)), TravelLastAction::itineraryChanged,
                        u"برنامه سفر ویرایش شد."_s, u"ویرایش برنامه سفر ناموفق بود."_s);
    } else if (auto *e = std::get_if<TravelExpenseAddRequested>(&event)) {
        const NewTravelExpense input{e->tripId, e->title, e->amount, e->occurredAt, e->category, e->note};
        emitSaving();
        co_await finish(tripIdOf(_u.addExpense->call(input)), TravelLastAction::expenseChanged, u"هزینه ثبت شد."_s,
                        u"ثبت هزینه ناموفق بود."_s);
    } else if (auto *e = std::get_if<TravelExpenseUpdateRequested>(&event)) {
        emitSaving();
        co_await finish(tripIdOf(_u.updateExpense->call(e->expense)), TravelLastAction::expenseChanged,
                        u"هزینه ویرایش شد."_s, u"ویرایش هزینه ناموفق بود."_s);
    } else if (auto *e = std::get_if<TravelReservationAddRequested>(&event)) {
        // Follows the member order of NewTravelReservation; most fields are strings, so a wrong
        // order would not be caught by the compiler.
        const NewTravelReservation input{e->tripId,  e->title, e->type,     e->provider, e->confirmationCode,
                                         e->startAt, e->endAt, e->location, e->note};
        emitSaving();
        co_await finish(tripIdOf(_u.addReservation->call(input)), TravelLastAction::reservationChanged,
                        u"اطلاعات رزرو در سفر ذخیره شد."_s, u"ثبت رزرو ناموفق بود."_s);
    } else if (auto *e = std::get_if<TravelReservationUpdateRequested>(&event)) {
        emitSaving();
        co_await finish(tripIdOf(_u.updateReservation->call(e->reservation)), TravelLastAction::reservationChanged,
                        u"اطلاعات رزرو در سفر ویرایش شد."_s, u"ویرایش رزرو ناموفق بود."_s);
    } else {
        // Takes every event not matched above. An event type without a branch here or in
        // deleteRow() ends with no state change, so a new one needs its own branch.
        co_await deleteRow(std::move(event));
    }
}

// Deletes of rows need a selected trip; without one nothing happens.
QCoro::Task<> TravelBloc::deleteRow(TravelEvent event)
{
    // Returns before emitSaving(), so the state is not left at saving with no work to end it.
    if (!state().selectedTrip)
        co_return;
    // Copied before the delete starts, because another event may change the selection during the
    // await; the reload then still targets the trip that was selected at the time of the request.
    const QString tripId = state().selectedTrip->id;
    if (auto *d = std::get_if<TravelChecklistDeleteRequested>(&event)) {
        emitSaving();
        co_await finish(idAfter(_u.deleteChecklistItem->call(d->itemId), tripId), TravelLastAction::checklistChanged,
                        u"از فهرست حذف شد."_s, u"حذف وسیله ناموفق بود."_s);
    } else if (auto *d = std::get_if<TravelItineraryDeleteRequested>(&event)) {
        emitSaving();
        co_await finish(idAfter(_u.deleteItineraryItem->call(d->itemId), tripId), TravelLastAction::itineraryChanged,
                        u"برنامه حذف شد."_s, u"حذف برنامه سفر ناموفق بود."_s);
    } else if (auto *d = std::get_if<TravelExpenseDeleteRequested>(&event)) {
        emitSaving();
        co_await finish(idAfter(_u.deleteExpense->call(d->expenseId), tripId), TravelLastAction::expenseChanged,
                        u"هزینه حذف شد."_s, u"حذف هزینه ناموفق بود."_s);
    } else if (auto *d = std::get_if<TravelReservationDeleteRequested>(&event)) {
        emitSaving();
        co_await finish(idAfter(_u.deleteReservation->call(d->reservationId), tripId),
                        TravelLastAction::reservationChanged, u"اطلاعات رزرو از سفر حذف شد."_s,
                        u"حذف رزرو ناموفق بود."_s);
    }
}

TravelBlocPortOver::TravelBlocPortOver(std::shared_ptr<TravelBloc> machine) : _machine(std::move(machine))
{
    // Passing this as the context object ties the connection to its lifetime, so the lambda is no
    // longer called once it is destroyed. Each change of the machine is emitted again here as a
    // full state.
    QObject::connect(_machine.get(), &StateMachineBase::changed, this, [this] { emitState(_machine->state()); });
}

// Only forwards the event; the resulting states come back through the connection made in the
// constructor.
void TravelBlocPortOver::add(TravelEvent event)
{
    _machine->add(std::move(event));
}

// Closes the machine itself, which is shared, so other holders of the pointer are affected too.
void TravelBlocPortOver::onClose()
{
    _machine->close();
}

} // namespace vevuvi
