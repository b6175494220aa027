// Renders the habit screens (today pending and done, the week, all habits, empty, the shared
// and partner scopes, the details with their heatmap, the editor new and edited, the month-day
// sheet and the shared habit sheet) in the light and the dark theme at 390, 1100 and 1500
// points, one PNG per scene, theme and width, for a person to look at. The clock stands at
// 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     habits_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/errors/app_exception.h"
#include "core/events/event_bus.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/enum_names.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/habit_tracker/domain/services/habit_reminder_coordinator.h"
#include "features/habit_tracker/domain/services/streak_calculator.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/habit_tracker/domain/usecases/delete_habit.h"
#include "features/habit_tracker/domain/usecases/get_habits.h"
#include "features/habit_tracker/domain/usecases/update_habit.h"
#include "features/habit_tracker/domain/usecases/use_minimum_habit_version.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"
#include "features/habit_tracker/ui/pages/habit_details_page.h"
#include "features/habit_tracker/ui/pages/habit_editor_page.h"
#include "features/habit_tracker/ui/pages/habit_list_page.h"
#include "features/habit_tracker/ui/partner/habit_partner_surface.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The gallery's fixed time.
class GalleryClock final : public ClockService {
public:
    // done() writes the same date again as its day zero, so the two must move together; otherwise
    // the seeded completions of "today" would fall on another day than the one the screens treat
    // as today.
    DateTime now() const override { return DateTime::local(2025, 6, 15, 10, 0); }
    // Derived from now(), so both readings name one instant. With TZ=Asia/Tehran, 10:00 local
    // gives 06:30 UTC.
    DateTime utcNow() const override { return now().toUtc(); }
};

class GalleryUuid final : public UuidService {
public:
    // Ids count up from g-1 and come out the same on each run. Both generators draw on one
    // counter, so they cannot hand out the same id twice.
    QString generate() const override { return u"g-%1"_s.arg(++_n); }
    QString generateSortable() const override { return generate(); }

private:
    // Mutable because the interface declares the generators const while each call has to advance
    // the count.
    mutable int _n = 0;
};

// Habits and completions in memory.
class MemoryHabits final : public HabitRepository {
public:
    // Public, so that seed() and the scene builders can change the lists directly. Nobody is told
    // of such a change, so it has to be made before a screen reads or watches the store.
    QList<Habit> habits;
    QList<HabitCompletion> completions;

