/*
 * Tests the habit details page, from its static text helpers to the whole widget on a live bloc.
 * The widget tests store a habit, let the bloc load it, show the page and read back its texts,
 * buttons, streak badge and heatmap. Dates follow from the fixture's fixed day, 15 June 2025,
 * which is 25 Khordad 1404. After a click or an event, settle must run before anything is checked.
 */
#include "features/habit_tracker/ui/pages/habit_details_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_dynamic_island.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/habit_tracker/ui/habit_page_fixture.h"
#include "support/persian_text.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::monthly;
using testing::wait;
using testing::weekly;

TEST(HabitDetailsTexts, ScheduleAndReminder)
{
    EXPECT_PERSIAN_EQ(HabitDetailsPage::scheduleText(weekly({1, 2, 3, 4, 5, 6, 7})), u"هر روز"_s);
    // Days are listed by number, not as given: 6, 7, 1 reads as 1, 6, 7, which is Monday,
    // Saturday, Sunday.
    EXPECT_PERSIAN_EQ(HabitDetailsPage::scheduleText(weekly({6, 7, 1})),
                      u"دوشنبه، شنبه، "_s + DateFormatter::weekdayName(7));
    EXPECT_PERSIAN_EQ(HabitDetailsPage::scheduleText(weekly({5})), u"جمعه"_s);
    // Days of the month are sorted too, so 15, 1 reads as 1, 15 in Persian digits. A single day
    // takes the singular wording.
    EXPECT_PERSIAN_EQ(HabitDetailsPage::scheduleText(monthly({15, 1})), u"روزهای ۱، ۱۵ هر ماه شمسی"_s);
    EXPECT_PERSIAN_EQ(HabitDetailsPage::scheduleText(monthly({9})), u"روز ۹ هر ماه شمسی"_s);
    EXPECT_PERSIAN_EQ(HabitDetailsPage::reminderText(weekly({1}, std::chrono::hours(21) + std::chrono::minutes(5))),
                      u"۲۱:۰۵"_s);
    EXPECT_PERSIAN_EQ(HabitDetailsPage::reminderText(weekly({1})), u"بدون ساعت"_s);
}

class HabitDetailsPageTest : public testing::HabitPageFixture {
protected:
    // The page holds a plain pointer to the bloc, so it has to go before the fixture closes and
    // releases the bloc.
    void TearDown() override
    {
        page.reset();
        HabitPageFixture::TearDown();
    }
    // Loads the habits first, so the page is built on a filled state. The fixture owns the page;
    // the returned pointer is valid until the next open or TearDown.
    HabitDetailsPage *open(const QString &id)
    {
        bloc->add(HabitStarted{});
        settle();
        page = std::make_unique<HabitDetailsPage>(HabitDetailsPage::Inputs{id, {}}, bloc.get(), clock);
        page->resize(500, 1200);
        page->show();
        settle();
        return page.get();
    }
    std::unique_ptr<HabitDetailsPage> page;
};

// The message a record brings up in the pill does not cover the page's last actions: scrolled
// to its end, the page leaves them above the pill at the phone and the desktop sizes.
TEST_F(HabitDetailsPageTest, ScrolledToItsEndTheActionsStayClearOfTheFeedbackPill)
{
    habit(u"a"_s, u"آب"_s, 2);
    bloc->add(HabitStarted{});
    settle();
    for (const QSize size : {QSize(390, 640), QSize(1100, 560)}) {
        SCOPED_TRACE(size.width());
        // Created anew for each size, so no scroll position or layout carries over. The host is
        // its child and is destroyed with it.
        QWidget window;
        window.resize(size);
        auto *details = new HabitDetailsPage(HabitDetailsPage::Inputs{u"a"_s, {}}, bloc.get(), clock);
        auto *host = new AppFeedbackHost(details, feedback, &window);
        host->resize(size);
        window.show();
        settle();
        feedback->show(u"یک بار برای امروز ثبت شد"_s);
        settle();
        auto *scroll = details->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        // With nothing to scroll, the check below would say nothing about the end of the page.
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        const QRect pill = host->island()->geometry();
        // An empty list would let the loop below pass without testing anything.
        ASSERT_FALSE(details->actionButtons().isEmpty());
        for (AppButton *button : details->actionButtons()) {
            // Button positions are relative to their own parents, so they are mapped to the host
            // before being compared with the pill.
            const QRect rect(button->mapTo(host, QPoint()), button->size());
            EXPECT_FALSE(rect.intersects(pill)) << button->text().toStdString();
        }
        // The controller outlives the window, so the message would otherwise still be up when the
        // next size starts.
        feedback->dismiss();
        settle();
    }
}

