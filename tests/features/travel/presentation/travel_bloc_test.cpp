// The travel machine over in-memory travel: loading, changes with their last action and message,
// failures that keep the data, deletes without a trip, and dropped second toggles.
#include "features/travel/presentation/travel_bloc.h"

#include "core/di/service_locator.h"
#include "core/shared/shared_future.h"
#include "features/travel/domain/travel_memory.h"
#include "features/travel/travel_feature.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Drives a TravelBloc through its use cases over an in-memory store. An event goes in through
// send(), which also runs the event loop, and each changed signal appends the current state to a
// list, so a test can check both the first state an event caused and the one it ended in. The
// repository wrapper can hold a read or fail a delete on request. The planner port here answers at
// once with an empty link, so no mirror affects the results.
class NoMirrors final : public TravelPlannerPort {
public:
    QCoro::Task<TravelPlannerLink> syncLinks(TravelItineraryItem, Trip) override { co_return TravelPlannerLink{}; }
    QCoro::Task<void> deleteLinks(TravelItineraryItem) override { co_return; }
};

// Memory travel whose packing reads wait for the test, and whose trip deletions can fail.
class GatedTravel final : public testing::TravelRepositoryStub {
public:
    explicit GatedTravel(std::shared_ptr<testing::MemoryTravel> inner) : memory(std::move(inner)) {}
    // Shared with the fixture, so a test can look at the stored rows directly and not only at what
    // the bloc shows.
    std::shared_ptr<testing::MemoryTravel> memory;
    // Empty means that reads pass straight through. While it is set, getChecklistItemById waits
    // for it to complete.
    std::optional<SharedFuture<void>> gate;
    // Counts every call of saveChecklistItem, whatever caused it, so a test sets it back to zero
    // before the toggles it wants to count.
    int toggles = 0;
    bool failDeletes = false;

    QCoro::Task<QList<Trip>> getTrips() override { return memory->getTrips(); }
    QCoro::Task<std::optional<Trip>> getTripById(QString id) override { return memory->getTripById(id); }
    QCoro::Task<void> saveTrip(Trip trip) override { return memory->saveTrip(trip); }
    QCoro::Task<void> deleteTrip(QString id) override
    {
        // The co_await below makes this a coroutine, so the exception is kept in the task and
        // reaches whoever awaits it, not the code that merely calls deleteTrip.
        if (failDeletes)
            throw std::runtime_error("store closed");
        co_await memory->deleteTrip(id);
    }
    QCoro::Task<QList<TravelChecklistItem>> getChecklistItems(QString id) override
    {
        return memory->getChecklistItems(id);
    }
    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString id) override
    {
        if (gate) {
            // The copy lives in the coroutine's own frame, so the wait does not depend on the gate
            // member, which a test may reset.
            const SharedFuture<void> waiting = *gate;
            co_await waiting;
        }
        // The row is read only after the gate opens, so a held toggle sees the store as it is
        // then.
        co_return co_await memory->getChecklistItemById(id);
    }
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem item) override
    {
        ++toggles;
        return memory->saveChecklistItem(item);
    }
    QCoro::Task<void> deleteChecklistItem(QString id) override { return memory->deleteChecklistItem(id); }
};

