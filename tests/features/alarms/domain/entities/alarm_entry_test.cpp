/*
 * Pins down how an alarm is read from a stored map, written back, and asked for its next ring. The
 * reading tests feed missing, mistyped and out-of-range values, and expect a default or a
 * corrected value instead of a failure. The round trip fixes the keys, their order and the form of
 * the times. The remaining tests pass the current moment in as an argument, so they depend on no
 * clock, and cover repeat modes, snoozes, completion and the day of one-shot alarms.
 */
#include "features/alarms/domain/entities/alarm_entry.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/shared/value.h"
#include "support/persian_text.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

AlarmEntry read(ValueMap map)
{
    return AlarmEntry::fromMap(map);
}

// A null `target` still puts the key in the map, so the cases for missing targets really store a
// null.
ValueMap missionMap(const char16_t *type, const char16_t *difficulty, Value target)
{
    return ValueMap{{u"type"_s, type}, {u"difficulty"_s, difficulty}, {u"target"_s, std::move(target)}};
}

// Sets no weekdays, month days or date. A weekly alarm from here has no next ring until the test
// adds a day.
AlarmEntry enabledAt(AlarmRepeatMode mode, int hour, int minute)
{
    AlarmEntry a;
    a.id = u"a"_s;
    a.enabled = true;
    a.repeatMode = mode;
    a.hour = hour;
    a.minute = minute;
    return a;
}

// These defaults are also what unreadable values fall back to in the tests below, such as hour 7
// and the personal source.
TEST(AlarmEntryReading, AnIdAloneReadsAsTheDefaults)
{
    const AlarmEntry a = read(ValueMap{{u"id"_s, u"x"_s}});
    EXPECT_EQ(a.id, u"x"_s);
    EXPECT_EQ(a.hour, 7);
    EXPECT_EQ(a.minute, 0);
    EXPECT_PERSIAN_EQ(a.label, u"آلارم"_s);
    EXPECT_FALSE(a.enabled);
    EXPECT_EQ(a.repeatMode, AlarmRepeatMode::once);
    EXPECT_FALSE(a.date);
    EXPECT_FALSE(a.soundUri);
    EXPECT_PERSIAN_EQ(a.soundLabel, u"صدای پیشفرض دستگاه"_s);
    EXPECT_TRUE(a.vibrate);
    EXPECT_TRUE(a.gradualVolume);
    EXPECT_EQ(a.snoozeMinutes, 5);
    EXPECT_EQ(a.maxSnoozes, 2);
    EXPECT_EQ(a.sourceType, AlarmSourceType::personal);
    EXPECT_EQ(a.privacyMode, AlarmPrivacyMode::full);
    EXPECT_EQ(a.gradualVolumeSeconds, 30);
    EXPECT_EQ(a.alarmKind, AlarmKind::wakeUp);
    EXPECT_EQ(a.visualTheme, AlarmVisualTheme::dawn);
    EXPECT_TRUE(a.missions.isEmpty());
    EXPECT_FALSE(a.suspended);
}

TEST(AlarmEntryReading, SetsDropOutOfRangeAndUnreadableElements)
{
    // Weekdays run from 1 to 7, so 0 and 8 go. The text 3 and the number 3.0 can add only one 3 to
    // a set, and `true` must not count as 1.
    const AlarmEntry a = read(ValueMap{
        {u"weekdays"_s, Value(ValueList{0, 8, u"3"_s, 3.0, 6, true})},
        {u"monthlyDays"_s, Value(ValueList{31, 32, u"x"_s})},
    });
    EXPECT_EQ(a.weekdays, (std::set<int>{3, 6}));
    EXPECT_EQ(a.monthlyDays, (std::set<int>{31}));
    // Typed lists read the same way; anything else is no set.
    EXPECT_EQ(read(ValueMap{{u"weekdays"_s, Value::intList({2, 9, 2})}}).weekdays, (std::set<int>{2}));
    // A bare number is not taken as a set of one.
    EXPECT_TRUE(read(ValueMap{{u"weekdays"_s, 3}}).weekdays.empty());
}

