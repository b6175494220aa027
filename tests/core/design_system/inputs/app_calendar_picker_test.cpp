/*
 * Checks the calendar picker from its date arithmetic up to the sheet that a user confirms or
 * cancels. Some tests build a sheet directly and read its cells, where a null entry is a blank
 * slot; others open it through the overlay host and track the pending result. Today comes from
 * PickerClock, which the fixture fixes at noon on 15 June 2025, or 25 Khordad 1404. Expected
 * Persian dates are mostly written with the jalali helper, which uses the same arithmetic as the
 * picker, so the CalendarMath tests compare that arithmetic with Qt's own calendar.
 */
#include "../overlay/overlay_fixture.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/calendar_month_math.h"
#include "core/design_system/inputs/picker_clock.h"
#include "core/design_system/theme/app_theme.h"
#include "core/errors/core_error.h"
#include "core/extensions/string_x.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/wait_for.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QCalendar>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace calendar_math;
using Sys = DateCalendarSystem;

QDate jalali(int year, int month, int day)
{
    return calendarDate(Sys::persian, year, month, day);
}

class CalendarPickerTest : public testing::OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        // The clock is global and is passed to a sheet when the sheet is built, so it has to be
        // set before a test makes one.
        PickerClock::set(std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 12, 0)));
    }
    void TearDown() override
    {
        PickerClock::set(nullptr);
        OverlayTest::TearDown();
    }

    // A sheet with the default range around the fixed today.
    std::unique_ptr<AppCalendarPickerSheet> sheetAt(QDate initial, Sys system = Sys::persian)
    {
        // In the Persian calendar this range runs from 11 Dey 1393 to 12 Dey 1423, so its first
        // and last months lie partly outside it.
        return std::make_unique<AppCalendarPickerSheet>(initial, QDate(2015, 1, 1), QDate(2045, 1, 1), system,
                                                        u"تاریخ"_s, PickerClock::get());
    }

    // Counts the null entries before the first real cell; blanks after the last day are left out.
    static int blanksOf(const AppCalendarPickerSheet &sheet)
    {
        int blanks = 0;
        for (CalendarDayCell *cell : sheet.cells()) {
            if (cell)
                break;
            ++blanks;
        }
        return blanks;
    }

    // Finds a cell by its label, which is why the number is turned into Persian digits first. The
    // result is null for a day the visible month lacks, and callers use it unchecked, so they must
    // ask for a day that exists.
    static CalendarDayCell *cellOfDay(const AppCalendarPickerSheet &sheet, int day)
    {
        for (CalendarDayCell *cell : sheet.cells()) {
            if (cell && cell->text() == StringX::toPersianDigits(QString::number(day)))
                return cell;
        }
        return nullptr;
    }
};

// Here blanks are the empty slots before day 1, while cells is the size of the whole grid, with
// the blanks at both ends.
struct MonthCase {
    Sys system;
    QDate day;
    int blanks;
    int cells;
    int days;
};

class CalendarGrid : public CalendarPickerTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(CalendarGrid, BlanksAndCellsOfTheMonth)
{
    const MonthCase &c = GetParam();
    auto sheet = sheetAt(c.day, c.system);
    EXPECT_EQ(blanksOf(*sheet), c.blanks);
    EXPECT_EQ(sheet->cellCount(), c.cells);
    const int filled =
        int(std::count_if(sheet->cells().begin(), sheet->cells().end(), [](auto *cell) { return cell; }));
    EXPECT_EQ(filled, c.days);
}

// Weeks start on Saturday and the grid is rounded up to whole weeks. Farvardin 1404 starts on a
// Friday, so 6 blanks + 31 days = 37 and the grid has 42 cells. Esfand 1403 starts on a Wednesday:
// 4 + 30 = 34, so 35 cells.
INSTANTIATE_TEST_SUITE_P(Months, CalendarGrid,
                         ::testing::Values(MonthCase{Sys::persian, QDate(2025, 3, 21), 6, 42, 31},   // Farvardin 1404
                                           MonthCase{Sys::persian, QDate(2024, 4, 25), 0, 35, 31},   // Ordibehesht 1403
                                           MonthCase{Sys::gregorian, QDate(2025, 2, 10), 0, 28, 28}, // February 2025
                                           MonthCase{Sys::persian, QDate(2025, 3, 1), 4, 35, 30}));  // Esfand 1403

