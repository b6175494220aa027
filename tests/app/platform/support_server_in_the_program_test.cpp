// Support in the running program against the local test server over the loopback address,
// walked as a person walks it in the window: a new ticket's draft survives leaving its screen;
// the sent ticket opens as its conversation and the support answer shows after one poll; an
// answer that came while the conversation was closed is counted by the settings badge, and
// opening the conversation clears it.
#include "support_on_the_server.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::kSupportWalkUser;
using testing::SupportOnTheServerTest;
using testing::typeIntoField;

TEST_F(SupportOnTheServerTest, ADraftSurvivesLeaving_TheSentTicketOpens_AndTheAnswersAreCountedAndCleared)
{
    // A new ticket typed and left at once, before its draft's wait has passed.
    openLink(u"/support/new"_s);
    auto *create = top<CreateSupportTicketPage>();
    ASSERT_NE(create, nullptr);
    typeIntoField(create->subjectField(), u"برنامه ذخیره نمی‌شود"_s);
    typeIntoField(create->messageField(),
                  u"بعد از بستن برنامه، کار‌های امروز پاک می‌شوند."_s);
    EXPECT_TRUE(create->hasPendingDraftSave());
    const QPointer<CreateSupportTicketPage> left(create);
    back();
    EXPECT_EQ(top<CreateSupportTicketPage>(), nullptr);
    // Gone once its way out has played.
    ASSERT_TRUE(until([&] { return left.isNull(); }));

    openLink(u"/support/new"_s);
    create = top<CreateSupportTicketPage>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->subjectField()->text(), u"برنامه ذخیره نمی‌شود"_s);
    EXPECT_EQ(create->messageField()->text(),
              u"بعد از بستن برنامه، کار‌های امروز پاک می‌شوند."_s);

    // Sent: the ticket opens as its conversation with the user's message.
    create->submitButton()->click();
    SupportConversationPage *conversation = nullptr;
    ASSERT_TRUE(until([&] {
        conversation = top<SupportConversationPage>();
        return conversation && conversation->bodyKey() == u"content"_s && conversation->bubbles().size() == 1;
    }));
    const ValueMap tickets = routes.support->keptState().value(kSupportWalkUser).toMap();
    ASSERT_EQ(tickets.size(), 1);
    const QString ticketId = tickets.begin()->key.toString();
    EXPECT_TRUE(conversation->bubbles().front()->isUsers());

    // The support side answers on the server; one poll of 20 s shows it.
    ASSERT_TRUE(until([&] { return serverMessages(ticketId).second == 1; }));
    timers->advance(std::chrono::seconds(20));
    ASSERT_TRUE(until([&] { return conversation->bubbles().size() == 2; }));
    EXPECT_FALSE(conversation->bubbles().back()->isUsers());

    // A second message, and the conversation left before its answer comes.
    typeIntoField(conversation->composer(), u"نسخهٔ تازه را نصب کردم."_s);
    conversation->sendMessage();
    ASSERT_TRUE(until([&] { return serverMessages(ticketId).first == 3; }));
    back();
    ASSERT_TRUE(until([&] { return serverMessages(ticketId).second == 2; }));

    // The settings open: their badge counts the answered ticket.
    openLink(u"/settings"_s);
    auto *settings = top<SettingsPage>();
    ASSERT_NE(settings, nullptr);
    const QList<SupportUnreadBadge *> badges = settings->findChildren<SupportUnreadBadge *>();
    ASSERT_FALSE(badges.isEmpty());
    ASSERT_TRUE(until([&] { return !SupportUnreadBadge::runningRefresh(); }));
    testing::runLoop(10);
    for (SupportUnreadBadge *badge : badges)
        EXPECT_EQ(badge->shownCount(), std::optional<int>(1));

    // Opening the conversation clears it.
    openLink(u"/support/"_s + ticketId);
    conversation = top<SupportConversationPage>();
    ASSERT_NE(conversation, nullptr);
    const auto tracker = container.get<SupportUnreadTracker>();
    ASSERT_TRUE(until([&] { return conversation->bubbles().size() == 4 && tracker->value().isEmpty(); }));
    testing::runLoop(10);
    for (SupportUnreadBadge *badge : badges)
        EXPECT_EQ(badge->shownCount(), std::nullopt);
}

} // namespace
} // namespace vevuvi
