// The today page over a real dashboard machine and store: its three build states, the first
// pass, the evening card, the summaries, the travel shortcut, the layouts, the refreshes and a
// section a registration adds to Today's list.
#include "features/dashboard/ui/dashboard_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_database_exception.h"
#include "core/shared/first_frame_gate.h"
#include "core/shell_contracts/today_sections.h"
#include "features/books/ui/today_books_section.h"
#include "features/budget/ui/today_budget_section.h"
#include "features/cycle_tracker/ui/today_cycle_section.h"
#include "features/dashboard/dashboard_fixture.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"
#include "features/dashboard/ui/register_dashboard_pages.h"
#include "features/dashboard/ui/today_capabilities.h"
#include "features/dashboard/ui/today_cards.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/domain/usecases/calculate_current_energy.h"
#include "features/energy_map/domain/usecases/energy_use_cases.h"
#include "features/energy_map/domain/usecases/get_energy_recommendation.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/ui/today_fitness_section.h"
#include "features/partner/ui/today_shared_life_section.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"
#include "features/travel/ui/today_travel_section.h"
#include "features/water/presentation/water_bloc_port.h"
#include "support/travel_repository_stub.h"

#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/fitness_repository_stub.h"
#include "support/no_cycles_repository.h"
#include "support/persian_text.h"

#include <QApplication>
#include <QCoroTimer>
#include <QScrollArea>
#include <QTest>

#include <chrono>
#include <map>
#include <stdexcept>
#include <typeindex>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeTimerSource;
using testing::pumpTurns;
using testing::pumpUntil;

// Hands out the machines a test put in it.
class TodayScope final : public PageScope {
public:
    // The key is the type named at the call, not the object's own class. A fake has to be put
    // under its port, as in put<WaterBlocPort>(water); left to deduction, it would be filed under
    // the fake's class and a lookup by the port would miss it.
    template <typename T>
    void put(std::shared_ptr<T> machine)
    {
        _machines[std::type_index(typeid(T))] = std::move(machine);
    }

protected:
    // The pointer comes back without its type. That works because put stored it as a shared_ptr<T>
    // under T's own key, so the caller may cast it back to that same T.
    std::shared_ptr<void> machine(std::type_index type) override
    {
        const auto it = _machines.find(type);
        // A machine no test put here gives null, which is how most tests run the page without
        // water or energy.
        return it == _machines.end() ? nullptr : it->second;
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> _machines;
};

// The real repository, failing its first loads or refreshes when told to, and counting calls.
class CountingDashboards final : public DashboardRepository {
public:
    explicit CountingDashboards(std::shared_ptr<DashboardRepository> inner) : _inner(std::move(inner)) {}
    QStringList calls;
    // Read by getDailyDashboard at each call, so a test can switch it off between a failed load
    // and its retry. Refreshes go through whatever it says.
    bool failGet = false;

