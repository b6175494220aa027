/*
 * Turns account and sign-in actions into HTTP requests through the shared ApiClient and decodes
 * the JSON answers into typed models. A method builds its body as a ValueMap, hands the client a
 * path and a decoder, and awaits the result. Decoders that read an answer pass it through
 * requireJsonObject first, while calls whose answer carries nothing of use go through ignoreBody.
 * Failures reach the caller as thrown; loginGoogle logs them on the way but rethrows the same
 * exception. The session and account lookups also keep a CancelToken in _hydration while they run,
 * so that one call can cancel them together.
 */
#include "features/auth/data/vevuvi_auth_remote_data_source.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/network/api_client.h"
#include "features/auth/domain/json_text.h"

#include <QElapsedTimer>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

// With QtDebugMsg as the threshold, the category's debug lines are on by default and go quiet only
// through Qt's logging rules.
Q_LOGGING_CATEGORY(lcVevuviGoogleAuth, "vevuvi.googleauth", QtDebugMsg)

namespace {

// Decoder for calls where only success or failure counts: it accepts whatever the server answers,
// so an unexpected body can't turn a successful call into a decoding error.
bool ignoreBody(const Value &)
{
    return true;
}

// Missing text and text that is blank after trimming both become an empty Value, so "  " is sent
// like no name at all, while " Sara " becomes "Sara".
Value textOrNull(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? Value() : Value(trimmed);
}

// Encodes an id so that it stays one path segment: "a/b c" becomes "a%2Fb%20c". The characters in
// the second argument are left as they are, and the result is plain ASCII, which is why fromLatin1
// loses nothing.
QString pathSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id, "-_.!~*'()"));
}

} // namespace

QString dateOnlyText(const DateTime &date)
{
    // The day is taken after the conversion to local time, which can move it: at UTC+03:30, 22:00
    // UTC on 1 May 1990 gives "1990-05-02".
    const DateTime local = date.toLocal();
    return u"%1-%2-%3"_s.arg(local.year(), 4, 10, QChar(u'0'))
        .arg(local.month(), 2, 10, QChar(u'0'))
        .arg(local.day(), 2, 10, QChar(u'0'));
}

ValueMap profileCompletionPayload(const ProfileInput &profile)
{
    ValueMap body{{u"displayName"_s, profile.displayName.trimmed()}};
    // The test is for presence, not for content: a firstName of "  " still adds the key, with an
    // empty Value, while an unset one adds no key.
    if (profile.firstName)
        body.insert(u"firstName"_s, textOrNull(profile.firstName));
    if (profile.lastName)
        body.insert(u"lastName"_s, textOrNull(profile.lastName));
    if (profile.birthDate)
        body.insert(u"birthDate"_s, dateOnlyText(*profile.birthDate));
    if (profile.gender)
        body.insert(u"gender"_s, *profile.gender);
    return body;
}

// An unset field is sent as an empty Value instead of being left out. With only displayName filled
// in, the body still has five keys, four of them empty, so a caller has to pass the current values
// of the fields it doesn't mean to change.
ValueMap profileUpdatePayload(const ProfileInput &profile)
{
    return ValueMap{{u"displayName"_s, profile.displayName.trimmed()},
                    {u"firstName"_s, textOrNull(profile.firstName)},
                    {u"lastName"_s, textOrNull(profile.lastName)},
                    {u"birthDate"_s, profile.birthDate ? Value(dateOnlyText(*profile.birthDate)) : Value()},
                    {u"gender"_s, profile.gender ? Value(*profile.gender) : Value()}};
}

VevuviAuthRemoteDataSource::VevuviAuthRemoteDataSource(std::shared_ptr<ApiClient> client) : _client(std::move(client))
{
}

VevuviAuthRemoteDataSource::~VevuviAuthRemoteDataSource() = default;

