/*
 * Converts the medication records to and from key-value maps. Reading goes through small helpers
 * that decide, field by field, whether a bad value becomes a fallback, becomes absent or rejects
 * the whole record; identities are strict and most descriptive fields are lenient. Writing mirrors
 * the same keys, so a key renamed on one side must be renamed on the other or stored values will
 * silently read as fallbacks. Nothing is shared between calls.
 */
#include "features/medications/data/models/medication_record_models.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A missing key and a stored null give the same null value, so the readers need not tell them
// apart.
Value field(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    return value ? *value : Value();
}

// Normalised to UTC, so the stored text names the same instant after the device changes its time
// zone.
QString encodeTime(const DateTime &instant)
{
    return instant.toUtc().toIso8601String();
}

Value encodeTime(const std::optional<DateTime> &instant)
{
    return instant ? Value(encodeTime(*instant)) : Value();
}

// A parsable ISO 8601 text as local time; anything else counts as absent.
std::optional<DateTime> decodeTime(const Value &value)
{
    if (!value.isString())
        return std::nullopt;
    // The parse result also has to pass requireAccepted before it is converted to local time.
    const std::optional<DateTime> parsed =
        PersianDateConverter::requireAccepted(DateTime::tryParse(value.toString().trimmed()));
    return parsed ? std::optional(parsed->toLocal()) : std::nullopt;
}

// An unknown name, such as one for an enumerator that has since been removed, gives the fallback
// rather than an error. Renaming an enumerator therefore turns stored records into the fallback.
template <NamedEnum E>
E enumValue(const Value &value, E fallback)
{
    if (!value.isString())
        return fallback;
    return enumFromName<E>(value.toString()).value_or(fallback);
}

// Whole numbers widen to double, so a dose stored as 2 reads as 2.0. Numeric text such as "2" is
// not parsed and counts as absent.
std::optional<double> number(const Value &value)
{
    if (value.isInt())
        return double(value.toInt());
    if (value.isDouble())
        return value.toDouble();
    return std::nullopt;
}

