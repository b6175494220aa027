// Reads the fuzzer's bytes as the body of each support answer, as the client does (JSON from the
// bytes, then every reader of tickets, messages and their results), and as the cache reads a
// record it wrote. A reader refuses a body only as a malformed answer; a decoded record written
// back and read again equals itself.

#include "fuzz_json_answer.h"

#include "core/errors/network_exception.h"
#include "features/support/data/support_models.h"

using namespace vevuvi;

namespace {

using fuzz::keptText;

constexpr const char *supportAnswer = "a support answer";

// A malformed answer: not retryable, coded "missing_support_…" or "malformed_support_…".
bool malformedAnswer(const NetworkException &refusal)
{
    return refusal.kind() == NetworkFailureKind::malformedResponse && !refusal.isRetryable()
           && (refusal.code().startsWith(QStringLiteral("missing_support_"))
               || refusal.code().startsWith(QStringLiteral("malformed_support_")));
}

template <typename Read>
void read(Read reader)
{
    fuzz::refusedOnlyAsFormat<NetworkException>(supportAnswer, reader, &malformedAnswer);
}

// What the writers put for a value they cannot name.
SupportTicket written(SupportTicket ticket)
{
    if (ticket.category == SupportTicketCategory::unknown)
        ticket.category = SupportTicketCategory::other;
    if (ticket.status == SupportTicketStatus::unknown)
        ticket.status = SupportTicketStatus::open;
    if (ticket.priority == SupportTicketPriority::unknown)
        ticket.priority = SupportTicketPriority::normal;
    return ticket;
}

SupportMessage written(SupportMessage message)
{
    if (message.senderType == SupportSenderType::unknown)
        message.senderType = SupportSenderType::system;
    return message;
}

SupportTicketDetail written(SupportTicketDetail detail)
{
    detail.ticket = written(detail.ticket);
    return detail;
}

SupportTicketPage written(SupportTicketPage page)
{
    for (SupportTicket &ticket : page.tickets)
        ticket = written(ticket);
    return page;
}

SupportMessagePage written(SupportMessagePage page)
{
    for (SupportMessage &message : page.messages)
        message = written(message);
    return page;
}

void checkTicket(const SupportTicket &ticket)
{
    VEVUVI_FUZZ_CHECK(keptText(ticket.ticketId) && keptText(ticket.subject));
}

void checkMessage(const SupportMessage &message)
{
    VEVUVI_FUZZ_CHECK(keptText(message.messageId) && keptText(message.body));
    VEVUVI_FUZZ_CHECK(keptText(message.clientMessageId) && keptText(message.replyToMessageId));
}

// The cache keeps what a model writes and reads it back with the same model.
template <typename Model>
void checkWrittenBack(const decltype(Model::entity) &entity)
{
    try {
        const Value record = Model::toJson(entity);
        VEVUVI_FUZZ_CHECK(Model::fromJson(record).entity == written(entity));
        // Through the record's JSON text too.
        VEVUVI_FUZZ_CHECK(Model::fromJson(parseJson(toJson(record))).entity == written(entity));
    } catch (...) {
        fuzz::propertyFailed("a record the cache wrote is refused when read back");
    }
}

void checkRecords(const Value &body)
{
    read([&] {
        const SupportTicket ticket = SupportTicketModel::fromJson(body).entity;
        checkTicket(ticket);
        checkWrittenBack<SupportTicketModel>(ticket);
    });
    read([&] {
        const SupportMessage message = SupportMessageModel::fromJson(body).entity;
        checkMessage(message);
        checkWrittenBack<SupportMessageModel>(message);
    });
    read([&] {
        const SupportTicketDetail detail = SupportTicketDetailModel::fromJson(body).entity;
        checkTicket(detail.ticket);
        VEVUVI_FUZZ_CHECK(keptText(detail.lastReadMessageId));
        checkWrittenBack<SupportTicketDetailModel>(detail);
    });
    read([&] {
        const SupportTicketPage page = SupportTicketPageModel::fromJson(body).entity;
        for (const SupportTicket &ticket : page.tickets)
            checkTicket(ticket);
        checkWrittenBack<SupportTicketPageModel>(page);
    });
    read([&] {
        const SupportMessagePage page = SupportMessagePageModel::fromJson(body).entity;
        for (const SupportMessage &message : page.messages)
            checkMessage(message);
        checkWrittenBack<SupportMessagePageModel>(page);
    });
}

void checkResults(const Value &body)
{
    read([&] { checkTicket(CreateSupportTicketResultModel::fromJson(body).entity.ticket); });
    read([&] {
        const SendSupportMessageResult result = SendSupportMessageResultModel::fromJson(body).entity;
        checkTicket(result.ticket);
        checkMessage(result.message);
    });
    read([&] {
        VEVUVI_FUZZ_CHECK(keptText(MarkSupportTicketReadResultModel::fromJson(body).entity.lastReadMessageId));
    });
    read([&] { checkTicket(ChangeSupportTicketStateResultModel::fromJson(body).entity.ticket); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzz::checkJsonAnswer(data, size, [](const Value &body) {
        checkRecords(body);
        checkResults(body);
    });
}