// The display name is not part of the body. It is captured together with the address and joined to
// the server's answer in the decoder, so the returned verification carries both.
QCoro::Task<PendingEmailVerification> VevuviAuthRemoteDataSource::registerEmail(std::optional<QString> displayName,
                                                                                QString email, QString password)
{
    const ValueMap body{{u"email"_s, email}, {u"password"_s, password}};
    auto request = _client->post<PendingEmailVerification>(
        u"/api/v1/auth/password/register"_s,
        [email, displayName](const Value &answer) {
            return auth_api::pendingEmailVerificationFromJson(auth_api::requireJsonObject(answer), email, displayName);
        },
        Value(body));
    co_return co_await request;
}

// Sends the same body and decodes the same way as registerEmail; only the path differs, so a
// change to one usually belongs in both.
QCoro::Task<PendingEmailVerification>
VevuviAuthRemoteDataSource::resendEmailVerification(std::optional<QString> displayName, QString email, QString password)
{
    const ValueMap body{{u"email"_s, email}, {u"password"_s, password}};
    auto request = _client->post<PendingEmailVerification>(
        u"/api/v1/auth/email/resend-verification"_s,
        [email, displayName](const Value &answer) {
            return auth_api::pendingEmailVerificationFromJson(auth_api::requireJsonObject(answer), email, displayName);
        },
        Value(body));
    co_return co_await request;
}

QCoro::Task<TokenBundleModel> VevuviAuthRemoteDataSource::verifyRegistrationEmail(QString challengeId, QString code)
{
    const ValueMap body{{u"challengeId"_s, challengeId}, {u"code"_s, code}};
    auto request = _client->post<TokenBundleModel>(
        u"/api/v1/auth/email/verify"_s,
        [](const Value &answer) { return TokenBundleModel::fromJson(auth_api::requireJsonObject(answer)); },
        Value(body));
    co_return co_await request;
}

// The password comes first here, whereas AuthRepository::signUpWithUsername takes the username
// first. Both are QStrings, so swapped arguments compile without a warning.
QCoro::Task<TokenBundleModel> VevuviAuthRemoteDataSource::registerUsername(QString password, QString username)
{
    const ValueMap body{{u"username"_s, username}, {u"password"_s, password}};
    auto request = _client->post<TokenBundleModel>(
        u"/api/v1/auth/username/register"_s,
        [](const Value &answer) { return TokenBundleModel::fromJson(auth_api::requireJsonObject(answer)); },
        Value(body));
    co_return co_await request;
}

QCoro::Task<OtpChallenge> VevuviAuthRemoteDataSource::requestPhoneOtp(QString phone)
{
    const ValueMap body{{u"phone"_s, phone}};
    auto request = _client->post<OtpChallenge>(
        u"/api/v1/auth/phone/request-otp"_s,
        [](const Value &answer) { return auth_api::phoneOtpRequestFromJson(auth_api::requireJsonObject(answer)); },
        Value(body));
    co_return co_await request;
}

QCoro::Task<PhoneOtpVerifyResponseModel> VevuviAuthRemoteDataSource::verifyPhoneOtp(QString challengeId, QString code)
{
    const ValueMap body{{u"challengeId"_s, challengeId}, {u"code"_s, code}};
    auto request = _client->post<PhoneOtpVerifyResponseModel>(
        u"/api/v1/auth/phone/verify-otp"_s,
        [](const Value &answer) { return PhoneOtpVerifyResponseModel::fromJson(auth_api::requireJsonObject(answer)); },
        Value(body));
    co_return co_await request;
}

