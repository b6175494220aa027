// Renders the today page of the configured program over a store in a temporary folder, seeded
// with tasks, habits, events, a running focus session and the morning check-in: the full page,
// its loading and error states and both states of the summaries, in the light and the dark theme
// at 390, 1100 and 1500 points, one PNG per scene, theme and width, for a person to look at.
// The clock stands at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     today_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "app/config/app_config.h"
#include "app/root/shell_scope.h"
#include "app/state/app_bloc.h"
#include "boxstore/vorrel_impl.h"
#include "composition/configure_dependencies.h"
#include "composition/register_pages.h"
#include "composition/shell_platform.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/notifications/notification_facility.h"
#include "core/security/secure_storage_service.h"
#include "core/shared/broadcast.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/today_sections.h"
#include "features/calendar/presentation/bloc/calendar_bloc.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/ui/today_cycle_section.h"
#include "features/dashboard/domain/repositories/dashboard_repository.h"
#include "features/dashboard/domain/usecases/dashboard_use_cases.h"
#include "features/dashboard/domain/usecases/get_dashboard_goals.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/today_capabilities.h"
#include "features/dashboard/ui/today_schedule_section.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/partner/shared/domain/partner_shared_habit.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/shared/domain/partner_shared_task.h"
#include "features/partner/ui/today_shared_life_section.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QCoroTimer>

#include <QApplication>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Builds a local time on the gallery's one day, so the seeded items and the clock share a date:
// at(14, 30) is 14:30 and at(11) is 11:00 on June 15. Being local, the moment it stands for
// depends on the time zone of the process.
DateTime at(int hour, int minute = 0)
{
    return DateTime::local(2025, 6, 15, hour, minute);
}

// The gallery's fixed time.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return at(10); }
    // Derived from now() so that the two can't disagree. Under TZ=Asia/Tehran, 3:30 ahead of UTC,
    // 10:00 local gives 06:30 UTC.
    DateTime utcNow() const override { return now().toUtc(); }
};

// Always in the foreground.
class ForegroundWindow final : public WindowLifecycle {
public:
    std::optional<AppLifecycleState> currentState() const override { return AppLifecycleState::resumed; }
    Broadcast<AppLifecycleState> &changes() override { return _changes; }

private:
    // changes() hands out a reference, so the broadcast is a member that lives as long as the
    // window object. This class sends nothing on it.
    Broadcast<AppLifecycleState> _changes;
};

// Secrets in memory for the one run.
class MemorySecrets final : public SecureStorageService {
public:
    // Keys and values come in by value because the coroutine frame then keeps its own copy. A
    // reference could dangle if the task were awaited after the caller's string was gone.
    QCoro::Task<std::optional<QString>> readEntry(QString key) override
    {
        // A missing key gives nullopt, which keeps it apart from a key stored with an empty value;
        // value() alone would return an empty string for both.
        co_return _entries.contains(key) ? std::optional(_entries.value(key)) : std::nullopt;
    }
    QCoro::Task<void> writeEntry(QString key, QString value) override
    {
        _entries.insert(key, value);
        co_return;
    }
    QCoro::Task<void> deleteEntry(QString key) override
    {
        _entries.remove(key);
        co_return;
    }
    QCoro::Task<QMap<QString, QString>> readAllEntries() override { co_return _entries; }

private:
    QMap<QString, QString> _entries;
};

