// The pill card of a day: its title and time, the placebo and break days, and when the dose
// buttons show.
#include "features/cycle_tracker/ui/cycle_pill_today_card.h"

#include "features/cycle_tracker/domain/cycle_day.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Day index 0 of the pack; the indexes passed to viewOn count calendar days from this date.
const DateTime pillStart = DateTime::local(2025, 6, 1);

// With 21 active and 7 inactive days the pack repeats after 28 days: indexes 0 to 20 are active
// and 21 to 27 inactive. The tests vary the inactive-day mode, the reminder and the medication id.
CycleContraceptivePillPlan pillPlan(CyclePillInactiveDayMode mode, CyclePillReminderMode reminder,
                                    std::optional<QString> medicationId = u"med-1"_s)
{
    CycleContraceptivePillPlan::Fields f;
    f.displayName = u"یاز"_s;
    f.activeHormoneDays = 21;
    f.inactiveDays = 7;
    f.inactiveDayMode = mode;
    f.startedOn = pillStart;
    f.reminderHour = 21;
    f.reminderMinute = 0;
    f.reminderMode = reminder;
    f.medicationId = std::move(medicationId);
    return CycleContraceptivePillPlan(f);
}

// dayIndex picks the day the card describes and todayIndex the day taken as today, so the two can
// differ. Without a dose snapshot the day counts as pending.
std::optional<CyclePillCardView> viewOn(const CycleContraceptivePillPlan &plan, int dayIndex, int todayIndex,
                                        std::optional<CyclePillDoseSnapshot> dose = std::nullopt, bool busy = false)
{
    return cyclePillCardView(plan, addCalendarDays(pillStart, dayIndex), addCalendarDays(pillStart, todayIndex),
                             DateCalendarSystem::persian, dose, CyclePillBleedingForecast::empty(), busy);
}

TEST(CyclePillTodayCardTest, TitlesAndTimes)
{
    const auto plan = pillPlan(CyclePillInactiveDayMode::placeboPills, CyclePillReminderMode::notification);
    const auto first = viewOn(plan, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title, u"یاز — قرص ۱"_s);
    EXPECT_EQ(first->subtitle, u"ساعت ۲۱:۰۰"_s);
    EXPECT_TRUE(first->doseButtons);
    EXPECT_TRUE(first->snoozeButton);
    EXPECT_FALSE(first->bleedingLine.isEmpty());

    // 23 - 21 = 2 counted from zero, so index 23 is the third of the 7 placebo days. A placebo is
    // still a pill to take, so the dose block stays.
    const auto placebo = viewOn(plan, 23, 23);
    ASSERT_TRUE(placebo);
    EXPECT_EQ(placebo->title, u"یاز — قرص غیرفعال ۳ از ۷"_s);
    EXPECT_TRUE(placebo->doseBlock);
    EXPECT_TRUE(placebo->bleedingLine.isEmpty());

    // 22 - 21 = 1 counted from zero, hence day 2 of the break. No pill is due, so the next pack
    // line stands where the dose block would be.
    const auto pause =
        viewOn(pillPlan(CyclePillInactiveDayMode::pillFree, CyclePillReminderMode::notification), 22, 22);
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->title.startsWith(u"فاصله بین بسته‌ها — روز ۲"_s));
    EXPECT_FALSE(pause->doseBlock);
    EXPECT_FALSE(pause->nextPackLine.isEmpty());

    // The day before the plan starts yields no view at all, not an empty card.
    EXPECT_FALSE(viewOn(plan, -1, 0));
}

TEST(CyclePillTodayCardTest, DoseButtonsOnlyForTodaysPendingDoseOfAMirroredPlan)
{
    const auto plan = pillPlan(CyclePillInactiveDayMode::pillFree, CyclePillReminderMode::off);
    struct Case {
        const char *name;
        std::optional<CyclePillCardView> view;
        bool buttons;
        bool snooze;
    };
    // Indexes 2 and 3 are active days, so the dose block shows in every row and only the buttons
    // vary. The last row's id is present but holds just a space, which counts as no medication.
    const Case cases[] = {
        {"reminder off", viewOn(plan, 3, 3), true, false},
        {"yesterday pending", viewOn(plan, 2, 3), false, false},
        {"today taken", viewOn(plan, 3, 3, CyclePillDoseSnapshot{CyclePillDoseStatus::taken}), false, false},
        {"busy", viewOn(plan, 3, 3, std::nullopt, true), false, false},
        {"no medication",
         viewOn(pillPlan(CyclePillInactiveDayMode::pillFree, CyclePillReminderMode::alarm, u" "_s), 3, 3), false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.view);
        EXPECT_TRUE(c.view->doseBlock);
        EXPECT_EQ(c.view->doseButtons, c.buttons);
        EXPECT_EQ(c.view->snoozeButton, c.snooze);
    }
}

} // namespace
} // namespace vevuvi
