/*
 * Reads and clears the pending partner invite a user has in the preferences box. Both operations
 * build the entry's key from the trimmed user id, then make one database call. Stored data is
 * checked on each read, and anything that does not form a usable invite is reported as none, with
 * the entry left in place.
 */
#include "features/cycle_tracker/data/period_partner/local_period_partner_invite_store.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString preferencesBox()
{
    return QString::fromUtf16(DatabaseBoxes::preferences);
}

// Absent and null both give empty text, which inviteOf then treats as a missing value.
QString textOf(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (!value || value->isNull())
        return {};
    return plainText(*value);
}

std::optional<PeriodPartnerInvite> inviteOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    // Keys are copied in their plain text form so that the lookups by text key below can find
    // them.
    ValueMap map;
    for (const ValueMap::Entry &entry : stored.toMap())
        map.insert(Value(plainText(entry.key)), entry.value);
    // The permissions map serves only as a condition for accepting the entry; its contents are not
    // looked at.
    const Value *permissions = map.find(Value(u"permissions"_s));
    if (!permissions || !permissions->isMap())
        return std::nullopt;
    PeriodPartnerInvite invite;
    invite.id = textOf(map, u"id"_s);
    invite.inviteCode = textOf(map, u"inviteCode"_s);
    const std::optional<DateTime> expiresAt = DateTime::tryParse(textOf(map, u"expiresAt"_s));
    // Expiry is parsed but not compared with the current time, so an invite past its date is still
    // returned.
    if (!expiresAt || invite.id.isEmpty() || invite.inviteCode.isEmpty())
        return std::nullopt;
    invite.expiresAt = *expiresAt;
    return invite;
}

} // namespace

LocalPeriodPartnerInviteStore::LocalPeriodPartnerInviteStore(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

// " u1 " and "u1" lead to the same entry; a blank id throws.
QString LocalPeriodPartnerInviteStore::key(const QString &userId)
{
    const QString trimmed = userId.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
    return u"period_partner_pending_invite_v1:"_s + trimmed;
}

QCoro::Task<std::optional<PeriodPartnerInvite>> LocalPeriodPartnerInviteStore::read(QString userId)
{
    const QString storedKey = key(userId);
    const std::optional<Value> stored = _database->get<Value>(preferencesBox(), Value(storedKey));
    co_return stored ? inviteOf(*stored) : std::nullopt;
}

QCoro::Task<void> LocalPeriodPartnerInviteStore::clear(QString userId)
{
    const QString storedKey = key(userId);
    _database->deleteKey(preferencesBox(), Value(storedKey), true);
    co_return;
}

} // namespace vevuvi
