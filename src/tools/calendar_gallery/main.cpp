// Renders the calendar screens with items of every source at a fixed clock (2025-06-15 10:00
// local; the CTest run sets Asia/Tehran): the month page (grid and timeline side by side from
// 1024, stacked below), the planner in its layouts and its filter, the week page, the sync page,
// both partner sheets and the shared event editor, in the light and the dark theme at 390, 1100
// and 1500 points, one PNG per scene, theme and width.
//
//     calendar_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "gallery_fitness.h"
#include "gallery_partner.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/shared/clock_service.h"
#include "core/shared/enum_names.h"
#include "core/shared/spawn.h"
#include "core/shared/state_machine.h"
#include "core/shared/timer_source.h"
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"
#include "features/calendar/ui/pages/calendar_month_page.h"
#include "features/calendar/ui/pages/calendar_sync_settings_page.h"
#include "features/calendar/ui/pages/calendar_week_page.h"
#include "features/calendar/ui/sheets/calendar_partner_sheets.h"
#include "features/calendar/ui/widgets/program_schedule_view.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "features/fitness/presentation/fitness_routine_calendar_bloc.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Every fixture below is placed around this moment: what lies earlier on the 15th is past, what
// lies later is still to come. It is local time, so the instant behind it depends on the time zone
// of the process.
const DateTime galleryNow = DateTime::local(2025, 6, 15, 10);

class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return galleryNow; }
    // The same instant as now(), so the two never drift apart. In Tehran, 3:30 ahead of UTC, 10:00
    // becomes 06:30.
    DateTime utcNow() const override { return galleryNow.toUtc(); }
};

// Gives a page a cubit that starts in the wanted state and has no method of its own to leave it.
// With the senders in monthPage dropping their events, the state a scene begins with is the one in
// its picture.
template <typename S>
class Held final : public Cubit<S> {
public:
    explicit Held(S state) : Cubit<S>(std::move(state)) {}
};

class Tasks final : public TaskRepository {
public:
    QList<Task> tasks;
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override
    {
        // The filter is ignored and the whole list returned; the local copy can be moved out while
        // `tasks` stays filled.
        QList<Task> copy = tasks;
        co_return copy;
    }
    // Calls the listener once, before it returns, with the tasks held at that moment. Tasks added
    // later are not sent, so the list has to be full before anything starts to watch. The error
    // listener is never used, and the returned watch is an empty one.
    TaskWatch watchTasks(TaskFilter, TasksListener onData, ErrorListener) override
    {
        onData(tasks);
        return {};
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { co_return std::nullopt; }
    QCoro::Task<Task> createTask(Task task) override { co_return task; }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    // A plain function, not a coroutine, so this throws at the call and not at the await.
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("not shown"); }
};

// A local time in June 2025, with days counted from 1, so at(15, 9, 30) is half an hour before the
// gallery's clock.
DateTime at(int day, int hour, int minute = 0)
{
    return DateTime::local(2025, 6, day, hour, minute);
}

// A completed task is taken to have ended when it was scheduled: one set for 9:30 on the 15th gets
// 9:30 as its completion too. One without a schedule would have no completion time even when
// completed. The other states leave that field empty.
Task task(const QString &id, const QString &title, std::optional<DateTime> scheduledAt, TaskStatus status,
          const QString &description = {})
{
    return Task(TaskFields{.id = id,
                           .title = title,
                           .description = description,
                           .status = status,
                           .estimatedDuration = Duration(45min),
                           .scheduledAt = scheduledAt,
                           .completedAt = status == TaskStatus::completed ? scheduledAt : std::nullopt,
                           .createdAt = at(1, 9),
                           .updatedAt = at(1, 9)});
}

// The weekdays 1 to 7 put the habit on every day, so it appears whichever day a page shows. The
// colour needs 64 bits because a value with 0xFF on top, such as 0xFF7A5AF8 or 4286208760, is
// beyond a signed 32-bit integer.
Habit habit(const QString &id, const QString &title, std::optional<Duration> reminder, qint64 color)
{
    return Habit(HabitFields{
        .id = id,
        .title = title,
        .schedule = HabitSchedule(HabitSchedule::Fields{.weekdays = {1, 2, 3, 4, 5, 6, 7}, .reminderTime = reminder}),
        .colorValue = color,
        .createdAt = at(1, 9),
        .updatedAt = at(1, 9)});
}

