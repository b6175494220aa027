// The support answers decoded strictly: enumerations, the readers' codes, pages that skip an
// unreadable item and keep the rest, and the request bodies.
#include "features/support/data/support_models.h"

#include "core/errors/network_exception.h"
#include "core/shared/json.h"
#include "support/expect_throws.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Overrides are appended after the base keys, so an overridden key stands twice in the text, and
// the tests rely on parseJson keeping the later one. With "version": 7.9 the object holds version
// 3 and then 7.9, and the decoded ticket has 7. Overrides can add or replace a key but cannot
// remove one.
QString supportTicketJson(const QString &overrides = {})
{
    QString base = uR"("ticketId": "6f9619ff-8b86-4011-b42d-00c04fc964ff", "subject": "ورود", "category": "technical",
        "status": "waiting_user", "priority": "high", "version": 3, "lastMessageAt": "2025-06-15T06:30:00.000Z",
        "lastUserMessageAt": null, "lastAdminMessageAt": "2025-06-15T06:30:00.000Z", "resolvedAt": null,
        "closedAt": null, "createdAt": "2025-06-14T06:30:00.000Z", "updatedAt": "2025-06-15T06:30:00.000Z")"_s;
    return u"{"_s + base + (overrides.isEmpty() ? QString() : u", "_s + overrides) + u"}"_s;
}

// The id "m1" is also the text that messageWithId() searches for, so changing it here means
// changing it there.
const QString supportMessageJson =
    uR"({"messageId": "m1", "senderType": "admin", "clientMessageId": null, "body": "سلام", "createdAt": "2025-06-15T06:30:00.000Z"})"_s;

// Reduces a failing decode to the code it reports, so that a case can state its expectation as one
// string. The decode has to throw a NetworkException.
QString codeOf(const std::function<void()> &decode)
{
    return testing::expectThrows<NetworkException>(decode).code();
}

TEST(SupportEnumerationsTest, ReadExactlyAndWriteTheirApiTexts)
{
    EXPECT_EQ(supportTicketStatusFromApi(u"waiting_admin"_s), SupportTicketStatus::waitingAdmin);
    // Reading is exact, with no case folding and no trimming: a capital letter, the camel-case
    // spelling, a leading space and a null string each give unknown instead of an error.
    for (const QString &foreign : {u"Closed"_s, u"waitingAdmin"_s, u" open"_s, QString()})
        EXPECT_EQ(supportTicketStatusFromApi(foreign), SupportTicketStatus::unknown) << foreign.toStdString();
    EXPECT_EQ(supportTicketCategoryFromApi(u"billing"_s), SupportTicketCategory::billing);
    EXPECT_EQ(supportTicketPriorityFromApi(u"URGENT"_s), SupportTicketPriority::unknown);
    EXPECT_EQ(supportSenderTypeFromApi(u"system"_s), SupportSenderType::system);
    // The API text is snake case where the enumerator is camel case. The unknown value has no API
    // text, so it turns into an empty string, which callers must not send as a status.
    EXPECT_EQ(supportTicketStatusToApi(SupportTicketStatus::waitingUser), u"waiting_user"_s);
    EXPECT_TRUE(supportTicketStatusToApi(SupportTicketStatus::unknown).isEmpty());
}

TEST(SupportTicketModelTest, DecodesEveryFieldInUtc)
{
    // The unmodified base ticket is the reference for the override cases below: what they leave
    // alone decodes as checked here.
    const SupportTicket t = SupportTicketModel::fromJson(parseJson(supportTicketJson())).entity;
    EXPECT_EQ(t.ticketId, u"6f9619ff-8b86-4011-b42d-00c04fc964ff"_s);
    EXPECT_EQ(t.category, SupportTicketCategory::technical);
    EXPECT_EQ(t.status, SupportTicketStatus::waitingUser);
    EXPECT_EQ(t.priority, SupportTicketPriority::high);
    EXPECT_EQ(t.version, 3);
    EXPECT_EQ(t.lastAdminMessageAt, DateTime::utc(2025, 6, 15, 6, 30));
    // A null optional instant becomes an empty optional, while lastMessageAt is required and holds
    // a plain DateTime.
    EXPECT_EQ(t.lastUserMessageAt, std::nullopt);
    EXPECT_TRUE(t.lastMessageAt.isUtc());
}

