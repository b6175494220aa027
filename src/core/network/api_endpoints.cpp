/*
 * Builds server paths by joining fixed prefixes with identifiers encoded by segment. Paths for a
 * part of a resource, or an action on it, extend the path of that resource, so its prefix and
 * encoding are decided in one place. The results are plain strings, and a refused identifier
 * throws before there is a path to send.
 */
#include "core/network/api_endpoints.h"

#include "core/errors/core_error.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Encodes the UTF-8 form of the identifier, so "a/b c" becomes "a%2Fb%20c" and its slash cannot
// start a new segment. Pass the raw identifier: encoding a second time would turn "%2F" into
// "%252F".
QString ApiEndpoints::segment(const QString &id)
{
    // A dot segment would be removed or climb one level once the address is resolved, and
    // percent-encoding cannot help: "%2E" is the same character to every URL parser.
    if (id == u"." || id == u"..")
        throw ArgumentError(u"An identifier cannot be a dot segment."_s, u"id"_s);
    // Letters, digits and - . _ ~ stay as they are, and so do ! * ' ( ).
    return QString::fromLatin1(QUrl::toPercentEncoding(id, "!*'()"));
}

QString ApiEndpoints::partnerSpace(const QString &spaceId)
{
    return u"/api/v1/partner/spaces/"_s + segment(spaceId);
}

// The space path is already encoded, so only the literal suffix is added. An empty identifier
// leaves an empty segment in the middle: "/api/v1/partner/spaces//pause".
QString ApiEndpoints::partnerPause(const QString &spaceId)
{
    return partnerSpace(spaceId) + u"/pause"_s;
}

QString ApiEndpoints::partnerResume(const QString &spaceId)
{
    return partnerSpace(spaceId) + u"/resume"_s;
}

// Takes the identifier of a space, while partnerBlock takes that of a block and uses another
// prefix.
QString ApiEndpoints::partnerBlockSpace(const QString &spaceId)
{
    return partnerSpace(spaceId) + u"/block"_s;
}

QString ApiEndpoints::partnerInvite(const QString &inviteId)
{
    return u"/api/v1/partner/invites/"_s + segment(inviteId);
}

QString ApiEndpoints::partnerBlock(const QString &blockId)
{
    return u"/api/v1/partner/blocks/"_s + segment(blockId);
}

QString ApiEndpoints::partnerSharingPolicy(const QString &policyKey)
{
    return u"/api/v1/partner/sharing/policies/"_s + segment(policyKey);
}

QString ApiEndpoints::partnerSharingItems(const QString &itemKind)
{
    return u"/api/v1/partner/sharing/items/"_s + segment(itemKind);
}

// Both parts are encoded separately and only the slash between them is literal. Kind "task" with
// item "a/b" gives "/api/v1/partner/sharing/items/task/a%2Fb". A dot segment in either part
// throws.
QString ApiEndpoints::partnerSharingItem(const QString &itemKind, const QString &itemId)
{
    return partnerSharingItems(itemKind) + u'/' + segment(itemId);
}

QString ApiEndpoints::partnerSharedTask(const QString &taskId)
{
    return u"/api/v1/partner/shared/tasks/"_s + segment(taskId);
}

QString ApiEndpoints::partnerSharedHabit(const QString &habitId)
{
    return u"/api/v1/partner/shared/habits/"_s + segment(habitId);
}

QString ApiEndpoints::partnerSharedGoal(const QString &goalId)
{
    return u"/api/v1/partner/shared/goals/"_s + segment(goalId);
}

QString ApiEndpoints::partnerSharedEvent(const QString &eventId)
{
    return u"/api/v1/partner/shared/events/"_s + segment(eventId);
}

QString ApiEndpoints::partnerSharedStatus(const QString &statusId)
{
    return u"/api/v1/partner/shared/statuses/"_s + segment(statusId);
}

// Base of the snapshot and permissions paths below; a change to this prefix moves both of them
// too.
QString ApiEndpoints::periodPartnerConnection(const QString &connectionId)
{
    return u"/api/v1/period/partner/connections/"_s + segment(connectionId);
}

QString ApiEndpoints::periodPartnerConnectionSnapshot(const QString &connectionId)
{
    return periodPartnerConnection(connectionId) + u"/snapshot"_s;
}

QString ApiEndpoints::periodPartnerConnectionPermissions(const QString &connectionId)
{
    return periodPartnerConnection(connectionId) + u"/permissions"_s;
}

// Invites here sit under the period prefix, apart from those of partnerInvite, so the two
// identifiers are not interchangeable.
QString ApiEndpoints::periodPartnerInvite(const QString &inviteId)
{
    return u"/api/v1/period/partner/invites/"_s + segment(inviteId);
}

QString ApiEndpoints::story(const QString &storyId)
{
    return u"/api/v1/stories/"_s + segment(storyId);
}

QString ApiEndpoints::storyView(const QString &storyId)
{
    return story(storyId) + u"/view"_s;
}

QString ApiEndpoints::storyComplete(const QString &storyId)
{
    return story(storyId) + u"/complete"_s;
}

// The messages, read, close and reopen paths all grow from this one, so the ticket identifier is
// encoded once, here.
QString ApiEndpoints::supportTicket(const QString &ticketId)
{
    return u"/api/v1/support/tickets/"_s + segment(ticketId);
}

QString ApiEndpoints::supportMessages(const QString &ticketId)
{
    return supportTicket(ticketId) + u"/messages"_s;
}

QString ApiEndpoints::supportRead(const QString &ticketId)
{
    return supportTicket(ticketId) + u"/read"_s;
}

QString ApiEndpoints::supportClose(const QString &ticketId)
{
    return supportTicket(ticketId) + u"/close"_s;
}

QString ApiEndpoints::supportReopen(const QString &ticketId)
{
    return supportTicket(ticketId) + u"/reopen"_s;
}

QString ApiEndpoints::backup(const QString &backupId)
{
    return u"/api/v1/backups/"_s + segment(backupId);
}

// Unlike revokeSession, the action is part of the path: "b1" gives "/api/v1/backups/b1/restore".
QString ApiEndpoints::restoreBackup(const QString &backupId)
{
    return backup(backupId) + u"/restore"_s;
}

QString ApiEndpoints::file(const QString &fileId)
{
    return u"/api/v1/files/"_s + segment(fileId);
}

QString ApiEndpoints::restoreFile(const QString &fileId)
{
    return file(fileId) + u"/restore"_s;
}

QString ApiEndpoints::notificationDevice(const QString &registrationId)
{
    return u"/api/v1/notifications/devices/"_s + segment(registrationId);
}

// The path names just the session and holds no action word, so the revoking has to come from the
// HTTP method the caller chooses.
QString ApiEndpoints::revokeSession(const QString &sessionId)
{
    return u"/api/v1/auth/sessions/"_s + segment(sessionId);
}

} // namespace vevuvi
