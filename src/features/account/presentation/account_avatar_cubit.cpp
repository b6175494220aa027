/*
 * Runs the avatar's life cycle for one bound account: load, choose, preview, upload and delete.
 * Each step builds a patch, applies it to the current state and announces the result through
 * emitState(). Work that replaces earlier work raises _loadRevision, and after a wait the code
 * compares its own number with it, so late answers don't overwrite newer state. Loading shows a
 * cached picture first and then asks the repository. Cache errors are swallowed, while repository
 * and picker errors become a failure with a message in the state.
 */
#include "features/account/presentation/account_avatar_cubit.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_mapper.h"
#include "core/errors/network_exception.h"
#include "core/shared/spawn.h"
#include "features/account/domain/account_avatar_cache.h"
#include "features/account/domain/account_repository.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Texts for the HTTP statuses that have a special meaning for avatars. None for others, such as
// 500, so the caller keeps its general message.
std::optional<QString> messageForStatus(int status)
{
    switch (status) {
    case 400:
        return u"ارسال تصویر کامل نشد. دوباره تصویر را انتخاب کنید."_s;
    case 401:
        return u"نشست شما معتبر نیست. لطفاً دوباره وارد حساب شوید."_s;
    case 403:
        return u"برای تغییر تصویر، حساب باید فعال و پروفایل کامل شده باشد."_s;
    case 409:
        return u"تغییر تصویر با وضعیت فعلی حساب تداخل دارد. دوباره تلاش کنید."_s;
    case 413:
        return u"حجم تصویر بیشتر از حد مجاز ۱۰ مگابایت است."_s;
    case 422:
        return u"این تصویر قابل استفاده نیست. یک JPEG، PNG یا WebP ثابت و معتبر انتخاب کنید."_s;
    case 503:
        return u"تصویر فعلاً قابل دریافت نیست. کمی بعد دوباره تلاش کنید."_s;
    case 507:
        return u"فضای ذخیره‌سازی حساب برای این تصویر کافی نیست."_s;
    default:
        return std::nullopt;
    }
}

// Rethrows the stored exception to learn its type. The pointer must not be null, so callers test
// that first.
bool isNotFound(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        // Either sign is enough, because the kind and the status code are looked at separately.
        return network.kind() == NetworkFailureKind::notFound || network.statusCode() == 404;
    } catch (const NotFoundException &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Bytes that do not decode arrive like any other unreadable answer.
std::exception_ptr undecodablePicture()
{
    return std::make_exception_ptr(NetworkException(u"پاسخ سرور قابل پردازش نبود. دوباره تلاش کن."_s,
                                                    u"malformed_response"_s, NetworkFailureKind::malformedResponse));
}

} // namespace

// Maps an exception to a failure and the text to show. The general message is set first and then
// replaced where a better one exists: a ValidationException brings its own, and a network error
// with status 413 gets the size text, while 500 keeps the general one. The pointer must not be
// null.
AccountAvatarFailure accountAvatarFailureOf(const std::exception_ptr &error)
{
    AccountAvatarFailure result{ErrorMapper::map(error), {}};
    result.message = result.failure.message();
    try {
        std::rethrow_exception(error);
    } catch (const ValidationException &validation) {
        result.message = validation.message();
    } catch (const NetworkException &network) {
        if (network.statusCode()) {
            if (std::optional<QString> text = messageForStatus(*network.statusCode()))
                result.message = *text;
        }
    } catch (...) {
    }
    return result;
}

AccountAvatarCubit::AccountAvatarCubit(std::shared_ptr<AccountRepository> repository,
                                       std::shared_ptr<AccountAvatarPicker> picker,
                                       std::shared_ptr<AccountAvatarCache> cache,
                                       std::shared_ptr<const AccountAvatarPictureCheck> pictures)
    : _repository(std::move(repository)),
      _picker(std::move(picker)),
      _cache(std::move(cache)),
      _pictures(std::move(pictures)),
      _state(AccountAvatarState::idleState())
{
}

AccountAvatarCubit::~AccountAvatarCubit() = default;

// The one place here where the state is replaced after construction. Once the cubit is closed, it
// changes nothing and sends no signal.
void AccountAvatarCubit::emitState(AccountAvatarState next)
{
    if (isClosed())
        return;
    _state = std::move(next);
    Q_EMIT changed();
}

// Tells whether work started under this number may still change the state. A load started as 4
// loses that right when an upload raises the counter to 5.
bool AccountAvatarCubit::isCurrent(int revision) const
{
    return !isClosed() && revision == _loadRevision;
}

