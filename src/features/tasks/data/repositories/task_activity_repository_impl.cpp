/*
 * Reads activity reports from their box, newest first, and converts single reports to and from
 * stored maps. getAll passes each map through fromRecord, which throws for a bad duration but
 * fills in other missing fields, so one unusable record costs just itself. toRecord writes the
 * same keys that fromRecord looks up, and these must stay in step.
 */
#include "features/tasks/data/repositories/task_activity_repository_impl.h"

#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "features/tasks/data/models/record_readers.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A record without a readable time gets the moment of reading, so two reads of it can give
// different times.
DateTime timeOrNow(const Value *value, const ClockService &clock)
{
    if (value && !value->isNull()) {
        if (const std::optional<DateTime> parsed = DateTime::tryParse(records::text(value)))
            return parsed->toLocal();
    }
    return clock.now();
}

} // namespace

const QString TaskActivityRepositoryImpl::boxName = u"vevuvi_task_activity_reports"_s;

TaskActivityRepositoryImpl::TaskActivityRepositoryImpl(std::shared_ptr<AppDatabase> database,
                                                       std::shared_ptr<ClockService> clock)
    : _database(std::move(database)), _clock(std::move(clock))
{
}

TaskActivityReport TaskActivityRepositoryImpl::fromRecord(const ValueMap &map, const ClockService &clock)
{
    bool ok = false;
    // A missing or null duration becomes "", which fails to parse and so throws like "abc" or "0"
    // does. The upper bound keeps the cast to int below from losing digits.
    const qint64 minutes = records::text(map.find(Value(u"durationMinutes"_s))).toLongLong(&ok);
    if (!ok || minutes < 1 || minutes > std::numeric_limits<int>::max())
        throw FormatError(u"Invalid activity duration."_s);
    TaskActivityReport report;
    report.id = records::text(map.find(Value(u"id"_s)));
    report.taskId = records::text(map.find(Value(u"taskId"_s)));
    report.occurredAt = timeOrNow(map.find(Value(u"occurredAt"_s)), clock);
    report.durationMinutes = int(minutes);
    report.note = records::text(map.find(Value(u"note"_s)));
    report.createdAt = timeOrNow(map.find(Value(u"createdAt"_s)), clock);
    report.updatedAt = timeOrNow(map.find(Value(u"updatedAt"_s)), clock);
    return report;
}

ValueMap TaskActivityRepositoryImpl::toRecord(const TaskActivityReport &report)
{
    // The UTC texts come back as local times through timeOrNow, so a round trip keeps the moment
    // but not the zone.
    return ValueMap{{u"id"_s, report.id},
                    {u"taskId"_s, report.taskId},
                    {u"occurredAt"_s, records::dateText(report.occurredAt)},
                    {u"durationMinutes"_s, report.durationMinutes},
                    {u"note"_s, report.note},
                    {u"createdAt"_s, records::dateText(report.createdAt)},
                    {u"updatedAt"_s, records::dateText(report.updatedAt)}};
}

QCoro::Task<QList<TaskActivityReport>> TaskActivityRepositoryImpl::getAll()
{
    QList<TaskActivityReport> reports;
    for (const ValueMap &map : _database->values<ValueMap>(boxName)) {
        try {
            // Just FormatError is swallowed here; other exceptions leave getAll and reach the
            // awaiting caller.
            reports.append(fromRecord(map, *_clock));
        } catch (const FormatError &) {
        }
    }
    // Later times come first; reports at the same moment keep the order the box gave them.
    std::stable_sort(reports.begin(), reports.end(), [](const TaskActivityReport &a, const TaskActivityReport &b) {
        return a.occurredAt.isAfter(b.occurredAt);
    });
    co_return reports;
}

} // namespace vevuvi
