#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// One data scope of the store: the guest, an account, or the old unscoped layout. Every
// scope has its own copy of every box but the metadata box. Two descriptors are the same
// scope when their scope ids are equal.
class DatabaseScopeDescriptor {
public:
    static constexpr const char16_t *guestScopeId = u"guest";
    static constexpr const char16_t *legacyUnscopedScopeId = u"legacy_unscoped";

    // The scope of no account; active at start-up.
    static DatabaseScopeDescriptor guest();
    // The box names of older versions, without any scope suffix.
    static DatabaseScopeDescriptor legacyUnscoped();
    // The account's scope: the first 22 characters of the unpadded Base64url SHA-256 of the
    // trimmed user id. ArgumentError "userId" "Must not be blank." for a blank id.
    static DatabaseScopeDescriptor forAccount(const QString &userId);

    const QString &scopeId() const noexcept { return _scopeId; }
    // The trimmed user id of an account scope.
    const std::optional<QString> &userId() const noexcept { return _userId; }

    bool isGuest() const;
    bool isLegacyUnscoped() const;

    // The metadata box and every box of the legacy scope keep their logical name; any other
    // is "<logical>__scope_<scopeId>". The engine lower-cases it.
    QString physicalBoxName(const QString &logicalName) const;

    friend bool operator==(const DatabaseScopeDescriptor &a, const DatabaseScopeDescriptor &b)
    {
        return a._scopeId == b._scopeId;
    }

private:
    DatabaseScopeDescriptor(QString scopeId, std::optional<QString> userId)
        : _scopeId(std::move(scopeId)), _userId(std::move(userId))
    {
    }

    QString _scopeId;
    std::optional<QString> _userId;
};

} // namespace vevuvi
