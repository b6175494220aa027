// First run of the program, driven through its window the way a person would: the configured
// container over a store in a temporary folder, the local account server's stateful routes and
// the root view. Animations move only when the test moves them.
#include "program_fixture.h"

#include "app/config/app_config.h"
#include "app/root/account_scoped_shell.h"
#include "app/root/app_root_window.h"
#include "app/root/onboarding_flow.h"
#include "app/root/vevuvi_app_controller.h"
#include "app/router/main_navigation_shell.h"
#include "app/state/app_bloc.h"
#include "boxstore/vorrel_impl.h"
#include "composition/configure_dependencies.h"
#include "composition/register_pages.h"
#include "composition/shell_platform.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/di/service_locator.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_progress_store.h"
#include "core/guides/app_guide_registry.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/page_registry.h"
#include "features/account/domain/account_repository.h"
#include "features/account/ui/account_profile_form.h"
#include "features/account/ui/profile_completion_page.h"
#include "features/auth/data/google/google_oauth_support.h"
#include "features/auth/ui/auth_controls.h"
#include "features/auth/ui/login_page.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/onboarding/domain/onboarding_repository.h"
#include "features/onboarding/ui/pages/energy_setup_page.h"
#include "features/onboarding/ui/pages/notification_setup_page.h"
#include "features/onboarding/ui/pages/onboarding_complete_page.h"
#include "features/onboarding/ui/pages/welcome_page.h"
#include "features/onboarding/ui/widgets/onboarding_progress_header.h"
#include "features/product_intro/ui/pages/product_intro_page.h"
#include "features/product_intro/ui/product_intro_gate.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/ui/pages/profile_settings_page.h"
#include "features/settings/ui/pages/settings_page.h"
#include "features/settings/ui/widgets/settings_profile_hero.h"
#include "support/animation_time.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/file_modes.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/persian_text.h"
#include "support/wait_for.h"
#include "support/widget_events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The shown widget of that type in the window, if any (old shells wait hidden for deletion).
template <typename T>
T *shown(QWidget *root)
{
    if (!root)
        return nullptr;
    for (T *widget : root->findChildren<T *>()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Types the text one key at a time, as a keyboard does (Persian letters included).
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

void click(QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// The desktop's browser as the program's platform hands it over: keeps the addresses it is
// asked to open and opens none, so the sign-in ends at once.
class RecordingBrowser final : public BrowserLauncher {
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return false;
    }

    QList<QUrl> opened;
};

class FirstRunInTheProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Motion on, in an active application, whatever the offscreen platform reports.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
        AppMotionPolicy::setPlatformReduceMotion(false);
        ASSERT_TRUE(dir->isValid());
        ASSERT_TRUE(server.start());
        testing::LocalServerSettings settings;
        settings.googleIssuer = u"accounts.vevuvi.test"_s;
        settings.print = [this](const QString &line) { printed.append(line); };
        routes = testing::mountAllRoutes(server, std::move(settings));
    }

    void TearDown() override
    {
        stop();
        server.stop();
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setFollowApplicationState(true);
    }

    // One start of the program on this installation: a new container and store engine over the
    // same folder, the same key store and the same account server.
    void start()
    {
        AppGuideController::resetOfferConsumedThisRunForTesting();
        program = std::make_unique<Program>();
        Program &p = *program;
        ShellPlatform platform = testing::fakePlatform(clock, p.timers, secrets, p.engine, dir->path());
        platform.lifecycle = p.lifecycle;
        platform.browser = browser;
        const AppConfig config =
            AppConfig::fromBuildValues(u"test"_s, server.baseUrl().toString(), u"api.vevuvi.example"_s);
        testing::waitFor(configureDependencies(config, p.container, std::move(platform)));
        p.container.registerSingleton<WindowLifecycle>(p.lifecycle);
        registerApplicationPages(p.container);
        // A stand-in in place of the today page shows the name the shell hands it.
        const std::shared_ptr<PageRegistry> registry = PageRegistry::of(p.container);
        ASSERT_TRUE(registry->hasPage(AppRouteKind::dashboard));
        if (!realToday) {
            registry->registerPage<DashboardPageInputs>(AppRouteKind::dashboard, [](const DashboardPageInputs &inputs) {
                auto *today = new QLabel(inputs.displayName);
                today->setObjectName(u"today"_s);
                today->setTextFormat(Qt::PlainText);
                return today;
            });
        }
        p.window = buildVevuviApp(config, p.container, nullptr);
        p.window->resize(1280, 800);
        p.window->show();
    }

    void stop()
    {
        if (!program)
            return;
        program->window.reset();
        settle();
        program->container.reset();
        settle();
        program.reset();
    }

    // The name today shows.
    QString todaysName() const
    {
        for (QLabel *today : window()->findChildren<QLabel *>(u"today"_s)) {
            if (today->isVisible())
                return today->text();
        }
        return u"(no today)"_s;
    }

    // The shown dialog's button with that label, if any.
    QAbstractButton *dialogButton(const QString &label) const
    {
        if (auto *dialog = shown<AppDialog>(window())) {
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (button->isVisible() && samePersianText(button->text(), label))
                    return button;
            }
        }
        return nullptr;
    }

    // The texts of the shown dialog's buttons, for a failure's message.
    std::string dialogTexts() const
    {
        QStringList texts;
        if (auto *dialog = shown<AppDialog>(window())) {
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
                texts.append(button->text());
        } else {
            texts.append(u"(no dialog)"_s);
        }
        return texts.join(u" | "_s).toStdString();
    }

    VevuviApp *app() const { return static_cast<VevuviApp *>(program->window.get()); }
    QWidget *window() const { return program ? program->window.get() : nullptr; }

    // Runs the program until the condition holds: its posted work, the server's answers and one
    // frame of animation at a time. The limit only bounds a fault; nothing waits for it.
    bool until(const std::function<bool()> &condition, int limitMs = 60000)
    {
        QDeadlineTimer deadline(limitMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            testing::advanceAnimations(16ms);
        }
        return true;
    }

    // Lets what is under way finish its motion.
    void settle() { testing::advanceAnimations(600ms); }

    // The page of that type once it shows and stays, as a person waits for the screen to be
    // still before touching it (a root can be built again while the program settles).
    template <typename T>
    T *waitForShown(const std::function<bool(T *)> &ready = {}, int limitMs = 60000)
    {
        T *found = nullptr;
        const bool stood = until(
            [&] {
                T *candidate = shown<T>(window());
                if (!candidate || (ready && !ready(candidate))) {
                    found = nullptr;
                    return false;
                }
                if (candidate != found) {
                    found = candidate;
                    settle();
                    return false;
                }
                return true;
            },
            limitMs);
        return stood ? found : nullptr;
    }

    // The code the server printed last.
    QString lastCode() const { return printed.isEmpty() ? QString() : printed.last().section(u": "_s, -1).trimmed(); }

    // Signs in with the phone on the shown sign-in page; the server makes a new account for a
    // new number.
    void signInWithPhone(const QString &phone)
    {
        auto *login = waitForShown<LoginPage>();
        ASSERT_NE(login, nullptr);
        click(login->phoneMethodButton());
        settle();
        typeInto(login->phoneEdit(), phone);
        const qsizetype codesBefore = printed.size();
        click(login->requestButton());
        ASSERT_TRUE(until([&] { return printed.size() > codesBefore && login->codeField()->isVisible(); }));
        settle();
        // The sixth digit sends the code.
        typeInto(login->codeField()->lineEdit(), lastCode());
    }

    // Fills the names on the profile completion page and sends them.
    void completeProfile(const QString &first, const QString &last)
    {
        // The form once the account is loaded and the form takes input.
        auto *page = waitForShown<ProfileCompletionPage>([](ProfileCompletionPage *candidate) {
            return candidate->form() && candidate->form()->isVisible() && !candidate->form()->isBusy();
        });
        ASSERT_NE(page, nullptr) << app()->controller().appState().navigationKey().toStdString();
        AccountProfileForm *form = page->form();
        typeInto(form->firstNameField()->lineEdit(), first);
        typeInto(form->lastNameField()->lineEdit(), last);
        EXPECT_EQ(form->model().firstName(), first);
        click(form->submitButton());
    }

    // The onboarding steps: the name, one step more energy, no daily reminders, then the way in.
    // Passes the steps as a person does; `atEachStep` sees each step page once it shows.
    void onboard(const QString &name, const std::function<void(QWidget *)> &atEachStep = {})
    {
        const auto look = [&](QWidget *step) {
            if (!atEachStep)
                return;
            settle();
            atEachStep(step);
        };
        auto *welcome = waitForShown<WelcomePage>();
        ASSERT_NE(welcome, nullptr) << app()->controller().appState().navigationKey().toStdString();
        look(welcome);
        welcome->nameField()->lineEdit()->clear();
        typeInto(welcome->nameField()->lineEdit(), name);
        click(welcome->startButton());

        auto *energy = waitForShown<EnergySetupPage>();
        ASSERT_NE(energy, nullptr);
        settle();
        look(energy);
        const int before = energy->energySlider()->value();
        energy->energySlider()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(energy->energySlider(), Qt::Key_Up);
        EXPECT_GT(energy->energySlider()->value(), before);
        click(energy->continueButton());

        auto *reminders = waitForShown<NotificationSetupPage>();
        ASSERT_NE(reminders, nullptr);
        settle();
        look(reminders);
        click(reminders->enableCard());
        click(reminders->declineCard());
        EXPECT_FALSE(reminders->remindersWanted());
        click(reminders->continueButton());

        auto *done = waitForShown<OnboardingCompletePage>();
        ASSERT_NE(done, nullptr);
        settle();
        EXPECT_PERSIAN_EQ(done->enterButton()->text(), u"ورود به تارنل"_s);
        click(done->enterButton());
    }

    // Another installation: a folder and a key store of its own, the same account server.
    void useAnotherDevice()
    {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        secrets = std::make_shared<testing::FakeSecureStorage>();
    }

    // The intro of a fresh installation, slide by slide.
    void passIntro()
    {
        auto *gate = waitForShown<ProductIntroGate>();
        ASSERT_NE(gate, nullptr);
        ProductIntroPage *intro = gate->introPage();
        ASSERT_NE(intro, nullptr);
        for (int slide = 1; slide < ProductIntroPage::slideCount; ++slide) {
            click(intro->nextButton());
            ASSERT_TRUE(
                until([&] { return intro->currentIndex() == slide && std::abs(intro->position() - slide) < 0.01; }));
        }
        click(intro->nextButton());
    }

    // A new account's whole first run on this installation, to the main shell.
    MainNavigationShell *firstRun(const QString &phone, const QString &first, const QString &last, const QString &name)
    {
        passIntro();
        signInWithPhone(phone);
        completeProfile(first, last);
        onboard(name);
        return waitForShown<MainNavigationShell>();
    }

    // A first run with the real today page whose main tour is answered "never again".
    void firstRunDeclinesTheMainTourForGood()
    {
        realToday = true;
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NE(firstRun(u"09125555555"_s, u"نگار"_s, u"احمدی"_s, u"نگار"_s), nullptr);
        ASSERT_PERSIAN_EQ(awaitOffer(), u"تارنل را سریع بشناس"_s);
        answerOffer(u"دیگه خودکار نشون نده"_s);
        EXPECT_EQ(tourStatus(u"main_shell"_s), AppGuideProgressStatus::dismissed);
    }

    // Time passes for the program's timers too (the tours' offers wait on them), one frame
    // at a time.
    void passTime(std::chrono::milliseconds span)
    {
        for (std::chrono::milliseconds passed{0}; passed < span; passed += 16ms) {
            program->timers->advance(16ms);
            QTest::qWait(1);
            testing::advanceAnimations(16ms);
        }
    }

    // The title of the tour offer on screen, or empty.
    QString offeredTour() const
    {
        auto *dialog = shown<AppDialog>(window());
        return dialog && dialogButton(u"شروع راهنما"_s) ? dialog->title() : QString();
    }

    // Waits a while for an offer; the title of the one that came, or empty.
    QString awaitOffer(std::chrono::milliseconds span = 2500ms)
    {
        for (std::chrono::milliseconds passed{0}; passed < span; passed += 100ms) {
            passTime(100ms);
            if (const QString title = offeredTour(); !title.isEmpty())
                return title;
        }
        return {};
    }

    // Answers the offer on screen with that button.
    void answerOffer(const QString &label)
    {
        QAbstractButton *button = dialogButton(label);
        ASSERT_NE(button, nullptr) << dialogTexts();
        button->click();
        ASSERT_TRUE(until([&] { return offeredTour().isEmpty(); }));
        settle();
    }

    // The running tour's bubble button with that name, once it shows.
    QAbstractButton *tourButton(const QString &name)
    {
        QAbstractButton *found = nullptr;
        for (int i = 0; i < 400 && !found; ++i) {
            for (QAbstractButton *button : window()->findChildren<QAbstractButton *>(name)) {
                if (button->isVisible())
                    found = button;
            }
            if (!found)
                passTime(16ms);
        }
        return found;
    }

    // Goes through the running tour with its next button to its end.
    void finishTour(AppGuideController *controller)
    {
        for (int step = 0; step < 12 && controller->activeGuide(); ++step) {
            QAbstractButton *next = tourButton(u"guideNext"_s);
            ASSERT_NE(next, nullptr);
            next->click();
            passTime(400ms);
        }
        EXPECT_EQ(controller->activeGuide(), nullptr);
    }

    // The stored status of a tour for the signed-in user.
    AppGuideProgressStatus tourStatus(const QString &guideId) const
    {
        const AppGuideDefinition *guide = AppGuideRegistry::guideById(guideId);
        const AppGuideProgressStore store(app()->controller().appState().session->user.id, u"windows"_s,
                                          program->engine.get());
        return guide ? store.read(*guide) : AppGuideProgressStatus::neverShown;
    }

    struct Program {
        ServiceLocator container;
        std::shared_ptr<boxstore::VorrelImpl> engine = std::make_shared<boxstore::VorrelImpl>();
        std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
        std::shared_ptr<testing::FakeShellWindowLifecycle> lifecycle =
            std::make_shared<testing::FakeShellWindowLifecycle>();
        std::unique_ptr<QWidget> window;
    };

    // The real today page in place of the stand-in (its tour needs its elements).
    bool realToday = false;
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    std::shared_ptr<testing::FakeSecureStorage> secrets = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 8, 0));
    testing::FakeApiServer server;
    testing::LocalServerRoutes routes;
    QStringList printed;
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
    std::unique_ptr<Program> program;
};

