/*
 * Exercises the local task store through writing, reading, removing and watching. Models come from
 * TaskMapper::toModel, while putRaw plants values that are not records beside them. Each test
 * counts on starting with an empty store and checks one side of the contract: lookups, refused
 * ids, or emissions.
 */
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"

#include "core/errors/app_exception.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/task_samples.h"
#include "features/tasks/task_store_fixture.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::sampleTask;

class VorrelTaskLocalDataSourceTest : public testing::TaskStoreFixture {};

TEST_F(VorrelTaskLocalDataSourceTest, PutGetAllAndRemove)
{
    local->put(TaskMapper::toModel(sampleTask(u"a"_s)));
    local->put(TaskMapper::toModel(sampleTask(u"b"_s)));
    // A text value next to the two records: getAll passes over it, so the size stays 2, while
    // asking for it by key raises a CacheException.
    putRaw(u"text"_s, u"not a record"_s);

    const QList<TaskModel> all = local->getAll();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(local->getById(u"a"_s)->id(), u"a"_s);
    EXPECT_FALSE(local->getById(u"missing"_s).has_value());
    try {
        local->getById(u"text"_s);
        ADD_FAILURE() << "no failure";
    } catch (const CacheException &error) {
        EXPECT_PERSIAN_EQ(error.message(), u"فرمت ذخیرهشدهٔ کار معتبر نیست."_s);
        EXPECT_EQ(error.code(), u"cache_error"_s);
    }

    local->remove(u"a"_s);
    // Removing an id that is not stored is no failure and leaves b in place.
    local->remove(u"never-there"_s);
    EXPECT_FALSE(local->getById(u"a"_s).has_value());
    EXPECT_EQ(local->getAll().size(), 1);
}

TEST_F(VorrelTaskLocalDataSourceTest, PutRefusesAMissingOrBlankId)
{
    // Null, empty and blank ids are refused before anything is written; the empty getAll at the
    // end depends on that.
    for (const Value &id : {Value(), Value(u""_s), Value(u"   "_s)}) {
        ValueMap map = TaskMapper::toModel(sampleTask()).map();
        map.insert(u"id"_s, id);
        try {
            local->put(TaskModel(map));
            ADD_FAILURE() << "written with id " << id.debugString().toStdString();
        } catch (const ValidationException &error) {
            EXPECT_PERSIAN_EQ(error.message(), u"شناسهٔ کار معتبر نیست."_s);
            EXPECT_EQ(error.code(), u"validation_error"_s);
            EXPECT_TRUE(error.fieldErrors().isEmpty());
        }
    }
    ValueMap noId = TaskMapper::toModel(sampleTask()).map();
    noId.remove(u"id"_s);
    EXPECT_THROW(local->put(TaskModel(noId)), ValidationException);
    EXPECT_TRUE(local->getAll().isEmpty());
}

TEST_F(VorrelTaskLocalDataSourceTest, WatchAllEmitsAtOnceAndAfterEachChangeUntilCancelled)
{
    local->put(TaskMapper::toModel(sampleTask(u"a"_s)));
    QList<qsizetype> sizes;
    TaskWatch watch = local->watchAll([&](const QList<TaskModel> &models) { sizes.append(models.size()); });
    // The first emission arrives inside watchAll itself, before the event loop turns.
    EXPECT_EQ(sizes, QList<qsizetype>{1});

    local->put(TaskMapper::toModel(sampleTask(u"b"_s)));
    // A raw value that is no record still causes an emission, but the list keeps its two tasks,
    // hence 1, 2, 2.
    putRaw(u"text"_s, 5);
    EXPECT_TRUE(testing::pumpUntil([&] { return sizes.size() == 3; }));
    EXPECT_EQ(sizes, (QList<qsizetype>{1, 2, 2}));

    watch.cancel();
    local->remove(u"a"_s);
    // Turns the event loop so that an emission still on its way would show up in sizes.
    testing::pumpTurns();
    EXPECT_EQ(sizes.size(), 3);
}

} // namespace
} // namespace vevuvi
