/*
 * Runs the Today schedule section over a real habit machine, so that a click on a timeline node
 * goes through the machine and comes back as a changed entry. The fixture supplies the machine and
 * the clock, and make hands the section's habit events straight to that machine. Work is settled
 * after each click, before the entry and the machine's message are read.
 */
#include "features/dashboard/ui/today_schedule_section.h"

#include "features/habit_tracker/ui/habit_page_fixture.h"
#include "support/persian_text.h"

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The schedule over the real habit machine and store.
class TodayScheduleHabitProgramTest : public testing::HabitPageFixture {
protected:
    std::unique_ptr<TodayScheduleSection> make()
    {
        TodayScheduleMachines m;
        m.habits = bloc;
        m.sendHabit = [this](HabitEvent e) { bloc->add(std::move(e)); };
        m.clock = clock;
        auto section = std::make_unique<TodayScheduleSection>(TodayScheduleInputs{}, m);
        section->resize(800, 800);
        section->show();
        settle();
        return section;
    }
};

TEST_F(TodayScheduleHabitProgramTest, DoneHabitNode_TakesTheUnitBack)
{
    HabitFields f = testing::habitFields(u"h"_s, u"Walk"_s);
    // Every weekday is listed, so the habit is due whatever day the clock shows; the time puts it
    // on the timeline at 11:00.
    f.schedule = testing::weekly({1, 2, 3, 4, 5, 6, 7}, Duration(11h));
    addHabit(f);
    const auto section = make();
    ASSERT_EQ(section->timelineEntries().size(), 1);
    section->timelineEntries()[0]->node()->click();
    settle();
    ASSERT_EQ(section->timelineEntries().size(), 1);
    EXPECT_TRUE(section->timelineEntries()[0]->item().isCompleted);
    EXPECT_PERSIAN_EQ(bloc->state().message.value_or(QString()), u"هدف این عادت برای این روز کامل شده است."_s);

    // The entries are fetched again after each change instead of being kept, as an update may
    // replace them.
    section->timelineEntries()[0]->node()->click();
    settle();
    EXPECT_FALSE(section->timelineEntries()[0]->item().isCompleted);
    EXPECT_PERSIAN_EQ(bloc->state().message.value_or(QString()), u"یک ثبت از عادت کم شد."_s);
}

} // namespace
} // namespace vevuvi