// A desktop without notifications.
class NoNotifications final : public NotificationFacility {
public:
    // Every call completes at once and keeps nothing: initialize reports false, a scheduled
    // notification is dropped, and the pending list stays empty even after zonedSchedule.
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

// A day that never finishes loading, or one that fails. A load waits on a signal of an object
// the repository keeps, so the waiting reads stay reachable while the gallery runs.
class StuckDashboards final : public DashboardRepository {
public:
    // The outcome is chosen once per repository, so a first load and a refresh behave alike.
    explicit StuckDashboards(bool fails) : _fails(fails) {}
    QCoro::Task<DailyDashboard> getDailyDashboard(DateTime, QString) override { return answer(); }
    QCoro::Task<DailyDashboard> refreshDashboard(DateTime, QString) override { return answer(); }

private:
    QCoro::Task<DailyDashboard> answer()
    {
        // The throw happens inside the coroutine, so the task stores it and the caller meets it on
        // awaiting the task, not on calling the method.
        if (_fails)
            throw std::runtime_error("read failed");
        // The signal is sent only when the gate is deleted. The repository owns the gate, so while
        // the repository lives the load stays suspended here and the empty day below is not
        // returned.
        co_await qCoro(_gate.get(), &QObject::destroyed);
        co_return DailyDashboard{};
    }
    bool _fails;
    std::unique_ptr<QObject> _gate = std::make_unique<QObject>();
};

// One recorded cycle that started five days ago.
class OneCycle final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override { co_return CycleSettings(userId); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) override
    {
        // With June 11 counted as day 1, June 15 is day 5, the number DayFive reports. Change the
        // two together, or the card's day won't fit its recorded start.
        const DateTime start = DateTime::local(2025, 6, 11);
        co_return QList<MenstrualCycle>{MenstrualCycle(
            {.id = u"c"_s, .userId = userId, .startDate = start, .createdAt = start, .updatedAt = start})};
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>{}; }
};

// Gives the same default settings as OneCycle but an empty history, for the card of a user who has
// recorded nothing.
class NoCycles final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override { co_return CycleSettings(userId); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { co_return QList<MenstrualCycle>{}; }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>{}; }
};

// Answers day 5 whatever cycles, date or logs it is given, so the pictured day doesn't depend on a
// calculation.
class DayFive final : public CycleObservedStatusResolver {
public:
    ObservedCycleStatus resolve(const QList<MenstrualCycle> &, const DateTime &,
                                const QList<CycleDayLog> &) const override
    {
        return {.cycleDay = 5};
    }
};

// A partner space with two shared tasks and a breakfast.
class SharedDay final : public NoPartnerSharedLifeRepository {
public:
    QCoro::Task<std::optional<PartnerSharedToday>> getToday(DateTime) override
    {
        PartnerSharedToday today;
        today.partnerDisplayName = u"سارا"_s;
        PartnerSharedTask task;
        task.title = u"خرید میوه"_s;
        // The same task twice is enough for a list of two; both rows carry the same title and the
        // default values of the other fields.
        today.tasks = {task, task};
        PartnerSharedEvent event;
        event.title = u"صبحانه"_s;
        // 55 minutes before the gallery's 10:00, so this event has already begun when the section
        // is drawn.
        event.startsAt = DateTime::local(2025, 6, 15, 9, 5);
        today.events = {event};
        co_return std::optional<PartnerSharedToday>(today);
    }
};

