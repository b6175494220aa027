// The weight sheets: the number reading, the entry's kilograms (an untouched edit keeps them),
// the goal's pair, range and height rules and its unit switch, and the reminder intervals.
#include "features/weight/ui/sheets/weight_sheets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include "support/event_pump.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The 37 seconds matter: the time button shows only hours and minutes, so they reveal whether an
// untouched time is returned as it was or rebuilt from the label.
const DateTime now = DateTime::local(2025, 6, 15, 10, 0, 37);

TEST(WeightNumberTest, ReadsEveryDigitSetBothDecimalSeparatorsAndTheArabicThousandsMark)
{
    // A comma or the Arabic decimal mark may separate the decimals, but only once, so 72,5,1 is no
    // number. The thousands mark is dropped in 1٬072.5 because three digits follow it.
    const std::vector<std::pair<QString, std::optional<double>>> cases{
        {u"۷۲,۵"_s, 72.5},
        {u" 72.5 "_s, 72.5},
        {u"٧٢٫٥"_s, 72.5},
        {u"1٬072.5"_s, 1072.5},
        {u"abc"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"72,5,1"_s, std::nullopt},
        // A thousands mark that does not group by three is not dropped into another number.
        {u"7٬5"_s, std::nullopt},
        {u"۷۲٬۵"_s, std::nullopt}};
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(weight_sheets::parseWeightNumber(text), expected) << text.toStdString();
    EXPECT_EQ(weight_sheets::oneDecimal(154.32), u"۱۵۴٫۳"_s);
    // The Jalali day, zero padded; the year turns on 21 March 2025.
    EXPECT_EQ(weight_sheets::dateLabel(DateTime::local(2025, 3, 7)), u"۱۴۰۳/۱۲/۱۷"_s);
    // Five minutes past local midnight already belongs to the new Jalali year.
    EXPECT_EQ(weight_sheets::dateLabel(DateTime::local(2025, 3, 21, 0, 5)), u"۱۴۰۴/۰۱/۰۱"_s);
    // The value is passed in UTC but must be labelled by its local day. West of Greenwich 23:00
    // local is already the next day in UTC, and the label would be one day late.
    EXPECT_EQ(weight_sheets::dateLabel(DateTime::local(2026, 12, 29, 23, 0).toUtc()), u"۱۴۰۵/۱۰/۰۸"_s);
}

// One typed weight and its outcome: either kilograms with an empty error, or no kilograms with the
// message shown at the field.
struct EntryCase {
    const char *name;
    WeightUnit unit;
    QString typed;
    std::optional<double> kg;
    QString error;
};

class WeightEntrySubmitTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(WeightEntrySubmitTest, ConvertsThenChecksTheRange)
{
    WeightEntrySheet sheet(GetParam().unit, std::nullopt, now);
    sheet.weightField()->setText(GetParam().typed);
    const std::optional<WeightEntryDraft> draft = sheet.submit();
    ASSERT_EQ(draft.has_value(), GetParam().kg.has_value());
    // The expected 68.04 is itself rounded, since 150 lb is 68.0389 kg, so the comparison allows
    // half of the last decimal.
    if (draft)
        EXPECT_NEAR(draft->weightKg, *GetParam().kg, 0.005);
    EXPECT_EQ(sheet.weightField()->errorText().value_or(QString()), GetParam().error);
}

// The first message is for text that gives no usable weight, zero included. The second is for a
// readable weight outside the accepted range.
const QString invalidWeight = u"یک وزن معتبر وارد کن."_s;
const QString outOfRange = u"وزن واردشده خارج از محدوده قابل ثبت است."_s;