TEST_F(FirstRunInTheProgramTest, IntroSignInProfileAndOnboardingOnce_ThenTodayAtOnce_ASecondUserOnboardsWithoutIntro)
{
    // A fresh installation: the intro, slide by slide, before the sign-in page.
    ASSERT_NO_FATAL_FAILURE(start());
    auto *gate = waitForShown<ProductIntroGate>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->showsIntro());
    ProductIntroPage *intro = gate->introPage();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(shown<LoginPage>(window()), nullptr);
    for (int slide = 1; slide < ProductIntroPage::slideCount; ++slide) {
        click(intro->nextButton());
        ASSERT_TRUE(until([&] { return intro->currentIndex() == slide && std::abs(intro->position() - slide) < 0.01; }))
            << intro->currentIndex() << " at " << intro->position();
    }
    EXPECT_PERSIAN_EQ(intro->nextButton()->text(), u"شروع"_s);
    click(intro->nextButton());

    signInWithPhone(u"09121111111"_s);
    completeProfile(u"سارا"_s, u"رضایی"_s);
    onboard(u"سارا"_s);

    auto *shell = waitForShown<MainNavigationShell>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->selectedId(), u"dashboard"_s);
    EXPECT_EQ(todaysName(), u"سارا"_s);
    const QString firstUser = app()->controller().appState().session->user.id;
    const AppSettings settings = testing::waitFor(program->container.get<SettingsRepository>()->getSettings());
    EXPECT_EQ(settings.displayName, u"سارا"_s);
    EXPECT_FALSE(settings.notificationPreferences.morningCheckIn);
    EXPECT_FALSE(settings.notificationPreferences.nightlyReview);
    EXPECT_EQ(settings.notificationPreferences.morningMinuteOfDay, 8 * 60);
    EXPECT_EQ(settings.notificationPreferences.nightlyMinuteOfDay, 21 * 60);
    const std::optional<OnboardingProfile> profile =
        testing::waitFor(program->container.get<OnboardingRepository>()->getProfile(firstUser));
    ASSERT_TRUE(profile.has_value());
    EXPECT_TRUE(profile->completedAt.has_value());
    EXPECT_EQ(profile->baselineEnergy, 7);

    // Started again over the same folders: today at once, still signed in; nothing of the first
    // run shows on the way.
    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    bool detour = false;
    ASSERT_TRUE(until([&] {
        detour = detour || shown<ProductIntroGate>(window()) || shown<LoginPage>(window())
                 || shown<ProfileCompletionPage>(window()) || shown<OnboardingFlow>(window());
        return shown<MainNavigationShell>(window()) != nullptr;
    }));
    EXPECT_FALSE(detour);
    EXPECT_EQ(shown<MainNavigationShell>(window())->selectedId(), u"dashboard"_s);
    EXPECT_EQ(todaysName(), u"سارا"_s);
    EXPECT_EQ(app()->controller().appState().session->user.id, firstUser);
}

