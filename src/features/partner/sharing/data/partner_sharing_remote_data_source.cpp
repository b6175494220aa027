/*
 * Sends the sharing requests through the shared ApiClient and reads the answers with
 * PartnerSharingModels. Calls that return data pass the client's task straight back with a reader
 * function attached. The two item writes ignore the answer's content, so they are coroutines that
 * await the request and drop its result.
 */
#include "features/partner/sharing/data/partner_sharing_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/api_endpoints.h"
#include "features/partner/sharing/data/partner_sharing_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// put<bool> needs a reader for the body; this one accepts any body, so its content cannot fail a
// write.
bool ignoreSharingBody(const Value &)
{
    return true;
}

// The client calls a reader with the JSON alone, so the second argument of page is supplied here.
// The clock is read when the answer is parsed, not when the request is made, and undated items of
// one page share that moment.
PartnerShareItemPage readPage(const Value &json)
{
    return PartnerSharingModels::page(json, DateTime::now());
}

} // namespace

VevuviPartnerSharingRemoteDataSource::VevuviPartnerSharingRemoteDataSource(std::shared_ptr<ApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<PartnerSharingOverview> VevuviPartnerSharingRemoteDataSource::getOverview()
{
    // No coroutine here: the client's task is returned as it is, so this object is not needed by a
    // frame of its own while the request runs.
    return _client->get<PartnerSharingOverview>(u"/api/v1/partner/sharing/me"_s, &PartnerSharingModels::overview);
}

QCoro::Task<PartnerSharingOverview> VevuviPartnerSharingRemoteDataSource::setPaused(bool paused)
{
    return _client->put<PartnerSharingOverview>(
        u"/api/v1/partner/sharing/pause"_s, Value(ValueMap{{u"paused"_s, paused}}), &PartnerSharingModels::overview);
}

QCoro::Task<PartnerSharePolicy> VevuviPartnerSharingRemoteDataSource::setPolicy(QString featureId, Value body)
{
    return _client->put<PartnerSharePolicy>(ApiEndpoints::partnerSharingPolicy(featureId), std::move(body),
                                            &PartnerSharingModels::policy);
}

QCoro::Task<PartnerShareItemPage>
VevuviPartnerSharingRemoteDataSource::getItems(QString featureId, std::optional<QString> cursor, int limit)
{
    QueryParameters query;
    query.append({u"limit"_s, Value(qint64(limit))});
    // Without a cursor the key is left out of the query altogether, which is how the first page is
    // asked for.
    if (cursor)
        query.append({u"cursor"_s, Value(*cursor)});
    return _client->get<PartnerShareItemPage>(ApiEndpoints::partnerSharingItems(featureId), &readPage,
                                              std::move(query));
}

QCoro::Task<void> VevuviPartnerSharingRemoteDataSource::setItem(QString featureId, QString recordId, Value body)
{
    // The coroutine frame keeps its own reference to the client, so the client outlives the wait
    // even if this object is destroyed meanwhile. After the suspension no member is touched.
    const std::shared_ptr<ApiClient> client = _client;
    auto request =
        client->put<bool>(ApiEndpoints::partnerSharingItem(featureId, recordId), std::move(body), &ignoreSharingBody);
    co_await std::move(request);
}

QCoro::Task<void> VevuviPartnerSharingRemoteDataSource::setItemsBulk(QString featureId, Value body)
{
    // As in setItem, the local reference holds the client until the request has finished.
    const std::shared_ptr<ApiClient> client = _client;
    auto request = client->put<bool>(ApiEndpoints::partnerSharingItems(featureId), std::move(body), &ignoreSharingBody);
    co_await std::move(request);
}

QCoro::Task<PartnerShareItemPage> VevuviPartnerSharingRemoteDataSource::getFeed(std::optional<QString> cursor,
                                                                                std::optional<QString> featureId,
                                                                                int limit)
{
    QueryParameters query;
    // An unset featureId sends no "feature" key, so the request carries no feature filter.
    if (featureId)
        query.append({u"feature"_s, Value(*featureId)});
    query.append({u"limit"_s, Value(qint64(limit))});
    if (cursor)
        query.append({u"cursor"_s, Value(*cursor)});
    return _client->get<PartnerShareItemPage>(u"/api/v1/partner/sharing/feed"_s, &readPage, std::move(query));
}

} // namespace vevuvi
