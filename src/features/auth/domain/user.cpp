/*
 * Converts the user to and from a JSON map and derives avatar initials. fromJson reads each key
 * through the auth_json helpers, which accept several value types, and gives up when the id or
 * creation time is missing. toJson writes the same keys, with date-times in UTC that fromJson
 * turns back into local time. Unknown account states and providers are tolerated, so one odd value
 * does not lose the user.
 */
#include "features/auth/domain/user.h"

#include "features/auth/domain/json_text.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vevuvi {

AccountStatus accountStatusFromApi(const std::optional<QString> &text)
{
    if (!text)
        return AccountStatus::unknown;
    // A name that matches no enumerator also becomes unknown, the same result as a missing text.
    return enumFromName<AccountStatus>(*text, AccountStatus::unknown);
}

std::optional<LinkedAuthProvider> linkedProviderOf(AuthProvider provider)
{
    switch (provider) {
    case AuthProvider::phone:
        return LinkedAuthProvider::phone;
    case AuthProvider::password:
        return LinkedAuthProvider::password;
    case AuthProvider::google:
        return LinkedAuthProvider::google;
    default:
        // A provider without a linked counterpart gives none, so callers must handle the empty
        // case.
        return std::nullopt;
    }
}

QList<LinkedAuthProvider> linkedProvidersFromJson(const Value &value)
{
    QList<LinkedAuthProvider> providers;
    const std::optional<ValueList> list = value.asList();
    if (!list)
        return providers;
    for (const Value &element : *list) {
        const std::optional<QString> text = auth_json::textOf(element);
        if (!text)
            continue;
        const std::optional<LinkedAuthProvider> provider = enumFromName<LinkedAuthProvider>(*text);
        // The first occurrence fixes the position: phone, google, phone becomes phone, google.
        if (provider && !providers.contains(*provider))
            providers.append(*provider);
    }
    return providers;
}

User User::copyWith(AccountStatus status, std::optional<DateTime> signedInAt, bool completed) const
{
    User copy = *this;
    copy.accountStatus = status;
    // The argument replaces the old time even when it is empty, so passing none erases the last
    // sign-in time. Pass the current value to keep it.
    copy.lastSignedInAt = std::move(signedInAt);
    copy.profileCompleted = completed;
    return copy;
}

QString User::initials() const
{
    QString source = displayName;
    // A blank display name falls back to the username, and a blank or absent username to the
    // e-mail address.
    if (source.trimmed().isEmpty())
        source = (username && !username->trimmed().isEmpty()) ? *username : email;
    static const QRegularExpression spaces(u"\\s+"_s);
    const QStringList parts = source.trimmed().split(spaces, Qt::SkipEmptyParts);
    // Reached when the e-mail fallback is blank as well.
    if (parts.isEmpty())
        return u"?"_s;
    QString result;
    // At most two words count: "one two three" gives "OT". An e-mail address has no spaces, so it
    // gives one letter.
    for (qsizetype i = 0; i < parts.size() && i < 2; ++i)
        result += parts[i].left(1).toUpper();
    return result;
}

ValueMap User::toJson() const
{
    ValueMap json;
    json.insert(u"id"_s, id);
    json.insert(u"email"_s, email);
    json.insert(u"displayName"_s, displayName);
    json.insert(u"createdAt"_s, auth_json::utcIso(createdAt));
    // An absent value leaves its key out instead of writing null. fromJson reads a missing key as
    // none again.
    const auto optionalText = [&json](const QString &key, const std::optional<QString> &value) {
        if (value)
            json.insert(key, *value);
    };
    optionalText(u"username"_s, username);
    optionalText(u"phone"_s, phone);
    optionalText(u"firstName"_s, firstName);
    optionalText(u"lastName"_s, lastName);
    if (birthDate)
        json.insert(u"birthDate"_s, auth_json::utcIso(*birthDate));
    optionalText(u"gender"_s, gender);
    if (lastSignedInAt)
        json.insert(u"lastSignedInAt"_s, auth_json::utcIso(*lastSignedInAt));
    optionalText(u"avatarUrl"_s, avatarUrl);
    json.insert(u"avatarPresent"_s, avatarPresent);
    json.insert(u"isEmailVerified"_s, isEmailVerified);
    json.insert(u"isPhoneVerified"_s, isPhoneVerified);
    json.insert(u"isLocalAccount"_s, isLocalAccount);
    json.insert(u"profileCompleted"_s, profileCompleted);
    json.insert(u"accountStatus"_s, enumName(accountStatus));
    QStringList providers;
    for (LinkedAuthProvider provider : linkedProviders)
        providers.append(enumName(provider));
    json.insert(u"linkedProviders"_s, Value::stringList(providers));
    return json;
}

std::optional<User> User::fromJson(const ValueMap &json)
{
    const std::optional<QString> id = auth_json::textOf(json.value(u"id"_s));
    const std::optional<DateTime> createdAt = auth_json::localDateTimeOf(json.value(u"createdAt"_s));
    // The id is the basis of equality, so a user with an empty one is refused here.
    if (!id || id->isEmpty() || !createdAt)
        return std::nullopt;
    User user;
    user.id = *id;
    user.createdAt = *createdAt;
    user.linkedProviders = linkedProvidersFromJson(json.value(u"linkedProviders"_s));
    // E-mail and display name are plain strings, so a missing one becomes empty, while the
    // optional fields below stay none.
    user.email = auth_json::textOf(json.value(u"email"_s)).value_or(QString());
    user.displayName = auth_json::textOf(json.value(u"displayName"_s)).value_or(QString());
    user.username = auth_json::textOf(json.value(u"username"_s));
    user.phone = auth_json::textOf(json.value(u"phone"_s));
    user.firstName = auth_json::textOf(json.value(u"firstName"_s));
    user.lastName = auth_json::textOf(json.value(u"lastName"_s));
    user.gender = auth_json::textOf(json.value(u"gender"_s));
    user.avatarUrl = auth_json::textOf(json.value(u"avatarUrl"_s));
    user.birthDate = auth_json::localDateTimeOf(json.value(u"birthDate"_s));
    user.lastSignedInAt = auth_json::localDateTimeOf(json.value(u"lastSignedInAt"_s));
    // The flags accept nothing but a JSON true; the text "true" or the number 1 reads as false.
    user.avatarPresent = auth_json::isTrue(json.value(u"avatarPresent"_s));
    user.isEmailVerified = auth_json::isTrue(json.value(u"isEmailVerified"_s));
    user.isPhoneVerified = auth_json::isTrue(json.value(u"isPhoneVerified"_s));
    user.isLocalAccount = auth_json::isTrue(json.value(u"isLocalAccount"_s));
    user.profileCompleted = auth_json::isTrue(json.value(u"profileCompleted"_s));
    user.accountStatus = accountStatusFromApi(auth_json::textOf(json.value(u"accountStatus"_s)));
    return user;
}

} // namespace vevuvi
