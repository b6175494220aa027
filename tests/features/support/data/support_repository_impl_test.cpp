// The support repository over the real remote data source and a scripted client: what it
// refuses before any request, and what the requests carry.
#include "features/support/data/support_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/network/api_endpoints.h"
#include "core/shared/json.h"
#include "features/support/data/support_remote_data_source.h"
#include "support/expect_throws.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_api_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// The same id is written out in repoTicketJson(), so the two have to be changed together. It must
// also pass the repository's UUID check, or calls using it would be refused before a request.
const QString repoTicketId = u"6f9619ff-8b86-4011-b42d-00c04fc964ff"_s;
const QString repoTicketsPath = u"/api/v1/support/tickets"_s;

// The optional instants are left out altogether, so answers built from this also show that a
// ticket decodes without them.
Value repoTicketJson()
{
    return parseJson(uR"({"ticketId": "6f9619ff-8b86-4011-b42d-00c04fc964ff", "subject": "ورود", "category": "general",
        "status": "open", "priority": "normal", "version": 1, "lastMessageAt": "2025-06-15T06:30:00.000Z",
        "createdAt": "2025-06-15T06:30:00.000Z", "updatedAt": "2025-06-15T06:30:00.000Z"})"_s);
}

// The client is scripted with one good answer for listing and one for creating. Tests that need
// another path script it themselves.
class SupportRepositoryTest : public ::testing::Test {
protected:
    SupportRepositoryTest()
    {
        client->scriptBody(u"GET"_s, repoTicketsPath,
                           Value::map(ValueMap{{Value(u"tickets"_s), Value::list({repoTicketJson()})},
                                               {Value(u"hasMore"_s), Value(false)}}));
        // The answer is fixed whatever the body says, so the tests learn what was sent from the
        // recorded requests, not from the returned ticket.
        client->scriptBody(
            u"POST"_s, repoTicketsPath,
            Value::map(ValueMap{
                {Value(u"ticket"_s), repoTicketJson()},
                {Value(u"initialMessage"_s),
                 parseJson(uR"({"messageId": "m1", "senderType": "user", "createdAt": "2025-06-15T06:30:00Z"})"_s)},
                {Value(u"created"_s), Value(true)}}));
    }

    // Runs a call that must fail validation and returns the error for further checks. It expects
    // the client's list of requests to be empty, so a test that has already sent something has to
    // call clearRequests() first.
    ValidationException refused(const std::function<void()> &call)
    {
        const auto error = testing::expectThrows<ValidationException>(call);
        EXPECT_TRUE(client->requests().isEmpty()) << "nothing is sent";
        return error;
    }

    // Turns the query into "key=value" texts in the order they are sent. Order and repeated keys,
    // such as two statuses, therefore take part in the comparison.
    QStringList queryOf(const HttpRequest &request) const
    {
        QStringList pairs;
        for (const auto &[key, value] : request.queryParameters)
            pairs.append(key + u'=' + (value.isString() ? value.toString() : QString::number(value.toInt())));
        return pairs;
    }

    std::shared_ptr<testing::FakeApiClient> client = std::make_shared<testing::FakeApiClient>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    // Built from client and uuids, so it has to be declared after both.
    SupportRepositoryImpl repository{std::make_shared<VevuviSupportRemoteDataSource>(client), uuids};
};

TEST_F(SupportRepositoryTest, SubjectAndMessageLimits)
{
    // Exactly at the limit: 160 characters pass, and the 161 of the first call are refused.
    const QString s160(160, u'س');
    const auto tooLong =
        refused([&] { wait(repository.createTicket(SupportTicketCategory::general, u"پیام"_s, s160 + u'س')); });
    EXPECT_EQ(tooLong.code(), u"support_subject_too_long"_s);
    EXPECT_EQ(tooLong.fieldErrors().value(u"subject"_s), u"حداکثر ۱۶۰ نویسه مجاز است."_s);

    // A blank message is refused before the category is looked at.
    const auto blank =
        refused([&] { wait(repository.createTicket(SupportTicketCategory::unknown, u"   "_s, u"عنوان"_s)); });
    EXPECT_EQ(blank.code(), u"support_message_required"_s);
    // The same unknown category with a message that is not blank: now the category is what gets
    // refused, which shows the order of the two checks.
    EXPECT_EQ(refused([&] { wait(repository.createTicket(SupportTicketCategory::unknown, u"م"_s, u"ع"_s)); }).code(),
              u"support_category_invalid"_s);

    // The second subject has 5 + 160 + 5 = 170 characters as typed. It passes because the limit
    // applies to the trimmed text, which is also what is sent.
    for (const QString &subject : {s160, QString(5, u' ') + s160.left(160) + QString(5, u' ')}) {
        // Leaves this round's request as the only one, so the count and front() below refer to it.
        client->clearRequests();
        wait(repository.createTicket(SupportTicketCategory::general, u"  پیام  "_s, subject));
        ASSERT_EQ(client->requests().size(), 1);
        const Value body = *client->requests().front().body;
        EXPECT_EQ(body.get(Value(u"subject"_s)).toString(), s160);
        EXPECT_EQ(body.get(Value(u"message"_s)).toString(), u"پیام"_s) << "sent trimmed";
        EXPECT_EQ(body.get(Value(u"category"_s)).toString(), u"general"_s);
    }
    // Two successful creations with two ids each make four, so the three refused calls used none.
    // Within a creation the ticket id is drawn first: ids[2] and ids[3] belong to the second
    // round, whose request is the one still recorded.
    const QStringList ids = uuids->generated();
    ASSERT_EQ(ids.size(), 4);
    const Value body = *client->requests().front().body;
    EXPECT_EQ(body.get(Value(u"ticketId"_s)).toString(), ids[2]);
    EXPECT_EQ(body.get(Value(u"clientMessageId"_s)).toString(), ids[3]);
}

