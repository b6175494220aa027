// The partner page over a scripted partner server: its bodies and subtitles by state, the code
// sheet, and the settings page closing itself after a block.
#include "features/partner/ui/pages/partner_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/shared/broadcast.h"
#include "features/partner/domain/partner_avatar_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_invite_store.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/test_page_stack.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The server's side of the partner space.
struct PageServer {
    // Empty means there is no partner space. The fakes below hold this struct by shared pointer,
    // so a test can change it while the page is open and the page's next read sees the change.
    std::optional<PartnerSpace> space;
    QList<PartnerBlock> blocks;
    // Used by the invite store alone. There is one slot whatever user id is asked for.
    std::optional<PartnerInvite> stored;
    // Makes both the preview and the acceptance of a code fail. It is read on each call, so a test
    // can let the preview through and then refuse the acceptance.
    bool refuseCode = false;
};

class PageServerRepository final : public PartnerRepository {
public:
    explicit PageServerRepository(std::shared_ptr<PageServer> s) : _s(std::move(s)) {}
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override { co_return _s->space; }
    QCoro::Task<QList<PartnerBlock>> listBlocks() override { co_return _s->blocks; }
    // The code itself is ignored, and refuseCode alone decides. The name comes back with spaces
    // around it, as raw server data might.
    QCoro::Task<PartnerInvitePreview> previewInvite(QString) override
    {
        if (_s->refuseCode)
            throw NetworkException(u"کد نامعتبر"_s, u"partner_invite_invalid"_s, NetworkFailureKind::validation, 400,
                                   false);
        co_return PartnerInvitePreview{u"  سارا "_s};
    }
    // A refusal throws before the space is touched, so a failed acceptance leaves no partner
    // behind. On success the space is stored first, which keeps later getCurrentSpace() calls in
    // step with this answer.
    QCoro::Task<PartnerSpace> acceptInvite(QString) override
    {
        if (_s->refuseCode)
            throw NetworkException(u"کد نامعتبر"_s, u"partner_invite_invalid"_s, NetworkFailureKind::validation, 400,
                                   false);
        _s->space = PartnerSpace{.id = u"space"_s, .partnerDisplayName = u"سارا"_s};
        co_return *_s->space;
    }
    // Ends the space and records the block in one go, so no read can find the person both
    // connected and blocked. The new block goes to the front, which is why front() is the one
    // returned.
    QCoro::Task<PartnerBlock> blockPartner(QString) override
    {
        _s->space.reset();
        _s->blocks.prepend(PartnerBlock{u"b1"_s, u"سارا"_s});
        co_return _s->blocks.front();
    }

private:
    std::shared_ptr<PageServer> _s;
};

// Keeps its invite in the shared PageServer, so an invite placed there before the page opens is
// found by the page's first read.
class PageInviteStore final : public PartnerInviteStore {
public:
    explicit PageInviteStore(std::shared_ptr<PageServer> s) : _s(std::move(s)) {}
    QCoro::Task<std::optional<PartnerInvite>> read(QString) override { co_return _s->stored; }
    QCoro::Task<void> write(QString, PartnerInvite invite) override
    {
        _s->stored = std::move(invite);
        co_return;
    }
    QCoro::Task<void> clear(QString) override
    {
        _s->stored.reset();
        co_return;
    }

private:
    std::shared_ptr<PageServer> _s;
};

class NoAvatars final : public PartnerAvatarSource {
public:
    QCoro::Task<PartnerAvatarBundle> load() override { co_return PartnerAvatarBundle{}; }
};

// No test here publishes on the stream, so changes on the page come from its first load and from
// the calls the tests make.
class PageInvalidations final : public PartnerInvalidationSource {
public:
    Subscription listen(OnChange onChange, OnError) override { return stream.listen(std::move(onChange)); }
    Broadcast<PartnerInvalidation> stream{BroadcastDelivery::sync};
};

const DateTime kPageNow = DateTime::utc(2025, 6, 15, 6, 30);

