/*
 * Plain value types of the support feature: tickets, messages, pages of both, and the results of
 * the server calls. The enums carry an unknown member for texts this build does not recognise, and
 * the records start from it until a reader fills them in. Optional fields stand for facts that may
 * not exist yet, such as a ticket never resolved. The records that are cached or shown compare by
 * value.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The order matters: the API text tables are indexed by these values, and unknown has to stay last
// because it is the one without a text.
enum class SupportTicketStatus { open, waitingAdmin, waitingUser, resolved, closed, unknown };
constexpr auto enumNameTable(SupportTicketStatus)
{
    // Enumerator spellings, not API texts: here waitingAdmin, on the wire waiting_admin.
    return enumNames(u"open", u"waitingAdmin", u"waitingUser", u"resolved", u"closed", u"unknown");
}

enum class SupportTicketPriority { low, normal, high, urgent, unknown };
constexpr auto enumNameTable(SupportTicketPriority)
{
    return enumNames(u"low", u"normal", u"high", u"urgent", u"unknown");
}

enum class SupportTicketCategory { general, technical, account, billing, feedback, other, unknown };
constexpr auto enumNameTable(SupportTicketCategory)
{
    return enumNames(u"general", u"technical", u"account", u"billing", u"feedback", u"other", u"unknown");
}

enum class SupportSenderType { user, admin, system, unknown };
constexpr auto enumNameTable(SupportSenderType)
{
    return enumNames(u"user", u"admin", u"system", u"unknown");
}

// How a bubble shows: server messages are sent; the one optimistic message is sending, then
// failed when its request failed. Local only.
enum class SupportMessageDeliveryState { sending, sent, failed };
constexpr auto enumNameTable(SupportMessageDeliveryState)
{
    return enumNames(u"sending", u"sent", u"failed");
}

// The API texts; empty for unknown, which is never sent.
QString supportTicketStatusToApi(SupportTicketStatus value);
QString supportTicketPriorityToApi(SupportTicketPriority value);
QString supportTicketCategoryToApi(SupportTicketCategory value);
QString supportSenderTypeToApi(SupportSenderType value);

// Exact, case-sensitive readers of the API texts; anything else is unknown.
SupportTicketStatus supportTicketStatusFromApi(const QString &text);
SupportTicketPriority supportTicketPriorityFromApi(const QString &text);
SupportTicketCategory supportTicketCategoryFromApi(const QString &text);
SupportSenderType supportSenderTypeFromApi(const QString &text);

struct SupportTicket {
    QString ticketId;
    QString subject;
    SupportTicketCategory category = SupportTicketCategory::unknown;
    SupportTicketStatus status = SupportTicketStatus::unknown;
    SupportTicketPriority priority = SupportTicketPriority::unknown;
    qint64 version = 0;
    DateTime lastMessageAt;
    std::optional<DateTime> lastUserMessageAt;
    std::optional<DateTime> lastAdminMessageAt;
    std::optional<DateTime> resolvedAt;
    std::optional<DateTime> closedAt;
    DateTime createdAt;
    DateTime updatedAt;

    // A resolved ticket still takes messages; only a closed one does not.
    bool canSendMessage() const noexcept { return status != SupportTicketStatus::closed; }

    // Memberwise, so a new field takes part in the comparison by itself. The local cache relies on
    // equality to find a record unchanged.
    friend bool operator==(const SupportTicket &, const SupportTicket &) = default;
};

struct SupportMessage {
    QString messageId;
    SupportSenderType senderType = SupportSenderType::unknown;
    // Chosen on the device before the request leaves; a retry carries the same one, which ties the
    // attempts to a single message.
    std::optional<QString> clientMessageId;
    std::optional<QString> replyToMessageId;
    std::optional<QString> body;
    DateTime createdAt;

    // A body of blanks alone counts as none, the same as an absent one.
    bool hasBody() const { return body && !body->trimmed().isEmpty(); }

    friend bool operator==(const SupportMessage &, const SupportMessage &) = default;
};

// The ticket with the user's read marker. Server results that hold just a SupportTicket lack the
// marker, so whoever builds a detail from them has to carry the old marker over.
struct SupportTicketDetail {
    SupportTicket ticket;
    std::optional<QString> lastReadMessageId;
    std::optional<DateTime> lastReadAt;

    friend bool operator==(const SupportTicketDetail &, const SupportTicketDetail &) = default;
};

struct SupportTicketPage {
    QList<SupportTicket> tickets;
    bool hasMore = false;

    friend bool operator==(const SupportTicketPage &, const SupportTicketPage &) = default;
};

struct SupportMessagePage {
    QList<SupportMessage> messages;
    // True when the server holds messages after the last one here.
    bool hasMore = false;

    friend bool operator==(const SupportMessagePage &, const SupportMessagePage &) = default;
};

struct CreateSupportTicketResult {
    SupportTicket ticket;
};

struct SendSupportMessageResult {
    SupportTicket ticket;
    SupportMessage message;
};

// The marker as the server recorded it, which is what gets stored rather than the id that was
// sent.
struct MarkSupportTicketReadResult {
    QString lastReadMessageId;
    DateTime lastReadAt;
};

struct ChangeSupportTicketStateResult {
    SupportTicket ticket;
};

} // namespace vevuvi
