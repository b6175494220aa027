// The stored cycle maps: each key's reader, the fallbacks, the failures and the round trip.
#include "features/cycle_tracker/data/models/cycle_record_models.h"

#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"
#include "features/cycle_tracker/data/models/cycle_model_codec.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const Value stamp = Value(u"2025-03-01T08:00:00.000Z"_s);

// The user id is the one key these settings need, so whatever else a result holds comes from
// `extra` or from the defaults.
ValueMap settingsMap(std::initializer_list<std::pair<Value, Value>> extra = {})
{
    ValueMap map{{u"userId"_s, u"u1"_s}};
    for (const auto &[key, value] : extra)
        map.insert(key, value);
    return map;
}

// The smallest plan that can be read: a name and a start. The spaces around the name are there to
// show that it is trimmed. A key given in `extra` takes the place of the one set here, which is
// how the cases below spoil a single field.
ValueMap pillMap(std::initializer_list<std::pair<Value, Value>> extra = {})
{
    ValueMap map{{u"displayName"_s, u" LD "_s}, {u"startedOn"_s, u"2025-03-01"_s}};
    for (const auto &[key, value] : extra)
        map.insert(key, value);
    return map;
}

// A stored hour that cannot be used falls back to 21 without failing the settings.
TEST(CycleSettingsModel, WholeNumbersInRangeOrTheDefault)
{
    struct Case {
        Value stored;
        int hour;
    };
    // Text holding a whole number is accepted, but the floating 22.0 is not, nor is a flag. 24 and
    // -1 are outside the hours of a day. 0 is kept, so midnight is not mistaken for a missing
    // value.
    const Case cases[] = {
        {22, 22}, {u"22"_s, 22}, {0, 0}, {24, 21}, {22.0, 21}, {u"x"_s, 21}, {Value(), 21}, {true, 21}, {-1, 21},
    };
    for (const Case &c : cases) {
        const CycleSettings settings =
            CycleSettingsModel::fromMap(settingsMap({{u"dailyLogReminderHour"_s, c.stored}}));
        EXPECT_EQ(settings.dailyLogReminderHour(), c.hour) << plainText(c.stored).toStdString();
    }
}

TEST(CycleSettingsModel, FlagsSharingAndFields)
{
    // Text is not converted to a flag: "false" is ignored and predictions stay on, which makes the
    // result equal to untouched settings.
    const CycleSettings bare = CycleSettingsModel::fromMap(settingsMap({{u"showPredictions"_s, u"false"_s}}));
    EXPECT_EQ(bare, CycleSettings(u"u1"_s));

    // Flags inside the sharing map fall back one by one: "yes" is no flag, so sharing the mood
    // stays off, and the absent cycle phase stays on, while `enabled` is taken as stored. From the
    // field list the duplicate, the unknown name and the number are dropped, leaving a single
    // note.
    const CycleSettings read = CycleSettingsModel::fromMap(settingsMap({
        {u"showPredictions"_s, false},
        {u"partnerSharing"_s, ValueMap{{u"enabled"_s, true}, {u"shareMood"_s, u"yes"_s}}},
        {u"enabledTrackingFields"_s, ValueList{u"note"_s, u"note"_s, u"unknown"_s, 7}},
    }));
    EXPECT_FALSE(read.showPredictions());
    EXPECT_TRUE(read.partnerSharing().enabled);
    EXPECT_FALSE(read.partnerSharing().shareMood);
    EXPECT_TRUE(read.partnerSharing().shareCyclePhase);
    EXPECT_EQ(read.enabledTrackingFields(), QList<CycleTrackingField>{CycleTrackingField::note});

    // A list without a usable name, a value that is no list and an empty list all lead to the
    // default fields. An empty selection is thus not something that can be stored and read back.
    for (const Value &none : {Value(ValueList{u"nothing"_s}), Value(u"note"_s), Value(ValueList{})}) {
        EXPECT_EQ(
            CycleSettingsModel::fromMap(settingsMap({{u"enabledTrackingFields"_s, none}})).enabledTrackingFields(),
            defaultCycleTrackingFields());
    }
    // There is no default for whose settings these are, so a missing user id fails the read.
    EXPECT_THROW(CycleSettingsModel::fromMap(ValueMap{{u"showPredictions"_s, true}}), TypeError);
}

