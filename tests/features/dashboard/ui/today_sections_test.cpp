// The today summary cards on screen: they follow their machines, the water card's one-tap add
// and its undo, and the cycle, activity and shared-life cards over scripted and least services.
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/shared_future.h"
#include "core/shared/uuid_service.h"
#include "features/books/ui/today_books_section.h"
#include "features/budget/ui/today_budget_section.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/ui/today_cycle_section.h"
#include "features/dashboard/ui/today_summaries.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/ui/today_fitness_section.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/ui/today_shared_life_section.h"
#include "features/travel/ui/today_travel_section.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/weight/presentation/weight_bloc_port.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/fitness_repository_stub.h"
#include "support/no_cycles_repository.h"
#include "support/nutrition_repository_stub.h"
#include "support/persian_text.h"
#include "support/travel_repository_stub.h"
#include "support/wait_for.h"

#include <QMap>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Stands in for a machine behind its port: events are only recorded and states come only from
// set(). The test therefore plays the machine's part and decides whether and when an event has an
// effect.
template <typename Port>
class TestMachine final : public Port {
public:
    void add(typename Port::Event event) override { events.push_back(std::move(event)); }
    // The base class depends on the template parameter, so the inherited emitState is found only
    // through this.
    void set(typename Port::State state) { this->emitState(std::move(state)); }

    std::vector<typename Port::Event> events;
};

QStringList textsOf(const QWidget *widget)
{
    QStringList texts;
    // The search covers the whole tree and does not ask whether a text is visible, so a hidden
    // text counts as well. Empty texts are left out.
    for (const AppText *text : widget->findChildren<AppText *>()) {
        if (!text->text().isEmpty())
            texts.append(text->text());
    }
    return texts;
}

bool shows(const QWidget *widget, const QString &text)
{
    for (const QString &shown : textsOf(widget)) {
        // The whole text has to match; a text that merely contains the wanted words does not
        // count.
        if (samePersianText(shown, text))
            return true;
    }
    return false;
}

// Taps the section's card.
void tap(QWidget *section)
{
    for (AppCard *card : section->findChildren<AppCard *>()) {
        // Takes the first tappable card in the tree and stops, so a section with several gets one
        // tap. Without any, the test is marked as failed but goes on.
        if (card->isTappable()) {
            card->tactileSurface()->activate();
            return;
        }
    }
    ADD_FAILURE() << "no card to tap";
}

class TodaySectionsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the feedback controller already exists when
    // it is installed.
    TodaySectionsTest()
    {
        AppMotionPolicy::setPlatformReduceMotion(true);
        AppFeedback::setController(feedback);
        window.setLayoutDirection(Qt::RightToLeft);
    }
    // The order matters: queued work of the closed window runs first, then thirty seconds pass on
    // the fake timers so that a message still up can expire, and only then is the shared
    // controller taken away.
    ~TodaySectionsTest() override
    {
        window.close();
        testing::pumpTurns(5);
        timers->advance(std::chrono::seconds(30));
        AppFeedback::setController(nullptr);
    }

    template <typename W>
    W *place(W *widget)
    {
        // The window becomes the owner and deletes the card at the end. A test may still delete it
        // earlier, as Qt then takes it off the window's list of children.
        widget->setParent(&window);
        widget->resize(360, 200);
        window.show();
        return widget;
    }

    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2026, 12, 14, 10, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback = std::make_shared<AppFeedbackController>(clock, timers);
    // Declared last and so destroyed first: the cards inside it go while the clock, the timers and
    // the feedback controller still exist.
    QWidget window;
};

// ---- Water, weight, nutrition ----

