// Renders the focus and energy screens (the setup as a form, for a book and as a direct start;
// the timer running, paused, its summary and the task question; the history and a session's
// details; the energy map empty and full, its setup, and the check-in form and result) in the
// light and the dark theme at 390, 1100 and 1500 points, one PNG per scene, theme and width, for
// a person to look at. The clock stands at 2025-06-15 10:00 local time (run it with
// TZ=Asia/Tehran).
//
//     focus_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_facility.h"
#include "core/shared/broadcast.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "core/shared/window_lifecycle.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/domain/usecases/calculate_current_energy.h"
#include "features/energy_map/domain/usecases/energy_use_cases.h"
#include "features/energy_map/domain/usecases/get_energy_recommendation.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/energy_map/ui/pages/energy_map_page.h"
#include "features/energy_map/ui/pages/energy_setup_page.h"
#include "features/energy_map/ui/pages/morning_check_in_page.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/focus_timer/ui/pages/focus_history_page.h"
#include "features/focus_timer/ui/pages/focus_setup_page.h"
#include "features/focus_timer/ui/pages/fullscreen_timer_page.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The gallery's fixed time.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::local(2025, 6, 15, 10, 0); }
    // Derived from now(), so both readings name the same instant whatever time zone the program
    // runs in.
    DateTime utcNow() const override { return now().toUtc(); }
};

// Counts g-1, g-2 and so on. Every World has its own generator, so the ids of a scene do not
// depend on the scenes drawn before it.
class GalleryUuid final : public UuidService {
public:
    QString generate() const override { return u"g-%1"_s.arg(++_n); }
    QString generateSortable() const override { return generate(); }

private:
    // Mutable because generate() is const in the interface but has to count on.
    mutable int _n = 0;
};

// Always in the foreground.
class ForegroundWindow final : public WindowLifecycle {
public:
    std::optional<AppLifecycleState> currentState() const override { return AppLifecycleState::resumed; }
    Broadcast<AppLifecycleState> &changes() override { return _changes; }

private:
    // A member because changes() hands out a reference, which has to stay valid as long as the
    // window object does.
    Broadcast<AppLifecycleState> _changes;
};

// A desktop without notifications; the service over it is never initialised.
class NoNotifications final : public NotificationFacility {
public:
    // Every call completes at once with a false, empty or void answer, so a caller awaiting one
    // goes on without a notification service on the desktop.
    QCoro::Task<bool> initialize(NotificationFacilitySettings, TapHandler) override { co_return false; }
    QCoro::Task<NotificationLaunchDetails> launchDetails() override { co_return NotificationLaunchDetails{}; }
    QCoro::Task<void> show(PlatformNotification) override { co_return; }
    QCoro::Task<void> zonedSchedule(PlatformNotification, DateTime) override { co_return; }
    QCoro::Task<void> cancel(int) override { co_return; }
    QCoro::Task<void> cancelAll() override { co_return; }
    QCoro::Task<QList<PendingNotificationRequest>> pendingNotificationRequests() override
    {
        co_return QList<PendingNotificationRequest>{};
    }
};

// Focus sessions in memory, newest start first.
class MemoryFocus final : public FocusRepository {
public:
    QList<FocusSession> sessions;

