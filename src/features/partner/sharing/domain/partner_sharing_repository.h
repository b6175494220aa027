#pragma once

#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace vevuvi {

// What one shares with the partner and what the partner shares back.
class PartnerSharingRepository {
public:
    virtual ~PartnerSharingRepository() = default;

    virtual QCoro::Task<PartnerSharingOverview> getOverview() = 0;
    // One's own items of a feature; with fetchAll every page, without repeats.
    virtual QCoro::Task<QList<PartnerShareItem>> getItems(QString featureId, bool fetchAll = false) = 0;
    // The items the partner shares.
    virtual QCoro::Task<QList<PartnerShareItem>> getFeed(QString featureId, bool fetchAll = false) = 0;
    virtual QCoro::Task<void> setItemDecision(PartnerShareItem item, PartnerShareDecision decision) = 0;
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
