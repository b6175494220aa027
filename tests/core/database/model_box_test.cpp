/*
 * Checks that a ModelBox, which keeps decoded Note models of one store box, agrees with the store
 * after loads, own writes, writes from elsewhere, clears and scope switches. The fixture makes
 * boxes with a counting decoder and three indexes, while its store() writes to the database past
 * them. A box can learn of such a write in two ways: a read catches up with the store at once, or
 * the store's event arrives later through the event loop. Tests therefore check results either
 * before pumping or after it, and the difference matters. Many compare the long-lived box with a
 * fresh one made over the same store, whose answers owe nothing to earlier changes.
 */
#include "core/database/model_box.h"

#include "core/errors/app_database_exception.h"

#include "support/event_pump.h"
#include "support/store_scope_fixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

// The store box shared by makeBox() and store(); a write made through either one lands in the same
// records.
const QString kNotes = u"vevuvi_notes"_s;

// The model under test. It has no equality operator, so the tests compare lists of titles instead.
// An empty day keeps a note out of the range index but not out of the box.
struct Note {
    QString title;
    QString folder;
    std::optional<qint64> day;
};

// Builds the stored form that the decoder in makeBox() reads back, so the key names here and there
// must match. Without a folder given, records share the "inbox" slice.
ValueMap record(const QString &title, const QString &folder = u"inbox"_s)
{
    return ValueMap{{Value(u"title"_s), Value(title)}, {Value(u"folder"_s), Value(folder)}};
}

// A record with a place in the range index by day.
ValueMap onDay(const QString &title, qint64 day)
{
    // Starts from record(), so the note lands in the "inbox" slice as well as in the range index.
    ValueMap map = record(title);
    map.insert(Value(u"day"_s), Value(day));
    return map;
}

// Holds the decode counter and the index numbers for the boxes of one test. The decoder captures
// the fixture by pointer, so a box must not be used after the fixture is gone; the tests keep
// theirs as locals.
class ModelBoxTest : public vevuvi::testing::StoreScopeFixture {
protected:
    // Opens the store before the test body runs, since makeBox() and store() both need the
    // database. A test that restarts has to call initialize() again itself.
    void SetUp() override { initialize(); }

    // Counts the records it decodes; "damaged" titles throw.
    std::unique_ptr<ModelBox<Note>> makeBox()
    {
        // The decoder has three outcomes: a Note for a record, no value for something that is not
        // a record, and an exception for a damaged record.
        auto box =
            std::make_unique<ModelBox<Note>>(database, kNotes, [this](const Value &stored) -> std::optional<Note> {
                // Counted before any check, so values that turn out not to be records and records
                // that throw are included in the expected numbers.
                ++decoded;
                // Returning nothing marks the value as not a record. The box leaves it out of its
                // models but still answers holdsOther() with true for its key.
                if (!stored.isMap())
                    return std::nullopt;
                const ValueMap map = stored.toMap();
                const QString title = map.value(Value(u"title"_s)).toString();
                // Compared as a whole title, so a record is damaged by its title alone; its folder
                // and day stay readable in the stored map, which the tests of keysOwnedBy() build
                // on.
                if (title == u"damaged"_s)
                    throw std::runtime_error("damaged");
                // A record without the field, or with one that is not an integer, gets no day
                // rather than day 0, which would be a real place in the range index.
                const Value day = map.value(Value(u"day"_s));
                return Note{title, map.value(Value(u"folder"_s)).toString(),
                            day.isInt() ? std::optional<qint64>(day.toInt()) : std::nullopt};
            });
        // Each call overwrites these numbers, yet tests use them for an older box too. That works
        // because every box gets its indexes in the same order; adding one conditionally or
        // reordering them for one box would break the comparisons.
        byFolder = box->addIndex([](const Note &note) -> std::optional<QString> { return note.folder; });
        // A second value index beside the folder one, for checking indexes that are built
        // together. "n3" and "new" both fall under "n", "moved" under "m".
        byLetter = box->addIndex([](const Note &note) -> std::optional<QString> { return note.title.left(1); });
        // Returns the day as it is; an empty one leaves the note without a place, so no range
        // finds it, not even the widest.
        byDay = box->addRangeIndex([](const Note &note) { return note.day; });
        return box;
    }

    // Keeps the order of the list, so a comparison of titles checks the sorting as well as the
    // content.
    static QStringList titles(const QList<Note> &notes)
    {
        QStringList result;
        for (const Note &note : notes)
            result.append(note.title);
        return result;
    }

    // Writes straight to the database without telling a box. This is how the tests play another
    // writer; going through box->put() instead would test a different path.
    void store(const QString &key, const Value &value) { database->put(kNotes, Value(key), value); }

    // Shared by all boxes of the test. Set it to 0 right before the step to be measured and read
    // it before a second box does any reading, or that box's decodes are counted too.
    int decoded = 0;
    // Index numbers as returned by the box, passed back to slice(), range() and their relatives.
    int byFolder = 0;
    int byLetter = 0;
    int byDay = 0;
};

// One bad record must not spoil the load: "c" throws and "d" is no map, yet the three others come
// through, in the order of their keys.
TEST_F(ModelBoxTest, Load_KeyOrder_SkipsDamagedAndOtherValues)
{
    // Put in before "a", so a list in order of writing would start with "second" and fail the
    // check below.
    store(u"b"_s, Value(record(u"second"_s)));
    store(u"a"_s, Value(record(u"first"_s)));
    store(u"c"_s, Value(record(u"damaged"_s)));
    store(u"d"_s, Value(u"not a record"_s));
    store(u"e"_s, Value(record(u"third"_s, u"work"_s)));
    const auto box = makeBox();

    EXPECT_EQ(titles(box->all()), (QStringList{u"first"_s, u"second"_s, u"third"_s}));
    // Five keys are stored, but size() counts models: a, b and e.
    EXPECT_EQ(box->size(), 3);
    EXPECT_FALSE(box->get(u"c"_s).has_value());
    EXPECT_FALSE(box->get(u"d"_s).has_value());
    EXPECT_EQ(box->get(u"e"_s)->title, u"third"_s);
    // "damaged" was also written to the inbox, but without a model it has no place in a slice.
    EXPECT_EQ(titles(box->slice(byFolder, u"inbox"_s)), (QStringList{u"first"_s, u"second"_s}));
    EXPECT_EQ(titles(box->slice(byFolder, u"work"_s)), QStringList{u"third"_s});
    // A folder that no note has gives an empty list, not a failure.
    EXPECT_TRUE(box->slice(byFolder, u"none"_s).isEmpty());
}

