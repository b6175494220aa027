/*
 * Declares the calls to the sharing endpoints as an interface, with an implementation over
 * ApiClient. The repository holds only the interface, so another source can stand in for the
 * network one. Write bodies arrive as ready-made Values built by the caller, while answers come
 * back as domain types.
 */
#pragma once

#include "core/shared/value.h"
#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

class ApiClient;

// The selective-sharing family of the server ("/api/v1/partner/sharing").
class PartnerSharingRemoteDataSource {
public:
    virtual ~PartnerSharingRemoteDataSource() = default;

    virtual QCoro::Task<PartnerSharingOverview> getOverview() = 0;
    // Answers with the whole overview, so the caller has the state after the change without a
    // second request.
    virtual QCoro::Task<PartnerSharingOverview> setPaused(bool paused) = 0;
    virtual QCoro::Task<PartnerSharePolicy> setPolicy(QString featureId, Value body) = 0;
    // Pass nullopt as cursor for the first page, then the nextCursor of the page before; limit is
    // the page size asked for.
    virtual QCoro::Task<PartnerShareItemPage> getItems(QString featureId, std::optional<QString> cursor, int limit) = 0;
    virtual QCoro::Task<void> setItem(QString featureId, QString recordId, Value body) = 0;
    virtual QCoro::Task<void> setItemsBulk(QString featureId, Value body) = 0;
    // The two optionals are independent, and each is left out of the request when unset.
    virtual QCoro::Task<PartnerShareItemPage> getFeed(std::optional<QString> cursor, std::optional<QString> featureId,
                                                      int limit) = 0;
};

class VevuviPartnerSharingRemoteDataSource final : public PartnerSharingRemoteDataSource {
public:
    explicit VevuviPartnerSharingRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<PartnerSharingOverview> getOverview() override;
    QCoro::Task<PartnerSharingOverview> setPaused(bool paused) override;
    QCoro::Task<PartnerSharePolicy> setPolicy(QString featureId, Value body) override;
    QCoro::Task<PartnerShareItemPage> getItems(QString featureId, std::optional<QString> cursor, int limit) override;
    QCoro::Task<void> setItem(QString featureId, QString recordId, Value body) override;
    QCoro::Task<void> setItemsBulk(QString featureId, Value body) override;
    QCoro::Task<PartnerShareItemPage> getFeed(std::optional<QString> cursor, std::optional<QString> featureId,
                                              int limit) override;

private:
    // Shared rather than unique so that a running write can hold its own reference.
    std::shared_ptr<ApiClient> _client;
};

} // namespace vevuvi