// After the first user signs out from the settings page, a second one signs in on this
// installation: the sign-in page alone, then onboarding.
TEST_F(FirstRunInTheProgramTest, ASecondUserOfTheInstallation_SignsInWithoutTheIntroAndOnboards)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NE(firstRun(u"09121111111"_s, u"سارا"_s, u"رضایی"_s, u"سارا"_s), nullptr);
    const QString firstUser = app()->controller().appState().session->user.id;
    QWidget *settingsItem = nullptr;
    for (QWidget *candidate : window()->findChildren<QWidget *>(u"shellSidebarUtility"_s)) {
        if (candidate->isVisible())
            settingsItem = candidate;
    }
    ASSERT_NE(settingsItem, nullptr);
    testing::clickWidget(settingsItem);
    auto *settingsPage = waitForShown<SettingsPage>();
    ASSERT_NE(settingsPage, nullptr);
    settle();
    click(settingsPage->signOutButton());
    // The confirmation, answered once its button shows; a tour offered meanwhile is declined,
    // as a person would.
    QAbstractButton *confirm = nullptr;
    ASSERT_TRUE(until([&] {
        if (QAbstractButton *notNow = dialogButton(u"فعلاً نه"_s)) {
            notNow->click();
            return false;
        }
        confirm = dialogButton(u"خروج"_s);
        return confirm != nullptr;
    })) << dialogTexts();
    settle();
    click(confirm);

    auto *login = waitForShown<LoginPage>();
    ASSERT_NE(login, nullptr) << app()->controller().appState().navigationKey().toStdString();
    auto *secondGate = shown<ProductIntroGate>(window());
    ASSERT_NE(secondGate, nullptr);
    EXPECT_FALSE(secondGate->showsIntro());
    EXPECT_EQ(shown<ProductIntroPage>(window()), nullptr);

    signInWithPhone(u"09122222222"_s);
    completeProfile(u"مینا"_s, u"کریمی"_s);
    auto *welcome = waitForShown<WelcomePage>();
    ASSERT_NE(welcome, nullptr) << app()->controller().appState().navigationKey().toStdString();
    EXPECT_EQ(shown<ProductIntroPage>(window()), nullptr);
    EXPECT_NE(app()->controller().appState().session->user.id, firstUser);
}