// The first read after a start takes the box from its file as the earlier writes left it:
// overwritten and deleted keys as they are now, a damaged record left out with the others
// kept, keys the box does not keep (and integer keys) never decoded; later reads find the
// kept models current and decode nothing again.
TEST_F(ModelBoxTest, LoadFromTheBoxFile_AfterPutsAndDeletes)
{
    // Overwritten further down, so that a load picking up the earlier write would show "old a".
    store(u"note:a"_s, Value(record(u"old a"_s)));
    store(u"note:b"_s, Value(record(u"b"_s)));
    store(u"note:c"_s, Value(record(u"damaged"_s)));
    store(u"note:d"_s, Value(u"not a record"_s));
    store(u"note:e"_s, Value(record(u"e"_s, u"work"_s)));
    store(u"pref:theme"_s, Value(record(u"theme"_s)));
    database->put(kNotes, Value(7), Value(record(u"int key"_s)));
    store(u"note:a"_s, Value(record(u"a"_s)));
    database->deleteKey(kNotes, Value(u"note:b"_s));
    // Makes the writes above belong to an earlier run. The box is created after initialize(),
    // because makeBox() hands it the database as it stands at that moment.
    restart();
    initialize();

    const auto box = makeBox();
    // Set before the first read, so that the load itself already passes over "pref:theme"; set
    // later, that record would have been decoded and counted.
    box->keepOnly([](const QString &key) { return key.startsWith(u"note:"_s); });
    EXPECT_EQ(titles(box->all()), (QStringList{u"a"_s, u"e"_s}));
    // a, c, d and e: not the preference, not the integer key.
    EXPECT_EQ(decoded, 4);
    EXPECT_EQ(titles(box->slice(byFolder, u"work"_s)), QStringList{u"e"_s});
    EXPECT_EQ(box->size(), 2);
    // Still 4 after a slice read and a size(): the damaged "c" and the plain text in "d" are not
    // tried again on later reads either.
    EXPECT_EQ(decoded, 4);
    EXPECT_FALSE(box->get(u"note:b"_s).has_value());
    EXPECT_FALSE(box->get(u"note:c"_s).has_value());
    // A value that is no record and a key the box does not keep get the same answer here: the
    // store holds the key, but there is no model for it.
    EXPECT_TRUE(box->holdsOther(u"note:d"_s));
    EXPECT_TRUE(box->holdsOther(u"pref:theme"_s));

    // A write from elsewhere is caught up; the kept ones stay as they were read.
    store(u"note:f"_s, Value(record(u"f"_s)));
    // No events are pumped between the put and this read, so the read itself has to notice the new
    // key.
    EXPECT_EQ(titles(box->all()), (QStringList{u"a"_s, u"e"_s, u"f"_s}));
    EXPECT_TRUE(box->holdsOther(u"pref:theme"_s));
    EXPECT_FALSE(box->get(u"note:c"_s).has_value());
}

// Writes from outside the box (the sync engine's, say) reach the kept models through the
// store's events, decoding only the changed record each time.
TEST_F(ModelBoxTest, StoreEvents_UpdateOnlyTheChangedKey)
{
    // The number is padded to two digits so that text order equals number order: "k03" comes
    // before "k10", while an unpadded "k3" would come after it.
    for (int i = 0; i < 20; ++i)
        store(u"k%1"_s.arg(i, 2, 10, QChar(u'0')), Value(record(u"n%1"_s.arg(i))));
    const auto box = makeBox();
    QList<QStringList> delivered;
    WatchHandle watch = box->watch([&](const QList<Note> &notes) { delivered.append(titles(notes)); });
    // watch() delivers the present list before it returns, so one delivery exists without pumping.
    // Its read decoded the twenty records, which is why the counter is reset afterwards.
    ASSERT_EQ(delivered.size(), 1);
    decoded = 0;

    // The cases run on one box and build on each other, so their order matters. The inbox goes
    // from 20 to 19 when k03 moves and to 18 when k05 is deleted. The whole box goes to 21 with
    // k99, 20 without k05 and 19 once k07 is damaged.
    const struct {
        const char *name;
        std::function<void()> change;
        int decodes;
        std::function<void()> check;
    } cases[] = {
        {"put of a new key", [&] { store(u"k99"_s, Value(record(u"new"_s, u"work"_s))); }, 1,
         [&] {
             EXPECT_EQ(box->get(u"k99"_s)->title, u"new"_s);
             EXPECT_EQ(titles(box->slice(byFolder, u"work"_s)), QStringList{u"new"_s});
         }},
        {"put over a key, moving it to another slice", [&] { store(u"k03"_s, Value(record(u"moved"_s, u"work"_s))); },
         1,
         [&] {
             // "moved" sits under k03 and "new" under k99, so the older key comes first in the
             // slice although its record arrived later.
             EXPECT_EQ(titles(box->slice(byFolder, u"work"_s)), (QStringList{u"moved"_s, u"new"_s}));
             EXPECT_EQ(box->slice(byFolder, u"inbox"_s).size(), 19);
         }},
        {"delete", [&] { database->deleteKey(kNotes, Value(u"k05"_s)); }, 0,
         [&] {
             EXPECT_FALSE(box->get(u"k05"_s).has_value());
             EXPECT_EQ(box->slice(byFolder, u"inbox"_s).size(), 18);
         }},
        {"put of a damaged record drops the key, keeps the others",
         [&] { store(u"k07"_s, Value(record(u"damaged"_s))); }, 1,
         [&] {
             EXPECT_FALSE(box->get(u"k07"_s).has_value());
             EXPECT_EQ(box->size(), 19);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the change; the wait below then ends on a delivery that the change caused,
        // not on an earlier one.
        const qsizetype before = delivered.size();
        decoded = 0;
        c.change();
        ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return delivered.size() > before; }));
        // Read before c.check(), whose reads would otherwise blur whether the event or the read
        // did the decoding.
        EXPECT_EQ(decoded, c.decodes);
        c.check();
        // The list handed to the watcher must equal what a read gives at this moment, order
        // included.
        EXPECT_EQ(delivered.last(), titles(box->all()));
    }
}

// A range holds its start but not its end, and is sorted by day first and key second.
TEST_F(ModelBoxTest, RangeSlice_ByPlaceThenKey_HalfOpen)
{
    // Days and keys are stored in descending order, so the ascending results must come from the
    // index. b and c share day 3, which leaves the key to decide between them.
    store(u"d"_s, Value(onDay(u"d5"_s, 5)));
    store(u"c"_s, Value(onDay(u"c3"_s, 3)));
    store(u"b"_s, Value(onDay(u"b3"_s, 3)));
    store(u"a"_s, Value(onDay(u"a1"_s, 1)));
    store(u"e"_s, Value(record(u"no day"_s)));
    // Day 3 would put it in most of the ranges below if its record could be decoded; its absence
    // shows that a failed record gets no place.
    store(u"f"_s, Value(onDay(u"damaged"_s, 3)));
    store(u"g"_s, Value(-2));
    const auto box = makeBox();

    // With days 1, 3, 3 and 5, the range [2, 5) gives b3 and c3 but not d5, whose day is the end.
    // [5, 5) and the reversed [6, 1) are empty rather than errors, and [-100, 1) stops just short
    // of a1. The widest range still leaves out the note without a day.
    const struct {
        qint64 from, to;
        QStringList titles;
    } cases[] = {
        {2, 5, {u"b3"_s, u"c3"_s}},
        {1, 6, {u"a1"_s, u"b3"_s, u"c3"_s, u"d5"_s}},
        {3, 4, {u"b3"_s, u"c3"_s}},
        {5, 5, {}},
        {6, 1, {}},
        {-100, 1, {}},
        {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), {u"a1"_s, u"b3"_s, u"c3"_s, u"d5"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("[%1, %2)").arg(c.from).arg(c.to).toStdString());
        EXPECT_EQ(titles(box->range(byDay, c.from, c.to)), c.titles);
    }

    // The last ones of a range, highest place (then key) first, at most the count.
    const struct {
        // The same half-open bounds, read from the end. [1, 6) with a count of 2 gives d5, then
        // c3, which beats b3 on the same day by its higher key. A count larger than the range
        // gives what there is, and a count of 0 gives nothing.
        qint64 from, to;
        qsizetype count;
        QStringList titles;
    } last[] = {
        {1, 6, 2, {u"d5"_s, u"c3"_s}},
        {1, 5, 10, {u"c3"_s, u"b3"_s, u"a1"_s}},
        {3, 4, 1, {u"c3"_s}},
        {2, 3, 5, {}},
        {1, 6, 0, {}},
        {6, 1, 3, {}},
    };
    for (const auto &c : last) {
        SCOPED_TRACE(QStringLiteral("last %3 of [%1, %2)").arg(c.from).arg(c.to).arg(c.count).toStdString());
        EXPECT_EQ(titles(box->lastInRange(byDay, c.from, c.to, c.count)), c.titles);
    }
}

