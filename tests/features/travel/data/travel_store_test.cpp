// The travel records as stored: what each map reads as, damaged records, reads by id, the
// orders, the delete cascade and the watches.
#include "features/travel/data/datasources/vorrel_travel_local_data_source.h"
#include "features/travel/data/models/travel_models.h"
#include "features/travel/data/repositories/travel_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "support/event_pump.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Local = VorrelTravelLocalDataSource;

// The trip starts and ends on the same day. The creation date can be passed in because it decides
// the order of trips with equal start dates.
Trip trip(const QString &id, const DateTime &start, const DateTime &created = DateTime::local(2025, 1, 1))
{
    Trip t;
    t.id = id;
    t.title = u"سفر "_s + id;
    t.destination = u"شیراز"_s;
    t.startDate = start;
    t.endDate = start;
    t.createdAt = created;
    return t;
}

// Created at 09:00 local time, which lets the order test place another item an hour earlier.
TravelChecklistItem packing(const QString &id, const QString &tripId, int sortOrder = 0)
{
    return TravelChecklistItem{.id = id,
                               .tripId = tripId,
                               .title = u"گذرنامه"_s,
                               .createdAt = DateTime::local(2025, 6, 1, 9),
                               .sortOrder = sortOrder};
}

// The item lasts one hour, so an hour up to 22 keeps its end on 15 June.
TravelItineraryItem itinerary(const QString &id, const QString &tripId, int hour)
{
    TravelItineraryItem item;
    item.id = id;
    item.tripId = tripId;
    item.title = u"بازدید"_s;
    item.startAt = DateTime::local(2025, 6, 15, hour);
    item.endAt = DateTime::local(2025, 6, 15, hour + 1);
    item.createdAt = DateTime::utc(2025, 6, 1);
    return item;
}

// The same day sets both the expense date and the creation stamp, so later days are newer by
// either one.
TravelExpense expense(const QString &id, const QString &tripId, int day)
{
    return TravelExpense{.id = id,
                         .tripId = tripId,
                         .title = u"ناهار"_s,
                         .amount = 12.5,
                         .occurredAt = DateTime::local(2025, 6, day, 13),
                         .createdAt = DateTime::utc(2025, 6, day)};
}

// Belongs to trip "t" in every case. The start may be missing, and the creation time then decides
// its place in the list.
TravelReservation reservation(const QString &id, std::optional<DateTime> start, const DateTime &created)
{
    TravelReservation r;
    r.id = id;
    r.tripId = u"t"_s;
    r.title = u"هتل"_s;
    r.startAt = start;
    r.createdAt = created;
    return r;
}

// Works for any row type with an `id` member and keeps the list's order, so one comparison checks
// both content and sorting.
template <typename T>
QStringList idsOf(const QList<T> &rows)
{
    QStringList ids;
    for (const T &row : rows)
        ids << row.id;
    return ids;
}

// Starts from the map of a valid trip, so a case differs from a good record only in the fields it
// names. A null value removes the key, which is how a case describes a missing field.
ValueMap tripMap(std::initializer_list<std::pair<QString, Value>> changes)
{
    ValueMap map = TripModel::toMap(trip(u"t"_s, DateTime::local(2025, 6, 15)));
    for (const auto &[key, value] : changes) {
        if (value.isNull())
            map.remove(Value(key));
        else
            map.insert(Value(key), value);
    }
    return map;
}

