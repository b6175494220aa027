// Every scrolled support screen, shown under the status pill at a wide and a compact width, scrolls
// its last row clear of it; the conversation's composer stays clear of it too.
#include "features/support/data/support_remote_data_source.h"
#include "features/support/data/support_repository_impl.h"
#include "features/support/data/vorrel_support_local_data_source.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/presentation/support_conversation_bloc.h"
#include "features/support/presentation/support_ticket_list_bloc.h"
#include "features/support/support_fakes.h"
#include "features/support/ui/create_support_ticket_page.h"
#include "features/support/ui/support_conversation_page.h"
#include "features/support/ui/support_feedback_capture.h"
#include "features/support/ui/support_tickets_page.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/fake_window_lifecycle.h"
#include "support/network/fake_api_client.h"
#include "support/pill_window.h"
#include "support/store_scope_fixture.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// SetUp stores the server's detail under this id and the conversation is started with it; both
// must use the same value.
const QString ticketId = u"6f9619ff-8b86-4011-b42d-00c04fc964ff"_s;

SupportTicket ticket(const QString &id)
{
    SupportTicket t;
    t.ticketId = id;
    t.subject = u"موضوع "_s + id;
    t.category = SupportTicketCategory::billing;
    t.status = SupportTicketStatus::open;
    t.priority = SupportTicketPriority::normal;
    t.lastMessageAt = DateTime::utc(2025, 6, 15, 6);
    t.createdAt = DateTime::utc(2025, 6, 1);
    t.updatedAt = DateTime::utc(2025, 6, 15);
    return t;
}

// One number drives every varying field: message(7) gets an id ending in 000000000007, comes from
// the user because 7 is odd, and is created at 06:07. As `n` is also the minute, SetUp's 1 to 24
// keep the messages in order within one hour.
SupportMessage message(int n)
{
    SupportMessage m;
    m.messageId = u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
    m.senderType = n % 2 ? SupportSenderType::user : SupportSenderType::admin;
    m.body = u"پیام %1"_s.arg(n);
    m.createdAt = DateTime::utc(2025, 6, 15, 6, n);
    return m;
}

// Supplies enough rows for the list and the conversation to outgrow the window. The blocs and the
// cubit are members because the build functions that create them return only the page; each is
// replaced when its screen is built again for the next width.
class SupportStatusPillTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        local = std::make_shared<VorrelSupportLocalDataSource>(database, clock);
        server->onList = [](const auto &) {
            QList<SupportTicket> tickets;
            for (int i = 0; i < 20; ++i)
                tickets.append(ticket(u"t%1"_s.arg(i)));
            return SupportTicketPage{tickets, false};
        };
        server->details.insert(ticketId, SupportTicketDetail{ticket(ticketId), std::nullopt, std::nullopt});
        // Only a request without an `after` cursor gets the 24 messages. One with a cursor gets an
        // empty page, so asking for newer messages never brings the same rows twice.
        server->onMessages = [](const std::optional<QString> &after) {
            QList<SupportMessage> messages;
            for (int i = 1; !after && i <= 24; ++i)
                messages.append(message(i));
            return SupportMessagePage{messages, false};
        };
    }

    std::shared_ptr<VorrelSupportLocalDataSource> local;
    std::shared_ptr<testing::ScriptedSupportRepository> server = std::make_shared<testing::ScriptedSupportRepository>();
    std::shared_ptr<SupportUnreadTracker> tracker = std::make_shared<SupportUnreadTracker>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeApiClient> client = std::make_shared<testing::FakeApiClient>();
    std::shared_ptr<testing::FakeWindowLifecycle> lifecycle =
        std::make_shared<testing::FakeWindowLifecycle>(AppLifecycleState::resumed);
    std::shared_ptr<SupportTicketListBloc> list;
    std::shared_ptr<SupportConversationBloc> conversation;
    std::shared_ptr<CreateSupportTicketCubit> create;
    testing::SupportFeedbackCapture feedback;
};

