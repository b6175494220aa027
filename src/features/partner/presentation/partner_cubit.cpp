/*
 * Runs the partner page as a state machine in which load and the action coroutines await the
 * repository and the local invite store, then publish a new copy of the state. Actions follow one
 * path: take a snapshot, let beginAction claim the working status, await the server, then either
 * endAction and a ready state with a notice, or failAction, which goes back to the snapshot. The
 * counter _actionEpoch links the two sides, so a silent load can tell that an action began or
 * ended while it waited. After an await, the object may be gone or closed, so self and isClosed()
 * are tested before members or state are touched again.
 */
#include "features/partner/presentation/partner_cubit.h"

#include "core/errors/core_error.h"
#include "core/errors/error_mapper.h"
#include "core/errors/failure.h"
#include "core/errors/server_failure_text.h"
#include "core/shared/clock_service.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_invite_store.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/domain/partner_repository.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Marks a load as running for its lifetime, while the machine lives.
class RunningLoadMark {
public:
    // The flag is a raw pointer into the cubit, so the cubit is tracked beside it.
    RunningLoadMark(PartnerCubit *cubit, bool *flag) : _alive(cubit), _flag(flag) { *_flag = true; }
    // Runs on every way out of the coroutine, early co_return and exceptions included. If the
    // cubit has been destroyed meanwhile, its flag went with it and must not be written.
    ~RunningLoadMark()
    {
        if (_alive)
            *_flag = false;
    }
    RunningLoadMark(const RunningLoadMark &) = delete;
    RunningLoadMark &operator=(const RunningLoadMark &) = delete;

private:
    QPointer<QObject> _alive;
    bool *_flag;
};

// Lets revokeInvite tell "this code is already unusable" apart from real failures such as a
// timeout.
bool isValidationOrNotFound(const std::exception_ptr &error)
{
    const Failure failure = ErrorMapper::map(error);
    return failure.kind() == FailureKind::validation || failure.kind() == FailureKind::notFound;
}

} // namespace

