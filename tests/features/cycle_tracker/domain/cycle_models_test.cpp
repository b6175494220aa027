// The cycle records check themselves when built and reduce their days to calendar days.
#include "features/cycle_tracker/domain/cycle_models.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::expectThrows;

// Inputs below often carry an hour while expected values leave it out, which is how the tests show
// that a time is cut down to local midnight.
DateTime march(int day, int hour = 0, int minute = 0)
{
    return DateTime::local(2025, 3, day, hour, minute);
}

// The field an error names: its name, or the first word of a range error's message.
QString fieldOf(const ArgumentError &error)
{
    // The name wins when it is set; the message is read only for errors without one.
    if (!error.name().isEmpty())
        return error.name();
    // This relies on the message beginning with the field, so "userId must" gives "userId". A
    // message without a space comes back whole.
    return error.message().section(u' ', 0, 0);
}

// Runs the build and hands back the error it throws, dropping any object built. A RangeError is
// accepted too, as the settings table below relies on, but it comes back as a plain ArgumentError.
// Tests that insist on the narrower type call expectThrows themselves.
template <typename Build>
ArgumentError failureOf(Build build)
{
    return expectThrows<ArgumentError>([&] { build(); });
}

TEST(CycleProfile, TypicalLengthsHaveTheirBounds)
{
    struct Case {
        std::optional<int> cycle;
        std::optional<int> period;
        QString failing; // empty: valid
    };
    // Valid lengths run from 1 to 365 for a cycle and 1 to 90 for a period, ends included, and
    // either may be absent. Each end is tried together with the first value outside it.
    const Case cases[] = {
        {365, 90, {}},
        {1, 1, {}},
        {std::nullopt, std::nullopt, {}},
        {366, 5, u"typicalCycleLengthDays"_s},
        {0, 5, u"typicalCycleLengthDays"_s},
        {28, 91, u"typicalPeriodLengthDays"_s},
        {28, 0, u"typicalPeriodLengthDays"_s},
        // The cycle length is checked first.
        {0, 0, u"typicalCycleLengthDays"_s},
    };
    for (const Case &c : cases) {
        const auto build = [&] {
            return CycleProfile({.id = u"p"_s,
                                 .userId = u"u1"_s,
                                 .typicalCycleLengthDays = c.cycle,
                                 .typicalPeriodLengthDays = c.period});
        };
        if (c.failing.isEmpty()) {
            EXPECT_NO_THROW(build());
            continue;
        }
        const auto error = expectThrows<RangeError>([&] { build(); });
        EXPECT_EQ(fieldOf(error), c.failing);
        // The rejected length is health data, so the error must not hold it as a value or print it
        // in its message.
        EXPECT_EQ(error.invalidValue(), std::nullopt);
        // Failing rows must give both lengths, because each is dereferenced without a check. The
        // search is for the number after a colon, as in ": 366", so a bound stated elsewhere in
        // the text does not count as a leak.
        for (const std::optional<int> &value : {c.cycle, c.period})
            EXPECT_FALSE(error.message().contains(u": "_s + QString::number(*value))) << error.message().toStdString();
    }
    // A space or a tab is as bad as no text at all: both ids need a visible character.
    EXPECT_EQ(fieldOf(failureOf([] { CycleProfile({.id = u" "_s, .userId = u"u1"_s}); })), u"id"_s);
    EXPECT_EQ(fieldOf(failureOf([] { CycleProfile({.id = u"p"_s, .userId = u"\t"_s}); })), u"userId"_s);
    // The day is taken as written, not converted: 23:00 UTC on 4 September stays 4 September.
    // Converting first would make it the 5th in a zone such as Tehran.
    const CycleProfile pregnant({.id = u"p"_s, .userId = u"u1"_s, .estimatedDueDate = DateTime::utc(2025, 9, 4, 23)});
    EXPECT_EQ(pregnant.estimatedDueDate(), DateTime::local(2025, 9, 4));
}