class TravelBlocTest : public ::testing::Test {
protected:
    TravelBlocTest()
    {
        // The clock stands still at 1 June 2025, 10:00, nine days before the trip that shiraz()
        // asks for. Members are initialised before the constructor body, so travel already exists
        // here.
        const TravelServices s{travel, std::make_shared<TravelValidator>(), std::make_shared<NoMirrors>(),
                               std::make_shared<testing::FakeUuidService>(),
                               std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 1, 10))};
        // All use cases get the same services, so what one writes the others read from the same
        // store.
        bloc = std::make_shared<TravelBloc>(TravelBloc::UseCases{
            std::make_shared<GetTrips>(s), std::make_shared<GetTripDetails>(s), std::make_shared<CreateTrip>(s),
            std::make_shared<UpdateTrip>(s), std::make_shared<DeleteTrip>(s), std::make_shared<AddChecklistItem>(s),
            std::make_shared<UpdateChecklistItem>(s), std::make_shared<ToggleChecklistItem>(s),
            std::make_shared<DeleteChecklistItem>(s), std::make_shared<AddItineraryItem>(s),
            std::make_shared<UpdateItineraryItem>(s), std::make_shared<ToggleItineraryItem>(s),
            std::make_shared<DeleteItineraryItem>(s), std::make_shared<AddTravelExpense>(s),
            std::make_shared<UpdateTravelExpense>(s), std::make_shared<DeleteTravelExpense>(s),
            std::make_shared<AddTravelReservation>(s), std::make_shared<UpdateTravelReservation>(s),
            std::make_shared<DeleteTravelReservation>(s)});
        // The state is read at the moment of the signal, which keeps short-lived steps such as
        // loading and saving that are gone once send() returns.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { states.append(bloc->state()); });
    }

    // Adds the event and runs the loop, so its work has ended when the checks follow. A test that
    // needs to act midway calls bloc->add itself and pumps by hand.
    void send(TravelEvent event)
    {
        bloc->add(std::move(event));
        testing::pumpTurns();
    }

    // A request that passes validation. Tests copy it and spoil one field to get a failure with a
    // single cause.
    TravelTripCreateRequested shiraz() const
    {
        return {u"شیراز"_s, u"شیراز"_s, DateTime::local(2025, 6, 10), DateTime::local(2025, 6, 12)};
    }

    std::shared_ptr<testing::MemoryTravel> memory = std::make_shared<testing::MemoryTravel>();
    std::shared_ptr<GatedTravel> travel = std::make_shared<GatedTravel>(memory);
    std::shared_ptr<TravelBloc> bloc;
    QList<TravelState> states;
};

TEST_F(TravelBlocTest, ChangesEndReadyWithTheirActionAndMessage_FailuresKeepTheData)
{
    send(TravelStarted{});
    send(shiraz());
    // Asserted rather than expected, because the lines below read the first trip of the list.
    ASSERT_EQ(bloc->state().status, TravelViewStatus::ready);
    EXPECT_EQ(bloc->state().lastAction, TravelLastAction::tripCreated);
    EXPECT_EQ(bloc->state().message, u"سفر ساخته شد."_s);
    ASSERT_EQ(bloc->state().trips.size(), 1);
    const QString tripId = bloc->state().trips[0].id;
    EXPECT_EQ(bloc->state().lastSavedTripId, tripId);

    TravelTripCreateRequested nowhere = shiraz();
    // A single space instead of an empty text: a blank destination counts as missing too.
    nowhere.destination = u" "_s;
    send(nowhere);
    EXPECT_EQ(bloc->state().status, TravelViewStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage, u"مقصد سفر را وارد کنید."_s);
    // The rejected request neither adds a trip nor clears the one that was already loaded.
    EXPECT_EQ(bloc->state().trips.size(), 1);

    // Drops the states recorded so far, so front() is the first state caused by the next event.
    states.clear();
    send(TravelChecklistAddRequested{tripId, u"گذرنامه"_s, TravelChecklistCategory::documents, true});
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.front().status, TravelViewStatus::saving);
    // The failure above left an error message; it must be gone as soon as the saving starts, not
    // only when it ends.
    EXPECT_FALSE(states.front().errorMessage);
    EXPECT_EQ(bloc->state().lastAction, TravelLastAction::checklistChanged);
    EXPECT_EQ(bloc->state().message, u"به فهرست وسایل اضافه شد."_s);
    ASSERT_EQ(bloc->state().checklist.size(), 1);

    // A toggle carries no message.
    send(TravelChecklistToggleRequested{bloc->state().checklist[0].id});
    EXPECT_EQ(bloc->state().lastAction, TravelLastAction::checklistChanged);
    // The add just before left a message, so an empty one here shows that the toggle clears it.
    EXPECT_FALSE(bloc->state().message);
    EXPECT_EQ(bloc->state().packedCount(), 1);

    // A store failure shows the fallback.
    travel->failDeletes = true;
    // The repository throws "store closed", but the user sees the general text for a failed delete
    // and not the text of the exception.
    send(TravelTripDeleteRequested{tripId});
    EXPECT_EQ(bloc->state().errorMessage, u"حذف سفر ناموفق بود."_s);
    travel->failDeletes = false;
    // The same request works once the store does, so the failure left the bloc usable. The trip's
    // selection and packing list go together with it.
    send(TravelTripDeleteRequested{tripId});
    EXPECT_EQ(bloc->state().status, TravelViewStatus::ready);
    EXPECT_EQ(bloc->state().lastAction, TravelLastAction::tripDeleted);
    EXPECT_EQ(bloc->state().message, u"سفر حذف شد."_s);
    EXPECT_FALSE(bloc->state().selectedTrip);
    EXPECT_TRUE(bloc->state().checklist.isEmpty());
    EXPECT_TRUE(bloc->state().trips.isEmpty());
}

