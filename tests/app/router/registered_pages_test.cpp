// The program's page registrations seen through the router: the sign-in, sign-up, reset and
// profile completion pages take the place of the router's placeholders, and the Life hub is the
// shell's "life" destination.
#include "features/auth/ui/auth_page_inputs.h"
#include "router_test_fixture.h"

#include "composition/register_pages.h"
#include "core/shell_contracts/router_pages.h"
#include "core/shell_contracts/shell_destinations.h"
#include "features/account/account_fakes.h"
#include "features/account/ui/file_picker_account_avatar_picker.h"
#include "features/account/ui/profile_completion_page.h"
#include "features/auth/fake_auth_repository.h"
#include "features/auth/presentation/auth_bloc.h"
#include "features/auth/ui/login_page.h"
#include "features/auth/ui/signup_page.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "features/life_os/ui/widgets/life_entries.h"

#include "support/widget_events.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::stateOf;
using testing::TestFeatureManager;

// Registers the program's real pages on top of the router fixture. Some of them need further
// services in the container, so tests first see the placeholder, then add the service and look
// again.
class RegisteredPagesTest : public testing::RouterFixture {
protected:
    RegisteredPagesTest() { registerApplicationPages(container); }
    // Runs before the members and the base fixture are destroyed, so the machine is closed while
    // the container still exists.
    ~RegisteredPagesTest() override { auth->close(); }

    // Left out of the constructor so that a test can first see the router without a shared
    // machine.
    void shareSignInMachine()
    {
        // The lambda captures its own shared pointer instead of the fixture, so the source in the
        // container keeps the machine alive by itself and returns the same one on each request.
        std::shared_ptr<AuthBloc> shared = auth;
        container.registerSingleton<SignInMachineSource>(
            std::make_shared<SignInMachineSource>(SignInMachineSource{[shared] { return shared; }}));
    }

    std::shared_ptr<AuthBloc> auth = std::make_shared<AuthBloc>(AuthBlocDependencies{});
};

// The machine is registered after the pages and after a first root was built, yet the next root is
// the login page: whether it is there is decided at each build, not at registration.
TEST_F(RegisteredPagesTest, SignInPagesNeedTheSharedMachineAndThenReplaceThePlaceholders)
{
    ASSERT_NE(findIn<PlaceholderPage>(root(stateOf(AppStatus::unauthenticated))), nullptr);

    shareSignInMachine();
    EXPECT_NE(findIn<LoginPage>(root(stateOf(AppStatus::unauthenticated))), nullptr);
    const auto login = open(u"/auth/login"_s, {}, stateOf(AppStatus::unauthenticated));
    EXPECT_NE(findIn<LoginPage>(login.page), nullptr);
    const auto signup = open(u"/auth/signup"_s, {}, stateOf(AppStatus::unauthenticated));
    EXPECT_NE(findIn<SignupPage>(signup.page), nullptr);
    const auto reset = open(u"/auth/reset-password"_s, {}, stateOf(AppStatus::unauthenticated));
    EXPECT_NE(findIn<ResetPasswordPage>(reset.page), nullptr);
    // The pages only observe the machine: it outlives them.
    pages.clear();
    EXPECT_FALSE(auth->isClosed());
}

// The same late lookup for profile completion, which has its page once both the auth and the
// account repository are registered. The root and the named route must agree on it.
TEST_F(RegisteredPagesTest, ProfileCompletionIsTheRootAndTheRouteOnceTheRepositoriesAreThere)
{
    const AppState completing = stateOf(AppStatus::profileCompletionRequired, u"u1"_s);
    ASSERT_NE(findIn<PlaceholderPage>(root(completing)), nullptr);

    container.registerSingleton<AuthRepository>(std::make_shared<testing::FakeAuthRepository>(clock));
    container.registerSingleton<AccountRepository>(std::make_shared<testing::FakeAccountRepository>());
    EXPECT_NE(findIn<ProfileCompletionPage>(root(completing)), nullptr);
    const auto opened = open(u"/profile/complete"_s, {}, completing);
    EXPECT_NE(findIn<ProfileCompletionPage>(opened.page), nullptr);
}