    // Ignores the date range and returns all sessions. It sorts a copy, as the method is const,
    // and the stable sort leaves sessions with the same start in the order they were stored.
    QList<FocusSession> getSessions(const std::optional<DateTime> &, const std::optional<DateTime> &) const override
    {
        QList<FocusSession> sorted = sessions;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const FocusSession &a, const FocusSession &b) { return a.startedAt.isAfter(b.startedAt); });
        return sorted;
    }
    // Calls the listener once, before returning, and never again: saveSession() tells no one.
    // Sessions that a listener should see must therefore be stored before it subscribes. The error
    // listener is not used, and the handle is empty as there is nothing to stop.
    WatchHandle watchSessions(FocusSessionsListener onData, FocusErrorListener) override
    {
        onData(getSessions(std::nullopt, std::nullopt));
        return {};
    }
    std::optional<FocusSession> getSession(const QString &id) const override
    {
        for (const FocusSession &s : sessions) {
            if (s.id == id)
                return s;
        }
        return std::nullopt;
    }
    // Of several unfinished sessions the one that started last is returned, because the search
    // runs over the sorted list and not over the stored one.
    std::optional<FocusSession> getActiveSession() const override
    {
        for (const FocusSession &s : getSessions(std::nullopt, std::nullopt)) {
            if (!s.isFinished())
                return s;
        }
        return std::nullopt;
    }
    QCoro::Task<FocusSession> saveSession(FocusSession session) override
    {
        // Removing the old entry first keeps each id in the list once. The saved session moves to
        // the end, which does no harm as getSessions() sorts by start time.
        sessions.removeIf([&](const FocusSession &s) { return s.id == session.id; });
        sessions.append(session);
        co_return session;
    }
    // Counts only completed sessions and ignores the date range. For the sessions of
    // World::history() these are 50, 75 and 25 minutes: three sessions, 150 minutes in total and
    // 50 on average.
    FocusStatistics getStatistics(const std::optional<DateTime> &, const std::optional<DateTime> &) const override
    {
        FocusStatistics st;
        for (const FocusSession &s : sessions) {
            if (s.status == FocusSessionStatus::completed) {
                ++st.completedSessions;
                st.totalFocusTime += s.actualDuration;
            }
        }
        // Without a completed session the average keeps its initial value, as there would be a
        // division by zero.
        if (st.completedSessions > 0)
            st.averageFocusTime = st.totalFocusTime / st.completedSessions;
        // A set figure, not counted from the dates: 3 as soon as one session is completed,
        // otherwise 0.
        st.streakDays = st.completedSessions > 0 ? 3 : 0;
        return st;
    }
};

// Energy records in memory.
class MemoryEnergy final : public EnergyRepository {
public:
    std::optional<EnergyProfile> profile;
    QList<MorningCheckIn> checkIns;

    std::optional<EnergyProfile> getProfile(const QString &) const override { return profile; }
    QCoro::Task<EnergyProfile> saveProfile(EnergyProfile p) override
    {
        profile = p;
        co_return p;
    }
    // The range is ignored and all check-ins are returned; only getCheckInForDate() looks at the
    // date.
    QList<MorningCheckIn> getCheckIns(const QString &, const DateTime &, const DateTime &) const override
    {
        return checkIns;
    }
    std::optional<MorningCheckIn> getCheckInForDate(const QString &, const DateTime &day) const override
    {
        // Both moments are turned to local time before the calendar days are compared. In Tehran,
        // a check-in at 22:00 UTC on 14 June belongs to 15 June, where it is 01:30; comparing the
        // UTC days would miss it.
        const DateTime local = day.toLocal();
        for (const MorningCheckIn &c : checkIns) {
            const DateTime d = c.date.toLocal();
            if (d.year() == local.year() && d.month() == local.month() && d.day() == local.day())
                return c;
        }
        return std::nullopt;
    }
    QCoro::Task<MorningCheckIn> saveCheckIn(MorningCheckIn checkIn) override
    {
        // A check-in saved again under the same id replaces the earlier one, so the list holds
        // each id once.
        checkIns.removeIf([&](const MorningCheckIn &c) { return c.id == checkIn.id; });
        checkIns.append(checkIn);
        co_return checkIn;
    }
    QList<SleepRecord> getSleepRecords(const QString &, const DateTime &, const DateTime &) const override
    {
        return sleep;
    }
    QCoro::Task<SleepRecord> saveSleepRecord(SleepRecord record) override
    {
        sleep.append(record);
        co_return record;
    }
    QList<SleepRecord> sleep;
};

