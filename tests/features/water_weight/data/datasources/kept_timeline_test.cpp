// The time-ordered log over a real store: what another reader of the box writes reaches it,
// at the next read when a record was added or deleted and by id at once when one was
// overwritten; once the store's events come the order still matches the box; a clear and a
// switch of the data scope read the box anew.
#include "features/water_weight/data/datasources/kept_timeline.h"

#include "core/database/database_scope_descriptor.h"
#include "core/database/map_decoder.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "support/event_pump.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString kBox = u"vevuvi_water_intakes"_s;

// The sort key of the log: the moment of drinking in microseconds, the same unit the between
// bounds use.
qint64 drunkAt(const WaterIntake &intake)
{
    return intake.consumedAt.microsecondsSinceEpoch();
}

WaterIntake intake(const QString &id, int hour, double ml = 250)
{
    return WaterIntake{.id = id, .amountMl = ml, .consumedAt = DateTime::local(2025, 6, 15, hour, 0)};
}

// Turns each intake into text such as c@10=400, so one list comparison covers order, hour and
// amount.
QStringList described(const QList<WaterIntake> &intakes)
{
    QStringList out;
    for (const WaterIntake &i : intakes)
        out << i.id + u'@' + QString::number(i.consumedAt.toLocal().hour()) + u'=' + QString::number(i.amountMl);
    return out;
}

class KeptTimelineTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override { initialize(); }

    // Each call makes an independent log with its own kept list. Two of them share nothing but the
    // database and the box, which makes the second one another reader.
    std::unique_ptr<KeptTimeline<WaterIntake>> timeline()
    {
        return std::make_unique<KeptTimeline<WaterIntake>>(database, kBox, mapDecoderOf<WaterIntakeModel>(), drunkAt);
    }
    static void put(KeptTimeline<WaterIntake> &log, const WaterIntake &i)
    {
        log.put(i, Value(WaterIntakeModel::toMap(i)));
    }
};

TEST_F(KeptTimelineTest, WritesFromAnotherReaderReachTheOrder)
{
    const auto mine = timeline();
    const auto other = timeline();
    put(*mine, intake(u"b"_s, 9));
    // The same hour as b but written later: the list still puts a first, so equal times are
    // ordered by id and not by arrival.
    put(*mine, intake(u"a"_s, 9));
    put(*mine, intake(u"c"_s, 7));
    ASSERT_EQ(described(mine->all()), (QStringList{u"c@7=250"_s, u"a@9=250"_s, u"b@9=250"_s}));
    // Makes the other log read the box before the changes start.
    other->all();

    // The cases build on each other: each expected list is the previous one plus one change, so
    // their order cannot be altered.
    const struct {
        const char *change;
        std::function<void()> apply;
        QStringList expected;
    } cases[] = {
        {"an add elsewhere, seen at the next read",
         [&] { put(*other, intake(u"d"_s, 8)); },
         {u"c@7=250"_s, u"d@8=250"_s, u"a@9=250"_s, u"b@9=250"_s}},
        {"a delete elsewhere", [&] { other->remove(u"a"_s); }, {u"c@7=250"_s, u"d@8=250"_s, u"b@9=250"_s}},
        {"an overwrite elsewhere, read by its id",
         [&] {
             put(*other, intake(u"c"_s, 10, 400));
             // An overwrite adds and removes no record. This read by id is what brings the new c
             // into the log before the store's events arrive.
             ASSERT_TRUE(mine->current(u"c"_s));
         },
         {u"d@8=250"_s, u"b@9=250"_s, u"c@10=400"_s}},
        {"an own edit after them",
         [&] { put(*mine, intake(u"d"_s, 11, 300)); },
         {u"b@9=250"_s, u"c@10=400"_s, u"d@11=300"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        EXPECT_EQ(described(mine->all()), c.expected) << "before the store's events";
        // The condition never becomes true, so this pumps for the full span and lets the store's
        // events through.
        testing::pumpUntil([] { return false; }, 30);
        EXPECT_EQ(described(mine->all()), c.expected) << "after them";
        // The lower bound is included and the upper one is not: records at 9 and 10 stay, and d at
        // 11 falls out.
        EXPECT_EQ(described(mine->between(DateTime::local(2025, 6, 15, 9, 0).microsecondsSinceEpoch(),
                                          DateTime::local(2025, 6, 15, 11, 0).microsecondsSinceEpoch())),
                  c.expected.filter(QRegularExpression(u"@(9|10)="_s)));
        EXPECT_EQ(described(timeline()->all()), c.expected) << "a fresh read";
    }
}

TEST_F(KeptTimelineTest, AClearAndAScopeSwitchReadTheBoxAnew)
{
    const auto log = timeline();
    put(*log, intake(u"a"_s, 9));
    ASSERT_EQ(log->all().size(), 1);
    database->clear(kBox);
    // Here the events are let through before the read, unlike the direct checks in the test above.
    testing::pumpUntil([] { return false; }, 30);
    EXPECT_TRUE(log->all().isEmpty());

    // b is written in the scope the fixture starts with and c in the account's scope. Returning to
    // the guest scope has to show b alone, which proves that neither the kept list nor the records
    // mix between scopes.
    put(*log, intake(u"b"_s, 9));
    testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"user-1"_s)));
    EXPECT_TRUE(log->all().isEmpty()) << "the new scope holds nothing";
    put(*log, intake(u"c"_s, 8));
    testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::guest()));
    EXPECT_EQ(described(log->all()), QStringList{u"b@9=250"_s});
}

} // namespace
} // namespace vevuvi
