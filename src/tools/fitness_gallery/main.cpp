// Renders the activity log (empty, with entries, busy), the activity editor with its details
// open, the history of each range, the analytics with every section and the step trend card's
// three comparisons, and the steps page (steps_scenes.cpp), in the light and the dark theme at 390, 800 and 1300
// points, one PNG per scene, theme and width, for a person to look at. The clock stands at 2025-06-15 10:00 local time
// (run it with TZ=Asia/Tehran) over a seeded year of activities, workouts and steps.
//
//     fitness_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid_service.h"
#include "features/fitness/domain/analytics/fitness_analytics.h"
#include "features/fitness/domain/analytics/fitness_history.h"
#include "features/fitness/domain/analytics/fitness_life_analytics.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/fitness/domain/usecases/delete_activity.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/save_activity.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/presentation/fitness_activity_ui.h"
#include "features/fitness/ui/pages/fitness_activity_page.h"
#include "features/fitness/ui/pages/fitness_analytics_page.h"
#include "features/fitness/ui/pages/fitness_history_page.h"
#include "features/fitness/ui/widgets/activity_editor_sheet.h"
#include "features/fitness/ui/widgets/step_trend_summary_card.h"
#include "tools/fitness_gallery/routine_scenes.h"
#include "tools/fitness_gallery/steps_scenes.h"
#include "tools/fitness_gallery/walking_scenes.h"
#include "tools/fitness_gallery/workout_scenes.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QCoroTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Draws a fixed set of fitness screens off a frozen clock and made-up records, so that two runs
// start from the same data. Each scene passes through render: its content is built over a new
// in-memory repository, shown in a window, optionally opened further, grabbed as a pixmap,
// released and closed. The blocs work asynchronously, so the builders send an event and then pump
// the Qt event loop until the state they need has arrived. Only then is the page made. Two scenes
// share one holder of blocs, because their later steps must reach what their build step created.
// All records belong to this one user id.
const QString user = u"gallery-user"_s;

// The single source of "now". The seed dates, the clock service and the trend card dates derive
// from it, so changing it moves them together.
DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// Counts back from the gallery's day by plain subtraction on the day number. For daysAgo 4 that is
// June 11, while for 20 it is June -5, so the year of seed data depends on DateTime::local
// carrying such values into earlier months.
DateTime dayAt(int daysAgo, int hour, int minute = 0)
{
    const DateTime now = galleryNow();
    return DateTime::local(now.year(), now.month(), now.day() - daysAgo, hour, minute);
}

// Time stands still here: two readings are equal however long a scene takes to load.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return galleryNow(); }
    DateTime utcNow() const override { return galleryNow().toUtc(); }
};

class GalleryUuids final : public UuidService {
public:
    // Ids run id-1, id-2 and so on for each instance. They can't collide with the seeded
    // activities, whose ids start with "a". The counter is mutable because the interface makes
    // this method const.
    QString generate() const override { return u"id-%1"_s.arg(++_next); }
    QString generateSortable() const override { return generate(); }

private:
    mutable int _next = 0;
};

// Both ends are inclusive, and a missing bound leaves that side open. A record stamped exactly at
// from or to is therefore kept.
bool within(const DateTime &t, const std::optional<DateTime> &from, const std::optional<DateTime> &to)
{
    return (!from || !t.isBefore(*from)) && (!to || !t.isAfter(*to));
}

