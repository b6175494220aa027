/*
 * Turns a daily metric into a plain stored map and back. Writing is strict, with a fixed set of
 * entries and times as UTC text; reading accepts several forms of each value and falls back to a
 * default instead of failing. All reads go through one lookup, above which small readers handle
 * counts, optional counts, scores and times. Times come back as local, because the day in a
 * storage key is the local one.
 */
#include "features/analytics/data/models/analytics_model.h"

#include "core/shared/plain_value.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The entry under a text key; a key of another kind counts by its text form.
const Value *field(const ValueMap &map, const QString &name)
{
    // A stored null is found too and comes back as a pointer to a null value; only a missing entry
    // gives nullptr. The scan below runs just when the direct lookup misses.
    if (const Value *found = map.find(Value(name)))
        return found;
    for (const auto &entry : map) {
        if (!entry.key.isString() && plainText(entry.key) == name)
            return &entry.value;
    }
    return nullptr;
}

// Cuts toward zero: 7.9 gives 7 and -7.9 gives -7. The range is checked before the cast, since
// converting a double that does not fit an int is undefined behaviour.
std::optional<int> fitting(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double cut = std::trunc(value);
    if (cut < double(std::numeric_limits<int>::min()) || cut > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(cut);
}

// A whole number, a number cut toward zero or a text of a whole number; 0 otherwise.
int readCount(const Value &value)
{
    if (value.isInt()) {
        const qint64 number = value.toInt();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return 0;
        return int(number);
    }
    if (value.isDouble())
        return fitting(value.toDouble()).value_or(0);
    if (value.isString()) {
        bool ok = false;
        // Only whole-number text parses: " 12 " gives 12, while "12.5" fails and reads as 0,
        // although the number 12.5 would read as 12.
        const qint64 number = value.toString().trimmed().toLongLong(&ok, 10);
        if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return 0;
        return int(number);
    }
    return 0;
}

int countOf(const ValueMap &map, const QString &name)
{
    const Value *value = field(map, name);
    return value ? readCount(*value) : 0;
}

std::optional<int> optionalOf(const ValueMap &map, const QString &name)
{
    const Value *value = field(map, name);
    if (!value || value->isNull())
        return std::nullopt;
    return readCount(*value);
}

double scoreOf(const ValueMap &map, const QString &name)
{
    const Value *value = field(map, name);
    if (!value)
        return 0.0;
    std::optional<double> number;
    if (value->isNumber()) {
        number = *value->asNumber();
    } else if (value->isString()) {
        bool ok = false;
        const double parsed = value->toString().trimmed().toDouble(&ok);
        if (ok)
            number = parsed;
    }
    if (!number || !std::isfinite(*number))
        return 0.0;
    return *number;
}

std::optional<DateTime> timeOf(const ValueMap &map, const QString &name)
{
    const Value *value = field(map, name);
    if (!value)
        return std::nullopt;
    // Every readable time is converted to local, so year, month and day taken from the result name
    // the local day.
    if (value->isAnyDateTime())
        return value->toDateTime().toLocal();
    if (value->isString()) {
        if (const std::optional<DateTime> parsed = DateTime::tryParse(value->toString().trimmed()))
            return parsed->toLocal();
    }
    return std::nullopt;
}

Value optionalValue(const std::optional<int> &value)
{
    return value ? Value(*value) : Value();
}

} // namespace

AnalyticsModel AnalyticsModel::fromEntity(const DailyMetric &metric)
{
    ValueMap map;
    // The number of inserts below. A new field needs an insert here and a matching read in
    // toEntity, under the same name.
    map.reserve(13);
    map.insert(u"kind"_s, QString::fromUtf16(kind));
    // Local midnight of 9 March at UTC+2 is written as 22:00 UTC of 8 March; storedDate converts
    // it back before the day is read.
    map.insert(u"date"_s, metric.date.toUtc().toIso8601String());
    map.insert(u"tasksCreated"_s, metric.tasksCreated);
    map.insert(u"tasksCompleted"_s, metric.tasksCompleted);
    map.insert(u"focusMinutes"_s, metric.focusMinutes);
    map.insert(u"focusSessions"_s, metric.focusSessions);
    map.insert(u"habitCompletions"_s, metric.habitCompletions);
    map.insert(u"sleepMinutes"_s, optionalValue(metric.sleepMinutes));
    map.insert(u"sleepQuality"_s, optionalValue(metric.sleepQuality));
    map.insert(u"moodScore"_s, optionalValue(metric.moodScore));
    map.insert(u"energyScore"_s, optionalValue(metric.energyScore));
    map.insert(u"productivityScore"_s, metric.productivityScore);
    map.insert(u"updatedAt"_s, metric.updatedAt ? Value(metric.updatedAt->toUtc().toIso8601String()) : Value());
    return {std::move(map)};
}

DailyMetric AnalyticsModel::toEntity(const DateTime &now) const
{
    DailyMetric metric;
    metric.date = storedDate(now);
    metric.tasksCreated = countOf(map, u"tasksCreated"_s);
    metric.tasksCompleted = countOf(map, u"tasksCompleted"_s);
    metric.focusMinutes = countOf(map, u"focusMinutes"_s);
    metric.focusSessions = countOf(map, u"focusSessions"_s);
    metric.habitCompletions = countOf(map, u"habitCompletions"_s);
    metric.sleepMinutes = optionalOf(map, u"sleepMinutes"_s);
    metric.sleepQuality = optionalOf(map, u"sleepQuality"_s);
    metric.moodScore = optionalOf(map, u"moodScore"_s);
    metric.energyScore = optionalOf(map, u"energyScore"_s);
    metric.productivityScore = scoreOf(map, u"productivityScore"_s);
    metric.updatedAt = timeOf(map, u"updatedAt"_s);
    return metric;
}

bool AnalyticsModel::isDailyMetric() const
{
    const Value *value = field(map, u"kind"_s);
    // Stricter than the other readers: the value has to be a text and match exactly, so a map
    // without a kind is not a daily metric.
    return value && value->isString() && value->toString() == QStringView(kind);
}

DateTime AnalyticsModel::storedDate(const DateTime &now) const
{
    return timeOf(map, u"date"_s).value_or(now.toLocal());
}

QString analyticsMetricKey(const DateTime &date)
{
    // Uses the date's fields as they are, without a time zone conversion, so a UTC date gives the
    // UTC day. The zero padding makes one key per day and lets keys with four-digit years sort by
    // date.
    return u"metric:"_s + QString::number(date.year()).rightJustified(4, u'0') + u'-'
           + QString::number(date.month()).rightJustified(2, u'0') + u'-'
           + QString::number(date.day()).rightJustified(2, u'0');
}

} // namespace vevuvi
