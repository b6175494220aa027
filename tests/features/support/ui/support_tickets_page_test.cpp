// The tickets screen over the real list machine and cache: filters, cards, unread dots, paging
// and failures.
#include "features/support/ui/support_tickets_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/theme/app_theme.h"
#include "core/errors/network_exception.h"
#include "features/support/data/vorrel_support_local_data_source.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/presentation/support_ticket_list_bloc.h"
#include "features/support/support_fakes.h"
#include "features/support/ui/support_feedback_capture.h"
#include "support/fake_window_lifecycle.h"
#include "support/network/fake_api_client.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The tests vary only the id, the status and the time of the last admin message; leaving `adminAt`
// out gives a ticket that no admin has answered.
SupportTicket pageTicket(const QString &id, SupportTicketStatus status, std::optional<DateTime> adminAt = {})
{
    SupportTicket t;
    t.ticketId = id;
    t.subject = u"موضوع "_s + id;
    t.category = SupportTicketCategory::billing;
    t.status = status;
    t.priority = SupportTicketPriority::normal;
    t.lastMessageAt = DateTime::utc(2025, 6, 15, 6);
    t.lastAdminMessageAt = adminAt;
    t.createdAt = DateTime::utc(2025, 6, 1);
    t.updatedAt = DateTime::utc(2025, 6, 15);
    return t;
}

// Only the repository and the window's lifecycle are scripted here, while the cache and the list
// bloc are the real ones. A test sets the server's answer first and then sends the event that asks
// for it.
class SupportTicketsPageTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Has to come first, as the local source is built from the `database` and `clock` of the
        // base fixture.
        initialize();
        local = std::make_shared<VorrelSupportLocalDataSource>(database, clock);
        bloc = std::make_shared<SupportTicketListBloc>(local, server, tracker);
    }

    // The caller owns the page, but the bloc and tracker behind it belong to the fixture and are
    // shared by every page a test makes. Nothing is loaded here: each test sends
    // SupportTicketListStarted itself. The callbacks write to `creates` and `opened`, so the page
    // must not outlive the fixture.
    std::unique_ptr<SupportTicketsPage> makePage()
    {
        return std::make_unique<SupportTicketsPage>(SupportTicketsPage::Inputs{
            bloc, tracker, [this] { ++creates; }, [this](const QString &id) { opened.append(id); }, {}, lifecycle});
    }

    std::shared_ptr<VorrelSupportLocalDataSource> local;
    std::shared_ptr<testing::ScriptedSupportRepository> server = std::make_shared<testing::ScriptedSupportRepository>();
    std::shared_ptr<SupportUnreadTracker> tracker = std::make_shared<SupportUnreadTracker>();
    std::shared_ptr<SupportTicketListBloc> bloc;
    int creates = 0;
    QStringList opened;
    testing::SupportFeedbackCapture feedback;
    std::shared_ptr<testing::FakeWindowLifecycle> lifecycle =
        std::make_shared<testing::FakeWindowLifecycle>(AppLifecycleState::resumed);
};

// Ticket "a" is the only one with an admin message, so it alone starts out unread; "b" becomes
// unread later through the tracker.
TEST_F(SupportTicketsPageTest, CardsShowTheirTileAndUnreadDotFromEitherSource)
{
    server->onList = [](const auto &) {
        return SupportTicketPage{{pageTicket(u"a"_s, SupportTicketStatus::waitingUser, DateTime::utc(2025, 6, 15)),
                                  pageTicket(u"b"_s, SupportTicketStatus::open),
                                  pageTicket(u"c"_s, SupportTicketStatus::closed)},
                                 false};
    };
    auto page = makePage();
    bloc->add(SupportTicketListStarted{});
    // Checked straight after the event with no waiting, so the scripted answer and the bloc's work
    // have to finish within add().
    EXPECT_EQ(page->bodyStateKey(), u"content"_s);
    const QList<SupportTicketCard *> cards = page->cards();
    // An assertion and not an expectation, since the lines below index into the list.
    ASSERT_EQ(cards.size(), 3);
    EXPECT_TRUE(cards[0]->usesTertiaryTile());
    EXPECT_FALSE(cards[1]->usesTertiaryTile());
    EXPECT_TRUE(cards[0]->isUnread()) << "from the list's unread ids";
    EXPECT_FALSE(cards[1]->isUnread());
    // The card fetched before this call is read again after it, so the dot has to follow the
    // tracker on the existing widget, without a new list load.
    tracker->markUnread(u"b"_s);
    EXPECT_TRUE(cards[1]->isUnread()) << "from the tracker alone";
    EXPECT_EQ(cards[2]->accessibleName(), u"موضوع c، بسته"_s);
    cards[1]->tap();
    EXPECT_EQ(opened, QStringList{u"b"_s});
    // The page is never shown, so isVisible() would be false whatever its state. isVisibleTo()
    // asks whether the button would appear if the page did.
    EXPECT_FALSE(page->moreButton()->isVisibleTo(page.get())) << "no more: blank space instead";
}