// The seeded records, read and written in memory; reads wait while `hold` is on.
class GalleryRepository final : public FitnessRepository {
public:
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    QList<StepDailyRecord> steps;
    // Empty until seeded or saved, which stands for a user without settings yet.
    std::optional<FitnessSettings> settings;
    QList<WalkingSession> walks;
    // Only getActivities looks at this flag. The other reads answer at once, so holding it keeps
    // the activity list loading without stalling the steps.
    bool hold = false;

    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime> from,
                                                      std::optional<DateTime> to) override
    {
        // Polls by suspending for 5 ms at a time, which leaves the event loop free to paint the
        // loading state. The coroutine resumes only while events are being processed, so whoever
        // clears the flag must keep pumping until the read has finished.
        while (hold)
            co_await QCoro::sleepFor(5ms);
        QList<FitnessActivity> out;
        for (const FitnessActivity &a : activities) {
            if (within(a.startedAt, from, to))
                out << a;
        }
        // Newest first: the comparison puts a ahead of b when b started earlier. The sort is on
        // the filtered copy, so the stored order, which the editor scene indexes into, stays as it
        // was.
        std::sort(out.begin(), out.end(),
                  [](const auto &a, const auto &b) { return b.startedAt.isBefore(a.startedAt); });
        co_return out;
    }
    QCoro::Task<std::optional<FitnessActivity>> getActivityById(QString, QString id) override
    {
        for (const FitnessActivity &a : activities) {
            if (a.id == id)
                co_return a;
        }
        co_return std::nullopt;
    }
    // Insert or replace by id: an earlier record with the same id is dropped and the new one goes
    // to the end of the list. Saving an edit therefore changes its stored position, which
    // getActivities hides by sorting.
    QCoro::Task<void> saveActivity(FitnessActivity activity) override
    {
        activities.removeIf([&](const FitnessActivity &a) { return a.id == activity.id; });
        activities << activity;
        co_return;
    }
    QCoro::Task<void> deleteActivity(QString, QString id) override
    {
        activities.removeIf([&](const FitnessActivity &a) { return a.id == id; });
        co_return;
    }
    // Exercises and routines read as empty here, and saving them has no effect.
    QCoro::Task<QList<Exercise>> getExercises(QString, bool) override { co_return QList<Exercise>{}; }
    QCoro::Task<void> saveExercise(Exercise) override { co_return; }
    QCoro::Task<QList<Routine>> getRoutines(QString, bool) override { co_return QList<Routine>{}; }
    QCoro::Task<std::optional<Routine>> getRoutineById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveRoutine(Routine) override { co_return; }
    QCoro::Task<void> deleteRoutine(QString, QString) override { co_return; }
    // Returns sessions in stored order without sorting; the seed adds them from the newest to the
    // oldest.
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override
    {
        QList<WorkoutSession> out;
        for (const WorkoutSession &w : workouts) {
            if (within(w.startedAt, from, to))
                out << w;
        }
        co_return out;
    }
    QCoro::Task<std::optional<WorkoutSession>> getWorkoutSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    // Workout writes are accepted and dropped, so the seeded sessions stay as they were throughout
    // a scene.
    QCoro::Task<void> saveWorkoutSession(WorkoutSession) override { co_return; }
    QCoro::Task<void> deleteWorkoutSession(QString, QString) override { co_return; }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime> from,
                                                       std::optional<DateTime> to) override
    {
        QList<StepDailyRecord> out;
        for (const StepDailyRecord &s : steps) {
            if (within(s.date, from, to))
                out << s;
        }
        co_return out;
    }
    // Matches on year, month and day alone, so any time within the day finds the record that the
    // seed stamps at midnight.
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime day) override
    {
        for (const StepDailyRecord &s : steps) {
            if (s.date.year() == day.year() && s.date.month() == day.month() && s.date.day() == day.day())
                co_return s;
        }
        co_return std::nullopt;
    }
    QCoro::Task<void> saveStepRecord(StepDailyRecord) override { co_return; }
    // Hands back every stored walk, whatever range was asked for. The list is copied into the
    // result, so it can be read again.
    QCoro::Task<QList<WalkingSession>> getWalkingSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return QList<WalkingSession>(walks);
    }
    QCoro::Task<std::optional<WalkingSession>> getWalkingSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveWalkingSession(WalkingSession) override { co_return; }
    QCoro::Task<void> deleteWalkingSession(QString, QString) override { co_return; }
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString) override
    {
        // A copy: co_return would move the member out.
        const std::optional<FitnessSettings> copy = settings;
        co_return copy;
    }
    QCoro::Task<void> saveSettings(FitnessSettings s) override
    {
        settings = s;
        co_return;
    }
};