// Two kinds of failure are told apart here. Most faults in a plan cost the user the plan alone,
// but a start that is present and malformed makes reading the whole settings fail.
TEST(CycleSettingsModel, APillPlanThatCannotBeReadIsDropped_ABadStartFailsTheSettings)
{
    struct Case {
        const char *name;
        Value plan;
        bool read;
    };
    // A continuous regimen is read only when its inactive days are stored as 0; leaving them out
    // is not taken to mean none. A missing start drops the plan, in contrast to the malformed one
    // at the end of this test.
    const Case cases[] = {
        {"a plain plan", pillMap(), true},
        {"continuous without break days given", pillMap({{u"regimenKind"_s, u"continuous"_s}}), false},
        {"continuous with none", pillMap({{u"regimenKind"_s, u"continuous"_s}, {u"inactiveDays"_s, 0}}), true},
        {"a name of spaces", pillMap({{u"displayName"_s, u"   "_s}}), false},
        {"no start", ValueMap{{u"displayName"_s, u"LD"_s}}, false},
        {"a method that is no pill", pillMap({{u"method"_s, u"implant"_s}}), false},
        {"a malformed end", pillMap({{u"endsOn"_s, u"soon"_s}}), false},
        {"not a map", Value(u"LD"_s), false},
    };
    for (const Case &c : cases) {
        // The other two keys surround the plan with values that differ from the defaults, so a
        // reader that gave up on the whole map would be noticed.
        const CycleSettings settings = CycleSettingsModel::fromMap(settingsMap({
            {u"pillPlan"_s, c.plan},
            {u"contraceptionMethod"_s, u"implant"_s},
            {u"showInToday"_s, true},
        }));
        EXPECT_EQ(settings.pillPlan().has_value(), c.read) << c.name;
        // The rest of the settings is kept either way.
        EXPECT_EQ(settings.contraceptionMethod(), CycleContraceptionMethod::implant) << c.name;
        EXPECT_TRUE(settings.showInToday()) << c.name;
    }
    const CycleSettings plain = CycleSettingsModel::fromMap(settingsMap({{u"pillPlan"_s, pillMap()}}));
    ASSERT_TRUE(plain.pillPlan());
    EXPECT_EQ(plain.pillPlan()->displayName(), u"LD"_s);
    // Neither hour nor mode was stored, so these are the plan's own defaults.
    EXPECT_EQ(plain.pillPlan()->reminderHour(), 21);
    EXPECT_EQ(plain.pillPlan()->reminderMode(), CyclePillReminderMode::off);
    // Days must have two-digit months and days: "2025-1-5" is refused, not read as 5 January.
    EXPECT_THROW(
        CycleSettingsModel::fromMap(settingsMap({{u"pillPlan"_s, pillMap({{u"startedOn"_s, u"2025-1-5"_s}})}})),
        FormatError);
}

// Holds the keys a cycle needs, with no end and no status. An entry in `extra` overrides the one
// set here, so a case can damage a required field.
ValueMap cycleMap(std::initializer_list<std::pair<Value, Value>> extra)
{
    ValueMap map{{u"id"_s, u"c1"_s},
                 {u"userId"_s, u"u1"_s},
                 {u"startDate"_s, u"2024-03-05"_s},
                 {u"createdAt"_s, stamp},
                 {u"updatedAt"_s, stamp}};
    for (const auto &[key, value] : extra)
        map.insert(key, value);
    return map;
}