// A walk over the kept models gives each key with its model in key order, as all() does,
// and sees a write from elsewhere whose event has not come yet.
TEST_F(ModelBoxTest, ForEach_KeyOrder_CurrentWithWritesFromElsewhere)
{
    store(u"b"_s, Value(record(u"second"_s)));
    store(u"a"_s, Value(record(u"first"_s)));
    store(u"c"_s, Value(record(u"damaged"_s)));
    store(u"d"_s, Value(u"not a record"_s));
    const auto box = makeBox();
    // Joins key and title, so that a model handed over with the wrong key is noticed, which titles
    // alone would not show.
    const auto walked = [&] {
        QStringList seen;
        box->forEach([&](const QString &key, const Note &note) { seen.append(key + u' ' + note.title); });
        return seen;
    };

    // The changes add up from case to case, and the loop does not pump events. Each walk therefore
    // has to catch up with the store by itself: after "0" is put and "a" deleted, for example, it
    // must give "0 zero" and "b second".
    const struct {
        const char *name;
        std::function<void()> change;
        QStringList seen;
    } cases[] = {
        {"first read", [] {}, {u"a first"_s, u"b second"_s}},
        {"a put from elsewhere",
         [&] { store(u"0"_s, Value(record(u"zero"_s))); },
         {u"0 zero"_s, u"a first"_s, u"b second"_s}},
        {"a delete from elsewhere", [&] { database->deleteKey(kNotes, Value(u"a"_s)); }, {u"0 zero"_s, u"b second"_s}},
        {"an own write", [&] { box->put(u"e"_s, Value(record(u"own"_s))); }, {u"0 zero"_s, u"b second"_s, u"e own"_s}},
        {"a clear", [&] { database->clear(kNotes); }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(walked(), c.seen);
        QStringList fromAll;
        // The walk and the list are two ways to the same models; comparing them keeps the two from
        // drifting apart in content or order.
        for (const Note &note : box->all())
            fromAll.append(note.title);
        QStringList titlesWalked;
        box->forEach([&](const QString &, const Note &note) { titlesWalked.append(note.title); });
        EXPECT_EQ(titlesWalked, fromAll);
    }

    // The models kept so far belong to the guest scope. After the switch the walk must find the
    // account's record, written just before it and with no pumping in between.
    vevuvi::testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"user-1"_s)));
    store(u"x"_s, Value(record(u"account"_s)));
    EXPECT_EQ(walked(), QStringList{u"x account"_s});
}

// Keys the box does not keep are never read, also when they change.
TEST_F(ModelBoxTest, KeepOnly_LeavesOtherKeysUnread)
{
    store(u"note:a"_s, Value(record(u"a"_s)));
    store(u"pref:theme"_s, Value(record(u"theme"_s)));
    store(u"note:b"_s, Value(record(u"b"_s)));
    const auto box = makeBox();
    box->keepOnly([](const QString &key) { return key.startsWith(u"note:"_s); });
    EXPECT_EQ(titles(box->all()), (QStringList{u"a"_s, u"b"_s}));
    // Just the two notes: the preference was passed over by its key, before its value was looked
    // at.
    EXPECT_EQ(decoded, 2);
    EXPECT_TRUE(box->holdsOther(u"pref:theme"_s));

    QStringList heard;
    const WatchHandle watch = box->watch([&](const QList<Note> &notes) { heard = titles(notes); });
    // This event concerns a key that the box does not keep, so it must not cost a decode; the put
    // after it must.
    store(u"pref:theme"_s, Value(record(u"dark"_s)));
    store(u"note:c"_s, Value(record(u"c"_s)));
    vevuvi::testing::pumpTurns();
    EXPECT_EQ(heard, (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    // The two decodes of the load plus one for "note:c"; a decode of "pref:theme" would make it 4.
    EXPECT_EQ(decoded, 3);
}

// The keys an owner's records are stored under, told from the stored values without decoding:
// her damaged records and values the box does not read as records come too, the keys the box
// does not keep never, and a write from elsewhere is seen before its event arrives.
TEST_F(ModelBoxTest, KeysOwnedBy_TakesHerUndecodableValues_NeverKeysNotKept)
{
    // The decoder throws on this record, but its folder can still be read from the stored map, and
    // that is what ownership goes by.
    const ValueMap damagedInWork = record(u"damaged"_s, u"work"_s);
    store(u"note:a"_s, Value(record(u"a"_s, u"work"_s)));
    store(u"note:b"_s, Value(record(u"b"_s)));
    store(u"note:c"_s, Value(damagedInWork));
    store(u"note:d"_s, Value(record(u"damaged"_s)));
    store(u"note:e"_s, Value(u"not a record"_s));
    // Has the right folder but a key that the box does not keep. It must be missing from the
    // results and must survive the removal at the end.
    store(u"pref:work"_s, Value(record(u"kept elsewhere"_s, u"work"_s)));
    const auto box = makeBox();
    box->keepOnly([](const QString &key) { return key.startsWith(u"note:"_s); });
    // Loads the box first, so that the two puts after it reach a box that has already been read.
    ASSERT_EQ(titles(box->all()), (QStringList{u"a"_s, u"b"_s}));
    // Written from elsewhere, their events still to come.
    store(u"note:f"_s, Value(damagedInWork));
    store(u"note:g"_s, Value(record(u"g"_s, u"work"_s)));

    // Names the field to look at in the stored map and the value it must have.
    const RecordOwner work{u"folder"_s, u"work"_s};
    // a and g are good notes and c and f damaged ones. "note:e" is no map, so it has no folder to
    // match.
    const QStringList expected{u"note:a"_s, u"note:c"_s, u"note:f"_s, u"note:g"_s};
    EXPECT_EQ(box->keysOwnedBy(work, byFolder), expected);
    // Taken after the first call, which may have had to catch up with f and g; from here on the
    // count must stand still.
    const int decodedBefore = decoded;
    // The index argument is optional: the answer with the folder index and the answer without it
    // must be the same.
    EXPECT_EQ(box->keysOwnedBy(work), expected);
    EXPECT_EQ(box->keysOwnedBy(RecordOwner{u"folder"_s, u"Work"_s}), QStringList{}) << "matched exactly";
    EXPECT_EQ(box->keysOwnedBy(RecordOwner{u"folder"_s, u"inbox"_s}, byFolder),
              (QStringList{u"note:b"_s, u"note:d"_s}));
    // Telling owners apart decodes nothing.
    EXPECT_EQ(decoded, decodedBefore);

    // Removing by these keys also gets rid of the damaged records, which removing by the box's
    // models would leave behind in the store.
    box->removeAll(box->keysOwnedBy(work, byFolder));
    for (const QString &key : expected)
        EXPECT_FALSE(database->containsKey(kNotes, Value(key))) << key.toStdString();
    EXPECT_TRUE(database->containsKey(kNotes, Value(u"pref:work"_s)));
    EXPECT_TRUE(box->keysOwnedBy(work, byFolder).isEmpty());
    EXPECT_EQ(titles(box->all()), QStringList{u"b"_s});
}

// Each change moves the changed key alone in the range index, whoever wrote it.
TEST_F(ModelBoxTest, RangeSlice_FollowsEveryChange)
{
    store(u"a"_s, Value(onDay(u"a"_s, 1)));
    store(u"b"_s, Value(onDay(u"b"_s, 3)));
    store(u"c"_s, Value(onDay(u"c"_s, 4)));
    store(u"d"_s, Value(onDay(u"d"_s, 8)));
    const auto box = makeBox();
    int changes = 0;
    // Counts events rather than lists, since it is the progress of the events that the loop below
    // waits for.
    WatchHandle changeWatch = box->watchChanges([&](const ModelBoxChange<Note> &) { ++changes; });
    ASSERT_EQ(titles(box->range(byDay, 2, 6)), (QStringList{u"b"_s, u"c"_s}));

    // The cases build on each other. Moving d to day 2 gives a1, d2, b3, c4; b then goes to day 6,
    // which lies outside [2, 6) but stays in the whole range. Later a loses its day, c is deleted,
    // and d and b are overwritten by values without a model, until x and y start afresh.
    const struct {
        const char *name;
        std::function<void()> change;
        QStringList inRange; // [2, 6)
        QStringList everything;
    } cases[] = {
        {"outside put moves a record into the range",
         [&] { store(u"d"_s, Value(onDay(u"d"_s, 2))); },
         {u"d"_s, u"b"_s, u"c"_s},
         {u"a"_s, u"d"_s, u"b"_s, u"c"_s}},
        {"own put moves a record out of it",
         [&] { box->put(u"b"_s, Value(onDay(u"b"_s, 6))); },
         {u"d"_s, u"c"_s},
         {u"a"_s, u"d"_s, u"c"_s, u"b"_s}},
        {"a put in the same place keeps one entry",
         [&] { box->put(u"c"_s, Value(onDay(u"c"_s, 4))); },
         {u"d"_s, u"c"_s},
         {u"a"_s, u"d"_s, u"c"_s, u"b"_s}},
        {"a record that loses its place",
         [&] { store(u"a"_s, Value(record(u"a"_s))); },
         {u"d"_s, u"c"_s},
         {u"d"_s, u"c"_s, u"b"_s}},
        {"outside delete", [&] { database->deleteKey(kNotes, Value(u"c"_s)); }, {u"d"_s}, {u"d"_s, u"b"_s}},
        {"a damaged record over a placed one", [&] { store(u"d"_s, Value(onDay(u"damaged"_s, 3))); }, {}, {u"b"_s}},
        {"a value that is not a record over a placed one", [&] { store(u"b"_s, Value(u"text"_s)); }, {}, {}},
        {"own write of several",
         [&] {
             // "d" still exists in the store as a damaged record, so this removal deletes a stored
             // key that has no model and no place in the index.
             box->write({{u"x"_s, Value(onDay(u"x"_s, 5))}, {u"y"_s, Value(onDay(u"y"_s, 2))}}, {u"d"_s});
         },
         {u"y"_s, u"x"_s},
         {u"y"_s, u"x"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = changes;
        c.change();
        // Waits for the first event of the change; pumpTurns() then lets the others of a larger
        // write arrive before the index is checked.
        ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return changes > before; }));
        vevuvi::testing::pumpTurns();
        EXPECT_EQ(titles(box->range(byDay, 2, 6)), c.inRange);
        // The widest range lists all notes with a day. It catches an entry left behind outside [2,
        // 6), which the narrow range would miss.
        EXPECT_EQ(titles(box->range(byDay, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max())),
                  c.everything);
    }

    database->clear(kNotes);
    // The condition reads the box, so it can be met by the read catching up as well as by the
    // event of the clear.
    ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return box->size() == 0; }));
    EXPECT_TRUE(box->range(byDay, 0, 10).isEmpty());
    store(u"z"_s, Value(onDay(u"after the clear"_s, 2)));
    // A clear must also empty the range index: an entry left over from before would appear beside
    // this one.
    EXPECT_EQ(titles(box->range(byDay, 0, 10)), QStringList{u"after the clear"_s});
    box->clear();
    EXPECT_TRUE(box->range(byDay, 0, 10).isEmpty());
}

