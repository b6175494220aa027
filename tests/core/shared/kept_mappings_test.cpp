/*
 * Checks a cache that maps a list of records to titles and keeps the results for the next read.
 * The mapper counts its calls through a pointer into the fixture, so a test can fill the cache
 * with one read, set the count to zero, read an edited list and compare both the titles and the
 * number of calls. What makes a record a kept one is that it shares its entries with the stored
 * record; an equal record built afresh is mapped again.
 */
#include "core/shared/kept_mappings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Each call builds a map with entries of its own, so two records with the same title are equal and
// still count as different records for the cache.
ValueMap record(const QString &title)
{
    return ValueMap{{u"title"_s, title}};
}

// Maps a record to its title and counts the records it mapped.
struct TitleMapper {
    // A pointer, because each read gets a new mapper while the count has to live on in the
    // fixture.
    int *calls;
    QString operator()(const ValueMap &map) const
    {
        // Counted before the title is looked at, so a call that throws counts too.
        ++*calls;
        const QString title = map.value(u"title"_s).toString();
        if (title == u"bad"_s)
            throw std::runtime_error("unreadable record");
        return title;
    }
};

class KeptMappingsTest : public ::testing::Test {
protected:
    // The mapper is built anew for each read; what carries over from one read to the next is
    // `kept` and `calls`.
    QList<QString> read(const QList<ValueMap> &records) { return kept.map(records, TitleMapper{&calls}); }

    KeptMappings<ValueMap, QString> kept;
    // Adds up over the reads of one test until the test sets it back. GoogleTest builds a new
    // fixture for each test, so it starts at 0.
    int calls = 0;
};

TEST_F(KeptMappingsTest, SameRecordsAreMappedOnce)
{
    const QList<ValueMap> records{record(u"a"_s), record(u"b"_s)};
    EXPECT_EQ(read(records), (QList<QString>{u"a"_s, u"b"_s}));
    // Copies of the stored records (as each read of a box gives) share their entries.
    const QList<ValueMap> again{records.at(0), records.at(1)};
    EXPECT_EQ(read(again), (QList<QString>{u"a"_s, u"b"_s}));
    // Two calls from the first read and none from the second.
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
    // The new d and the rebuilt b are mapped, while a is found although it moved from index 0 to
    // 1.
    EXPECT_EQ(calls, 2);

    // A copy changed while the kept one is held gets entries of its own.
    ValueMap changed = a;
    // The insert parts this copy from the entries it shared with `a`, which is what makes it a new
    // record for the cache.
    changed.insert(u"title"_s, u"a2"_s);
    calls = 0;
    EXPECT_EQ(read({changed}), QList<QString>{u"a2"_s});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(read({}), QList<QString>{});
}

// Whatever the edit between two reads, each kept record keeps its entry wherever it now
// stands, and only the new ones are mapped.
TEST_F(KeptMappingsTest, EveryEditMapsOnlyTheNewRecords)
{
    // Held for the whole test, so that the copies put into the next lists share their entries with
    // the records read first.
    QList<ValueMap> stored;
    for (int i = 0; i < 12; ++i)
        stored.append(record(u"r"_s + QString::number(i)));
    // The next list: each number is a stored record, each text a new one.
    using Item = std::variant<int, const char16_t *>;
    // The end is excluded: range(0, 5) gives 0 to 4, so range(0, 5), a text and range(6, 12)
    // together replace record 5.
    const auto range = [](int from, int to) {
        std::vector<Item> items;
        for (int i = from; i < to; ++i)
            items.emplace_back(i);
        return items;
    };
    const auto join = [](std::initializer_list<std::vector<Item>> parts) {
        std::vector<Item> items;
        for (const auto &part : parts)
            items.insert(items.end(), part.begin(), part.end());
        return items;
    };
    // No expected call count is listed per case; the loop derives it from the number of texts in
    // `next`.
    const struct {
        const char *name;
        std::vector<Item> next;
    } cases[] = {
        {"the same", range(0, 12)},
        {"the first changed", join({{u"r0'"}, range(1, 12)})},
        {"one in the middle changed", join({range(0, 5), {u"r5'"}, range(6, 12)})},
        {"the last changed", join({range(0, 11), {u"r11'"}})},
        {"one added first", join({{u"new"}, range(0, 12)})},
        {"one added in the middle", join({range(0, 6), {u"new"}, range(6, 12)})},
        {"one added last", join({range(0, 12), {u"new"}})},
        {"the first removed", range(1, 12)},
        {"one in the middle removed", join({range(0, 4), range(5, 12)})},
        {"the last removed", range(0, 11)},
        {"three removed in a row", join({range(0, 3), range(6, 12)})},
        {"three added in a row", join({range(0, 3), {u"a"}, {u"b"}, {u"c"}, range(3, 12)})},
        {"one added and another removed", join({range(0, 2), {u"new"}, range(2, 8), range(9, 12)})},
        {"one changed next to one removed", join({range(0, 3), {u"r4'"}, range(5, 12)})},
        {"all new", {{u"x"}, {u"y"}}},
        {"reversed", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, entries left by the case before could answer for this one and hide a
        // missing or needless call.
        kept.drop();
        read(stored);
        QList<ValueMap> next;
        QList<QString> titles;
        int added = 0;
        for (const Item &item : c.next) {
            if (const int *at = std::get_if<int>(&item)) {
                // A copy of the stored record, not a new record with the same title, so the cache
                // should find it.
                next.append(stored.at(*at));
                titles.append(u"r"_s + QString::number(*at));
            } else {
                const QString title = QString::fromUtf16(std::get<const char16_t *>(item));
                next.append(record(title));
                titles.append(title);
                ++added;
            }
        }
        // Filling the cache cost twelve calls, which must not count towards the read under test.
        calls = 0;
        EXPECT_EQ(read(next), titles);
        // For "reversed" this is 0 calls, for "three added in a row" 3. In "one changed next to
        // one removed" records 3 and 4 go and one text comes in, which makes 1.
        EXPECT_EQ(calls, added);
    }
}

TEST_F(KeptMappingsTest, FailingRecordThrowsOnEveryReadUntilItChanges)
{
    const ValueMap good = record(u"good"_s);
    const ValueMap bad = record(u"bad"_s);
    read({good});
    EXPECT_THROW(read({good, bad}), std::runtime_error);
    // The failed read empties the cache, so even `good`, kept by the read before, is gone.
    EXPECT_EQ(kept.size(), 0);
    EXPECT_THROW(read({good, bad}), std::runtime_error);
    calls = 0;
    EXPECT_EQ(read({good}), QList<QString>{u"good"_s});
    // One call, not zero: `good` was mapped before the failure but has to be mapped again after
    // it.
    EXPECT_EQ(calls, 1);
}

TEST_F(KeptMappingsTest, DropForgetsEverything)
{
    const QList<ValueMap> records{record(u"a"_s)};
    read(records);
    kept.drop();
    EXPECT_EQ(kept.size(), 0);
    EXPECT_EQ(read(records), QList<QString>{u"a"_s});
    // One call before the drop and one after it, though the record is the same.
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace vevuvi
