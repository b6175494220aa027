/*
 * Connects the container's repositories to the home widget snapshot. Each lookup may give null;
 * the pointer is captured in a coroutine that reads the repository for one build frame and hands
 * the values to a section function. The core sections turn a failed read into nullopt and still
 * write their section, while the feature sections throw, which fails that section's task. The
 * sources go into the snapshot builder, and the refresh coordinator is made from that builder, the
 * platform bridge, a timer source, a clock and the live data. The objects come from factories that
 * look up what they need when they run.
 */
#include "features/home_widgets/snapshot/home_widgets_refresh_registration.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/books/domain/book_repository.h"
#include "features/budget/domain/budget_repository.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/education/domain/education_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/home_widgets/data/desktop_home_widget_bridge.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/data/home_widget_gallery_preferences.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/home_widgets/snapshot/home_widget_alarms_section.h"
#include "features/home_widgets/snapshot/home_widget_books_budget_sections.h"
#include "features/home_widgets/snapshot/home_widget_cycle_section.h"
#include "features/home_widgets/snapshot/home_widget_fitness_section.h"
#include "features/home_widgets/snapshot/home_widget_health_sections.h"
#include "features/home_widgets/snapshot/home_widget_live_data.h"
#include "features/home_widgets/snapshot/home_widget_medications_section.h"
#include "features/home_widgets/snapshot/home_widget_refresh_coordinator.h"
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"
#include "features/home_widgets/snapshot/home_widget_travel_section.h"
#include "features/medications/domain/medication_repository.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/travel/domain/travel_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The core sections besides tasks and habits. Each of these reads fails alone: its section is then written not
// ready, with the values an unread list leaves.
QList<HomeWidgetSectionSource> otherCoreSections(ServiceLocator &container)
{
    // Looked up when the sources are built, not per read: a repository registered after that is
    // not picked up, and each captured pointer keeps its repository alive as long as the section
    // source exists.
    const std::shared_ptr<CalendarRepository> calendar = container.tryGet<CalendarRepository>();
    const std::shared_ptr<GoalRepository> goals = container.tryGet<GoalRepository>();
    const std::shared_ptr<NoteRepository> notes = container.tryGet<NoteRepository>();
    const std::shared_ptr<FocusRepository> focusRepository = container.tryGet<FocusRepository>();
    // In each entry the reader is followed by the value the section function gives for nullopt,
    // worked out here once without a read. The readers are coroutines, and a coroutine lambda's
    // captures stay in the lambda and not in the coroutine frame, so an entry must outlive every
    // task its reader has started.
    return {
        {u"calendar"_s,
         {},
         [calendar](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             // nullopt and an empty list mean different things: nullopt is a day that could not be
             // read, an empty list a day that was read and has no events.
             std::optional<QList<CalendarEvent>> events;
             if (calendar) {
                 // The range ends at the day's exclusive end, so today's window meets tomorrow's
                 // without a gap.
                 QCoro::Task<QList<CalendarEvent>> reading =
                     calendar->getEvents(frame.today.start(), frame.today.endExclusive());
                 // The wrapper changes the result from a list to an optional list, which is how a
                 // failed read reaches homeWidgetCalendarSection as nullopt instead of ending this
                 // coroutine.
                 QCoro::Task<std::optional<QList<CalendarEvent>>> attempt =
                     HomeWidgetSnapshotBuilder::_attemptValue(std::move(reading));
                 events = co_await std::move(attempt);
             }
             co_return homeWidgetCalendarSection(frame.today, events);
         },
         homeWidgetCalendarSection(DayBoundary::forDate(DateTime::now()), std::nullopt),
         {}},
        {u"focus"_s,
         {},
         [focusRepository](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             // The day's focus totals arrive with the frame, so just the running session is read
             // here. An empty value stands for no running session as well as for a failed read.
             std::optional<FocusSession> active;
             if (focusRepository) {
                 // getActiveSession returns its value directly and not as a task, so a plain try
                 // block is enough. Whatever it throws is dropped, and the section still shows the
                 // day's totals from the frame.
                 try {
                     active = focusRepository->getActiveSession();
                 } catch (...) {
                 }
             }
             co_return homeWidgetFocusSection(frame.focusToday, active, frame.now);
         },
         homeWidgetFocusSection(std::nullopt, std::nullopt, DateTime::now()),
         {}},
        {u"goals"_s,
         {},
         [goals](HomeWidgetBuildFrame) -> QCoro::Task<ValueMap> {
             // Stays nullopt when the repository is missing or the read throws, so the section
             // function can tell unread goals from an empty list of goals.
             std::optional<QList<Goal>> read;
             if (goals) {
                 try {
                     read = goals->getGoals(false);
                 } catch (...) {
                 }
             }
             co_return homeWidgetGoalsSection(read);
         },
         homeWidgetGoalsSection(std::nullopt),
         {}},
        {u"notes"_s,
         {},
         [notes](HomeWidgetBuildFrame) -> QCoro::Task<ValueMap> {
             // Follows the same rule as the goals: nullopt for unread notes, an empty list for
             // none.
             std::optional<QList<Note>> read;
             if (notes) {
                 try {
                     read = notes->getNotes(false);
                 } catch (...) {
                 }
             }
             co_return homeWidgetNotesSection(read);
         },
         homeWidgetNotesSection(std::nullopt),
         {}},
    };
}

