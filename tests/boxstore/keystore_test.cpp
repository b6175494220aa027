/*
 * Exercises the in-memory half of a box: the skip list that orders keys, the key store with its
 * pending batches, the notifier that delivers change events, and the rule that decides on
 * compaction. The skip list runs beside a std::map that serves as its model. The key store tests
 * call beginTransaction, commitTransaction and cancelTransaction by hand, with no file involved;
 * commit and cancel act on the oldest pending batch, so two batches need two calls. Events are
 * queued and reach an EventLog once drainEvents() runs, so a test drains before it looks for them.
 */
#include "boxstore/compaction_strategy.h"
#include "boxstore/indexable_skip_list.h"
#include "boxstore/keystore.h"
#include "store_test_support.h"
#include "support/report_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

using namespace vevuvi;
using namespace vevuvi::boxstore;
using namespace vevuvi::boxstore::testing;

namespace {

FramePtr valueFrame(FrameKey key, Value value)
{
    return std::make_shared<Frame>(std::move(key), std::move(value));
}

FramePtr deletionFrame(FrameKey key)
{
    return std::make_shared<Frame>(Frame::deletion(std::move(key)));
}

BoxEvent put(FrameKey key, Value value)
{
    return BoxEvent{std::move(key), std::move(value), false};
}

BoxEvent removed(FrameKey key)
{
    return BoxEvent{std::move(key), Value(), true};
}

struct IntCompare {
    // Comparing gives -1, 0 or 1 without the overflow that a - b would risk for ints far apart.
    int operator()(int a, int b) const { return a < b ? -1 : (a > b ? 1 : 0); }
};

// Puts many keys into the same few runs of the lookup index, so that removals have to
// move the keys after them.
struct CollidingHash {
    // Keys in these tests run from 0 to 499, so the remainder is not negative and the hash takes
    // just the values 0 to 6: keys 8 and 15 both give 1.
    std::size_t operator()(int key) const { return std::size_t(key % 7); }
};

// The list walked in order is the map.
template <typename List>
void expectSameOrder(const List &list, const std::map<int, int> &model)
{
    std::vector<std::pair<int, int>> walked;
    list.forEach([&](int k, int v) { walked.emplace_back(k, v); });
    const std::vector<std::pair<int, int>> expected(model.begin(), model.end());
    // A fatal assertion leaves this helper but not its caller, which is why the call inside the
    // step loop is wrapped in ASSERT_NO_FATAL_FAILURE. Comparing whole vectors finds a wrong order
    // as well as a lost or extra key.
    ASSERT_EQ(walked, expected);
}

// Random inserts, replacements, removals and lookups against std::map, from an empty list
// or from one filled by assignSorted; with `runs`, every other stretch of steps puts keys in
// ascending order (inserts after the last one go in from where it went) and removes keys
// put a few steps before, as a day's record that gives way to a newer one.
template <typename Hash>
void checkAgainstOrderedMap(bool startSorted, bool runs = false)
{
    IndexableSkipList<int, int, IntCompare, Hash> list;
    std::map<int, int> model;
    std::mt19937 random(7);
    if (startSorted) {
        std::vector<std::pair<int, int>> sorted;
        // Gives the 167 keys 0, 3, 6 up to 498, ascending and without repeats. Two of every three
        // keys drawn later below 499 therefore fall between existing ones.
        for (int key = 0; key < 500; key += 3)
            sorted.emplace_back(key, -key);
        list.assignSorted(sorted.begin(), sorted.end());
        model.insert(sorted.begin(), sorted.end());
    }
    int run = 0;
    for (int step = 0; step < 20000; ++step) {
        // Stretches of 40 steps alternate: steps 0 to 39 draw keys at random, steps 40 to 79
        // follow the run, and so on.
        const bool inRun = runs && (step / 40) % 2 == 1;
        if (inRun)
            run = (run + 1 + int(random() % 3)) % 500;
        const bool removesRecent = inRun && random() % 4 == 0;
        // A recent key lies 0 to 19 below the run's position. Adding 500 first keeps the dividend
        // positive when that wraps: with run 5 and a draw of 10, (5 + 500 - 10) % 500 is 495.
        const int key = removesRecent ? (run + 500 - int(random() % 20)) % 500 : inRun ? run : int(random() % 500);
        // Outside a run one step in three removes, so the list keeps shrinking and growing. Inside
        // a run the draw is one in nine and removes the key the run has just reached, which may
        // not be in the list; both sides must then report nothing removed.
        if (removesRecent || random() % (inRun ? 9 : 3) == 0) {
            const auto old = list.deleteKey(key);
            const auto it = model.find(key);
            ASSERT_EQ(old.has_value(), it != model.end());
            if (it != model.end()) {
                EXPECT_EQ(*old, it->second);
                model.erase(it);
            }
        } else {
            const auto old = list.insert(key, step);
            const auto it = model.find(key);
            ASSERT_EQ(old.has_value(), it != model.end());
            model[key] = step;
        }
        const int probe = int(random() % 500);
        const auto it = model.find(probe);
        const int *found = list.get(probe);
        ASSERT_EQ(found != nullptr, it != model.end()) << probe;
        if (found) {
            ASSERT_EQ(*found, it->second);
        }
        ASSERT_EQ(list.length(), int(model.size()));
        // The height stays between 1 and 12 after each step, and an emptied list still has height
        // 1.
        ASSERT_LE(list.height(), 12);
        ASSERT_GE(list.height(), 1);
        // Walking the whole list at each step would be slow. Because 97 shares no factor with the
        // 80 steps of a double stretch, the walks land at changing places within the stretches.
        if (step % 97 == 0)
            ASSERT_NO_FATAL_FAILURE(expectSameOrder(list, model)) << "step " << step;
    }
    expectSameOrder(list, model);
    for (const auto &[k, v] : model)
        EXPECT_EQ(*list.get(k), v);
    // Clearing must also empty the lookup index: a leftover entry for key 3 would make get find
    // it, or make the insert below report an old value.
    list.clear();
    EXPECT_EQ(list.length(), 0);
    EXPECT_EQ(list.height(), 1);
    EXPECT_EQ(list.get(3), nullptr);
    EXPECT_FALSE(list.insert(3, 1));
    EXPECT_EQ(*list.get(3), 1);
}

} // namespace

