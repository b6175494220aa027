/*
 * Turns the auth server's JSON answers into typed models. requireJsonObject first rebuilds the
 * body as a map with text keys, and the fromJson functions then read it through a few small field
 * readers. The required readers throw a FormatError that names the key, the nullable ones give no
 * value, and plain flags end up as a simple bool. The phone verification answer takes a longer
 * path: it is parsed leniently, and requireTokenBundle later decides whether it is a rejection, an
 * incomplete answer or a login. For a login it sends the fields through the strict token parser.
 */
#include "features/auth/data/auth_api_models.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "features/auth/domain/json_text.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace auth_api {

namespace {

// Also thrown for a field that is present but has the wrong type: requiredBool given the text
// "true" and requiredInt given "abc" both end here. Because it never returns, callers can use the
// value right after their check.
[[noreturn]] void missing(const QString &key)
{
    throw FormatError(u"Missing response field: "_s + key);
}

// Used by the date reader, which reports an absent date and an unreadable one alike.
[[noreturn]] void invalid(const QString &key)
{
    throw FormatError(u"Invalid response field: "_s + key);
}

// Accepts whole numbers, fractions and numbers sent as text. Fractions are cut toward zero, so
// 59.9 gives 59 and -1.5 gives -1. Whatever cannot be read gives no value, and the caller decides
// whether that is an error.
std::optional<qint64> intOf(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // NaN and infinity have no integer value, and converting them would be undefined behaviour
        // in C++.
        if (!std::isfinite(number))
            return std::nullopt;
        return qint64(std::trunc(number));
    }
    const std::optional<QString> text = auth_json::textOf(value);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // The whole trimmed text must be a decimal integer: "300" is read, while "12.5", an empty text
    // and a number too large for 64 bits leave ok false.
    const qint64 parsed = text->trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return parsed;
}

} // namespace

ValueMap requireJsonObject(const Value &body)
{
    if (!body.isMap())
        throw FormatError(u"Expected a JSON object response."_s);
    ValueMap map;
    // A key without a text form is stored under the empty key, which none of the readers below
    // asks for.
    for (const auto &entry : body.toMap())
        map.insert(auth_json::textOf(entry.key).value_or(QString()), entry.value);
    return map;
}

QString requiredString(const ValueMap &json, const QString &key)
{
    const std::optional<QString> text = auth_json::trimmedTextOf(json.value(key));
    if (!text)
        missing(key);
    return *text;
}

// Reads exactly like requiredString but leaves the absent case to the caller.
std::optional<QString> nullableString(const ValueMap &json, const QString &key)
{
    return auth_json::trimmedTextOf(json.value(key));
}

bool requiredBool(const ValueMap &json, const QString &key)
{
    // No conversion takes place: 1 or "true" in place of a JSON boolean is refused.
    const Value value = json.value(key);
    if (!value.isBool())
        missing(key);
    return value.toBool();
}

// The result cannot tell an absent flag from a false one. Where that difference matters, as in the
// phone answer, boolOrNone is used.
bool plainFlag(const ValueMap &json, const QString &key)
{
    return auth_json::isTrue(json.value(key));
}

