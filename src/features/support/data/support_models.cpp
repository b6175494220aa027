/*
 * Translates between the JSON values of the support endpoints and the entities of the support
 * domain. The fromJson functions hand nested tickets and messages to readTicket and readMessage
 * and let the exceptions of the readers pass to the caller. Pages go through readPageItems, which
 * tolerates single bad items and limits how many are taken. The toJson functions of tickets,
 * messages, details and pages build maps that the matching fromJson can read back, as the local
 * cache does, while those of the request models build request bodies. No state is shared between
 * calls.
 */
#include "features/support/data/support_models.h"

#include "core/errors/network_exception.h"
#include "features/support/data/support_json_readers.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A missing key or a value that is not a string gives an empty text instead of an exception, so
// the enum converters decide what a bad category, status, priority or sender becomes.
QString apiText(const ValueMap &json, const QString &key)
{
    const Value value = json.value(Value(key));
    return value.isString() ? value.toString() : QString();
}

// An absent text becomes a null value, so its key stays in the written map instead of
// disappearing.
Value optionalText(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

// Same rule as optionalText; a present instant gets the text form that the required instants use.
Value optionalInstant(const std::optional<DateTime> &instant)
{
    return instant ? Value(supportInstantText(*instant)) : Value();
}

// Fields are read in order and the first reader that throws ends the decoding, so a half-filled
// ticket never reaches the caller. The three enum fields go through apiText, which does not fail
// on a missing key.
SupportTicket readTicket(const ValueMap &json)
{
    SupportTicket t;
    t.ticketId = requireSupportString(json, u"ticketId"_s);
    t.subject = requireSupportString(json, u"subject"_s);
    t.category = supportTicketCategoryFromApi(apiText(json, u"category"_s));
    t.status = supportTicketStatusFromApi(apiText(json, u"status"_s));
    t.priority = supportTicketPriorityFromApi(apiText(json, u"priority"_s));
    t.version = requireSupportInt(json, u"version"_s);
    t.lastMessageAt = requireSupportDateTime(json, u"lastMessageAt"_s);
    t.lastUserMessageAt = optionalSupportDateTime(json, u"lastUserMessageAt"_s);
    t.lastAdminMessageAt = optionalSupportDateTime(json, u"lastAdminMessageAt"_s);
    t.resolvedAt = optionalSupportDateTime(json, u"resolvedAt"_s);
    t.closedAt = optionalSupportDateTime(json, u"closedAt"_s);
    t.createdAt = requireSupportDateTime(json, u"createdAt"_s);
    t.updatedAt = requireSupportDateTime(json, u"updatedAt"_s);
    return t;
}

// The body is optional like the two reference ids, so a message without one still decodes; the
// message id and creation time are mandatory.
SupportMessage readMessage(const ValueMap &json)
{
    SupportMessage m;
    m.messageId = requireSupportString(json, u"messageId"_s);
    m.senderType = supportSenderTypeFromApi(apiText(json, u"senderType"_s));
    m.clientMessageId = optionalSupportString(json, u"clientMessageId"_s);
    m.replyToMessageId = optionalSupportString(json, u"replyToMessageId"_s);
    m.body = optionalSupportString(json, u"body"_s);
    m.createdAt = requireSupportDateTime(json, u"createdAt"_s);
    return m;
}

// The readable items of the list under `key`, the first `maxItems` at most; `more` tells that the
// list held more. An item that cannot be read is skipped with the others kept; a list of only
// such items fails as its first one did.
template <typename Item, typename Read>
QList<Item> readPageItems(const ValueMap &json, const QString &key, qsizetype maxItems, Read read, bool &more)
{
    // Read outside the try below: a failure to get the list itself fails the page, while a failure
    // of one item is tolerated.
    const ValueList items = requireSupportList(json, key);
    // With 5 items and a maxItems of 3, taken is 3 and more becomes true; with 3 items it takes
    // them all and more is false. Items past the limit are not examined, not even to replace
    // unreadable ones before it.
    const qsizetype taken = std::min(items.size(), maxItems);
    more = items.size() > taken;
    QList<Item> kept;
    kept.reserve(taken);
    // Keeps the first item failure for the case that nothing could be read; later failures are
    // dropped.
    std::exception_ptr first;
    for (qsizetype i = 0; i < taken; ++i) {
        try {
            // Checked inside the try, so an entry that is no map is handled like one with a bad
            // field, and toMap is not reached for it.
            if (!items[i].isMap())
                failSupportItem(key);
            kept.append(read(items[i].toMap()));
        } catch (const NetworkException &) {
            if (!first)
                first = std::current_exception();
        }
    }
    // An empty list leaves `first` unset and gives an empty result. Of three items with one
    // readable, that one is returned; if all three fail, the failure of the first is thrown again.
    if (kept.isEmpty() && first)
        std::rethrow_exception(first);
    return kept;
}

} // namespace

