// Renders the couple's shared life (the today, tasks and calendar tabs; the task and event
// editors, new, existing and all-day) and the shared growth page with its five dialogs in the
// light and the dark theme at 390, 1100 and 1500 points, one PNG per scene, theme and width, for
// a person to look at. The clock stands at 2025-06-15 10:00 local time (run it with
// TZ=Asia/Tehran).
//
//     partner_shared_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/shared/ui/partner_shared_growth_page.h"
#include "features/partner/shared/ui/partner_shared_life_page.h"
#include "features/partner/shared/ui/shared_life_editors.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// One fixed moment feeds both the clock and the sample data, so offsets such as "in 8 hours" stay
// true against what the page takes for the present, and repeated runs show the same dates. It is
// local time, hence the need to set TZ.
DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return galleryNow(); }
    // Derived from now() rather than read separately, so the two can't disagree. In Tehran, 10:00
    // local comes out as 06:30 UTC.
    DateTime utcNow() const override { return now().toUtc(); }
};

// Hands back a default Subscription and drops both callbacks, so no change signal ever reaches the
// cubit and the data stays as it was first loaded.
class NoSharedInvalidations final : public PartnerInvalidationSource {
public:
    Subscription listen(OnChange, OnError) override { return {}; }
};

// The couple's shared things, answered at once.
struct GalleryShared {
    QList<PartnerSharedTask> tasks;
    QList<PartnerSharedEvent> events;
    QList<PartnerSharedGoal> goals;
    QList<PartnerSharedHabit> habits;
    QList<PartnerSharedStatus> statuses;
    std::optional<PartnerSharedToday> today;
};

GalleryShared galleryData()
{
    // Read once, so the offsets below count from the same 2025-06-15 10:00.
    const DateTime now = galleryNow();
    GalleryShared d;
    // The tasks take different states: done by me but shared, waiting for my answer, declined, and
    // completed. Order matters, because the today tab's data and the existing-task editor scene
    // both take tasks[0]. With now at 10:00, t1 is scheduled for 18:00 the same day, and t4 was
    // created on 12 June.
    d.tasks = {
        PartnerSharedTask{.id = u"t1"_s,
                          .title = u"خرید میوه برای مهمانی"_s,
                          .assignment = PartnerSharedTaskAssignment::together,
                          .scheduledAt = now.add(8h),
                          .completedByMe = true,
                          .createdAt = now},
        PartnerSharedTask{.id = u"t2"_s,
                          .title = u"پرداخت قبض برق"_s,
                          .assignment = PartnerSharedTaskAssignment::me,
                          .assignmentStatus = PartnerSharedAssignmentStatus::pending,
                          .assignedToMe = true,
                          .createdAt = now.add(-24h)},
        PartnerSharedTask{.id = u"t3"_s,
                          .title = u"رزرو بلیت سفر"_s,
                          .assignment = PartnerSharedTaskAssignment::partner,
                          .assignmentStatus = PartnerSharedAssignmentStatus::declined,
                          .createdAt = now.add(-48h)},
        PartnerSharedTask{.id = u"t4"_s,
                          .title = u"تمیز کردن بالکن"_s,
                          .assignment = PartnerSharedTaskAssignment::anyone,
                          .status = PartnerSharedTaskStatus::completed,
                          .createdAt = now.add(-72h)},
    };
    // The events cover a timed event today (19:00 to 21:00), an all-day span whose end is midnight
    // on 23 June, and one already over (13 June, 08:00 to 10:00). The editor scenes pick events[0]
    // as the timed case and events[1] as the all-day case, so keep those two in place.
    d.events = {
        PartnerSharedEvent{.id = u"e1"_s,
                           .title = u"شام با خانواده"_s,
                           .startsAt = now.add(9h),
                           .endsAt = now.add(11h),
                           .location = u"خانه مادر"_s},
        PartnerSharedEvent{.id = u"e2"_s,
                           .title = u"سفر شمال"_s,
                           .startsAt = DateTime::local(2025, 6, 20),
                           .endsAt = DateTime::local(2025, 6, 23),
                           .isAllDay = true},
        PartnerSharedEvent{.id = u"e3"_s, .title = u"سینما"_s, .startsAt = now.add(-50h), .endsAt = now.add(-48h)},
    };
    // Must follow the two assignments above, since it copies the first task and the first event;
    // indexing an empty QList is invalid.
    d.today = PartnerSharedToday{.partnerDisplayName = u"سارا"_s, .tasks = {d.tasks[0]}, .events = {d.events[0]}};
    // g2 carries a progress of 130 on purpose of range: it shows how the page draws a value above
    // 100, next to the ordinary 37 of g1. The goal dialogs use goals[0], and the reaction picker
    // asks for the id g1, so that id has to stay.
    d.goals = {
        PartnerSharedGoal{.id = u"g1"_s,
                          .title = u"پس‌انداز سفر"_s,
                          .description = u"برای تابستان"_s,
                          .progress = 37,
                          .reactions = {{PartnerSharedReaction::heart, 2, true}},
                          .updatedAt = now},
        PartnerSharedGoal{
            .id = u"g2"_s, .title = u"کتاب مشترک"_s, .progress = 130, .completed = true, .updatedAt = now},
    };
    // Built as a named variable because its completion day is added by a call afterwards, which
    // can't be done inside the list below.
    PartnerSharedHabit walk{.id = u"h1"_s,
                            .title = u"پیاده‌روی عصر"_s,
                            .mode = PartnerSharedHabitMode::together,
                            .daysOfWeek = {1, 2, 3, 4, 5, 6, 7},
                            .reactions = {{PartnerSharedReaction::celebrate, 1, false}}};
    // The key comes from dayKey() with the gallery's time, so the entry falls on the day the page
    // treats as today. Only my half is done, which leaves a habit of the together mode half
    // finished.
    walk.completionDays.insert(PartnerSharedHabit::dayKey(now), {.me = true, .partner = false});
    // The two habits differ in schedule as well as mode: the first lists seven days, the second
    // just day 5.
    d.habits = {
        walk, PartnerSharedHabit{
                  .id = u"h2"_s, .title = u"آشپزی باهم"_s, .mode = PartnerSharedHabitMode::anyone, .daysOfWeek = {5}}};
    // One status is mine, with a note and a reaction; the other sets neither and leaves isMine at
    // its default, so both forms of the row appear.
    d.statuses = {
        PartnerSharedStatus{.id = u"s1"_s,
                            .kind = PartnerSharedStatusKind::wantTalk,
                            .note = u"بعد از کار"_s,
                            .isMine = true,
                            .reactions = {{PartnerSharedReaction::hug, 1, false}}},
        PartnerSharedStatus{.id = u"s2"_s, .kind = PartnerSharedStatusKind::busy},
    };
    return d;
}

