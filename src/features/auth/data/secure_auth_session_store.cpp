/*
 * Keeps the session snapshot and the pending phone code request as JSON objects in secure storage.
 * Snapshot operations form a queue of futures: each takes its place with enqueue, waits for its
 * predecessor, does its work through readStep or clearStep, and completes its own future to let
 * the next one start. The pending-code methods go straight to storage, outside that queue. Stored
 * and removed snapshots are announced through _changes until dispose closes it.
 */
#include "features/auth/data/secure_auth_session_store.h"

#include "core/errors/core_error.h"
#include "core/security/secure_storage_service.h"
#include "core/shared/json.h"
#include "features/auth/domain/json_text.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString snapshotKeyText()
{
    return QString::fromUtf16(SecureAuthSessionStore::snapshotKey);
}

QString pendingKeyText()
{
    return QString::fromUtf16(SecureAuthSessionStore::pendingPhoneOtpKey);
}

// Whole numbers only ("3", 3, 3.0); none otherwise.
std::optional<qint64> wholeNumberOf(const Value &value)
{
    const std::optional<QString> text = auth_json::textOf(value);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // The whole text has to be a number, so "3x" and "3.5" give none instead of 3.
    const qint64 number = text->trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace

SecureAuthSessionStore::SecureAuthSessionStore(std::shared_ptr<SecureStorageService> storage)
    : _storage(std::move(storage))
{
    // The queue starts with a finished future; otherwise the first operation would wait forever.
    _tail.complete();
}

SecureAuthSessionStore::~SecureAuthSessionStore() = default;

// Reads and replaces the tail without suspending, which fixes the order: a write called after a
// read waits on the read's future. The caller must complete the returned future on every path, or
// all later operations and dispose() hang.
SharedFuture<void> SecureAuthSessionStore::enqueue(SharedFuture<void> &previous)
{
    previous = _tail;
    SharedFuture<void> mine;
    _tail = mine;
    return mine;
}

// Must run inside a queue place already held by the caller. A missing snapshot just gives none; an
// undecodable one is also removed and announced as cleared. Other storage errors pass through and
// leave the entry alone.
QCoro::Task<std::optional<AuthSession>> SecureAuthSessionStore::readStep()
{
    std::optional<ValueMap> stored;
    // C++ does not allow co_await inside a catch block, so the flag carries the case out to where
    // clearStep can be awaited.
    bool unreadable = false;
    try {
        stored = co_await _storage->readJson(snapshotKeyText());
    } catch (const FormatError &) {
        // Text that is not a JSON object: treated like a snapshot that does not decode.
        unreadable = true;
    }
    if (!stored && !unreadable)
        co_return std::nullopt;
    std::optional<AuthSession> session = stored ? AuthSession::fromJson(*stored) : std::nullopt;
    if (!session) {
        // Calling clear() here would deadlock, since it would queue behind the operation that is
        // running this step.
        co_await clearStep();
        co_return std::nullopt;
    }
    co_return session;
}

QCoro::Task<void> SecureAuthSessionStore::clearStep()
{
    // Listeners hear of the removal only once it has succeeded; if it throws, nothing is
    // announced.
    co_await _storage->remove(snapshotKeyText());
    if (!_changes.isClosed())
        _changes.add(std::nullopt);
}

QCoro::Task<std::optional<AuthSession>> SecureAuthSessionStore::read()
{
    SharedFuture<void> previous;
    SharedFuture<void> mine = enqueue(previous);
    co_await previous;
    std::optional<AuthSession> result;
    std::exception_ptr failure;
    try {
        result = co_await readStep();
    } catch (...) {
        failure = std::current_exception();
    }
    // Completed before a failure is rethrown, so one failed operation does not block those behind
    // it.
    mine.complete();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<void> SecureAuthSessionStore::write(AuthSession session)
{
    SharedFuture<void> previous;
    SharedFuture<void> mine = enqueue(previous);
    co_await previous;
    std::exception_ptr failure;
    try {
        // Uses readStep because this operation already holds its place. If the old snapshot does
        // not decode, listeners first get none and then the new session.
        const std::optional<AuthSession> stored = co_await readStep();
        const ValueMap map = session.toJson();
        // Sessions are compared by their JSON text; writing an equal one touches neither storage
        // nor listeners.
        if (!stored || toJson(Value(stored->toJson())) != toJson(Value(map))) {
            // Stored first and announced second, so a failed write tells listeners nothing.
            co_await _storage->writeJson(snapshotKeyText(), map);
            if (!_changes.isClosed())
                _changes.add(session);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    mine.complete();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> SecureAuthSessionStore::clear()
{
    SharedFuture<void> previous;
    SharedFuture<void> mine = enqueue(previous);
    co_await previous;
    std::exception_ptr failure;
    try {
        co_await clearStep();
    } catch (...) {
        failure = std::current_exception();
    }
    mine.complete();
    if (failure)
        std::rethrow_exception(failure);
}

Subscription SecureAuthSessionStore::listenToChanges(SessionListener listener)
{
    return _changes.listen(std::move(listener));
}

QCoro::Task<std::optional<PendingPhoneOtp>> SecureAuthSessionStore::readPendingPhoneOtp()
{
    std::optional<ValueMap> stored;
    bool unreadable = false;
    try {
        stored = co_await _storage->readJson(pendingKeyText());
    } catch (const FormatError &) {
        unreadable = true;
    }
    // Removed here for the same reason as in readStep: the catch block cannot await. No change is
    // announced for pending codes.
    if (unreadable) {
        co_await _storage->remove(pendingKeyText());
        co_return std::nullopt;
    }
    if (!stored)
        co_return std::nullopt;
    const std::optional<QString> phone = auth_json::trimmedTextOf(stored->value(u"phone"_s));
    const std::optional<QString> challengeId = auth_json::trimmedTextOf(stored->value(u"challengeId"_s));
    const std::optional<DateTime> expiresAt = auth_json::localDateTimeOf(stored->value(u"expiresAt"_s));
    const std::optional<DateTime> resendAt = auth_json::localDateTimeOf(stored->value(u"resendAvailableAt"_s));
    // An entry lacking any of these four is of no use and is deleted, while a missing attempt
    // count is tolerated below.
    if (!phone || !challengeId || !expiresAt || !resendAt) {
        co_await _storage->remove(pendingKeyText());
        co_return std::nullopt;
    }
    PendingPhoneOtp otp;
    otp.phone = *phone;
    otp.challengeId = *challengeId;
    otp.expiresAt = expiresAt->toUtc();
    otp.resendAvailableAt = resendAt->toUtc();
    const std::optional<qint64> attempts = wholeNumberOf(stored->value(u"attemptsRemaining"_s));
    // The count is forced into 0 to maxAttempts, so -2 becomes 0 and a larger number becomes
    // maxAttempts. An absent or unreadable count also gives maxAttempts.
    otp.attemptsRemaining =
        attempts ? int(std::clamp<qint64>(*attempts, 0, PendingPhoneOtp::maxAttempts)) : PendingPhoneOtp::maxAttempts;
    co_return otp;
}

QCoro::Task<void> SecureAuthSessionStore::writePendingPhoneOtp(PendingPhoneOtp otp)
{
    co_await _storage->writeJson(pendingKeyText(), otp.toMap());
}

QCoro::Task<void> SecureAuthSessionStore::clearPendingPhoneOtp()
{
    co_await _storage->remove(pendingKeyText());
}

QCoro::Task<void> SecureAuthSessionStore::dispose()
{
    // Waits for the tail as it stands at this call; an operation queued later is not waited for,
    // and its announcement is skipped once the stream is closed.
    SharedFuture<void> last = _tail;
    co_await last;
    if (!_changes.isClosed())
        _changes.close();
}

} // namespace vevuvi