TEST_F(SupportRepositoryTest, IdsMustBeUuids)
{
    // Upper case passes, as do the all-zero and all-f ids, which are accepted although their
    // version and variant digits would not fit. Braces or missing dashes are refused. So are a
    // version digit of 9 (third group) and a variant digit of c (fourth group).
    const QList<std::pair<QString, bool>> cases = {
        {repoTicketId, true},
        {repoTicketId.toUpper(), true},
        {u"00000000-0000-0000-0000-000000000000"_s, true},
        {u"ffffffff-ffff-ffff-ffff-ffffffffffff"_s, true},
        {u"{"_s + repoTicketId + u"}"_s, false},
        {QString(repoTicketId).remove(u'-'), false},
        {u"6f9619ff-8b86-9011-b42d-00c04fc964ff"_s, false},
        {u"6f9619ff-8b86-4011-c42d-00c04fc964ff"_s, false},
        {QString(), false},
    };
    for (const auto &[id, passes] : cases) {
        SCOPED_TRACE(id.toStdString());
        if (passes) {
            // Accepted ids are put to the check itself, since a full getTicket() would need a
            // scripted answer for each of them.
            EXPECT_NO_THROW(SupportRepositoryImpl::_requireUuid(id, u"ticketId"_s));
            continue;
        }
        // The name of the field appears both in the code, support_ticketId_invalid, and as the key
        // of the field error.
        const auto error = refused([&, id = id] { wait(repository.getTicket(id)); });
        EXPECT_EQ(error.code(), u"support_ticketId_invalid"_s);
        EXPECT_EQ(error.message(), u"شناسه پشتیبانی معتبر نیست."_s);
        EXPECT_EQ(error.fieldErrors().value(u"ticketId"_s), u"شناسه معتبر نیست."_s);
    }
    // The ticket id is valid here, so the refusal comes from the message id, under that argument's
    // own name.
    EXPECT_EQ(refused([&] { wait(repository.markRead(repoTicketId, u"m1"_s)); }).code(),
              u"support_lastReadMessageId_invalid"_s);
}

TEST_F(SupportRepositoryTest, ListQueriesCarryOnlyWhatIsSet)
{
    using S = SupportTicketStatus;
    // The same instant in the machine's local zone. The query below must still show 06:30 in UTC,
    // whatever zone the test runs in.
    const DateTime localBefore = DateTime::utc(2025, 6, 15, 6, 30).toLocal();
    struct Case {
        SupportRepository::ListTicketsArgs args;
        QStringList query;
    };
    // The limit is held between 1 and 100: 0 becomes 1 and 500 becomes 100. An unknown status is
    // left out. Statuses go out in a fixed order, open before closed, even when they are given the
    // other way round. The cursor adds its two keys together, after the limit.
    const QList<Case> cases = {
        {{}, {u"limit=30"_s}},
        {{{S::open, S::unknown}, {}, {}, 0}, {u"status=open"_s, u"limit=1"_s}},
        {{{S::closed, S::open}, {}, {}, 500}, {u"status=open"_s, u"status=closed"_s, u"limit=100"_s}},
        {{{}, localBefore, repoTicketId, 30},
         {u"limit=30"_s, u"beforeLastMessageAt=2025-06-15T06:30:00.000Z"_s, u"beforeTicketId="_s + repoTicketId}},
    };
    for (const Case &c : cases) {
        client->clearRequests();
        const SupportTicketPage page = wait(repository.listTickets(c.args));
        EXPECT_EQ(page.tickets.size(), 1);
        ASSERT_EQ(client->requests().size(), 1);
        EXPECT_EQ(queryOf(client->requests().front()), c.query);
    }
    // Needed because refused() expects that nothing has been recorded.
    client->clearRequests();
    // A cursor is an instant and an id together. With one half alone the call is refused, and the
    // error names both fields, whichever half is missing.
    const auto half = refused([&] { wait(repository.listTickets({{}, {}, repoTicketId, 30})); });
    EXPECT_EQ(half.code(), u"support_cursor_incomplete"_s);
    EXPECT_EQ(half.fieldErrors().fields(), (QStringList{u"beforeLastMessageAt"_s, u"beforeTicketId"_s}));
    // The same rule for messages, here with the instant given and the id left out.
    EXPECT_EQ(refused([&] { wait(repository.listMessages(repoTicketId, DateTime::utc(2025), std::nullopt)); }).code(),
              u"support_cursor_incomplete"_s);
}

TEST_F(SupportRepositoryTest, MessagePagesAreAlwaysAskedWith200)
{
    client->scriptBody(u"GET"_s, ApiEndpoints::supportMessages(repoTicketId),
                       parseJson(uR"({"messages": [], "hasMore": false})"_s));
    // The caller has no say in the page size: listMessages() takes just the ticket id and the two
    // halves of the cursor.
    wait(repository.listMessages(repoTicketId, std::nullopt, std::nullopt));
    ASSERT_EQ(client->requests().size(), 1);
    EXPECT_EQ(queryOf(client->requests().front()), QStringList{u"limit=200"_s});
}

TEST_F(SupportRepositoryTest, AnswerFailuresPassThrough)
{
    // A list where an object is expected gets through the client and fails in decoding. The caller
    // receives that NetworkException with its code unchanged.
    client->scriptBody(u"GET"_s, ApiEndpoints::supportTicket(repoTicketId), parseJson(u"[]"_s));
    const auto error = testing::expectThrows<NetworkException>([&] { wait(repository.getTicket(repoTicketId)); });
    EXPECT_EQ(error.code(), u"malformed_support_response"_s);
}

} // namespace
} // namespace vevuvi
