// The wellness overview at 2025-06-15 21:30 local time: a week of records in every domain
// ("wellness_data"), a week without any ("wellness_none") and every domain switched off
// ("wellness_all_off"), at 390, 800, 1100, 1300 and 1500 points.
#include "tools/lifehub_gallery/wellness_scenes.h"

#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "features/wellness/domain/wellness_insight_engine.h"
#include "features/wellness/presentation/wellness_overview_cubit.h"
#include "features/wellness/ui/pages/wellness_overview_page.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Shared by the page and the cubit through the scene clock, so both agree on the day, which is
// also the last day of sceneWeek.
const DateTime kWellnessNow = DateTime::local(2025, 6, 15, 21, 30);

class WellnessSceneClock final : public ClockService {
public:
    DateTime now() const override { return kWellnessNow; }
    DateTime utcNow() const override { return kWellnessNow.toUtc(); }
};

// A machine that shows the state the scene gives it.
class SceneOverview final : public WellnessOverviewCubit {
public:
    // Apart from the clock, the dependencies are null. The state must therefore come through
    // show(), and nothing may ask this cubit to load.
    SceneOverview()
        : WellnessOverviewCubit(
            Dependencies{nullptr, nullptr, nullptr, std::make_shared<WellnessSceneClock>(), nullptr})
    {
    }
    void show(WellnessOverviewState state) { emitState(std::move(state)); }
};

// `none` and `allOff` use the same empty week and differ only in the availability given to the
// page.
enum class WellnessScene { data, none, allOff };

// The week runs from 9 to 15 June, with index 0 for the 9th and index 6 for the 15th. Without
// records it still holds seven dated days with their goals, so an empty week is not an empty list.
WellnessPeriodSummary sceneWeek(bool records)
{
    WellnessPeriodSummary s;
    s.from = DateTime::local(2025, 6, 9);
    s.to = DateTime::local(2025, 6, 15);
    s.calorieGoal = 2100;
    s.waterGoalMl = 2500;
    for (int i = 0; i < 7; ++i) {
        WellnessDaySummary day;
        day.date = DateTime::local(2025, 6, 9 + i);
        day.calorieGoal = 2100;
        day.waterGoalMl = 2500;
        s.days.append(day);
    }
    if (!records)
        return s;
    // Each array is read by day index, and zeros are gaps: no food on days 2 and 5, where the
    // calories are zero too, and no water on day 3.
    const int food[] = {3, 2, 0, 4, 3, 0, 2};
    const double calories[] = {1850, 2240, 0, 1990, 2105, 0, 1620};
    const double water[] = {2100, 2600, 1200, 0, 2750, 1800, 900};
    const int sleep[] = {420, 450, 390, 0, 480, 405, 0};
    for (int i = 0; i < 7; ++i) {
        WellnessDaySummary &d = s.days[i];
        d.foodEntryCount = food[i];
        d.calories = calories[i];
        d.waterMl = water[i];
        d.waterEntryCount = water[i] > 0 ? 3 : 0;
        // Days 3 and 6 leave the sleep unset, which is different from recording zero minutes.
        if (sleep[i] > 0)
            d.sleepMinutes = sleep[i];
        // Days 0, 2, 4 and 6 get a check-in, with energy 6, 8, 7, 6 and mood 5, 7, 5, 7.
        if (i % 2 == 0) {
            d.energy = 6 + i % 3;
            d.morningMood = 5 + i % 4;
            d.checkInCount = 1;
        }
        // Two workouts: 45 minutes on day 1 and 75 on day 4.
        if (i == 1 || i == 4) {
            d.fitnessActivityCount = 1;
            d.fitnessActivityMinutes = 35 + 10 * i;
            d.completedWorkouts = 1;
        }
        // Climbs by 900 a day, from 4200 to 9600.
        d.steps = 4200 + 900 * i;
        d.stepRecordCount = 1;
    }
    s.days[6].nightlyMood = 7;
    s.days[6].nightlyReviewCount = 1;
    // The two weights are repeated in the first and last fields below. Change both places
    // together: day 0 is 9 June and day 5 is 14 June.
    s.days[0].weightKg = 72.4;
    s.days[0].weightEntryCount = 1;
    s.days[5].weightKg = 71.2;
    s.days[5].weightEntryCount = 1;
    // Bleeding is logged on 12 and 13 June, and only the first of them marks the start.
    s.days[3].cycleLogCount = 1;
    s.days[3].observedCycleBleeding = true;
    s.days[3].cycleStarted = true;
    s.days[4].cycleLogCount = 1;
    s.days[4].observedCycleBleeding = true;
    s.firstWeightKg = 72.4;
    s.firstWeightAt = DateTime::local(2025, 6, 9, 7, 30);
    s.lastWeightKg = 71.2;
    s.lastWeightAt = DateTime::local(2025, 6, 14, 7, 30);
    return s;
}

// Repeats because one event can post another, and no event loop runs between pictures.
void settleScene(int turns = 8)
{
    for (int i = 0; i < turns; ++i)
        QApplication::processEvents();
}

QPixmap renderWellness(WellnessScene scene, int width)
{
    // Narrower pages stack more and need more height: 2500 at 390, 2000 at 800 and 1300 for every
    // wider picture.
    const int height = width == 390 ? 2500 : width == 800 ? 2000 : 1300;
    auto cubit = std::make_shared<SceneOverview>();
    WellnessOverviewState state;
    state.status = WellnessOverviewStatus::ready;
    state.summary = sceneWeek(scene == WellnessScene::data);
    state.goals = WellnessGoalOverview{2100, 2500, 8000, 68, 72.5};
    // Reads the summary through the optional, so it must follow the assignment above. The insights
    // then come from the same week the page shows.
    state.insights = WellnessInsightEngine().build(*state.summary);
    // Emitted before the page exists, so the page starts from the ready state.
    cubit->show(state);

    WellnessOverviewPage::Inputs inputs;
    // With every domain off, the availability keeps its default value.
    if (scene != WellnessScene::allOff)
        inputs.availability = WellnessFeatureAvailability{true, true, true, true, true, true};
    inputs.clock = std::make_shared<WellnessSceneClock>();

    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *host = new OverlayHost(window.get());
    host->setGeometry(0, 0, width, height);
    window->show();
    QApplication::processEvents();
    QPixmap picture;
    {
        auto *page = new WellnessOverviewPage(std::move(inputs), cubit);
        page->setAutoFillBackground(true);
        page->setBackgroundRole(QPalette::Window);
        host->setContent(page);
        // More turns than the default, so the page's queued work and layout are done before the
        // picture.
        settleScene(16);
        picture = window->grab();
        // Closed only after the picture is taken, and before the page that listens to it is
        // destroyed.
        cubit->close();
        host->dismissAll();
        settleScene(2);
        window.reset();
        QApplication::processEvents();
        // Deferred deletions are handled by a running event loop, and there is none here, so they
        // are delivered by hand. Otherwise the widgets of each picture would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::processEvents();
    return picture;
}

} // namespace

QList<gallery::Picture> wellnessPictures()
{
    // Given to each picture, so these widths apply instead of the gallery's own list.
    const QList<int> widths{390, 800, 1100, 1300, 1500};
    return {
        {u"wellness_data"_s, [](int width) { return renderWellness(WellnessScene::data, width); }, widths},
        {u"wellness_none"_s, [](int width) { return renderWellness(WellnessScene::none, width); }, widths},
        {u"wellness_all_off"_s, [](int width) { return renderWellness(WellnessScene::allOff, width); }, widths},
    };
}

} // namespace vevuvi
