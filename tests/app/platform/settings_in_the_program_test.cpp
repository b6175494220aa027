// The settings features in the running program: the configured container, a store in a
// temporary folder, the account's shell scope of a signed-in user and the program's pages.
#include "program_fixture.h"

#include "app/router/app_router.h"
#include "app/router/shell_quick_add.h"
#include "app/state/app_bloc.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/router_pages.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc.h"
#include "features/feature_manager/data/repositories/feature_repository_impl.h"
#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/feature_manager/ui/pages/feature_management_page.h"
#include "features/feature_manager/ui/sheets/feature_quick_add_sheet.h"
#include "features/onboarding/data/repositories/onboarding_repository_impl.h"
#include "features/product_intro/domain/product_intro_preference_store.h"
#include "features/product_intro/ui/product_intro_gate.h"
#include "features/settings/ui/pages/backup_settings_page.h"
#include "features/settings/ui/pages/profile_settings_page.h"
#include "support/event_pump.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Checks, from one shared fixture, that routes, the container and the account's scope lead to the
// concrete pages and implementations. A test opens a route with open(), finds the real widget
// inside it with findIn, and compares it with the object behind it. The container, state, scope,
// clock and timers are inherited from the fixture. Results that arrive later are waited for first:
// waitFor for a task's value, pumpUntil for a condition, runLoop for turns of the loop.
class SettingsInTheProgramTest : public testing::ProgramFixture {};

TEST_F(SettingsInTheProgramTest, AFreshInstallationShowsTheIntroBeforeSignInOnce)
{
    // Status and session change together and before the first open(), so the state never says
    // signed out while it still holds a session.
    state.status = AppStatus::unauthenticated;
    state.session.reset();
    QWidget *first = open(u"/login"_s);
    auto *gate = findIn<ProductIntroGate>(first);
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->showsIntro());
    EXPECT_NE(gate->child(), nullptr); // the sign-in entry, waiting

    // Seen on this installation: the sign-in page alone from then on.
    testing::waitFor(container.get<ProductIntroPreferenceStore>()->markCurrentVersionSeen());
    // The mark is awaited before this second open, and the gate is looked up afresh, so the check
    // is on a gate found after the version was stored as seen.
    QWidget *again = open(u"/login"_s);
    auto *later = findIn<ProductIntroGate>(again);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->showsIntro());
    // Stricter than showsIntro(): there is no intro page at all, not merely a hidden one.
    EXPECT_EQ(later->introPage(), nullptr);
}

TEST_F(SettingsInTheProgramTest, TheProfileAndBackupRoutesShowTheirRealPages)
{
    QWidget *profile = open(u"/settings/profile"_s);
    EXPECT_NE(findIn<ProfileSettingsPage>(profile), nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(profile), nullptr);

    // The cast gives null for any other implementation of the port, so this fails if the container
    // holds a different one.
    EXPECT_NE(std::dynamic_pointer_cast<CloudBackupBloc>(container.get<CloudBackupBlocPort>()), nullptr);
    QWidget *backup = open(u"/settings/backup"_s);
    auto *page = findIn<BackupSettingsPage>(backup);
    ASSERT_NE(page, nullptr);
    // No server here: the started list request fails once its retries have waited, so none is
    // left waiting at the end.
    EXPECT_TRUE(testing::pumpUntil(
        [&] {
            // The condition has a side effect: each check moves the timers on by five seconds, so
            // four checks cover twenty seconds of retry delay.
            timers->advance(std::chrono::seconds(5));
            return page->cloudRetryButton()->isVisibleTo(page);
        },
        8000));
}

