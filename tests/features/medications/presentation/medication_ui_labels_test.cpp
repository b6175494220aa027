// The Persian labels of schedules, doses, strengths and clock times.
#include "features/medications/presentation/medication_ui_labels.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the Persian texts that MedicationUiLabels makes for schedules, for amounts with units and
// for clock times by comparing whole strings. This builder fixes the ids and the start date, so
// schedule cases differ only in type, times and weekdays. Amounts run through two label methods
// that treat the unit differently, which is why each amount row carries two expected texts.
MedicationSchedule scheduleOf(MedicationScheduleType type, QList<MedicationTime> times, QList<int> weekdays = {})
{
    return MedicationSchedule({.id = u"s1"_s,
                               .medicationId = u"m1"_s,
                               .type = type,
                               .startDate = DateTime::local(2025, 6, 1),
                               .times = std::move(times),
                               .weekdays = std::move(weekdays)});
}

struct ScheduleCase {
    const char *name;
    MedicationSchedule schedule;
    QString expected;
};

class MedicationScheduleLabelTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(MedicationScheduleLabelTest, ReadsInPersian)
{
    EXPECT_EQ(MedicationUiLabels::schedule(GetParam().schedule), GetParam().expected);
}

// Weekdays are numbered from Monday as 1 to Sunday as 7, but the label begins the week on
// Saturday, so {1, 6} reads Saturday, then Monday. The shuffled full week shows that the label
// sorts the days. Without times the dot between the parts disappears too.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedicationScheduleLabelTest,
    ::testing::Values(
        ScheduleCase{"DailyTwoTimes", scheduleOf(MedicationScheduleType::daily, {{8, 0}, {20, 30}}),
                     u"هر روز · ۰۸:۰۰، ۲۰:۳۰"_s},
        ScheduleCase{"DailyWithoutTimes", scheduleOf(MedicationScheduleType::daily, {}), u"هر روز"_s},
        ScheduleCase{"MondayAndSaturdayReadSaturdayFirst",
                     scheduleOf(MedicationScheduleType::selectedWeekdays, {{9, 0}}, {1, 6}), u"شنبه، دوشنبه · ۰۹:۰۰"_s},
        ScheduleCase{
            "WholeWeekInPersianOrder",
            scheduleOf(MedicationScheduleType::selectedWeekdays, {{7, 5}}, {5, 4, 3, 2, 1, 7, 6}),
            u"شنبه، یکشنبه، دوشنبه، سه‌شنبه، چهارشنبه، پنج‌شنبه، جمعه · ۰۷:۰۵"_s},
        ScheduleCase{"AsNeededIgnoresTimes", scheduleOf(MedicationScheduleType::asNeeded, {{8, 0}}),
                     u"در صورت نیاز"_s}),
    [](const auto &info) { return std::string(info.param.name); });

struct AmountCase {
    const char *name;
    std::optional<double> value;
    std::optional<QString> unit;
    QString dose;
    QString strength;
};

class MedicationAmountLabelTest : public ::testing::TestWithParam<AmountCase> {};

// `dose` keeps the unit as given; `strength` trims it and is empty without a value or unit.
TEST_P(MedicationAmountLabelTest, WritesNumberAndUnit)
{
    const AmountCase &c = GetParam();
    // The dose label takes a plain number, so the row without a value tests strength alone and its
    // expected dose goes unused.
    if (c.value) {
        EXPECT_EQ(MedicationUiLabels::dose(*c.value, c.unit.value_or(QString())), c.dose);
    }
    EXPECT_EQ(MedicationUiLabels::strength(c.value, c.unit), c.strength);
}

// With " mg " the dose shows two spaces after the number, one that joins and one from the unit,
// while the strength shows one. A missing unit is passed to the dose label as an empty text, which
// leaves the joining space at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedicationAmountLabelTest,
    ::testing::Values(AmountCase{"WholeNumberHasNoFraction", 1.0, u"قرص"_s, u"۱ قرص"_s, u"۱ قرص"_s},
                      AmountCase{"HalfWithPersianSeparator", 0.5, u"قرص"_s, u"۰٫۵ قرص"_s, u"۰٫۵ قرص"_s},
                      AmountCase{"RoundsToOneDecimal", 0.33, u"ml"_s, u"۰٫۳ ml"_s, u"۰٫۳ ml"_s},
                      AmountCase{"UnitWithSpaces", 500.0, u" mg "_s, u"۵۰۰  mg "_s, u"۵۰۰ mg"_s},
                      AmountCase{"BlankUnitHasNoStrength", 500.0, u"   "_s, u"۵۰۰    "_s, QString()},
                      AmountCase{"MissingUnitHasNoStrength", 2.0, std::nullopt, u"۲ "_s, QString()},
                      AmountCase{"MissingValueHasNoStrength", std::nullopt, u"mg"_s, QString(), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MedicationTimeLabelTest, WritesTwoDigitPersianClockOfLocalTime)
{
    EXPECT_EQ(MedicationUiLabels::timeOfDay(DateTime::local(2025, 6, 15, 7, 5)), u"۰۷:۰۵"_s);
    // The instant is handed over in UTC, so the label has to convert it back to local time.
    // Without that, a machine in another zone would show a different hour.
    EXPECT_EQ(MedicationUiLabels::timeOfDay(DateTime::local(2025, 6, 15, 23, 59).toUtc()), u"۲۳:۵۹"_s);
}

} // namespace
} // namespace vevuvi