TEST(TravelModelsTest, TripMapsReadAsTheirFieldsSay)
{
    struct Case {
        const char *name;
        ValueMap map;
        std::function<void(const Trip &)> check;
    };
    // These maps are flawed but still readable. A missing or blank currency becomes IRR and " irr
    // " is trimmed and upper-cased; 2.7 companions is cut to 2; the status text "Confirmed" is not
    // recognised and falls back to planning; a blank cover path counts as none.
    const std::vector<Case> cases = {
        {"no currency", tripMap({{u"currencyCode"_s, Value()}}),
         [](const Trip &t) { EXPECT_EQ(t.currencyCode, u"IRR"_s); }},
        {"empty currency", tripMap({{u"currencyCode"_s, Value(u"  "_s)}}),
         [](const Trip &t) { EXPECT_EQ(t.currencyCode, u"IRR"_s); }},
        {"spaced lower-case currency", tripMap({{u"currencyCode"_s, Value(u" irr "_s)}}),
         [](const Trip &t) { EXPECT_EQ(t.currencyCode, u"IRR"_s); }},
        {"negative numbers", tripMap({{u"companionCount"_s, Value(qint64(-3))}, {u"budgetAmount"_s, Value(-50.0)}}),
         [](const Trip &t) {
             // Negative numbers are raised to zero instead of being refused: −3 companions and a
             // budget of −50 both read as 0.
             EXPECT_EQ(t.companionCount, 0);
             EXPECT_EQ(t.budgetAmount, 0);
         }},
        {"fractional companions", tripMap({{u"companionCount"_s, Value(2.7)}}),
         [](const Trip &t) { EXPECT_EQ(t.companionCount, 2); }},
        {"unknown status", tripMap({{u"status"_s, Value(u"Confirmed"_s)}}),
         [](const Trip &t) { EXPECT_EQ(t.status, TripStatus::planning); }},
        {"wall-clock dates", tripMap({{u"startDate"_s, Value(u"2025-06-15T00:00:00.000"_s)}}),
         [](const Trip &t) {
             // A date text without a zone is taken as local time, so the day stays 15 and the hour
             // 0 whatever the time zone of the machine.
             EXPECT_FALSE(t.startDate.isUtc());
             EXPECT_EQ(t.startDate.hour(), 0);
             EXPECT_EQ(t.startDate.day(), 15);
         }},
        {"blank cover", tripMap({{u"coverImagePath"_s, Value(u" "_s)}}),
         [](const Trip &t) { EXPECT_FALSE(t.coverImagePath); }},
    };
    for (const Case &c : cases) {
        // Adds the case name to a failure inside the check, which would otherwise point at a
        // shared line.
        SCOPED_TRACE(c.name);
        c.check(TripModel::fromMap(c.map));
    }
}

TEST(TravelModelsTest, UndecodableMapsRaiseFormatOrTypeErrors)
{
    // The broken maps are made from properly written ones by a single change, so the error can
    // only come from that change.
    ValueMap item = TravelItineraryItemModel::toMap(itinerary(u"i"_s, u"t"_s, 9));
    item.remove(Value(u"startAt"_s));
    ValueMap noAmount = TravelExpenseModel::toMap(expense(u"e"_s, u"t"_s, 3));
    noAmount.remove(Value(u"amount"_s));
    ValueMap negative = TravelExpenseModel::toMap(expense(u"e"_s, u"t"_s, 3));
    // An expense below zero is refused, unlike a trip's negative budget, which is raised to 0.
    negative.insert(Value(u"amount"_s), Value(-1.0));
    struct Case {
        const char *name;
        std::function<void()> decode;
        // Tells the two kinds of failure apart: a value of the wrong type, such as the text "2"
        // for a number, raises TypeError, while a missing, blank or unreadable value raises
        // FormatError.
        bool typeError;
    };
    for (const Case &c : std::vector<Case>{
             {"trip without a title",
              [] {
                  TripModel::fromMap(tripMap({{u"title"_s, Value(u"  "_s)}}));
              },
              false},
             {"trip with a bad date",
              [] {
                  TripModel::fromMap(tripMap({{u"endDate"_s, Value(u"soon"_s)}}));
              },
              false},
             {"companions as text",
              [] {
                  TripModel::fromMap(tripMap({{u"companionCount"_s, Value(u"2"_s)}}));
              },
              true},
             {"item without a start", [&] { TravelItineraryItemModel::fromMap(item); }, false},
             {"expense without an amount", [&] { TravelExpenseModel::fromMap(noAmount); }, false},
             {"negative expense", [&] { TravelExpenseModel::fromMap(negative); }, false},
         }) {
        SCOPED_TRACE(c.name);
        // EXPECT_THROW needs its exception type at compile time, so the flag has to choose between
        // two statements.
        if (c.typeError)
            EXPECT_THROW(c.decode(), TypeError);
        else
            EXPECT_THROW(c.decode(), FormatError);
    }
}