TEST(AlarmEntryReading, MissionsKeepTheMapsAmongTheFirstFive)
{
    ValueList seven;
    for (int i = 0; i < 7; ++i)
        seven.append(Value(missionMap(u"math", u"easy", 1)));
    EXPECT_EQ(read(ValueMap{{u"missions"_s, Value(seven)}}).missions.size(), 5);

    // The leading number uses up one of the five places: the first five elements are 1 and four
    // maps, so four missions remain. Filtering before cutting would give five.
    ValueList mixed{1};
    for (int i = 0; i < 5; ++i)
        mixed.append(Value(missionMap(u"memory", u"hard", 8)));
    EXPECT_EQ(read(ValueMap{{u"missions"_s, Value(mixed)}}).missions.size(), 4);
    // One mission map that is not inside a list is not read as a mission.
    EXPECT_TRUE(read(ValueMap{{u"missions"_s, Value(missionMap(u"math", u"easy", 1))}}).missions.isEmpty());
}

// `stored` is the target as found in the map and `expected` the one after reading; a null `stored`
// stands for no target.
struct TargetCase {
    const char16_t *type;
    const char16_t *difficulty;
    Value stored;
    int expected;
};

class MissionTargetTest : public ::testing::TestWithParam<TargetCase> {};

// Stored targets are corrected by type, not refused: memory with 12 comes down to 10, shake with 2
// goes up to 5, and typing with 9 becomes 1. A difficulty that isn't known still leads to a
// default, as shake with loud gives 30.
TEST_P(MissionTargetTest, TargetIsMadeSafeForItsType)
{
    const TargetCase &c = GetParam();
    EXPECT_EQ(AlarmMission::fromMap(missionMap(c.type, c.difficulty, c.stored)).target, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Targets, MissionTargetTest,
                         ::testing::Values(TargetCase{u"math", u"medium", 4, 3}, TargetCase{u"math", u"hard", 5, 5},
                                           TargetCase{u"memory", u"medium", 12, 10},
                                           TargetCase{u"shake", u"easy", 2, 5}, TargetCase{u"typing", u"medium", 9, 1},
                                           // Missing targets take the type's default for the difficulty.
                                           TargetCase{u"memory", u"hard", Value(), 8},
                                           TargetCase{u"steps", u"easy", Value(), 10},
                                           TargetCase{u"shake", u"loud", Value(), 30}));

// `stored` may be of any kind a map can hold, since the rule has to cope with texts, fractions and
// flags.
struct HourCase {
    Value stored;
    int expected;
};

class HourRuleTest : public ::testing::TestWithParam<HourCase> {};

// Finite values are cut to a whole number and then held within 0 to 23: 7.9 gives 7, 25 gives 23
// and the text -3 gives 0. NaN, infinity, 1e300, a flag and null give the default 7, so a huge
// number is treated as unreadable and not clamped to 23.
TEST_P(HourRuleTest, TheNumberRuleTruncatesParsesAndClamps)
{
    EXPECT_EQ(read(ValueMap{{u"hour"_s, GetParam().stored}}).hour, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hours, HourRuleTest,
                         ::testing::Values(HourCase{25, 23}, HourCase{u"-3"_s, 0}, HourCase{7.9, 7},
                                           HourCase{u"7.9"_s, 7}, HourCase{u" 9 "_s, 9}, HourCase{12.5, 12},
                                           HourCase{std::numeric_limits<double>::quiet_NaN(), 7},
                                           HourCase{std::numeric_limits<double>::infinity(), 7}, HourCase{1e300, 7},
                                           HourCase{true, 7}, HourCase{Value(), 7}));

TEST(AlarmEntryReading, TextsAndFlagsFollowTheirRules)
{
    // The word null, once trimmed, counts as no source id, and a blank sound address as no sound.
    // The numbers 1 and 0 are not flags, so `enabled` and `vibrate` keep their defaults, false and
    // true. An unknown source type falls back to personal.
    const AlarmEntry a = read(ValueMap{{u"sourceId"_s, u"  null "_s},
                                       {u"ownerUserId"_s, u" u1 "_s},
                                       {u"soundUri"_s, u"  "_s},
                                       {u"enabled"_s, 1},
                                       {u"vibrate"_s, 0},
                                       {u"privacyMode"_s, u"private"_s},
                                       {u"sourceType"_s, u"radio"_s}});
    EXPECT_FALSE(a.sourceId);
    EXPECT_EQ(a.ownerUserId, u"u1"_s);
    EXPECT_FALSE(a.soundUri);
    EXPECT_FALSE(a.enabled);
    EXPECT_TRUE(a.vibrate);
    EXPECT_EQ(a.privacyMode, AlarmPrivacyMode::private_);
    EXPECT_EQ(a.sourceType, AlarmSourceType::personal);
    // Unlike the owner id, a sound address that isn't blank keeps its outer spaces.
    EXPECT_EQ(read(ValueMap{{u"soundUri"_s, u" content://x "_s}}).soundUri, u" content://x "_s);
}

TEST(AlarmEntryMap, RoundTripsEveryFieldWithTheStampsInUtc)
{
    // Most values set here differ from the defaults, so a field lost on the way would show up as
    // its default.
    AlarmEntry a = enabledAt(AlarmRepeatMode::weekly, 6, 45);
    a.label = u"دویدن"_s;
    a.date = DateTime::local(2024, 5, 2);
    // Given out of order on purpose: the list is written in ascending order, 1, 3, 6.
    a.weekdays = {6, 1, 3};
    a.monthlyDays = {31, 2};
    a.soundUri = u"content://bell"_s;
    a.soundLabel = u"زنگ"_s;
    a.vibrate = false;
    a.snoozeMinutes = 9;
    a.maxSnoozes = 0;
    a.sourceType = AlarmSourceType::habit;
    a.sourceId = u"h1"_s;
    a.ownerUserId = u"u1"_s;
    a.privacyMode = AlarmPrivacyMode::discreet;
    a.offsetMinutes = 15;
    a.suspended = true;
    a.notBefore = DateTime::utc(2024, 5, 1, 3, 0);
    a.missions = {AlarmMission{AlarmMissionType::typing, AlarmMissionDifficulty::hard, 1, u"بیدارم"_s},
                  AlarmMission{AlarmMissionType::shake, AlarmMissionDifficulty::easy, 15, std::nullopt}};
    a.hardWake = true;
    a.wakeVerification = true;
    a.wakeVerificationMinutes = 12;
    a.volumeButtonBehavior = AlarmVolumeButtonBehavior::ignore;
    a.vibrationPattern = AlarmVibrationPattern::strong;
    a.gradualVolumeSeconds = 45;
    a.alarmKind = AlarmKind::focus;
    a.visualTheme = AlarmVisualTheme::night;
    a.snoozedUntil = DateTime::local(2024, 5, 1, 7, 5);
    // A local time on purpose, to show that the completion stamp is turned into UTC when written.
    a.oneShotCompletedAt = DateTime::local(2024, 5, 1, 7, 10);
    a.oneShotRearmedAt = DateTime::utc(2024, 5, 1, 9, 0);

    const ValueMap map = a.toMap();
    // The count and the first and last keys pin the layout; a new field has to change the numbers
    // here and in the check of the defaults.
    ASSERT_EQ(map.size(), 34);
    EXPECT_EQ(map.keyAt(0), Value(u"id"_s));
    EXPECT_EQ(map.keyAt(33), Value(u"oneShotRearmedAt"_s));
    EXPECT_EQ(map.value(u"date"_s), Value(u"2024-05-02T00:00:00.000"_s));
    EXPECT_EQ(map.value(u"weekdays"_s), Value(ValueList{1, 3, 6}));
    // The completion stamp ends in Z, the snooze time keeps its local form and the date carries no
    // zone.
    EXPECT_TRUE(map.value(u"oneShotCompletedAt"_s).toString().endsWith(u'Z'));
    EXPECT_FALSE(map.value(u"snoozedUntil"_s).toString().endsWith(u'Z'));

    const AlarmEntry b = AlarmEntry::fromMap(map);
    // Compares the order of the keys too, which plain equality might not show.
    EXPECT_TRUE(b.toMap().equalsInOrder(map));
    EXPECT_EQ(b.date, a.date);
    EXPECT_EQ(b.missions, a.missions);
    EXPECT_EQ(b.notBefore, a.notBefore);
    EXPECT_EQ(b.snoozedUntil, a.snoozedUntil);
    ASSERT_TRUE(b.oneShotCompletedAt);
    EXPECT_TRUE(b.oneShotCompletedAt->isUtc());
    // Compared as moments, because the original is local and the one read back is UTC.
    EXPECT_TRUE(b.oneShotCompletedAt->isAtSameMomentAs(*a.oneShotCompletedAt));

    // Absent values are written as null.
    const ValueMap defaults = AlarmEntry{}.toMap();
    EXPECT_EQ(defaults.size(), 34);
    EXPECT_TRUE(defaults.value(u"date"_s).isNull());
    // A null value alone could also mean a missing key, so the key itself is checked.
    EXPECT_TRUE(defaults.contains(u"soundUri"_s));
}

// The bound is exclusive: at 07:59 the alarm rings at 08:00 the same day, but at 08:00 exactly it
// moves a whole week on, to 15 May. Without that, an alarm asked at the moment it rings would give
// the same moment again.
TEST(AlarmEntryNext, WeeklyNeedsAMomentStrictlyAfterTheReference)
{
    const DateTime today = DateTime::local(2024, 5, 8); // a Wednesday
    AlarmEntry a = enabledAt(AlarmRepeatMode::weekly, 8, 0);
    a.weekdays = {today.weekday()};
    EXPECT_EQ(a.nextOccurrence(DateTime::local(2024, 5, 8, 7, 59)), DateTime::local(2024, 5, 8, 8, 0));
    EXPECT_EQ(a.nextOccurrence(DateTime::local(2024, 5, 8, 8, 0)), DateTime::local(2024, 5, 15, 8, 0));
    // Without weekdays a weekly alarm has nothing to search for and answers with no ring, even
    // though it is enabled.
    a.weekdays.clear();
    EXPECT_FALSE(a.nextOccurrence(today));
}

// A day beyond the end of the Jalali month falls on its last day instead of skipping the month.
// Day 31 therefore gives 30 in Mehr, and 29 or 30 in Esfand depending on the leap year.
TEST(AlarmEntryNext, MonthlyLastDaysFollowTheJalaliMonthLength)
{
    AlarmEntry a = enabledAt(AlarmRepeatMode::monthly, 9, 30);
    a.monthlyDays = {31};
    // Takes both days in the Jalali calendar and converts them, since the alarm itself answers in
    // Gregorian time; the expected moment is 09:30 on that day.
    const auto expectDay = [&](PersianDate from, PersianDate expected) {
        const DateTime reference = PersianDateConverter::toGregorian(from);
        const DateTime day = PersianDateConverter::toGregorian(expected);
        EXPECT_EQ(a.nextOccurrence(reference), DateTime::local(day.year(), day.month(), day.day(), 9, 30))
            << expected.toString().toStdString();
    };
    expectDay(PersianDate(1403, 7, 10), PersianDate(1403, 7, 30));   // Mehr has 30 days
    expectDay(PersianDate(1402, 12, 10), PersianDate(1402, 12, 29)); // a common Esfand
    expectDay(PersianDate(1403, 12, 10), PersianDate(1403, 12, 30)); // a leap Esfand
    // Two days clamped onto the same last day ring on it.
    a.monthlyDays = {30, 31};
    // Days 30 and 31 both become 29 here. The search starts on that very day and must still find
    // its 09:30.
    expectDay(PersianDate(1402, 12, 29), PersianDate(1402, 12, 29));
}

TEST(AlarmEntryNext, SnoozesWinAndSwitchesStopEverything)
{
    const DateTime now = DateTime::local(2024, 5, 8, 6, 0);
    AlarmEntry a = enabledAt(AlarmRepeatMode::daily, 7, 0);
    a.notBefore = DateTime::local(2024, 5, 20, 0, 0);
    a.snoozedUntil = DateTime::local(2024, 5, 8, 6, 10);
    // The snooze ends at 06:10, still ahead of 06:00, so it is returned although `notBefore` lies
    // twelve days later.
    EXPECT_EQ(a.nextOccurrence(now), a.snoozedUntil);
    a.snoozedUntil = DateTime::local(2024, 5, 8, 5, 50);
    // A snooze that ended at 05:50 no longer counts. The normal search applies again and finds the
    // first 07:00 after 20 May begins.
    EXPECT_EQ(a.nextOccurrence(now), DateTime::local(2024, 5, 20, 7, 0));

    // The live snooze is put back so that the checks below show both switches beating even the
    // strongest candidate.
    a.snoozedUntil = DateTime::local(2024, 5, 8, 6, 10);
    AlarmEntry suspended = a;
    suspended.suspended = true;
    EXPECT_FALSE(suspended.nextOccurrence(now));
    AlarmEntry off = a;
    off.enabled = false;
    EXPECT_FALSE(off.nextOccurrence(now));
}

TEST(AlarmEntryNext, OneShotCompletionAndRearming)
{
    const DateTime now = DateTime::local(2024, 5, 8, 9, 0);
    AlarmEntry a = enabledAt(AlarmRepeatMode::once, 6, 0);
    // Undated and passed today: tomorrow.
    EXPECT_EQ(a.nextOccurrence(now), DateTime::local(2024, 5, 9, 6, 0));
    // Completion counts only if it is later than the last rearming: completed at 02:00 after
    // rearming at 01:00 is done, and rearming at 03:00 makes the alarm ring again.
    a.oneShotRearmedAt = DateTime::utc(2024, 5, 7, 1, 0);
    a.oneShotCompletedAt = DateTime::utc(2024, 5, 7, 2, 0);
    EXPECT_TRUE(a.oneShotWasCompleted());
    EXPECT_FALSE(a.nextOccurrence(now));
    a.oneShotRearmedAt = DateTime::utc(2024, 5, 7, 3, 0);
    EXPECT_EQ(a.nextOccurrence(now), DateTime::local(2024, 5, 9, 6, 0));
    // A dated one whose moment has passed has none.
    a.date = DateTime::local(2024, 5, 8);
    // The date fixes the ring at 06:00 on 8 May, which is past at 09:00. Unlike the undated alarm
    // it does not move on to tomorrow, even though it is rearmed.
    EXPECT_FALSE(a.nextOccurrence(now));
}

// Both references lie on the day before a change. Adding 24 hours to the previous ring would give
// 08:00 in spring and 06:00 in autumn under those rules, so the next ring has to be built from the
// calendar day and the hour.
TEST(AlarmEntryNext, DailyKeepsItsLocalTimeAcrossAClockChange)
{
    const AlarmEntry a = enabledAt(AlarmRepeatMode::daily, 7, 0);
    // Europe's spring and autumn changes: the alarm stays at 07:00 on the wall clock.
    for (const DateTime reference : {DateTime::local(2024, 3, 30, 8, 0), DateTime::local(2024, 10, 26, 8, 0)}) {
        const std::optional<DateTime> next = a.nextOccurrence(reference);
        ASSERT_TRUE(next);
        // Adding one is enough because neither reference is the last day of its month.
        EXPECT_EQ(next->day(), reference.day() + 1);
        EXPECT_EQ(next->hour(), 7);
        EXPECT_EQ(next->minute(), 0);
    }
}

// Nearly three million days lie between the reference and `notBefore`, so a search that walked day
// by day from the reference would be very slow or give up. On 1 June the 07:00 ring comes before
// the 08:00 bound, which makes 2 June the first match.
TEST(AlarmEntryNext, AFarNotBeforeIsReachedAtOnce)
{
    AlarmEntry a = enabledAt(AlarmRepeatMode::daily, 7, 0);
    a.notBefore = DateTime::local(9999, 6, 1, 8, 0);
    EXPECT_EQ(a.nextOccurrence(DateTime::local(2024, 5, 8)), DateTime::local(9999, 6, 2, 7, 0));
    a.repeatMode = AlarmRepeatMode::monthly;
    a.monthlyDays = {1};
    // With the same far bound, the monthly alarm and the undated one-shot answer with no ring.
    EXPECT_FALSE(a.nextOccurrence(DateTime::local(2024, 5, 8)));
    a.repeatMode = AlarmRepeatMode::once;
    EXPECT_FALSE(a.nextOccurrence(DateTime::local(2024, 5, 8)));
}

TEST(AlarmEntryDates, FixingAndRollingOneShotDays)
{
    const DateTime now = DateTime::local(2024, 5, 8, 9, 0);
    AlarmEntry a = enabledAt(AlarmRepeatMode::once, 6, 0);
    // At 09:00 the 06:00 ring has passed, so the day is fixed as 9 May. The result is read from
    // the returned alarm.
    EXPECT_EQ(a.withFixedOneShotDate(now).date, DateTime::local(2024, 5, 9));
    a.enabled = false;
    // A disabled alarm stays undated, so its day is not settled while it is off.
    EXPECT_FALSE(a.withFixedOneShotDate(now).date);

    a.date = DateTime::local(2024, 5, 8);
    // A ring dated today that has passed moves to tomorrow, and this works while the alarm is
    // still disabled from the step above.
    EXPECT_EQ(a.rollOneShotForwardIfNeeded(now).date, DateTime::local(2024, 5, 9));
    a.hour = 10;
    // At 10:00 the ring is still ahead of 09:00, so the day stays.
    EXPECT_EQ(a.rollOneShotForwardIfNeeded(now).date, DateTime::local(2024, 5, 8));
    a.hour = 6;
    a.date = DateTime::local(2024, 5, 7);
    // Only today's date is rolled: yesterday's is left alone, although its ring has passed as
    // well.
    EXPECT_EQ(a.rollOneShotForwardIfNeeded(now).date, DateTime::local(2024, 5, 7));
    a.date = DateTime::local(2024, 5, 8);
    a.suspended = true;
    // The same date and hour that rolled before stay put once the alarm is suspended.
    EXPECT_EQ(a.rollOneShotForwardIfNeeded(now).date, DateTime::local(2024, 5, 8));
}

} // namespace
} // namespace vevuvi
