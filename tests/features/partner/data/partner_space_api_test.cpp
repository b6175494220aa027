// The partner space's strict answers, the code and id checks, and the requests sent.
#include "features/partner/data/partner_models.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"

#include "core/errors/app_exception.h"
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

// Gives a complete, valid space. The extra fields are placed right before the closing brace, so
// they must be empty or begin with their own comma.
QString spaceJson(const QString &fields)
{
    return u"{\"status\":\"active\",\"id\":\"s1\",\"acceptedAt\":\"2025-01-01T10:00:00Z\","
           u"\"pausedByMe\":false,\"createdAt\":\"2025-01-01T09:00:00Z\""_s
           + fields + u"}"_s;
}

TEST(PartnerStateReader, NoSpaceWhenAbsentOrNull_StatusTrimmed)
{
    // A missing space and a null one both mean that there is no partner, which is an ordinary
    // answer and not a format error.
    EXPECT_FALSE(PartnerStateModel::fromJson(parseJson(u"{}"_s)));
    EXPECT_FALSE(PartnerStateModel::fromJson(parseJson(u"{\"space\": null}"_s)));
    // Status and id are trimmed, a name of spaces only becomes nullopt, and the unknown field
    // "extra" is ignored.
    const std::optional<PartnerSpace> paused = PartnerStateModel::fromJson(
        parseJson(u"{\"space\":{\"status\":\" paused \",\"id\":\" s1 \",\"partnerDisplayName\":\"  \","
                  u"\"acceptedAt\":\"2025-01-01T10:00:00Z\",\"pausedAt\":null,\"pausedByMe\":true,"
                  u"\"createdAt\":\"2025-01-01T09:00:00Z\",\"extra\":1}}"_s));
    ASSERT_TRUE(paused);
    EXPECT_EQ(*paused, (PartnerSpace{.id = u"s1"_s,
                                     .status = PartnerSpaceStatus::paused,
                                     .partnerDisplayName = std::nullopt,
                                     .pausedByMe = true}));
}

struct BadAnswer {
    // Becomes part of the test's name, so it has to be unique within the table and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char *name;
    QString json;
    QString message; // empty: any format error
};

class PartnerSpaceReaderFailure : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(PartnerSpaceReaderFailure, FailsWithItsSentence)
{
    const BadAnswer &c = GetParam();
    // The row's JSON is put under "space", so a row describes just the space and even "[]" arrives
    // as that field's value.
    const FormatError error = testing::expectThrows<FormatError>(
        [&] { PartnerStateModel::fromJson(parseJson(u"{\"space\":"_s + c.json + u"}"_s)); });
    // Rows without a message still have to throw a FormatError; only the wording is left open.
    if (!c.message.isEmpty())
        EXPECT_EQ(error.message(), c.message);
}

// Several rows lack later fields as well, so they also fix the order of the checks: blankId has no
// acceptedAt, yet the complaint must be about id, and nameNotText must fail on the name first. For
// pausedByMe neither the text "true" nor the number 1 is taken as a boolean.
INSTANTIATE_TEST_SUITE_P(
    Table, PartnerSpaceReaderFailure,
    ::testing::Values(
        BadAnswer{"notAnObject", u"[]"_s, u"space must be an object."_s},
        BadAnswer{"unknownStatus", u"{\"status\":\"gone\",\"id\":\"s\"}"_s, u"Unknown partner space status: gone"_s},
        BadAnswer{"blankId", u"{\"status\":\"active\",\"id\":\"  \"}"_s, u"id must be a non-empty string."_s},
        BadAnswer{"nameNotText", u"{\"status\":\"active\",\"id\":\"s\",\"partnerDisplayName\":5}"_s,
                  u"partnerDisplayName must be a string."_s},
        BadAnswer{"noAcceptedAt",
                  u"{\"status\":\"active\",\"id\":\"s\",\"pausedByMe\":false,\"createdAt\":\"2025-01-01T09:00:00Z\"}"_s,
                  u"acceptedAt must be a non-empty string."_s},
        BadAnswer{"acceptedAtNotATime",
                  u"{\"status\":\"active\",\"id\":\"s\",\"acceptedAt\":\"soon\",\"pausedByMe\":false}"_s, QString()},
        BadAnswer{
            "pausedByMeAsText",
            u"{\"status\":\"active\",\"id\":\"s\",\"acceptedAt\":\"2025-01-01T10:00:00Z\",\"pausedByMe\":\"true\","
            u"\"createdAt\":\"2025-01-01T09:00:00Z\"}"_s,
            u"pausedByMe must be a boolean."_s},
        BadAnswer{"pausedByMeAsNumber",
                  u"{\"status\":\"active\",\"id\":\"s\",\"acceptedAt\":\"2025-01-01T10:00:00Z\",\"pausedByMe\":1,"
                  u"\"createdAt\":\"2025-01-01T09:00:00Z\"}"_s,
                  u"pausedByMe must be a boolean."_s},
        BadAnswer{
            "noCreatedAt",
            u"{\"status\":\"active\",\"id\":\"s\",\"acceptedAt\":\"2025-01-01T10:00:00Z\",\"pausedByMe\":false}"_s,
            u"createdAt must be a non-empty string."_s}),
    [](const ::testing::TestParamInfo<BadAnswer> &info) { return std::string(info.param.name); });