QCoro::Task<GoogleLoginResponseModel> VevuviAuthRemoteDataSource::loginGoogle(QString idToken)
{
    const QString token = idToken.trimmed();
    // A blank token is refused before the stopwatch starts and before anything is sent, so this
    // failure leaves no stage lines in the log.
    if (token.isEmpty())
        throw AuthenticationException(u"توکن معتبر ورود گوگل دریافت نشد؛ لطفاً دوباره تلاش کنید."_s,
                                      u"google_id_token_missing"_s);
    QElapsedTimer stopwatch;
    stopwatch.start();
    qCDebug(lcVevuviGoogleAuth).noquote() << "stage=backend_post_started";
    // This call sets its own limits for connecting, sending and receiving; the other requests here
    // pass no timeouts of their own.
    ApiRequestOptions options;
    options.connectTimeout = 20s;
    options.sendTimeout = 30s;
    options.receiveTimeout = 45s;
    const ValueMap body{{u"idToken"_s, token}};
    // The handlers below only record the log text and the exception. Logging and rethrowing happen
    // once after them, so the three kinds of failure share one exit.
    QString outcome;
    std::exception_ptr failure;
    try {
        auto request = _client->post<GoogleLoginResponseModel>(
            u"/api/v1/auth/google/login"_s,
            [](const Value &answer) { return GoogleLoginResponseModel::fromJson(auth_api::requireJsonObject(answer)); },
            Value(body), {}, options);
        GoogleLoginResponseModel model = co_await request;
        qCDebug(lcVevuviGoogleAuth).noquote()
            << u"stage=backend_post_completed result=success durationMs=%1"_s.arg(stopwatch.elapsed());
        // Success leaves here, so the code after the handlers runs only when failure has been set.
        co_return model;
    } catch (const NetworkException &error) {
        const QString phase = error.metadata().value(u"phase"_s).asString().value_or(QString());
        // Only four phase names are logged as they come; a missing or different one is written as
        // "unknown", which keeps the field to a fixed set of words.
        const bool knownPhase =
            phase == u"connect"_s || phase == u"send"_s || phase == u"receive"_s || phase == u"connection"_s;
        // A missing status code is logged as 0, so a failed connection without an HTTP answer
        // reads "phase=connect status=0".
        outcome = u"result=transport_error kind=%1 phase=%2 status=%3 durationMs=%4"_s.arg(
            enumName(error.kind()), knownPhase ? phase : u"unknown"_s, QString::number(error.statusCode().value_or(0)),
            QString::number(stopwatch.elapsed()));
        failure = std::current_exception();
    } catch (const AppException &) {
        outcome = u"result=application_error durationMs=%1"_s.arg(stopwatch.elapsed());
        failure = std::current_exception();
    } catch (...) {
        outcome = u"result=unknown_error durationMs=%1"_s.arg(stopwatch.elapsed());
        failure = std::current_exception();
    }
    qCDebug(lcVevuviGoogleAuth).noquote() << u"stage=backend_post_completed "_s + outcome;
    std::rethrow_exception(failure);
}

