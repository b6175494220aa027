/*
 * Writes an activity as a flat map of plain values and rebuilds it from one. On the way back each
 * key is looked up once, the possibly null result goes to the shared codec, and the filled
 * activity is validated as the last step. Ids, texts and timestamps of the wrong kind throw, while
 * enums and numbers that cannot be read fall back to a default or to none.
 */
#include "features/fitness/data/models/fitness_activity_model.h"

#include "features/fitness/data/models/fitness_model_codec.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
using C = FitnessModelCodec;

Value optionalReal(const std::optional<double> &number)
{
    return number ? Value(*number) : Value();
}
} // namespace

ValueMap FitnessActivityModel::toMap() const
{
    const FitnessActivity &a = entity;
    // The duration is cut to whole seconds, so 90.7 s is stored as 90 and the fraction is gone
    // after a round trip. An absent distance or calorie count keeps its key with an empty value.
    return ValueMap{
        {"schemaVersion", 1},
        {"id", a.id},
        {"userId", a.userId},
        {"type", enumName(a.type)},
        {"title", Value(a.title)},
        {"customTypeLabel", Value(a.customTypeLabel)},
        {"startedAt", C::encodeTimestamp(a.startedAt)},
        {"durationSeconds", qint64(std::chrono::duration_cast<std::chrono::seconds>(a.duration).count())},
        {"distanceMeters", optionalReal(a.distanceMeters)},
        {"intensity", enumName(a.intensity)},
        {"estimatedCalories", optionalReal(a.estimatedCalories)},
        {"source", enumName(a.source)},
        {"note", a.note},
        {"createdAt", C::encodeTimestamp(a.createdAt)},
        {"updatedAt", C::encodeTimestamp(a.updatedAt)},
    };
}

FitnessActivityModel FitnessActivityModel::fromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    FitnessActivity a;
    a.id = C::requiredText(at("id"), "id");
    a.userId = C::requiredText(at("userId"), "userId");
    // An unknown type name loads as other instead of failing, and the next toMap then stores it as
    // other.
    a.type = C::enumValue(at("type"), FitnessActivityType::other);
    a.title = C::optionalText(at("title"), "title");
    a.customTypeLabel = C::optionalText(at("customTypeLabel"), "customTypeLabel");
    a.startedAt = C::decodeTimestamp(at("startedAt"));
    // A missing, non-numeric or too large count becomes zero, which validation then sees like a
    // stored zero.
    a.duration = C::asSeconds(at("durationSeconds")).value_or(Duration::zero());
    a.distanceMeters = C::asDouble(at("distanceMeters"));
    a.intensity = C::enumValue(at("intensity"), FitnessActivityIntensity::notTracked);
    a.estimatedCalories = C::asDouble(at("estimatedCalories"));
    a.source = C::enumValue(at("source"), FitnessRecordSource::manual);
    a.note = C::optionalText(at("note"), "note").value_or(QString());
    a.createdAt = C::decodeTimestamp(at("createdAt"));
    a.updatedAt = C::decodeTimestamp(at("updatedAt"));
    return {a.validated()};
}

} // namespace vevuvi