// Reads return the stored lists and writes leave them untouched, so a reload after an edit gives
// the same data again. No method suspends, and QCoro tasks start at once, so an answer is already
// there when the caller awaits it.
class GallerySharedLife final : public PartnerSharedLifeRepository {
public:
    // Takes its own copy of the data, so repositories built for different pictures share nothing.
    explicit GallerySharedLife(GalleryShared data) : _d(std::move(data)) {}
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override { co_return _d.tasks; }
    // Ignores its arguments and returns a default task that is not added to the stored list.
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment, QString, std::optional<DateTime>,
                                              QString) override
    {
        co_return PartnerSharedTask{};
    }
    // Echoes the task it was given; the new title, assignment and time are not applied to it.
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment, QString,
                                              std::optional<DateTime>, QString) override
    {
        co_return task;
    }
    QCoro::Task<void> deleteTask(PartnerSharedTask) override { co_return; }
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) override { co_return task; }
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) override { co_return task; }
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) override { co_return task; }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override { co_return _d.habits; }
    QCoro::Task<PartnerSharedHabit> createHabit(QString, QString, PartnerSharedHabitMode, QList<int>) override
    {
        co_return PartnerSharedHabit{};
    }
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit habit, QString, QString, PartnerSharedHabitMode,
                                                QList<int>) override
    {
        co_return habit;
    }
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit habit, DateTime) override { co_return habit; }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit) override { co_return; }
    // The requested range is ignored, so the past event e3 comes back with the others whatever
    // month is asked for.
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override { co_return _d.events; }
    QCoro::Task<PartnerSharedEvent> createEvent(QString, QString, DateTime, DateTime, bool,
                                                std::optional<QString>) override
    {
        co_return PartnerSharedEvent{};
    }
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent event, QString, QString, DateTime, DateTime, bool,
                                                std::optional<QString>) override
    {
        co_return event;
    }
    QCoro::Task<void> deleteEvent(PartnerSharedEvent) override { co_return; }
    // The day asked for is ignored too; the answer was prepared for 15 June.
    QCoro::Task<std::optional<PartnerSharedToday>> getToday(DateTime) override { co_return _d.today; }
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override { co_return _d.goals; }
    QCoro::Task<QList<PartnerSharedStatus>> getStatuses() override { co_return _d.statuses; }

private:
    GalleryShared _d;
};

struct Scene {
    QString name;
    // Builds the page and, when the scene is a dialog, opens it over the page.
    std::function<QWidget *(gallery::PictureWindow &)> build;
};

// Each call makes a new cubit over a new repository, so nothing done in one picture can show in
// the next.
std::shared_ptr<PartnerSharedLifeCubit> galleryMachine()
{
    auto cubit = std::make_shared<PartnerSharedLifeCubit>(std::make_shared<GallerySharedLife>(galleryData()),
                                                          std::make_shared<NoSharedInvalidations>(),
                                                          std::make_shared<GalleryClock>(), nullptr);
    // Started without waiting, because this function is not a coroutine. The cubit is handed out
    // whether or not loading has finished.
    spawnBestEffort(cubit->load());
    return cubit;
}