TEST_F(TodaySectionsTest, Water_FollowsItsMachine_AQuickAddShowsItsAmountAndCanBeUndone)
{
    auto water = std::make_shared<TestMachine<WaterBlocPort>>();
    WaterMachineState state;
    state.status = WaterStatus::ready;
    // An entry from before could already be undone. The card has to notice a change from this id,
    // as the mere presence of one says nothing about its own add.
    state.undoableWaterEntryId = u"old"_s;
    // No quick amounts are configured, so the add below shows the amount used without any: 250 ml.
    state.hydrationSettings = HydrationSettings{.dailyGoalMl = 2000, .quickAddAmountsMl = {}};
    // 750 ml of a 2000 ml goal reads as 0.75 of 2 litres.
    state.waterEntries = {WaterEntry{.id = u"a"_s, .amountMl = 750}};
    water->set(state);
    int opened = 0;
    auto *card = place(new DashboardWaterSummary(water, [&] { ++opened; }));
    EXPECT_TRUE(shows(card, u"۰٫۷۵ / ۲ لیتر"_s));

    card->quickAdd();
    ASSERT_EQ(water->events.size(), 1u);
    const auto *added = std::get_if<WaterIntakeAdded>(&water->events[0]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->amountMl, 250);
    // The card leaves the time empty and does not fill in its own.
    EXPECT_FALSE(added->consumedAt);
    EXPECT_EQ(added->source, HealthRecordSource::manual);

    // Saving, then a refused amount that keeps the old entry: still waiting, nothing shown.
    state.status = WaterStatus::saving;
    water->set(state);
    state.status = WaterStatus::ready;
    state.message = u"مقدار آب باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s;
    water->set(state);
    EXPECT_FALSE(feedback->currentItem());

    // The id goes from old to new, which is the sign that this add was saved. The pill then gives
    // the amount added in its own words and not the machine's message.
    state.undoableWaterEntryId = u"new"_s;
    state.message = u"آب ثبت شد."_s;
    // 750 + 250 = 1000 ml, shown as 1 litre without trailing zeros.
    state.waterEntries.append(WaterEntry{.id = u"new"_s, .amountMl = 250});
    water->set(state);
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, u"۲۵۰ میلی‌لیتر اضافه شد."_s);
    EXPECT_EQ(feedback->currentItem()->actionLabel, std::optional<QString>(u"بازگردانی"_s));
    EXPECT_TRUE(shows(card, u"۱ / ۲ لیتر"_s));
    // The pill's action sends a second event to the machine; the card does not change the entries
    // itself.
    feedback->currentItem()->onAction();
    ASSERT_EQ(water->events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<WaterIntakeUndoRequested>(water->events[1]));

    // The whole card opens the water page.
    tap(card);
    EXPECT_EQ(opened, 1);
}

TEST_F(TodaySectionsTest, Water_AFailedAddShowsNothing_ACardGoneStopsWaiting)
{
    auto water = std::make_shared<TestMachine<WaterBlocPort>>();
    water->set(WaterMachineState{.status = WaterStatus::ready,
                                 .featureEnabled = true,
                                 .undoableWaterEntryId = u"old"_s,
                                 .message = std::nullopt});
    auto *card = place(new DashboardWaterSummary(water, {}));
    // No callback is given for opening the page, which the quick add does not need.
    card->quickAdd();
    water->set(WaterMachineState{.status = WaterStatus::failure,
                                 .featureEnabled = true,
                                 .undoableWaterEntryId = u"old"_s,
                                 .message = u"ثبت آب انجام نشد."_s});
    // The machine's failure message is not repeated by the card.
    EXPECT_FALSE(feedback->currentItem());

    // Puts the machine back to ready with the old id, so the second add starts waiting from the
    // same point as the first.
    water->set(WaterMachineState{.status = WaterStatus::ready,
                                 .featureEnabled = true,
                                 .undoableWaterEntryId = u"old"_s,
                                 .message = std::nullopt});
    card->quickAdd();
    // The card goes while its add is still waiting. The state below would have brought up the
    // pill, so the silence shows that the wait ended with the card.
    delete card;
    water->set(WaterMachineState{.status = WaterStatus::ready,
                                 .featureEnabled = true,
                                 .undoableWaterEntryId = u"new"_s,
                                 .message = u"آب ثبت شد."_s});
    EXPECT_FALSE(feedback->currentItem());
}

