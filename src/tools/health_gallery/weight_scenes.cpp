/*
 * Builds the weight pages for the gallery from made-up data that never changes. Each scene's
 * function makes a fresh state, wraps it in a machine that drops events, pairs it with a clock
 * stopped at 10:00 on 15 June 2025, and hands the new page to the overlay host. Nothing is built
 * until a scene is opened, and no two scenes share a machine or clock.
 */
#include "tools/health_gallery/weight_scenes.h"

#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "features/weight/ui/pages/weight_history_page.h"
#include "features/weight/ui/pages/weight_tracker_page.h"

#include <QPalette>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

DateTime weightGalleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

class WeightGalleryClock final : public ClockService {
public:
    DateTime now() const override { return weightGalleryNow(); }
    DateTime utcNow() const override { return weightGalleryNow().toUtc(); }
};

// A weight machine that keeps the state it was given and ignores every event.
class FixedWeightMachine final : public WeightBlocPort {
public:
    // The state goes out during construction, so a page finds it in place when it is handed the
    // machine.
    explicit FixedWeightMachine(WeightMachineState state) { emitState(std::move(state)); }
    void add(WeightEvent) override {}
};

// Thirty weigh-ins over the last two months, slowly down from 74 kg, the newest this morning.
WeightMachineState weightState(WeightUnit unit, int count)
{
    WeightMachineState state;
    state.status = WeightStatus::ready;
    state.featureEnabled = true;
    state.selectedDate = weightGalleryNow();
    state.weightSettings.unit = unit;
    state.weightSettings.goalMode = WeightGoalMode::lose;
    state.weightSettings.targetMinKg = 66;
    state.weightSettings.targetMaxKg = 70;
    state.weightSettings.heightCm = 176;
    state.weightSettings.remindersEnabled = true;
    const DateTime morning = DateTime::local(2025, 6, 15, 7, 40);
    // Entries run from oldest to newest, two days apart. With count 30, i = 0 is 58 days ago at
    // 74.0 kg, and i = 29 is today at 8:30 (7:40 plus 2 * 25 minutes) and 70.5 kg, still before
    // the clock's 10:00. A count of 0 leaves the list empty.
    for (int i = 0; i < count; ++i) {
        const int daysAgo = (count - 1 - i) * 2;
        const double kg = 74.0 - 0.11 * i + 0.35 * std::sin(i * 1.7);
        const DateTime at = morning.subtract(std::chrono::hours(24 * daysAgo)).add(std::chrono::minutes(i % 3 * 25));
        std::optional<QString> note;
        if (i % 4 == 1)
            note = u"صبح، قبل از صبحانه"_s;
        state.weightEntries.append(
            WeightEntry{u"w"_s + QString::number(i), std::round(kg * 10) / 10, at, HealthRecordSource::manual, note});
    }
    return state;
}

void showWeightPage(OverlayHost *host, QWidget *page)
{
    // The page fills its own background with the window colour; otherwise whatever lies behind it
    // would show through.
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    host->setContent(page);
}

QWidget *tracker(WeightUnit unit, int count)
{
    return new WeightTrackerPage(std::make_shared<FixedWeightMachine>(weightState(unit, count)),
                                 std::make_shared<WeightGalleryClock>());
}

} // namespace

QList<WeightGalleryScene> weightPageScenes()
{
    return {
        {u"weight_tracker_kg"_s, [](OverlayHost *host) { showWeightPage(host, tracker(WeightUnit::kilogram, 30)); }},
        {u"weight_tracker_lb"_s, [](OverlayHost *host) { showWeightPage(host, tracker(WeightUnit::pound, 30)); }},
        {u"weight_tracker_empty"_s, [](OverlayHost *host) { showWeightPage(host, tracker(WeightUnit::kilogram, 0)); }},
        {u"weight_history"_s,
         [](OverlayHost *host) {
             showWeightPage(host, new WeightHistoryPage(
                                      std::make_shared<FixedWeightMachine>(weightState(WeightUnit::kilogram, 30)),
                                      std::make_shared<WeightGalleryClock>()));
         }},
    };
}

} // namespace vevuvi
