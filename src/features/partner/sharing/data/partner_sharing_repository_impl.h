#pragma once

#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include <functional>
#include <memory>

namespace vevuvi {

class PartnerSharingRemoteDataSource;

// Selective sharing on the server; with fetchAll every page is followed (200 a request) and
// an item seen before is dropped, the first one kept.
class PartnerSharingRepositoryImpl final : public PartnerSharingRepository {
public:
    explicit PartnerSharingRepositoryImpl(std::shared_ptr<PartnerSharingRemoteDataSource> remote);

    using FetchPage = std::function<QCoro::Task<PartnerShareItemPage>(std::optional<QString> cursor, int limit)>;
    // FormatError "Invalid companion sharing pagination." when a page says there is more but
    // gives no new cursor.
    static QCoro::Task<QList<PartnerShareItem>> collectPages(FetchPage fetch, bool fetchAll);

    QCoro::Task<PartnerSharingOverview> getOverview() override;
    QCoro::Task<QList<PartnerShareItem>> getItems(QString featureId, bool fetchAll = false) override;
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString featureId, bool fetchAll = false) override;
    QCoro::Task<QList<PartnerShareItem>> getFeed(std::optional<QString> featureId, int limit, bool fetchAll) override;
    QCoro::Task<void> setItemDecision(PartnerShareItem item, PartnerShareDecision decision) override;
    QCoro::Task<PartnerSharingOverview> setPaused(bool paused) override;
    QCoro::Task<PartnerSharePolicy> setPolicy(PartnerSharePolicy policy, PartnerShareMode mode, bool includeFuture,
                                              PartnerShareDetailLevel detailLevel) override;
    QCoro::Task<void> setItemsBulk(QString featureId,
                                   QList<std::pair<QString, PartnerShareDecision>> decisions) override;

private:
    std::shared_ptr<PartnerSharingRemoteDataSource> _remote;
};

} // namespace vevuvi
