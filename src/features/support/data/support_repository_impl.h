/*
 * Declares the repository that stands between the support domain and the remote data source. It
 * adds the input limits, the id checks and the id generation; its methods hand out entities, never
 * the data-layer models.
 */
#pragma once

#include "features/support/domain/support_repository.h"

#include <memory>

namespace vevuvi {

// Forward declarations suffice for the two shared_ptr members and keep the data-layer headers out
// of files that include this one.
class SupportRemoteDataSource;
class UuidService;

class SupportRepositoryImpl final : public SupportRepository {
public:
    // Both maximum lengths apply after trimming and count UTF-16 units, the limit itself included.
    static constexpr int subjectMaxLength = 160;
    static constexpr int messageMaxLength = 8000;
    // Sent as the limit of each message request; the ticket list takes its limit from the
    // arguments instead.
    static constexpr int messagePageSize = 200;

    SupportRepositoryImpl(std::shared_ptr<SupportRemoteDataSource> remote, std::shared_ptr<UuidService> uuids);

    QCoro::Task<CreateSupportTicketResult> createTicket(SupportTicketCategory category, QString message,
                                                        QString subject) override;
    QCoro::Task<SupportTicketPage> listTickets(ListTicketsArgs args) override;
    QCoro::Task<SupportTicketDetail> getTicket(QString ticketId) override;
    QCoro::Task<SupportMessagePage> listMessages(QString ticketId, std::optional<DateTime> afterCreatedAt,
                                                 std::optional<QString> afterMessageId) override;
    QCoro::Task<SendSupportMessageResult> sendMessage(QString ticketId, QString clientMessageId,
                                                      QString message) override;
    QCoro::Task<MarkSupportTicketReadResult> markRead(QString ticketId, QString lastReadMessageId) override;
    QCoro::Task<ChangeSupportTicketStateResult> closeTicket(QString ticketId) override;
    QCoro::Task<ChangeSupportTicketStateResult> reopenTicket(QString ticketId) override;

    // A UUID in the 8-4-4-4-12 form (version digit 0–8, variant 8, 9, a or b), or the nil and
    // max ids; ValidationException "support_<field>_invalid" otherwise.
    static void _requireUuid(const QString &value, const QString &field);
    // Returns the trimmed text; throws if it is empty or longer than `maximum`.
    static QString _normalizeRequiredText(const QString &text, const QString &field, int maximum);
    // Accepts both parts or neither. The field names serve the error alone.
    static void _validateCursorPair(bool hasInstant, const QString &instantField, bool hasId, const QString &idField);

private:
    // Both are shared and set once; the methods use them without a null check.
    std::shared_ptr<SupportRemoteDataSource> _remote;
    std::shared_ptr<UuidService> _uuids;
};

} // namespace vevuvi