// The name is asked once: profile completion's name fills onboarding's name step, the name
// chosen there is the account's everywhere, and a second device of the account asks neither
// the profile nor onboarding again.
TEST_F(FirstRunInTheProgramTest, ProfileCompletionsNameFillsOnboarding_ASecondDeviceOfTheAccountLandsOnToday)
{
    ASSERT_NO_FATAL_FAILURE(start());
    passIntro();
    signInWithPhone(u"09123333333"_s);
    completeProfile(u"سارا"_s, u"رضایی"_s);
    auto *welcome = waitForShown<WelcomePage>();
    ASSERT_NE(welcome, nullptr) << app()->controller().appState().navigationKey().toStdString();
    EXPECT_EQ(welcome->nameField()->lineEdit()->text(), u"سارا رضایی"_s);
    EXPECT_TRUE(welcome->startButton()->isEnabled());
    // The step may still change it.
    onboard(u"سارا"_s);
    auto *shell = waitForShown<MainNavigationShell>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(todaysName(), u"سارا"_s);
    EXPECT_EQ(shell->appShell()->config().userDisplayName, u"سارا"_s);
    // The account takes the name chosen in onboarding.
    const std::shared_ptr<AccountRepository> account = program->container.get<AccountRepository>();
    ASSERT_TRUE(until([&] { return testing::waitFor(account->getAccount()).displayName == u"سارا"_s; }, 10000));
    const QString userId = app()->controller().appState().session->user.id;

    stop();
    ASSERT_NO_FATAL_FAILURE(useAnotherDevice());
    ASSERT_NO_FATAL_FAILURE(start());
    passIntro();
    signInWithPhone(u"09123333333"_s);
    bool asked = false;
    ASSERT_TRUE(until([&] {
        asked = asked || shown<ProfileCompletionPage>(window()) || shown<OnboardingFlow>(window());
        return shown<MainNavigationShell>(window()) != nullptr;
    })) << app()->controller().appState().navigationKey().toStdString();
    EXPECT_FALSE(asked);
    EXPECT_EQ(app()->controller().appState().session->user.id, userId);
    EXPECT_EQ(shown<MainNavigationShell>(window())->selectedId(), u"dashboard"_s);
    EXPECT_EQ(todaysName(), u"سارا"_s);
    EXPECT_EQ(shown<MainNavigationShell>(window())->appShell()->config().userDisplayName, u"سارا"_s);
}

