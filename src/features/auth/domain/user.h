#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"
#include "features/auth/domain/auth_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The signed-in person. Equal when the ids are equal.
struct User {
    QString id;
    QString email;
    QString displayName;
    DateTime createdAt;
    std::optional<QString> username;
    std::optional<QString> phone;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<DateTime> birthDate;
    std::optional<QString> gender;
    std::optional<DateTime> lastSignedInAt;
    std::optional<QString> avatarUrl;
    bool avatarPresent = false;
    bool isEmailVerified = false;
    bool isPhoneVerified = false;
    bool isLocalAccount = false;
    bool profileCompleted = false;
    AccountStatus accountStatus = AccountStatus::unknown;
    // In insertion order, without duplicates.
    QList<LinkedAuthProvider> linkedProviders;

    // A copy with these three replaced.
    User copyWith(AccountStatus status, std::optional<DateTime> signedInAt, bool completed) const;
    // One or two upper-case letters for an avatar without a picture, "?" when nothing is known.
    QString initials() const;

    ValueMap toJson() const;
    // None without an id or a readable "createdAt".
    static std::optional<User> fromJson(const ValueMap &json);

    friend bool operator==(const User &a, const User &b) noexcept { return a.id == b.id; }
};

// The list's texts mapped to providers: unknown ones skipped, duplicates collapsed, order kept.
// Anything but a list gives none.
QList<LinkedAuthProvider> linkedProvidersFromJson(const Value &value);

} // namespace vevuvi