class PartnerPageTest : public ::testing::Test {
protected:
    // Builds new fakes on each call, all tied to the fixture's current server, timers and clock.
    // The server pointer is copied here, so giving the fixture another server later does not
    // affect a page that is already open.
    PartnerPage::Inputs inputs()
    {
        PartnerPage::Inputs in;
        in.userId = u"u1"_s;
        in.repository = std::make_shared<PageServerRepository>(server);
        in.invites = std::make_shared<PageInviteStore>(server);
        in.sharedLife = std::make_shared<NoPartnerSharedLifeRepository>();
        in.sharing = std::make_shared<NoPartnerSharingRepository>();
        in.avatars = std::make_shared<NoAvatars>();
        in.invalidations = std::make_shared<PageInvalidations>();
        in.timers = timers;
        in.clock = clock;
        return in;
    }
    // The page on a stack in a shown window, its first load done.
    PartnerPage *open()
    {
        // The window owns the stack as its parent, and the fixture keeps just a raw pointer to it.
        // The window must therefore exist first and is the one object to delete.
        window = std::make_unique<QWidget>();
        window->resize(900, 900);
        stack = new testing::TestPageStack(window.get());
        auto *page = new PartnerPage(inputs());
        stack->setRoot(page);
        window->show();
        settle(page);
        return page;
    }
    // Waits until the first load is over and no action is running, reading the state afresh on
    // each pass. If an action has not yet begun, the condition already holds, so call this after
    // the step that starts it. The closing wait lets widgets catch up with the new state.
    static void settle(PartnerPage *page)
    {
        testing::pumpUntil([page] {
            const PartnerState &s = page->cubit()->state();
            return s.status != PartnerStatus::initial && !s.isBusy();
        });
        testing::waitForEvents(5);
    }
    // Skips widgets that are hidden within their window, so a part that exists but is not on show
    // counts as absent. isVisibleTo() asks whether the widget would appear if the window were
    // shown, so this also works for a page that was never shown.
    template <typename W = QWidget>
    static W *named(const QWidget *root, const QString &name)
    {
        for (W *w : root->findChildren<W *>(name))
            if (w->isVisibleTo(root->window()))
                return w;
        return nullptr;
    }
    // Also called by hand between cases, so it has to cope with a second run: by then the stack
    // pointer is null and the window is empty, and both steps do nothing.
    void TearDown() override
    {
        // Open sheets are dismissed while their host still exists, and the wait below lets their
        // closing finish before the window is deleted.
        if (stack && stack->host())
            for (OverlaySurface *s : stack->host()->findChildren<OverlaySurface *>())
                s->dismiss();
        testing::waitForEvents(5);
        // The stack goes with the window.
        stack = nullptr;
        window.reset();
        testing::waitForEvents(5);
    }

    std::shared_ptr<PageServer> server = std::make_shared<PageServer>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(kPageNow);
    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
};

