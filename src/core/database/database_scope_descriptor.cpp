/*
 * Creates the scope descriptors and derives the physical box names from them. The scope id alone
 * decides the name, so a change in how an account's id is computed would lead to different boxes
 * and leave the existing data behind.
 */
#include "core/database/database_scope_descriptor.h"

#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"
#include "core/shared/sha256.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

DatabaseScopeDescriptor DatabaseScopeDescriptor::guest()
{
    return {QString::fromUtf16(guestScopeId), std::nullopt};
}

DatabaseScopeDescriptor DatabaseScopeDescriptor::legacyUnscoped()
{
    return {QString::fromUtf16(legacyUnscopedScopeId), std::nullopt};
}

DatabaseScopeDescriptor DatabaseScopeDescriptor::forAccount(const QString &userId)
{
    // Trimming comes before hashing, so " 42 " and "42" share one scope.
    const QString trimmed = userId.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
    const QByteArray digest = sha256Digest(trimmed.toUtf8());
    // The 32-byte digest encodes to 43 characters, of which 22 are kept, carrying 132 bits. That
    // length also keeps account ids distinct from the shorter fixed ids.
    const QByteArray encoded = digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).left(22);
    return {QString::fromLatin1(encoded), trimmed};
}

bool DatabaseScopeDescriptor::isGuest() const
{
    return !_userId && _scopeId == guestScopeId;
}

bool DatabaseScopeDescriptor::isLegacyUnscoped() const
{
    return _scopeId == legacyUnscopedScopeId;
}

QString DatabaseScopeDescriptor::physicalBoxName(const QString &logicalName) const
{
    // A box "notes" becomes "notes__scope_guest" for the guest and stays "notes" in the legacy
    // scope.
    if (logicalName == DatabaseBoxes::metadata || isLegacyUnscoped())
        return logicalName;
    return logicalName + u"__scope_"_s + _scopeId;
}

} // namespace vevuvi