// The health sections of the feature list, in the document's order; a section whose repository is missing is
// written not ready.
QList<HomeWidgetSectionSource> healthSections(ServiceLocator &container)
{
    // The lookups of this function are captured per section, so one missing repository fails the
    // sections that use it and leaves the others alone.
    const std::shared_ptr<WaterRepository> water = container.tryGet<WaterRepository>();
    const std::shared_ptr<WeightRepository> weight = container.tryGet<WeightRepository>();
    const std::shared_ptr<NutritionRepository> nutrition = container.tryGet<NutritionRepository>();
    const std::shared_ptr<MedicationRepository> medications = container.tryGet<MedicationRepository>();
    // Shared by the gates of the medications and cycle sections. Both answer false when there are
    // no device settings, so this data stays hidden by default; the gates ask the settings anew at
    // each call, so a changed switch counts without building the sources again.
    const std::shared_ptr<HomeWidgetDeviceSettings> deviceSettings = container.tryGet<HomeWidgetDeviceSettings>();
    const std::shared_ptr<EnergyRepository> energy = container.tryGet<EnergyRepository>();
    const std::shared_ptr<NightlyReviewRepository> nightly = container.tryGet<NightlyReviewRepository>();
    return {
        {u"water"_s,
         u"water"_s,
         [water](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             // Thrown inside a coroutine, the error does not leave the call itself: it is kept in
             // the returned task and comes out where that task is awaited. The other feature
             // sections report a missing repository in the same way.
             if (!water)
                 throw StateError(u"No water log."_s);
             // A QCoro::Task starts running when it is created, so both reads are under way before
             // the first is awaited. Awaiting each call in turn would make the second read wait
             // for the first.
             QCoro::Task<HydrationSettings> settingsReading = water->getSettings();
             QCoro::Task<QList<WaterIntake>> intakesReading = water->getIntakesForDay(frame.today.start());
             const HydrationSettings settings = co_await std::move(settingsReading);
             const QList<WaterIntake> intakes = co_await std::move(intakesReading);
             co_return homeWidgetWaterSection(settings, intakes, frame.today);
         },
         {},
         {}},
        {u"weight"_s,
         u"weight"_s,
         [weight](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             if (!weight)
                 throw StateError(u"No weight log."_s);
             // A fixed 24 hours, so the range below counts elapsed time and not calendar days.
             const Duration day = std::chrono::hours(24);
             QCoro::Task<WeightSettings> settingsReading = weight->getSettings();
             // The window slides with the present moment instead of starting at a day boundary.
             // With now at 10 June 12:00 it runs from 12 March 12:00 to 11 June 12:00, clock
             // changes aside; the extra day also lets in entries dated a little ahead of now.
             QCoro::Task<QList<WeightEntry>> entriesReading =
                 weight->getEntriesForRange(frame.now - 90 * day, frame.now + day);
             const WeightSettings settings = co_await std::move(settingsReading);
             // Not const, since the list is moved into the section function; a const list would be
             // copied.
             QList<WeightEntry> entries = co_await std::move(entriesReading);
             co_return homeWidgetWeightSection(settings, std::move(entries), frame.now);
         },
         {},
         {}},
        homeWidgetFitnessSectionSource(container.tryGet<FitnessRepository>(),
                                       container.tryGet<StepTrackingCoordinator>()),
        {u"nutrition"_s,
         u"nutrition"_s,
         [nutrition](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             if (!nutrition)
                 throw StateError(u"No food log."_s);
             // The goal and the entries are both required: if either read throws, the exception
             // passes through this coroutine and no partial section is returned.
             QCoro::Task<double> goalReading = nutrition->getDailyCalorieGoal();
             QCoro::Task<QList<FoodEntry>> entriesReading = nutrition->getEntriesForDay(frame.today.start());
             const double goal = co_await std::move(goalReading);
             const QList<FoodEntry> entries = co_await std::move(entriesReading);
             co_return homeWidgetNutritionSection(goal, entries, frame.today);
         },
         {},
         {}},
        {u"medications"_s,
         u"medications"_s,
         [medications](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             if (!medications)
                 throw StateError(u"No medications."_s);
             // The plans are kept in a non-const list because the archived ones are taken out of
             // it below.
             QCoro::Task<QList<MedicationPlan>> plansReading = medications->getPlans(false);
             QCoro::Task<QList<MedicationDoseLog>> logsReading =
                 medications->getDoseLogs(frame.today.start(), frame.today.endExclusive());
             QList<MedicationPlan> plans = co_await std::move(plansReading);
             const QList<MedicationDoseLog> logs = co_await std::move(logsReading);
             // Must come before the doses are worked out, or an archived medication would still
             // put its doses into the day. The logs are not filtered, so they may include doses of
             // plans dropped here.
             plans.removeIf([](const MedicationPlan &plan) { return plan.medication.archived; });
             // The plans give the doses due on this day and the logs what was recorded for it.
             // Both go to the section function together with the current time.
             const QList<MedicationDoseOccurrence> doses =
                 MedicationScheduleResolver::occurrencesForDay(frame.today.start(), plans);
             co_return homeWidgetMedicationsSection(doses, logs, frame.now);
         },
         {},
         // Health data reaches the file only when the user shows it on the widgets page.
         [deviceSettings] { return deviceSettings && deviceSettings->showMedications(); }},
        homeWidgetCycleSectionSource(container.tryGet<CycleRepository>(),
                                     [deviceSettings] { return deviceSettings && deviceSettings->showCycle(); }),
        {u"wellbeing"_s,
         u"sleep_mood"_s,
         [energy, nightly](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             // Needs both repositories: the section joins the morning check-in with the nightly
             // review, and with one of the two missing it fails as a whole.
             if (!energy || !nightly)
                 throw StateError(u"No check-ins."_s);
             // This read returns directly, so if it throws, the review is not asked for. Mind the
             // argument order: the user comes first here and the date first in getForDate. An
             // empty result is a valid answer, a day without a check-in, and is passed on as it
             // is.
             const std::optional<MorningCheckIn> checkIn = energy->getCheckInForDate(frame.userId, frame.today.start());
             QCoro::Task<std::optional<NightlyReview>> reviewReading =
                 nightly->getForDate(frame.today.start(), frame.userId);
             const std::optional<NightlyReview> review = co_await std::move(reviewReading);
             co_return homeWidgetWellbeingSection(checkIn, review);
         },
         {},
         {}},
    };
}

