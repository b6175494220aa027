// Reading metrics by range and the updates that keep them, one after another.
#include "features/analytics/analytics_fixture.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Checks which days a range read returns, and what an update or a save stores. Updates run as
// coroutine tasks that read the day's record, apply a transform, score the result, stamp it and
// write it, so tests wait on the task before they read the day back. Records are seeded beneath
// the repository, through the real data source or raw into the box, and write failures come from
// the wrapper in between.
class AnalyticsRepositoryImplTest : public testing::AnalyticsFixture {
protected:
    // Writes straight to the real data source, so the record gets no score and no save time, and
    // failingKeys does not apply.
    void store(const DateTime &date, int tasksCompleted = 0)
    {
        DailyMetric metric = DailyMetric::emptyOn(date);
        // emptyOn moves the date to midnight; setting it again keeps the time of day, which the
        // 23:30 record needs.
        metric.date = date;
        metric.tasksCompleted = tasksCompleted;
        local->put(AnalyticsMapper::toModel(metric));
    }

    // Keeps the order of the input, so comparing the result checks the sorting as well as the
    // selection.
    static QList<int> daysOf(const QList<DailyMetric> &metrics)
    {
        QList<int> days;
        for (const DailyMetric &metric : metrics)
            days.append(metric.date.day());
        return days;
    }

    // A transform for updateMetric: it returns a changed copy and leaves the metric it was given
    // alone.
    static DailyMetric plusOneCompleted(const DailyMetric &metric)
    {
        DailyMetric next = metric;
        ++next.tasksCompleted;
        return next;
    }
};

TEST_F(AnalyticsRepositoryImplTest, GetMetrics_CalendarDaysFromThroughToOldestFirst)
{
    // Stored out of order, so an oldest-first result cannot come from the order of writing.
    store(DateTime::local(2024, 3, 12));
    store(DateTime::local(2024, 3, 8));
    store(DateTime::local(2024, 3, 10, 23, 30));
    store(DateTime::local(2024, 3, 9));
    store(DateTime::local(2024, 3, 11));

    struct Case {
        DateTime from;
        DateTime to;
        QList<int> days;
    };
    // In the third case from is later than to by the clock, 23:59 against 00:01, but both are 11
    // March, so that day is returned. Only a from on a later day gives an empty list.
    const QList<Case> cases = {
        // Only the days count: 23:30 on the last day is in, the day before the first is out.
        {DateTime::local(2024, 3, 9, 18, 0), DateTime::local(2024, 3, 10, 0, 0), {9, 10}},
        {DateTime::local(2024, 3, 1), DateTime::local(2024, 3, 31), {8, 9, 10, 11, 12}},
        {DateTime::local(2024, 3, 11, 23, 59), DateTime::local(2024, 3, 11, 0, 1), {11}},
        // From after to.
        {DateTime::local(2024, 3, 12), DateTime::local(2024, 3, 8), {}},
        {DateTime::local(2024, 4, 1), DateTime::local(2024, 4, 30), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(daysOf(repository->getMetrics(c.from, c.to)), c.days) << c.from.toString().toStdString();
}

TEST_F(AnalyticsRepositoryImplTest, ARecordWithoutDate_ReadsAsDatedNowSoOnlyRangesWithTodayHoldIt)
{
    clock->setNow(DateTime::local(2024, 3, 20, 10, 0));
    // The key names 2 March but the map has no date. Range reads go by the date in the record and
    // not by the key, so this one takes the clock's time.
    putRaw(u"metric:2024-03-02"_s, ValueMap{{u"kind"_s, u"daily_metric"_s}, {u"tasksCreated"_s, 2}});
    const QList<DailyMetric> withToday = repository->getMetrics(DateTime::local(2024, 3, 19), clock->now());
    ASSERT_EQ(withToday.size(), 1);
    EXPECT_TRUE(withToday[0].date.isAtSameMomentAs(clock->now()));
    EXPECT_EQ(withToday[0].tasksCreated, 2);
    // This range includes 2 March, the day in the key, and must still come back empty.
    EXPECT_TRUE(repository->getMetrics(DateTime::local(2024, 3, 1), DateTime::local(2024, 3, 19)).isEmpty());
}

TEST_F(AnalyticsRepositoryImplTest, UpdatingADaylessRecord_KeepsItOnItsOwnDaysKey)
{
    clock->setNow(DateTime::local(2024, 3, 20, 10, 0));
    // Seeds the day the dateless record would appear to have. An update that trusted the date it
    // read would write to this key and replace the 5.
    store(DateTime::local(2024, 3, 20), 5);
    putRaw(u"metric:2024-03-02"_s, ValueMap{{u"kind"_s, u"daily_metric"_s}, {u"tasksCompleted"_s, 2}});
    const DailyMetric saved =
        testing::waitFor(repository->updateMetric(DateTime::local(2024, 3, 2, 9, 0), plusOneCompleted));
    // The update puts the requested day, at midnight, in place of the date that was read as now;
    // the count goes from the stored 2 to 3.
    EXPECT_TRUE(saved.date.isAtSameMomentAs(DateTime::local(2024, 3, 2)));
    EXPECT_EQ(saved.tasksCompleted, 3);
    // Today's record is untouched.
    EXPECT_EQ(repository->getMetric(DateTime::local(2024, 3, 20))->tasksCompleted, 5);
}

TEST_F(AnalyticsRepositoryImplTest, SaveMetric_ScoresTheGivenFiguresAndStampsTheSave)
{
    clock->setNow(DateTime::utc(2024, 3, 9, 18, 0));
    DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 3, 9));
    metric.tasksCreated = 3;
    metric.tasksCompleted = 2;
    metric.focusMinutes = 60;
    metric.habitCompletions = 1;
    metric.energyScore = 8;
    // The old score plays no part.
    metric.productivityScore = 99.0;
    const DailyMetric saved = repository->saveMetric(metric);
    EXPECT_NEAR(saved.productivityScore, 58.0, 1e-9);
    ASSERT_TRUE(saved.updatedAt);
    EXPECT_TRUE(saved.updatedAt->isUtc());
    // Holds exactly because the fixture's clock does not advance between the save and this read.
    EXPECT_TRUE(saved.updatedAt->isAtSameMomentAs(clock->utcNow()));
    const std::optional<DailyMetric> read = repository->getMetric(DateTime::local(2024, 3, 9, 12, 0));
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->productivityScore, 58.0, 1e-9);
    // The returned metric carries a UTC stamp and the one read back a local one, so the days and
    // the moments are compared and not the raw fields.
    EXPECT_TRUE(read->normalizedDate() == saved.normalizedDate());
    EXPECT_TRUE(testing::sameSaveTime(read->updatedAt, saved.updatedAt));
}