TEST_F(TravelBlocTest, StartingEmptiesTheTrip_AndDeletesWithoutATripDoNothing)
{
    send(shiraz());
    const QString tripId = bloc->state().trips[0].id;
    send(TravelTripRequested{tripId});
    ASSERT_TRUE(bloc->state().selectedTrip);
    states.clear();
    send(TravelStarted{});
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.front().status, TravelViewStatus::loading);
    // The trip is already gone in the first state, while loading, so the old one is not shown
    // until the new data arrives.
    EXPECT_FALSE(states.front().selectedTrip);

    states.clear();
    // No trip is selected after the restart above. Each of the four deletes must then end without
    // a single state change, not even a passing saving state.
    for (const TravelEvent &event :
         std::vector<TravelEvent>{TravelChecklistDeleteRequested{u"x"_s}, TravelItineraryDeleteRequested{u"x"_s},
                                  TravelExpenseDeleteRequested{u"x"_s}, TravelReservationDeleteRequested{u"x"_s}})
        send(event);
    EXPECT_TRUE(states.isEmpty());
}

TEST_F(TravelBlocTest, ASecondToggleOfTheSameItemWhileTheFirstRunsIsDropped)
{
    send(shiraz());
    const QString tripId = bloc->state().trips[0].id;
    send(TravelChecklistAddRequested{tripId, u"گذرنامه"_s, TravelChecklistCategory::documents, true});
    const QString itemId = bloc->state().checklist[0].id;
    // Adding the item may have counted as a save, so counting starts again here.
    travel->toggles = 0;

    SharedFuture<void> gate;
    travel->gate = gate;
    // Uses add and not send for both, so no loop turn lets the first toggle finish before the
    // second is in.
    bloc->add(TravelChecklistToggleRequested{itemId});
    bloc->add(TravelChecklistToggleRequested{itemId});
    // The first pump brings the first toggle to the gate and lets the second arrive while it
    // waits. Only then is the gate opened, and the second pump lets the held toggle finish.
    testing::pumpTurns();
    gate.complete();
    testing::pumpTurns();
    // One save and a packed item belong together: a second toggle that ran afterwards would have
    // saved again and unpacked it.
    EXPECT_EQ(travel->toggles, 1);
    EXPECT_TRUE(memory->checklist.value(itemId).isPacked);

    // Once it ended, a toggle is taken again.
    travel->gate.reset();
    // The drop lasts only while a toggle is running. This one is saved as the second and turns the
    // item back to unpacked.
    send(TravelChecklistToggleRequested{itemId});
    EXPECT_EQ(travel->toggles, 2);
    EXPECT_FALSE(memory->checklist.value(itemId).isPacked);
}

TEST(TravelStateTest, TotalExpensesStayFiniteWhateverIsStored)
{
    TravelState state;
    // The first two amounts add up to 3e308, beyond the largest double of about 1.8e308, so a
    // plain sum would become infinite.
    for (const double amount : {1.5e308, 1.5e308, 2.5})
        state.expenses.append(TravelExpense{.amount = amount});
    // The total stops at the largest finite value, and the further 2.5 does not move it.
    EXPECT_EQ(state.totalExpenses(), std::numeric_limits<double>::max());
    // Ordinary amounts are summed unchanged: 1,250,000 and 12.5 give 1,250,012.5, which a double
    // holds exactly, so the comparison can be exact.
    state.expenses = {TravelExpense{.amount = 1'250'000}, TravelExpense{.amount = 12.5}};
    EXPECT_EQ(state.totalExpenses(), 1'250'012.5);
}

TEST(TravelFeatureTest, RegisteringTwiceRegistersNothingMore)
{
    ServiceLocator container;
    // Both calls go to the same container, and the second must neither throw nor remove what the
    // first one registered.
    registerTravelFeature(container);
    registerTravelFeature(container);
    EXPECT_TRUE(container.isRegistered<TravelBloc>());
    EXPECT_TRUE(container.isRegistered<TravelBlocPort>());
    EXPECT_TRUE(container.isRegistered<TravelPlannerPort>());
}

} // namespace
} // namespace vevuvi