// The server's seeded account starts as "Test User": the names typed on the profile completion
// page become its display name, as the field's helper text says, and reach onboarding's name
// step, the server, the sidebar, Today and the settings' profile card.
TEST_F(FirstRunInTheProgramTest, TheTypedNamesReplaceTheNameTheSeededAccountWasMadeWithEverywhere)
{
    ASSERT_NO_FATAL_FAILURE(start());
    passIntro();
    signInWithPhone(u"09120000000"_s);
    auto *page = waitForShown<ProfileCompletionPage>([](ProfileCompletionPage *candidate) {
        return candidate->form() && candidate->form()->isVisible() && !candidate->form()->isBusy();
    });
    ASSERT_NE(page, nullptr) << app()->controller().appState().navigationKey().toStdString();
    AccountProfileForm *form = page->form();
    EXPECT_EQ(form->displayNameField()->lineEdit()->text(), u"Test User"_s);
    typeInto(form->firstNameField()->lineEdit(), u"سارا"_s);
    typeInto(form->lastNameField()->lineEdit(), u"احمدی"_s);
    EXPECT_EQ(form->displayNameField()->lineEdit()->text(), u"سارا احمدی"_s);
    click(form->submitButton());

    auto *welcome = waitForShown<WelcomePage>();
    ASSERT_NE(welcome, nullptr) << app()->controller().appState().navigationKey().toStdString();
    EXPECT_EQ(welcome->nameField()->lineEdit()->text(), u"سارا احمدی"_s);
    EXPECT_EQ(routes.accounts->displayNameOf(routes.accounts->seededUserId()), u"سارا احمدی"_s);
    onboard(u"سارا احمدی"_s);

    auto *shell = waitForShown<MainNavigationShell>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(todaysName(), u"سارا احمدی"_s);
    EXPECT_EQ(shell->appShell()->config().userDisplayName, u"سارا احمدی"_s);
    shell->_select(u"settings"_s);
    auto *settingsPage = waitForShown<SettingsPage>();
    ASSERT_NE(settingsPage, nullptr);
    ASSERT_NE(settingsPage->hero(), nullptr);
    EXPECT_EQ(settingsPage->hero()->content().displayName, u"سارا احمدی"_s);
}

