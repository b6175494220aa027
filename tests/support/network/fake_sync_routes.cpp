/*
 * Plays the server side of a sync feed, with records, a revision counter, remembered mutation
 * results and event streams for each user. Requests on the sync paths go through State::serve(),
 * which checks the bearer token, takes a queued fault and then runs the route. Pushed changes and
 * the test's writes as another device meet in State::put(), which numbers the record, saves it
 * when a store is set and announces the revision on the open streams. Pulls then read the feed by
 * revision.
 */
#include "support/network/fake_sync_routes.h"

#include "core/shared/json.h"
#include "support/network/fake_auth_routes.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <deque>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

struct FakeSyncRoutes::State {
    // The mutation as first received and the result it got; a repeat is compared with the one and
    // answered from the other.
    struct Seen {
        ValueMap mutation;
        ValueMap result;
    };
    // Each user has a separate feed, so revisions of different users have nothing to do with each
    // other.
    struct UserData {
        qint64 revision = 0;
        // Keyed by keyOf(), so iteration follows the key and not the revision; code that needs
        // feed order must sort.
        QMap<QString, Record> records;
        QHash<QString, Seen> seen;
        QList<std::shared_ptr<FakeLiveStream>> streams;
    };

    // Not owned: the FakeAuthRoutes object must live as long as requests can reach the handlers.
    FakeAuthRoutes *auth = nullptr;
    // Null until keepIn(); it also decides which clock updatedAtOf() uses.
    std::shared_ptr<Store> store;
    qint64 maxPullLimit = 500;
    QHash<QString, UserData> users;
    // The key is the route as an int. The queue is shared by all users, so the next signed-in
    // request on that route takes the fault, whoever sends it.
    QHash<int, std::deque<Fault>> faults;
    QList<ReceivedMutation> received;

    static QString keyOf(const QString &type, const QString &id) { return type + u"::"_s + id; }

    // The tests' fixed change time; the local server's records carry the real one.
    DateTime updatedAtOf() const { return store ? DateTime::now().toUtc() : DateTime::utc(2024, 3, 20, 9); }

    // Either part may be none: a conflict saves only its mutation, resetFeed() only records, and
    // an applied push both in one call.
    void keep(const QString &user, const std::optional<Record> &record, const std::optional<SeenMutation> &mutation)
    {
        if (store)
            store->save(user, record, mutation);
    }

    // Both counters must step by exactly one here, because pushAnswer() has already written
    // serverVersion + 1 and revision + 1 into the result it remembers.
    Record &put(const QString &user, UserData &data, const QString &type, const QString &id, bool deleted,
                const std::optional<ValueMap> &payload, qint64 schemaVersion, const DateTime &updatedAt,
                const std::optional<SeenMutation> &mutation = std::nullopt)
    {
        Record &record = data.records[keyOf(type, id)];
        record.entityType = type;
        record.recordId = id;
        record.version += 1;
        record.revision = ++data.revision;
        record.schemaVersion = schemaVersion;
        record.deleted = deleted;
        // A deleted record stays in the map without a payload, so pulls can still report the
        // deletion and its version goes on counting.
        record.payload = deleted ? std::nullopt : payload;
        record.updatedAt = updatedAt;
        // Saved before the announcement, so a client that hears of the revision finds it already
        // kept.
        keep(user, record, mutation);
        announce(data, record.revision);
        return record;
    }

    static void broadcast(UserData &data, const QByteArray &raw)
    {
        // Closed streams are dropped at each broadcast, the only other clearing being in
        // cutEventStreams() and keepIn(); the list may hold closed ones in between.
        data.streams.removeIf([](const std::shared_ptr<FakeLiveStream> &stream) { return !stream->isOpen(); });
        for (const std::shared_ptr<FakeLiveStream> &stream : data.streams)
            stream->send(raw);
    }

    static void announce(UserData &data, qint64 revision)
    {
        // The blank line ends the event. Only the number is sent; the changes themselves come from
        // the pull route.
        broadcast(data, "event: revision\ndata: {\"revision\": " + QByteArray::number(revision) + "}\n\n");
    }