// Adds the account to the test, so a picture is not shown for an account it was not loaded for.
bool AccountAvatarCubit::isCurrentFor(int revision, const QString &accountId) const
{
    return isCurrent(revision) && _state.accountId == accountId;
}

bool AccountAvatarCubit::decodes(const QByteArray &bytes) const
{
    if (bytes.isEmpty())
        return false;
    // Without a checker, any bytes that are not empty count as a picture.
    return !_pictures || _pictures->decodes(bytes);
}

// The status to return to when a choice or a preview ends without an upload, worked out from what
// the state still holds.
AccountAvatarStatus AccountAvatarCubit::restingStatus() const
{
    if (_state.imageBytes)
        return AccountAvatarStatus::ready;
    return _state.accountAvatarPresent ? AccountAvatarStatus::unavailable : AccountAvatarStatus::absent;
}

// Fills only the failure and its message; callers add what should happen to the picture and the
// pending candidate.
AccountAvatarStatePatch AccountAvatarCubit::failurePatch(const std::exception_ptr &error) const
{
    AccountAvatarFailure mapped = accountAvatarFailureOf(error);
    AccountAvatarStatePatch patch;
    patch.failure = std::move(mapped.failure);
    patch.message = std::move(mapped.message);
    return patch;
}

// Turns an exception from the cache into a miss. The caller must keep the target of out alive
// until the task ends, which it does by awaiting it at once.
QCoro::Task<void> AccountAvatarCubit::readCache(QString accountId, std::optional<QByteArray> *out)
{
    try {
        auto reading = _cache->read(accountId);
        *out = co_await reading;
    } catch (...) {
        out->reset();
    }
}

// A failed write costs only the quick display at the next load, so it is not reported.
QCoro::Task<void> AccountAvatarCubit::writeCache(QString accountId, QByteArray bytes)
{
    try {
        auto writing = _cache->write(accountId, bytes);
        co_await writing;
    } catch (...) {
    }
}

QCoro::Task<void> AccountAvatarCubit::deleteCache(QString accountId)
{
    try {
        auto removing = _cache->remove(accountId);
        co_await removing;
    } catch (...) {
    }
}

// Adapts the state to the given user and loads the picture if that is needed. No user resets to
// idle. Binding the same account again with an unchanged flag usually does nothing, so a refresh
// of the account data does not start another download.
QCoro::Task<void> AccountAvatarCubit::bind(std::optional<User> user)
{
    // Holds a strong reference, so the cubit is not destroyed while this coroutine is suspended.
    // The other long tasks do the same.
    const auto keepAlive = weak_from_this().lock();
    if (!user) {
        ++_loadRevision;
        _missingAvatarAccountId.reset();
        emitState(AccountAvatarState::idleState());
        co_return;
    }
    const QString id = user->id;
    const bool present = user->avatarPresent;
    const bool isNew = _state.accountId != id;
    // The last load found no avatar on the server. If the account still claims one, the state
    // becomes unavailable instead of loading again, which would meet the same answer and ask for
    // yet another refresh. The mark is used up by this one bind.
    if (!isNew && _missingAvatarAccountId == id) {
        _missingAvatarAccountId.reset();
        if (present) {
            AccountAvatarStatePatch patch;
            patch.accountAvatarPresent = true;
            patch.clearImageBytes = patch.clearPendingCandidate = patch.clearFailure = patch.clearMessage = true;
            emitState(_state.copyWith(AccountAvatarStatus::unavailable, patch));
            co_return;
        }
    }
    if (isNew)
        _missingAvatarAccountId.reset();
    if (!isNew && present == _state.accountAvatarPresent) {
        if (!present)
            co_return;
        // With the flag set, a status other than idle or absent means that the picture is already
        // loading, shown, failed or being changed.
        if (_state.status != AccountAvatarStatus::idle && _state.status != AccountAvatarStatus::absent)
            co_return;
    }
    const int revision = ++_loadRevision;
    if (isNew) {
        // Starts from a new state, so no picture, candidate or message of the previous account is
        // carried over.
        AccountAvatarState fresh;
        fresh.status = present ? AccountAvatarStatus::loading : AccountAvatarStatus::absent;
        fresh.accountId = id;
        fresh.accountAvatarPresent = present;
        emitState(std::move(fresh));
    } else if (!present) {
        AccountAvatarStatePatch patch;
        patch.accountAvatarPresent = false;
        patch.uploadProgress = 0.0;
        patch.clearImageBytes = patch.clearPendingCandidate = patch.clearFailure = patch.clearMessage = true;
        emitState(_state.copyWith(AccountAvatarStatus::absent, patch));
        co_return;
    } else {
        AccountAvatarStatePatch patch;
        patch.accountAvatarPresent = true;
        patch.clearPendingCandidate = patch.clearFailure = patch.clearMessage = true;
        emitState(_state.copyWith(AccountAvatarStatus::loading, patch));
    }
    // An account without an avatar needs no load, but a file from an earlier run may remain and is
    // removed.
    if (isNew && !present) {
        co_await deleteCache(id);
        co_return;
    }
    std::optional<QByteArray> cached;
    co_await readCache(id, &cached);
    bool shownFromCache = false;
    // The account may have changed during the read, so the bytes are used only if this bind is
    // still the current one.
    if (cached && !cached->isEmpty() && isCurrentFor(revision, id)) {
        if (decodes(*cached)) {
            AccountAvatarStatePatch patch;
            patch.accountAvatarPresent = true;
            patch.imageBytes = *cached;
            patch.clearPendingCandidate = patch.clearFailure = patch.clearMessage = true;
            emitState(_state.copyWith(AccountAvatarStatus::ready, patch));
            shownFromCache = true;
        } else {
            // Opened but does not draw: as damaged as a file that does not open.
            co_await deleteCache(id);
        }
    }
    // The server is asked even after a cache hit, so a newer picture replaces the cached one. The
    // flag keeps the cached picture visible if that request fails.
    co_await loadContent(revision, id, shownFromCache);
}

