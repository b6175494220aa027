/*
 * Keeps the state of period sharing between partners: the connections, the partner space, a
 * pending invite and the snapshot of the selected viewer connection. Operations copy the current
 * state, edit the copy and emit it, and after a suspension they check that the cubit still exists
 * and is open before touching it again. load fills the lists and picks a selection, then
 * loadSnapshot fetches the data for it; accepting, selecting and revoking end in the same snapshot
 * step. Permission edits take a separate path: they show at once, are queued per connection and
 * are sent one at a time by drain.
 */
#include "features/cycle_tracker/presentation/period_partner/period_partner_cubit.h"

#include "core/errors/core_error.h"
#include "core/errors/error_mapper.h"
#include "core/errors/failure.h"
#include "core/shared/clock_service.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/partner/domain/partner_repository.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString pausedMessage =
    u"همراهی فعلاً متوقف شده است. بعد از ادامه همراهی، اطلاعات دوباره در دسترس قرار می‌گیرد."_s;

// An id that belongs to an owner connection does not count, so a selection checked here points at
// a share this user views.
bool hasViewer(const QList<PeriodPartnerConnection> &connections, const QString &id)
{
    return std::ranges::any_of(connections, [&](const PeriodPartnerConnection &connection) {
        return connection.role == PeriodPartnerRole::viewer && connection.id == id;
    });
}

// Hands back a copy, which stays valid when the list in the state is replaced later. Callers that
// need a certain role check it themselves or pass a filtered list.
std::optional<PeriodPartnerConnection> findConnection(const QList<PeriodPartnerConnection> &connections,
                                                      const QString &id)
{
    for (const PeriodPartnerConnection &connection : connections)
        if (connection.id == id)
            return connection;
    return std::nullopt;
}

} // namespace

QList<PeriodPartnerConnection> PeriodPartnerState::viewerConnections() const
{
    QList<PeriodPartnerConnection> viewers;
    for (const PeriodPartnerConnection &connection : connections)
        if (connection.role == PeriodPartnerRole::viewer)
            viewers.append(connection);
    return viewers;
}

QList<PeriodPartnerConnection> PeriodPartnerState::ownerConnections() const
{
    QList<PeriodPartnerConnection> owners;
    for (const PeriodPartnerConnection &connection : connections)
        if (connection.role == PeriodPartnerRole::owner)
            owners.append(connection);
    return owners;
}

// Falls back to the first viewer connection when nothing is selected or the selected id is no
// longer listed. With viewers a and b, a selection of b gives b, while a selection of x gives a.
// Without viewers the result is empty.
std::optional<PeriodPartnerConnection> PeriodPartnerState::selectedViewerConnection() const
{
    std::optional<PeriodPartnerConnection> first;
    for (const PeriodPartnerConnection &connection : connections) {
        if (connection.role != PeriodPartnerRole::viewer)
            continue;
        if (selectedViewerConnectionId && connection.id == *selectedViewerConnectionId)
            return connection;
        if (!first)
            first = connection;
    }
    return first;
}

// The connection through which this user shares with the partner of the current space. Owner
// connections tied to another space are passed over.
std::optional<PeriodPartnerConnection> PeriodPartnerState::currentPartnerOwnerConnection() const
{
    if (!partnerSpace)
        return std::nullopt;
    for (const PeriodPartnerConnection &connection : connections)
        if (connection.role == PeriodPartnerRole::owner && connection.partnerSpaceId == partnerSpace->id)
            return connection;
    return std::nullopt;
}