TEST(PartnerOtherReaders, InvitePreviewAndBlocks)
{
    const PartnerInvite invite = PartnerInviteModel::fromJson(
        parseJson(u"{\"id\":\"i1\",\"inviteCode\":\"ABCD-EFGH\",\"expiresAt\":\"2025-01-03T10:00:00Z\"}"_s));
    EXPECT_EQ(invite.inviteCode, u"ABCD-EFGH"_s);
    // The expiry itself is already outside: one second before 10:00:00 the invite is active, at
    // 10:00:00 it is not.
    EXPECT_TRUE(invite.isActiveAt(DateTime::parse(u"2025-01-03T09:59:59Z"_s)));
    EXPECT_FALSE(invite.isActiveAt(DateTime::parse(u"2025-01-03T10:00:00Z"_s)));

    // Only the inviter's name, trimmed, is part of the preview that is compared.
    EXPECT_EQ(PartnerInvitePreviewModel::fromJson(parseJson(
                  u"{\"inviteId\":\"i\",\"inviterDisplayName\":\" Sara \",\"expiresAt\":\"2025-01-03T10:00:00Z\"}"_s)),
              PartnerInvitePreview{u"Sara"_s});
    // The invite id is required even though the expected preview above does not carry it. A
    // missing inviter name, on the other hand, is accepted, as the scripted preview further down
    // shows.
    EXPECT_THROW(PartnerInvitePreviewModel::fromJson(parseJson(u"{\"expiresAt\":\"2025-01-03T10:00:00Z\"}"_s)),
                 FormatError);

    const QList<PartnerBlock> blocks = PartnerBlocksModel::fromJson(
        parseJson(u"{\"blocks\":[{\"id\":\"b2\",\"createdAt\":\"2025-01-01T09:00:00Z\"},"
                  u"{\"id\":\"b1\",\"blockedDisplayName\":\"Ali\",\"createdAt\":\"2025-01-01T08:00:00Z\"}]}"_s));
    // The server's order is kept, although b2 is the newer block, and a missing name becomes
    // nullopt.
    EXPECT_EQ(blocks, (QList<PartnerBlock>{{u"b2"_s, std::nullopt}, {u"b1"_s, u"Ali"_s}}));
    EXPECT_EQ(testing::expectThrows<FormatError>([] {
                  PartnerBlocksModel::fromJson(parseJson(u"{\"blocks\":{}}"_s));
              }).message(),
              u"blocks must be a list."_s);
    // A bad entry is reported under the name of the list it stands in, since an entry has no name
    // of its own.
    EXPECT_EQ(testing::expectThrows<FormatError>([] {
                  PartnerBlocksModel::fromJson(parseJson(u"{\"blocks\":[5]}"_s));
              }).message(),
              u"blocks must be an object."_s);
}

// Runs the real repository and remote data source over a scripted client, so the tests see the
// actual requests and the checks made before them.
class PartnerApiTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeApiClient> api = std::make_shared<testing::FakeApiClient>();
    // Declared after api because its initialiser uses it.
    PartnerRepositoryImpl repository{std::make_shared<VevuviPartnerRemoteDataSource>(api)};

    // Scripts the space as the whole body. The answer of /partner/me differs: there the space sits
    // under a "space" key.
    void scriptSpace(const QString &method, const QString &path)
    {
        api->scriptBody(method, path, parseJson(spaceJson(QString())));
    }
};