// Lets the events run, widgets given up with deleteLater included (no event loop runs here to
// delete them).
void turn(int turns = 20)
{
    // One pass is not enough, because handling an event may post another that only a later pass
    // reaches. processEvents leaves deferred deletions alone when called outside an event loop,
    // hence the explicit send.
    for (int i = 0; i < turns; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Pumps events until `done` holds or `ms` milliseconds have passed. It returns normally in both
// cases and doesn't report which one ended the wait, so a caller that depends on the condition has
// to check it again.
void until(const std::function<bool()> &done, int ms = 4000)
{
    QDeadlineTimer deadline(ms);
    // The condition is tested before any events run, so one that already holds costs only the
    // closing turn. The 20 ms limit on each pass brings the loop back to the deadline and the
    // condition regularly.
    while (!deadline.hasExpired() && !done())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The condition may turn true in the middle of a chain of events; this runs what follows from
    // it, such as repaints and deletions.
    turn();
}

// The configured program, signed in, with the day's items stored.
struct World {
    World()
    {
        // Starts from the system's platform and replaces the parts that would make a picture
        // depend on the machine or the moment: time, secrets, notifications, window state and
        // storage. The replacements must be in place before configureDependencies receives `p`.
        ShellPlatform p = ShellPlatform::system();
        p.clock = clock;
        p.timers = timers;
        p.secureStorage = std::make_shared<MemorySecrets>();
        p.notificationFacility = std::make_shared<NoNotifications>();
        p.lifecycle = std::make_shared<ForegroundWindow>();
        p.vorrel = engine;
        // Puts the store's folder under the temporary directory. The lambda captures `this`, so
        // the World must stay at its address; world() keeps it behind a pointer.
        p.initializeEngine = [this](const QString &folder) { engine->init(dir.filePath(folder)); };
        // Blocks on the coroutine by running a nested event loop, so the QApplication must already
        // exist. The container is usable only after this returns.
        QCoro::waitFor(configureDependencies(
            AppConfig::fromBuildValues(u"test"_s, u"http://127.0.0.1"_s, u"api.vevuvi.example"_s), container, p));
        // page() later asks the container's PageRegistry for the dashboard, so the pages must be
        // registered before the first picture.
        registerApplicationPages(container);
        state.status = AppStatus::ready;
        AuthSession session;
        session.id = u"session-gallery"_s;
        // The same id is used for the saved check-in, the page's user key and the cycle cards. If
        // one of them changes alone, the page looks up data under another user.
        session.user.id = u"u1"_s;
        session.user.displayName = u"Sara Ahmadi"_s;
        session.user.profileCompleted = true;
        session.user.accountStatus = AccountStatus::active;
        state.session = session;
        // Made after the session is filled in, so that the scope starts from a signed-in, ready
        // state.
        scope = std::make_shared<ShellScope>(container, state);
        scope->provideExisting<AppBloc>(container.get<AppBloc>());
        // Comes last because it takes its state machines from the scope and its repository from
        // the container.
        seed();
    }
    ~World()
    {
        // The scope goes before the container it was built on, and the turns in between run the
        // deletions this leaves behind while the container still stands.
        scope.reset();
        turn();
        container.reset();
    }

    // Stores the day mostly through the same state machines the page uses, one step at a time.
    // Each step sends an event and then pumps the event loop, since add() only requests the change
    // and nothing else here would drive it.
    void seed()
    {
        auto tasks = scope->get<TaskBloc>();
        // The first task is sent only after the initial load has ended or four seconds have
        // passed, so that the load doesn't overlap with the new items.
        until([&] { return tasks->state().status != TaskViewStatus::loading; });
        const std::pair<QString, std::optional<DateTime>> items[] = {
            {u"نوشتن فصل دوم گزارش"_s, at(11)},
            {u"تماس با کارگاه چاپ"_s, at(14, 30)},
            {u"پاسخ به ایمیل‌ها"_s, at(8, 30)},
            {u"خرید هدیهٔ تولد"_s, std::nullopt},
        };
        // Seen from 10:00, the items cover different states: 11:00 and 14:30 lie ahead, 8:30 has
        // passed, and the last has no scheduled time.
        for (const auto &[title, when] : items) {
            CreateTaskInput input;
            input.title = title;
            input.scheduledAt = when;
            // The item without a time is due at 20:00 instead. That ties it to the day while
            // leaving it unscheduled, which gives the expanded workspace scene something to
            // unfold.
            if (!when)
                input.dueAt = at(20);
            tasks->add(TaskCreateRequested{input, std::nullopt, std::nullopt});
            // Gives each save up to 1.5 seconds to leave the saving state before the next task is
            // sent.
            until([&] { return tasks->state().status != TaskViewStatus::saving; }, 1500);
        }
        auto habits = scope->get<HabitBloc>();
        for (const QString &title : {u"پیاده‌روی عصر"_s, u"مطالعه ۲۰ دقیقه"_s, u"نوشیدن آب"_s}) {
            CreateHabitInput input;
            input.title = title;
            // All seven weekdays are set, so the habits fall due on the pictured day without
            // anyone working out which weekday it is.
            input.schedule = HabitSchedule(HabitSchedule::Fields{.weekdays = {1, 2, 3, 4, 5, 6, 7}});
            habits->add(HabitCreateRequested{input, {}, std::nullopt});
            turn(40);
        }
        auto calendar = scope->get<CalendarBloc>();
        // The scope may give no calendar machine; the day is then seeded without the meeting.
        if (calendar) {
            calendar->add(CalendarEventSaved{CalendarEvent(CalendarEventFields{.id = u"e1"_s,
                                                                               .title = u"جلسهٔ تیم"_s,
                                                                               .start = at(12),
                                                                               .end = at(13),
                                                                               .createdAt = at(7),
                                                                               .updatedAt = at(7)})});
            turn(40);
        }
        MorningCheckIn checkIn;
        checkIn.id = u"check-in-1"_s;
        checkIn.userId = u"u1"_s;
        checkIn.date = at(7, 30);
        // 450 minutes is seven and a half hours of sleep.
        checkIn.sleepMinutes = 450;
        checkIn.sleepQuality = 4;
        checkIn.energyScore = 7;
        checkIn.moodScore = 6;
        checkIn.focusScore = 8;
        checkIn.submittedAt = at(7, 30).toUtc();
        // Written straight to the repository, and waitFor returns only once the save has finished,
        // so the check-in is stored before a page is built.
        QCoro::waitFor(container.get<EnergyRepository>()->saveCheckIn(checkIn));
        auto focus = scope->get<FocusBloc>();
        // The focus machine must be past its load before the start request, and the next wait ends
        // when the session is active, so the pages show it running.
        until([&] { return focus->state().status != FocusViewStatus::loading; });
        focus->add(FocusSessionStartRequested{.focusDuration = 25, .totalRounds = 4});
        until([&] { return focus->state().activeSession.has_value(); });
        turn(40);
    }

    // Turns the six optional features on or off, both as features and as parts of the today page.
    // The setting stays in the shared World, so a scene that depends on it sets it itself and
    // doesn't rely on the order of scenes or on the name filter.
    void showEverything(bool on = true)
    {
        auto features = scope->get<FeatureManagerBloc>();
        // These ids must match the `switched` list in inputs(). An id missing there is toggled
        // here but never reaches the page.
        for (const char16_t *id : {u"water", u"weight", u"nutrition", u"cycle", u"sports", u"travel"}) {
            features->add(FeatureToggleRequested{QString::fromUtf16(id), on});
            features->add(FeatureVisibilityChanged{.featureId = QString::fromUtf16(id), .showInToday = on});
        }
        // Twelve events are waiting by now, two for each feature; inputs() reads the resulting
        // state, so they have to be handled first.
        turn(60);
    }

    // Gathers what the page is built with. `on` decides which state machines the page uses, while
    // the feature settings come from the World's own scope, so pages on a stuck scope follow the
    // same toggles.
    DashboardPageInputs inputs(std::shared_ptr<PageScope> on)
    {
        DashboardPageInputs in;
        in.context.scope = std::move(on);
        // The page gets its own copy of the state, so a later change to the World's state doesn't
        // reach it.
        in.context.state = std::make_shared<AppState>(state);
        in.context.userKey = u"u1"_s;
        in.displayName = u"Sara Ahmadi"_s;
        // The gallery switches only these features.
        const FeatureManagerState features = scope->get<FeatureManagerBloc>()->state();
        // A section is shown only if its id is in the list and the feature state allows it. With
        // everything on, `water` passes; an id outside the list is left out even when its feature
        // is visible.
        in.shownInToday = TodaySections::of(container)->shownFeatures([&features](const QString &id) {
            static const QStringList switched{u"water"_s, u"weight"_s, u"nutrition"_s,
                                              u"cycle"_s, u"sports"_s, u"travel"_s};
            return switched.contains(id) && features.showInToday(id);
        });
        // The callbacks do nothing, as a picture has nowhere to navigate to, but they are set so
        // that calling one is valid.
        in.open = [](const QString &) {};
        in.openContextHelp = [] {};
        in.openAccountSettings = [] {};
        return in;
    }

    DashboardPage *page(std::shared_ptr<PageScope> on)
    {
        // The inputs travel inside std::any, which can only be read back as exactly the type
        // stored, so this must stay a DashboardPageInputs.
        QWidget *built = container.get<PageRegistry>()->build(AppRouteKind::dashboard, std::any(inputs(std::move(on))));
        // Gives null if the registry built some other kind of widget. The caller takes over the
        // returned page.
        return qobject_cast<DashboardPage *>(built);
    }

    // A scope whose dashboard machine never loads, or fails.
    std::shared_ptr<ShellScope> stuckScope(bool fails)
    {
        auto other = std::make_shared<ShellScope>(container, state);
        other->provideExisting<AppBloc>(container.get<AppBloc>());
        auto repository = std::make_shared<StuckDashboards>(fails);
        // Goals still come from the container; only the reading of the day is replaced.
        auto goals = container.get<GetDashboardGoals>();
        auto bloc = std::make_shared<DashboardBloc>(DashboardBloc::Dependencies{
            .clock = clock,
            .getDashboard = std::make_shared<GetDailyDashboard>(repository, goals),
            .refresh = std::make_shared<RefreshDashboard>(repository, goals),
            .changes = std::make_shared<WatchDashboardChanges>(container.get<AppDatabase>()),
            .timers = timers,
        });
        // Provided before a page is built on the scope, so that the page finds this machine when
        // it asks for one.
        other->provideExisting<DashboardBloc>(bloc);
        // Keeps the machine alive after the scope is gone, so a load that is still waiting doesn't
        // lose its owner. Each call adds one more.
        held.push_back(bloc);
        return other;
    }

    // Declared first and therefore destroyed last, after the engine and the container that use the
    // folder.
    QTemporaryDir dir;
    std::shared_ptr<GalleryClock> clock = std::make_shared<GalleryClock>();
    std::shared_ptr<QtTimerSource> timers = std::make_shared<QtTimerSource>();
    std::shared_ptr<boxstore::VorrelImpl> engine = std::make_shared<boxstore::VorrelImpl>();
    ServiceLocator container;
    AppState state;
    std::shared_ptr<ShellScope> scope;
    std::vector<std::shared_ptr<DashboardBloc>> held;
};

World &world()
{
    // Built and seeded on the first call, then kept until the process ends. All scenes share this
    // one store, and the references captured in pictures() stay valid.
    static World *w = new World();
    return *w;
}

// The whole scrolling page, as tall as its content.
QPixmap fullPage(DashboardPage *page, int width, const std::function<void(DashboardPage *)> &prepare = {})
{
    // Takes over the page, which is deleted on return, after the picture has been taken.
    std::unique_ptr<DashboardPage> owned(page);
    page->resize(width, 900);
    page->show();
    // `prepare` works on sections of the loaded page, so the content view has to be there first.
    // The wait gives up after four seconds.
    until([&] { return page->view() == DashboardPage::View::content; });
    if (prepare)
        prepare(page);
    turn(40);
    int height = 900;
    // The page grows to the scrolled widget's size hint plus 96 but never drops below 900: a hint
    // of 1500 gives 1596, while 700 gives 796 and so stays at 900. Without the scroll area the
    // height remains 900.
    if (auto *scroll = page->findChild<QScrollArea *>(u"dashboard-scroll"_s); scroll && scroll->widget())
        height = std::max(height, scroll->widget()->sizeHint().height() + 96);
    page->resize(width, height);
    // The new size has to pass through layout and painting before the grab.
    turn(40);
    return page->grab();
}

// Pictures a widget at window size. Unlike fullPage it doesn't wait for the content view, which
// the loading and error scenes don't reach.
QPixmap inWindow(QWidget *page, int width)
{
    gallery::PictureWindow window(width);
    window.show(page);
    // The condition never holds, so this is a plain wait of 300 ms with events running.
    until([] { return false; }, 300);
    return window.grab(20);
}

// Cards one under the other at the width of the side column or the phone.
QWidget *column(QList<QWidget *> cards, int width)
{
    auto *holder = new QWidget;
    auto *outer = new QHBoxLayout(holder);
    auto *inner = new QVBoxLayout;
    inner->setSpacing(12);
    for (QWidget *card : cards) {
        // At 390 a card is 358 wide, the width less 32; from 392 upwards it stays at 360.
        card->setFixedWidth(std::min(width - 32, 360));
        inner->addWidget(card);
    }
    // Takes up the spare height, so the cards keep their own height at the top.
    inner->addStretch(1);
    outer->addStretch(1);
    // The cards were added while `inner` had no parent widget; joining the outer layout makes them
    // children of `holder`, which then deletes them.
    outer->addLayout(inner);
    outer->addStretch(1);
    return holder;
}

// Three cards for three cases: a recorded cycle on day 5, no cycles and no resolver, and a male
// user without a repository.
QWidget *cycleCards(const std::shared_ptr<ClockService> &clock, int width)
{
    auto card = [&](std::shared_ptr<CycleRepository> repository, std::optional<QString> gender, bool dayFive = true) {
        return new TodayCycleSection(
            TodayCycleSectionInputs{.cycleRepository = std::move(repository),
                                    .statusResolver = dayFive ? std::make_shared<DayFive>() : nullptr,
                                    .userId = u"u1"_s,
                                    .userGender = std::move(gender),
                                    .clock = clock});
    };
    return column({card(std::make_shared<OneCycle>(), u"female"_s),
                   card(std::make_shared<NoCycles>(), u"female"_s, false), card(nullptr, u"male"_s, false)},
                  width);
}

QList<gallery::Picture> pictures()
{
    // The builders below run after this function has returned, so they capture a reference to the
    // lasting World and not to a local.
    World &w = world();
    return {
        {u"today_page"_s,
         [&w](int width) {
             w.showEverything(false);
             return fullPage(w.page(w.scope), width);
         }},
        {u"today_workspace_expanded"_s,
         [&w](int width) {
             w.showEverything(false);
             return fullPage(w.page(w.scope), width, [](DashboardPage *page) {
                 if (page->scheduleSection() && page->scheduleSection()->unscheduledToggle())
                     page->scheduleSection()->unscheduledToggle()->click();
             });
         }},
        {u"today_cycle_cards"_s, [&w](int width) { return inWindow(cycleCards(w.clock, width), width); }},
        {u"today_shared_life"_s,
         [&w](int width) {
             // Needs no page or scope: the section gets its repository, callback and clock
             // directly.
             auto *shared = new TodaySharedLifeSection(
                 std::make_shared<SharedDay>(), [] {}, w.clock);
             return inWindow(column({shared}, width), width);
         }},
        {u"today_loading"_s, [&w](int width) { return inWindow(w.page(w.stuckScope(false)), width); }},
        {u"today_error"_s, [&w](int width) { return inWindow(w.page(w.stuckScope(true)), width); }},
        {u"today_summaries_collapsed"_s,
         [&w](int width) {
             w.showEverything();
             return fullPage(w.page(w.scope), width);
         }},
        {u"today_summaries_expanded"_s,
         [&w](int width) {
             w.showEverything();
             return fullPage(w.page(w.scope), width, [](DashboardPage *page) {
                 if (page->capabilities())
                     page->capabilities()->setExpanded(true);
             });
         }},
    };
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    // `pictures` is passed as a function, not as a finished list, so the World isn't built before
    // runGallery calls it.
    return vevuvi::gallery::runGallery(argc, argv, u"today_gallery"_s, vevuvi::pictures);
}
