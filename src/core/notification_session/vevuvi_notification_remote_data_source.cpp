/*
 * Turns device registration, device removal and preference updates into requests on the shared
 * ApiClient. Each method trims and checks its arguments, names a decoder, starts the request and
 * awaits it. The methods are coroutines, so a failed check reaches the caller when the task is
 * awaited, not at the call itself.
 */
#include "core/notification_session/vevuvi_notification_remote_data_source.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"
#include "core/network/api_client.h"
#include "core/network/api_endpoints.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString devicesPath = u"/api/v1/notifications/devices"_s;
const QString preferencesPath = u"/api/v1/notifications/preferences"_s;
// Inclusive bound, compared after trimming: 19 characters padded with spaces are refused, 20 pass.
constexpr qsizetype minimumTokenLength = 20;

// Hands out a reference, so the result must be used while the answer lives; both decoders consume
// it before they return.
const ValueMap &requireObject(const Value &answer)
{
    if (!answer.isMap())
        throw FormatError(u"Notification response is not a JSON object."_s);
    return answer.toMap();
}

// An absent text becomes a default-constructed Value, so its key stays in the request body instead
// of being left out.
Value optionalText(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

} // namespace

VevuviNotificationRemoteDataSource::VevuviNotificationRemoteDataSource(std::shared_ptr<ApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<NotificationDeviceRegistration> VevuviNotificationRemoteDataSource::registerFcmToken(QString token,
                                                                                                 QString platform)
{
    const QString trimmedToken = token.trimmed();
    if (trimmedToken.size() < minimumTokenLength)
        throw ArgumentValueError(token, u"token"_s, u"FCM token is invalid."_s);
    // Normalized before the comparison, so " Android " is accepted and sent as "android".
    const QString normalizedPlatform = platform.trimmed().toLower();
    if (normalizedPlatform != u"android" && normalizedPlatform != u"web")
        throw ArgumentValueError(platform, u"platform"_s, u"FCM platform must be android or web."_s);

    const ValueMap body{
        {u"platform"_s, normalizedPlatform},
        {u"provider"_s, u"fcm"_s},
        {u"token"_s, trimmedToken},
    };
    // Decoders named first: g++ 12 destroys lambdas built inside a co_await twice.
    const ApiDecoder<NotificationDeviceRegistration> decode = [](const Value &answer) {
        return NotificationDeviceRegistration::fromJson(requireObject(answer));
    };
    // The decoder and the task are locals of the coroutine frame, so both live until the answer
    // arrives.
    QCoro::Task<NotificationDeviceRegistration> posting =
        _client->post<NotificationDeviceRegistration>(devicesPath, decode, Value(body));
    co_return co_await posting;
}

QCoro::Task<void> VevuviNotificationRemoteDataSource::unregisterDevice(QString registrationId)
{
    const QString id = registrationId.trimmed();
    // Without this check an id made of spaces would reach the path builder as an empty text.
    if (id.isEmpty())
        throw ArgumentValueError(registrationId, u"registrationId"_s, u"Must not be blank."_s);
    // The bool only gives the request a result type; unlike the other decoders, this one accepts
    // an answer that is not an object.
    const ApiDecoder<bool> ignoreAnswer = [](const Value &) { return true; };
    QCoro::Task<bool> deleting = _client->delete_<bool>(ApiEndpoints::notificationDevice(id), ignoreAnswer);
    (void)co_await deleting;
}

QCoro::Task<NotificationServerPreferences>
VevuviNotificationRemoteDataSource::updatePreferences(QMap<QString, bool> categories, bool pushEnabled,
                                                      bool quietHoursEnabled, std::optional<QString> quietStartLocal,
                                                      std::optional<QString> quietEndLocal, QString timezoneName)
{
    const QString zone = timezoneName.trimmed();
    if (zone.isEmpty())
        throw ArgumentValueError(timezoneName, u"timezoneName"_s, u"Must not be blank."_s);

    // The flags are copied one by one because the body holds Value entries; an empty map still
    // sends "categories", with nothing in it.
    ValueMap categoryMap;
    for (auto it = categories.cbegin(); it != categories.cend(); ++it)
        categoryMap.insert(it.key(), it.value());
    const ValueMap body{
        {u"pushEnabled"_s, pushEnabled},
        {u"timezone"_s, zone},
        {u"quietHoursEnabled"_s, quietHoursEnabled},
        {u"quietStartLocal"_s, optionalText(quietStartLocal)},
        {u"quietEndLocal"_s, optionalText(quietEndLocal)},
        {u"categories"_s, categoryMap},
    };
    const ApiDecoder<NotificationServerPreferences> decode = [](const Value &answer) {
        return NotificationServerPreferences::fromJson(requireObject(answer));
    };
    QCoro::Task<NotificationServerPreferences> putting =
        _client->put<NotificationServerPreferences>(preferencesPath, Value(body), decode);
    co_return co_await putting;
}

} // namespace vevuvi