// The id is checked after trimming, so an id of three spaces throws just like an empty one.
PartnerCubit::PartnerCubit(std::shared_ptr<PartnerInvalidationSource> invalidations,
                           std::shared_ptr<PartnerInviteStore> invites, std::shared_ptr<PartnerRepository> repository,
                           QString userId, std::shared_ptr<TimerSource> timers, std::shared_ptr<ClockService> clock)
    : Cubit<PartnerState>(PartnerState{}),
      _invalidations(std::move(invalidations)),
      _invites(std::move(invites)),
      _repository(std::move(repository)),
      _userId(userId.trimmed()),
      _timers(std::move(timers)),
      _clock(std::move(clock))
{
    if (_userId.isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
}

// Defined here because the header only forward-declares PartnerLiveRefresh, and unique_ptr needs
// the complete type to delete it.
PartnerCubit::~PartnerCubit() = default;

// A text supplied by serverFailureText wins; the sentences below are used only when it gives none.
QString PartnerCubit::errorMessageFor(const std::exception_ptr &error)
{
    if (std::optional<QString> text = serverFailureText(error))
        return *text;
    const Failure failure = ErrorMapper::map(error);
    switch (failure.kind()) {
    case FailureKind::timeout:
        return u"پاسخ سرور طول کشید. دوباره تلاش کنید."_s;
    case FailureKind::conflict:
        return u"وضعیت همراهی تغییر کرده یا یکی از حساب‌ها همراه فعال دیگری دارد."_s;
    case FailureKind::notFound:
        return u"کد دعوت یا همراهی موردنظر پیدا نشد."_s;
    case FailureKind::permission:
        return u"اجازه انجام این کار برای این همراهی وجود ندارد."_s;
    case FailureKind::authentication:
        return u"نشست شما به پایان رسیده است. دوباره وارد حساب شوید."_s;
    case FailureKind::network:
        return u"ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید."_s;
    // A non-empty message for the inviteCode field is more precise than the general sentence, so
    // it is preferred. Errors on other fields get the general one.
    case FailureKind::validation: {
        const std::optional<QString> field = failure.fieldErrors().value(u"inviteCode"_s);
        if (field && !field->isEmpty())
            return *field;
        return u"کد یا اطلاعات واردشده معتبر نیست."_s;
    }
    default:
        return u"انجام این عملیات ممکن نشد. دوباره تلاش کنید."_s;
    }
}

// Reads the stored invite, the current space and the blocks in turn, and publishes them together
// in one emit, so the page never shows a half-updated mix. Failures end up in the state instead of
// being thrown to the caller.
QCoro::Task<void> PartnerCubit::load(bool silent)
{
    // A load asked for while another runs is dropped, not queued.
    if (_loadRunning)
        co_return;
    // Holds the cubit for the whole coroutine when a shared_ptr owns it. It is declared before the
    // mark, so it is released after the mark has reset the flag. Without such an owner it is null,
    // which is why self is still checked.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PartnerCubit> self(this);
    const RunningLoadMark mark(this, &_loadRunning);
    const quint64 epoch = _actionEpoch;
    // Copies in the coroutine frame stay valid across the awaits even if the cubit does not.
    const std::shared_ptr<PartnerInviteStore> invites = _invites;
    const std::shared_ptr<PartnerRepository> repository = _repository;
    const QString userId = _userId;
    // Only a visible load shows progress and wipes old messages; a silent one leaves the page
    // untouched until it has a result.
    if (!silent) {
        PartnerState loading = state();
        loading.status = PartnerStatus::loading;
        loading.errorMessage.reset();
        loading.noticeMessage.reset();
        emitState(std::move(loading));
    }
    std::exception_ptr error;
    try {
        std::optional<PartnerInvite> invite = co_await invites->read(userId);
        if (!self || isClosed())
            co_return;
        // An invite that is no longer active is removed from the store as well, otherwise the next
        // load would read it again.
        if (invite && !invite->isActiveAt(_clock->now())) {
            co_await invites->clear(userId);
            invite.reset();
            if (!self || isClosed())
                co_return;
        }
        std::optional<PartnerSpace> space = co_await repository->getCurrentSpace();
        if (!self || isClosed())
            co_return;
        // Once a space exists the pending invite has no more use, so it is dropped from both the
        // store and the result.
        if (space && invite) {
            co_await invites->clear(userId);
            invite.reset();
            if (!self || isClosed())
                co_return;
        }
        QList<PartnerBlock> blocks = co_await repository->listBlocks();
        if (!self || isClosed())
            co_return;
        // Example: a silent load starts at epoch 4, and an action begins (5) and ends (6) while it
        // waits. Its data may predate the action, so it is discarded. A visible load needs no such
        // test against new actions, because its loading status makes beginAction refuse them.
        if (silent && epoch != _actionEpoch)
            co_return;
        // Building on the current state keeps noticeMessage, so a silent reload does not wipe the
        // notice of an action that has just finished.
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        ready.space = std::move(space);
        ready.activeInvite = std::move(invite);
        ready.invitePreview.reset();
        ready.blocks = std::move(blocks);
        ready.errorMessage.reset();
        emitState(std::move(ready));
    } catch (...) {
        // Kept and handled after the try, so that one set of checks covers a failure of any step.
        error = std::current_exception();
    }
    if (!error || !self || isClosed())
        co_return;
    // A failed background reload must not replace good content: on a ready page it leaves no
    // trace, while on a page still at initial or failure it shows the error.
    if (silent && (epoch != _actionEpoch || state().status == PartnerStatus::ready))
        co_return;
    PartnerState failed = state();
    failed.status = PartnerStatus::failure;
    failed.errorMessage = errorMessageFor(error);
    emitState(std::move(failed));
}

// The refresher is made once and kept. Its callback holds only a weak pointer, since the cubit
// owns the refresher and a strong one would form a cycle.
void PartnerCubit::startAutoRefresh()
{
    if (!_liveRefresh) {
        const QPointer<PartnerCubit> self(this);
        _liveRefresh = std::make_unique<PartnerLiveRefresh>(
            _invalidations, QSet<QString>{u"connection"_s},
            [self]() -> QCoro::Task<void> {
                // The busy check is needed besides the epoch: a silent load that both began and
                // finished inside one action would see the same epoch twice and publish ready over
                // working.
                if (!self || self->isClosed() || self->state().isBusy())
                    co_return;
                co_await self->load(true);
            },
            _timers);
    }
    _liveRefresh->start();
}

// Must run after the caller has taken its snapshot, since it overwrites the status and messages
// that failAction starts from.
bool PartnerCubit::beginAction(bool clearPreview)
{
    if (state().isBusy())
        return false;
    // Makes silent loads already under way stale.
    ++_actionEpoch;
    PartnerState working = state();
    working.status = PartnerStatus::working;
    working.errorMessage.reset();
    working.noticeMessage.reset();
    if (clearPreview)
        working.invitePreview.reset();
    emitState(std::move(working));
    return true;
}

// The second step of the counter catches silent loads that started during the action and so had
// already read the value set by beginAction. It has to come before the final emit of the action.
void PartnerCubit::endAction()
{
    ++_actionEpoch;
}

// Puts back the content of the snapshot, with the error as its only message. The status becomes
// ready even if the snapshot held failure, so the user can try again.
void PartnerCubit::failAction(const std::exception_ptr &error, const PartnerState &before)
{
    endAction();
    PartnerState failed = before;
    failed.status = PartnerStatus::ready;
    failed.errorMessage = errorMessageFor(error);
    failed.noticeMessage.reset();
    emitState(std::move(failed));
}

// Each action: refused while busy or without what it works on; otherwise working, the
// server call, then ready with the notice or the error over what was shown before.
#define PARTNER_ACTION_GUARD()                                                                                         \
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();                                       \
    const QPointer<PartnerCubit> self(this);                                                                           \
    const std::shared_ptr<PartnerRepository> repository = _repository;                                                 \
    const std::shared_ptr<PartnerInviteStore> invites = _invites;                                                      \
    const QString userId = _userId

// Refused while a space exists.
QCoro::Task<void> PartnerCubit::createInvite()
{
    if (state().space)
        co_return;
    // Brings keepAlive, self, repository, invites and userId into the coroutine frame; the body
    // uses these instead of members until it has checked that the cubit is still there.
    PARTNER_ACTION_GUARD();
    const PartnerState before = state();
    if (!beginAction())
        co_return;
    std::exception_ptr error;
    try {
        PartnerInvite invite = co_await repository->createInvite();
        // Written before the liveness check on purpose of order: a code the server has issued is
        // stored even when the page closed meanwhile, and a later load can find it.
        co_await invites->write(userId, invite);
        if (!self || isClosed())
            co_return;
        endAction();
        // Taken afresh rather than from before, so changes made during the wait, such as
        // clearInvitePreview, are kept.
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        ready.activeInvite = std::move(invite);
        ready.invitePreview.reset();
        ready.noticeMessage = u"کد دعوت آماده شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !isClosed())
        failAction(error, before);
}

QCoro::Task<void> PartnerCubit::previewInvite(QString code)
{
    if (state().space)
        co_return;
    PARTNER_ACTION_GUARD();
    PartnerState before = state();
    if (!beginAction(true))
        co_return;
    // beginAction cleared the preview in the live state only. Without clearing it in the snapshot
    // too, a failed check would bring back the inviter of the previous code.
    before.invitePreview.reset();
    std::exception_ptr error;
    try {
        PartnerInvitePreview preview = co_await repository->previewInvite(code);
        if (!self || isClosed())
            co_return;
        endAction();
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        ready.invitePreview = std::move(preview);
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !isClosed())
        failAction(error, before);
}

QCoro::Task<void> PartnerCubit::acceptInvite(QString code)
{
    if (state().space)
        co_return;
    PARTNER_ACTION_GUARD();
    const PartnerState before = state();
    if (!beginAction())
        co_return;
    std::exception_ptr error;
    try {
        PartnerSpace space = co_await repository->acceptInvite(code);
        // This user's own stored code is cleared as soon as the server has accepted, even if the
        // cubit has closed by then.
        co_await invites->clear(userId);
        if (!self || isClosed())
            co_return;
        endAction();
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        ready.space = std::move(space);
        ready.activeInvite.reset();
        ready.invitePreview.reset();
        ready.noticeMessage = u"همراهی با موفقیت فعال شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !isClosed())
        failAction(error, before);
}

// Needs an invite in the state. The id comes from the snapshot, which stays unchanged while the
// call is awaited.
QCoro::Task<void> PartnerCubit::revokeInvite()
{
    if (!state().activeInvite)
        co_return;
    PARTNER_ACTION_GUARD();
    const PartnerState before = state();
    if (!beginAction())
        co_return;
    const QString inviteId = before.activeInvite->id;
    std::exception_ptr error;
    QString notice = u"کد دعوت لغو شد."_s;
    try {
        // The inner try turns one kind of failure into success: on a not-found answer the code is
        // dead anyway, so the flow goes on to clear it locally and only the notice differs.
        // Anything else is rethrown to the outer catch, and the invite stays in the store and the
        // state.
        try {
            co_await repository->revokeInvite(inviteId);
        } catch (...) {
            if (!isValidationOrNotFound(std::current_exception()))
                throw;
            notice = u"این کد دیگر فعال نیست."_s;
        }
        co_await invites->clear(userId);
        if (!self || isClosed())
            co_return;
        endAction();
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        ready.activeInvite.reset();
        ready.noticeMessage = notice;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !isClosed())
        failAction(error, before);
}

QCoro::Task<void> PartnerCubit::pause()
{
    if (!state().space)
        co_return;
    PARTNER_ACTION_GUARD();
    const PartnerState before = state();
    if (!beginAction())
        co_return;
    std::exception_ptr error;
    try {
        // The returned space replaces the held one whole, so the page follows the server's answer
        // rather than a local guess.
        PartnerSpace space = co_await repository->pauseSpace(before.space->id);
        if (!self || isClosed())
            co_return;
        endAction();
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        ready.space = std::move(space);
        ready.noticeMessage = u"همراهی موقتاً متوقف شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !isClosed())
        failAction(error, before);
}

// Mirror of pause, with the same precondition and the same replacement of the space.
QCoro::Task<void> PartnerCubit::resume()
{
    if (!state().space)
        co_return;
    PARTNER_ACTION_GUARD();
    const PartnerState before = state();
    if (!beginAction())
        co_return;
    std::exception_ptr error;
    try {
        PartnerSpace space = co_await repository->resumeSpace(before.space->id);
        if (!self || isClosed())
            co_return;
        endAction();
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        ready.space = std::move(space);
        ready.noticeMessage = u"همراهی دوباره فعال شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !isClosed())
        failAction(error, before);
}

QCoro::Task<void> PartnerCubit::disconnect()
{
    if (!state().space)
        co_return;
    PARTNER_ACTION_GUARD();
    const PartnerState before = state();
    if (!beginAction())
        co_return;
    std::exception_ptr error;
    try {
        co_await repository->disconnectSpace(before.space->id);
        if (!self || isClosed())
            co_return;
        endAction();
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        // The call returns no space to show, so it is dropped locally; the block list is left
        // alone.
        ready.space.reset();
        ready.invitePreview.reset();
        ready.noticeMessage = u"همراهی قطع شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !isClosed())
        failAction(error, before);
}

QCoro::Task<void> PartnerCubit::block()
{
    if (!state().space)
        co_return;
    PARTNER_ACTION_GUARD();
    const PartnerState before = state();
    if (!beginAction())
        co_return;
    std::exception_ptr error;
    try {
        PartnerBlock blocked = co_await repository->blockPartner(before.space->id);
        if (!self || isClosed())
            co_return;
        endAction();
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        ready.space.reset();
        ready.invitePreview.reset();
        // The new block goes in front: with B and C held, blocking A gives A, B, C.
        QList<PartnerBlock> blocks{std::move(blocked)};
        blocks.append(ready.blocks);
        ready.blocks = std::move(blocks);
        ready.noticeMessage = u"این شخص مسدود شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !isClosed())
        failAction(error, before);
}

// Needs no space, because block() drops it and unblocking must still work afterwards.
QCoro::Task<void> PartnerCubit::unblock(QString blockId)
{
    PARTNER_ACTION_GUARD();
    const PartnerState before = state();
    if (!beginAction())
        co_return;
    std::exception_ptr error;
    try {
        co_await repository->unblock(blockId);
        if (!self || isClosed())
            co_return;
        endAction();
        PartnerState ready = state();
        ready.status = PartnerStatus::ready;
        // Rebuilds the list without the given id: A, B, C without B gives A, C. An id that is not
        // in the list leaves it as it was.
        QList<PartnerBlock> kept;
        for (const PartnerBlock &held : std::as_const(ready.blocks)) {
            if (held.id != blockId)
                kept.append(held);
        }
        ready.blocks = std::move(kept);
        ready.noticeMessage = u"مسدودسازی برداشته شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && !isClosed())
        failAction(error, before);
}

#undef PARTNER_ACTION_GUARD

// Leaves the status alone, so it can run during an action, and emits nothing when there is no
// message to clear.
void PartnerCubit::clearMessages()
{
    if (!state().errorMessage && !state().noticeMessage)
        return;
    PartnerState next = state();
    next.errorMessage.reset();
    next.noticeMessage.reset();
    emitState(std::move(next));
}

void PartnerCubit::clearInvitePreview()
{
    if (!state().invitePreview)
        return;
    PartnerState next = state();
    next.invitePreview.reset();
    emitState(std::move(next));
}

// The refresher exists only if startAutoRefresh was called. Loads and actions still waiting notice
// the closing through isClosed().
void PartnerCubit::onClose()
{
    if (_liveRefresh)
        _liveRefresh->stop();
}

} // namespace vevuvi
