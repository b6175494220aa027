// Renders the cycle tracker's screens (the entry page loading, the role choice with and without
// its error line, the lock screen idle, checking and unavailable, the cover, the owner's home on
// each section, and the partner's page) in the light and the dark theme at 390, 800 and 1300
// points, one PNG per scene, theme and width, for a person to look at. The clock stands at
// 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran); every record is made up.
//
//     cycle_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_filter_menu.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/security/biometric_lock_service.h"
#include "core/security/secure_storage_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "core/shared/window_lifecycle.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/ui/cycle_advanced_settings_page.h"
#include "features/cycle_tracker/ui/cycle_history_page.h"
#include "features/cycle_tracker/ui/cycle_life_connections.h"
#include "features/cycle_tracker/ui/cycle_log_page.h"
#include "features/cycle_tracker/ui/cycle_owner_home_page.h"
#include "features/cycle_tracker/ui/cycle_pill_setup_sheet.h"
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"
#include "features/cycle_tracker/ui/cycle_quick_log_sheet.h"
#include "features/cycle_tracker/ui/cycle_scientific_sources_page.h"
#include "features/cycle_tracker/ui/cycle_settings_page.h"
#include "features/cycle_tracker/ui/cycle_sheets.h"
#include "features/cycle_tracker/ui/period_entry_page.h"
#include "features/partner/period_pages/least_period_partner_page.h"
#include "period_partner_scenes.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Built on each call, so no DateTime has to be made before main starts. The zone of the process
// decides which instant it is.
DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// Needed by the lock service alone; the states carry their own `today`, which has to be kept on
// the same date as this clock.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return galleryNow(); }
    DateTime utcNow() const override { return now().toUtc(); }
};