    QCoro::Task<QList<Habit>> getHabits(bool) override
    {
        // The caller gets its own list, so later changes to the store do not show up in a result
        // already returned. The flag is ignored and the full list comes back.
        QList<Habit> copy = habits;
        co_return copy;
    }
    WatchHandle watchHabits(bool, HabitsListener onData, ErrorListener) override
    {
        // The listener is called once, before this method returns, with the list as it stands now.
        // The empty handle has nothing behind it: later creates, updates and deletes are not
        // pushed, and the error listener is not used.
        onData(habits);
        return {};
    }
    QCoro::Task<std::optional<Habit>> getHabitById(QString id) override
    {
        for (const Habit &h : habits) {
            if (h.id() == id)
                co_return h;
        }
        co_return std::nullopt;
    }
    QCoro::Task<Habit> createHabit(Habit habit) override
    {
        habits.append(habit);
        co_return habit;
    }
    QCoro::Task<Habit> updateHabit(Habit habit) override
    {
        // Replaces the stored habit with the same id. When no id matches, the store stays as it
        // was and the caller still gets its habit back, so the result does not prove that
        // something was stored.
        for (Habit &h : habits) {
            if (h.id() == habit.id())
                h = habit;
        }
        co_return habit;
    }
    QCoro::Task<void> deleteHabit(QString id) override
    {
        // Removes the habit alone; its completions stay in the other list. An unknown id changes
        // nothing.
        habits.removeIf([&](const Habit &h) { return h.id() == id; });
        co_return;
    }
    QCoro::Task<QList<HabitCompletion>> getCompletions(QString habitId, std::optional<DateTime> from,
                                                       std::optional<DateTime> to) override
    {
        QList<HabitCompletion> out;
        for (const HabitCompletion &c : completions) {
            // Both bounds are inclusive and a missing bound leaves that side open. From June 10
            // 00:00 to June 15 00:00 therefore keeps completions dated exactly at either end.
            if (c.habitId == habitId && (!from || !c.date.isBefore(*from)) && (!to || !c.date.isAfter(*to)))
                out.append(c);
        }
        co_return out;
    }
    QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override
    {
        QList<HabitCompletion> out;
        for (const HabitCompletion &c : completions) {
            if ((!from || !c.date.isBefore(*from)) && (!to || !c.date.isAfter(*to)))
                out.append(c);
        }
        co_return out;
    }
    WatchHandle watchCompletions(CompletionsListener onData, ErrorListener) override
    {
        // Same contract as watchHabits: one immediate call with the current list, and no further
        // ones.
        onData(completions);
        return {};
    }
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion completion) override
    {
        // Keeps one completion per habit and day by dropping the old one before adding the new.
        // Saving 8 for h1 on June 15 thus replaces the seeded 5 instead of standing beside it. The
        // match is on day() and not on the time, so a completion saved at 10:00 also replaces one
        // dated at the start of that day.
        completions.removeIf(
            [&](const HabitCompletion &c) { return c.habitId == completion.habitId && c.day() == completion.day(); });
        completions.append(completion);
        co_return completion;
    }
    QCoro::Task<void> deleteCompletion(QString id) override
    {
        completions.removeIf([&](const HabitCompletion &c) { return c.id == id; });
        co_return;
    }
};

// Links to a goal find no goal: no goal is stored.
class GalleryLinkHabit final : public LinkHabitToGoal {
public:
    QCoro::Task<void> call(QString, QString, std::optional<QString>) override
    {
        // The co_return after the throw is never reached, but it is what makes this function a
        // coroutine. The exception is therefore kept in the task and surfaces when the task is
        // awaited, as it would from an asynchronous lookup, and not at the call itself.
        throw NotFoundException(u"هدف پیدا نشد."_s);
        co_return;
    }
};

// Replaces both reconcile methods with tasks that finish at once, so calls to them after a habit
// changes schedule nothing while the pictures are made.
class NoReminders final : public HabitReminderCoordinator {
public:
    // The base still needs its constructor arguments. Its third one is null, so an override
    // removed from this class would let base code run without that collaborator.
    explicit NoReminders(std::shared_ptr<HabitRepository> habits, std::shared_ptr<ClockService> clock)
        : HabitReminderCoordinator(std::move(habits), std::make_shared<InMemorySettingsRepository>(), nullptr,
                                   std::move(clock))
    {
    }
    QCoro::Task<void> reconcileAll() override { co_return; }
    QCoro::Task<void> reconcileHabit(QString) override { co_return; }
};

// The base is built with three null collaborators, so the methods overridden here must not fall
// back to it. loadDraft answers with a default draft whatever id it is given, which is what the
// editor scenes get.
class NoAlarms final : public HabitAlarmCoordinator {
public:
    NoAlarms() : HabitAlarmCoordinator(nullptr, nullptr, nullptr) {}
    QCoro::Task<void> reconcileAll() override { co_return; }
    QCoro::Task<void> upsert(QString, QString, LinkedAlarmDraft) override { co_return; }
    QCoro::Task<LinkedAlarmDraft> loadDraft(std::optional<QString>) override { co_return LinkedAlarmDraft{}; }
};

// The partner side, answered from memory.
struct PartnerData {
    std::optional<PartnerSpace> space = PartnerSpace{.id = u"space"_s, .partnerDisplayName = u"مریم"_s};
    QList<PartnerSharedHabit> shared;
    QList<PartnerShareItem> items;
    QList<PartnerShareItem> feed;
};