TEST(TravelModelsTest, RowsKeepTheirTimesAndDefaultsThroughTheirMaps)
{
    // Itinerary times are wall-clock texts; stamps are UTC.
    const ValueMap written = TravelItineraryItemModel::toMap(itinerary(u"i"_s, u"t"_s, 9));
    // The start is written without a zone mark, so 09:00 stays 09:00 wherever it is read. The
    // creation stamp ends in Z and names an exact moment.
    EXPECT_EQ(written.find(Value(u"startAt"_s))->toString(), u"2025-06-15T09:00:00.000"_s);
    EXPECT_TRUE(written.find(Value(u"createdAt"_s))->toString().endsWith(u'Z'));
    // A record with its flags missing, text in place of a boolean and a blank link.
    ValueMap bare = written;
    bare.remove(Value(u"addToPlanner"_s));
    bare.remove(Value(u"addToCalendar"_s));
    bare.insert(Value(u"isCompleted"_s), Value(u"true"_s));
    bare.insert(Value(u"linkedTaskId"_s), Value(u"  "_s));
    const TravelItineraryItem read = TravelItineraryItemModel::fromMap(bare);
    // Missing planner and calendar flags read as true, so an older or shorter record keeps its
    // mirrors.
    EXPECT_TRUE(read.addToPlanner);
    EXPECT_TRUE(read.addToCalendar);
    // The text "true" is not a boolean and reads as false.
    EXPECT_FALSE(read.isCompleted);
    // A blank link counts as no link, so no one looks up a task under an empty id.
    EXPECT_FALSE(read.linkedTaskId);
    EXPECT_TRUE(read.startAt.isAtSameMomentAs(DateTime::local(2025, 6, 15, 9)));
    EXPECT_TRUE(read.createdAt.isUtc());

    ValueMap free = TravelExpenseModel::toMap(expense(u"e"_s, u"t"_s, 3));
    // Zero is a valid amount, and a whole number is accepted where the helper writes 12.5. The
    // unknown category "fuel" falls back to other.
    free.insert(Value(u"amount"_s), Value(qint64(0)));
    free.insert(Value(u"category"_s), Value(u"fuel"_s));
    const TravelExpense zero = TravelExpenseModel::fromMap(free);
    EXPECT_EQ(zero.amount, 0);
    EXPECT_EQ(zero.category, TravelExpenseCategory::other);

    const TravelChecklistItem item =
        TravelChecklistItemModel::fromMap(TravelChecklistItemModel::toMap(packing(u"p"_s, u"t"_s, 4)));
    EXPECT_EQ(item.sortOrder, 4);
    // The checklist stamp was local when written and comes back local, unlike the itinerary stamp
    // above.
    EXPECT_FALSE(item.createdAt.isUtc());
}

class TravelStoreTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        local = std::make_shared<Local>(database);
        repository = std::make_shared<TravelRepositoryImpl>(local);
    }

    // Writes a raw value straight into a box, past the repository's checks, which is how damaged
    // records get into the store.
    void store(const QString &box, const QString &key, const Value &value)
    {
        database->put(box, Value(key), value, true);
    }
    // Builds a new data source and repository over the same database, so later reads depend on
    // what was stored and not on what the earlier objects held. `local` keeps pointing at the
    // first data source.
    void reopen() { repository = std::make_shared<TravelRepositoryImpl>(std::make_shared<Local>(database)); }

    std::shared_ptr<Local> local;
    std::shared_ptr<TravelRepositoryImpl> repository;
};

TEST_F(TravelStoreTest, ADamagedTripIsSkippedByListsAndNamedByReadsById)
{
    wait(repository->saveTrip(trip(u"good"_s, DateTime::local(2025, 6, 15))));
    // Five damaged records follow: a count given as text, an empty title, a missing start date, a
    // list where a map belongs, and plain text.
    store(Local::tripsBox, u"text"_s,
          Value(tripMap({{u"id"_s, Value(u"text"_s)}, {u"companionCount"_s, Value(u"2"_s)}})));
    store(Local::tripsBox, u"untitled"_s,
          Value(tripMap({{u"id"_s, Value(u"untitled"_s)}, {u"title"_s, Value(u""_s)}})));
    store(Local::tripsBox, u"nodate"_s, Value(tripMap({{u"id"_s, Value(u"nodate"_s)}, {u"startDate"_s, Value()}})));
    store(Local::tripsBox, u"list"_s, Value(ValueList{Value(1)}));
    store(Local::tripsBox, u"plain"_s, Value(u"trip"_s));

    // The damaged records bypassed the repository, so a new one is opened to read them from the
    // store.
    reopen();
    // Lists pass over damaged records, so one bad trip does not hide the good one.
    EXPECT_EQ(idsOf(wait(repository->getTrips())), QStringList{u"good"_s});
    // Reading by id reports the damage instead. A record that is not a map gets the message about
    // its format, while a map that fails to decode gets the one about corrupted data. A wrong type
    // and a missing field both reach the caller as CacheException.
    struct Case {
        QString id;
        QString message;
    };
    for (const Case &c : {Case{u"list"_s, u"فرمت اطلاعات سفر معتبر نیست."_s},
                          Case{u"nodate"_s, u"اطلاعات ذخیره‌شده سفر خراب است."_s},
                          Case{u"text"_s, u"اطلاعات ذخیره‌شده سفر خراب است."_s}}) {
        try {
            wait(repository->getTripById(c.id));
            // Reached when the read did not throw; the id tells which case it was.
            ADD_FAILURE() << c.id.toStdString();
        } catch (const CacheException &error) {
            EXPECT_EQ(error.message(), c.message) << c.id.toStdString();
        }
    }
    // An id that was never stored gives an empty result and no exception, so callers can tell
    // absent from damaged.
    EXPECT_FALSE(wait(repository->getTripById(u"never"_s)));
    // Blank ids are refused on saving, for trips and checklist items alike.
    EXPECT_THROW(wait(repository->saveTrip(trip(u"  "_s, DateTime::local(2025, 6, 15)))), ValidationException);
    EXPECT_THROW(wait(repository->saveChecklistItem(packing(u" "_s, u"t"_s))), ValidationException);
}