    static Value changeOf(const Record &record)
    {
        return ValueMap{{u"entityType"_s, record.entityType},
                        {u"recordId"_s, record.recordId},
                        {u"version"_s, record.version},
                        {u"revision"_s, record.revision},
                        {u"schemaVersion"_s, record.schemaVersion},
                        {u"deleted"_s, record.deleted},
                        {u"payload"_s, record.payload ? Value(*record.payload) : Value()},
                        {u"updatedAt"_s, record.updatedAt.toUtc().toIso8601String()}};
    }

    FakeServerAnswer stateAnswer(const UserData &data) const
    {
        // Deleted records are left out of the count, though their writes raised the revision: two
        // records written and one then deleted give revision 3 and a count of 1.
        qint64 live = 0;
        for (const Record &record : data.records)
            live += record.deleted ? 0 : 1;
        return FakeServerAnswer::json(200, ValueMap{{u"currentRevision"_s, data.revision},
                                                    {u"activePayloadBytes"_s, 0},
                                                    {u"maxActivePayloadBytes"_s, 100000000},
                                                    {u"recordCount"_s, live},
                                                    {u"maxRecordCount"_s, 1000000},
                                                    {u"maxBatchMutations"_s, 100},
                                                    {u"maxPullLimit"_s, maxPullLimit}});
    }

    // A record appears once, at its newest revision, however often it was written. With records at
    // revisions 2, 5 and 6, cursor 2 and limit 1 give the record at 5, nextCursor 5 and hasMore
    // true; cursor 5 then gives the one at 6 and hasMore false.
    FakeServerAnswer pullAnswer(const UserData &data, const FakeServerRequest &request) const
    {
        const qint64 cursor = request.queryValue(u"cursor"_s).value_or(u"0"_s).toLongLong();
        // At least 1, so that a page moves the cursor on whenever something is left. A limit that
        // is no number reads as 0 and becomes 1 too.
        const qint64 limit = std::max<qint64>(1, request.queryValue(u"limit"_s).value_or(u"100"_s).toLongLong());
        QList<const Record *> after;
        for (const Record &record : data.records) {
            if (record.revision > cursor)
                after.append(&record);
        }
        // Pages must go out in revision order: nextCursor is the last revision sent, and a lower
        // one left for later would never be pulled.
        std::sort(after.begin(), after.end(),
                  [](const Record *a, const Record *b) { return a->revision < b->revision; });
        ValueList changes;
        // With nothing newer, the client gets its own cursor back.
        qint64 next = cursor;
        for (qsizetype i = 0; i < after.size() && i < limit; ++i) {
            changes.append(changeOf(*after[i]));
            next = after[i]->revision;
        }
        return FakeServerAnswer::json(200, ValueMap{{u"changes"_s, changes},
                                                    {u"snapshotRevision"_s, data.revision},
                                                    {u"nextCursor"_s, next},
                                                    {u"hasMore"_s, after.size() > limit}});
    }