TEST_F(CalendarPickerTest, SaturdaySitsAtTheRightAndLabelsArePersianDigits)
{
    auto sheet = sheetAt(QDate(2024, 4, 25)); // Ordibehesht 1403 starts on a Saturday
    sheet->resize(560, 700);
    sheet->show();
    CalendarDayCell *first = sheet->cells().at(0);
    CalendarDayCell *second = sheet->cells().at(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->date().dayOfWeek(), Qt::Saturday);
    EXPECT_GT(first->x(), second->x());
    EXPECT_EQ(first->text(), u"۱"_s);
    // This month has no leading blanks, so day 31 sits at index 30.
    EXPECT_EQ(sheet->cells().at(30)->text(), u"۳۱"_s);
}

TEST_F(CalendarPickerTest, DefaultRangeStopsThePreviousArrowOnDey1393AndEndsOn12Dey1423)
{
    auto sheet = sheetAt(jalali(1393, 10, 20));
    // Azar 1393, the month before, ends before 1 January 2015, so it has no day to choose. Days of
    // the visible month that are out of range keep their cells but are disabled.
    EXPECT_FALSE(sheet->previousButton()->isEnabled());
    EXPECT_TRUE(sheet->nextButton()->isEnabled());
    EXPECT_FALSE(cellOfDay(*sheet, 10)->isEnabled());
    EXPECT_TRUE(cellOfDay(*sheet, 11)->isEnabled());

    auto end = sheetAt(jalali(1423, 10, 1));
    EXPECT_FALSE(end->nextButton()->isEnabled());
    EXPECT_TRUE(cellOfDay(*end, 12)->isEnabled());
    EXPECT_FALSE(cellOfDay(*end, 13)->isEnabled());
    EXPECT_FALSE(cellOfDay(*end, 30)->isEnabled());
    EXPECT_EQ(cellOfDay(*end, 12)->date(), QDate(2045, 1, 1));
}

TEST_F(CalendarPickerTest, ChoosingEsfandCapsTheSelectedDayToTheMonth)
{
    auto sheet = sheetAt(jalali(1404, 1, 31));
    // Choosing a month moves the selection as well, unlike moveMonth. Day 31 does not fit into
    // Esfand, and 1403 is a leap year, so the selection stops at 30.
    sheet->showChosenMonth(jalali(1403, 12, 1));
    EXPECT_EQ(dayOfMonth(Sys::persian, sheet->selectedDate()), 30);
    EXPECT_EQ(sheet->visibleMonthAnchor(), jalali(1403, 12, 1));
    // Selecting 31 Farvardin again makes the next step start from day 31 and not from the 30 left
    // by the first one. Esfand 1404 has 29 days.
    sheet->selectDay(jalali(1404, 1, 31));
    sheet->showChosenMonth(jalali(1404, 12, 1));
    EXPECT_EQ(sheet->selectedDate(), jalali(1404, 12, 29));
}