TEST_F(TravelStoreTest, ListsComeInTheirOrders)
{
    wait(repository->saveTrip(trip(u"later"_s, DateTime::local(2025, 7, 1))));
    // Trips sort by start date and then by creation. "a" and "b" both start on 1 June; "b" is
    // saved first but was created a day later, so "a" leads.
    wait(repository->saveTrip(trip(u"b"_s, DateTime::local(2025, 6, 1), DateTime::local(2025, 1, 2))));
    wait(repository->saveTrip(trip(u"a"_s, DateTime::local(2025, 6, 1), DateTime::local(2025, 1, 1))));
    EXPECT_EQ(idsOf(wait(repository->getTrips())), (QStringList{u"a"_s, u"b"_s, u"later"_s}));

    wait(repository->saveReservation(
        reservation(u"ten"_s, DateTime::local(2025, 6, 15, 10), DateTime::utc(2025, 6, 1))));
    // Without a start this reservation is placed by its creation time of 09:00, between the ones
    // at 08:00 and 10:00.
    wait(repository->saveReservation(reservation(u"none"_s, std::nullopt, DateTime::local(2025, 6, 15, 9))));
    wait(repository->saveReservation(
        reservation(u"eight"_s, DateTime::local(2025, 6, 15, 8), DateTime::utc(2025, 6, 1))));
    EXPECT_EQ(idsOf(wait(repository->getReservations(u"t"_s))), (QStringList{u"eight"_s, u"none"_s, u"ten"_s}));

    wait(repository->saveExpense(expense(u"e1"_s, u"t"_s, 1)));
    wait(repository->saveExpense(expense(u"e3"_s, u"t"_s, 3)));
    wait(repository->saveExpense(expense(u"e2"_s, u"t"_s, 2)));
    // Expenses come newest first, the reverse of the other lists.
    EXPECT_EQ(idsOf(wait(repository->getExpenses(u"t"_s))), (QStringList{u"e3"_s, u"e2"_s, u"e1"_s}));

    wait(repository->saveItineraryItem(itinerary(u"noon"_s, u"t"_s, 12)));
    wait(repository->saveItineraryItem(itinerary(u"nine"_s, u"t"_s, 9)));
    // At 08:00 this item would lead the list, but it belongs to another trip and must not appear.
    wait(repository->saveItineraryItem(itinerary(u"other"_s, u"t2"_s, 8)));
    EXPECT_EQ(idsOf(wait(repository->getItineraryItems(u"t"_s))), (QStringList{u"nine"_s, u"noon"_s}));

    // Checklist items sort by sortOrder first and by creation second. "early" and "late" share
    // position 1, and 08:00 comes before 09:00, although "late" is saved first.
    TravelChecklistItem early = packing(u"early"_s, u"t"_s, 1);
    early.createdAt = DateTime::local(2025, 6, 1, 8);
    wait(repository->saveChecklistItem(packing(u"late"_s, u"t"_s, 1)));
    wait(repository->saveChecklistItem(early));
    wait(repository->saveChecklistItem(packing(u"first"_s, u"t"_s, 0)));
    EXPECT_EQ(idsOf(wait(repository->getChecklistItems(u"t"_s))), (QStringList{u"first"_s, u"early"_s, u"late"_s}));
}

