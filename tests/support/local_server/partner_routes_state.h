/*
 * Holds the state the partner route sets share, with the helpers they use to read bodies, require
 * a signed-in user and build answers. Handlers look up a member's space, change the lists of value
 * maps in place and then announce, which sends the topics to the open event streams and calls
 * options.changed. Stored maps name users by id; spaceFor and taskFor turn them into the view of
 * one reader. Pointers handed out by activeSpaceOf point into the list of spaces, so they hold
 * only until that list changes.
 */
#pragma once

// The partner routes' shared state and small helpers, for the route sets split over several files.
#include "support/local_server/partner_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_error_bodies.h"

#include "core/datetime/date_time.h"
#include "core/shared/json.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

namespace vevuvi::testing::partner_routes {

using namespace Qt::StringLiterals;
// 32 characters: I, O, 0 and 1 are left out because they are easily misread for one another.
constexpr QStringView codeAlphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// The body is already serialized JSON text, so it goes out as text with the JSON content type set
// by hand.
inline FakeServerAnswer partnerError(int status, const QString &code)
{
    FakeServerAnswer answer = FakeServerAnswer::text(status, envelopeErrorBody(code), "application/json");
    return answer;
}

inline FakeServerAnswer partnerOk(const Value &body)
{
    return FakeServerAnswer::json(200, body);
}

// Reads the real clock, while State::now follows options.now when that is set.
inline QString nowText()
{
    return DateTime::now().toUtc().toIso8601String();
}

// Lets a code match however it was typed: "abcd-efgh jklm-npqr" becomes "ABCDEFGHJKLMNPQR".
inline QString normalized(QString code)
{
    code.remove(QLatin1Char('-'));
    code.remove(QLatin1Char(' '));
    return code.trimmed().toUpper();
}

inline ValueMap bodyMapOf(const FakeServerRequest &request)
{
    // A body that cannot be read as JSON, or is not a map, counts as an empty map, so handlers
    // meet missing fields and answer with their own refusal instead of an exception.
    try {
        return request.json().asMap().value_or(ValueMap());
    } catch (...) {
        return {};
    }
}

// A missing key and a value that is not text both read as empty text; callers cannot tell them
// apart.
inline QString textIn(const ValueMap &map, const QString &key)
{
    return map.value(key).asString().value_or(QString());
}

using SignedInHandler = std::function<FakeServerAnswer(const FakeServerRequest &, const QString &userId)>;

// The handler behind the bearer token: 401 without a signed-in user.
inline FakeServerHandler signedInOnly(FakeAuthRoutes *auth, SignedInHandler handler)
{
    // The returned handler keeps the bare auth pointer, so the auth routes must live as long as
    // the handler can be called.
    return [auth, handler = std::move(handler)](const FakeServerRequest &request) {
        const std::optional<QString> userId = auth->userOf(request);
        if (!userId)
            return partnerError(401, u"authentication_required"_s);
        return handler(request, *userId);
    };
}

inline Value textOrNull(const QString &text)
{
    return text.isEmpty() ? Value() : Value(text);
}

} // namespace vevuvi::testing::partner_routes

namespace vevuvi::testing {

using namespace Qt::StringLiterals;
using partner_routes::textIn;

struct PartnerRoutes::State {
    FakeAuthRoutes *auth = nullptr;
    Options options;
    int serial = 0;
    // Kept: invites, spaces, blocks and shared tasks as the server's own maps.
    QList<ValueMap> invites; // id, code, ownerId, expiresAt
    QList<ValueMap> spaces;  // id, a, b, status, pausedBy, acceptedAt, createdAt, pausedAt
    QList<ValueMap> blocks;  // id, by, blocked, createdAt
    QList<ValueMap> tasks;   // the wire fields and spaceId, createdBy, assignee, clientMutationId, payload
    // The other shared kinds, each with spaceId, createdBy, revision and the wire fields.
    QList<ValueMap> events;
    QList<ValueMap> habits; // completions: day key -> list of user ids
    QList<ValueMap> goals;
    QList<ValueMap> statuses;  // expiresAt as UTC text
    QList<ValueMap> reactions; // spaceId, targetId, userId, reaction
    // Per user: paused, policies (feature -> mode, includeFuture, detailLevel), decisions
    // (feature -> record id -> decision).
    QHash<QString, ValueMap> sharing;
    // Streams that have closed stay listed until the next announcement to that user.
    QHash<QString, QList<std::shared_ptr<FakeLiveStream>>> streams;
    // After a space ended.
    std::function<void()> spaceEnded;

    DateTime now() const { return options.now ? options.now() : DateTime::now(); }

    // One counter serves every kind, so numbers are not repeated between kinds: "shared-event-1"
    // may be followed by "shared-habit-2".
    QString nextId(const QString &kind) { return u"%1-%2"_s.arg(kind).arg(++serial); }

    QString nameOf(const QString &userId) const
    {
        return options.nameOf ? options.nameOf(userId).value_or(QString()) : QString();
    }

    // The status is not looked at: a paused space is returned too, and callers that write must
    // check for it. The first match wins, so a user is expected in one space at most.
    ValueMap *activeSpaceOf(const QString &userId)
    {
        for (ValueMap &space : spaces) {
            if (textIn(space, u"a"_s) == userId || textIn(space, u"b"_s) == userId)
                return &space;
        }
        return nullptr;
    }

    const ValueMap *activeSpaceOf(const QString &userId) const
    {
        for (const ValueMap &space : spaces) {
            if (textIn(space, u"a"_s) == userId || textIn(space, u"b"_s) == userId)
                return &space;
        }
        return nullptr;
    }

