/*
 * Checks the pages that fill the window while the app starts, has failed or is locked, and the
 * boundary that covers its child for privacy. The start-up and boundary tests build their widgets
 * directly. The failure and lock tests share a fixture with a real status machine over fake
 * sign-in, storage and authenticator, so a click is followed from the button to the new status.
 * That path is asynchronous: a test has to call settle() after a click or an added event before it
 * reads a status or a counter.
 */
#include "app/pages/failure_page.h"
#include "app/pages/locked_page.h"
#include "app/pages/privacy_boundary.h"
#include "app/pages/startup_page.h"

#include "app/state/app_bloc.h"
#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/security/biometric_lock_service.h"
#include "core/security/privacy_manager.h"
#include "features/auth/fake_auth_repository.h"
#include "support/completed_onboarding_profiles.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"
#include "support/widget_events.h"

#include <QAbstractButton>
#include <QLabel>

#include <limits>
#include <tuple>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QStringList textsOf(const QWidget &page)
{
    QStringList texts;
    // Searches all descendants but finds AppText only, so a plain QLabel does not count. Hidden
    // texts are included: this tells what a page holds, not what can be seen.
    for (const AppText *text : page.findChildren<AppText *>())
        texts.append(text->text());
    return texts;
}

bool showsText(const QWidget &page, const QString &expected)
{
    for (const QString &text : textsOf(page)) {
        // The whole text has to match, by the comparison made for Persian text and not by plain
        // equality, so a part of a longer text is not enough.
        if (samePersianText(text, expected))
            return true;
    }
    return false;
}

// The tip is chosen from the microseconds since the epoch plus the day of the month, modulo 6. The
// three times lie on different days, and one of them has a single microsecond added.
TEST(StartupPageTest, Tip_FollowsTheClockAtCreation)
{
    struct Case {
        DateTime at;
    } cases[] = {{DateTime::utc(2024, 3, 20, 8, 30)},
                 {DateTime::utc(2024, 3, 21, 8, 30, 0, 0, 1)},
                 {DateTime::utc(2024, 12, 31, 23, 59, 59)}};
    for (const Case &c : cases) {
        testing::FakeClockService clock(c.at);
        StartupPage page(clock, true);
        const DateTime local = clock.now();
        EXPECT_EQ(page.tipIndex(), int((local.microsecondsSinceEpoch() + local.day()) % 6));
        EXPECT_TRUE(showsText(page, startupTip(page.tipIndex())));
        // Time moving on does not change the tip of the page already made.
        clock.advance(std::chrono::microseconds(1));
        // The clock is now one microsecond on, which would give the next index if the page worked
        // it out again. Resizing and updating give it the occasion to do so.
        page.resize(500, 700);
        page.update();
        EXPECT_TRUE(showsText(page, startupTip(page.tipIndex())));
    }
    // A time before the epoch must still give a valid index: -7 + 1 is -6, and -6 modulo 6 is 0.
    EXPECT_EQ(startupTipIndex(-7, 1), 0);
    // Adding 31 to the largest value would overflow, so the expected value reduces both parts
    // first. The maximum leaves 1 and 31 leaves 1, which makes 2.
    EXPECT_EQ(startupTipIndex(std::numeric_limits<qint64>::max(), 31),
              int((std::numeric_limits<qint64>::max() % 6 + 1) % 6));
    testing::FakeClockService clock;
    StartupPage noTip(clock, false);
    EXPECT_EQ(noTip.findChild<QWidget *>(u"StartupTip"_s), nullptr);
    // Not only the named widget is missing: none of the tips appears anywhere on the page.
    for (int index = 0; index < startupTipCount; ++index)
        EXPECT_FALSE(showsText(noTip, startupTip(index)));
}