    QCoro::Task<DailyDashboard> getDailyDashboard(DateTime date, QString userId) override
    {
        // Recorded before the failure check, so a load that fails still counts as a call.
        calls << u"get "_s + userId;
        if (failGet)
            throw AppDatabaseException(DatabaseFailureType::read, u"خواندن ناموفق بود."_s, u"read"_s,
                                       u"vevuvi_preferences"_s);
        co_return co_await _inner->getDailyDashboard(date, userId);
    }
    QCoro::Task<DailyDashboard> refreshDashboard(DateTime date, QString userId) override
    {
        calls << u"refresh "_s + userId;
        co_return co_await _inner->refreshDashboard(date, userId);
    }

private:
    std::shared_ptr<DashboardRepository> _inner;
};

// No tasks; counts the watches of the whole store.
class WatchCountingTasks final : public TaskRepository {
public:
    int watches = 0;

    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { co_return QList<Task>{}; }
    // Hands over an empty list before it returns, so the subscriber gets its data during the call
    // itself. The watch it returns has nothing to cancel.
    TaskWatch watchTasks(TaskFilter, TasksListener onData, ErrorListener) override
    {
        ++watches;
        onData({});
        return TaskWatch([] {});
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { co_return std::nullopt; }
    QCoro::Task<Task> createTask(Task task) override { co_return task; }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    // Not a coroutine, as it has no co_return: it throws at the call and not when awaited.
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("unused"); }
};

// Holds the first-frame gate for its lifetime.
struct HeldFirstFrame {
    // The gate is shared by the whole process. Opening it in the destructor keeps later tests from
    // finding it held, even when an ASSERT leaves the scope early.
    HeldFirstFrame() { FirstFrameGate::shared().hold(std::chrono::minutes(1)); }
    ~HeldFirstFrame() { FirstFrameGate::shared().open(); }
};

// Puts one dashboard machine, over a counting repository, in the scope that the pages of a test
// share. A second page in the same test therefore meets the state the first one left, which the
// reopening tests depend on.
class TodayPageTest : public testing::DashboardFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so that what it prepares is in place before its repository is
        // wrapped below.
        DashboardFixture::SetUp();
        counting = std::make_shared<CountingDashboards>(repository);
        // Loading and refreshing both go through the counting repository, so its list holds both
        // kinds of call in the order they were made.
        bloc = std::make_shared<DashboardBloc>(DashboardBloc::Dependencies{
            .clock = clock,
            .getDashboard = std::make_shared<GetDailyDashboard>(counting, goalRows),
            .refresh = std::make_shared<RefreshDashboard>(counting, goalRows),
            .changes = std::make_shared<WatchDashboardChanges>(database),
            .timers = timers,
        });
        scope->put<DashboardBloc>(bloc);
        // Today's sections as the features' page registrations add them.
        addDashboardTodaySections(*sections);
        addFitnessTodaySection(*sections);
        addCycleTodaySection(*sections);
        addSharedLifeTodaySection(*sections);
        addTravelTodaySections(*sections);
        addBudgetTodaySection(*sections);
        addBooksTodaySection(*sections);
    }
    void TearDown() override
    {
        // The pages go first, while the machine they show is still open and the container they
        // point to still exists. The base fixture's parts go last, since the machine uses its
        // clock and database.
        pages.clear();
        bloc->close();
        bloc.reset();
        DashboardFixture::TearDown();
    }

    // Inputs with no feature shown in today; a test adds to shownInToday what it needs. The user
    // id is the one that appears in the recorded calls, as in "get u1".
    DashboardPageInputs baseInputs()
    {
        DashboardPageInputs in;
        in.context.scope = scope;
        in.userId = u"u1"_s;
        in.displayName = u"Sara"_s;
        // Opening a path is only noted in the list; no other page appears.
        in.open = [this](const QString &path) { opened << path; };
        return in;
    }
    // Builds and shows a page, which starts its work at once, so the clock, failGet, tasksHolder
    // and the container must be set up before the call. The fixture owns the page and the returned
    // pointer holds until TearDown. The default width of 390 gives the one-column layout.
    DashboardPage *page(DashboardPageInputs in, int width = 390)
    {
        DashboardPage::Services services;
        services.clock = clock;
        services.container = &container;
        services.sections = sections;
        services.tasks = tasksHolder;
        auto owned = std::make_unique<DashboardPage>(std::move(in), services);
        DashboardPage *p = owned.get();
        p->resize(width, 900);
        p->show();
        pages.push_back(std::move(owned));
        return p;
    }
    bool ready() { return bloc->state().status == DashboardViewStatus::ready; }

    std::shared_ptr<TodayScope> scope = std::make_shared<TodayScope>();
    ServiceLocator container;
    // Taken from the container above, so it has to be declared after it: members are initialised
    // in the order they are declared.
    std::shared_ptr<TodaySections> sections = TodaySections::of(container);
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<CountingDashboards> counting;
    std::shared_ptr<DashboardBloc> bloc;
    // Null unless a test sets it before it builds a page.
    std::shared_ptr<AllTasksHolder> tasksHolder;
    // Declared after the scope, the container and the machine, so the pages would be destroyed
    // before them even without the clear in TearDown.
    std::vector<std::unique_ptr<DashboardPage>> pages;
    QStringList opened;
};