// Runs a GET that cancelSessionHydrationRequests can stop. The code after the await touches
// _hydration again, so this object has to outlive its running requests.
template <typename T>
QCoro::Task<T> VevuviAuthRemoteDataSource::runSessionHydrationRequest(QString path,
                                                                      std::function<T(const Value &)> decode)
{
    auto token = std::make_shared<CancelToken>();
    // The token is listed before the request is created, so a cancellation reaches the request
    // from its very start.
    _hydration.append(token);
    std::exception_ptr failure;
    std::optional<T> result;
    try {
        auto request = _client->get<T>(path, std::move(decode), {}, {}, token);
        result = co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike, because the exception was caught above. Rethrowing
    // before this line would leave a finished request's token in the list and make
    // runningHydrationRequests count too many.
    _hydration.removeAll(token);
    if (failure)
        std::rethrow_exception(failure);
    // Without a failure the await has assigned result, so it holds a value here.
    co_return std::move(*result);
}

QCoro::Task<SessionStatusModel> VevuviAuthRemoteDataSource::sessionStatus()
{
    auto request = runSessionHydrationRequest<SessionStatusModel>(u"/api/v1/auth/session"_s, [](const Value &answer) {
        return SessionStatusModel::fromJson(auth_api::requireJsonObject(answer));
    });
    co_return co_await request;
}

QCoro::Task<AccountMeModel> VevuviAuthRemoteDataSource::getAccount()
{
    auto request = runSessionHydrationRequest<AccountMeModel>(u"/api/v1/account/me"_s, [](const Value &answer) {
        return AccountMeModel::fromJson(auth_api::requireJsonObject(answer));
    });
    co_return co_await request;
}

void VevuviAuthRemoteDataSource::cancelSessionHydrationRequests()
{
    // Works on a copy, because a request that ends during cancel() removes its token from
    // _hydration, which would change the list under the loop. The copy also keeps the tokens alive
    // until the loop is done.
    const QList<std::shared_ptr<CancelToken>> running = _hydration;
    for (const std::shared_ptr<CancelToken> &token : running) {
        if (!token->isCancelled())
            token->cancel();
    }
}

// Posts and drops the decoded answer, but failures still come out of the await. A body of
// std::nullopt is handed on as no body, as the logout calls do.
QCoro::Task<void> VevuviAuthRemoteDataSource::postIgnoringBody(QString path, std::optional<Value> body)
{
    auto request = _client->post<bool>(std::move(path), ignoreBody, std::move(body));
    co_await request;
}

// Like the other two logouts, this only tells the server; it neither cancels running hydration
// requests nor changes any state held here.
QCoro::Task<void> VevuviAuthRemoteDataSource::logout()
{
    co_await postIgnoringBody(u"/api/v1/auth/session/logout"_s, std::nullopt);
}

QCoro::Task<void> VevuviAuthRemoteDataSource::logoutAll()
{
    co_await postIgnoringBody(u"/api/v1/auth/session/logout-all"_s, std::nullopt);
}

QCoro::Task<void> VevuviAuthRemoteDataSource::logoutOtherSessions()
{
    co_await postIgnoringBody(u"/api/v1/auth/session/logout-others"_s, std::nullopt);
}

QCoro::Task<QList<AccountSessionModel>> VevuviAuthRemoteDataSource::listSessions()
{
    auto request = _client->get<QList<AccountSessionModel>>(u"/api/v1/auth/sessions"_s, [](const Value &answer) {
        const ValueMap json = auth_api::requireJsonObject(answer);
        QList<AccountSessionModel> sessions;
        const std::optional<ValueList> list = json.value(u"sessions"_s).asList();
        // An answer whose "sessions" is missing or not a list counts as no sessions, not as an
        // error.
        if (!list)
            return sessions;
        for (const Value &element : *list) {
            // Elements that aren't objects are skipped, so a list of an object, a string and
            // another object gives two sessions.
            if (element.isMap())
                sessions.append(AccountSessionModel::fromJson(auth_api::requireJsonObject(element)));
        }
        return sessions;
    });
    co_return co_await request;
}

QCoro::Task<void> VevuviAuthRemoteDataSource::revokeSession(QString sessionKey)
{
    auto request = _client->delete_<bool>(u"/api/v1/auth/sessions/"_s + pathSegment(sessionKey), ignoreBody);
    co_await request;
}

QCoro::Task<AuthMethodsModel> VevuviAuthRemoteDataSource::getAuthMethods()
{
    auto request = _client->get<AuthMethodsModel>(u"/api/v1/account/auth-methods"_s, [](const Value &answer) {
        return AuthMethodsModel::fromJson(auth_api::requireJsonObject(answer));
    });
    co_return co_await request;
}

// Yields a pending verification only when the server asks for one; std::nullopt means the link
// needs no e-mail step. Blank addresses and usernames are left out of the body and the others are
// trimmed, while the password goes out exactly as given.
QCoro::Task<std::optional<PendingEmailVerification>>
VevuviAuthRemoteDataSource::linkPassword(std::optional<QString> email, QString password,
                                         std::optional<QString> username)
{
    ValueMap body{{u"password"_s, password}};
    if (email && !email->trimmed().isEmpty())
        body.insert(u"email"_s, email->trimmed());
    if (username && !username->trimmed().isEmpty())
        body.insert(u"username"_s, username->trimmed());
    // Trimmed just like the address in the body, so the verification names the address that was
    // sent. It is empty when there was no address or only blanks.
    const QString target = email.value_or(QString()).trimmed();
    auto request = _client->post<std::optional<PendingEmailVerification>>(
        u"/api/v1/account/auth-methods/password"_s,
        [target](const Value &answer) -> std::optional<PendingEmailVerification> {
            const ValueMap json = auth_api::requireJsonObject(answer);
            if (!auth_json::isTrue(json.value(u"emailVerificationRequired"_s)))
                return std::nullopt;
            // The server wants an address confirmed although none was sent, so there is nothing to
            // show the user as the target and the answer is rejected.
            if (target.isEmpty())
                throw FormatError(u"Password-link response requires an email verification target."_s);
            return auth_api::pendingEmailVerificationFromJson(json, target, std::nullopt);
        },
        Value(body));
    co_return co_await request;
}

QCoro::Task<OtpChallenge> VevuviAuthRemoteDataSource::requestPhoneLinkOtp(QString phone)
{
    const ValueMap body{{u"phone"_s, phone}};
    auto request = _client->post<OtpChallenge>(
        u"/api/v1/account/auth-methods/phone/request-otp"_s,
        [](const Value &answer) { return auth_api::otpChallengeFromJson(auth_api::requireJsonObject(answer)); },
        Value(body));
    co_return co_await request;
}

QCoro::Task<void> VevuviAuthRemoteDataSource::verifyPhoneLinkOtp(QString challengeId, QString code)
{
    const Value body(ValueMap{{u"challengeId"_s, challengeId}, {u"code"_s, code}});
    auto request = postIgnoringBody(u"/api/v1/account/auth-methods/phone/verify-otp"_s, body);
    co_await request;
}

// The address isn't sent, as this post has no body; it only labels the decoded verification.
QCoro::Task<PendingEmailVerification> VevuviAuthRemoteDataSource::requestAccountEmailVerification(QString email)
{
    auto request = _client->post<PendingEmailVerification>(
        u"/api/v1/account/email/request-verification"_s, [email](const Value &answer) {
            return auth_api::pendingEmailVerificationFromJson(auth_api::requireJsonObject(answer), email, std::nullopt);
        });
    co_return co_await request;
}

QCoro::Task<void> VevuviAuthRemoteDataSource::verifyAccountEmail(QString challengeId, QString code)
{
    const Value body(ValueMap{{u"challengeId"_s, challengeId}, {u"code"_s, code}});
    auto request = postIgnoringBody(u"/api/v1/account/email/verify"_s, body);
    co_await request;
}

// The PUT carries only the given fields and updateProfile's PATCH carries every key, so the two
// payload builders must not be swapped. Note that put and patch take the body before the decoder,
// while post takes it after.
QCoro::Task<ProfileModel> VevuviAuthRemoteDataSource::completeProfile(ProfileInput profile)
{
    auto request = _client->put<ProfileModel>(
        u"/api/v1/account/profile"_s, Value(profileCompletionPayload(profile)),
        [](const Value &answer) { return ProfileModel::fromJson(auth_api::requireJsonObject(answer)); });
    co_return co_await request;
}

QCoro::Task<ProfileModel> VevuviAuthRemoteDataSource::updateProfile(ProfileInput profile)
{
    auto request = _client->patch<ProfileModel>(
        u"/api/v1/account/profile"_s, Value(profileUpdatePayload(profile)),
        [](const Value &answer) { return ProfileModel::fromJson(auth_api::requireJsonObject(answer)); });
    co_return co_await request;
}

} // namespace vevuvi