    // Mutations are handled in order and each sees the effect of those before it: on a new record,
    // base versions 0 and 1 in one batch both apply.
    FakeServerAnswer pushAnswer(const QString &user, UserData &data, const FakeServerRequest &request)
    {
        Value body;
        try {
            body = request.json();
        } catch (...) {
            return FakeServerAnswer::json(400, ValueMap{{u"detail"_s, u"Body is not JSON."_s}});
        }
        ValueList results;
        // JSON without a "mutations" list counts as an empty batch and gets a 200 with no results.
        for (const Value &element : body.get(u"mutations"_s).asList().value_or(ValueList())) {
            const ValueMap mutation = element.asMap().value_or(ValueMap());
            // Noted before the check for repeats, so a mutation sent twice is listed twice.
            received.append({user, mutation});
            const QString mutationId = mutation.value(u"mutationId"_s).asString().value_or(QString());
            // A known mutation id gets its first result again, marked as replayed, and writes
            // nothing. This is what lets a client send a push again after losing the answer.
            if (const auto it = data.seen.constFind(mutationId); it != data.seen.constEnd()) {
                // The return ends the batch here; mutations before this one stay applied and
                // remembered.
                if (!it->mutation.equalsInOrder(mutation) && !(it->mutation == mutation))
                    return FakeServerAnswer::json(
                        409, ValueMap{{u"detail"_s, u"Sync mutation reuse with a different payload."_s}});
                ValueMap replayed = it->result;
                replayed.insert(u"replayed"_s, true);
                results.append(replayed);
                continue;
            }
            const QString type = mutation.value(u"entityType"_s).asString().value_or(QString());
            const QString id = mutation.value(u"recordId"_s).asString().value_or(QString());
            const bool isDelete = mutation.value(u"operation"_s) == Value(u"delete"_s);
            // A missing base version becomes -1, which equals no server version and so ends as a
            // conflict.
            const qint64 base = mutation.value(u"baseVersion"_s).asInt().value_or(-1);
            const auto existing = data.records.constFind(keyOf(type, id));
            // A record never written counts as version 0, so creating it needs base 0. A deleted
            // one keeps its number: deleted at version 3, it is written again with base 3.
            const qint64 serverVersion = existing == data.records.constEnd() ? 0 : existing->version;
            ValueMap result{{u"mutationId"_s, mutationId}, {u"entityType"_s, type}, {u"recordId"_s, id}};
            // With the server at version 4, base 4 applies and gives version 5, while base 3 is a
            // conflict that reports 4.
            if (base == serverVersion) {
                // The record's next version and revision, known before it is written, so that the
                // record and the mutation's result are kept together.
                const qint64 schemaVersion = mutation.value(u"schemaVersion"_s).asInt().value_or(1);
                result.insert(u"status"_s, u"applied"_s);
                result.insert(u"replayed"_s, false);
                result.insert(u"noChange"_s, false);
                result.insert(u"serverVersion"_s, serverVersion + 1);
                result.insert(u"serverRevision"_s, data.revision + 1);
                result.insert(u"deleted"_s, isDelete);
                result.insert(u"schemaVersion"_s, schemaVersion);
                // Null when applied; a conflict carries the server's payload instead, if there is
                // one.
                result.insert(u"serverPayload"_s, Value());
                data.seen.insert(mutationId, {mutation, result});
                put(user, data, type, id, isDelete, mutation.value(u"payload"_s).asMap(), schemaVersion, updatedAtOf(),
                    SeenMutation{user, mutationId, mutation, result});
                results.append(result);
                continue;
            } else {
                // A change resting on a version of a record the server does not hold meets
                // nothing: the server's side reads as deleted, at version 0.
                const bool known = existing != data.records.constEnd();
                result.insert(u"status"_s, u"conflict"_s);
                result.insert(u"replayed"_s, false);
                result.insert(u"noChange"_s, false);
                result.insert(u"serverVersion"_s, known ? existing->version : 0);
                result.insert(u"serverRevision"_s, known ? existing->revision : 0);
                result.insert(u"deleted"_s, known ? existing->deleted : true);
                result.insert(u"schemaVersion"_s, known ? Value(existing->schemaVersion) : Value());
                result.insert(u"serverPayload"_s, known && existing->payload ? Value(*existing->payload) : Value());
            }
            // Conflicts are remembered too, so the same id gets the same conflict even if the base
            // would match by then. A new try needs a new mutation id.
            data.seen.insert(mutationId, {mutation, result});
            keep(user, std::nullopt, SeenMutation{user, mutationId, mutation, result});
            results.append(result);
        }
        // Counted after the whole batch, so it includes what the batch created and deleted.
        qint64 live = 0;
        for (const Record &record : data.records)
            live += record.deleted ? 0 : 1;
        return FakeServerAnswer::json(200, ValueMap{{u"results"_s, results},
                                                    {u"currentRevision"_s, data.revision},
                                                    {u"activePayloadBytes"_s, 0},
                                                    {u"recordCount"_s, live}});
    }

