// Renders the nightly review (three unfinished tasks, one of them for a goal; while it is
// submitted; after a success; after a failure) and the review history (full and empty) in the
// light and the dark theme at 390, 800 and 1300 points, and the wellness overview (see
// wellness_scenes.cpp), at 2025-06-15 21:30 local time.
//
//     lifehub_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_exception.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/shared_future.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/nightly_review/domain/usecases/nightly_review_use_cases.h"
#include "features/nightly_review/presentation/nightly_review_bloc.h"
#include "features/nightly_review/ui/pages/nightly_review_page.h"
#include "features/nightly_review/ui/pages/review_history_page.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/lifehub_gallery/wellness_scenes.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Late enough in the day that tasks scheduled for 10:00 are already behind the clock.
const DateTime kNow = DateTime::local(2025, 6, 15, 21, 30);

// Every collaborator that asks for the time gets the same instant, so pictures do not depend on
// when the tool runs.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return kNow; }
    DateTime utcNow() const override { return kNow.toUtc(); }
};

// A planned task set for 10:00 on the gallery's day, eleven and a half hours before kNow and still
// not done. A missing estimate or goal stays unset.
Task task(const QString &id, const QString &title, std::optional<Duration> estimate, TaskEnergyRequirement energy,
          std::optional<QString> goalId = std::nullopt)
{
    TaskFields f;
    f.id = id;
    f.title = title;
    f.status = TaskStatus::planned;
    f.estimatedDuration = estimate;
    f.energyRequirement = energy;
    f.scheduledAt = DateTime::local(2025, 6, 15, 10, 0);
    f.goalId = goalId;
    f.createdAt = f.updatedAt = kNow.toUtc();
    return Task(f);
}

// Serves three fixed tasks. Writes hand their argument back without storing it, so a submitted
// review leaves this list unchanged.
class SceneTasks final : public TaskRepository {
public:
    // The three differ on purpose-relevant fields: t2 alone has a goal, and t3 alone has no
    // estimate.
    QList<Task> tasks{
        task(u"t1"_s, u"نوشتن گزارش هفتگی"_s, 45min, TaskEnergyRequirement::deep),
        task(u"t2"_s, u"تمرین مکالمهٔ انگلیسی"_s, 30min, TaskEnergyRequirement::routine, u"g1"_s),
        task(u"t3"_s, u"مرتب کردن ایمیل‌ها"_s, std::nullopt, TaskEnergyRequirement::recovery),
    };
    // The filter is ignored, so a caller gets all three tasks and any narrowing has to happen
    // after this call.
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override
    {
        QList<Task> copy = tasks;
        co_return copy;
    }
    // Returns an empty watch and drops the listeners, so nothing is ever pushed to them.
    TaskWatch watchTasks(TaskFilter, TasksListener, ErrorListener) override { return {}; }
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override
    {
        for (const Task &t : tasks) {
            if (t.id() == id)
                co_return t;
        }
        co_return std::nullopt;
    }
    QCoro::Task<Task> createTask(Task t) override { co_return t; }
    QCoro::Task<Task> updateTask(Task t) override { co_return t; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    // With no co_await or co_return this is a plain function, so it throws at the call itself
    // rather than when the result is awaited.
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("unused"); }
};

// Decides how SceneReviews::save ends: it returns the review, waits until the picture is taken, or
// throws a conflict.
enum class SaveMode { succeed, hold, conflict };

class SceneReviews final : public NightlyReviewRepository {
public:
    QList<NightlyReview> history;
    SaveMode mode = SaveMode::succeed;
    // A held save waits for this, given once the scene's picture is taken.
    SharedFuture<bool> released;

