/*
 * Renders the steps page into pixmaps for several amounts of synced data, from none to more than a
 * year, at a fixed time. stepsPictures() returns closures; each one, when called with a width,
 * builds a new repository and page, shows the page, runs an optional action on it and grabs the
 * picture. The tracking coordinator and the settings use cases share one in-memory repository,
 * which must be filled before the bloc starts. The event loop is pumped by hand between these
 * steps, as loading and layout advance only through events.
 */
#include "tools/fitness_gallery/steps_scenes.h"

#include "core/shared/clock_service.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/ui/steps/fitness_steps_page.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi::gallery {
namespace {

const QString stepsUser = u"gallery-user"_s;

DateTime stepsNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// Returns the same instant on every call. The records of syncedSteps() are dated back from it, so
// the day with d = 0 is also today for the page.
class StepsGalleryClock final : public ClockService {
public:
    DateTime now() const override { return stepsNow(); }
    DateTime utcNow() const override { return stepsNow().toUtc(); }
};

// Synced step records and the settings, in memory; everything else is empty.
class StepsGalleryRepository final : public FitnessRepository {
public:
    QList<StepDailyRecord> steps;
    std::optional<FitnessSettings> settings;

    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        co_return QList<FitnessActivity>{};
    }
    QCoro::Task<std::optional<FitnessActivity>> getActivityById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveActivity(FitnessActivity) override { co_return; }
    QCoro::Task<void> deleteActivity(QString, QString) override { co_return; }
    QCoro::Task<QList<Exercise>> getExercises(QString, bool) override { co_return QList<Exercise>{}; }
    QCoro::Task<void> saveExercise(Exercise) override { co_return; }
    QCoro::Task<QList<Routine>> getRoutines(QString, bool) override { co_return QList<Routine>{}; }
    QCoro::Task<std::optional<Routine>> getRoutineById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveRoutine(Routine) override { co_return; }
    QCoro::Task<void> deleteRoutine(QString, QString) override { co_return; }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return QList<WorkoutSession>{};
    }
    QCoro::Task<std::optional<WorkoutSession>> getWorkoutSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession) override { co_return; }
    QCoro::Task<void> deleteWorkoutSession(QString, QString) override { co_return; }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime> from,
                                                       std::optional<DateTime> to) override
    {
        QList<StepDailyRecord> out;
        // Both ends of the range are included and a missing one leaves that side open. Records are
        // dated at midnight, so an upper limit of 15 June 10:00 still takes in the record of 15
        // June.
        for (const StepDailyRecord &s : steps)
            if ((!from || !s.date.isBefore(*from)) && (!to || !s.date.isAfter(*to)))
                out << s;
        co_return out;
    }
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime day) override
    {
        // Compares the calendar day only. A request for 15 June 10:00 finds the record dated 15
        // June 00:00, which a comparison of the full times would miss.
        for (const StepDailyRecord &s : steps)
            if (s.date.year() == day.year() && s.date.month() == day.month() && s.date.day() == day.day())
                co_return s;
        co_return std::nullopt;
    }
    // Writes are dropped, so the seeded counts stay as they are even if tracking tries to save a
    // record while the page is loading.
    QCoro::Task<void> saveStepRecord(StepDailyRecord) override { co_return; }
    QCoro::Task<QList<WalkingSession>> getWalkingSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return QList<WalkingSession>{};
    }
    QCoro::Task<std::optional<WalkingSession>> getWalkingSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveWalkingSession(WalkingSession) override { co_return; }
    QCoro::Task<void> deleteWalkingSession(QString, QString) override { co_return; }
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString) override
    {
        const std::optional<FitnessSettings> copy = settings;
        co_return copy;
    }
    QCoro::Task<void> saveSettings(FitnessSettings s) override
    {
        // Settings, unlike step records, are kept, so a value that is saved can be read back
        // within the same scene.
        settings = s;
        co_return;
    }
};

// `days` days of synced steps up to today (none for zero) and a goal of 8000 with data.
std::shared_ptr<StepsGalleryRepository> syncedSteps(int days)
{
    auto repo = std::make_shared<StepsGalleryRepository>();
    const DateTime now = stepsNow();
    for (int d = 0; d < days; ++d) {
        StepDailyRecord r;
        r.userId = stepsUser;
        // Here d counts days back from today. From d = 15 on the day number is zero or less, so
        // the line depends on DateTime::local carrying it into earlier months, with day 0 of June
        // standing for 31 May.
        r.date = DateTime::local(now.year(), now.month(), now.day() - d);
        // Today has a fixed, partial count. Earlier days vary without randomness between 3200 and
        // 11799: d = 1 gives 4941, d = 3 gives 8423, and d = 5 wraps to 3200 + 105 = 3305. The
        // days thus fall on both sides of the goal of 8000.
        r.steps = d == 0 ? 4630 : 3200 + (d * 1741) % 8600;
        r.source = FitnessRecordSource::imported;
        // Today's record was updated at 10:00, exactly the clock's time, and earlier ones at 22:00
        // of their own day. No update lies in the future.
        r.updatedAt = r.date.add(std::chrono::hours(d == 0 ? 10 : 22));
        repo->steps << r;
    }
    // With zero days the settings stay unset as well, so the empty scene has neither records nor a
    // goal stored.
    if (days > 0) {
        FitnessSettings s;
        s.userId = stepsUser;
        s.personalStepGoal = 8000;
        s.createdAt = now;
        s.updatedAt = now;
        repo->settings = s;
    }
    return repo;
}

