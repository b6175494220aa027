// Fitness on the configured container of the running program over a temporary store: the real
// repository, resolver and calendar machine, and records saved through the use cases shown on the
// program hub's month and in Today's activity card, whose tap opens the fitness pages.
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/design_system/cards/today_compact_card.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/typography/app_text.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/calendar/ui/pages/calendar_month_page.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/usecases/save_activity.h"
#include "features/fitness/domain/usecases/save_routine.h"
#include "features/fitness/domain/usecases/save_workout_session.h"
#include "features/fitness/presentation/fitness_routine_calendar_bloc.h"
#include "features/fitness/ui/today_fitness_section.h"
#include "features/tasks/ui/pages/program_page.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Drives fitness records from the save use cases to the widgets that display them, using the
// container, scope, clock and timers of the base fixture. SetUp switches the "sports" feature on
// and puts it into Today before the test body runs. today() pins each record to the clock's
// current local day, and context() hands the shell a page context for the same user "u1" that the
// records carry. The order matters: the saves are awaited first, then the navigator is attached,
// then the shell is built, and the navigator is detached only after the shell is destroyed. The
// widgets fill in asynchronously, so they are polled rather than read once.
class FitnessInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        auto features = scope->get<FeatureManagerBloc>();
        // A fatal assertion leaves only SetUp itself, but GoogleTest then skips the test body, so
        // the test never runs with the feature still off.
        ASSERT_TRUE(features);
        // The loop runs before the first event and again after both, so the bloc can handle them
        // before the test starts; the toggle is queued ahead of the visibility change.
        runLoop(20);
        features->add(FeatureToggleRequested{u"sports"_s, true});
        features->add(FeatureVisibilityChanged{.featureId = u"sports"_s, .showInToday = true});
        runLoop(60);
    }

    // Gives a local time on the clock's current day, so today(9, 40) is 09:40 of whatever day the
    // clock reports. The day is taken after toLocal(): near midnight the UTC date can differ from
    // the local one, and the records would miss the day under test.
    DateTime today(int hour, int minute = 0) const
    {
        const DateTime now = clock->now().toLocal();
        return DateTime::local(now.year(), now.month(), now.day(), hour, minute);
    }

    // The context shares the fixture's scope but wraps a copy of its state, so a later change to
    // the fixture's state member does not reach a context already handed out.
    PageContext context(const std::shared_ptr<NavigationService> &navigation) const
    {
        PageContext c;
        c.scope = scope;
        c.state = std::make_shared<AppState>(state);
        c.userKey = u"u1"_s;
        c.navigation = navigation;
        return c;
    }
};