TEST_F(TodayPageTest, FirstOpenShowsTheLoadingCardThenTheDay_AndReopeningRefreshes)
{
    DashboardPage *first = page(baseInputs());
    EXPECT_EQ(first->view(), DashboardPage::View::loading);
    auto *loading = first->stateView()->findChild<AppText *>(u"dashboard-loading-text"_s);
    ASSERT_TRUE(loading);
    EXPECT_PERSIAN_EQ(loading->text(), u"در حال آماده‌سازی داشبورد…"_s);
    ASSERT_TRUE(pumpUntil([&] { return ready(); }));
    EXPECT_EQ(first->view(), DashboardPage::View::content);
    // The first page finds nothing loaded, so it asks for the day with a get and not a refresh.
    EXPECT_EQ(counting->calls, QStringList{u"get u1"_s});

    // A pull refreshes, and the pull's indicator is done at once.
    ASSERT_TRUE(first->pullToRefresh());
    // Runs the event loop until the pull's own task ends. The refresh it asked for is awaited
    // separately below.
    QCoro::waitFor(first->pullToRefresh()->refresh());
    EXPECT_FALSE(first->pullToRefresh()->isRefreshing());
    // Both conditions are needed: the call is recorded when the refresh begins, and the state may
    // still be ready from the load before it.
    ASSERT_TRUE(pumpUntil([&] { return counting->calls.size() == 2 && ready(); }));
    EXPECT_EQ(counting->calls.back(), u"refresh u1"_s);

    // A second page (the tab opened again) finds the day loaded: it refreshes.
    page(baseInputs());
    ASSERT_TRUE(pumpUntil([&] { return counting->calls.size() == 3 && ready(); }));
    EXPECT_EQ(counting->calls.back(), u"refresh u1"_s);
}

TEST_F(TodayPageTest, AFailedFirstLoadShowsTheErrorView_AndItsRetryStartsAgain)
{
    // Set before the page is built, because showing the page starts the load.
    counting->failGet = true;
    DashboardPage *p = page(baseInputs());
    ASSERT_TRUE(pumpUntil([&] { return p->view() == DashboardPage::View::failure; }));
    auto *error = p->stateView()->findChild<ErrorState *>();
    ASSERT_TRUE(error);
    EXPECT_PERSIAN_EQ(error->titleText()->text(), u"داشبورد بارگذاری نشد"_s);
    EXPECT_FALSE(error->messageText()->text().isEmpty());
    ASSERT_TRUE(error->retryButton());
    EXPECT_PERSIAN_EQ(error->retryButton()->label(), u"تلاش دوباره"_s);

    counting->failGet = false;
    error->retryButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return p->view() == DashboardPage::View::content; }));
    // The retry is a second get: no day was loaded, so there is nothing to refresh. The failed
    // attempt is in the list too.
    EXPECT_EQ(counting->calls, (QStringList{u"get u1"_s, u"get u1"_s}));
}

// Records what it is sent; the test sets its status.
class RecordingWater final : public WaterBlocPort {
public:
    int starts = 0;
    // Only counts start events and never changes the state, so the machine looks unstarted until
    // the test calls setStatus.
    void add(WaterEvent event) override
    {
        if (std::holds_alternative<WaterStarted>(event))
            ++starts;
    }
    void setStatus(WaterStatus status)
    {
        // Changes the status on a copy and emits that, so the rest of the state stays as it was
        // and listeners are told.
        WaterMachineState next = state();
        next.status = status;
        emitState(next);
    }
};