QWidget *stepsPage(std::shared_ptr<StepsGalleryRepository> repo)
{
    const auto clock = std::make_shared<StepsGalleryClock>();
    auto coordinator = std::make_shared<StepTrackingCoordinator>(StepTrackingCoordinator::Dependencies{
        .port = StepCounterPlatformFactory::create(), .repository = repo, .clock = clock});
    auto bloc = std::make_shared<FitnessStepsBloc>(FitnessStepsBloc::Dependencies{
        coordinator, std::make_shared<EnsureFitnessSettings>(repo, clock), std::make_shared<SaveFitnessSettings>(repo),
        std::make_shared<StepTrendCalculator>(), clock});
    bloc->add(FitnessStepsStarted{stepsUser});
    // Goes on while events are queued or the status is still initial or loading; any other status
    // ends the wait. It gives up after 400 rounds, and the page is then built on whatever state
    // the bloc has reached.
    for (int i = 0; i < 400
                    && (bloc->pendingEvents() > 0 || bloc->state().status == FitnessStepsStatus::initial
                        || bloc->state().status == FitnessStepsStatus::loading);
         ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents();
    }
    auto *page = new FitnessStepsPage(bloc, clock, {[](const QString &) {}});
    // The captured shared pointer keeps the bloc alive until the page is destroyed, and closes it
    // at that point.
    QObject::connect(page, &QObject::destroyed, [bloc] { bloc->close(); });
    return page;
}

// Scrolls the page so that the history's section stands near the top.
void scrollToHistory(QWidget *content)
{
    auto *scroll = content->findChild<QScrollArea *>(u"fitnessStepsScroll"_s);
    QWidget *target = content->findChild<QWidget *>(u"stepPeriodSegments"_s);
    if (!scroll || !target || !scroll->widget())
        return;
    // Leaves 80 pixels above the period switch: a switch at 500 scrolls to 420. Measuring inside
    // the scrolled widget makes the result independent of the current offset, but the page must be
    // laid out first.
    scroll->verticalScrollBar()->setValue(target->mapTo(scroll->widget(), QPoint(0, 0)).y() - 80);
}

// The action is applied only after the page is shown and settled, and is followed by a second
// settling so that its effect reaches the picture. An empty action skips both.
QPixmap renderSteps(const std::function<QWidget *()> &build, const std::function<void(QWidget *)> &open, int width)
{
    PictureWindow window(width, width >= 800 ? 900 : 844);
    QPixmap picture;
    {
        QWidget *content = build();
        window.show(content);
        settle(window.host(), 20);
        if (open) {
            open(content);
            settle(window.host(), 20);
        }
        picture = window.grab(12);
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

} // namespace

QList<Picture> stepsPictures()
{
    // Takes a period and returns the action for it. The page settles between the switch and the
    // scrolling, because the new period can change the layout that the scroll position is measured
    // from.
    const auto period = [](StepHistoryPeriod p) {
        return [p](QWidget *content) {
            if (auto *page = qobject_cast<FitnessStepsPage *>(content))
                page->setPeriod(p);
            settle(nullptr, 4);
            scrollToHistory(content);
        };
    };
    // The builders run once per rendered picture, so no scene sees another's changes. Counting
    // today, 31 days reach back to 16 May 2025 and 370 days to 11 June 2024, a little more than
    // the year shown.
    const std::function<QWidget *()> empty = [] { return stepsPage(syncedSteps(0)); };
    const std::function<QWidget *()> month = [] { return stepsPage(syncedSteps(31)); };
    const std::function<QWidget *()> year = [] { return stepsPage(syncedSteps(370)); };
    return {
        {u"steps_empty"_s, [empty](int w) { return renderSteps(empty, {}, w); }},
        {u"steps_month_synced"_s, [month](int w) { return renderSteps(month, {}, w); }},
        {u"steps_month_history"_s,
         [month, period](int w) { return renderSteps(month, period(StepHistoryPeriod::month), w); }},
        {u"steps_goal_sheet"_s,
         [month](int w) {
             // The sheet is opened as the action, on a page that is already on screen, and is
             // still open when the picture is taken.
             return renderSteps(
                 month,
                 [](QWidget *content) {
                     if (auto *page = qobject_cast<FitnessStepsPage *>(content))
                         page->editGoal();
                 },
                 w);
         }},
        {u"steps_year"_s, [year, period](int w) { return renderSteps(year, period(StepHistoryPeriod::year), w); }},
    };
}

} // namespace vevuvi::gallery