TEST(CycleSettings, DefaultsRangesAndFields)
{
    const CycleSettings defaults(u"u1"_s);
    EXPECT_EQ(defaults.dailyLogReminderHour(), 21);
    EXPECT_EQ(defaults.contraceptionReminderHour(), 9);
    EXPECT_EQ(defaults.periodReminderDaysBefore(), 2);
    EXPECT_TRUE(defaults.hideSensitiveNotificationContent());
    // Compared with the shared default list, so a change to that list needs no change here.
    EXPECT_EQ(defaults.enabledTrackingFields(), defaultCycleTrackingFields());
    // The cycle phase is marked for sharing while sharing as a whole is off, so neither flag can
    // be read as implying the other.
    EXPECT_TRUE(defaults.partnerSharing().shareCyclePhase);
    EXPECT_FALSE(defaults.partnerSharing().enabled);

    using Fields = CycleSettings::Fields;
    // Each change edits fields that are otherwise valid, so a failure can only come from what the
    // row touches.
    struct Case {
        const char *name;
        std::function<void(Fields &)> change;
        QString failing;
    };
    // The reminder may fall 0 to 7 days before, while hour 24, minute 60 and minute -1 are out of
    // range. The last two rows break two rules at once to fix the order of the checks: the user,
    // then the days before, then the hour.
    const Case cases[] = {
        {"a reminder on the day", [](Fields &f) { f.periodReminderDaysBefore = 0; }, {}},
        {"a week before", [](Fields &f) { f.periodReminderDaysBefore = 7; }, {}},
        {"eight days before", [](Fields &f) { f.periodReminderDaysBefore = 8; }, u"periodReminderDaysBefore"_s},
        {"daily hour 24", [](Fields &f) { f.dailyLogReminderHour = 24; }, u"dailyLogReminderHour"_s},
        {"daily minute -1", [](Fields &f) { f.dailyLogReminderMinute = -1; }, u"dailyLogReminderMinute"_s},
        {"contraception hour 24", [](Fields &f) { f.contraceptionReminderHour = 24; }, u"contraceptionReminderHour"_s},
        {"contraception minute 60", [](Fields &f) { f.contraceptionReminderMinute = 60; },
         u"contraceptionReminderMinute"_s},
        {"the user before any range",
         [](Fields &f) {
             f.userId = u" "_s;
             f.periodReminderDaysBefore = 8;
         },
         u"userId"_s},
        {"days before the hour",
         [](Fields &f) {
             f.dailyLogReminderHour = 24;
             f.periodReminderDaysBefore = 8;
         },
         u"periodReminderDaysBefore"_s},
    };
    for (const Case &c : cases) {
        // Built anew for every row, so one row's edit cannot reach the next.
        Fields fields{.userId = u"u1"_s};
        c.change(fields);
        if (c.failing.isEmpty())
            EXPECT_NO_THROW(CycleSettings{fields}) << c.name;
        else
            EXPECT_EQ(fieldOf(failureOf([&] { CycleSettings{fields}; })), c.failing) << c.name;
    }

    // Repeats are dropped and the first occurrence keeps its place: pain, bleeding, pain becomes
    // pain, bleeding. The list is not sorted.
    const CycleSettings fields(
        {.userId = u"u1"_s,
         .enabledTrackingFields = {CycleTrackingField::pain, CycleTrackingField::bleeding, CycleTrackingField::pain}});
    EXPECT_EQ(fields.enabledTrackingFields(),
              (QList<CycleTrackingField>{CycleTrackingField::pain, CycleTrackingField::bleeding}));
}

TEST(CycleSettings, ContraceptionIsActiveByThePlanOrFromItsStart)
{
    // The plan covers its first day but not its stop day, so it is active from 10 to 19 March.
    const CycleContraceptivePillPlan pills({.displayName = u"LD"_s, .startedOn = march(10), .stoppedOn = march(20)});
    struct Case {
        const char *name;
        CycleContraceptionMethod method;
        std::optional<CycleContraceptivePillPlan> plan;
        std::optional<DateTime> startedOn;
        DateTime date;
        bool active;
    };
    // A pill follows its plan: on 20 March it is inactive even though the separate start date of 1
    // March has long passed. Other methods count from their start day, or on any date when no
    // start is recorded. Only the day matters, so 00:01 on the 5th is active and 23:00 on the 4th
    // is not.
    const Case cases[] = {
        {"no method", CycleContraceptionMethod::none, std::nullopt, std::nullopt, march(12), false},
        {"pill taken", CycleContraceptionMethod::combinedPill, pills, std::nullopt, march(12), true},
        {"pill stopped", CycleContraceptionMethod::progestinOnlyPill, pills, march(1), march(20), false},
        {"pill before its plan", CycleContraceptionMethod::combinedPill, pills, std::nullopt, march(9), false},
        {"a method without a start", CycleContraceptionMethod::copperIud, std::nullopt, std::nullopt, march(1), true},
        {"an implant from its day", CycleContraceptionMethod::implant, std::nullopt, march(5), march(5, 0, 1), true},
        {"an implant before its day", CycleContraceptionMethod::implant, std::nullopt, march(5), march(4, 23), false},
        // A plan left over from a pill does not speak for another method.
        {"another method keeps its start", CycleContraceptionMethod::ring, pills, march(1), march(25), true},
    };
    for (const Case &c : cases) {
        const CycleSettings settings({.userId = u"u1"_s,
                                      .contraceptionMethod = c.method,
                                      .pillPlan = c.plan,
                                      .contraceptionStartedOn = c.startedOn});
        EXPECT_EQ(settings.contraceptionActiveOn(c.date), c.active) << c.name;
        // Pregnancy likelihood is hidden on exactly the days when contraception is active, so both
        // answers share one expected value.
        EXPECT_EQ(settings.suppressesPregnancyLikelihoodOn(c.date), c.active) << c.name;
    }
}