// Fetches the picture and settles the state in one of three ways: shown, absent, or failed. The
// last argument decides whether a failure may leave the present picture on screen.
QCoro::Task<void> AccountAvatarCubit::loadContent(int revision, QString accountId, bool preserveVisibleBytesOnFailure)
{
    const auto keepAlive = weak_from_this().lock();
    std::exception_ptr error;
    QByteArray bytes;
    try {
        auto fetching = _repository->getAvatarBytes();
        bytes = co_await fetching;
        // Checked before the cache is written, so bytes that don't decode are not stored.
        if (!decodes(bytes))
            error = undecodablePicture();
    } catch (...) {
        // The error is kept for later because C++ does not allow co_await inside a catch block,
        // and the handling below awaits.
        error = std::current_exception();
    }
    if (!isCurrentFor(revision, accountId))
        co_return;
    if (!error) {
        co_await writeCache(accountId, bytes);
        // Writing the cache was another wait, so the check is repeated before the state changes.
        if (!isCurrentFor(revision, accountId))
            co_return;
        AccountAvatarStatePatch patch;
        patch.accountAvatarPresent = true;
        patch.imageBytes = bytes;
        patch.clearPendingCandidate = patch.clearFailure = patch.clearMessage = true;
        emitState(_state.copyWith(AccountAvatarStatus::ready, patch));
        co_return;
    }
    // The account claimed an avatar that the server does not have. The cached file goes, the
    // account is marked for the next bind(), and the refresh counter rises by one, for example
    // from 2 to 3.
    if (isNotFound(error)) {
        co_await deleteCache(accountId);
        if (!isCurrentFor(revision, accountId))
            co_return;
        _missingAvatarAccountId = accountId;
        AccountAvatarStatePatch patch;
        patch.accountAvatarPresent = false;
        patch.clearImageBytes = patch.clearPendingCandidate = patch.clearFailure = patch.clearMessage = true;
        patch.accountRefreshRevision = _state.accountRefreshRevision + 1;
        emitState(_state.copyWith(AccountAvatarStatus::absent, patch));
        co_return;
    }
    // Other errors say nothing about whether the avatar exists, so the flag stays set.
    AccountAvatarStatePatch patch = failurePatch(error);
    patch.accountAvatarPresent = true;
    patch.clearPendingCandidate = true;
    if (preserveVisibleBytesOnFailure && _state.imageBytes) {
        emitState(_state.copyWith(AccountAvatarStatus::ready, patch));
    } else {
        patch.clearImageBytes = true;
        emitState(_state.copyWith(AccountAvatarStatus::unavailable, patch));
    }
}

void AccountAvatarCubit::clearForSession()
{
    // Work still under way is outdated by this step, so its result can't bring the old picture
    // back. Cached files are left in place.
    ++_loadRevision;
    _missingAvatarAccountId.reset();
    emitState(AccountAvatarState::idleState());
}