// The range applies to the kilograms after conversion: 900 lb is about 408.2 kg and is refused
// like 400.1 kg. The last argument turns each case's name into part of the test name, so the names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Entries, WeightEntrySubmitTest,
    ::testing::Values(EntryCase{"persianComma", WeightUnit::kilogram, u"۷۲,۵"_s, 72.5, QString()},
                      EntryCase{"zero", WeightUnit::kilogram, u"0"_s, std::nullopt, invalidWeight},
                      EntryCase{"empty", WeightUnit::kilogram, u""_s, std::nullopt, invalidWeight},
                      EntryCase{"belowTwenty", WeightUnit::kilogram, u"19.9"_s, std::nullopt, outOfRange},
                      EntryCase{"aboveFourHundred", WeightUnit::kilogram, u"400.1"_s, std::nullopt, outOfRange},
                      EntryCase{"pounds", WeightUnit::pound, u"150"_s, 68.04, QString()},
                      EntryCase{"poundsOutOfRange", WeightUnit::pound, u"900"_s, std::nullopt, outOfRange}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WeightEntrySheetTest, NewEntryKeepsTheOpeningSecondsAndTheTrimmedNote)
{
    WeightEntrySheet sheet(WeightUnit::kilogram, std::nullopt, now);
    EXPECT_EQ(sheet.dateButton()->label(), u"۱۴۰۴/۰۳/۲۵"_s);
    EXPECT_EQ(sheet.timeButton()->label(), u"۱۰:۰۰"_s);
    EXPECT_EQ(sheet.confirmButton()->label(), u"ثبت وزن"_s);
    sheet.weightField()->setText(u"70"_s);
    sheet.noteField()->setText(u"  صبح  "_s);
    std::optional<WeightEntryDraft> draft = sheet.submit();
    ASSERT_TRUE(draft);
    // Nothing touched the time, so the full opening moment comes back with its 37 seconds,
    // although the button reads only 10:00.
    EXPECT_EQ(draft->recordedAt, now);
    EXPECT_EQ(draft->note, u"صبح"_s);

    // Choosing a date keeps the hour and minute but drops the seconds, so the result is exactly
    // 10:00. Choosing a time afterwards keeps the new date.
    sheet.applyDate(DateTime::local(2025, 6, 1));
    EXPECT_EQ(sheet.recordedAt(), DateTime::local(2025, 6, 1, 10, 0));
    sheet.applyTime(7, 45);
    // A note of spaces only is trimmed down to an empty one and does not block the submit.
    sheet.noteField()->setText(u"   "_s);
    draft = sheet.submit();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->recordedAt, DateTime::local(2025, 6, 1, 7, 45));
    EXPECT_TRUE(draft->note.isEmpty());
}

// 70 kg is 154.324 lb and shows as 154.3. Reading that text back would give 69.989 kg, so each
// edit of the note alone would shift the weight a little.
TEST(WeightEntrySheetTest, EditInPoundsStartsRoundedAndANoteOnlyEditKeepsTheKilograms)
{
    const WeightEntry entry{u"e1"_s, 70, DateTime::local(2025, 6, 14, 8, 0), HealthRecordSource::manual,
                            u"قبل از صبحانه"_s};
    WeightEntrySheet sheet(WeightUnit::pound, entry, now);
    EXPECT_EQ(sheet.weightField()->text(), u"۱۵۴٫۳"_s);
    EXPECT_EQ(health_sheets::fieldUnit(sheet.weightField()), u"lb"_s);
    EXPECT_EQ(sheet.confirmButton()->label(), u"ذخیره تغییرات"_s);
    sheet.noteField()->setText(u"بعد از ورزش"_s);
    std::optional<WeightEntryDraft> draft = sheet.submit();
    ASSERT_TRUE(draft);
    // Compared exactly on purpose: the stored kilograms must come back, not a converted copy.
    EXPECT_EQ(draft->weightKg, 70);
    EXPECT_EQ(draft->recordedAt, entry.recordedAt);
    // A retyped number is read again: 154.3 lb is 69.9893 kg.
    sheet.weightField()->setText(u"154.3"_s);
    draft = sheet.submit();
    ASSERT_TRUE(draft);
    EXPECT_NEAR(draft->weightKg, 69.9893, 0.0001);
}