TEST(IndexableSkipList_RandomOperations_MatchAnOrderedMap, Model)
{
    for (const bool startSorted : {false, true}) {
        SCOPED_TRACE(startSorted ? "from assignSorted" : "from empty");
        checkAgainstOrderedMap<std::hash<int>>(startSorted);
        checkAgainstOrderedMap<CollidingHash>(startSorted);
        checkAgainstOrderedMap<std::hash<int>>(startSorted, true);
    }
}

TEST(Keystore_MixedKeys_SortIntegersFirstThenTextsByCodeUnit, Order)
{
    Keystore keystore;
    // Integers compare as numbers, so 2 comes before 10, and both come before any text. Among
    // texts the code unit decides: B is 0x42 and a is 0x61, so B comes first.
    for (const FrameKey &key : {FrameKey(10), FrameKey(u"b"), FrameKey(2), FrameKey(u"a"), FrameKey(u"B")})
        keystore.insert(valueFrame(key, Value(1)), false);
    EXPECT_EQ(keystore.getKeys(),
              (QList<FrameKey>{FrameKey(2), FrameKey(10), FrameKey(u"B"), FrameKey(u"a"), FrameKey(u"b")}));
}

TEST(Keystore_Insert_CountsObsoleteFramesAndAnnouncesAsStated, Insert)
{
    Keystore keystore;
    EventLog log(keystore.watch());
    // The result tells whether the key was there: null for a new key and for the deletion of an
    // absent one, non-null when a frame was replaced or removed.
    EXPECT_EQ(keystore.insert(valueFrame(u"k", Value(1))), nullptr);
    EXPECT_NE(keystore.insert(valueFrame(u"k", Value(1))), nullptr); // same value again
    EXPECT_EQ(keystore.insert(deletionFrame(u"absent")), nullptr);
    EXPECT_NE(keystore.insert(deletionFrame(u"k")), nullptr);
    keystore.insert(valueFrame(u"quiet", Value(2)), false);
    // The second put makes the first frame obsolete and the deletion makes the second one
    // obsolete, which gives 2. Deleting the absent key adds nothing and raises no event; passing
    // false for "quiet" keeps its put out of the log too.
    EXPECT_EQ(keystore.deletedEntries(), 2);
    EXPECT_TRUE(log.events.empty()) << "events arrive only after the call returns";
    drainEvents();
    EXPECT_THAT(log.events, ::testing::ElementsAre(put(u"k", 1), put(u"k", 1), removed(u"k")));
    EXPECT_TRUE(log.events[2].deleted);
}