TEST_F(AnalyticsRepositoryImplTest, FirstUpdateOfADay_CreatesTheRecordWithThatChangeAScoreAndTheSaveTime)
{
    clock->setNow(DateTime::utc(2024, 3, 9, 9, 0));
    const DailyMetric saved =
        testing::waitFor(repository->updateMetric(DateTime::local(2024, 3, 9, 14, 45), plusOneCompleted));
    EXPECT_TRUE(saved.date.isAtSameMomentAs(DateTime::local(2024, 3, 9)));
    EXPECT_EQ(saved.tasksCompleted, 1);
    EXPECT_EQ(saved.tasksCreated, 0);
    EXPECT_FALSE(saved.sleepMinutes);
    DailyMetric unscored = saved;
    unscored.productivityScore = 0.0;
    // The old score is zeroed before recalculating, so the expected figure cannot lean on the
    // saved one.
    EXPECT_DOUBLE_EQ(saved.productivityScore, scores->calculate(unscored));
    // An empty day scores 5, so one completion has to lift the score above that.
    EXPECT_GT(saved.productivityScore, 5.0);
    ASSERT_TRUE(saved.updatedAt);
    EXPECT_TRUE(saved.updatedAt->isAtSameMomentAs(clock->utcNow()));
    EXPECT_TRUE(raw(u"metric:2024-03-09"_s));
}

TEST_F(AnalyticsRepositoryImplTest, AFailingWrite_FailsOnlyItsCallerAndTheNextUpdatesGoOn)
{
    failing->failingKeys.insert(u"metric:2024-03-09"_s);
    // Both updates are started before either is waited on, so the second is already under way or
    // in line when the first one fails.
    QCoro::Task<DailyMetric> lost = repository->updateMetric(DateTime::local(2024, 3, 9), plusOneCompleted);
    QCoro::Task<DailyMetric> other = repository->updateMetric(DateTime::local(2024, 3, 10), plusOneCompleted);
    // Tasks can be moved but not copied, so each is handed over to waitFor and waited on once.
    const auto error = testing::expectThrows<AppDatabaseException>([&] { testing::waitFor(std::move(lost)); });
    EXPECT_EQ(error.type(), DatabaseFailureType::insufficientStorage);
    EXPECT_EQ(testing::waitFor(std::move(other)).tasksCompleted, 1);
    EXPECT_FALSE(repository->getMetric(DateTime::local(2024, 3, 9)));

    // A failing transform fails its caller alone as well.
    QCoro::Task<DailyMetric> throwing = repository->updateMetric(
        DateTime::local(2024, 3, 10), [](const DailyMetric &) -> DailyMetric { throw StateError(u"no"_s); });
    // The error of the transform reaches the caller with its own type, and nothing is written: the
    // last check still finds 10 March at 1.
    EXPECT_THROW(testing::waitFor(std::move(throwing)), StateError);

    // The lost change is not retried; the day takes the next one.
    failing->failingKeys.clear();
    EXPECT_EQ(testing::waitFor(repository->updateMetric(DateTime::local(2024, 3, 9), plusOneCompleted)).tasksCompleted,
              1);
    EXPECT_EQ(repository->getMetric(DateTime::local(2024, 3, 10))->tasksCompleted, 1);
}

TEST_F(AnalyticsRepositoryImplTest, AValueThatIsNoMap_IsReplacedByAFreshRecordOnTheNextUpdate)
{
    putRaw(u"metric:2024-03-09"_s, u"damaged"_s);
    EXPECT_FALSE(repository->getMetric(DateTime::local(2024, 3, 9)));
    // The text in the box cannot be built upon, so the update starts from an empty day and 0
    // becomes 1.
    const DailyMetric saved = testing::waitFor(repository->updateMetric(DateTime::local(2024, 3, 9), plusOneCompleted));
    EXPECT_EQ(saved.tasksCompleted, 1);
    EXPECT_TRUE(raw(u"metric:2024-03-09"_s)->isMap());
}

} // namespace
} // namespace vevuvi
