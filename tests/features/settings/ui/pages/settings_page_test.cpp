/*
 * Checks the main settings page: the name, initials and contact line it derives from a session,
 * the layout it picks for a width, and its rows, sign-out and reset. The derivations are plain
 * functions tested with tables. For the rest, show() puts the page in an OverlayHost over a
 * SettingsBloc with an in-memory repository, and answer() presses buttons in the dialogs that the
 * page opens there. What leaves the page is recorded in the fixture through callbacks. The end
 * covers the app update tile, whose check stays running until the test ends it.
 */
#include "features/settings/ui/pages/settings_page.h"

#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/ui/app_update_settings_tile.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/text_helpers.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/settings/domain/usecases/get_settings.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/settings/ui/widgets/settings_identity.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct NameCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    QString recordName;
    SessionIdentity identity;
    QString shown;
    QString initials;
};

class SettingsIdentityTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SettingsIdentityTest, TheFirstNonBlankNameWins_AndItsInitialsAreWholeGraphemes)
{
    const NameCase &c = GetParam();
    const QString shown = settingsDisplayName(c.recordName, c.identity);
    EXPECT_EQ(shown, c.shown);
    // Takes the resulting name and not the session, so the initials depend on nothing but the text
    // that is shown.
    EXPECT_EQ(settingsInitials(shown), c.initials);
}

SessionIdentity user(QString displayName, QString first, QString last, QString username)
{
    SessionIdentity identity;
    // The reset test expects this id to reach the reset callback.
    identity.userId = u"u1"_s;
    identity.displayName = std::move(displayName);
    identity.firstName = std::move(first);
    identity.lastName = std::move(last);
    identity.username = std::move(username);
    return identity;
}