TEST_F(HabitDetailsPageTest, PlainHabit_PlaceholderThreeFactsNoGoalTwoActionsAndTheHeatmap)
{
    // The target of 2 is what separates the two records: the first has the higher level but a
    // value of 1, the second the lowest level but a value of 2. The value decides, not the level.
    habit(u"a"_s, u"آب"_s, 2);
    // Below the target: the cell stays empty. A minimum-level record that meets it: primary container.
    wait(repository->saveCompletion(HabitCompletion{.id = u"c1"_s,
                                                    .habitId = u"a"_s,
                                                    .date = DateTime::local(2025, 6, 13),
                                                    .level = HabitCompletionLevel::excellent,
                                                    .value = 1,
                                                    .createdAt = DateTime::local(2025, 6, 13)}));
    wait(repository->saveCompletion(HabitCompletion{.id = u"c2"_s,
                                                    .habitId = u"a"_s,
                                                    .date = DateTime::local(2025, 6, 14),
                                                    .level = HabitCompletionLevel::minimum,
                                                    .value = 2,
                                                    .createdAt = DateTime::local(2025, 6, 14)}));
    open(u"a"_s);
    ASSERT_TRUE(page->shownHabit());
    EXPECT_TRUE(page->texts().contains(u"برای این عادت توضیحی ثبت نشده است."_s));
    EXPECT_EQ(page->factCount(), 3);
    EXPECT_EQ(page->goalCard(), nullptr);
    EXPECT_EQ(page->actionButtons().size(), 2);
    // Yesterday met the target: a run of one day.
    EXPECT_PERSIAN_EQ(page->streakBadge()->label()->text(), u"۱ روز"_s);
    // The heatmap's heading uses the insights word, kept right to left.
    EXPECT_TRUE(page->texts().contains(u"روند انجام"_s)) << page->texts().join(u'|').toStdString();
    // Twelve weeks of seven days, oldest first. Cell 83 is today and cell 0 lies 83 days back, on
    // 24 March 2025, or 4 Farvardin 1404.
    ASSERT_EQ(page->heatmap()->cells().size(), 84);
    // Each cell names its day in the Jalali calendar, with the level met.
    const struct {
        // Only cell 82, 14 June, adds a level to its date. Cell 81 has a record as well, but 1 of
        // 2 leaves it with the bare date, like a day without one.
        int cell;
        QString tooltip;
    } days[] = {
        {83, u"۲۵ خرداد ۱۴۰۴"_s},
        {82, u"۲۴ خرداد ۱۴۰۴ — حداقلی"_s},
        {81, u"۲۳ خرداد ۱۴۰۴"_s},
        {0, u"۴ فروردین ۱۴۰۴"_s},
    };
    for (const auto &[cell, tooltip] : days)
        EXPECT_PERSIAN_EQ(page->heatmap()->tooltipAt(cell), tooltip) << cell;
    EXPECT_EQ(page->heatmap()->colorAt(82), primaryContainerColor(page.get()));
}

TEST_F(HabitDetailsPageTest, StepUpdatesTheStreakAndDisablesTheStepWhileDone)
{
    // With the default target of 1, a single step completes the day, so one click both raises the
    // streak from 0 to 1 and disables the button.
    habit(u"a"_s, u"آب"_s);
    open(u"a"_s);
    ASSERT_NE(page->stepButton(), nullptr);
    EXPECT_TRUE(page->stepButton()->isEnabled());
    EXPECT_PERSIAN_EQ(page->streakBadge()->label()->text(), u"۰ روز"_s);
    page->stepButton()->click();
    settle();
    EXPECT_PERSIAN_EQ(page->streakBadge()->label()->text(), u"۱ روز"_s);
    EXPECT_FALSE(page->stepButton()->isEnabled());
}

TEST_F(HabitDetailsPageTest, UnknownId_SaysNotFound_AnotherSelectedHabitIsNotShown)
{
    habit(u"a"_s, u"آب"_s);
    // Selects a habit that exists while the page is opened for one that does not. The page must go
    // by its own id and not fall back on the bloc's selection.
    bloc->add(HabitSelected{u"a"_s});
    open(u"missing"_s);
    EXPECT_FALSE(page->shownHabit());
    EXPECT_TRUE(page->showsNotFound());
    EXPECT_TRUE(page->texts().contains(u"عادت پیدا نشد."_s));
}

} // namespace
} // namespace vevuvi