// A value of another type counts as absent and does not throw.
std::optional<bool> boolOrNone(const ValueMap &json, const QString &key)
{
    const Value value = json.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

DateTime requiredDateTime(const ValueMap &json, const QString &key)
{
    const std::optional<DateTime> parsed = auth_json::localDateTimeOf(json.value(key));
    if (!parsed)
        invalid(key);
    return *parsed;
}

// An unreadable date is dropped silently here, whereas requiredDateTime rejects the whole answer
// for it.
std::optional<DateTime> optionalDateTime(const ValueMap &json, const QString &key)
{
    return auth_json::localDateTimeOf(json.value(key));
}

qint64 requiredInt(const ValueMap &json, const QString &key)
{
    const std::optional<qint64> number = intOf(json.value(key));
    if (!number)
        missing(key);
    return *number;
}

std::optional<qint64> nullableInt(const ValueMap &json, const QString &key)
{
    return intOf(json.value(key));
}

OtpChallenge otpChallengeFromJson(const ValueMap &json)
{
    OtpChallenge challenge;
    challenge.challengeId = requiredString(json, u"challengeId"_s);
    challenge.expiresIn = requiredInt(json, u"expiresIn"_s);
    challenge.resendAfter = requiredInt(json, u"resendAfter"_s);
    return challenge;
}

PendingEmailVerification pendingEmailVerificationFromJson(const ValueMap &json, const QString &email,
                                                          const std::optional<QString> &displayName)
{
    PendingEmailVerification pending;
    // Assigns only the OtpChallenge part of the object. The address and the name come from the
    // caller, since they are not read from the answer.
    static_cast<OtpChallenge &>(pending) = otpChallengeFromJson(json);
    pending.email = email;
    pending.displayName = displayName;
    return pending;
}

// Reads the same three fields as otpChallengeFromJson and additionally refuses negative durations;
// zero passes.
OtpChallenge phoneOtpRequestFromJson(const ValueMap &json)
{
    OtpChallenge challenge;
    challenge.expiresIn = requiredInt(json, u"expiresIn"_s);
    challenge.resendAfter = requiredInt(json, u"resendAfter"_s);
    challenge.challengeId = requiredString(json, u"challengeId"_s);
    if (challenge.expiresIn < 0 || challenge.resendAfter < 0)
        throw FormatError(u"OTP durations cannot be negative."_s);
    return challenge;
}

} // namespace auth_api

using namespace auth_api;

TokenBundleModel TokenBundleModel::fromJson(const ValueMap &json)
{
    TokenBundleModel bundle;
    bundle.accessToken = requiredString(json, u"accessToken"_s);
    bundle.refreshToken = requiredString(json, u"refreshToken"_s);
    // The one text field here with a default, so a phone answer without a token type still yields
    // a bundle. The Google answer has to name its type.
    bundle.tokenType = nullableString(json, u"tokenType"_s).value_or(u"bearer"_s);
    bundle.accessTokenExpiresIn = requiredInt(json, u"accessTokenExpiresIn"_s);
    bundle.refreshTokenExpiresIn = requiredInt(json, u"refreshTokenExpiresIn"_s);
    bundle.userId = requiredString(json, u"userId"_s);
    bundle.profileCompleted = plainFlag(json, u"profileCompleted"_s);
    bundle.emailVerified = plainFlag(json, u"emailVerified"_s);
    return bundle;
}

GoogleLoginResponseModel GoogleLoginResponseModel::fromJson(const ValueMap &json)
{
    GoogleLoginResponseModel model;
    model.userId = requiredString(json, u"userId"_s);
    model.isNewUser = plainFlag(json, u"isNewUser"_s);
    model.profileCompleted = plainFlag(json, u"profileCompleted"_s);
    model.emailVerified = plainFlag(json, u"emailVerified"_s);
    model.accessToken = requiredString(json, u"accessToken"_s);
    model.refreshToken = requiredString(json, u"refreshToken"_s);
    model.tokenType = requiredString(json, u"tokenType"_s);
    model.accessTokenExpiresIn = requiredInt(json, u"accessTokenExpiresIn"_s);
    model.refreshTokenExpiresIn = requiredInt(json, u"refreshTokenExpiresIn"_s);
    return model;
}

// Copies without checking again, because fromJson has already insisted on the tokens, their type,
// their lifetimes and the user id. isNewUser has no place in the bundle, so callers must read it
// from this model.
TokenBundleModel GoogleLoginResponseModel::toTokenBundle() const
{
    TokenBundleModel bundle;
    bundle.accessToken = accessToken;
    bundle.refreshToken = refreshToken;
    bundle.tokenType = tokenType;
    bundle.accessTokenExpiresIn = accessTokenExpiresIn;
    bundle.refreshTokenExpiresIn = refreshTokenExpiresIn;
    bundle.userId = userId;
    bundle.profileCompleted = profileCompleted;
    bundle.emailVerified = emailVerified;
    return bundle;
}

