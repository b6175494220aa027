#include "core/database/kept_view.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

// A record as a model box keeps it, and its listed form.
struct Record {
    QString id;
    int rank = 0;
    bool hidden = false;
    bool live = false;
};
struct Entry {
    QString id;
    int rank = 0;
    int mappedAt = 0;
};

// A listed form that moves as bytes: a shared pointer to its fields.
struct SharedEntry {
    std::shared_ptr<const std::pair<QString, int>> fields;
};

} // namespace

Q_DECLARE_TYPEINFO(SharedEntry, Q_RELOCATABLE_TYPE);

namespace {

class KeptViewTest : public ::testing::Test {
protected:
    KeptView<Record, Entry> makeView()
    {
        return KeptView<Record, Entry>(
            [this](const Record &record) {
                if (record.rank < 0)
                    throw std::runtime_error("damaged");
                ++mapped;
                return Entry{record.id, record.rank, clock};
            },
            [this](const Entry &entry) { return !hiddenIds.contains(entry.id); },
            [](const Entry &entry) { return entry.id; }, [](const Entry &a, const Entry &b) { return a.rank < b.rank; },
            [](const Record &record, const Entry &) { return record.live; });
    }

    static ModelBoxChange<Record> put(const Record &record, const QString &key = {})
    {
        ModelBoxChange<Record> change;
        change.key = key.isEmpty() ? record.id : key;
        change.model = record;
        return change;
    }
    static ModelBoxChange<Record> removed(const QString &key)
    {
        ModelBoxChange<Record> change;
        change.kind = ModelBoxChange<Record>::Kind::removed;
        change.key = key;
        return change;
    }

    static QStringList ids(const QList<Entry> &entries)
    {
        QStringList result;
        for (const Entry &entry : entries)
            result.append(entry.id);
        return result;
    }

    int mapped = 0;
    int clock = 0;
    QStringList hiddenIds;
};

// Equal ranks stand in key order, as a stable sort of the box's key-ordered records gives;
// each change maps its record alone and lands where a whole sort would put it.
TEST_F(KeptViewTest, Changes_MapOneRecord_KeepTheWholeSortOrder)
{
    auto view = makeView();
    hiddenIds = {u"h"_s};
    view.reset({{u"a"_s, 2}, {u"b"_s, 1}, {u"c"_s, 2}, {u"d"_s, 1}, {u"h"_s, 0}});
    EXPECT_EQ(ids(view.list()), (QStringList{u"b"_s, u"d"_s, u"a"_s, u"c"_s}));
    mapped = 0;

    const struct {
        const char *name;
        ModelBoxChange<Record> change;
        QStringList expected;
    } cases[] = {
        {"a new key among equals", put({u"bb"_s, 1}), {u"b"_s, u"bb"_s, u"d"_s, u"a"_s, u"c"_s}},
        {"a rank that moves it first", put({u"c"_s, 0}), {u"c"_s, u"b"_s, u"bb"_s, u"d"_s, u"a"_s}},
        {"an update in place", put({u"d"_s, 1}), {u"c"_s, u"b"_s, u"bb"_s, u"d"_s, u"a"_s}},
        {"a rank that moves it last", put({u"b"_s, 9}), {u"c"_s, u"bb"_s, u"d"_s, u"a"_s, u"b"_s}},
        {"a removal", removed(u"b"_s), {u"c"_s, u"bb"_s, u"d"_s, u"a"_s}},
        {"a record the reader leaves out", put({u"h"_s, 5}), {u"c"_s, u"bb"_s, u"d"_s, u"a"_s}},
        {"the removal of one it leaves out", removed(u"h"_s), {u"c"_s, u"bb"_s, u"d"_s, u"a"_s}},
    };
    int puts = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(view.apply(c.change));
        puts += c.change.kind == ModelBoxChange<Record>::Kind::put ? 1 : 0;
        EXPECT_EQ(ids(view.list()), c.expected);
        EXPECT_EQ(mapped, puts);
    }
}

// What the view cannot follow leaves it to be built again: a clear, a record put under
// another key, the removal of a key no record said, two records with one key, a mapping
// that throws (which reaches the caller).
TEST_F(KeptViewTest, WhatItCannotFollow_LeavesItToBeBuiltAgain)
{
    auto view = makeView();
    view.reset({{u"a"_s, 1}});
    ModelBoxChange<Record> cleared;
    cleared.kind = ModelBoxChange<Record>::Kind::cleared;
    EXPECT_FALSE(view.apply(cleared));
    EXPECT_FALSE(view.isValid());

    view.reset({{u"a"_s, 1}});
    EXPECT_FALSE(view.apply(put({u"a"_s, 3}, u"other"_s)));
    EXPECT_FALSE(view.isValid());

    view.reset({{u"a"_s, 1}});
    EXPECT_FALSE(view.apply(removed(u"other"_s)));
    EXPECT_FALSE(view.isValid());

    view.reset({{u"a"_s, 1}, {u"a"_s, 2}});
    EXPECT_FALSE(view.apply(put({u"b"_s, 3})));
    EXPECT_FALSE(view.isValid());

    view.reset({{u"a"_s, 1}});
    EXPECT_THROW(view.apply(put({u"b"_s, -1})), std::runtime_error);
    EXPECT_FALSE(view.isValid());
    view.reset({{u"a"_s, 1}, {u"b"_s, 0}});
    EXPECT_EQ(ids(view.list()), (QStringList{u"b"_s, u"a"_s}));
}

