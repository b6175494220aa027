#pragma once

#include "core/shared/value.h"
#include "support/network/fake_sync_routes.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi::testing {

class FakeApiServer;
class FakeAuthRoutes;

// The partner routes in their stateful form, behind the bearer token: the partner space
// (invites with codes "ABCD-EFGH-JKLM-NPQR" valid 48 h, one pending per user, printed as
// "invite code for <name>: <code>"; pause, and resume by the member who paused, 409 "conflict"
// when the space is so already, 403 "forbidden" for the other member; block, disconnect,
// unblock), the partner's avatar, the event stream of every signed-in user (": ping" comments,
// "event: changed" with the topics to both members on each change), the shared tasks (a
// "together" one done once both completed it, answered only by its assignee, done only once
// accepted, edits naming the assignee from the editor's side; refusals 403 "forbidden" and 409
// "conflict"), events, habits, goals, statuses and reactions (revisions from 1, a stale
// expectedRevision 409 "shared_revision_conflict", a reused clientMutationId the first object or
// 409 "shared_mutation_reuse", writes in a paused space 409 "shared_space_paused", statuses gone
// after their minutes) and selective sharing (the user's synced records as items, a policy per
// feature, a decision per item, opaque cursors; the feed empty while the partner paused).
class PartnerRoutes {
public:
    struct Options {
        // A user's display name.
        std::function<std::optional<QString>(const QString &userId)> nameOf;
        // A user's avatar file, empty when none.
        std::function<QByteArray(const QString &userId)> avatarOf;
        // A user's synced records, the source of the items the user may share.
        std::function<QList<FakeSyncRoutes::Record>(const QString &userId)> recordsOf;
        std::function<void(const QString &)> print;
        // After each change of the state.
        std::function<void()> changed;
        // The server's clock for the statuses' expiry; the real one when empty.
        std::function<DateTime()> now;
    };

    PartnerRoutes(FakeApiServer &server, FakeAuthRoutes &auth, Options options);
    ~PartnerRoutes();
    PartnerRoutes(const PartnerRoutes &) = delete;
    PartnerRoutes &operator=(const PartnerRoutes &) = delete;

    ValueMap keptState() const;
    void restoreKeptState(const ValueMap &kept);

    // Event streams of the user open right now.
    int openEventStreams(const QString &userId) const;

    // The user's partner space, for the route sets built on it.
    struct CurrentSpace {
        QString id;
        QString partnerId;
        bool paused = false;
    };
    std::optional<CurrentSpace> currentSpaceOf(const QString &userId) const;
    // Called after a disconnect or a block has removed a space.
    void onSpaceEnded(std::function<void()> handler);
    // The user's name changed: both members of the user's space hear "connection", so the
    // partner's screens read the space, and with it the new name, again.
    void announceNameChange(const QString &userId);

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi::testing