TEST(WeightEntrySheetTest, WeightFieldKeepsOnlyNumberCharacters)
{
    WeightEntrySheet sheet(WeightUnit::kilogram, std::nullopt, now);
    // Inserting through the line edit puts the text in at the cursor as an input would. The
    // letters a and x are dropped, while the two digit sets and the comma stay as given.
    sheet.weightField()->lineEdit()->insert(u"7a۲,x5"_s);
    EXPECT_EQ(sheet.weightField()->text(), u"7۲,5"_s);
}

// The three field texts of a goal and the message they lead to. An empty message means the goal is
// accepted.
struct GoalCase {
    const char *name;
    QString min;
    QString max;
    QString height;
    QString error;
};

class WeightGoalSubmitTest : public ::testing::TestWithParam<GoalCase> {};

TEST_P(WeightGoalSubmitTest, RefusesInPlace)
{
    WeightSettings settings;
    // A height is stored beforehand, but each case overwrites the field, so the case's own text
    // decides.
    settings.heightCm = 175;
    WeightGoalSheet sheet(settings);
    sheet.minField()->setText(GetParam().min);
    sheet.maxField()->setText(GetParam().max);
    sheet.heightField()->setText(GetParam().height);
    const std::optional<WeightSettings> result = sheet.submit();
    // A result and an error exclude each other: the sheet returns settings exactly when it shows
    // no message.
    EXPECT_EQ(result.has_value(), GetParam().error.isEmpty());
    EXPECT_EQ(sheet.errorText()->text(), GetParam().error);
}

