/*
 * Serves support tickets from memory on a fake API server, with automatic admin answers so that a
 * conversation can be tried without a second person. The constructor mounts the list and create
 * routes; creating or restoring a ticket mounts further routes under its id. Handlers find the
 * signed-in user through the auth routes, work on that user's stored entry and answer with JSON
 * built from it. Changes to a ticket pass through one setter that raises its version, and a user's
 * new message also starts a timer for the admin answer. Handlers and timers hold the shared state
 * weakly, so they do nothing to it once the routes object is gone.
 */
#include "support/local_server/support_routes.h"

#include "core/datetime/date_time.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"

#include <QHash>
#include <QTimer>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

const QString ticketsPath = u"/api/v1/support/tickets"_s;

// Timestamps are all written in UTC through this one helper, because the ticket list is sorted by
// comparing them as text.
QString nowText()
{
    return DateTime::now().toUtc().toIso8601String();
}

// Wraps an error as {"detail": {"code", "message"}}, the one shape shared by the refusals below,
// apart from the bare 503 sent when the state is gone.
FakeServerAnswer problem(int status, const QString &code, const QString &message)
{
    return FakeServerAnswer::json(status,
                                  ValueMap{{u"detail"_s, ValueMap{{u"code"_s, code}, {u"message"_s, message}}}});
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// Must be owned by a shared_ptr, since scheduleReply and mountTicket call weak_from_this(); the
// constructor sees to this with make_shared.
struct SupportRoutes::State : std::enable_shared_from_this<SupportRoutes::State> {
    // Borrowed, as is auth: both objects have to outlive any request or mount that reaches them
    // through this state.
    FakeApiServer *server = nullptr;
    FakeAuthRoutes *auth = nullptr;
    int replyDelayMs = 3000;
    // Context object for the reply timers. It is destroyed with the state, and Qt then drops the
    // single shots still pending on it.
    QObject timers;
    // user → ticket id → {"ticket", "messages", "lastReadMessageId", "lastReadAt"}
    QHash<QString, QHash<QString, ValueMap>> tickets;

    // Gives a pointer into the stored hash, or nullptr when the user or the ticket is unknown.
    // Another user's ticket counts as unknown, because the search starts from the user. Use the
    // pointer at once: inserting into or removing from the hash can invalidate it.
    ValueMap *find(const QString &user, const QString &id)
    {
        auto u = tickets.find(user);
        if (u == tickets.end())
            return nullptr;
        auto t = u->find(id);
        return t == u->end() ? nullptr : &*t;
    }

    // Returns a copy, so a change to the result reaches the entry only when it is handed back
    // through setTicket.
    static ValueMap ticketOf(const ValueMap &entry) { return entry.value(u"ticket"_s).toMap(); }

    // Stores a changed ticket back into its entry, raising version by one and renewing updatedAt.
    // A change that bypasses it leaves a client comparing versions unaware of it.
    void setTicket(ValueMap &entry, ValueMap ticket)
    {
        ticket.insert(u"version"_s, ticket.value(u"version"_s).toInt() + 1);
        ticket.insert(u"updatedAt"_s, nowText());
        entry.insert(u"ticket"_s, ticket);
    }

    // Appends a message and moves the ticket along with it: a user's message sets waiting_admin,
    // any other sender's sets waiting_user. The entry may still be a local one that is not in the
    // hash yet, as during ticket creation. The caller must have ruled out a closed ticket, since
    // the status is overwritten whatever it was.
    ValueMap addMessage(ValueMap &entry, const QString &sender, const QString &body, const Value &clientId)
    {
        const QString at = nowText();
        ValueMap message{{u"messageId"_s, newId()},        {u"senderType"_s, sender}, {u"clientMessageId"_s, clientId},
                         {u"replyToMessageId"_s, Value()}, {u"body"_s, body},         {u"createdAt"_s, at}};
        // The list is taken out as a copy, so it has to be inserted again after the append.
        ValueList messages = entry.value(u"messages"_s).asList().value_or(ValueList());
        messages.append(message);
        entry.insert(u"messages"_s, messages);
        ValueMap ticket = ticketOf(entry);
        ticket.insert(u"lastMessageAt"_s, at);
        if (sender == u"user"_s) {
            ticket.insert(u"lastUserMessageAt"_s, at);
            ticket.insert(u"status"_s, u"waiting_admin"_s);
        } else {
            ticket.insert(u"lastAdminMessageAt"_s, at);
            ticket.insert(u"status"_s, u"waiting_user"_s);
        }
        setTicket(entry, ticket);
        return message;
    }

    // Plans one admin answer after replyDelayMs. It keeps the user and ticket ids rather than an
    // entry pointer, because the hash may change before the timer fires. Two user messages in
    // quick succession plan two answers.
    void scheduleReply(const QString &user, const QString &id)
    {
        std::weak_ptr<State> weak = weak_from_this();
        QTimer::singleShot(replyDelayMs, &timers, [weak, user, id] {
            const auto self = weak.lock();
            if (!self)
                return;
            if (ValueMap *entry = self->find(user, id)) {
                // The ticket may have been closed during the delay. Answering then would set it to
                // waiting_user and so undo the closing.
                if (ticketOf(*entry).value(u"status"_s).toString() != u"closed"_s)
                    self->addMessage(
                        *entry, u"admin"_s,
                        u"پیام شما رسید؛ همکاران پشتیبانی بررسی می‌کنند."_s,
                        Value());
            }
        });
    }

    void mountTicket(const QString &id);
};

// Registers the routes that carry this ticket's id in their path. They look the entry up again on
// each request, so they follow later changes to it.
void SupportRoutes::State::mountTicket(const QString &id)
{
    const std::weak_ptr<State> weak = weak_from_this();
    const QString base = ticketsPath + u'/' + id;
    // Wraps a route body with the checks common to the ticket routes: 503 when the state is gone,
    // 401 without a signed-in user, 404 when that user has no such ticket. The body receives the
    // stored entry by reference, so what it inserts is kept without a write-back.
    const auto guarded = [weak, id](auto body) {
        return [weak, id, body](const FakeServerRequest &request) -> FakeServerAnswer {
            const auto self = weak.lock();
            if (!self)
                return FakeServerAnswer::empty(503);
            const std::optional<QString> user = self->auth->userOf(request);
            if (!user)
                return problem(401, u"authentication_required"_s, u"Authentication required."_s);
            ValueMap *entry = self->find(*user, id);
            if (!entry)
                return problem(404, u"support_ticket_not_found"_s, u"Ticket not found."_s);
            return body(*self, *user, *entry, request);
        };
    };
    server->on("GET", base, guarded([](State &, const QString &, ValueMap &entry, const FakeServerRequest &) {
                   return FakeServerAnswer::json(200,
                                                 ValueMap{{u"ticket"_s, ticketOf(entry)},
                                                          {u"lastReadMessageId"_s, entry.value(u"lastReadMessageId"_s)},
                                                          {u"lastReadAt"_s, entry.value(u"lastReadAt"_s)}});
               }));
    server->on("GET", base + u"/messages"_s,
               guarded([](State &, const QString &, ValueMap &entry, const FakeServerRequest &request) {
                   const ValueList all = entry.value(u"messages"_s).asList().value_or(ValueList());
                   // A missing limit means 200. Text that is not a number converts to 0 and is
                   // raised to 1, while 500 is cut to 200.
                   const int limit = std::clamp(request.queryValue(u"limit"_s).value_or(u"200"_s).toInt(), 1, 200);
                   const std::optional<QString> afterId = request.queryValue(u"afterMessageId"_s);
                   // An afterMessageId that matches no message leaves start at 0, so the page
                   // begins with the oldest message.
                   qsizetype start = 0;
                   if (afterId) {
                       for (qsizetype i = 0; i < all.size(); ++i) {
                           if (all[i].get(u"messageId"_s).toString() == *afterId)
                               start = i + 1;
                       }
                   }
                   const ValueList page = all.mid(start, limit);
                   // With five messages, afterMessageId naming the second and limit 2, start is 2
                   // and the page holds the third and fourth; 2 + 2 < 5 makes hasMore true.
                   return FakeServerAnswer::json(
                       200, ValueMap{{u"messages"_s, page}, {u"hasMore"_s, start + page.size() < all.size()}});
               }));
    server->on("POST", base + u"/messages"_s,
               guarded([](State &self, const QString &user, ValueMap &entry, const FakeServerRequest &request) {
                   const Value body = request.json();
                   const QString clientId = body.get(u"clientMessageId"_s).asString().value_or(QString());
                   const QString text = body.get(u"message"_s).asString().value_or(QString()).trimmed();
                   if (ticketOf(entry).value(u"status"_s).toString() == u"closed"_s)
                       return problem(409, u"support_ticket_closed"_s, u"The ticket is closed."_s);
                   if (text.isEmpty())
                       return problem(422, u"support_message_required"_s, u"Message required."_s);
                   // A repeated clientMessageId gets the stored message back with created false,
                   // so a client may resend after a lost answer without doubling the message or
                   // planning another reply. Messages without an id are exempt, otherwise the
                   // second one would match the first.
                   for (const Value &m : entry.value(u"messages"_s).asList().value_or(ValueList())) {
                       if (!clientId.isEmpty() && m.get(u"clientMessageId"_s).asString() == clientId)
                           return FakeServerAnswer::json(
                               200, ValueMap{{u"ticket"_s, ticketOf(entry)}, {u"message"_s, m}, {u"created"_s, false}});
                   }
                   const ValueMap message = self.addMessage(entry, u"user"_s, text, clientId);
                   self.scheduleReply(user, ticketOf(entry).value(u"ticketId"_s).toString());
                   return FakeServerAnswer::json(
                       201, ValueMap{{u"ticket"_s, ticketOf(entry)}, {u"message"_s, message}, {u"created"_s, true}});
               }));
    // Writes the read mark straight into the entry, beside the ticket, so reading raises neither
    // version nor updatedAt.
    server->on("PUT", base + u"/read"_s,
               guarded([](State &, const QString &, ValueMap &entry, const FakeServerRequest &request) {
                   const QString messageId = request.json().get(u"lastReadMessageId"_s).asString().value_or(QString());
                   const QString at = nowText();
                   entry.insert(u"lastReadMessageId"_s, messageId);
                   entry.insert(u"lastReadAt"_s, at);
                   return FakeServerAnswer::json(200, ValueMap{{u"ticketId"_s, ticketOf(entry).value(u"ticketId"_s)},
                                                               {u"lastReadMessageId"_s, messageId},
                                                               {u"lastReadAt"_s, at}});
               }));
    // Both routes share one body; close is captured by value to tell them apart.
    for (const bool close : {true, false}) {
        server->on(
            "POST", base + (close ? u"/close"_s : u"/reopen"_s),
            guarded([close](State &self, const QString &, ValueMap &entry, const FakeServerRequest &) {
                ValueMap ticket = ticketOf(entry);
                const bool isClosed = ticket.value(u"status"_s).toString() == u"closed"_s;
                // Closing a closed ticket or reopening one that is not closed changes nothing.
                // Reopening a waiting_user ticket, for example, compares false with false, so it
                // keeps its status and version and answers changed false.
                const bool changed = close != isClosed;
                if (changed) {
                    ticket.insert(u"status"_s, close ? u"closed"_s : u"open"_s);
                    ticket.insert(u"closedAt"_s, close ? Value(nowText()) : Value());
                    self.setTicket(entry, ticket);
                }
                return FakeServerAnswer::json(200, ValueMap{{u"ticket"_s, ticketOf(entry)}, {u"changed"_s, changed}});
            }));
    }
}

// Only the two routes without a ticket id can be mounted here; the others wait until an id is
// known.
SupportRoutes::SupportRoutes(FakeApiServer &server, FakeAuthRoutes &auth, int adminReplyDelayMs)
    : _state(std::make_shared<State>())
{
    _state->server = &server;
    _state->auth = &auth;
    _state->replyDelayMs = adminReplyDelayMs;
    // The handlers given to the server hold the state weakly. A strong reference would keep it and
    // its timers alive after this object is destroyed.
    const std::weak_ptr<State> weak = _state;
    server.on("GET", ticketsPath, [weak](const FakeServerRequest &request) -> FakeServerAnswer {
        const auto self = weak.lock();
        if (!self)
            return FakeServerAnswer::empty(503);
        const std::optional<QString> user = self->auth->userOf(request);
        if (!user)
            return problem(401, u"authentication_required"_s, u"Authentication required."_s);
        // The status parameter may be repeated, and a ticket passes when it has any of the given
        // values. Without one, all statuses pass.
        QStringList statuses;
        for (const auto &[key, value] : request.query) {
            if (key == u"status"_s)
                statuses.append(value);
        }
        QList<ValueMap> list;
        // value() yields an empty hash for a user without tickets and, unlike operator[], adds no
        // entry for them.
        for (const ValueMap &entry : self->tickets.value(*user)) {
            const ValueMap ticket = State::ticketOf(entry);
            if (statuses.isEmpty() || statuses.contains(ticket.value(u"status"_s).toString()))
                list.append(ticket);
        }
        // Newest activity first, ties by id.
        std::sort(list.begin(), list.end(), [](const ValueMap &a, const ValueMap &b) {
            const QString ta = a.value(u"lastMessageAt"_s).toString();
            const QString tb = b.value(u"lastMessageAt"_s).toString();
            return ta != tb ? ta > tb : a.value(u"ticketId"_s).toString() > b.value(u"ticketId"_s).toString();
        });
        // The cursor is the time and id of the last ticket on the previous page. Both parts are
        // needed, since tickets can share a time; with only one given, the list starts from the
        // top.
        const std::optional<QString> beforeAt = request.queryValue(u"beforeLastMessageAt"_s);
        const std::optional<QString> beforeId = request.queryValue(u"beforeTicketId"_s);
        qsizetype start = 0;
        if (beforeAt && beforeId) {
            const std::optional<DateTime> at = DateTime::tryParse(*beforeAt);
            // Stays at the end when no ticket is older or the cursor time cannot be parsed, which
            // gives an empty page with hasMore false.
            start = list.size();
            for (qsizetype i = 0; i < list.size(); ++i) {
                const std::optional<DateTime> t = DateTime::tryParse(list[i].value(u"lastMessageAt"_s).toString());
                // Mirrors the descending sort: an earlier time, or the same time with a smaller
                // id. For tickets c, b and a at one time, a cursor on b resumes at a.
                const bool older = at && t
                                   && (t->microsecondsSinceEpoch() < at->microsecondsSinceEpoch()
                                       || (t->microsecondsSinceEpoch() == at->microsecondsSinceEpoch()
                                           && list[i].value(u"ticketId"_s).toString() < *beforeId));
                if (older) {
                    start = i;
                    break;
                }
            }
        }
        const int limit = std::clamp(request.queryValue(u"limit"_s).value_or(u"30"_s).toInt(), 1, 100);
        ValueList page;
        for (qsizetype i = start; i < list.size() && page.size() < limit; ++i)
            page.append(list[i]);
        return FakeServerAnswer::json(
            200, ValueMap{{u"tickets"_s, page}, {u"hasMore"_s, start + page.size() < list.size()}});
    });
    server.on("POST", ticketsPath, [weak](const FakeServerRequest &request) -> FakeServerAnswer {
        const auto self = weak.lock();
        if (!self)
            return FakeServerAnswer::empty(503);
        const std::optional<QString> user = self->auth->userOf(request);
        if (!user)
            return problem(401, u"authentication_required"_s, u"Authentication required."_s);
        const Value body = request.json();
        const QString id = body.get(u"ticketId"_s).asString().value_or(QString());
        const QString subject = body.get(u"subject"_s).asString().value_or(QString()).trimmed();
        const QString text = body.get(u"message"_s).asString().value_or(QString()).trimmed();
        // The client chooses the ticket id. Text that is not a UUID parses to a null one and is
        // refused here, before the id becomes part of a route path.
        if (QUuid::fromString(id).isNull() || subject.isEmpty() || text.isEmpty())
            return problem(422, u"support_ticket_invalid"_s, u"Invalid ticket."_s);
        // Creating again with the same id is treated as a retry: the stored ticket and its first
        // message come back with 200, and neither a message nor a reply is added.
        if (ValueMap *existing = self->find(*user, id)) {
            const ValueList messages = existing->value(u"messages"_s).asList().value_or(ValueList());
            return FakeServerAnswer::json(200, ValueMap{{u"ticket"_s, State::ticketOf(*existing)},
                                                        {u"initialMessage"_s, messages.value(0)},
                                                        {u"created"_s, false}});
        }
        const QString at = nowText();
        ValueMap entry{{u"ticket"_s, ValueMap{{u"ticketId"_s, id},
                                              {u"subject"_s, subject},
                                              {u"category"_s, body.get(u"category"_s)},
                                              {u"status"_s, u"open"_s},
                                              {u"priority"_s, u"normal"_s},
                                              {u"version"_s, 0},
                                              {u"lastMessageAt"_s, at},
                                              {u"lastUserMessageAt"_s, Value()},
                                              {u"lastAdminMessageAt"_s, Value()},
                                              {u"resolvedAt"_s, Value()},
                                              {u"closedAt"_s, Value()},
                                              {u"createdAt"_s, at},
                                              {u"updatedAt"_s, at}}},
                       {u"messages"_s, ValueList()},
                       {u"lastReadMessageId"_s, Value()},
                       {u"lastReadAt"_s, Value()}};
        // Adding the first message takes the fresh ticket from version 0 to 1 and from open to
        // waiting_admin, which is what the client sees in the answer. This must come before the
        // insert below, which stores a copy of the entry.
        const ValueMap first = self->addMessage(entry, u"user"_s, text, body.get(u"clientMessageId"_s));
        self->tickets[*user].insert(id, entry);
        self->mountTicket(id);
        self->scheduleReply(*user, id);
        return FakeServerAnswer::json(
            201, ValueMap{{u"ticket"_s, State::ticketOf(entry)}, {u"initialMessage"_s, first}, {u"created"_s, true}});
    });
}

// Releases the lasting reference to the state: pending replies are dropped, and handlers still
// registered on the server answer 503.
SupportRoutes::~SupportRoutes() = default;

// Builds user id → ticket id → entry, the nesting that restoreKeptState reads back. Planned admin
// answers are not part of it, so a reply still pending at a restart does not come.
ValueMap SupportRoutes::keptState() const
{
    ValueMap users;
    for (auto u = _state->tickets.cbegin(); u != _state->tickets.cend(); ++u) {
        ValueMap tickets;
        for (auto t = u->cbegin(); t != u->cend(); ++t)
            tickets.insert(t.key(), *t);
        users.insert(u.key(), tickets);
    }
    return users;
}

// Merges into the present tickets: one with the same user and id is replaced, others stay. The
// ticket routes must be mounted again here, because a new server knows none of the restored ids.
void SupportRoutes::restoreKeptState(const ValueMap &kept)
{
    for (const auto &user : kept) {
        for (const auto &ticket : user.value.toMap()) {
            const QString id = ticket.key.toString();
            _state->tickets[user.key.toString()].insert(id, ticket.value.toMap());
            _state->mountTicket(id);
        }
    }
}

} // namespace vevuvi::testing
