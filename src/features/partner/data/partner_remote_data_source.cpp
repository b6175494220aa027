/*
 * Maps each partner operation to one request on the shared ApiClient and names the function that
 * decodes its answer. Calls with a result return the client's task directly, while the three
 * deletions are coroutines that await the request and drop its result. Ids and codes are sent as
 * received; PartnerRepositoryImpl checks them beforehand.
 */
#include "features/partner/data/partner_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/api_endpoints.h"
#include "features/partner/data/partner_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Takes any body as success, so a deletion does not depend on what the server writes back.
bool ignoreBody(const Value &)
{
    return true;
}

// PartnerSpaceModel::fromJson has a second, defaulted parameter, and defaults are lost through a
// function pointer. This wrapper supplies the one-argument form the client calls; readBlock exists
// for the same reason.
PartnerSpace readSpace(const Value &json)
{
    return PartnerSpaceModel::fromJson(json);
}

PartnerBlock readBlock(const Value &json)
{
    return PartnerBlockModel::fromJson(json);
}

// Preview and accept share this body, so both send the code under "inviteCode" and not in the
// path.
Value codeBody(const QString &code)
{
    return Value(ValueMap{{u"inviteCode"_s, code}});
}

} // namespace

VevuviPartnerRemoteDataSource::VevuviPartnerRemoteDataSource(std::shared_ptr<ApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<std::optional<PartnerSpace>> VevuviPartnerRemoteDataSource::getState()
{
    return _client->get<std::optional<PartnerSpace>>(u"/api/v1/partner/me"_s, &PartnerStateModel::fromJson);
}

QCoro::Task<QList<PartnerBlock>> VevuviPartnerRemoteDataSource::listBlocks()
{
    return _client->get<QList<PartnerBlock>>(u"/api/v1/partner/blocks"_s, &PartnerBlocksModel::fromJson);
}

QCoro::Task<PartnerInvite> VevuviPartnerRemoteDataSource::createInvite()
{
    return _client->post<PartnerInvite>(u"/api/v1/partner/invites"_s, &PartnerInviteModel::fromJson);
}

QCoro::Task<PartnerInvitePreview> VevuviPartnerRemoteDataSource::previewInvite(QString code)
{
    return _client->post<PartnerInvitePreview>(u"/api/v1/partner/invites/preview"_s,
                                               &PartnerInvitePreviewModel::fromJson, codeBody(code));
}

QCoro::Task<PartnerSpace> VevuviPartnerRemoteDataSource::acceptInvite(QString code)
{
    return _client->post<PartnerSpace>(u"/api/v1/partner/invites/accept"_s, &readSpace, codeBody(code));
}

QCoro::Task<void> VevuviPartnerRemoteDataSource::revokeInvite(QString inviteId)
{
    // Holds the client in the coroutine frame until the request ends, so destroying this data
    // source meanwhile does not take the client away. The other deletions repeat this.
    const std::shared_ptr<ApiClient> client = _client;
    auto request = client->delete_<bool>(ApiEndpoints::partnerInvite(inviteId), &ignoreBody);
    co_await std::move(request);
}

QCoro::Task<PartnerSpace> VevuviPartnerRemoteDataSource::pauseSpace(QString spaceId)
{
    return _client->post<PartnerSpace>(ApiEndpoints::partnerPause(spaceId), &readSpace);
}

QCoro::Task<PartnerSpace> VevuviPartnerRemoteDataSource::resumeSpace(QString spaceId)
{
    return _client->post<PartnerSpace>(ApiEndpoints::partnerResume(spaceId), &readSpace);
}

// Takes the id of the space, but the id in the returned block is a different one: that of the
// block itself, the kind unblock expects.
QCoro::Task<PartnerBlock> VevuviPartnerRemoteDataSource::blockPartner(QString spaceId)
{
    return _client->post<PartnerBlock>(ApiEndpoints::partnerBlockSpace(spaceId), &readBlock);
}

QCoro::Task<void> VevuviPartnerRemoteDataSource::disconnectSpace(QString spaceId)
{
    const std::shared_ptr<ApiClient> client = _client;
    auto request = client->delete_<bool>(ApiEndpoints::partnerSpace(spaceId), &ignoreBody);
    co_await std::move(request);
}

QCoro::Task<void> VevuviPartnerRemoteDataSource::unblock(QString blockId)
{
    const std::shared_ptr<ApiClient> client = _client;
    auto request = client->delete_<bool>(ApiEndpoints::partnerBlock(blockId), &ignoreBody);
    co_await std::move(request);
}

} // namespace vevuvi
