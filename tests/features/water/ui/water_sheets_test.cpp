// The water sheets: what each accepts and refuses in place, the quick-add rows, the reminder
// window's hours, and a sheet opened on a window that closes with its value or with nothing.
#include "features/water/ui/sheets/water_sheets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include "support/event_pump.h"
#include "support/row_lines.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The single text expected for each refusal, whether the input is too small, too large, empty or
// not a number.
const QString amountError = u"مقدار باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s;

// One typed text and the amount submit should return. An empty result means refused, with
// amountError shown at the field.
struct AmountCase {
    const char *typed;
    std::optional<double> result;
};

class WaterAmountSheetTest : public ::testing::TestWithParam<AmountCase> {};

// Checks the returned value and the field's error together, so an accepted amount must leave no
// error and a refused one must show it.
TEST_P(WaterAmountSheetTest, AcceptsFromFiftyToFiveThousandAndRefusesInPlace)
{
    WaterAmountSheet sheet;
    sheet.amountField()->setText(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(sheet.submit(), GetParam().result);
    EXPECT_EQ(sheet.amountField()->errorText(), GetParam().result ? std::nullopt : std::optional<QString>(amountError));
}

// The limits are inclusive: 50 and 5000 pass while 49.9 and 5000.5 do not. Persian and Arabic
// digits read like Latin ones, and spaces around the number are ignored. A comma is a decimal
// separator (٢٥٠,٥ gives 250.5), so 1,000 is not taken as a thousand and is refused. The text ".."
// has separators but no number.
INSTANTIATE_TEST_SUITE_P(Amounts, WaterAmountSheetTest,
                         ::testing::Values(AmountCase{"250", 250}, AmountCase{"۲۵۰", 250}, AmountCase{"٢٥٠", 250},
                                           AmountCase{"  250 ", 250}, AmountCase{"250.5", 250.5}, AmountCase{"50", 50},
                                           AmountCase{"5000", 5000}, AmountCase{"49.9", std::nullopt},
                                           AmountCase{"5000.5", std::nullopt}, AmountCase{"", std::nullopt},
                                           AmountCase{"..", std::nullopt}, AmountCase{"۲۵۰٫۵", 250.5},
                                           AmountCase{"٢٥٠,٥", 250.5}, AmountCase{"1,000", std::nullopt}));

TEST(WaterAmountSheetChipsTest, ChipWritesItsNumberAndClearsTheErrorWithoutSubmitting)
{
    WaterAmountSheet sheet;
    ASSERT_EQ(sheet.presetChips().size(), 5);
    // The chip label keeps number and unit together left to right.
    EXPECT_EQ(sheet.presetChips()[2]->text(), u"۳۳۰ میلی‌لیتر"_s);
    // Submitting the empty field raises the error first, so that the click below has something to
    // clear.
    EXPECT_FALSE(sheet.submit());
    // The chip at index 2 is the 330 one. Its click fills the field and leaves the sheet waiting;
    // the amount comes out with the submit call further down.
    sheet.presetChips()[2]->click();
    EXPECT_EQ(sheet.amountField()->text(), u"۳۳۰"_s);
    EXPECT_EQ(sheet.amountField()->errorText(), std::nullopt);
    EXPECT_EQ(sheet.submit(), 330);
}

// The amount chips read from the start edge, the right one in right-to-left, wrapped or not.
TEST(WaterAmountSheetChipsTest, ChipsReadFromTheRightEdgeOnEveryLine)
{
    WaterAmountSheet sheet;
    sheet.setLayoutDirection(Qt::RightToLeft);
    // The cast is needed because the static WaterAmountSheet::show(host) hides QWidget::show()
    // from lookup on the sheet itself.
    static_cast<QWidget &>(sheet).show();
    // Both widths run on the same sheet, so the second pass also checks that the chips are laid
    // out again after a resize.
    for (const int width : {300, 900}) {
        sheet.resize(width, 600);
        testing::pumpTurns();
        const QList<int> gaps = testing::lineStartGaps(sheet.presetChips().first()->parentWidget());
        // Without this an empty list would pass the next check, since it equals a list of zero
        // zeros.
        ASSERT_FALSE(gaps.isEmpty());
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width;
    }
}

TEST(WaterEntrySheetTest, StartsRoundedAndKeepsOnlyNumberCharactersAndDateOrTime)
{
    // Both the fraction and the 42 seconds are there to be lost: the field starts at 250, and the
    // edited time further down comes back on the whole minute.
    const WaterIntake intake{u"w1"_s, 249.6, DateTime::local(2025, 6, 15, 9, 15, 42), HealthRecordSource::manual};
    WaterEntrySheet sheet(intake, DateTime::local(2025, 6, 15, 10, 0));
    EXPECT_EQ(sheet.amountField()->text(), u"۲۵۰"_s);
    QLineEdit *edit = sheet.amountField()->lineEdit();
    // Puts the cursor after the last digit without selecting, so that insert appends instead of
    // replacing.
    edit->end(false);
    // Typed or pasted, a letter is dropped.
    edit->insert(u"a۱"_s);
    EXPECT_EQ(sheet.amountField()->text(), u"۲۵۰۱"_s);
    // Both decimal separators stay.
    edit->insert(u"٫۵"_s);
    EXPECT_EQ(sheet.amountField()->text(), u"۲۵۰۱٫۵"_s);
    // Back to a plain number, so the comma is tried on its own and not after a separator that is
    // already there.
    sheet.amountField()->setText(u"۲۵۰"_s);
    edit->end(false);
    edit->insert(u",۵"_s);
    EXPECT_EQ(sheet.amountField()->text(), u"۲۵۰,۵"_s);

    // A new date keeps the time of day but drops its seconds: 09:15:42 on the 15th becomes
    // 09:15:00 on the 10th.
    sheet.applyDate(DateTime::local(2025, 6, 10));
    EXPECT_EQ(sheet.consumedAt(), DateTime::local(2025, 6, 10, 9, 15));
    // The reverse case: the hour and minute change while the date picked before stays.
    sheet.applyTime(21, 5);
    EXPECT_EQ(sheet.consumedAt(), DateTime::local(2025, 6, 10, 21, 5));
    sheet.amountField()->setText(u"300"_s);
    // The draft takes the amount from the field and the time from both edits. The sheet does not
    // change the intake it was opened with.
    const std::optional<WaterEntryDraft> draft = sheet.submit();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->amountMl, 300);
    EXPECT_EQ(draft->consumedAt, DateTime::local(2025, 6, 10, 21, 5));
}