class GalleryPartners final : public PartnerRepository {
public:
    explicit GalleryPartners(PartnerData *d) : _d(d) {}
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        std::optional<PartnerSpace> copy = _d->space;
        co_return copy;
    }

private:
    // Not owned. It points into the World, whose partnerData has to outlive this object.
    PartnerData *_d;
};

// Only getHabits reads the shared data. Tasks and events come back empty, and the writing methods
// answer without storing anything: creates return a default object, while updates and toggles
// return the one passed in, unchanged.
class GallerySharedLife final : public PartnerSharedLifeRepository {
public:
    explicit GallerySharedLife(PartnerData *d) : _d(d) {}
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override { co_return QList<PartnerSharedTask>{}; }
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment, QString, std::optional<DateTime>,
                                              QString) override
    {
        co_return PartnerSharedTask{};
    }
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask t, PartnerSharedTaskAssignment, QString,
                                              std::optional<DateTime>, QString) override
    {
        co_return t;
    }
    QCoro::Task<void> deleteTask(PartnerSharedTask) override { co_return; }
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask t) override { co_return t; }
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask t) override { co_return t; }
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask t) override { co_return t; }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override
    {
        QList<PartnerSharedHabit> copy = _d->shared;
        co_return copy;
    }
    QCoro::Task<PartnerSharedHabit> createHabit(QString, QString, PartnerSharedHabitMode, QList<int>) override
    {
        co_return PartnerSharedHabit{};
    }
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit h, QString, QString, PartnerSharedHabitMode,
                                                QList<int>) override
    {
        co_return h;
    }
    // The day is not flipped, so the completion state in a picture is the one World put in.
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit h, DateTime) override { co_return h; }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit) override { co_return; }
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override
    {
        co_return QList<PartnerSharedEvent>{};
    }
    QCoro::Task<PartnerSharedEvent> createEvent(QString, QString, DateTime, DateTime, bool,
                                                std::optional<QString>) override
    {
        co_return PartnerSharedEvent{};
    }
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent e, QString, QString, DateTime, DateTime, bool,
                                                std::optional<QString>) override
    {
        co_return e;
    }
    QCoro::Task<void> deleteEvent(PartnerSharedEvent) override { co_return; }

private:
    PartnerData *_d;
};

// Answers the items and the feed from two separate lists, ignoring the arguments. A decision
// passed to setItemDecision is dropped, so the items keep the state they were built with.
class GallerySharing final : public PartnerSharingRepository {
public:
    explicit GallerySharing(PartnerData *d) : _d(d) {}
    QCoro::Task<PartnerSharingOverview> getOverview() override { co_return PartnerSharingOverview{}; }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString, bool) override
    {
        QList<PartnerShareItem> copy = _d->items;
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString, bool) override
    {
        QList<PartnerShareItem> copy = _d->feed;
        co_return copy;
    }
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override { co_return; }

private:
    PartnerData *_d;
};

class NoInvalidations final : public PartnerInvalidationSource {
public:
    // Neither callback is kept or called, so no change signal reaches the cubit from here; the
    // scenes get their partner data from the explicit load() in listPage.
    Subscription listen(OnChange, OnError) override { return {}; }
};

// Builds a habit through HabitFields, because Habit is constructed from a full set of fields. The
// color is a qint64 since values such as 0xFF4A6FA5 do not fit in a signed 32-bit int.
Habit makeHabit(const QString &id, const QString &title, double target, const QString &unit, int icon, qint64 color,
                HabitSchedule schedule = {}, QString description = {})
{
    HabitFields f;
    f.id = id;
    f.title = title;
    f.description = std::move(description);
    f.targetValue = target;
    f.unit = unit;
    f.iconCodePoint = icon;
    f.colorValue = color;
    f.schedule = std::move(schedule);
    // March 1 lies 106 days before the gallery's today, so the habits are older than their
    // earliest seeded completion, which is 39 days back on May 7.
    f.createdAt = DateTime::local(2025, 3, 1, 8);
    f.updatedAt = f.createdAt;
    return Habit(f);
}