SupportTicketModel SupportTicketModel::fromJson(const Value &json)
{
    return {readTicket(requireSupportObject(json))};
}

Value SupportTicketModel::toJson(const SupportTicket &t)
{
    // Unknown values are replaced before conversion, so they do not survive encoding: a ticket
    // whose status is unknown is stored as an open one. A cached copy can therefore differ from
    // the entity it was made from.
    const auto category = t.category == SupportTicketCategory::unknown ? SupportTicketCategory::other : t.category;
    const auto status = t.status == SupportTicketStatus::unknown ? SupportTicketStatus::open : t.status;
    const auto priority = t.priority == SupportTicketPriority::unknown ? SupportTicketPriority::normal : t.priority;
    return Value::map(ValueMap{
        {Value(u"ticketId"_s), Value(t.ticketId)},
        {Value(u"subject"_s), Value(t.subject)},
        {Value(u"category"_s), Value(supportTicketCategoryToApi(category))},
        {Value(u"status"_s), Value(supportTicketStatusToApi(status))},
        {Value(u"priority"_s), Value(supportTicketPriorityToApi(priority))},
        {Value(u"version"_s), Value(t.version)},
        {Value(u"lastMessageAt"_s), Value(supportInstantText(t.lastMessageAt))},
        {Value(u"lastUserMessageAt"_s), optionalInstant(t.lastUserMessageAt)},
        {Value(u"lastAdminMessageAt"_s), optionalInstant(t.lastAdminMessageAt)},
        {Value(u"resolvedAt"_s), optionalInstant(t.resolvedAt)},
        {Value(u"closedAt"_s), optionalInstant(t.closedAt)},
        {Value(u"createdAt"_s), Value(supportInstantText(t.createdAt))},
        {Value(u"updatedAt"_s), Value(supportInstantText(t.updatedAt))},
    });
}

SupportMessageModel SupportMessageModel::fromJson(const Value &json)
{
    return {readMessage(requireSupportObject(json))};
}

Value SupportMessageModel::toJson(const SupportMessage &m)
{
    // Replaced before conversion for the same reason as in the ticket map, so the unknown sender
    // is lost in the stored copy.
    const auto sender = m.senderType == SupportSenderType::unknown ? SupportSenderType::system : m.senderType;
    return Value::map(ValueMap{
        {Value(u"messageId"_s), Value(m.messageId)},
        {Value(u"senderType"_s), Value(supportSenderTypeToApi(sender))},
        {Value(u"clientMessageId"_s), optionalText(m.clientMessageId)},
        {Value(u"replyToMessageId"_s), optionalText(m.replyToMessageId)},
        {Value(u"body"_s), optionalText(m.body)},
        {Value(u"createdAt"_s), Value(supportInstantText(m.createdAt))},
    });
}

SupportTicketDetailModel SupportTicketDetailModel::fromJson(const Value &json)
{
    const ValueMap &map = requireSupportObject(json);
    SupportTicketDetail detail;
    // The nested ticket is decoded as strictly as a lone one, and its failure fails the whole
    // detail.
    detail.ticket = readTicket(requireSupportMap(map, u"ticket"_s));
    // Both read markers are optional, so a ticket without them still decodes.
    detail.lastReadMessageId = optionalSupportString(map, u"lastReadMessageId"_s);
    detail.lastReadAt = optionalSupportDateTime(map, u"lastReadAt"_s);
    return {detail};
}

Value SupportTicketDetailModel::toJson(const SupportTicketDetail &d)
{
    return Value::map(ValueMap{
        {Value(u"ticket"_s), SupportTicketModel::toJson(d.ticket)},
        {Value(u"lastReadMessageId"_s), optionalText(d.lastReadMessageId)},
        {Value(u"lastReadAt"_s), optionalInstant(d.lastReadAt)},
    });
}

SupportTicketPageModel SupportTicketPageModel::fromJson(const Value &json, qsizetype maxItems)
{
    const ValueMap &map = requireSupportObject(json);
    SupportTicketPage page;
    bool more = false;
    page.tickets = readPageItems<SupportTicket>(map, u"tickets"_s, maxItems, &readTicket, more);
    // The server's flag is read first on purpose: with `more` on the left, a cut list would
    // short-circuit the check and a missing "hasMore" would go unnoticed. The result is true if
    // the server has further items or if this call cut the list.
    page.hasMore = requireSupportBool(map, u"hasMore"_s) || more;
    return {page};
}

