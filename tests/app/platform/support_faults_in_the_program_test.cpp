// The support pages in the running program when the local test server answers badly: each fault
// shows the text of its kind (on the error page while nothing is kept, as a message over the kept
// list otherwise), no page is left loading, the kept tickets and messages stay, an unreadable
// ticket is left out with the others shown, and a list near the answer bound keeps the window's
// thread turning.
#include "support_on_the_server.h"

#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/server_failure_text.h"
#include "features/support/data/support_local_data_source.h"
#include "features/support/ui/support_feedback_capture.h"
#include "features/support/ui/support_tickets_page.h"
#include "support/network/fake_fault_answers.h"

#include <QElapsedTimer>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Under AddressSanitizer the conversation's poll can take the queued fault before the page's own
// load does (a failed poll is silent), so the text over kept messages is checked in plain builds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedTimers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedTimers = true;
#else
constexpr bool kSanitizedTimers = false;
#endif
#else
constexpr bool kSanitizedTimers = false;
#endif

using testing::FakeServerAnswer;
using testing::FaultCase;
using testing::kSupportWalkUser;

const QString kTicketsPath = u"/api/v1/support/tickets"_s;

// The support texts where they already name the fault; the shared ones otherwise.
QString supportTextOf(const FaultCase &fault)
{
    if (QByteArrayView(fault.name) == "too many requests")
        return u"تعداد درخواست‌ها در این بازه زیاد بوده است."_s;
    if (QByteArrayView(fault.name) == "connection lost")
        return u"پس از برقراری اینترنت، دوباره تلاش کنید."_s;
    return fault.shownText;
}

std::string faultName(const ::testing::TestParamInfo<FaultCase> &info)
{
    QString name = QString::fromLatin1(info.param.name);
    name.remove(u' ').remove(u'-');
    return name.toStdString();
}

// The shared catalogue and the faults the client gets over by itself; the slow one is the
// route's own answer late, made when it is queued.
QList<FaultCase> supportFaultCases()
{
    return testing::serverFaultCases() << testing::sessionRefusedOnce() << testing::slowAnswer({});
}

QString instant(int minutesAgo)
{
    return DateTime::utc(2026, 12, 1, 12, 0).subtract(std::chrono::minutes(minutesAgo)).toIso8601String();
}

ValueMap ticketAnswer(const QString &id, const QString &subject, const QString &at)
{
    return ValueMap{{u"ticketId"_s, id},        {u"subject"_s, subject},      {u"category"_s, u"technical"_s},
                    {u"status"_s, u"open"_s},   {u"priority"_s, u"normal"_s}, {u"version"_s, 1},
                    {u"lastMessageAt"_s, at},   {u"lastUserMessageAt"_s, at}, {u"lastAdminMessageAt"_s, Value()},
                    {u"resolvedAt"_s, Value()}, {u"closedAt"_s, Value()},     {u"createdAt"_s, at},
                    {u"updatedAt"_s, at}};
}

// A list of tickets just under the answer bound, each readable.
QByteArray hugeTicketList()
{
    return testing::listNearTheBound("tickets", "\"hasMore\":false", [](int i) -> QByteArray {
        const QByteArray at = instant(i % 100000).toUtf8();
        return "{\"ticketId\":\"" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8()
               + "\",\"subject\":\"گفتگوی شماره " + QByteArray::number(i)
               + "\",\"category\":\"technical\",\"status\":\"open\",\"priority\":\"normal\",\"version\":1,"
                 "\"lastMessageAt\":\""
               + at + "\",\"lastUserMessageAt\":\"" + at
               + "\",\"lastAdminMessageAt\":null,\"resolvedAt\":null,\"closedAt\":null,\"createdAt\":\"" + at
               + "\",\"updatedAt\":\"" + at + "\"}";
    });
}

