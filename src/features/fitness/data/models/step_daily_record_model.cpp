/*
 * Keeps a user's step count for one day in two stored shapes: the full record with its sensor
 * readings and a smaller summary with its own id. Both build their key from the user id and the
 * local date, so a summary can be matched to the record of the same day, and toRecord turns it
 * into one. The record reads missing steps as 0, whereas the summary refuses them.
 */
#include "features/fitness/data/models/step_daily_record_model.h"

#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"
#include "features/fitness/data/models/fitness_model_codec.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
using C = FitnessModelCodec;
} // namespace

// User "u1" on 21 March 2024 gives "u1::2024-03-21". The day is taken in local time, so the same
// moment can give another key in another time zone.
QString StepDailyRecordModel::storageKey(const QString &userId, const DateTime &day)
{
    return userId + u"::"_s + C::dayText(day);
}

QString StepDailyRecordModel::storageKey() const
{
    return storageKey(entity.userId, entity.date);
}

ValueMap StepDailyRecordModel::toMap() const
{
    const StepDailyRecord &r = entity;
    return ValueMap{
        {"schemaVersion", 1},
        {"userId", r.userId},
        {"date", C::dayText(r.date)},
        {"steps", r.steps},
        {"source", enumName(r.source)},
        {"sensorBaseline", Value(r.sensorBaseline)},
        {"sensorTotal", Value(r.sensorTotal)},
        {"bootSessionId", Value(r.bootSessionId)},
        {"updatedAt", C::encodeTimestamp(r.updatedAt)},
    };
}

StepDailyRecordModel StepDailyRecordModel::fromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    StepDailyRecord r;
    r.userId = C::requiredText(at("userId"), "userId");
    r.date = C::decodeDate(at("date"));
    // Only an unreadable count becomes 0; a negative one is kept and passed to validation. The
    // sensor values below have no default, so an absent reading stays distinct from a reading of
    // 0.
    r.steps = C::asWhole(at("steps")).value_or(0);
    r.source = C::enumValue(at("source"), FitnessRecordSource::androidStepCounter);
    r.sensorBaseline = C::asWhole(at("sensorBaseline"));
    r.sensorTotal = C::asWhole(at("sensorTotal"));
    r.bootSessionId = C::optionalText(at("bootSessionId"), "bootSessionId");
    r.updatedAt = C::decodeTimestamp(at("updatedAt"));
    return {r.validated()};
}

QString FitnessStepSummaryModel::semanticKey() const
{
    return StepDailyRecordModel::storageKey(userId, date);
}

ValueMap FitnessStepSummaryModel::toMap() const
{
    return ValueMap{
        {"schemaVersion", 1},       {"id", id},       {"userId", userId},
        {"date", C::dayText(date)}, {"steps", steps}, {"updatedAt", C::encodeTimestamp(updatedAt)},
    };
}

FitnessStepSummaryModel FitnessStepSummaryModel::fromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    // More lenient than requiredText: an id stored as a number is turned into text, and outer
    // blanks are removed. Missing and null give an empty text, which the check below rejects.
    const auto textForm = [](const Value *value) {
        if (!value || value->isNull())
            return QString();
        return (value->isString() ? value->toString() : plainText(*value)).trimmed();
    };
    FitnessStepSummaryModel s;
    s.id = textForm(at("id"));
    s.userId = textForm(at("userId"));
    // Using -1 for a missing count lets one test reject both missing and negative steps, while a
    // real 0 passes.
    s.steps = C::asWhole(at("steps")).value_or(-1);
    // Runs before the date is read, so a map with both a blank id and a bad date reports the
    // summary error.
    if (s.id.isEmpty() || s.userId.isEmpty() || s.steps < 0)
        throw FormatError(u"Invalid fitness step summary."_s);
    s.date = C::decodeDate(at("date"));
    s.updatedAt = C::decodeTimestamp(at("updatedAt"));
    return s;
}

// The summary's own id is dropped and the sensor fields are left at their defaults. Validation may
// throw, so a summary that was read without error can still fail here.
StepDailyRecord FitnessStepSummaryModel::toRecord() const
{
    return StepDailyRecord{
        .userId = userId, .date = date, .steps = steps, .source = FitnessRecordSource::imported, .updatedAt = updatedAt}
        .validated();
}

} // namespace vevuvi
