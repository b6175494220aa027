// The reviews in their box on a real store: the one-per-day rule, the day and range reads,
// the watch and the announcement of each save.
#include "features/nightly_review/data/repositories/nightly_review_repository_impl.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/nightly_review/data/datasources/nightly_review_local_data_source.h"

#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::expectThrows;
using testing::PersianTextEq;

// The tests write to, look into and delete from this box directly, so the name has to be the one
// the local data source reads. With another name the direct writes would never reach the
// repository.
const QString kBox = u"vevuvi_nightly_reviews"_s;

// Puts one moment into the review date, the creation and update times and the submission time, and
// leaves scores, notes and decisions at their defaults. A test therefore can't tell from such a
// review which of its times a result came from.
NightlyReview review(const QString &id, const DateTime &day, const QString &userId = u"u1"_s)
{
    NightlyReview r;
    r.id = id;
    r.userId = userId;
    r.reviewDate = day;
    r.createdAt = r.updatedAt = day;
    r.submittedAt = day;
    return r;
}

// Keeps the order of the list, so a comparison of ids checks the sorting as well as the members.
QStringList idsOf(const QList<NightlyReview> &reviews)
{
    QStringList ids;
    for (const NightlyReview &r : reviews)
        ids << r.id;
    return ids;
}

// Runs the repository on the fixture's database with a disabled remote source, so a test sees only
// what the local store holds. The changes announced by saves are collected in `events`.
class NightlyReviewRepositoryTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Comes before the data source below is built, as that takes the fixture's database.
        initialize();
        repository = std::make_shared<NightlyReviewRepositoryImpl>(
            std::make_shared<VorrelNightlyReviewLocalDataSource>(database),
            std::make_shared<DisabledNightlyReviewRemoteDataSource>(), dispatcher);
        // Keeps the shared pointers rather than copied values, so a test can still read an event
        // after its dispatch is over.
        dispatcher->registerHandler<WellnessDataChangedEvent>(
            {this, QStringLiteral("record")},
            [this](std::shared_ptr<const WellnessDataChangedEvent> event) { events.push_back(std::move(event)); });
    }

    // Waits for the result, so a refused save throws here in the test's own thread of control. The
    // expectThrows and EXPECT_THROW checks below depend on that.
    void save(const NightlyReview &r) { testing::waitFor(repository->save(r)); }
    std::optional<NightlyReview> forDate(const DateTime &date, const QString &userId = u"u1"_s)
    {
        return testing::waitFor(repository->getForDate(date, userId));
    }
    // An empty bound leaves that side of the range open; two empty bounds read the whole box.
    QList<NightlyReview> between(std::optional<DateTime> from, std::optional<DateTime> to)
    {
        return testing::waitFor(repository->getReviews(from, to));
    }

    // Has to stand before the dispatcher: members are initialized in the order of declaration, and
    // the dispatcher's initializer reads this one.
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    std::shared_ptr<NightlyReviewRepositoryImpl> repository;
    std::vector<std::shared_ptr<const WellnessDataChangedEvent>> events;
};

