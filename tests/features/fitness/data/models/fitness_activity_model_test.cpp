// Activities and settings: their stored maps, the readers' defaults and refusals.
#include "features/fitness/data/models/fitness_activity_model.h"

#include "core/errors/core_error.h"
#include "features/fitness/data/models/fitness_settings_model.h"
#include "support/expect_throws.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// A valid activity with blanks around its title, to show that they are kept. No source and no
// custom type label are given.
FitnessActivity run()
{
    return FitnessActivity{.id = u"a-1"_s,
                           .userId = u"u-1"_s,
                           .type = FitnessActivityType::running,
                           .title = u" Park "_s,
                           .startedAt = DateTime::local(2024, 3, 21, 7, 30),
                           .duration = 1800s,
                           .distanceMeters = 5000.5,
                           .intensity = FitnessActivityIntensity::moderate,
                           .estimatedCalories = 320.0,
                           .note = u"n"_s,
                           .createdAt = DateTime::local(2024, 3, 21, 8),
                           .updatedAt = DateTime::local(2024, 3, 21, 9)};
}

// Works on a copy, so one stored map can feed all the cases of a test.
ValueMap with(ValueMap map, const char *key, Value value)
{
    map.insert(Value(key), std::move(value));
    return map;
}

// Removes the key altogether, which is a different input from a key that holds null.
ValueMap without(ValueMap map, const char *key)
{
    map.remove(Value(key));
    return map;
}

TEST(FitnessActivityModelTest, WritesKeysInOrderAndReadsBack)
{
    const ValueMap map = FitnessActivityModel{run()}.toMap();
    // Collected in the order the map is walked, so the comparison below fails on a moved key as
    // well as on a missing or extra one.
    QStringList keys;
    for (const ValueMap::Entry &entry : map)
        keys.append(entry.key.toString());
    EXPECT_EQ(keys, (QStringList{u"schemaVersion"_s, u"id"_s, u"userId"_s, u"type"_s, u"title"_s, u"customTypeLabel"_s,
                                 u"startedAt"_s, u"durationSeconds"_s, u"distanceMeters"_s, u"intensity"_s,
                                 u"estimatedCalories"_s, u"source"_s, u"note"_s, u"createdAt"_s, u"updatedAt"_s}));
    EXPECT_EQ(map.value(Value("type")), Value(u"running"_s));
    // The 1800 s duration is stored as a plain count of seconds.
    EXPECT_EQ(map.value(Value("durationSeconds")), Value(1800));
    // The key is in the list above, so this is a null that was written, not a missing key.
    EXPECT_EQ(map.value(Value("customTypeLabel")), Value());
    EXPECT_EQ(FitnessActivityModel::fromMap(map).entity, run());
}

TEST(FitnessActivityModelTest, ReaderDefaultsAndLenientNumbers)
{
    const ValueMap stored = FitnessActivityModel{run()}.toMap();
    // Pairs a changed map with the check of the one or two fields it affects. The name goes into
    // the trace when a check fails.
    struct Case {
        const char *name;
        ValueMap map;
        std::function<void(const FitnessActivity &)> check;
    };
    // Durations never fail for being unreadable; they become zero. 90.7 is cut to 90 s, and 1e300
    // fits no 64-bit number. 1e13 does fit, but in microseconds it is 1e19, above the 64-bit limit
    // of about 9.22e18. Distances are stricter about type: the text "12" gives none, while the
    // whole number 12 reads as 12.0.
    const Case cases[] = {
        {"a real duration is cut", with(stored, "durationSeconds", 90.7),
         [](const FitnessActivity &a) { EXPECT_EQ(a.duration, Duration(90s)); }},
        {"a missing duration is zero", without(stored, "durationSeconds"),
         [](const FitnessActivity &a) { EXPECT_EQ(a.duration, Duration(0s)); }},
        {"a duration beyond any whole number is zero", with(stored, "durationSeconds", 1e300),
         [](const FitnessActivity &a) { EXPECT_EQ(a.duration, Duration(0s)); }},
        {"a duration beyond what a duration holds is zero", with(stored, "durationSeconds", 1e13),
         [](const FitnessActivity &a) { EXPECT_EQ(a.duration, Duration(0s)); }},
        {"a numeric text is no distance", with(stored, "distanceMeters", u"12"_s),
         [](const FitnessActivity &a) { EXPECT_FALSE(a.distanceMeters.has_value()); }},
        {"a whole distance reads as a real", with(stored, "distanceMeters", 12),
         [](const FitnessActivity &a) { EXPECT_EQ(a.distanceMeters, 12.0); }},
        {"unknown intensity and source fall back", with(with(stored, "intensity", u"x"_s), "source", 3),
         [](const FitnessActivity &a) {
             // "x" is a text but no known intensity, so it reads as not tracked.
             EXPECT_EQ(a.intensity, FitnessActivityIntensity::notTracked);
             // The source holds the number 3, which is not used as an index into the enumeration.
             EXPECT_EQ(a.source, FitnessRecordSource::manual);
         }},
        {"a missing note is empty", without(stored, "note"),
         [](const FitnessActivity &a) { EXPECT_EQ(a.note, QString()); }},
        {"an unknown type with a label reads as other",
         with(with(stored, "type", u"climbing"_s), "customTypeLabel", u"Climb"_s),
         [](const FitnessActivity &a) { EXPECT_EQ(a.type, FitnessActivityType::other); }},
    };
    // The whole activity is read each time, so a changed field must also leave the rest of the
    // record valid.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.check(FitnessActivityModel::fromMap(c.map).entity);
    }
}

