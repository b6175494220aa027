#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "features/dashboard/data/datasources/dashboard_local_data_source.h"

#include <algorithm>
#include <exception>

namespace vevuvi {

namespace {

const QString box = QString::fromUtf16(DatabaseBoxes::preferences);

int dayNumber(const DateTime &date)
{
    return date.year() * 10000 + date.month() * 100 + date.day();
}

} // namespace

VorrelDashboardLocalDataSource::VorrelDashboardLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QString VorrelDashboardLocalDataSource::keyOf(const DateTime &date)
{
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

QList<DashboardModel> VorrelDashboardLocalDataSource::getRecentSummaries(const DateTime &date)
{
    const int day = dayNumber(date);
    QList<DashboardModel> models;
    for (const QString &key : summaryKeys()) {
        const std::optional<Value> value = _database->get(box, Value(key));
        if (!value || !value->isMap())
            continue;
        try {
            DashboardModel model = DashboardModel::fromMap(value->toMap());
            if (dayNumber(model.summary.date) <= day)
                models.append(std::move(model));
        } catch (const std::exception &) {
            // A record that does not decode is left for the next refresh to remove.
        }
    }
    std::stable_sort(models.begin(), models.end(), [](const DashboardModel &a, const DashboardModel &b) {
        return dayNumber(a.summary.date) > dayNumber(b.summary.date);
    });
    if (models.size() > 7)
        models.resize(7);
    return models;
}

void VorrelDashboardLocalDataSource::saveSummary(const DashboardModel &model)
{
    _database->put(box, Value(keyOf(model.summary.date)), Value(model.toMap()));
}

void VorrelDashboardLocalDataSource::clearCache()
{
    const QStringList keys = summaryKeys();
    if (keys.isEmpty())
        return;
    ValueList values;
    values.reserve(keys.size());
    for (const QString &key : keys)
        values.append(Value(key));
    _database->deleteAll(box, values);
}

} // namespace vevuvi