    // Ignores the date bounds and keeps the stored order, so the scene must list its history in
    // the order it wants.
    QCoro::Task<QList<NightlyReview>> getReviews(std::optional<DateTime>, std::optional<DateTime>) override
    {
        QList<NightlyReview> copy = history;
        co_return copy;
    }
    // Reports no review for any date, so the conflict in the failure scene comes from save()
    // alone.
    QCoro::Task<std::optional<NightlyReview>> getForDate(DateTime, QString) override { co_return std::nullopt; }
    WatchHandle watchReviews(ReviewsListener, ErrorListener) override { return {}; }
    QCoro::Task<NightlyReview> save(NightlyReview review) override
    {
        // Thrown inside the coroutine, so the error reaches whoever awaits the save.
        if (mode == SaveMode::conflict)
            throw ConflictException(u"برای این تاریخ قبلاً مرور شبانه ثبت شده است."_s);
        if (mode == SaveMode::hold) {
            // The copy lives in the coroutine's own frame, so the wait does not go through the
            // member while it is suspended.
            const SharedFuture<bool> wait = released;
            co_await wait;
        }
        co_return review;
    }
};

// The goal label as the goals feature would show it.
class SceneGoals final : public GoalWidgets {
public:
    QWidget *filterSelector(GoalFilterValue, std::function<void(GoalFilterValue)>, const QString &,
                            QWidget *parent) override
    {
        return new QWidget(parent);
    }
    // Ignores the ids it receives and shows the same label for any goal.
    QWidget *referenceLabel(const std::optional<QString> &, const std::optional<QString> &, bool, int,
                            QWidget *parent) override
    {
        auto *label = new AppText(u"هدف: یادگیری زبان انگلیسی"_s, TypeRole::labelMedium, parent);
        return label;
    }
    QWidget *linkFields(std::optional<QString>, std::optional<QString>, GoalChanged, GoalChanged, const QString &,
                        QWidget *parent) override
    {
        return new QWidget(parent);
    }
    // Agrees at once without opening a dialog, so no scene stops at a question.
    QCoro::Task<bool> confirmLinkChange(QWidget *, QString, QString, std::optional<QString>,
                                        std::optional<QString>) override
    {
        co_return true;
    }
};

// A review of the given day in June 2025, with its review date and both timestamps all at 21:00.
NightlyReview stored(const QString &id, int day, int mood, int focus, int anxiety, double rate, const QString &notes)
{
    NightlyReview r;
    r.id = id;
    r.userId = u"u1"_s;
    r.reviewDate = r.createdAt = r.updatedAt = DateTime::local(2025, 6, day, 21, 0);
    r.moodScore = mood;
    r.focusScore = focus;
    r.anxietyScore = anxiety;
    r.completionRate = rate;
    r.notes = notes;
    return r;
}

// main() fills this by position, so the order of the fields matters and a new one belongs at the
// end.
struct Scene {
    QString name;
    // Chooses the history page; otherwise the nightly review page is shown.
    bool history = false;
    SaveMode mode = SaveMode::succeed;
    // Fills in the review and submits it before the picture; `mode` then decides what the picture
    // shows.
    bool submit = false;
    bool withHistory = true;
};

// Runs the event queue several times because handling one event can post the next, and no event
// loop is running to pick it up.
void settle(int turns = 8)
{
    for (int i = 0; i < turns; ++i)
        QApplication::processEvents();
}