TEST_F(TodayPageTest, WaterTurnedOnStartsItsMachineOnlyWhenItNeverStarted)
{
    auto water = std::make_shared<RecordingWater>();
    scope->put<WaterBlocPort>(water);
    DashboardPage *p = page(baseInputs());
    ASSERT_TRUE(pumpUntil([&] { return ready(); }));
    // The machine is in the scope, but water is not shown in today, so being available is not
    // enough to start it.
    EXPECT_EQ(water->starts, 0);

    DashboardPageInputs on = baseInputs();
    on.shownInToday = {u"water"_s};
    p->setInputs(on);
    EXPECT_EQ(water->starts, 1);
    // Still on: nothing more.
    p->setInputs(on);
    // The recorder's status has not moved since the first start, so it is not the status that
    // holds back a second one here. Sending the same inputs again must not count as turning water
    // on.
    EXPECT_EQ(water->starts, 1);

    // Off and on again once the machine has started: nothing.
    water->setStatus(WaterStatus::ready);
    // Here water really goes off and on, unlike the repeat above, and now the machine's ready
    // status is what must prevent another start.
    p->setInputs(baseInputs());
    p->setInputs(on);
    EXPECT_EQ(water->starts, 1);
}

TEST_F(TodayPageTest, ACheckInRecordedByTheEnergyMachineRefreshesAndShowsAtOnce)
{
    // One calculation serves both the machine and its recommendation, so both work from the same
    // energy data.
    auto current = std::make_shared<CalculateCurrentEnergy>(energy, clock);
    auto energyBloc = std::make_shared<EnergyBloc>(EnergyBloc::Dependencies{
        std::make_shared<GetEnergyProfile>(energy), std::make_shared<SaveEnergyProfile>(energy, uuid, clock),
        std::make_shared<SubmitMorningCheckIn>(energy, uuid, clock), current,
        std::make_shared<GetEnergyRecommendation>(current, tasks), energy, clock});
    scope->put<EnergyBloc>(energyBloc);
    energyBloc->add(EnergyStarted{u"u1"_s});
    // The machine must be ready before the page is built, so that the check-in below is the only
    // change the page has to react to.
    ASSERT_TRUE(pumpUntil([&] { return energyBloc->state().status == EnergyViewStatus::ready; }));
    DashboardPage *p = page(baseInputs());
    ASSERT_TRUE(pumpUntil([&] { return ready(); }));
    // Shows that the day starts without a check-in; otherwise the check at the end would prove
    // nothing.
    ASSERT_FALSE(p->checkInCard()->hasCheckIn());

    MorningCheckInRequested submitted;
    // 480 minutes are the 8 hours that the card's sleep text must show below.
    submitted.sleepMinutes = 480;
    submitted.sleepQuality = 4;
    submitted.energyScore = 7;
    energyBloc->add(submitted);
    // Two separate steps: first the energy machine records the check-in, then the dashboard
    // notices it and loads the day again.
    ASSERT_TRUE(pumpUntil([&] { return energyBloc->state().lastCheckIn.has_value(); }));
    ASSERT_TRUE(pumpUntil([&] { return counting->calls.size() >= 2 && ready(); }));
    // Looks at the second call and not the last, because the wait above also accepts further
    // refreshes.
    EXPECT_EQ(counting->calls[1], u"refresh u1"_s);
    // Asked for again after the refresh, so the checks do not depend on the page having kept the
    // earlier card widget.
    ASSERT_TRUE(p->checkInCard());
    EXPECT_TRUE(p->checkInCard()->hasCheckIn());
    EXPECT_TRUE(p->checkInCard()->texts().contains(u"خواب ۸ ساعت"_s));
    // TearDown closes only the dashboard machine, so this one is closed here.
    energyBloc->close();
}

// A time on the test day and whether the nightly card is expected then.
struct EveningCase {
    int hour;
    int minute;
    bool card;
};

class TodayPageEveningTest : public TodayPageTest, public ::testing::WithParamInterface<EveningCase> {};