TEST_F(TodaySectionsTest, Weight_AndNutrition_FollowTheirMachines)
{
    auto weight = std::make_shared<TestMachine<WeightBlocPort>>();
    auto *weightCard = place(new DashboardWeightSummary(weight, {}));
    // The card is built on a default state, before any weight has arrived.
    EXPECT_TRUE(shows(weightCard, u"هنوز ثبت نشده"_s));
    WeightMachineState state;
    state.status = WeightStatus::ready;
    // The last entry is the current weight and the first the start: 80.0 - 82.4 = -2.4.
    state.weightEntries = {WeightEntry{.id = u"1"_s, .weightKg = 82.4}, WeightEntry{.id = u"2"_s, .weightKg = 80.0}};
    weight->set(state);
    EXPECT_TRUE(shows(weightCard, u"⁦۸۰٫۰ kg⁩"_s));
    EXPECT_TRUE(shows(weightCard, u"از شروع ⁦-۲٫۴ kg⁩"_s));
    // Only the unit changes; the entries stay in kilograms and are converted for display: 80.0 kg
    // times 2.20462 is 176.37, shown as 176.4 lb.
    state.weightSettings.unit = WeightUnit::pound;
    weight->set(state);
    EXPECT_TRUE(shows(weightCard, u"⁦۱۷۶٫۴ lb⁩"_s));

    // A day that goes over its goal, 750 kcal against 600, whichever day is asked for.
    class DayOf750 final : public testing::NutritionRepositoryStub {
    public:
        QCoro::Task<QList<FoodEntry>> getEntriesForDay(DateTime) override
        {
            co_return QList<FoodEntry>{FoodEntry{.id = u"f"_s, .calories = 750}};
        }
        QCoro::Task<double> getDailyCalorieGoal() override { co_return 600.0; }
    };
    const auto food = std::make_shared<DayOf750>();
    auto nutrition = std::make_shared<NutritionBloc>(NutritionBloc::Dependencies{
        .repository = food,
        .coordinator = std::make_shared<HealthNutritionCoordinator>(food, nullptr, nullptr),
        .clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10)),
        .uuids = DefaultUuidService::shared(),
    });
    auto *nutritionCard = place(new DashboardNutritionSummary(nutrition, {}));
    // The bloc has not been started, so the card shows nothing eaten and a goal of 2000, not the
    // repository's 600.
    EXPECT_TRUE(shows(nutritionCard, u"\u2066۰ / ۲۰۰۰ kcal\u2069"_s));
    EXPECT_TRUE(shows(nutritionCard, u"هنوز غذایی ثبت نشده"_s));
    const AppColorScheme &colors = AppTheme::of(nutritionCard).colorScheme;
    EXPECT_EQ(nutritionCard->findChild<AppIconView *>()->effectiveColor(), colors.primary);
    nutrition->add(NutritionStarted{});
    // The repository answers through coroutines, so the event loop has to turn until the bloc
    // reports ready.
    ASSERT_TRUE(testing::pumpUntil([&] { return nutrition->state().status == NutritionStatus::ready; }));
    EXPECT_TRUE(shows(nutritionCard, u"\u2066۷۵۰ / ۶۰۰ kcal\u2069"_s));
    // 750 is more than the goal of 600, so the icon turns from the primary to the error colour. It
    // is looked up again instead of being kept from before the update.
    EXPECT_EQ(nutritionCard->findChild<AppIconView *>()->effectiveColor(), colors.error);
}

// ---- Cycle ----

class CountingCycles final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;

    QCoro::Task<CycleSettings> getSettings(QString userId) override
    {
        // Of the four reads only this one is counted, so the number stands for whole loads as long
        // as a load asks for the settings once.
        ++reads;
        co_return CycleSettings(userId);
    }
    // The place where a test can break or hold a load: failing makes the read throw, and an open
    // gate keeps it waiting, which leaves the card in its loading state.
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override
    {
        if (failing)
            throw StateError(u"read failed"_s);
        if (gate)
            co_await *gate;
        co_return std::nullopt;
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override
    {
        // The cycle has a start and no end date, so it counts as still open.
        const DateTime start = DateTime::local(2026, 12, 10);
        co_return QList<MenstrualCycle>{MenstrualCycle(
            {.id = u"c"_s, .userId = u"u1"_s, .startDate = start, .createdAt = start, .updatedAt = start})};
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>{}; }

    int reads = 0;
    bool failing = false;
    // Empty lets reads pass straight through. When set, it shares its state with the test's own
    // future, so completing that one releases the read.
    std::optional<SharedFuture<void>> gate;
};

// Gives a fixed day, which agrees with the data: from 10 to 14 December, counting both, is day 5.
class DayFive final : public CycleObservedStatusResolver {
public:
    ObservedCycleStatus resolve(const QList<MenstrualCycle> &, const DateTime &,
                                const QList<CycleDayLog> &) const override
    {
        return {.cycleDay = 5};
    }
};

