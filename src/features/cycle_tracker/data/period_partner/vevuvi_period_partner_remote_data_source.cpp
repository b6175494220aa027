/*
 * Maps partner cycle-sharing operations onto HTTP requests sent through one shared ApiClient,
 * pairing each request with a reader that turns the answer into a result. Calls that return data
 * are plain functions: they build the path and body, then hand the client's own task straight
 * back. The two revokes are coroutines instead, because they must turn a task of bool into a task
 * of void.
 */
#include "features/cycle_tracker/data/period_partner/vevuvi_period_partner_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/api_endpoints.h"
#include "features/cycle_tracker/data/period_partner/period_partner_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString root = u"/api/v1/period/partner"_s;

QString connectionPath(const QString &connectionId)
{
    // The id is encoded before the join, since callers append suffixes such as /snapshot to this
    // result and those slashes must stay separators.
    return root + u"/connections/"_s + ApiEndpoints::segment(connectionId);
}

// delete_ is asked for a bool and needs a reader to produce one; this accepts whatever body
// arrives, so the true says nothing about its content.
bool ignoreBody(const Value &)
{
    return true;
}

PeriodPartnerConnection readConnection(const Value &json)
{
    return PeriodPartnerConnectionModel::fromJson(json);
}

} // namespace

VevuviPeriodPartnerRemoteDataSource::VevuviPeriodPartnerRemoteDataSource(std::shared_ptr<ApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<QList<PeriodPartnerConnection>> VevuviPeriodPartnerRemoteDataSource::listConnections()
{
    return _client->get<QList<PeriodPartnerConnection>>(root + u"/connections"_s,
                                                        &PeriodPartnerConnectionsModel::fromJson);
}

QCoro::Task<PeriodPartnerSnapshot> VevuviPeriodPartnerRemoteDataSource::getSnapshot(QString connectionId)
{
    // Asked for as bytes and parsed by the reader, so a body that is not JSON is a malformed answer.
    ApiRequestOptions options;
    options.responseType = HttpResponseType::bytes;
    return _client->get<PeriodPartnerSnapshot>(connectionPath(connectionId) + u"/snapshot"_s,
                                               &PeriodPartnerSnapshotModel::fromAnswer, {}, std::move(options));
}

QCoro::Task<void> VevuviPeriodPartnerRemoteDataSource::revokeConnection(QString connectionId)
{
    // The coroutine frame holds only a pointer to this object, so a local copy of the shared
    // pointer keeps the client alive while the delete is suspended.
    const std::shared_ptr<ApiClient> client = _client;
    const QString path = connectionPath(connectionId);
    QCoro::Task<bool> deleting = client->delete_<bool>(path, &ignoreBody);
    co_await std::move(deleting);
}

QCoro::Task<PeriodPartnerConnection> VevuviPeriodPartnerRemoteDataSource::acceptInvite(QString inviteCode)
{
    return _client->post<PeriodPartnerConnection>(root + u"/invites/accept"_s, &readConnection,
                                                  Value(ValueMap{{u"inviteCode"_s, inviteCode}}));
}

QCoro::Task<void> VevuviPeriodPartnerRemoteDataSource::revokeInvite(QString inviteId)
{
    // Held across the suspension for the same reason as in revokeConnection, together with the
    // path.
    const std::shared_ptr<ApiClient> client = _client;
    const QString path = root + u"/invites/"_s + ApiEndpoints::segment(inviteId);
    QCoro::Task<bool> deleting = client->delete_<bool>(path, &ignoreBody);
    co_await std::move(deleting);
}

QCoro::Task<PeriodPartnerConnection>
VevuviPeriodPartnerRemoteDataSource::updatePermissions(QString connectionId, PeriodPartnerPermissions permissions)
{
    return _client->patch<PeriodPartnerConnection>(connectionPath(connectionId) + u"/permissions"_s,
                                                   PeriodPartnerPermissionsModel::toJson(permissions), &readConnection);
}

QCoro::Task<PeriodPartnerConnection>
VevuviPeriodPartnerRemoteDataSource::enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions)
{
    // No connection id is sent here; the caller learns which connection resulted from the answer.
    return _client->post<PeriodPartnerConnection>(
        root + u"/sharing"_s, &readConnection,
        Value(ValueMap{{u"permissions"_s, PeriodPartnerPermissionsModel::toJson(permissions)}}));
}

} // namespace vevuvi