PhoneOtpVerifyResponseModel PhoneOtpVerifyResponseModel::fromJson(const ValueMap &json)
{
    PhoneOtpVerifyResponseModel model;
    // The range is checked on the 64-bit value before it is narrowed to int. Otherwise 4294967297
    // could be cut down to 1 and pass as a valid count.
    const qint64 attempts = requiredInt(json, u"attemptsRemaining"_s);
    if (attempts < 0 || attempts > 5)
        throw FormatError(u"Invalid OTP attemptsRemaining value."_s);
    model.attemptsRemaining = int(attempts);
    model.verified = requiredBool(json, u"verified"_s);
    model.challengeId = requiredString(json, u"challengeId"_s);
    // From here on the fields may be absent, so that the answer to a rejected code can still be
    // parsed. requireTokenBundle demands what a login needs.
    model.userId = nullableString(json, u"userId"_s);
    model.isNewUser = boolOrNone(json, u"isNewUser"_s);
    model.profileCompleted = boolOrNone(json, u"profileCompleted"_s);
    model.accessToken = nullableString(json, u"accessToken"_s);
    model.refreshToken = nullableString(json, u"refreshToken"_s);
    model.tokenType = nullableString(json, u"tokenType"_s);
    model.accessTokenExpiresIn = nullableInt(json, u"accessTokenExpiresIn"_s);
    model.refreshTokenExpiresIn = nullableInt(json, u"refreshTokenExpiresIn"_s);
    return model;
}

TokenBundleModel PhoneOtpVerifyResponseModel::requireTokenBundle(const QString &expectedChallengeId) const
{
    // Comes before everything else, so an answer to another challenge neither counts as a wrong
    // code nor hands over its tokens.
    if (challengeId != expectedChallengeId)
        throw FormatError(u"OTP challenge mismatch in response."_s);
    if (!verified) {
        AppExceptionDetails details;
        // The details travel with the exception, so the code that catches it can tell how many
        // tries are left. With 2 left it carries "invalid_otp" and the number 2; with 0 left it
        // carries "otp_attempts_exceeded".
        details.metadata.insert(u"challengeId"_s, challengeId);
        details.metadata.insert(u"attemptsRemaining"_s, attemptsRemaining);
        if (attemptsRemaining < 1)
            throw AuthenticationException(
                u"تعداد تلاش‌های ناموفق زیاد شد؛ کد جدید دریافت کنید."_s,
                u"otp_attempts_exceeded"_s, std::move(details));
        throw AuthenticationException(u"کد واردشده صحیح نیست."_s, u"invalid_otp"_s, std::move(details));
    }
    // The token parser would not notice these two: it reads profileCompleted as a plain flag, and
    // it does not read isNewUser at all.
    if (!isNewUser || !profileCompleted)
        throw FormatError(u"Verified OTP response is missing account routing fields."_s);
    // Absent fields become null values, so the strict parser below reports them by name. A
    // verified answer that lacks only accessTokenExpiresIn fails with "Missing response field:
    // accessTokenExpiresIn".
    const auto optionalText = [](const std::optional<QString> &text) { return text ? Value(*text) : Value(); };
    const auto optionalInt = [](const std::optional<qint64> &number) { return number ? Value(*number) : Value(); };
    // The keys must match those that TokenBundleModel::fromJson reads. emailVerified is fixed to
    // false because the phone answer's model holds no such field.
    const ValueMap object{{u"userId"_s, optionalText(userId)},
                          {u"isNewUser"_s, *isNewUser},
                          {u"profileCompleted"_s, *profileCompleted},
                          {u"emailVerified"_s, false},
                          {u"accessToken"_s, optionalText(accessToken)},
                          {u"refreshToken"_s, optionalText(refreshToken)},
                          {u"tokenType"_s, optionalText(tokenType)},
                          {u"accessTokenExpiresIn"_s, optionalInt(accessTokenExpiresIn)},
                          {u"refreshTokenExpiresIn"_s, optionalInt(refreshTokenExpiresIn)}};
    return TokenBundleModel::fromJson(object);
}

SessionStatusModel SessionStatusModel::fromJson(const ValueMap &json)
{
    SessionStatusModel model;
    model.userId = requiredString(json, u"userId"_s);
    model.sessionKey = requiredString(json, u"sessionKey"_s);
    model.profileCompleted = plainFlag(json, u"profileCompleted"_s);
    // Handed over as optional text, so accountStatusFromApi alone decides what an absent or
    // unknown status means.
    model.accountStatus = accountStatusFromApi(auth_json::textOf(json.value(u"accountStatus"_s)));
    model.sessionExpiresAt = requiredDateTime(json, u"sessionExpiresAt"_s);
    return model;
}