    // Expects a member of the space; any other user id yields member a.
    static QString otherOf(const ValueMap &space, const QString &userId)
    {
        return textIn(space, u"a"_s) == userId ? textIn(space, u"b"_s) : textIn(space, u"a"_s);
    }

    // A block counts in both directions, whoever made it.
    bool blockedBetween(const QString &one, const QString &other) const
    {
        for (const ValueMap &block : blocks) {
            const QString by = textIn(block, u"by"_s);
            const QString blocked = textIn(block, u"blocked"_s);
            if ((by == one && blocked == other) || (by == other && blocked == one))
                return true;
        }
        return false;
    }

    // The space as one member sees it: the partner's name is looked up at each call, and
    // pausedByMe is true only for the member stored in pausedBy.
    Value spaceFor(const ValueMap &space, const QString &userId) const
    {
        const QString partnerName = nameOf(otherOf(space, userId));
        return Value(ValueMap{{u"status"_s, space.value(u"status"_s)},
                              {u"id"_s, space.value(u"id"_s)},
                              {u"partnerDisplayName"_s, partnerName.isEmpty() ? Value() : Value(partnerName)},
                              {u"acceptedAt"_s, space.value(u"acceptedAt"_s)},
                              {u"pausedAt"_s, space.value(u"pausedAt"_s)},
                              {u"pausedByMe"_s, textIn(space, u"pausedBy"_s) == userId},
                              {u"createdAt"_s, space.value(u"createdAt"_s)}});
    }

    void announce(const QStringList &users, const QStringList &topics)
    {
        ValueList list;
        for (const QString &topic : topics)
            list.append(Value(topic));
        // The blank line at the end completes the event for a reader of the stream; without it the
        // reader would keep waiting.
        const QByteArray event =
            "event: changed\ndata: " + toJson(Value(ValueMap{{u"topics"_s, Value(list)}})).toUtf8() + "\n\n";
        for (const QString &user : users) {
            QList<std::shared_ptr<FakeLiveStream>> &open = streams[user];
            // Closed streams are dropped before sending, which also keeps the list from growing
            // with each reconnect.
            open.removeIf([](const std::shared_ptr<FakeLiveStream> &stream) { return !stream->isOpen(); });
            for (const std::shared_ptr<FakeLiveStream> &stream : open)
                stream->send(event);
        }
        // Runs once per announcement, even when nobody listens, so a change that is not announced
        // does not reach this callback.
        if (options.changed)
            options.changed();
    }

    void announceToSpace(const ValueMap &space, const QStringList &topics)
    {
        announce({textIn(space, u"a"_s), textIn(space, u"b"_s)}, topics);
    }

    // A disconnect or a block: the space is gone, and what was shared through it with it.
    void endSpace(const ValueMap &space)
    {
        // The space passed in must not be an element of spaces: it is read again for the
        // announcement after the removal.
        const Value id = space.value(u"id"_s);
        spaces.removeIf([&](const ValueMap &held) { return held.value(u"id"_s) == id; });
        // Called once the space is out of the list, so a lookup from the handler no longer finds
        // it, and before the members are told.
        if (spaceEnded)
            spaceEnded();
        announceToSpace(space, {u"connection"_s});
    }

    Value taskFor(const ValueMap &task, const QString &userId) const
    {
        const QString assignee = textIn(task, u"assignee"_s);
        const QString assignment = textIn(task, u"assignment"_s);
        const bool mine = textIn(task, u"createdBy"_s) == userId;
        // The assignment is stored from the creator's side and mirrored for the other member: a
        // task created as "partner" reads as "me" for the partner, while "together" reads the same
        // for both.
        QString seen = assignment;
        if (!mine && (assignment == u"me"_s || assignment == u"partner"_s))
            seen = assignment == u"me"_s ? u"partner"_s : u"me"_s;
        const QStringList done = task.value(u"completedBy"_s).asStringList().value_or(QStringList());
        // Anyone in the list other than the reader counts as the partner.
        const bool partnerDone = std::ranges::any_of(done, [&](const QString &who) { return who != userId; });
        return Value(ValueMap{{u"id"_s, task.value(u"id"_s)},
                              {u"title"_s, task.value(u"title"_s)},
                              {u"description"_s, task.value(u"description"_s)},
                              {u"assignment"_s, seen},
                              {u"assignmentStatus"_s, task.value(u"assignmentStatus"_s)},
                              {u"assignedToMe"_s, assignee == userId || assignee.isEmpty()},
                              {u"createdByMe"_s, mine},
                              {u"scheduledAt"_s, task.value(u"scheduledAt"_s)},
                              {u"dueAt"_s, Value()},
                              {u"status"_s, task.value(u"status"_s)},
                              {u"completedByMe"_s, done.contains(userId)},
                              {u"completedByPartner"_s, partnerDone},
                              {u"revision"_s, task.value(u"revision"_s)},
                              {u"createdAt"_s, task.value(u"createdAt"_s)},
                              {u"updatedAt"_s, task.value(u"updatedAt"_s)}});
    }
};

// The selective sharing routes under "/api/v1/partner/sharing".
void mountPartnerSharingRoutes(FakeApiServer &server, const std::shared_ptr<PartnerRoutes::State> &state);
// The shared tasks under "/api/v1/partner/shared/tasks".
void mountPartnerSharedTaskRoutes(FakeApiServer &server, const std::shared_ptr<PartnerRoutes::State> &state);
// The shared life's events, habits, goals, statuses and reactions under "/api/v1/partner/shared".
void mountPartnerSharedLifeRoutes(FakeApiServer &server, const std::shared_ptr<PartnerRoutes::State> &state);

} // namespace vevuvi::testing