// The sources are tried in order: record name, display name, first and last name, username, then a
// fixed label. A lone space counts as blank, so guestWithoutName ends at the label, which yields
// "?" although it has two words. recordFirst beats Sara and is trimmed. Three words give two
// initials, and ali_r is one word. The emoji is several code points joined into one grapheme, so
// taking the first QChar would cut it apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsIdentityTest,
    ::testing::Values(NameCase{"guestWithoutName", u" "_s, {}, u"حساب من"_s, u"?"_s},
                      NameCase{"recordFirst", u" سارا "_s, user(u"Sara"_s, {}, {}, {}), u"سارا"_s, u"س"_s},
                      NameCase{"userDisplayName", {}, user(u"مریم احمدی"_s, {}, {}, {}), u"مریم احمدی"_s, u"ما"_s},
                      NameCase{"firstAndLast", {}, user({}, u"علی"_s, u"رضایی"_s, u"ali"_s), u"علی رضایی"_s, u"عر"_s},
                      NameCase{"firstOnly", {}, user({}, u"علی"_s, {}, u"ali"_s), u"علی"_s, u"ع"_s},
                      NameCase{"username", {}, user({}, {}, {}, u"ali_r"_s), u"ali_r"_s, u"a"_s},
                      NameCase{"threeWordsTwoInitials", u"sara ali reza"_s, {}, u"sara ali reza"_s, u"sa"_s},
                      NameCase{"emojiWhole", u"👩‍💻 Sara"_s, {}, u"👩‍💻 Sara"_s, u"👩‍💻S"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsIdentity, TheContactIsTheEmailElseThePhoneInPersianDigitsLeftToRight)
{
    SessionIdentity identity;
    EXPECT_EQ(settingsContact(identity), std::nullopt);
    identity.phone = u" 09120000000 "_s;
    // The spaces are trimmed, the leading 0 becomes +98, and the other ten digits are grouped
    // 3-3-4 in Persian digits. U+2066 and U+2069 isolate the number as left-to-right, so the plus
    // sign and the groups keep their order inside Persian text.
    EXPECT_EQ(settingsContact(identity), u"\u2066+۹۸ ۹۱۲ ۰۰۰ ۰۰۰۰\u2069"_s);
    identity.email = u"sara@example.com"_s;
    // The phone is still set, so this also shows that the e-mail wins. It comes back without the
    // isolate marks.
    EXPECT_EQ(settingsContact(identity), u"sara@example.com"_s);
}

// 650 and 900 already belong to the wider arrangement: 649 gives one column and 650 two, 899 gives
// two and 900 three.
TEST(SettingsOverview, ColumnsFollowTheWidth)
{
    EXPECT_EQ(SettingsPage::overviewColumns(649), 1);
    EXPECT_EQ(SettingsPage::overviewColumns(650), 2);
    EXPECT_EQ(SettingsPage::overviewColumns(899), 2);
    EXPECT_EQ(SettingsPage::overviewColumns(900), 3);
}

class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        AppFeedback::setController(feedback);
    }
    void TearDown() override
    {
        // Open dialogs are dismissed, and whatever waits for them runs on, while the page and the
        // bloc still exist. Only then does the window go, taking the host with it, and the bloc is
        // closed last.
        if (host)
            host->dismissAll();
        settle();
        window.reset();
        if (bloc)
            bloc->close();
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Sends no SettingsStarted itself, so a test that needs stored settings in the page adds that
    // event.
    SettingsPage *show(int width, bool embedded = true)
    {
        SettingsBloc::Dependencies d;
        d.getSettings = std::make_shared<GetSettings>(repository);
        d.repository = repository;
        bloc = std::make_shared<SettingsBloc>(d);
        SettingsPageInputs inputs;
        inputs.isShellDestination = embedded;
        inputs.onSection = [this](const QString &key) { sent << key; };
        // Returns the fixture's member as it is at the time of the call, so tests fill in identity
        // before show().
        inputs.context.session.identity = [this] { return identity; };
        inputs.context.session.signOut = [this] { ++signOuts; };
        inputs.context.session.storesCleared = [this] { ++cleared; };
        window = std::make_unique<QWidget>();
        window->resize(width, 900);
        host = new OverlayHost(window.get());
        host->setGeometry(0, 0, width, 900);
        // Records the user before it may throw, so failed attempts are counted too, with "guest"
        // standing for no id. The co_return makes this a coroutine: the exception is kept in the
        // task and reaches the code that awaits it, not the code that makes the call.
        page = new SettingsPage(inputs, bloc, [this](std::optional<QString> userId) -> QCoro::Task<void> {
            resets << userId.value_or(u"guest"_s);
            if (failReset)
                throw std::runtime_error("reset failed");
            co_return;
        });
        host->setContent(page);
        window->show();
        settle();
        return page;
    }
    void settle()
    {
        // An EXPECT, so that after a timeout the Qt events are still handled and TearDown can
        // finish its work.
        if (bloc)
            EXPECT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
        for (int i = 0; i < 6; ++i)
            QApplication::processEvents();
    }
    // Presses the open dialog's button with that label.
    void answer(const QString &label)
    {
        // Looks only in the topmost surface, so when one dialog follows another the label is
        // searched for in the one on top.
        AppDialog *dialog = host->topSurface() ? host->topSurface()->findChild<AppDialog *>() : nullptr;
        ASSERT_NE(dialog, nullptr) << label.toStdString();
        for (AppButton *button : dialog->findChildren<AppButton *>()) {
            if (samePersianText(button->text(), label)) {
                button->click();
                settle();
                // Pressing the button may destroy the dialog together with the other buttons in
                // the list, so the loop must not go on.
                return;
            }
        }
        ADD_FAILURE() << "no button " << label.toStdString();
    }
    QString shownFeedback() const { return feedback->currentItem() ? feedback->currentItem()->message : QString(); }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<InMemorySettingsRepository> repository = std::make_shared<InMemorySettingsRepository>();
    std::shared_ptr<SettingsBloc> bloc;
    SessionIdentity identity;
    QStringList sent;
    QStringList resets;
    // Read at each reset, so a test can let the first attempt fail and the second succeed.
    bool failReset = false;
    int signOuts = 0;
    int cleared = 0;
    std::unique_ptr<QWidget> window;
    // Not owned here: the host is a child of the window and is deleted with it.
    OverlayHost *host = nullptr;
    SettingsPage *page = nullptr;
};

