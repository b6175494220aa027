// The medication editor's inputs: number reading, the checks of each step, and the draft a save
// hands on, which keeps every stored value the user did not touch.
#include "features/medications/domain/medication_factories.h"
#include "features/medications/presentation/medication_editor_values.h"

#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace editor = medication_editor;

// Follows the medication editor's values from opening to saving: a stored plan, or none, becomes
// editor values, edits change them, a step check names the first problem, and a draft comes out
// for the plan factory. Amount and strength are held as text in between, so number reading and
// writing sit at both ends of that path. The table suites apply one change or one plan per case to
// fresh values, while the plain tests follow several edits on one object. No repository is
// involved, and the current time is always passed in as a fixed value.
struct ParseCase {
    const char *name;
    QString text;
    // Empty means the text is refused as a number. Zero is a valid reading here; it is the step
    // check that later refuses a zero amount.
    std::optional<double> expected;
};

class MedicationEditorParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MedicationEditorParseTest, ReadsDecimalInAnyDigits)
{
    EXPECT_EQ(editor::parseNumber(GetParam().text), GetParam().expected);
}

// The Persian thousands separator is dropped, so ۱٬۰۰۰ reads 1000, while a Latin comma counts as
// the decimal mark, so 2,5 reads 2.5. A sign or an exponent is refused, although a general number
// reader would accept both -1 and 1e3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedicationEditorParseTest,
    ::testing::Values(ParseCase{"PersianWithArabicSeparator", u"۲٫۵"_s, 2.5},
                      ParseCase{"LatinWithComma", u"2,5"_s, 2.5}, ParseCase{"ArabicIndic", u"٢٫٥"_s, 2.5},
                      ParseCase{"LatinPointTrimmed", u" 0.75 "_s, 0.75},
                      ParseCase{"ThousandsSeparatorDropped", u"۱٬۰۰۰"_s, 1000.0}, ParseCase{"Zero", u"0"_s, 0.0},
                      ParseCase{"Empty", u"  "_s, std::nullopt}, ParseCase{"Letters", u"دو"_s, std::nullopt},
                      ParseCase{"TwoPoints", u"1.2.3"_s, std::nullopt}, ParseCase{"PointAlone", u"."_s, std::nullopt},
                      ParseCase{"Negative", u"-1"_s, std::nullopt}, ParseCase{"Exponent", u"1e3"_s, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Filtering only removes characters that cannot belong to a number and does not judge what is
// left. The second text keeps both of its decimal marks and becomes ٢,٥2.5, so parsing is still
// needed as a check of its own.
TEST(MedicationEditorFilterTest, KeepsEveryCharacterOfANumber)
{
    EXPECT_EQ(editor::filterNumberText(u"۱٬۲۵۰٫۵ mg"_s), u"۱٬۲۵۰٫۵"_s);
    EXPECT_EQ(editor::filterNumberText(u"٢,٥ / 2.5"_s), u"٢,٥2.5"_s);
    // 0.25 is written with one decimal as 0.3, so a stored number does not always survive the way
    // through its text. A draft therefore cannot rebuild an untouched value from what the field
    // shows.
    EXPECT_EQ(editor::parseNumber(editor::numberText(0.25)), 0.3);
}

// Values for a medication that is not stored yet: with no plan, the moment passed in becomes the
// start date. Once the name is set these defaults pass every step check, so a case can break one
// thing and know that the error comes from it.
MedicationEditorValues added()
{
    MedicationEditorValues v = editor::initialValues(std::nullopt, std::nullopt, DateTime::local(2025, 6, 15, 10, 0));
    v.name = u"ویتامین D"_s;
    return v;
}

struct StepCase {
    const char *name;
    // Runs on a fresh copy of the defaults, so no case sees the change of another.
    std::function<void(MedicationEditorValues &)> change;
    // Counted from zero. A check at one step also covers the steps before it, so step 3 is used to
    // check the whole form.
    int step;
    std::optional<QString> expected;
};

class MedicationEditorStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MedicationEditorStepTest, TellsTheFirstProblem)
{
    MedicationEditorValues v = added();
    GetParam().change(v);
    EXPECT_EQ(editor::stepError(v, GetParam().step), GetParam().expected);
}

// Name is tested at step 0, amount, unit and strength at 1, weekdays, times and reminder mode at
// 2, and dates at 3. The end date is compared by calendar day: the defaults start on 15 June at
// 10:00, and an end of 15 June at 00:00 passes although it is the earlier instant, while 14 June
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedicationEditorStepTest,
    ::testing::Values(StepCase{"DefaultsPassEveryStep", [](auto &) {}, 3, std::nullopt},
                      StepCase{"BlankName", [](auto &v) { v.name = u"  "_s; }, 0, editor::nameMissing},
                      StepCase{"LaterStepChecksEarlierFirst",
                               [](auto &v) {
                                   // Two faults at once: the name belongs to step 0 and the amount
                                   // to step 1, so the name is reported even though step 3 is
                                   // asked for.
                                   v.name.clear();
                                   v.amount.clear();
                               },
                               3, editor::nameMissing},
                      StepCase{"AmountNotCheckedOnStepZero", [](auto &v) { v.amount = u"0"_s; }, 0, std::nullopt},
                      StepCase{"ZeroAmount", [](auto &v) { v.amount = u"۰"_s; }, 1, editor::amountInvalid},
                      StepCase{"EmptyAmount", [](auto &v) { v.amount.clear(); }, 1, editor::amountInvalid},
                      StepCase{"PersianAmountAccepted", [](auto &v) { v.amount = u"۲٫۵"_s; }, 1, std::nullopt},
                      StepCase{"BlankUnit", [](auto &v) { v.unit = u" "_s; }, 1, editor::unitMissing},
                      StepCase{"ZeroStrength", [](auto &v) { v.strength = u"0"_s; }, 1, editor::strengthInvalid},
                      StepCase{"EmptyStrengthAllowed", [](auto &v) { v.strength = u" "_s; }, 1, std::nullopt},
                      StepCase{"NoWeekday",
                               [](auto &v) {
                                   // The type is chosen first and the days cleared after it, so
                                   // the check meets an empty list whatever choosing the type may
                                   // have filled in.
                                   editor::chooseScheduleType(v, MedicationScheduleType::selectedWeekdays);
                                   v.weekdays.clear();
                               },
                               2, editor::weekdayMissing},
                      StepCase{"NoTime", [](auto &v) { v.times.clear(); }, 2, editor::timeMissing},
                      StepCase{"AsNeededWithoutTime",
                               [](auto &v) {
                                   // The list of times is just as empty as in the case before, yet
                                   // the last step passes, because an as-needed schedule requires
                                   // no clock time.
                                   v.times.clear();
                                   editor::chooseScheduleType(v, MedicationScheduleType::asNeeded);
                               },
                               3, std::nullopt},
                      StepCase{"AlarmRefused", [](auto &v) { v.reminderMode = MedicationReminderMode::alarm; }, 2,
                               editor::alarmUnavailable},
                      StepCase{"EndBeforeStart", [](auto &v) { v.endDate = DateTime::local(2025, 6, 14); }, 3,
                               editor::endBeforeStart},
                      StepCase{"EndOnStartDay", [](auto &v) { v.endDate = DateTime::local(2025, 6, 15); }, 3,
                               std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MedicationEditorDraftTest, DefaultsWithANameMakeADailyTabletAtEight)
{
    const MedicationEditorValues v = added();
    EXPECT_EQ(v.amount, u"۱"_s) << "the amount field opens in Persian digits";
    const MedicationDraft draft = editor::toDraft(v);
    EXPECT_EQ(draft.name, u"ویتامین D"_s);
    EXPECT_EQ(draft.form, MedicationForm::tablet);
    EXPECT_EQ(draft.doseAmount, 1.0);
    EXPECT_EQ(draft.doseUnit, u"قرص"_s);
    // With no strength typed the draft leaves out the unit as well, so the two are absent
    // together.
    EXPECT_FALSE(draft.strengthValue);
    EXPECT_FALSE(draft.strengthUnit);
    EXPECT_EQ(draft.scheduleType, MedicationScheduleType::daily);
    EXPECT_EQ(draft.times, (QList<MedicationTime>{{8, 0}}));
    EXPECT_TRUE(draft.weekdays.isEmpty());
    // The start keeps its time of day because it is the moment given to initialValues. A date
    // picked through setStartDate is cut to midnight instead.
    EXPECT_EQ(draft.startDate, DateTime::local(2025, 6, 15, 10, 0));
    EXPECT_EQ(editor::reminderModeToSave(v), MedicationReminderMode::off);
}

// Builds a plan as the store would hold it, with fixed ids and times so that whole plans can be
// compared. The schedule fields are taken by value because their ids are overwritten to match the
// medication before they are moved on.
MedicationPlan storedPlan(double amount, std::optional<double> strength, MedicationSchedule::Fields schedule)
{
    Medication m;
    m.id = u"m1"_s;
    m.name = u"قرص ضد بارداری"_s;
    m.form = MedicationForm::tablet;
    m.doseAmount = amount;
    m.doseUnit = u"قرص"_s;
    m.strengthValue = strength;
    // The unit is set only together with a number. A draft drops a unit that has no number, so a
    // lone unit would be lost on saving and the round trip would fail.
    if (strength)
        m.strengthUnit = u"mg"_s;
    m.createdAt = DateTime::utc(2025, 1, 1);
    m.updatedAt = m.createdAt;
    schedule.id = u"s1"_s;
    schedule.medicationId = u"m1"_s;
    return MedicationPlan{m, MedicationSchedule(std::move(schedule))};
}

struct RoundTripCase {
    const char *name;
    MedicationPlan plan;
};

class MedicationEditorRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Opening a plan and saving it without a change stores what was stored.
TEST_P(MedicationEditorRoundTripTest, UntouchedPlanSavesUnchanged)
{
    const MedicationPlan &plan = GetParam().plan;
    // The clock stands later than the plan's stored times, so a time taken from it during the
    // update would differ from the stored one.
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 6, 30));
    const MedicationPlanFactory factory(std::make_shared<testing::FakeUuidService>(), clock);
    const MedicationEditorValues v = editor::initialValues(plan, std::nullopt, clock->now());
    // An untouched plan has to pass the whole form, or it could be opened but not saved.
    ASSERT_EQ(editor::stepError(v, 3), std::nullopt);
    MedicationPlan saved = factory.update(plan, editor::toDraft(v));
    // The update time is the one field excused from the comparison. Putting it back lets the
    // equality below cover the rest, ids and creation time included.
    saved.medication.updatedAt = plan.medication.updatedAt;
    EXPECT_EQ(saved, plan);
}