// The two reviews are one minute apart, at 23:59 on 15 June and 0:00 on 16 June. Neither save is
// refused, because midnight puts them into different days.
TEST_F(NightlyReviewRepositoryTest, ADayRunsFromMidnightToMidnight)
{
    save(review(u"late"_s, DateTime::local(2025, 6, 15, 23, 59)));
    save(review(u"next"_s, DateTime::local(2025, 6, 16, 0, 0)));
    struct Case {
        DateTime asked;
        std::optional<QString> found;
    };
    // The hour asked for plays no part: 8:00 on 15 June finds the review of 23:59 that day, and
    // 23:00 on 16 June the one of 0:00. 23:59 on 14 June finds nothing, though it is nearer to 15
    // June than most of that day's hours.
    const Case cases[] = {
        {DateTime::local(2025, 6, 15, 8, 0), u"late"_s},
        {DateTime::local(2025, 6, 16, 23, 0), u"next"_s},
        {DateTime::local(2025, 6, 14, 23, 59), std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<NightlyReview> found = forDate(c.asked);
        // Turns the result into an optional id, so that "nothing found" can be compared like any
        // other answer and a missing review fails the check instead of being dereferenced.
        EXPECT_EQ(found ? std::optional<QString>(found->id) : std::nullopt, c.found) << qPrintable(c.asked.toString());
    }
    // 15 June has a review, but it belongs to u1, so the same day is empty for u2.
    EXPECT_FALSE(forDate(DateTime::local(2025, 6, 15, 12, 0), u"u2"_s));
}

TEST_F(NightlyReviewRepositoryTest, OneReviewPerUserAndDay)
{
    const DateTime evening = DateTime::local(2025, 6, 15, 21, 30);
    save(review(u"a"_s, evening));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->changeType(), u"nightly_review_saved"_s);
    EXPECT_EQ(events[0]->entityId(), u"a"_s);
    EXPECT_EQ(events[0]->kind(), WellnessDataKind::nightlyReview);
    // The helper gives the review the same moment everywhere, so this fixes the value announced
    // but not which of the review's times it is taken from.
    EXPECT_EQ(events[0]->effectiveAt(), evening);

    // Same user and same day with another id, half an hour after the first: the day decides, not
    // the exact moment.
    const auto conflict =
        expectThrows<ConflictException>([&] { save(review(u"b"_s, DateTime::local(2025, 6, 15, 22, 0))); });
    EXPECT_THAT(conflict.message(), PersianTextEq(u"برای این تاریخ قبلاً مرور شبانه ثبت شده است."_s));
    EXPECT_EQ(conflict.code(), u"conflict"_s);
    // A refused save leaves no trace: no second event is announced, and the box has no entry under
    // b.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(database->containsKey(kBox, Value(u"b"_s)));

    // The id already stored for the day may be saved again. That is an overwrite and no conflict,
    // and the revision set by the caller comes back as it was given.
    NightlyReview second = review(u"a"_s, evening);
    second.notes = u"دوباره"_s;
    second.revision = 2;
    save(second);
    EXPECT_EQ(forDate(evening)->revision, 2);
    EXPECT_EQ(forDate(evening)->notes, u"دوباره"_s);

    // The rule counts per user, so u2 may store a review of the very moment u1 has already used.
    save(review(u"c"_s, evening, u"u2"_s));
    EXPECT_EQ(forDate(evening, u"u2"_s)->id, u"c"_s);
    // One event each for the first save, the overwrite and the review of u2. The refused b adds
    // none.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(NightlyReviewRepositoryTest, RangesIncludeTheStartAndExcludeTheEndNewestFirst)
{
    const DateTime d1 = DateTime::local(2025, 6, 13, 21, 0);
    const DateTime d2 = DateTime::local(2025, 6, 14, 21, 0);
    const DateTime d3 = DateTime::local(2025, 6, 15, 21, 0);
    // Saved neither oldest first nor newest first, so the expected order can't come from the order
    // of writing. r3 belongs to u2 and is still listed: range reads are not limited to one user.
    save(review(u"r2"_s, d2));
    save(review(u"r3"_s, d3, u"u2"_s));
    save(review(u"r1"_s, d1));
    // A plain number is not a stored review at all. The reads pass over it, whereas a map with a
    // bad field makes them fail, as the unreadable record test below shows.
    database->put(kBox, Value(u"junk"_s), Value(42));
    EXPECT_EQ(idsOf(between(std::nullopt, std::nullopt)), (QStringList{u"r3"_s, u"r2"_s, u"r1"_s}));
    // r2 lies exactly on d2. As the start of a range d2 includes it, and as the end in the next
    // check d2 leaves it out, so adjoining ranges share no review.
    EXPECT_EQ(idsOf(between(d2, std::nullopt)), (QStringList{u"r3"_s, u"r2"_s}));
    EXPECT_EQ(idsOf(between(std::nullopt, d2)), (QStringList{u"r1"_s}));
    EXPECT_EQ(idsOf(between(d1, d3)), (QStringList{u"r2"_s, u"r1"_s}));
}

// Goes around `save`, whose one-per-day rule would refuse the second review, because a sync can
// leave several reviews of one day in the box.
TEST_F(NightlyReviewRepositoryTest, TheNewestOfTwoSyncedReviewsOfADayIsTheDays)
{
    // The newest, y at 22:00, is written second of three and its id sorts in the middle. Picking
    // the first or the last entry would therefore give a wrong answer.
    for (const auto &[id, hour] : {std::pair{u"x"_s, 20}, std::pair{u"y"_s, 22}, std::pair{u"z"_s, 21}})
        database->put(kBox, Value(id),
                      Value(NightlyReviewModel::fromEntity(review(id, DateTime::local(2025, 6, 15, hour))).toMap()));
    EXPECT_EQ(forDate(DateTime::local(2025, 6, 15, 9))->id, u"y"_s);
}

TEST_F(NightlyReviewRepositoryTest, AnUnreadableRecordFailsEveryRead)
{
    save(review(u"ok"_s, DateTime::local(2025, 6, 14, 21)));
    ValueMap bad = NightlyReviewModel::fromEntity(review(u"bad"_s, DateTime::local(2025, 6, 15, 21))).toMap();
    // The rest of the map is a valid review, so this single value is what makes reading the record
    // throw.
    bad.insert(u"moodScore"_s, 11);
    database->put(kBox, Value(u"bad"_s), Value(bad));
    EXPECT_THROW(between(std::nullopt, std::nullopt), RangeError);
    // 14 June has a sound review of its own and the bad record lies on the 15th, yet the read
    // still fails. One bad record is not quietly skipped, even for another day.
    EXPECT_THROW(forDate(DateTime::local(2025, 6, 14, 9)), RangeError);
    // A save fails in the same way, though its day is free, and it does so before anything is
    // written: the box has no entry for the new id afterwards.
    EXPECT_THROW(save(review(u"new"_s, DateTime::local(2025, 6, 16, 21))), RangeError);
    EXPECT_FALSE(database->containsKey(kBox, Value(u"new"_s)));
}

// An empty id is refused before the change is announced, so listeners never hear of it.
TEST_F(NightlyReviewRepositoryTest, ARecordWithoutIdIsRefused)
{
    const auto refused =
        expectThrows<ValidationException>([&] { save(review(QString(), DateTime::local(2025, 6, 15))); });
    EXPECT_THAT(refused.message(), PersianTextEq(u"شناسهٔ مرور شبانه معتبر نیست."_s));
    EXPECT_TRUE(events.empty());
}

TEST_F(NightlyReviewRepositoryTest, TheWatchEmitsAtOnceAndPerChangeAndEndsOnAnUnreadableRecord)
{
    save(review(u"a"_s, DateTime::local(2025, 6, 14, 21)));
    std::vector<QStringList> lists;
    int errors = 0;
    WatchHandle watch =
        repository->watchReviews([&](const QList<NightlyReview> &reviews) { lists.push_back(idsOf(reviews)); },
                                 [&](std::exception_ptr) { ++errors; });
    // Checked without running the event loop: the first list is delivered during the call to
    // watchReviews itself.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], (QStringList{u"a"_s}));

    // The new review belongs to u2 and still reaches the listener, as the watch covers all users.
    // This list comes by way of the event loop, hence the pump.
    save(review(u"b"_s, DateTime::local(2025, 6, 15, 21), u"u2"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return lists.size() == 2; }));
    EXPECT_EQ(lists[1], (QStringList{u"b"_s, u"a"_s}));

    // Deletes in the box itself and not through the repository, so the watch has to follow the
    // store and not just the repository's own saves.
    database->deleteKey(kBox, Value(u"a"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return lists.size() == 3; }));
    EXPECT_EQ(lists[2], (QStringList{u"b"_s}));

    ValueMap bad = NightlyReviewModel::fromEntity(review(u"bad"_s, DateTime::local(2025, 6, 16, 21))).toMap();
    // A reschedule needs a target date, and this stored decision has only a task id and an action.
    // That makes the entire record unreadable.
    bad.insert(u"decisions"_s, Value(ValueList{Value(ValueMap{{Value(u"taskId"_s), Value(u"t"_s)},
                                                              {Value(u"action"_s), Value(u"reschedule"_s)}})}));
    database->put(kBox, Value(u"bad"_s), Value(bad));
    ASSERT_TRUE(testing::pumpUntil([&] { return errors == 1; }));
    // A readable record written after the error must bring neither a list nor a second error,
    // since the error ended the watch. The turns pumped next give a late call the time to show up.
    database->put(kBox, Value(u"c"_s),
                  Value(NightlyReviewModel::fromEntity(review(u"c"_s, DateTime::local(2025, 6, 13, 21))).toMap()));
    testing::pumpTurns();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(lists.size(), 3u);
}