TEST_F(RegisteredPagesTest, TheAvatarCubitsGetTheFilePickerAndAPictureCheck)
{
    ASSERT_TRUE(container.isRegistered<AccountAvatarPicker>());
    // The container knows the picker only by its interface, so the cast is what proves the
    // concrete class.
    EXPECT_NE(std::dynamic_pointer_cast<FilePickerAccountAvatarPicker>(container.get<AccountAvatarPicker>()), nullptr);
    ASSERT_TRUE(container.isRegistered<AccountAvatarPictureCheck>());
    const auto check = container.get<AccountAvatarPictureCheck>();
    // Eight signature bytes and the seven of " broken" make the length of 15. The start looks like
    // a PNG but no picture follows, so a check that read just the signature would wrongly accept
    // it.
    EXPECT_FALSE(check->decodes(QByteArray("\x89PNG\r\n\x1A\n broken", 15)));
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
    EXPECT_TRUE(check->decodes(png));
}

// Builds the destination by hand from its registration, without a shell around it, so the scope
// and navigation that a shell would supply are filled in below.
TEST_F(RegisteredPagesTest, TheLifeDestinationIsTheHubOnTheScopesFeatures_ATapPushesItsPath)
{
    auto features = std::make_shared<TestFeatureManager>();
    FeatureManagerState state;
    state.status = FeatureManagerStatus::ready;
    state.features = {AppFeature{.id = u"water"_s,
                                 .title = u"آب"_s,
                                 .category = FeatureCategory::lifestyle,
                                 .enabled = true,
                                 .showInLife = true,
                                 .pinnedInLife = true}};
    features->set(state);
    // The scope must hold the feature machine before build runs, since the hub takes its features
    // from there.
    scope->put<FeatureManagerBloc>(features);
    const ShellDestination *life = ShellDestinations::of(container)->find(u"life"_s);
    ASSERT_NE(life, nullptr);
    ShellDestinationInputs inputs;
    inputs.context.scope = scope;
    inputs.context.navigation = navigation;
    inputs.destinationId = u"life"_s;
    pages.emplace_back(life->build(inputs));
    // Gives the hub a phone-sized area before the clicks, which need widgets with a real geometry.
    pages.back()->resize(390, 844);
    auto *hub = findIn<LifeOsPage>(pages.back().get());
    ASSERT_NE(hub, nullptr);
    // One feature in one category gives one panel, so front() below is the panel with the water
    // row.
    ASSERT_EQ(hub->panels().size(), 1);
    testing::clickWidget(hub->panels().front()->rowFor(u"water"_s));
    testing::clickWidget(hub->partnerEntry());
    testing::pumpTurns();
    // Each call becomes text such as "push /life/water", so a single comparison covers the
    // operation, the path and the order of the two taps.
    QStringList pushed;
    for (const auto &call : navigator.calls)
        pushed.append(call.operation + u' ' + call.path);
    EXPECT_EQ(pushed, (QStringList{u"push /life/water"_s, u"push /life/partner"_s}));

    // Showing in Life and pinning there build the hub again.
    const auto signature = [&](bool shown, bool pinned) {
        // Works on a copy of the inputs, so two signatures can differ only through the two flags.
        ShellDestinationInputs switched = inputs;
        switched.features.features = {
            ShellFeatureSwitch{.id = u"water"_s, .enabled = true, .showInLife = shown, .pinnedInLife = pinned}};
        return life->signature(switched);
    };
    // Each pair changes one flag, first shown and then pinned, so a signature that left either out
    // would fail its own line.
    EXPECT_NE(signature(false, false), signature(true, false));
    EXPECT_NE(signature(true, false), signature(true, true));
}

} // namespace
} // namespace vevuvi