TEST(CycleSettings, ACopyKeepsWhatIsNotGiven_ThePlanAndDaysClearOnNone)
{
    const CycleContraceptivePillPlan pills({.displayName = u"LD"_s, .startedOn = march(10)});
    // Every value set here differs from the default or is absent by default, so a copy that fell
    // back to defaults would be noticed.
    const CycleSettings settings({.userId = u"u1"_s,
                                  .showInToday = true,
                                  .contraceptionMethod = CycleContraceptionMethod::combinedPill,
                                  .pillPlan = pills,
                                  .contraceptionStartedOn = march(10),
                                  .partnerSharing = {.enabled = true}});
    // Only the hour is named; a member left out of the braces means keep.
    const CycleSettings kept = settings.copyWith({.dailyLogReminderHour = 7});
    EXPECT_EQ(kept.dailyLogReminderHour(), 7);
    EXPECT_EQ(kept.pillPlan(), pills);
    EXPECT_EQ(kept.contraceptionStartedOn(), march(10));
    EXPECT_TRUE(kept.showInToday());
    EXPECT_TRUE(kept.partnerSharing().enabled);

    // Naming a member with std::nullopt clears it, which differs from leaving it out. The plan and
    // the start are therefore both named here along with the method.
    const CycleSettings cleared = settings.copyWith({.contraceptionMethod = CycleContraceptionMethod::none,
                                                     .pillPlan = std::nullopt,
                                                     .contraceptionStartedOn = std::nullopt});
    EXPECT_EQ(cleared.pillPlan(), std::nullopt);
    EXPECT_EQ(cleared.contraceptionStartedOn(), std::nullopt);
    // Still the default 21, since the earlier copy with hour 7 left the source settings untouched.
    EXPECT_EQ(cleared.dailyLogReminderHour(), 21);

    // A copy goes through the same clean-up as a new record, so the repeated note is dropped, and
    // the next check shows that ranges are enforced as well.
    const CycleSettings fields = settings.copyWith(
        {.enabledTrackingFields = QList<CycleTrackingField>{CycleTrackingField::note, CycleTrackingField::note}});
    EXPECT_EQ(fields.enabledTrackingFields(), QList<CycleTrackingField>{CycleTrackingField::note});
    const auto error = expectThrows<RangeError>([&] { settings.copyWith({.contraceptionReminderMinute = 60}); });
    EXPECT_EQ(fieldOf(error), u"contraceptionReminderMinute"_s);
}

TEST(CycleProfile, ACopyClearsOnItsFlagEvenWithAValue)
{
    const CycleProfile profile({.id = u"p"_s,
                                .userId = u"u1"_s,
                                .typicalCycleLengthDays = 30,
                                .typicalPeriodLengthDays = 5,
                                .ttcStartedOn = march(1),
                                .createdAt = march(1)});
    // Changing the mode through a copy touches nothing else: the trying-to-conceive start of 1
    // March survives a move to pregnancy. Clearing such dates is up to the caller.
    const CycleProfile trying =
        profile.copyWith(march(2), {.mode = CycleTrackingMode::pregnancy, .pregnancyStartedOn = march(2, 13)});
    EXPECT_EQ(trying.mode(), CycleTrackingMode::pregnancy);
    EXPECT_EQ(trying.pregnancyStartedOn(), march(2));
    EXPECT_EQ(trying.ttcStartedOn(), march(1));
    EXPECT_EQ(trying.typicalCycleLengthDays(), 30);
    EXPECT_EQ(trying.createdAt(), march(1));
    // The first argument becomes the update time, while the creation time is carried over.
    EXPECT_EQ(trying.updatedAt(), march(2));

    // The start is given both a new value and its clear flag, and the flag wins. The period length
    // has neither, so it stays 5.
    const CycleProfile cleared = profile.copyWith(
        march(3), {.ttcStartedOn = march(3), .clearTypicalCycleLength = true, .clearTtcStartedOn = true});
    EXPECT_EQ(cleared.ttcStartedOn(), std::nullopt);
    EXPECT_EQ(cleared.typicalCycleLengthDays(), std::nullopt);
    EXPECT_EQ(cleared.typicalPeriodLengthDays(), 5);
    EXPECT_THROW(profile.copyWith(march(3), {.typicalCycleLengthDays = 366}), RangeError);
}

