/*
 * Checks a local analytics service against a key-value box that also holds crash and metric
 * records. The tests seed the box directly, drive the service, then read the box again without it,
 * so a wrong answer from the service cannot hide a wrong store. The fixture builds the service but
 * does not initialize it: a test seeds events and the collection preference first, because
 * initialize() reads the switch and prunes. Changes to the preference after that reach the service
 * through reloadActiveScope().
 */
#include "core/analytics/local_analytics_service.h"

#include "core/errors/app_database_exception.h"
#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"

#include "analytics_store_fixture.h"
#include "support/expect_throws.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::AnalyticsStoreFixture;
using testing::expectThrows;
using testing::kAnalyticsBox;

// Base time for the generated events. Each one lies a number of seconds after it, so a higher
// index means a newer event.
const DateTime kStart = DateTime::utc(2024, 3, 20, 8, 30);

// The index sets both the time and, when no id is given, the id: 7 gives "e0007" at 08:30:07.
// Padding to four digits keeps text order and time order the same up to 9999.
AnalyticsEvent eventAt(int index, const QString &id = {})
{
    return AnalyticsEvent(id.isEmpty() ? u"e%1"_s.arg(index, 4, 10, QChar(u'0')) : id, u"open_screen"_s,
                          u"navigation"_s, kStart.add(std::chrono::seconds(index)));
}

// Keeps the order of the events, so comparing its result checks the sorting as well as the
// selection.
QStringList idsOf(const QList<AnalyticsEvent> &events)
{
    QStringList ids;
    for (const AnalyticsEvent &event : events)
        ids.append(event.id());
    return ids;
}

class LocalAnalyticsServiceTest : public AnalyticsStoreFixture {
protected:
    // Stored the way the service stores them, written straight into the box.
    void store(const AnalyticsEvent &event) { database->put(kAnalyticsBox, u"event:"_s + event.id(), event.toMap()); }

    // Builds one map and writes it with a single putAll, bypassing record() and therefore the
    // collection switch and the cap. Indexes run from 0 to count - 1, which makes "e0000" the
    // oldest.
    void storeMany(int count)
    {
        ValueMap entries;
        for (int i = 0; i < count; ++i) {
            const AnalyticsEvent event = eventAt(i);
            entries.insert(u"event:"_s + event.id(), event.toMap());
        }
        database->putAll(kAnalyticsBox, entries);
    }

    // Counts keys in the box itself, so it works before initialize and after dispose and includes
    // entries that readEvents would skip. The isString test comes first because the box may hold
    // integer keys; each comparison adds 0 or 1.
    int storedEventKeys() const
    {
        int count = 0;
        for (const Value &key : database->keys(kAnalyticsBox))
            count += key.isString() && key.toString().startsWith(u"event:"_s);
        return count;
    }

    // GoogleTest builds a new fixture for each test, so this service starts uninitialized every
    // time. The database it takes belongs to the base class and therefore exists already.
    LocalAnalyticsService service{database};
};

TEST_F(LocalAnalyticsServiceTest, Lifecycle_OperationsNeedInitializeAndNothingWorksAfterDispose)
{
    // record is left out of this list because it returns false at this stage instead of throwing.
    const std::vector<std::pair<const char *, std::function<void()>>> reads = {
        {"readEvents", [&] { service.readEvents(); }},
        {"deleteEvents", [&] { service.deleteEvents({u"a"_s}); }},
        {"prune", [&] { service.prune(); }},
    };
    for (const auto &[name, call] : reads) {
        SCOPED_TRACE(name);
        EXPECT_EQ(expectThrows<StateError>(call).message(), u"AnalyticsService.initialize() must be called first."_s);
    }
    // Before initialize collection is off, so recording stores nothing.
    EXPECT_FALSE(service.record(eventAt(1)));
    EXPECT_EQ(storedEventKeys(), 0);

    service.initialize();
    EXPECT_TRUE(service.isInitialized());
    EXPECT_TRUE(service.readEvents().isEmpty());

    // Set by the second callback given to events, which is expected to run when the service is
    // disposed.
    bool done = false;
    Subscription subscription = service.events([](const AnalyticsEvent &) {}, [&] { done = true; });
    service.dispose();
    // A repeated dispose must do nothing rather than throw.
    service.dispose();
    EXPECT_TRUE(done);
    // After dispose record joins the throwing calls, unlike before initialize. The disposed
    // message also wins over the one that asks for initialize.
    const std::vector<std::pair<const char *, std::function<void()>>> all = {
        {"initialize", [&] { service.initialize(); }}, {"reloadActiveScope", [&] { service.reloadActiveScope(); }},
        {"readEvents", [&] { service.readEvents(); }}, {"deleteEvents", [&] { service.deleteEvents({u"a"_s}); }},
        {"prune", [&] { service.prune(); }},           {"record", [&] { service.record(eventAt(1)); }},
    };
    for (const auto &[name, call] : all) {
        SCOPED_TRACE(name);
        EXPECT_EQ(expectThrows<StateError>(call).message(), u"AnalyticsService has already been disposed."_s);
    }
}

