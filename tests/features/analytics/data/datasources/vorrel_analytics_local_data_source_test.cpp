// The daily metrics beside the usage events and crash reports of the same box.
#include "features/analytics/analytics_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class VorrelAnalyticsLocalDataSourceTest : public testing::AnalyticsFixture {
protected:
    static ValueMap metricOf(const DateTime &day) { return AnalyticsMapper::toModel(DailyMetric::emptyOn(day)).map; }
};

TEST_F(VorrelAnalyticsLocalDataSourceTest, GetAll_ReadsOnlyMetricKeysAndKeepsOnlyTheDailyMetricKind)
{
    putRaw(u"metric:2024-03-09"_s, metricOf(DateTime::local(2024, 3, 9)));
    putRaw(u"metric:2024-03-10"_s, u"not a record"_s);
    putRaw(u"metric:2024-03-11"_s, ValueMap{{u"kind"_s, u"something_else"_s}});
    // Records of the analytics service, one of them even claiming the metric kind.
    for (int i = 0; i < 50; ++i)
        putRaw(u"event:%1"_s.arg(i), ValueMap{{u"kind"_s, u"usage_event"_s}, {u"name"_s, u"opened"_s}});
    putRaw(u"event:forged"_s, metricOf(DateTime::local(2024, 3, 12)));
    putRaw(u"crash:1"_s, metricOf(DateTime::local(2024, 3, 13)));

    const QList<AnalyticsModel> all = local->getAll();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].map.value(u"date"_s), Value(DateTime::local(2024, 3, 9).toUtc().toIso8601String()));

    // A record written later by the analytics service is still not read.
    putRaw(u"event:late"_s, metricOf(DateTime::local(2024, 3, 14)));
    EXPECT_EQ(local->getAll().size(), 1);
}

TEST_F(VorrelAnalyticsLocalDataSourceTest, GetByDate_IgnoresTheKindAndGivesNoneForAValueThatIsNoMap)
{
    putRaw(u"metric:2024-03-10"_s, u"not a record"_s);
    putRaw(u"metric:2024-03-11"_s, ValueMap{{u"kind"_s, u"something_else"_s}});
    EXPECT_FALSE(local->getByDate(DateTime::local(2024, 3, 10, 12, 0)));
    const std::optional<AnalyticsModel> other = local->getByDate(DateTime::local(2024, 3, 11, 23, 59));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->map.value(u"kind"_s), Value(u"something_else"_s));
    EXPECT_FALSE(local->getByDate(DateTime::local(2024, 3, 12)));
}

TEST_F(VorrelAnalyticsLocalDataSourceTest, Put_StoresUnderTheKeyOfTheModelsOwnDateAndReadsBackAtOnce)
{
    DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 3, 9));
    metric.tasksCompleted = 4;
    local->put(AnalyticsMapper::toModel(metric));
    const std::optional<Value> stored = raw(u"metric:2024-03-09"_s);
    ASSERT_TRUE(stored && stored->isMap());
    EXPECT_EQ(stored->toMap().value(u"tasksCompleted"_s), Value(4));
    ASSERT_TRUE(local->getByDate(DateTime::local(2024, 3, 9)));
    EXPECT_EQ(local->getAll().size(), 1);
    // Only that key was written.
    EXPECT_EQ(database->length(boxName()), 1);
}

TEST_F(VorrelAnalyticsLocalDataSourceTest, ARecordReplacedByAValueThatIsNoMap_IsGoneFromEveryRead)
{
    putRaw(u"metric:2024-03-09"_s, metricOf(DateTime::local(2024, 3, 9)));
    ASSERT_EQ(local->getAll().size(), 1);
    // Written from elsewhere: the key reads anew at once, the whole list once the box's change
    // event has come.
    putRaw(u"metric:2024-03-09"_s, 7);
    QCoreApplication::processEvents();
    EXPECT_TRUE(local->getAll().isEmpty());
    EXPECT_FALSE(local->getByDate(DateTime::local(2024, 3, 9)));
}

} // namespace
} // namespace vevuvi