// The screen rises in under the feature's entrance; a list from the device's copy says so on
// the tertiary container colour.
TEST_F(SupportTicketsPageTest, TheScreenHasTheFeaturesEntrance_AndTheCachedListATintedNotice)
{
    const AppThemeData theme = buildAppTheme(AppPalette::vevuviTeal, Brightness::light);
    // Applied before the page is built; the same theme object later supplies the expected colour.
    AppTheme::apply(theme);
    testing::waitFor(
        local->cacheTicketPage({}, SupportTicketPage{{pageTicket(u"a"_s, SupportTicketStatus::open)}, false}));
    // The cache is filled above and the server fails from here on, so the ticket can only come
    // from the device's copy, which sets `offline`.
    server->listFailure = testing::networkFailure(NetworkFailureKind::noConnection, u"network_unavailable"_s);
    auto page = makePage();
    bloc->add(SupportTicketListStarted{});
    ASSERT_TRUE(bloc->state().offline);

    auto *reveal = page->findChild<AppFirstVisibleReveal *>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->contextKey(), u"feature:support"_s);
    auto *banner = page->findChild<QWidget *>(u"supportOfflineBanner"_s);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisibleTo(page.get()));
    // Without being shown the page gives the banner no dependable size, so it gets one before it
    // is drawn into an image.
    banner->resize(320, banner->sizeHint().height());
    const QImage shot = banner->grab().toImage();
    // Samples the middle column three pixels from the top, where the background is expected and
    // not the text.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 3), theme.colorScheme.tertiaryContainer);
}

TEST_F(SupportTicketsPageTest, AChipIsSelectedOnlyForItsExactSet)
{
    auto page = makePage();
    bloc->add(SupportTicketListStarted{});
    // Asks the page for its chips on every call, so the result holds even if a filter change
    // replaced them.
    const auto selected = [&] {
        QList<bool> s;
        for (AppSelectionChip *chip : page->filterChips())
            s.append(chip->isSelected());
        return s;
    };
    // No status filter has been set yet, and that state belongs to the first chip.
    EXPECT_EQ(selected(), (QList<bool>{true, false, false, false}));
    page->filterChips()[1]->report(true);
    EXPECT_EQ(selected(), (QList<bool>{false, true, false, false}));
    EXPECT_EQ(bloc->state().selectedStatuses.size(), 3);
    // The second chip stands for three statuses, `open` alone for one. A partial match selects
    // nothing, so all four chips are off.
    bloc->add(SupportTicketListFilterChanged{{SupportTicketStatus::open}});
    EXPECT_EQ(selected(), (QList<bool>{false, false, false, false}));
}

