/*
 * Runs one support conversation: events come in through add(), each starts a coroutine or timer
 * action, and results go out as new states. Opening shows the cached copy first and then loads
 * from the server; polling, paging and sending merge into the same message list and write the
 * cache before they emit. Coroutines that wait note the tracker's generation first and compare it
 * after each wait, so an answer for a previous account or a closed bloc is dropped. Since handlers
 * interleave at every co_await, a new state is built from the current state(), not from a copy
 * taken before the wait.
 */
#include "features/support/presentation/support_conversation_bloc.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/support/data/support_local_data_source.h"
#include "features/support/data/support_repository_impl.h"
#include "features/support/domain/support_repository.h"
#include "features/support/domain/support_unread_tracker.h"

#include <QHash>
#include <QPointer>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Time between ticks. A tick that finds the bloc busy is skipped, not queued.
constexpr auto pollInterval = std::chrono::seconds(20);

// Awaits both tasks (they already run side by side) and rethrows the first failure.
template <typename A, typename B>
QCoro::Task<std::pair<A, B>> both(QCoro::Task<A> a, QCoro::Task<B> b)
{
    // The failure is kept aside instead of leaving at once, so the second task is still awaited
    // when the first one fails.
    std::exception_ptr failure;
    // Optional, so the result types need no default constructor.
    std::optional<A> first;
    std::optional<B> second;
    try {
        first = co_await std::move(a);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        second = co_await std::move(b);
    } catch (...) {
        // When both fail, the first task's exception is the one reported and the second's is
        // dropped.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return std::pair<A, B>{std::move(*first), std::move(*second)};
}

// The same for tasks without a result, as void fits neither the optionals nor the pair above.
// Calls can be nested to wait for three tasks.
QCoro::Task<void> bothDone(QCoro::Task<void> a, QCoro::Task<void> b)
{
    std::exception_ptr failure;
    try {
        co_await std::move(a);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(b);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Borrows the repository's own check, so an id accepted here is not rejected by that check later.
// Exceptions other than ValidationException pass through.
bool isSupportTicketId(const QString &id)
{
    try {
        SupportRepositoryImpl::_requireUuid(id, u"ticketId"_s);
        return true;
    } catch (const ValidationException &) {
        return false;
    }
}

} // namespace

SupportConversationBloc::SupportConversationBloc(Dependencies dependencies)
    : Cubit(SupportConversationState{}), _d(std::move(dependencies))
{
}

SupportConversationBloc::~SupportConversationBloc()
{
    _pollTimer.reset();
}

void SupportConversationBloc::onClose()
{
    stopPolling();
}

// Merges overlapping pages into one list without repeats. For a repeated id the later copy wins
// but takes the earlier slot: [a, b, a'] becomes [a', b] before sorting. Callers therefore append
// newer data after what they already hold. The last element of the result is the newest message,
// which paging, polling and the read marker use as their reference.
QList<SupportMessage> SupportConversationBloc::sortedUnique(QList<SupportMessage> messages)
{
    QHash<QString, qsizetype> index;
    QList<SupportMessage> unique;
    unique.reserve(messages.size());
    for (SupportMessage &m : messages) {
        const auto found = index.constFind(m.messageId);
        if (found != index.cend()) {
            unique[*found] = std::move(m);
        } else {
            // The size before the append is the index the message is about to get.
            index.insert(m.messageId, unique.size());
            unique.append(std::move(m));
        }
    }
    std::stable_sort(unique.begin(), unique.end(), [](const SupportMessage &a, const SupportMessage &b) {
        const qint64 ta = a.createdAt.microsecondsSinceEpoch();
        const qint64 tb = b.createdAt.microsecondsSinceEpoch();
        // Messages with the same microsecond are ordered by id, so the order does not depend on
        // which page brought them.
        return ta != tb ? ta < tb : a.messageId < b.messageId;
    });
    return unique;
}

// Single entry for events; after closing they are dropped. Asynchronous handlers are spawned and
// not awaited, so add() returns at their first suspension and a second event can arrive while the
// first is still being handled. The handlers guard themselves with the flags in the state.
void SupportConversationBloc::add(SupportConversationEvent event)
{
    if (isClosed())
        return;
    std::visit(
        [this](auto &e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, SupportConversationStarted>) {
                spawnReported(start(e.ticketId));
            } else if constexpr (std::is_same_v<E, SupportConversationRefreshRequested>) {
                // The loading indicator is asked for only when there is no content to keep on
                // screen.
                if (!state().refreshing && state().ticketId)
                    spawnReported(load(!state().hasContent()));
            } else if constexpr (std::is_same_v<E, SupportConversationLoadMoreRequested>) {
                spawnReported(loadMore());
            } else if constexpr (std::is_same_v<E, SupportConversationMessageSent>) {
                // A fresh id for each new message, in contrast to the retry below.
                spawnReported(send(_d.uuids->generate(), e.text));
            } else if constexpr (std::is_same_v<E, SupportConversationRetryRequested>) {
                // Repeats the failed text under its old id, so the attempt stays recognisable as
                // the same message. Without both values there is nothing to retry.
                if (state().failedMessage && state().failedClientMessageId)
                    spawnReported(send(*state().failedClientMessageId, *state().failedMessage));
            } else if constexpr (std::is_same_v<E, SupportConversationPollRequested>) {
                spawnReported(poll());
            } else if constexpr (std::is_same_v<E, SupportConversationPollingStarted>) {
                startPolling();
            } else if constexpr (std::is_same_v<E, SupportConversationPollingStopped>) {
                stopPolling();
            } else if constexpr (std::is_same_v<E, SupportConversationCloseRequested>) {
                spawnReported(changeTicketState(true));
            } else if constexpr (std::is_same_v<E, SupportConversationReopenRequested>) {
                spawnReported(changeTicketState(false));
            } else {
                // Whatever event has no branch above ends here and clears the notices. A new event
                // type needs its own branch, or it will silently do just this.
                SupportConversationState next = state();
                next.error.reset();
                next.sendError.reset();
                next.message.reset();
                emitState(std::move(next));
            }
        },
        event);
}

void SupportConversationBloc::startPolling()
{
    // Dropping the old timer first keeps repeated starts from running two timers, and restarts the
    // interval.
    _pollTimer.reset();
    // The timer source is optional; without one the conversation simply does not poll.
    if (!_d.timers)
        return;
    // A guarded pointer, so the timer does not keep the bloc alive and its callback can tell that
    // the bloc is gone.
    QPointer<SupportConversationBloc> self(this);
    _pollTimer = _d.timers->startPeriodic(pollInterval, [self] {
        if (!self || self->isClosed())
            return;
        if (!self->state().refreshing && !self->state().sending)
            self->add(SupportConversationPollRequested{});
    });
}

void SupportConversationBloc::stopPolling()
{
    _pollTimer.reset();
}

// Opens the conversation once. The ticket id is put in the state before any wait, so a second
// start returns at the guard even while the status is still initial. A bloc therefore serves one
// ticket for its whole life.
QCoro::Task<void> SupportConversationBloc::start(QString ticketId)
{
    if (state().status != SupportConversationStatus::initial || state().ticketId)
        co_return;
    // Holds the bloc alive until the coroutine ends, even if its owner lets go during a wait. This
    // needs the bloc to be owned by a shared_ptr.
    const auto keep = shared_from_this();
    const quint64 generation = _d.tracker->generation();
    {
        SupportConversationState next = state();
        next.ticketId = ticketId;
        emitState(std::move(next));
    }
    if (!isSupportTicketId(ticketId)) {
        // A link or notification with a broken id: nothing to ask the server for.
        SupportConversationState next = state();
        next.status = SupportConversationStatus::failure;
        // A made-up not-found exception goes through the same mapper as real ones, so the screen
        // shows the usual error with its "back" action.
        next.error = SupportErrorMapper::map(
            std::make_exception_ptr(NotFoundException(u"گفتگو پیدا نشد"_s, u"support_ticket_not_found"_s)));
        emitState(std::move(next));
        co_return;
    }
    const std::optional<SupportTicketDetail> detail = _d.local->readTicketDetail(ticketId);
    const std::optional<SupportMessagePage> page = _d.local->readMessages(ticketId);
    if (isClosed() || generation != _d.tracker->generation())
        co_return;
    // Either half of the cache is enough to show something; a missing page gives an empty list.
    if (detail || page) {
        SupportConversationState next = state();
        next.status = SupportConversationStatus::ready;
        next.detail = detail;
        next.messages = page ? sortedUnique(page->messages) : QList<SupportMessage>{};
        next.hasMore = page && page->hasMore;
        // Cached content counts as offline until the server has answered; a successful load clears
        // this.
        next.offline = true;
        emitState(std::move(next));
    }
    co_await load(!state().hasContent());
}

// Reads pages from the start of the conversation, at most maxInitialPages of them, each starting
// after the last message of the one before. The returned flag is true when the limit stopped the
// reading while the server still had more; loadMore() goes on from there.
QCoro::Task<SupportConversationBloc::Loaded> SupportConversationBloc::initialMessages(QString ticketId)
{
    QList<SupportMessage> working;
    std::optional<DateTime> afterAt;
    std::optional<QString> afterId;
    bool more = false;
    for (int i = 0; i < maxInitialPages; ++i) {
        const SupportMessagePage page = co_await _d.repository->listMessages(ticketId, afterAt, afterId);
        working.append(page.messages);
        // Cleared for each page and set again only at the bottom of the loop, so leaving by a
        // break reports no more pages.
        more = false;
        if (!page.hasMore || page.messages.isEmpty())
            break;
        const SupportMessage &last = page.messages.back();
        // The cursor must move. A page ending on the same message as the previous one would be
        // asked for again with the same arguments, so the reading stops instead.
        const bool moved = !afterAt || !afterId || *afterId != last.messageId
                           || afterAt->microsecondsSinceEpoch() != last.createdAt.microsecondsSinceEpoch();
        if (!moved)
            break;
        afterAt = last.createdAt;
        afterId = last.messageId;
        more = true;
    }
    co_return Loaded{sortedUnique(working), more};
}

// Loads ticket and messages afresh. With the indicator the status becomes loading; without it the
// content stays up and just the refreshing flag is set. The result replaces the message list
// instead of merging into it.
QCoro::Task<void> SupportConversationBloc::load(bool withIndicator)
{
    if (!state().ticketId)
        co_return;
    // The caller does not wait for this coroutine, so it has to hold the bloc itself.
    const auto keep = shared_from_this();
    const quint64 generation = _d.tracker->generation();
    const QString ticketId = *state().ticketId;
    {
        SupportConversationState next = state();
        if (withIndicator)
            next.status = SupportConversationStatus::loading;
        else
            next.refreshing = true;
        next.error.reset();
        next.message.reset();
        emitState(std::move(next));
    }
    std::exception_ptr failure;
    try {
        // QCoro tasks start running when called, so both requests are under way before either is
        // awaited.
        QCoro::Task<SupportTicketDetail> gettingDetail = _d.repository->getTicket(ticketId);
        QCoro::Task<Loaded> gettingMessages = initialMessages(ticketId);
        QCoro::Task<std::pair<SupportTicketDetail, Loaded>> loading =
            both(std::move(gettingDetail), std::move(gettingMessages));
        auto [detail, loaded] = co_await std::move(loading);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        const SupportMessagePage loadedPage{loaded.messages, loaded.hasMore};
        // The cache is written before the state is emitted, and both writes are waited for, so an
        // exception from either takes the failure path below.
        QCoro::Task<void> caching =
            bothDone(_d.local->cacheTicketDetail(detail), _d.local->cacheMessages(ticketId, loadedPage));
        co_await std::move(caching);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        // Taken anew after the waits: a send may have changed its own fields meanwhile, and they
        // must survive.
        SupportConversationState next = state();
        next.status = SupportConversationStatus::ready;
        next.detail = detail;
        next.messages = loaded.messages;
        next.hasMore = loaded.hasMore;
        next.refreshing = false;
        next.loadingMore = false;
        next.offline = false;
        next.error.reset();
        emitState(std::move(next));
        // Runs after the content is shown. It swallows the failure of its request, which therefore
        // does not turn this load into an error.
        co_await markLatestRead();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isClosed() || generation != _d.tracker->generation())
        co_return;
    const SupportErrorInfo error = SupportErrorMapper::map(failure);
    SupportConversationState next = state();
    // Content already on screen stays, with the error beside it; the failure status is for an
    // empty conversation.
    next.status = next.hasContent() ? SupportConversationStatus::ready : SupportConversationStatus::failure;
    next.refreshing = false;
    next.loadingMore = false;
    // With content present the state is marked offline whatever the kind of failure, as what is
    // shown may be out of date.
    next.offline = error.kind == SupportErrorKind::offline || next.hasContent();
    next.error = error;
    emitState(std::move(next));
}

// Fetches the page after the newest message held. The loadingMore flag is set before the first
// wait, so repeated scroll events cause one request.
QCoro::Task<void> SupportConversationBloc::loadMore()
{
    if (!state().ticketId || state().messages.isEmpty() || !state().hasMore || state().loadingMore)
        co_return;
    const auto keep = shared_from_this();
    const quint64 generation = _d.tracker->generation();
    const QString ticketId = *state().ticketId;
    const SupportMessage last = state().messages.back();
    {
        SupportConversationState next = state();
        next.loadingMore = true;
        next.error.reset();
        emitState(std::move(next));
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<SupportMessagePage> paging = _d.repository->listMessages(ticketId, last.createdAt, last.messageId);
        const SupportMessagePage page = co_await std::move(paging);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        // Merges into the list as it is now, not as it was at the request, so a message sent in
        // the meantime is kept.
        QList<SupportMessage> merged = sortedUnique(state().messages + page.messages);
        const SupportMessagePage mergedPage{merged, page.hasMore};
        QCoro::Task<void> caching = _d.local->cacheMessages(ticketId, mergedPage);
        co_await std::move(caching);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        SupportConversationState next = state();
        next.status = SupportConversationStatus::ready;
        next.messages = std::move(merged);
        next.hasMore = page.hasMore;
        next.loadingMore = false;
        next.offline = false;
        next.error.reset();
        emitState(std::move(next));
        co_await markLatestRead();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isClosed() || generation != _d.tracker->generation())
        co_return;
    // Status, messages and hasMore keep their values, so the same page can be asked for again.
    SupportConversationState next = state();
    next.loadingMore = false;
    next.error = SupportErrorMapper::map(failure);
    emitState(std::move(next));
}

// Quietly looks for news after the newest message held. It sets no progress flag and gives way to
// a refresh, a page load or a send that is already running. An empty conversation is not polled,
// as it has no message to start from.
QCoro::Task<void> SupportConversationBloc::poll()
{
    // A reference into the bloc's state, used only before the first wait; the id and the last
    // message are copied because they are needed beyond that.
    const SupportConversationState &s = state();
    if (!s.ticketId || s.messages.isEmpty() || s.refreshing || s.loadingMore || s.sending)
        co_return;
    const auto keep = shared_from_this();
    const quint64 generation = _d.tracker->generation();
    const QString ticketId = *s.ticketId;
    const SupportMessage last = s.messages.back();
    std::exception_ptr failure;
    try {
        QCoro::Task<SupportTicketDetail> gettingDetail = _d.repository->getTicket(ticketId);
        QCoro::Task<SupportMessagePage> gettingMessages =
            _d.repository->listMessages(ticketId, last.createdAt, last.messageId);
        QCoro::Task<std::pair<SupportTicketDetail, SupportMessagePage>> polling =
            both(std::move(gettingDetail), std::move(gettingMessages));
        auto [detail, page] = co_await std::move(polling);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        QList<SupportMessage> merged = sortedUnique(state().messages + page.messages);
        // A poll can raise this flag but not clear it: true stays true even when the polled page
        // was the last.
        const bool hasMore = state().hasMore || page.hasMore;
        const SupportMessagePage mergedPage{merged, hasMore};
        QCoro::Task<void> caching =
            bothDone(_d.local->cacheTicketDetail(detail), _d.local->cacheMessages(ticketId, mergedPage));
        co_await std::move(caching);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        SupportConversationState next = state();
        next.detail = detail;
        next.messages = std::move(merged);
        next.hasMore = hasMore;
        next.offline = false;
        next.error.reset();
        emitState(std::move(next));
        co_await markLatestRead();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isClosed() || generation != _d.tracker->generation())
        co_return;
    // Nobody asked for this request, so its errors are not shown; losing the connection just sets
    // the offline mark. The next tick tries again.
    if (SupportErrorMapper::map(failure).kind == SupportErrorKind::offline && state().hasContent()) {
        SupportConversationState next = state();
        next.offline = true;
        emitState(std::move(next));
    }
}

// Sends one message and shows it at once as pending. New messages and retries both come here and
// differ only in whether the client id is new. One send runs at a time; a call made during another
// is dropped, not queued.
QCoro::Task<void> SupportConversationBloc::send(QString clientMessageId, QString text)
{
    if (!state().ticketId || state().sending || !state().canSend())
        co_return;
    const auto keep = shared_from_this();
    const quint64 generation = _d.tracker->generation();
    const QString ticketId = *state().ticketId;
    SupportMessage pending;
    // A retry finds its own bubble still pending and reuses it, so it keeps its first creation
    // time.
    if (state().pendingMessage && state().pendingMessage->clientMessageId == clientMessageId) {
        pending = *state().pendingMessage;
    } else {
        // The prefix marks the id as local until the server's message arrives: client id "ab12"
        // gives "local:ab12".
        pending.messageId = u"local:"_s + clientMessageId;
        pending.senderType = SupportSenderType::user;
        pending.clientMessageId = clientMessageId;
        pending.body = text;
        pending.createdAt = _d.clock->utcNow().toUtc();
    }
    {
        SupportConversationState next = state();
        next.sending = true;
        next.pendingMessage = pending;
        next.sendError.reset();
        next.message.reset();
        emitState(std::move(next));
    }
    std::exception_ptr failure;
    try {
        const SendSupportMessageResult result = co_await _d.repository->sendMessage(ticketId, clientMessageId, text);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        // The reply holds the ticket but no read marker, so the marker already known is carried
        // over; otherwise caching this detail would erase it.
        SupportTicketDetail detail{result.ticket, std::nullopt, std::nullopt};
        if (state().detail) {
            detail.lastReadMessageId = state().detail->lastReadMessageId;
            detail.lastReadAt = state().detail->lastReadAt;
        }
        QList<SupportMessage> merged = state().messages;
        merged.append(result.message);
        // Drops a repeat if a poll or a refresh has already brought this message in.
        merged = sortedUnique(std::move(merged));
        const SupportMessagePage mergedPage{merged, state().hasMore};
        QCoro::Task<void> cachingBoth =
            bothDone(_d.local->cacheTicketDetail(detail), _d.local->cacheMessages(ticketId, mergedPage));
        // The saved draft goes only after the server has accepted the message, so a failed request
        // leaves it in place. The nesting waits for all three operations.
        QCoro::Task<void> caching = bothDone(std::move(cachingBoth), _d.local->deleteMessageDraft(ticketId));
        co_await std::move(caching);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        SupportConversationState next = state();
        next.status = SupportConversationStatus::ready;
        next.detail = detail;
        next.messages = std::move(merged);
        next.sending = false;
        // Leaves in the same state that adds the server's message, so the bubble and the real
        // message are not shown together.
        next.pendingMessage.reset();
        next.offline = false;
        // Grows by one with each completed send, for example from 2 to 3, so two sends in a row
        // can be told apart.
        ++next.sendRevision;
        next.failedMessage.reset();
        next.failedClientMessageId.reset();
        next.sendError.reset();
        next.message.reset();
        emitState(std::move(next));
        co_await markLatestRead();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isClosed() || generation != _d.tracker->generation())
        co_return;
    SupportConversationState next = state();
    next.sending = false;
    // The bubble stays, and the text and client id are kept with it: the retry event needs both.
    // The error goes to sendError, apart from the errors of loading.
    next.pendingMessage = pending;
    next.failedMessage = text;
    next.failedClientMessageId = clientMessageId;
    next.sendError = SupportErrorMapper::map(failure);
    emitState(std::move(next));
}

// Moves the read marker to the newest message and clears the ticket's unread mark. It does not
// hold the bloc itself: its callers await it while holding their own reference, and a new caller
// has to do the same.
QCoro::Task<void> SupportConversationBloc::markLatestRead()
{
    if (!state().ticketId || state().messages.isEmpty())
        co_return;
    const quint64 generation = _d.tracker->generation();
    const QString ticketId = *state().ticketId;
    const QString latest = state().messages.back().messageId;
    // The server already has this marker, so no request is made; the local unread mark may still
    // be set and is cleared.
    if (state().detail && state().detail->lastReadMessageId == latest) {
        _d.tracker->markRead(ticketId);
        co_return;
    }
    try {
        const MarkSupportTicketReadResult result = co_await _d.repository->markRead(ticketId, latest);
        if (isClosed() || generation != _d.tracker->generation() || !state().detail)
            co_return;
        // Starts from the detail as it is after the request, so a ticket updated meanwhile is not
        // put back.
        SupportTicketDetail detail = *state().detail;
        detail.lastReadMessageId = result.lastReadMessageId;
        detail.lastReadAt = result.lastReadAt;
        co_await _d.local->cacheTicketDetail(detail);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        // Cleared only after the server has taken the marker and the cache holds it; a failure
        // before this leaves the ticket unread.
        _d.tracker->markRead(ticketId);
        SupportConversationState next = state();
        next.detail = detail;
        emitState(std::move(next));
    } catch (...) {
        // The marker is sent again with the next message.
    }
}

// Closes the ticket for true and reopens it for false. The flag in the state blocks a second
// change while one is running. The messages are not touched.
QCoro::Task<void> SupportConversationBloc::changeTicketState(bool close)
{
    if (!state().ticketId || state().changingTicketState)
        co_return;
    const auto keep = shared_from_this();
    const quint64 generation = _d.tracker->generation();
    const QString ticketId = *state().ticketId;
    {
        SupportConversationState next = state();
        next.changingTicketState = true;
        next.error.reset();
        next.message.reset();
        emitState(std::move(next));
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<ChangeSupportTicketStateResult> changing =
            close ? _d.repository->closeTicket(ticketId) : _d.repository->reopenTicket(ticketId);
        const ChangeSupportTicketStateResult result = co_await std::move(changing);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        // As after a send, the reply lacks the read marker, so the known one is kept.
        SupportTicketDetail detail{result.ticket, std::nullopt, std::nullopt};
        if (state().detail) {
            detail.lastReadMessageId = state().detail->lastReadMessageId;
            detail.lastReadAt = state().detail->lastReadAt;
        }
        co_await _d.local->cacheTicketDetail(detail);
        if (isClosed() || generation != _d.tracker->generation())
            co_return;
        SupportConversationState next = state();
        next.detail = detail;
        next.changingTicketState = false;
        next.message = close ? u"گفتگو بسته شد."_s : u"گفتگو دوباره باز شد."_s;
        emitState(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isClosed() || generation != _d.tracker->generation())
        co_return;
    // The detail keeps its old ticket state, and clearing the flag lets the user try again.
    SupportConversationState next = state();
    next.changingTicketState = false;
    next.error = SupportErrorMapper::map(failure);
    emitState(std::move(next));
}

} // namespace vevuvi
