/*
 * Keeps day summaries in the preferences box under one key per calendar day. Reads go through a
 * ModelBox that decodes the stored maps and indexes the models by an integer day number, while
 * clearing takes its keys straight from the database, so records that do not decode are removed
 * too. The constructor has to narrow the box to the prefix and set up the index before a range can
 * be read.
 */
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/model_box.h"
#include "features/dashboard/data/datasources/dashboard_local_data_source.h"

#include <limits>

namespace vevuvi {

namespace {

const QString box = QString::fromUtf16(DatabaseBoxes::preferences);

// 5 March 2024 gives 20240305. The numbers have gaps between months but rise with the calendar,
// which is what a range lookup needs.
int dayNumber(const DateTime &date)
{
    return date.year() * 10000 + date.month() * 100 + date.day();
}

} // namespace

VorrelDashboardLocalDataSource::VorrelDashboardLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(database),
      _summaries(std::make_unique<ModelBox<DashboardModel>>(std::move(database), box,
                                                            [](const Value &stored) -> std::optional<DashboardModel> {
                                                                if (!stored.isMap())
                                                                    return std::nullopt;
                                                                return DashboardModel::fromMap(stored.toMap());
                                                            }))
{
    const QString prefix = QString::fromUtf16(keyPrefix);
    _summaries->keepOnly([prefix](const QString &key) { return key.startsWith(prefix); });
    _byDay = _summaries->addRangeIndex(
        [](const DashboardModel &model) -> std::optional<qint64> { return dayNumber(model.summary.date); });
}

VorrelDashboardLocalDataSource::~VorrelDashboardLocalDataSource() = default;

QString VorrelDashboardLocalDataSource::keyOf(const DateTime &date)
{
    // The time of day is dropped, so a second save on the same day goes to the same key.
    return QString::fromUtf16(keyPrefix) + dashboardDayText(date);
}

QStringList VorrelDashboardLocalDataSource::summaryKeys() const
{
    const QString prefix = QString::fromUtf16(keyPrefix);
    QStringList keys;
    for (const Value &key : _database->keys(box)) {
        if (key.isString() && key.toString().startsWith(prefix))
            keys.append(key.toString());
    }
    return keys;
}

// For 5 March 2024 the upper bound is 20240306, so that day itself is still in the range.
QList<DashboardModel> VorrelDashboardLocalDataSource::getRecentSummaries(const DateTime &date)
{
    // Records that do not decode are left out, for the next refresh to remove.
    return _summaries->lastInRange(_byDay, std::numeric_limits<qint64>::min(), qint64(dayNumber(date)) + 1, 7);
}

void VorrelDashboardLocalDataSource::saveSummary(const DashboardModel &model)
{
    _summaries->put(keyOf(model.summary.date), Value(model.toMap()));
}

void VorrelDashboardLocalDataSource::clearCache()
{
    const QStringList keys = summaryKeys();
    if (keys.isEmpty())
        return;
    _summaries->removeAll(keys);
}

} // namespace vevuvi