// One row of the lenient-field table: the override text goes into supportTicketJson() and check
// looks at the decoded ticket.
struct TicketFieldCase {
    const char *name;
    QString overrides;
    std::function<void(const SupportTicket &)> check;
};

TEST(SupportTicketModelTest, LenientFieldsStillDecode)
{
    // Decoding bends in a few set ways. A fraction is cut, not rounded (7.9 gives 7), a numeric
    // text counts as a number, a numeric id becomes text, and outer blanks of the subject go. An
    // instant with an offset is moved to UTC: 10:00 at +03:30 is 06:30. An unrecognised status
    // does not fail the ticket.
    const QList<TicketFieldCase> cases = {
        {"status in another case", uR"("status": "Closed")"_s,
         [](const SupportTicket &t) { EXPECT_EQ(t.status, SupportTicketStatus::unknown); }},
        {"camel-case status", uR"("status": "waitingAdmin")"_s,
         [](const SupportTicket &t) { EXPECT_EQ(t.status, SupportTicketStatus::unknown); }},
        {"version 7.9", uR"("version": 7.9)"_s, [](const SupportTicket &t) { EXPECT_EQ(t.version, 7); }},
        {"version as text", uR"("version": "7")"_s, [](const SupportTicket &t) { EXPECT_EQ(t.version, 7); }},
        {"numeric id", uR"("ticketId": 42)"_s, [](const SupportTicket &t) { EXPECT_EQ(t.ticketId, u"42"_s); }},
        {"trimmed subject", uR"("subject": "  ورود  ")"_s,
         [](const SupportTicket &t) { EXPECT_EQ(t.subject, u"ورود"_s); }},
        {"offset instant", uR"("createdAt": "2025-06-15T10:00:00+03:30")"_s,
         [](const SupportTicket &t) { EXPECT_EQ(t.createdAt, DateTime::utc(2025, 6, 15, 6, 30)); }},
        {"resolved still takes messages", uR"("status": "resolved")"_s,
         [](const SupportTicket &t) { EXPECT_TRUE(t.canSendMessage()); }},
        {"closed takes none", uR"("status": "closed")"_s,
         [](const SupportTicket &t) { EXPECT_FALSE(t.canSendMessage()); }},
    };
    for (const TicketFieldCase &c : cases) {
        // Names the row in a failure message, since all rows share the same assertion lines.
        SCOPED_TRACE(c.name);
        c.check(SupportTicketModel::fromJson(parseJson(supportTicketJson(c.overrides))).entity);
    }
    // A missing status reads as unknown and the ticket still decodes.
    Value json = parseJson(supportTicketJson());
    // The key is taken out of a copy of the parsed map, because an override can set the status to
    // another value but cannot leave it out.
    ValueMap map = json.toMap();
    map.remove(Value(u"status"_s));
    EXPECT_EQ(SupportTicketModel::fromJson(Value::map(map)).entity.status, SupportTicketStatus::unknown);
}

TEST(SupportTicketModelTest, ABadFieldFailsWithItsCode)
{
    // The prefix of the code tells two situations apart. A null, a blank text or a value that
    // cannot serve as the field's type counts as missing, while a text that is present but is no
    // valid instant, such as month 13, counts as malformed. The version is strict where it
    // matters: true is not taken as 1, and "7a" is not read as 7. The optional closedAt may be
    // null, but a text in it must still be an instant.
    const QList<std::pair<QString, QString>> cases = {
        {uR"("version": true)"_s, u"missing_support_version"_s},
        {uR"("version": null)"_s, u"missing_support_version"_s},
        {uR"("version": "7a")"_s, u"missing_support_version"_s},
        {uR"("subject": "   ")"_s, u"missing_support_subject"_s},
        {uR"("ticketId": null)"_s, u"missing_support_ticketId"_s},
        {uR"("lastMessageAt": null)"_s, u"missing_support_lastMessageAt"_s},
        {uR"("closedAt": "yesterday")"_s, u"malformed_support_closedAt"_s},
        {uR"("createdAt": "2025-13-01T00:00:00Z")"_s, u"malformed_support_createdAt"_s},
    };
    for (const auto &[overrides, code] : cases) {
        SCOPED_TRACE(overrides.toStdString());
        // The init-capture copies the text under its own name because a structured binding cannot
        // be captured directly before C++20.
        const auto error = testing::expectThrows<NetworkException>(
            [&, overrides = overrides] { SupportTicketModel::fromJson(parseJson(supportTicketJson(overrides))); });
        EXPECT_EQ(error.code(), code);
        // Whichever field is at fault, the kind is the same and the error is not retryable: only
        // the code differs from row to row.
        EXPECT_EQ(error.kind(), NetworkFailureKind::malformedResponse);
        EXPECT_FALSE(error.isRetryable());
    }
}