TEST(MenstrualCycleModel, StatusFallsBackToWhatIsStored)
{
    struct Case {
        const char *name;
        ValueMap map;
        PeriodEndStatus status;
    };
    // Without a usable status the stored dates decide: an end means ended, just a next start means
    // unknown, and neither means ongoing. Names are case-sensitive, so "Ended" is no status and
    // the end date decides. A recognised name wins over this fallback.
    const Case cases[] = {
        {"neither", cycleMap({}), PeriodEndStatus::ongoing},
        {"an end", cycleMap({{u"periodEndDate"_s, u"2024-03-09"_s}}), PeriodEndStatus::ended},
        {"only a next start", cycleMap({{u"nextCycleStartDate"_s, u"2024-04-02"_s}}), PeriodEndStatus::unknown},
        {"an unknown name with an end",
         cycleMap({{u"periodEndDate"_s, u"2024-03-09"_s}, {u"periodEndStatus"_s, u"Ended"_s}}), PeriodEndStatus::ended},
        {"a stored name", cycleMap({{u"periodEndStatus"_s, u"unknown"_s}}), PeriodEndStatus::unknown},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenstrualCycleModel::fromMap(c.map).periodEndStatus(), c.status) << c.name;
    // A stored status that contradicts the stored end fails the record.
    EXPECT_THROW(MenstrualCycleModel::fromMap(cycleMap({{u"periodEndStatus"_s, u"ended"_s}})), ArgumentError);
}

TEST(MenstrualCycleModel, DaysReadAsWritten_RequiredFieldsFail)
{
    // A UTC time late on 5 March is 5 March in every zone, Tehran's included.
    const MenstrualCycle utc = MenstrualCycleModel::fromMap(cycleMap({{u"startDate"_s, u"2024-03-05T23:30Z"_s}}));
    EXPECT_EQ(utc.startDate(), DateTime::local(2024, 3, 5));
    // Text without a zone keeps its written day as well, and the time of day is dropped from both.
    const MenstrualCycle local = MenstrualCycleModel::fromMap(cycleMap({{u"startDate"_s, u"2024-03-05T23:30"_s}}));
    EXPECT_EQ(local.startDate(), DateTime::local(2024, 3, 5));

    struct Case {
        const char *name;
        ValueMap map;
    };
    // An optional date may be absent, but once present it must be readable: a bad period end fails
    // the cycle instead of being treated as none. Missing and impossible days and a blank
    // timestamp raise the same FormatError.
    const Case cases[] = {
        {"short day", cycleMap({{u"startDate"_s, u"2025-1-5"_s}})},
        {"no day", cycleMap({{u"startDate"_s, Value()}})},
        {"a day that is no date", cycleMap({{u"startDate"_s, u"2025-13-45"_s}})},
        {"a present bad end", cycleMap({{u"periodEndDate"_s, u"later"_s}})},
        {"a blank timestamp", cycleMap({{u"updatedAt"_s, u"  "_s}})},
    };
    for (const Case &c : cases)
        EXPECT_THROW(MenstrualCycleModel::fromMap(c.map), FormatError) << c.name;
    // A value of the wrong type for an id raises TypeError, not FormatError; it is not turned into
    // the text "7".
    EXPECT_THROW(MenstrualCycleModel::fromMap(cycleMap({{u"id"_s, 7}})), TypeError);
}

// Holds the identity, day and timestamps of a log and no observations, so what a test finds beyond
// those comes from `extra`.
ValueMap logMap(std::initializer_list<std::pair<Value, Value>> extra)
{
    ValueMap map{{u"id"_s, u"l1"_s},
                 {u"userId"_s, u"u1"_s},
                 {u"date"_s, u"2024-03-05"_s},
                 {u"createdAt"_s, stamp},
                 {u"updatedAt"_s, stamp}};
    for (const auto &[key, value] : extra)
        map.insert(key, value);
    return map;
}