TEST_F(FitnessInTheProgramTest, RecordsSavedThroughTheUseCasesShowOnTheHubsMonthAndInToday_TheCardOpensFitness)
{
    // The real store behind one repository and one resolver; each ask gives a fresh calendar machine.
    const auto repository = container.get<FitnessRepository>();
    ASSERT_NE(std::dynamic_pointer_cast<FitnessRepositoryImpl>(repository), nullptr);
    // Comparing shared pointers compares addresses, so this proves that both requests return one
    // instance, not merely two equal ones.
    EXPECT_EQ(container.get<FitnessRepository>(), repository);
    EXPECT_EQ(container.get<RoutineScheduleResolver>(), container.get<RoutineScheduleResolver>());
    const auto first = container.get<FitnessRoutineCalendarBloc>();
    const auto second = container.get<FitnessRoutineCalendarBloc>();
    // Both must exist before close() is called on them below.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    first->close();
    second->close();

    // One creation stamp serves all three records, so they don't differ in createdAt or updatedAt
    // even if the clock moves between the saves.
    const DateTime created = clock->now();
    const RoutineSetTemplate set{.id = u"s-1"_s, .minReps = 8, .maxReps = 12};
    // The routine is planned for the weekday the clock shows now, starts counting from today's
    // midnight and runs from minute 18 * 60 = 1080, which is 18:00, for 60 minutes. Weekday and
    // start date must both come from the local day, or no occurrence would fall on today. The
    // planned hour is not part of the active time checked later.
    testing::waitForTask(container.get<SaveRoutine>()->call(
        Routine{.id = u"r-1"_s,
                .userId = u"u1"_s,
                .title = u"تمرین پا"_s,
                .exercises = {RoutineExerciseTemplate{
                    .id = u"x-1"_s, .exerciseId = u"e-1"_s, .exerciseNameSnapshot = u"Squat"_s, .sets = {set}}},
                .schedule = RoutineSchedule{.weekdays = {routineWeekday(clock->now().toLocal().weekday())},
                                            .startMinuteOfDay = 18 * 60,
                                            .plannedDurationMinutes = 60,
                                            .startsOn = today(0)},
                .createdAt = created,
                .updatedAt = created}));
    // The walk runs from 07:00 for 30 minutes and supplies the first part of the active time
    // expected on Today's card.
    testing::waitForTask(container.get<SaveActivity>()->call(FitnessActivity{.id = u"a-1"_s,
                                                                             .userId = u"u1"_s,
                                                                             .type = FitnessActivityType::walking,
                                                                             .startedAt = today(7),
                                                                             .duration = 30min,
                                                                             .createdAt = created,
                                                                             .updatedAt = created}));
    // The single set is finished at 09:20, inside the session's span of 09:00 to 09:40, and uses
    // the same exercise id "e-1" as the routine.
    const WorkoutExercise doneSquat{
        .id = u"we-1"_s,
        .exerciseId = u"e-1"_s,
        .exerciseNameSnapshot = u"Squat"_s,
        .sets = {WorkoutSet{.id = u"ws-1"_s, .weightKg = 60.0, .reps = 10, .completedAt = today(9, 20)}}};
    // A completed session from 09:00 to 09:40 adds 40 minutes, so with the walk the day holds 30 +
    // 40 = 70 active minutes. The call is awaited like the two before it, so the store holds all
    // three records before any page is built.
    testing::waitForTask(
        container.get<SaveWorkoutSession>()->call(WorkoutSession{.id = u"w-1"_s,
                                                                 .userId = u"u1"_s,
                                                                 .title = u"بالاتنه"_s,
                                                                 .startedAt = today(9),
                                                                 .endedAt = today(9, 40),
                                                                 .status = WorkoutSessionStatus::completed,
                                                                 .exercises = {doneSquat},
                                                                 .createdAt = created,
                                                                 .updatedAt = created}));

    testing::RecordingNavigator navigator;
    const std::shared_ptr<NavigationService> navigation = container.get<NavigationService>();
    // The key gets the address of a local object while the service belongs to the container, which
    // is why the test ends with a detach.
    navigation->navigatorKey()->attach(&navigator);
    std::unique_ptr<QWidget> shell(buildMainNavigationShell(container, context(navigation)));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();

    // The hub's schedule: today's routine, the activity and the finished workout.
    main->_openProgramTab(0);
    CalendarMonthPage *month = nullptr;
    // Matches by prefix, so an item id may carry more text after the record id. It dereferences
    // month, so callers must make sure that month is set first.
    const auto onMonth = [&](const QString &id) {
        for (const CalendarDayItem &item : month->items()) {
            if (item.id.startsWith(id))
                return true;
        }
        return false;
    };
    // Each round looks the hub and its month up again, because they may not exist yet on the first
    // tries. The && chain tests month before onMonth uses it, and all three records must be on the
    // same month in the same round.
    ASSERT_TRUE(testing::pumpUntil([&] {
        auto *hub = findIn<ProgramPage>(main->pages()->pageFor(u"program"_s));
        month = hub ? findIn<CalendarMonthPage>(hub->page(0)) : nullptr;
        return month && onMonth(u"fitness-routine:r-1"_s) && onMonth(u"fitness-activity:a-1"_s)
               && onMonth(u"fitness-workout:w-1"_s);
    }));

    // Today's card: the 70 active minutes and the routine of the day.
    QWidget *routed = open(u"/dashboard"_s);
    routed->resize(1500, 1000);
    routed->show();
    TodayFitnessSection *section = nullptr;
    TodayCompactCard *card = nullptr;
    // Every poll moves the fixture's timers on by 20 ms, so work that waits for a timer can
    // proceed as well as work queued on the event loop.
    ASSERT_TRUE(testing::pumpUntil([&] {
        timers->advance(20ms);
        section = findIn<TodayFitnessSection>(routed);
        card = section ? section->findChild<TodayCompactCard *>() : nullptr;
        return card != nullptr;
    }));
    QStringList texts;
    for (AppText *text : card->findChildren<AppText *>())
        texts << text->text();
    // 70 minutes must read as 1 hour and 10 minutes in Persian digits. On failure the joined texts
    // show what the card held instead.
    EXPECT_TRUE(texts.contains(u"۱ ساعت و ۱۰ دقیقه"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts.contains(u"تمرین امروز: تمرین پا"_s)) << texts.join(u" | "_s).toStdString();

    auto *tap = card->findChild<AppTactileSurface *>();
    ASSERT_NE(tap, nullptr);
    tap->activate();
    // The recorded call is awaited because the navigation need not happen within activate()
    // itself.
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    EXPECT_EQ(navigator.calls.back().path, u"/life/fitness"_s);
    // The shell goes first, while the navigator is still attached, so nothing in its teardown
    // meets a key without one.
    shell.reset();
    navigation->navigatorKey()->detach(&navigator);
}

} // namespace
} // namespace vevuvi
