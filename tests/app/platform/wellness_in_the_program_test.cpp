// Wellness in the running program: the configured container, a store in a temporary folder and
// an active account. A morning check-in made through the shell's energy machine reaches a live
// wellness watch of the last seven days, and the overview page the life hub opens. The fixture stores no session in the
// authentication repository, so the wellness reads go to "local-user" and the machine is started for it.
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/text_helpers.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/energy_map/ui/pages/energy_map_page.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "features/nightly_review/ui/pages/nightly_review_page.h"
#include "features/wellness/domain/wellness_insight_engine.h"
#include "features/wellness/domain/wellness_trend_coordinator.h"
#include "features/wellness/ui/pages/wellness_overview_page.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::runLoop;

class WellnessInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
    }
};

TEST_F(WellnessInTheProgramTest, AMorningCheckInReachesALiveWatch)
{
    const auto trend = container.get<WellnessTrendCoordinator>();
    ASSERT_NE(trend, nullptr);
    ASSERT_NE(container.get<WellnessInsightEngine>(), nullptr);
    const DateTime now = clock->now().toLocal();
    const DateTime today = DateTime::local(now.year(), now.month(), now.day());
    QList<WellnessPeriodSummary> summaries;
    int errors = 0;
    WatchHandle watch = trend->watchPeriodSummary(
        DateTime::local(today.year(), today.month(), today.day() - 6), today,
        [&](const WellnessPeriodSummary &s) { summaries.append(s); }, [&](std::exception_ptr) { ++errors; });
    ASSERT_TRUE(testing::pumpUntil([&] { return summaries.size() == 1; }));
    ASSERT_EQ(summaries[0].days.size(), 7);
    EXPECT_FALSE(summaries[0].days.last().energy);

    const std::shared_ptr<EnergyBloc> energy = scope->get<EnergyBloc>();
    ASSERT_NE(energy, nullptr);
    energy->add(EnergyStarted{u"local-user"_s});
    runLoop(40);
    energy->add(MorningCheckInRequested{.sleepMinutes = 420, .sleepQuality = 4, .moodScore = 7, .energyScore = 8});
    ASSERT_TRUE(testing::pumpUntil([&] { return summaries.last().days.last().checkInCount == 1; }));
    const WellnessDaySummary &day = summaries.last().days.last();
    EXPECT_EQ(day.energy, 8);
    EXPECT_EQ(day.morningMood, 7);
    EXPECT_EQ(day.sleepMinutes, 420);
    EXPECT_EQ(errors, 0);
}

// The shown texts of a page.
bool wellnessPageShows(QWidget *page, const QString &wanted)
{
    for (const AppText *text : page->findChildren<AppText *>()) {
        if (samePersianText(text->text(), wanted) && text->isVisibleTo(page))
            return true;
    }
    return false;
}

TEST_F(WellnessInTheProgramTest, TheLifeHubsEntryOpensTheOverviewWhichFollowsACheckInAndOpensTheReview)
{
    const std::shared_ptr<NavigationService> navigation = container.get<NavigationService>();
    testing::RecordingNavigator navigator;
    navigation->navigatorKey()->attach(&navigator);
    PageContext context = pageContext();
    context.userKey = u"u1"_s;
    context.navigation = navigation;
    std::unique_ptr<QWidget> shell(buildMainNavigationShell(container, context));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();
    main->_select(u"life"_s);

    // The health panel carries the wellness entry.
    QWidget *entry = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        auto *hub = testing::findIn<LifeOsPage>(main->pages()->pageFor(u"life"_s));
        if (!hub)
            return false;
        for (LifeDomainPanel *panel : hub->panels()) {
            // An entry a person can click: shown and laid out.
            if ((entry = panel->entry()) && entry->isVisible() && !entry->rect().isEmpty())
                return true;
        }
        return false;
    }));
    testing::clickWidget(entry);
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/life/wellness"_s);

    QWidget *route = open(u"/life/wellness"_s);
    auto *page = testing::findIn<WellnessOverviewPage>(route);
    ASSERT_NE(page, nullptr);
    page->resize(1100, 1400);
    page->show();
    ASSERT_TRUE(testing::pumpUntil([&] { return wellnessPageShows(page, u"هنوز برای این بازه ثبت سلامت نداری."_s); }));

    // A check-in on the energy screen shows on the overview.
    ASSERT_NE(testing::findIn<EnergyMapPage>(open(u"/energy"_s)), nullptr);
    const std::shared_ptr<EnergyBloc> energy = scope->get<EnergyBloc>();
    ASSERT_NE(energy, nullptr);
    energy->add(EnergyStarted{u"local-user"_s});
    runLoop(40);
    energy->add(MorningCheckInRequested{.sleepMinutes = 420, .sleepQuality = 4, .moodScore = 7, .energyScore = 8});
    ASSERT_TRUE(testing::pumpUntil([&] { return wellnessPageShows(page, u"۱ روز از این بازه ثبت سلامت داری."_s); }));
    // The night's sleep in the metric grid (its value starts with a right-to-left mark).
    const QList<AppText *> values = page->findChildren<AppText *>(u"wellness-metric-value"_s);
    EXPECT_TRUE(
        std::any_of(values.begin(), values.end(), [](const AppText *t) { return t->text().endsWith(u"۷ ساعت"_s); }));

    // Its "مرور شبانه" link opens the review.
    AppCard *review = nullptr;
    for (AppCard *card : page->findChildren<AppCard *>(u"wellness-link"_s)) {
        if (card->semanticsLabel() == u"مرور شبانه"_s)
            review = card;
    }
    ASSERT_NE(review, nullptr);
    const std::size_t before = navigator.calls.size();
    testing::clickWidget(review->tactileSurface());
    ASSERT_TRUE(testing::pumpUntil([&] { return navigator.calls.size() > before; }));
    ASSERT_EQ(navigator.calls.back().path, u"/nightly-review"_s);
    EXPECT_NE(testing::findIn<NightlyReviewPage>(open(u"/nightly-review"_s)), nullptr);

    shell.reset();
    navigation->navigatorKey()->detach(&navigator);
}

} // namespace
} // namespace vevuvi