// What the user observed is read as far as possible, so that one odd entry does not cost the whole
// day. The link to a cycle and the temperature's range are checked strictly.
TEST(CycleDayLogModel, LenientObservationsStrictIdentity)
{
    const CycleDayLog log = CycleDayLogModel::fromMap(logMap({
        {u"pain"_s, ValueList{ValueMap{{u"location"_s, u"knee"_s}}, u"cramp"_s,
                              ValueMap{{u"location"_s, u"lowerBack"_s}, {u"intensity"_s, u"severe"_s}}}},
        {u"symptoms"_s, u"acne"_s},
        {u"moodTags"_s, Value::stringList({u"calm", u"grumpy"})},
        {u"sexualActivity"_s, u"true"_s},
        {u"note"_s, 5},
        {u"basalTemperatureCelsius"_s, 37},
        {u"medications"_s, ValueList{u" a "_s, 3, u" "_s}},
        {u"bleeding"_s, u"HEAVY"_s},
    }));
    // Of the three pain entries two survive. The unknown location becomes `other` and its missing
    // intensity `none`; the plain text is no map and is dropped; the third is read as stored.
    EXPECT_EQ(log.pain(), (QList<CyclePainEntry>{{CyclePainLocation::other, CycleIntensity::none},
                                                 {CyclePainLocation::lowerBack, CycleIntensity::severe}}));
    // A single text where a list belongs is not taken as a list of one.
    EXPECT_TRUE(log.symptoms().isEmpty());
    EXPECT_EQ(log.moodTags(), QList<CycleMoodTag>{CycleMoodTag::calm});
    // No answer and "no" are different here: unreadable text gives no answer, not false.
    EXPECT_EQ(log.sexualActivity(), std::nullopt);
    EXPECT_EQ(log.note(), QString());
    // A whole number is accepted and becomes 37.0.
    EXPECT_EQ(log.basalTemperatureCelsius(), 37.0);
    // The name is trimmed, and the number and the blank text are left out.
    EXPECT_EQ(log.medications(), QStringList{u"a"_s});
    // Names are matched by exact case, so "HEAVY" is unknown and falls back to none.
    EXPECT_EQ(log.bleeding(), BleedingIntensity::none);

    // An empty cycle id is no id and no link: the record fails and the reader skips it.
    EXPECT_THROW(CycleDayLogModel::fromMap(logMap({{u"cycleId"_s, u""_s}})), ArgumentError);
    // A temperature that is a number but out of range fails the log, since it is not silently
    // dropped like the mistyped observations above.
    EXPECT_THROW(CycleDayLogModel::fromMap(logMap({{u"basalTemperatureCelsius"_s, 60.5}})), RangeError);
    // A cycle id of the wrong type is read as no link, so the log itself is kept.
    EXPECT_EQ(CycleDayLogModel::fromMap(logMap({{u"cycleId"_s, 4}})).cycleId(), std::nullopt);
}

TEST(CycleProfileModel, LengthsTruncatedThenChecked)
{
    const auto profile = [](Value length) {
        return CycleProfileModel::fromMap(ValueMap{{u"id"_s, u"p"_s},
                                                   {u"userId"_s, u"u1"_s},
                                                   {u"mode"_s, u"pregnancy"_s},
                                                   {u"typicalCycleLengthDays"_s, length},
                                                   {u"createdAt"_s, stamp},
                                                   {u"updatedAt"_s, stamp}});
    };
    EXPECT_EQ(profile(28.7).typicalCycleLengthDays(), 28);
    EXPECT_EQ(profile(u"28"_s).typicalCycleLengthDays(), std::nullopt);
    EXPECT_EQ(profile(28).mode(), CycleTrackingMode::pregnancy);
    EXPECT_THROW(profile(400), RangeError);
}