// The rest of the feature list, after the health sections, in the document's order.
QList<HomeWidgetSectionSource> daySections(ServiceLocator &container)
{
    // Looked up under the same rule as the health sections: a null pointer is accepted here and
    // turns into an error when the section is read.
    const std::shared_ptr<EducationRepository> education = container.tryGet<EducationRepository>();
    const std::shared_ptr<BookRepository> books = container.tryGet<BookRepository>();
    const std::shared_ptr<TravelRepository> travel = container.tryGet<TravelRepository>();
    const std::shared_ptr<BudgetRepository> budget = container.tryGet<BudgetRepository>();
    const std::shared_ptr<AlarmPlatformBridge> alarms = container.tryGet<AlarmPlatformBridge>();
    return {
        {u"education"_s,
         u"education"_s,
         [education](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             if (!education)
                 throw StateError(u"No study setup."_s);
             // One read serves the whole section; the current time and the day come from the
             // frame, so they agree with the other sections of the same build.
             QCoro::Task<EducationSetup> reading = education->getSetup();
             const EducationSetup setup = co_await std::move(reading);
             co_return homeWidgetEducationSection(setup, frame.now, frame.today);
         },
         {},
         {}},
        {u"books"_s,
         u"books"_s,
         [books](HomeWidgetBuildFrame) -> QCoro::Task<ValueMap> {
             if (!books)
                 throw StateError(u"No library."_s);
             QCoro::Task<QList<Book>> reading = books->getBooks();
             const QList<Book> all = co_await std::move(reading);
             co_return homeWidgetBooksSection(all);
         },
         {},
         {}},
        {u"travel"_s,
         u"travel"_s,
         [travel](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             if (!travel)
                 throw StateError(u"No trips."_s);
             // The trips have to be awaited first, because the three reads below need the id of
             // the trip chosen from them.
             QCoro::Task<QList<Trip>> tripsReading = travel->getTrips();
             const QList<Trip> trips = co_await std::move(tripsReading);
             const std::optional<Trip> trip = homeWidgetTravelTrip(trips, frame.now);
             // Having no trip is a normal result and not an error: the section is written with a
             // null trip, and the three reads by trip id are skipped.
             if (!trip)
                 co_return homeWidgetTravelSection(std::nullopt, {}, {}, {}, frame.now);
             // All three reads are started before the first is awaited, so they can overlap. Each
             // is limited to the chosen trip.
             QCoro::Task<QList<TravelChecklistItem>> packingReading = travel->getChecklistItems(trip->id);
             QCoro::Task<QList<TravelReservation>> reservationsReading = travel->getReservations(trip->id);
             QCoro::Task<QList<TravelItineraryItem>> itineraryReading = travel->getItineraryItems(trip->id);
             // The three lists are not const because homeWidgetTravelSection takes them by value,
             // and they are moved into it.
             QList<TravelChecklistItem> packing = co_await std::move(packingReading);
             QList<TravelReservation> reservations = co_await std::move(reservationsReading);
             QList<TravelItineraryItem> itinerary = co_await std::move(itineraryReading);
             co_return homeWidgetTravelSection(trip, std::move(packing), std::move(reservations), std::move(itinerary),
                                               frame.now);
         },
         {},
         {}},
        {u"budget"_s,
         u"budget"_s,
         [budget](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             if (!budget)
                 throw StateError(u"No budget."_s);
             // One month value is used for the budget, the transactions and the limits, so the
             // three belong to the same month even if the clock passes into the next while they
             // are read.
             const DateTime monthStart = MonthlyBudget::normalizeMonth(frame.now);
             QCoro::Task<std::optional<MonthlyBudget>> budgetReading = budget->getMonthlyBudget(monthStart);
             QCoro::Task<QList<BudgetTransaction>> transactionsReading = budget->getTransactionsForMonth(monthStart);
             QCoro::Task<QList<BudgetCategory>> categoriesReading = budget->getCategories(false);
             QCoro::Task<QList<CategoryBudgetLimit>> limitsReading =
                 budget->getCategoryBudgetLimitsForMonth(monthStart);
             // The fields are filled one after another as the reads finish. The budget itself may
             // stay empty, for a month without one, and this does not fail the section.
             HomeWidgetBudgetMonth month;
             month.budget = co_await std::move(budgetReading);
             month.transactions = co_await std::move(transactionsReading);
             month.categories = co_await std::move(categoriesReading);
             month.limits = co_await std::move(limitsReading);
             co_return homeWidgetBudgetSection(month, frame.today);
         },
         {},
         {}},
        {u"alarms"_s,
         u"alarms"_s,
         [alarms](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             if (!alarms)
                 throw StateError(u"No alarm list."_s);
             QCoro::Task<QList<AlarmEntry>> reading = alarms->loadAlarms();
             const QList<AlarmEntry> all = co_await std::move(reading);
             // loadAlarms takes no user, so the whole list goes on together with the frame's user
             // id. A UTC time is converted first, so that the section gets local time; a time that
             // is already local passes unchanged.
             co_return homeWidgetAlarmsSection(all, frame.userId, frame.now.isUtc() ? frame.now.toLocal() : frame.now);
         },
         {},
         {}},
    };
}

