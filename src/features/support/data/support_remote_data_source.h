/*
 * Declares the asynchronous interface to the support endpoints and its implementation on top of
 * ApiClient. Callers hold the interface, as the repository does, so another implementation can
 * take its place. Methods hand back the decoded models rather than bare entities; unwrapping them
 * is left to the caller.
 */
#pragma once

#include "features/support/data/support_models.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace vevuvi {

// A forward declaration is enough because the header merely stores a shared_ptr to it; the source
// file includes the full type.
class ApiClient;

// The support endpoints. Every failure of the client or of a reader reaches the caller.
class SupportRemoteDataSource {
public:
    // Virtual because implementations are owned and destroyed through pointers to this base.
    virtual ~SupportRemoteDataSource() = default;

    // The ids inside the request are chosen by the client side, not returned first by the server.
    virtual QCoro::Task<CreateSupportTicketResultModel> createTicket(CreateSupportTicketRequestModel request) = 0;
    // Both cursor values are given for a following page and neither for the first one.
    // Implementations receive the statuses as API texts, already converted.
    virtual QCoro::Task<SupportTicketPageModel> listTickets(QStringList statuses, int limit,
                                                            std::optional<DateTime> beforeLastMessageAt,
                                                            std::optional<QString> beforeTicketId) = 0;
    virtual QCoro::Task<SupportTicketDetailModel> getTicket(QString ticketId) = 0;
    // Pages from older to newer by the position after the given message; without a cursor the
    // request names no starting point.
    virtual QCoro::Task<SupportMessagePageModel> listMessages(QString ticketId, int limit,
                                                              std::optional<DateTime> afterCreatedAt,
                                                              std::optional<QString> afterMessageId) = 0;
    virtual QCoro::Task<SendSupportMessageResultModel> sendMessage(SendSupportMessageRequestModel request,
                                                                   QString ticketId) = 0;
    // Parameters are values rather than references, here and in the other methods, because a
    // coroutine may outlive the call expression that started it.
    virtual QCoro::Task<MarkSupportTicketReadResultModel> markRead(MarkSupportTicketReadRequestModel request,
                                                                   QString ticketId) = 0;
    // Returns the changed ticket, as reopenTicket does, so no second request is needed to learn
    // its new state.
    virtual QCoro::Task<ChangeSupportTicketStateResultModel> closeTicket(QString ticketId) = 0;
    virtual QCoro::Task<ChangeSupportTicketStateResultModel> reopenTicket(QString ticketId) = 0;
};

// Stateless apart from the client, so separate calls do not influence each other through this
// object.
class VevuviSupportRemoteDataSource final : public SupportRemoteDataSource {
public:
    explicit VevuviSupportRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<CreateSupportTicketResultModel> createTicket(CreateSupportTicketRequestModel request) override;
    QCoro::Task<SupportTicketPageModel> listTickets(QStringList statuses, int limit,
                                                    std::optional<DateTime> beforeLastMessageAt,
                                                    std::optional<QString> beforeTicketId) override;
    QCoro::Task<SupportTicketDetailModel> getTicket(QString ticketId) override;
    QCoro::Task<SupportMessagePageModel> listMessages(QString ticketId, int limit,
                                                      std::optional<DateTime> afterCreatedAt,
                                                      std::optional<QString> afterMessageId) override;
    QCoro::Task<SendSupportMessageResultModel> sendMessage(SendSupportMessageRequestModel request,
                                                           QString ticketId) override;
    QCoro::Task<MarkSupportTicketReadResultModel> markRead(MarkSupportTicketReadRequestModel request,
                                                           QString ticketId) override;
    QCoro::Task<ChangeSupportTicketStateResultModel> closeTicket(QString ticketId) override;
    QCoro::Task<ChangeSupportTicketStateResultModel> reopenTicket(QString ticketId) override;

private:
    // Shared ownership; it is set once in the constructor and not checked for null.
    std::shared_ptr<ApiClient> _client;
};

} // namespace vevuvi
