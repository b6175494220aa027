#pragma once

#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vevuvi {

// What one shares with the partner and what the partner shares back.
class PartnerSharingRepository {
public:
    virtual ~PartnerSharingRepository() = default;

    virtual QCoro::Task<PartnerSharingOverview> getOverview() = 0;
    // One's own items of a feature; with fetchAll every page, without repeats.
    virtual QCoro::Task<QList<PartnerShareItem>> getItems(QString featureId, bool fetchAll = false) = 0;
    // The items the partner shares, of one feature (every feature when empty).
    virtual QCoro::Task<QList<PartnerShareItem>> getFeed(QString featureId, bool fetchAll = false) = 0;
    virtual QCoro::Task<void> setItemDecision(PartnerShareItem item, PartnerShareDecision decision) = 0;

    // The operations below have no server behind them by default: changes are refused
    // (StateError), and the feed with a limit is the feed above.
    virtual QCoro::Task<QList<PartnerShareItem>> getFeed(std::optional<QString> featureId, int limit, bool fetchAll);
    virtual QCoro::Task<PartnerSharingOverview> setPaused(bool paused);
    virtual QCoro::Task<PartnerSharePolicy> setPolicy(PartnerSharePolicy policy, PartnerShareMode mode,
                                                      bool includeFuture, PartnerShareDetailLevel detailLevel);
    // One decision per record id, sent in this order.
    virtual QCoro::Task<void> setItemsBulk(QString featureId,
                                           QList<std::pair<QString, PartnerShareDecision>> decisions);
};

// While the partner space is not part of the program: nothing is shared, and a decision
// cannot be sent (StateError).
class NoPartnerSharingRepository final : public PartnerSharingRepository {
public:
    QCoro::Task<PartnerSharingOverview> getOverview() override;
    QCoro::Task<QList<PartnerShareItem>> getItems(QString featureId, bool fetchAll = false) override;
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString featureId, bool fetchAll = false) override;
    QCoro::Task<void> setItemDecision(PartnerShareItem item, PartnerShareDecision decision) override;
};

} // namespace vevuvi