TEST(StartupPageTest, ShowsTheBrandAndTextsWithOrbsCutByTheWindow)
{
    testing::FakeClockService clock;
    StartupPage page(clock, true);
    // Set on the page itself, because the checks of left and right below depend on the reading
    // direction.
    page.setLayoutDirection(Qt::RightToLeft);
    page.resize(800, 700);
    page.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsText(page, u"تارنل"_s));
    EXPECT_TRUE(showsText(page, u"آرام‌تر پیش برو، پیوسته‌تر ادامه بده"_s));
    EXPECT_TRUE(showsText(page, u"در حال آماده‌سازی فضای امروزت…"_s));
    EXPECT_NE(page.findChild<VevuviBrandMark *>(), nullptr);
    EXPECT_NE(page.findChild<StartupProgressBar *>(), nullptr);
    EXPECT_TRUE(page.findChildren<QAbstractButton *>().isEmpty());

    const DideroZeduPalette calm = AppTheme::of(&page).dideroZeduPalette();
    for (const auto &[orb, colour, opacity] :
         {std::tuple{page.topOrb(), calm.primary, 0.16}, std::tuple{page.bottomOrb(), calm.secondary, 0.13}}) {
        EXPECT_TRUE(orb->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Together with the next line this says that an orb is cut by the window's edge: part of
        // it is inside, but not all of it.
        EXPECT_TRUE(orb->geometry().intersects(page.rect()));
        EXPECT_FALSE(page.rect().contains(orb->geometry()));
        EXPECT_EQ(orb->color().rgb(), colour.rgb());
        // The orb's opacity multiplies the alpha the palette colour already has. The tolerance
        // allows for rounding when the alpha is stored.
        EXPECT_NEAR(orb->color().alphaF(), colour.alphaF() * opacity, 0.01);
    }
    EXPECT_EQ(page.topOrb()->orbSize(), 286);
    EXPECT_EQ(page.bottomOrb()->orbSize(), 332);
    // The top orb is the upper and right one of the two, the bottom orb the lower and left one.
    EXPECT_LT(page.topOrb()->geometry().center().y(), page.bottomOrb()->geometry().center().y());
    EXPECT_GT(page.topOrb()->geometry().center().x(), page.bottomOrb()->geometry().center().x());
    const QWidget *column = page.findChild<QWidget *>(u"ShellPageColumn"_s);
    ASSERT_NE(column, nullptr);
    // At 800 the column has its full width of 420. At 390 that no longer fits, and it takes the
    // window less 48, which is 342.
    EXPECT_EQ(column->width(), 420);
    page.resize(390, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(column->width(), 390 - 48);
}

// An app status machine whose start-up and unlock can be watched.
class ShellPagesBlocTest : public ::testing::Test {
protected:
    ShellPagesBlocTest()
    {
        // Set before the machine is built, so no lookup can miss the counter. The task reads
        // session when it runs, so a test may fill session in after construction.
        auth->currentSession = [this]() -> QCoro::Task<std::optional<AuthSession>> {
            ++lookups;
            co_return session;
        };
        bloc = std::make_shared<AppBloc>(auth, lock, clock, std::make_shared<testing::CompletedOnboardingProfiles>(),
                                         timers);
    }
    ~ShellPagesBlocTest() override
    {
        // Closing comes first, then the turns let work already under way finish. This happens in
        // the destructor's body because the lookup task uses session and lookups, which are
        // destroyed right after it.
        bloc->close();
        testing::pumpTurns(20);
    }
    static AuthSession activeSession()
    {
        // A signed-in user with a completed profile and an active account; with this session,
        // start-up ends in ready, or in locked when the lock is switched on.
        AuthSession s = testing::FakeAuthRepository::sessionOf(u"user-1"_s);
        s.user.profileCompleted = true;
        s.user.accountStatus = AccountStatus::active;
        return s;
    }
    void settle() { testing::pumpTurns(20); }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    // The order of these members matters: the sign-in fake needs the clock, and the lock service
    // further down needs the storage, the authenticator and the clock.
    std::shared_ptr<testing::FakeAuthRepository> auth = std::make_shared<testing::FakeAuthRepository>(clock);
    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeLocalAuthenticator> authenticator =
        std::make_shared<testing::FakeLocalAuthenticator>();
    std::shared_ptr<BiometricLockService> lock = std::make_shared<BiometricLockService>(storage, authenticator, clock);
    std::shared_ptr<AppBloc> bloc;
    std::optional<AuthSession> session;
    int lookups = 0;
};

using FailurePageTest = ShellPagesBlocTest;

// A missing message and an empty one both give the default text, while another text is shown as it
// is. The heading, the retry label and the icon are the same in each case.
TEST_F(FailurePageTest, MessageOrTheDefaultIsShown)
{
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, u"راه‌اندازی برنامه ناموفق بود."_s},
        {u""_s, u"راه‌اندازی برنامه ناموفق بود."_s},
        {u"ذخیرهٔ اطلاعات ناموفق بود."_s, u"ذخیرهٔ اطلاعات ناموفق بود."_s},
    };
    for (const auto &[message, shown] : cases) {
        FailurePage page(message, {}, bloc);
        EXPECT_PERSIAN_EQ(page.message(), shown);
        EXPECT_TRUE(showsText(page, u"راه‌اندازی کامل نشد"_s));
        EXPECT_PERSIAN_EQ(page.retryButton()->label(), u"تلاش دوباره"_s);
        const auto *icon = page.findChild<AppIconView *>(u"FailureIcon"_s);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->iconName(), u"cloud_off_rounded"_s);
        EXPECT_EQ(icon->effectiveColor(), AppTheme::of(&page).colorScheme.error);
    }
}

