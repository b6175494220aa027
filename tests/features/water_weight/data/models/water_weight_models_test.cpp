/*
 * Pins down how stored maps turn into water and weight records and settings, and back. Reading is
 * lenient where a default makes sense, such as an amount, a source or an hour, and throws where a
 * record would lose its identity, its time or the type of a switch. The tests start from a
 * complete map and change one key at a time through small helpers, so a failing case points at a
 * single rule. The writing tests fix the number of keys and read the map back, because absent
 * values are still stored as null.
 */
#include "features/water_weight/data/models/water_weight_models.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A complete, readable intake; the cases below each change one key of it.
ValueMap intakeMap()
{
    return ValueMap({{u"id"_s, u"w1"_s},
                     {u"amountMl"_s, 250.0},
                     {u"consumedAt"_s, u"2025-06-15T06:30:00.000Z"_s},
                     {u"source"_s, u"manual"_s}});
}

// The weight counterpart. Its note is present but null, which is how an entry without a note is
// stored.
ValueMap entryMap()
{
    return ValueMap({{u"id"_s, u"e1"_s},
                     {u"weightKg"_s, 72.5},
                     {u"recordedAt"_s, u"2025-06-15T06:30:00.000Z"_s},
                     {u"source"_s, u"manual"_s},
                     {u"note"_s, Value()}});
}

// Takes the map by value, so the caller's map stays as it was. An existing key gets the new value.
ValueMap with(ValueMap map, const QString &key, Value value)
{
    map.insert(key, std::move(value));
    return map;
}

// Removes the key altogether, which is a different case from a key that holds null.
ValueMap without(ValueMap map, const QString &key)
{
    map.remove(Value(key));
    return map;
}

// An intake needs a text id and a readable time. A missing or mistyped amount becomes 0, and a
// source that is not known becomes manual.
TEST(WaterIntakeModelTest, ReadsLenientlyOrRefuses)
{
    struct Case {
        const char *name;
        ValueMap map;
        // When false, reading must throw, and the amount and source of the case are not looked at.
        bool readable;
        double amount;
        HealthRecordSource source;
    };
    // Text is not converted to a number: the amount "300" reads as 0, while the whole number 300
    // is accepted like a fraction.
    const Case cases[] = {
        {"complete", intakeMap(), true, 250, HealthRecordSource::manual},
        {"no amount", without(intakeMap(), u"amountMl"_s), true, 0, HealthRecordSource::manual},
        {"whole amount", with(intakeMap(), u"amountMl"_s, 300), true, 300, HealthRecordSource::manual},
        {"amount as text", with(intakeMap(), u"amountMl"_s, u"300"_s), true, 0, HealthRecordSource::manual},
        {"healthKit", with(intakeMap(), u"source"_s, u"healthKit"_s), true, 250, HealthRecordSource::healthKit},
        {"unknown source", with(intakeMap(), u"source"_s, u"fitbit"_s), true, 250, HealthRecordSource::manual},
        {"no id", without(intakeMap(), u"id"_s), false, 0, {}},
        {"numeric id", with(intakeMap(), u"id"_s, 7), false, 0, {}},
        {"no time", without(intakeMap(), u"consumedAt"_s), false, 0, {}},
        {"bad time", with(intakeMap(), u"consumedAt"_s, u"yesterday"_s), false, 0, {}},
    };
    for (const Case &c : cases) {
        if (!c.readable) {
            EXPECT_ANY_THROW(WaterIntakeModel::fromMap(c.map)) << c.name;
            continue;
        }
        const WaterIntake intake = WaterIntakeModel::fromMap(c.map);
        EXPECT_EQ(intake.amountMl, c.amount) << c.name;
        EXPECT_EQ(intake.source, c.source) << c.name;
    }
}

