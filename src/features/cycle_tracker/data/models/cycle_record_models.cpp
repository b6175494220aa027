/*
 * Turns the four cycle records into maps for storage and back. Each toMap lists its key and value
 * pairs through entries, with nested maps and lists built by helpers; each fromMap reads those
 * keys with field and hands a full set of values to the record's constructor. Identity, days and
 * timestamps are strict and throw, while enum names, flags and bounded numbers fall back to a
 * default. Key spelling must therefore match on both sides: for a lenient key a mismatch raises no
 * error, and the saved value is replaced by its default.
 */
#include "features/cycle_tracker/data/models/cycle_record_models.h"

#include "core/shared/plain_value.h"
#include "features/cycle_tracker/data/models/cycle_model_codec.h"

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace CycleModelCodec;

namespace {

// Enums are stored by name and not by number. Reordering the enumerators leaves stored data
// readable, but renaming one makes its old texts unknown to the readers, which then use their
// fallback or skip the entry.
template <NamedEnum E>
Value name(E value)
{
    return Value(enumName(value));
}

// None becomes a null value, which nullableEnumValue reads back as none because null is not text.
template <NamedEnum E>
Value nullableName(const std::optional<E> &value)
{
    return value ? name(*value) : Value();
}

// Gives one text per element, in list order and with duplicates kept; namedValues is the matching
// reader.
template <NamedEnum E>
Value names(const QList<E> &values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (E value : values)
        texts.append(enumName(value));
    return Value::stringList(std::move(texts));
}

// The text entries of a list that name a value, in order; others skipped.
template <NamedEnum E>
QList<E> namedValues(const Value &value)
{
    QList<E> values;
    if (!value.isAnyList())
        return values;
    for (const Value &item : plainItems(value)) {
        if (!item.isString())
            continue;
        // An unknown name leaves no trace in the result, unlike in decodeEntries, where a bad name
        // still yields an entry.
        if (const std::optional<E> named = enumFromName<E>(item.toString()))
            values.append(*named);
    }
    return values;
}

// Only a real boolean counts. The text "true" or the number 1 gives the fallback, as does an
// absent key.
bool flag(const ValueMap &map, const QString &key, bool fallback)
{
    const Value value = field(map, key);
    return value.isBool() ? value.toBool() : fallback;
}

// A whole number as stored, or the text form of anything else read as one; outside the
// range, or unreadable, the default (never clamped).
int intInRange(const Value &value, int minimum, int maximum, int fallback)
{
    // The value stays 64 bits wide until the range check has passed. Narrowed earlier, 4294967297
    // could turn into 1 and slip into the range.
    qint64 number = 0;
    if (value.isInt()) {
        number = value.toInt();
    } else {
        bool ok = false;
        // Null is read as empty text, which does not parse, so an absent key ends in the fallback.
        // The text "14" is read as 14.
        number = (value.isNull() ? QString() : plainText(value)).toLongLong(&ok);
        if (!ok)
            return fallback;
    }
    // Both ends are included. For an hour with range 0 to 23 and default 21, a stored 23 is kept,
    // while 24 gives 21 and not 23.
    return number >= minimum && number <= maximum ? int(number) : fallback;
}

// Any number, truncated toward zero; none for anything else.
std::optional<int> truncatedNumber(const Value &value)
{
    // A whole number beyond the int range is pinned to the nearest end, so 5000000000 becomes
    // 2147483647. Unlike intInRange, this reader takes no text and applies no range of its own;
    // what counts as a plausible length is left to the record.
    if (value.isInt())
        return int(std::clamp<qint64>(value.toInt(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Converting NaN or an out-of-range double to int is undefined in C++, hence the finite check
    // and the clamp before the cast. 28.9 gives 28 and -3.7 gives -3.
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return int(std::clamp(std::trunc(value.toDouble()), double(std::numeric_limits<int>::min()),
                              double(std::numeric_limits<int>::max())));
    return std::nullopt;
}

// Empty text stays a present, empty value; only something that is not text becomes none.
std::optional<QString> optionalText(const Value &value)
{
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

// Naming the pair type here lets callers write plain brace lists, with text, numbers and booleans
// converted to Value on both sides of each pair.
ValueMap entries(std::initializer_list<std::pair<Value, Value>> items)
{
    return ValueMap(items);
}

// The plan is nested inside the settings map and carries no schema version of its own.
// decodePillPlan reads the same keys, so a new field has to be added to both.
Value pillPlanMap(const CycleContraceptivePillPlan &plan)
{
    return entries({
        {u"displayName"_s, plan.displayName()},
        {u"method"_s, name(plan.method())},
        {u"regimenKind"_s, name(plan.regimenKind())},
        {u"activeHormoneDays"_s, plan.activeHormoneDays()},
        {u"inactiveDays"_s, plan.inactiveDays()},
        {u"inactiveDayMode"_s, name(plan.inactiveDayMode())},
        {u"startedOn"_s, encodeDate(plan.startedOn())},
        {u"endsOn"_s, encodeNullableDate(plan.endsOn())},
        {u"stoppedOn"_s, encodeNullableDate(plan.stoppedOn())},
        {u"reminderHour"_s, plan.reminderHour()},
        {u"reminderMinute"_s, plan.reminderMinute()},
        {u"reminderMode"_s, name(plan.reminderMode())},
        {u"catalogId"_s, Value(plan.catalogId())},
        {u"medicationId"_s, Value(plan.medicationId())},
        {u"ingredientSummary"_s, Value(plan.ingredientSummary())},
    });
}

// A malformed start day fails the settings; any other fault only drops the plan.
std::optional<CycleContraceptivePillPlan> decodePillPlan(const Value &value)
{
    const std::optional<ValueMap> map = safeMap(value);
    if (!map)
        return std::nullopt;
    // The name may be stored as something other than text, in which case its plain text form is
    // used. Null or blank ends up empty and drops the plan below.
    const Value nameValue = field(*map, u"displayName"_s);
    const QString displayName = nameValue.isNull() ? QString() : plainText(nameValue).trimmed();
    // This is decoded outside the try block, so a malformed day throws out of the settings reader,
    // even when the name is empty. An absent or null start only drops the plan.
    const std::optional<DateTime> startedOn = decodeNullableDate(field(*map, u"startedOn"_s));
    if (displayName.isEmpty() || !startedOn)
        return std::nullopt;
    // The block covers the plan's own constructor checks as well as the two optional days. A
    // malformed endsOn therefore loses the whole plan, not just that day, while the rest of the
    // settings still load.
    try {
        const ValueMap &m = *map;
        return CycleContraceptivePillPlan({
            .displayName = displayName,
            .method = enumValue(field(m, u"method"_s), CycleContraceptionMethod::combinedPill),
            .regimenKind = enumValue(field(m, u"regimenKind"_s), CyclePillRegimenKind::cyclic),
            .activeHormoneDays = intInRange(field(m, u"activeHormoneDays"_s), 1, 365, 21),
            .inactiveDays = intInRange(field(m, u"inactiveDays"_s), 0, 90, 7),
            .inactiveDayMode = enumValue(field(m, u"inactiveDayMode"_s), CyclePillInactiveDayMode::pillFree),
            .startedOn = *startedOn,
            .endsOn = decodeNullableDate(field(m, u"endsOn"_s)),
            .stoppedOn = decodeNullableDate(field(m, u"stoppedOn"_s)),
            .reminderHour = intInRange(field(m, u"reminderHour"_s), 0, 23, 21),
            .reminderMinute = intInRange(field(m, u"reminderMinute"_s), 0, 59, 0),
            .reminderMode = enumValue(field(m, u"reminderMode"_s), CyclePillReminderMode::off),
            .catalogId = optionalText(field(m, u"catalogId"_s)),
            .medicationId = optionalText(field(m, u"medicationId"_s)),
            .ingredientSummary = optionalText(field(m, u"ingredientSummary"_s)),
        });
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Starts from the default settings and overrides only the flags that are stored as booleans. A
// value that is no map leaves every default in place.
CyclePartnerSharingSettings decodePartnerSharing(const Value &value)
{
    CyclePartnerSharingSettings sharing;
    const std::optional<ValueMap> map = safeMap(value);
    if (!map)
        return sharing;
    // The target is both fallback and destination: its current default goes in, and the same
    // default comes back out unless the map holds a boolean under the key.
    const auto read = [&](const char16_t *key, bool &target) { target = flag(*map, QString::fromUtf16(key), target); };
    read(u"enabled", sharing.enabled);
    read(u"shareCyclePhase", sharing.shareCyclePhase);
    read(u"sharePredictedPeriod", sharing.sharePredictedPeriod);
    read(u"shareGeneralCalendar", sharing.shareGeneralCalendar);
    read(u"shareMood", sharing.shareMood);
    read(u"shareSymptoms", sharing.shareSymptoms);
    read(u"sharePain", sharing.sharePain);
    read(u"shareSexualActivity", sharing.shareSexualActivity);
    read(u"sharePrivateNote", sharing.sharePrivateNote);
    return sharing;
}

// Writes all the flags, also those equal to their defaults, so a later change of a default does
// not alter settings that are already saved.
Value partnerSharingMap(const CyclePartnerSharingSettings &s)
{
    return entries({
        {u"enabled"_s, s.enabled},
        {u"shareCyclePhase"_s, s.shareCyclePhase},
        {u"sharePredictedPeriod"_s, s.sharePredictedPeriod},
        {u"shareGeneralCalendar"_s, s.shareGeneralCalendar},
        {u"shareMood"_s, s.shareMood},
        {u"shareSymptoms"_s, s.shareSymptoms},
        {u"sharePain"_s, s.sharePain},
        {u"shareSexualActivity"_s, s.shareSexualActivity},
        {u"sharePrivateNote"_s, s.sharePrivateNote},
    });
}

// Map entries of a list; a bad name gives the fallback, an entry that is no map is skipped.
template <typename Entry, typename Kind>
QList<Entry> decodeEntries(const Value &value, const QString &kindKey, Kind fallbackKind)
{
    QList<Entry> list;
    if (!value.isAnyList())
        return list;
    for (const Value &item : plainItems(value)) {
        const std::optional<ValueMap> map = safeMap(item);
        if (!map)
            continue;
        // The braces fill Entry by position, so its first member must be the kind and its second
        // the intensity. For pain, a map with an unknown location and no intensity becomes other
        // with none, whereas a bare 5 in the list adds nothing.
        list.append(Entry{enumValue(field(*map, kindKey), fallbackKind),
                          enumValue(field(*map, u"intensity"_s), CycleIntensity::none)});
    }
    return list;
}

} // namespace

// The two lengths are optional and are passed on without a range check here. An id that is not
// text, a malformed day or a bad timestamp throws before the profile's constructor runs.
CycleProfile CycleProfileModel::fromMap(const ValueMap &map)
{
    return CycleProfile({
        .id = requiredText(map, u"id"_s),
        .userId = requiredText(map, u"userId"_s),
        .mode = enumValue(field(map, u"mode"_s), CycleTrackingMode::cycleTracking),
        .typicalCycleLengthDays = truncatedNumber(field(map, u"typicalCycleLengthDays"_s)),
        .typicalPeriodLengthDays = truncatedNumber(field(map, u"typicalPeriodLengthDays"_s)),
        .ttcStartedOn = decodeNullableDate(field(map, u"ttcStartedOn"_s)),
        .pregnancyStartedOn = decodeNullableDate(field(map, u"pregnancyStartedOn"_s)),
        .estimatedDueDate = decodeNullableDate(field(map, u"estimatedDueDate"_s)),
        .createdAt = decodeTimestamp(field(map, u"createdAt"_s)),
        .updatedAt = decodeTimestamp(field(map, u"updatedAt"_s)),
    });
}

// Optional days are written as null and not left out, so the map has the same keys for each
// profile.
ValueMap CycleProfileModel::toMap(const CycleProfile &p)
{
    return entries({
        {u"schemaVersion"_s, schemaVersion},
        {u"id"_s, p.id()},
        {u"userId"_s, p.userId()},
        {u"mode"_s, name(p.mode())},
        {u"typicalCycleLengthDays"_s, Value(p.typicalCycleLengthDays())},
        {u"typicalPeriodLengthDays"_s, Value(p.typicalPeriodLengthDays())},
        {u"ttcStartedOn"_s, encodeNullableDate(p.ttcStartedOn())},
        {u"pregnancyStartedOn"_s, encodeNullableDate(p.pregnancyStartedOn())},
        {u"estimatedDueDate"_s, encodeNullableDate(p.estimatedDueDate())},
        {u"createdAt"_s, encodeTimestamp(p.createdAt())},
        {u"updatedAt"_s, encodeTimestamp(p.updatedAt())},
    });
}

// Just the user id is required. Other absent keys take a default or none, so a map with few keys
// still loads, but a malformed day, including the pill plan's start, fails the whole record.
CycleSettings CycleSettingsModel::fromMap(const ValueMap &map)
{
    // Exists only to supply the default flags and calendar system, so those defaults are defined
    // in one place, the Fields type. The "-" merely fills the user id of this helper value and
    // never reaches the result, which takes its id from the map.
    const CycleSettings::Fields d{.userId = u"-"_s};
    const auto flagOf = [&](const char16_t *key, bool fallback) {
        return flag(map, QString::fromUtf16(key), fallback);
    };
    // An absent list, an empty one and one holding only unknown names all lead to the default
    // fields. A saved empty selection therefore comes back as the defaults, whereas one known name
    // among unknown ones is enough to keep the stored choice.
    QList<CycleTrackingField> fields = namedValues<CycleTrackingField>(field(map, u"enabledTrackingFields"_s));
    if (fields.isEmpty())
        fields = defaultCycleTrackingFields();
    // The reminder numbers carry literal defaults here and do not come from the helper value: 2
    // days before, 21:00 for the daily log and 09:00 for contraception. Hour and minute are
    // checked apart, so a stored 25:30 for the daily log becomes 21:30.
    return CycleSettings({
        .userId = requiredText(map, u"userId"_s),
        .calendarSystem = enumValue(field(map, u"calendarSystem"_s), d.calendarSystem),
        .showPredictions = flagOf(u"showPredictions", d.showPredictions),
        .showEstimatedFertileWindow = flagOf(u"showEstimatedFertileWindow", d.showEstimatedFertileWindow),
        .showInToday = flagOf(u"showInToday", d.showInToday),
        .hideSensitiveNotificationContent =
            flagOf(u"hideSensitiveNotificationContent", d.hideSensitiveNotificationContent),
        .biometricLockEnabled = flagOf(u"biometricLockEnabled", d.biometricLockEnabled),
        .obscureInAppSwitcher = flagOf(u"obscureInAppSwitcher", d.obscureInAppSwitcher),
        .periodReminderEnabled = flagOf(u"periodReminderEnabled", d.periodReminderEnabled),
        .periodReminderDaysBefore = intInRange(field(map, u"periodReminderDaysBefore"_s), 0, 7, 2),
        .dailyLogReminderEnabled = flagOf(u"dailyLogReminderEnabled", d.dailyLogReminderEnabled),
        .dailyLogReminderHour = intInRange(field(map, u"dailyLogReminderHour"_s), 0, 23, 21),
        .dailyLogReminderMinute = intInRange(field(map, u"dailyLogReminderMinute"_s), 0, 59, 0),
        .periodEndCheckReminderEnabled = flagOf(u"periodEndCheckReminderEnabled", d.periodEndCheckReminderEnabled),
        .fertileWindowReminderEnabled = flagOf(u"fertileWindowReminderEnabled", d.fertileWindowReminderEnabled),
        .healthNoticesEnabled = flagOf(u"healthNoticesEnabled", d.healthNoticesEnabled),
        .includePrivateNoteInExport = flagOf(u"includePrivateNoteInExport", d.includePrivateNoteInExport),
        .includeSexualActivityInExport = flagOf(u"includeSexualActivityInExport", d.includeSexualActivityInExport),
        .contraceptionMethod = enumValue(field(map, u"contraceptionMethod"_s), CycleContraceptionMethod::none),
        .pillPlan = decodePillPlan(field(map, u"pillPlan"_s)),
        .contraceptionStartedOn = decodeNullableDate(field(map, u"contraceptionStartedOn"_s)),
        .nextContraceptionActionDate = decodeNullableDate(field(map, u"nextContraceptionActionDate"_s)),
        .contraceptionReminderEnabled = flagOf(u"contraceptionReminderEnabled", d.contraceptionReminderEnabled),
        .contraceptionReminderHour = intInRange(field(map, u"contraceptionReminderHour"_s), 0, 23, 9),
        .contraceptionReminderMinute = intInRange(field(map, u"contraceptionReminderMinute"_s), 0, 59, 0),
        .wearableImportEnabled = flagOf(u"wearableImportEnabled", d.wearableImportEnabled),
        .importWearableTemperature = flagOf(u"importWearableTemperature", d.importWearableTemperature),
        .importWearableSleep = flagOf(u"importWearableSleep", d.importWearableSleep),
        .partnerSharing = decodePartnerSharing(field(map, u"partnerSharing"_s)),
        .enabledTrackingFields = std::move(fields),
    });
}

// Without a pill plan the key holds null, which decodePillPlan turns back into none since null is
// no map. The contraception method is stored beside the plan and does not depend on it.
ValueMap CycleSettingsModel::toMap(const CycleSettings &s)
{
    return entries({
        {u"schemaVersion"_s, schemaVersion},
        {u"userId"_s, s.userId()},
        {u"calendarSystem"_s, name(s.calendarSystem())},
        {u"showPredictions"_s, s.showPredictions()},
        {u"showEstimatedFertileWindow"_s, s.showEstimatedFertileWindow()},
        {u"showInToday"_s, s.showInToday()},
        {u"hideSensitiveNotificationContent"_s, s.hideSensitiveNotificationContent()},
        {u"biometricLockEnabled"_s, s.biometricLockEnabled()},
        {u"obscureInAppSwitcher"_s, s.obscureInAppSwitcher()},
        {u"periodReminderEnabled"_s, s.periodReminderEnabled()},
        {u"periodReminderDaysBefore"_s, s.periodReminderDaysBefore()},
        {u"dailyLogReminderEnabled"_s, s.dailyLogReminderEnabled()},
        {u"dailyLogReminderHour"_s, s.dailyLogReminderHour()},
        {u"dailyLogReminderMinute"_s, s.dailyLogReminderMinute()},
        {u"periodEndCheckReminderEnabled"_s, s.periodEndCheckReminderEnabled()},
        {u"fertileWindowReminderEnabled"_s, s.fertileWindowReminderEnabled()},
        {u"healthNoticesEnabled"_s, s.healthNoticesEnabled()},
        {u"includePrivateNoteInExport"_s, s.includePrivateNoteInExport()},
        {u"includeSexualActivityInExport"_s, s.includeSexualActivityInExport()},
        {u"contraceptionMethod"_s, name(s.contraceptionMethod())},
        {u"pillPlan"_s, s.pillPlan() ? pillPlanMap(*s.pillPlan()) : Value()},
        {u"contraceptionStartedOn"_s, encodeNullableDate(s.contraceptionStartedOn())},
        {u"nextContraceptionActionDate"_s, encodeNullableDate(s.nextContraceptionActionDate())},
        {u"contraceptionReminderEnabled"_s, s.contraceptionReminderEnabled()},
        {u"contraceptionReminderHour"_s, s.contraceptionReminderHour()},
        {u"contraceptionReminderMinute"_s, s.contraceptionReminderMinute()},
        {u"wearableImportEnabled"_s, s.wearableImportEnabled()},
        {u"importWearableTemperature"_s, s.importWearableTemperature()},
        {u"importWearableSleep"_s, s.importWearableSleep()},
        {u"partnerSharing"_s, partnerSharingMap(s.partnerSharing())},
        {u"enabledTrackingFields"_s, names(s.enabledTrackingFields())},
    });
}

// The days are decoded into locals first because the period status may have to be worked out from
// them before the record can be built.
MenstrualCycle MenstrualCycleModel::fromMap(const ValueMap &map)
{
    const QString id = requiredText(map, u"id"_s);
    const QString userId = requiredText(map, u"userId"_s);
    const DateTime start = decodeDate(field(map, u"startDate"_s));
    const std::optional<DateTime> end = decodeNullableDate(field(map, u"periodEndDate"_s));
    const std::optional<DateTime> next = decodeNullableDate(field(map, u"nextCycleStartDate"_s));
    std::optional<PeriodEndStatus> status = nullableEnumValue<PeriodEndStatus>(field(map, u"periodEndStatus"_s));
    // A missing or unknown status is derived from the days. With an end day the period has ended.
    // With no end but a next cycle, say a start on 2024-03-01 and a next start on 2024-03-29, it
    // is unknown. With neither it is ongoing. The end day is tested first and wins when both are
    // present.
    if (!status)
        status = end ? PeriodEndStatus::ended : next ? PeriodEndStatus::unknown : PeriodEndStatus::ongoing;
    return MenstrualCycle({
        .id = id,
        .userId = userId,
        .startDate = start,
        .periodEndDate = end,
        .periodEndStatus = status,
        .nextCycleStartDate = next,
        .source = enumValue(field(map, u"source"_s), CycleRecordSource::manual),
        .bleedingContext = enumValue(field(map, u"bleedingContext"_s), CycleBleedingContext::naturalCycle),
        .createdAt = decodeTimestamp(field(map, u"createdAt"_s)),
        .updatedAt = decodeTimestamp(field(map, u"updatedAt"_s)),
    });
}

// The status is written out even when it was derived on reading, so after the next save the stored
// name decides and the days are no longer consulted for it.
ValueMap MenstrualCycleModel::toMap(const MenstrualCycle &c)
{
    return entries({
        {u"schemaVersion"_s, schemaVersion},
        {u"id"_s, c.id()},
        {u"userId"_s, c.userId()},
        {u"startDate"_s, encodeDate(c.startDate())},
        {u"periodEndDate"_s, encodeNullableDate(c.periodEndDate())},
        {u"periodEndStatus"_s, name(c.periodEndStatus())},
        {u"nextCycleStartDate"_s, encodeNullableDate(c.nextCycleStartDate())},
        {u"source"_s, name(c.source())},
        {u"bleedingContext"_s, name(c.bleedingContext())},
        {u"createdAt"_s, encodeTimestamp(c.createdAt())},
        {u"updatedAt"_s, encodeTimestamp(c.updatedAt())},
    });
}

// Identity, date and both timestamps must be valid or the log is refused. The observations are
// lenient: an unreadable one becomes its "not tracked", "none" or empty value, and the rest of the
// day still loads.
CycleDayLog CycleDayLogModel::fromMap(const ValueMap &map)
{
    // These four are fetched once up front, since each is tested for its type and then converted
    // within the initializer below.
    const Value temperature = field(map, u"basalTemperatureCelsius"_s);
    const Value sex = field(map, u"sexualActivity"_s);
    const Value note = field(map, u"note"_s);
    const Value cycleId = field(map, u"cycleId"_s);
    // A temperature stored as the whole number 37 is accepted as 37.0. Sexual activity stays unset
    // unless a boolean is stored, so "not recorded" remains distinct from "no". A note that is not
    // text becomes empty, and a cycle id that is not text becomes none.
    return CycleDayLog({
        .id = requiredText(map, u"id"_s),
        .userId = requiredText(map, u"userId"_s),
        .date = decodeDate(field(map, u"date"_s)),
        .cycleId = cycleId.isString() ? std::optional(cycleId.toString()) : std::nullopt,
        .observations =
            {
                .bleeding = enumValue(field(map, u"bleeding"_s), BleedingIntensity::none),
                .pain = decodeEntries<CyclePainEntry>(field(map, u"pain"_s), u"location"_s, CyclePainLocation::other),
                .symptoms =
                    decodeEntries<CycleSymptomEntry>(field(map, u"symptoms"_s), u"type"_s, CycleSymptomType::other),
                .moodTags = namedValues<CycleMoodTag>(field(map, u"moodTags"_s)),
                .discharge = enumValue(field(map, u"discharge"_s), CervicalDischarge::notTracked),
                .libido = enumValue(field(map, u"libido"_s), CycleLibidoLevel::notTracked),
                .basalTemperatureCelsius =
                    temperature.isNumber()
                        ? std::optional(temperature.isInt() ? double(temperature.toInt()) : temperature.toDouble())
                        : std::nullopt,
                .ovulationTest = enumValue(field(map, u"ovulationTest"_s), CycleTestResult::notTracked),
                .pregnancyTest = enumValue(field(map, u"pregnancyTest"_s), CycleTestResult::notTracked),
                .emergencyContraception =
                    nullableEnumValue<CycleEmergencyContraceptionType>(field(map, u"emergencyContraception"_s)),
                .medications = stringList(field(map, u"medications"_s)),
                .sexualActivity = sex.isBool() ? std::optional(sex.toBool()) : std::nullopt,
                .note = note.isString() ? note.toString() : QString(),
            },
        .createdAt = decodeTimestamp(field(map, u"createdAt"_s)),
        .updatedAt = decodeTimestamp(field(map, u"updatedAt"_s)),
    });
}

// Pain and symptom entries need small maps of their own, so both lists are built before the outer
// map; mood tags are bare names and are written inline.
ValueMap CycleDayLogModel::toMap(const CycleDayLog &log)
{
    ValueList pain;
    pain.reserve(log.pain().size());
    // The keys "location" and "intensity" are the ones decodeEntries is given or looks up;
    // symptoms use "type" in place of "location".
    for (const CyclePainEntry &entry : log.pain())
        pain.append(entries({{u"location"_s, name(entry.location)}, {u"intensity"_s, name(entry.intensity)}}));
    ValueList symptoms;
    symptoms.reserve(log.symptoms().size());
    for (const CycleSymptomEntry &entry : log.symptoms())
        symptoms.append(entries({{u"type"_s, name(entry.type)}, {u"intensity"_s, name(entry.intensity)}}));
    // The lists are moved into the map and must not be used after this point. Observations are
    // written flat beside the identity keys, although fromMap groups them under one member.
    return entries({
        {u"schemaVersion"_s, schemaVersion},
        {u"id"_s, log.id()},
        {u"userId"_s, log.userId()},
        {u"date"_s, encodeDate(log.date())},
        {u"cycleId"_s, Value(log.cycleId())},
        {u"bleeding"_s, name(log.bleeding())},
        {u"pain"_s, Value(std::move(pain))},
        {u"symptoms"_s, Value(std::move(symptoms))},
        {u"moodTags"_s, names(log.moodTags())},
        {u"discharge"_s, name(log.discharge())},
        {u"libido"_s, name(log.libido())},
        {u"basalTemperatureCelsius"_s, Value(log.basalTemperatureCelsius())},
        {u"ovulationTest"_s, name(log.ovulationTest())},
        {u"pregnancyTest"_s, name(log.pregnancyTest())},
        {u"emergencyContraception"_s, nullableName(log.emergencyContraception())},
        {u"medications"_s, Value::stringList(log.medications())},
        {u"sexualActivity"_s, Value(log.sexualActivity())},
        {u"note"_s, log.note()},
        {u"createdAt"_s, encodeTimestamp(log.createdAt())},
        {u"updatedAt"_s, encodeTimestamp(log.updatedAt())},
    });
}

} // namespace vevuvi