// Each step starts at the top of the window: its own app bar, where it has one, then the
// progress header below the frame's padding; nothing of the window above them.
TEST_F(FirstRunInTheProgramTest, EachOnboardingStepStartsAtTheTopOfTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(start());
    passIntro();
    signInWithPhone(u"09124444444"_s);
    completeProfile(u"سارا"_s, u"رضایی"_s);
    QStringList seen;
    onboard(u"سارا"_s, [&](QWidget *step) {
        const QString name = QString::fromLatin1(step->metaObject()->className());
        seen.append(name);
        EXPECT_EQ(step->mapTo(window(), QPoint(0, 0)).y(), 0) << name.toStdString();
        auto *header = step->findChild<OnboardingProgressHeader *>();
        ASSERT_NE(header, nullptr) << name.toStdString();
        const auto *bar = step->findChild<CompactPageAppBar *>();
        const int barBottom = bar ? bar->mapTo(window(), QPoint(0, bar->height())).y() : 0;
        if (bar)
            EXPECT_EQ(bar->mapTo(window(), QPoint(0, 0)).y(), 0) << name.toStdString();
        EXPECT_EQ(header->mapTo(window(), QPoint(0, 0)).y(), barBottom + 10) << name.toStdString();
    });
    EXPECT_EQ(seen, (QStringList{u"vevuvi::WelcomePage"_s, u"vevuvi::EnergySetupPage"_s,
                                 u"vevuvi::NotificationSetupPage"_s}));
}

// A new display name from the account page reaches the sidebar, Today's greeting and the
// settings' profile card together, without signing in again.
TEST_F(FirstRunInTheProgramTest, ANewDisplayNameReachesTheSidebarTodayAndTheSettingsCardAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start());
    MainNavigationShell *shell = firstRun(u"09124444444"_s, u"مینا"_s, u"کریمی"_s, u"مینا"_s);
    ASSERT_NE(shell, nullptr);
    shell->_select(u"settings"_s);
    auto *settingsPage = waitForShown<SettingsPage>();
    ASSERT_NE(settingsPage, nullptr);
    ASSERT_NE(settingsPage->hero(), nullptr);
    EXPECT_EQ(settingsPage->hero()->content().displayName, u"مینا"_s);
    testing::clickWidget(settingsPage->hero());
    auto *profile = waitForShown<ProfileSettingsPage>([](ProfileSettingsPage *candidate) {
        return candidate->form() && candidate->form()->isVisible() && !candidate->form()->isBusy();
    });
    ASSERT_NE(profile, nullptr);
    QLineEdit *name = profile->form()->displayNameField()->lineEdit();
    name->clear();
    typeInto(name, u"مینا ک."_s);
    click(profile->form()->submitButton());

    const auto today = [&] {
        QWidget *page = shell->pages()->pageFor(u"dashboard"_s);
        auto *label = qobject_cast<QLabel *>(page);
        if (!label && page)
            label = page->findChild<QLabel *>(u"today"_s);
        return label ? label->text() : QString();
    };
    ASSERT_TRUE(until(
        [&] {
            return shell->appShell()->config().userDisplayName == u"مینا ک."_s && today() == u"مینا ک."_s
                   && settingsPage->hero()->content().displayName == u"مینا ک."_s;
        },
        15000))
        << shell->appShell()->config().userDisplayName.toStdString() << " | " << today().toStdString() << " | "
        << settingsPage->hero()->content().displayName.toStdString();
}

