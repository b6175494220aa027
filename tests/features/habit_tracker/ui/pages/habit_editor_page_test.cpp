/*
 * Checks the habit editor from typed text to the stored habit. The static text helpers are tested
 * alone; most page tests open an editor on the fixture's bloc, drive it through its fields and
 * setters, wait for save() and read the habit back from the repository by title. Outcomes are read
 * after settle(), and messages to the user come from the fixture's shownMessages. The alarm test
 * builds its own window instead, because the time picker opens as an overlay.
 */
#include "features/habit_tracker/ui/pages/habit_editor_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "features/habit_tracker/ui/habit_page_fixture.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/persian_text.h"
#include "support/row_lines.h"
#include "support/widget_events.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

TEST(HabitEditorTexts, MonthlyLabelAndTargetReading)
{
    // The days go in unsorted and come out ascending: {31, 5, 12} reads 5, 12, 31. Three days are
    // still listed, a single day gets the singular wording, and five are shortened to their count.
    EXPECT_PERSIAN_EQ(HabitEditorPage::monthlyDaysLabel({31, 5, 12}), u"روزهای ۵، ۱۲، ۳۱ هر ماه"_s);
    EXPECT_PERSIAN_EQ(HabitEditorPage::monthlyDaysLabel({14}), u"روز ۱۴ هر ماه"_s);
    EXPECT_PERSIAN_EQ(HabitEditorPage::monthlyDaysLabel({1, 2, 3, 4, 5}), u"۵ روز در هر ماه"_s);
    // Text that is no number reads as 1, so the caller cannot tell it from a typed 1.
    EXPECT_EQ(HabitEditorPage::readTarget(u"abc"_s), 1.0);
    EXPECT_EQ(HabitEditorPage::readTarget(u"۳"_s), 3.0);
    EXPECT_EQ(HabitEditorPage::readTarget(u" 2.5 "_s), 2.5);
    EXPECT_EQ(HabitEditorPage::readTarget(u"۲٫۵"_s), 2.5);
    EXPECT_EQ(HabitEditorPage::readTarget(u"٣٫٥"_s), 3.5);
    // The thousands sign ٬ is dropped and ٫ is the decimal point, so this is 1250.5.
    EXPECT_EQ(HabitEditorPage::readTarget(u"۱٬۲۵۰٫۵"_s), 1250.5);
}

