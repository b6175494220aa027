/*
 * Loads the user's own and the partner's avatar side by side, giving each request at most two
 * tries. An image that is missing or cannot be fetched becomes an empty result, while errors of
 * kinds not handled here reach the caller of load. The response body is decoded either from raw
 * bytes or from a list of numbers.
 */
#include "features/partner/data/vevuvi_partner_avatar_source.h"

#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "core/network/api_client.h"
#include "core/shared/shared_future.h"
#include "core/shared/timer_source.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

enum class AvatarOutcome { received, none, retry };

// Rethrows the stored error to sort it by type. Types without a handler leave this function and so
// end resilientAvatar with that error. A timeout gives retry on the first try and none on the
// second; a 404 gives none at once.
AvatarOutcome outcomeOf(const std::exception_ptr &error, bool secondTry)
{
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        if (network.kind() == NetworkFailureKind::notFound || network.statusCode() == 404)
            return AvatarOutcome::none;
        const bool worthRetrying = network.isRetryable() || network.kind() == NetworkFailureKind::timeout
                                   || network.kind() == NetworkFailureKind::server;
        return secondTry || !worthRetrying ? AvatarOutcome::none : AvatarOutcome::retry;
    } catch (const FormatError &) {
        return AvatarOutcome::none;
    }
}

QCoro::Task<void> sleepOn(std::shared_ptr<TimerSource> timers, Duration delay)
{
    // The callback's copy and the awaited one share a single state, so completing the copy wakes
    // this coroutine. The timer handle stays in the frame until then.
    SharedFuture<void> wake;
    const std::unique_ptr<Timer> timer = timers->startOneShot(delay, [wake]() mutable { wake.complete(); });
    co_await wake;
}

QCoro::Task<std::optional<QByteArray>> resilientAvatar(std::shared_ptr<ApiClient> client,
                                                       std::shared_ptr<TimerSource> timers, QString path)
{
    ApiRequestOptions options;
    options.headers.append(qMakePair(QByteArray("Accept"), QByteArray("image/*")));
    options.responseType = HttpResponseType::bytes;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The error is carried out of the handler because co_await is not allowed inside a catch
        // block, and the retry has to await its delay.
        std::exception_ptr error;
        try {
            QCoro::Task<QByteArray> request =
                client->get<QByteArray>(path, &VevuviPartnerAvatarSource::decodeBytes, {}, options);
            co_return co_await std::move(request);
        } catch (...) {
            error = std::current_exception();
        }
        // Any other error is the caller's.
        if (outcomeOf(error, attempt == 1) == AvatarOutcome::none)
            co_return std::nullopt;
        co_await sleepOn(timers, VevuviPartnerAvatarSource::retryDelay);
    }
    co_return std::nullopt;
}

} // namespace

VevuviPartnerAvatarSource::VevuviPartnerAvatarSource(std::shared_ptr<ApiClient> client,
                                                     std::shared_ptr<TimerSource> timers)
    : _client(std::move(client)), _timers(std::move(timers))
{
}

QByteArray VevuviPartnerAvatarSource::decodeBytes(const Value &body)
{
    if (body.isBytes() && !body.toBytes().isEmpty())
        return body.toBytes();
    // An empty byte body skips both branches and ends at the last throw, as does an empty list.
    if (body.isAnyList() && !body.isBytes()) {
        const ValueList items = body.asList().value_or(ValueList());
        if (!items.isEmpty()) {
            QByteArray bytes;
            bytes.reserve(items.size());
            for (const Value &item : items) {
                const std::optional<double> number = item.asNumber();
                // Infinity equals its own truncation, so it needs the separate finite test; 1.5
                // and NaN already fail the comparison.
                if (!number || std::trunc(*number) != *number || !std::isfinite(*number))
                    throw FormatError(u"Invalid avatar response."_s);
                // Keeps the low eight bits: 255 stays 255, -1 becomes 255 and 300 becomes 44.
                bytes.append(char(quint8(qint64(*number) & 0xff)));
            }
            return bytes;
        }
    }
    throw FormatError(u"Empty avatar response."_s);
}

QCoro::Task<PartnerAvatarBundle> VevuviPartnerAvatarSource::load()
{
    const std::shared_ptr<ApiClient> client = _client;
    const std::shared_ptr<TimerSource> timers = _timers;
    // QCoro tasks start running when called, so both requests are under way before the first await
    // below.
    QCoro::Task<std::optional<QByteArray>> own = resilientAvatar(client, timers, QString::fromUtf16(selfPath));
    QCoro::Task<std::optional<QByteArray>> partner = resilientAvatar(client, timers, QString::fromUtf16(partnerPath));
    std::exception_ptr first;
    PartnerAvatarBundle bundle;
    try {
        bundle.self = co_await std::move(own);
    } catch (...) {
        first = std::current_exception();
    }
    // Awaited even when the first load failed, so neither request is still running when load ends.
    // If both fail, the error of the user's own avatar is the one thrown.
    try {
        bundle.partner = co_await std::move(partner);
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
    if (first)
        std::rethrow_exception(first);
    co_return bundle;
}

} // namespace vevuvi