// Tasks in memory.
class MemoryTasks final : public TaskRepository {
public:
    QList<Task> tasks;
    // The filter is not applied: every caller gets all the tasks of the scene.
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override
    {
        QList<Task> copy = tasks;
        co_return copy;
    }
    // Like MemoryFocus::watchSessions(), this reports the present list once, before it returns,
    // and sends no later changes.
    TaskWatch watchTasks(TaskFilter, TasksListener onData, ErrorListener) override
    {
        onData(tasks);
        return {};
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override
    {
        for (const Task &t : tasks) {
            if (t.id() == id)
                co_return t;
        }
        co_return std::nullopt;
    }
    // Creating, updating and deleting succeed without touching the list. The sample tasks thus
    // stay the same whatever a page does with them.
    QCoro::Task<Task> createTask(Task task) override { co_return task; }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    // No scene is meant to get here. As the body has no co_return, this is a plain function and
    // not a coroutine, so the exception is thrown at the call itself and not when the task is
    // awaited.
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("unused"); }
};

// A planned task made five days before the gallery's clock. The callers vary only what the pages
// tell apart: the energy a task needs and its estimated length.
Task task(const QString &id, const QString &title, TaskEnergyRequirement energy, int minutes)
{
    TaskFields f;
    f.id = id;
    f.title = title;
    f.status = TaskStatus::planned;
    f.energyRequirement = energy;
    f.estimatedDuration = std::chrono::minutes(minutes);
    f.createdAt = DateTime::utc(2025, 6, 10, 6, 0);
    f.updatedAt = f.createdAt;
    return Task(f);
}

// Builds a session of the past from a few figures. For one day ago, hour 9, 75 minutes and three
// pauses it starts at 09:00 on 14 June, pauses at 09:10, 09:22 and 09:34 and ends at 10:37.
FocusSession pastSession(int daysAgo, int hour, int focusMinutes, int pauses, FocusSessionStatus status,
                         std::optional<QString> label = std::nullopt)
{
    // The day is counted back within June, so daysAgo must stay below 15. The hour is local and is
    // stored as UTC.
    const DateTime start = DateTime::local(2025, 6, 15 - daysAgo, hour, 0).toUtc();
    FocusSession s;
    // Day and hour make up the id, so two sessions on the same day need different hours.
    s.id = u"past-%1-%2"_s.arg(daysAgo).arg(hour);
    s.startedAt = start;
    s.phaseStartedAt = start;
    s.plannedDuration = 25min;
    s.shortBreakDuration = 5min;
    s.longBreakDuration = 15min;
    s.totalRounds = 2;
    s.actualDuration = std::chrono::minutes(focusMinutes);
    s.completedFocusDuration = s.actualDuration;
    s.status = status;
    s.currentPhase = FocusTimerPhase::completed;
    // Only a session with a label has a source, and that source is then a book.
    s.sourceType = label ? std::optional<QString>(u"book"_s) : std::nullopt;
    s.sourceLabel = label;
    // Pauses last four minutes and begin every twelve, the first ten minutes in. They must fit
    // before endedAt: with 40 focus minutes and six pauses the last one ends after 74 minutes,
    // just when the session does.
    DateTime at = start.add(10min);
    for (int i = 0; i < pauses; ++i) {
        s.pauseIntervals << FocusPauseInterval{at, at.add(4min), FocusPauseReason::manual};
        at = at.add(12min);
    }
    // The time on the wall is the focus time, the pauses and ten minutes more, here 40 + 24 + 10 =
    // 74 for the session with six pauses.
    s.endedAt = start.add(std::chrono::minutes(focusMinutes + pauses * 4 + 10));
    return s;
}