TEST(HydrationGoalSheetTest, AcceptsTheBoundsAndRefusesBeyond)
{
    // The fraction is rounded away on opening: 2000.4 shows as 2000.
    HydrationGoalSheet sheet(2000.4);
    EXPECT_EQ(sheet.goalField()->text(), u"۲۰۰۰"_s);
    // 250 and 10000 are the inclusive limits. The refused values come first, so the accepted ones
    // also prove that an earlier error is cleared.
    const std::vector<std::pair<QString, std::optional<double>>> cases{
        {u"249"_s, std::nullopt}, {u"10001"_s, std::nullopt}, {u"250"_s, 250}, {u"10000"_s, 10000}};
    for (const auto &[typed, expected] : cases) {
        sheet.goalField()->setText(typed);
        EXPECT_EQ(sheet.submit(), expected) << typed.toStdString();
        EXPECT_EQ(sheet.goalField()->errorText().has_value(), !expected) << typed.toStdString();
    }
}

TEST(HydrationQuickAddSheetTest, SixFieldsAtMostOneAtLeast)
{
    // One value more than the sheet takes: the seventh is dropped, and the add button hides
    // because the sheet is full.
    HydrationQuickAddSheet seven({100, 200, 300, 400, 600, 700, 800});
    EXPECT_EQ(seven.fields().size(), 6);
    // isHidden reads the widget's own flag, so it works although the sheet itself is never shown.
    EXPECT_TRUE(seven.addButton()->isHidden());

    HydrationQuickAddSheet one({300});
    ASSERT_EQ(one.fields().size(), 1);
    // The last remaining field cannot be deleted, which keeps at least one amount in the sheet.
    EXPECT_FALSE(one.deleteButtons().first()->isEnabled());

    // An empty list does not open an empty sheet; it falls back to 250, 500 and 1000.
    HydrationQuickAddSheet defaults({});
    QStringList texts;
    for (AppTextField *field : defaults.fields())
        texts << field->text();
    EXPECT_EQ(texts, (QStringList{u"۲۵۰"_s, u"۵۰۰"_s, u"۱۰۰۰"_s}));
    // The new field goes to the end and starts with 750, an amount that no other field holds.
    defaults.addField();
    EXPECT_EQ(defaults.fields().last()->text(), u"۷۵۰"_s);
    // Fields are removed by position, so the ones behind move up and 500 becomes the first.
    defaults.removeField(0);
    EXPECT_EQ(defaults.fields().first()->text(), u"۵۰۰"_s);
}