// Secrets in memory for the one run.
class MemorySecrets final : public SecureStorageService {
public:
    QCoro::Task<std::optional<QString>> readEntry(QString key) override
    {
        // Asks contains() first because value() gives an empty string for a missing key, and a
        // missing entry has to differ from one stored as empty.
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

// How the scene's device answers a check.
enum class Device { refuses, holds, cannot };

// Plays the device for the lock scenes. `refuses` and `holds` both report a usable fingerprint
// sensor and differ in the check itself, while `cannot` reports no support at all.
class GalleryAuthenticator final : public LocalAuthenticator {
public:
    explicit GalleryAuthenticator(Device device) : _device(device) {}

    QCoro::Task<bool> isDeviceSupported() override { co_return _device != Device::cannot; }
    QCoro::Task<bool> canCheckBiometrics() override { co_return _device != Device::cannot; }
    QCoro::Task<QList<BiometricType>> availableBiometrics() override
    {
        co_return _device == Device::cannot ? QList<BiometricType>{} : QList<BiometricType>{BiometricType::fingerprint};
    }
    QCoro::Task<bool> authenticate(QString, bool) override
    {
        if (_device == Device::holds) {
            // The wait is on a copy kept in the coroutine's frame, so it does not reach back into
            // this object while suspended. It lasts until render completes `answer` after the
            // picture, which keeps the lock screen in its checking state meanwhile.
            const SharedFuture<bool> wait = answer;
            const bool value = co_await wait;
            co_return value;
        }
        // `refuses` and `cannot` both end here, at once and without success.
        co_return false;
    }

    // Public so that render can end a check that is still waiting.
    SharedFuture<bool> answer;

private:
    Device _device;
};

// A window that is where the scene says.
class GalleryLifecycle final : public WindowLifecycle {
public:
    explicit GalleryLifecycle(AppLifecycleState state) : _state(state) {}
    // Fixed for the life of the scene; with `inactive` the gate finds a window that is not in
    // front from the very start.
    std::optional<AppLifecycleState> currentState() const override { return _state; }
    Broadcast<AppLifecycleState> &changes() override { return _changes; }

private:
    AppLifecycleState _state;
    // Nothing here sends on it, so a listener gets no change after currentState().
    Broadcast<AppLifecycleState> _changes{BroadcastDelivery::sync};
};

// A tracking machine that stands in the scene's state.
class StillMachine final : public CycleTrackingMachine {
public:
    explicit StillMachine(CycleTrackingState state) : CycleTrackingMachine(std::move(state), BlocMode::concurrent) {}

protected:
    // Events are taken and dropped, so the pages can send what they like, and the state stays the
    // one given to the constructor.
    QCoro::Task<> onEvent(CycleTrackingEvent) override { co_return; }
};

// The stored role, or a read that waits or fails.
class GalleryRoles final : public PeriodExperiencePreferenceStore {
public:
    // `none` answers that no role is stored, `waits` holds the answer back for the loading
    // picture, and `fails` gives the role choice its error line.
    enum class Read { none, waits, fails };
    explicit GalleryRoles(Read read) : _read(read) {}

    QCoro::Task<std::optional<PeriodExperienceRole>> read(QString) override
    {
        // This is a coroutine, so the exception reaches the caller when the read is awaited, not
        // when it is called.
        if (_read == Read::fails)
            throw std::runtime_error("unreadable");
        if (_read == Read::waits) {
            // Waits on a local copy, as the authenticator does. Once released, the read goes on to
            // the line below and answers like `none`.
            const SharedFuture<void> wait = release;
            co_await wait;
        }
        co_return std::nullopt;
    }
    QCoro::Task<void> write(QString, PeriodExperienceRole) override { co_return; }
    QCoro::Task<void> clear(QString) override { co_return; }

    // Completed by render after the window has closed; completing it sooner would let the entry
    // page leave its loading state.
    SharedFuture<void> release;

private:
    Read _read;
};

// The base that the other states start from: ready, with settings but no cycles, logs or
// prediction. Callers add to the returned value, so nothing is shared between scenes.
CycleTrackingState loadedState(bool lockOn)
{
    CycleSettings::Fields fields;
    fields.userId = u"gallery-user"_s;
    fields.biometricLockEnabled = lockOn;
    // Stays on whatever `lockOn` says, so the `cover` scene can leave the lock off and still ask
    // for its content to be hidden.
    fields.obscureInAppSwitcher = true;
    CycleTrackingState state;
    state.status = CycleTrackingStatus::ready;
    state.userId = u"gallery-user"_s;
    // Midnight of the clock's date and not 10:00, since the state counts in days. It moves
    // together with galleryNow().
    state.today = DateTime::local(2025, 6, 15);
    state.selectedDate = state.today;
    state.settings = CycleSettings(fields);
    return state;
}

// What a scene leaves running until its picture is taken.
struct Held {
    // Each pointer stays null unless the scene's builder sets it, so render tests them one by one.
    // The builders store what they make here because the page they return does not give it back.
    std::shared_ptr<GalleryRoles> roles;
    std::shared_ptr<GalleryAuthenticator> authenticator;
    std::shared_ptr<CycleTrackingMachine> machine;
};

// Builds the page that asks for the stored role; what `read` does decides whether it stays
// loading, offers the choice or adds the error line.
QWidget *entryPage(Held &held, GalleryRoles::Read read)
{
    held.roles = std::make_shared<GalleryRoles>(read);
    PeriodEntryPageInputs inputs;
    inputs.userId = u"gallery-user"_s;
    inputs.preferences = held.roles;
    inputs.partnerPages = std::make_shared<LeastPeriodPartnerPages>();
    return new PeriodEntryPage(inputs);
}

QWidget *gate(Held &held, bool lockOn, Device device, AppLifecycleState where)
{
    held.authenticator = std::make_shared<GalleryAuthenticator>(device);
    held.machine = std::make_shared<StillMachine>(loadedState(lockOn));
    // The secrets start empty for each scene, so nothing stored by one lock reaches the next. The
    // service and render share the same authenticator, which is how the waiting check can be ended
    // later.
    auto lock = std::make_shared<BiometricLockService>(std::make_shared<MemorySecrets>(), held.authenticator,
                                                       std::make_shared<GalleryClock>());
    // A local copy of the pointer, because a lambda cannot capture a member of `held` by its name.
    // The factory then keeps the machine alive for as long as the gate may call it.
    auto machine = held.machine;
    auto *built = new CyclePrivacyGate(machine, lock, std::make_shared<GalleryLifecycle>(where), [machine] {
        return new CycleOwnerHomePage({.machine = machine, .onChangeExperience = [] {}});
    });
    return built;
}

// Shows a section with nothing recorded, the empty counterpart of richHome.
QWidget *home(Held &held, CycleSection section)
{
    held.machine = std::make_shared<StillMachine>(loadedState(false));
    auto *page = new CycleOwnerHomePage({.machine = held.machine, .onChangeExperience = [] {}});
    // The section is chosen on the page itself, so it changes although the machine drops its
    // events.
    page->select(section);
    return page;
}

// A month with every kind of day: a recorded period, a predicted one, the fertile days and logs;
// with the pill, its active, placebo and pause days instead of the estimates.
CycleTrackingState richState(bool pill, bool gregorian)
{
    // Lays out the fixture in days from the 1st of June: day(0) is the 1st, day(3) the 4th,
    // day(14) the 15th, which is today, and negative numbers reach back, so day(-26) is the 6th of
    // May.
    CycleTrackingState state = loadedState(false);
    const auto day = [](int d) { return addCalendarDays(DateTime::local(2025, 6, 1), d); };
    // The settings are changed by taking their fields, editing the copy and building new settings
    // from it; the other builders do the same.
    CycleSettings::Fields fields = state.settings->fields();
    fields.calendarSystem = gregorian ? CycleCalendarSystem::gregorian : CycleCalendarSystem::persian;
    fields.showEstimatedFertileWindow = true;
    // A pack of 21 + 7 = 28 days begun on the 12th of May: the active days run to the 1st of June
    // and the placebo days from the 2nd to the 8th. A next pack would start on the 9th, so one
    // month shows both kinds.
    if (pill) {
        fields.pillPlan = CycleContraceptivePillPlan({.displayName = u"قرص"_s,
                                                      .activeHormoneDays = 21,
                                                      .inactiveDays = 7,
                                                      .inactiveDayMode = CyclePillInactiveDayMode::placeboPills,
                                                      .startedOn = day(-20)});
    }
    state.settings = CycleSettings(fields);
    // A missing end gives the status `unknown`, not `ongoing`, so the period is recorded as one
    // whose last day was not noted.
    const auto cycle = [&](const QString &id, int start, std::optional<int> end, std::optional<int> next,
                           CycleBleedingContext context) {
        return MenstrualCycle({.id = id,
                               .userId = u"gallery-user"_s,
                               .startDate = day(start),
                               .periodEndDate = end ? std::optional(day(*end)) : std::nullopt,
                               .periodEndStatus = end ? PeriodEndStatus::ended : PeriodEndStatus::unknown,
                               .nextCycleStartDate = next ? std::optional(day(*next)) : std::nullopt,
                               .bleedingContext = context,
                               .createdAt = day(start),
                               .updatedAt = day(start)});
    };
    // Newest first, and detailSheet picks by position, so the order matters. The starts are the
    // 4th of June, the 6th of May and the 7th of April, 29 days apart, and each next start equals
    // the start of the cycle before it in the list. The oldest has no end.
    state.cycles = {cycle(u"c3"_s, 3, 7, std::nullopt,
                          pill ? CycleBleedingContext::hormonalRegimen : CycleBleedingContext::naturalCycle),
                    cycle(u"c2"_s, -26, -22, 3, CycleBleedingContext::naturalCycle),
                    cycle(u"c1"_s, -55, std::nullopt, -26, CycleBleedingContext::naturalCycle)};
    // The id comes from the day number, as in "log3", so two logs on one day would share an id.
    const auto log = [&](int d, CycleDayObservations observations) {
        return CycleDayLog({.id = u"log%1"_s.arg(d),
                            .userId = u"gallery-user"_s,
                            .date = day(d),
                            .observations = std::move(observations),
                            .createdAt = day(d),
                            .updatedAt = day(d)});
    };
    // One entry of each kind, so the day carries bleeding, pain and a symptom at once.
    const CycleDayObservations cramps{
        .bleeding = BleedingIntensity::medium,
        .pain = {CyclePainEntry{CyclePainLocation::lowerAbdomen, CycleIntensity::moderate}},
        .symptoms = {CycleSymptomEntry{CycleSymptomType::fatigue, CycleIntensity::mild}}};
    // The 4th and 5th of June have full observations. The 13th and 15th have a log with nothing
    // observed, which lets the calendar mark a logged day apart from a bleeding day.
    state.calendarLogs = {log(3, cramps), log(4, cramps), log(12, {}), log(14, {})};
    // detailSheet groups these and not the calendar's, so both lists have to be filled.
    state.analyticsLogs = state.calendarLogs;
    // The next period is expected on day(32), the 3rd of July, 29 days after the 4th of June like
    // the recorded cycles. Its window runs from the 2nd to the 5th.
    const CyclePrediction period(
        CyclePredictionBasis::observedHistory, PredictionConfidence::medium, {}, day(3), 3, 4,
        {.mostLikelyNextPeriodStart = day(32), .nextPeriodWindowStart = day(31), .nextPeriodWindowEnd = day(34)});
    // The ranges lie inside one another: fertile from the 13th to the 19th of June, most likely
    // from the 16th to the 18th, ovulation on the 17th and 18th. The coverage ends with the window
    // of the next period. `period` is const, so the result is a new prediction.
    state.prediction = period.withFertility({.status = CycleFertilityPredictionStatus::available,
                                             .basis = CycleFertilityPredictionBasis::personalCalendar,
                                             .currentCycleStart = day(3),
                                             .coverageEnd = day(34),
                                             .fertileWindowStart = day(12),
                                             .fertileWindowEnd = day(18),
                                             .highestLikelihoodStart = day(15),
                                             .highestLikelihoodEnd = day(17),
                                             .estimatedOvulationStart = day(16),
                                             .estimatedOvulationEnd = day(17)});
    // Selects the 5th of June in place of today, a period day that has a full log.
    state.selectedDate = day(4);
    return state;
}

// `pill` and `gregorian` go straight to richState, so the same page can be drawn with either
// calendar and with or without a plan.
QWidget *richHome(Held &held, CycleSection section, bool pill, bool gregorian)
{
    held.machine = std::make_shared<StillMachine>(richState(pill, gregorian));
    auto *page = new CycleOwnerHomePage({.machine = held.machine, .onChangeExperience = [] {}});
    page->select(section);
    return page;
}

// Figures for the life connections, shared by the full insights page and the scene that shows the
// block alone.
CycleLifeAnalyticsSnapshot lifeSnapshot()
{
    CycleLifeAnalyticsSnapshot life{.linkedDayCount = 96, .linkedCycleCount = 4};
    QList<CycleLifeMetricPoint> sleep, energy;
    // Ten points, on days 1, 4, 7 and so on to 28. The values come from sine and cosine, not
    // chance, so each run draws the same curve: sleep stays between 405 and 455, energy between
    // 4.5 and 7.5. From day 22 the last number of a sleep point falls from 3 to 1.
    for (int day = 1; day <= 28; day += 3) {
        sleep << CycleLifeMetricPoint{day, 430 + 25 * std::sin(day / 4.0), day < 20 ? 3 : 1};
        energy << CycleLifeMetricPoint{day, 6 + 1.5 * std::cos(day / 5.0), 2};
    }
    // The figures after each list are written by hand and not worked out from the points, so a
    // change to the curve does not move them.
    life.metrics = {{CycleLifeMetric::sleepDuration, sleep, 84, 4, 452.4},
                    {CycleLifeMetric::energy, energy, 40, 3, 6.2}};
    life.insights = {{CycleLifeMetric::sleepDuration, u"خواب کوتاه‌تر پیش از پریود"_s,
                      u"در سه روز پیش از شروع پریود، میانگین خواب شما حدود ۴۰ دقیقه کمتر بوده است."_s,
                      CyclePersonalInsightStrength::repeated, 18, 3}};
    return life;
}

// Draws the insights section either loading, with the flag alone and no analytics, or complete
// with trends, frequencies and life connections.
QWidget *insights(Held &held, bool loading)
{
    CycleTrackingState state = richState(false, false);
    if (loading) {
        state.analyticsLoading = true;
    } else {
        CycleAnalyticsSnapshot analytics;
        // Kept in step with the trend points below. Their lengths 27, 29, 26, 31 and 29 add up to
        // 142, and 142 / 5 = 28.4; the shortest is 26, the longest 31, and the deviation is the
        // root of 15.2 / 5, about 1.7. Period lengths of 4, 5, 6, 4, 5 and 6 average 5.
        analytics.statistics = {.completedCycleCount = 5,
                                .periodCount = 6,
                                .averageCycleLengthDays = 28.4,
                                .shortestCycleLengthDays = 26,
                                .longestCycleLengthDays = 31,
                                .cycleLengthStdDevDays = 1.7,
                                .averagePeriodLengthDays = 5};
        const int lengths[] = {27, 29, 26, 31, 29, 28};
        // Six periods but five finished cycles: the last point has no length, like a cycle that is
        // still running. Starts are spaced by a flat 28 days from the 1st of January, so they do
        // not follow the lengths.
        for (int i = 0; i < 6; ++i) {
            analytics.trendPoints << CycleTrendPoint{addCalendarDays(DateTime::local(2025, 1, 1), i * 28),
                                                     i < 5 ? std::optional(lengths[i]) : std::nullopt, 4 + i % 3};
        }
        analytics.symptomFrequencies = {{CycleSymptomType::fatigue, 9, 4, 5},
                                        {CycleSymptomType::headache, 5, 2, 5},
                                        {CycleSymptomType::bloating, 3, 1, 5}};
        analytics.painFrequencies = {{CyclePainLocation::lowerAbdomen, 8, 5, 5, CycleIntensity::moderate}};
        // The counts 10, 12 and 6 add up to the 28 repeated in each row; a change to one count
        // means a change to the total in all three.
        analytics.bleedingFrequencies = {
            {BleedingIntensity::light, 10, 28}, {BleedingIntensity::medium, 12, 28}, {BleedingIntensity::heavy, 6, 28}};
        analytics.loggedDayCount = 34;
        analytics.loggedCycleCount = 5;
        // The same 8 as in the single row of pain frequencies above.
        analytics.painDayCount = 8;
        state.analytics = analytics;
        state.lifeAnalytics = lifeSnapshot();
    }
    // The machine takes the state as it stands, so every field has to be set before this point.
    held.machine = std::make_shared<StillMachine>(state);
    auto *page = new CycleOwnerHomePage({.machine = held.machine, .onChangeExperience = [] {}});
    page->select(CycleSection::insights);
    return page;
}

QWidget *detailSheet(bool withEnd)
{
    const CycleTrackingState state = richState(false, false);
    // Relies on the order in richState: the first cycle ran from the 4th to the 8th of June, the
    // third began on the 7th of April and has no end day.
    const MenstrualCycle &cycle = withEnd ? state.cycles[0] : state.cycles[2];
    // The logs are dated the 4th of June or later, past the 6th of May when the third cycle gave
    // way to the next, so the open sheet has no days of its own to list.
    const auto logs = groupCycleLogs(state.cycles, state.analyticsLogs).value(cycle.id());
    return new BottomSheetContainer(
        new CycleDetailSheet(cycle, logs, CycleCalendarSystem::persian, [](std::optional<CycleDetailAction>) {}),
        u"جزئیات پریود"_s, true, 0.92);
}

// Chooses what overview() adds to the base state: most values change one part of it, and `natural`
// brings a prediction and a health notice.
enum class OverviewDay { natural, period, future, pregnancy, pill, empty };

// The overview on a day of a recorded cycle that started on the 13th.
QWidget *overview(Held &held, OverviewDay day)
{
    CycleTrackingState state = loadedState(false);
    const DateTime created = DateTime::local(2025, 6, 13);
    if (day != OverviewDay::empty) {
        MenstrualCycle::Fields cycle;
        cycle.id = u"c1"_s;
        cycle.userId = state.userId;
        // A period begun on the 14th of June makes today its second day, still ongoing. Otherwise
        // the cycle started on the 20th of May and bled until the 24th, which makes today day 27.
        cycle.startDate = day == OverviewDay::period ? DateTime::local(2025, 6, 14) : DateTime::local(2025, 5, 20);
        cycle.periodEndDate =
            day == OverviewDay::period ? std::nullopt : std::optional<DateTime>(DateTime::local(2025, 5, 24));
        cycle.periodEndStatus = day == OverviewDay::period ? PeriodEndStatus::ongoing : PeriodEndStatus::ended;
        cycle.createdAt = created;
        cycle.updatedAt = created;
        state.cycles = {MenstrualCycle(cycle)};
        CycleDayObservations seen;
        // Bleeding is recorded as `none` outside the period scene, so the log still says something
        // about it.
        seen.bleeding = day == OverviewDay::period ? BleedingIntensity::medium : BleedingIntensity::none;
        seen.pain = {{CyclePainLocation::lowerAbdomen, CycleIntensity::moderate}};
        seen.moodTags = {CycleMoodTag::calm, CycleMoodTag::sensitive, CycleMoodTag::sad};
        seen.basalTemperatureCelsius = 36.5;
        seen.sexualActivity = false;
        seen.note = u"پیاده‌روی کوتاه"_s;
        CycleDayLog::Fields log;
        log.id = u"l1"_s;
        log.userId = state.userId;
        log.date = state.today.value();
        log.observations = seen;
        log.createdAt = created;
        log.updatedAt = created;
        // Built before the id and the date change, so one set of fields serves two logs: today's,
        // and one for the 14th with the same observations.
        state.dayLog = CycleDayLog(log);
        log.id = u"l0"_s;
        log.date = DateTime::local(2025, 6, 14);
        state.visibleLogs = {CycleDayLog(log), *state.dayLog};
    }
    if (day == OverviewDay::pill) {
        CycleContraceptivePillPlan::Fields plan;
        plan.displayName = u"یاز"_s;
        // The plan starts today, so the picture shows the first day of a pack.
        plan.startedOn = DateTime::local(2025, 6, 15);
        plan.reminderHour = 21;
        plan.medicationId = u"pill"_s;
        CycleSettings::Fields fields = state.settings->fields();
        fields.contraceptionMethod = CycleContraceptionMethod::combinedPill;
        fields.pillPlan = CycleContraceptivePillPlan(plan);
        state.settings = CycleSettings(fields);
        // Drops the cycle set above, leaving the plan as the single thing that describes the day;
        // the logs stay.
        state.cycles.clear();
    }
    // Two days after today, with `today` left alone, so the page is looking at a date that has not
    // come yet.
    if (day == OverviewDay::future)
        state.selectedDate = DateTime::local(2025, 6, 17);
    if (day == OverviewDay::natural) {
        CycleSettings::Fields fields = state.settings->fields();
        fields.showEstimatedFertileWindow = true;
        state.settings = CycleSettings(fields);
        CyclePredictionDetails details;
        // Expected on the 18th, with two days either way, so the window opens the day after today.
        // The fertile days, the 1st to the 6th, are already past.
        details.mostLikelyNextPeriodStart = DateTime::local(2025, 6, 18);
        details.nextPeriodWindowStart = DateTime::local(2025, 6, 16);
        details.nextPeriodWindowEnd = DateTime::local(2025, 6, 20);
        details.fertility.status = CycleFertilityPredictionStatus::available;
        details.fertility.basis = CycleFertilityPredictionBasis::personalCalendar;
        details.fertility.fertileWindowStart = DateTime::local(2025, 6, 1);
        details.fertility.fertileWindowEnd = DateTime::local(2025, 6, 6);
        state.prediction = CyclePrediction(CyclePredictionBasis::observedHistory, PredictionConfidence::medium, {},
                                           state.today.value(), 3, 4, details);
    }
    if (day == OverviewDay::natural)
        state.healthNotices = {
            {u"فاصله کوتاه بین دو پریود ثبت شده"_s,
             u"یک فاصله ۱۹ روزه بین پریودها در تاریخچه دیده می‌شود. این فقط یک مشاهده از ثبت‌های شماست، "
             u"نه تشخیص پزشکی."_s}};
    if (day == OverviewDay::pregnancy) {
        CycleProfile::Fields profile;
        profile.id = state.userId;
        profile.userId = state.userId;
        profile.mode = CycleTrackingMode::pregnancy;
        // The same day the recorded cycle started. The due date is 280 days later, and today is 26
        // days in, or three weeks and five days.
        profile.pregnancyStartedOn = DateTime::local(2025, 5, 20);
        profile.estimatedDueDate = DateTime::local(2026, 2, 24);
        profile.createdAt = created;
        profile.updatedAt = created;
        state.profile = CycleProfile(profile);
    }
    held.machine = std::make_shared<StillMachine>(state);
    return new CycleOwnerHomePage({.machine = held.machine, .onChangeExperience = [] {}});
}

// The quick log with every section on a logged day, or with the temperature's error.
QWidget *quickLog(bool error)
{
    CycleSettings::Fields fields;
    fields.userId = u"gallery-user"_s;
    // Turns on every section the quick log scene is to show; a field missing here would leave the
    // picture without its section.
    fields.enabledTrackingFields = {CycleTrackingField::bleeding,
                                    CycleTrackingField::pain,
                                    CycleTrackingField::mood,
                                    CycleTrackingField::bodySymptoms,
                                    CycleTrackingField::discharge,
                                    CycleTrackingField::libido,
                                    CycleTrackingField::basalTemperature,
                                    CycleTrackingField::ovulationTest,
                                    CycleTrackingField::pregnancyTest,
                                    CycleTrackingField::emergencyContraception,
                                    CycleTrackingField::medications,
                                    CycleTrackingField::sexualActivity,
                                    CycleTrackingField::note};
    CycleDayObservations seen;
    seen.bleeding = BleedingIntensity::light;
    seen.pain = {{CyclePainLocation::lowerAbdomen, CycleIntensity::moderate}};
    seen.symptoms = {{CycleSymptomType::hotFlashes, CycleIntensity::mild}};
    seen.moodTags = {CycleMoodTag::calm};
    // The first name is also in the list of known medications passed to the sheet and the second
    // is not, while that list has one that was not taken. The sheet so meets all three cases.
    seen.medications = {u"ایبوپروفن"_s, u"آهن"_s};
    seen.sexualActivity = false;
    CycleDayLog::Fields log;
    log.id = u"l1"_s;
    log.userId = fields.userId;
    log.date = DateTime::local(2025, 6, 15);
    log.observations = seen;
    log.createdAt = log.date;
    log.updatedAt = log.date;
    auto *sheet = new CycleQuickLogSheet(CycleSettings(fields), CycleDayLog(log),
                                         {{u"m1"_s, u"ایبوپروفن"_s}, {u"m2"_s, u"قرص ضدبارداری"_s}}, {});
    if (error) {
        // Text that is no number, followed by a save, brings up the error under the field before
        // the sheet has been shown.
        sheet->temperatureField()->setText(u"abc"_s);
        sheet->save();
    }
    // The sheet as it opens: at the bottom of the window, over the dimmed page.
    auto *scene = new QWidget;
    auto *column = new QVBoxLayout(scene);
    column->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free height above, which pushes the sheet down to the lower edge. The
    // centre alignment lets the frame keep its own width instead of filling the row.
    column->addStretch(1);
    column->addWidget(new AppSurfaceFrame(sheet, 28, true), 0, Qt::AlignHCenter);
    // Put off to the event loop because the list has no final geometry until the window has laid
    // it out, and scrolling now would aim at the wrong place. With the sheet as context the call
    // is dropped if the sheet goes first.
    if (error)
        QTimer::singleShot(0, sheet, [sheet] { sheet->sectionList()->ensureWidgetVisible(sheet->temperatureField()); });
    return scene;
}

// The pill setup: a new plan, a pack from the catalogue, another pill, or a refused save.
enum class PillSetupScene { fresh, pack, other, error };

// Drives the sheet through its own fields and menus, so the form reacts as it would to a person.
// `fresh` touches nothing.
QWidget *pillSetup(PillSetupScene kind)
{
    CyclePillSetupRequest request{CycleCalendarSystem::persian, DateTime::local(2025, 6, 15), std::nullopt,
                                  CycleContraceptionMethod::combinedPill};
    auto *sheet = new CyclePillSetupSheet(request);
    if (kind == PillSetupScene::pack) {
        sheet->packMenu()->choose(u"yaz-ee20-drsp3-24-4"_s);
        sheet->reminderMenu()->comboBox()->setCurrentIndex(1);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
        // user, so it is sent by hand for whatever listens to it.
        Q_EMIT sheet->reminderMenu()->comboBox()->activated(1);
    } else if (kind == PillSetupScene::other) {
        // A pack is chosen first and then left for the entry of another pill, so the picture shows
        // the form after that switch and not as it first opens.
        sheet->packMenu()->choose(u"iran-ld-ee30-lng150"_s);
        sheet->packMenu()->choose(CyclePillSetupForm::otherPillId);
        sheet->nameField()->setText(u"قرص تجویزی"_s);
    } else if (kind == PillSetupScene::error) {
        sheet->nameField()->setText(u"قرص تجویزی"_s);
        // An out of range count of active days, saved without a pack, so the sheet stays open with
        // its refusal.
        sheet->activeField()->setText(u"400"_s);
        sheet->save();
    }
    return new BottomSheetContainer(sheet, CyclePillSetupSheet::title, true, 1.0);
}

// The prediction settings with the usual length given.
QWidget *predictionSettings()
{
    CycleSettings::Fields fields;
    fields.userId = u"gallery-user"_s;
    fields.showEstimatedFertileWindow = true;
    // The sheet is placed in its container directly and not opened over a page, so it needs no
    // event loop turn to appear, unlike pastPeriod().
    auto *sheet = new CyclePredictionSettingsSheet(CycleSettings(fields), 29, DateTime::local(2025, 6, 15), {});
    return new BottomSheetContainer(sheet, CyclePredictionSettingsSheet::title, true, 1.0);
}

// The log page on the second day of a period that began on the 14th and has no end, with today
// already logged.
QWidget *logPage(Held &held)
{
    CycleTrackingState state = loadedState(false);
    MenstrualCycle::Fields cycle;
    cycle.id = u"c1"_s;
    cycle.userId = state.userId;
    cycle.startDate = DateTime::local(2025, 6, 14);
    cycle.createdAt = cycle.startDate;
    cycle.updatedAt = cycle.startDate;
    state.cycles = {MenstrualCycle(cycle)};
    CycleDayObservations seen;
    seen.bleeding = BleedingIntensity::medium;
    // Four places at once, where the other fixtures have one, so the page has to draw a list of
    // pains.
    seen.pain = {{CyclePainLocation::lowerAbdomen, CycleIntensity::mild},
                 {CyclePainLocation::lowerBack, CycleIntensity::mild},
                 {CyclePainLocation::pelvis, CycleIntensity::mild},
                 {CyclePainLocation::head, CycleIntensity::mild}};
    seen.note = u"خواب کم"_s;
    CycleDayLog::Fields log;
    log.id = u"l1"_s;
    log.userId = state.userId;
    log.date = state.today.value();
    log.observations = seen;
    log.createdAt = log.date;
    log.updatedAt = log.date;
    state.dayLog = CycleDayLog(log);
    // Made after the last change to `state`, because StillMachine never takes another one.
    held.machine = std::make_shared<StillMachine>(state);
    return new CycleLogPage({.machine = held.machine, .openQuickLog = [](const CycleTrackingState &) {}});
}

// The advanced page on a pill programme, another method with its dates, or a pregnancy.
QWidget *advanced(Held &held, CycleContraceptionMethod method, CycleTrackingMode mode)
{
    CycleTrackingState state = loadedState(false);
    CycleSettings::Fields fields = state.settings->fields();
    fields.contraceptionMethod = method;
    // The pill is described by its plan. Every other method comes to the other branch, `none` in
    // the pregnancy scene included, and gets a start, a next date a year later and the wearable
    // switches.
    if (method == CycleContraceptionMethod::combinedPill) {
        CycleContraceptivePillPlan::Fields plan;
        plan.displayName = u"ال‌دی"_s;
        plan.startedOn = DateTime::local(2025, 6, 1);
        plan.reminderHour = 21;
        fields.pillPlan = CycleContraceptivePillPlan(plan);
    } else {
        fields.contraceptionStartedOn = DateTime::local(2024, 11, 3);
        fields.nextContraceptionActionDate = DateTime::local(2025, 11, 3);
        fields.contraceptionReminderEnabled = true;
        fields.wearableImportEnabled = true;
        fields.importWearableSleep = true;
    }
    state.settings = CycleSettings(fields);
    CycleProfile::Fields profile{.id = u"gallery-user"_s, .userId = u"gallery-user"_s, .mode = mode};
    if (mode == CycleTrackingMode::pregnancy) {
        // The due date lies 280 days after this start, as in the overview's pregnancy.
        profile.pregnancyStartedOn = DateTime::local(2025, 4, 20);
        profile.estimatedDueDate = DateTime::local(2026, 1, 25);
    }
    state.profile = CycleProfile(profile);
    held.machine = std::make_shared<StillMachine>(state);
    return new CycleAdvancedSettingsPage(
        held.machine, [](QWidget *, CyclePillSetupRequest) -> QCoro::Task<std::optional<CycleContraceptivePillPlan>> {
            // Answers at once with no plan, as if the setup had been dismissed. The lambda has to
            // spell out its return type, since a coroutine cannot have it deduced, and it captures
            // nothing that could end before it runs.
            co_return std::nullopt;
        });
}

// The past period sheet over a plain page, its end day unknown.
QWidget *pastPeriod()
{
    auto *page = new QWidget;
    // The sheet opens over the page, and the page has no window until the builder has returned it
    // and render has shown it. The zero timer therefore waits for the first turn of the event
    // loop, which settle() provides.
    QTimer::singleShot(0, page, [page] {
        spawnBestEffort(PastPeriodSheet::open(page, CycleCalendarSystem::persian, DateTime::local(2025, 6, 2),
                                              std::nullopt, PastPeriodSheet::recordTexts(),
                                              DateTime::local(2025, 6, 15)));
    });
    return page;
}

QWidget *trackingSettings()
{
    auto *page = new QWidget;
    // Delayed for the same reason as in pastPeriod(). The fields are made inside the lambda, so
    // nothing from this function is needed once it has returned.
    QTimer::singleShot(0, page, [page] {
        CycleSettings::Fields fields;
        fields.userId = u"gallery-user"_s;
        spawnBestEffort(CycleTrackingSettingsSheet::open(page, CycleSettings(fields), {}));
    });
    return page;
}

struct Scene {
    QString name;
    // Takes the Held of the current picture, so anything that must be ended afterwards can be left
    // in it.
    std::function<QWidget *(Held &)> build;
};

QList<Scene> scenes()
{
    // The list holds functions and no widgets: a page is made when render calls its builder, once
    // for every picture, so widths share no page.
    return {
        {u"entry-loading"_s, [](Held &h) { return entryPage(h, GalleryRoles::Read::waits); }},
        {u"role-choice"_s, [](Held &h) { return entryPage(h, GalleryRoles::Read::none); }},
        {u"role-choice-error"_s, [](Held &h) { return entryPage(h, GalleryRoles::Read::fails); }},
        {u"lock-idle"_s, [](Held &h) { return gate(h, true, Device::refuses, AppLifecycleState::resumed); }},
        {u"lock-checking"_s, [](Held &h) { return gate(h, true, Device::holds, AppLifecycleState::resumed); }},
        {u"lock-unavailable"_s, [](Held &h) { return gate(h, true, Device::cannot, AppLifecycleState::resumed); }},
        {u"cover"_s, [](Held &h) { return gate(h, false, Device::refuses, AppLifecycleState::inactive); }},
        {u"home-today"_s, [](Held &h) { return home(h, CycleSection::today); }},
        {u"overview-natural"_s, [](Held &h) { return overview(h, OverviewDay::natural); }},
        {u"overview-period"_s, [](Held &h) { return overview(h, OverviewDay::period); }},
        {u"overview-future"_s, [](Held &h) { return overview(h, OverviewDay::future); }},
        {u"overview-pill"_s, [](Held &h) { return overview(h, OverviewDay::pill); }},
        {u"overview-pregnancy"_s, [](Held &h) { return overview(h, OverviewDay::pregnancy); }},
        {u"quick-log"_s, [](Held &) { return quickLog(false); }},
        {u"quick-log-error"_s, [](Held &) { return quickLog(true); }},
        {u"log-page"_s, [](Held &h) { return logPage(h); }},
        {u"prediction-settings"_s, [](Held &) { return predictionSettings(); }},
        {u"past-period"_s, [](Held &) { return pastPeriod(); }},
        {u"tracking-settings"_s, [](Held &) { return trackingSettings(); }},
        {u"pill-setup-new"_s, [](Held &) { return pillSetup(PillSetupScene::fresh); }},
        {u"pill-setup-pack"_s, [](Held &) { return pillSetup(PillSetupScene::pack); }},
        {u"pill-setup-other"_s, [](Held &) { return pillSetup(PillSetupScene::other); }},
        {u"pill-setup-error"_s, [](Held &) { return pillSetup(PillSetupScene::error); }},
        {u"home-calendar"_s, [](Held &h) { return home(h, CycleSection::calendar); }},
        {u"home-insights"_s, [](Held &h) { return home(h, CycleSection::insights); }},
        {u"home-history"_s, [](Held &h) { return home(h, CycleSection::history); }},
        {u"calendar-month"_s, [](Held &h) { return richHome(h, CycleSection::calendar, false, false); }},
        {u"calendar-gregorian-pill"_s, [](Held &h) { return richHome(h, CycleSection::calendar, true, true); }},
        {u"history-cards"_s, [](Held &h) { return richHome(h, CycleSection::history, false, false); }},
        {u"insights-full"_s, [](Held &h) { return insights(h, false); }},
        {u"insights-life"_s,
         [](Held &) {
             auto *block = new CycleLifeConnections;
             // The block stands alone here, without a machine or a home page, so its figures are
             // passed in directly.
             block->setInputs(lifeSnapshot(), false);
             auto *scroll = new QScrollArea;
             // Lets the block follow the width of the window; otherwise it would keep its own size
             // inside the scroll area.
             scroll->setWidgetResizable(true);
             scroll->setFrameShape(QFrame::NoFrame);
             scroll->setWidget(block);
             return scroll;
         }},
        {u"insights-loading"_s, [](Held &h) { return insights(h, true); }},
        {u"settings"_s,
         [](Held &h) {
             CycleTrackingState state = richState(false, false);
             CycleSettings::Fields fields = state.settings->fields();
             // Both reminders are turned on over the rich state, so the settings page shows them
             // in use.
             fields.periodReminderEnabled = true;
             fields.dailyLogReminderEnabled = true;
             state.settings = CycleSettings(fields);
             h.machine = std::make_shared<StillMachine>(state);
             return new CycleSettingsPage(h.machine, {.advanced = [] {}, .sources = [] {}});
         }},
        {u"advanced-pill"_s,
         [](Held &h) {
             return advanced(h, CycleContraceptionMethod::combinedPill, CycleTrackingMode::tryingToConceive);
         }},
        {u"advanced-other-method"_s,
         [](Held &h) { return advanced(h, CycleContraceptionMethod::copperIud, CycleTrackingMode::perimenopause); }},
        {u"advanced-pregnancy"_s,
         [](Held &h) { return advanced(h, CycleContraceptionMethod::none, CycleTrackingMode::pregnancy); }},
        {u"sources"_s,
         [](Held &) {
             auto *page = new CycleScientificSourcesPage(nullptr);
             // Opens the first section, so the picture has the text of a source group and not just
             // closed headings.
             page->setSectionOpen(0, true);
             return page;
         }},
        {u"history-detail"_s, [](Held &) { return detailSheet(true); }},
        {u"history-detail-open"_s, [](Held &) { return detailSheet(false); }},
        {u"partner-page"_s,
         [](Held &) {
             return new LeastPeriodPartnerPage(PeriodPartnerPageInputs{u"gallery-user"_s, [] {}, {}});
         }},
    };
}

QPixmap render(const Scene &scene, int width)
{
    gallery::PictureWindow window(width);
    QPixmap picture;
    // Declared outside the inner block because it has to outlive the closed window: what it holds
    // is ended below.
    Held held;
    {
        window.show(scene.build(held));
        // Runs the event loop before the picture, which is where the zero timers of the sheets
        // fire and the role read or the lock check gets under way.
        gallery::settle(window.host(), 20);
        picture = window.grab();
        window.close();
    }
    // Whatever still waits ends now, after its page went.
    if (held.roles)
        held.roles->release.complete();
    // A check still waiting in the lock-checking scene ends as refused. In the other lock scenes
    // nothing waits on the answer, and completing it changes nothing in the picture already taken.
    if (held.authenticator)
        held.authenticator->answer.complete(false);
    if (held.machine)
        held.machine->close();
    // Lets work set off by these endings run while `held` still owns the objects it uses.
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(
        argc, argv, u"cycle_gallery"_s,
        [] {
            QList<gallery::Picture> pictures;
            // A copy that can grow, so the partner's scenes from the other header join the local
            // ones in one list.
            QList<Scene> all = scenes();
            // These builders take no Held, so each is wrapped to fit Scene and render finds
            // nothing to end for them. The init-capture copies the builder, as the list it comes
            // from ends with the loop.
            for (const auto &[name, build] : periodPartnerGalleryScenes())
                all.append({name, [build = build](Held &) { return build(); }});
            // Captured by value, since `all` is gone by the time runGallery asks for a picture.
            // Each call of the lambda renders one width from a newly built page.
            for (const Scene &scene : all)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            return pictures;
        },
        {390, 800, 1300});
}