// The smallest valid cycle: no end, no status and no next start. The start is passed on with its
// time, so reducing it to a day is left to MenstrualCycle.
MenstrualCycle::Fields cycleFields(DateTime start)
{
    return {.id = u"c"_s, .userId = u"u1"_s, .startDate = start, .createdAt = march(1), .updatedAt = march(1)};
}

TEST(MenstrualCycle, EndAndNextStartRules)
{
    using Fields = MenstrualCycle::Fields;
    // The full message is compared, because several rules concern the same dates and a field name
    // alone would not tell them apart.
    struct Case {
        const char *name;
        std::function<void(Fields &)> change;
        QString message; // empty: valid
    };
    const Case cases[] = {
        {"a one-day period",
         [](Fields &f) {
             f.periodEndDate = march(1);
             f.periodEndStatus = PeriodEndStatus::ended;
         },
         {}},
        {"ongoing with an end",
         [](Fields &f) {
             f.periodEndDate = march(1);
             f.periodEndStatus = PeriodEndStatus::ongoing;
         },
         u"A recorded period end must have ended status."_s},
        {"unknown with an end",
         [](Fields &f) {
             f.periodEndDate = march(3);
             f.periodEndStatus = PeriodEndStatus::unknown;
         },
         u"A recorded period end must have ended status."_s},
        {"ended without an end", [](Fields &f) { f.periodEndStatus = PeriodEndStatus::ended; },
         u"Ended status requires a recorded period end date."_s},
        {"end before start",
         [](Fields &f) {
             f.periodEndDate = march(1).subtract(std::chrono::hours(1));
             f.periodEndStatus = PeriodEndStatus::ended;
         },
         u"periodEndDate cannot be before startDate."_s},
        {"next on the start", [](Fields &f) { f.nextCycleStartDate = march(1, 22); },
         u"nextCycleStartDate must be after startDate."_s},
        {"end on the next start",
         [](Fields &f) {
             f.periodEndDate = march(5);
             f.periodEndStatus = PeriodEndStatus::ended;
             f.nextCycleStartDate = march(5);
         },
         u"periodEndDate must be before nextCycleStartDate."_s},
        {"end the day before the next start",
         [](Fields &f) {
             f.periodEndDate = march(5);
             f.periodEndStatus = PeriodEndStatus::ended;
             f.nextCycleStartDate = march(6);
         },
         {}},
        {"only a next start", [](Fields &f) { f.nextCycleStartDate = march(29); }, {}},
    };
    for (const Case &c : cases) {
        // The start is at 10:00 so that the rules are seen to compare days, not times. An end at
        // 00:00 the same day is valid although the clock reads earlier, and a next start at 22:00
        // the same day is rejected although it reads later. One hour before midnight falls on 28
        // February and is before the start.
        Fields fields = cycleFields(march(1, 10));
        c.change(fields);
        if (c.message.isEmpty()) {
            EXPECT_NO_THROW(MenstrualCycle{fields}) << c.name;
            continue;
        }
        EXPECT_EQ(failureOf([&] { MenstrualCycle{fields}; }).message(), c.message) << c.name;
    }
    // The table above changes only dates and status, so the check on the user is made separately.
    EXPECT_EQ(fieldOf(failureOf([] {
                  Fields f = cycleFields(march(1));
                  f.userId = {};
                  MenstrualCycle{f};
              })),
              u"userId"_s);
}