TEST(Keystore_BatchOfAbsentDeletions_QueuesNothing, Transaction)
{
    Keystore keystore;
    EventLog log(keystore.watch());
    // A batch that changes nothing returns false and leaves no pending entry, so there is nothing
    // to commit or cancel afterwards.
    EXPECT_FALSE(keystore.beginTransaction({deletionFrame(u"x"), deletionFrame(7)}));
    EXPECT_EQ(keystore.pendingTransactions(), 0);
    EXPECT_EQ(keystore.deletedEntries(), 0);
    drainEvents();
    EXPECT_TRUE(log.events.empty());
}

TEST(Keystore_CommittedBatch_IsAnnouncedOnlyAtTheCommitInBatchOrder, Transaction)
{
    Keystore keystore;
    keystore.insert(valueFrame(u"old", Value(0)), false);
    EventLog log(keystore.watch());
    // The batch holds an absent deletion and the same key twice. The first raises no event, while
    // both writes of k are announced in batch order. The final count of 2 comes from the deleted
    // "old" and from k=1, which k=2 replaces within the same batch.
    ASSERT_TRUE(keystore.beginTransaction(
        {valueFrame(u"k", Value(1)), deletionFrame(u"absent"), deletionFrame(u"old"), valueFrame(u"k", Value(2))}));
    EXPECT_EQ(keystore.get(u"k")->value(), Value(2)) << "reads see the batch at once";
    drainEvents();
    EXPECT_TRUE(log.events.empty()) << "nothing is announced before the write";
    keystore.commitTransaction();
    drainEvents();
    EXPECT_THAT(log.events, ::testing::ElementsAre(put(u"k", 1), removed(u"old"), put(u"k", 2)));
    EXPECT_EQ(keystore.deletedEntries(), 2);
}