TEST_F(LocalAnalyticsServiceTest, CollectionSwitch_OnlyABooleanTrueTurnsItOn)
{
    // An empty optional means the preference key is absent, which is a different case from a
    // stored false. The text "true" and the number 1 must not be converted to a boolean.
    const struct {
        const char *label;
        std::optional<Value> stored;
        bool enabled;
    } cases[] = {
        {"missing", std::nullopt, false},  {"true", Value(true), true}, {"false", Value(false), false},
        {"text", Value(u"true"_s), false}, {"number", Value(1), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.stored)
            setCollection(*c.stored);
        else
            database->deleteKey(testing::kPreferencesBox, u"analytics_collection_enabled"_s);
        // Each case needs its own service, since an initialized one would not read the preference
        // again on initialize.
        LocalAnalyticsService fresh(database);
        fresh.initialize();
        EXPECT_EQ(fresh.collectionEnabled(), c.enabled);
        // initialize works once; the reload reads again.
        setCollection(!c.enabled);
        // The stored switch now holds the opposite of the expected value, so a second read would
        // show. In the "text" case true is stored by now, yet the switch stays false until the
        // reload turns it on.
        fresh.initialize();
        EXPECT_EQ(fresh.collectionEnabled(), c.enabled);
        fresh.reloadActiveScope();
        EXPECT_EQ(fresh.collectionEnabled(), !c.enabled);
    }
}

TEST_F(LocalAnalyticsServiceTest, StoreFailures_InitializeSwallowsThemReloadPassesThemOnAndCollectionGoesOff)
{
    // Collection is switched on in the preferences first, so the false seen below comes from the
    // failed start and not from a missing preference.
    setCollection(true);
    breakAnalyticsBox(); // the prune cannot read
    service.initialize();
    EXPECT_TRUE(service.isInitialized());
    EXPECT_FALSE(service.collectionEnabled());

    // A second service is needed because the first is already initialized. The analytics box is
    // opened again before it starts, so this time the prune succeeds.
    LocalAnalyticsService other(database);
    vorrel.openBox(scopes->resolve(kAnalyticsBox));
    other.initialize();
    // The check after the failed reload proves something only if the switch was on beforehand,
    // hence the ASSERT.
    ASSERT_TRUE(other.collectionEnabled());
    // A scope whose preferences cannot be read: the failure reaches the caller, and the
    // previous scope's switch does not stay on.
    vorrel.box(scopes->resolve(testing::kPreferencesBox))->close();
    EXPECT_THROW(other.reloadActiveScope(), AppDatabaseException);
    // With the switch off, record returns false instead of reaching for the store.
    EXPECT_FALSE(other.collectionEnabled());
    EXPECT_FALSE(other.record(eventAt(1)));
}