TEST(MenstrualCycle, LengthsStatusAndCopies)
{
    MenstrualCycle::Fields fields = cycleFields(march(1, 23, 30));
    const MenstrualCycle open(fields);
    EXPECT_EQ(open.startDate(), march(1));
    // With no status given a cycle starts out ongoing, and with no end or next start both lengths
    // are absent rather than zero.
    EXPECT_EQ(open.periodEndStatus(), PeriodEndStatus::ongoing);
    EXPECT_EQ(open.cycleLengthDays(), std::nullopt);
    EXPECT_EQ(open.periodLengthDays(), std::nullopt);

    // Counted in calendar days: in Tehran 1 to 29 March 2021 is 28 days across the spring change.
    const MenstrualCycle tehran({.id = u"t"_s,
                                 .userId = u"u1"_s,
                                 .startDate = DateTime::local(2021, 3, 1),
                                 .nextCycleStartDate = DateTime::local(2021, 3, 29)});
    // The span lasts 28 days less one hour, or 671 hours, there. Dividing the elapsed time by 24
    // hours would cut it to 27.
    EXPECT_EQ(tehran.cycleLengthDays(), 28);

    const MenstrualCycle ended = open.copyWith(PeriodEndStatus::ended, march(6), std::nullopt, march(5), march(29));
    // The period counts both its first and last day, so 1 to 5 March is 5 days. The cycle stops
    // short of the next start, so 1 to 29 March is 28.
    EXPECT_EQ(ended.periodLengthDays(), 5);
    EXPECT_EQ(ended.cycleLengthDays(), 28);
    EXPECT_EQ(ended.id(), open.id());
    EXPECT_EQ(ended.createdAt(), open.createdAt());
    EXPECT_EQ(ended.updatedAt(), march(6));

    // Not given keeps, none clears; a status of none reopens.
    const MenstrualCycle kept = ended.copyWith(PeriodEndStatus::ended, march(7));
    EXPECT_EQ(kept.periodEndDate(), march(5));
    EXPECT_EQ(kept.nextCycleStartDate(), march(29));
    // The end has to be cleared together with the status, since an ongoing cycle may not hold one.
    // The next start is left out of the call and so stays.
    const MenstrualCycle reopened = ended.copyWith(std::nullopt, march(7), std::nullopt, std::nullopt);
    EXPECT_EQ(reopened.periodEndStatus(), PeriodEndStatus::ongoing);
    EXPECT_EQ(reopened.periodEndDate(), std::nullopt);
    EXPECT_EQ(reopened.nextCycleStartDate(), march(29));
    // The copy is checked like a new record.
    EXPECT_THROW(ended.copyWith(PeriodEndStatus::ongoing, march(7)), ArgumentError);

    // The same dates would give 28 days, but bleeding under a hormonal regimen does not yield a
    // cycle length, so none is reported.
    fields.bleedingContext = CycleBleedingContext::hormonalRegimen;
    fields.nextCycleStartDate = march(29);
    EXPECT_EQ(MenstrualCycle(fields).cycleLengthDays(), std::nullopt);
}

// The date is 23:30, so any test that reads it back also sees the time cut off. The observations
// are taken by value and moved in, which lets callers pass a braced list.
CycleDayLog::Fields logFields(CycleDayObservations observations = {})
{
    return {.id = u"l"_s, .userId = u"u1"_s, .date = march(10, 23, 30), .observations = std::move(observations)};
}

TEST(CycleDayLog, TemperatureBoundsNeverCarryTheValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Both ends of the range, 20 and 45 degrees, are valid, and the log and the input accept the
    // same values.
    for (const double ok : {20.0, 36.6, 45.0}) {
        EXPECT_NO_THROW(CycleDayLog(logFields({.basalTemperatureCelsius = ok}))) << ok;
        EXPECT_NO_THROW(CycleDayInput({.basalTemperatureCelsius = ok})) << ok;
    }
    // NaN needs its own row because every ordered comparison with it is false, so a check written
    // as below 20 or above 45 would let it through.
    for (const double bad : {19.99, 45.01, nan, infinity, -infinity}) {
        const auto fromLog =
            expectThrows<RangeError>([&] { CycleDayLog(logFields({.basalTemperatureCelsius = bad})); });
        const auto fromInput = expectThrows<RangeError>([&] { CycleDayInput({.basalTemperatureCelsius = bad}); });
        for (const RangeError &error : {fromLog, fromInput}) {
            EXPECT_EQ(fieldOf(error), u"basalTemperatureCelsius"_s);
            // Each error is searched for all of these texts, ignoring case; "inf" also catches the
            // negative infinity. The wording of the error must therefore avoid these letter runs
            // even inside other words.
            for (const QString &shown : {u"19.99"_s, u"45.01"_s, u"nan"_s, u"inf"_s})
                EXPECT_FALSE(error.toString().contains(shown, Qt::CaseInsensitive)) << error.toString().toStdString();
        }
    }
}

