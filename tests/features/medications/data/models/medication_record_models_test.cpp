// The stored maps of the medication records: what older or damaged maps read as, and that a
// written record reads back the same.
#include "features/medications/data/models/medication_record_models.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Takes the map by value, so the shared base maps below stay unchanged. A change to a key that is
// already there replaces its value, another key is added: with(settingsMap, enabled = true) holds
// two keys.
ValueMap with(ValueMap map, std::initializer_list<std::pair<Value, Value>> changes)
{
    for (const auto &[key, value] : changes)
        map.insert(key, value);
    return map;
}

// An absent key is a case of its own for the readers, apart from a key that holds a blank or a
// value of the wrong type.
ValueMap without(ValueMap map, const QString &key)
{
    map.remove(Value(key));
    return map;
}

// The smallest medication the reader accepts here. The spaces around the name are deliberate: they
// show that the reader trims it.
const ValueMap medicationMap{{u"id"_s, u"m1"_s}, {u"name"_s, u" Vitamin D "_s}};
// No times, weekdays or cycle lengths, so each row below adds just the key it is about. The
// trailing Z makes the start date a UTC moment.
const ValueMap scheduleMap{
    {u"id"_s, u"s1"_s}, {u"medicationId"_s, u"m1"_s}, {u"startDate"_s, u"2024-03-01T00:00:00.000Z"_s}};
// The id joins schedule, day and clock time: s1, 5 March 2024, 08:00. There is no occurrenceId and
// no name or unit, which leaves their defaults to be checked.
const ValueMap doseLogMap{{u"id"_s, u"s1:20240305:0800"_s},
                          {u"medicationId"_s, u"m1"_s},
                          {u"scheduleId"_s, u"s1"_s},
                          {u"status"_s, u"taken"_s},
                          {u"loggedAt"_s, u"2024-03-05T08:10:00.000Z"_s}};
// Neither mode nor enabled is present, so by itself this reads as off with a follow-up of 30
// minutes.
const ValueMap settingsMap{{u"medicationId"_s, u"m1"_s}};

TEST(MedicationModelTest, ReaderRules)
{
    struct Case {
        const char *name;
        ValueMap map;
        // A callback for each row, because the rows look at different fields of the medication.
        std::function<void(const Medication &)> check;
    };
    // Written in UTC while the reader returns local time. The first row therefore compares the
    // moment and checks isUtc() apart from it. That row's lambda holds this variable by reference,
    // so it has to outlive the loop.
    const DateTime epoch = DateTime::utc(1970, 1, 1);
    const QList<Case> cases = {
        {"no dose gives one dose, no times give the epoch", medicationMap,
         [&](const Medication &m) {
             EXPECT_EQ(m.name, u"Vitamin D"_s);
             EXPECT_EQ(m.doseAmount, 1.0);
             EXPECT_EQ(m.doseUnit, u"دوز"_s);
             EXPECT_EQ(m.form, MedicationForm::other);
             EXPECT_TRUE(m.createdAt.isAtSameMomentAs(epoch));
             EXPECT_FALSE(m.createdAt.isUtc());
             EXPECT_FALSE(m.archived);
         }},
        {"a blank unit gives the default, a numeric strength unit none",
         with(medicationMap, {{u"doseUnit"_s, u"  "_s}, {u"strengthUnit"_s, 5}, {u"doseAmount"_s, 2}}),
         [](const Medication &m) {
             // A unit of two spaces counts as missing and gets the default. The numeric
             // strengthUnit is dropped without an error, unlike a doseUnit of the wrong type,
             // which throws further down.
             EXPECT_EQ(m.doseUnit, u"دوز"_s);
             EXPECT_FALSE(m.strengthUnit.has_value());
             // The map holds the integer 2; the reader must take whole numbers as well as
             // fractions for an amount.
             EXPECT_EQ(m.doseAmount, 2.0);
         }},
        {"archived only when the boolean true", with(medicationMap, {{u"archived"_s, u"true"_s}}),
         [](const Medication &m) { EXPECT_FALSE(m.archived); }},
        {"an unknown form gives other", with(medicationMap, {{u"form"_s, u"pill"_s}}),
         [](const Medication &m) { EXPECT_EQ(m.form, MedicationForm::other); }},
    };
    for (const Case &c : cases) {
        // The expectations sit inside the lambdas, so without the trace a failure would not tell
        // which row it came from.
        SCOPED_TRACE(c.name);
        c.check(MedicationModel::fromMap(c.map));
    }
    // Damage with no fallback: a name or id that is not text, a missing id, and a doseUnit that is
    // a boolean. These end in TypeError instead of a default.
    for (const ValueMap &rejected : {with(medicationMap, {{u"name"_s, 7}}), with(medicationMap, {{u"id"_s, 7}}),
                                     without(medicationMap, u"id"_s), with(medicationMap, {{u"doseUnit"_s, true}})})
        EXPECT_THROW(MedicationModel::fromMap(rejected), TypeError);
}