// An all-day event passes midnight to midnight: the one on the 15th runs from at(15, 0) to at(16,
// 0), so its end already carries the next day's date.
CalendarEvent event(const QString &id, const QString &title, const DateTime &start, const DateTime &end,
                    bool allDay = false, std::optional<QString> location = std::nullopt)
{
    return CalendarEvent(CalendarEventFields{.id = id,
                                             .title = title,
                                             .description = u"جلسه هفتگی"_s,
                                             .start = start,
                                             .end = end,
                                             .location = location,
                                             .isAllDay = allDay,
                                             .createdAt = at(1, 9),
                                             .updatedAt = at(1, 9)});
}

// Everything the screens read, with items of every source on the 15th.
struct World {
    // The members with an initialiser exist before the constructor's body runs, which can then
    // fill their lists through the pointers. The others start null and are made in the body, once
    // the state or the records they take are ready.
    std::shared_ptr<GalleryClock> clock = std::make_shared<GalleryClock>();
    std::shared_ptr<Held<CalendarState>> calendar;
    std::shared_ptr<Held<HabitState>> habits;
    std::shared_ptr<Tasks> taskStore = std::make_shared<Tasks>();
    std::shared_ptr<gallery::FitnessRecords> fitness = std::make_shared<gallery::FitnessRecords>();
    std::shared_ptr<FitnessRoutineCalendarBloc> routines;
    std::shared_ptr<gallery::SharedLife> sharedLife = std::make_shared<gallery::SharedLife>();
    std::shared_ptr<gallery::Sharing> sharing = std::make_shared<gallery::Sharing>();
    std::shared_ptr<CalendarPartnerCubit> partner;