// Where a failure appears depends on whether there are tickets to keep: with none it takes over
// the body, with some it becomes a message and the cards stay.
TEST_F(SupportTicketsPageTest, FailuresShowTheErrorBodyOrOneFeedbackMessage)
{
    server->listFailure = testing::networkFailure(NetworkFailureKind::server, u"server_error"_s, 500);
    auto page = makePage();
    bloc->add(SupportTicketListStarted{});
    EXPECT_EQ(page->bodyStateKey(), u"error"_s);
    EXPECT_TRUE(feedback.shown.isEmpty()) << "without tickets the body shows the failure";

    server->listFailure = nullptr;
    // The `true` says that more tickets follow; it brings up the button and gives the later
    // load-more request something to ask for.
    server->onList = [](const auto &) {
        return SupportTicketPage{{pageTicket(u"a"_s, SupportTicketStatus::open)}, true};
    };
    bloc->add(SupportTicketListRefreshRequested{});
    EXPECT_EQ(page->bodyStateKey(), u"content"_s);
    EXPECT_TRUE(page->moreButton()->isVisibleTo(page.get()));
    // `onList` is still set, but the failure takes precedence over it.
    server->listFailure = testing::networkFailure(NetworkFailureKind::server, u"server_error"_s, 500);
    bloc->add(SupportTicketListLoadMoreRequested{});
    EXPECT_EQ(feedback.shown.size(), 1);
    EXPECT_EQ(page->cards().size(), 1) << "the list stays";
}

// No `onList` is scripted, so the server's answer has no tickets.
TEST_F(SupportTicketsPageTest, AnEmptyListOffersTheFirstTicket)
{
    auto page = makePage();
    bloc->add(SupportTicketListStarted{});
    EXPECT_EQ(page->bodyStateKey(), u"empty"_s);
    auto *start = page->findChild<PrimaryButton *>(u"supportNewTicketButton"_s);
    ASSERT_TRUE(start);
    start->click();
    EXPECT_EQ(creates, 1);
}

TEST_F(SupportTicketsPageTest, APullAsksForTheFirstPageAgain_AndEndsWithTheList)
{
    server->onList = [](const auto &) { return SupportTicketPage{{pageTicket(u"a"_s, SupportTicketStatus::open)}}; };
    auto page = makePage();
    bloc->add(SupportTicketListStarted{});
    // Starting the list has already made a call, so the test compares against this count and not
    // against a fixed number.
    const qsizetype before = server->listCalls.size();
    server->onList = [](const auto &) {
        return SupportTicketPage{
            {pageTicket(u"b"_s, SupportTicketStatus::waitingUser), pageTicket(u"a"_s, SupportTicketStatus::open)}};
    };
    // Waits for the pull's own future, so the indicator check below sees the state after the
    // refresh has ended.
    testing::waitFor(page->pullToRefresh()->refresh());
    EXPECT_EQ(server->listCalls.size(), before + 1);
    // Later pages are asked for by the ticket they come before; a request without one starts from
    // the top.
    EXPECT_FALSE(server->listCalls.back().beforeTicketId) << "the first page";
    EXPECT_FALSE(page->pullToRefresh()->isRefreshing());
    EXPECT_EQ(page->cards().size(), 2);
}

TEST_F(SupportTicketsPageTest, OnlyComingBackToTheForegroundRefreshesTheList)
{
    // `moves` starts from the resumed state, and `refreshes` counts the list calls made after the
    // initial load. Only a change into resumed from another state counts: hidden, resumed, paused,
    // resumed gives 2, while resumed on top of resumed gives 0.
    struct Case {
        const char *name;
        QList<AppLifecycleState> moves;
        int refreshes;
    };
    using S = AppLifecycleState;
    const Case cases[] = {
        {"hidden, then back", {S::hidden, S::resumed}, 1},
        {"inactive, then back", {S::inactive, S::resumed}, 1},
        {"away through two states, then back", {S::inactive, S::paused, S::resumed}, 1},
        {"away and back twice", {S::hidden, S::resumed, S::paused, S::resumed}, 2},
        {"resumed again while resumed", {S::resumed}, 0},
        {"only away", {S::hidden, S::paused}, 0},
    };
    for (const Case &c : cases) {
        // Set before the page exists, so a case that ends away, as "only away" does in paused,
        // cannot hand the next page a return to the foreground.
        lifecycle->setState(S::resumed);
        auto page = makePage();
        bloc->add(SupportTicketListStarted{});
        // Read after the start event, because the bloc is shared by all cases and each start adds
        // to the calls.
        const qsizetype before = server->listCalls.size();
        for (const S move : c.moves)
            lifecycle->setState(move);
        EXPECT_EQ(server->listCalls.size() - before, c.refreshes) << c.name;
    }
    // A page gone hears nothing.
    EXPECT_FALSE(lifecycle->hasListener());
}

} // namespace
} // namespace vevuvi