TEST_P(TodayPageEveningTest, TheNightlyReviewCardShowsFromSixInTheEvening)
{
    // The clock is moved before any page exists, so the hour is already right when the day is
    // first built.
    clock->setNow(DateTime::local(2025, 6, 15, GetParam().hour, GetParam().minute));
    // One width for the single column and one for the layout with a side column; the card must
    // follow the hour in both.
    for (const int width : {390, 1300}) {
        DashboardPage *p = page(baseInputs(), width);
        ASSERT_TRUE(pumpUntil([&] { return p->view() == DashboardPage::View::content; }));
        EXPECT_EQ(p->nightlyCard() != nullptr, GetParam().card) << width;
        // The click goes to the inner touch surface, and only when there is a card, so the hours
        // without one pass through here too.
        if (p->nightlyCard())
            QTest::mouseClick(p->nightlyCard()->card()->tactileSurface(), Qt::LeftButton);
    }
    if (GetParam().card) {
        EXPECT_TRUE(opened.contains(u"/nightly-review"_s));
    }
}

// The limit is tested on both sides: 17:59 gives no card and 18:00 gives one. 23:30 still shows
// it, while 0:00 belongs to the new day and does not.
INSTANTIATE_TEST_SUITE_P(Hours, TodayPageEveningTest,
                         ::testing::Values(EveningCase{17, 59, false}, EveningCase{18, 0, true},
                                           EveningCase{23, 30, true}, EveningCase{0, 0, false}));

TEST_F(TodayPageTest, TravelShownWithoutARepositoryGivesTheShortcutOnly)
{
    DashboardPageInputs in = baseInputs();
    in.shownInToday = {u"travel"_s};
    DashboardPage *p = page(in);
    ASSERT_TRUE(pumpUntil([&] { return p->view() == DashboardPage::View::content; }));
    // The container holds no TravelRepository, so the travel section cannot start even though its
    // feature is shown.
    EXPECT_FALSE(p->hasStarted(u"today-travel"_s));
    ASSERT_TRUE(p->capabilities());
    // Two ids that differ by one sign: "today:travel" is the shortcut among the summaries and
    // "today-travel" the section in the page's body. Only the first may appear here.
    EXPECT_EQ(p->capabilities()->shownKeys(), QStringList{u"today:travel"_s});
    EXPECT_FALSE(p->bodyOrder().contains(u"today-travel"_s));

    // Nothing shown in today: no summaries section at all.
    DashboardPage *plain = page(baseInputs());
    ASSERT_TRUE(pumpUntil([&] { return plain->view() == DashboardPage::View::content; }));
    EXPECT_FALSE(plain->capabilities());
}

TEST_F(TodayPageTest, FiveSummariesShowFour_AndTheButtonOffersTheFifth)
{
    DashboardPageInputs in = baseInputs();
    in.shownInToday = {u"water"_s, u"weight"_s, u"nutrition"_s, u"sports"_s, u"cycle"_s};
    // Rebuilds the container with or without a step counter. The reset drops everything, so the
    // same section list is registered again; without that the page's container would no longer
    // hold the list filled in SetUp.
    const auto provide = [this](bool stepCounter) {
        container.reset();
        container.registerSingleton(sections);
        container.registerSingleton<FitnessRepository>(std::make_shared<testing::FitnessRepositoryStub>());
        if (stepCounter)
            container.registerSingleton<StepCounterPort>(std::make_shared<UnsupportedStepCounter>());
        container.registerSingleton<CycleRepository>(std::make_shared<testing::NoCyclesRepository>());
    };
    provide(true);
    DashboardPage *p = page(in, 1300);
    ASSERT_TRUE(pumpUntil([&] { return p->view() == DashboardPage::View::content; }));
    ASSERT_TRUE(p->capabilities());
    // The order comes from the sections and not from shownInToday: the fitness card, from the
    // "sports" feature, stands before nutrition although the inputs name it after. Cycle is fifth
    // and stays behind the button.
    EXPECT_EQ(p->capabilities()->shownKeys(),
              (QStringList{u"today:water"_s, u"today:weight"_s, u"today:fitness"_s, u"today:nutrition"_s}));
    ASSERT_TRUE(p->capabilities()->toggleButton());
    // Five summaries less the four shown leave one, the number in the label.
    EXPECT_PERSIAN_EQ(p->capabilities()->toggleButton()->label(), u"نمایش ۱ خلاصه دیگر"_s);

    // Without the step counter the fitness card is left out: four cards, no button.
    provide(false);
    // The inputs are the same as before; only the container has changed. Setting them again makes
    // the page look anew at which sections it can build.
    p->setInputs(in);
    ASSERT_TRUE(p->capabilities());
    EXPECT_EQ(p->capabilities()->shownKeys(),
              (QStringList{u"today:water"_s, u"today:weight"_s, u"today:nutrition"_s, u"today:cycle"_s}));
    // The button still exists but is hidden. isVisibleTo asks about the button relative to the
    // summaries, so the answer does not depend on whether the window itself is on screen.
    EXPECT_FALSE(p->capabilities()->toggleButton()->isVisibleTo(p->capabilities()));
}