// The range index belongs to the scope it was read in. Notes of the guest and of the account must
// not mix, whichever way the switch goes.
TEST_F(ModelBoxTest, RangeSlice_ScopeSwitchReadsTheNewScope)
{
    store(u"a"_s, Value(onDay(u"guest"_s, 2)));
    const auto box = makeBox();
    ASSERT_EQ(titles(box->range(byDay, 0, 10)), QStringList{u"guest"_s});

    vevuvi::testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"user-1"_s)));
    // Day 2 of the guest note lies within this range, so an index carried over from the old scope
    // would show here.
    EXPECT_TRUE(box->range(byDay, 0, 10).isEmpty());
    store(u"b"_s, Value(onDay(u"account"_s, 3)));
    EXPECT_EQ(titles(box->range(byDay, 0, 10)), QStringList{u"account"_s});

    vevuvi::testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::guest()));
    // The guest's record stayed in its own scope during the switch and is read again, without the
    // account's note on day 3.
    EXPECT_EQ(titles(box->range(byDay, 0, 10)), QStringList{u"guest"_s});
}

// Asked to, the list watchers hear of every store event of the box, also of one that
// changed no kept model; the change watchers still hear only of changes.
TEST_F(ModelBoxTest, AnnounceEveryEvent_ListWatchersHearEachEvent)
{
    // The store lives on between the two rounds, so it is cleared and the events are pumped before
    // the new box exists; its counts then start clean.
    for (const bool every : {false, true}) {
        SCOPED_TRACE(every ? "every event" : "changes only");
        database->clear(kNotes);
        vevuvi::testing::pumpTurns();
        store(u"a"_s, Value(record(u"one"_s)));
        const auto box = makeBox();
        if (every)
            box->announceEveryEvent();
        int deliveries = 0;
        int changes = 0;
        WatchHandle watch = box->watch([&](const QList<Note> &) { ++deliveries; });
        // Unlike the list watcher, this one is not called when it is registered, so the single
        // change counted below is the put of "b".
        WatchHandle changeWatch = box->watchChanges([&](const ModelBoxChange<Note> &) { ++changes; });

        // A value that is not a record: it raises a store event but changes no model, which is the
        // difference between the two settings.
        store(u"text"_s, Value(5));
        database->deleteKey(kNotes, Value(u"never there"_s));
        store(u"b"_s, Value(record(u"two"_s)));
        ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return changes == 1; }));
        vevuvi::testing::pumpTurns();
        EXPECT_EQ(changes, 1);
        // At once, the value that is not a record, (the deletion, when the store raises one,) the put.
        if (every) {
            EXPECT_GE(deliveries, 3);
        } else {
            // The delivery made on registering and the one for "b"; the value under "text" stays
            // silent.
            EXPECT_EQ(deliveries, 2);
        }
    }
}