TEST_F(TodaySectionsTest, Cycle_TheOwnerSeesLoadingThenHerDay_AndItReloadsAfterTheCycleArea)
{
    auto repository = std::make_shared<CountingCycles>();
    SharedFuture<void> release;
    repository->gate = release;
    std::optional<SharedFuture<void>> closing;
    // The gender comes with spaces and a capital letter and must still be taken as female. The
    // open callback suspends until the test completes closing, which stands for the time spent in
    // the cycle area.
    auto *section = place(new TodayCycleSection(TodayCycleSectionInputs{
        .cycleRepository = repository,
        .statusResolver = std::make_shared<DayFive>(),
        .userId = u"u1"_s,
        .userGender = u" Female "_s,
        .onOpenCycle = [&]() -> QCoro::Task<void> {
            // Created only when the callback runs, so closing having a value tells the test that
            // the tap arrived.
            closing.emplace();
            co_await *closing;
        },
        .clock = clock,
    }));
    // The gate still holds the profile read, so this is the state the owner sees while waiting.
    EXPECT_TRUE(shows(section, u"در حال خواندن وضعیت پریود…"_s));
    release.complete();
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(section, u"روز ۵ چرخه"_s); }));
    // One open cycle from 10 December: the population prior expects the next on day 30.
    EXPECT_TRUE(shows(section, u"پریود بعدی احتمالاً حدود ۲۵ روز دیگر"_s));
    EXPECT_EQ(repository->reads, 1);

    repository->gate.reset();
    tap(section);
    ASSERT_TRUE(testing::pumpUntil([&] { return closing.has_value(); }));
    // Opening the area reads nothing yet; the reload waits until the user comes back, when there
    // may be something new to show.
    EXPECT_EQ(repository->reads, 1);
    closing->complete();
    ASSERT_TRUE(testing::pumpUntil([&] { return repository->reads == 2; }));
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(section, u"روز ۵ چرخه"_s); }));

    // The same inputs read nothing again; another gender shows the fixed card and reads nothing.
    TodayCycleSectionInputs same{.cycleRepository = repository, .userId = u"u1"_s, .userGender = u" Female "_s};
    // These inputs leave out the resolver, the callback and the clock, yet nothing is read again:
    // the repository, user and gender are enough to count as the same.
    section->setInputs(same);
    testing::pumpTurns();
    EXPECT_EQ(repository->reads, 2);
    // Upper case is accepted here too. The partner's card needs nothing from the repository, so
    // the count stays at 2.
    same.userGender = u"MALE"_s;
    section->setInputs(same);
    testing::pumpTurns();
    EXPECT_TRUE(shows(section, u"اطلاعات پارتنر"_s));
    EXPECT_EQ(repository->reads, 2);
}

class PeriodDay final : public CycleObservedStatusResolver {
public:
    ObservedCycleStatus resolve(const QList<MenstrualCycle> &, const DateTime &,
                                const QList<CycleDayLog> &) const override
    {
        // Marks the day as one the user logged herself; this flag and not a forecast is what the
        // card's text and icon are checked against.
        return {.cycleDay = 1, .periodDay = 1, .isObservedPeriodDay = true};
    }
};

TEST_F(TodaySectionsTest, Cycle_ALoggedPeriodDayTakesTheDropIcon)
{
    auto *section = place(new TodayCycleSection(TodayCycleSectionInputs{
        .cycleRepository = std::make_shared<testing::NoCyclesRepository>(),
        .statusResolver = std::make_shared<PeriodDay>(),
        .userId = u"u1"_s,
        .userGender = u"female"_s,
    }));
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(section, u"قاعدگی ثبت\u200cشده • برای ثبت امروز لمس کنید"_s); }));
    QStringList icons;
    // Collects all icon names, so that a failure can print what was there in place of the drop.
    for (const AppIconView *icon : section->findChildren<AppIconView *>())
        icons.append(icon->iconName());
    EXPECT_TRUE(icons.contains(u"water_drop_outlined"_s)) << icons.join(u',').toStdString();
}