// One failed batch, alone or with a younger batch still pending for the same key: the key
// store ends as before it, the obsolete count too, and no event is raised.
TEST(Keystore_CancelledBatch_RestoresWhatNoYoungerBatchWrote, Cancel)
{
    {
        SCOPED_TRACE("a key the batch added is removed again");
        Keystore keystore;
        EventLog log(keystore.watch());
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"k", Value(1))}));
        keystore.cancelTransaction();
        EXPECT_FALSE(keystore.containsKey(u"k"));
        drainEvents();
        EXPECT_TRUE(log.events.empty());
    }
    {
        SCOPED_TRACE("a key the batch overwrote gets its previous frame back");
        Keystore keystore;
        const FramePtr before = valueFrame(u"k", Value(u"old"));
        keystore.insert(before, false);
        EventLog log(keystore.watch());
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"k", Value(u"new"))}));
        keystore.cancelTransaction();
        // Compares the shared pointers, so the very frame from before must come back, not an equal
        // copy of it.
        EXPECT_EQ(keystore.get(u"k"), before);
        EXPECT_EQ(keystore.deletedEntries(), 0);
        drainEvents();
        EXPECT_TRUE(log.events.empty());
    }
    {
        SCOPED_TRACE("a key the batch deleted comes back");
        Keystore keystore;
        const FramePtr before = valueFrame(3, Value(3.5));
        keystore.insert(before, false);
        ASSERT_TRUE(keystore.beginTransaction({deletionFrame(3)}));
        keystore.cancelTransaction();
        EXPECT_EQ(keystore.get(3), before);
        EXPECT_EQ(keystore.deletedEntries(), 0);
    }
    {
        SCOPED_TRACE("a younger pending batch keeps the key it wrote after a new key");
        Keystore keystore;
        EventLog log(keystore.watch());
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"k", Value(1))}));
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"k", Value(2))}));
        // Cancels the older batch, although the younger one wrote k last. Simply removing k here
        // would lose the younger batch's value, which is still waiting for its own commit.
        keystore.cancelTransaction();
        EXPECT_EQ(keystore.get(u"k")->value(), Value(2));
        EXPECT_EQ(keystore.deletedEntries(), 0) << "the younger batch replaced nothing that was written";
        drainEvents();
        EXPECT_TRUE(log.events.empty());
        keystore.commitTransaction();
        drainEvents();
        EXPECT_THAT(log.events, ::testing::ElementsAre(put(u"k", 2)));
    }
    {
        SCOPED_TRACE("after a new key, a younger pending batch that fails too leaves the key absent");
        Keystore keystore;
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"k", Value(1))}));
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"k", Value(2))}));
        keystore.cancelTransaction();
        // The younger batch now counts as the one that added the key.
        keystore.cancelTransaction();
        EXPECT_FALSE(keystore.containsKey(u"k"));
    }
    {
        SCOPED_TRACE("a younger pending batch takes over the frame from before both");
        Keystore keystore;
        const FramePtr before = valueFrame(u"k", Value(0));
        keystore.insert(before, false);
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"k", Value(1))}));
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"k", Value(2))}));
        keystore.cancelTransaction();
        EXPECT_EQ(keystore.get(u"k")->value(), Value(2));
        // Both batches wrote over the frame with value 0. With the older batch gone, that frame is
        // what the younger one replaced, so it counts once; cancelling the younger batch too
        // brings it back and the count returns to 0.
        EXPECT_EQ(keystore.deletedEntries(), 1) << "the younger batch replaced the frame from before";
        keystore.cancelTransaction();
        EXPECT_EQ(keystore.get(u"k"), before);
        EXPECT_EQ(keystore.deletedEntries(), 0);
    }
    {
        SCOPED_TRACE("a key written twice in one failed batch ends as before the batch");
        Keystore keystore;
        // Undoing has to reach past the batch's own first write. Putting back the frame that the
        // second write replaced would leave new=1 in the key store instead of no key.
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"new", Value(1)), valueFrame(u"new", Value(2))}));
        keystore.cancelTransaction();
        EXPECT_FALSE(keystore.containsKey(u"new"));

        const FramePtr before = valueFrame(u"old", Value(0));
        keystore.insert(before, false);
        ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"old", Value(1)), valueFrame(u"old", Value(2))}));
        keystore.cancelTransaction();
        EXPECT_EQ(keystore.get(u"old"), before);
        EXPECT_EQ(keystore.deletedEntries(), 0);
    }
}

TEST(Keystore_Clear_AnnouncesEachKeyInKeyOrderAndResetsTheCount, Clear)
{
    Keystore keystore;
    for (const FrameKey &key : {FrameKey(u"e"), FrameKey(1), FrameKey(u"a"), FrameKey(0), FrameKey(u"c")})
        keystore.insert(valueFrame(key, Value(true)), false);
    // Overwriting key 1 leaves one obsolete frame, so the reset to 0 below can be seen. clear()
    // returns the 5 live keys, not the 6 frames inserted.
    keystore.insert(valueFrame(1, Value(false)), false);
    ASSERT_EQ(keystore.deletedEntries(), 1);
    EventLog log(keystore.watch());
    EXPECT_EQ(keystore.clear(), 5);
    EXPECT_EQ(keystore.length(), 0);
    EXPECT_EQ(keystore.deletedEntries(), 0);
    drainEvents();
    EXPECT_THAT(log.events,
                ::testing::ElementsAre(removed(0), removed(1), removed(u"a"), removed(u"c"), removed(u"e")));
}