// The three helpers below return builders and create no page themselves; a page comes into being
// when main() runs the builder for a width. They capture by value because the builders outlive
// this function's locals.
QList<Scene> scenes()
{
    const auto clock = std::make_shared<GalleryClock>();
    const auto lifePage = [clock](PartnerSharedLifePage::Tab tab) {
        return [clock, tab](gallery::PictureWindow &window) -> QWidget * {
            auto *page = new PartnerSharedLifePage(galleryMachine(), clock);
            window.show(page);
            page->showTab(tab);
            return page;
        };
    };
    // Same start as lifePage, then opens an editor. The callback receives the page just made, so
    // the scene list can name the editor without holding a page.
    const auto withSheet = [clock](PartnerSharedLifePage::Tab tab, std::function<void(PartnerSharedLifePage *)> open) {
        return [clock, tab, open](gallery::PictureWindow &window) -> QWidget * {
            auto *page = new PartnerSharedLifePage(galleryMachine(), clock);
            window.show(page);
            page->showTab(tab);
            // Gives the page and its tab time to come to rest before the editor is laid over them.
            gallery::settle(window.host());
            open(page);
            return page;
        };
    };
    const auto growth = [clock](std::function<void(PartnerSharedGrowthPage *)> open) {
        return [clock, open](gallery::PictureWindow &window) -> QWidget * {
            // The cubit is made for this page and nobody else keeps a reference to it, hence the
            // owned mode.
            auto *page =
                new PartnerSharedGrowthPage(galleryMachine(), clock, PartnerSharedGrowthPage::Ownership::owned);
            window.show(page);
            // growth({}) passes an empty function for the plain page; calling it would throw
            // std::bad_function_call.
            if (open) {
                gallery::settle(window.host());
                open(page);
            }
            return page;
        };
    };
    // A separate copy from the one inside each repository. The values and ids are the same, so an
    // editor opened with t1 from here matches the t1 on the page behind it.
    const GalleryShared data = galleryData();
    // The callbacks copy the task, event or goal they need, because data is gone once this
    // function returns. The growth dialogs are coroutines and are started without waiting, so the
    // builder can return and the picture be taken while the dialog is still open.
    return {
        {u"shared_today"_s, lifePage(PartnerSharedLifePage::Tab::today)},
        {u"shared_tasks"_s, lifePage(PartnerSharedLifePage::Tab::tasks)},
        {u"shared_calendar"_s, lifePage(PartnerSharedLifePage::Tab::calendar)},
        {u"task_editor_new"_s, withSheet(PartnerSharedLifePage::Tab::tasks,
                                         [](PartnerSharedLifePage *p) { p->openTaskEditor(std::nullopt); })},
        {u"task_editor_existing"_s, withSheet(PartnerSharedLifePage::Tab::tasks,
                                              [t = data.tasks[0]](PartnerSharedLifePage *p) { p->openTaskEditor(t); })},
        {u"event_editor_new"_s, withSheet(PartnerSharedLifePage::Tab::calendar,
                                          [](PartnerSharedLifePage *p) { p->openEventEditor(std::nullopt); })},
        {u"event_editor_existing"_s,
         withSheet(PartnerSharedLifePage::Tab::calendar,
                   [e = data.events[0]](PartnerSharedLifePage *p) { p->openEventEditor(e); })},
        {u"event_editor_all_day"_s,
         withSheet(PartnerSharedLifePage::Tab::calendar,
                   [e = data.events[1]](PartnerSharedLifePage *p) { p->openEventEditor(e); })},
        {u"growth"_s, growth({})},
        {u"growth_status_editor"_s, growth([](PartnerSharedGrowthPage *p) { spawnBestEffort(p->openStatusEditor()); })},
        {u"growth_goal_editor"_s,
         growth([g = data.goals[0]](PartnerSharedGrowthPage *p) { spawnBestEffort(p->openGoalEditor(g)); })},
        {u"growth_goal_progress"_s,
         growth([g = data.goals[0]](PartnerSharedGrowthPage *p) { spawnBestEffort(p->openGoalProgress(g)); })},
        {u"growth_habit_editor"_s,
         growth([](PartnerSharedGrowthPage *p) { spawnBestEffort(p->openHabitEditor(std::nullopt)); })},
        {u"growth_reaction_picker"_s,
         growth([](PartnerSharedGrowthPage *p) { spawnBestEffort(p->openReactionPicker(u"g1"_s)); })},
    };
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(argc, argv, u"partner_shared_gallery"_s, [] {
        QList<gallery::Picture> pictures;
        for (const Scene &scene : scenes()) {
            // Copies the builder into the closure: the scene list lives only as long as this loop,
            // while the closure is called later with a width.
            pictures.append({scene.name, [build = scene.build](int width) {
                                 // A new window for each width, so no layout or open dialog
                                 // carries over.
                                 gallery::PictureWindow window(width);
                                 build(window);
                                 // Grabbed before closing. The pixmap is a value of its own and
                                 // stays valid after the window is destroyed at the end of this
                                 // closure.
                                 const QPixmap picture = window.grab(12);
                                 window.close();
                                 return picture;
                             }});
        }
        return pictures;
    });
}