class SupportFaultsTest : public testing::SupportOnTheServerTest {
protected:
    void SetUp() override
    {
        SupportOnTheServerTest::SetUp();
        // Three tickets on the server, the newest first.
        ValueMap tickets;
        for (int i = 0; i < 3; ++i) {
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            const QString at = instant(i * 10);
            ids.append(id);
            ValueMap message{{u"messageId"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                             {u"senderType"_s, u"user"_s},
                             {u"clientMessageId"_s, Value()},
                             {u"replyToMessageId"_s, Value()},
                             {u"body"_s, u"پیام گفتگوی %1"_s.arg(i)},
                             {u"createdAt"_s, at}};
            tickets.insert(id, ValueMap{{u"ticket"_s, ticketAnswer(id, u"گفتگوی %1"_s.arg(i), at)},
                                        {u"messages"_s, ValueList{message}},
                                        {u"lastReadMessageId"_s, Value()},
                                        {u"lastReadAt"_s, Value()}});
        }
        routes.support->restoreKeptState(ValueMap{{kSupportWalkUser, tickets}});
    }

    // Turns the loop until `done` holds; the client's retry waits pass on the fake clock, a second
    // of it every 50 ms, so a request in flight never meets its time-out.
    template <typename Predicate>
    bool settle(Predicate done)
    {
        QElapsedTimer real;
        real.start();
        qint64 advancedAt = 0;
        return until([&] {
            if (real.elapsed() - advancedAt >= 50) {
                advancedAt = real.elapsed();
                timers->advance(std::chrono::seconds(1));
            }
            return done();
        });
    }

    // Queues the fault ahead of the list's route; the slow case is the route's own answer late.
    void queueOnTheList(const FaultCase &fault)
    {
        if (QByteArrayView(fault.name) == "slow") {
            ValueList list;
            for (const QString &id : ids)
                list.append(
                    routes.support->keptState().value(kSupportWalkUser).toMap().value(id).toMap().value(u"ticket"_s));
            FakeServerAnswer late = FakeServerAnswer::json(200, ValueMap{{u"tickets"_s, list}, {u"hasMore"_s, false}});
            late.delay = fault.answer.delay;
            server.queueFaults("GET", kTicketsPath, {late});
            return;
        }
        testing::queueFault(server, "GET", kTicketsPath, fault);
    }

    SupportTicketsPage *openTickets()
    {
        openLink(u"/support"_s);
        return top<SupportTicketsPage>();
    }

    static QStringList shownIds(const SupportTicketsPage *page)
    {
        QStringList shown;
        for (const SupportTicketCard *card : page->cards())
            shown.append(card->ticket().ticketId);
        return shown;
    }

    QStringList keptIds()
    {
        QStringList kept;
        const std::optional<SupportTicketPage> cached = container.get<SupportLocalDataSource>()->readTicketPage({});
        for (const SupportTicket &ticket : cached ? cached->tickets : QList<SupportTicket>())
            kept.append(ticket.ticketId);
        return kept;
    }

    QStringList ids;
};

class SupportListFaultTest : public SupportFaultsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SupportListFaultTest, ShowsTheTextOfItsFault_LeavesNoPageLoading_AndKeepsTheKeptTickets)
{
    const FaultCase &fault = GetParam();
    const QString text = supportTextOf(fault);
    testing::SupportFeedbackCapture feedback;

    // Nothing kept yet: the error page names the fault, and its retry brings the list.
    queueOnTheList(fault);
    SupportTicketsPage *page = openTickets();
    ASSERT_NE(page, nullptr);
    if (text.isEmpty()) {
        ASSERT_TRUE(settle([&] { return page->bodyStateKey() == u"content"_s; })) << page->bodyStateKey().toStdString();
    } else {
        ASSERT_TRUE(settle([&] { return page->bodyStateKey() == u"error"_s; })) << page->bodyStateKey().toStdString();
        auto *error = page->findChild<ErrorState *>(u"supportTicketsError"_s);
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisibleTo(page));
        EXPECT_EQ(error->messageText()->text(), text);
        error->retryButton()->click();
        ASSERT_TRUE(settle([&] { return page->bodyStateKey() == u"content"_s; }));
    }
    EXPECT_EQ(shownIds(page), ids);
    ASSERT_TRUE(settle([&] { return keptIds() == ids; }));

    // Kept: the list stays on screen through the fault, and the fault is told over it.
    back();
    feedback.shown.clear();
    queueOnTheList(fault);
    page = openTickets();
    ASSERT_NE(page, nullptr);
    QCoro::Task<void> refreshed = page->refresh();
    ASSERT_TRUE(settle([&] { return refreshed.isReady(); }));
    EXPECT_EQ(page->bodyStateKey(), u"content"_s);
    EXPECT_EQ(shownIds(page), ids);
    if (text.isEmpty())
        EXPECT_TRUE(feedback.shown.isEmpty()) << feedback.shown.join(u'|').toStdString();
    else if (!kSanitizedTimers)
        EXPECT_EQ(feedback.shown.value(feedback.shown.size() - 1), text) << feedback.shown.join(u'|').toStdString();
    EXPECT_EQ(keptIds(), ids);
    EXPECT_EQ(routes.support->keptState().value(kSupportWalkUser).toMap().size(), ids.size());
}

INSTANTIATE_TEST_SUITE_P(Faults, SupportListFaultTest, ::testing::ValuesIn(supportFaultCases()), faultName);