// What one page width should give. The actions and schedule values are the stretch factors of
// those two columns and side is the side column's width in pixels; all three are left at 0 and not
// checked when there is one column.
struct LayoutCase {
    int width;
    bool columns;
    int actions;
    int schedule;
    int side;
};

class TodayPageLayoutTest : public TodayPageTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TodayPageLayoutTest, TheBodyFollowsThePageWidth)
{
    const LayoutCase c = GetParam();
    // This applies to the whole application, so it is set before the page is built and laid out.
    qApp->setLayoutDirection(Qt::RightToLeft);
    DashboardPage *p = page(baseInputs(), c.width);
    ASSERT_TRUE(pumpUntil([&] { return p->view() == DashboardPage::View::content; }));
    // Lets pending layout work finish before widths and positions are read.
    pumpTurns();
    EXPECT_EQ(p->sideColumn() != nullptr, c.columns);
    if (!c.columns) {
        // One column in the Part's order.
        EXPECT_EQ(p->bodyOrder(), (QStringList{u"morning-check-in-card"_s, u"today.actions"_s, u"today-shared-life"_s,
                                               u"today.schedule"_s}));
        // The rest reads the side column, which does not exist in this layout.
        return;
    }
    EXPECT_EQ(p->columnStretch(), std::pair(c.actions, c.schedule));
    EXPECT_EQ(p->sideColumn()->width(), c.side);
    // Reading order under RTL: the actions at the right, the side column at the left.
    EXPECT_GT(p->actionsColumn()->x(), p->scheduleColumn()->x());
    EXPECT_GT(p->scheduleColumn()->x(), p->sideColumn()->x());
    EXPECT_TRUE(p->sideColumn()->isAncestorOf(p->checkInCard()));
}

// 1023 and 1024 stand on either side of the change from one column to three. 1300 keeps the 5 to 8
// split and the 276 side column of 1024, while 1500 has moved on to 4 to 9 and 300.
INSTANTIATE_TEST_SUITE_P(Widths, TodayPageLayoutTest,
                         ::testing::Values(LayoutCase{390, false, 0, 0, 0}, LayoutCase{1023, false, 0, 0, 0},
                                           LayoutCase{1024, true, 5, 8, 276}, LayoutCase{1300, true, 5, 8, 276},
                                           LayoutCase{1500, true, 4, 9, 300}));

TEST_F(TodayPageTest, OnePageAcrossFeatureChanges_TheFirstPassRunsOnce)
{
    DashboardPage *p = page(baseInputs(), 1300);
    ASSERT_TRUE(pumpUntil([&] { return ready(); }));
    // Kept to compare by address later: the same pointers after the changes mean the sections were
    // moved and not built again.
    TodayActionSection *actions = p->actionSection();
    TodayScheduleSection *schedule = p->scheduleSection();
    ASSERT_TRUE(actions);
    DashboardPageInputs changed = baseInputs();
    changed.shownInToday = {u"travel"_s};
    // Registered before the inputs change, so that the travel section finds its repository as soon
    // as its feature is shown and can start.
    container.registerSingleton<TravelRepository>(std::make_shared<testing::TravelRepositoryStub>());
    p->setInputs(changed);
    // From 1300 to 390 crosses the change from columns to one column, so the feature change and a
    // new layout are tested together.
    p->resize(390, 900);
    pumpTurns();
    EXPECT_EQ(p->actionSection(), actions);
    EXPECT_EQ(p->scheduleSection(), schedule);
    EXPECT_EQ(p->actionSection()->inputs().itemCount, 3);
    EXPECT_TRUE(p->hasStarted(u"today-travel"_s));
    // Still the single first get: neither the new feature nor the new width loads the day again.
    EXPECT_EQ(counting->calls, QStringList{u"get u1"_s});
}

