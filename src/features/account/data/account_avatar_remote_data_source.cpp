/*
 * Fetches, uploads and removes the account's avatar through ApiClient and checks the answers
 * strictly. Each method sets its headers, hands the client a path and a decoder, and awaits the
 * typed result. The decoders throw FormatError for an answer of the wrong shape, so callers do not
 * receive half-filled models. Upload and removal share one path and differ in the HTTP method,
 * while the picture is read from a path of its own.
 */
#include "features/account/data/account_avatar_remote_data_source.h"

#include "core/errors/core_error.h"
#include "core/network/api_client.h"
#include "features/auth/domain/json_text.h"

#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

ValueMap requireAvatarObject(const Value &body)
{
    if (!body.isMap())
        throw FormatError(u"Expected an avatar JSON object response."_s);
    return body.toMap();
}

} // namespace

AccountAvatarUploadResponseModel AccountAvatarUploadResponseModel::fromJson(const Value &body)
{
    const ValueMap json = requireAvatarObject(body);
    const auto invalid = [] { return FormatError(u"Invalid avatar upload response."_s); };
    const Value present = json.value(u"avatarPresent"_s);
    const Value replaced = json.value(u"replaced"_s);
    const Value size = json.value(u"sizeBytes"_s);
    // An accepted upload must leave an avatar in place, so avatarPresent false is refused like a
    // value of another type; replaced may be true or false.
    if (!present.isBool() || !present.toBool() || !replaced.isBool() || !size.isNumber())
        throw invalid();
    const double bytes = *size.asNumber();
    // NaN and the infinities must be stopped here, because converting them to qint64 below would
    // be undefined.
    if (!std::isfinite(bytes) || bytes < 0)
        throw invalid();
    AccountAvatarUploadResponseModel model;
    model.avatarPresent = true;
    model.replaced = replaced.toBool();
    model.avatarFileId = auth_json::textOf(json.value(u"avatarFileId"_s)).value_or(QString()).trimmed();
    model.contentType = auth_json::textOf(json.value(u"contentType"_s)).value_or(QString()).trimmed();
    // Tested after trimming, so a text of nothing but spaces is refused, as is a value that yields
    // no text.
    if (model.avatarFileId.isEmpty() || model.contentType.isEmpty())
        throw invalid();
    // An integer is taken directly, since a double cannot hold every integer above 2^53. A
    // fraction is cut off: 2048.7 gives 2048.
    model.sizeBytes = size.isInt() ? size.toInt() : qint64(std::trunc(bytes));
    return model;
}

AccountAvatarDeleteResponseModel AccountAvatarDeleteResponseModel::fromJson(const Value &body)
{
    const ValueMap json = requireAvatarObject(body);
    const Value present = json.value(u"avatarPresent"_s);
    const Value removed = json.value(u"removed"_s);
    // Only the types are checked: unlike after an upload, avatarPresent may have either value
    // here.
    if (!present.isBool() || !removed.isBool())
        throw FormatError(u"Invalid avatar delete response."_s);
    return {present.toBool(), removed.toBool()};
}

QByteArray decodeAvatarBytes(const Value &body)
{
    if (!body.isBytes())
        throw FormatError(u"Invalid avatar byte response."_s);
    if (body.toBytes().isEmpty())
        throw FormatError(u"Empty avatar byte response."_s);
    return body.toBytes();
}

QByteArray encodeAvatarFileName(const QString &fileName)
{
    // Leaves only ASCII in the header: "a b.png" becomes "a%20b.png", and "é" becomes "%C3%A9".
    return QUrl::toPercentEncoding(fileName);
}

VevuviAccountAvatarRemoteDataSource::VevuviAccountAvatarRemoteDataSource(std::shared_ptr<ApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<QByteArray> VevuviAccountAvatarRemoteDataSource::getAvatarBytes()
{
    ApiRequestOptions options;
    // The cache headers ask caches along the way not to store the picture or answer with an old
    // copy.
    options.headers = {
        {"Accept", "image/*"}, {"Cache-Control", "no-cache, no-store, max-age=0"}, {"Pragma", "no-cache"}};
    // decodeAvatarBytes accepts nothing but a bytes value, so the response type has to match it.
    options.responseType = HttpResponseType::bytes;
    auto request = _client->get<QByteArray>(u"/api/v1/account/avatar/content"_s, decodeAvatarBytes, {}, options);
    co_return co_await request;
}

QCoro::Task<AccountAvatarUploadResponseModel> VevuviAccountAvatarRemoteDataSource::uploadAvatar(QByteArray bytes,
                                                                                                QString fileName,
                                                                                                QString contentType,
                                                                                                SendProgress onProgress)
{
    ApiRequestOptions options;
    // The request body is the bare picture, so its type and file name travel as headers. The name
    // is encoded because it may hold characters a header cannot carry.
    options.headers = {{"Accept", "application/json"},
                       {"Content-Type", contentType.toUtf8()},
                       {fileNameHeader, encodeAvatarFileName(fileName)}};
    auto request = _client->put<AccountAvatarUploadResponseModel>(
        u"/api/v1/account/avatar"_s, Value::bytes(std::move(bytes)), &AccountAvatarUploadResponseModel::fromJson,
        options, std::move(onProgress));
    co_return co_await request;
}

QCoro::Task<AccountAvatarDeleteResponseModel> VevuviAccountAvatarRemoteDataSource::removeAvatar()
{
    ApiRequestOptions options;
    options.headers = {{"Accept", "application/json"}};
    auto request = _client->delete_<AccountAvatarDeleteResponseModel>(
        u"/api/v1/account/avatar"_s, &AccountAvatarDeleteResponseModel::fromJson, {}, options);
    co_return co_await request;
}

} // namespace vevuvi