// Makes a completion for a day counted back from June 15; the value is in the habit's own unit,
// such as 5 glasses for h1. The id joins habit and distance: done(u"h4"_s, 3, 1) gives c-h4-3,
// dated June 12.
HabitCompletion done(const QString &habitId, int daysAgo, double value,
                     HabitCompletionLevel level = HabitCompletionLevel::standard)
{
    // Day arithmetic crosses month ends: 15 days ago is May 31.
    const HabitDay day = HabitDay{2025, 6, 15}.plusDays(-daysAgo);
    return HabitCompletion{.id = u"c-%1-%2"_s.arg(habitId).arg(daysAgo),
                           .habitId = habitId,
                           .date = day.start(),
                           .level = level,
                           .value = value,
                           .createdAt = day.start()};
}

// Fills the store with five habits and about forty days of history. The order of the habits
// matters, because code here and in the scenes picks them by index.
void seed(MemoryHabits &store)
{
    using namespace std::chrono;
    // The schedules differ on purpose of coverage: h2 and h4 keep the default one, h1 and h3 list
    // weekdays, and h5 repeats monthly on days 1 and 15, the latter being the gallery's today.
    store.habits = {
        makeHabit(u"h1"_s, u"نوشیدن آب"_s, 8, u"لیوان"_s, 17, 0xFF4A6FA5,
                  HabitSchedule({.weekdays = {1, 2, 3, 4, 5, 6, 7}, .reminderTime = hours(9)})),
        makeHabit(u"h2"_s, u"مطالعه"_s, 20, u"دقیقه"_s, 16, 0xFF4F8F87, {}, u"هر شب قبل از خواب"_s),
        makeHabit(u"h3"_s, u"پیاده‌روی"_s, 1, u"بار"_s, 18, 0xFFE08D3C,
                  HabitSchedule({.weekdays = {6, 7, 1, 3}, .reminderTime = hours(18) + minutes(30)})),
        makeHabit(u"h4"_s, u"مدیتیشن"_s, 1, u"بار"_s, 15, 0xFF9B6FB0),
        makeHabit(
            u"h5"_s, u"پرداخت قبض"_s, 1, u"بار"_s, 25, 0xFF6F8B4E,
            HabitSchedule({.weekdays = {}, .recurrenceType = HabitRecurrenceType::monthly, .monthlyDays = {1, 15}})),
    };
    // Index 3 is h4. Its fields are copied out, given a minimum version and used to build a new
    // Habit that takes the old one's place, so the list order must not change without changing
    // this index.
    HabitFields withMinimum = store.habits[3].fields();
    withMinimum.minimumVersion = MinimumHabitVersion{u"سه نفس عمیق"_s, {}, 1, minutes(2)};
    store.habits[3] = Habit(withMinimum);
    // Leaves today mixed: h1 stands at 5 of 8, h3 and h4 have reached their target of 1, and h2
    // and h5 have no completion.
    store.completions = {done(u"h1"_s, 0, 5), done(u"h4"_s, 0, 1), done(u"h3"_s, 0, 1)};
    // Starts at 1 because today's completions were set above, so no day gets a second one from
    // this loop.
    for (int d = 1; d < 40; ++d) {
        // h4 misses each third day, which leaves runs of two days; with today's completion the
        // latest run covers days 0, 1 and 2 and stops at 3. The test for 5 comes before the one
        // for 7: day 10 is minimum, day 14 excellent, and day 35, divisible by both, is minimum.
        if (d % 3 != 0)
            store.completions.append(done(u"h4"_s, d, 1,
                                          d % 5 == 0   ? HabitCompletionLevel::minimum
                                          : d % 7 == 0 ? HabitCompletionLevel::excellent
                                                       : HabitCompletionLevel::standard));
        if (d % 2 == 0)
            store.completions.append(done(u"h1"_s, d, 8));
    }
}

