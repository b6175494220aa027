// The life hub in the running program: the main shell's "life" destination on the configured
// container, its tiles opening the real pages, and the hub following the feature page's switches.
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/alarms/ui/pages/alarms_page.h"
#include "features/energy_map/ui/pages/energy_map_page.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/goals/ui/pages/goals_page.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "features/notes/ui/pages/notes_page.h"
#include "support/event_pump.h"
#include "support/wait_for.h"
#include "support/widget_events.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

// Checks the life destination of a real main shell: its rows lead to the real pages, and its
// panels react when a feature is pinned, hidden or turned off. SetUp builds and shows the shell
// with a recording navigator attached, so a click leaves a recorded path and the test opens that
// path itself through the fixture. The hub is filled asynchronously, so the tests look at it
// through hubWhen, which polls until a condition holds, and rowOf decides when a row counts as
// present.
class LifeInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        navigation = container.get<NavigationService>();
        // The key is given the address of a fixture member, so TearDown must detach the same
        // object before the fixture is destroyed.
        navigation->navigatorKey()->attach(&navigator);
        PageContext context;
        context.scope = scope;
        context.state = std::make_shared<AppState>(state);
        context.userKey = u"u1"_s;
        context.navigation = navigation;
        shell.reset(buildMainNavigationShell(container, context));
        main = qobject_cast<MainNavigationShell *>(shell.get());
        // A fatal failure in SetUp skips the test body, so the tests can use main without checking
        // it again.
        ASSERT_NE(main, nullptr);
        shell->resize(1300, 900);
        // rowOf accepts only visible rows with a size, and a child widget is not visible until its
        // window is. Without this call no row would ever be found.
        shell->show();
        main->_select(u"life"_s);
    }

    void TearDown() override
    {
        // The shell was built on the container and the scope, so it is destroyed while both still
        // exist, before the base class tears down. main dangles from here on.
        shell.reset();
        navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    // The hub the life destination shows once `ready` holds for it.
    LifeOsPage *hubWhen(const std::function<bool(LifeOsPage *)> &ready)
    {
        LifeOsPage *hub = nullptr;
        const bool found = testing::pumpUntil([&] {
            // Looked up again at each poll, so a hub that is built late or replaced meanwhile is
            // still found.
            hub = findIn<LifeOsPage>(main->pages()->pageFor(u"life"_s));
            return hub && ready(hub);
        });
        // After a timeout hub may point to a page that never became ready. Returning null instead
        // lets callers test for both failures with one comparison.
        return found ? hub : nullptr;
    }

    // The row of a module in any of the hub's panels, or null.
    static QWidget *rowOf(LifeOsPage *hub, const QString &id)
    {
        for (LifeDomainPanel *panel : hub->panels()) {
            // A row a person can click: shown and laid out.
            if (QWidget *row = panel->rowFor(id); row && row->isVisible() && !row->rect().isEmpty())
                return row;
        }
        // Null covers a hidden row and one without a size as well as a missing one, so waiting for
        // null also accepts a row that is merely hidden.
        return nullptr;
    }

    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
    std::unique_ptr<QWidget> shell;
    // Not owned: the same widget as shell, cast to its real type.
    MainNavigationShell *main = nullptr;
};

TEST_F(LifeInTheProgramTest, TheHubsTilesOpenTheRealPages)
{
    LifeOsPage *hub = hubWhen([](LifeOsPage *h) { return rowOf(h, u"notes"_s) != nullptr; });
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(main->pages()->pageFor(u"life"_s)), nullptr);
    // One hub: the destination builds it once.
    QWidget *life = main->pages()->pageFor(u"life"_s);
    // findChildren leaves out the widget it is called on, so one is added when the page is itself
    // the hub.
    EXPECT_EQ(life->findChildren<LifeOsPage *>().size() + (qobject_cast<LifeOsPage *>(life) ? 1 : 0), 1);

    struct Tile {
        const char16_t *id;
        const char16_t *path;
        std::function<bool(QWidget *)> isRealPage;
    };
    // The row id and the route are separate values because they can differ: sleep_mood opens
    // /energy.
    const Tile tiles[] = {
        {u"notes", u"/notes", [](QWidget *p) { return findIn<NotesPage>(p) != nullptr; }},
        {u"goals", u"/goals", [](QWidget *p) { return findIn<GoalsPage>(p) != nullptr; }},
        {u"alarms", u"/alarms", [](QWidget *p) { return findIn<AlarmsPage>(p) != nullptr; }},
        {u"sleep_mood", u"/energy", [](QWidget *p) { return findIn<EnergyMapPage>(p) != nullptr; }},
    };
    for (const Tile &tile : tiles) {
        SCOPED_TRACE(QString::fromUtf16(tile.id).toStdString());
        QWidget *row = rowOf(hub, QString::fromUtf16(tile.id));
        ASSERT_NE(row, nullptr);
        // The recorder keeps the calls of earlier tiles. Comparing with the count before the click
        // makes sure that back() is this tile's call and not the last one's.
        const std::size_t before = navigator.calls.size();
        testing::clickWidget(row);
        ASSERT_TRUE(testing::pumpUntil([&] { return navigator.calls.size() > before; }));
        EXPECT_EQ(navigator.calls.back().operation, u"push"_s);
        ASSERT_EQ(navigator.calls.back().path, QString::fromUtf16(tile.path));
        EXPECT_TRUE(tile.isRealPage(open(navigator.calls.back().path)));
    }
}

TEST_F(LifeInTheProgramTest, TheHubFollowsTheFeaturePagesSwitchesAtOnce)
{
    LifeOsPage *first = hubWhen([](LifeOsPage *h) { return rowOf(h, u"notes"_s) != nullptr; });
    ASSERT_NE(first, nullptr);
    // Becomes null when the hub is destroyed, which is how the test tells an updated hub from a
    // rebuilt one.
    const QPointer<LifeOsPage> hub(first);
    auto features = scope->get<FeatureManagerBloc>();
    ASSERT_TRUE(features);

    // Pinned: the pinned access appears, on the same hub.
    features->add(FeatureVisibilityChanged{.featureId = u"notes"_s, .pinnedInLife = true});
    EXPECT_NE(hubWhen([](LifeOsPage *h) { return h->pinnedAccess() != nullptr; }), nullptr);
    EXPECT_FALSE(hub.isNull()) << "the hub was built again";

    // Not shown in Life: the row leaves, pinned or not.
    features->add(FeatureVisibilityChanged{.featureId = u"notes"_s, .showInLife = false});
    // Both conditions are tested in one poll, so the row and the pinned access must be gone at the
    // same time.
    EXPECT_NE(hubWhen([](LifeOsPage *h) { return rowOf(h, u"notes"_s) == nullptr && !h->pinnedAccess(); }), nullptr);

    // Turned off: the feature leaves the hub.
    ASSERT_NE(hubWhen([](LifeOsPage *h) { return rowOf(h, u"goals"_s) != nullptr; }), nullptr);
    features->add(FeatureToggleRequested{.featureId = u"goals"_s, .enabled = false});
    // The row was seen just before the switch, so its absence here is a change and not a hub that
    // had yet to fill.
    EXPECT_NE(hubWhen([](LifeOsPage *h) { return rowOf(h, u"goals"_s) == nullptr; }), nullptr);
}

} // namespace
} // namespace vevuvi