// A new watch gets the box as it is at once; the store events raised before it began, own
// writes or writes from elsewhere that a read has seen, are not told to it again.
TEST_F(ModelBoxTest, AWatchHearsOnlyTheEventsRaisedAfterItBegan)
{
    // Each case writes without pumping, so its store events are still on their way when the watch
    // begins. The box has to know how many of them are old, and that number can differ from the
    // number of keys passed in.
    const struct {
        const char *name;
        std::function<void(ModelBox<Note> &)> before;
    } cases[] = {
        {"own put", [](ModelBox<Note> &box) { box.put(u"b"_s, Value(record(u"two"_s))); }},
        {"own puts and removals",
         [](ModelBox<Note> &box) {
             box.write({{u"b"_s, Value(record(u"two"_s))}, {u"c"_s, Value(record(u"three"_s))}},
                       {u"a"_s, u"never there"_s});
         }},
        // The store raises no event for it: the next one is still told.
        {"own removal of a key the store does not hold", [](ModelBox<Note> &box) { box.remove(u"never there"_s); }},
        {"own removal of a held key", [](ModelBox<Note> &box) { box.remove(u"a"_s); }},
        {"own replace of one record by another",
         [](ModelBox<Note> &box) {
             box.write({{u"b"_s, Value(record(u"two"_s))}}, {u"a"_s});
         }},
        {"own replace whose removed key the store does not hold",
         [](ModelBox<Note> &box) {
             box.write({{u"b"_s, Value(record(u"two"_s))}}, {u"never there"_s});
         }},
        // The store raises two events for a held key put and removed in one write, one for a
        // new key.
        {"own put and removal of the same held key",
         [](ModelBox<Note> &box) {
             box.write({{u"a"_s, Value(record(u"two"_s))}}, {u"a"_s});
         }},
        {"own put and removal of the same new key",
         [](ModelBox<Note> &box) {
             box.write({{u"b"_s, Value(record(u"two"_s))}}, {u"b"_s});
         }},
        {"own puts, removals and a key put twice",
         [](ModelBox<Note> &box) {
             // Repeats keys on purpose: b is put twice, a is put and listed twice for removal, and
             // c is not in the store at all. Counting the entries passed in would not give the
             // number of events.
             box.write({{u"b"_s, Value(record(u"two"_s))},
                        {u"a"_s, Value(record(u"one again"_s))},
                        {u"b"_s, Value(record(u"two again"_s))}},
                       {u"a"_s, u"a"_s, u"c"_s});
         }},
        {"a record from elsewhere that a read saw",
         [this](ModelBox<Note> &box) {
             store(u"b"_s, Value(record(u"two"_s)));
             // This read makes the box take in "b" before the watch begins. The event that comes
             // later brings nothing new and must not be delivered.
             EXPECT_EQ(box.size(), 2);
         }},
        {"a value that is not a record, from elsewhere, that a read saw",
         [this](ModelBox<Note> &box) {
             store(u"text"_s, Value(5));
             EXPECT_TRUE(box.holdsOther(u"text"_s));
         }},
        {"a clear", [](ModelBox<Note> &box) { EXPECT_EQ(box.clear(), 1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        database->clear(kNotes);
        vevuvi::testing::pumpTurns();
        store(u"a"_s, Value(record(u"one"_s)));
        const auto box = makeBox();
        // Needed for the check to bite: without it, an old event that changes no model would pass
        // silently, and a wrong count could go unnoticed.
        box->announceEveryEvent();
        // Loads the box before the case acts, so that its own writes meet models that are already
        // kept.
        EXPECT_EQ(box->size(), 1);
        c.before(*box);

        QList<QStringList> delivered;
        WatchHandle watch = box->watch([&](const QList<Note> &notes) { delivered.append(titles(notes)); });
        // The one event that the watch should hear. If the box expected too many old events, it
        // would swallow this one and the wait below would fail.
        store(u"z"_s, Value(record(u"after"_s)));
        ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return delivered.size() > 1; }));
        vevuvi::testing::pumpTurns();
        // The first list and the one for "z". Pumping on after the second delivery gives a surplus
        // one the chance to appear.
        ASSERT_EQ(delivered.size(), 2);
        EXPECT_TRUE(delivered.last().contains(u"after"_s));
        EXPECT_EQ(delivered.last(), titles(box->all()));
        // Compares with a box that reads the store from scratch, so the skipped events must not
        // have cost any data.
        EXPECT_EQ(titles(box->all()), titles(makeBox()->all()));
    }
}

