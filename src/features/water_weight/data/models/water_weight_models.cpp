/*
 * Converts water and weight records and their settings between domain structs and the maps they
 * are stored as. The fromMap functions read through shared helpers of two kinds: lenient ones, for
 * numbers and enum names, that lead to a fallback or none, and strict ones, for ids, times and
 * booleans, that throw and so reject the whole map. The toMap functions write the same keys that
 * fromMap reads, so a key has to be changed on both sides.
 */
#include "features/water_weight/data/models/water_weight_models.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A missing key and a stored null both come out as a null Value, so the helpers below need not
// tell them apart.
Value field(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    return value ? *value : Value();
}

// A finite number; anything else counts as absent.
std::optional<double> number(const Value &value)
{
    if (value.isInt())
        return double(value.toInt());
    // NaN and the infinities are refused here, so they cannot enter a record and the caller's
    // fallback applies instead.
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return value.toDouble();
    return std::nullopt;
}

// A number cut toward zero, when it fits a whole number.
std::optional<int> whole(const Value &value)
{
    const std::optional<double> n = number(value);
    if (!n)
        return std::nullopt;
    const double cut = std::trunc(*n);
    // The range is checked on the double because casting one that does not fit an int is
    // undefined. 8.9 gives 8, -8.9 gives -8, and 3000000000 gives none.
    if (cut < double(std::numeric_limits<int>::min()) || cut > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(cut);
}

// Only the kind is checked, so an empty text passes.
QString requiredText(const ValueMap &map, const QString &key)
{
    const Value value = field(map, key);
    if (!value.isString())
        throw TypeError(key + u" must be text."_s);
    return value.toString();
}

// Throws FormatError both for a value that is not text and for text that yields no time, whereas
// requiredText answers a wrong kind with TypeError.
DateTime requiredTime(const ValueMap &map, const QString &key)
{
    const Value value = field(map, key);
    if (!value.isString())
        throw FormatError(key + u" must be an ISO 8601 time."_s);
    const std::optional<DateTime> parsed = PersianDateConverter::requireAccepted(DateTime::tryParse(value.toString()));
    if (!parsed)
        throw FormatError(key + u" must be an ISO 8601 time."_s);
    return parsed->toLocal();
}

// A boolean, or false for null or a missing key; any other kind rejects the record.
bool flag(const ValueMap &map, const QString &key)
{
    const Value value = field(map, key);
    if (value.isNull())
        return false;
    if (!value.isBool())
        throw TypeError(key + u" must be a boolean."_s);
    return value.toBool();
}

// A name the enum does not know loads as the fallback instead of failing. The original name is
// then lost: a source read as manual this way is written back as manual.
template <NamedEnum E>
E enumValue(const Value &value, E fallback)
{
    if (!value.isString())
        return fallback;
    return enumFromName<E>(value.toString()).value_or(fallback);
}

// Times are stored in UTC and turned local again by requiredTime, so the stored text does not
// depend on the device's time zone.
QString encodeTime(const DateTime &instant)
{
    return instant.toUtc().toIso8601String();
}

// An absent number is stored as an explicit null, so its key stays in the map; number() reads that
// null back as none.
Value optionalNumber(const std::optional<double> &value)
{
    return value ? Value(*value) : Value();
}

} // namespace

WaterIntake WaterIntakeModel::fromMap(const ValueMap &map)
{
    WaterIntake intake;
    intake.id = requiredText(map, u"id"_s);
    // An unreadable amount becomes 0 and the record is kept. The 50 to 5000 range of the input
    // sheets is not applied here.
    intake.amountMl = number(field(map, u"amountMl"_s)).value_or(0.0);
    intake.consumedAt = requiredTime(map, u"consumedAt"_s);
    intake.source = enumValue(field(map, u"source"_s), HealthRecordSource::manual);
    return intake;
}

ValueMap WaterIntakeModel::toMap(const WaterIntake &intake)
{
    return ValueMap({
        {u"id"_s, intake.id},
        {u"amountMl"_s, intake.amountMl},
        {u"consumedAt"_s, encodeTime(intake.consumedAt)},
        {u"source"_s, enumName(intake.source)},
    });
}