QCoro::Task<void> AccountAvatarCubit::reload()
{
    if (!_state.accountId || !_state.accountAvatarPresent || _state.isBusy())
        co_return;
    const auto keepAlive = weak_from_this().lock();
    const int revision = ++_loadRevision;
    AccountAvatarStatePatch patch;
    patch.clearFailure = patch.clearMessage = true;
    emitState(_state.copyWith(AccountAvatarStatus::loading, patch));
    const QString accountId = *_state.accountId;
    // With false, a failed reload drops the picture and ends as unavailable.
    co_await loadContent(revision, accountId, false);
}

// Returns the chosen picture without putting it into the state; that happens in
// previewCandidate(). None means either a cancelled choice or an error, and only the error leaves
// a message in the state.
QCoro::Task<std::optional<AccountAvatarCandidate>> AccountAvatarCubit::selectAvatarCandidate()
{
    if (_state.isBusy() || !_state.accountId || !_picker)
        co_return std::nullopt;
    const auto keepAlive = weak_from_this().lock();
    std::optional<AccountAvatarCandidate> picked;
    std::exception_ptr error;
    try {
        auto picking = _picker->pick();
        picked = co_await picking;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        if (!isClosed())
            emitState(_state.copyWith(restingStatus(), failurePatch(error)));
        co_return std::nullopt;
    }
    co_return picked;
}

// Keeps the candidate beside the current picture, which is not cleared, so that cancelPreview()
// can go back to it.
void AccountAvatarCubit::previewCandidate(AccountAvatarCandidate candidate)
{
    if (_state.isBusy() || !_state.accountId || isClosed())
        return;
    AccountAvatarStatePatch patch;
    patch.pendingCandidate = std::move(candidate);
    patch.uploadProgress = 0.0;
    patch.clearFailure = patch.clearMessage = true;
    emitState(_state.copyWith(AccountAvatarStatus::preview, patch));
}

void AccountAvatarCubit::cancelPreview()
{
    if (_state.status != AccountAvatarStatus::preview)
        return;
    AccountAvatarStatePatch patch;
    patch.uploadProgress = 0.0;
    patch.clearPendingCandidate = patch.clearFailure = patch.clearMessage = true;
    emitState(_state.copyWith(restingStatus(), patch));
}

// Sends the pending candidate and shows it once the server confirms it. On failure the earlier
// picture returns and the candidate is dropped, so the user has to choose again.
QCoro::Task<void> AccountAvatarCubit::uploadPending()
{
    if (!_state.pendingCandidate || !_state.accountId || _state.isBusy())
        co_return;
    const auto keepAlive = weak_from_this().lock();
    // Outdates a load that is still running, so its older picture can't replace the new one.
    const int revision = ++_loadRevision;
    // Copies are taken because the state is replaced several times before the upload ends.
    const std::optional<QByteArray> shownBefore = _state.imageBytes;
    const AccountAvatarCandidate candidate = *_state.pendingCandidate;
    const QString accountId = *_state.accountId;
    {
        AccountAvatarStatePatch patch;
        patch.uploadProgress = 0.0;
        patch.clearFailure = patch.clearMessage = true;
        emitState(_state.copyWith(AccountAvatarStatus::uploading, patch));
    }
    const std::weak_ptr<StateMachineBase> weak = weak_from_this();
    AccountAvatarCubit *self = this;
    auto onProgress = [weak, self, revision](double fraction) {
        // The raw pointer is used only after the weak one could be locked, since a report may come
        // after the cubit is gone. Reports of an outdated upload are ignored.
        const auto alive = weak.lock();
        if (!alive || !self->isCurrent(revision))
            return;
        AccountAvatarStatePatch patch;
        patch.uploadProgress = std::clamp(fraction, 0.0, 1.0);
        self->emitState(self->_state.copyWith(AccountAvatarStatus::uploading, patch));
    };
    std::exception_ptr error;
    AccountAvatarUploadResult result;
    try {
        auto uploading = _repository->uploadAvatar(candidate.bytes, candidate.fileName, candidate.mimeType, onProgress);
        result = co_await uploading;
    } catch (...) {
        error = std::current_exception();
    }
    if (!isCurrent(revision))
        co_return;
    // An answer without an avatar counts as a failure, even though the request itself succeeded.
    if (!error && !result.avatarPresent) {
        error = std::make_exception_ptr(
            ConflictException(u"تصویر ذخیره شد اما وضعیت حساب تأیید نشد."_s, u"avatar_upload_not_bound"_s));
    }
    if (error) {
        AccountAvatarStatePatch patch = failurePatch(error);
        patch.clearPendingCandidate = true;
        patch.uploadProgress = 0.0;
        if (shownBefore)
            patch.imageBytes = *shownBefore;
        else
            patch.clearImageBytes = true;
        // With an earlier picture the state is ready again; without one the account flag chooses
        // between unavailable and absent.
        const AccountAvatarStatus status = shownBefore                   ? AccountAvatarStatus::ready
                                           : _state.accountAvatarPresent ? AccountAvatarStatus::unavailable
                                                                         : AccountAvatarStatus::absent;
        emitState(_state.copyWith(status, patch));
        co_return;
    }
    // Deleted before the write, because a failed write is swallowed and would otherwise leave the
    // old picture in the cache.
    co_await deleteCache(accountId);
    co_await writeCache(accountId, candidate.bytes);
    if (!isCurrent(revision))
        co_return;
    _missingAvatarAccountId.reset();
    AccountAvatarStatePatch patch;
    patch.accountAvatarPresent = true;
    // The bytes just sent are shown directly, which saves a download.
    patch.imageBytes = candidate.bytes;
    patch.clearPendingCandidate = true;
    patch.uploadProgress = 1.0;
    patch.clearFailure = true;
    patch.accountRefreshRevision = _state.accountRefreshRevision + 1;
    patch.message = result.replaced ? u"تصویر پروفایل با موفقیت تغییر کرد."_s : u"تصویر پروفایل با موفقیت اضافه شد."_s;
    emitState(_state.copyWith(AccountAvatarStatus::ready, patch));
}