// Sleep, check-ins, weights and cycles that move with the seeded activity.
class GalleryLife final : public FitnessLifeDataPort {
public:
    // Produces one entry per calendar day from the day of from up to, but not including,
    // toExclusive. The values follow the position i in the range rather than the date, so the same
    // date gets other values when the range starts elsewhere. An empty range gives an empty list.
    QCoro::Task<QList<FitnessLifeDailyContext>> loadDailyContext(DateTime from, DateTime toExclusive, QString) override
    {
        QList<FitnessLifeDailyContext> out;
        int i = 0;
        for (DateTime day = fitnessCalendarDay(from); day.isBefore(toExclusive);
             day = fitnessAddCalendarDays(day, 1), ++i) {
            FitnessLifeDailyContext c;
            c.date = day;
            // One wave drives both sleep and mood, so the two rise and fall together. At i = 0 it
            // is 0, giving 420 minutes and mood 3. Sleep stays between 380 and 460 minutes and
            // mood between 1.8 and 4.2.
            const double wave = std::sin(i * 0.9);
            c.sleepMinutes = 420 + int(40 * wave);
            c.mood = 3 + 1.2 * wave;
            // Cosine instead of sine puts energy a quarter turn out of step with mood: at i = 0
            // energy is at its peak of 3.8 while mood is in the middle.
            c.energy = 3 + 0.8 * std::cos(i * 0.9);
            c.focus = 3 + 0.3 * std::sin(i * 2.1);
            c.weightKg = 82.2 + 0.4 * std::sin(i * 0.3);
            // Cycles last 28 entries: 0 to 4, 5 to 11, 12 to 15 and 16 to 27 are the four phases.
            // For i = 40 the day is 12 and the id c1, so the phase is ovulatory.
            const int cycleDay = i % 28;
            c.cycleId = u"c%1"_s.arg(i / 28);
            c.phase = cycleDay < 5    ? FitnessCyclePhase::menstrual
                      : cycleDay < 12 ? FitnessCyclePhase::follicular
                      : cycleDay < 16 ? FitnessCyclePhase::ovulatory
                                      : FitnessCyclePhase::luteal;
            out << c;
        }
        co_return out;
    }
};

// Fills one record that starts on the full hour. The number n must be unique within a repository,
// since it becomes the id that saving and deleting match on.
FitnessActivity activityOf(int n, FitnessActivityType type, int daysAgo, int hour, int minutes,
                           std::optional<double> meters = std::nullopt,
                           FitnessActivityIntensity intensity = FitnessActivityIntensity::notTracked,
                           std::optional<QString> title = std::nullopt)
{
    FitnessActivity a;
    a.id = u"a%1"_s.arg(n);
    a.userId = user;
    a.type = type;
    a.title = std::move(title);
    a.startedAt = dayAt(daysAgo, hour);
    a.duration = std::chrono::minutes(minutes);
    a.distanceMeters = meters;
    a.intensity = intensity;
    // Created and updated times equal the start, so the record looks as if it was logged then and
    // never edited.
    a.createdAt = a.startedAt;
    a.updatedAt = a.startedAt;
    return a;
}