TEST(MedicationScheduleModelTest, ReaderRules)
{
    struct Case {
        const char *name;
        ValueMap map;
        std::function<void(const MedicationSchedule &)> check;
    };
    const QList<Case>
        cases =
            {
                {"bad times are dropped",
                 with(scheduleMap,
                      {{u"times"_s, Value::list({Value(ValueMap{{u"hour"_s, 24}, {u"minute"_s, 0}}),
                                                 Value(ValueMap{{u"hour"_s, 8}, {u"minute"_s, 30}}), Value(u"x"_s)})}}),
                 [](const MedicationSchedule &s) {
                     // Of three entries one stays: hour 24 is past the end of the day and the text
                     // x is no map. One bad time must not cost the schedule its good ones. The
                     // extra parentheses keep the macro from splitting the braces at their comma.
                     EXPECT_EQ(s.times(), (QList<MedicationTime>{{8, 30}}));
                 }},
                {"bad weekdays are dropped, repeats collapse",
                 with(scheduleMap,
                      {{u"weekdays"_s, Value::list({Value(0), Value(1), Value(1), Value(8), Value(u"2"_s)})}}),
                 [](const MedicationSchedule &s) { EXPECT_EQ(s.weekdays(), QList<int>{1}); }},
                {"a cycle length as text reads",
                 with(scheduleMap, {{u"repeatCycleDoseDays"_s, u"21"_s}, {u"repeatCyclePauseDays"_s, 7}}),
                 [](const MedicationSchedule &s) {
                     // A length stored as the text 21 becomes the number 21. With 7 pause days
                     // beside it both halves of the cycle are known, so hasRepeatCycle() holds.
                     EXPECT_EQ(s.repeatCycleDoseDays(), 21);
                     EXPECT_TRUE(s.hasRepeatCycle());
                 }},
                {"zero, negative and fractional cycle lengths are absent",
                 with(scheduleMap, {{u"repeatCycleDoseDays"_s, 0}, {u"repeatCyclePauseDays"_s, u"-3"_s}}),
                 [](const MedicationSchedule &s) {
                     // A length must be above zero whether it comes as a number or as text: 0 and
                     // the text -3 both read as no value, not as an error.
                     EXPECT_FALSE(s.repeatCycleDoseDays().has_value());
                     EXPECT_FALSE(s.repeatCyclePauseDays().has_value());
                 }},
                {"a fractional cycle length is absent", with(scheduleMap, {{u"repeatCycleDoseDays"_s, 2.5}}),
                 [](const MedicationSchedule &s) { EXPECT_FALSE(s.repeatCycleDoseDays().has_value()); }},
                {"an unknown type is daily, times not a list give none",
                 with(scheduleMap, {{u"type"_s, u"weekly"_s}, {u"times"_s, u"08:00"_s}}),
                 [](const MedicationSchedule &s) {
                     // The type weekly is not a known name and falls back to daily. The text 08:00
                     // is not a list, so it gives no times instead of being parsed as one.
                     EXPECT_EQ(s.type(), MedicationScheduleType::daily);
                     EXPECT_TRUE(s.times().isEmpty());
                 }},
            };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.check(MedicationScheduleModel::fromMap(c.map));
    }
    // A missing start date becomes the current time, which no fixed value can match. The clock is
    // read before and after the call and the result must lie between the two readings.
    const DateTime before = DateTime::now();
    const MedicationSchedule unstarted = MedicationScheduleModel::fromMap(without(scheduleMap, u"startDate"_s));
    // Phrased as not before and not after, since two readings of the clock may be equal.
    EXPECT_FALSE(unstarted.startDate().isBefore(before));
    EXPECT_FALSE(unstarted.startDate().isAfter(DateTime::now()));
    // The link to the medication has no fallback here. The dose log reader reports the same gap
    // with FormatError instead.
    EXPECT_THROW(MedicationScheduleModel::fromMap(without(scheduleMap, u"medicationId"_s)), TypeError);
}