TEST_F(CalendarPickerTest, TodaySystemSwitchAndNavigationKeepTheSelection)
{
    auto sheet = sheetAt(jalali(1404, 1, 10));
    sheet->moveMonth(2);
    EXPECT_EQ(sheet->selectedDate(), jalali(1404, 1, 10));
    sheet->goToToday();
    EXPECT_EQ(sheet->selectedDate(), QDate(2025, 6, 15));
    EXPECT_EQ(sheet->visibleMonthAnchor(), jalali(1404, 3, 1));
    EXPECT_TRUE(cellOfDay(*sheet, 25)->isSelectedDay());
    EXPECT_TRUE(cellOfDay(*sheet, 25)->isToday());
    sheet->changeSystem(Sys::gregorian);
    EXPECT_EQ(sheet->selectedDate(), QDate(2025, 6, 15));
    // The visible month is not simply the old anchor converted: 1 Khordad 1404 is 22 May 2025,
    // which would have shown May although the selected day is in June.
    EXPECT_EQ(sheet->visibleMonthAnchor(), QDate(2025, 6, 1));
    EXPECT_PERSIAN_EQ(sheet->monthTitle(), u"ژوئن ۲۰۲۵"_s);

    // Today outside the range does nothing.
    AppCalendarPickerSheet narrow(QDate(2020, 5, 5), QDate(2020, 1, 1), QDate(2020, 12, 31), Sys::persian, u"تاریخ"_s,
                                  PickerClock::get());
    narrow.goToToday();
    EXPECT_EQ(narrow.selectedDate(), QDate(2020, 5, 5));
}

TEST_F(CalendarPickerTest, ADayTapKeepsTheCellsAndBlendsTheirLook)
{
    auto sheet = sheetAt(jalali(1404, 1, 10));
    CalendarDayCell *before = cellOfDay(*sheet, 10);
    CalendarDayCell *after = cellOfDay(*sheet, 12);
    sheet->show();
    // Motion is allowed just for the tap, so the new look starts below 1.0 and has to blend. With
    // motion reduced again, the next selection goes straight to 1.0.
    AppMotionPolicy::setPlatformReduceMotion(false);
    testing::clickWidget(after);
    // The same pointer must come back: a rebuilt grid would have a new cell here and lose the
    // running blend.
    EXPECT_EQ(cellOfDay(*sheet, 12), after);
    EXPECT_TRUE(after->isSelectedDay());
    EXPECT_FALSE(before->isSelectedDay());
    EXPECT_LT(after->lookProgress(), 1.0);
    AppMotionPolicy::setPlatformReduceMotion(true);
    sheet->selectDay(jalali(1404, 1, 13));
    EXPECT_EQ(cellOfDay(*sheet, 13)->lookProgress(), 1.0);
}

TEST_F(CalendarPickerTest, MonthYearDialogOffersOnlyMonthsInsideTheRange)
{
    // The range runs from 11 Dey 1402 to 25 Khordad 1404, so the first and last years offer just
    // part of their months. The starting month, 8, is not on offer in 1404.
    CalendarMonthYearPanel panel(jalali(1404, 8, 1), QDate(2024, 1, 1), QDate(2025, 6, 15), Sys::persian);
    EXPECT_EQ(panel.years(), (QList<int>{1404, 1403, 1402}));
    EXPECT_EQ(panel.year(), 1404);
    panel.changeYear(1402);
    EXPECT_EQ(panel.availableMonths(), (QList<int>{10, 11, 12}));
    EXPECT_EQ(panel.month(), 10);
    // Month 10 is outside the range in 1404, and the choice falls to the first month on offer, 1,
    // not to the nearest, 3.
    panel.changeYear(1404);
    EXPECT_EQ(panel.availableMonths(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(panel.result(), jalali(1404, 1, 1));
}

// The quick month/year dialog shows the whole year in its field, in Persian digits, under the
// application's style sheet as the program shows it.
TEST_F(CalendarPickerTest, MonthYearDialog_ShowsTheWholeYearInItsField)
{
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    auto *panel = new CalendarMonthYearPanel(jalali(1404, 8, 1), QDate(2015, 1, 1), QDate(2045, 1, 1), Sys::persian);
    auto *dialog = new AppDialog(u"انتخاب سریع ماه و سال"_s, u"calendar_month_rounded"_s, panel, {});
    OverlaySurfaceOptions options;
    options.placement = [](const QRect &area, QWidget *p) {
        return dialog_detail::centredPlacement(area, p, 420, area.height(), 16);
    };
    // The task is kept but not awaited, because the dialog is examined while it is open.
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    QApplication::processEvents();
    QComboBox *years = panel->yearBox();
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->currentText(), u"۱۴۰۴"_s);
    years->grab().save(QDir::temp().filePath(u"month_year_field.png"_s));
    dialog->grab().save(QDir::temp().filePath(u"month_year_dialog.png"_s));
    // QComboBox::initStyleOption is protected, so the option is filled in by hand. The style then
    // reports the rectangle left for the text, which can be narrower than the whole box.
    QStyleOptionComboBox option;
    option.initFrom(years);
    option.currentText = years->currentText();
    option.currentIcon = years->itemIcon(years->currentIndex());
    option.iconSize = years->iconSize();
    const QRect field =
        years->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, years);
    const int needed = years->fontMetrics().horizontalAdvance(years->currentText());
    EXPECT_TRUE(years->itemIcon(years->currentIndex()).isNull());
    EXPECT_GE(field.width(), needed) << field.width() << " for " << needed;
    EXPECT_GE(years->width(), 200);
    // The style sheet belongs to the whole application and would otherwise stay on for later
    // tests.
    qApp->setStyleSheet(QString());
}