TEST(WaterIntakeModelTest, UtcTimeReadsAsLocalAndWritesBackTheSameText)
{
    // The milliseconds are there to show that the time is not cut to whole seconds on the way
    // through.
    const ValueMap map = with(intakeMap(), u"consumedAt"_s, u"2025-06-15T06:30:00.123Z"_s);
    const WaterIntake intake = WaterIntakeModel::fromMap(map);
    // The record holds local time, so the moment is compared and not the clock fields, which
    // depend on the machine's time zone.
    EXPECT_FALSE(intake.consumedAt.isUtc());
    EXPECT_TRUE(intake.consumedAt.isAtSameMomentAs(DateTime::utc(2025, 6, 15, 6, 30, 0, 123)));
    const ValueMap written = WaterIntakeModel::toMap(intake);
    EXPECT_EQ(written.size(), 4);
    // Writing goes back to UTC with three decimals and a Z, so saving an untouched record does not
    // alter its text.
    EXPECT_EQ(written.find(Value(u"consumedAt"_s))->toString(), u"2025-06-15T06:30:00.123Z"_s);
    EXPECT_EQ(written.find(Value(u"source"_s))->toString(), u"manual"_s);
}

TEST(HydrationSettingsModelTest, ReadsLenientlyAndRefusesANonBooleanSwitch)
{
    struct Case {
        const char *name;
        ValueMap map;
        double goal;
        QList<double> amounts;
        bool reminders;
        int startHour;
    };
    // Used when the stored list is missing or empty.
    const QList<double> defaults{250, 500, 1000};
    // Unusable values fall back one by one. In the mixed list "x" is skipped while 300 and 450.5
    // stay. An hour of 7.9 is cut to 7, but infinity and 1e12, too large for an int, give the
    // default 8. A null switch counts as off.
    const Case cases[] = {
        {"empty map", ValueMap(), 2500, defaults, false, 8},
        {"empty amounts", ValueMap({{u"quickAddAmountsMl"_s, ValueList()}}), 2500, defaults, false, 8},
        {"mixed amounts",
         ValueMap({{u"quickAddAmountsMl"_s, ValueList{Value(300), Value(u"x"_s), Value(450.5)}}}),
         2500,
         {300, 450.5},
         false,
         8},
        {"goal as text", ValueMap({{u"dailyGoalMl"_s, u"3000"_s}}), 2500, defaults, false, 8},
        {"hour cut toward zero", ValueMap({{u"reminderStartHour"_s, 7.9}}), 2500, defaults, false, 7},
        {"hour not finite", ValueMap({{u"reminderStartHour"_s, std::numeric_limits<double>::infinity()}}), 2500,
         defaults, false, 8},
        {"hour beyond a whole number", ValueMap({{u"reminderStartHour"_s, 1e12}}), 2500, defaults, false, 8},
        {"null switch", ValueMap({{u"remindersEnabled"_s, Value()}, {u"dailyGoalMl"_s, 3000}}), 3000, defaults, false,
         8},
        {"switch on", ValueMap({{u"remindersEnabled"_s, true}}), 2500, defaults, true, 8},
    };
    for (const Case &c : cases) {
        const HydrationSettings s = HydrationSettingsModel::fromMap(c.map);
        EXPECT_EQ(s.dailyGoalMl, c.goal) << c.name;
        EXPECT_EQ(s.quickAddAmountsMl, c.amounts) << c.name;
        EXPECT_EQ(s.remindersEnabled, c.reminders) << c.name;
        EXPECT_EQ(s.reminderStartHour, c.startHour) << c.name;
    }
    // The switch is the strict field: null means off, but text is refused with a TypeError instead
    // of being read as a yes or no.
    EXPECT_THROW(HydrationSettingsModel::fromMap(ValueMap({{u"remindersEnabled"_s, u"yes"_s}})), TypeError);
}

TEST(HydrationSettingsModelTest, WritesSixKeysThatReadBack)
{
    // Three fields differ from their defaults, so a key that is dropped or mixed up in writing
    // shows when the map is read back.
    const HydrationSettings s = HydrationSettings{}.copyWith(
        {.dailyGoalMl = 3200, .quickAddAmountsMl = QList<double>{150, 330}, .reminderEndHour = 21});
    const ValueMap map = HydrationSettingsModel::toMap(s);
    EXPECT_EQ(map.size(), 6);
    const HydrationSettings back = HydrationSettingsModel::fromMap(map);
    EXPECT_EQ(back.dailyGoalMl, 3200);
    EXPECT_EQ(back.quickAddAmountsMl, (QList<double>{150, 330}));
    EXPECT_EQ(back.reminderEndHour, 21);
    // This field was not changed above; 120 is its default and has to survive the round trip too.
    EXPECT_EQ(back.minimumReminderGapMinutes, 120);
}