    World()
    {
        CalendarState c;
        c.status = CalendarViewStatus::ready;
        // One event is over by 10:00, one lasts all day, and one falls on another day, so the day
        // list and the month grid both have something to draw. The first is also the one with a
        // location.
        c.events = {event(u"e1"_s, u"جلسه تیم"_s, at(15, 8), at(15, 9), false, u"دفتر"_s),
                    event(u"e2"_s, u"تولد مادر"_s, at(15, 0), at(16, 0), true),
                    event(u"e3"_s, u"کلاس زبان"_s, at(18, 17), at(18, 18, 30))};
        // The first account has no lastSyncedAt and the second was synced on the 14th at 18:05,
        // which gives the sync page both cases.
        c.accounts = {ExternalCalendarAccount{.id = u"g"_s,
                                              .provider = ExternalCalendarProvider::google,
                                              .displayName = u"تقویم شخصی"_s,
                                              .email = u"me@example.com"_s,
                                              .createdAt = at(1, 9)},
                      ExternalCalendarAccount{.id = u"o"_s,
                                              .provider = ExternalCalendarProvider::outlook,
                                              .displayName = u"کار"_s,
                                              .email = u"work@example.com"_s,
                                              .lastSyncedAt = at(14, 18, 5),
                                              .createdAt = at(1, 9)}};
        // The state is copied in here, so later edits to `c` would not reach the pages.
        calendar = std::make_shared<Held<CalendarState>>(c);

        HabitState h;
        // One habit has an evening reminder, one has none and one a morning reminder. The
        // completion below belongs to the last, so a done habit stands beside two open ones.
        h.habits = {habit(u"h1"_s, u"مطالعه"_s, Duration(21h), 0xFF7A5AF8),
                    habit(u"h2"_s, u"آب کافی"_s, std::nullopt, 0xFF2E90FA),
                    habit(u"h3"_s, u"مدیتیشن"_s, Duration(7h), 0xFF12B76A)};
        h.completions = {HabitCompletion{.id = u"c1"_s, .habitId = u"h3"_s, .date = at(15, 7)}};
        habits = std::make_shared<Held<HabitState>>(h);

        // On the 15th there is a task still ahead at 11:00, one at midnight and a completed one at
        // 9:30. The two without a schedule are in the inbox, and just one of them has a
        // description, so rows with and without that line appear.
        taskStore->tasks = {task(u"t1"_s, u"ارسال گزارش"_s, at(15, 11), TaskStatus::planned),
                            task(u"t2"_s, u"خرید هفتگی"_s, at(15, 0), TaskStatus::planned),
                            task(u"t3"_s, u"تماس با بانک"_s, at(15, 9, 30), TaskStatus::completed),
                            task(u"t4"_s, u"بازبینی طرح"_s, at(17, 14), TaskStatus::planned),
                            task(u"p1"_s, u"مرتب کردن کمد"_s, std::nullopt, TaskStatus::inbox, u"قبل از مهمانی"_s),
                            task(u"p2"_s, u"خواندن مقاله"_s, std::nullopt, TaskStatus::inbox)};

        // The 15th of June 2025 is a Sunday, and the schedule starts and ends on that date, which
        // leaves one occurrence. It begins at minute 18 * 60 = 1080, so 18:00, and lasts until
        // 19:00. Moving the date without the weekday would leave no day that fits both.
        fitness->routines = {Routine{.id = u"r1"_s,
                                     .userId = u"u"_s,
                                     .title = u"تمرین پا"_s,
                                     .schedule = RoutineSchedule{.weekdays = {RoutineWeekday::sunday},
                                                                 .startMinuteOfDay = 18 * 60,
                                                                 .plannedDurationMinutes = 60,
                                                                 .startsOn = at(15, 0),
                                                                 .endsOn = at(15, 0)},
                                     .createdAt = at(1, 9),
                                     .updatedAt = at(1, 9)}};
        fitness->activities = {FitnessActivity{.id = u"a1"_s,
                                               .type = FitnessActivityType::walking,
                                               .startedAt = at(15, 7, 30),
                                               .duration = Duration(30min)}};
        fitness->workouts = {WorkoutSession{.id = u"w1"_s,
                                            .title = u"بالاتنه"_s,
                                            .startedAt = at(14, 19),
                                            .endedAt = at(14, 20),
                                            .status = WorkoutSessionStatus::completed,
                                            .updatedAt = at(14, 20)}};
        // The three use cases read the same `fitness` object, so what was put in its lists above
        // is what the bloc gets.
        routines = std::make_shared<FitnessRoutineCalendarBloc>(FitnessRoutineCalendarBloc::Dependencies{
            .getRoutines = std::make_shared<GetRoutines>(fitness),
            .getActivities = std::make_shared<GetActivities>(fitness),
            .getWorkoutSessions = std::make_shared<GetWorkoutSessions>(fitness),
            .resolver = std::make_shared<RoutineScheduleResolver>()});
        // Has to come after the lists are filled, since a read may start as soon as the event is
        // added. The range covers June, but the records ignore it and return everything.
        routines->add(FitnessRoutineCalendarStarted{u"u"_s, at(1, 0), DateTime::local(2025, 7, 1)});

        // The id "s1" is the one the shared_event_sheet scene opens; the two have to stay the
        // same.
        sharedLife->events = {PartnerSharedEvent{.id = u"s1"_s,
                                                 .title = u"شام با خانواده"_s,
                                                 .description = u"رزرو میز برای چهار نفر"_s,
                                                 .startsAt = at(15, 20),
                                                 .endsAt = at(15, 22),
                                                 .location = u"رستوران"_s}};
        // The feed carries loose key and value pairs, with the time as ISO text and not as a
        // DateTime. It gives a start but no end; partnerItem() repeats this record by hand with an
        // end at 17:00.
        sharing->feed = {
            PartnerShareItem{.featureId = u"calendar"_s,
                             .featureLabel = u"تقویم"_s,
                             .recordId = u"pp1"_s,
                             .projection = ValueMap{{Value(u"title"_s), Value(u"دندان‌پزشکی"_s)},
                                                    {Value(u"startsAt"_s), Value(at(15, 16).toIso8601String())}}}};
        partner = std::make_shared<CalendarPartnerCubit>(std::make_shared<gallery::Partners>(), sharedLife, sharing,
                                                         std::make_shared<SilentPartnerInvalidationSource>(),
                                                         std::make_shared<QtTimerSource>());
    }
    ~World()
    {
        // The cubit and the bloc are closed while the repositories they read are still held, since
        // members are released after this body has run.
        partner->close();
        routines->close();
    }

    // Makes a new page over the shared state, without a parent, for the caller to place. `program`
    // switches two things at once: the planner layout comes without the app bar, the month page
    // with it.
    CalendarMonthPage *monthPage(bool program)
    {
        CalendarPageInputs inputs;
        inputs.showAppBar = !program;
        inputs.programScheduleMode = program;
        // Navigation and sending are empty functions, so a page can call them without a check and
        // nothing in the world changes.
        inputs.openTask = [](const QString &) {};
        inputs.openHabit = [](const QString &) {};
        inputs.openRoutines = [] {};
        inputs.openFitnessHistory = [] {};
        inputs.openCalendarSync = [] {};
        inputs.routineCalendar = routines;
        inputs.partner = partner;
        CalendarMonthPageMachines m;
        m.calendar = calendar;
        m.sendCalendar = [](CalendarPresentationEvent) {};
        // A fresh holder per page over the one store, so its listener belongs to this page's
        // machines.
        m.tasks = std::make_shared<AllTasksHolder>(taskStore);
        m.sendTask = [](TaskEvent) {};
        m.habits = habits;
        m.sendHabit = [](HabitEvent) {};
        m.clock = clock;
        return new CalendarMonthPage(inputs, m);
    }
};