// A record written with its model is kept as given, not decoded again, and the box then
// reads as a fresh one over the same store does.
TEST_F(ModelBoxTest, WritesWithTheirModel_KeptEqualsAFreshRead)
{
    const auto box = makeBox();
    // Put without a model, so these two are decoded on writing; the counter is reset before the
    // measured writes start.
    box->put(u"a"_s, Value(record(u"one"_s)));
    box->put(u"b"_s, Value(record(u"two"_s, u"work"_s)));
    // Models passed along with a write must say the same as the stored map beside them, since the
    // box does not check them by decoding. The comparison with a fresh box is what would reveal a
    // mismatch.
    const Note moved{u"two moved"_s, u"inbox"_s, 3};
    const Note fresh{u"three"_s, u"work"_s, std::nullopt};
    // The writes add up. After the replace, the work slice holds c and d; "0" then goes in front
    // and "c1" in between. Removing c and d takes one key from the middle and one from the end,
    // leaving 0 and c1.
    const struct {
        const char *name;
        std::function<void()> write;
    } cases[] = {
        {"a new key", [&] { box->put(u"c"_s, Value(record(u"three"_s, u"work"_s)), fresh); }},
        {"an overwrite that moves the record's slices",
         [&] { box->put(u"b"_s, Value(onDay(u"two moved"_s, 3)), moved); }},
        {"an overwrite that keeps its slices",
         [&] {
             box->put(u"b"_s, Value(onDay(u"two again"_s, 3)), Note{u"two again"_s, u"inbox"_s, 3});
         }},
        {"an overwrite that moves only its place",
         [&] {
             // The folder stays "inbox" while the day goes from 3 to 5, so the range index has to
             // move the note although its slice keeps it.
             box->put(u"b"_s, Value(onDay(u"two later"_s, 5)), Note{u"two later"_s, u"inbox"_s, 5});
         }},
        {"a replace of another key",
         [&] {
             // write() takes the model by pointer, and it belongs to the one record being put, not
             // to the removed key.
             box->write({{u"d"_s, Value(record(u"three"_s, u"work"_s))}}, {u"a"_s}, &fresh);
         }},
        {"a key before the others of its slice",
         [&] {
             box->put(u"0"_s, Value(record(u"zero"_s, u"work"_s)), Note{u"zero"_s, u"work"_s, std::nullopt});
         }},
        {"a key between two of its slice",
         [&] {
             box->put(u"c1"_s, Value(record(u"between"_s, u"work"_s)), Note{u"between"_s, u"work"_s, std::nullopt});
         }},
        {"a removal inside its slice", [&] { box->remove(u"c"_s); }},
        {"a removal of its slice's last key", [&] { box->remove(u"d"_s); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        decoded = 0;
        c.write();
        // Checked before the fresh box is made, whose decodes run into the same counter.
        EXPECT_EQ(decoded, 0);
        const auto read = makeBox();
        EXPECT_EQ(titles(box->all()), titles(read->all()));
        for (const QString &folder : {u"inbox"_s, u"work"_s})
            EXPECT_EQ(titles(box->slice(byFolder, folder)), titles(read->slice(byFolder, folder)))
                << folder.toStdString();
        EXPECT_EQ(titles(box->range(byDay, 0, 10)), titles(read->range(byDay, 0, 10)));
    }
    // The events of the writes find every kept model up to date.
    decoded = 0;
    // No event has been pumped since the first put, so those of all the writes arrive here, many
    // of them for keys that have changed again since.
    vevuvi::testing::pumpTurns();
    EXPECT_EQ(decoded, 0);
}

// The kept slices follow writes at the front, the middle and the end of a slice larger than
// the few newest keys looked at first, and moves between slices.
TEST_F(ModelBoxTest, Slices_AfterEachChange_EqualAFreshRead)
{
    const auto box = makeBox();
    // Ten keys, k10 to k28, with even numbers so that gaps remain for inserting k15 and k17 later.
    for (int i = 10; i < 30; i += 2)
        box->put(u"k"_s + QString::number(i), Value(record(u"n"_s + QString::number(i), u"work"_s)));
    // The cases run in sequence on one slice. It grows from 10 keys to 13, falls to 9 with the
    // four removals, stays there for the rewrite of k18, loses k14 to the inbox, keeps 8 through
    // the replace and ends with 7 once k20 is deleted from elsewhere.
    const struct {
        const char *name;
        std::function<void()> change;
    } cases[] = {
        {"a key before all", [&] { box->put(u"k00"_s, Value(record(u"first"_s, u"work"_s))); }},
        {"a key in the middle", [&] { box->put(u"k15"_s, Value(record(u"middle"_s, u"work"_s))); }},
        {"a key after all", [&] { box->put(u"k99"_s, Value(record(u"last"_s, u"work"_s))); }},
        {"the first key removed", [&] { box->remove(u"k00"_s); }},
        {"a key far from the end removed", [&] { box->remove(u"k12"_s); }},
        {"a key near the end removed", [&] { box->remove(u"k26"_s); }},
        {"the last key removed", [&] { box->remove(u"k99"_s); }},
        {"a key rewritten in its slice", [&] { box->put(u"k18"_s, Value(record(u"renamed"_s, u"work"_s))); }},
        {"a key moved to another slice", [&] { box->put(u"k14"_s, Value(record(u"moved"_s, u"inbox"_s))); }},
        {"a replace inside the slice",
         [&] {
             box->write({{u"k17"_s, Value(record(u"replaced"_s, u"work"_s))}}, {u"k16"_s});
         }},
        {"a key removed elsewhere", [&] { database->deleteAll(kNotes, {Value(u"k20"_s)}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        vevuvi::testing::pumpTurns();
        // The fresh box builds its slices from the store in one go, so it serves as the reference
        // for slices that were adjusted step by step.
        const auto read = makeBox();
        for (const QString &folder : {u"inbox"_s, u"work"_s})
            EXPECT_EQ(titles(box->slice(byFolder, folder)), titles(read->slice(byFolder, folder)))
                << folder.toStdString();
    }
}

// A value index is built at its first slice read, with every other value index not built
// yet: changes made before it, and changes after the kept models were emptied or read again,
// show in each as in a fresh read.
TEST_F(ModelBoxTest, Slices_FirstReadAfterChanges_EqualAFreshRead)
{
    // With readFirst false, the index is first built in the comparison at the end and must include
    // the change. With true, it already exists and must follow a removal or be rebuilt after the
    // models were emptied.
    const struct {
        const char *name;
        // Read a slice before the change, so that the index is built.
        bool readFirst;
        std::function<void(ModelBox<Note> &)> change;
    } cases[] = {
        {"a new key", false, [&](ModelBox<Note> &box) { box.put(u"k05"_s, Value(record(u"new"_s, u"work"_s))); }},
        {"an overwrite that moves the record", false,
         [&](ModelBox<Note> &box) { box.put(u"k02"_s, Value(record(u"moved"_s, u"inbox"_s))); }},
        {"a removal", false, [&](ModelBox<Note> &box) { box.remove(u"k04"_s); }},
        {"a replace", false,
         [&](ModelBox<Note> &box) {
             box.write({{u"k07"_s, Value(record(u"replaced"_s, u"work"_s))}}, {u"k06"_s});
         }},
        {"a write from elsewhere", false,
         [&](ModelBox<Note> &) { store(u"k01"_s, Value(record(u"synced"_s, u"work"_s))); }},
        {"a clear and a put", true,
         [&](ModelBox<Note> &box) {
             box.clear();
             box.put(u"k09"_s, Value(record(u"after clear"_s, u"work"_s)));
         }},
        {"the kept models dropped and a write from elsewhere", true,
         [&](ModelBox<Note> &box) {
             // Empties the kept models but not the store. k03 moves from work to inbox in the
             // meantime, so keeping the old slices would leave it in the wrong one.
             box.drop();
             store(u"k03"_s, Value(record(u"while dropped"_s, u"inbox"_s)));
         }},
        {"a removal after the first slice read", true, [&](ModelBox<Note> &box) { box.remove(u"k00"_s); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Here each case starts from the same eight records, unlike the tests whose cases build on
        // each other.
        database->clear(kNotes);
        // Even numbers go to the inbox and odd ones to work, four each: k01, k03, k05 and k07 make
        // up the work slice.
        for (int i = 0; i < 8; ++i)
            store(u"k0"_s + QString::number(i),
                  Value(record(u"n"_s + QString::number(i), i % 2 ? u"work"_s : u"inbox"_s)));
        const auto box = makeBox();
        // Loads the models without asking for a slice, so the value indexes are still unbuilt
        // unless readFirst asks for one.
        ASSERT_EQ(box->size(), 8);
        if (c.readFirst)
            ASSERT_EQ(box->slice(byFolder, u"work"_s).size(), 4);
        c.change(*box);
        vevuvi::testing::pumpTurns();
        const auto read = makeBox();
        for (const QString &folder : {u"inbox"_s, u"work"_s}) {
            EXPECT_EQ(titles(box->slice(byFolder, folder)), titles(read->slice(byFolder, folder)))
                << folder.toStdString();
            QStringList visited;
            // Goes through the slice by key, which shows a misplaced or repeated key even where
            // titles would look alike.
            box->forEachInSlice(byFolder, folder, [&](const QString &key, const Note &) { visited.append(key); });
            QStringList expected;
            read->forEachInSlice(byFolder, folder, [&](const QString &key, const Note &) { expected.append(key); });
            EXPECT_EQ(visited, expected) << folder.toStdString();
        }
        // Built in the walk of the first read of the other index, and kept since.
        for (const QString &letter : {u"n"_s, u"m"_s, u"r"_s, u"s"_s, u"a"_s, u"w"_s})
            EXPECT_EQ(titles(box->slice(byLetter, letter)), titles(read->slice(byLetter, letter)))
                << letter.toStdString();
    }
}

// The first delivery happens inside watch(), so an exception from the listener reaches the caller,
// who then has no handle to cancel with. The box must have let go of the listener by itself.
TEST_F(ModelBoxTest, AListenerThatThrowsAtOnceIsNotKept)
{
    const auto box = makeBox();
    int calls = 0;
    EXPECT_THROW((void)box->watch([&](const QList<Note> &) {
        ++calls;
        throw std::runtime_error("listener");
    }),
                 std::runtime_error);
    // Would call the listener a second time, and make it throw out of the event loop, if it were
    // still registered.
    box->put(u"a"_s, Value(record(u"one"_s)));
    vevuvi::testing::pumpTurns();
    EXPECT_EQ(calls, 1);
}

TEST_F(ModelBoxTest, OwnWrites_ReadAtOnce_WatchersHearAfterTheEvent)
{
    const auto box = makeBox();
    int deliveries = 0;
    QList<ModelBoxChange<Note>::Kind> changes;
    WatchHandle watch = box->watch([&](const QList<Note> &) { ++deliveries; });
    WatchHandle changeWatch = box->watchChanges([&](const ModelBoxChange<Note> &c) { changes.append(c.kind); });
    decoded = 0;

    box->put(u"a"_s, Value(record(u"one"_s)));
    // Puts b and c and removes the "a" written just before, whose event has not arrived yet.
    box->write({{u"b"_s, Value(record(u"two"_s))}, {u"c"_s, Value(record(u"three"_s))}}, {u"a"_s});
    EXPECT_EQ(titles(box->all()), (QStringList{u"two"_s, u"three"_s}));
    // Still the delivery from registering: own writes are readable at once, but the watchers are
    // not called from inside the write.
    EXPECT_EQ(deliveries, 1);
    ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return changes.size() == 4; }));
    // Each record was decoded once, when it was written; its event found it up to date.
    EXPECT_EQ(decoded, 3);
    using Kind = ModelBoxChange<Note>::Kind;
    // Each event tells the key's state when it arrives: "a" was already gone again.
    EXPECT_EQ(changes, (QList<Kind>{Kind::removed, Kind::put, Kind::put, Kind::removed}));
    // The first delivery and one for each of the four events, even where several events find the
    // same final list.
    EXPECT_EQ(deliveries, 5);
    EXPECT_EQ(database->keys(kNotes), (ValueList{Value(u"b"_s), Value(u"c"_s)}));
}

// Own writes of one key in a row, their events still to come: each event tells the key as it
// is when the event arrives, and none of them decodes a record again.
TEST_F(ModelBoxTest, OwnWritesOfOneKeyInARow_EachEventTellsTheKeyAsItIsNow)
{
    using Kind = ModelBoxChange<Note>::Kind;
    const struct {
        const char *name;
        std::function<void(ModelBox<Note> &)> writes;
        // The expected events in order, as kind and title; a removal carries no model and is
        // written down with an empty title.
        QList<std::pair<Kind, QString>> told;
    } cases[] = {
        {"one put", [](ModelBox<Note> &box) { box.put(u"a"_s, Value(record(u"one"_s))); }, {{Kind::put, u"one"_s}}},
        {"two puts",
         [](ModelBox<Note> &box) {
             box.put(u"a"_s, Value(record(u"one"_s)));
             box.put(u"a"_s, Value(record(u"two"_s)));
         },
         {{Kind::put, u"two"_s}, {Kind::put, u"two"_s}}},
        {"a put and its removal",
         [](ModelBox<Note> &box) {
             box.put(u"a"_s, Value(record(u"one"_s)));
             box.remove(u"a"_s);
         },
         {{Kind::removed, QString()}, {Kind::removed, QString()}}},
        {"a put, its removal and a put again",
         [](ModelBox<Note> &box) {
             box.put(u"a"_s, Value(record(u"one"_s)));
             box.remove(u"a"_s);
             box.put(u"a"_s, Value(record(u"two"_s)));
         },
         {{Kind::put, u"two"_s}, {Kind::put, u"two"_s}, {Kind::put, u"two"_s}}},
        {"a put and a replace that removes it",
         [](ModelBox<Note> &box) {
             // Three events follow, two for "a" and one for "b". At the time they arrive "a" is
             // gone, so even the event of its first put is told as a removal.
             box.put(u"a"_s, Value(record(u"one"_s)));
             box.write({{u"b"_s, Value(record(u"two"_s))}}, {u"a"_s});
         },
         {{Kind::removed, QString()}, {Kind::put, u"two"_s}, {Kind::removed, QString()}}},
        {"a put removed from elsewhere and read before the events",
         [this](ModelBox<Note> &box) {
             box.put(u"a"_s, Value(record(u"one"_s)));
             database->deleteKey(kNotes, Value(u"a"_s));
             // The read takes in the deletion before either event arrives, so both events for "a"
             // find it gone, while the unrelated "z" stays.
             EXPECT_EQ(titles(box.all()), QStringList{u"kept"_s});
         },
         {{Kind::removed, QString()}, {Kind::removed, QString()}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        database->clear(kNotes);
        const auto box = makeBox();
        box->put(u"z"_s, Value(record(u"kept"_s)));
        // Lets the event of "z" pass before the watch begins, so that it cannot end up among the
        // recorded ones.
        vevuvi::testing::pumpTurns();
        QList<std::pair<Kind, QString>> told;
        WatchHandle watch = box->watchChanges([&](const ModelBoxChange<Note> &change) {
            told.append({change.kind, change.model ? change.model->title : QString()});
        });
        c.writes(*box);
        // Reset after the writes, which decode their records themselves; what remains to be
        // measured is the handling of the events.
        decoded = 0;
        // Waits for the expected number of events; the turns after it let a surplus one arrive,
        // which the comparison would then report.
        ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return told.size() >= c.told.size(); }));
        vevuvi::testing::pumpTurns();
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(decoded, 0);
        const auto read = makeBox();
        EXPECT_EQ(titles(box->all()), titles(read->all()));
    }
}

// Once the kept models match the store, reads look at nothing else; a key overwritten from
// elsewhere (the box keeps its length) is still read at once, before its event, and an own
// write right after one counts the store's events right.
TEST_F(ModelBoxTest, KeptAfterOwnWrites_AWriteFromElsewhereIsSeenAtOnce)
{
    // In each case another writer changes the store while the box believes its models are current.
    // The reads that follow come before any pumping.
    const struct {
        const char *name;
        std::function<void(ModelBox<Note> &)> change;
        QStringList titles;
        bool bOther;
    } cases[] = {
        {"an overwrite from elsewhere",
         [&](ModelBox<Note> &) { store(u"b"_s, Value(record(u"two again"_s))); },
         {u"one"_s, u"two again"_s},
         false},
        {"a record overwritten by another value from elsewhere",
         [&](ModelBox<Note> &) { store(u"b"_s, Value(u"not a record"_s)); },
         {u"one"_s},
         true},
        {"an own removal of what elsewhere just wrote",
         [&](ModelBox<Note> &box) {
             // The box has not read "c" when it removes it. The store does hold the key and will
             // raise an event for it, so the box cannot go by its own models when it counts.
             store(u"c"_s, Value(record(u"three"_s)));
             box.write({{u"a"_s, Value(record(u"one again"_s))}}, {u"b"_s, u"c"_s});
         },
         {u"one again"_s},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        database->clear(kNotes);
        const auto box = makeBox();
        box->put(u"a"_s, Value(record(u"one"_s)));
        box->put(u"b"_s, Value(record(u"two"_s)));
        int deliveries = 0;
        WatchHandle watch = box->watch([&](const QList<Note> &) { ++deliveries; });
        vevuvi::testing::pumpTurns();
        // Drops the delivery from registering, so that the later count covers the change alone.
        deliveries = 0;

        c.change(*box);
        // The first read after the change, and of a single key: it has to notice the foreign write
        // without help from a list read.
        const std::optional<Note> b = box->get(u"b"_s);
        EXPECT_EQ(box->holdsOther(u"b"_s), c.bOther);
        // A second expected title belongs to "b". With just one expected, "b" must have no model,
        // and both sides become empty strings.
        EXPECT_EQ(b ? b->title : QString(), c.titles.size() > 1 ? c.titles.at(1) : QString());
        EXPECT_EQ(titles(box->all()), c.titles);
        vevuvi::testing::pumpTurns();
        const auto read = makeBox();
        EXPECT_EQ(titles(box->all()), titles(read->all()));
        EXPECT_GE(deliveries, 1);
        // Every event has come and been told: a new write is heard once more.
        deliveries = 0;
        box->put(u"z"_s, Value(record(u"last"_s)));
        // A box still waiting for an old event would take this one for it and stay silent; the
        // wait would then fail.
        ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return deliveries == 1; }));
        vevuvi::testing::pumpTurns();
        EXPECT_EQ(deliveries, 1);
    }
}

// Clearing five records must be told as one cleared change, not as five removals.
TEST_F(ModelBoxTest, Clear_EmptiesWithOneAnnouncement)
{
    for (int i = 0; i < 5; ++i)
        store(u"k%1"_s.arg(i), Value(record(u"n"_s)));
    const auto box = makeBox();
    QList<ModelBoxChange<Note>::Kind> changes;
    WatchHandle changeWatch = box->watchChanges([&](const ModelBoxChange<Note> &c) { changes.append(c.kind); });
    ASSERT_EQ(box->size(), 5);

    database->clear(kNotes);
    ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return !changes.isEmpty(); }));
    vevuvi::testing::pumpTurns();
    EXPECT_EQ(changes, QList<ModelBoxChange<Note>::Kind>{ModelBoxChange<Note>::Kind::cleared});
    EXPECT_EQ(box->size(), 0);
    EXPECT_TRUE(box->slice(byFolder, u"inbox"_s).isEmpty());

    // The box must still be following the store after the clear, so this put arrives as the second
    // change.
    store(u"x"_s, Value(record(u"after"_s)));
    ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return changes.size() == 2; }));
    EXPECT_EQ(titles(box->all()), QStringList{u"after"_s});
}