TEST_F(TravelStoreTest, DeletingATripTakesItsRowsOnly)
{
    wait(repository->saveTrip(trip(u"t"_s, DateTime::local(2025, 6, 15))));
    wait(repository->saveTrip(trip(u"t2"_s, DateTime::local(2025, 6, 15))));
    wait(repository->saveChecklistItem(packing(u"p1"_s, u"t"_s)));
    // Belongs to the second trip and has to survive the deletion below.
    wait(repository->saveChecklistItem(packing(u"p2"_s, u"t2"_s)));
    wait(repository->saveItineraryItem(itinerary(u"i1"_s, u"t"_s, 9)));
    wait(repository->saveExpense(expense(u"e1"_s, u"t"_s, 2)));
    wait(repository->saveReservation(reservation(u"r1"_s, std::nullopt, DateTime::utc(2025, 6, 1))));
    // A row of the deleted trip that cannot be decoded, because its creation time is missing.
    ValueMap damaged = TravelChecklistItemModel::toMap(packing(u"d"_s, u"t"_s));
    damaged.remove(Value(u"createdAt"_s));
    store(Local::checklistBox, u"d"_s, Value(damaged));

    wait(repository->deleteTrip(u"t"_s));
    EXPECT_EQ(idsOf(wait(repository->getTrips())), QStringList{u"t2"_s});
    EXPECT_TRUE(wait(repository->getChecklistItems(u"t"_s)).isEmpty());
    EXPECT_TRUE(wait(repository->getItineraryItems(u"t"_s)).isEmpty());
    EXPECT_TRUE(wait(repository->getExpenses(u"t"_s)).isEmpty());
    EXPECT_TRUE(wait(repository->getReservations(u"t"_s)).isEmpty());
    EXPECT_EQ(idsOf(wait(repository->getChecklistItems(u"t2"_s))), QStringList{u"p2"_s});
    // The cascade leaves the undecodable row in its box, although its map still names trip "t".
    EXPECT_TRUE(database->get(Local::checklistBox, Value(u"d"_s)).has_value());
    // Gone after a fresh open too.
    reopen();
    // A read through a new repository shows that the row left the store itself and not merely the
    // first repository's view of it.
    EXPECT_FALSE(wait(repository->getItineraryItemById(u"i1"_s)));
}

TEST_F(TravelStoreTest, TripWatchesTellABurstOnceAndOneTripsRowsOnly)
{
    wait(repository->saveTrip(trip(u"a"_s, DateTime::local(2025, 6, 15))));
    const std::shared_ptr<TravelTripsStream> trips = repository->watchTrips();
    // The stream holds the current trips as soon as it is opened, before any event has run.
    ASSERT_TRUE(trips->latest());
    EXPECT_EQ(idsOf(*trips->latest()), QStringList{u"a"_s});
    int told = 0;
    Subscription listening = trips->listen([&told](const QList<Trip> &) { ++told; });

    QList<QStringList> packed;
    // The row watch calls back at once with the present rows, here none. That first call is why
    // packed has one entry before anything is saved.
    WatchHandle rows = repository->watchChecklistItems(
        u"t"_s, [&packed](const QList<TravelChecklistItem> &items) { packed.append(idsOf(items)); });
    ASSERT_EQ(packed.size(), 1);
    EXPECT_TRUE(packed[0].isEmpty());

    // These four saves happen before the event loop is pumped, so they reach the listeners as one
    // burst.
    wait(repository->saveTrip(trip(u"b"_s, DateTime::local(2025, 6, 1))));
    wait(repository->saveTrip(trip(u"c"_s, DateTime::local(2025, 7, 1))));
    wait(repository->saveChecklistItem(packing(u"p1"_s, u"t"_s, 0)));
    wait(repository->saveChecklistItem(packing(u"other"_s, u"t2"_s, 0)));
    testing::pumpTurns();
    // Two trips were saved but the listener was told once. The row watch likewise went from one
    // call to two, and its list leaves out the row of trip "t2".
    EXPECT_EQ(told, 1);
    // Sorted by start date: 1 June, 15 June, 1 July.
    EXPECT_EQ(idsOf(*trips->latest()), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    EXPECT_EQ(packed.size(), 2);
    EXPECT_EQ(packed.last(), QStringList{u"p1"_s});

    // Another trip's row changes nothing here; this trip's deletion does.
    wait(repository->saveChecklistItem(packing(u"other2"_s, u"t2"_s, 1)));
    testing::pumpTurns();
    EXPECT_EQ(packed.size(), 2);
    // A deletion is told like a save, and the watcher receives the whole list again, now empty.
    wait(repository->deleteChecklistItem(u"p1"_s));
    testing::pumpTurns();
    ASSERT_EQ(packed.size(), 3);
    EXPECT_TRUE(packed.last().isEmpty());

    // After cancelling, a save for the watched trip itself no longer reaches the listener, and the
    // count stays at 3.
    rows.cancel();
    wait(repository->saveChecklistItem(packing(u"p2"_s, u"t"_s, 0)));
    testing::pumpTurns();
    EXPECT_EQ(packed.size(), 3);
}

} // namespace
} // namespace vevuvi