// Records whose form depends on the moment of reading are mapped again at each refresh,
// the others once.
TEST_F(KeptViewTest, Refresh_MapsAgainOnlyTheVolatileRecords)
{
    auto view = makeView();
    view.reset({{u"a"_s, 1}, {u"live"_s, 2, false, true}});
    mapped = 0;
    clock = 7;
    view.refresh();
    EXPECT_EQ(mapped, 1);
    EXPECT_EQ(view.list().at(1).mappedAt, 7);
    EXPECT_EQ(view.list().at(0).mappedAt, 0);

    // No longer volatile once a change says so.
    EXPECT_TRUE(view.apply(put({u"live"_s, 2})));
    mapped = 0;
    view.refresh();
    EXPECT_EQ(mapped, 0);
}

// Entries that move as bytes shift the same way as others: after every move up, move down
// and move in place the list is the whole sort's, and every entry holds its own fields.
TEST_F(KeptViewTest, EntriesMovedAsBytes_KeepTheWholeSortOrder)
{
    KeptView<Record, SharedEntry> view(
        [](const Record &record) {
            return SharedEntry{std::make_shared<const std::pair<QString, int>>(record.id, record.rank)};
        },
        {}, [](const SharedEntry &entry) { return entry.fields->first; },
        [](const SharedEntry &a, const SharedEntry &b) { return a.fields->second < b.fields->second; });
    QList<Record> records;
    for (int i = 0; i < 12; ++i)
        records.append({u"key-"_s + QString::number(100 + i), i});
    view.reset(records);
    const struct {
        int record;
        int rank;
    } moves[] = {{11, -1}, {0, 20}, {5, 5}, {3, 7}, {7, 3}, {11, 30}, {2, -5}, {4, 4}, {9, 9}, {1, 8}};
    for (const auto &m : moves) {
        SCOPED_TRACE(m.record);
        records[m.record].rank = m.rank;
        ASSERT_TRUE(view.apply(put(records[m.record])));
        QList<Record> sorted = records;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Record &a, const Record &b) {
            return a.rank != b.rank ? a.rank < b.rank : a.id < b.id;
        });
        ASSERT_EQ(view.list().size(), sorted.size());
        for (qsizetype i = 0; i < sorted.size(); ++i) {
            EXPECT_EQ(view.list().at(i).fields->first, sorted.at(i).id);
            EXPECT_EQ(view.list().at(i).fields->second, sorted.at(i).rank);
        }
    }
}

// Entries that move towards the front from near the end step through the room before the
// first entry: after many such moves (the room used up and made again), and moves to the
// middle, the list is the whole sort's, and a list a reader kept from before stays as it was.
TEST_F(KeptViewTest, MovesFromNearTheEnd_KeepTheWholeSortOrder)
{
    auto view = makeView();
    QList<Record> records;
    for (int i = 0; i < 40; ++i)
        records.append({u"key-"_s + QString::number(100 + i), 1000 + i});
    view.reset(records);
    const auto expected = [&records] {
        QList<Record> sorted = records;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Record &a, const Record &b) {
            return a.rank != b.rank ? a.rank < b.rank : a.id < b.id;
        });
        QStringList result;
        for (const Record &record : sorted)
            result.append(record.id);
        return result;
    };
    int lowest = 1000;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const QList<Entry> before = view.list();
        const QStringList beforeIds = ids(before);
        // The last entry goes first, or (every fifth step) the one before it to the first quarter.
        const bool toMiddle = step % 5 == 4;
        const QString id = view.list().at(view.list().size() - (toMiddle ? 2 : 1)).id;
        const auto found =
            std::find_if(records.begin(), records.end(), [&](const Record &record) { return record.id == id; });
        found->rank = toMiddle ? view.list().at(view.list().size() / 4).rank : --lowest;
        ASSERT_TRUE(view.apply(put(*found)));
        ASSERT_EQ(ids(view.list()), expected());
        EXPECT_EQ(ids(before), beforeIds);
    }
}

} // namespace