// The cases for a lone bound, a wrong order and unreadable text leave the height empty, and the
// height cases leave both bounds empty, which is allowed. So each refusal has one cause. An
// unreadable bound or height gets the same message as one out of range. 79 lies just below the
// lowest height of 80.
INSTANTIATE_TEST_SUITE_P(
    Goals, WeightGoalSubmitTest,
    ::testing::Values(GoalCase{"lowerOnly", u"60"_s, u""_s, u""_s, u"برای محدوده هدف، هر دو عدد را وارد کن."_s},
                      GoalCase{"upperOnly", u""_s, u"70"_s, u""_s, u"برای محدوده هدف، هر دو عدد را وارد کن."_s},
                      GoalCase{"reversed", u"70"_s, u"60"_s, u""_s, u"محدوده هدف معتبر نیست."_s},
                      GoalCase{"unparsableBound", u"6,0,0"_s, u"70"_s, u""_s, u"محدوده هدف معتبر نیست."_s},
                      GoalCase{"shortHeight", u""_s, u""_s, u"79"_s,
                               u"قد باید بین ۸۰ تا ۲۵۰ سانتی‌متر باشد."_s},
                      GoalCase{"unparsableHeight", u""_s, u""_s, u"1,7,5"_s,
                               u"قد باید بین ۸۰ تا ۲۵۰ سانتی‌متر باشد."_s},
                      GoalCase{"range", u"۶۰"_s, u"۶۸٫۵٫۲"_s, u"180"_s, u"محدوده هدف معتبر نیست."_s},
                      GoalCase{"fine", u"۶۰"_s, u"68,5"_s, u"180"_s, QString()},
                      GoalCase{"arabicSeparator", u"۶۰"_s, u"۶۸٫۵"_s, u"180"_s, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WeightGoalSheetTest, ClearingBothBoundsAndTheHeightRemovesThem)
{
    WeightSettings settings;
    settings.targetMinKg = 60;
    settings.targetMaxKg = 65;
    settings.heightCm = 172;
    settings.reminderEveryDays = 14;
    WeightGoalSheet sheet(settings);
    // Bounds start with one decimal, the height as a whole number.
    EXPECT_EQ(sheet.minField()->text(), u"۶۰٫۰"_s);
    EXPECT_EQ(sheet.heightField()->text(), u"۱۷۲"_s);
    sheet.chooseMode(WeightGoalMode::lose);
    sheet.minField()->setText(QString());
    sheet.maxField()->setText(QString());
    // A single space counts as an empty field, so the height is removed instead of being refused
    // as unreadable.
    sheet.heightField()->setText(u" "_s);
    const std::optional<WeightSettings> result = sheet.submit();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->goalMode, WeightGoalMode::lose);
    EXPECT_EQ(result->targetMinKg, std::nullopt);
    EXPECT_EQ(result->targetMaxKg, std::nullopt);
    EXPECT_EQ(result->heightCm, std::nullopt);
    // The sheet does not edit the reminder interval, so the interval has to pass through from the
    // settings it was given.
    EXPECT_EQ(result->reminderEveryDays, 14);
}

TEST(WeightGoalSheetTest, SwitchingUnitsRewritesTheBoundsAndUntouchedBoundsKeepTheirKilograms)
{
    WeightSettings settings;
    settings.targetMinKg = 60;
    // Neither bound survives a round trip through its rounded text: 70.04 kg shows as 154.4 lb,
    // which reads back as about 70.035, and 60 kg shows as 132.3 lb, which reads back as about
    // 60.01. The exact comparisons below therefore prove that the stored kilograms are kept.
    settings.targetMaxKg = 70.04;
    WeightGoalSheet sheet(settings);
    sheet.changeUnit(WeightUnit::pound);
    EXPECT_EQ(sheet.minField()->text(), u"۱۳۲٫۳"_s);
    EXPECT_EQ(sheet.maxField()->text(), u"۱۵۴٫۴"_s);
    EXPECT_EQ(health_sheets::fieldUnit(sheet.minField()), u"lb"_s);
    std::optional<WeightSettings> result = sheet.submit();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->unit, WeightUnit::pound);
    EXPECT_EQ(result->targetMinKg, 60);
    EXPECT_EQ(result->targetMaxKg, 70.04);

    // An unparsable bound becomes empty on the switch back.
    sheet.maxField()->setText(u"1,2,3"_s);
    // The lower bound is still untouched and returns to 60.0. The text 1,2,3 has no value to
    // convert, so the field is emptied instead of keeping it under a new unit.
    sheet.changeUnit(WeightUnit::kilogram);
    EXPECT_EQ(sheet.minField()->text(), u"۶۰٫۰"_s);
    EXPECT_EQ(sheet.maxField()->text(), QString());
    EXPECT_EQ(health_sheets::fieldUnit(sheet.maxField()), u"kg"_s);
}

TEST(WeightReminderSheetTest, OptionsTakeInTheStoredIntervalAndLabelsReadAsDays)
{
    WeightSettings settings;
    settings.reminderEveryDays = 45;
    settings.heightCm = 170;
    WeightReminderSheet sheet(settings);
    // The stored 45 is placed in order between 30 and 60, so the current choice can be selected
    // even though it is an unusual one.
    EXPECT_EQ(sheet.options(), (std::vector<int>{1, 3, 7, 14, 30, 45, 60, 90}));
    const std::vector<std::pair<int, QString>> labels{{1, u"هر روز"_s},      {3, u"هر ۳ روز"_s}, {7, u"هر هفته"_s},
                                                      {14, u"هر دو هفته"_s}, {30, u"هر ماه"_s},  {45, u"هر ۴۵ روز"_s}};
    for (const auto &[days, label] : labels)
        EXPECT_EQ(WeightReminderSheet::label(days), label) << days;
    // The interval choices take no input while reminders are off, and turning the switch on opens
    // them at once.
    EXPECT_FALSE(sheet.fade()->acceptsInput());
    sheet.enabledSwitch()->setChecked(true);
    EXPECT_TRUE(sheet.fade()->acceptsInput());
    sheet.chooseEveryDays(3);
    // Unlike the other two sheets this one returns settings directly, as it has nothing to refuse.
    // The height is carried through unchanged.
    const WeightSettings result = sheet.submit();
    EXPECT_TRUE(result.remindersEnabled);
    EXPECT_EQ(result.reminderEveryDays, 3);
    EXPECT_EQ(result.heightCm, 170);
}