TEST_F(FailurePageTest, RetryRunsItsOwnActionInsteadOfStartUp)
{
    int retries = 0;
    FailurePage page(
        std::nullopt, [&] { ++retries; }, bloc);
    testing::clickWidget(page.retryButton());
    settle();
    // The machine stays untouched: no session was looked up and the status is still the initial
    // one.
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(bloc->state().status, AppStatus::initial);
}

TEST_F(FailurePageTest, RetryWithoutActionResolvesStartUpAgain)
{
    // Without this session the lookup would find nobody signed in, and start-up could not end in
    // ready.
    session = activeSession();
    FailurePage page(std::nullopt, {}, bloc);
    page.resize(400, 500);
    page.show();
    testing::clickWidget(page.retryButton());
    settle();
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(bloc->state().status, AppStatus::ready);
    // The machine is already ready, yet a second click looks the session up again: the count goes
    // from 1 to 2.
    testing::clickWidget(page.retryButton());
    settle();
    EXPECT_EQ(lookups, 2);

    // A page that outlives the machine does nothing.
    FailurePage orphan(std::nullopt, {}, nullptr);
    testing::clickWidget(orphan.retryButton());
    settle();
    EXPECT_EQ(lookups, 2);
}

using LockedPageTest = ShellPagesBlocTest;

TEST_F(LockedPageTest, IdleButtonUnlocksThroughTheStatusMachine)
{
    // Has to be stored before AppStarted is handled, as the start-up then ends in locked instead
    // of ready.
    storage->entries.insert(u"biometric_lock_enabled"_s, u"true"_s);
    session = activeSession();
    bloc->add(AppStarted{});
    settle();
    ASSERT_EQ(bloc->state().status, AppStatus::locked);

    LockedPage page(false, std::nullopt, bloc);
    page.resize(400, 500);
    page.show();
    EXPECT_TRUE(showsText(page, u"تارنل قفل است"_s));
    // Without a message no text widget is made for it, so the pointer is null and not an empty
    // text.
    EXPECT_EQ(page.messageText(), nullptr);
    UnlockButton *button = page.unlockButton();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isBusy());
    EXPECT_PERSIAN_EQ(button->label(), u"باز کردن برنامه"_s);
    EXPECT_EQ(button->iconName(), std::optional(u"fingerprint_rounded"_s));
    EXPECT_EQ(page.findChild<AppIconView *>(u"LockIcon"_s)->iconName(), u"lock_rounded"_s);

    testing::clickWidget(button);
    settle();
    // One click asks for one proof of identity. The fake grants it, and the machine moves on to
    // ready.
    EXPECT_EQ(authenticator->prompts, 1);
    EXPECT_EQ(bloc->state().status, AppStatus::ready);
}

TEST_F(LockedPageTest, UnlockingShowsADisabledButtonWithARingAndTheMessage)
{
    const QString message = u"تأیید هویت در حال حاضر در دسترس نیست."_s;
    // The first argument alone puts the page into the unlocking state; the machine behind it was
    // never started.
    LockedPage page(true, message, bloc);
    page.setLayoutDirection(Qt::RightToLeft);
    page.resize(400, 500);
    page.show();
    QCoreApplication::processEvents();
    ASSERT_NE(page.messageText(), nullptr);
    EXPECT_PERSIAN_EQ(page.messageText()->text(), message);
    UnlockButton *button = page.unlockButton();
    EXPECT_TRUE(page.isUnlocking());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_PERSIAN_EQ(button->label(), u"در حال بررسی…"_s);
    ASSERT_NE(button->ring(), nullptr);
    EXPECT_TRUE(button->ring()->isVisible());
    // The ring sits inside the button, before the label in reading order (its right half).
    EXPECT_TRUE(button->rect().contains(button->ring()->geometry()));
    // The page reads from right to left, so coming before the label means a centre to the right of
    // the button's own.
    EXPECT_GT(button->ring()->geometry().center().x(), button->rect().center().x());

    testing::clickWidget(button);
    settle();
    // The disabled button swallows the click, so no second prompt can be opened while one is
    // running.
    EXPECT_EQ(authenticator->prompts, 0);
}