TEST(FitnessActivityModelTest, RecordsThatFailToRead)
{
    const ValueMap stored = FitnessActivityModel{run()}.toMap();
    // What cannot be replaced by a default is refused: identity, title, times and negative
    // amounts. A duration of -5 is a readable number and fails, unlike the unreadable ones above
    // that become zero. The unknown type fails here because there is no label; with one it reads
    // as other. Blanks around a timestamp are not trimmed away.
    const std::pair<const char *, ValueMap> cases[] = {
        {"unknown type without a label", with(stored, "type", u"climbing"_s)},
        {"id not a text", with(stored, "id", 7)},
        {"blank id", with(stored, "id", u" "_s)},
        {"title not a text", with(stored, "title", 3)},
        {"timestamp with blanks around it", with(stored, "startedAt", u" 2024-03-21T06:30:00.000Z "_s)},
        {"no creation time", without(stored, "createdAt")},
        {"negative duration", with(stored, "durationSeconds", -5)},
        {"negative distance", with(stored, "distanceMeters", -1.0)},
    };
    for (const auto &[name, map] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(FitnessActivityModel::fromMap(map), core::Error);
    }
}

// Most values differ from the reader's defaults, for example 120 against 90 seconds of rest and 45
// against 30 minutes of lead, so a field lost on the way shows up in the comparison.
FitnessSettings settings()
{
    return FitnessSettings{.userId = u"u-1"_s,
                           .weightUnit = FitnessWeightUnit::pounds,
                           .defaultRestSeconds = 120,
                           .showRpe = true,
                           .personalStepGoal = 9000,
                           .routineReminderEnabled = true,
                           .routineReminderMinutesBefore = 45,
                           .hideNotificationContent = false,
                           .createdAt = DateTime::local(2024, 1, 1),
                           .updatedAt = DateTime::local(2024, 2, 1)};
}

TEST(FitnessSettingsModelTest, WritesVersionThreeAndReadsBack)
{
    const ValueMap map = FitnessSettingsModel{settings()}.toMap();
    // Changing the stored layout's version number has to be done here too.
    EXPECT_EQ(map.value(Value("schemaVersion")), Value(3));
    EXPECT_EQ(map.keyAt(1), Value(u"userId"_s));
    // userId comes second and updatedAt sixteenth, so a key added or removed between them breaks
    // this check.
    EXPECT_EQ(map.keyAt(15), Value(u"updatedAt"_s));
    EXPECT_EQ(FitnessSettingsModel::fromMap(map).entity, settings());
}

TEST(FitnessSettingsModelTest, DefaultsForMissingValues)
{
    // The user id and the two times are valid. The rest seconds and the step goal are present but
    // unusable, and the remaining settings are missing.
    ValueMap minimal{{"userId", u"u-1"_s},
                     {"createdAt", u"2024-01-01T00:00:00.000Z"_s},
                     {"updatedAt", u"2024-01-01T00:00:00.000Z"_s},
                     {"defaultRestSeconds", u"60"_s},
                     {"personalStepGoal", 1e300}};
    const FitnessSettings read = FitnessSettingsModel::fromMap(minimal).entity;
    // The text "60" is not read as a number, so the default of 90 applies.
    EXPECT_EQ(read.defaultRestSeconds, 90);
    // 1e300 has no whole number, so the goal is unset, not cut to some largest value.
    EXPECT_FALSE(read.personalStepGoal.has_value());
    EXPECT_EQ(read.routineReminderMinutesBefore, 30);
    // With nothing stored, the content of notifications is hidden; showing it has to be chosen.
    EXPECT_TRUE(read.hideNotificationContent);
    // All three flags default to off. A failure here does not say which of them was on.
    EXPECT_FALSE(read.showRpe || read.showRir || read.includeNotesInExport);
    EXPECT_EQ(read.weightUnit, FitnessWeightUnit::kilograms);
}

TEST(FitnessSettingsModelTest, RecordsThatFailToRead)
{
    const ValueMap stored = FitnessSettingsModel{settings()}.toMap();
    // Settings fall back when a value is missing, but not when it is readable and wrong. A goal of
    // 0 is a number out of range and fails. The flag holds 1, which does not pass for true. A day
    // has 24 × 60 = 1440 minutes, so 1441 is the first lead too long.
    const std::pair<const char *, ValueMap> cases[] = {
        {"a step goal of zero", with(stored, "personalStepGoal", 0)},
        {"a flag that is not a boolean", with(stored, "showRpe", 1)},
        {"a user id that is not a text", with(stored, "userId", 5)},
        {"a reminder lead beyond a day", with(stored, "routineReminderMinutesBefore", 1441)},
        {"a bad timestamp", with(stored, "updatedAt", u"yesterday"_s)},
    };
    for (const auto &[name, map] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(FitnessSettingsModel::fromMap(map), core::Error);
    }
}

} // namespace
} // namespace vevuvi
