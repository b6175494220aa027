/*
 * Answers every support call from memory, so a test decides each outcome. Listing, reading and
 * sending share one path: record the argument, rethrow the failure set for that call if there is
 * one, and otherwise answer from a callback or the details table. As the record comes first, a
 * failed call is counted too. Only listTickets can suspend; the other methods run to their end
 * within the call.
 */
#pragma once

#include "core/shared/shared_future.h"
#include "features/support/domain/support_repository.h"

#include <QHash>
#include <QList>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi::testing {

// A support server in memory: answers from what a test sets, counts the calls and can hold a
// ticket-list answer until the test lets it go.
class ScriptedSupportRepository final : public SupportRepository {
public:
    std::function<SupportTicketPage(const ListTicketsArgs &)> onList = [](const ListTicketsArgs &) {
        return SupportTicketPage{};
    };
    // Keyed by ticket id. An id that is absent yields a default-made detail and no error.
    QHash<QString, SupportTicketDetail> details;
    std::function<SupportMessagePage(const std::optional<QString> &afterId)> onMessages =
        [](const std::optional<QString> &) { return SupportMessagePage{}; };
    // Has no default: a send that gets past sendFailure while this is empty throws
    // std::bad_function_call.
    std::function<SendSupportMessageResult(const QString &clientId, const QString &text)> onSend;
    // A null pointer means success. A failure stays set after it is thrown, so a repeated call
    // fails again until the test clears it.
    std::exception_ptr listFailure;
    std::exception_ptr detailFailure;
    std::exception_ptr messagesFailure;
    std::exception_ptr sendFailure;
    // While set and not completed, list answers wait for it.
    std::optional<SharedFuture<void>> listGate;

    QList<ListTicketsArgs> listCalls;
    QStringList detailCalls;
    // An empty entry is a request without an after id.
    QList<std::optional<QString>> messageCalls;
    QStringList sendCalls;
    QStringList markReadCalls;
    QStringList closeCalls;
    QStringList reopenCalls;

    QCoro::Task<CreateSupportTicketResult> createTicket(SupportTicketCategory, QString, QString) override
    {
        co_return CreateSupportTicketResult{};
    }

    QCoro::Task<SupportTicketPage> listTickets(ListTicketsArgs args) override
    {
        listCalls.append(args);
        // The local copy keeps the future alive while the coroutine waits, even if the test resets
        // listGate. Failure and answer are looked up after the wait, so they can still be set
        // while the call is held.
        std::optional<SharedFuture<void>> gate = listGate;
        if (gate)
            co_await *gate;
        if (listFailure)
            std::rethrow_exception(listFailure);
        co_return onList(args);
    }

    QCoro::Task<SupportTicketDetail> getTicket(QString ticketId) override
    {
        detailCalls.append(ticketId);
        if (detailFailure)
            std::rethrow_exception(detailFailure);
        co_return details.value(ticketId);
    }

    QCoro::Task<SupportMessagePage> listMessages(QString, std::optional<DateTime>,
                                                 std::optional<QString> afterMessageId) override
    {
        messageCalls.append(afterMessageId);
        if (messagesFailure)
            std::rethrow_exception(messagesFailure);
        co_return onMessages(afterMessageId);
    }

    QCoro::Task<SendSupportMessageResult> sendMessage(QString, QString clientMessageId, QString message) override
    {
        sendCalls.append(clientMessageId);
        if (sendFailure)
            std::rethrow_exception(sendFailure);
        co_return onSend(clientMessageId, message);
    }

    QCoro::Task<MarkSupportTicketReadResult> markRead(QString, QString lastReadMessageId) override
    {
        markReadCalls.append(lastReadMessageId);
        co_return MarkSupportTicketReadResult{lastReadMessageId, DateTime::utc(2025, 6, 15, 7)};
    }

    QCoro::Task<ChangeSupportTicketStateResult> closeTicket(QString ticketId) override
    {
        closeCalls.append(ticketId);
        // Changes a copy only: details keeps the old status, and a later getTicket returns that
        // one.
        SupportTicket t = details.value(ticketId).ticket;
        t.status = SupportTicketStatus::closed;
        co_return ChangeSupportTicketStateResult{t};
    }

    QCoro::Task<ChangeSupportTicketStateResult> reopenTicket(QString ticketId) override
    {
        reopenCalls.append(ticketId);
        SupportTicket t = details.value(ticketId).ticket;
        t.status = SupportTicketStatus::open;
        co_return ChangeSupportTicketStateResult{t};
    }
};

} // namespace vevuvi::testing