TEST_F(TodayPageTest, APageCoveredInAShownWindow_StartsAfterTheWindowsNextFrame_AndBuildsTheDayOnceShown)
{
    // The window shows another page over the Today page (as a pushed page does).
    QWidget window;
    window.resize(390, 900);
    auto *cover = new QWidget(&window);
    cover->resize(390, 900);
    window.show();
    // The window has to be really on screen, because the page under test waits for one of its
    // frames.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    pumpTurns(10, 5);
    DashboardPage::Services services;
    services.clock = clock;
    services.container = &container;
    services.sections = sections;
    // A child added to a window already shown stays hidden until it is shown itself, which makes
    // it the covered page. The window owns it, so it is not put in pages, and it goes with the
    // window at the end of the test, before TearDown closes the machine.
    auto *p = new DashboardPage(baseInputs(), services, &window);
    p->resize(390, 900);
    pumpTurns(10, 5);
    // The event loop has turned several times without a new frame, so the wait is for painting and
    // not for time to pass.
    EXPECT_TRUE(counting->calls.isEmpty());
    // The frame of the page over it comes first; then the day loads.
    cover->update();
    ASSERT_TRUE(pumpUntil([&] { return ready(); }));
    EXPECT_EQ(counting->calls, QStringList{u"get u1"_s});
    EXPECT_EQ(p->view(), DashboardPage::View::content);
    // The view already says content, but the widgets of the day are not built while the page is
    // hidden.
    EXPECT_FALSE(p->findChild<QScrollArea *>(u"dashboard-scroll"_s));
    p->show();
    // Checked right after show, with no turn of the event loop between, so the day must be built
    // within the show itself.
    EXPECT_TRUE(p->findChild<QScrollArea *>(u"dashboard-scroll"_s));
    EXPECT_TRUE(p->actionSection());
}

TEST_F(TodayPageTest, AtTheStartTheTasksAreReadAfterTheFirstFrame_APageBuiltLaterReadsThemAtOnce)
{
    // Hides the fixture's own tasks repository inside this test.
    auto tasks = std::make_shared<WatchCountingTasks>();
    {
        const HeldFirstFrame start;
        tasksHolder = std::make_shared<AllTasksHolder>(tasks, AllTasksHolder::Start::onStart);
        DashboardPage *p = page(baseInputs());
        // Nothing has been painted yet, so the page shows its loading card and the tasks have not
        // been read.
        EXPECT_EQ(p->view(), DashboardPage::View::loading);
        EXPECT_EQ(tasks->watches, 0);
        // The guard is still alive here, so the read follows the frame and does not wait for the
        // block to end.
        ASSERT_TRUE(pumpUntil([&] { return tasks->watches == 1 && ready(); }));
    }
    // Once the start has painted, the page lists the tasks as it is built, and only once.
    tasksHolder = std::make_shared<AllTasksHolder>(tasks, AllTasksHolder::Start::onStart);
    page(baseInputs());
    // No event loop turn comes before this check: the second watch must have begun while the page
    // was being built.
    EXPECT_EQ(tasks->watches, 2);
    ASSERT_TRUE(pumpUntil([&] { return counting->calls.size() == 2 && ready(); }));
    // The refresh that follows must not start a third watch.
    EXPECT_EQ(tasks->watches, 2);
    EXPECT_TRUE(tasksHolder->isStarted());
}

