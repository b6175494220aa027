#pragma once

#include "core/shared/value.h"
#include "features/support/domain/support_entities.h"

#include <limits>

namespace vevuvi {

// Each model wraps its entity and decodes it strictly from the server's JSON (or a cached
// payload): a missing or malformed field fails the whole value with a NetworkException (a page
// fails only as told below).
struct SupportTicketModel {
    SupportTicket entity;
    static SupportTicketModel fromJson(const Value &json);
    // The ticket map in the server's key order; unknown values written as "other", "open"
    // and "normal".
    static Value toJson(const SupportTicket &ticket);
};

struct SupportMessageModel {
    SupportMessage entity;
    static SupportMessageModel fromJson(const Value &json);
    // An unknown sender is written as "system".
    static Value toJson(const SupportMessage &message);
};

struct SupportTicketDetailModel {
    SupportTicketDetail entity;
    static SupportTicketDetailModel fromJson(const Value &json);
    static Value toJson(const SupportTicketDetail &detail);
};

// A page skips an item that cannot be read and keeps the others; it fails only when every item
// of a list fails. It takes the first `maxItems` items at most and then tells there are more, so
// the rest come with the next page's cursor.
struct SupportTicketPageModel {
    SupportTicketPage entity;
    static SupportTicketPageModel fromJson(const Value &json,
                                           qsizetype maxItems = std::numeric_limits<qsizetype>::max());
    static Value toJson(const SupportTicketPage &page);
};

struct SupportMessagePageModel {
    SupportMessagePage entity;
    static SupportMessagePageModel fromJson(const Value &json,
                                            qsizetype maxItems = std::numeric_limits<qsizetype>::max());
    static Value toJson(const SupportMessagePage &page);
};

struct CreateSupportTicketResultModel {
    CreateSupportTicketResult entity;
    // "ticket", "initialMessage" (decoded, then dropped) and "created".
    static CreateSupportTicketResultModel fromJson(const Value &json);
};

struct SendSupportMessageResultModel {
    SendSupportMessageResult entity;
    static SendSupportMessageResultModel fromJson(const Value &json);
};

struct MarkSupportTicketReadResultModel {
    MarkSupportTicketReadResult entity;
    static MarkSupportTicketReadResultModel fromJson(const Value &json);
};

struct ChangeSupportTicketStateResultModel {
    ChangeSupportTicketStateResult entity;
    static ChangeSupportTicketStateResultModel fromJson(const Value &json);
};

struct CreateSupportTicketRequestModel {
    QString ticketId;
    QString clientMessageId;
    QString subject;
    SupportTicketCategory category = SupportTicketCategory::unknown;
    QString message;
    Value toJson() const;
};

struct SendSupportMessageRequestModel {
    QString clientMessageId;
    QString message;
    Value toJson() const;
};

struct MarkSupportTicketReadRequestModel {
    QString lastReadMessageId;
    Value toJson() const;
};

} // namespace vevuvi
