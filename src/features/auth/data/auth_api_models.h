/*
 * Shapes of the server's authentication answers, each with a static fromJson that builds it from a
 * ValueMap. The auth_api readers pull single fields out of such a map and fail on a bad one. The
 * Google and phone sign-in answers each convert into a TokenBundleModel, so the later steps of a
 * sign-in handle one token shape. SessionStatusModel and AccountMeModel belong together: the first
 * carries the user id that the second needs to become a User.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"
#include "features/auth/domain/auth_enums.h"
#include "features/auth/domain/otp_challenge.h"
#include "features/auth/domain/user.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// Strict readers of the server's JSON answers. Each failure is a FormatError with
// "Missing response field: <key>", "Invalid response field: <key>" or its own text; the API
// client turns it into "malformed_response".
namespace auth_api {
ValueMap requireJsonObject(const Value &body);
QString requiredString(const ValueMap &json, const QString &key);
std::optional<QString> nullableString(const ValueMap &json, const QString &key);
bool requiredBool(const ValueMap &json, const QString &key);
bool plainFlag(const ValueMap &json, const QString &key);
DateTime requiredDateTime(const ValueMap &json, const QString &key);
std::optional<DateTime> optionalDateTime(const ValueMap &json, const QString &key);
qint64 requiredInt(const ValueMap &json, const QString &key);
std::optional<qint64> nullableInt(const ValueMap &json, const QString &key);
std::optional<bool> boolOrNone(const ValueMap &json, const QString &key);

OtpChallenge otpChallengeFromJson(const ValueMap &json);
PendingEmailVerification pendingEmailVerificationFromJson(const ValueMap &json, const QString &email,
                                                          const std::optional<QString> &displayName);
// The phone code request's answer: the durations first, never negative.
OtpChallenge phoneOtpRequestFromJson(const ValueMap &json);
} // namespace auth_api

// The tokens of a new session.
struct TokenBundleModel {
    QString accessToken;
    QString refreshToken;
    QString tokenType = QStringLiteral("bearer");
    // A duration in seconds counted from the answer, not a point in time; the repository adds it
    // to its clock when it saves the tokens.
    qint64 accessTokenExpiresIn = 0;
    qint64 refreshTokenExpiresIn = 0;
    QString userId;
    bool profileCompleted = false;
    // Read for a provisional session, which is built from this bundle alone when the account
    // itself could not be loaded.
    bool emailVerified = false;

    static TokenBundleModel fromJson(const ValueMap &json);
};

// Carries the same token fields as TokenBundleModel plus isNewUser, which has no place there and
// so is lost in toTokenBundle.
struct GoogleLoginResponseModel {
    QString userId;
    bool isNewUser = false;
    bool profileCompleted = false;
    bool emailVerified = false;
    QString accessToken;
    QString refreshToken;
    QString tokenType;
    qint64 accessTokenExpiresIn = 0;
    qint64 refreshTokenExpiresIn = 0;

    static GoogleLoginResponseModel fromJson(const ValueMap &json);
    TokenBundleModel toTokenBundle() const;
};

// One shape for an accepted and a refused code, which is why the user and token fields are
// optional. Go through requireTokenBundle instead of reading them directly; it throws for a
// refusal.
struct PhoneOtpVerifyResponseModel {
    int attemptsRemaining = 0;
    bool verified = false;
    // Compared with the challenge the caller expects, so an answer to another challenge yields no
    // bundle.
    QString challengeId;
    std::optional<QString> userId;
    std::optional<bool> isNewUser;
    std::optional<bool> profileCompleted;
    std::optional<QString> accessToken;
    std::optional<QString> refreshToken;
    std::optional<QString> tokenType;
    std::optional<qint64> accessTokenExpiresIn;
    std::optional<qint64> refreshTokenExpiresIn;

    static PhoneOtpVerifyResponseModel fromJson(const ValueMap &json);
    // The bundle of a verified answer for the expected challenge; AuthenticationException
    // "invalid_otp" / "otp_attempts_exceeded" for a refused code.
    TokenBundleModel requireTokenBundle(const QString &expectedChallengeId) const;
};

struct SessionStatusModel {
    QString userId;
    // Becomes the id of the AuthSession that the repository stores.
    QString sessionKey;
    bool profileCompleted = false;
    AccountStatus accountStatus = AccountStatus::unknown;
    DateTime sessionExpiresAt;

    static SessionStatusModel fromJson(const ValueMap &json);
};

// Holds no user id, so toUser must be given one; the repository passes SessionStatusModel::userId,
// which ties the two answers together.
struct AccountMeModel {
    std::optional<QString> username;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> displayName;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> gender;
    bool phoneVerified = false;
    bool emailVerified = false;
    bool profileCompleted = false;
    std::optional<DateTime> birthDate;
    // The repository replaces this and profileCompleted with the values from SessionStatusModel
    // when it joins both answers into a session.
    AccountStatus accountStatus = AccountStatus::unknown;
    bool avatarPresent = false;
    QList<LinkedAuthProvider> linkedProviders;
    DateTime createdAt;

    static AccountMeModel fromJson(const ValueMap &json);
    User toUser(const QString &userId) const;
};

struct AccountSessionModel {
    QString sessionKey;
    bool isCurrent = false;
    std::optional<QString> deviceName;
    std::optional<QString> devicePlatform;
    std::optional<QString> ipAddress;
    DateTime createdAt;
    // Empty when there is no last use to report, unlike createdAt and expiresAt, which have a
    // value in each session.
    std::optional<DateTime> lastUsedAt;
    DateTime expiresAt;

    static AccountSessionModel fromJson(const ValueMap &json);
};

struct AuthMethodsModel {
    QList<LinkedAuthProvider> linkedProviders;
    bool googleLinkingAvailable = false;

    static AuthMethodsModel fromJson(const ValueMap &json);
};

// The answer to a profile write; read only to check it.
struct ProfileModel {
    QString displayName;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<DateTime> birthDate;
    std::optional<QString> gender;
    bool profileCompleted = false;

    static ProfileModel fromJson(const ValueMap &json);
};

} // namespace vevuvi