// A year: an activity most days, a workout every fourth day and a synced step count daily.
std::shared_ptr<GalleryRepository> seededYear()
{
    auto repo = std::make_shared<GalleryRepository>();
    using T = FitnessActivityType;
    // The last week is written by hand to show varied rows: with and without distance, intensity
    // and title. Today's walk runs from 7:00 to 7:45, before the clock's 10:00. The run at index 1
    // is the one the editor scene opens, so its place in this list matters.
    repo->activities << activityOf(0, T::walking, 0, 7, 45, 3500, FitnessActivityIntensity::moderate)
                     << activityOf(1, T::running, 1, 18, 32, 5230, FitnessActivityIntensity::vigorous,
                                   u"دویدن کنار رودخانه"_s)
                     << activityOf(2, T::yoga, 2, 8, 60) << activityOf(3, T::football, 3, 20, 95)
                     << activityOf(4, T::cycling, 5, 17, 75, 18400) << activityOf(5, T::swimming, 6, 9, 40, 1250);
    const QList<T> cycle{T::walking, T::running, T::yoga, T::cycling, T::strengthTraining, T::hiking, T::dance};
    // Starts at day 8, after the handwritten entries, and leaves out every third day so that the
    // year has gaps.
    for (int d = 8; d < 365; ++d) {
        if (d % 3 == 0)
            continue;
        const T type = cycle[d % cycle.size()];
        // The arithmetic varies hour, length and distance without random numbers. Day 8 is a run
        // at 15:00 for 76 minutes, with 2596 metres if the type supports distance. Ids begin at
        // a18, clear of a0 to a5 above.
        repo->activities << activityOf(
            10 + d, type, d, 7 + d % 12, 20 + (d * 7) % 70,
            FitnessActivityUi::supportsDistance(type) ? std::optional(1500.0 + (d * 137) % 6000) : std::nullopt);
    }
    // Days 1, 5, 9 and so on to 361. As d % 8 is then either 1 or 5, the two titles alternate.
    for (int d = 1; d < 365; d += 4) {
        WorkoutSession w;
        w.id = u"w%1"_s.arg(d);
        w.userId = user;
        w.title = d % 8 == 1 ? u"بالاتنه"_s : u"پایین‌تنه"_s;
        w.startedAt = dayAt(d, 19);
        w.endedAt = dayAt(d, 19, 50);
        w.status = WorkoutSessionStatus::completed;
        const QList<QPair<QString, double>> lifts{{u"اسکوات"_s, 60}, {u"پرس سینه"_s, 45}, {u"ددلیفت"_s, 80}};
        for (int e = 0; e < lifts.size(); ++e) {
            WorkoutExercise x;
            x.id = w.id + u"-x%1"_s.arg(e);
            // The three exercise ids repeat in every workout, so the sets of one lift can be
            // followed across the year.
            x.exerciseId = u"e%1"_s.arg(e);
            x.exerciseNameSnapshot = lifts[e].first;
            x.orderIndex = e;
            for (int s = 0; s < 3; ++s) {
                WorkoutSet set;
                set.id = x.id + u"-s%1"_s.arg(s);
                set.orderIndex = s;
                // Loads grow towards the present by 0.08 kg a day. The first lift goes from 60.32
                // kg at d = 361 to 89.12 kg at d = 1, so the newest workout holds the heaviest
                // sets.
                set.weightKg = lifts[e].second + (365 - d) * 0.08;
                set.reps = 8 + s;
                // Sets finish at 19:10, 19:15 and 19:20, inside the session's 19:00 to 19:50.
                set.completedAt = dayAt(d, 19, 10 + s * 5);
                x.sets << set;
            }
            w.exercises << x;
        }
        w.createdAt = w.startedAt;
        w.updatedAt = w.endedAt.value_or(w.startedAt);
        repo->workouts << w;
    }
    for (int d = 0; d < 365; ++d) {
        StepDailyRecord r;
        r.userId = user;
        r.date = dayAt(d, 0);
        // Spreads the counts over 3000 to 11999 without randomness: today has 3000, yesterday 4237
        // and five days ago 9185. The goal of 8000 below lies inside that span, so some days reach
        // it and others don't.
        r.steps = 3000 + (d * 1237) % 9000;
        r.updatedAt = dayAt(d, 23);
        repo->steps << r;
    }
    FitnessSettings s;
    s.userId = user;
    s.personalStepGoal = 8000;
    s.createdAt = galleryNow();
    s.updatedAt = galleryNow();
    repo->settings = s;
    return repo;
}

// One clock serves the whole run. Sharing it between scenes is harmless because it holds no state.
std::shared_ptr<ClockService> galleryClock()
{
    static const auto c = std::make_shared<GalleryClock>();
    return c;
}

