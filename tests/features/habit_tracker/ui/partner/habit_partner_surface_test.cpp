/*
 * Tests the partner side of the habit screens on fakes: the ownership selector, the shared and
 * partner lists, their text helpers and the sheet that creates a shared habit. The fakes work on
 * one PartnerServer, so a test fills server, waits for cubit->load() and then sets the scope on
 * the widgets; after a change to server, load() has to run again. What the user would see is
 * searched in the surface's texts and buttons, and what was sent is read back from server.
 */
#include "features/habit_tracker/ui/partner/habit_partner_surface.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::PartnerServer;
using testing::wait;

// 2025-06-15 is a Sunday.
const DateTime sunday = DateTime::local(2025, 6, 15, 10);

// Compares with samePersianText(), where QStringList::contains() would ask for identical strings.
bool hasText(const QStringList &texts, const QString &text)
{
    for (const QString &t : texts) {
        if (samePersianText(t, text))
            return true;
    }
    return false;
}

class HabitPartnerSurfaceTest : public ::testing::Test {
protected:
    // The clock stands on Sunday, so habits with day 7 are due today. Nothing is loaded here,
    // because each test first puts its own data into server.
    void SetUp() override
    {
        clock->setNow(sunday);
        cubit = std::make_shared<HabitPartnerCubit>(
            std::make_shared<testing::FakePartners>(&server), std::make_shared<testing::FakeSharedLife>(&server),
            std::make_shared<testing::FakeSharing>(&server), std::make_shared<testing::FakeInvalidations>(),
            std::make_shared<testing::FakeTimerSource>(), clock);
    }
    void TearDown() override { cubit->close(); }

    // Declared first and so destroyed last: the fakes inside the cubit hold its address.
    PartnerServer server;
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<HabitPartnerCubit> cubit;
};

TEST_F(HabitPartnerSurfaceTest, NoSpaceHidesTheSelector_PausedKeepsItFixed)
{
    // With no space at all the selector disappears, and the shared and partner scopes show the
    // same notice.
    server.space.reset();
    wait(cubit->load());
    HabitOwnershipSelector selector({});
    selector.setState(HabitOwnershipScope::personal, cubit->state());
    EXPECT_TRUE(selector.isHidden());
    HabitPartnerSurface surface(cubit, clock);
    for (HabitOwnershipScope scope : {HabitOwnershipScope::shared, HabitOwnershipScope::partner}) {
        surface.setScope(scope, {});
        EXPECT_TRUE(hasText(surface.texts(), u"همراهی فعالی نداری"_s));
    }

    server.space = PartnerSpace{.id = u"s"_s, .status = PartnerSpaceStatus::paused};
    server.sharedHabits = {PartnerSharedHabit{.id = u"a"_s, .title = u"آب"_s, .daysOfWeek = {7}}};
    wait(cubit->load());
    // The selector only knows the state it is handed, so it needs this call after each load; the
    // surface was given the cubit itself.
    selector.setState(HabitOwnershipScope::personal, cubit->state());
    EXPECT_FALSE(selector.isHidden());
    // A paused space keeps the selector in view with its counts, here one shared habit, but the
    // scope can't be switched.
    EXPECT_FALSE(selector.control()->isEnabled());
    EXPECT_PERSIAN_EQ(selector.labels().value(1), u"مشترک ۱"_s);
    surface.setScope(HabitOwnershipScope::shared, {});
    EXPECT_TRUE(hasText(surface.texts(), u"همراهی در مکث است"_s));
}

TEST_F(HabitPartnerSurfaceTest, SharedCards_FilterStatusProgressAndCheckIn)
{
    PartnerSharedHabit together{.id = u"t"_s,
                                .title = u"Evening"_s,
                                .description = u"walk daily"_s,
                                .mode = PartnerSharedHabitMode::together,
                                .daysOfWeek = {7, 1}};
    // The partner has checked in for this day and the user has not. In the together mode that is
    // one of two, so the progress is 0.5 and the status says it is the user's turn.
    together.completionDays[PartnerSharedHabit::dayKey(sunday)] = {.me = false, .partner = true};
    const PartnerSharedHabit notToday{.id = u"n"_s, .title = u"Other"_s, .daysOfWeek = {1}};
    server.sharedHabits = {together, notToday};
    wait(cubit->load());
    EXPECT_DOUBLE_EQ(HabitPartnerSurface::todayProgress(together, sunday), 0.5);
    EXPECT_PERSIAN_EQ(HabitPartnerSurface::todayStatus(together, sunday), u"همراهت ثبت کرده • نوبت تو"_s);
    EXPECT_PERSIAN_EQ(HabitPartnerSurface::todayStatus(notToday, sunday), u"امروز در برنامه این عادت نیست"_s);

    HabitPartnerSurface surface(cubit, clock);
    // The search is trimmed, ignores case and covers the description: it finds Evening through its
    // "walk daily".
    surface.setScope(HabitOwnershipScope::shared, u"  WALK "_s);
    EXPECT_TRUE(hasText(surface.texts(), u"Evening"_s));
    EXPECT_FALSE(hasText(surface.texts(), u"Other"_s));
    // Days are listed in the order of a week that starts on Saturday, so Sunday (7) comes before
    // Monday (1).
    EXPECT_TRUE(hasText(surface.texts(), u"ثبت هر دو • "_s + DateFormatter::weekdayName(7) + u"، دوشنبه"_s));
    AppButton *checkIn = nullptr;
    for (AppButton *b : surface.buttons()) {
        if (samePersianText(b->label(), u"ثبت من"_s))
            checkIn = b;
    }
    ASSERT_NE(checkIn, nullptr);
    checkIn->click();
    // Runs the events the click has queued, so that the toggle reaches the fake server before the
    // check.
    QApplication::processEvents();
    EXPECT_TRUE(server.calls.contains(u"toggle habit t"_s));

    // Not due today: no check-in button.
    surface.setScope(HabitOwnershipScope::shared, u"other"_s);
    for (AppButton *b : surface.buttons())
        EXPECT_FALSE(samePersianText(b->label(), u"ثبت من"_s));
}

