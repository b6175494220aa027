/*
 * Checks how activity reports are read from and written to their database box. Raw values go in
 * through put, bypassing the repository, and come out through the GetTaskActivityReports use case,
 * so lenient reading, skipping and sorting are covered in one pass. A second test takes a report
 * through toRecord and fromRecord without touching the store. The clock stands still throughout,
 * since it supplies the date of a report that has no readable one.
 */
#include "features/tasks/data/repositories/task_activity_repository_impl.h"

#include "core/database/app_database.h"
#include "features/tasks/domain/usecases/get_task_activity_reports.h"
#include "features/tasks/task_store_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

class TaskActivityRepositoryImplTest : public testing::TaskStoreFixture {
protected:
    void SetUp() override
    {
        TaskStoreFixture::SetUp();
        // With no auto-advance, now() keeps giving the same time, so a date filled in while
        // reading can be compared exactly with clock->now() afterwards.
        clock->setAutoAdvance(Duration(0));
        clock->setNow(DateTime::utc(2024, 3, 20, 12, 0));
        repository = std::make_shared<TaskActivityRepositoryImpl>(database, clock);
    }

    void put(const QString &key, const Value &value)
    {
        database->put(TaskActivityRepositoryImpl::boxName, Value(key), value);
    }

    static ValueMap report(const QString &id, const Value &minutes, std::optional<QString> occurredAt)
    {
        ValueMap map{{u"id"_s, id}, {u"taskId"_s, u"t1"_s}, {u"durationMinutes"_s, minutes}, {u"note"_s, u"n"_s}};
        // Without a value the key stays out of the map, which is a different input from a key
        // holding unreadable text.
        if (occurredAt)
            map.insert(u"occurredAt"_s, *occurredAt);
        return map;
    }

    std::shared_ptr<TaskActivityRepositoryImpl> repository;
};

TEST_F(TaskActivityRepositoryImplTest, SkipsWhatDoesNotReadAndSortsNewestFirst)
{
    put(u"old"_s, report(u"old"_s, 30, u"2024-03-18T08:00:00.000Z"_s));
    put(u"text"_s, report(u"text"_s, u"25"_s, u"2024-03-19T08:00:00.000Z"_s));
    // A missing and an unreadable date both read as now, 20 March 12:00, which places these two
    // between future (21 March) and text (19 March).
    put(u"undated"_s, report(u"undated"_s, 5, std::nullopt));
    put(u"unreadableDate"_s, report(u"unreadableDate"_s, 5, u"yesterday"_s));
    put(u"future"_s, report(u"future"_s, 10, u"2024-03-21T08:00:00.000Z"_s));
    // Zero minutes, a word and the double 2.0 each get the report skipped, whereas the text "25"
    // above reads as 25.
    put(u"zero"_s, report(u"zero"_s, 0, u"2024-03-19T08:00:00.000Z"_s));
    put(u"word"_s, report(u"word"_s, u"ten"_s, u"2024-03-19T08:00:00.000Z"_s));
    put(u"missing"_s, ValueMap{{u"id"_s, u"missing"_s}});
    put(u"fraction"_s, report(u"fraction"_s, 2.0, u"2024-03-19T08:00:00.000Z"_s));
    put(u"plain"_s, u"a text"_s);

    const QList<TaskActivityReport> reports = wait(GetTaskActivityReports(repository).call());
    QStringList ids;
    for (const TaskActivityReport &r : reports)
        ids << r.id;
    // Store order (by key) breaks the tie between the two read "now".
    EXPECT_EQ(ids, (QStringList{u"future"_s, u"undated"_s, u"unreadableDate"_s, u"text"_s, u"old"_s}));
    EXPECT_EQ(reports.at(3).durationMinutes, 25);
    EXPECT_EQ(reports.at(1).occurredAt, clock->now());
    EXPECT_FALSE(reports.at(0).occurredAt.isUtc());
    EXPECT_EQ(reports.at(0).note, u"n"_s);
    EXPECT_EQ(reports.at(0).taskId, u"t1"_s);
}

TEST_F(TaskActivityRepositoryImplTest, WrittenRecordReadsBack)
{
    // Times are local here, the form in which reading returns them, while the record holds UTC
    // text.
    const TaskActivityReport report{.id = u"r"_s,
                                    .taskId = u"t"_s,
                                    .occurredAt = DateTime::utc(2024, 3, 5, 6, 30).toLocal(),
                                    .durationMinutes = 45,
                                    .note = u"focus"_s,
                                    .createdAt = DateTime::utc(2024, 3, 5, 7, 0).toLocal(),
                                    .updatedAt = DateTime::utc(2024, 3, 5, 7, 1).toLocal()};
    const ValueMap record = TaskActivityRepositoryImpl::toRecord(report);
    EXPECT_EQ(record.value(u"occurredAt"_s), Value(u"2024-03-05T06:30:00.000Z"_s));
    EXPECT_EQ(TaskActivityRepositoryImpl::fromRecord(record, *clock), report);
}

} // namespace
} // namespace vevuvi