TEST_F(PartnerApiTest, EachOperationSendsItsRequest)
{
    api->scriptBody(u"GET"_s, u"/api/v1/partner/me"_s, parseJson(u"{\"space\":"_s + spaceJson(QString()) + u"}"_s));
    api->scriptBody(u"GET"_s, u"/api/v1/partner/blocks"_s, parseJson(u"{\"blocks\":[]}"_s));
    api->scriptBody(u"POST"_s, u"/api/v1/partner/invites"_s,
                    parseJson(u"{\"id\":\"i1\",\"inviteCode\":\"C\",\"expiresAt\":\"2025-01-03T10:00:00Z\"}"_s));
    api->scriptBody(u"POST"_s, u"/api/v1/partner/invites/preview"_s,
                    parseJson(u"{\"inviteId\":\"i1\",\"expiresAt\":\"2025-01-03T10:00:00Z\"}"_s));
    scriptSpace(u"POST"_s, u"/api/v1/partner/invites/accept"_s);
    // The id used below is "s/1". Its slash has to be escaped as %2F, or it would split the path
    // into one more segment.
    scriptSpace(u"POST"_s, u"/api/v1/partner/spaces/s%2F1/pause"_s);
    scriptSpace(u"POST"_s, u"/api/v1/partner/spaces/s%2F1/resume"_s);
    api->scriptBody(u"POST"_s, u"/api/v1/partner/spaces/s%2F1/block"_s,
                    parseJson(u"{\"id\":\"b\",\"createdAt\":\"2025-01-01T09:00:00Z\"}"_s));

    EXPECT_TRUE(wait(repository.getCurrentSpace()));
    EXPECT_TRUE(wait(repository.listBlocks()).isEmpty());
    EXPECT_EQ(wait(repository.createInvite()).id, u"i1"_s);
    // This code and the next are typed differently, one with inner separators and lower case, the
    // other with outer spaces, but both must be sent as ABCDEFGHJKMNPQRS.
    wait(repository.previewInvite(u"abcd efgh-jkmn pqrs"_s));
    wait(repository.acceptInvite(u" ABCDEFGHJKMNPQRS "_s));
    // Ids are sent as given, not trimmed: " i 1" becomes %20i%201 in the path.
    wait(repository.revokeInvite(u" i 1"_s));
    wait(repository.pauseSpace(u"s/1"_s));
    wait(repository.resumeSpace(u"s/1"_s));
    wait(repository.blockPartner(u"s/1"_s));
    wait(repository.disconnectSpace(u"s/1"_s));
    wait(repository.unblock(u"b"_s));

    // Method and path are joined into one string per request, so a single comparison covers the
    // order, the number and the target of all eleven.
    QStringList sent;
    for (const HttpRequest &request : api->requests())
        sent << request.method + u" "_s + request.path;
    EXPECT_EQ(sent, (QStringList{
                        u"GET /api/v1/partner/me"_s, u"GET /api/v1/partner/blocks"_s, u"POST /api/v1/partner/invites"_s,
                        u"POST /api/v1/partner/invites/preview"_s, u"POST /api/v1/partner/invites/accept"_s,
                        u"DELETE /api/v1/partner/invites/%20i%201"_s, u"POST /api/v1/partner/spaces/s%2F1/pause"_s,
                        u"POST /api/v1/partner/spaces/s%2F1/resume"_s, u"POST /api/v1/partner/spaces/s%2F1/block"_s,
                        u"DELETE /api/v1/partner/spaces/s%2F1"_s, u"DELETE /api/v1/partner/blocks/b"_s}));
    const Value sentCode(ValueMap{{u"inviteCode"_s, u"ABCDEFGHJKMNPQRS"_s}});
    // Counted from zero, requests 3 and 4 are the preview and the accept.
    EXPECT_EQ(api->requests()[3].body, sentCode);
    EXPECT_EQ(api->requests()[4].body, sentCode);
}

TEST_F(PartnerApiTest, AMalformedAnswerIsAMalformedResponse)
{
    // The base object already holds pausedByMe as false, so this text repeats the key. The test
    // relies on the later value being the one read; with the first the answer would be valid.
    api->scriptBody(u"GET"_s, u"/api/v1/partner/me"_s,
                    parseJson(u"{\"space\":"_s + spaceJson(u",\"pausedByMe\":\"true\""_s) + u"}"_s));
    // Through the repository a reader's format error arrives as a NetworkException, so callers
    // need not handle FormatError themselves.
    const NetworkException error = testing::expectThrows<NetworkException>([&] { wait(repository.getCurrentSpace()); });
    EXPECT_EQ(error.kind(), NetworkFailureKind::malformedResponse);
}