TEST_F(TodaySectionsTest, Cycle_AFailedReadOffersTheCycleArea_TheLeastFormsShowTheEmptyCard)
{
    auto failing = std::make_shared<CountingCycles>();
    failing->failing = true;
    auto *section = place(new TodayCycleSection(
        TodayCycleSectionInputs{.cycleRepository = failing, .userId = u"u1"_s, .userGender = u"female"_s}));
    // A failed read still leaves a usable card that points to the cycle area, not an error or an
    // endless loading text.
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(section, u"پریود • برای مشاهده وارد بخش پریود شوید"_s); }));

    // No resolver is passed, so the section has to manage with its own when there are no cycles at
    // all.
    auto *least = place(new TodayCycleSection(
        TodayCycleSectionInputs{.cycleRepository = std::make_shared<testing::NoCyclesRepository>(),
                                .userId = u"local-user"_s,
                                .userGender = u"female"_s}));
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(least, u"هنوز شروع پریود ثبت نشده"_s); }));
    EXPECT_TRUE(shows(least, u"ثبت امروز و مشاهده جزئیات پریود"_s));

    // The repository is the failing one, yet its failure text is not what appears. Without a
    // gender the card is fixed and is there at once, with no turn of the event loop.
    auto *other = place(new TodayCycleSection(
        TodayCycleSectionInputs{.cycleRepository = failing, .userId = u"u1"_s, .userGender = std::nullopt}));
    EXPECT_TRUE(shows(other, u"برای مشاهده یا ثبت اطلاعات وارد بخش پریود شو."_s));
}

// ---- Fitness ----

TEST_F(TodaySectionsTest, Fitness_OnTheLeastFormsShowsItsEmptyState_ABlankUserItsFailure)
{
    TodayFitnessSectionInputs inputs{.fitnessRepository = std::make_shared<testing::FitnessRepositoryStub>(),
                                     .stepCounter = std::make_shared<UnsupportedStepCounter>(),
                                     .userId = u"local-user"_s,
                                     .clock = clock};
    auto *section = place(new TodayFitnessSection(inputs));
    // An unsupported step counter and an empty repository are not errors: the card invites a first
    // entry.
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(section, u"هنوز فعالیتی ثبت نشده"_s); }));
    EXPECT_TRUE(shows(section, u"برای ثبت فعالیت لمس کن"_s));
    EXPECT_TRUE(shows(section, u"فعالیت بدنی"_s));

    // Nothing but the user changes. A blank id must give the unavailable text and must not pass
    // for a user without activities.
    inputs.userId = u""_s;
    section->setInputs(inputs);
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(section, u"اطلاعات امروز در دسترس نیست"_s); }));
}

// Holds what was saved and tells its watchers after each save, as the store does.
class LoggingFitnessRepository final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        // Only the activity reads are counted; a load that also reads the workouts still adds one.
        ++reads;
        co_return QList<FitnessActivity>(activities);
    }
    QCoro::Task<void> saveActivity(FitnessActivity activity) override
    {
        // The list is changed before the watchers are told, so one that reads again at once
        // already finds the new activity.
        activities.append(activity);
        tell();
        co_return;
    }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return QList<WorkoutSession>(workouts);
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession session) override
    {
        workouts.append(session);
        tell();
        co_return;
    }
    WatchHandle watchCalendarChanges(std::function<void()> onChange) override
    {
        // Each watcher gets a fresh number, so its handle removes that entry and no other. The
        // handle points back to this repository and must not outlive it.
        const int id = ++_lastId;
        _watchers.insert(id, std::move(onChange));
        return WatchHandle([this, id] { _watchers.remove(id); });
    }
    // Lets the test see whether a deleted section ended its watch.
    int watchers() const { return int(_watchers.size()); }

    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    int reads = 0;

private:
    void tell()
    {
        // std::as_const keeps the loop from detaching the map. It walks the live entries, so a
        // callback must not end its own watch while it is being told.
        for (const auto &told : std::as_const(_watchers))
            told();
    }
    QMap<int, std::function<void()>> _watchers;
    int _lastId = 0;
};