TEST_F(LocalAnalyticsServiceTest, Record_StoresThenEmitsAndDoesNothingWhileCollectionIsOff)
{
    service.initialize();
    // Filled inside the callback, so it captures whether the event was in the box at the moment of
    // emission. Looking afterwards could not tell storing first from emitting first.
    QList<bool> storedWhenEmitted;
    QStringList emitted;
    Subscription subscription = service.events([&](const AnalyticsEvent &event) {
        emitted.append(event.id());
        storedWhenEmitted.append(database->containsKey(kAnalyticsBox, u"event:"_s + event.id()));
    });

    EXPECT_FALSE(service.record(eventAt(1)));
    EXPECT_TRUE(emitted.isEmpty());
    EXPECT_EQ(storedEventKeys(), 0);

    setCollection(true);
    // setCollection changes just the stored preference. The service goes on using the value from
    // initialize until it reloads.
    service.reloadActiveScope();
    // Carries properties and a session id, so the comparison with toMap() covers more than the
    // required fields.
    const AnalyticsEvent event(u"e1"_s, u"open_screen"_s, u"navigation"_s, kStart, {{u"screen"_s, u"tasks"_s}},
                               u"s1"_s);
    EXPECT_TRUE(service.record(event));
    EXPECT_EQ(emitted, QStringList{u"e1"_s});
    EXPECT_EQ(storedWhenEmitted, QList<bool>{true});
    const std::optional<ValueMap> stored = database->get<ValueMap>(kAnalyticsBox, u"event:e1"_s);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->equalsInOrder(event.toMap()));
}

TEST_F(LocalAnalyticsServiceTest, ReadEvents_SkipsEverythingButDecodableEventsInTheSharedBox)
{
    // Written newest first, so the ascending result below cannot come from the order of writing.
    store(eventAt(3));
    store(eventAt(1));
    // An unknown priority does not make an event undecodable: it is read as normal. A bad time or
    // a bad name does drop the event.
    ValueMap unknownPriority = eventAt(2).toMap();
    unknownPriority.insert(u"priority"_s, u"urgent"_s);
    database->putAll(kAnalyticsBox,
                     ValueMap{
                         {u"event:e0002"_s, unknownPriority},
                         {u"event:bad-time"_s, ValueMap{{u"id"_s, u"bad-time"_s},
                                                        {u"name"_s, u"open_screen"_s},
                                                        {u"category"_s, u"navigation"_s},
                                                        {u"occurredAt"_s, u"yesterday"_s}}},
                         {u"event:bad-name"_s, ValueMap{{u"id"_s, u"x"_s},
                                                        {u"name"_s, u"Bad"_s},
                                                        {u"category"_s, u"navigation"_s},
                                                        {u"occurredAt"_s, u"2024-03-20T08:30:00Z"_s}}},
                         {u"event:not-a-map"_s, u"text"_s},
                         {u"metric:2024-03-20"_s, ValueMap{{u"kind"_s, u"daily_metric"_s}, {u"tasksCreated"_s, 3}}},
                         {u"crash:c1"_s, ValueMap{{u"kind"_s, u"crashReport"_s},
                                                  {u"id"_s, u"c1"_s},
                                                  {u"recordedAt"_s, u"2024-03-20T08:30:00.000Z"_s}}},
                         {7, ValueMap{{u"id"_s, u"e7"_s}}},
                     });
    // The collection preference is not set here, so collection is off; reading stored events works
    // all the same.
    service.initialize();

    const QList<AnalyticsEvent> events = service.readEvents();
    EXPECT_EQ(idsOf(events), (QStringList{u"e0001"_s, u"e0002"_s, u"e0003"_s}));
    EXPECT_EQ(events.at(1).priority(), AnalyticsEventPriority::normal);
    // The other records are left where they are.
    EXPECT_TRUE(database->containsKey(kAnalyticsBox, u"crash:c1"_s));
    // Skipping is not deleting: foreign records and even an undecodable event survive both the
    // prune at start and the read.
    EXPECT_TRUE(database->containsKey(kAnalyticsBox, u"metric:2024-03-20"_s));
    EXPECT_TRUE(database->containsKey(kAnalyticsBox, u"event:bad-time"_s));
}

