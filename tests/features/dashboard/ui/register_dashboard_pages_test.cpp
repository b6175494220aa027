// The today route seen through the router: the features shown in today, their data and the
// display name, rebuilt on a change.
#include "features/dashboard/ui/register_dashboard_pages.h"

#include "app/router/router_test_fixture.h"
#include "features/cycle_tracker/data/empty_cycle_services.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/usecases/get_settings.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/travel/data/empty_travel_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::stateOf;

class DashboardPagesTest : public testing::RouterFixture {
protected:
    DashboardPagesTest() { registerDashboardPages(container, *registry); }
};

TEST_F(DashboardPagesTest, Dashboard_ShowsOnlyFeaturesShownInToday_AndIsRebuiltOnAFeatureChange)
{
    auto dashboards = capture<DashboardPageInputs>(AppRouteKind::dashboard);
    auto features = std::make_shared<testing::TestFeatureManager>();
    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = false, .showInQuickAdd = false},
                    AppFeature{.id = u"water"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false},
                    AppFeature{.id = u"budget"_s, .enabled = false, .showInToday = true, .showInQuickAdd = false}}});
    scope->put<FeatureManagerBloc>(features);
    open(u"/dashboard"_s, {}, stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_EQ(dashboards->size(), 1u);
    EXPECT_FALSE(dashboards->back().showCycle);
    EXPECT_TRUE(dashboards->back().showWater);
    EXPECT_FALSE(dashboards->back().showBudget);

    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false}}});
    ASSERT_EQ(dashboards->size(), 2u);
    EXPECT_TRUE(dashboards->back().showCycle);

    // Its callbacks push the today page's paths.
    dashboards->back().open(u"/life/water"_s);
    dashboards->back().focusOnTask(u"t5"_s);
    ASSERT_EQ(navigator.calls.size(), 2u);
    EXPECT_EQ(navigator.calls[0].path, u"/life/water"_s);
    EXPECT_EQ(navigator.calls[1].path, u"/focus"_s);
    EXPECT_EQ(std::any_cast<QString>(navigator.calls[1].arguments), u"t5"_s);
}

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

TEST_F(DashboardPagesTest, Dashboard_GetsTheDataOfFeaturesShownInTodayOnly_AndTheDisplayNameFromTheSettings)
{
    auto dashboards = capture<DashboardPageInputs>(AppRouteKind::dashboard);
    container.registerSingleton<CycleRepository>(std::make_shared<EmptyCycleRepository>());
    container.registerSingleton<TravelRepository>(std::make_shared<EmptyTravelRepository>());
    SettingsBloc::Dependencies settingsParts;
    settingsParts.repository = std::make_shared<NamedSettings>();
    settingsParts.getSettings = std::make_shared<GetSettings>(settingsParts.repository);
    auto settings = std::make_shared<SettingsBloc>(std::move(settingsParts));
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
    EXPECT_EQ(dashboards->back().cycleRepository, nullptr);
    EXPECT_NE(dashboards->back().travelRepository, nullptr);

    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false},
                    AppFeature{.id = u"travel"_s, .enabled = true, .showInToday = false, .showInQuickAdd = false}}});
    ASSERT_EQ(dashboards->size(), 2u);
    EXPECT_NE(dashboards->back().cycleRepository, nullptr);
    EXPECT_EQ(dashboards->back().travelRepository, nullptr);

    // The main shell's today page gets the same name and sources.
    const std::size_t before = dashboards->size();
    root(stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_GT(dashboards->size(), before);
    EXPECT_EQ(dashboards->back().displayName, u"Sara"_s);
    EXPECT_NE(dashboards->back().cycleRepository, nullptr);
    EXPECT_EQ(dashboards->back().travelRepository, nullptr);
    settings->close();
}

} // namespace
} // namespace vevuvi