// hintLines is an upper limit, read only when hint is true.
struct LayoutCase {
    int width;
    bool desktop;
    SettingsProfileHero::Size size;
    bool hint;
    int hintLines;
};

// SettingsPageTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class SettingsPageLayoutTest : public SettingsPageTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SettingsPageLayoutTest, TheWindowChoosesTheLayoutAndTheCard)
{
    const LayoutCase &c = GetParam();
    show(c.width);
    EXPECT_EQ(page->isDesktopLayout(), c.desktop);
    ASSERT_NE(page->hero(), nullptr);
    EXPECT_EQ(page->hero()->size(), c.size);
    // Asked relative to the card, so the answer does not depend on whether the window is on
    // screen.
    EXPECT_EQ(page->hero()->hintText()->isVisibleTo(page->hero()), c.hint);
    if (c.hint)
        EXPECT_EQ(page->hero()->hintText()->lineCount() <= c.hintLines, true);
    // The compact list has no backup entry; the desktop layout has two (navigation and overview).
    EXPECT_EQ(page->destinationButtons(u"backup"_s).size(), c.desktop ? 2 : 0);
    EXPECT_TRUE(page->destinationButtons(u"api"_s).isEmpty());
}

// 1023 and 1024 lie on either side of the desktop limit. 700 is the same list layout with the
// narrow card, whose hint may wrap to four lines where the regular card allows two.
INSTANTIATE_TEST_SUITE_P(Widths, SettingsPageLayoutTest,
                         ::testing::Values(LayoutCase{700, false, SettingsProfileHero::Size::narrow, true, 4},
                                           LayoutCase{1023, false, SettingsProfileHero::Size::regular, true, 2},
                                           LayoutCase{1024, true, SettingsProfileHero::Size::dense, false, 0}));

TEST_F(SettingsPageTest, AGuestSeesTheRecordNameOrMyAccount_AndRowsSendTheirKeys)
{
    show(390);
    EXPECT_PERSIAN_EQ(page->hero()->content().displayName, u"حساب من"_s);
    EXPECT_EQ(page->hero()->content().initials, u"?"_s);
    EXPECT_FALSE(page->hero()->contactText()->isVisibleTo(page->hero()));

    page->hero()->click();
    page->destinationButtons(u"theme"_s).value(0)->click();
    page->destinationButtons(u"support"_s).value(0)->click();
    EXPECT_EQ(sent, (QStringList{u"profile"_s, u"theme"_s, u"support"_s}));

    // Written straight to the repository, which the machine does not notice by itself; the start
    // event makes it load the settings again and the page take the new name.
    testing::waitFor(repository->saveSettings(AppSettings{.displayName = u"سارا"_s}));
    bloc->add(SettingsStarted{});
    settle();
    EXPECT_EQ(page->hero()->content().displayName, u"سارا"_s);
}

TEST_F(SettingsPageTest, ASignedInUserSeesTheContactLine_AnEmailLeftToRight)
{
    // Filled in before show(), with no phone and no record name, so both the initials and the
    // contact line come from this session.
    identity = user(u"Sara Ali"_s, {}, {}, {});
    identity.email = u"sara@example.com"_s;
    show(1100);
    EXPECT_EQ(page->hero()->content().initials, u"SA"_s);
    EXPECT_EQ(page->hero()->contactText()->text(), u"sara@example.com"_s);
    // The page around it reads right to left, so the address needs its own direction.
    EXPECT_EQ(page->hero()->contactText()->layoutDirection(), Qt::LeftToRight);
}

TEST_F(SettingsPageTest, SignOut_CancelledDoesNothing_ConfirmedSignsOutOnceAndDisablesTheRow)
{
    show(390);
    page->signOutButton()->click();
    settle();
    answer(u"انصراف"_s);
    EXPECT_EQ(signOuts, 0);
    EXPECT_TRUE(page->signOutButton()->isEnabled());

    page->signOutButton()->click();
    settle();
    answer(u"خروج"_s);
    EXPECT_EQ(signOuts, 1);
    // The sign-out callback only counts and ends no session, so the row can be seen in its busy
    // state: disabled, with the progress text.
    EXPECT_FALSE(page->signOutButton()->isEnabled());
    EXPECT_PERSIAN_EQ(page->signOutButton()->text(), u"در حال خروج..."_s);
}