TEST_F(LocalAnalyticsServiceTest, ReadEvents_LimitKeepsTheNewestOldestFirst)
{
    // Written out of time order.
    ValueMap entries;
    for (int i = 119; i >= 0; --i) {
        const AnalyticsEvent event = eventAt(i);
        entries.insert(u"event:"_s + event.id(), event.toMap());
    }
    database->putAll(kAnalyticsBox, entries);
    service.initialize();

    // Of the indexes 0 to 119 the newest 50 are 70 to 119, and they come back in ascending time.
    // Taking the first 50 after sorting would give e0000 to e0049 instead.
    const QList<AnalyticsEvent> newest = service.readEvents(50);
    ASSERT_EQ(newest.size(), 50);
    EXPECT_EQ(newest.first().id(), u"e0070"_s);
    EXPECT_EQ(newest.last().id(), u"e0119"_s);
    EXPECT_TRUE(service.readEvents(0).isEmpty());
    EXPECT_EQ(service.readEvents(500).size(), 120);
    // Zero is a valid limit and yields an empty list, and a limit above the stored count yields
    // all 120. A negative one is an error that names the argument.
    const ArgumentValueError error = expectThrows<ArgumentValueError>([&] { service.readEvents(-1); });
    EXPECT_EQ(error.name(), u"limit"_s);
    EXPECT_EQ(error.message(), u"Limit cannot be negative."_s);
}

TEST_F(LocalAnalyticsServiceTest, DeleteEvents_TrimsAndCountsOnlyStoredEvents)
{
    // The crash record below shares the id "a" with this event, so a deletion that ignored the key
    // prefix would be noticed.
    store(eventAt(1, u"a"_s));
    store(eventAt(2, u"b"_s));
    database->put(kAnalyticsBox, u"crash:a"_s, ValueMap{});
    service.initialize();

    // " a " and "a" become the same id after trimming and count once; the blank id and the unknown
    // one add nothing, which leaves 1.
    EXPECT_EQ(service.deleteEvents({u" a "_s, u"a"_s, u""_s, u"missing"_s}), 1);
    EXPECT_EQ(idsOf(service.readEvents()), QStringList{u"b"_s});
    EXPECT_TRUE(database->containsKey(kAnalyticsBox, u"crash:a"_s));
    EXPECT_EQ(service.deleteEvents({}), 0);
    EXPECT_EQ(service.deleteEvents({u"missing"_s}), 0);

    // "b" is still stored, and a store failure must reach the caller rather than be reported as 0
    // deletions.
    breakAnalyticsBox();
    EXPECT_THROW(service.deleteEvents({u"b"_s}), AppDatabaseException);
}

TEST_F(LocalAnalyticsServiceTest, Cap_PruneDeletesTheOldestBeyond5000AndRecordKeepsTheCap)
{
    // Indexes 0 to 5002 are three over the cap, so e0000 to e0002 go and e0003 becomes the oldest
    // one left. The crash record does not count towards the 5000.
    storeMany(5003);
    database->put(kAnalyticsBox, u"crash:c1"_s, ValueMap{{u"id"_s, u"c1"_s}});
    setCollection(true);
    service.initialize(); // prunes at start
    EXPECT_EQ(storedEventKeys(), 5000);
    EXPECT_FALSE(database->containsKey(kAnalyticsBox, u"event:e0002"_s));
    EXPECT_TRUE(database->containsKey(kAnalyticsBox, u"event:e0003"_s));
    EXPECT_TRUE(database->containsKey(kAnalyticsBox, u"crash:c1"_s));
    EXPECT_EQ(service.prune(), 0);

    // Three older events slip in; prune yields what it deleted.
    for (const QString &id : {u"old1"_s, u"old2"_s, u"old3"_s})
        store(AnalyticsEvent(id, u"open_screen"_s, u"navigation"_s, kStart.subtract(1h)));
    // The late arrivals are dated an hour before kStart. Age is judged by event time, not by time
    // of writing, so exactly these three go and e0003 stays.
    EXPECT_EQ(service.prune(), 3);
    EXPECT_FALSE(database->containsKey(kAnalyticsBox, u"event:old1"_s));

    // A recorded event beyond the cap pushes out the oldest.
    EXPECT_TRUE(service.record(eventAt(9000)));
    // The new event makes 5001 and is the newest by time, so record itself has to remove e0003,
    // with no separate call to prune.
    EXPECT_EQ(storedEventKeys(), 5000);
    EXPECT_TRUE(database->containsKey(kAnalyticsBox, u"event:e9000"_s));
    EXPECT_FALSE(database->containsKey(kAnalyticsBox, u"event:e0003"_s));
}

} // namespace
} // namespace vevuvi
