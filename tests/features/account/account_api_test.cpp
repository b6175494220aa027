/*
 * Tests the account repository through the real API client against a fake server, along with the
 * models that read avatar answers. The fixture signs in first, then a test builds its repository
 * on the shared stack, changes the fake account if needed, and compares results with what the
 * server stored or logged. Failures are checked by exception type, code and cause. The model and
 * progress tests need no server and call the functions directly.
 */
#include "core/errors/app_exception.h"
#include "features/account/data/account_avatar_remote_data_source.h"
#include "features/account/data/account_repository_impl.h"
#include "features/auth/auth_api_fixture.h"
#include "features/auth/data/vevuvi_auth_remote_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

class AccountApiTest : public AuthApiFixture {
protected:
    void SetUp() override
    {
        // The base sets up the server and the client stack, so it has to run before the sign-in.
        AuthApiFixture::SetUp();
        signIn();
    }

    std::shared_ptr<VevuviAuthRemoteDataSource> remote = nullptr;
    std::shared_ptr<VevuviAccountAvatarRemoteDataSource> avatars;
    std::shared_ptr<AccountRepositoryImpl> repository;

    // Must be called before the repository is used, as the three pointers are null until then.
    // Both data sources share one API client.
    void makeRepository()
    {
        remote = std::make_shared<VevuviAuthRemoteDataSource>(stack.apiClient);
        avatars = std::make_shared<VevuviAccountAvatarRemoteDataSource>(stack.apiClient);
        repository = std::make_shared<AccountRepositoryImpl>(remote, avatars, stack.tokenManager);
    }

    // Waits for a call that must fail and hands back its NetworkException for closer checks. An
    // exception of another type passes through and fails the test. If the call succeeds, the
    // failure is recorded and a dummy is returned, because FAIL() can't be used in a function with
    // a return value.
    template <typename T>
    NetworkException malformed(QCoro::Task<T> task)
    {
        try {
            wait(task);
        } catch (const NetworkException &error) {
            return error;
        }
        ADD_FAILURE() << "the answer was accepted";
        return NetworkException(u""_s, u""_s, NetworkFailureKind::unknown);
    }
};

// Builds an answer that is complete and acceptable except for one key, which gets the given value,
// so a refusal can only come from that key.
ValueMap uploadAnswer(const QString &key, Value value)
{
    ValueMap answer{{u"avatarPresent"_s, true},
                    {u"avatarFileId"_s, u"f-1"_s},
                    {u"contentType"_s, u"image/png"_s},
                    {u"sizeBytes"_s, 10},
                    {u"replaced"_s, false}};
    answer.insert(key, value);
    return answer;
}

TEST(AvatarAnswers, UploadAnswerIsReadStrictly)
{
    // A fractional size is cut to whole bytes, 12.7 to 12, and a numeric file id is read as text.
    // The reverse is refused below: a size given as text does not count as a number.
    EXPECT_EQ(AccountAvatarUploadResponseModel::fromJson(uploadAnswer(u"sizeBytes"_s, 12.7)).sizeBytes, 12);
    EXPECT_EQ(AccountAvatarUploadResponseModel::fromJson(uploadAnswer(u"avatarFileId"_s, 77)).avatarFileId, u"77"_s);
    const QList<std::pair<QString, Value>> refused{{u"sizeBytes"_s, -1},         {u"sizeBytes"_s, u"12"_s},
                                                   {u"avatarFileId"_s, u"  "_s}, {u"avatarFileId"_s, Value()},
                                                   {u"avatarPresent"_s, false},  {u"avatarPresent"_s, u"true"_s},
                                                   {u"replaced"_s, Value()},     {u"contentType"_s, u""_s}};
    for (const auto &[key, value] : refused) {
        // The refused answers share one message, so this trace is what tells which key and value a
        // failure belongs to.
        SCOPED_TRACE((key + u" = "_s + value.debugString()).toStdString());
        try {
            AccountAvatarUploadResponseModel::fromJson(uploadAnswer(key, value));
            // Records the failure without leaving the loop, so the other values are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), u"Invalid avatar upload response."_s);
        }
    }
    EXPECT_THROW(AccountAvatarUploadResponseModel::fromJson(ValueList{}), FormatError);
    const AccountAvatarDeleteResponseModel removed =
        AccountAvatarDeleteResponseModel::fromJson(ValueMap{{u"avatarPresent"_s, false}, {u"removed"_s, true}});
    EXPECT_FALSE(removed.toEntity().avatarPresent);
    EXPECT_TRUE(removed.removed);
    // The removed flag is required; leaving it out is not read as false.
    EXPECT_THROW(AccountAvatarDeleteResponseModel::fromJson(ValueMap{{u"avatarPresent"_s, false}}), FormatError);
}