// The id and the time are required as for an intake, and a missing weight reads as 0. The note may
// be absent, null or text; a number there makes the whole entry unreadable.
TEST(WeightEntryModelTest, ReadsLenientlyOrRefuses)
{
    struct Case {
        const char *name;
        ValueMap map;
        bool readable;
        double weight;
        std::optional<QString> note;
    };
    const Case cases[] = {
        {"complete", entryMap(), true, 72.5, {}},
        {"no weight", without(entryMap(), u"weightKg"_s), true, 0, {}},
        {"with note", with(entryMap(), u"note"_s, u"after run"_s), true, 72.5, u"after run"_s},
        {"no note key", without(entryMap(), u"note"_s), true, 72.5, {}},
        {"note a number", with(entryMap(), u"note"_s, 3), false, 0, {}},
        {"no id", without(entryMap(), u"id"_s), false, 0, {}},
        {"no time", without(entryMap(), u"recordedAt"_s), false, 0, {}},
    };
    for (const Case &c : cases) {
        if (!c.readable) {
            EXPECT_ANY_THROW(WeightEntryModel::fromMap(c.map)) << c.name;
            continue;
        }
        const WeightEntry e = WeightEntryModel::fromMap(c.map);
        EXPECT_EQ(e.weightKg, c.weight) << c.name;
        EXPECT_EQ(e.note, c.note) << c.name;
    }
    // Tested apart from the table, whose cases do not compare the source.
    EXPECT_EQ(WeightEntryModel::fromMap(with(entryMap(), u"source"_s, u"x"_s)).source, HealthRecordSource::manual);
}

// The note key is written even without a note, so the map has five keys in either case.
TEST(WeightEntryModelTest, WritesEveryKeyWithANullNote)
{
    const WeightEntry e = WeightEntryModel::fromMap(entryMap());
    const ValueMap map = WeightEntryModel::toMap(e);
    EXPECT_EQ(map.size(), 5);
    EXPECT_TRUE(map.find(Value(u"note"_s))->isNull());
    EXPECT_EQ(map.find(Value(u"recordedAt"_s))->toString(), u"2025-06-15T06:30:00.000Z"_s);
}

TEST(WeightSettingsModelTest, ReadsLenientlyAndRoundTrips)
{
    // A map with the unit alone: the other fields take their defaults, such as a reminder every 7
    // days and no height.
    const WeightSettings pound = WeightSettingsModel::fromMap(ValueMap({{u"unit"_s, u"pound"_s}}));
    EXPECT_EQ(pound.unit, WeightUnit::pound);
    EXPECT_EQ(pound.goalMode, WeightGoalMode::none);
    EXPECT_EQ(pound.reminderEveryDays, 7);
    EXPECT_FALSE(pound.heightCm);
    // The unit is valid here, so the exception can come from the switch alone.
    EXPECT_THROW(WeightSettingsModel::fromMap(ValueMap({{u"unit"_s, u"pound"_s}, {u"remindersEnabled"_s, u"yes"_s}})),
                 TypeError);

    // Sets each field except the unit, which stays at its default.
    const WeightSettings s = WeightSettings{}.copyWith({.goalMode = WeightGoalMode::lose,
                                                        .targetMinKg = 60,
                                                        .targetMaxKg = 65.5,
                                                        .heightCm = 180,
                                                        .remindersEnabled = true,
                                                        .reminderEveryDays = 3});
    const ValueMap map = WeightSettingsModel::toMap(s);
    EXPECT_EQ(map.size(), 7);
    const WeightSettings back = WeightSettingsModel::fromMap(map);
    EXPECT_EQ(back.goalMode, WeightGoalMode::lose);
    EXPECT_EQ(back.targetMaxKg, 65.5);
    EXPECT_EQ(back.heightCm, 180);
    EXPECT_TRUE(back.remindersEnabled);
    EXPECT_EQ(back.reminderEveryDays, 3);
    // Unset optional numbers are stored as null under their key and not left out, which keeps the
    // key count at seven.
    EXPECT_TRUE(WeightSettingsModel::toMap(WeightSettings{}).find(Value(u"targetMinKg"_s))->isNull());
}

} // namespace
} // namespace vevuvi