TEST_F(TodaySectionsTest, Fitness_FollowsWhatIsLoggedAfterItShows_ABurstIsReadOnce)
{
    auto repository = std::make_shared<LoggingFitnessRepository>();
    auto *section = place(new TodayFitnessSection({.fitnessRepository = repository,
                                                   .stepCounter = std::make_shared<UnsupportedStepCounter>(),
                                                   .userId = u"u1"_s,
                                                   .clock = clock}));
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(section, u"هنوز فعالیتی ثبت نشده"_s); }));

    // The run lasts 20 minutes and the workout, from 9:00 to 9:25, another 25. The expected 45
    // appears only if both kinds are added up. Both fall on the fixture's day, 14 December.
    FitnessActivity run;
    run.id = u"run"_s;
    run.userId = u"u1"_s;
    run.type = FitnessActivityType::running;
    run.startedAt = DateTime::local(2026, 12, 14, 8, 0);
    run.duration = std::chrono::minutes(20);
    WorkoutSession workout;
    workout.id = u"w"_s;
    workout.userId = u"u1"_s;
    workout.status = WorkoutSessionStatus::completed;
    workout.startedAt = DateTime::local(2026, 12, 14, 9, 0);
    workout.endedAt = DateTime::local(2026, 12, 14, 9, 25);
    // Taken after the first load has settled, so only the reads caused by the saves are compared.
    const int readsBefore = repository->reads;
    testing::waitFor(repository->saveActivity(run));
    testing::waitFor(repository->saveWorkoutSession(workout));
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(section, u"۴۵ دقیقه"_s); }));
    // Two saves send two notices, but they are gathered into one read.
    EXPECT_EQ(repository->reads, readsBefore + 1);

    delete section;
    // Deleting the section must release its handle, or the repository would go on calling a widget
    // that is gone.
    EXPECT_EQ(repository->watchers(), 0);
}

// ---- Shared life ----

class OneSharedDay final : public NoPartnerSharedLifeRepository {
public:
    QCoro::Task<std::optional<PartnerSharedToday>> getToday(DateTime day) override
    {
        // The question is noted before the failure is thrown, so failed ones are counted too.
        asked.append(day);
        if (failing)
            throw StateError(u"offline"_s);
        co_return std::optional<PartnerSharedToday>(today);
    }
    // No value means there is no shared space; a value with empty lists means a space where
    // nothing is planned today.
    std::optional<PartnerSharedToday> today;
    bool failing = false;
    QList<DateTime> asked;
};

TEST_F(TodaySectionsTest, SharedLife_TakesNoRoomWithoutASpaceOrOnAFailure_ShowsTheSharedDay)
{
    auto none = place(new TodaySharedLifeSection(std::make_shared<NoPartnerSharedLifeRepository>(), {}, clock));
    testing::pumpTurns();
    EXPECT_FALSE(none->showsCard());
    // Being hidden is not enough: the section must also ask for no height, so that no gap is left
    // on the page.
    EXPECT_EQ(none->sizeHint().height(), 0);

    auto failing = std::make_shared<OneSharedDay>();
    failing->failing = true;
    auto *offline = place(new TodaySharedLifeSection(failing, {}, clock));
    testing::pumpTurns();
    // A failed read looks the same as having no space: no card and no error text.
    EXPECT_FALSE(offline->showsCard());

    auto repository = std::make_shared<OneSharedDay>();
    PartnerSharedToday today;
    today.partnerDisplayName = u"سارا"_s;
    PartnerSharedTask task;
    task.title = u"خرید"_s;
    // The first title is shown and the rest are counted, so two tasks read as the first and one
    // more.
    today.tasks = {task, task};
    PartnerSharedEvent event;
    event.title = u"صبحانه"_s;
    // The minute is padded to two digits, so five past nine reads 09:05.
    event.startsAt = DateTime::local(2026, 12, 14, 9, 5);
    today.events = {event};
    repository->today = today;
    int opened = 0;
    auto *section = place(new TodaySharedLifeSection(
        repository, [&] { ++opened; }, clock));
    ASSERT_TRUE(testing::pumpUntil([&] { return section->showsCard(); }));
    EXPECT_TRUE(shows(section, u"امروزِ ما"_s));
    EXPECT_TRUE(shows(section, u"امروز با سارا"_s));
    EXPECT_TRUE(shows(section, u"خرید و ۱ کار دیگر"_s));
    EXPECT_TRUE(shows(section, u"صبحانه • \u2066۰۹:۰۵\u2069"_s));
    ASSERT_EQ(repository->asked.size(), 1);
    // The repository is asked with the clock's full time, not with the start of the day.
    EXPECT_EQ(repository->asked[0], clock->now());
    tap(section);
    EXPECT_EQ(opened, 1);

    // The same repository asks nothing again.
    section->setRepository(repository);
    testing::pumpTurns();
    EXPECT_EQ(repository->asked.size(), 1);
}