TEST(CycleDayLog, ChecksInOrder_DayAndMedications)
{
    struct Case {
        const char *name;
        std::function<void(CycleDayLog::Fields &)> change;
        QString field;
    };
    // Rows with two faults fix the order of the checks: the user comes before the cycle, and the
    // cycle before the temperature, where 50 is above the limit of 45.
    const Case cases[] = {
        {"blank id", [](CycleDayLog::Fields &f) { f.id = u" "_s; }, u"id"_s},
        {"blank user before the cycle",
         [](CycleDayLog::Fields &f) {
             f.userId = {};
             f.cycleId = u" "_s;
         },
         u"userId"_s},
        {"cycle of spaces", [](CycleDayLog::Fields &f) { f.cycleId = u"   "_s; }, u"cycleId"_s},
        {"cycle before the temperature",
         [](CycleDayLog::Fields &f) {
             f.cycleId = u""_s;
             f.observations.basalTemperatureCelsius = 50;
         },
         u"cycleId"_s},
    };
    for (const Case &c : cases) {
        CycleDayLog::Fields fields = logFields();
        c.change(fields);
        EXPECT_EQ(fieldOf(failureOf([&] { CycleDayLog{fields}; })), c.field) << c.name;
    }

    // Names are trimmed and blank ones dropped, so three entries leave one. The input type does
    // the same clean-up.
    const CycleDayLog log(logFields({.medications = {u"  Ibuprofen "_s, QString(), u"   "_s}}));
    EXPECT_EQ(log.date(), march(10));
    EXPECT_EQ(log.medications(), QStringList{u"Ibuprofen"_s});
    EXPECT_EQ(CycleDayInput({.medications = {u" a "_s, u" "_s}}).observations().medications, QStringList{u"a"_s});
    // A missing cycle is allowed and stays missing; only one that is given but blank is an error.
    EXPECT_EQ(log.cycleId(), std::nullopt);
}

TEST(CycleDayLog, WhatCountsAsAnObservation)
{
    struct Case {
        const char *name;
        CycleDayObservations observations;
        bool observed;
    };
    // What counts is that something was recorded, not what it says: a false, a none or an
    // unspecified value is still an observation. The note is the exception, as it needs visible
    // text.
    const Case cases[] = {
        {"nothing", {}, false},
        {"a note of spaces", {.note = u"  \n "_s}, false},
        {"no sexual activity, recorded", {.sexualActivity = false}, true},
        {"unspecified bleeding", {.bleeding = BleedingIntensity::unspecified}, true},
        {"a mood", {.moodTags = {CycleMoodTag::calm}}, true},
        {"a discharge of none", {.discharge = CervicalDischarge::none}, true},
        {"a negative test", {.pregnancyTest = CycleTestResult::negative}, true},
        {"a temperature", {.basalTemperatureCelsius = 36.5}, true},
        {"emergency contraception", {.emergencyContraception = CycleEmergencyContraceptionType::unknown}, true},
        {"a note", {.note = u"x"_s}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CycleDayLog(logFields(c.observations)).hasAnyObservation(), c.observed) << c.name;
}

TEST(CycleDayLog, CopiesKeepWhatIsNotGiven)
{
    const CycleDayLog log(logFields(
        {.bleeding = BleedingIntensity::light, .symptoms = {{CycleSymptomType::acne, CycleIntensity::mild}}}));
    // The arguments are the update time, the cycle and the bleeding; those left off the end are
    // kept from the source.
    const CycleDayLog linked = log.copyWith(march(11), u"c1"_s);
    EXPECT_EQ(linked.cycleId(), u"c1"_s);
    EXPECT_EQ(linked.bleeding(), BleedingIntensity::light);
    EXPECT_EQ(linked.symptoms(), log.symptoms());
    EXPECT_EQ(linked.updatedAt(), march(11));
    EXPECT_EQ(linked.copyWith(march(12)).cycleId(), u"c1"_s);
    // An explicit std::nullopt unlinks the log from its cycle, whereas the call just above leaves
    // the argument out and keeps the link.
    const CycleDayLog unlinked = linked.copyWith(march(12), std::nullopt, BleedingIntensity::none);
    EXPECT_EQ(unlinked.cycleId(), std::nullopt);
    EXPECT_EQ(unlinked.bleeding(), BleedingIntensity::none);
    // A blank cycle is refused in a copy just as in a new log, so it cannot be used to unlink.
    EXPECT_THROW(log.copyWith(march(12), u" "_s), ArgumentError);
}

} // namespace
} // namespace vevuvi
