#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"
#include "support/network/fake_api_server.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi::testing {

class FakeAuthRoutes;

// The fake server's sync endpoints: per-user data behind the bearer token (401 without a
// valid one), a change feed numbered by revision, versioned records, and mutation ids that
// are remembered with their bodies.
class FakeSyncRoutes {
public:
    static constexpr const char16_t *statePath = u"/api/v1/sync/state";
    static constexpr const char16_t *pullPath = u"/api/v1/sync/pull";
    static constexpr const char16_t *pushPath = u"/api/v1/sync/push";
    static constexpr const char16_t *eventsPath = u"/api/v1/sync/events";

    // The events route opens a kept-open "text/event-stream" that starts with ": ping" and
    // gets "event: revision" with "data: {"revision": N}" after each change of its user.
    enum class Route { state, pull, push, events };

    struct Record {
        QString entityType;
        QString recordId;
        qint64 version = 0;
        qint64 revision = 0;
        qint64 schemaVersion = 1;
        bool deleted = false;
        std::optional<ValueMap> payload;
        DateTime updatedAt;
    };

    // One scripted turn of a route, used up by the next request to it.
    struct Fault {
        enum class Kind { raw, status, slow, hang, drop, lostAfterApplying, cutOff, transform, appliedThenHang };
        Kind kind = Kind::raw;
        FakeServerAnswer answer;                     // raw
        int status = 0;                              // status
        std::chrono::milliseconds delay{0};          // slow
        qsizetype keepBytes = 0;                     // cutOff: bytes of the body sent
        std::function<Value(const Value &)> rewrite; // transform: the normal body, changed

        static Fault raw(FakeServerAnswer answer) { return {.kind = Kind::raw, .answer = std::move(answer)}; }
        static Fault rawJson(const Value &body) { return raw(FakeServerAnswer::json(200, body)); }
        static Fault withStatus(int status) { return {.kind = Kind::status, .status = status}; }
        static Fault slow(std::chrono::milliseconds delay) { return {.kind = Kind::slow, .delay = delay}; }
        static Fault hang() { return {.kind = Kind::hang}; }
        static Fault drop() { return {.kind = Kind::drop}; }
        static Fault lostAfterApplying() { return {.kind = Kind::lostAfterApplying}; }
        // The request takes effect, its answer never comes.
        static Fault appliedThenHang() { return {.kind = Kind::appliedThenHang}; }
        static Fault cutOff(qsizetype keepBytes) { return {.kind = Kind::cutOff, .keepBytes = keepBytes}; }
        static Fault transform(std::function<Value(const Value &)> rewrite)
        {
            return {.kind = Kind::transform, .rewrite = std::move(rewrite)};
        }
    };

    // A mutation id the server has seen, with the body it came with and the result it gave.
    struct SeenMutation {
        QString userId;
        QString mutationId;
        ValueMap mutation;
        ValueMap result;
    };

    // Keeps the routes' data beyond the process: read once when attached, then given each
    // change as it happens (a record and the mutation that made it go together).
    class Store {
    public:
        struct Contents {
            QList<std::pair<QString, Record>> records; // with their user ids
            QList<SeenMutation> mutations;
        };
        virtual ~Store() = default;
        virtual Contents load() = 0;
        virtual void save(const QString &userId, const std::optional<Record> &record,
                          const std::optional<SeenMutation> &mutation) = 0;
    };

    FakeSyncRoutes(FakeApiServer &server, FakeAuthRoutes &auth);
    ~FakeSyncRoutes();
    FakeSyncRoutes(const FakeSyncRoutes &) = delete;
    FakeSyncRoutes &operator=(const FakeSyncRoutes &) = delete;

    void setMaxPullLimit(qint64 limit);
    // Takes the store's data in place of what is held now, and keeps every later change there.
    void keepIn(std::shared_ptr<Store> store);

    // Another device's writes: the record's next version under a new revision.
    Record writeAsOtherDevice(const QString &userId, const QString &entityType, const QString &recordId,
                              const ValueMap &payload, const DateTime &updatedAt = DateTime::utc(2024, 3, 20, 9));
    Record deleteAsOtherDevice(const QString &userId, const QString &entityType, const QString &recordId,
                               const DateTime &updatedAt = DateTime::utc(2024, 3, 20, 9));
    std::optional<Record> record(const QString &userId, const QString &entityType, const QString &recordId) const;
    // Every record of the user, deleted ones too, in key order.
    QList<Record> recordsOf(const QString &userId) const;
    qint64 currentRevision(const QString &userId) const;
    // Renumbers the user's feed from 1, as after a server reset.
    void resetFeed(const QString &userId);

    // The next requests to the route are answered by these, in order, before normal service.
    void queueFaults(Route route, QList<Fault> faults);

    // The user's event streams still open.
    int openEventStreams(const QString &userId) const;
    // Whether the user's newest event stream is open and the only one: a replaced one has closed.
    bool onlyNewestEventStreamOpen(const QString &userId) const;
    // Sends these bytes on each of the user's open event streams.
    void sendEvent(const QString &userId, const QByteArray &raw);
    // "event: reconnect" with "data: {}".
    void sendReconnect(const QString &userId);
    // Sends these bytes, then breaks each of the user's event streams off.
    void cutEventStreams(const QString &userId, const QByteArray &partial = {});

    // Every mutation received, in order, with the user it came from.
    struct ReceivedMutation {
        QString userId;
        ValueMap mutation;
    };
    QList<ReceivedMutation> receivedMutations() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi::testing