// Everything a scene's pages stand on.
struct World {
    // Runs after the members below have their default values, so the stores, the clock and the
    // timers already exist when the blocs are built from them.
    World()
    {
        // The ids matter beyond this list: setup_form and timer_task_question refer to t1.
        tasks->tasks = {
            task(u"t1"_s, u"نوشتن فصل دوم گزارش"_s, TaskEnergyRequirement::deep, 50),
            task(u"t2"_s, u"پاسخ به ایمیل‌ها"_s, TaskEnergyRequirement::routine, 20),
            task(u"t3"_s, u"مرتب‌کردن میز کار"_s, TaskEnergyRequirement::recovery, 15),
            task(u"t4"_s, u"آماده‌کردن ارائهٔ هفتگی"_s, TaskEnergyRequirement::deep, 45)};
        // The use cases and the bloc itself share one focus store, so a session saved by a use
        // case is what the bloc reads next.
        focusBloc = std::make_shared<FocusBloc>(FocusBloc::Dependencies{
            std::make_shared<StartFocusSession>(focus, clock), std::make_shared<PauseFocusSession>(focus, clock),
            std::make_shared<ResumeFocusSession>(focus, clock), std::make_shared<CompleteFocusSession>(focus, clock),
            std::make_shared<EndFocusSession>(focus, clock), std::make_shared<GetFocusStatistics>(focus), focus,
            std::make_shared<FocusNotificationCoordinator>(
                std::make_shared<LocalNotificationService>(std::make_shared<NoNotifications>(), clock), clock),
            timers, clock, window});
        // One calculation serves both the bloc and the recommendation, so both work from the same
        // stored profile and check-ins.
        auto current = std::make_shared<CalculateCurrentEnergy>(energy, clock);
        energyBloc = std::make_shared<EnergyBloc>(EnergyBloc::Dependencies{
            std::make_shared<GetEnergyProfile>(energy), std::make_shared<SaveEnergyProfile>(energy, uuid, clock),
            std::make_shared<SubmitMorningCheckIn>(energy, uuid, clock), current,
            std::make_shared<GetEnergyRecommendation>(current, tasks), energy, clock});
    }
    // Closes the blocs while the stores, timers and clock they use are still alive; the members
    // are destroyed only after this body.
    ~World()
    {
        focusBloc->close();
        energyBloc->close();
    }

    // Lets the machines finish what they were sent.
    void idle() const
    {
        // Three seconds of real time, not of the gallery's standing clock. When they run out the
        // scene goes on as it is, without an error.
        QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired() && (focusBloc->pendingEvents() > 0 || energyBloc->pendingEvents() > 0))
            QApplication::processEvents();
        // An empty queue does not mean that the widgets have caught up. These extra rounds deliver
        // what the last handled events have posted.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }
    // Waits until both blocs are idle, so that scenes can send events one after another and each
    // finds the result of the one before.
    void send(FocusEvent event) const
    {
        focusBloc->add(std::move(event));
        idle();
    }
    void send(EnergyEvent event) const
    {
        energyBloc->add(std::move(event));
        idle();
    }
    // Puts five sessions with different ends, lengths and numbers of pauses into the store,
    // replacing what was there.
    void history()
    {
        focus->sessions = {pastSession(0, 7, 50, 1, FocusSessionStatus::completed, u"کیمیاگر"_s),
                           pastSession(1, 9, 75, 3, FocusSessionStatus::completed),
                           pastSession(2, 21, 20, 0, FocusSessionStatus::stopped),
                           pastSession(4, 14, 40, 6, FocusSessionStatus::interrupted),
                           pastSession(5, 8, 25, 0, FocusSessionStatus::completed)};
        // Sent last, because the store reports its sessions to a listener only once, when it
        // subscribes.
        send(FocusStarted{});
    }
    // Names the user first and then saves a profile for the scenes that need one. The three blocks
    // join without gap or overlap: 360 to 720, 720 to 1080 and 1080 to 1440.
    void profile()
    {
        send(EnergyStarted{u"local-user"_s});
        send(EnergyProfileSaveRequested{
            Chronotype::earlyBird,
            7,
            {{360, 720, 8, u"صبح"_s}, {720, 1080, 6, u"بعدازظهر"_s}, {1080, 1440, 4, u"شب"_s}}});
    }