// Every water field starts with Persian digits and the unit word, and saving it untouched
// gives back the value it was opened with.
TEST(WaterFieldsTest, APrefilledFieldShowsPersianDigitsAndReadsBackItsValue)
{
    const QString unit = u"میلی‌لیتر"_s;
    // The amounts are whole numbers within 50 to 5000, so rounding for display loses nothing and
    // the value must come back exactly.
    for (const double ml : {50.0, 330.0, 1000.0, 5000.0}) {
        SCOPED_TRACE(ml);
        const QString shown = StringX::persianNumber(qint64(ml));

        const WaterIntake intake{u"w1"_s, ml, DateTime::local(2025, 6, 15, 9, 15), HealthRecordSource::manual};
        WaterEntrySheet entry(intake, DateTime::local(2025, 6, 15, 10, 0));
        EXPECT_EQ(entry.amountField()->text(), shown);
        EXPECT_EQ(health_sheets::fieldUnit(entry.amountField()), unit);
        const std::optional<WaterEntryDraft> draft = entry.submit();
        ASSERT_TRUE(draft);
        EXPECT_EQ(draft->amountMl, ml);

        HydrationQuickAddSheet quick({ml});
        ASSERT_EQ(quick.fields().size(), 1);
        EXPECT_EQ(quick.fields().first()->text(), shown);
        EXPECT_EQ(health_sheets::fieldUnit(quick.fields().first()), unit);
        EXPECT_EQ(quick.submit(), QList<double>{ml});

        // Goals have other limits, 250 to 10000. Adding 1000 keeps each amount inside them: 50
        // becomes 1050 and 5000 becomes 6000.
        HydrationGoalSheet goal(ml + 1000);
        EXPECT_EQ(goal.goalField()->text(), StringX::persianNumber(qint64(ml + 1000)));
        EXPECT_EQ(health_sheets::fieldUnit(goal.goalField()), unit);
        EXPECT_EQ(goal.submit(), ml + 1000);
    }
    WaterAmountSheet amount;
    EXPECT_EQ(health_sheets::fieldUnit(amount.amountField()), unit);
    for (AppSelectionChip *chip : amount.presetChips()) {
        SCOPED_TRACE(chip->text().toStdString());
        // Each click overwrites the number of the chip before it, so one sheet serves the whole
        // loop.
        chip->click();
        const std::optional<double> read = amount.submit();
        ASSERT_TRUE(read);
        // Ties the label to the value: the chip must read as the submitted number in Persian
        // digits, a space and the unit.
        EXPECT_EQ(chip->text(), StringX::persianNumber(qint64(*read)) + u' ' + unit);
        EXPECT_EQ(amount.amountField()->text(), StringX::persianNumber(qint64(*read)));
    }
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
// An empty error means that the amounts are accepted.
struct QuickAddCase {
    const char *name;
    QStringList fields;
    std::optional<QList<double>> result;
    QString error;
};

class HydrationQuickAddSubmitTest : public ::testing::TestWithParam<QuickAddCase> {};

TEST_P(HydrationQuickAddSubmitTest, ChecksFieldByFieldInOrder)
{
    // Opens one field for each text, prefilled with 100, and the loop then overwrites them. The
    // cases need one to six texts: an empty list would open the three defaults, and more than six
    // would be cut.
    HydrationQuickAddSheet sheet(QList<double>(GetParam().fields.size(), 100));
    for (int i = 0; i < GetParam().fields.size(); ++i)
        sheet.fields()[i]->setText(GetParam().fields[i]);
    EXPECT_EQ(sheet.submit(), GetParam().result);
    EXPECT_EQ(sheet.errorText()->text(), GetParam().error);
    EXPECT_EQ(sheet.errorText()->isHidden(), GetParam().error.isEmpty());
    if (!GetParam().error.isEmpty()) {
        // Inserts through the line edit, as typing does. Any change to a field hides the shared
        // error, even if the amounts are still wrong.
        sheet.fields().first()->lineEdit()->insert(u"4"_s);
        EXPECT_TRUE(sheet.errorText()->isHidden()) << "typing clears the error";
    }
}

// Amounts are rounded before they are compared, so 250 and 250.4 count as duplicates. In the case
// with "x" the second field already repeats the first, so the duplicate message wins and the
// unreadable third field is not reported. 330.6 comes back as 331, in the order of the fields.
INSTANTIATE_TEST_SUITE_P(
    Fields, HydrationQuickAddSubmitTest,
    ::testing::Values(
        QuickAddCase{"duplicateAfterRounding", {u"250"_s, u"250.4"_s}, std::nullopt, u"مقدارهای تکراری را حذف کن."_s},
        QuickAddCase{
            "outOfRange",
            {u"250"_s, u"30"_s},
            std::nullopt,
            u"همه مقدارها باید عددی بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشند."_s},
        QuickAddCase{
            "stopsAtTheFirstFault", {u"250"_s, u"250"_s, u"x"_s}, std::nullopt, u"مقدارهای تکراری را حذف کن."_s},
        QuickAddCase{"wholeMillilitres", {u"۳۳۰.۶"_s, u"1000"_s}, QList<double>{331, 1000}, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

// Follows one sheet through a chain of choices, each starting from the hours the previous one
// left. The end hour must stay after the start.
TEST(HydrationReminderSheetTest, StartMovesTheEndAndAnEndNotAfterTheStartIsIgnored)
{
    HydrationSettings settings;
    settings.reminderStartHour = 8;
    settings.reminderEndHour = 12;
    settings.dailyGoalMl = 1800;
    HydrationReminderSheet sheet(settings);
    // 14 is past the old end of 12, so the end moves to 22. Choosing 13 as the end below would put
    // it before the start and changes nothing.
    sheet.chooseStart(14);
    EXPECT_EQ(sheet.endHour(), 22);
    sheet.chooseEnd(13);
    EXPECT_EQ(sheet.endHour(), 22);
    // A start equal to the end also moves it: 22 pushes the end on to 23.
    sheet.chooseStart(22);
    EXPECT_EQ(sheet.endHour(), 23);
    sheet.chooseStart(2);
    EXPECT_EQ(sheet.endHour(), 23) << "a start below the end leaves it";
    sheet.enabledSwitch()->setChecked(true);
    const std::optional<HydrationSettings> saved = sheet.submit();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->remindersEnabled);
    EXPECT_EQ(saved->reminderStartHour, 2);
    EXPECT_EQ(saved->reminderEndHour, 23);
    // The goal and the quick-add amounts are not edited here and have to pass through the sheet
    // unchanged.
    EXPECT_EQ(saved->dailyGoalMl, 1800);
    EXPECT_EQ(saved->quickAddAmountsMl, settings.quickAddAmountsMl);
}

TEST(HydrationReminderSheetTest, GapListAndLabels)
{
    HydrationSettings settings;
    // 45 is not one of the regular steps. The sheet adds the stored value to its list, in order,
    // so that the current setting can still be shown.
    settings.minimumReminderGapMinutes = 45;
    HydrationReminderSheet sheet(settings);
    EXPECT_EQ(sheet.gapChoices(), (std::vector<int>{45, 60, 90, 120, 180, 240, 360}));
    // Below an hour the label counts minutes, from 60 on it counts hours with a Persian decimal
    // sign: 90 gives ۱٫۵. The value 150 is not among the choices above, which shows that the label
    // is worked out from the number.
    const std::vector<std::pair<int, QString>> labels{
        {45, u"۴۵ دقیقه"_s}, {60, u"۱ ساعت"_s}, {90, u"۱٫۵ ساعت"_s}, {120, u"۲ ساعت"_s}, {150, u"۲٫۵ ساعت"_s}};
    for (const auto &[minutes, label] : labels)
        EXPECT_EQ(HydrationReminderSheet::gapLabel(minutes), label) << minutes;
    // Off: the choices fade and take no input; on again they come back.
    EXPECT_FALSE(sheet.fade()->isOn());
    EXPECT_FALSE(sheet.fade()->acceptsInput());
    EXPECT_DOUBLE_EQ(sheet.fade()->targetOpacity(), 0.45);
    // Fading alone would leave the boxes reachable with the Tab key, so their focus policy is
    // checked as well.
    for (const QComboBox *box : sheet.findChildren<QComboBox *>())
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    sheet.enabledSwitch()->setChecked(true);
    EXPECT_TRUE(sheet.fade()->isOn());
    EXPECT_TRUE(sheet.fade()->acceptsInput());
    EXPECT_DOUBLE_EQ(sheet.fade()->targetOpacity(), 1.0);
    for (const QComboBox *box : sheet.findChildren<QComboBox *>())
        EXPECT_NE(box->focusPolicy(), Qt::NoFocus);
}

// Gives a sheet a real window and overlay host to open on. The host is a child of the window and
// is deleted with it.
class WaterSheetWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(390, 844);
        host = new OverlayHost(&window);
        host->setGeometry(window.rect());
        // Has to be set before show: Qt then treats the window as visible without putting it on
        // the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }

    QWidget window;
    OverlayHost *host = nullptr;
};

TEST_F(WaterSheetWindowTest, AmountSheetClosesWithTheAmountOrWithNothing)
{
    for (const bool dismiss : {false, true}) {
        // The outer optional tells whether the sheet has closed at all, the inner one what it
        // closed with. A dismissed sheet is a set outer value that holds nullopt.
        std::optional<std::optional<double>> result;
        // The coroutine reaches host and result through this lambda object, so the lambda must
        // live until the coroutine ends. The pumping below makes sure of that before the round is
        // over.
        auto open = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<double>> shown = WaterAmountSheet::show(host);
            result = co_await std::move(shown);
        };
        spawnBestEffort(open());
        QApplication::processEvents();
        auto *sheet = host->findChild<WaterAmountSheet *>();
        ASSERT_NE(sheet, nullptr);
        if (dismiss) {
            host->dismissAll();
        } else {
            sheet->amountField()->setText(u"۲۵۰"_s);
            sheet->addButton()->click();
        }
        // The result reaches the coroutine through the event loop, so it is read after these turns
        // and not straight after the click.
        testing::pumpTurns();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, dismiss ? std::nullopt : std::optional<double>(250));
        // Gives the closed sheet further turns to go away, because the next round finds its sheet
        // by type alone.
        testing::pumpTurns();
    }
}

} // namespace
} // namespace vevuvi