TEST_F(TodayPageTest, ACheckInRefreshesWhenItsPageCloses)
{
    // Shared between the test and the waiting task, which checks it until the check-in page counts
    // as closed.
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
    QStringList awaited;
    DashboardPageInputs in = baseInputs();
    in.openAwaitingClose = [&awaited, closed](QString path) -> QCoro::Task<void> {
        awaited << path;
        // The flag is passed as an argument and not captured. A coroutine keeps its arguments in
        // its own frame, but captures live in the lambda object, which is gone once this call
        // returns.
        return [](std::shared_ptr<bool> flag) -> QCoro::Task<void> {
            while (!*flag)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        }(closed);
    };
    DashboardPage *p = page(in);
    ASSERT_TRUE(pumpUntil([&] { return ready(); }));
    ASSERT_TRUE(p->checkInCard());
    EXPECT_FALSE(p->checkInCard()->hasCheckIn());
    p->checkInCard()->actionButton()->click();
    pumpTurns();
    EXPECT_EQ(awaited, QStringList{u"/energy/check-in"_s});
    // The check-in page is still open, so only the first get has been made.
    EXPECT_EQ(counting->calls.size(), 1);
    *closed = true;
    ASSERT_TRUE(pumpUntil([&] { return counting->calls.size() == 2 && ready(); }));
    EXPECT_EQ(counting->calls.back(), u"refresh u1"_s);
}

// A feature of the test's own, registering its sections as a feature's page registration does:
// a summary between water's and weight's, and a card beside the actions under shared life's.
void registerNotebookPages(ServiceLocator &container)
{
    // The same list the fixture holds as sections, since both come from this container; pages
    // built afterwards see what is added here.
    std::shared_ptr<TodaySections> sections = TodaySections::of(container);
    const auto card = [](const TodayContext &) -> QWidget * { return new QWidget; };
    // Order 15 puts the summary between its neighbours, whatever the order of registration. No
    // slot is named, so it goes to the default one, among the summaries.
    sections->add({.featureId = u"notebook"_s, .order = 15, .id = u"today:notebook"_s, .build = card});
    sections->add(
        {.featureId = u"notebook"_s, .order = 20, .slot = TodaySlot::beside, .id = u"today-notebook"_s, .build = card});
}

TEST_F(TodayPageTest, ASectionARegistrationAdds_ShowsInItsOrder_WhileItsFeatureShowsInToday)
{
    registerNotebookPages(container);
    DashboardPageInputs in = baseInputs();
    in.shownInToday = {u"water"_s, u"weight"_s, u"notebook"_s};
    EXPECT_EQ(sections->shownFeatures([&in](const QString &id) { return in.shownInToday.contains(id); }),
              (QStringList{u"water"_s, u"weight"_s, u"notebook"_s}));
    for (const int width : {390, 1300}) {
        DashboardPage *p = page(in, width);
        ASSERT_TRUE(pumpUntil([&] { return p->view() == DashboardPage::View::content; }));
        ASSERT_TRUE(p->capabilities()) << width;
        // Notebook is named last in the inputs but shows second, because the place comes from the
        // order given at registration.
        EXPECT_EQ(p->capabilities()->shownKeys(),
                  (QStringList{u"today:water"_s, u"today:notebook"_s, u"today:weight"_s}))
            << width;
        const QStringList body = p->bodyOrder();
        const qsizetype shared = body.indexOf(u"today-shared-life"_s);
        ASSERT_GE(shared, 0) << width;
        // Directly after shared life, at both widths, so the narrow and the wide layout keep the
        // same sequence.
        EXPECT_EQ(body.indexOf(u"today-notebook"_s), shared + 1) << width;
    }

    // Its feature switched off: neither card.
    DashboardPage *off = page(baseInputs());
    ASSERT_TRUE(pumpUntil([&] { return off->view() == DashboardPage::View::content; }));
    EXPECT_FALSE(off->capabilities());
    EXPECT_FALSE(off->bodyOrder().contains(u"today-notebook"_s));
}

} // namespace
} // namespace vevuvi
