// Renders the water tracker (empty, half and full) and the water history, the weight tracker (in kilograms and in
// pounds with thirty entries, and empty) and the weight history, the water sheets (amount, intake edit, daily
// goal, one-tap amounts, reminder window) and the weight sheets (entry in kilograms and in pounds, goal and height in
// both units, reminder interval), each refusing sheet also with its error, and the Gregorian date picker the entry
// sheets open, in the light and the dark theme at 390, 800 and 1300 points, one PNG per scene, theme and width, for a
// person to look at. The clock stands at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     health_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/water/ui/pages/water_history_page.h"
#include "features/water/ui/pages/water_tracker_page.h"
#include "features/water/ui/sheets/water_sheets.h"
#include "features/weight/ui/sheets/weight_sheets.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"
#include "tools/health_gallery/nutrition_scenes.h"
#include "tools/health_gallery/weight_scenes.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include <chrono>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Each time in the water, sheet and picker scenes is written around this instant, so two runs give
// the same dates. It is local time, so the instant itself moves with the TZ of the run.
DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// Both readings come from the same instant. Reading the system clock for either one would let a
// page disagree with the fixed entries about which day is today.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return galleryNow(); }
    DateTime utcNow() const override { return galleryNow().toUtc(); }
};

// A water machine that keeps the state it was given and ignores every event.
class FixedWaterMachine final : public WaterBlocPort {
public:
    // The state is emitted during construction, so a page built on this machine finds it already
    // there. Since add() drops its events, nothing a page sends while loading can replace it.
    explicit FixedWaterMachine(WaterMachineState state) { emitState(std::move(state)); }
    void add(WaterEvent) override {}
};

// Searches all descendants of the host and gives null when there is no such widget. A sheet is
// found after it has been spawned and the host has settled, so callers settle first and test the
// result.
template <typename T>
T *find(OverlayHost *host)
{
    return host->findChild<T *>();
}

// open runs again for each picture of the scene, on a new host each time. It must therefore build
// its own page, machine and clock and keep nothing from an earlier run.
struct Scene {
    QString name;
    std::function<void(OverlayHost *)> open;
};

// Shared by the tracker states and the hydration sheets, so they show the same figures. The
// tracker scenes depend on the 2500 goal: 1250 ml is exactly half of it and 2750 ml is 110
// percent. Change the goal and those amounts must change too.
HydrationSettings hydration()
{
    HydrationSettings settings;
    settings.dailyGoalMl = 2500;
    settings.quickAddAmountsMl = {250, 330, 500};
    settings.remindersEnabled = true;
    settings.reminderStartHour = 8;
    settings.reminderEndHour = 22;
    settings.minimumReminderGapMinutes = 90;
    return settings;
}

// The unit changes nothing else here: the bounds stay in kilograms and the height in centimetres.
// The pound scenes therefore exercise the conversion, with 66 and 70 kg being about 145.5 and
// 154.3 lb.
WeightSettings weightSettings(WeightUnit unit)
{
    WeightSettings settings;
    settings.unit = unit;
    settings.goalMode = WeightGoalMode::lose;
    settings.targetMinKg = 66;
    settings.targetMaxKg = 70;
    settings.heightCm = 176;
    settings.reminderEveryDays = 7;
    return settings;
}

WeightEntry weighIn()
{
    return WeightEntry{u"w1"_s, 70, DateTime::local(2025, 6, 14, 7, 45), HealthRecordSource::manual,
                       u"صبح، قبل از صبحانه"_s};
}