struct Scene {
    QString name;
    // Returns the widget to show, or null when the builder has already set its page on the host
    // and opened something over it.
    std::function<QWidget *(OverlayHost *host, World &world)> build;
};

// The item as the calendar would list the feed's record "pp1", written out by hand so that the
// sheet can open without waiting for the partner to load. Title, id and start have to agree with
// the feed in World.
CalendarDayItem partnerItem()
{
    CalendarDayItem item;
    item.id = u"partner-personal-event:pp1"_s;
    item.sourceId = u"pp1"_s;
    item.title = u"دندان‌پزشکی"_s;
    item.subtitle = u"از سارا • فقط مشاهده"_s;
    item.start = at(15, 16);
    item.end = at(15, 17);
    item.type = CalendarDayItemType::partnerEvent;
    return item;
}

QList<Scene> scenes()
{
    // Puts the page on the host and lets it settle before returning, because the sheets that
    // follow are given the page alone and open from there. The page fills its own background.
    const auto overPage = [](OverlayHost *host, World &world, bool program) {
        CalendarMonthPage *page = world.monthPage(program);
        page->setAutoFillBackground(true);
        host->setContent(page);
        gallery::settle(host, 4);
        return page;
    };
    return {
        {u"month"_s, [](OverlayHost *, World &world) { return world.monthPage(false); }},
        {u"planner"_s, [](OverlayHost *, World &world) { return world.monthPage(true); }},
        {u"planner_filter"_s,
         [overPage](OverlayHost *host, World &world) -> QWidget * {
             CalendarMonthPage *page = overPage(host, world, true);
             // planner() can be null; the picture then shows the page without the filter.
             if (page->planner())
                 page->planner()->showFilters();
             return nullptr;
         }},
        {u"week"_s,
         [](OverlayHost *, World &world) -> QWidget * {
             return new CalendarWeekPage(
                 world.calendar, [](CalendarPresentationEvent) {}, world.clock);
         }},
        {u"sync"_s,
         [](OverlayHost *, World &world) -> QWidget * {
             return new CalendarSyncSettingsPage(world.calendar, [](CalendarPresentationEvent) {});
         }},
        {u"partner_item_sheet"_s,
         [overPage](OverlayHost *host, World &world) -> QWidget * {
             CalendarMonthPage *page = overPage(host, world, false);
             // The sheet's task is started and not awaited, so the builder returns while the sheet
             // stands open for the picture.
             spawnReported(showPartnerEventSheet(page, partnerItem()));
             return nullptr;
         }},
        {u"shared_event_sheet"_s,
         [overPage](OverlayHost *host, World &world) -> QWidget * {
             CalendarMonthPage *page = overPage(host, world, false);
             spawnReported(openSharedEventSheet(page, u"s1"_s, at(15, 0), world.partner));
             return nullptr;
         }},
        {u"shared_event_editor"_s,
         [overPage](OverlayHost *host, World &world) -> QWidget * {
             CalendarMonthPage *page = overPage(host, world, false);
             // No event is passed, so the editor opens empty for the 15th and not on the shared
             // event.
             spawnReported(showSharedEventEditor(page, std::nullopt, at(15, 0), world.partner));
             return nullptr;
         }},
    };
}

QPixmap render(const Scene &scene, int width)
{
    gallery::PictureWindow window(width);
    OverlayHost *host = window.host();
    // Held by pointer so that it can be ended at a chosen point below, while the window object
    // still exists.
    auto world = std::make_unique<World>();
    // The builder runs before show(), as its argument, so the scenes with a sheet already have
    // their page on the host when the window is shown.
    window.show(scene.build(host, *world));
    // The partner loads on the event loop; let it land.
    QDeadlineTimer deadline(2000);
    // Runs events in turns of up to 10 ms until the load ends, for two seconds at most. After that
    // the picture is taken with whatever has arrived, so a stuck load cannot hang the run.
    while (world->partner->isLoadRunning() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QPixmap picture = window.grab(10);
    window.close();
    // The window closes first, so no page is on screen when the world closes its cubit and bloc.
    // The events run afterwards let work they queued finish before the next scene starts.
    world.reset();
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // No widths are passed, so the defaults of runGallery apply.
    return gallery::runGallery(argc, argv, u"calendar_gallery"_s, [] {
        QList<gallery::Picture> pictures;
        // The scene is captured by value because the list from scenes() ends with this loop, while
        // the pictures are drawn later.
        for (const Scene &scene : scenes())
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        return pictures;
    });
}