TEST_F(SupportStatusPillTest, EveryScrolledScreenScrollsItsLastRowClearOfThePill)
{
    // `build` is a function and not a ready page, so every width gets a fresh page, made after its
    // window exists.
    struct Screen {
        const char *name;
        std::function<QWidget *()> build;
        // The new ticket's form fits 900 high; a lower window makes it scroll.
        int height = 900;
    };
    const std::vector<Screen> screens = {
        {"tickets",
         [this] {
             list = std::make_shared<SupportTicketListBloc>(local, server, tracker);
             auto *page = new SupportTicketsPage(
                 SupportTicketsPage::Inputs{list, tracker, [] {}, [](const QString &) {}, {}, lifecycle});
             // Sent after the page is built, so the page is already in place when the first load
             // changes the bloc's state. The conversation below keeps the same order.
             list->add(SupportTicketListStarted{});
             return page;
         }},
        {"conversation",
         [this] {
             conversation = std::make_shared<SupportConversationBloc>(SupportConversationBloc::Dependencies{
                 local, server, tracker, std::make_shared<testing::FakeUuidService>(), timers, clock});
             auto *page = new SupportConversationPage(SupportConversationPage::Inputs{conversation, local, timers});
             conversation->add(SupportConversationStarted{ticketId});
             return page;
         }},
        {"new ticket",
         [this] {
             // Unlike the two screens above, this one runs the real repository over the fake API
             // client, and it needs no start event.
             create = std::make_shared<CreateSupportTicketCubit>(
                 std::make_shared<SupportRepositoryImpl>(std::make_shared<VevuviSupportRemoteDataSource>(client),
                                                         std::make_shared<testing::FakeUuidService>()));
             return new CreateSupportTicketPage(CreateSupportTicketPage::Inputs{create, local, timers, {}});
         },
         560},
    };
    // Three screens at two widths make six runs of the same checks, which is why both values are
    // traced.
    for (const Screen &screen : screens)
        for (int width : {1400, 390}) {
            SCOPED_TRACE(screen.name);
            SCOPED_TRACE(width);
            testing::PillWindow shown(width, screen.height);
            QWidget *page = screen.build();
            shown.host->setContent(page);
            // Loading and layout may leave queued work behind; the sizes and positions read below
            // mean something only after it has run.
            testing::pumpTurns(8);
            QScrollArea *scroll = testing::mainScroll(page);
            // A failed assertion ends the whole test, remaining screens included, because
            // everything below uses this pointer.
            ASSERT_TRUE(scroll);
            // With a maximum of 0 there would be nothing to scroll, and the overlap check would
            // say nothing about the end of the content.
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the screen must scroll";
            EXPECT_TRUE(shown.feedback->island()->isVisible());
            // The result is dropped here. The value that counts comes from the second call, after
            // five turns have let any work queued by this one finish.
            shown.contentOverlapAtEnd(scroll);
            testing::pumpTurns(5);
            // Zero means that the content's end just touches the pill, and a negative value that
            // there is a gap between them.
            EXPECT_LE(shown.contentOverlapAtEnd(scroll), 0);
            // Whatever sits below the scroll (the composer) stays clear of the pill too.
            QList<QWidget *> below;
            // Ancestors of the scroll are left out because they enclose the whole area and would
            // always count as touching the pill. Both tops are mapped to the page before they are
            // compared: with a scroll at y 60 and 700 high, a widget at 760 is collected and one
            // at 759 is not.
            for (QWidget *widget : page->findChildren<QWidget *>()) {
                const int top = widget->mapTo(page, QPoint(0, 0)).y();
                if (widget->isVisible() && !widget->size().isEmpty() && !scroll->isAncestorOf(widget)
                    && widget != scroll && !widget->isAncestorOf(scroll)
                    && top >= scroll->mapTo(page, QPoint(0, scroll->height())).y())
                    below.append(widget);
            }
            // A widget's geometry() is given in its parent's coordinates, so the widgets below are
            // mapped to `shown.feedback` to be comparable. This relies on the island being a
            // direct child of that widget.
            const QRect pill = shown.feedback->island()->geometry();
            // On a screen with nothing beneath the scroll the list is empty and this loop checks
            // nothing.
            for (const QWidget *widget : below) {
                const QRect rect(widget->mapTo(shown.feedback, QPoint(0, 0)), widget->size());
                // Edges may meet: a widget whose last pixel row is 799 does not intersect a pill
                // that starts at 800.
                EXPECT_FALSE(rect.intersects(pill)) << widget->objectName().toStdString();
            }
        }
}

} // namespace
} // namespace vevuvi