TEST(WeightSheetWindowTest, TheDateOpensOnTheJalaliCalendarAndAPickedDayKeepsTheTime)
{
    QWidget window;
    window.resize(1300, 900);
    auto *host = new OverlayHost(&window);
    host->setGeometry(window.rect());
    // Set before show(), so the window counts as shown without appearing on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    auto *sheet = new WeightEntrySheet(WeightUnit::kilogram, std::nullopt, now, host);
    host->addLayer(sheet);
    sheet->dateButton()->click();
    testing::pumpTurns();
    auto *picker = host->findChild<AppCalendarPickerSheet *>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->system(), DateCalendarSystem::persian);
    EXPECT_EQ(picker->selectedDate(), QDate(2025, 6, 15));
    EXPECT_EQ(picker->firstDate(), QDate(2000, 1, 1));
    // The last day offered is the one after now, while the first is fixed at the start of 2000.
    EXPECT_EQ(picker->lastDate(), QDate(2025, 6, 16));
    EXPECT_TRUE(picker->monthTitle().contains(u"خرداد"_s)) << picker->monthTitle().toStdString();
    // Selecting a day only marks it in the picker. The sheet takes the day over when the confirm
    // button is clicked.
    picker->selectDay(QDate(2025, 6, 10));
    picker->findChild<AppButton *>(u"calendarConfirm"_s)->click();
    testing::pumpTurns();
    // The time stays at 10:00 without the opening seconds, the same result as applyDate() gives.
    EXPECT_EQ(sheet->recordedAt(), DateTime::local(2025, 6, 10, 10, 0));
    EXPECT_EQ(sheet->dateButton()->label(), u"۱۴۰۴/۰۳/۲۰"_s);
}

TEST(WeightSheetWindowTest, EntrySheetOnAWindowClosesWithTheDraftOrWithNothing)
{
    QWidget window;
    window.resize(1300, 900);
    auto *host = new OverlayHost(&window);
    host->setGeometry(window.rect());
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    for (const bool dismiss : {false, true}) {
        // Two levels are needed: the outer value says that the flow has ended, the inner one
        // whether it brought a draft. A dismissed sheet has to give a filled outer value with an
        // empty inner one, which a single optional could not tell from a flow still waiting.
        std::optional<std::optional<WeightEntryDraft>> result;
        // The task reaches the captured variables through this lambda object, so the lambda is
        // kept in a named variable that lives until the flow has ended. A temporary would be gone
        // after the first suspension.
        auto open = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<WeightEntryDraft>> shown =
                WeightEntrySheet::show(host, WeightUnit::kilogram, std::nullopt, now);
            result = co_await std::move(shown);
        };
        spawnBestEffort(open());
        QApplication::processEvents();
        auto *sheet = host->findChild<WeightEntrySheet *>();
        ASSERT_NE(sheet, nullptr);
        if (dismiss) {
            // Dismissing all overlays must also wake the waiting flow, and not leave it suspended
            // for good.
            host->dismissAll();
        } else {
            sheet->weightField()->setText(u"۷۲,۵"_s);
            sheet->confirmButton()->click();
        }
        testing::pumpTurns();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->has_value(), !dismiss);
        if (!dismiss)
            EXPECT_EQ((*result)->weightKg, 72.5);
        // Gives the closed sheet further turns to go away, so that the search in the next round
        // finds the new sheet and not the old one.
        testing::pumpTurns();
    }
}

} // namespace
} // namespace vevuvi
