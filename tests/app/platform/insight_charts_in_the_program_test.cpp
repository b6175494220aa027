// The insight charts in the running program: the configured container, a store in a temporary
// folder and an active account. A month of completed tasks, habit completions and morning
// check-ins is saved through the feature repositories, read back as daily snapshots, and handed
// to the preview strip, the chart gallery, the heat map and the connected summary, which show
// the saved values.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "features/analytics/domain/life_snapshot_builder.h"
#include "features/analytics/ui/widgets/life_chart_components.h"
#include "features/analytics/ui/widgets/life_connected_summary.h"
#include "features/analytics/ui/widgets/life_heatmap_chart.h"
#include "features/analytics/ui/widgets/life_sparkline_strip.h"
#include "features/analytics/ui/widgets/life_trend_chart_gallery.h"
#include "features/analytics/ui/widgets/life_trend_preview_charts.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::runLoop;

// Pins the clock, the motion setting and the account, then gives the tests two halves of a round
// trip: seedMonth writes through the feature repositories and loadMonth reads the same dates back
// through LifeSnapshotBuilder. The clock's day, the loop in seedMonth and the range in loadMonth
// are fixed dates that have to be changed together.
class InsightsInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Set through a static call, so it is not tied to this fixture object; TearDown has to put
        // it back.
        AppMotionPolicy::setPlatformReduceMotion(true);
        // 15 June is the last seeded day, since 17 May plus 29 days lands on it. The clock is set
        // before the account is activated, so nothing done for the account sees another date.
        clock->setNow(DateTime::local(2025, 6, 15, 10, 0).toUtc());
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
    }
    void TearDown() override
    {
        // Cleared before the base teardown so that later tests in the same process do not inherit
        // reduced motion.
        AppMotionPolicy::setPlatformReduceMotion(false);
        ProgramFixture::TearDown();
    }

    // Thirty days up to the clock's day: a completed task each day, a habit done on every other
    // day, and a morning check-in each day (energy 6, mood 7, seven hours of sleep).
    void seedMonth()
    {
        // The habit is stored once, ahead of the loop, because each completion refers to it by the
        // id h1. Its creation date of 1 May lies before the first seeded day.
        HabitFields habitFields;
        habitFields.id = u"h1"_s;
        habitFields.title = u"کتاب"_s;
        habitFields.createdAt = habitFields.updatedAt = DateTime::local(2025, 5, 1, 8, 0);
        testing::waitFor(container.get<HabitRepository>()->createHabit(Habit(habitFields)));
        for (int i = 0; i < 30; ++i) {
            // The day number runs past the end of May and is expected to roll over: i = 14 gives
            // 31 May, i = 15 gives day 32, which is 1 June, and i = 29 gives day 46, which is 15
            // June.
            const DateTime day = DateTime::local(2025, 5, 17 + i);
            TaskFields task;
            task.id = u"t"_s + QString::number(i);
            task.title = u"گزارش"_s;
            task.status = TaskStatus::completed;
            // Scheduled and completed on the same day, so each day counts one planned and one done
            // task; over the month that makes the 30 of 30 checked below.
            task.scheduledAt = DateTime::local(2025, 5, 17 + i, 9, 0);
            task.completedAt = DateTime::local(2025, 5, 17 + i, 11, 0);
            task.createdAt = task.updatedAt = DateTime::local(2025, 5, 17 + i, 8, 0);
            testing::waitFor(container.get<TaskRepository>()->createTask(Task(task)));
            // Even values of i only, 0 to 28, which gives 15 completions, the number the connected
            // summary has to show.
            if (i % 2 == 0)
                testing::waitFor(container.get<HabitRepository>()->saveCompletion(
                    HabitCompletion{.id = u"c"_s + QString::number(i),
                                    .habitId = u"h1"_s,
                                    .date = day,
                                    .createdAt = DateTime::local(2025, 5, 17 + i, 20, 0)}));
            // The scores are the same every day, so each monthly average equals the seeded value
            // and can be checked exactly: 420 minutes is 7.0 hours.
            testing::waitFor(container.get<EnergyRepository>()->saveCheckIn(
                MorningCheckIn{.id = u"m"_s + QString::number(i),
                               .userId = u"u1"_s,
                               .date = day,
                               .sleepMinutes = 420,
                               .sleepQuality = 4,
                               .moodScore = 7,
                               .energyScore = 6,
                               .stressScore = 3,
                               .submittedAt = DateTime::local(2025, 5, 17 + i, 7, 30)}));
        }
    }

    QList<LifeDailySnapshot> loadMonth()
    {
        // All eight sources are handed over, though the test seeds only tasks, habits and energy;
        // the others are read as the new store holds them.
        LifeSnapshotRepositories repositories{.tasks = container.get<TaskRepository>(),
                                              .focus = container.get<FocusRepository>(),
                                              .habits = container.get<HabitRepository>(),
                                              .nutrition = container.get<NutritionRepository>(),
                                              .water = container.get<WaterRepository>(),
                                              .weight = container.get<WeightRepository>(),
                                              .fitness = container.get<FitnessRepository>(),
                                              .energy = container.get<EnergyRepository>()};
        LifeSnapshotBuilder builder(std::move(repositories));
        // Both ends of the range count: 15 days from 17 to 31 May and 15 in June make 30. The
        // builder is a local, so the result is waited for here, before it goes out of scope.
        return testing::waitFor(builder.snapshots(DateTime::local(2025, 5, 17), DateTime::local(2025, 6, 15), u"u1"_s));
    }
};