// Gathers every source of the builder. The clock and the enabled features are set in any case;
// tasks, habits, completions and the focus totals are set when their repository exists and
// otherwise keep their default, so whoever uses them must check first.
HomeWidgetSnapshotSources snapshotSources(ServiceLocator &container)
{
    HomeWidgetSnapshotSources sources;
    const std::shared_ptr<ClockService> clock = container.tryGet<ClockService>();
    // Asks the clock service at each call and falls back on the system time without one. The value
    // is passed on as it comes, with no conversion to local time.
    sources.now = [clock] { return clock ? clock->now() : DateTime::now(); };
    const std::shared_ptr<FeatureRepository> features = container.tryGet<FeatureRepository>();
    // A missing registry throws instead of returning an empty list, because an empty list would
    // mean that every feature is switched off.
    sources.enabledFeatures = [features]() -> QCoro::Task<QStringList> {
        if (!features)
            throw StateError(u"No feature registry."_s);
        QStringList enabled;
        const QList<AppFeature> all = co_await features->getFeatures();
        for (const AppFeature &feature : all) {
            if (feature.enabled)
                enabled << feature.id;
        }
        co_return enabled;
    };
    // The lookup is the condition itself, so the lambda is assigned just when there is a
    // repository, and it needs no null check of its own.
    if (const std::shared_ptr<TaskRepository> tasks = container.tryGet<TaskRepository>())
        sources.tasks = [tasks]() -> QCoro::Task<QList<Task>> {
            QCoro::Task<QList<Task>> reading = tasks->getTasks(TaskFilter{});
            co_return co_await std::move(reading);
        };
    if (const std::shared_ptr<HabitRepository> habits = container.tryGet<HabitRepository>()) {
        sources.habits = [habits]() -> QCoro::Task<QList<Habit>> { co_return co_await habits->getHabits(false); };
        // The id and the day are taken by value, so they are copied into the coroutine frame and
        // stay valid while the read is suspended.
        sources.completions = [habits](QString habitId, DayBoundary day) -> QCoro::Task<QList<HabitCompletion>> {
            const DateTime from = day.start();
            // Turns the exclusive end into the last microsecond of the day. For a day ending on 11
            // June at 00:00 the range ends on 10 June at 23:59:59.999999, so a completion stamped
            // exactly at midnight counts for the 11th alone.
            const DateTime to = day.endExclusive() - std::chrono::microseconds(1);
            QCoro::Task<QList<HabitCompletion>> reading = habits->getCompletions(habitId, from, to);
            co_return co_await std::move(reading);
        };
    }
    if (const std::shared_ptr<FocusRepository> focus = container.tryGet<FocusRepository>()) {
        sources.focusToday = [focus](DayBoundary day) -> QCoro::Task<HomeWidgetFocusToday> {
            const FocusStatistics statistics = focus->getStatistics(day.start(), day.endExclusive());
            // The cast drops the part of a minute that is left over: 25 minutes 59 seconds of
            // focus gives 25.
            co_return HomeWidgetFocusToday{
                int(std::chrono::duration_cast<std::chrono::minutes>(statistics.totalFocusTime).count()),
                statistics.completedSessions};
        };
    }
    // The core sections and the feature sections are kept in separate lists. The day sections are
    // appended after the health sections, and this order is the one the document follows.
    sources.otherCoreSections = otherCoreSections(container);
    sources.featureSections = healthSections(container);
    sources.featureSections += daySections(container);
    return sources;
}