TEST_F(AccountApiTest, UploadSendsRawBytesAndAnEncodedFileNameThatTheServerDecodes)
{
    makeRepository();
    // The name has a space and Persian letters, which can't go into a header as they are.
    const QString name = u"عکس من.png"_s;
    const QByteArray picture("\x89PNG\r\n\x1a\n-picture-bytes", 23);
    QList<double> progress;
    const AccountAvatarUploadResult result = wait(
        repository->uploadAvatar(picture, name, u"image/png"_s, [&progress](double share) { progress.append(share); }));
    EXPECT_TRUE(result.avatarPresent);
    EXPECT_FALSE(result.replaced);
    EXPECT_EQ(account.avatar(), picture);
    // The name must survive the round trip: encoded by the client, decoded by the fake server.
    EXPECT_EQ(account.lastAvatarFileName(), name);
    const FakeServerRequest &request = server.log().last();
    EXPECT_EQ(request.header("Content-Type"), QByteArray("image/png"));
    EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
    const QByteArray header = *request.header("X-Vevuvi-File-Name");
    // The raw space must be gone, while the plain ASCII ending stays readable.
    EXPECT_FALSE(header.contains(' '));
    EXPECT_TRUE(header.endsWith(".png"));
    // Checks only the bounds of the shares that were reported. With no reports at all the loop
    // passes too.
    for (double share : progress) {
        EXPECT_GE(share, 0.0);
        EXPECT_LE(share, 1.0);
    }

    EXPECT_EQ(wait(repository->getAvatarBytes()), picture);
    const FakeServerRequest &fetch = server.log().last();
    EXPECT_EQ(fetch.header("Accept"), QByteArray("image/*"));
    EXPECT_EQ(fetch.header("Cache-Control"), QByteArray("no-cache, no-store, max-age=0"));
    EXPECT_EQ(fetch.header("Pragma"), QByteArray("no-cache"));

    // An upload without a progress callback is fine. The account already has a picture from the
    // first upload, so this one counts as a replacement.
    EXPECT_TRUE(wait(repository->uploadAvatar(picture, u"b.png"_s, u"image/png"_s, {})).replaced);
    EXPECT_FALSE(wait(repository->removeAvatar()).avatarPresent);
    EXPECT_TRUE(account.avatar().isEmpty());
}

TEST_F(AccountApiTest, EmptyPictureAndNonObjectAnswersAreMalformed)
{
    makeRepository();
    // The scripted answer is a success with an empty body. The repository has to turn that into an
    // error, which keeps the status 200.
    account.failNext("GET", u"/api/v1/account/avatar/content"_s,
                     {FakeServerAnswer::text(200, QByteArray(), "image/png")});
    NetworkException empty = malformed(repository->getAvatarBytes());
    EXPECT_EQ(empty.code(), u"malformed_response"_s);
    EXPECT_EQ(empty.statusCode(), 200);
    EXPECT_EQ(causeMessage(empty), u"Empty avatar byte response."_s);

    account.failNext("DELETE", u"/api/v1/account/avatar"_s, {FakeServerAnswer::json(200, ValueList{1})});
    EXPECT_EQ(causeMessage(malformed(repository->removeAvatar())), u"Expected an avatar JSON object response."_s);

    // The scripted failure has been used up, so this call gets the server's own answer, and its
    // status must come through unchanged.
    try {
        wait(repository->getAvatarBytes()); // none stored: the server's 404
        FAIL();
    } catch (const NetworkException &error) {
        EXPECT_EQ(error.statusCode(), 404);
    }
}

TEST_F(AccountApiTest, BlankUserIdFailsBeforeAnyRequest)
{
    makeRepository();
    // Overwrites the saved session with a user id of spaces only, which must count as missing.
    StoredTokenSession session = auth.sessionOf(pair, clock->utcNow());
    session.userId = u"   "_s;
    wait(stack.tokenManager->saveSession(session));
    // Measured after the sign-in and the save, so requests made during the setup don't count.
    const qsizetype before = server.log().size();
    try {
        wait(repository->getAccount());
        FAIL();
    } catch (const AuthenticationException &error) {
        EXPECT_EQ(error.code(), u"authentication_required"_s);
    }
    EXPECT_EQ(server.log().size(), before);
}