// Every digit set and each decimal separator a person may type reads as the same number.
TEST(HabitEditorTexts, TargetReading_EveryDigitSetAndDecimalSeparator)
{
    // An ASCII comma is a decimal separator here, not a thousands sign: 36,5 is 36.5. Text with
    // two separators, such as 2,5,1 or a trailing dot after ۲٫۵, is no number and falls back to 1.
    const struct {
        QString typed;
        double read;
    } cases[] = {
        {u"36.5"_s, 36.5}, {u"۳۶٫۵"_s, 36.5}, {u"٣٦٫٥"_s, 36.5}, {u"36,5"_s, 36.5}, {u"٣٦,٥"_s, 36.5},
        {u"۳۶,۵"_s, 36.5}, {u"۱۲"_s, 12.0},   {u" ٠,٥ "_s, 0.5}, {u"2,5,1"_s, 1.0}, {u"۲٫۵."_s, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HabitEditorPage::readTarget(c.typed), c.read) << c.typed.toStdString();
}

class HabitEditorPageTest : public testing::HabitPageFixture {
protected:
    // The page was given bloc.get(), which does not keep the bloc alive, so the page has to go
    // before the base fixture takes its parts down.
    void TearDown() override
    {
        page.reset();
        HabitPageFixture::TearDown();
    }
    // Starts the bloc and settles before the page is built. Default inputs open a new habit, a
    // habit in the first field opens that one for editing. On a second call the new page is
    // constructed before the assignment destroys the old one, so tests call page.reset() first to
    // avoid two editors on one bloc. The fixture keeps ownership of the returned page.
    HabitEditorPage *open(HabitEditorInputs inputs = {})
    {
        bloc->add(HabitStarted{});
        settle();
        page = std::make_unique<HabitEditorPage>(std::move(inputs), bloc.get(), alarms, clock);
        page->resize(700, 1200);
        page->show();
        settle();
        return page.get();
    }
    // Asks the repository, not the page or the bloc state, so it shows what was really written.
    // The first habit with exactly this title wins, which is why a test needs a different title
    // for each habit it looks up.
    std::optional<Habit> stored(const QString &title)
    {
        for (const Habit &h : wait(repository->getHabits())) {
            if (h.title() == title)
                return h;
        }
        return std::nullopt;
    }
    std::unique_ptr<HabitEditorPage> page;
};

TEST_F(HabitEditorPageTest, UntouchedNewHabit_TheDefaultsAndClosesOnItsOwnReady)
{
    open();
    QSignalSpy saved(page.get(), &HabitEditorPage::saved);
    EXPECT_FALSE(page->showsMoreDetails());
    // The title is still empty, so the save stops with a message. isSaving() must be false again
    // afterwards, or the second save could not be told from one still running.
    wait(page->save());
    EXPECT_PERSIAN_EQ(shownMessages.value(0), u"عنوان عادت را وارد کن."_s);
    EXPECT_FALSE(page->isSaving());

    page->titleField()->setText(u"مطالعه"_s);
    wait(page->save());
    settle();
    // The spy has watched both saves, so a count of one also shows that the refused save emitted
    // nothing.
    EXPECT_EQ(saved.count(), 1);
    const std::optional<Habit> habit = stored(u"مطالعه"_s);
    ASSERT_TRUE(habit);
    EXPECT_EQ(habit->schedule().weekdays().size(), 7);
    EXPECT_EQ(habit->schedule().targetDaysPerWeek(), 7);
    EXPECT_FALSE(habit->schedule().reminderTime());
    // The optional holds false and is not empty: an untouched new habit stores the alarm as off,
    // not as unknown.
    EXPECT_EQ(habit->schedule().alarmEnabled(), std::optional<bool>(false));
    EXPECT_EQ(habit->schedule().alarmPrivacy(), u"discreet"_s);
    EXPECT_EQ(habit->colorValue(), 0xFF4F8F87);
    EXPECT_EQ(habit->iconCodePoint(), 15);
    EXPECT_EQ(habit->targetValue(), 1.0);
    EXPECT_EQ(habit->unit(), u"بار"_s);
    EXPECT_FALSE(habit->minimumVersion());
    // Saving hands over an alarm draft even when the alarm is off, and the last draft says so with
    // enabled = false.
    ASSERT_FALSE(alarms->drafts.isEmpty());
    EXPECT_FALSE(alarms->drafts.last().enabled);
}

// The icon, colour, weekday and lock-screen chips read from the start edge, the right one in
// right-to-left, on every line they wrap to.
TEST_F(HabitEditorPageTest, ChoiceRowsReadFromTheRightEdgeOnEveryLine)
{
    open();
    page->setLayoutDirection(Qt::RightToLeft);
    for (const int width : {390, 700}) {
        page->resize(width, 1200);
        settle();
        int rows = 0;
        for (const WrappingRow *row : page->findChildren<WrappingRow *>()) {
            const QList<int> gaps = testing::lineStartGaps(row);
            // Hidden rows and rows without lines have no start edge to compare.
            if (!row->isVisibleTo(page.get()) || gaps.isEmpty())
                continue;
            ++rows;
            EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width << " row " << rows;
        }
        // Since rows can be skipped above, this count makes sure that at least two were really
        // measured at each width.
        EXPECT_GE(rows, 2);
    }
}

TEST_F(HabitEditorPageTest, RepeatModes_WeekdaysNeverEmptyMonthlySavesOneDayPerWeek)
{
    open();
    // Leaving every day for selected days starts from today's weekday alone, not from the seven
    // that were set. Weekdays run from Monday as 1 to Sunday as 7.
    page->setRepeatMode(HabitRepeatMode::selectedDays);
    EXPECT_EQ(page->weekdays(), QSet<int>{7}); // today is a Sunday
    settle();
    // The chips start from Saturday at the row's start edge, the right one in right-to-left.
    const QList<AppSelectionChip *> chips = page->weekdayChips();
    ASSERT_EQ(chips.size(), 7);
    QWidget *row = chips.first()->parentWidget();
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(chips.first()->text(), u"ش"_s);
    // The chip's geometry() and the row's rect() are both in the row's coordinates, so the two
    // right edges can be compared directly.
    EXPECT_EQ(chips.first()->geometry().right(), row->rect().right());
    EXPECT_LT(chips.last()->geometry().left(), chips.first()->geometry().left());
    // 7 is the last day left, so toggling it changes nothing; otherwise the habit would be due on
    // no day at all.
    page->toggleWeekday(7);
    EXPECT_EQ(page->weekdays(), QSet<int>{7});
    page->setRepeatMode(HabitRepeatMode::everyDay);
    EXPECT_EQ(page->weekdays().size(), 7);
    page->setRepeatMode(HabitRepeatMode::monthly);
    page->setMonthlyDays({31, 5, 12});
    EXPECT_PERSIAN_EQ(page->monthlyButton()->label(), u"روزهای ۵، ۱۲، ۳۱ هر ماه"_s);
    page->titleField()->setText(u"قبض"_s);
    wait(page->save());
    settle();
    const std::optional<Habit> habit = stored(u"قبض"_s);
    ASSERT_TRUE(habit);
    EXPECT_EQ(habit->schedule().recurrenceType(), HabitRecurrenceType::monthly);
    // A monthly habit is stored with a weekly target of 1 and all seven weekdays; the chosen days
    // live in monthlyDays, ascending although they were set as 31, 5, 12.
    EXPECT_EQ(habit->schedule().targetDaysPerWeek(), 1);
    EXPECT_EQ(habit->schedule().weekdays().size(), 7);
    EXPECT_EQ(habit->schedule().monthlyDays(), (QList<int>{5, 12, 31}));
}

TEST_F(HabitEditorPageTest, EditedTarget_UntouchedKeepsTheStoredValueTypedIsRead_ZeroRefused)
{
    HabitFields f = testing::habitFields(u"h"_s, u"آب"_s);
    // The field shows one decimal, so 2.26 appears as 2.3. A save that read the text back would
    // change the habit without any edit, hence an untouched field has to leave 2.26 alone.
    f.targetValue = 2.26;
    f.unit = u"دقیقه"_s;
    f.schedule = HabitSchedule({.weekdays = {1, 2, 3, 4, 5, 6, 7}, .alarmEnabled = true});
    const Habit habit = addHabit(f);
    open({habit, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_TRUE(page->showsMoreDetails());
    EXPECT_EQ(page->targetField()->text(), u"۲٫۳"_s);
    wait(page->save());
    settle();
    EXPECT_EQ(stored(u"آب"_s)->targetValue(), 2.26);
    // The alarm was not touched: the stored value stays.
    EXPECT_EQ(stored(u"آب"_s)->schedule().alarmEnabled(), std::optional<bool>(true));
    page.reset();

    open({*stored(u"آب"_s), std::nullopt, std::nullopt, std::nullopt});
    page->targetField()->setText(u"0"_s);
    // Earlier messages stay in the list, so the next one is found at the size taken before the
    // save. If none comes, value() gives an empty string and the check fails without reading out
    // of range.
    const int before = int(shownMessages.size());
    wait(page->save());
    settle();
    EXPECT_FALSE(page->isSaving());
    EXPECT_PERSIAN_EQ(shownMessages.value(before), u"هدف باید بیشتر از صفر باشد."_s);
    EXPECT_EQ(stored(u"آب"_s)->targetValue(), 2.26);
    // Typed by the user: what is typed is stored.
    page->targetField()->lineEdit()->selectAll();
    // 2.3 is the number the field showed for 2.26 earlier. Because it is typed this time, it
    // replaces the stored value.
    QTest::keyClicks(page->targetField()->lineEdit(), u"2.3"_s);
    wait(page->save());
    settle();
    EXPECT_EQ(stored(u"آب"_s)->targetValue(), 2.3);
}

// A stored target opens in Persian digits with «٫»; typed back as shown, or with a comma, it saves
// the same value.
TEST_F(HabitEditorPageTest, StoredTarget_OpensInPersianDigits_AndReadsBackToTheSameValue)
{
    // The last column retypes the value in other digits or with a comma in some rows: 1250.5 opens
    // without a thousands sign, and ١٢٥٠,٥ typed over it stores 1250.5 again.
    const struct {
        double stored;
        QString shown;
        QString retyped;
    } cases[] = {
        {1.0, u"۱"_s, u"۱"_s},     {2.5, u"۲٫۵"_s, u"۲٫۵"_s},          {12.0, u"۱۲"_s, u"۱۲"_s},
        {0.5, u"۰٫۵"_s, u"۰,۵"_s}, {1250.5, u"۱۲۵۰٫۵"_s, u"١٢٥٠,٥"_s}, {36.5, u"۳۶٫۵"_s, u"36,5"_s},
    };
    int n = 0;
    for (const auto &c : cases) {
        // All rounds share one repository, so the counter gives each habit its own id and a title
        // that stored() can find.
        const QString title = u"عادت "_s + QString::number(++n);
        HabitFields f = testing::habitFields(u"h"_s + QString::number(n), title);
        f.targetValue = c.stored;
        open({addHabit(f), std::nullopt, std::nullopt, std::nullopt});
        EXPECT_EQ(page->targetField()->text(), c.shown) << c.stored;
        EXPECT_EQ(HabitEditorPage::readTarget(page->targetField()->text()), c.stored) << c.stored;
        // With everything selected the typed text replaces the shown one instead of being added to
        // it.
        page->targetField()->lineEdit()->selectAll();
        testing::typeText(page->targetField()->lineEdit(), c.retyped);
        wait(page->save());
        settle();
        EXPECT_EQ(stored(title)->targetValue(), c.stored) << c.retyped.toStdString();
        page.reset();
    }
}

TEST_F(HabitEditorPageTest, FailedSaveStaysOpenWithItsMessage_AnotherSaveLeavesItOpen)
{
    const Habit habit = this->habit(u"h"_s, u"آب"_s);
    open({habit, std::nullopt, std::nullopt, std::nullopt});
    QSignalSpy saved(page.get(), &HabitEditorPage::saved);
    // Another screen's save ends ready without this editor's id.
    CreateHabitInput other;
    other.title = u"دیگری"_s;
    bloc->add(HabitCreateRequested{other, {}, u"someone-else"_s});
    settle();
    EXPECT_EQ(saved.count(), 0);

    // The habit disappears behind the open editor, so its save has nothing to update and fails.
    // The typed title must survive and the save button must stay enabled for another try.
    wait(repository->deleteHabit(u"h"_s));
    page->titleField()->setText(u"آب تازه"_s);
    const int before = int(shownMessages.size());
    wait(page->save());
    settle();
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(page->isSaving());
    EXPECT_GT(shownMessages.size(), before);
    EXPECT_EQ(page->titleField()->text(), u"آب تازه"_s);
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

TEST_F(HabitEditorPageTest, ReminderRemovalTurnsTheAlarmOff_PrefillFillsANewHabit)
{
    HabitEditorPrefill prefill{u"کتاب"_s, u"شب"_s, u"صفحه"_s, 16, 0xFF4A6FA5};
    // The habit input stays empty, so the prefill only fills the fields of a new habit.
    open({std::nullopt, std::nullopt, std::nullopt, prefill});
    EXPECT_EQ(page->titleField()->text(), u"کتاب"_s);
    EXPECT_EQ(page->unitField()->text(), u"صفحه"_s);
    EXPECT_EQ(page->iconCodePoint(), 16);
    EXPECT_EQ(page->colorValue(), 0xFF4A6FA5);
    EXPECT_FALSE(page->showsMoreDetails());
    page->removeReminder();
    EXPECT_FALSE(page->isAlarmEnabled());
    // Without a reminder time the draft falls back to minute 540, which is 9 × 60 or 09:00.
    EXPECT_EQ(page->linkedAlarmDraft().minuteOfDay, 540);
}

TEST_F(HabitEditorPageTest, AlarmOnWithoutTime_OpensThePicker_CancelLeavesItOff_0730GivesMinute450)
{
    bloc->add(HabitStarted{});
    settle();
    testing::OverlayWindow window(700);
    auto *editor = new HabitEditorPage({}, bloc.get(), alarms, clock);
    window.setContent(editor);
    {
        // The call waits for the picker, which the test itself has to answer, so it is held in
        // Running while the test goes on; wait() would block here.
        testing::Running<void> turning(editor->setAlarmEnabled(true));
        testing::OverlayWindow::settle();
        ASSERT_NE(window.top(), nullptr);
        ASSERT_NE(window.top()->findChild<AppTimePickerSurface *>(), nullptr);
        // Dismissing the overlay counts as cancel: the call still ends, with no time set and the
        // alarm off.
        window.host->dismissAll();
        testing::OverlayWindow::settle();
        EXPECT_TRUE(turning.done());
        EXPECT_FALSE(editor->isAlarmEnabled());
        EXPECT_FALSE(editor->reminderTime());
    }
    testing::Running<void> turning(editor->setAlarmEnabled(true));
    testing::OverlayWindow::settle();
    ASSERT_NE(window.top(), nullptr);
    auto *picker = window.top()->findChild<AppTimePickerSurface *>();
    ASSERT_NE(picker, nullptr);
    picker->setTime(TimeOfDay{7, 30});
    picker->confirmButton()->click();
    testing::OverlayWindow::settle();
    EXPECT_TRUE(turning.done());
    EXPECT_TRUE(editor->isAlarmEnabled());
    ASSERT_TRUE(editor->reminderTime());
    // 7 × 60 + 30 = 450.
    EXPECT_EQ(editor->linkedAlarmDraft().minuteOfDay, 450);
    EXPECT_TRUE(editor->linkedAlarmDraft().enabled);
}

} // namespace
} // namespace vevuvi