// Among the field readers used here, only those for avatarPresent and createdAt insist on a value.
// Names, contact data and the birth date may be absent.
AccountMeModel AccountMeModel::fromJson(const ValueMap &json)
{
    AccountMeModel model;
    model.username = nullableString(json, u"username"_s);
    model.phone = nullableString(json, u"phone"_s);
    model.email = nullableString(json, u"email"_s);
    model.displayName = nullableString(json, u"displayName"_s);
    model.firstName = nullableString(json, u"firstName"_s);
    model.lastName = nullableString(json, u"lastName"_s);
    model.gender = nullableString(json, u"gender"_s);
    model.phoneVerified = plainFlag(json, u"phoneVerified"_s);
    model.emailVerified = plainFlag(json, u"emailVerified"_s);
    model.profileCompleted = plainFlag(json, u"profileCompleted"_s);
    model.birthDate = optionalDateTime(json, u"birthDate"_s);
    model.accountStatus = accountStatusFromApi(auth_json::textOf(json.value(u"accountStatus"_s)));
    model.avatarPresent = requiredBool(json, u"avatarPresent"_s);
    model.linkedProviders = linkedProvidersFromJson(json.value(u"linkedProviders"_s));
    model.createdAt = requiredDateTime(json, u"createdAt"_s);
    return model;
}

// The id comes from the caller, because this model does not hold one. An absent email or
// displayName becomes an empty text in the user, while the other optional fields stay optional.
// The result is marked as a server account, not a local one.
User AccountMeModel::toUser(const QString &userId) const
{
    User user;
    user.id = userId;
    user.email = email.value_or(QString());
    user.displayName = displayName.value_or(QString());
    user.createdAt = createdAt;
    user.username = username;
    user.phone = phone;
    user.firstName = firstName;
    user.lastName = lastName;
    user.birthDate = birthDate;
    user.gender = gender;
    user.avatarPresent = avatarPresent;
    user.isEmailVerified = emailVerified;
    user.isPhoneVerified = phoneVerified;
    user.profileCompleted = profileCompleted;
    user.accountStatus = accountStatus;
    user.linkedProviders = linkedProviders;
    user.isLocalAccount = false;
    return user;
}

AccountSessionModel AccountSessionModel::fromJson(const ValueMap &json)
{
    AccountSessionModel model;
    model.sessionKey = requiredString(json, u"sessionKey"_s);
    model.isCurrent = plainFlag(json, u"isCurrent"_s);
    model.deviceName = nullableString(json, u"deviceName"_s);
    model.devicePlatform = nullableString(json, u"devicePlatform"_s);
    model.ipAddress = nullableString(json, u"ipAddress"_s);
    model.createdAt = requiredDateTime(json, u"createdAt"_s);
    // An absent or unreadable last use leaves the field empty, but the same problem in createdAt
    // or expiresAt rejects the session.
    model.lastUsedAt = optionalDateTime(json, u"lastUsedAt"_s);
    model.expiresAt = requiredDateTime(json, u"expiresAt"_s);
    return model;
}

AuthMethodsModel AuthMethodsModel::fromJson(const ValueMap &json)
{
    AuthMethodsModel model;
    model.linkedProviders = linkedProvidersFromJson(json.value(u"linkedProviders"_s));
    model.googleLinkingAvailable = plainFlag(json, u"googleLinkingAvailable"_s);
    return model;
}

ProfileModel ProfileModel::fromJson(const ValueMap &json)
{
    ProfileModel model;
    // Required here, although AccountMeModel accepts an account without a display name.
    model.displayName = requiredString(json, u"displayName"_s);
    model.firstName = nullableString(json, u"firstName"_s);
    model.lastName = nullableString(json, u"lastName"_s);
    model.birthDate = optionalDateTime(json, u"birthDate"_s);
    model.gender = nullableString(json, u"gender"_s);
    model.profileCompleted = plainFlag(json, u"profileCompleted"_s);
    return model;
}

} // namespace vevuvi