// Readers that kept what they read compare stamps: every change takes a new one, a read
// none, and no two key stores show the same.
TEST(Keystore_ChangeStamp_NewOnEveryChangeOnly, Stamp)
{
    Keystore keystore;
    Keystore other;
    EXPECT_NE(keystore.changeStamp(), other.changeStamp());
    keystore.insert(valueFrame(u"a", Value(1)), false);
    // The steps share one key store and run in this order: the commit needs the batch before it,
    // and the deletion needs b to be present. A commit takes no new stamp because reads have seen
    // the batch's values since beginTransaction.
    const struct {
        const char *name;
        std::function<void()> step;
        bool changes;
    } steps[] = {
        {"reads", [&] { (void)keystore.get(u"a"), (void)keystore.containsKey(u"b"), (void)keystore.getKeys(); }, false},
        {"a put", [&] { keystore.insert(valueFrame(u"b", Value(2)), false); }, true},
        {"an overwrite", [&] { keystore.insert(valueFrame(u"b", Value(3)), false); }, true},
        {"a deletion", [&] { keystore.insert(deletionFrame(u"b"), false); }, true},
        {"a batch", [&] { ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"c", Value(4))})); }, true},
        {"its commit", [&] { keystore.commitTransaction(); }, false},
        {"a batch cancelled",
         [&] {
             ASSERT_TRUE(keystore.beginTransaction({valueFrame(u"d", Value(5))}));
             // Cancelling restores the old contents but not the old stamp: the result must differ
             // both from the stamp during the batch and from the one before it, which the loop
             // compares.
             const quint64 during = keystore.changeStamp();
             keystore.cancelTransaction();
             EXPECT_NE(keystore.changeStamp(), during);
         },
         true},
        {"a clear", [&] { keystore.clear(); }, true},
        {"a load", [&] { keystore.load({valueFrame(u"e", Value(6))}); }, true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        const quint64 before = keystore.changeStamp();
        step.step();
        EXPECT_EQ(keystore.changeStamp() != before, step.changes);
        EXPECT_NE(keystore.changeStamp(), other.changeStamp());
    }
    drainEvents();
}

TEST(ChangeNotifier_Delivery_FollowsRaiseOrderAndPresentListeners, Stream)
{
    ChangeNotifier notifier;
    EventLog all(notifier.watch());
    EventLog onlyA(notifier.watch(FrameKey(u"a")));
    notifier.notify(put(u"a", 1));
    // Joins after a=1 was raised but before anything is delivered. Who receives an event is
    // settled when it is raised, so this log starts with b=2.
    auto late = std::make_unique<EventLog>(notifier.watch());
    notifier.notify(put(u"b", 2));
    EventLog cancelled(notifier.watch());
    notifier.notify(put(u"a", 3));
    // Cancelling drops even the event already queued for this listener, and it gets no done signal
    // from the close that follows.
    cancelled.subscription.cancel();
    notifier.close();
    notifier.notify(put(u"a", 4)); // after close: dropped
    EXPECT_TRUE(all.events.empty());
    drainEvents();
    EXPECT_THAT(all.events, ::testing::ElementsAre(put(u"a", 1), put(u"b", 2), put(u"a", 3)));
    EXPECT_THAT(onlyA.events, ::testing::ElementsAre(put(u"a", 1), put(u"a", 3)));
    EXPECT_THAT(late->events, ::testing::ElementsAre(put(u"b", 2), put(u"a", 3)));
    EXPECT_TRUE(cancelled.events.empty());
    EXPECT_EQ(all.done, 1);
    EXPECT_EQ(onlyA.done, 1);
    EXPECT_EQ(cancelled.done, 0);
    EXPECT_FALSE(all.subscription.isActive());

    // Listening to a closed notifier still ends properly: the done signal arrives with the next
    // drain.
    EventLog afterClose(notifier.watch());
    drainEvents();
    EXPECT_EQ(afterClose.done, 1);
}