TEST_F(ModelBoxTest, ScopeSwitch_EmptiesAndReadsTheNewScope)
{
    store(u"a"_s, Value(record(u"guest note"_s)));
    const auto box = makeBox();
    QList<ModelBoxChange<Note>::Kind> changes;
    WatchHandle changeWatch = box->watchChanges([&](const ModelBoxChange<Note> &c) { changes.append(c.kind); });
    ASSERT_EQ(titles(box->all()), QStringList{u"guest note"_s});

    vevuvi::testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"user-1"_s)));
    // Checked without further pumping: the watcher must have been told by the time waiting for the
    // switch is over.
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.first(), ModelBoxChange<Note>::Kind::cleared);
    // This read also moves the box on to the new scope, so that the events of the writes below
    // reach it.
    EXPECT_TRUE(box->all().isEmpty());
    EXPECT_FALSE(box->get(u"a"_s).has_value());

    // The new scope's box is watched from the next read on.
    box->put(u"b"_s, Value(record(u"account note"_s, u"work"_s)));
    store(u"c"_s, Value(record(u"synced note"_s, u"work"_s)));
    ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return box->size() == 2; }));
    // The own write and the one from elsewhere end up in the same slice, in key order b, c.
    EXPECT_EQ(titles(box->slice(byFolder, u"work"_s)), (QStringList{u"account note"_s, u"synced note"_s}));
}