// A tour that was finished, skipped or answered "never again" is not offered after a restart.
TEST_F(FirstRunInTheProgramTest, ADeclinedAndAFinishedTourStayAwayAfterARestart)
{
    // First run: the main tour, answered "never again".
    ASSERT_NO_FATAL_FAILURE(firstRunDeclinesTheMainTourForGood());

    // Second start: the main tour stays away; Today's tour comes and is finished.
    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    MainNavigationShell *shell = waitForShown<MainNavigationShell>();
    ASSERT_NE(shell, nullptr);
    ASSERT_PERSIAN_EQ(awaitOffer(), u"راهنمای امروز"_s);
    answerOffer(u"شروع راهنما"_s);
    ASSERT_NO_FATAL_FAILURE(finishTour(shell->guideController()));
    EXPECT_EQ(tourStatus(u"today_daily"_s), AppGuideProgressStatus::completed);

    // Third start: nothing on Today; the program's tour comes on its page.
    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    shell = waitForShown<MainNavigationShell>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(awaitOffer(), QString());
    shell->_select(u"program"_s);
    EXPECT_PERSIAN_EQ(awaitOffer(), u"راهنمای برنامه"_s);
}

// With the main tour declined for good and Today's finished, the program's tour is skipped on
// its page; at the next start none of the three is offered, on Today or on the program.
TEST_F(FirstRunInTheProgramTest, ASkippedTourStaysAway_NoneOfTheThreeComesAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(firstRunDeclinesTheMainTourForGood());
    const AppGuideDefinition *today = AppGuideRegistry::guideById(u"today_daily"_s);
    ASSERT_NE(today, nullptr);
    AppGuideProgressStore(app()->controller().appState().session->user.id, u"windows"_s, program->engine.get())
        .write(*today, AppGuideProgressStatus::completed);

    // Next start: nothing on Today; the program's tour comes on its page and is skipped.
    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    MainNavigationShell *shell = waitForShown<MainNavigationShell>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(awaitOffer(), QString());
    shell->_select(u"program"_s);
    ASSERT_PERSIAN_EQ(awaitOffer(), u"راهنمای برنامه"_s);
    answerOffer(u"شروع راهنما"_s);
    QAbstractButton *skip = tourButton(u"guideSkip"_s);
    ASSERT_NE(skip, nullptr);
    skip->click();
    passTime(400ms);
    EXPECT_EQ(shell->guideController()->activeGuide(), nullptr);
    EXPECT_EQ(tourStatus(u"program_workspace"_s), AppGuideProgressStatus::dismissed);

    // Then none of the three is offered, on Today or on the program.
    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    shell = waitForShown<MainNavigationShell>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(awaitOffer(), QString());
    shell->_select(u"program"_s);
    EXPECT_EQ(awaitOffer(), QString());
    shell->_select(u"dashboard"_s);
    EXPECT_EQ(awaitOffer(), QString());
}

// The tours' progress is the account's own: after one account answered "never again", another
// account on the device is offered the main tour.
TEST_F(FirstRunInTheProgramTest, ToursAreTheAccountsOwn_AnotherAccountOnTheDeviceIsOfferedThem)
{
    // First run: the main tour, answered "never again".
    ASSERT_NO_FATAL_FAILURE(firstRunDeclinesTheMainTourForGood());

    // A run offers one tour at the most: the other account signs in on the next start.
    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    MainNavigationShell *shell = waitForShown<MainNavigationShell>();
    ASSERT_NE(shell, nullptr);
    shell->_select(u"settings"_s);
    auto *settingsPage = waitForShown<SettingsPage>();
    ASSERT_NE(settingsPage, nullptr);
    click(settingsPage->signOutButton());
    QAbstractButton *confirm = nullptr;
    ASSERT_TRUE(until([&] { return (confirm = dialogButton(u"خروج"_s)) != nullptr; })) << dialogTexts();
    settle();
    click(confirm);
    signInWithPhone(u"09126666666"_s);
    completeProfile(u"رضا"_s, u"نوری"_s);
    onboard(u"رضا"_s);
    ASSERT_NE(waitForShown<MainNavigationShell>(), nullptr);
    EXPECT_PERSIAN_EQ(awaitOffer(), u"تارنل را سریع بشناس"_s);
}