    std::shared_ptr<GalleryClock> clock = std::make_shared<GalleryClock>();
    std::shared_ptr<GalleryUuid> uuid = std::make_shared<GalleryUuid>();
    std::shared_ptr<QtTimerSource> timers = std::make_shared<QtTimerSource>();
    std::shared_ptr<ForegroundWindow> window = std::make_shared<ForegroundWindow>();
    std::shared_ptr<MemoryFocus> focus = std::make_shared<MemoryFocus>();
    std::shared_ptr<MemoryEnergy> energy = std::make_shared<MemoryEnergy>();
    std::shared_ptr<MemoryTasks> tasks = std::make_shared<MemoryTasks>();
    // Declared after everything they are built from, so they are also the first members to be
    // released.
    std::shared_ptr<FocusBloc> focusBloc;
    std::shared_ptr<EnergyBloc> energyBloc;
};

// One picture's recipe. build gets a fresh World, brings it into the wanted state and returns a
// new page for render() to show.
struct Scene {
    QString name;
    // The page to show, or null when the scene put its own content into the host.
    std::function<QWidget *(OverlayHost *host, World &world)> build;
    // The window's height when not the gallery's own.
    std::optional<int> height = std::nullopt;
};

// A setup page over the world's focus bloc and tasks. Its callbacks do nothing, since no other
// page can be opened from here.
FocusSetupPage *setup(World &w, FocusSetupArguments arguments)
{
    return new FocusSetupPage(FocusSetupPage::Inputs{std::move(arguments), [] {}, [] {}, nullptr}, w.focusBloc,
                              std::make_shared<AllTasksHolder>(w.tasks));
}

// The page shows the session held by the focus bloc, so each scene sends its start event before
// calling this. The callback that receives a finished session is a coroutine that ends at once.
FullscreenTimerPage *timer(World &w)
{
    return new FullscreenTimerPage(
        FullscreenTimerPage::Inputs{[](QWidget *, FocusSession) -> QCoro::Task<void> { co_return; }, [] {}},
        w.focusBloc, FullscreenTimerPage::Services{w.focus, w.tasks, nullptr});
}

