// Selective sharing: lenient answers, paging with de-duplication, and what is sent.
#include "features/partner/sharing/data/partner_sharing_models.h"
#include "features/partner/sharing/data/partner_sharing_remote_data_source.h"
#include "features/partner/sharing/data/partner_sharing_repository_impl.h"

#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "core/shared/json.h"
#include "support/expect_throws.h"
#include "support/network/fake_api_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Builds one feed item in wire form. The record id is sent as text and the title is derived from
// the same number, so record 3 carries "3" and "T3".
Value sharingItem(const QString &feature, int record)
{
    return Value(ValueMap{{u"featureId"_s, feature},
                          {u"recordId"_s, QString::number(record)},
                          {u"projection"_s, Value(ValueMap{{u"title"_s, u"T"_s + QString::number(record)}})}});
}

// Takes the cursor as a Value, not a string, so a test can also send a null or an empty cursor.
Value sharingPage(const ValueList &items, const Value &cursor, bool hasMore)
{
    return Value(ValueMap{{u"items"_s, Value(items)}, {u"nextCursor"_s, cursor}, {u"hasMore"_s, hasMore}});
}

class PartnerSharingTest : public ::testing::Test {
protected:
    // Must stay above the repository: members are initialised in declaration order, and the
    // repository's data source is built from this client.
    std::shared_ptr<testing::FakeApiClient> api = std::make_shared<testing::FakeApiClient>();
    PartnerSharingRepositoryImpl repository{std::make_shared<VevuviPartnerSharingRemoteDataSource>(api)};
    const QString feedPath = u"/api/v1/partner/sharing/feed"_s;

    // Returns nullopt when the parameter was not sent at all, which keeps that case apart from one
    // sent with a null value. The first match wins.
    static std::optional<Value> query(const HttpRequest &request, const QString &name)
    {
        for (const auto &[key, value] : request.queryParameters) {
            if (key == name)
                return value;
        }
        return std::nullopt;
    }
};

// The pages hold 200 + 200 + 50 items and one of them is a repeat, which leaves 449. Identity is
// the pair of feature and record id, so a shared record id alone is no repeat.
TEST_F(PartnerSharingTest, AFeedOf450ItemsTakesThreeRequestsOf200_CursorsChained_RepeatsKeptFirst)
{
    ValueList first, second, third;
    for (int i = 0; i < 200; ++i)
        first.append(sharingItem(u"tasks"_s, i));
    for (int i = 200; i < 400; ++i)
        second.append(sharingItem(u"tasks"_s, i));
    second[5] = sharingItem(u"tasks"_s, 3);  // a repeat of the first page
    second[6] = sharingItem(u"habits"_s, 3); // same record id, other feature
    for (int i = 400; i < 450; ++i)
        third.append(sharingItem(u"tasks"_s, i));
    // Three replies for one path, used up in the order they are scripted. The last page still
    // carries a cursor, "c3", but hasMore is false, so no fourth request may follow.
    api->scriptBody(u"GET"_s, feedPath, sharingPage(first, Value(u"c1"_s), true));
    api->scriptBody(u"GET"_s, feedPath, sharingPage(second, Value(u"c2"_s), true));
    api->scriptBody(u"GET"_s, feedPath, sharingPage(third, Value(u"c3"_s), false));

    const QList<PartnerShareItem> items = wait(repository.getFeed(u"tasks"_s, true));
    EXPECT_EQ(items.size(), 449);
    EXPECT_EQ(items[3].recordId, u"3"_s);
    EXPECT_EQ(items[3].featureId, u"tasks"_s);
    // The habits item arrives at overall index 206 (200 + 6). The repeat at 205 is dropped in
    // front of it, so it moves up to 205.
    EXPECT_EQ(items[205].featureId, u"habits"_s);
    const QList<HttpRequest> sent = api->requestsTo(u"GET"_s, feedPath);
    ASSERT_EQ(sent.size(), 3);
    // A typed empty optional gives EXPECT_EQ two operands of the same type to compare and print.
    const std::optional<Value> noCursor;
    EXPECT_EQ(query(sent[0], u"cursor"_s), noCursor);
    EXPECT_EQ(query(sent[1], u"cursor"_s), Value(u"c1"_s));
    EXPECT_EQ(query(sent[2], u"cursor"_s), Value(u"c2"_s));
    for (const HttpRequest &request : sent) {
        // The page size travels as a number, not as text, and the feature filter is repeated on
        // each page, not just the first.
        EXPECT_EQ(query(request, u"limit"_s), Value(qint64(200)));
        EXPECT_EQ(query(request, u"feature"_s), Value(u"tasks"_s));
    }
}