// The records are filled with values that differ from the fallbacks where possible, because a
// field lost in writing would otherwise come back as its default and still compare equal.
TEST(CycleRecordModels, WhatIsWrittenReadsBackEqual)
{
    // Starts from a UTC moment with 250 milliseconds and converts it to local time, so the stored
    // text can be foretold in any zone. The 7 microseconds added for the profile below show that
    // precision finer than milliseconds survives.
    const DateTime created = DateTime::utc(2025, 3, 1, 8, 0, 0, 250).toLocal();
    const CycleProfile profile({.id = u"p"_s,
                                .userId = u"u1"_s,
                                .mode = CycleTrackingMode::tryingToConceive,
                                .typicalCycleLengthDays = 30,
                                .ttcStartedOn = DateTime::local(2025, 2, 1),
                                .createdAt = created,
                                .updatedAt = created.add(std::chrono::microseconds(7))});
    EXPECT_EQ(CycleProfileModel::fromMap(CycleProfileModel::toMap(profile)), profile);

    // The 0 days before the period must come back as 0 and not as missing. The plan has a stop
    // date, an alarm and a medication id, optional parts that a minimal plan would leave untested.
    const CycleSettings settings({
        .userId = u"u1"_s,
        .calendarSystem = CycleCalendarSystem::gregorian,
        .periodReminderDaysBefore = 0,
        .dailyLogReminderMinute = 45,
        .contraceptionMethod = CycleContraceptionMethod::combinedPill,
        .pillPlan = CycleContraceptivePillPlan({.displayName = u"LD"_s,
                                                .regimenKind = CyclePillRegimenKind::custom,
                                                .inactiveDayMode = CyclePillInactiveDayMode::placeboPills,
                                                .startedOn = DateTime::local(2025, 1, 5),
                                                .stoppedOn = DateTime::local(2025, 6, 1),
                                                .reminderMode = CyclePillReminderMode::alarm,
                                                .medicationId = u"m1"_s}),
        .nextContraceptionActionDate = DateTime::local(2025, 4, 1),
        .partnerSharing = {.enabled = true, .sharePain = true},
        .enabledTrackingFields = {CycleTrackingField::libido, CycleTrackingField::note},
    });
    const ValueMap settingsStored = CycleSettingsModel::toMap(settings);
    // The version is expected as the first key of the map, so the order in which the keys are
    // written matters and not just their presence.
    EXPECT_EQ(settingsStored.keyAt(0), Value(u"schemaVersion"_s));
    EXPECT_EQ(settingsStored.value(u"schemaVersion"_s), Value(4));
    EXPECT_EQ(CycleSettingsModel::fromMap(settingsStored), settings);

    const MenstrualCycle cycle({.id = u"c"_s,
                                .userId = u"u1"_s,
                                .startDate = DateTime::local(2025, 3, 1),
                                .periodEndDate = DateTime::local(2025, 3, 5),
                                .periodEndStatus = PeriodEndStatus::ended,
                                .nextCycleStartDate = DateTime::local(2025, 3, 29),
                                .source = CycleRecordSource::imported,
                                .bleedingContext = CycleBleedingContext::hormonalRegimen,
                                .createdAt = created,
                                .updatedAt = created});
    const ValueMap cycleStored = MenstrualCycleModel::toMap(cycle);
    // Days are written as a bare date, so no zone can shift them. Timestamps are written in UTC
    // with their milliseconds, although `created` is a local time.
    EXPECT_EQ(cycleStored.value(u"startDate"_s), Value(u"2025-03-01"_s));
    EXPECT_EQ(cycleStored.value(u"createdAt"_s), Value(u"2025-03-01T08:00:00.250Z"_s));
    EXPECT_EQ(MenstrualCycleModel::fromMap(cycleStored), cycle);

    // The false answer must not come back as no answer, and the note keeps the spaces around its
    // text, unlike medication names, which are trimmed on reading.
    const CycleDayLog log({.id = u"l"_s,
                           .userId = u"u1"_s,
                           .date = DateTime::local(2025, 3, 2),
                           .cycleId = u"c"_s,
                           .observations = {.bleeding = BleedingIntensity::spotting,
                                            .pain = {{CyclePainLocation::head, CycleIntensity::mild}},
                                            .symptoms = {{CycleSymptomType::brainFog, CycleIntensity::moderate}},
                                            .moodTags = {CycleMoodTag::low, CycleMoodTag::calm},
                                            .discharge = CervicalDischarge::eggWhite,
                                            .libido = CycleLibidoLevel::high,
                                            .basalTemperatureCelsius = 36.55,
                                            .ovulationTest = CycleTestResult::positive,
                                            .pregnancyTest = CycleTestResult::unclear,
                                            .emergencyContraception = CycleEmergencyContraceptionType::ulipristal,
                                            .medications = {u"x"_s},
                                            .sexualActivity = false,
                                            .note = u" یادداشت "_s},
                           .createdAt = created,
                           .updatedAt = created});
    EXPECT_EQ(CycleDayLogModel::fromMap(CycleDayLogModel::toMap(log)), log);
}

} // namespace
} // namespace vevuvi