// Ninety days of intakes before the gallery's morning, two to five a day, some days empty,
// and `today` ml this morning.
WaterMachineState waterState(double todayMl)
{
    WaterMachineState state;
    state.status = WaterStatus::ready;
    state.featureEnabled = true;
    state.selectedDate = galleryNow();
    state.hydrationSettings = hydration();
    const DateTime midnight = DateTime::local(2025, 6, 15);
    // Runs on through both loops, so the number in an id is not used twice, even between the h and
    // t entries.
    int counter = 0;
    // Counts down from the oldest day so that the history is appended in time order, with today's
    // intakes added last.
    for (int day = 90; day >= 1; --day) {
        // Leaves out days 4, 15, 26, 37, 48, 59, 70 and 81, so 82 of the 90 days have drinks and
        // the history shows gaps.
        if (day % 11 == 4)
            continue;
        // Varies the count without random numbers, which keeps the pictures repeatable. Day 1
        // gives 2 + 7 % 4 = 5 drinks, day 2 gives 4 and day 8 gives 2.
        const int drinks = 2 + (day * 7) % 4;
        for (int k = 0; k < drinks; ++k) {
            // Drinks start at 08:00 and follow every 170 minutes. The fifth, with k = 4, falls at
            // 19:20, so no drink runs over into the next day.
            const DateTime at =
                midnight.subtract(std::chrono::hours(24 * day)).add(std::chrono::minutes(8 * 60 + k * 170));
            // Adding k moves each drink one size further along the list. Day 1 gets 330, 500, 750,
            // 250 and 330 ml, 2160 ml in all, which stays below the goal.
            const double amount = QList<double>{250, 330, 500, 750}[(day + k) % 4];
            state.waterHistoryEntries.append(
                WaterIntake{u"h"_s + QString::number(++counter), amount, at, HealthRecordSource::manual});
        }
    }
    // Splits today's total into portions that add up to it. 1250 ml becomes 500 at 07:30, 500 at
    // 08:10 and 250 at 08:50; zero adds no intake.
    double left = todayMl;
    int minute = 7 * 60 + 30;
    while (left > 0) {
        // The last portion is just what remains, so left ends at exactly zero and the loop stops.
        const double amount = std::min(left, 500.0);
        const DateTime at = DateTime::local(2025, 6, 15, minute / 60, minute % 60);
        const WaterIntake intake{u"t"_s + QString::number(++counter), amount, at, HealthRecordSource::manual};
        // The same intake goes into today's list and into the history, so that both give the same
        // total for today.
        state.waterEntries.append(intake);
        state.waterHistoryEntries.append(intake);
        left -= amount;
        minute += 40;
    }
    return state;
}

// A plain child widget does not paint its own background. Filling it with the window colour gives
// the page the ground of the current theme instead of whatever lies behind it.
void showPage(OverlayHost *host, QWidget *page)
{
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    host->setContent(page);
}

// The page is returned without a parent, so the caller has to hand it on at once; both scenes that
// use it pass it to showPage.
QWidget *trackerPage(double todayMl)
{
    return new WaterTrackerPage(std::make_shared<FixedWaterMachine>(waterState(todayMl)),
                                std::make_shared<FixedClock>());
}

QList<Scene> pageScenes()
{
    return {
        {u"water_tracker_empty"_s,
         [](OverlayHost *host) {
             // Built by hand, because waterState(0) would still bring ninety days of history and
             // the tracker would not be empty.
             WaterMachineState state;
             state.status = WaterStatus::ready;
             state.selectedDate = galleryNow();
             state.hydrationSettings = hydration();
             showPage(host,
                      new WaterTrackerPage(std::make_shared<FixedWaterMachine>(state), std::make_shared<FixedClock>()));
         }},
        {u"water_tracker_half"_s, [](OverlayHost *host) { showPage(host, trackerPage(1250)); }},
        {u"water_tracker_full"_s, [](OverlayHost *host) { showPage(host, trackerPage(2750)); }},
        {u"water_tracker_half_lower"_s,
         [](OverlayHost *host) {
             showPage(host, trackerPage(1250));
             // The scroll range is known after the page has been laid out. Without this step
             // maximum() could still be zero and the picture would show the top of the page again.
             gallery::settle(host);
             // Found by object name, so renaming the scroll area in the page leaves this scene at
             // the top without any error.
             if (auto *scroll = host->findChild<QScrollArea *>(u"waterTrackerScroll"_s)) {
                 scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
             }
         }},
        {u"water_history"_s,
         [](OverlayHost *host) {
             showPage(host, new WaterHistoryPage(std::make_shared<FixedWaterMachine>(waterState(1250)),
                                                 std::make_shared<FixedClock>()));
         }},
    };
}

