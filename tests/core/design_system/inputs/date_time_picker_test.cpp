/*
 * Tests a form field that opens a calendar, a time picker or one after the other, and hands the
 * chosen moment to a callback. The fixture fixes the pickers' clock at 15 June 2025, 14:37:12 and
 * gathers the callback's values in `reports`. A test starts a pick without waiting for it, works
 * on the surface on top of the host, confirms or cancels, and then reads the reports. The clock
 * and the report function are set by static or free functions, so each is put back after use.
 */
#include "../overlay/overlay_fixture.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/inputs/calendar_month_math.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/inputs/picker_clock.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/core_error.h"
#include "core/shared/spawn.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Mode = DateTimePickerMode;

class DateTimePickerTest : public testing::OverlayTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before `host` is used below. TearDown() goes the other way round
        // and resets the clock before the base cleans up.
        OverlayTest::SetUp();
        PickerClock::set(std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 14, 37, 12)));
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        field = new DateTimePicker(Mode::date, content);
        field->setLabel(u"موعد"_s);
        field->setOnChanged([this](std::optional<DateTime> value) { reports.push_back(value); });
        column->addWidget(field);
        host->setContent(content);
    }
    void TearDown() override
    {
        PickerClock::set(nullptr);
        OverlayTest::TearDown();
    }

    // Both helpers search only the topmost surface and give null when it holds the other kind of
    // picker. Call them anew after each step, since a date-and-time pick goes from the calendar to
    // the clock.
    AppCalendarPickerSheet *calendar() { return host->topSurface()->findChild<AppCalendarPickerSheet *>(); }
    AppTimePickerSurface *clock() { return host->topSurface()->findChild<AppTimePickerSurface *>(); }

    DateTimePicker *field = nullptr;
    // An empty entry means the field was cleared, which is not the same as no entry at all.
    std::vector<std::optional<DateTime>> reports;
};

TEST_F(DateTimePickerTest, TimeWithoutAValueStartsNowAndReportsToday)
{
    field->setMode(Mode::time);
    // pick() lasts as long as its dialog, so it is spawned, not awaited; the picker is already
    // open when the call returns.
    spawnReported(field->pick());
    ASSERT_NE(clock(), nullptr);
    // Without a value the fixed clock supplies the start: its 14:37:12 opens as 14:37, and its day
    // becomes the date of the report further down.
    EXPECT_EQ(clock()->selected(), (TimeOfDay{14, 37}));
    clock()->setTime({9, 30});
    testing::clickWidget(clock()->confirmButton());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(*reports[0], DateTime::local(2025, 6, 15, 9, 30));
}

