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

// The cycle-sharing routes under /api/v1/period/partner, behind the bearer token: per owner and
// viewer connections with the six flags; POST …/sharing makes (or returns) the connection
// linked to the caller's active partner space; the snapshot built from the owner's synced
// "menstrual_cycle" and "cycle_day_log" records, each part present only when its flag is on;
// legacy invites accepted by code (none are made here); PATCH …/permissions answers the
// updated connection; DELETE ends a connection or a legacy invite. A connection linked to a
// partner space ends with the space (its snapshot then 404 "not_found").
class PeriodPartnerRoutes {
public:
    struct Space {
        QString id;
        QString partnerId;
        bool paused = false;
    };
    struct Options {
        std::function<std::optional<Space>(const QString &userId)> spaceOf;
        std::function<std::optional<QString>(const QString &userId)> nameOf;
        std::function<QList<FakeSyncRoutes::Record>(const QString &userId)> recordsOf;
        // The server's clock; the real one when empty.
        std::function<DateTime()> now;
    };

    PeriodPartnerRoutes(FakeApiServer &server, FakeAuthRoutes &auth, Options options);
    ~PeriodPartnerRoutes();
    PeriodPartnerRoutes(const PeriodPartnerRoutes &) = delete;
    PeriodPartnerRoutes &operator=(const PeriodPartnerRoutes &) = delete;

    ValueMap keptState() const;
    void restoreKeptState(const ValueMap &kept);

    // Ends the shares of partner spaces that no longer join their owner and viewer; the state
    // kept from before such an end loses them too.
    void dropSharesOfEndedSpaces();

    // A legacy invite of `ownerId` as if made before the partner space existed.
    void addLegacyInvite(const QString &ownerId, const QString &code);

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi::testing