HydrationSettings HydrationSettingsModel::fromMap(const ValueMap &map)
{
    // Fallbacks come from a default-built struct, so the default values are defined in one place,
    // the entity itself.
    const HydrationSettings defaults;
    HydrationSettings settings;
    QList<double> amounts;
    const Value listed = field(map, u"quickAddAmountsMl"_s);
    if (listed.isAnyList()) {
        for (const Value &item : plainItems(listed)) {
            // Items that are not finite numbers are skipped one by one, keeping the order of the
            // rest: 250, "x", 500 loads as 250, 500.
            if (const std::optional<double> amount = number(item))
                amounts.append(*amount);
        }
    }
    // An empty result counts as no setting, so a stored empty list comes back as the default
    // amounts.
    settings.quickAddAmountsMl = amounts.isEmpty() ? defaults.quickAddAmountsMl : amounts;
    settings.dailyGoalMl = number(field(map, u"dailyGoalMl"_s)).value_or(defaults.dailyGoalMl);
    // Stricter than the numbers around it: the text "true" here throws and the whole settings map
    // is refused, while a bad number costs only its own field.
    settings.remindersEnabled = flag(map, u"remindersEnabled"_s);
    settings.reminderStartHour = whole(field(map, u"reminderStartHour"_s)).value_or(defaults.reminderStartHour);
    settings.reminderEndHour = whole(field(map, u"reminderEndHour"_s)).value_or(defaults.reminderEndHour);
    settings.minimumReminderGapMinutes =
        whole(field(map, u"minimumReminderGapMinutes"_s)).value_or(defaults.minimumReminderGapMinutes);
    return settings;
}

ValueMap HydrationSettingsModel::toMap(const HydrationSettings &s)
{
    return ValueMap({
        {u"dailyGoalMl"_s, s.dailyGoalMl},
        {u"quickAddAmountsMl"_s, Value::doubleList(s.quickAddAmountsMl)},
        {u"remindersEnabled"_s, s.remindersEnabled},
        {u"reminderStartHour"_s, s.reminderStartHour},
        {u"reminderEndHour"_s, s.reminderEndHour},
        {u"minimumReminderGapMinutes"_s, s.minimumReminderGapMinutes},
    });
}

WeightEntry WeightEntryModel::fromMap(const ValueMap &map)
{
    WeightEntry entry;
    entry.id = requiredText(map, u"id"_s);
    entry.weightKg = number(field(map, u"weightKg"_s)).value_or(0.0);
    entry.recordedAt = requiredTime(map, u"recordedAt"_s);
    entry.source = enumValue(field(map, u"source"_s), HealthRecordSource::manual);
    const Value note = field(map, u"note"_s);
    // A missing or null note leaves entry.note unset, an empty text is kept as a note, and any
    // other kind rejects the entry.
    if (!note.isNull() && !note.isString())
        throw TypeError(u"note must be text or null."_s);
    if (note.isString())
        entry.note = note.toString();
    return entry;
}

ValueMap WeightEntryModel::toMap(const WeightEntry &e)
{
    return ValueMap({
        {u"id"_s, e.id},
        {u"weightKg"_s, e.weightKg},
        {u"recordedAt"_s, encodeTime(e.recordedAt)},
        {u"source"_s, enumName(e.source)},
        {u"note"_s, e.note ? Value(*e.note) : Value()},
    });
}

WeightSettings WeightSettingsModel::fromMap(const ValueMap &map)
{
    WeightSettings settings;
    settings.goalMode = enumValue(field(map, u"goalMode"_s), WeightGoalMode::none);
    settings.unit = enumValue(field(map, u"unit"_s), WeightUnit::kilogram);
    // These three have no default: none means the value is not set, and it must stay distinct from
    // 0. The two targets are not compared with each other here.
    settings.targetMinKg = number(field(map, u"targetMinKg"_s));
    settings.targetMaxKg = number(field(map, u"targetMaxKg"_s));
    settings.heightCm = number(field(map, u"heightCm"_s));
    settings.remindersEnabled = flag(map, u"remindersEnabled"_s);
    settings.reminderEveryDays = whole(field(map, u"reminderEveryDays"_s)).value_or(WeightSettings{}.reminderEveryDays);
    return settings;
}

ValueMap WeightSettingsModel::toMap(const WeightSettings &s)
{
    // Enums are stored by name, so reordering the enumerators leaves old data readable, but after
    // a rename the old name would load as the fallback.
    return ValueMap({
        {u"goalMode"_s, enumName(s.goalMode)},
        {u"unit"_s, enumName(s.unit)},
        {u"targetMinKg"_s, optionalNumber(s.targetMinKg)},
        {u"targetMaxKg"_s, optionalNumber(s.targetMaxKg)},
        {u"heightCm"_s, optionalNumber(s.heightCm)},
        {u"remindersEnabled"_s, s.remindersEnabled},
        {u"reminderEveryDays"_s, s.reminderEveryDays},
    });
}

} // namespace vevuvi