TEST(SupportMessagePageModelTest, ABlankBodyIsNoBody)
{
    // This message has no clientMessageId key at all and still decodes, so that field may be
    // absent as well as null. A body of blanks alone is treated like no body.
    const SupportMessage blank =
        SupportMessageModel::fromJson(
            parseJson(
                uR"({"messageId": "m2", "senderType": "user", "body": "   ", "createdAt": "2025-06-15T06:30:00Z"})"_s))
            .entity;
    EXPECT_FALSE(blank.hasBody());
    EXPECT_EQ(blank.senderType, SupportSenderType::user);

    // No limit is passed here, so the page is decoded with the model's default.
    const SupportMessagePage page =
        SupportMessagePageModel::fromJson(
            parseJson(u"{\"messages\": ["_s + supportMessageJson + u"], \"hasMore\": true}"_s))
            .entity;
    ASSERT_EQ(page.messages.size(), 1);
    EXPECT_TRUE(page.messages.front().hasBody());
    EXPECT_TRUE(page.hasMore);
}

// Matching the id together with its quotes restricts the replacement to the whole value "m1". The
// work is done on a local copy, so the shared constant keeps its text for the other cases.
QString messageWithId(const QString &id)
{
    QString json = supportMessageJson;
    return json.replace(u"\"m1\""_s, u'"' + id + u'"');
}

// Uses the later-key-wins rule of supportTicketJson() to give each ticket of a page its own id.
QString ticketWithId(const QString &id)
{
    return supportTicketJson(uR"("ticketId": ")"_s + id + u'"');
}