// Keeps the repository next to the blocs that read it, so a scene can still change the data or the
// hold flag after its page is built. A default-made value holds three null pointers, which is how
// a scene lets go of them.
struct Machines {
    std::shared_ptr<GalleryRepository> repo;
    std::shared_ptr<FitnessActivityBloc> activity;
    std::shared_ptr<FitnessStepsBloc> steps;
};

// Both blocs are built over the same repository, so the list and the steps show one set of data.
// No event is sent yet: activityPage starts them.
Machines activityMachines(std::shared_ptr<GalleryRepository> repo)
{
    Machines m;
    m.repo = repo;
    m.activity = std::make_shared<FitnessActivityBloc>(FitnessActivityBloc::Dependencies{
        std::make_shared<GetActivities>(repo), std::make_shared<SaveActivity>(repo),
        std::make_shared<DeleteActivity>(repo), std::make_shared<GalleryUuids>(), galleryClock()});
    auto coordinator = std::make_shared<StepTrackingCoordinator>(StepTrackingCoordinator::Dependencies{
        .port = StepCounterPlatformFactory::create(), .repository = repo, .clock = galleryClock()});
    m.steps = std::make_shared<FitnessStepsBloc>(FitnessStepsBloc::Dependencies{
        coordinator, std::make_shared<EnsureFitnessSettings>(repo, galleryClock()),
        std::make_shared<SaveFitnessSettings>(repo), std::make_shared<StepTrendCalculator>(), galleryClock()});
    return m;
}

// Lets the machines' work finish: nothing may stay suspended when the picture is taken.
void settleUntil(const std::function<bool()> &done)
{
    for (int i = 0; i < 400 && !done(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents();
    }
}

// One picture's recipe, run in the order build, open, release. It runs again for each picture, so
// build must return a new widget every time. Only open and release may be left empty.
struct Scene {
    QString name;
    // Builds the content and, after it is shown, whatever opens over it.
    std::function<QWidget *()> build;
    std::function<void(QWidget *content)> open;
    // Runs after the picture: ends what the scene left waiting.
    std::function<void()> release;
};

// Takes loaded blocs to a finished page. The activity bloc must reach ready, while the steps bloc
// only has to leave initial and loading, so any other outcome is accepted there.
QWidget *activityPage(const Machines &m)
{
    m.activity->add(FitnessActivityStarted{user});
    m.steps->add(FitnessStepsStarted{user});
    // Local copies of the pointers, because the lambdas below outlive this call and the caller may
    // reset its Machines while the page still stands. The connection keeps both blocs alive until
    // the page is destroyed.
    const std::shared_ptr<FitnessActivityBloc> a = m.activity;
    const std::shared_ptr<FitnessStepsBloc> s = m.steps;
    settleUntil([a, s] {
        return a->state().status == FitnessActivityStatus::ready && s->state().status != FitnessStepsStatus::loading
               && s->state().status != FitnessStepsStatus::initial;
    });
    auto *page = new FitnessActivityPage(m.activity, m.steps, galleryClock());
    // The machines close with the page.
    QObject::connect(page, &QObject::destroyed, [a, s] {
        a->close();
        s->close();
    });
    return page;
}

// Loads the history, then switches range if needed. Ninety days is treated as the range the bloc
// starts with, so no change event is sent for it.
QWidget *historyPage(FitnessTimeRange range)
{
    auto history =
        std::make_shared<FitnessHistoryBloc>(std::make_shared<GetFitnessHistory>(seededYear(), galleryClock()));
    history->add(FitnessHistoryStarted{user});
    if (range != FitnessTimeRange::ninetyDays) {
        // The first load has to finish before the range changes, so that two loads don't overlap.
        settleUntil([history] { return history->state().status == FitnessHistoryStatus::ready; });
        history->add(FitnessHistoryRangeChanged{range});
    }
    // Checking the range as well as the status matters: just after the change event the state can
    // still be ready with the old range, and the page would be pictured too early. For ninety days
    // this is the wait for the first load.
    settleUntil([history, range] {
        return history->state().status == FitnessHistoryStatus::ready && history->state().range == range;
    });
    auto *page = new FitnessHistoryPage(history);
    QObject::connect(page, &QObject::destroyed, [history] { history->close(); });
    return page;
}

// Follows the same path as the history page, with thirty days as the starting range. Training data
// comes from the seeded repository and the daily life data from GalleryLife.
QWidget *analyticsPage(FitnessTimeRange range)
{
    const std::shared_ptr<GalleryRepository> repo = seededYear();
    auto analytics = std::make_shared<FitnessAnalyticsBloc>(
        std::make_shared<GetFitnessAnalytics>(repo, galleryClock()),
        std::make_shared<GetFitnessLifeAnalytics>(std::make_shared<GalleryLife>()));
    analytics->add(FitnessAnalyticsStarted{user});
    settleUntil([analytics] { return analytics->state().status == FitnessAnalyticsStatus::ready; });
    if (range != FitnessTimeRange::thirtyDays) {
        analytics->add(FitnessAnalyticsRangeChanged{range});
        settleUntil([analytics, range] {
            return analytics->state().status == FitnessAnalyticsStatus::ready && analytics->state().range == range;
        });
    }
    auto *page = new FitnessAnalyticsPage(analytics);
    QObject::connect(page, &QObject::destroyed, [analytics] { analytics->close(); });
    return page;
}

// Needs no bloc, since the summaries are written by hand. The caller takes the returned scroll
// area, which owns the column and its cards.
QWidget *trendCards()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(20);
    // Only today's count is set, as for a user without any earlier days to compare with.
    StepTrendSummary none;
    none.todaySoFar = 1200;
    // Today's 2200 is 10 percent above the same-time average of 2000, over two comparison days.
    StepTrendSummary rising{.sevenDayAverage = 7421,
                            .thirtyDayAverage = 6890,
                            .bestDay = dayAt(4, 0),
                            .bestDaySteps = 14210,
                            .todaySoFar = 2200,
                            .sameTimeAverage = 2000,
                            .comparisonDays = 2};
    // Keeps the averages and the best day, and changes only the comparison: 1300 is 35 percent
    // below 2000, now over six days.
    StepTrendSummary calm = rising;
    calm.todaySoFar = 1300;
    calm.comparisonDays = 6;
    for (const StepTrendSummary &s : {none, rising, calm})
        layout->addWidget(new StepTrendSummaryCard(s));
    // Takes up the spare height, so the cards keep their own height at the top.
    layout->addStretch(1);
    auto *scroll = new QScrollArea;
    // The column follows the viewport's width, so the cards are laid out anew for each picture
    // width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(column);
    return scroll;
}