TEST_F(PartnerPageTest, BodyAndSubtitleFollowTheSpace)
{
    // `arrange` fills the server before the page opens. `shown` and `hidden` are checked
    // separately because a body could draw the right card and still keep a wrong one.
    struct Case {
        const char *name;
        std::function<void(PageServer &)> arrange;
        QString subtitle;
        QStringList shown;
        QStringList hidden;
    };
    // The fake clock stands at kPageNow, so one invite has 20 hours left and the other ran out an
    // hour ago. Neither can change sides while the test runs.
    const PartnerInvite pending{u"i1"_s, u"K7QM-2XRT-9BNA-4WPE"_s, kPageNow + std::chrono::hours(20)};
    const PartnerInvite expired{u"i0"_s, u"AAAA-BBBB-CCCC-DDDD"_s, kPageNow - std::chrono::hours(1)};
    // The connect card and the invite card take each other's place: a pending invite replaces the
    // connect card, and an expired one counts as none. Names are trimmed for the subtitle, and one
    // made of spaces gives the general wording.
    const Case cases[] = {
        {"no space, no invite",
         [](PageServer &) {},
         u"فضایی برای چیزهایی که می‌خواهید باهم پیش ببرید"_s,
         {u"partner-empty-hero"_s, u"partner-connect-card"_s},
         {u"partner-invite-card"_s, u"partner-blocked-card"_s}},
        {"pending invite and a block",
         [pending](PageServer &s) {
             s.stored = pending;
             // A block without a name must still bring up the blocked card.
             s.blocks = {PartnerBlock{u"b"_s, std::nullopt}};
         },
         u"فضایی برای چیزهایی که می‌خواهید باهم پیش ببرید"_s,
         {u"partner-empty-hero"_s, u"partner-invite-card"_s, u"partner-blocked-card"_s},
         {u"partner-connect-card"_s}},
        {"expired invite",
         [expired](PageServer &s) { s.stored = expired; },
         u"فضایی برای چیزهایی که می‌خواهید باهم پیش ببرید"_s,
         {u"partner-connect-card"_s},
         {u"partner-invite-card"_s}},
        {"active space",
         [](PageServer &s) { s.space = PartnerSpace{.id = u"s"_s, .partnerDisplayName = u" سارا "_s}; },
         u"همراه با سارا"_s,
         {u"partner-dashboard"_s},
         {u"partner-connect-card"_s}},
        {"paused by the partner, a name of spaces",
         [](PageServer &s) {
             s.space = PartnerSpace{.id = u"s"_s, .status = PartnerSpaceStatus::paused, .partnerDisplayName = u"  "_s};
         },
         u"فضای دونفره شما"_s,
         {u"partner-paused-card"_s, u"partner-resume"_s},
         {u"partner-dashboard"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before open(), which hands the current server to the fakes. A new one keeps
        // an earlier case's space, invite or blocks out of this one.
        server = std::make_shared<PageServer>();
        c.arrange(*server);
        PartnerPage *page = open();
        EXPECT_EQ(page->subtitle(), c.subtitle);
        for (const QString &name : c.shown)
            EXPECT_NE(named(page, name), nullptr) << name.toStdString();
        for (const QString &name : c.hidden)
            EXPECT_EQ(named(page, name), nullptr) << name.toStdString();
        TearDown();
    }
}

TEST_F(PartnerPageTest, PausedByThePartner_OffersNoResume)
{
    // Nothing here marks the pause as mine, and such a pause is taken to be the partner's.
    server->space = PartnerSpace{.id = u"s"_s, .status = PartnerSpaceStatus::paused, .partnerDisplayName = u"  "_s};
    PartnerPage *page = open();
    // The button stays in place as a notice: its label says the partner paused, and it is disabled
    // because this side can't end that pause.
    auto *resume = named<AppButton>(page, u"partner-resume"_s);
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->label(), u"همراهت فعلاً همراهی را متوقف کرده"_s);
    EXPECT_FALSE(resume->isEnabled());
    auto *title = named<QWidget>(page, u"partner-paused-title"_s);
    ASSERT_NE(title, nullptr);

    // Built without being shown, on the same cubit as the page. During the partner's pause it
    // offers neither resuming nor pausing.
    PartnerSettingsPage settings(page->cubit(), {});
    EXPECT_EQ(named(&settings, u"partner-settings-resume"_s), nullptr);
    EXPECT_EQ(named(&settings, u"partner-pause"_s), nullptr);
}

TEST_F(PartnerPageTest, CodeSheet_PreviewsClearsOnEditAndClosesOnlyOnAcceptance)
{
    PartnerPage *page = open();
    // Held, not awaited: the task finishes when the sheet closes, so waiting here would block the
    // test. Whether it is ready later tells if the sheet is still open.
    QCoro::Task<void> sheet = page->openAcceptSheet();
    testing::waitForEvents(5);
    // The sheet lies in the stack's overlay host, not inside the page, so the search starts there.
    // Both pointers are used to the end of the test, which needs the sheet to keep these widgets
    // as its state changes.
    auto *field = named<AppTextField>(stack->host(), u"partner-code-field"_s);
    auto *submit = named<AppButton>(stack->host(), u"partner-code-submit"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(submit, nullptr);
    // The code is Latin text and has to read left to right even inside a Persian interface.
    EXPECT_EQ(field->lineEdit()->layoutDirection(), Qt::LeftToRight);

    // setText() does not emit textEdited, which Qt keeps for typing by the user. That is why the
    // edit further down is raised by hand.
    field->lineEdit()->setText(u"K7QM-2XRT-9BNA-4WPE"_s);
    // One button serves both steps: without a preview a click checks the code, and with one it
    // accepts. The label checks below follow that switch.
    submit->click();
    settle(page);
    ASSERT_TRUE(page->cubit()->state().invitePreview.has_value());
    EXPECT_NE(named(stack->host(), u"partner-preview-card"_s), nullptr);
    EXPECT_EQ(submit->label(), u"قبول و اتصال"_s);

    // Any edit drops the preview and brings the check back.
    Q_EMIT field->lineEdit()->textEdited(u"K7QM-2XRT-9BNA-4WP"_s);
    testing::waitForEvents(5);
    EXPECT_FALSE(page->cubit()->state().invitePreview.has_value());
    EXPECT_EQ(submit->label(), u"بررسی کد"_s);

    submit->click();
    settle(page);
    ASSERT_TRUE(page->cubit()->state().invitePreview.has_value());
    // Set after a successful preview, so the next click is an acceptance that fails, like a code
    // that went stale between the two steps.
    server->refuseCode = true;
    submit->click();
    settle(page);
    // A refused code leaves the sheet open.
    EXPECT_FALSE(sheet.isReady());
    EXPECT_FALSE(page->cubit()->state().space.has_value());

    server->refuseCode = false;
    // Accepts either outcome of the refusal. If the preview was dropped, one more click checks the
    // code again, and the click after this block is an acceptance in both cases.
    if (!page->cubit()->state().invitePreview) {
        submit->click();
        settle(page);
    }
    submit->click();
    settle(page);
    // The cubit can be done before the sheet has finished closing, so the sheet's own task is
    // waited for separately.
    testing::pumpUntil([&] { return sheet.isReady(); });
    EXPECT_TRUE(sheet.isReady());
    EXPECT_TRUE(page->cubit()->state().space.has_value());
    EXPECT_NE(named(page, u"partner-dashboard"_s), nullptr);
}

TEST_F(PartnerPageTest, BlockFromSettings_ClosesItAndListsThePerson)
{
    server->space = PartnerSpace{.id = u"s"_s, .partnerDisplayName = u"سارا"_s};
    PartnerPage *page = open();
    // A shared copy for the route's builder, which captures it by value and so keeps the cubit
    // alive whenever the builder runs.
    std::shared_ptr<PartnerCubit> cubit = page->cubit();
    // Kept in a variable and not awaited, as the test has to go on while the settings page is
    // open.
    QCoro::Task<std::any> pushed = stack->push(std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder([cubit] { return new PartnerSettingsPage(cubit, {}); })));
    stack->finishTransitions();
    ASSERT_EQ(stack->depth(), 2);
    // Called on the cubit directly, not through a button on the settings page, so that page has to
    // notice the change of state and close itself.
    QCoro::Task<void> blocked = cubit->block();
    settle(page);
    // Closing follows the state change and may take further turns of the event loop, so the depth
    // is polled before it is checked.
    testing::pumpUntil([&] { return stack->depth() == 1; });
    stack->finishTransitions();
    EXPECT_EQ(stack->depth(), 1);
    // The fake server has dropped the space and stored the block, so the page underneath must show
    // both the way to connect again and the blocked person.
    EXPECT_NE(named(page, u"partner-connect-card"_s), nullptr);
    auto *unblock = named<AppButton>(page, u"partner-unblock"_s);
    ASSERT_NE(unblock, nullptr);
    EXPECT_EQ(unblock->label(), u"رفع مسدودسازی"_s);
}

} // namespace
} // namespace vevuvi