// A page keeps what it can read: an unreadable item is skipped, a page longer than asked for is cut
// and tells there is more, and only a list of nothing readable fails.
TEST(SupportPageModelsTest, SkipTheUnreadableItems_CutToTheLimit_AndFailOnlyWhenNothingIsReadable)
{
    // It has an id and a sender but no createdAt, which is enough to make the message unreadable.
    const QString noInstant = uR"({"messageId": "m9", "senderType": "user"})"_s;
    // One table serves both page models: tickets picks the model, items is the raw text between
    // the list's brackets, and hasMore and limit are the input. The fields ids and more are the
    // expected result, unless failure holds a code, in which case decoding has to throw.
    struct Case {
        const char *name;
        bool tickets;
        QString items;
        bool hasMore;
        qsizetype limit;
        QStringList ids;
        bool more;
        QString failure;
    };
    const QString blankSubject = supportTicketJson(uR"("subject": "")"_s);
    // Skipping and cutting affect "more" differently. Skipping an item leaves the server's hasMore
    // as it was, while cutting turns it on: three tickets with limit 2 give t1 and t2, and more is
    // true although the answer said false. When nothing is readable, the first item's error is the
    // one reported, so "1, blankSubject" fails for the number and not for the subject. An empty
    // list has nothing unreadable in it and succeeds.
    const QList<Case> cases = {
        {"message without its instant",
         false,
         messageWithId(u"a"_s) + u", "_s + noInstant + u", "_s + messageWithId(u"b"_s),
         false,
         200,
         {u"a"_s, u"b"_s},
         false,
         {}},
        {"number among messages", false, u"7, "_s + messageWithId(u"a"_s), true, 200, {u"a"_s}, true, {}},
        {"ticket without a subject",
         true,
         ticketWithId(u"t1"_s) + u", "_s + blankSubject,
         false,
         100,
         {u"t1"_s},
         false,
         {}},
        {"text among tickets", true, u"\"x\", "_s + ticketWithId(u"t2"_s), false, 100, {u"t2"_s}, false, {}},
        {"more tickets than asked",
         true,
         ticketWithId(u"t1"_s) + u", "_s + ticketWithId(u"t2"_s) + u", "_s + ticketWithId(u"t3"_s),
         false,
         2,
         {u"t1"_s, u"t2"_s},
         true,
         {}},
        {"more messages than asked",
         false,
         messageWithId(u"a"_s) + u", "_s + messageWithId(u"b"_s),
         false,
         1,
         {u"a"_s},
         true,
         {}},
        {"only unreadable messages",
         false,
         noInstant + u", 1"_s,
         false,
         200,
         {},
         false,
         u"missing_support_createdAt"_s},
        {"only unreadable tickets",
         true,
         u"1, "_s + blankSubject,
         false,
         100,
         {},
         false,
         u"malformed_support_tickets_item"_s},
        {"empty list", true, QString(), false, 100, {}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = c.tickets ? u"tickets"_s : u"messages"_s;
        // The answer is put together as text, so that items of a wrong type, such as a bare
        // number, can stand in the list.
        const Value json = parseJson(u"{\""_s + key + u"\": ["_s + c.items + u"], \"hasMore\": "_s
                                     + (c.hasMore ? u"true"_s : u"false"_s) + u'}');
        // Brings both page types to the same pair of ids and flag, which lets the assertions below
        // be written once. It is a lambda so that a failing row can run it inside codeOf().
        const auto decode = [&] {
            QStringList ids;
            bool more = false;
            if (c.tickets) {
                const SupportTicketPage page = SupportTicketPageModel::fromJson(json, c.limit).entity;
                for (const SupportTicket &t : page.tickets)
                    ids << t.ticketId;
                more = page.hasMore;
            } else {
                const SupportMessagePage page = SupportMessagePageModel::fromJson(json, c.limit).entity;
                for (const SupportMessage &m : page.messages)
                    ids << m.messageId;
                more = page.hasMore;
            }
            return std::pair{ids, more};
        };
        // Rows with a failure code stop here, because their ids and more fields hold no
        // expectation.
        if (!c.failure.isEmpty()) {
            EXPECT_EQ(codeOf([&] { decode(); }), c.failure);
            continue;
        }
        const auto [ids, more] = decode();
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(more, c.more);
    }
}

TEST(SupportPageModelsTest, WholeAnswerShapes)
{
    // These rows concern the answer as a whole. A list that is not a list and a hasMore that is
    // absent or a text both count as missing; unlike version, the flag is not converted from text.
    // A top-level list is refused as a response. With a single unreadable ticket, that ticket's
    // own code comes out.
    const QList<std::pair<QString, QString>> cases = {
        {uR"({"tickets": [1], "hasMore": false})"_s, u"malformed_support_tickets_item"_s},
        {uR"({"tickets": {}, "hasMore": false})"_s, u"missing_support_tickets"_s},
        {uR"({"tickets": []})"_s, u"missing_support_hasMore"_s},
        {uR"({"tickets": [], "hasMore": "false"})"_s, u"missing_support_hasMore"_s},
        {uR"([])"_s, u"malformed_support_response"_s},
        {u"{\"tickets\": ["_s + supportTicketJson(uR"("subject": "")"_s) + u"], \"hasMore\": false}"_s,
         u"missing_support_subject"_s},
    };
    for (const auto &[json, code] : cases) {
        SCOPED_TRACE(json.toStdString());
        EXPECT_EQ(codeOf([&, json = json] { SupportTicketPageModel::fromJson(parseJson(json)); }), code);
    }
}

TEST(SupportTicketDetailModelTest, ReadMarkerIsOptionalButMustBeADate)
{
    // A null lastReadAt and an absent lastReadMessageId both read as an empty optional, which
    // stands for a ticket without a read marker.
    const SupportTicketDetail detail =
        SupportTicketDetailModel::fromJson(
            parseJson(u"{\"ticket\": "_s + supportTicketJson() + u", \"lastReadAt\": null}"_s))
            .entity;
    EXPECT_EQ(detail.lastReadAt, std::nullopt);
    EXPECT_EQ(detail.lastReadMessageId, std::nullopt);
    // Optional does not mean lenient: a text that is no instant fails the whole detail instead of
    // being dropped to empty.
    EXPECT_EQ(codeOf([&] {
                  SupportTicketDetailModel::fromJson(
                      parseJson(u"{\"ticket\": "_s + supportTicketJson() + u", \"lastReadAt\": \"soon\"}"_s));
              }),
              u"malformed_support_lastReadAt"_s);
    // The nested ticket is required and has to be an object, so a number in its place counts as
    // missing.
    EXPECT_EQ(codeOf([&] { SupportTicketDetailModel::fromJson(parseJson(uR"({"ticket": 5})"_s)); }),
              u"missing_support_ticket"_s);
}

TEST(SupportResultModelsTest, CheckTheFlagsTheyDropAndTheInitialMessage)
{
    const QString ticket = supportTicketJson();
    // The empty initialMessage is decoded like any other message, so it fails on its messageId
    // even though the ticket beside it is good.
    EXPECT_EQ(codeOf([&] {
                  CreateSupportTicketResultModel::fromJson(
                      parseJson(u"{\"ticket\": "_s + ticket + u", \"initialMessage\": {}, \"created\": true}"_s));
              }),
              u"missing_support_messageId"_s);
    // The changed flag has to be in the answer although the decoded result does not keep it.
    EXPECT_EQ(
        codeOf([&] { ChangeSupportTicketStateResultModel::fromJson(parseJson(u"{\"ticket\": "_s + ticket + u"}"_s)); }),
        u"missing_support_changed"_s);
    const auto read = MarkSupportTicketReadResultModel::fromJson(
        parseJson(uR"({"ticketId": "t", "lastReadMessageId": "m1", "lastReadAt": "2025-06-15T06:30:00.000Z"})"_s));
    EXPECT_EQ(read.entity.lastReadMessageId, u"m1"_s);
}

TEST(SupportRequestModelsTest, CarryTheirKeysInOrder)
{
    // The bodies are compared as JSON text, so the order of the keys is part of what is checked,
    // not just their values.
    const Value create =
        CreateSupportTicketRequestModel{u"t"_s, u"c"_s, u"s"_s, SupportTicketCategory::feedback, u"m"_s}.toJson();
    EXPECT_EQ(toJson(create),
              uR"({"ticketId":"t","clientMessageId":"c","subject":"s","category":"feedback","message":"m"})"_s);
    // The unknown category has no API text. Reading it from the body gives null, not an empty
    // string.
    const Value unknown =
        CreateSupportTicketRequestModel{u"t"_s, u"c"_s, u"s"_s, SupportTicketCategory::unknown, u"m"_s}.toJson();
    EXPECT_TRUE(unknown.get(Value(u"category"_s)).isNull());
    EXPECT_EQ(toJson(SendSupportMessageRequestModel{u"c"_s, u"m"_s}.toJson()),
              uR"({"clientMessageId":"c","message":"m"})"_s);
}

TEST(SupportTicketModelTest, ACachedMapReadsBack_UnknownsAsTheirDefaults)
{
    // toJson() writes the form that the cache stores, and fromJson() must be able to read it back
    // to an equal ticket.
    SupportTicket t = SupportTicketModel::fromJson(parseJson(supportTicketJson())).entity;
    EXPECT_EQ(SupportTicketModel::fromJson(SupportTicketModel::toJson(t)).entity, t);
    // For unknown values the round trip changes the ticket: they are written as open, other and
    // normal. This differs from the request body above, where an unknown category is null.
    t.status = SupportTicketStatus::unknown;
    t.category = SupportTicketCategory::unknown;
    t.priority = SupportTicketPriority::unknown;
    const SupportTicket back = SupportTicketModel::fromJson(SupportTicketModel::toJson(t)).entity;
    EXPECT_EQ(back.status, SupportTicketStatus::open);
    EXPECT_EQ(back.category, SupportTicketCategory::other);
    EXPECT_EQ(back.priority, SupportTicketPriority::normal);
}

} // namespace
} // namespace vevuvi