// Everything one picture needs: the store, the clock, the bloc and the partner cubit, wired to the
// fakes above. Members are destroyed in reverse order, so partnerData, declared before partner, is
// still there when this struct's hold on the cubit goes. Do not copy a World: the copy's cubit
// would still read the original's partnerData.
struct World {
    std::shared_ptr<ClockService> clock = std::make_shared<GalleryClock>();
    std::shared_ptr<MemoryHabits> store = std::make_shared<MemoryHabits>();
    PartnerData partnerData;
    std::shared_ptr<HabitBloc> bloc;
    std::shared_ptr<HabitPartnerCubit> partner;
    std::shared_ptr<HabitAlarmCoordinator> alarms = std::make_shared<NoAlarms>();

    // With habits set to false the store stays empty, but the partner data is filled all the same.
    explicit World(bool habits = true)
    {
        if (habits)
            seed(*store);
        auto uuid = std::make_shared<GalleryUuid>();
        // One CompleteHabit serves both direct completion and the minimum version below, and it
        // shares the id generator with CreateHabit, so new habits and completions do not get equal
        // ids.
        auto complete = std::make_shared<CompleteHabit>(store, uuid, clock);
        HabitBloc::Dependencies d;
        d.getHabits = std::make_shared<GetHabits>(store);
        d.createHabit = std::make_shared<CreateHabit>(store, uuid, clock);
        d.updateHabit = std::make_shared<UpdateHabit>(store, clock);
        d.deleteHabit = std::make_shared<DeleteHabit>(store);
        d.completeHabit = complete;
        d.useMinimumVersion = std::make_shared<UseMinimumHabitVersion>(store, complete, clock);
        d.repository = store;
        d.streakCalculator = std::make_shared<StreakCalculator>(clock);
        d.linkHabitToGoal = std::make_shared<GalleryLinkHabit>();
        d.unlinkHabitFromGoal = std::make_shared<UnlinkHabitFromGoal>(store, clock);
        d.eventBus = std::make_shared<EventBus>();
        d.reminders = std::make_shared<NoReminders>(store, clock);
        d.alarms = alarms;
        d.clock = clock;
        bloc = std::make_shared<HabitBloc>(std::move(d));
        PartnerSharedHabit walk{.id = u"s1"_s,
                                .title = u"پیاده‌روی عصر"_s,
                                .description = u"نیم ساعت کنار هم"_s,
                                .mode = PartnerSharedHabitMode::together,
                                .daysOfWeek = {6, 7, 1, 2, 3, 4, 5}};
        // Keyed by the gallery's today: the partner has done the walk and the user has not. It has
        // to be set before walk is copied into the shared list on the next statement, as later
        // changes would miss that copy.
        walk.completionDays[PartnerSharedHabit::dayKey(clock->now())] = {.me = false, .partner = true};
        partnerData.shared = {walk, PartnerSharedHabit{.id = u"s2"_s,
                                                       .title = u"شام بدون گوشی"_s,
                                                       .mode = PartnerSharedHabitMode::anyone,
                                                       .daysOfWeek = {5}}};
        // The two feed entries carry different details: this one has a progress of 42.6 and no
        // update time, while the next has an update time of 07:00, three hours before now, and no
        // progress.
        PartnerShareItem read{.featureId = u"habits"_s, .featureLabel = u"عادت"_s, .recordId = u"p1"_s};
        read.projection.insert(Value(u"title"_s), Value(u"کتاب‌خوانی"_s));
        read.projection.insert(Value(u"progressPercent"_s), Value(42.6));
        PartnerShareItem yoga{.featureId = u"habits"_s, .featureLabel = u"عادت"_s, .recordId = u"p2"_s};
        yoga.projection.insert(Value(u"title"_s), Value(u"یوگا"_s));
        yoga.updatedAt = clock->now().subtract(std::chrono::hours(3));
        partnerData.feed = {read, yoga};
        // The record ids match seeded habits. h2 is marked as shared, while h1 keeps the default
        // of effectiveShared.
        partnerData.items = {PartnerShareItem{.featureId = u"habits"_s, .recordId = u"h2"_s, .effectiveShared = true},
                             PartnerShareItem{.featureId = u"habits"_s, .recordId = u"h1"_s}};
        partner = std::make_shared<HabitPartnerCubit>(
            std::make_shared<GalleryPartners>(&partnerData), std::make_shared<GallerySharedLife>(&partnerData),
            std::make_shared<GallerySharing>(&partnerData), std::make_shared<NoInvalidations>(),
            std::make_shared<QtTimerSource>(), clock);
    }
    // Closes the cubit and the bloc while the store, the clock and the partner data they use still
    // exist.
    ~World()
    {
        partner->close();
        bloc->close();
    }
    // Runs the event loop until the bloc has no pending events, for at most two seconds. When the
    // time runs out it simply returns, so a caller cannot tell that events were left.
    void idle()
    {
        QDeadlineTimer deadline(2000);
        while (bloc->pendingEvents() > 0 && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        // pendingEvents covers the bloc alone. These extra passes give the partner cubit's work
        // and whatever the last bloc events posted a chance to run.
        for (int i = 0; i < 6; ++i)
            QApplication::processEvents();
    }
};

// A picture's recipe. habits decides whether the World is seeded. build either returns the page
// for render() to show, or puts its page on the host itself and returns null, as the two sheet
// scenes do.
struct Scene {
    QString name;
    bool habits = true;
    std::function<QWidget *(OverlayHost *host, World &world)> build;
};

// Creates the list page with its data already loaded. The page gets a raw pointer to the bloc, so
// the World must outlive its use, and the caller takes over placing the page in a window.
HabitListPage *listPage(World &world, bool withPartner = true)
{
    if (withPartner) {
        // load() is started without being awaited, so the event loop has to run before the page is
        // built; otherwise the page could start out without partner data.
        spawnBestEffort(world.partner->load());
        world.idle();
    }
    HabitListPageConfig config;
    config.onCreateHabit = [] {};
    config.onOpenHabit = [](const QString &) {};
    config.onEditHabit = [](const Habit &) {};
    auto *page = new HabitListPage(config, world.bloc.get(), withPartner ? world.partner : nullptr, world.clock);
    // Lets the bloc finish what the new page asked of it, so that a scene can switch view or scope
    // on a loaded page.
    world.idle();
    return page;
}

QList<Scene> scenes()
{
    return {
        {u"today"_s, true, [](OverlayHost *, World &w) { return static_cast<QWidget *>(listPage(w)); }},
        {u"today_done"_s, true,
         [](OverlayHost *, World &w) {
             // These go in before listPage(), since the store's watchers see the list only as it
             // is when they subscribe. Each value equals the habit's target: 8 for h1, 20 for h2
             // and 1 for h3 and h4. h5 gets none.
             for (const QString &id : {u"h1"_s, u"h2"_s, u"h3"_s, u"h4"_s})
                 w.store->completions.append(done(id, 0, id == u"h1"_s ? 8 : id == u"h2"_s ? 20 : 1));
             return static_cast<QWidget *>(listPage(w));
         }},
        {u"week"_s, true,
         [](OverlayHost *, World &w) {
             HabitListPage *page = listPage(w);
             page->setViewMode(HabitListViewMode::days);
             return static_cast<QWidget *>(page);
         }},
        {u"all"_s, true,
         [](OverlayHost *, World &w) {
             HabitListPage *page = listPage(w);
             page->setViewMode(HabitListViewMode::all);
             return static_cast<QWidget *>(page);
         }},
        {u"empty"_s, false, [](OverlayHost *, World &w) { return static_cast<QWidget *>(listPage(w, false)); }},
        {u"shared"_s, true,
         [](OverlayHost *, World &w) {
             HabitListPage *page = listPage(w);
             page->setOwnershipScope(HabitOwnershipScope::shared);
             return static_cast<QWidget *>(page);
         }},
        {u"partner"_s, true,
         [](OverlayHost *, World &w) {
             HabitListPage *page = listPage(w);
             page->setOwnershipScope(HabitOwnershipScope::partner);
             return static_cast<QWidget *>(page);
         }},
        {u"details"_s, true,
         [](OverlayHost *, World &w) {
             // No list page exists here, so the scene starts the bloc itself and waits for it
             // before it opens the details. h4 is the habit with a minimum version and completions
             // at three levels.
             w.bloc->add(HabitStarted{});
             w.idle();
             auto *page = new HabitDetailsPage({u"h4"_s, {}}, w.bloc.get(), w.clock);
             w.idle();
             return static_cast<QWidget *>(page);
         }},
        {u"editor_new"_s, true,
         [](OverlayHost *, World &w) {
             return static_cast<QWidget *>(new HabitEditorPage({}, w.bloc.get(), w.alarms, w.clock));
         }},
        {u"editor_edit"_s, true,
         [](OverlayHost *, World &w) {
             // Index 1 is h2, which has a description and a target of 20. Passing a habit is what
             // sets this scene apart from editor_new, which passes an empty configuration.
             Habit habit = w.store->habits[1];
             auto *page = new HabitEditorPage({habit, std::nullopt, std::nullopt, std::nullopt}, w.bloc.get(), w.alarms,
                                              w.clock);
             return static_cast<QWidget *>(page);
         }},
        {u"month_days"_s, true,
         [](OverlayHost *host, World &w) {
             auto *page = new HabitEditorPage({}, w.bloc.get(), w.alarms, w.clock);
             // The sheet opens over the editor, so the page has to be on the host and settled
             // before pickMonthlyDays() is called. That is why this scene places the page itself.
             host->setContent(page);
             page->setRepeatMode(HabitRepeatMode::monthly);
             page->setMonthlyDays({1, 15, 31});
             gallery::settle(host);
             // Started and not awaited: the builder has to return while the sheet is still open,
             // or there would be no moment to take its picture.
             spawnBestEffort(page->pickMonthlyDays());
             return static_cast<QWidget *>(nullptr);
         }},
        {u"shared_sheet"_s, true,
         [](OverlayHost *host, World &w) {
             HabitListPage *page = listPage(w);
             page->setOwnershipScope(HabitOwnershipScope::shared);
             host->setContent(page);
             gallery::settle(host);
             // Opens the sheet for the first shared habit, s1. front() needs a list that is not
             // empty, which World's constructor provides.
             spawnBestEffort(HabitPartnerSurface::showEditSharedHabit(page, w.partner, w.partnerData.shared.front()));
             return static_cast<QWidget *>(nullptr);
         }},
    };
}

// Draws one scene at one width. Each call builds a new World, so completions added by today_done,
// or a changed view, do not carry over to the next picture.
QPixmap render(const Scene &scene, int width)
{
    gallery::PictureWindow window(width);
    OverlayHost *host = window.host();
    QPixmap picture;
    {
        World world(scene.habits);
        window.show(scene.build(host, world));
        // Layout first, then the events it may have led to; grabbing earlier could catch a page
        // still loading.
        gallery::settle(host);
        world.idle();
        picture = window.grab();
        // Closed inside the block, while the World still lives, because the pages hold a raw
        // pointer to its bloc. The pixmap is declared outside so that it survives the block.
        window.close();
    }
    // Handles events posted while the window closed and the World was torn down, so they do not
    // run into the next picture.
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(argc, argv, u"habits_gallery"_s, [] {
        QList<gallery::Picture> pictures;
        // The loop variable refers into a temporary list that is gone after the loop, so each
        // picture's function captures its scene by value. No page is built here; that happens when
        // the function is called with a width.
        for (const Scene &scene : scenes())
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        return pictures;
    });
}
