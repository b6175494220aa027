/*
 * Turns each support operation into one HTTP request through the shared ApiClient and pairs it
 * with the decoder of the expected result. Arguments become a path, a query or a JSON body; the
 * client gets the decoder along with them and the awaited task yields the decoded model. Nothing
 * is validated or caught here, so arguments are sent as given and exceptions travel to whoever
 * awaits the task. The objects hold no state besides the client.
 */
#include "features/support/data/support_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/api_endpoints.h"
#include "features/support/data/support_json_readers.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// Takes a share of the client, which keeps it alive as long as this object exists.
VevuviSupportRemoteDataSource::VevuviSupportRemoteDataSource(std::shared_ptr<ApiClient> client)
    : _client(std::move(client))
{
}

// The request is taken by value, as are the arguments of the other methods: the coroutine frame
// then owns it across the suspension, whatever the caller does with its own copy.
QCoro::Task<CreateSupportTicketResultModel>
VevuviSupportRemoteDataSource::createTicket(CreateSupportTicketRequestModel request)
{
    // The named decoder type turns the static function into the callable the client expects.
    // Decoder and task are locals, so they live in the frame until the await is over.
    ApiDecoder<CreateSupportTicketResultModel> decode = &CreateSupportTicketResultModel::fromJson;
    QCoro::Task<CreateSupportTicketResultModel> call =
        _client->post<CreateSupportTicketResultModel>(u"/api/v1/support/tickets"_s, decode, request.toJson());
    co_return co_await std::move(call);
}

QCoro::Task<SupportTicketPageModel>
VevuviSupportRemoteDataSource::listTickets(QStringList statuses, int limit, std::optional<DateTime> beforeLastMessageAt,
                                           std::optional<QString> beforeTicketId)
{
    QueryParameters query;
    // Each status is added as its own "status" parameter: two statuses give two entries before
    // "limit", and an empty list sends no status at all.
    for (const QString &status : statuses)
        query.append({u"status"_s, Value(status)});
    query.append({u"limit"_s, Value(qint64(limit))});
    // The two cursor parts are added independently of each other; that they come together is
    // ensured by the repository's _validateCursorPair, not here.
    if (beforeLastMessageAt)
        query.append({u"beforeLastMessageAt"_s, Value(supportInstantText(*beforeLastMessageAt))});
    if (beforeTicketId)
        query.append({u"beforeTicketId"_s, Value(*beforeTicketId)});
    // A page longer than asked for is cut to the limit; the rest comes with the next cursor.
    ApiDecoder<SupportTicketPageModel> decode = [limit](const Value &json) {
        // Captures the limit by value. If 50 were asked for and 60 came, the first 50 are taken
        // and hasMore becomes true.
        return SupportTicketPageModel::fromJson(json, limit);
    };
    // Same path as createTicket; the verb alone tells listing from creating.
    QCoro::Task<SupportTicketPageModel> call =
        _client->get<SupportTicketPageModel>(u"/api/v1/support/tickets"_s, decode, query);
    co_return co_await std::move(call);
}

QCoro::Task<SupportTicketDetailModel> VevuviSupportRemoteDataSource::getTicket(QString ticketId)
{
    ApiDecoder<SupportTicketDetailModel> decode = &SupportTicketDetailModel::fromJson;
    QCoro::Task<SupportTicketDetailModel> call =
        _client->get<SupportTicketDetailModel>(ApiEndpoints::supportTicket(ticketId), decode);
    co_return co_await std::move(call);
}

QCoro::Task<SupportMessagePageModel> VevuviSupportRemoteDataSource::listMessages(QString ticketId, int limit,
                                                                                 std::optional<DateTime> afterCreatedAt,
                                                                                 std::optional<QString> afterMessageId)
{
    QueryParameters query;
    query.append({u"limit"_s, Value(qint64(limit))});
    // This cursor pages forward with "after" values, whereas the ticket list pages with "before"
    // values.
    if (afterCreatedAt)
        query.append({u"afterCreatedAt"_s, Value(supportInstantText(*afterCreatedAt))});
    if (afterMessageId)
        query.append({u"afterMessageId"_s, Value(*afterMessageId)});
    ApiDecoder<SupportMessagePageModel> decode = [limit](const Value &json) {
        // The same cut to the limit as for tickets, so an overlong answer still leads to a next
        // page.
        return SupportMessagePageModel::fromJson(json, limit);
    };
    QCoro::Task<SupportMessagePageModel> call =
        _client->get<SupportMessagePageModel>(ApiEndpoints::supportMessages(ticketId), decode, query);
    co_return co_await std::move(call);
}

QCoro::Task<SendSupportMessageResultModel>
VevuviSupportRemoteDataSource::sendMessage(SendSupportMessageRequestModel request, QString ticketId)
{
    ApiDecoder<SendSupportMessageResultModel> decode = &SendSupportMessageResultModel::fromJson;
    // Posts to the path that listMessages reads from; the ticket id goes into the path and the
    // text into the body.
    QCoro::Task<SendSupportMessageResultModel> call =
        _client->post<SendSupportMessageResultModel>(ApiEndpoints::supportMessages(ticketId), decode, request.toJson());
    co_return co_await std::move(call);
}

QCoro::Task<MarkSupportTicketReadResultModel>
VevuviSupportRemoteDataSource::markRead(MarkSupportTicketReadRequestModel request, QString ticketId)
{
    ApiDecoder<MarkSupportTicketReadResultModel> decode = &MarkSupportTicketReadResultModel::fromJson;
    // put takes the body before the decoder, the reverse of the order used with post.
    QCoro::Task<MarkSupportTicketReadResultModel> call =
        _client->put<MarkSupportTicketReadResultModel>(ApiEndpoints::supportRead(ticketId), request.toJson(), decode);
    co_return co_await std::move(call);
}

QCoro::Task<ChangeSupportTicketStateResultModel> VevuviSupportRemoteDataSource::closeTicket(QString ticketId)
{
    ApiDecoder<ChangeSupportTicketStateResultModel> decode = &ChangeSupportTicketStateResultModel::fromJson;
    // No body is sent: the path carries the ticket and the action.
    QCoro::Task<ChangeSupportTicketStateResultModel> call =
        _client->post<ChangeSupportTicketStateResultModel>(ApiEndpoints::supportClose(ticketId), decode);
    co_return co_await std::move(call);
}

QCoro::Task<ChangeSupportTicketStateResultModel> VevuviSupportRemoteDataSource::reopenTicket(QString ticketId)
{
    ApiDecoder<ChangeSupportTicketStateResultModel> decode = &ChangeSupportTicketStateResultModel::fromJson;
    // Differs from closeTicket in the path alone; both answers have the same shape and share a
    // decoder.
    QCoro::Task<ChangeSupportTicketStateResultModel> call =
        _client->post<ChangeSupportTicketStateResultModel>(ApiEndpoints::supportReopen(ticketId), decode);
    co_return co_await std::move(call);
}

} // namespace vevuvi