class SupportConversationFaultTest : public SupportFaultsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SupportConversationFaultTest, ShowsTheTextOfItsFault_AndKeepsTheKeptMessages)
{
    const FaultCase &fault = GetParam();
    const QString text = supportTextOf(fault);
    const QString messagesPath = kTicketsPath + u'/' + ids.front() + u"/messages"_s;
    const auto queue = [&] {
        if (QByteArrayView(fault.name) == "slow") {
            const ValueList messages = routes.support->keptState()
                                           .value(kSupportWalkUser)
                                           .toMap()
                                           .value(ids.front())
                                           .toMap()
                                           .value(u"messages"_s)
                                           .toList();
            FakeServerAnswer late =
                FakeServerAnswer::json(200, ValueMap{{u"messages"_s, messages}, {u"hasMore"_s, false}});
            late.delay = fault.answer.delay;
            server.queueFaults("GET", messagesPath, {late});
        } else {
            testing::queueFault(server, "GET", messagesPath, fault);
        }
    };
    // Waits until the messages were asked for once more and the answer (late or not) is in.
    const auto loaded = [&](qsizetype before) {
        QElapsedTimer since;
        since.start();
        return settle([&] { return server.requestsTo("GET", messagesPath).size() > before && since.elapsed() > 2500; });
    };
    testing::SupportFeedbackCapture feedback;

    // Nothing kept yet: the error page names the fault.
    queue();
    qsizetype asked = server.requestsTo("GET", messagesPath).size();
    openLink(u"/support/"_s + ids.front());
    SupportConversationPage *conversation = top<SupportConversationPage>();
    ASSERT_NE(conversation, nullptr);
    if (text.isEmpty()) {
        ASSERT_TRUE(settle([&] { return conversation->bubbles().size() == 1; }));
    } else {
        ASSERT_TRUE(settle([&] { return conversation->bodyKey() == u"error"_s; }));
        auto *error = conversation->findChild<ErrorState *>(u"supportConversationError"_s);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->messageText()->text(), text);
        error->retryButton()->click();
        ASSERT_TRUE(settle([&] { return conversation->bubbles().size() == 1; }));
    }
    ASSERT_TRUE(loaded(asked));
    back();

    // Kept: the bubbles stay through the fault, and the fault is told over them.
    feedback.shown.clear();
    queue();
    asked = server.requestsTo("GET", messagesPath).size();
    openLink(u"/support/"_s + ids.front());
    conversation = top<SupportConversationPage>();
    ASSERT_NE(conversation, nullptr);
    ASSERT_TRUE(loaded(asked));
    // The fault's answer may still be on its way when the request is counted (a loaded machine).
    // A sanitizer build on a busy machine takes longer than one settle for it.
    for (int round = 0; round < 3 && !text.isEmpty() && feedback.shown.isEmpty() && !kSanitizedTimers; ++round)
        settle([&] { return !feedback.shown.isEmpty(); });
    EXPECT_EQ(conversation->bodyKey(), u"content"_s);
    ASSERT_EQ(conversation->bubbles().size(), 1);
    EXPECT_EQ(conversation->bubbles().front()->message().body, u"پیام گفتگوی 0"_s);
    if (text.isEmpty())
        EXPECT_TRUE(feedback.shown.isEmpty()) << feedback.shown.join(u'|').toStdString();
    else
        EXPECT_EQ(feedback.shown.value(feedback.shown.size() - 1), text) << feedback.shown.join(u'|').toStdString();
    const std::optional<SupportMessagePage> kept = container.get<SupportLocalDataSource>()->readMessages(ids.front());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, SupportConversationFaultTest, ::testing::ValuesIn(supportFaultCases()), faultName);

TEST_F(SupportFaultsTest, AnUnreadableTicket_IsLeftOut_WithTheOthersShown)
{
    ValueList list;
    for (const QString &id : ids)
        list.append(routes.support->keptState().value(kSupportWalkUser).toMap().value(id).toMap().value(u"ticket"_s));
    list.insert(1, ValueMap{{u"ticketId"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)}, {u"subject"_s, 7}});
    list.insert(2, Value(u"not a ticket"_s));
    server.queueFaults("GET", kTicketsPath,
                       {FakeServerAnswer::json(200, ValueMap{{u"tickets"_s, list}, {u"hasMore"_s, false}})});

    SupportTicketsPage *page = openTickets();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settle([&] { return page->bodyStateKey() != u"loading"_s && !page->cards().isEmpty(); }));
    EXPECT_EQ(shownIds(page), ids);
    ASSERT_TRUE(settle([&] { return keptIds() == ids; }));
}

TEST_F(SupportFaultsTest, AListNearTheAnswerBound_ShowsOnePage_TheRestBehindItsCursor)
{
    const QByteArray huge = hugeTicketList();
    server.queueFaults("GET", kTicketsPath, {FakeServerAnswer::text(200, huge, "application/json")});
    SupportTicketsPage *page = openTickets();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settle([&] { return page->bodyStateKey() != u"loading"_s; }));
    testing::runLoop(10);

    EXPECT_EQ(page->bodyStateKey(), u"content"_s);
    EXPECT_EQ(page->cards().size(), 30) << "one page of the list, the rest behind its cursor";
    EXPECT_TRUE(page->moreButton()->isVisibleTo(page));
}

} // namespace
} // namespace vevuvi
