/*
 * Turns the error met while pushing one operation into a decision: retry after a delay, give up,
 * or pause until the user signs in. Network errors are judged by their kind first. What that
 * leaves open, along with errors of other types, is settled by the attempt count, and the delay
 * doubles with each attempt up to a cap.
 */
#include "core/sync/sync_failure_handler.h"

#include "core/errors/network_exception.h"
#include "core/sync/sync_operation.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace vevuvi {

SyncFailureHandler::SyncFailureHandler(int maxAttempts, Duration baseDelay, Duration maxDelay)
    : _maxAttempts(maxAttempts), _baseDelay(baseDelay), _maxDelay(maxDelay)
{
}

int SyncFailureHandler::jitterMilliseconds(const QString &id)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : id.toUtf8()) {
        // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended
        // and change the upper bits of the hash.
        hash ^= std::uint8_t(byte);
        hash *= 1099511628211ULL;
    }
    return int(hash % 1000);
}

Duration SyncFailureHandler::backoff(const SyncOperation &operation) const
{
    // The limit of 20 keeps the shift valid. With the default 5 s base the product is at most
    // about 5.2 billion ms, far inside 64 bits.
    const qint64 n = std::clamp<qint64>(operation.attempts, 0, 20);
    const qint64 maxMs = duration_cast<milliseconds>(_maxDelay).count();
    // With the defaults, 3 attempts give 5 s × 8 = 40 s, while 11 attempts give 10240 s, which is
    // cut to 7200 s.
    const qint64 base = std::min<qint64>(duration_cast<milliseconds>(_baseDelay).count() * (qint64(1) << n), maxMs);
    // Capped again after the jitter, so an operation already at the maximum waits exactly that
    // long.
    const qint64 delay = std::min<qint64>(base + jitterMilliseconds(operation.id), maxMs);
    return milliseconds(delay);
}

// The error must not be null, since it is rethrown to find its type.
SyncFailureDecision SyncFailureHandler::decide(const std::exception_ptr &error, const SyncOperation &operation) const
{
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        switch (network.kind()) {
        // Returns before the attempt limit is looked at, so a cancelled push is retried without
        // delay however many attempts it has.
        case NetworkFailureKind::cancelled:
            return {SyncFailureAction::retry, Duration(0), u"Synchronization was interrupted by an account change."_s};
        case NetworkFailureKind::unauthorized:
        case NetworkFailureKind::forbidden:
            return {SyncFailureAction::pauseForAuthentication, Duration(0), network.message()};
        case NetworkFailureKind::malformedResponse:
            // An answer that cannot be read says nothing about whether the change was
            // applied; the same mutation id makes sending it again safe.
            break;
        case NetworkFailureKind::validation:
        case NetworkFailureKind::notFound:
            return {SyncFailureAction::failPermanently, Duration(0), network.message()};
        default:
            // A missing connection goes on to the attempt count even when the error does not call
            // itself retryable.
            if (!network.isRetryable() && network.kind() != NetworkFailureKind::noConnection
                && network.kind() != NetworkFailureKind::malformedResponse)
                return {SyncFailureAction::failPermanently, Duration(0), network.message()};
        }
    } catch (...) {
    }
    // With the default limit of 6, an operation with 5 attempts is retried and one with 6 fails.
    if (operation.attempts >= _maxAttempts)
        return {SyncFailureAction::failPermanently, Duration(0), u"Maximum synchronization retry attempts reached."_s};
    return {SyncFailureAction::retry, backoff(operation), u"Temporary synchronization failure."_s};
}

} // namespace vevuvi