// The weight scenes come with their own struct of the same two members, and copying them into
// Scene lets one list hold them all. main() does the same for the nutrition scenes.
QList<Scene> weightScenes()
{
    QList<Scene> converted;
    for (const WeightGalleryScene &scene : weightPageScenes())
        converted.append({scene.name, scene.open});
    return converted;
}

QList<Scene> scenes()
{
    // The show calls return tasks, and spawnBestEffort starts them without waiting for an answer
    // from the sheet. That is why a scene can go on to fill in and submit a sheet that is still
    // open.
    return pageScenes() + weightScenes()
           + QList<Scene>{
               {u"water_amount"_s, [](OverlayHost *host) { spawnBestEffort(WaterAmountSheet::show(host)); }},
               {u"water_amount_error"_s,
                [](OverlayHost *host) {
                    spawnBestEffort(WaterAmountSheet::show(host));
                    // The sheet has to exist before it can be found. If it were not there yet, the
                    // test below would skip the input and the picture would show no error.
                    gallery::settle(host);
                    if (auto *sheet = find<WaterAmountSheet>(host)) {
                        // 49.9 in Persian digits with the Persian decimal sign, so the scene also
                        // passes through the reading of such input.
                        sheet->amountField()->setText(u"۴۹٫۹"_s);
                        sheet->submit();
                    }
                }},
               {u"water_entry"_s,
                [](OverlayHost *host) {
                    const WaterIntake intake{u"i1"_s, 330, DateTime::local(2025, 6, 15, 9, 15),
                                             HealthRecordSource::manual};
                    spawnBestEffort(WaterEntrySheet::show(host, intake, galleryNow()));
                }},
               {u"hydration_goal"_s, [](OverlayHost *host) { spawnBestEffort(HydrationGoalSheet::show(host, 2500)); }},
               {u"hydration_goal_error"_s,
                [](OverlayHost *host) {
                    spawnBestEffort(HydrationGoalSheet::show(host, 2500));
                    gallery::settle(host);
                    if (auto *sheet = find<HydrationGoalSheet>(host)) {
                        sheet->goalField()->setText(u"10001"_s);
                        sheet->submit();
                    }
                }},
               {u"hydration_quick_add"_s,
                [](OverlayHost *host) {
                    spawnBestEffort(HydrationQuickAddSheet::show(host, hydration().quickAddAmountsMl));
                }},
               {u"hydration_quick_add_error"_s,
                [](OverlayHost *host) {
                    // 250 and 250.4 differ as doubles but round to the same whole millilitre. The
                    // bad values are handed in at the start, so submit() needs no typing before
                    // it.
                    spawnBestEffort(HydrationQuickAddSheet::show(host, {250, 250.4, 500}));
                    gallery::settle(host);
                    if (auto *sheet = find<HydrationQuickAddSheet>(host))
                        sheet->submit();
                }},
               {u"hydration_reminder"_s,
                [](OverlayHost *host) { spawnBestEffort(HydrationReminderSheet::show(host, hydration())); }},
               {u"weight_entry_kg"_s,
                [](OverlayHost *host) {
                    // No earlier entry is passed, unlike the pound scene below, which opens on
                    // weighIn(). The weight is typed with Persian digits and a comma but not
                    // submitted, so the sheet is shown while being filled in.
                    spawnBestEffort(WeightEntrySheet::show(host, WeightUnit::kilogram, std::nullopt, galleryNow()));
                    gallery::settle(host);
                    if (auto *sheet = find<WeightEntrySheet>(host))
                        sheet->weightField()->setText(u"۷۲,۵"_s);
                }},
               {u"weight_entry_lb"_s,
                [](OverlayHost *host) {
                    spawnBestEffort(WeightEntrySheet::show(host, WeightUnit::pound, weighIn(), galleryNow()));
                }},
               {u"weight_entry_error"_s,
                [](OverlayHost *host) {
                    spawnBestEffort(WeightEntrySheet::show(host, WeightUnit::pound, std::nullopt, galleryNow()));
                    gallery::settle(host);
                    if (auto *sheet = find<WeightEntrySheet>(host)) {
                        // Read in pounds, 900 is about 408 kg.
                        sheet->weightField()->setText(u"900"_s);
                        sheet->submit();
                    }
                }},
               {u"weight_goal_kg"_s,
                [](OverlayHost *host) {
                    spawnBestEffort(WeightGoalSheet::show(host, weightSettings(WeightUnit::kilogram)));
                }},
               {u"weight_goal_lb"_s,
                [](OverlayHost *host) {
                    spawnBestEffort(WeightGoalSheet::show(host, weightSettings(WeightUnit::pound)));
                }},
               {u"weight_goal_error"_s,
                [](OverlayHost *host) {
                    spawnBestEffort(WeightGoalSheet::show(host, weightSettings(WeightUnit::kilogram)));
                    gallery::settle(host);
                    if (auto *sheet = find<WeightGoalSheet>(host)) {
                        // Empties one bound while the lower one keeps its 66, so the error is that
                        // of a half-filled range.
                        sheet->maxField()->setText(QString());
                        sheet->submit();
                    }
                }},
               {u"weight_reminder"_s,
                [](OverlayHost *host) {
                    WeightSettings settings = weightSettings(WeightUnit::kilogram);
                    // Changes a local copy, so the other weight scenes keep their interval of 7
                    // days.
                    settings.reminderEveryDays = 45;
                    spawnBestEffort(WeightReminderSheet::show(host, settings));
                }},
               {u"gregorian_picker"_s,
                [](OverlayHost *host) {
                    // The last date passed is 24 hours after the gallery's clock, 16 June at
                    // 10:00, so the day after today is still inside the range. The calendar is
                    // named outright, so this scene does not depend on a default.
                    spawnBestEffort(AppCalendarPicker::show(
                        host, galleryNow(), u"تاریخ ثبت وزن"_s, DateTime::local(2000, 1, 1),
                        galleryNow().add(std::chrono::hours(24)), DateCalendarSystem::gregorian));
                }},
           };
}

