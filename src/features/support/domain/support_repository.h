/*
 * The contract between the support screens and the server, written as coroutines that either
 * return a result or throw. Arguments are taken by value because a coroutine can outlive the
 * caller's variables.
 */
#pragma once

#include "features/support/domain/support_entities.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <optional>

namespace vevuvi {

// The support feature's server side: validates every argument before a request leaves, and
// raises what the server or the client raised.
class SupportRepository {
public:
    virtual ~SupportRepository() = default;

    struct ListTicketsArgs {
        QSet<SupportTicketStatus> statuses;
        std::optional<DateTime> beforeLastMessageAt;
        std::optional<QString> beforeTicketId;
        // Upper bound on the tickets asked for in one page.
        int limit = 30;
    };

    virtual QCoro::Task<CreateSupportTicketResult> createTicket(SupportTicketCategory category, QString message,
                                                                QString subject) = 0;
    virtual QCoro::Task<SupportTicketPage> listTickets(ListTicketsArgs args) = 0;
    virtual QCoro::Task<SupportTicketDetail> getTicket(QString ticketId) = 0;
    // The two cursor values belong together: both empty for the first page, then createdAt and
    // messageId of the last message held.
    virtual QCoro::Task<SupportMessagePage> listMessages(QString ticketId, std::optional<DateTime> afterCreatedAt,
                                                         std::optional<QString> afterMessageId) = 0;
    // Repeating a failed send must pass the same clientMessageId; a new message gets a new one.
    virtual QCoro::Task<SendSupportMessageResult> sendMessage(QString ticketId, QString clientMessageId,
                                                              QString message) = 0;
    virtual QCoro::Task<MarkSupportTicketReadResult> markRead(QString ticketId, QString lastReadMessageId) = 0;
    // Closing and reopening return the ticket alone, without the user's read marker.
    virtual QCoro::Task<ChangeSupportTicketStateResult> closeTicket(QString ticketId) = 0;
    virtual QCoro::Task<ChangeSupportTicketStateResult> reopenTicket(QString ticketId) = 0;
};

} // namespace vevuvi