class TellingInvalidations final : public PartnerInvalidationSource {
public:
    Subscription listen(OnChange onChange, OnError) override { return changes.listen(std::move(onChange)); }
    void tell(QString topic) { changes.add(PartnerInvalidation{{std::move(topic)}}); }
    Broadcast<PartnerInvalidation> changes{BroadcastDelivery::sync};
};

TEST_F(TodaySectionsTest, SharedLife_AsksAgainOnlyWhenTheSharedDayChanges_ANewCardOverTheSameDayAsksNothing)
{
    auto repository = std::make_shared<OneSharedDay>();
    // A shared space with an empty day: the card appears and offers to add something, unlike the
    // case without a space.
    repository->today = PartnerSharedToday{};
    auto invalidations = std::make_shared<TellingInvalidations>();
    // The day keeps the answer and listens for changes on behalf of its cards, so it lives on when
    // a card is deleted.
    auto day = std::make_shared<TodaySharedDay>(repository, clock, invalidations);
    auto *section = place(new TodaySharedLifeSection(day, {}));
    ASSERT_TRUE(testing::pumpUntil([&] { return section->showsCard(); }));
    EXPECT_TRUE(shows(
        section,
        u"امروز چیزی در فضای مشترک ندارید؛ اگر خواستید از همین‌جا اضافه کنید."_s));

    // The page lays itself out again: a new card over the same day, no new question.
    delete section;
    section = place(new TodaySharedLifeSection(day, {}));
    // Checked before any turn of the event loop: the new card takes the answer already held and
    // does not start out empty.
    EXPECT_TRUE(section->showsCard());
    testing::pumpTurns();
    EXPECT_EQ(repository->asked.size(), 1);

    // Other topics ask nothing; an event added to the shared calendar shows, the old card
    // staying until the answer arrives.
    invalidations->tell(u"shared_goals"_s);
    testing::pumpTurns();
    EXPECT_EQ(repository->asked.size(), 1);
    PartnerSharedEvent event;
    event.title = u"شام"_s;
    event.startsAt = DateTime::local(2026, 12, 14, 18, 38);
    // Changing the repository tells nobody. The event is seen only after one of the topics below
    // makes the day ask again.
    repository->today->events = {event};
    invalidations->tell(u"shared_calendar"_s);
    // Two topics in a row bring one new question and not two: the total below goes from 1 to 2.
    invalidations->tell(u"shared_tasks"_s);
    EXPECT_TRUE(section->showsCard());
    ASSERT_TRUE(testing::pumpUntil([&] { return shows(section, u"شام • \u2066۱۸:۳۸\u2069"_s); }));
    EXPECT_EQ(repository->asked.size(), 2);

    // The space ends: the card goes.
    repository->today.reset();
    invalidations->tell(u"connection"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return !section->showsCard(); }));
}

// ---- Travel, budget, books ----

TEST_F(TodaySectionsTest, TheTravelCardHidesWithoutTrips_BudgetAndBooksGiveNothingWithoutSources)
{
    const std::shared_ptr<TravelRepository> travel = std::make_shared<testing::TravelRepositoryStub>();
    const std::shared_ptr<TravelTripsStream> trips = travel->watchTrips();
    ASSERT_TRUE(trips);
    // The stub's stream already holds an answer, an empty list, so the card can decide to hide as
    // soon as it is created.
    ASSERT_TRUE(trips->latest().has_value());
    EXPECT_TRUE(trips->latest()->isEmpty());
    QWidget *card =
        createTodayTravelSection(TodayTravelSectionInputs{.trips = trips, .travelRepository = travel}, &window);
    // Without trips the travel card still exists and is only hidden, so it can follow the stream
    // later. The window owns it.
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isHidden());
    // With default inputs these two create no widget at all, so whoever calls them has to check
    // for null before placing the result.
    EXPECT_EQ(createTodayBudgetSection(TodayBudgetSectionInputs{}, &window), nullptr);
    EXPECT_EQ(createTodayBooksSection(TodayBooksSectionInputs{}, &window), nullptr);
}

} // namespace
} // namespace vevuvi