TEST(CalendarMath, JalaliMonthsAgreeWithQtFrom1277To1435AndOursHoldsBeyond)
{
    const QCalendar qtJalali(QCalendar::System::Jalali);
    for (int year = 1277; year <= 1435; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const QDate ours = calendarMonthAnchor(Sys::persian, year, month);
            const QDate theirs(year, month, 1, qtJalali);
            ASSERT_EQ(ours, theirs) << year << "/" << month;
            ASSERT_EQ(daysInMonth(Sys::persian, ours), qtJalali.daysInMonth(month, year)) << year << "/" << month;
            // Qt numbers the days from Monday 1 to Sunday 7. Adding one and taking the remainder
            // by 7 turns Saturday into 0, Sunday into 1 and Friday into 6.
            ASSERT_EQ(leadingBlanks(ours), (theirs.dayOfWeek() + 1) % 7);
        }
    }
    // The two calendars part at Esfand 1436, with 30 days in one and 29 in Qt's, so the loop above
    // stops at 1435. Qt's value is asserted too, so a change on its side shows up here.
    EXPECT_EQ(daysInMonth(Sys::persian, calendarMonthAnchor(Sys::persian, 1436, 12)), 30);
    EXPECT_EQ(qtJalali.daysInMonth(12, 1436), 29);
}

TEST(CalendarMath, DaysAreCountedInCalendarFieldsAcrossTehranTransitions)
{
    // 2022-03-22 had no midnight in Tehran, 2022-09-21 lasted 25 hours.
    for (const auto &[year, month] : {std::pair{1401, 1}, std::pair{1401, 6}}) {
        const QDate start = calendarMonthAnchor(Sys::persian, year, month);
        const int days = daysInMonth(Sys::persian, start);
        for (int d = 1; d <= days; ++d) {
            // Adding days to a QDate takes no notice of clock changes. Steps of 24 hours from
            // local midnight would land on the same date again after a day of 25 hours.
            ASSERT_EQ(calendarDate(Sys::persian, year, month, d), start.addDays(d - 1));
            ASSERT_EQ(dayOfMonth(Sys::persian, start.addDays(d - 1)), d);
        }
        EXPECT_EQ(shiftMonth(Sys::persian, start, 1), start.addDays(days));
    }
    EXPECT_EQ(jalali(1401, 1, 2), QDate(2022, 3, 22));
    EXPECT_EQ(jalali(1401, 6, 30), QDate(2022, 9, 21));
    // A shift returns the first of the target month and drops the day: 13 months back from 5
    // Farvardin 1403 is 1 Esfand 1401. Below, day 31 therefore cannot spill into another month.
    EXPECT_EQ(shiftMonth(Sys::persian, jalali(1403, 1, 5), -13), jalali(1401, 12, 1));
    EXPECT_EQ(shiftMonth(Sys::gregorian, QDate(2025, 1, 31), -1), QDate(2024, 12, 1));
}