TEST_F(FirstRunInTheProgramTest, GoogleButton_OpensTheSignInPageInThePlatformsBrowser)
{
    ASSERT_NO_FATAL_FAILURE(start());
    auto *gate = waitForShown<ProductIntroGate>();
    ASSERT_NE(gate, nullptr);
    ProductIntroPage *intro = gate->introPage();
    ASSERT_NE(intro, nullptr);
    for (int slide = 1; slide < ProductIntroPage::slideCount; ++slide) {
        click(intro->nextButton());
        ASSERT_TRUE(
            until([&] { return intro->currentIndex() == slide && std::abs(intro->position() - slide) < 0.01; }));
    }
    click(intro->nextButton());

    auto *login = waitForShown<LoginPage>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(browser->opened.isEmpty());
    click(login->googleButton());
    ASSERT_TRUE(until([&] { return !browser->opened.isEmpty(); }));

    // One authorisation page, answered at the loopback address with a proof key.
    ASSERT_EQ(browser->opened.size(), 1);
    const QUrlQuery query(browser->opened.first());
    EXPECT_EQ(query.queryItemValue(u"response_type"_s), u"code"_s);
    EXPECT_FALSE(query.queryItemValue(u"client_id"_s).isEmpty());
    EXPECT_EQ(query.queryItemValue(u"code_challenge_method"_s), u"S256"_s);
    EXPECT_TRUE(query.queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded).startsWith(u"http://127.0.0.1:"_s))
        << query.queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded).toStdString();
    // The browser opened nothing, so the sign-in page stays.
    settle();
    EXPECT_NE(shown<LoginPage>(window()), nullptr);
}

// Every line the program logs while it lives, kept and passed on.
class LogCapture {
public:
    LogCapture()
    {
        _lines = &lines;
        _previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(_previous);
        _lines = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (_lines)
            _lines->append(message);
        if (_previous)
            _previous(type, context, message);
    }

    static inline QStringList *_lines = nullptr;
    static inline QtMessageHandler _previous = nullptr;
};

TEST_F(FirstRunInTheProgramTest, ASignedInRun_LeavesNoTokenCodeOrKeyInItsLogsOrFiles_AndEveryFileIsPrivate)
{
    const LogCapture log;
    ASSERT_NO_FATAL_FAILURE(start());
    auto *gate = waitForShown<ProductIntroGate>();
    ASSERT_NE(gate, nullptr);
    ProductIntroPage *intro = gate->introPage();
    ASSERT_NE(intro, nullptr);
    for (int slide = 1; slide < ProductIntroPage::slideCount; ++slide) {
        click(intro->nextButton());
        ASSERT_TRUE(
            until([&] { return intro->currentIndex() == slide && std::abs(intro->position() - slide) < 0.01; }));
    }
    click(intro->nextButton());
    signInWithPhone(u"09123333333"_s);
    completeProfile(u"نگار"_s, u"احمدی"_s);
    onboard(u"نگار"_s);
    ASSERT_NE(waitForShown<MainNavigationShell>(), nullptr);
    // A second start reads the session back.
    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NE(waitForShown<MainNavigationShell>(), nullptr);
    stop();

    // What must stay secret: the codes the server sent, the tokens it issued (as the key store
    // holds them) and the store key, as text and as bytes.
    QList<QByteArray> secretBytes;
    for (const QString &line : std::as_const(printed))
        secretBytes.append(line.section(u": "_s, -1).trimmed().toUtf8());
    const QRegularExpression token(uR"re("(accessToken|refreshToken)"\s*:\s*"([^"]+)")re"_s);
    int tokens = 0;
    for (const QString &value : std::as_const(secrets->entries)) {
        for (auto it = token.globalMatch(value); it.hasNext(); ++tokens)
            secretBytes.append(it.next().captured(2).toUtf8());
    }
    EXPECT_GE(tokens, 2) << "no issued tokens were found in the key store";
    const QString key = secrets->entries.value(u"database_encryption_key"_s);
    ASSERT_FALSE(key.isEmpty());
    secretBytes.append(key.toUtf8());
    secretBytes.append(QByteArray::fromBase64(key.toLatin1(), QByteArray::Base64UrlEncoding));
    ASSERT_GE(secretBytes.size(), 4);

    // A code counts only as a number of its own, not inside a longer run of digits (a time).
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto leaked = [&](const QByteArray &text) {
        for (const QByteArray &secret : std::as_const(secretBytes)) {
            for (qsizetype at = secret.isEmpty() ? -1 : text.indexOf(secret); at >= 0;
                 at = text.indexOf(secret, at + 1)) {
                const qsizetype end = at + secret.size();
                const bool inNumber =
                    (at > 0 && isDigit(text.at(at - 1))) || (end < text.size() && isDigit(text.at(end)));
                if (!inNumber || !isDigit(secret.front()))
                    return true;
            }
        }
        return false;
    };
    for (const QString &line : log.lines)
        EXPECT_FALSE(leaked(line.toUtf8())) << "a secret in the log: " << line.toStdString();

    int files = 0;
    EXPECT_EQ(testing::modeOf(dir->path()), 0700);
    QDirIterator it(dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir()) {
            EXPECT_EQ(testing::modeOf(path), 0700) << path.toStdString();
            continue;
        }
        ++files;
        EXPECT_EQ(testing::modeOf(path), 0600) << path.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(leaked(file.readAll())) << "a secret in " << path.toStdString();
    }
    EXPECT_GT(files, 10);
}

} // namespace
} // namespace vevuvi