TEST(ChangeNotifier_ThrowingListener_IsReportedAndOthersStillHear, Stream)
{
    vevuvi::testing::ReportCapture reports;
    ChangeNotifier notifier;
    // The throwing listener is registered first, so an exception that escaped its call could keep
    // the event from the listener behind it.
    auto throwing = notifier.watch().listen([](const BoxEvent &) { throw StateError(QStringLiteral("boom")); });
    EventLog other(notifier.watch());
    notifier.notify(put(1, 1));
    drainEvents();
    EXPECT_EQ(other.events.size(), 1u);
    EXPECT_EQ(reports.count(), 1);
}

struct StrategyCase {
    int entries;
    int deleted;
    bool compacts;
};

TEST(DefaultCompactionStrategy_Table_DecidesAsStated, Strategy)
{
    // The rows sit close to two limits. 60 obsolete frames are too few even for an empty box.
    // Beyond that the ratio to live entries decides: 61 to 400 is 0.1525 and compacts, 61 to 407
    // is 0.1499 and does not, and exactly 0.15, as 150 to 1000, does not either.
    const StrategyCase cases[] = {
        {400, 61, true}, {407, 61, false}, {10, 60, false},   {0, 61, true},
        {0, 60, false},  {0, 0, false},    {1000, 151, true}, {1000, 150, false},
    };
    for (const StrategyCase &c : cases) {
        EXPECT_EQ(defaultCompactionStrategy(c.entries, c.deleted), c.compacts)
            << "entries " << c.entries << ", deleted " << c.deleted;
    }
}

// Batches of a few keys and batches of many are recorded differently; cancelling must give
// the same result either way.
TEST(Keystore_CancelledBatchesOfAnySize_RestoreTheKeyStore, Cancel)
{
    // With size 3, keys 0 and 2 exist beforehand, the older batch writes 0, 1 and 2 twice and
    // deletes 0, and the younger batch writes 0. The first cancel leaves 0 with the younger value,
    // 1 absent and 2 as before; the second brings 0 back too.
    for (const int size : {3, 16, 17, 40}) {
        SCOPED_TRACE("batch of " + std::to_string(size) + " keys");
        Keystore keystore;
        std::map<int, FramePtr> before;
        for (int k = 0; k < size; k += 2) {
            before[k] = valueFrame(k, Value(-k));
            keystore.insert(before[k], false);
        }
        // Older batch: every key twice, then a deletion of every fourth key.
        std::vector<FramePtr> older;
        for (int round = 0; round < 2; ++round)
            for (int k = 0; k < size; ++k)
                older.push_back(valueFrame(k, Value(100 * round + k)));
        for (int k = 0; k < size; k += 4)
            older.push_back(deletionFrame(k));
        // Younger batch: every third key.
        std::vector<FramePtr> younger;
        // Multiples of 12 are deleted by the older batch and written by the younger one, so the
        // younger batch has to take over the earlier frame across a deletion as well.
        for (int k = 0; k < size; k += 3)
            younger.push_back(valueFrame(k, Value(1000 + k)));
        ASSERT_TRUE(keystore.beginTransaction(older));
        ASSERT_TRUE(keystore.beginTransaction(younger));

        keystore.cancelTransaction();
        for (int k = 0; k < size; ++k) {
            if (k % 3 == 0) {
                ASSERT_TRUE(keystore.containsKey(k)) << k;
                EXPECT_EQ(keystore.get(k)->value(), Value(1000 + k)) << k;
            } else if (before.contains(k)) {
                EXPECT_EQ(keystore.get(k), before[k]) << k;
            } else {
                EXPECT_FALSE(keystore.containsKey(k)) << k;
            }
        }
        keystore.cancelTransaction();
        for (int k = 0; k < size; ++k) {
            if (before.contains(k))
                EXPECT_EQ(keystore.get(k), before[k]) << k;
            else
                EXPECT_FALSE(keystore.containsKey(k)) << k;
        }
        // The frames from before are live again and nothing from either batch remains, so no
        // obsolete frame may be counted.
        EXPECT_EQ(keystore.length(), int(before.size()));
        EXPECT_EQ(keystore.deletedEntries(), 0);
    }
}