QList<Scene> scenes()
{
    return {
        {u"setup_form"_s, [](OverlayHost *, World &w) { return setup(w, {.taskId = u"t1"_s}); }},
        // Shorter windows: the form scrolls and keeps its full width.
        {u"setup_form_h720"_s, [](OverlayHost *, World &w) { return setup(w, {.taskId = u"t1"_s}); }, 720},
        {u"setup_form_h850"_s, [](OverlayHost *, World &w) { return setup(w, {.taskId = u"t1"_s}); }, 850},
        {u"setup_book"_s,
         [](OverlayHost *, World &w) {
             return setup(w, {.sourceType = u"book"_s,
                              .sourceId = u"b1"_s,
                              .sourceLabel = u"کیمیاگر · پائولو کوئیلو"_s,
                              .minutesPerSession = 25});
         }},
        {u"setup_direct_start"_s,
         [](OverlayHost *, World &w) {
             // No event is sent here: startImmediately leaves the start to the page, and render()
             // waits for the blocs after showing it.
             auto *page = setup(w, {.sourceType = u"education_study"_s,
                                    .sourceId = u"c1"_s,
                                    .sourceLabel = u"ریاضی گسسته · گراف‌ها"_s,
                                    .minutesPerSession = 40,
                                    .startImmediately = true});
             return page;
         }},
        {u"timer_running"_s,
         [](OverlayHost *, World &w) {
             w.send(FocusSessionStartRequested{25, 5, 15, 4, std::nullopt, u"book"_s, u"b1"_s, u"کیمیاگر"_s});
             return timer(w);
         }},
        {u"timer_paused"_s,
         [](OverlayHost *, World &w) {
             w.send(FocusSessionStartRequested{50, 10, 20, 3});
             // The start has fully settled by now, so there is a running session to pause.
             w.send(FocusPauseRequested{});
             return timer(w);
         }},
        {u"timer_summary"_s,
         [](OverlayHost *host, World &w) {
             w.send(FocusSessionStartRequested{25, 5, 15, 2});
             FullscreenTimerPage *page = timer(w);
             // The page must be on show and settled before the session is completed, so that it
             // lives through the change and brings up its summary. The null returned below tells
             // render() that the host has its content already.
             host->setContent(page);
             gallery::settle(host);
             w.send(FocusCompleteRequested{});
             return static_cast<QWidget *>(nullptr);
         }},
        {u"timer_task_question"_s,
         [](OverlayHost *host, World &w) {
             // The session carries the task t1, which MemoryTasks finds by its id; without a task
             // there would be nothing to ask about.
             w.send(FocusSessionStartRequested{25, 5, 15, 2, u"t1"_s});
             FullscreenTimerPage *page = timer(w);
             host->setContent(page);
             gallery::settle(host);
             // Cancelled only after the page is on show, for the same reason as in the summary
             // scene.
             w.send(FocusCancelRequested{});
             return static_cast<QWidget *>(nullptr);
         }},
        {u"history"_s,
         [](OverlayHost *, World &w) {
             // The sessions are loaded before the page is made, so it has them from the start.
             w.history();
             return new FocusHistoryPage(w.focusBloc, w.clock);
         }},
        {u"history_details"_s,
         [](OverlayHost *host, World &w) {
             w.history();
             auto *page = new FocusHistoryPage(w.focusBloc, w.clock);
             // The details open over the page, so it is put into the host and settled before they
             // are asked for.
             host->setContent(page);
             gallery::settle(host);
             page->openDetails(0);
             return static_cast<QWidget *>(nullptr);
         }},
        {u"energy_map_empty"_s,
         [](OverlayHost *, World &w) {
             // A new World has neither a profile nor check-ins. Leaving out profile() is all that
             // makes this map empty.
             return new EnergyMapPage({u"local-user"_s, {}, {}}, w.energyBloc);
         }},
        {u"energy_map_full"_s,
         [](OverlayHost *, World &w) {
             w.profile();
             return new EnergyMapPage({u"local-user"_s, {}, {}}, w.energyBloc);
         }},
        {u"energy_setup"_s,
         [](OverlayHost *, World &w) {
             // With a profile saved beforehand, the page has existing values to show.
             w.profile();
             return new energy_map::EnergySetupPage({u"local-user"_s, [] {}}, w.energyBloc);
         }},
        {u"check_in_form"_s,
         [](OverlayHost *, World &w) {
             w.profile();
             return new MorningCheckInPage({u"local-user"_s, [](bool) {}}, w.energyBloc);
         }},
        {u"check_in_result"_s,
         [](OverlayHost *, World &w) {
             w.profile();
             // Needs the profile from the line above. The check-in is handled before the page is
             // made, which is what sets this scene apart from check_in_form.
             w.send(MorningCheckInRequested{420, 7, 7, 6, 3, 7, u"کمی دیر خوابیدم"_s});
             return new MorningCheckInPage({u"local-user"_s, [](bool) {}}, w.energyBloc);
         }},
    };
}

// Draws one scene at one width, with a World that lives for this picture only.
QPixmap render(const Scene &scene, int width)
{
    // A height given by the scene wins at every width, so setup_form_h720 is always 720 high.
    // Otherwise it is 844 at a width of 390 and 900 at all others.
    gallery::PictureWindow window(width, scene.height.value_or(width == 390 ? 844 : 900));
    OverlayHost *host = window.host();
    // Outside the inner block, so that it is still there after the World is gone.
    QPixmap picture;
    {
        World world;
        window.show(scene.build(host, world));
        gallery::settle(host);
        // Showing a page can send new events to the blocs. They are finished here, and the second
        // settling lets the widgets take on the resulting state before the grab.
        world.idle();
        gallery::settle(host);
        picture = window.grab();
        // The page uses the blocs, so the window is closed before the World ends and closes them.
        window.close();
    }
    // Delivers what the teardown has left in the queue, so that it does not reach into the next
    // scene.
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

// The result of runGallery() is the exit code of the program.
int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(argc, argv, u"focus_gallery"_s, [] {
        QList<gallery::Picture> pictures;
        // Each scene is captured by value, because the list from scenes() ends with this loop
        // while the pictures are drawn later.
        for (const Scene &scene : scenes())
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        return pictures;
    });
}