// 0.33 and 0.125 cannot be shown with one decimal, so a draft built from the visible text would
// store 0.3 instead of 0.33. The second plan carries an end date and a cycle of 21 dose days and 7
// pause days that must come through whole, and the as-needed plan has no times and must still pass
// the step check.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedicationEditorRoundTripTest,
    ::testing::Values(RoundTripCase{"AThirdOfADoseAndFractionalStrength",
                                    storedPlan(0.33, 0.125,
                                               {.type = MedicationScheduleType::daily,
                                                .startDate = DateTime::local(2025, 6, 1),
                                                .times = {{8, 0}, {20, 30}}})},
                      RoundTripCase{"PillWithDoseAndPauseCycle", storedPlan(1.0, std::nullopt,
                                                                            {.type = MedicationScheduleType::daily,
                                                                             .startDate = DateTime::local(2025, 6, 1),
                                                                             .endDate = DateTime::local(2025, 12, 1),
                                                                             .times = {{21, 0}},
                                                                             .repeatCycleDoseDays = 21,
                                                                             .repeatCyclePauseDays = 7})},
                      RoundTripCase{"Weekdays", storedPlan(2.0, 500.0,
                                                           {.type = MedicationScheduleType::selectedWeekdays,
                                                            .startDate = DateTime::local(2025, 6, 1),
                                                            .times = {{9, 0}},
                                                            .weekdays = {6, 1}})},
                      RoundTripCase{"AsNeeded", storedPlan(1.5, std::nullopt,
                                                           {.type = MedicationScheduleType::asNeeded,
                                                            .startDate = DateTime::local(2025, 6, 1)})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MedicationEditorDraftTest, TouchedFieldsTakeTheTypedValue)
{
    const MedicationPlan plan = storedPlan(0.33, 0.125,
                                           {.type = MedicationScheduleType::daily,
                                            .startDate = DateTime::local(2025, 6, 1),
                                            .times = {{21, 0}},
                                            .repeatCycleDoseDays = 21,
                                            .repeatCyclePauseDays = 7});
    MedicationEditorValues v = editor::initialValues(plan, std::nullopt, DateTime::local(2025, 6, 15));
    // The field opens with the rounded text while 0.33 stays stored. Typing another text makes the
    // draft take 0.5.
    EXPECT_EQ(v.amount, u"۰٫۳"_s);
    v.amount = u"۰٫۵"_s;
    // Only the number is cleared. The plan came with mg, and the draft must drop that too.
    v.strength.clear();
    editor::chooseScheduleType(v, MedicationScheduleType::selectedWeekdays);
    const MedicationDraft draft = editor::toDraft(v);
    EXPECT_EQ(draft.doseAmount, 0.5);
    EXPECT_FALSE(draft.strengthValue);
    EXPECT_FALSE(draft.strengthUnit);
    // Another schedule type has no use for the old cycle.
    EXPECT_FALSE(draft.repeatCycleDoseDays);
    EXPECT_FALSE(draft.repeatCyclePauseDays);
}

TEST(MedicationEditorValuesTest, ReminderModeComesFromSettingsAndAsNeededTurnsItOff)
{
    const MedicationPlan plan = storedPlan(
        1.0, std::nullopt,
        {.type = MedicationScheduleType::daily, .startDate = DateTime::local(2025, 6, 1), .times = {{8, 0}}});
    // Starts from the defaults for m1 so that the mode is the only setting that differs from them.
    MedicationReminderSettings settings = MedicationReminderSettings::defaults(u"m1"_s);
    settings.mode = MedicationReminderMode::notification;
    MedicationEditorValues v = editor::initialValues(plan, settings, DateTime::local(2025, 6, 15));
    EXPECT_EQ(v.reminderMode, MedicationReminderMode::notification);
    // A detour through as-needed turns the reminder off, and returning to daily does not bring the
    // notification back.
    editor::chooseScheduleType(v, MedicationScheduleType::asNeeded);
    editor::chooseScheduleType(v, MedicationScheduleType::daily);
    EXPECT_EQ(editor::reminderModeToSave(v), MedicationReminderMode::off);
    // The same plan without stored settings opens with reminders off, so the notification above
    // came from the settings and not from the plan.
    EXPECT_EQ(editor::initialValues(plan, std::nullopt, DateTime::local(2025, 6, 15)).reminderMode,
              MedicationReminderMode::off);
}

struct FormCase {
    const char *name;
    QString unitBefore;
    QString unitAfter;
};

class MedicationEditorFormTest : public ::testing::TestWithParam<FormCase> {};

// The defaults describe a tablet, so choosing syrup is a real change of form, and only the unit
// set beforehand decides whether the unit is replaced.
TEST_P(MedicationEditorFormTest, UnitFollowsOnlyWhenLeftAtDefault)
{
    MedicationEditorValues v = added();
    v.unit = GetParam().unitBefore;
    editor::chooseForm(v, MedicationForm::syrup);
    EXPECT_EQ(v.unit, GetParam().unitAfter);
}

// The tablet's own unit and a blank both give way to the syrup's unit. The third text is neither,
// so it counts as the user's choice and stays.
INSTANTIATE_TEST_SUITE_P(Cases, MedicationEditorFormTest,
                         ::testing::Values(FormCase{"OldDefault", u"قرص"_s, u"میلی‌لیتر"_s},
                                           FormCase{"Blank", u" "_s, u"میلی‌لیتر"_s},
                                           FormCase{"Typed", u"عدد"_s, u"عدد"_s}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MedicationEditorValuesTest, TimesStayAscendingWithoutRepeats)
{
    MedicationEditorValues v = added();
    v.times.clear();
    // Four additions in mixed order, with 08:00 twice, leave three sorted entries.
    for (const MedicationTime t :
         {MedicationTime{21, 0}, MedicationTime{8, 0}, MedicationTime{13, 30}, MedicationTime{8, 0}})
        editor::addTime(v, t);
    EXPECT_EQ(v.times, (QList<MedicationTime>{{8, 0}, {13, 30}, {21, 0}}));
    // 21:00 is changed to 13:30, which is already in the list, so the two merge and two entries
    // remain instead of three.
    editor::replaceTime(v, {21, 0}, {13, 30});
    EXPECT_EQ(v.times, (QList<MedicationTime>{{8, 0}, {13, 30}}));
}

TEST(MedicationEditorValuesTest, StartPastTheEndRemovesTheEnd)
{
    MedicationEditorValues v = added();
    // The end is cut to midnight: 15:00 on 20 June is kept as 20 June 00:00.
    editor::setEndDate(v, DateTime::local(2025, 6, 20, 15, 0));
    EXPECT_EQ(v.endDate, DateTime::local(2025, 6, 20));
    // As an instant, 09:00 lies after the end's midnight. The end must survive all the same, since
    // start and end may share a day.
    editor::setStartDate(v, DateTime::local(2025, 6, 20, 9, 0));
    EXPECT_EQ(v.endDate, DateTime::local(2025, 6, 20));
    // One day past the end removes the end instead of moving it along, which leaves the schedule
    // open.
    editor::setStartDate(v, DateTime::local(2025, 6, 21, 9, 0));
    EXPECT_EQ(v.startDate, DateTime::local(2025, 6, 21));
    EXPECT_FALSE(v.endDate);
}

TEST(MedicationEditorValuesTest, SummaryNamesAmountAndSchedule)
{
    MedicationEditorValues v = added();
    // A single time is written as a word, while the two times further down are written with a
    // digit.
    EXPECT_EQ(editor::summaryLine(v), u"۱ قرص · هر روز، یک نوبت"_s);
    editor::addTime(v, {20, 0});
    // Typed with Latin digits and a comma, the amount comes out in Persian digits with the Persian
    // separator, so the summary reads the number and does not echo the field.
    v.amount = u"2,5"_s;
    EXPECT_EQ(editor::summaryLine(v), u"۲٫۵ قرص · هر روز، ۲ نوبت"_s);
    editor::chooseScheduleType(v, MedicationScheduleType::selectedWeekdays);
    // For chosen weekdays the line counts the days and leaves out the times, although two are
    // still set.
    v.weekdays = {1, 6};
    EXPECT_EQ(editor::summaryLine(v), u"۲٫۵ قرص · ۲ روز در هفته"_s);
}

} // namespace
} // namespace vevuvi