TEST(HabitPartnerSurfaceTexts, DaysModesAndProjections)
{
    EXPECT_PERSIAN_EQ(HabitPartnerSurface::daysLabel({1, 2, 3, 4, 5, 6, 7}), u"هر روز"_s);
    // Saturday is 6 and Monday is 1, yet Saturday comes first, as the week does.
    EXPECT_PERSIAN_EQ(HabitPartnerSurface::daysLabel({6, 1}), u"شنبه، دوشنبه"_s);
    EXPECT_PERSIAN_EQ(HabitPartnerSurface::modeLabel(PartnerSharedHabitMode::anyone), u"ثبت هرکدام"_s);

    PartnerShareItem item{.featureId = u"habits"_s, .featureLabel = u"عادت"_s, .recordId = u"r"_s};
    item.projection.insert(Value(u"progressPercent"_s), Value(42.6));
    // 42.6 is rounded to 43, and the item's line shows that number in Persian digits.
    EXPECT_EQ(HabitPartnerSurface::projectionProgress(item.projection), 43);
    EXPECT_PERSIAN_EQ(HabitPartnerSurface::partnerItemLine(item, DateTime::now()), u"۴۳٪ پیشرفت"_s);

    PartnerShareItem nan = item;
    nan.projection = ValueMap{};
    // NaN counts as no progress. It does not block the other keys either: once percentage is
    // added, its text "17" is read as 17.
    nan.projection.insert(Value(u"progress"_s), Value(std::nan("")));
    EXPECT_FALSE(HabitPartnerSurface::projectionProgress(nan.projection));
    nan.projection.insert(Value(u"percentage"_s), Value(u"17"_s));
    EXPECT_EQ(HabitPartnerSurface::projectionProgress(nan.projection), 17);

    // An item without progress falls back to a line about when it was updated.
    PartnerShareItem bare{.featureId = u"habits"_s, .recordId = u"b"_s, .updatedAt = DateTime::now()};
    EXPECT_TRUE(HabitPartnerSurface::partnerItemLine(bare, DateTime::now()).startsWith(u"به‌روزرسانی "_s));
}

TEST_F(HabitPartnerSurfaceTest, PartnerListNamesHimOrFallsBack)
{
    // A name made of spaces counts as no name, so the text speaks of the partner in general words.
    server.space = PartnerSpace{.id = u"s"_s, .partnerDisplayName = u"  "_s};
    wait(cubit->load());
    HabitPartnerSurface surface(cubit, clock);
    surface.setScope(HabitOwnershipScope::partner, {});
    EXPECT_TRUE(hasText(
        surface.texts(),
        u"هر عادتی که همراهت برای دیدن انتخاب کند، بدون محدودیت زمانی اینجا می‌آید."_s));
}

TEST_F(HabitPartnerSurfaceTest, Sheet_LastDayStaysBlankTitleSendsNothingFailureKeepsItOpen)
{
    wait(cubit->load());
    OverlayWindow window(800);
    window.setContent(new QWidget);
    // The call stays open as long as the sheet does, so it is held in Running while the test works
    // on the sheet.
    testing::Running<void> open(HabitPartnerSurface::showCreateSharedHabit(window.host, cubit));
    OverlayWindow::settle();
    ASSERT_NE(window.top(), nullptr);
    auto *sheet = window.top()->findChild<SharedHabitEditorSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->days().size(), 7);
    EXPECT_EQ(sheet->mode(), PartnerSharedHabitMode::together);
    // Takes six of the seven starting days away and leaves Friday.
    for (int day : {6, 7, 1, 2, 3, 4})
        sheet->toggleDay(day);
    ASSERT_EQ(sheet->days(), QSet<int>{5});
    // The last day can't be removed, so a shared habit is due on at least one day.
    sheet->toggleDay(5);
    EXPECT_EQ(sheet->days(), QSet<int>{5});

    // The title is still blank, so the save ends without calling the server.
    wait(sheet->save());
    EXPECT_FALSE(server.calls.contains(u"create habit"_s));

    sheet->titleField()->setText(u"کتاب"_s);
    sheet->descriptionField()->setPlainText(u"شب‌ها"_s);
    // This failure is spent by the next save; the one after it goes through without the test
    // clearing anything.
    server.failures.insert(u"create habit"_s, testing::partnerNetworkError());
    wait(sheet->save());
    OverlayWindow::settle();
    ASSERT_NE(window.top(), nullptr);
    // The same sheet object is still open, so the typed title is there for the second try.
    EXPECT_EQ(window.top()->findChild<SharedHabitEditorSheet *>(), sheet);
    EXPECT_EQ(sheet->titleField()->text(), u"کتاب"_s);

    wait(sheet->save());
    OverlayWindow::settle();
    EXPECT_TRUE(open.done());
    // Exactly one habit: the failed try left nothing behind on the server.
    EXPECT_EQ(server.sharedHabits.size(), 1);
}

} // namespace
} // namespace vevuvi