TEST_F(DateTimePickerTest, DateKeepsTheStartsTimeOfDayAndOpensAtTheNearerBound)
{
    // The value lies beyond the last allowed day set next, so the calendar has to open on 1 March
    // 2026 and not in 2030.
    field->setValue(DateTime::local(2030, 1, 1, 8, 15));
    field->setLastDate(DateTime::local(2026, 3, 1));
    spawnReported(field->pick());
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->selectedDate(), QDate(2026, 3, 1));
    calendar()->selectDay(QDate(2026, 2, 10));
    testing::clickWidget(calendar()->findChild<QWidget *>("calendarConfirm"));
    ASSERT_EQ(reports.size(), 1u);
    // The start was clamped to the last day at midnight: its time of day is kept.
    EXPECT_EQ(*reports[0], DateTime::local(2026, 2, 10, 0, 0));

    reports.clear();
    // With the bound gone, the calendar is confirmed untouched. 08:15:40 comes back as 08:15: hour
    // and minute are kept, the seconds are dropped.
    field->setLastDate(std::nullopt);
    field->setValue(DateTime::local(2025, 7, 1, 8, 15, 40));
    spawnReported(field->pick());
    testing::clickWidget(calendar()->findChild<QWidget *>("calendarConfirm"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(*reports[0], DateTime::local(2025, 7, 1, 8, 15));
}

TEST_F(DateTimePickerTest, CancellingTheTimeAfterADayReportsNothing)
{
    field->setMode(Mode::dateAndTime);
    spawnReported(field->pick());
    // The day is named in the Persian calendar and converted: 1404/1/1 is 21 March 2025.
    calendar()->selectDay(calendar_math::calendarDate(DateCalendarSystem::persian, 1404, 1, 1));
    calendar()->showChosenMonth(calendar_math::calendarMonthAnchor(DateCalendarSystem::persian, 1404, 1));
    testing::clickWidget(calendar()->findChild<QWidget *>("calendarConfirm"));
    // Confirming the calendar lets the waiting pick() go on to the time picker, so pending events
    // are run before clock() looks for it.
    QApplication::processEvents();
    ASSERT_NE(clock(), nullptr);
    testing::clickWidget(clock()->findChild<QWidget *>("timeCancel"));
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(host->hasModal());
}

TEST_F(DateTimePickerTest, DisabledFieldIgnoresTapsAndItsClearButtonIsDisabled)
{
    field->setValue(DateTime::local(2025, 6, 1, 10, 0));
    field->setAllowClear(true);
    field->setEnabled(false);
    testing::clickWidget(field->box());
    EXPECT_FALSE(host->hasModal());
    // isVisibleTo() asks whether the button would show along with its field, so the answer does
    // not depend on the window being on screen.
    EXPECT_TRUE(field->clearButton()->isVisibleTo(field));
    EXPECT_FALSE(field->clearButton()->isEnabled());
    field->setEnabled(true);
    testing::clickWidget(field->clearButton());
    // setValue() added no report, so the single entry comes from the clear button, and it holds no
    // value.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0]);
}

TEST_F(DateTimePickerTest, TextsFollowTheModeAndTheErrorColoursTheCaption)
{
    EXPECT_PERSIAN_EQ(field->displayValue(), u"انتخاب کنید"_s);
    field->setValue(DateTime::local(2025, 3, 21, 7, 5));
    field->setMode(Mode::dateAndTime);
    // The value is given as a Gregorian date but shown in the Persian calendar: 21 March 2025
    // reads as Friday, 1 Farvardin 1404.
    EXPECT_PERSIAN_EQ(field->displayValue(), u"جمعه، ۱ فروردین ۱۴۰۴، ۰۷:۰۵"_s);
    EXPECT_EQ(field->timePiece()->text(), u"۰۷:۰۵"_s);
    // The time has a label of its own laid out left to right, which keeps the hour before the
    // minute inside right-to-left text.
    EXPECT_EQ(field->timePiece()->layoutDirection(), Qt::LeftToRight);
    EXPECT_PERSIAN_EQ(field->box()->accessibleName(), u"موعد، جمعه، ۱ فروردین ۱۴۰۴، ۰۷:۰۵"_s);
    field->setErrorText(u"زمان را انتخاب کنید"_s);
    // Compared with the error colour of the theme the field itself uses, so the check does not
    // depend on which theme that is.
    EXPECT_EQ(field->caption()->effectiveStyle().color, AppTheme::of(field).colorScheme.error);
}

TEST_F(DateTimePickerTest, AReversedRangeReachesTheReportFunctionAndChangesNothing)
{
    QStringList reported;
    // The handler writes to a local list, so the previous function must be back in place before
    // the test returns. Rethrowing is how the type and message are read out of an exception_ptr.
    ReportFunction previous = setReportFunction([&](std::exception_ptr error, StackTrace) {
        try {
            std::rethrow_exception(error);
        } catch (const ArgumentError &failure) {
            reported << failure.message();
        } catch (...) {
            reported << u"other"_s;
        }
    });
    // Neither setter throws on the reversed pair, 2 June before 1 June as first and last day. The
    // error arrives once, through the report function, since nothing awaits the pick that the tap
    // starts.
    field->setFirstDate(DateTime::local(2025, 6, 2));
    field->setLastDate(DateTime::local(2025, 6, 1));
    testing::clickWidget(field->box());
    QApplication::processEvents();
    setReportFunction(previous);
    EXPECT_EQ(reported, QStringList{u"lastDate cannot be before firstDate."_s});
    EXPECT_FALSE(host->hasModal());
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace vevuvi