TEST_F(SettingsInTheProgramTest, TheFeaturePageRendersTheScopesOneRealMachine)
{
    ASSERT_TRUE(container.isRegistered<FeatureRepository>());
    EXPECT_NE(std::dynamic_pointer_cast<FeatureRepositoryImpl>(container.get<FeatureRepository>()), nullptr);
    const std::shared_ptr<FeatureManagerBloc> bloc = scope->get<FeatureManagerBloc>();
    ASSERT_NE(bloc, nullptr);
    // Asking the scope twice must give the same pointer; a second machine would keep its own state
    // apart from the page's.
    EXPECT_EQ(scope->get<FeatureManagerBloc>(), bloc);
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == FeatureManagerStatus::ready; }));
    // Read only after the ready status; adding or removing a feature in the loaded set changes
    // this number.
    EXPECT_EQ(bloc->state().features.size(), 18);

    QWidget *page = open(u"/settings/features"_s);
    auto *features = findIn<FeatureManagementPage>(page);
    ASSERT_NE(features, nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(page), nullptr);
    EXPECT_EQ(features->shownKey(), u"sections"_s);

    // A switch goes to the store of the account's scope.
    bloc->add(FeatureToggleRequested{u"notes"_s, false});
    ASSERT_TRUE(testing::pumpUntil([&] { return !bloc->state().isEnabled(u"notes"_s); }));
    // Read back through the repository, because the machine's state alone would not show that the
    // switch was stored.
    const QList<AppFeature> stored = testing::waitFor(container.get<FeatureRepository>()->getFeatures());
    for (const AppFeature &feature : stored) {
        if (feature.id == u"notes"_s) {
            EXPECT_FALSE(feature.enabled);
        }
    }
}

TEST_F(SettingsInTheProgramTest, TheMainShellsQuickAddOpensTheRealSheet)
{
    QWidget window;
    auto *host = new OverlayHost(&window);
    auto *shell = new QWidget;
    host->setContent(shell);
    window.resize(1100, 800);
    // The window is given no layout here, so the host gets the window's 1100 by 800 by hand.
    host->setGeometry(0, 0, 1100, 800);
    window.show();
    runLoop();

    ShellQuickAdd::Options options;
    options.shell = shell;
    auto *quickAdd = new ShellQuickAdd(container, std::move(options));
    EXPECT_NE(std::dynamic_pointer_cast<FeatureQuickAddSheetPresenter>(quickAdd->presenters().quickAdd), nullptr);
    FeatureManagerState features;
    features.status = FeatureManagerStatus::ready;
    features.features = FeatureRegistry::defaults();
    // The state is captured by value, so the filter keeps its own copy; it is built from the
    // defaults and does not depend on stored switches.
    quickAdd->open([features](const QString &id) { return features.showInQuickAdd(id); });
    runLoop();
    ASSERT_TRUE(host->topSurface());
    auto *sheet = host->topSurface()->findChild<QuickAddSurface *>();
    ASSERT_NE(sheet, nullptr);
    // Notes, goals and alarms are on by default; the quick-log features are off.
    EXPECT_NE(sheet->entry(u"alarm"_s), nullptr);
    // Entry names differ from feature ids: the feature is "notes", its entry here is "note".
    EXPECT_NE(sheet->entry(u"note"_s), nullptr);
    EXPECT_EQ(sheet->entry(u"water"_s), nullptr);
    // Dismissed and pumped while the window still exists, since the local window deletes its child
    // host when the test ends.
    host->dismissAll();
    runLoop();
}

TEST_F(SettingsInTheProgramTest, OnboardingProfilesAreStoredInTheAccountsScope)
{
    ASSERT_TRUE(container.isRegistered<OnboardingRepository>());
    const std::shared_ptr<OnboardingRepository> repository = container.get<OnboardingRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<OnboardingRepositoryImpl>(repository), nullptr);
    // No profile at first, so the one found later must come from complete().
    EXPECT_FALSE(testing::waitFor(repository->getProfile(u"u1"_s)));
    OnboardingProfile profile;
    profile.id = u"0190a000-0000-7000-8000-000000000001"_s;
    profile.userId = u"u1"_s;
    profile.createdAt = clock->utcNow();
    const OnboardingProfile done = testing::waitFor(repository->complete(profile));
    ASSERT_TRUE(testing::waitFor(repository->getProfile(u"u1"_s)));
    // Compared with what complete() returned, as the test sets no completion time on the profile
    // it passes in.
    EXPECT_EQ(testing::waitFor(repository->getProfile(u"u1"_s))->completedAt, done.completedAt);
}

} // namespace
} // namespace vevuvi