// Trimmed text when it is not blank; absent for anything else.
std::optional<QString> nonBlankText(const Value &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString trimmed = value.toString().trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// Text or absent; any other kind rejects the record.
std::optional<QString> textOrAbsent(const ValueMap &map, const QString &key)
{
    // Stricter than nonBlankText: a number stored here throws instead of being dropped, while text
    // comes back untrimmed and may be empty.
    const Value value = field(map, key);
    if (value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw TypeError(key + u" must be text."_s);
    return value.toString();
}

QString requiredText(const ValueMap &map, const QString &key)
{
    // Null and missing both throw. An empty text passes, since only the kind is checked.
    const Value value = field(map, key);
    if (!value.isString())
        throw TypeError(key + u" must be text."_s);
    return value.toString();
}

// A whole number, or a text form that reads as one; kept only when at least 1.
std::optional<int> cycleLength(const Value &value)
{
    // Held in 64 bits until the range check at the end, so a large stored number is rejected
    // instead of wrapping when narrowed to int. The whole number 21 and the text "21" both give
    // 21; 0, 21.0 and "21 days" give an absent length.
    qint64 whole = 0;
    if (value.isInt()) {
        whole = value.toInt();
    } else if (value.isNull() || value.isDouble()) {
        return std::nullopt;
    } else {
        bool ok = false;
        whole = plainText(value).trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return whole >= 1 && whole <= std::numeric_limits<int>::max() ? std::optional(int(whole)) : std::nullopt;
}

std::optional<int> wholeWithin(const Value &value, int minimum, int maximum)
{
    // Both bounds are inclusive and checked before narrowing to int. Out of range means absent,
    // not clamped: hour 24 against 0 to 23 gives nothing.
    if (!value.isInt() || value.toInt() < minimum || value.toInt() > maximum)
        return std::nullopt;
    return int(value.toInt());
}

// Together with unlessFalse this sets the default of a flag: here anything but a stored true is
// false, so a missing key leaves the option off.
bool isTrue(const Value &value)
{
    return value.isBool() && value.toBool();
}

// Only a stored false turns the flag off; a missing key or a value of another kind leaves it on.
bool unlessFalse(const Value &value)
{
    return !(value.isBool() && !value.toBool());
}

} // namespace

Medication MedicationModel::fromMap(const ValueMap &map)
{
    Medication medication;
    // Kept exactly as stored, without trimming, because plans and schedules are joined by
    // comparing ids.
    medication.id = requiredText(map, u"id"_s);
    medication.name = textOrAbsent(map, u"name"_s).value_or(QString()).trimmed();
    medication.form = enumValue(field(map, u"form"_s), MedicationForm::other);
    medication.doseAmount = number(field(map, u"doseAmount"_s)).value_or(1.0);
    // A unit that is missing or blank takes the default, whereas one that is not text rejects the
    // record.
    const QString unit = textOrAbsent(map, u"doseUnit"_s).value_or(QString()).trimmed();
    medication.doseUnit = unit.isEmpty() ? defaultDoseUnit : unit;
    medication.strengthValue = number(field(map, u"strengthValue"_s));
    medication.strengthUnit = nonBlankText(field(map, u"strengthUnit"_s));
    medication.instructions = nonBlankText(field(map, u"instructions"_s));
    medication.archived = isTrue(field(map, u"archived"_s));
    // A fixed moment for records without a readable time stamp, so repeated reads give the same
    // value and such records sort as the oldest.
    const DateTime epoch = DateTime::fromMicrosecondsSinceEpoch(0, true).toLocal();
    medication.createdAt = decodeTime(field(map, u"createdAt"_s)).value_or(epoch);
    medication.updatedAt = decodeTime(field(map, u"updatedAt"_s)).value_or(epoch);
    return medication;
}

ValueMap MedicationModel::toMap(const Medication &m)
{
    // Optional fields are written as explicit nulls, which field() reads back as absent.
    return ValueMap({
        {u"id"_s, m.id},
        {u"name"_s, m.name},
        {u"form"_s, enumName(m.form)},
        {u"doseAmount"_s, m.doseAmount},
        {u"doseUnit"_s, m.doseUnit},
        {u"strengthValue"_s, m.strengthValue ? Value(*m.strengthValue) : Value()},
        {u"strengthUnit"_s, m.strengthUnit ? Value(*m.strengthUnit) : Value()},
        {u"instructions"_s, m.instructions ? Value(*m.instructions) : Value()},
        {u"archived"_s, m.archived},
        {u"createdAt"_s, encodeTime(m.createdAt)},
        {u"updatedAt"_s, encodeTime(m.updatedAt)},
    });
}

MedicationSchedule MedicationScheduleModel::fromMap(const ValueMap &map)
{
    MedicationSchedule::Fields f;
    f.id = requiredText(map, u"id"_s);
    f.medicationId = requiredText(map, u"medicationId"_s);
    f.type = enumValue(field(map, u"type"_s), MedicationScheduleType::daily);
    // Without a readable start the schedule begins at the moment of reading, so the value differs
    // from one read to the next until the record is saved.
    f.startDate = decodeTime(field(map, u"startDate"_s)).value_or(DateTime::now());
    f.endDate = decodeTime(field(map, u"endDate"_s));
    const Value times = field(map, u"times"_s);
    if (times.isAnyList()) {
        for (const Value &item : plainItems(times)) {
            // One malformed entry costs only itself. From 8:30, 24:00 and an entry without
            // minutes, just 8:30 is kept, and a list with no usable entry leaves the schedule
            // without times.
            if (!item.isMap())
                continue;
            const std::optional<int> hour = wholeWithin(field(item.toMap(), u"hour"_s), 0, 23);
            const std::optional<int> minute = wholeWithin(field(item.toMap(), u"minute"_s), 0, 59);
            if (hour && minute)
                f.times.append(MedicationTime{*hour, *minute});
        }
    }
    const Value weekdays = field(map, u"weekdays"_s);
    if (weekdays.isAnyList()) {
        for (const Value &item : plainItems(weekdays)) {
            // Accepts 1 to 7 and drops other entries one by one, keeping the stored order.
            if (const std::optional<int> weekday = wholeWithin(item, 1, 7))
                f.weekdays.append(*weekday);
        }
    }
    // The two lengths are read independently, so one may be present while the other is absent.
    f.repeatCycleDoseDays = cycleLength(field(map, u"repeatCycleDoseDays"_s));
    f.repeatCyclePauseDays = cycleLength(field(map, u"repeatCyclePauseDays"_s));
    return MedicationSchedule(std::move(f));
}

ValueMap MedicationScheduleModel::toMap(const MedicationSchedule &s)
{
    ValueList times;
    times.reserve(s.times().size());
    for (const MedicationTime &time : s.times())
        times.append(Value(ValueMap({{u"hour"_s, time.hour}, {u"minute"_s, time.minute}})));
    // Widened to 64 bits because the typed integer list takes qint64 elements.
    QList<qint64> weekdays;
    for (int weekday : s.weekdays())
        weekdays.append(weekday);
    return ValueMap({
        {u"id"_s, s.id()},
        {u"medicationId"_s, s.medicationId()},
        {u"type"_s, enumName(s.type())},
        {u"startDate"_s, encodeTime(s.startDate())},
        {u"endDate"_s, encodeTime(s.endDate())},
        {u"times"_s, Value::list(std::move(times))},
        {u"weekdays"_s, Value::intList(std::move(weekdays))},
        {u"repeatCycleDoseDays"_s, s.repeatCycleDoseDays() ? Value(*s.repeatCycleDoseDays()) : Value()},
        {u"repeatCyclePauseDays"_s, s.repeatCyclePauseDays() ? Value(*s.repeatCyclePauseDays()) : Value()},
    });
}

MedicationDoseLog MedicationDoseLogModel::fromMap(const ValueMap &map)
{
    MedicationDoseLog log;
    // Ids of a log are trimmed, and blank ones fail the check below. An id that is not text has
    // already thrown a TypeError by then.
    log.id = textOrAbsent(map, u"id"_s).value_or(QString()).trimmed();
    log.medicationId = textOrAbsent(map, u"medicationId"_s).value_or(QString()).trimmed();
    log.scheduleId = textOrAbsent(map, u"scheduleId"_s).value_or(QString()).trimmed();
    const std::optional<DateTime> loggedAt = decodeTime(field(map, u"loggedAt"_s));
    // The three ids and the logging time have no sensible fallback, so the check comes before the
    // remaining fields are read; it also makes the later dereference of loggedAt valid.
    if (log.id.isEmpty() || log.medicationId.isEmpty() || log.scheduleId.isEmpty() || !loggedAt)
        throw FormatError(u"Invalid medication dose log payload."_s);
    log.kind = enumValue(field(map, u"kind"_s), MedicationDoseLogKind::scheduled);
    // An unreadable status falls back to skipped, so a damaged record does not count as a dose
    // taken.
    log.status = enumValue(field(map, u"status"_s), MedicationDoseStatus::skipped);
    // Absent when blank, which keeps the log from matching a scheduled occurrence by an empty id.
    log.occurrenceId = nonBlankText(field(map, u"occurrenceId"_s));
    log.scheduledAt = decodeTime(field(map, u"scheduledAt"_s));
    log.takenAt = decodeTime(field(map, u"takenAt"_s));
    log.loggedAt = *loggedAt;
    // Name, form, dose and strength are the log's own copies, so reading a log needs no lookup of
    // the medication.
    log.medicationName = nonBlankText(field(map, u"medicationName"_s)).value_or(defaultLoggedMedicationName);
    log.medicationForm = enumValue(field(map, u"medicationForm"_s), MedicationForm::other);
    log.doseAmount = number(field(map, u"doseAmount"_s)).value_or(1.0);
    log.doseUnit = nonBlankText(field(map, u"doseUnit"_s)).value_or(defaultDoseUnit);
    log.strengthValue = number(field(map, u"strengthValue"_s));
    log.strengthUnit = nonBlankText(field(map, u"strengthUnit"_s));
    return log;
}

ValueMap MedicationDoseLogModel::toMap(const MedicationDoseLog &l)
{
    return ValueMap({
        {u"id"_s, l.id},
        {u"medicationId"_s, l.medicationId},
        {u"scheduleId"_s, l.scheduleId},
        {u"kind"_s, enumName(l.kind)},
        {u"status"_s, enumName(l.status)},
        {u"occurrenceId"_s, l.occurrenceId ? Value(*l.occurrenceId) : Value()},
        {u"scheduledAt"_s, encodeTime(l.scheduledAt)},
        {u"takenAt"_s, encodeTime(l.takenAt)},
        {u"loggedAt"_s, encodeTime(l.loggedAt)},
        {u"medicationName"_s, l.medicationName},
        {u"medicationForm"_s, enumName(l.medicationForm)},
        {u"doseAmount"_s, l.doseAmount},
        {u"doseUnit"_s, l.doseUnit},
        {u"strengthValue"_s, l.strengthValue ? Value(*l.strengthValue) : Value()},
        {u"strengthUnit"_s, l.strengthUnit ? Value(*l.strengthUnit) : Value()},
    });
}

MedicationReminderSettings MedicationReminderSettingsModel::fromMap(const ValueMap &map)
{
    const Value idValue = field(map, u"medicationId"_s);
    // Goes through plainText instead of requiring text, so an id stored as another kind can still
    // be read.
    const QString medicationId = idValue.isNull() ? QString() : plainText(idValue).trimmed();
    if (medicationId.isEmpty())
        throw FormatError(u"Medication reminder medicationId is missing."_s);
    MedicationReminderSettings settings = MedicationReminderSettings::defaults(medicationId);
    const Value mode = field(map, u"mode"_s);
    const std::optional<MedicationReminderMode> named =
        mode.isNull() ? std::nullopt : enumFromName<MedicationReminderMode>(plainText(mode));
    // A recognised mode wins over the enabled flag. Mode "alarm" with enabled false gives alarm;
    // no mode with enabled true gives notification; neither gives off.
    settings.mode =
        named ? *named
              : (isTrue(field(map, u"enabled"_s)) ? MedicationReminderMode::notification : MedicationReminderMode::off);
    settings.followUpEnabled = isTrue(field(map, u"followUpEnabled"_s));
    // A value outside the limits takes the default and is not moved to the nearest limit.
    settings.followUpMinutes =
        wholeWithin(field(map, u"followUpMinutes"_s), MedicationReminderSettings::minFollowUpMinutes,
                    MedicationReminderSettings::maxFollowUpMinutes)
            .value_or(MedicationReminderSettings::defaultFollowUpMinutes);
    settings.showMedicationName = isTrue(field(map, u"showMedicationName"_s));
    settings.playSound = unlessFalse(field(map, u"playSound"_s));
    settings.enableVibration = unlessFalse(field(map, u"enableVibration"_s));
    return settings;
}

ValueMap MedicationReminderSettingsModel::toMap(const MedicationReminderSettings &s)
{
    // The enabled flag is derived from the mode, so the two agree in what is written, and a reader
    // that knows only the flag still learns whether reminders are on.
    return ValueMap({
        {u"medicationId"_s, s.medicationId},
        {u"mode"_s, enumName(s.mode)},
        {u"enabled"_s, s.mode != MedicationReminderMode::off},
        {u"followUpEnabled"_s, s.followUpEnabled},
        {u"followUpMinutes"_s, s.followUpMinutes},
        {u"showMedicationName"_s, s.showMedicationName},
        {u"playSound"_s, s.playSound},
        {u"enableVibration"_s, s.enableVibration},
    });
}

} // namespace vevuvi