PeriodPartnerCubit::PeriodPartnerCubit(std::shared_ptr<PeriodPartnerInviteStore> invites,
                                       std::shared_ptr<PartnerRepository> partnerRepository,
                                       std::shared_ptr<PeriodPartnerRepository> repository, QString userId,
                                       std::shared_ptr<ClockService> clock)
    : Cubit<PeriodPartnerState>(PeriodPartnerState{}),
      _invites(std::move(invites)),
      _partnerRepository(std::move(partnerRepository)),
      _repository(std::move(repository)),
      _userId(userId.trimmed()),
      _clock(std::move(clock))
{
    // The id was trimmed in the initializer list, so one made of spaces alone is refused too.
    if (_userId.isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
}

PeriodPartnerCubit::~PeriodPartnerCubit() = default;

// Turns a caught exception into the text shown to the user, by way of the failure kind it maps to.
// Kinds without a case of their own get the general retry text.
QString PeriodPartnerCubit::messageFor(const std::exception_ptr &error)
{
    const Failure failure = ErrorMapper::map(error);
    switch (failure.kind()) {
    case FailureKind::timeout:
        return u"پاسخ سرور طول کشید. دوباره تلاش کنید."_s;
    case FailureKind::conflict:
        return u"وضعیت همراهی تغییر کرده است. صفحه را تازه‌سازی کن و دوباره تلاش کن."_s;
    case FailureKind::notFound:
        return u"اشتراک موردنظر پیدا نشد یا دیگر فعال نیست."_s;
    case FailureKind::permission:
        return u"اجازه انجام این کار برای این اشتراک وجود ندارد."_s;
    case FailureKind::authentication:
        return u"نشست شما به پایان رسیده است. دوباره وارد حساب شوید."_s;
    case FailureKind::network:
        return u"ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید."_s;
    case FailureKind::validation: {
        // An expired code is tested first, so its text wins over a field error that comes with the
        // same failure.
        if (failure.code() == u"expired"_s)
            return u"اعتبار این کد به پایان رسیده است."_s;
        // The text attached to the inviteCode field is shown as it came; a missing or empty one
        // falls through to the general validation text.
        const std::optional<QString> field = failure.fieldErrors().value(u"inviteCode"_s);
        if (field && !field->isEmpty())
            return *field;
        return u"کد یا اطلاعات واردشده معتبر نیست."_s;
    }
    default:
        return u"انجام این عملیات ممکن نشد. دوباره تلاش کنید."_s;
    }
}

// Claims the cubit for one operation. The test and the change to working happen without a
// suspension between them, so callers must call this before their first co_await and stop when it
// returns false. A refused call emits nothing and leaves the messages of the running operation
// alone.
bool PeriodPartnerCubit::beginWork()
{
    if (state().isBusy())
        return false;
    PeriodPartnerState next = state();
    next.status = PeriodPartnerStatus::working;
    next.errorMessage.reset();
    next.noticeMessage.reset();
    emitState(std::move(next));
    return true;
}

// Ends an operation started by beginWork. The status returns to ready rather than failure, since
// the data loaded earlier is still in the state and stays usable beside the error text.
void PeriodPartnerCubit::failWork(const std::exception_ptr &error)
{
    PeriodPartnerState next = state();
    next.status = PeriodPartnerStatus::ready;
    next.errorMessage = messageFor(error);
    emitState(std::move(next));
}

// Reads the invite, the space and the connections in turn and emits them together, so listeners
// don't see a half-loaded mix. The snapshot follows as a separate step, once the lists are already
// shown.
QCoro::Task<void> PeriodPartnerCubit::load()
{
    if (state().status == PeriodPartnerStatus::loading)
        co_return;
    // The shared pointer keeps the cubit alive across suspensions. It is null when no shared_ptr
    // owns the cubit, and then self is what reveals that the object has gone.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PeriodPartnerCubit> self(this);
    // Local copies, so that the calls below don't reach through this after a suspension.
    const auto invites = _invites;
    const auto partners = _partnerRepository;
    const auto repository = _repository;
    const QString userId = _userId;
    {
        PeriodPartnerState loading = state();
        loading.status = PeriodPartnerStatus::loading;
        loading.errorMessage.reset();
        loading.noticeMessage.reset();
        emitState(std::move(loading));
    }
    std::optional<QString> chosen;
    // C++ forbids co_await inside a catch block, and the cubit may have closed meanwhile, so the
    // error is carried out and dealt with after the check below.
    std::exception_ptr error;
    try {
        std::optional<PeriodPartnerInvite> invite = co_await invites->read(userId);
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
        std::optional<PartnerSpace> space = co_await partners->getCurrentSpace();
        if (!self || isClosed())
            co_return;
        QList<PeriodPartnerConnection> connections = co_await repository->listConnections();
        if (!self || isClosed())
            co_return;
        const bool owns = std::ranges::any_of(
            connections, [](const PeriodPartnerConnection &c) { return c.role == PeriodPartnerRole::owner; });
        // Once this user owns a connection the stored invite is dropped, so the emitted state does
        // not hold an active invite beside an owner connection.
        if (owns && invite) {
            co_await invites->clear(userId);
            invite.reset();
            if (!self || isClosed())
                co_return;
        }
        // The selection is read after the awaits, so a change made while the requests ran is
        // respected. It survives if it is still a listed viewer; otherwise the first viewer takes
        // its place, or none if there are no viewers.
        chosen = state().selectedViewerConnectionId;
        if (!chosen || !hasViewer(connections, *chosen)) {
            chosen.reset();
            for (const PeriodPartnerConnection &connection : std::as_const(connections))
                if (connection.role == PeriodPartnerRole::viewer) {
                    chosen = connection.id;
                    break;
                }
        }
        PeriodPartnerState ready = state();
        // A snapshot stays just while it belongs to the chosen connection. If b is chosen and the
        // snapshot came from a, it is dropped and the snapshot status below becomes loading
        // instead of ready.
        if (!chosen || !ready.snapshot || ready.snapshot->connectionId != *chosen)
            ready.snapshot.reset();
        ready.status = PeriodPartnerStatus::ready;
        ready.connections = std::move(connections);
        ready.partnerSpace = std::move(space);
        ready.activeInvite = std::move(invite);
        ready.selectedViewerConnectionId = chosen;
        ready.snapshotStatus = !chosen          ? PeriodPartnerSnapshotStatus::idle
                               : ready.snapshot ? PeriodPartnerSnapshotStatus::ready
                                                : PeriodPartnerSnapshotStatus::loading;
        ready.snapshotErrorMessage.reset();
        ready.errorMessage.reset();
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    // Connections, invite and snapshot from an earlier load stay in the failed state, because just
    // the status and the message are changed.
    if (error) {
        PeriodPartnerState failed = state();
        failed.status = PeriodPartnerStatus::failure;
        failed.errorMessage = messageFor(error);
        emitState(std::move(failed));
        co_return;
    }
    // Runs outside the try block, as loadSnapshot reports its own request errors through the
    // snapshot fields. Quiet keeps the overall status at ready meanwhile.
    if (chosen)
        co_await loadSnapshot(*chosen, true);
}

// Fetches the snapshot of one connection and puts it in the state if that connection is still
// selected. Callers must therefore have emitted the selection first. With quiet set, the overall
// status does not turn to working while the request runs.
QCoro::Task<void> PeriodPartnerCubit::loadSnapshot(QString connectionId, bool quiet)
{
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PeriodPartnerCubit> self(this);
    const std::optional<PeriodPartnerConnection> connection = findConnection(state().viewerConnections(), connectionId);
    // A paused share is answered locally without a request, and its old snapshot is removed so
    // that no data shows during the pause. An id missing from the viewer list is not treated as
    // paused and goes on to the request.
    if (connection && connection->partnerSpaceStatus == PeriodPartnerSpaceStatus::paused) {
        PeriodPartnerState paused = state();
        paused.status = PeriodPartnerStatus::ready;
        paused.snapshot.reset();
        paused.snapshotStatus = PeriodPartnerSnapshotStatus::failure;
        paused.snapshotErrorMessage = pausedMessage;
        paused.errorMessage.reset();
        paused.noticeMessage.reset();
        emitState(std::move(paused));
        co_return;
    }
    // The old snapshot of the same connection stays visible during the request and serves as the
    // fallback if it fails. One from another connection must not appear under this id.
    std::optional<PeriodPartnerSnapshot> kept = state().snapshot;
    if (kept && kept->connectionId != connectionId)
        kept.reset();
    {
        PeriodPartnerState loading = state();
        if (!quiet)
            loading.status = PeriodPartnerStatus::working;
        loading.snapshot = kept;
        loading.snapshotStatus = PeriodPartnerSnapshotStatus::loading;
        loading.snapshotErrorMessage.reset();
        loading.errorMessage.reset();
        loading.noticeMessage.reset();
        emitState(std::move(loading));
    }
    const auto repository = _repository;
    std::optional<PeriodPartnerSnapshot> fetched;
    std::exception_ptr error;
    try {
        fetched = co_await repository->getSnapshot(connectionId);
    } catch (...) {
        error = std::current_exception();
    }
    // A late answer is dropped when the selection has moved on: if a was requested and b is
    // selected by now, a's data must not replace b's. A cleared selection differs from any id, so
    // it drops the answer too.
    if (!self || isClosed() || state().selectedViewerConnectionId != connectionId)
        co_return;
    PeriodPartnerState next = state();
    // The overall status becomes ready even after an error; the failure is told by the snapshot
    // fields alone.
    next.status = PeriodPartnerStatus::ready;
    next.errorMessage.reset();
    if (error) {
        // A share the server no longer knows has nothing left to show.
        const bool ended = ErrorMapper::map(error).kind() == FailureKind::notFound;
        // After other errors, such as a timeout, the older snapshot stays on screen next to the
        // error text.
        next.snapshot = ended ? std::nullopt : kept;
        next.snapshotStatus = PeriodPartnerSnapshotStatus::failure;
        next.snapshotErrorMessage = messageFor(error);
    } else {
        next.snapshot = std::move(fetched);
        next.snapshotStatus = PeriodPartnerSnapshotStatus::ready;
        next.snapshotErrorMessage.reset();
    }
    emitState(std::move(next));
}

QCoro::Task<void> PeriodPartnerCubit::refreshSnapshot()
{
    const std::optional<PeriodPartnerConnection> selected = state().selectedViewerConnection();
    if (!selected || state().isBusy())
        co_return;
    // Not quiet, so the overall status shows working until the answer arrives.
    co_await loadSnapshot(selected->id);
}

// Ignores ids that are not viewer connections, as well as the one already selected, which
// refreshSnapshot reloads instead.
QCoro::Task<void> PeriodPartnerCubit::selectViewerConnection(QString connectionId)
{
    if (state().isBusy() || state().selectedViewerConnectionId == connectionId
        || !hasViewer(state().connections, connectionId))
        co_return;
    // The selection is emitted before the request starts, because loadSnapshot discards an answer
    // whose id is not the selected one. Emptying the snapshot in the same step keeps the previous
    // partner's data from showing under the new selection.
    PeriodPartnerState next = state();
    next.selectedViewerConnectionId = connectionId;
    next.snapshot.reset();
    next.snapshotStatus = PeriodPartnerSnapshotStatus::loading;
    next.snapshotErrorMessage.reset();
    next.errorMessage.reset();
    next.noticeMessage.reset();
    emitState(std::move(next));
    co_await loadSnapshot(connectionId);
}

// Accepts the code, then lists the connections anew instead of appending the returned one, so the
// state follows the server's list.
QCoro::Task<void> PeriodPartnerCubit::acceptInvite(QString inviteCode)
{
    if (!beginWork())
        co_return;
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PeriodPartnerCubit> self(this);
    const auto repository = _repository;
    std::optional<QString> accepted;
    std::exception_ptr error;
    try {
        const PeriodPartnerConnection connection = co_await repository->acceptInvite(inviteCode);
        if (!self || isClosed())
            co_return;
        QList<PeriodPartnerConnection> connections = co_await repository->listConnections();
        if (!self || isClosed())
            co_return;
        accepted = connection.id;
        PeriodPartnerState ready = state();
        ready.status = PeriodPartnerStatus::ready;
        ready.connections = std::move(connections);
        // The new connection becomes the selection whatever was selected before, which also lets
        // the snapshot load at the end pass its selection check.
        ready.selectedViewerConnectionId = connection.id;
        ready.snapshot.reset();
        ready.snapshotStatus = PeriodPartnerSnapshotStatus::loading;
        ready.snapshotErrorMessage.reset();
        ready.noticeMessage = u"اشتراک قدیمی با موفقیت متصل شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    if (error) {
        failWork(error);
        co_return;
    }
    // The id is set on the path that got here: an error or a closed cubit has already returned.
    co_await loadSnapshot(*accepted, true);
}

// Ends a share and, if that leaves no selection, moves on to the first remaining viewer
// connection. Revoking a connection other than the selected one leaves the selection and its
// snapshot untouched.
QCoro::Task<void> PeriodPartnerCubit::revokeConnection(QString connectionId)
{
    if (!beginWork())
        co_return;
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PeriodPartnerCubit> self(this);
    const auto repository = _repository;
    std::optional<QString> fallback;
    std::exception_ptr error;
    try {
        co_await repository->revokeConnection(connectionId);
        if (!self || isClosed())
            co_return;
        QList<PeriodPartnerConnection> connections = co_await repository->listConnections();
        if (!self || isClosed())
            co_return;
        PeriodPartnerState ready = state();
        // The snapshot goes together with the selection, so data of the ended share does not stay
        // in the state.
        if (ready.selectedViewerConnectionId == connectionId) {
            ready.selectedViewerConnectionId.reset();
            ready.snapshot.reset();
            ready.snapshotStatus = PeriodPartnerSnapshotStatus::idle;
            ready.snapshotErrorMessage.reset();
        }
        ready.status = PeriodPartnerStatus::ready;
        ready.connections = std::move(connections);
        ready.noticeMessage = u"اشتراک پریود قطع شد."_s;
        // With a selected and revoked while b and c remain as viewers, the fallback is b. This
        // also applies when nothing was selected beforehand.
        if (!ready.selectedViewerConnectionId) {
            const QList<PeriodPartnerConnection> viewers = ready.viewerConnections();
            if (!viewers.isEmpty())
                fallback = viewers.first().id;
        }
        // Emitted as a copy, since the same object is edited further for the fallback. Listeners
        // first see the share gone with nothing selected, then the new selection in its loading
        // state.
        emitState(ready);
        if (fallback) {
            ready.selectedViewerConnectionId = fallback;
            ready.snapshot.reset();
            ready.snapshotStatus = PeriodPartnerSnapshotStatus::loading;
            ready.snapshotErrorMessage.reset();
            emitState(std::move(ready));
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    if (error) {
        failWork(error);
        co_return;
    }
    if (fallback)
        co_await loadSnapshot(*fallback, true);
}

// Cancels the invite on the server first, then in the local store, then in the state. If the
// server cannot be reached, the invite therefore remains in both local places and can be revoked
// again.
QCoro::Task<void> PeriodPartnerCubit::revokeInvite()
{
    if (!state().activeInvite || !beginWork())
        co_return;
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PeriodPartnerCubit> self(this);
    const auto repository = _repository;
    const auto invites = _invites;
    const QString userId = _userId;
    // Copied out of the state, which may be replaced while the request runs. beginWork leaves
    // activeInvite as it was, so it is still present here.
    const QString inviteId = state().activeInvite->id;
    std::exception_ptr error;
    try {
        co_await repository->revokeInvite(inviteId);
        if (!self || isClosed())
            co_return;
        co_await invites->clear(userId);
        if (!self || isClosed())
            co_return;
        PeriodPartnerState ready = state();
        ready.status = PeriodPartnerStatus::ready;
        ready.activeInvite.reset();
        ready.noticeMessage = u"کد اتصال لغو شد."_s;
        emitState(std::move(ready));
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    const Failure failure = ErrorMapper::map(error);
    // The server rejected the invite or no longer finds it, so keeping the local copy would offer
    // a dead code. It is cleared as after a success, but with a different notice.
    if (failure.kind() == FailureKind::validation || failure.kind() == FailureKind::notFound) {
        // The second await needs its own error holder, as a failed clear is reported in place of
        // the server's answer and leaves the invite in the state.
        std::exception_ptr clearError;
        try {
            co_await invites->clear(userId);
        } catch (...) {
            clearError = std::current_exception();
        }
        if (!self || isClosed())
            co_return;
        if (clearError) {
            failWork(clearError);
            co_return;
        }
        PeriodPartnerState ready = state();
        ready.status = PeriodPartnerStatus::ready;
        ready.activeInvite.reset();
        ready.noticeMessage = u"این کد دیگر فعال نیست."_s;
        emitState(std::move(ready));
        co_return;
    }
    failWork(error);
}

// Swaps in the new version of a connection and marks or unmarks its id as updating, in a single
// emission. An id that is not listed leaves the list alone, though the updating set still changes.
void PeriodPartnerCubit::replaceConnection(const PeriodPartnerConnection &connection, bool updating, bool clearMessages,
                                           std::optional<QString> errorMessage)
{
    PeriodPartnerState next = state();
    for (PeriodPartnerConnection &existing : next.connections)
        if (existing.id == connection.id)
            existing = connection;
    if (updating)
        next.updatingPermissionConnectionIds.insert(connection.id);
    else
        next.updatingPermissionConnectionIds.remove(connection.id);
    // A given error wins over clearMessages; with neither, the present error text stays.
    if (errorMessage)
        next.errorMessage = std::move(errorMessage);
    else if (clearMessages)
        next.errorMessage.reset();
    if (clearMessages)
        next.noticeMessage.reset();
    emitState(std::move(next));
}

// Shows the new permissions at once and leaves the sending to drain. At most one drain is
// registered per connection, so quick edits don't race each other to the server.
QCoro::Task<void> PeriodPartnerCubit::updatePermissions(PeriodPartnerConnection connection,
                                                        PeriodPartnerPermissions permissions)
{
    if (connection.role != PeriodPartnerRole::owner || state().isBusy())
        co_return;
    // The listed version is used rather than the caller's argument, which may be older than the
    // state.
    const std::optional<PeriodPartnerConnection> listed = findConnection(state().connections, connection.id);
    if (!listed || listed->role != PeriodPartnerRole::owner)
        co_return;
    const QString id = connection.id;
    // A later edit overwrites a waiting one. If A is being sent when B and then C arrive, C alone
    // remains queued and B is never sent.
    _pendingPermissions.insert(id, permissions);
    PeriodPartnerConnection shown = *listed;
    shown.permissions = permissions;
    replaceConnection(shown, true, true);
    // The running drain will find the queued value in its loop, so this call just waits for it.
    // The future is copied because the map may change during the wait, which would invalidate the
    // iterator.
    if (const auto running = _runningDrains.constFind(id); running != _runningDrains.cend()) {
        const SharedFuture<void> pending = *running;
        co_await pending;
        co_return;
    }
    const QPointer<PeriodPartnerCubit> self(this);
    SharedFuture<void> running;
    // Registered before the drain starts, because a QCoro task runs at once up to its first
    // suspension and could finish before an entry added later.
    _runningDrains.insert(id, running);
    // listed still holds the permissions from before this edit, so drain has something to roll
    // back to. The callback removes the entry just when it is still this future, leaving a newer
    // drain's entry in place.
    running.completeFrom(drain(id, *listed), [self, id, running] {
        if (self && self->_runningDrains.value(id) == running)
            self->_runningDrains.remove(id);
    });
    co_await running;
}

// Sends the queued permissions of one connection until none are left. confirmed holds the last
// version known from the server and is what the screen returns to after an error.
QCoro::Task<void> PeriodPartnerCubit::drain(QString connectionId, PeriodPartnerConnection confirmed)
{
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PeriodPartnerCubit> self(this);
    const auto repository = _repository;
    bool finished = true;
    while (self && _pendingPermissions.contains(connectionId)) {
        // Taken out before the request, so that an entry found afterwards can just be an edit made
        // in the meantime.
        const PeriodPartnerPermissions sending = _pendingPermissions.take(connectionId);
        std::optional<PeriodPartnerConnection> answer;
        std::exception_ptr error;
        try {
            answer = co_await repository->updatePermissions(connectionId, sending);
        } catch (...) {
            error = std::current_exception();
        }
        if (!self)
            co_return;
        if (error) {
            // Edits waiting behind the failed one are dropped too, since the screen falls back to
            // the confirmed permissions and a later send would contradict it.
            _pendingPermissions.remove(connectionId);
            finished = false;
            if (!isClosed())
                replaceConnection(confirmed, false, false, messageFor(error));
            break;
        }
        if (isClosed()) {
            finished = false;
            break;
        }
        confirmed = *answer;
        PeriodPartnerConnection shown = confirmed;
        // A newer edit stays on screen over the server's answer. If A was answered while C waits,
        // the connection shows C, and the next round sends it.
        if (const auto newer = _pendingPermissions.constFind(connectionId); newer != _pendingPermissions.cend())
            shown.permissions = *newer;
        replaceConnection(shown, true);
    }
    // The updating mark and the success notice wait for the end of the queue, so several quick
    // edits lead to one notice. An error has already removed the mark through replaceConnection.
    if (self && finished && !isClosed()) {
        PeriodPartnerState next = state();
        next.updatingPermissionConnectionIds.remove(connectionId);
        next.noticeMessage = u"دسترسی‌های همراه به‌روزرسانی شد."_s;
        emitState(std::move(next));
    }
}

QCoro::Task<void> PeriodPartnerCubit::enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions)
{
    const std::optional<PartnerSpace> &space = state().partnerSpace;
    // beginWork stands last because it emits the working state; the other conditions must refuse
    // the call without a visible change.
    if (state().isBusy() || !space || space->status != PartnerSpaceStatus::active || !beginWork())
        co_return;
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PeriodPartnerCubit> self(this);
    const auto repository = _repository;
    std::exception_ptr error;
    try {
        const PeriodPartnerConnection connection = co_await repository->enableSharingWithCurrentPartner(permissions);
        if (!self || isClosed())
            co_return;
        QList<PeriodPartnerConnection> connections = co_await repository->listConnections();
        if (!self || isClosed())
            co_return;
        PeriodPartnerState ready = state();
        ready.status = PeriodPartnerStatus::ready;
        ready.connections = std::move(connections);
        // The wording depends on whether the returned connection is linked to the partner space.
        ready.noticeMessage =
            connection.partnerSpaceLinked ? u"اشتراک پریود با همراه فعال شد."_s : u"اشتراک پریود به همراه متصل شد."_s;
        emitState(std::move(ready));
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (self && !isClosed())
        failWork(error);
}

void PeriodPartnerCubit::clearMessages()
{
    // Returns without emitting when there is nothing to clear, which spares listeners a needless
    // update.
    if (!state().errorMessage && !state().noticeMessage)
        return;
    PeriodPartnerState next = state();
    next.errorMessage.reset();
    next.noticeMessage.reset();
    emitState(std::move(next));
}

} // namespace vevuvi