    // Faults act at two points: some replace the answer before the route runs, others change it
    // after the route has done its work. The order matters for a push, where only the second group
    // leaves the mutations applied.
    FakeServerAnswer serve(Route route, const FakeServerRequest &request)
    {
        // Checked before the queue, so a request answered 401 here uses up no fault.
        const std::optional<QString> user = auth->userOf(request);
        if (!user)
            return FakeServerAnswer::json(
                401, ValueMap{{u"detail"_s, ValueMap{{u"code"_s, u"authentication_required"_s},
                                                     {u"message"_s, u"Authentication required."_s}}}});
        std::optional<Fault> fault;
        std::deque<Fault> &queue = faults[int(route)];
        if (!queue.empty()) {
            fault = queue.front();
            queue.pop_front();
        }
        if (fault) {
            // These kinds return before the route runs: a push that meets one is neither applied
            // nor listed as received.
            switch (fault->kind) {
            case Fault::Kind::raw:
                return fault->answer;
            case Fault::Kind::status:
                return FakeServerAnswer::json(fault->status,
                                              ValueMap{{u"detail"_s, u"Scripted failure %1."_s.arg(fault->status)}});
            case Fault::Kind::hang: {
                FakeServerAnswer answer;
                answer.hang = true;
                return answer;
            }
            case Fault::Kind::drop: {
                FakeServerAnswer answer;
                answer.dropConnection = true;
                return answer;
            }
            // The remaining kinds need the real answer first and are handled below.
            default:
                break;
            }
        }
        UserData &data = users[*user];
        if (route == Route::events) {
            FakeServerAnswer answer = FakeServerAnswer::stream({": ping\n\n"});
            // The answer and the user's list share the stream, which is how broadcast() reaches
            // the connection later.
            answer.live = std::make_shared<FakeLiveStream>();
            data.streams.append(answer.live);
            return answer;
        }
        FakeServerAnswer answer = route == Route::state  ? stateAnswer(data)
                                  : route == Route::pull ? pullAnswer(data, request)
                                                         : pushAnswer(*user, data, request);
        if (!fault)
            return answer;
        switch (fault->kind) {
        case Fault::Kind::slow:
            answer.delay = fault->delay;
            break;
        // The push is already applied and its results remembered, so sending it again gets them as
        // replayed.
        case Fault::Kind::lostAfterApplying:
            answer = FakeServerAnswer();
            answer.dropConnection = true;
            break;
        case Fault::Kind::appliedThenHang:
            answer = FakeServerAnswer();
            answer.hang = true;
            break;
        case Fault::Kind::cutOff:
            answer.cutBodyAfter = fault->keepBytes;
            break;
        case Fault::Kind::transform:
            // Other statuses, such as a 409 from a push, pass unchanged and never reach the
            // rewrite.
            if (answer.status == 200)
                answer = FakeServerAnswer::json(200, fault->rewrite(parseJson(QString::fromUtf8(answer.body))));
            break;
        default:
            break;
        }
        return answer;
    }
};

FakeSyncRoutes::FakeSyncRoutes(FakeApiServer &server, FakeAuthRoutes &auth) : _state(std::make_shared<State>())
{
    _state->auth = &auth;
    // The handlers hold the State itself and not `this`, so they stay usable after the
    // FakeSyncRoutes object is gone.
    std::shared_ptr<State> state = _state;
    server.on("GET", QString::fromUtf16(statePath),
              [state](const FakeServerRequest &request) { return state->serve(Route::state, request); });
    server.on("GET", QString::fromUtf16(pullPath),
              [state](const FakeServerRequest &request) { return state->serve(Route::pull, request); });
    server.on("POST", QString::fromUtf16(pushPath),
              [state](const FakeServerRequest &request) { return state->serve(Route::push, request); });
    server.on("GET", QString::fromUtf16(eventsPath),
              [state](const FakeServerRequest &request) { return state->serve(Route::events, request); });
}

int FakeSyncRoutes::openEventStreams(const QString &userId) const
{
    int open = 0;
    // An unknown user reads as one without streams and gives 0; value() adds no entry.
    for (const std::shared_ptr<FakeLiveStream> &stream : _state->users.value(userId).streams)
        open += stream->isOpen() ? 1 : 0;
    return open;
}

bool FakeSyncRoutes::onlyNewestEventStreamOpen(const QString &userId) const
{
    // Streams are appended as they open, so the last is the newest. Two streams both open give
    // false, as the older one should have ended by then.
    const auto &streams = _state->users.value(userId).streams;
    return !streams.isEmpty() && streams.last()->isOpen() && openEventStreams(userId) == 1;
}

void FakeSyncRoutes::sendEvent(const QString &userId, const QByteArray &raw)
{
    // The text goes out as it is, so the caller supplies the blank line that ends an event.
    State::broadcast(_state->users[userId], raw);
}

void FakeSyncRoutes::sendReconnect(const QString &userId)
{
    sendEvent(userId, "event: reconnect\ndata: {}\n\n");
}

void FakeSyncRoutes::cutEventStreams(const QString &userId, const QByteArray &partial)
{
    State::UserData &data = _state->users[userId];
    for (const std::shared_ptr<FakeLiveStream> &stream : data.streams) {
        // Sent before the cut, so the client is left holding an unfinished event.
        stream->send(partial);
        stream->cut();
    }
    data.streams.clear();
}