// Reset asks twice. The first round stops at the first dialog, the second accepts that one and
// refuses the next; neither may reach the reset callback.
TEST_F(SettingsPageTest, Reset_CancellingEitherDialogTouchesNothing)
{
    show(1100);
    page->resetButton()->click();
    settle();
    answer(u"انصراف"_s);
    page->resetButton()->click();
    settle();
    answer(u"ادامه"_s);
    answer(u"نه"_s);
    EXPECT_TRUE(resets.isEmpty());
    EXPECT_TRUE(page->resetButton()->isEnabled());
}

TEST_F(SettingsPageTest, Reset_ConfirmedTwicePassesTheUserAndResolvesTheSessionAgain_AFailureReEnablesTheRow)
{
    identity = user(u"Sara"_s, {}, {}, {});
    show(390);
    failReset = true;
    page->resetButton()->click();
    settle();
    answer(u"ادامه"_s);
    answer(u"حذف همه اطلاعات"_s);
    // The callback was reached with the user's id and then threw. The page has to catch that, free
    // the row, show a message and leave storesCleared uncalled.
    EXPECT_EQ(resets, QStringList{u"u1"_s});
    EXPECT_TRUE(page->resetButton()->isEnabled());
    EXPECT_FALSE(page->isResetting());
    EXPECT_PERSIAN_EQ(shownFeedback(), u"بازنشانی کامل نشد. دوباره تلاش کنید."_s);
    EXPECT_EQ(cleared, 0);

    failReset = false;
    page->resetButton()->click();
    settle();
    answer(u"ادامه"_s);
    answer(u"حذف همه اطلاعات"_s);
    EXPECT_EQ(cleared, 1);
    // After a success the row stays busy, unlike after a failure. Resolving the session again is
    // left to storesCleared, which only counts here.
    EXPECT_TRUE(page->isResetting());
}

// An event with no values is enough to cause a save. The message starts in the machine, and the
// page passes it on to the global feedback controller.
TEST_F(SettingsPageTest, ASaveMessageOfTheMachineIsShown)
{
    show(390);
    bloc->add(SettingsProfileChanged{});
    settle();
    EXPECT_PERSIAN_EQ(shownFeedback(), u"تنظیمات ذخیره شد."_s);
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

// A controller whose check waits until the test ends it.
class HeldUpdateCheck final : public AppUpdateController {
public:
    bool checking = false;
    int checks = 0;
    bool isChecking() const override { return checking; }
    QCoro::Task<std::optional<AppUpdateInfo>> check() override
    {
        // The task ends at once and without an update; only the flag stays set. The tile therefore
        // has to follow isChecking() and the notifications, not the end of the task.
        ++checks;
        checking = true;
        notifyListeners();
        co_return std::nullopt;
    }
    void finish()
    {
        // Changed before the listeners are told, because they read isChecking() when notified.
        checking = false;
        notifyListeners();
    }
};

TEST(AppUpdateSettingsTileTest, ChecksOnTap_AndSaysSoWhileChecking)
{
    auto controller = std::make_shared<HeldUpdateCheck>();
    AppUpdateSettingsTile tile(controller, false);
    EXPECT_PERSIAN_EQ(tile.title(), u"بررسی نسخه جدید"_s);
    // A QCoro task starts running when it is called, so the flag is already set when click()
    // returns and the title can be read without handling events.
    tile.click();
    EXPECT_EQ(controller->checks, 1);
    EXPECT_PERSIAN_EQ(tile.title(), u"در حال بررسی نسخه…"_s);
    EXPECT_FALSE(tile.isEnabled());
    controller->finish();
    EXPECT_PERSIAN_EQ(tile.title(), u"بررسی نسخه جدید"_s);
    EXPECT_TRUE(tile.isEnabled());
}

} // namespace
} // namespace vevuvi
