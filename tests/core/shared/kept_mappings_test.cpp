#include "core/shared/kept_mappings.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

ValueMap record(const QString &title)
{
    return ValueMap{{u"title"_s, title}};
}

// Maps a record to its title and counts the records it mapped.
struct TitleMapper {
    int *calls;
    QString operator()(const ValueMap &map) const
    {
        ++*calls;
        const QString title = map.value(u"title"_s).toString();
        if (title == u"bad"_s)
            throw std::runtime_error("unreadable record");
        return title;
    }
};

class KeptMappingsTest : public ::testing::Test {
protected:
    QList<QString> read(const QList<ValueMap> &records) { return kept.map(records, TitleMapper{&calls}); }

    KeptMappings<ValueMap, QString> kept;
    int calls = 0;
};

TEST_F(KeptMappingsTest, SameRecordsAreMappedOnce)
{
    const QList<ValueMap> records{record(u"a"_s), record(u"b"_s)};
    EXPECT_EQ(read(records), (QList<QString>{u"a"_s, u"b"_s}));
    // Copies of the stored records (as each read of a box gives) share their entries.
    const QList<ValueMap> again{records.at(0), records.at(1)};
    EXPECT_EQ(read(again), (QList<QString>{u"a"_s, u"b"_s}));
    EXPECT_EQ(calls, 2);
}

TEST_F(KeptMappingsTest, OnlyChangedAndNewRecordsAreMappedAgain)
{
    const ValueMap a = record(u"a"_s);
    const ValueMap b = record(u"b"_s);
    const ValueMap c = record(u"c"_s);
    read({a, b, c});
    calls = 0;

    // b replaced by an equal but new record, c deleted, d added in front.
    EXPECT_EQ(read({record(u"d"_s), a, record(u"b"_s)}), (QList<QString>{u"d"_s, u"a"_s, u"b"_s}));
    EXPECT_EQ(calls, 2);

    // A copy changed while the kept one is held gets entries of its own.
    ValueMap changed = a;
    changed.insert(u"title"_s, u"a2"_s);
    calls = 0;
    EXPECT_EQ(read({changed}), QList<QString>{u"a2"_s});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(read({}), QList<QString>{});
}

TEST_F(KeptMappingsTest, FailingRecordThrowsOnEveryReadUntilItChanges)
{
    const ValueMap good = record(u"good"_s);
    const ValueMap bad = record(u"bad"_s);
    read({good});
    EXPECT_THROW(read({good, bad}), std::runtime_error);
    EXPECT_EQ(kept.size(), 0);
    EXPECT_THROW(read({good, bad}), std::runtime_error);
    calls = 0;
    EXPECT_EQ(read({good}), QList<QString>{u"good"_s});
    EXPECT_EQ(calls, 1);
}

TEST_F(KeptMappingsTest, DropForgetsEverything)
{
    const QList<ValueMap> records{record(u"a"_s)};
    read(records);
    kept.drop();
    EXPECT_EQ(kept.size(), 0);
    EXPECT_EQ(read(records), QList<QString>{u"a"_s});
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace vevuvi