// Passes on whatever the container has, null pointers included. The fields are named initializers,
// which C++ requires in the order of their declaration, so a new one has to be put in its proper
// place.
HomeWidgetLiveDataSubscriber liveData(ServiceLocator &container)
{
    return homeWidgetLiveData({
        .tasks = container.tryGet<TaskRepository>(),
        .habits = container.tryGet<HabitRepository>(),
        .calendar = container.tryGet<CalendarRepository>(),
        .focus = container.tryGet<FocusRepository>(),
        .goals = container.tryGet<GoalRepository>(),
        .notes = container.tryGet<NoteRepository>(),
        .books = container.tryGet<BookRepository>(),
        .travel = container.tryGet<TravelRepository>(),
        .budget = container.tryGet<BudgetRepository>(),
        .reviews = container.tryGet<NightlyReviewRepository>(),
        .bus = container.tryGet<EventBus>(),
    });
}

} // namespace

// Each type is checked first, so a caller that wants its own bridge, builder or coordinator
// registers it before calling this. The order of the blocks does not matter to the factories,
// which find one another through the container when they run.
void registerHomeWidgetsWithSnapshot(ServiceLocator &container)
{
    // The factories are stored in the container and keep this pointer to it, so they must not be
    // run after it is gone. Since they look things up when run, the database and the repositories
    // may be registered after this call, provided it is before the first use.
    ServiceLocator *c = &container;
    if (!container.isRegistered<HomeWidgetDeviceSettings>()) {
        container.registerLazySingleton<HomeWidgetDeviceSettings>(
            [c] { return std::make_shared<HomeWidgetDeviceSettings>(c->tryGet<AppDatabase>()); });
    }
    if (!container.isRegistered<HomeWidgetGalleryPreferences>()) {
        container.registerLazySingleton<HomeWidgetGalleryPreferences>(
            [c] { return std::make_shared<HomeWidgetGalleryPreferences>(c->tryGet<AppDatabase>()); });
    }
    // Registered under the interface type, which is also the type the coordinator asks for, so
    // another bridge can take its place without a change there.
    if (!container.isRegistered<HomeWidgetPlatformBridge>()) {
        container.registerLazySingleton<HomeWidgetPlatformBridge>([c] {
            // Uses get and not tryGet: the settings are registered above or were there before, so
            // the lookup is expected to succeed.
            const std::shared_ptr<HomeWidgetDeviceSettings> settings = c->get<HomeWidgetDeviceSettings>();
            // The provider and the folder are passed as functions, so the bridge can ask for them
            // at each use, and a provider path saved later counts without making a new bridge.
            return std::make_shared<DesktopHomeWidgetBridge>(
                [settings] { return settings->installedProvider(); },
                [] { return DesktopHomeWidgetBridge::systemDataFolder(); });
        });
    }
    // The set of repositories is fixed when this factory runs, since snapshotSources looks them up
    // at that point.
    if (!container.isRegistered<HomeWidgetSnapshotBuilder>()) {
        container.registerLazySingleton<HomeWidgetSnapshotBuilder>(
            [c] { return std::make_shared<HomeWidgetSnapshotBuilder>(snapshotSources(*c)); });
    }
    if (!container.isRegistered<HomeWidgetCoordinator>()) {
        container.registerLazySingleton<HomeWidgetCoordinator>(
            [c]() -> std::shared_ptr<HomeWidgetCoordinator> {
                // Without a registered timer source the real Qt timers are used; registering one
                // beforehand replaces them, for instance with a source driven by hand.
                std::shared_ptr<TimerSource> timers = c->tryGet<TimerSource>();
                if (!timers)
                    timers = std::make_shared<QtTimerSource>();
                const std::shared_ptr<ClockService> clock = c->tryGet<ClockService>();
                // The coordinator's clock is converted to local time, while the builder's clock
                // hands over the service's value as it is.
                return std::make_shared<HomeWidgetRefreshCoordinator>(
                    c->get<HomeWidgetSnapshotBuilder>(), c->get<HomeWidgetPlatformBridge>(), std::move(timers),
                    [clock] { return (clock ? clock->now() : DateTime::now()).toLocal(); }, liveData(*c));
            },
            [](HomeWidgetCoordinator &coordinator) {
                // The singleton is held as the interface, and dispose is called on the concrete
                // type, so the cast is needed; for another implementation it gives null and
                // nothing is called.
                if (auto *refreshing = dynamic_cast<HomeWidgetRefreshCoordinator *>(&coordinator))
                    refreshing->dispose();
            });
    }
    // Comes last, so the feature's own registration runs with the settings, the bridge, the
    // builder and the coordinator already in the container.
    registerHomeWidgetsFeature(container);
}

} // namespace vevuvi