FakeSyncRoutes::~FakeSyncRoutes() = default;

void FakeSyncRoutes::setMaxPullLimit(qint64 limit)
{
    _state->maxPullLimit = limit;
}

FakeSyncRoutes::Record FakeSyncRoutes::writeAsOtherDevice(const QString &userId, const QString &entityType,
                                                          const QString &recordId, const ValueMap &payload,
                                                          const DateTime &updatedAt)
{
    // No base version is compared, so the write goes through at any version. A client still
    // resting on the earlier version then meets a conflict on its next push.
    return _state->put(userId, _state->users[userId], entityType, recordId, false, payload, 1, updatedAt);
}

FakeSyncRoutes::Record FakeSyncRoutes::deleteAsOtherDevice(const QString &userId, const QString &entityType,
                                                           const QString &recordId, const DateTime &updatedAt)
{
    // Deleting a record the server never held creates it as a deleted one, which pulls report as
    // well.
    return _state->put(userId, _state->users[userId], entityType, recordId, true, std::nullopt, 1, updatedAt);
}

QList<FakeSyncRoutes::Record> FakeSyncRoutes::recordsOf(const QString &userId) const
{
    const auto user = _state->users.constFind(userId);
    if (user == _state->users.constEnd())
        return {};
    // Deleted records are included, in key order.
    return user->records.values();
}

std::optional<FakeSyncRoutes::Record> FakeSyncRoutes::record(const QString &userId, const QString &entityType,
                                                             const QString &recordId) const
{
    const auto user = _state->users.constFind(userId);
    if (user == _state->users.constEnd())
        return std::nullopt;
    const auto it = user->records.constFind(State::keyOf(entityType, recordId));
    if (it == user->records.constEnd())
        return std::nullopt;
    // A deleted record is still found, with its deleted flag set; none means there is no entry for
    // it.
    return *it;
}

qint64 FakeSyncRoutes::currentRevision(const QString &userId) const
{
    return _state->users.value(userId).revision;
}

// Numbers the feed anew from 1 in its old order and leaves versions alone: revisions 3, 7 and 9
// become 1, 2 and 3, and the current revision 3. A client cursor of 9 then lies beyond the feed.
// Nothing is announced on the streams.
void FakeSyncRoutes::resetFeed(const QString &userId)
{
    State::UserData &data = _state->users[userId];
    QList<Record *> ordered;
    for (Record &record : data.records)
        ordered.append(&record);
    std::sort(ordered.begin(), ordered.end(),
              [](const Record *a, const Record *b) { return a->revision < b->revision; });
    qint64 revision = 0;
    for (Record *record : ordered) {
        record->revision = ++revision;
        _state->keep(userId, *record, std::nullopt);
    }
    data.revision = revision;
}

// Replaces what is held for all users with the store's contents, and forgets their event streams
// as well.
void FakeSyncRoutes::keepIn(std::shared_ptr<Store> store)
{
    const Store::Contents contents = store->load();
    _state->users.clear();
    for (const auto &[userId, record] : contents.records) {
        State::UserData &data = _state->users[userId];
        data.records.insert(State::keyOf(record.entityType, record.recordId), record);
        // The counter is not stored by itself. A write gives its record the highest revision so
        // far, so the maximum restores it: records at 4 and 9 give 9, and the next write gets 10.
        data.revision = std::max(data.revision, record.revision);
    }
    // With the results back, a mutation repeated after a restart is still answered as replayed and
    // not applied twice.
    for (const SeenMutation &seen : contents.mutations)
        _state->users[seen.userId].seen.insert(seen.mutationId, {seen.mutation, seen.result});
    _state->store = std::move(store);
}

void FakeSyncRoutes::queueFaults(Route route, QList<Fault> faults)
{
    // New faults go behind those still waiting, and a request takes one from the front.
    std::deque<Fault> &queue = _state->faults[int(route)];
    for (Fault &fault : faults)
        queue.push_back(std::move(fault));
}

QList<FakeSyncRoutes::ReceivedMutation> FakeSyncRoutes::receivedMutations() const
{
    // The list covers all users and keeps growing; keepIn() does not clear it.
    return _state->received;
}

} // namespace vevuvi::testing