// A watcher that writes during a delivery must not change the list that it or the next watcher is
// being given.
TEST_F(ModelBoxTest, WriteWhileAWatcherDelivers_OthersSeeAWholeList)
{
    store(u"a"_s, Value(record(u"one"_s)));
    const auto box = makeBox();
    QList<QStringList> first;
    QList<QStringList> second;
    // Keeps the writer from going on without end: after its writes the list has two notes again,
    // so without the flag each new delivery would trigger another put.
    bool wrote = false;
    WatchHandle writer = box->watch([&](const QList<Note> &notes) {
        first.append(titles(notes));
        // Two notes are there once "b" has arrived; the delivery from registering has one and must
        // not trigger the writes.
        if (!wrote && notes.size() == 2) {
            wrote = true;
            // Changes the box under the list being delivered.
            box->remove(u"a"_s);
            box->put(u"z"_s, Value(record(u"three"_s)));
            // Reads the same list again after the writes. It is compared with the copy taken
            // before them.
            first.append(titles(notes));
        }
    });
    WatchHandle reader = box->watch([&](const QList<Note> &notes) { second.append(titles(notes)); });
    // Declared ahead of the assignment because the callback uses the handle. The call made on
    // registering comes before the handle is assigned; the next delivery is the one that cancels
    // the watch, from inside its own callback.
    WatchHandle cancelled;
    cancelled = box->watch([&](const QList<Note> &) { cancelled.cancel(); });

    store(u"b"_s, Value(record(u"two"_s)));
    // One delivery on registering, one for "b" and two for the writer's removal and put make four.
    ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return second.size() >= 4; }));
    // The writer's list stayed whole while it wrote; the reader got the same list.
    EXPECT_EQ(first.at(1), (QStringList{u"one"_s, u"two"_s}));
    EXPECT_EQ(first.at(2), (QStringList{u"one"_s, u"two"_s}));
    EXPECT_EQ(second.at(1), (QStringList{u"one"_s, u"two"_s}));
    EXPECT_EQ(second.last(), (QStringList{u"two"_s, u"three"_s}));
    EXPECT_FALSE(cancelled.isActive());
}

TEST_F(ModelBoxTest, ClosedBox_ReadFails_WatchGetsTheError)
{
    const auto box = makeBox();
    database->close();
    // The box was not read before the close, so this is its first load, and the failure reaches
    // the caller as an exception.
    EXPECT_THROW(box->all(), AppDatabaseException);
    bool failed = false;
    // Given an error callback, watch() reports the failed first read there instead of throwing. It
    // does so before returning, as nothing is pumped before the check.
    WatchHandle watch =
        box->watch([](const QList<Note> &) { FAIL() << "delivered"; }, [&](std::exception_ptr) { failed = true; });
    EXPECT_TRUE(failed);
}

// A reader that keeps its own form hears each put and removal as that change alone, with no
// list built; a clear, and the first change after a scope switch, give it the whole list.
TEST_F(ModelBoxTest, WatchKept_ChangesAlone_ClearAndScopeSwitchGiveTheWholeList)
{
    store(u"a"_s, Value(record(u"one"_s)));
    const auto box = makeBox();
    QList<QStringList> lists;
    QStringList told;
    WatchHandle watch = box->watchKept([&](const QList<Note> &notes) { lists.append(titles(notes)); },
                                       [&](const ModelBoxChange<Note> *change) {
                                           // Returns from the callback on a null pointer, so the
                                           // lines below do not dereference it.
                                           ASSERT_NE(change, nullptr);
                                           if (change->kind == ModelBoxChange<Note>::Kind::put)
                                               told.append(change->key + u' ' + change->model->title);
                                           else if (change->kind == ModelBoxChange<Note>::Kind::removed)
                                               told.append(change->key + u" removed"_s);
                                           else
                                               told.append(u"cleared"_s);
                                       });
    ASSERT_EQ(lists, QList<QStringList>{QStringList{u"one"_s}});

    // An own put, a put from elsewhere and a deletion: all three must come as single changes,
    // whoever made them.
    box->put(u"b"_s, Value(record(u"two"_s)));
    store(u"c"_s, Value(record(u"three"_s)));
    database->deleteKey(kNotes, Value(u"a"_s));
    ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return told.size() == 3; }));
    EXPECT_EQ(told, (QStringList{u"b two"_s, u"c three"_s, u"a removed"_s}));
    // Still the list from registering; the three changes did not cause another.
    EXPECT_EQ(lists.size(), 1);

    database->clear(kNotes);
    ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return lists.size() == 2; }));
    // The clear comes as an empty list. It adds no "cleared" entry to told, which stays at three
    // until the end.
    EXPECT_TRUE(lists.last().isEmpty());

    vevuvi::testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"user-1"_s)));
    // The first change in the new scope: it is delivered as a list holding just this note, since
    // the reader's own form still belongs to the old scope.
    box->put(u"d"_s, Value(record(u"account"_s)));
    ASSERT_TRUE(vevuvi::testing::pumpUntil([&] { return lists.size() == 3; }));
    EXPECT_EQ(lists.last(), QStringList{u"account"_s});
    vevuvi::testing::pumpTurns();
    // Checked after more pumping, so that "d" cannot arrive a second time as a single change
    // without being noticed.
    EXPECT_EQ(told.size(), 3);
    EXPECT_EQ(lists.size(), 3);
}

} // namespace
