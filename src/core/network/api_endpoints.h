#pragma once

#include <QString>

namespace vevuvi {

// Server paths that carry an identifier, relative to the server base address. Each identifier
// becomes exactly one path segment: every byte of its UTF-8 form outside ASCII letters, digits
// and - _ . ! ~ * ' ( ) is written as %XX (upper-case hex). An identifier that is "." or ".."
// would climb the path however it is encoded, so it is refused with ArgumentError; nothing else
// is checked: an empty identifier gives a path ending in "/".
class ApiEndpoints {
public:
    ApiEndpoints() = delete;

    static QString partnerSpace(const QString &spaceId);
    static QString partnerPause(const QString &spaceId);
    static QString partnerResume(const QString &spaceId);
    static QString partnerBlockSpace(const QString &spaceId);
    static QString partnerInvite(const QString &inviteId);
    static QString partnerBlock(const QString &blockId);
    static QString partnerSharingPolicy(const QString &policyKey);
    static QString partnerSharingItems(const QString &itemKind);
    static QString partnerSharingItem(const QString &itemKind, const QString &itemId);
    static QString partnerSharedTask(const QString &taskId);
    static QString partnerSharedHabit(const QString &habitId);
    static QString partnerSharedGoal(const QString &goalId);
    static QString partnerSharedEvent(const QString &eventId);
    static QString partnerSharedStatus(const QString &statusId);
    static QString periodPartnerConnection(const QString &connectionId);
    static QString periodPartnerConnectionSnapshot(const QString &connectionId);
    static QString periodPartnerConnectionPermissions(const QString &connectionId);
    static QString periodPartnerInvite(const QString &inviteId);
    static QString story(const QString &storyId);
    static QString storyView(const QString &storyId);
    static QString storyComplete(const QString &storyId);
    static QString supportTicket(const QString &ticketId);
    static QString supportMessages(const QString &ticketId);
    static QString supportRead(const QString &ticketId);
    static QString supportClose(const QString &ticketId);
    static QString supportReopen(const QString &ticketId);
    static QString backup(const QString &backupId);
    static QString restoreBackup(const QString &backupId);
    static QString file(const QString &fileId);
    static QString restoreFile(const QString &fileId);
    static QString notificationDevice(const QString &registrationId);
    static QString revokeSession(const QString &sessionId);

    // One identifier as a single encoded path segment.
    static QString segment(const QString &id);
};

} // namespace vevuvi
