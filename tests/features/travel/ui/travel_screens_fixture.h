/*
 * Gives the travel screen tests a real travel machine whose trips, links, ids and clock are all
 * under the test's control. A test puts records straight into memory with the helpers, asks for
 * the trip with load and then works on a page built over travel. Changes made through the page
 * reach the same memory, where the test can read them. ScriptedTravel serves tests that need no
 * machine behind the page, only states to draw and events to count.
 */
#pragma once

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/typography/app_text.h"
#include "features/travel/domain/travel_memory.h"
#include "features/travel/presentation/travel_bloc.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace vevuvi::testing {

// Makes no tasks or events, but names them, so an item shows its links.
class NamingMirrors final : public TravelPlannerPort {
public:
    // The ids are built from the item's id, so a test knows them beforehand: item a gives task-a,
    // and event-a as well if it is also added to the calendar. An item marked for the calendar but
    // not for the planner gets neither.
    QCoro::Task<TravelPlannerLink> syncLinks(TravelItineraryItem item, Trip) override
    {
        TravelPlannerLink link;
        if (item.addToPlanner)
            link.taskId = u"task-"_qs + item.id;
        if (item.addToPlanner && item.addToCalendar)
            link.calendarEventId = u"event-"_qs + item.id;
        co_return link;
    }
    QCoro::Task<void> deleteLinks(TravelItineraryItem) override { co_return; }
};

// A machine whose state the test sets; it keeps the events it is sent.
class ScriptedTravel final : public TravelBlocPort {
public:
    void add(TravelEvent event) override { events.append(std::move(event)); }
    void set(TravelState state) { emitState(std::move(state)); }
    // Counts the stored events of one kind; clear events first to leave out those sent earlier.
    template <typename E>
    int count() const
    {
        return int(std::count_if(events.begin(), events.end(),
                                 [](const TravelEvent &e) { return std::holds_alternative<E>(e); }));
    }
    QList<TravelEvent> events;
};

