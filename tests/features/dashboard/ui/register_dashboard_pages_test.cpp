// The today route seen through the router: the features shown in today and the display name,
// rebuilt on a change.
#include "features/dashboard/ui/register_dashboard_pages.h"

#include "app/router/router_test_fixture.h"
#include "core/shell_contracts/today_sections.h"
#include "features/budget/ui/today_budget_section.h"
#include "features/cycle_tracker/ui/today_cycle_section.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/usecases/get_settings.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/travel/ui/today_travel_section.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::stateOf;

// Registers the dashboard pages and a few sections before each test body runs, so a test only has
// to capture the inputs, put machines in the scope and open the route.
class DashboardPagesTest : public testing::RouterFixture {
protected:
    DashboardPagesTest()
    {
        registerDashboardPages(container, *registry);
        // The sections of three of the features, as their page registrations add them.
        addCycleTodaySection(*TodaySections::of(container));
        addBudgetTodaySection(*TodaySections::of(container));
        addTravelTodaySections(*TodaySections::of(container));
    }
};

TEST_F(DashboardPagesTest, Dashboard_ShowsOnlyFeaturesShownInToday_AndIsRebuiltOnAFeatureChange)
{
    // Collects the inputs of each dashboard built. It has to come before open, or the first build
    // would be missed.
    auto dashboards = capture<DashboardPageInputs>(AppRouteKind::dashboard);
    auto features = std::make_shared<testing::TestFeatureManager>();
    // Each feature tests one condition: cycle is enabled but not shown in today, budget is shown
    // but not enabled, and only water is both. The route must therefore pass on water alone.
    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = false, .showInQuickAdd = false},
                    AppFeature{.id = u"water"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false},
                    AppFeature{.id = u"budget"_s, .enabled = false, .showInToday = true, .showInQuickAdd = false}}});
    // Put in the scope before the route opens, so that the first build already knows the features.
    scope->put<FeatureManagerBloc>(features);
    open(u"/dashboard"_s, {}, stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_EQ(dashboards->size(), 1u);
    EXPECT_EQ(dashboards->back().shownInToday, QStringList{u"water"_s});

    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false}}});
    // One change of the features gives exactly one new build. The new list replaces the old one,
    // so water is gone as well.
    ASSERT_EQ(dashboards->size(), 2u);
    EXPECT_EQ(dashboards->back().shownInToday, QStringList{u"cycle"_s});

    // Its callbacks push the today page's paths.
    dashboards->back().open(u"/life/water"_s);
    // The task's id travels as the argument of the focus route and not as part of its path.
    dashboards->back().focusOnTask(u"t5"_s);
    ASSERT_EQ(navigator.calls.size(), 2u);
    EXPECT_EQ(navigator.calls[0].path, u"/life/water"_s);
    EXPECT_EQ(navigator.calls[1].path, u"/focus"_s);
    // The cast needs exactly a QString; an argument of another type would throw here and fail the
    // test.
    EXPECT_EQ(std::any_cast<QString>(navigator.calls[1].arguments), u"t5"_s);
}

TEST_F(DashboardPagesTest, Dashboard_TheRouteOpensTheProgramTabsAndSettingsByTheirRoutes_AndHasTodaysHelp)
{
    auto dashboards = capture<DashboardPageInputs>(AppRouteKind::dashboard);
    open(u"/dashboard"_s, {}, stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_EQ(dashboards->size(), 1u);
    const DashboardPageInputs inputs = dashboards->back();
    // These two are called below, so the test stops if either is empty. The other callbacks are
    // only checked for being set.
    ASSERT_TRUE(inputs.openProgramTab);
    ASSERT_TRUE(inputs.openAccountSettings);
    EXPECT_TRUE(inputs.openContextHelp);
    EXPECT_TRUE(inputs.readBookWithFocus);
    EXPECT_GE(inputs.appBuildNumber, 1);

    // The tab number decides the route: 0 opens the calendar, 1 the tasks and 2 the habits.
    const struct {
        int tab;
        const char16_t *path;
    } cases[] = {{0, u"/calendar"}, {1, u"/tasks"}, {2, u"/habits"}};
    for (const auto &c : cases)
        inputs.openProgramTab(c.tab);
    inputs.openAccountSettings();
    // Three tabs and the settings make four calls, in the order they were made, so the loop can
    // compare by index and the last one is the settings.
    ASSERT_EQ(navigator.calls.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(navigator.calls[i].path, QString::fromUtf16(cases[i].path)) << cases[i].tab;
    EXPECT_EQ(navigator.calls.back().path, u"/settings"_s);
}

// Settings that hold nothing but a display name, so a name seen in the dashboard's inputs can only
// have come from here.
class NamedSettings final : public SettingsRepository {
public:
    QCoro::Task<AppSettings> getSettings() override
    {
        AppSettings settings;
        settings.displayName = u"Sara"_s;
        co_return settings;
    }
    QCoro::Task<AppSettings> saveSettings(AppSettings settings) override { co_return settings; }
};

TEST_F(DashboardPagesTest, Dashboard_FollowsTheFeaturesShownInTodayOnly_AndTakesTheDisplayNameFromTheSettings)
{
    auto dashboards = capture<DashboardPageInputs>(AppRouteKind::dashboard);
    SettingsBloc::Dependencies settingsParts;
    settingsParts.repository = std::make_shared<NamedSettings>();
    // Uses the repository set on the line above, so the order of these two lines matters.
    settingsParts.getSettings = std::make_shared<GetSettings>(settingsParts.repository);
    auto settings = std::make_shared<SettingsBloc>(std::move(settingsParts));
    // The settings are loaded before the route opens, so that the very first build can carry the
    // name.
    settings->add(SettingsStarted{});
    testing::pumpUntil([&] { return settings->state().status == SettingsViewStatus::ready; });
    scope->put<SettingsBloc>(settings);
    auto features = std::make_shared<testing::TestFeatureManager>();
    // The cycle is on but hidden from today; travel shows there.
    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = false, .showInQuickAdd = false},
                    AppFeature{.id = u"travel"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false}}});
    scope->put<FeatureManagerBloc>(features);
    open(u"/dashboard"_s, {}, stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_EQ(dashboards->size(), 1u);
    EXPECT_EQ(dashboards->back().displayName, u"Sara"_s);
    EXPECT_EQ(dashboards->back().shownInToday, QStringList{u"travel"_s});

    // The two features swap places while both stay enabled, so only the showInToday flag can be
    // the cause of the new build.
    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false},
                    AppFeature{.id = u"travel"_s, .enabled = true, .showInToday = false, .showInQuickAdd = false}}});
    ASSERT_EQ(dashboards->size(), 2u);
    EXPECT_EQ(dashboards->back().shownInToday, QStringList{u"cycle"_s});

    // The main shell's today page gets the same name and features.
    const std::size_t before = dashboards->size();
    root(stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_GT(dashboards->size(), before);
    EXPECT_EQ(dashboards->back().displayName, u"Sara"_s);
    EXPECT_EQ(dashboards->back().shownInToday, QStringList{u"cycle"_s});
    // The test made this machine itself, so it closes it itself.
    settings->close();
}

} // namespace
} // namespace vevuvi