TEST(MedicationDoseLogModelTest, ReaderRules)
{
    const MedicationDoseLog plain = MedicationDoseLogModel::fromMap(doseLogMap);
    // Name and unit are absent from the map, so these are the texts a user would see for such a
    // log.
    EXPECT_EQ(plain.medicationName, u"دارو"_s);
    EXPECT_EQ(plain.doseUnit, u"دوز"_s);
    EXPECT_EQ(plain.kind, MedicationDoseLogKind::scheduled);
    EXPECT_EQ(plain.status, MedicationDoseStatus::taken);
    // A stored status of missed reads as skipped, so the old value does not make the log
    // unreadable.
    EXPECT_EQ(MedicationDoseLogModel::fromMap(with(doseLogMap, {{u"status"_s, u"missed"_s}})).status,
              MedicationDoseStatus::skipped);
    // A blank occurrence id has to become no value; kept as text it would look like a link to an
    // occurrence.
    EXPECT_FALSE(MedicationDoseLogModel::fromMap(with(doseLogMap, {{u"occurrenceId"_s, u" "_s}})).occurrenceId);

    // The ways a log fails as a payload: a loggedAt that is missing or no date, a blank id, and a
    // missing medication or schedule id.
    for (const ValueMap &rejected :
         {without(doseLogMap, u"loggedAt"_s), with(doseLogMap, {{u"loggedAt"_s, u"yesterday"_s}}),
          with(doseLogMap, {{u"id"_s, u"  "_s}}), without(doseLogMap, u"medicationId"_s),
          without(doseLogMap, u"scheduleId"_s)}) {
        // The message is compared as well as the type, which EXPECT_THROW cannot do. Reaching
        // ADD_FAILURE means that nothing was thrown.
        try {
            MedicationDoseLogModel::fromMap(rejected);
            ADD_FAILURE() << "accepted a dose log without what it must have";
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), u"Invalid medication dose log payload."_s);
        }
    }
    // An id of the wrong type is told apart from a blank one: the number 5 gives TypeError, two
    // spaces give FormatError.
    EXPECT_THROW(MedicationDoseLogModel::fromMap(with(doseLogMap, {{u"id"_s, 5}})), TypeError);
}

TEST(MedicationReminderSettingsModelTest, ReaderRules)
{
    struct Case {
        const char *name;
        ValueMap map;
        MedicationReminderMode mode;
        int followUpMinutes;
    };
    // A known mode decides; enabled is asked only when the mode is absent or unknown. The
    // follow-up takes whole numbers: 4 and 241 fall back to 30, while 45 and 240 are kept. The
    // text 45 is not converted, unlike a schedule's cycle length.
    const QList<Case> cases = {
        {"older enabled true", with(settingsMap, {{u"enabled"_s, true}}), MedicationReminderMode::notification, 30},
        {"older enabled false", with(settingsMap, {{u"enabled"_s, false}}), MedicationReminderMode::off, 30},
        {"neither key", settingsMap, MedicationReminderMode::off, 30},
        {"the mode wins over enabled", with(settingsMap, {{u"mode"_s, u"off"_s}, {u"enabled"_s, true}}),
         MedicationReminderMode::off, 30},
        {"an unknown mode falls back to enabled", with(settingsMap, {{u"mode"_s, u"loud"_s}, {u"enabled"_s, true}}),
         MedicationReminderMode::notification, 30},
        {"follow-up below range", with(settingsMap, {{u"followUpMinutes"_s, 4}}), MedicationReminderMode::off, 30},
        {"follow-up above range", with(settingsMap, {{u"followUpMinutes"_s, 241}}), MedicationReminderMode::off, 30},
        {"follow-up as text", with(settingsMap, {{u"followUpMinutes"_s, u"45"_s}}), MedicationReminderMode::off, 30},
        {"follow-up at the ends", with(settingsMap, {{u"followUpMinutes"_s, 240}}), MedicationReminderMode::off, 240},
        {"a stored 45", with(settingsMap, {{u"followUpMinutes"_s, 45}}), MedicationReminderMode::off, 45},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MedicationReminderSettings settings = MedicationReminderSettingsModel::fromMap(c.map);
        EXPECT_EQ(settings.mode, c.mode);
        EXPECT_EQ(settings.followUpMinutes, c.followUpMinutes);
    }
    // The medication id is lenient here: the number 12 becomes the text 12, where the medication
    // and dose log readers throw.
    const MedicationReminderSettings plain = MedicationReminderSettingsModel::fromMap(
        with(settingsMap, {{u"medicationId"_s, 12}, {u"playSound"_s, u"false"_s}, {u"enableVibration"_s, false}}));
    EXPECT_EQ(plain.medicationId, u"12"_s);
    // The text false is not the boolean false, so the default of true stands. The real boolean for
    // vibration is taken.
    EXPECT_TRUE(plain.playSound);
    EXPECT_FALSE(plain.enableVibration);
    EXPECT_FALSE(plain.showMedicationName);
    EXPECT_THROW(MedicationReminderSettingsModel::fromMap(with(settingsMap, {{u"medicationId"_s, u" "_s}})),
                 FormatError);
}