TEST_F(AccountApiTest, AccountWithoutEmailHasEmptyAddress_AndNoVerificationCodeIsAsked)
{
    makeRepository();
    // An account without an address must still load, with an empty string as its email.
    account.account().remove(u"email"_s);
    const User user = wait(repository->getAccount());
    EXPECT_EQ(user.id, auth.userId());
    EXPECT_EQ(user.email, u""_s);
    try {
        wait(repository->requestEmailVerification());
        FAIL();
    } catch (const NotFoundException &error) {
        EXPECT_EQ(error.code(), u"account_email_missing"_s);
    }
    // The error is raised before anything is sent: the server has seen no verification request.
    EXPECT_TRUE(server.requestsTo("POST", u"/api/v1/account/email/request-verification"_s).isEmpty());

    // With an address the same call goes through, so the missing email alone caused the refusal.
    account.account().insert(u"email"_s, u"sara@x.test"_s);
    EXPECT_EQ(wait(repository->requestEmailVerification()).email, u"sara@x.test"_s);
}

TEST_F(AccountApiTest, ProfileWritesReloadTheAccount)
{
    makeRepository();
    // Starts from false, so the true below can only come from the write.
    account.account().insert(u"profileCompleted"_s, false);
    const User user = wait(repository->completeProfile(ProfileInput{.displayName = u"New Name"_s}));
    EXPECT_EQ(user.displayName, u"New Name"_s);
    EXPECT_TRUE(user.profileCompleted);
    // The last request is the read of the account, so the returned user is the reloaded one and
    // not an echo of the input.
    EXPECT_EQ(server.log().last().path, u"/api/v1/account/me"_s);
}

TEST_F(AccountApiTest, MethodsDropGoogleLinking_SessionsKeepServerOrder)
{
    makeRepository();
    account.account().insert(u"linkedProviders"_s, ValueList{});
    EXPECT_TRUE(wait(repository->getAuthMethods()).linkedProviders.isEmpty());

    // The first session has a blank device name and falls back to its platform. The second has
    // neither and gets the fixed text for an unknown device. Its unreadable last-used time becomes
    // an empty value and does not fail the whole list.
    account.deviceSessions() = {ValueMap{{u"sessionKey"_s, u"k1"_s},
                                         {u"isCurrent"_s, true},
                                         {u"deviceName"_s, u"  "_s},
                                         {u"devicePlatform"_s, u"linux"_s},
                                         {u"createdAt"_s, u"2024-01-01T00:00:00Z"_s},
                                         {u"expiresAt"_s, u"2025-01-01T00:00:00Z"_s}},
                                ValueMap{{u"sessionKey"_s, u"k2"_s},
                                         {u"createdAt"_s, u"2024-01-01T00:00:00Z"_s},
                                         {u"lastUsedAt"_s, u"bad"_s},
                                         {u"expiresAt"_s, u"2025-01-01T00:00:00Z"_s}}};
    const QList<AccountSession> sessions = wait(repository->listSessions());
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions[0].id, u"k1"_s);
    EXPECT_TRUE(sessions[0].isCurrent);
    EXPECT_EQ(sessions[0].displayName(), u"linux"_s);
    EXPECT_EQ(sessions[1].displayName(), u"دستگاه ناشناس"_s);
    EXPECT_FALSE(sessions[1].lastUsedAt);
}

TEST(UploadProgress, SharesAreClampedAndUnknownTotalsGiveZero)
{
    // A total of zero gives 0.0 and is never divided by. Otherwise the share is sent / total held
    // between 0 and 1: 25 of 100 is 0.25, 150 of 100 is cut to 1, and -5 of 100 is raised to 0.
    EXPECT_EQ(uploadProgressOf(50, 0), 0.0);
    EXPECT_EQ(uploadProgressOf(150, 100), 1.0);
    EXPECT_EQ(uploadProgressOf(25, 100), 0.25);
    EXPECT_EQ(uploadProgressOf(-5, 100), 0.0);
}

} // namespace
} // namespace vevuvi::testing