Value SupportTicketPageModel::toJson(const SupportTicketPage &page)
{
    // Tickets keep their order, and an empty page is written as an empty list.
    ValueList tickets;
    tickets.reserve(page.tickets.size());
    for (const SupportTicket &t : page.tickets)
        tickets.append(SupportTicketModel::toJson(t));
    return Value::map(
        ValueMap{{Value(u"tickets"_s), Value::list(tickets)}, {Value(u"hasMore"_s), Value(page.hasMore)}});
}

SupportMessagePageModel SupportMessagePageModel::fromJson(const Value &json, qsizetype maxItems)
{
    const ValueMap &map = requireSupportObject(json);
    SupportMessagePage page;
    bool more = false;
    page.messages = readPageItems<SupportMessage>(map, u"messages"_s, maxItems, &readMessage, more);
    // As for tickets, the flag is checked even when the list was cut, and cutting alone is enough
    // to make it true.
    page.hasMore = requireSupportBool(map, u"hasMore"_s) || more;
    return {page};
}

Value SupportMessagePageModel::toJson(const SupportMessagePage &page)
{
    ValueList messages;
    messages.reserve(page.messages.size());
    for (const SupportMessage &m : page.messages)
        messages.append(SupportMessageModel::toJson(m));
    return Value::map(
        ValueMap{{Value(u"messages"_s), Value::list(messages)}, {Value(u"hasMore"_s), Value(page.hasMore)}});
}

CreateSupportTicketResultModel CreateSupportTicketResultModel::fromJson(const Value &json)
{
    const ValueMap &map = requireSupportObject(json);
    CreateSupportTicketResult result{readTicket(requireSupportMap(map, u"ticket"_s))};
    // Called for its check alone: a malformed initial message throws and fails the result, a good
    // one is discarded.
    readMessage(requireSupportMap(map, u"initialMessage"_s));
    // The flag is required in the response, but its value is not passed on.
    requireSupportBool(map, u"created"_s);
    return {result};
}

SendSupportMessageResultModel SendSupportMessageResultModel::fromJson(const Value &json)
{
    const ValueMap &map = requireSupportObject(json);
    SendSupportMessageResult result;
    result.ticket = readTicket(requireSupportMap(map, u"ticket"_s));
    result.message = readMessage(requireSupportMap(map, u"message"_s));
    // Checked and dropped, so callers cannot tell from the entity whether the message was newly
    // created.
    requireSupportBool(map, u"created"_s);
    return {result};
}

MarkSupportTicketReadResultModel MarkSupportTicketReadResultModel::fromJson(const Value &json)
{
    const ValueMap &map = requireSupportObject(json);
    // The id has to be there, but it is neither kept nor compared with the ticket that was asked
    // about.
    requireSupportString(map, u"ticketId"_s);
    MarkSupportTicketReadResult result;
    // Required here, unlike in the ticket detail, where both read markers may be absent.
    result.lastReadMessageId = requireSupportString(map, u"lastReadMessageId"_s);
    result.lastReadAt = requireSupportDateTime(map, u"lastReadAt"_s);
    return {result};
}

ChangeSupportTicketStateResultModel ChangeSupportTicketStateResultModel::fromJson(const Value &json)
{
    const ValueMap &map = requireSupportObject(json);
    ChangeSupportTicketStateResult result{readTicket(requireSupportMap(map, u"ticket"_s))};
    // Required but not kept; the caller learns the outcome from the state of the returned ticket.
    requireSupportBool(map, u"changed"_s);
    return {result};
}

Value CreateSupportTicketRequestModel::toJson() const
{
    // A category without an API text is sent as null rather than as an empty string. The
    // repository refuses the unknown category before it fills this model.
    const QString categoryText = supportTicketCategoryToApi(category);
    return Value::map(ValueMap{
        {Value(u"ticketId"_s), Value(ticketId)},
        {Value(u"clientMessageId"_s), Value(clientMessageId)},
        {Value(u"subject"_s), Value(subject)},
        {Value(u"category"_s), categoryText.isEmpty() ? Value() : Value(categoryText)},
        {Value(u"message"_s), Value(message)},
    });
}

Value SendSupportMessageRequestModel::toJson() const
{
    // The ticket id is not part of the body; the data source puts it in the request path.
    return Value::map(
        ValueMap{{Value(u"clientMessageId"_s), Value(clientMessageId)}, {Value(u"message"_s), Value(message)}});
}

Value MarkSupportTicketReadRequestModel::toJson() const
{
    return Value::map(ValueMap{{Value(u"lastReadMessageId"_s), Value(lastReadMessageId)}});
}

} // namespace vevuvi