// Builds fresh repositories, bloc and window for each picture, so a submitted or held review
// cannot leak into the next one. The order is load, act, grab, close, release, destroy.
QPixmap render(const Scene &scene, int width)
{
    const int height = width == 390 ? 1500 : 1100;
    auto tasks = std::make_shared<SceneTasks>();
    auto reviews = std::make_shared<SceneReviews>();
    reviews->mode = scene.mode;
    if (scene.withHistory) {
        // Newest first: 14, 13 and 5 June. The middle one has no notes and a low completion rate,
        // and the last is fully complete.
        reviews->history = {stored(u"r3"_s, 14, 7, 6, 3, 0.75, u"روز آرامی بود و بیشتر کارها انجام شد."_s),
                            stored(u"r2"_s, 13, 4, 3, 8, 0.25, QString()),
                            stored(u"r1"_s, 5, 9, 8, 2, 1.0, u"جلسهٔ مهم خوب پیش رفت."_s)};
    }
    auto clock = std::make_shared<FixedClock>();
    auto dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    auto evaluator = std::make_shared<DailyReviewEvaluator>();
    auto apply = std::make_shared<ApplyTaskRescueDecision>(tasks, clock);
    // The use cases share one set of repositories, one evaluator and one clock, so the bloc and
    // its use cases work on the same data.
    auto bloc = std::make_shared<NightlyReviewBloc>(NightlyReviewBloc::Dependencies{
        .getUnfinishedTasks = std::make_shared<GetUnfinishedTasks>(tasks, evaluator),
        .submitNightlyReview =
            std::make_shared<SubmitNightlyReview>(reviews, tasks, evaluator, apply, clock, dispatcher),
        .generateCoachingMessage =
            std::make_shared<GenerateCoachingMessage>(std::make_shared<CoachingMessageGenerator>()),
        .repository = reviews,
        .clock = clock,
    });

    auto window = std::make_unique<QWidget>();
    // The window is laid out and can be grabbed as if shown, but does not appear on the screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *host = new OverlayHost(window.get());
    // Sized by hand, since the window has no layout to stretch the host.
    host->setGeometry(0, 0, width, height);
    window->show();
    QApplication::processEvents();
    QPixmap picture;
    {
        QWidget *page = nullptr;
        if (scene.history)
            page = new ReviewHistoryPage(bloc);
        else
            page = new NightlyReviewPage(NightlyReviewPage::Inputs{u"u1"_s, [] {}, [] { return kNow; }}, bloc);
        // Makes the page paint the palette's window colour behind its content.
        page->setAutoFillBackground(true);
        page->setBackgroundRole(QPalette::Window);
        host->setContent(page);
        // Lets the page finish its first work before the edits below are sent.
        settle();
        if (scene.submit) {
            // The edits cover scores, notes and two decisions: t1 moves 24 hours on, to 16 June
            // 21:30, and t2 is reduced. t3 gets no decision.
            bloc->add(NightlyReviewScoresChanged{.mood = 6, .focus = 4, .anxiety = 9});
            bloc->add(NightlyReviewNotesChanged{u"امروز شلوغ بود."_s});
            bloc->add(NightlyReviewDecisionChanged{
                DeferredTaskDecision(u"t1"_s, DeferredTaskAction::reschedule, kNow.add(24h))});
            bloc->add(NightlyReviewDecisionChanged{DeferredTaskDecision(u"t2"_s, DeferredTaskAction::reduceScope)});
            // Has the edits handled before the submit request is added, so the request meets the
            // filled-in review.
            settle();
            bloc->add(NightlyReviewSubmitRequested{});
        }
        settle(16);
        // Must come before the release below, because a held save would otherwise finish and the
        // submitting state would be gone.
        picture = window->grab();
        bloc->close();
        // A held save ends now, so its work finishes on the closed machine instead of waiting forever.
        reviews->released.complete(true);
        // Gives the released save time to run to its end while the objects it uses still exist.
        settle(4);
        host->dismissAll();
        settle(2);
        // Destroys the host and the page with it, as both are below this window.
        window.reset();
        QApplication::processEvents();
        // Without a running event loop, widgets handed to deleteLater wait for one forever.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // Set before any scene is rendered, because the widgets are reached through this shared
    // instance and not through the page's inputs.
    GoalWidgets::setCurrent(std::make_shared<SceneGoals>());
    // The values are name, history page, save mode, submit and stored history. The last scene
    // spells out all five just to switch the stored history off.
    const QList<Scene> scenes{
        {u"review"_s},
        {u"review_submitting"_s, false, SaveMode::hold, true},
        {u"review_success"_s, false, SaveMode::succeed, true},
        {u"review_failure"_s, false, SaveMode::conflict, true},
        {u"history"_s, true},
        {u"history_empty"_s, true, SaveMode::succeed, false, false},
    };
    return gallery::runGallery(
        argc, argv, u"lifehub_gallery"_s,
        [scenes] {
            QList<gallery::Picture> pictures;
            // Each picture captures its own copy of the scene, since the loop variable is gone
            // when the picture is drawn.
            for (const Scene &scene : scenes)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            // These bring their own widths; the scenes above use the list passed below.
            pictures.append(wellnessPictures());
            return pictures;
        },
        {390, 800, 1300});
}