// The stored form of each review, in order: what a listener sees, field by field.
ValueList storedFormsOf(const QList<NightlyReview> &reviews)
{
    ValueList forms;
    for (const NightlyReview &r : reviews)
        forms.append(Value(NightlyReviewModel::fromEntity(r).toMap()));
    return forms;
}

// Each step changes the box in another way. The last list the watch delivered is then compared
// with one read from scratch, which catches a watched list that drifts from the store in content
// or in order.
TEST_F(NightlyReviewRepositoryTest, TheWatchedListEqualsAFreshReadAfterEachChange)
{
    save(review(u"a"_s, DateTime::local(2025, 6, 14, 21)));
    std::vector<QList<NightlyReview>> lists;
    int errors = 0;
    WatchHandle watch = repository->watchReviews([&](const QList<NightlyReview> &reviews) { lists.push_back(reviews); },
                                                 [&](std::exception_ptr) { ++errors; });
    ASSERT_EQ(lists.size(), 1u);
    // A second data source on the same database: what it writes does not pass through the
    // repository's source, but the watch has to notice it.
    const auto other = std::make_shared<VorrelNightlyReviewLocalDataSource>(database);
    // Takes the key apart from the review, so that a review can be stored under a key that differs
    // from its id.
    const auto putDirectly = [&](const QString &key, const NightlyReview &r) {
        database->put(kBox, Value(key), Value(NightlyReviewModel::fromEntity(r).toMap()));
    };
    NightlyReview moved = review(u"a"_s, DateTime::local(2025, 6, 16, 20));
    moved.revision = 2;
    struct Step {
        const char *what;
        std::function<void()> change;
    };
    // The steps build on one another and must run in this order. For example, review a moves from
    // 14 to 16 June, ahead of b on the 15th, and then to 12 June, behind it; c later shares the
    // instant of b, so their order has to match as well.
    const Step steps[] = {
        {"a new review of another user, newest",
         [&] { save(review(u"b"_s, DateTime::local(2025, 6, 15, 21), u"u2"_s)); }},
        {"an overwrite that makes it the newest", [&] { save(moved); }},
        {"an overwrite that makes it the oldest",
         [&] {
             // Changes the captured review when the step runs, not when the table is built. The
             // step before still saves it with 16 June and revision 2.
             moved.reviewDate = DateTime::local(2025, 6, 12, 21);
             moved.revision = 3;
             save(moved);
         }},
        {"a review of the same instant as another",
         [&] { putDirectly(u"c"_s, review(u"c"_s, DateTime::local(2025, 6, 15, 21), u"u3"_s)); }},
        {"a review stored under another key",
         [&] { putDirectly(u"x"_s, review(u"y"_s, DateTime::local(2025, 6, 13, 21), u"u4"_s)); }},
        {"a removal", [&] { database->deleteKey(kBox, Value(u"b"_s)); }},
        {"the removal of the other key", [&] { database->deleteKey(kBox, Value(u"x"_s)); }},
        {"a write through another source",
         [&] { other->put(NightlyReviewModel::fromEntity(review(u"d"_s, DateTime::local(2025, 6, 17, 21)))); }},
        {"a clear", [&] { database->clear(kBox); }},
        {"a review after the clear", [&] { save(review(u"e"_s, DateTime::local(2025, 6, 18, 21))); }},
    };
    for (const Step &step : steps) {
        const size_t before = lists.size();
        step.change();
        // Waits for at least one new list, not for exactly one, as a change may be delivered in
        // more than one go. The extra turns afterwards make sure that the last list is compared.
        ASSERT_TRUE(testing::pumpUntil([&] { return lists.size() > before; })) << step.what;
        testing::pumpTurns();
        // Built anew for every step, so the expected list owes nothing to what the watching source
        // may hold from before.
        const QList<NightlyReview> fresh =
            VorrelNightlyReviewLocalDataSource(database).reviewsBetween(std::nullopt, std::nullopt);
        EXPECT_EQ(storedFormsOf(lists.back()), storedFormsOf(fresh)) << step.what;
    }
    EXPECT_EQ(errors, 0);
    // A list a listener kept is its own: later changes do not reach it.
    EXPECT_EQ(idsOf(lists.front()), (QStringList{u"a"_s}));
}

} // namespace
} // namespace vevuvi