// Each picture gets its own window, so an open sheet or a scrolled page cannot carry over into the
// next one. The steps must keep their order: the window is shown and settled before the scene
// opens, and grabbed before it closes.
QPixmap render(const Scene &scene, int width)
{
    gallery::PictureWindow window(width);
    OverlayHost *host = window.host();
    QPixmap picture;
    {
        // Sheet scenes set no page of their own, so this blank widget is what lies behind them.
        // Page scenes replace it through setContent.
        window.show(new QWidget);
        gallery::settle(host);
        scene.open(host);
        gallery::settle(host, 20);
        picture = window.grab();
        window.close();
    }
    // Handles the events left by closing while the window object still exists; it is destroyed
    // when the function returns.
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // The pictures are passed as a function, so no scene list is built before runGallery asks for
    // it. Its result becomes the exit code.
    return gallery::runGallery(
        argc, argv, u"health_gallery"_s,
        [] {
            QList<gallery::Picture> pictures;
            QList<Scene> all = scenes();
            for (const NutritionScene &scene : nutritionScenes())
                all.append({scene.name, scene.open});
            // Each scene is captured by copy, because the list it comes from is gone once this
            // function returns and the pictures are rendered later.
            for (const Scene &scene : all)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            return pictures;
        },
        {390, 800, 1300});
}