// The travel machine of one trip's screens over travel kept in memory; the clock stands at
// 2025-06-15 10:00 local time.
class TravelScreensFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The use cases all get this one set of services, so they share the memory and clock that
        // the tests hold.
        const TravelServices s{memory, std::make_shared<TravelValidator>(), std::make_shared<NamingMirrors>(),
                               std::make_shared<FakeUuidService>(), clock};
        // The use cases are matched by position, so this order must follow the members of
        // UseCases.
        auto bloc = std::make_shared<TravelBloc>(TravelBloc::UseCases{
            std::make_shared<GetTrips>(s), std::make_shared<GetTripDetails>(s), std::make_shared<CreateTrip>(s),
            std::make_shared<UpdateTrip>(s), std::make_shared<DeleteTrip>(s), std::make_shared<AddChecklistItem>(s),
            std::make_shared<UpdateChecklistItem>(s), std::make_shared<ToggleChecklistItem>(s),
            std::make_shared<DeleteChecklistItem>(s), std::make_shared<AddItineraryItem>(s),
            std::make_shared<UpdateItineraryItem>(s), std::make_shared<ToggleItineraryItem>(s),
            std::make_shared<DeleteItineraryItem>(s), std::make_shared<AddTravelExpense>(s),
            std::make_shared<UpdateTravelExpense>(s), std::make_shared<DeleteTravelExpense>(s),
            std::make_shared<AddTravelReservation>(s), std::make_shared<UpdateTravelReservation>(s),
            std::make_shared<DeleteTravelReservation>(s)});
        travel = std::make_shared<TravelBlocPortOver>(bloc);
        // The controller is reached through static calls and would carry over from one test to the
        // next, with any message it still holds.
        AppFeedback::setController(nullptr);
    }
    // Closes the machine, then lets work already queued run out while memory and clock still
    // exist. A derived fixture with a page should drop the page first and call this last.
    void TearDown() override
    {
        travel->close();
        pumpTurns(5);
    }

    // A trip from `start` to `end` (local days).
    Trip trip(const QString &id, DateTime start, DateTime end, double budget = 0)
    {
        Trip t;
        t.id = id;
        t.title = u"سفر شیراز"_qs;
        t.destination = u"شیراز"_qs;
        t.startDate = start;
        t.endDate = end;
        t.status = TripStatus::planning;
        t.createdAt = DateTime::local(2025, 6, 1);
        t.budgetAmount = budget;
        t.companionCount = 2;
        memory->trips.insert(id, t);
        return t;
    }
    // The trip of 14 to 18 June.
    Trip current(double budget = 0)
    {
        return trip(u"t1"_qs, DateTime::local(2025, 6, 14), DateTime::local(2025, 6, 18), budget);
    }
    TravelItineraryItem item(const QString &id, DateTime start, DateTime end, bool linked = false)
    {
        TravelItineraryItem i;
        i.id = id;
        i.tripId = u"t1"_qs;
        i.title = u"برنامه "_qs + id;
        i.startAt = start;
        i.endAt = end;
        i.createdAt = DateTime::utc(2025, 6, 1);
        // The same id that NamingMirrors would give, so a linked item looks as if it had been
        // synced.
        if (linked)
            i.linkedTaskId = u"task-"_qs + id;
        memory->items.insert(id, i);
        return i;
    }
    TravelChecklistItem packing(const QString &id, bool packed, bool required,
                                TravelChecklistCategory category = TravelChecklistCategory::other, int order = 0)
    {
        TravelChecklistItem i;
        i.id = id;
        i.tripId = u"t1"_qs;
        i.title = u"وسیله "_qs + id;
        i.category = category;
        i.isPacked = packed;
        i.isRequired = required;
        i.sortOrder = order;
        i.createdAt = DateTime::local(2025, 6, 1);
        memory->checklist.insert(id, i);
        return i;
    }
    TravelExpense expense(const QString &id, double amount)
    {
        TravelExpense e;
        e.id = id;
        e.tripId = u"t1"_qs;
        e.title = u"هزینه "_qs + id;
        e.amount = amount;
        // Noon on the first day of the current trip.
        e.occurredAt = DateTime::local(2025, 6, 14, 12);
        e.createdAt = DateTime::utc(2025, 6, 14);
        memory->expenses.insert(id, e);
        return e;
    }
    TravelReservation reservation(const QString &id, std::optional<DateTime> start, QString code = {})
    {
        TravelReservation r;
        r.id = id;
        r.tripId = u"t1"_qs;
        r.title = u"رزرو "_qs + id;
        r.type = TravelReservationType::flight;
        r.startAt = start;
        r.confirmationCode = code;
        r.createdAt = DateTime::utc(2025, 6, 1);
        memory->reservations.insert(id, r);
        return r;
    }

    // Asks for the trip and waits until it is shown.
    bool load(const QString &tripId = u"t1"_qs)
    {
        travel->add(TravelTripRequested{tripId});
        return settle();
    }
    // The turns come first because the status may still be ready from before the last event, and
    // checking at once would accept that old state. A failure also counts as settled, so true says
    // that the work ended and not that it succeeded.
    bool settle()
    {
        pumpTurns(5);
        return pumpUntil([&] {
            const TravelViewStatus s = travel->state().status;
            return s == TravelViewStatus::ready || s == TravelViewStatus::failure;
        });
    }
    // Gives an empty string when no message is up, so a test can compare without checking first.
    QString shownFeedback() const
    {
        const auto &item = AppFeedback::controller()->currentItem();
        return item ? item->message : QString();
    }

    std::shared_ptr<MemoryTravel> memory = std::make_shared<MemoryTravel>();
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2025, 6, 15, 10));
    std::shared_ptr<TravelBlocPort> travel;
};

// Every text drawn under `root` that is not hidden, in order.
inline QStringList textsOf(const QWidget *root)
{
    QStringList texts;
    for (const AppText *text : root->findChildren<AppText *>()) {
        // Visibility is judged up to the window, so a text inside a hidden parent is left out.
        // While root itself is not visible the check is passed by every text, hidden ones too, so
        // show the page before relying on what is missing.
        if (text->isVisibleTo(root->window()) || !root->isVisible())
            texts.append(text->text());
    }
    return texts;
}

} // namespace vevuvi::testing