// Goes through the two conditions in turn. Out of the foreground with the mode off there is no
// cover; switching the mode on there shows it at once, without a further change of state. It stays
// through the other background states and goes on resumed.
TEST(PrivacyBoundaryTest, CoverShowsOnlyWithPrivacyModeOnOutOfTheForeground)
{
    auto storage = std::make_shared<testing::FakeSecureStorage>();
    auto lifecycle = std::make_shared<testing::FakeShellWindowLifecycle>();
    auto manager = std::make_shared<PrivacyManager>(storage, lifecycle, std::make_shared<testing::FakeClipboard>());
    testing::waitFor(manager->start());
    PrivacyBoundary boundary(manager, new QLabel(u"content"_s));
    boundary.resize(400, 300);
    boundary.show();
    lifecycle->change(AppLifecycleState::inactive);
    EXPECT_FALSE(boundary.cover()->isVisible());
    testing::waitFor(manager->setPrivacyModeEnabled(true));
    EXPECT_TRUE(boundary.cover()->isVisible());
    for (const AppLifecycleState state :
         {AppLifecycleState::paused, AppLifecycleState::hidden, AppLifecycleState::detached}) {
        lifecycle->change(state);
        EXPECT_TRUE(boundary.isCovered());
    }
    lifecycle->change(AppLifecycleState::resumed);
    EXPECT_FALSE(boundary.cover()->isVisible());
}

TEST(PrivacyBoundaryTest, CoverHidesEverythingTheChildHolds)
{
    auto storage = std::make_shared<testing::FakeSecureStorage>();
    storage->entries.insert(u"privacy_mode_enabled"_s, u"true"_s);
    auto lifecycle = std::make_shared<testing::FakeShellWindowLifecycle>();
    auto manager = std::make_shared<PrivacyManager>(storage, lifecycle, std::make_shared<testing::FakeClipboard>());
    testing::waitFor(manager->start());
    auto *content = new QWidget;
    PrivacyBoundary boundary(manager, content);
    boundary.resize(500, 400);
    boundary.show();
    lifecycle->change(AppLifecycleState::inactive);
    ASSERT_TRUE(boundary.cover()->isVisible());
    EXPECT_EQ(boundary.cover()->geometry(), boundary.rect());
    EXPECT_TRUE(showsText(*boundary.cover(), u"محتوای تارنل محافظت شده است"_s));
    EXPECT_EQ(boundary.cover()->findChild<AppIconView *>()->iconName(), u"privacy_tip_rounded"_s);

    // A dialog opened inside the page, and a widget added beside it later, stay under the cover.
    auto *dialog = new QLabel(u"dialog"_s, content);
    dialog->setGeometry(100, 100, 200, 100);
    dialog->show();
    // Qt puts a new child above its siblings, so the boundary must bring its cover back to the
    // top. The events are handled below before the order is tested.
    auto *late = new QLabel(u"late"_s, &boundary);
    late->show();
    QCoreApplication::processEvents();
    // The first point lies in the dialog, the others near two opposite corners of the 500 by 400
    // boundary.
    for (const QPoint at : {QPoint(150, 150), QPoint(5, 5), QPoint(495, 395)}) {
        const QWidget *hit = boundary.childAt(at);
        ASSERT_NE(hit, nullptr);
        // childAt() gives the innermost widget, which may be the icon or a text on the cover, so
        // descendants of the cover count too.
        EXPECT_TRUE(hit == boundary.cover() || boundary.cover()->isAncestorOf(hit)) << at.x() << "," << at.y();
    }
    const QImage picture = boundary.grab().toImage();
    QColor surface = AppTheme::of(&boundary).colorScheme.surface;
    EXPECT_EQ(picture.pixelColor(5, 5).rgb(), surface.rgb());

    // Without a manager the child shows unchanged.
    PrivacyBoundary plain(nullptr, new QLabel(u"content"_s));
    plain.resize(200, 100);
    plain.show();
    EXPECT_FALSE(plain.isCovered());
    EXPECT_FALSE(plain.cover()->isVisible());
    // The child fills the boundary, so wrapping a page without a manager costs it no space.
    EXPECT_EQ(plain.child()->geometry(), plain.rect());
}

} // namespace
} // namespace vevuvi