void AccountAvatarCubit::emitDeleted()
{
    _missingAvatarAccountId.reset();
    AccountAvatarStatePatch patch;
    patch.accountAvatarPresent = false;
    patch.clearImageBytes = patch.clearPendingCandidate = patch.clearFailure = true;
    patch.uploadProgress = 0.0;
    patch.message = u"تصویر پروفایل حذف شد."_s;
    patch.accountRefreshRevision = _state.accountRefreshRevision + 1;
    emitState(_state.copyWith(AccountAvatarStatus::absent, patch));
}

// Removes the avatar on the server first and clears the cache and the state only after that has
// worked. Nothing happens without an avatar or while other work is running.
QCoro::Task<void> AccountAvatarCubit::deleteAvatar()
{
    if (!_state.accountId || !_state.accountAvatarPresent || _state.isBusy())
        co_return;
    const auto keepAlive = weak_from_this().lock();
    const int revision = ++_loadRevision;
    const std::optional<QByteArray> shownBefore = _state.imageBytes;
    const QString accountId = *_state.accountId;
    {
        AccountAvatarStatePatch patch;
        patch.clearPendingCandidate = patch.clearFailure = patch.clearMessage = true;
        emitState(_state.copyWith(AccountAvatarStatus::deleting, patch));
    }
    std::exception_ptr error;
    try {
        auto removing = _repository->removeAvatar();
        const AccountAvatarDeleteResult result = co_await removing;
        // The server answered but still reports an avatar, so this is handled as an error.
        if (result.avatarPresent) {
            error = std::make_exception_ptr(
                ConflictException(u"حذف تصویر پروفایل از سمت سرور تأیید نشد."_s, u"avatar_delete_not_applied"_s));
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!isCurrent(revision))
        co_return;
    // Not found counts as success, since there is nothing left to delete.
    if (!error || isNotFound(error)) {
        co_await deleteCache(accountId);
        if (!isCurrent(revision))
            co_return;
        emitDeleted();
        co_return;
    }
    // The avatar is assumed to exist still, so the flag stays set and the picture shown before
    // comes back with the failure message.
    AccountAvatarStatePatch patch = failurePatch(error);
    patch.accountAvatarPresent = true;
    if (shownBefore)
        patch.imageBytes = *shownBefore;
    else
        patch.clearImageBytes = true;
    emitState(_state.copyWith(shownBefore ? AccountAvatarStatus::ready : AccountAvatarStatus::unavailable, patch));
}

// Starts bind() for callers that don't await a task.
void AccountAvatarCubit::bindAccount(std::optional<User> user)
{
    spawnReported(bind(std::move(user)));
}

void AccountAvatarCubit::retryLoad()
{
    spawnReported(reload());
}

} // namespace vevuvi