TEST_F(PartnerSharingTest, BrokenCursorsFail_AndOnePageWithoutFetchAll)
{
    // Three ways for the second page to promise more without a usable way on: a null cursor, an
    // empty one, and the cursor that was just used, which would fetch the same page for ever.
    for (const Value &cursor : {Value(), Value(u""_s), Value(u"same"_s)}) {
        api->clearRequests();
        api->scriptBody(u"GET"_s, feedPath, sharingPage({sharingItem(u"tasks"_s, 1)}, Value(u"same"_s), true));
        api->scriptBody(u"GET"_s, feedPath, sharingPage({sharingItem(u"tasks"_s, 2)}, cursor, true));
        const FormatError error = testing::expectThrows<FormatError>([&] { wait(repository.getFeed(u""_s, true)); });
        EXPECT_EQ(error.message(), u"Invalid companion sharing pagination."_s);
        // A fresh client drops recorded requests and any unused replies. The repository has to be
        // rebuilt with it, since its data source still holds the old client. After the last round
        // this also leaves the count at zero for the single-page check below.
        api = std::make_shared<testing::FakeApiClient>();
        repository = PartnerSharingRepositoryImpl(std::make_shared<VevuviPartnerSharingRemoteDataSource>(api));
    }
    // With fetchAll off, the number passed becomes the limit, one request is made, and a missing
    // feature is left out of the query instead of being sent empty.
    api->scriptBody(u"GET"_s, feedPath, sharingPage({sharingItem(u"tasks"_s, 1)}, Value(u"more"_s), false));
    EXPECT_EQ(wait(repository.getFeed(std::nullopt, 100, false)).size(), 1);
    ASSERT_EQ(api->requests().size(), 1);
    EXPECT_FALSE(query(api->requests().first(), u"feature"_s));
    EXPECT_FALSE(query(api->requests().first(), u"cursor"_s));
    EXPECT_EQ(query(api->requests().first(), u"limit"_s), Value(qint64(100)));
}