TEST_F(CalendarPickerTest, ShowClampsDropsTheTimeAndConfirmsOrCancels)
{
    // The starting date lies after the range, so it is moved to the last date, 1 January 2026. The
    // times of day are dropped, and the confirmed value is midnight although the range was given
    // until 23:00.
    testing::Outcome<std::optional<DateTime>> confirmed =
        testing::track(AppCalendarPicker::show(host, DateTime::local(2030, 5, 5, 13, 45), u"تاریخ"_s,
                                               DateTime::local(2025, 1, 1, 10, 0), DateTime::local(2026, 1, 1, 23, 0)));
    auto *sheet = host->topSurface()->findChild<AppCalendarPickerSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selectedDate(), QDate(2026, 1, 1));
    EXPECT_EQ(sheet->firstDate(), QDate(2025, 1, 1));
    EXPECT_LE(host->topSurface()->panelGeometry().width(), 560);
    EXPECT_LE(host->topSurface()->panelGeometry().height(), int(800 * 0.88));
    testing::clickWidget(sheet->findChild<QWidget *>("calendarConfirm"));
    ASSERT_TRUE(confirmed.done());
    EXPECT_EQ(**confirmed, DateTime::local(2026, 1, 1));

    testing::Outcome<std::optional<DateTime>> cancelled =
        testing::track(AppCalendarPicker::show(host, DateTime::local(2025, 6, 1), u"تاریخ"_s));
    testing::clickWidget(host->topSurface()->findChild<QWidget *>("calendarCancel"));
    ASSERT_TRUE(cancelled.done());
    // Cancelling is an ordinary outcome: the task finishes, but with an empty optional and no
    // error.
    EXPECT_FALSE(*cancelled);
}

// In the default 1280 × 720 window the whole month and "تأیید تاریخ" are in view at once: the
// sheet is narrower (its day cells smaller) instead of scrolling; a tall window keeps 560.
TEST_F(CalendarPickerTest, ADefaultWindow_ShowsTheConfirmButtonWithoutScrolling)
{
    // The sheet may take 88% of the height, which is 633 of 720 and 880 of 1000; the second leaves
    // room for the full width of 560.
    for (const auto &[height, fullWidth] : {std::pair{720, false}, std::pair{1000, true}}) {
        resizeWindow(1280, height);
        testing::Outcome<std::optional<DateTime>> shown =
            testing::track(AppCalendarPicker::show(host, DateTime::local(2025, 3, 31), u"تاریخ"_s));
        QApplication::processEvents();
        OverlaySurface *surface = host->topSurface();
        ASSERT_NE(surface, nullptr);
        const QRect panel = surface->panelGeometry();
        EXPECT_LE(panel.height(), int(height * 0.88)) << height;
        EXPECT_EQ(panel.width() == 560, fullWidth) << height << " " << panel.width();
        auto *confirm = surface->findChild<QWidget *>("calendarConfirm");
        ASSERT_NE(confirm, nullptr);
        // The button's place is mapped to the surface first, so that it can be compared with the
        // panel's rectangle.
        const QRect onSurface(confirm->mapTo(surface, QPoint(0, 0)), confirm->size());
        EXPECT_TRUE(panel.contains(onSurface)) << height << " " << onSurface.bottom() << " > " << panel.bottom();
        // Cancelling ends this round's task, so the next round does not start with a sheet still
        // open.
        testing::clickWidget(surface->findChild<QWidget *>("calendarCancel"));
        ASSERT_TRUE(shown.done());
    }
}

TEST_F(CalendarPickerTest, AReversedRangeFailsAndOpensNothing)
{
    try {
        // The error comes out of the task while it is being waited for, so the wait has to stand
        // inside the try block.
        testing::waitForTask(AppCalendarPicker::show(host, DateTime::local(2025, 6, 1), u"تاریخ"_s,
                                                     DateTime::local(2025, 6, 2), DateTime::local(2025, 6, 1)));
        FAIL() << "no error";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.message(), u"lastDate cannot be before firstDate."_s);
    }
    EXPECT_FALSE(host->hasModal());
}

} // namespace
} // namespace vevuvi