struct BadCode {
    const char *name;
    QString code;
};

// Takes the parameter interface rather than TestWithParam, because PartnerApiTest already derives
// from ::testing::Test and a second copy of that base would be ambiguous.
class PartnerInviteCodeCheck : public PartnerApiTest, public ::testing::WithParamInterface<BadCode> {};

TEST_P(PartnerInviteCodeCheck, RefusedBeforeAnyRequest)
{
    // Preview and accept must refuse a bad code in the same way, so both are tried with each row.
    for (const bool accept : {false, true}) {
        const ValidationException error = testing::expectThrows<ValidationException>([&] {
            if (accept)
                wait(repository.acceptInvite(GetParam().code));
            else
                wait(repository.previewInvite(GetParam().code));
        });
        EXPECT_EQ(error.message(), u"کد دعوت معتبر نیست."_s);
        EXPECT_EQ(error.code(), u"partner_invite_invalid"_s);
        EXPECT_EQ(error.fieldErrors().value(u"inviteCode"_s), u"کد ۱۶ کاراکتری را کامل وارد کنید."_s);
    }
    // Stands after the loop and so covers both operations.
    EXPECT_TRUE(api->requests().isEmpty());
}

// The first four codes have the right length of 16, so the single character I, O, 0 or 1 is what
// gets them refused. The dashed ones count 15 and 17 once the dashes are gone. The Persian digits
// also bring the length to 16, which shows that only the Latin digits count.
INSTANTIATE_TEST_SUITE_P(
    Table, PartnerInviteCodeCheck,
    ::testing::Values(BadCode{"letterI", u"ABCDEFGHIKMNPQRS"_s}, BadCode{"letterO", u"ABCDEFGHOKMNPQRS"_s},
                      BadCode{"digitZero", u"ABCDEFGH0KMNPQRS"_s}, BadCode{"digitOne", u"ABCDEFGH1KMNPQRS"_s},
                      BadCode{"fifteen", u"ABCD-EFGH-JKMN-PQR"_s}, BadCode{"seventeen", u"ABCD-EFGH-JKMN-PQRST"_s},
                      BadCode{"persianDigits", u"ABCDEFGHJKMNPQ۲۳"_s}, BadCode{"empty", u""_s}),
    [](const ::testing::TestParamInfo<BadCode> &info) { return std::string(info.param.name); });

TEST_F(PartnerApiTest, NormalisedCode_AndBlankIdsRefused)
{
    EXPECT_EQ(PartnerRepositoryImpl::normalizeInviteCode(u"abcd efgh-jkmn pqrs"_s), u"ABCDEFGHJKMNPQRS"_s);
    // Tabs and line breaks around the code are removed too, as happens when a code is pasted with
    // its surroundings.
    EXPECT_EQ(PartnerRepositoryImpl::normalizeInviteCode(u"\t2345-6789-abcd-efgh\n"_s), u"23456789ABCDEFGH"_s);
    // The blank ids vary between empty, spaces and a tab, and cover the six operations that take
    // an id.
    const std::function<void()> calls[] = {
        [&] { wait(repository.revokeInvite(u"   "_s)); }, [&] { wait(repository.pauseSpace(u""_s)); },
        [&] { wait(repository.resumeSpace(u" "_s)); },    [&] { wait(repository.disconnectSpace(u"\t"_s)); },
        [&] { wait(repository.blockPartner(u"  "_s)); },  [&] { wait(repository.unblock(u""_s)); }};
    for (const std::function<void()> &call : calls) {
        const ValidationException error = testing::expectThrows<ValidationException>(call);
        EXPECT_EQ(error.message(), u"شناسه همراه معتبر نیست."_s);
        EXPECT_EQ(error.code(), u"partner_id_invalid"_s);
        // Unlike a refused invite code, a refused id is not tied to an input field.
        EXPECT_TRUE(error.fieldErrors().isEmpty());
    }
    // Checked once after all six calls: not one of them may have reached the client.
    EXPECT_TRUE(api->requests().isEmpty());
}

} // namespace
} // namespace vevuvi