TEST(PartnerSharingReaders, LenientDefaults)
{
    // Each oddity has its own outcome: the text "true" is not a boolean and reads as false, the
    // bare 5 among the policies is skipped, "OFF" in capitals reads as off, and the unknown level
    // "detail" becomes standard.
    const PartnerSharingOverview overview = PartnerSharingModels::overview(parseJson(
        uR"({"sharingPaused":"true","policies":[5,{"feature":{"id":"tasks","label":"کارها","supportsAll":true},)"
        uR"("mode":"OFF","includeFuture":true,"detailLevel":"detail"}]})"_s));
    EXPECT_FALSE(overview.sharingPaused);
    ASSERT_EQ(overview.policies.size(), 1);
    EXPECT_EQ(overview.policies[0].mode, PartnerShareMode::off);
    EXPECT_EQ(overview.policies[0].detailLevel, PartnerShareDetailLevel::standard);
    EXPECT_TRUE(overview.policies[0].feature.supportsAll);
    // Leniency has limits: a policy whose feature is not an object fails the whole answer, and so
    // does an answer that is not an object at the top.
    EXPECT_THROW(PartnerSharingModels::overview(parseJson(uR"({"policies":[{"feature":5}]})"_s)), FormatError);
    EXPECT_EQ(testing::expectThrows<FormatError>([] { PartnerSharingModels::overview(parseJson(u"[]"_s)); }).message(),
              u"Invalid companion sharing response."_s);

    // Passed in as the fallback for an update time that can't be read, so the result can be
    // compared exactly.
    const DateTime now = DateTime::local(2025, 1, 1, 12);
    // The bare 1 is skipped, which leaves two items. The first has a numeric record id, no title,
    // an unreadable time and no decision: it yields "7", its feature label as title, `now`, and
    // inherit.
    const PartnerShareItemPage page = PartnerSharingModels::page(
        parseJson(uR"({"items":[1,{"featureLabel":"کارها","recordId":7,"updatedAt":"soon"},)"
                  uR"({"projection":{"title":42},"updatedAt":"2025-01-01T10:00:00Z","decision":"private"}]})"_s),
        now);
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.items[0].recordId, u"7"_s);
    EXPECT_EQ(page.items[0].title(), u"کارها"_s);
    EXPECT_EQ(page.items[0].decision, PartnerShareDecision::inherit);
    EXPECT_EQ(page.items[0].updatedAt, now);
    EXPECT_EQ(page.items[1].title(), u"42"_s);
    // The UTC time keeps its moment but is turned into local time, hence the two separate checks.
    EXPECT_TRUE(page.items[1].updatedAt.isAtSameMomentAs(DateTime::utc(2025, 1, 1, 10)));
    EXPECT_FALSE(page.items[1].updatedAt.isUtc());
    EXPECT_EQ(page.items[1].decision, PartnerShareDecision::private_);
    // Items of the wrong type read as an empty page, whereas a reaction count sent as text is an
    // error.
    EXPECT_TRUE(PartnerSharingModels::page(parseJson(uR"({"items":{}})"_s), now).items.isEmpty());
    EXPECT_THROW(PartnerSharingModels::page(parseJson(uR"({"items":[{"reactions":[{"count":"2"}]}]})"_s), now),
                 FormatError);
}

TEST_F(PartnerSharingTest, WritesSendTheirBodies_BulkInOrder_IdsEncoded)
{
    // The ids go in as b, then a, so a body that had been sorted would not match.
    wait(repository.setItemsBulk(u"tasks"_s,
                                 {{u"b"_s, PartnerShareDecision::private_}, {u"a"_s, PartnerShareDecision::shared}}));
    const Value expected(ValueMap{
        {u"items"_s, Value(ValueList{Value(ValueMap{{u"recordId"_s, u"b"_s}, {u"decision"_s, u"private"_s}}),
                                     Value(ValueMap{{u"recordId"_s, u"a"_s}, {u"decision"_s, u"shared"_s}})})}});
    EXPECT_EQ(api->requests().last().path, u"/api/v1/partner/sharing/items/tasks"_s);
    EXPECT_EQ(toJson(*api->requests().last().body), toJson(expected));

    // Both ids become path segments. Unescaped, the slash in "a/b" would split the record id into
    // two segments.
    wait(repository.setItemDecision(PartnerShareItem{.featureId = u"my tasks"_s, .recordId = u"a/b"_s},
                                    PartnerShareDecision::shared));
    EXPECT_EQ(api->requests().last().method, u"PUT"_s);
    EXPECT_EQ(api->requests().last().path, u"/api/v1/partner/sharing/items/my%20tasks/a%2Fb"_s);

    // The policy returned is read from this reply. The one passed in has just a feature id, so the
    // mode checked below can't have come from it.
    api->scriptBody(u"PUT"_s, u"/api/v1/partner/sharing/policies/goals"_s,
                    parseJson(uR"({"feature":{"id":"goals"},"mode":"all","detailLevel":"details"})"_s));
    const PartnerSharePolicy policy =
        wait(repository.setPolicy(PartnerSharePolicy{.feature = {.id = u"goals"_s}}, PartnerShareMode::all, true,
                                  PartnerShareDetailLevel::details));
    EXPECT_EQ(policy.mode, PartnerShareMode::all);
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(toJson(*api->requests().last().body),
              u"{\"mode\":\"all\",\"includeFuture\":true,\"detailLevel\":\"details\"}"_s);
}

} // namespace
} // namespace vevuvi