TEST_F(InsightsInTheProgramTest, ASeededMonthReachesTheCharts)
{
    seedMonth();
    const QList<LifeDailySnapshot> days = loadMonth();
    ASSERT_EQ(days.size(), 30);

    LifeTrendPreviewCharts preview;
    // No card is tapped in this test, so the metric callback does nothing.
    preview.setData(days, TrendReportPeriod::monthly, [](LifeTrendMetric) {});
    EXPECT_PERSIAN_EQ(preview.badgeText(), u"۳۰ روز داده • ماهانه"_s);
    // Stops the test here if the strip is shorter, because the cards below are read by fixed
    // index.
    ASSERT_EQ(preview.strip()->cards().size(), 10);
    // 30 of 30 planned tasks are completed, hence 100 percent.
    EXPECT_EQ(preview.strip()->cards()[0]->valueText(), u"۱۰۰٪"_s);
    EXPECT_EQ(preview.strip()->cards()[5]->valueText(), u"۷٫۰"_s);
    // 420 minutes divided by 60, shown with the short sign for hours; the card before it shows the
    // mood of 7 without a unit.
    EXPECT_EQ(preview.strip()->cards()[6]->valueText(), u"۷٫۰ س"_s);

    LifeTrendChartGallery gallery;
    gallery.setData(days, TrendReportPeriod::monthly, std::nullopt);
    // Read before a section is chosen, so this checks the section the gallery starts in. A missing
    // card or one of another type both end as null here and are caught by the assertion.
    auto *planned = qobject_cast<LifeBarChartCard *>(gallery.sectionCards().value(0));
    ASSERT_NE(planned, nullptr);
    EXPECT_PERSIAN_EQ(planned->data().summary, u"۳۰ انجام / ۳۰ برنامه"_s);
    EXPECT_EQ(planned->data().values.size(), 30);
    // The list of section cards depends on the chosen section, so the sleep card is looked up only
    // after the switch.
    gallery.setSection(LifeChartSection::wellbeing);
    auto *sleep = qobject_cast<LifeLineChartCard *>(gallery.sectionCards().value(2));
    ASSERT_NE(sleep, nullptr);
    EXPECT_PERSIAN_EQ(sleep->data().summary, u"۷٫۰ ساعت میانگین"_s);

    LifeHeatmapChart heatmap;
    heatmap.setData(days, TrendReportPeriod::monthly);
    heatmap.setMetric(LifeHeatmapMetric::energy);
    // Every day has energy 6, so all thirty tie and the first one is named: 17 May 2025 is day 27
    // of the second month in the Persian calendar, written 2/27.
    EXPECT_PERSIAN_EQ(heatmap.footerText(), u"پررنگ‌ترین انرژی: ۲/۲۷ · ۶٫۰ از ۱۰"_s);

    LifeConnectedSummary summary;
    summary.setSnapshots(days);
    // Habit completions are a count, 15, while the energy and mood tiles below are averages out of
    // ten.
    EXPECT_EQ(summary.tiles()[1]->valueLine(), u"۱۵"_s);
    EXPECT_EQ(summary.tiles()[5]->valueLine(), u"۶٫۰/۱۰"_s);
    EXPECT_EQ(summary.tiles()[6]->valueLine(), u"۷٫۰/۱۰"_s);
}

} // namespace
} // namespace vevuvi