TEST(MedicationRecordModelsTest, AWrittenRecordReadsBackTheSame)
{
    // The values differ from the reader's defaults where they can, so a field lost in writing or
    // reading breaks the equality. createdAt carries 123 ms and 456 µs, which must survive being
    // stored.
    const Medication medication{.id = u"m1"_s,
                                .name = u"Vitamin D"_s,
                                .form = MedicationForm::drops,
                                .doseAmount = 0.33,
                                .doseUnit = u"قطره"_s,
                                .strengthValue = 1000.0,
                                .strengthUnit = u"IU"_s,
                                .instructions = u"بعد از غذا"_s,
                                .archived = true,
                                .createdAt = DateTime::local(2024, 3, 1, 9, 0, 0, 123, 456),
                                .updatedAt = DateTime::local(2024, 3, 2, 10)};
    EXPECT_EQ(MedicationModel::fromMap(MedicationModel::toMap(medication)), medication);

    // Times and weekdays are given out of order on purpose, to tell which of the two the schedule
    // sorts.
    const MedicationSchedule schedule({.id = u"s1"_s,
                                       .medicationId = u"m1"_s,
                                       .type = MedicationScheduleType::selectedWeekdays,
                                       .startDate = DateTime::local(2024, 3, 1),
                                       .endDate = DateTime::local(2024, 6, 1),
                                       .times = {{20, 30}, {8, 0}},
                                       .repeatCycleDoseDays = 21,
                                       .repeatCyclePauseDays = 7,
                                       .weekdays = {6, 1, 3}});
    EXPECT_EQ(MedicationScheduleModel::fromMap(MedicationScheduleModel::toMap(schedule)), schedule);
    // Times come back sorted, 08:00 before 20:30, while the weekdays below keep the order 6, 1, 3.
    EXPECT_EQ(schedule.times().front(), (MedicationTime{8, 0}));
    EXPECT_EQ(schedule.weekdays(), (QList<int>{6, 1, 3}));
    // The start is local midnight but is stored as UTC text. The expected text goes through
    // toUtc() too, so the test holds in any time zone.
    EXPECT_EQ(MedicationScheduleModel::toMap(schedule).value(Value(u"startDate"_s)).toString(),
              DateTime::local(2024, 3, 1).toUtc().toIso8601String());

    // strengthUnit is left out although strengthValue is set, so an absent optional value has to
    // survive the round trip too.
    const MedicationDoseLog log{.id = u"s1:20240305:0800"_s,
                                .medicationId = u"m1"_s,
                                .scheduleId = u"s1"_s,
                                .status = MedicationDoseStatus::skipped,
                                .occurrenceId = u"s1:20240305:0800"_s,
                                .scheduledAt = DateTime::local(2024, 3, 5, 8),
                                .loggedAt = DateTime::local(2024, 3, 5, 8, 10),
                                .medicationName = u"Vitamin D"_s,
                                .medicationForm = MedicationForm::tablet,
                                .doseAmount = 2,
                                .doseUnit = u"قرص"_s,
                                .strengthValue = 50.0};
    EXPECT_EQ(MedicationDoseLogModel::fromMap(MedicationDoseLogModel::toMap(log)), log);

    MedicationReminderSettings settings = MedicationReminderSettings::defaults(u"m1"_s);
    settings.mode = MedicationReminderMode::notification;
    settings.followUpEnabled = true;
    settings.followUpMinutes = 45;
    settings.showMedicationName = true;
    settings.playSound = false;
    const ValueMap written = MedicationReminderSettingsModel::toMap(settings);
    // The writer stores the older boolean next to the mode. A reader that looks at enabled alone
    // still learns that reminders are on.
    EXPECT_EQ(written.value(Value(u"enabled"_s)), Value(true));
    EXPECT_EQ(MedicationReminderSettingsModel::fromMap(written), settings);
}

} // namespace
} // namespace vevuvi