// Scrolls the page so that its section of that name stands at the top.
void scrollTo(QWidget *content, const QString &section)
{
    auto *scroll = content->findChild<QScrollArea *>(u"fitnessAnalyticsScroll"_s);
    QWidget *target = content->findChild<QWidget *>(section);
    if (!scroll || !target || !scroll->widget())
        return;
    // The position is measured inside the scrolled widget, so the present scroll offset doesn't
    // matter. A section at 500 gives 488, leaving 12 points above it; the scroll bar limits values
    // beyond its range.
    scroll->verticalScrollBar()->setValue(target->mapTo(scroll->widget(), QPoint(0, 0)).y() - 12);
}

// Takes one scene from building to closing at one width. The window is 844 high at width 390 and
// 900 high from 800 up.
QPixmap render(const Scene &scene, int width)
{
    gallery::PictureWindow window(width, width >= 800 ? 900 : 844);
    QPixmap picture;
    {
        QWidget *content = scene.build();
        window.show(content);
        // The content settles before open runs, since scrolling and the editor sheet work on a
        // page that is already laid out.
        gallery::settle(window.host(), 20);
        if (scene.open) {
            scene.open(content);
            gallery::settle(window.host(), 20);
        }
        picture = window.grab(12);
        // Comes after the grab, so the picture still shows the waiting state, and before the
        // close, so pending work ends while the page exists.
        if (scene.release)
            scene.release();
        window.close();
    }
    // Handles what closing the window left in the event queue before the next picture begins.
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // Shared by the busy and the editor scene, whose steps are separate lambdas. Each fills it in
    // build and empties it in release, so the two can take turns because render finishes one scene
    // before the next.
    auto busy = std::make_shared<Machines>();
    const QList<Scene> scenes{
        {u"activity_empty"_s,
         [] { return activityPage(activityMachines(std::make_shared<GalleryRepository>())); },
         {},
         {}},
        {u"activity_entries"_s, [] { return activityPage(activityMachines(seededYear())); }, {}, {}},
        {u"activity_busy"_s,
         [busy] {
             *busy = activityMachines(seededYear());
             // The page must load fully before the hold goes on: activityPage waits for ready,
             // which a held read would keep from coming.
             QWidget *page = activityPage(*busy);
             // A reload that waits keeps the page busy over its list.
             busy->repo->hold = true;
             busy->activity->add(FitnessActivityStarted{user});
             // Waits until the bloc has taken up the second start event, so the picture can't be
             // taken while the state is still ready.
             settleUntil([busy] { return busy->activity->state().status == FitnessActivityStatus::loading; });
             return page;
         },
         {},
         [busy] {
             // Lifting the hold lets the suspended read return. The wait for ready then lets that
             // coroutine finish before the pointers are dropped.
             busy->repo->hold = false;
             const std::shared_ptr<FitnessActivityBloc> a = busy->activity;
             settleUntil([a] { return a->state().status == FitnessActivityStatus::ready; });
             *busy = Machines{};
         }},
        {u"editor_details"_s,
         [busy] {
             *busy = activityMachines(seededYear());
             return activityPage(*busy);
         },
         [busy](QWidget *content) {
             // The sheet's task is started without waiting for it, because it is still open when
             // the picture is taken. Index 1 is the seeded run, which has a title, a distance and
             // an intensity to show.
             spawnBestEffort(
                 showActivityEditorSheet(content, busy->activity, galleryClock(), busy->repo->activities[1]));
         },
         [busy] { *busy = Machines{}; }},
        {u"history_30"_s, [] { return historyPage(FitnessTimeRange::thirtyDays); }, {}, {}},
        {u"history_90"_s, [] { return historyPage(FitnessTimeRange::ninetyDays); }, {}, {}},
        {u"history_all"_s, [] { return historyPage(FitnessTimeRange::allTime); }, {}, {}},
        {u"analytics_30"_s, [] { return analyticsPage(FitnessTimeRange::thirtyDays); }, {}, {}},
        {u"analytics_90"_s, [] { return analyticsPage(FitnessTimeRange::ninetyDays); }, {}, {}},
        {u"analytics_90_life"_s,
         [] { return analyticsPage(FitnessTimeRange::ninetyDays); },
         [](QWidget *content) { scrollTo(content, u"fitnessLifeSection"_s); },
         {}},
        {u"analytics_90_records"_s,
         [] { return analyticsPage(FitnessTimeRange::ninetyDays); },
         [](QWidget *content) { scrollTo(content, u"fitnessExerciseSection"_s); },
         {}},
        {u"step_trend_card"_s, [] { return trendCards(); }, {}, {}},
    };
    return gallery::runGallery(
        argc, argv, u"fitness_gallery"_s,
        [scenes] {
            QList<gallery::Picture> pictures;
            // Each picture holds its own copy of the scene, so it doesn't depend on the loop
            // variable. Nothing is built here; rendering happens when the function is called with
            // a width.
            for (const Scene &scene : scenes)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            pictures.append(gallery::fitnessRoutinePictures());
            pictures.append(workoutGalleryPictures());
            pictures.append(gallery::stepsPictures());
            // Gives the walking scenes a way to turn their own walks into a repository. All else
            // in it is empty, settings included, since seededYear isn't used here.
            pictures.append(walkingGalleryPictures([](QList<WalkingSession> walks) {
                auto repo = std::make_shared<GalleryRepository>();
                repo->walks = std::move(walks);
                return std::shared_ptr<FitnessRepository>(repo);
            }));
            return pictures;
        },
        {390, 800, 1300});
}
