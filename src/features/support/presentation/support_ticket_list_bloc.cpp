/*
 * Drives the support ticket list and the form that creates a ticket. Events enter the list through
 * add(), which starts coroutines that show cached tickets, fetch pages, work out which tickets are
 * unread, emit the state and then pass the unread result to the shared tracker. Two counters guard
 * that path: the tracker's generation and the bloc's own _load number, both captured at the start
 * and compared again after each suspension. The form cubit is separate and runs one submission at
 * a time.
 */
#include "features/support/presentation/support_ticket_list_bloc.h"

#include "core/errors/app_exception.h"
#include "core/shared/spawn.h"
#include "features/support/data/support_local_data_source.h"
#include "features/support/domain/support_repository.h"
#include "features/support/domain/support_unread_tracker.h"

#include <QHash>

namespace vevuvi {

SupportTicketListBloc::SupportTicketListBloc(std::shared_ptr<SupportLocalDataSource> local,
                                             std::shared_ptr<SupportRepository> repository,
                                             std::shared_ptr<SupportUnreadTracker> tracker)
    : Cubit(SupportTicketListState{}),
      _local(std::move(local)),
      _repository(std::move(repository)),
      _tracker(std::move(tracker))
{
}

void SupportTicketListBloc::add(SupportTicketListEvent event)
{
    if (isClosed())
        return;
    if (std::holds_alternative<SupportTicketListStarted>(event)) {
        spawnReported(start());
    } else if (std::holds_alternative<SupportTicketListRefreshRequested>(event)) {
        // A second refresh is dropped while one runs. The loading status is asked for only when
        // there are no tickets to keep on screen.
        if (!state().refreshing)
            spawnReported(loadFirstPage(state().tickets.isEmpty()));
    } else if (std::holds_alternative<SupportTicketListLoadMoreRequested>(event)) {
        spawnReported(loadMore());
    } else {
        const auto &statuses = std::get<SupportTicketListFilterChanged>(event).statuses;
        if (statuses == state().selectedStatuses)
            return;
        // The old filter's rows are cleared before the new load. The empty list and hasMore =
        // false also make loadMore() return early until a first page arrives, and let a failed
        // load fall back to the new filter's cache.
        SupportTicketListState next = state();
        next.selectedStatuses = statuses;
        next.tickets.clear();
        next.unreadTicketIds.clear();
        next.hasMore = false;
        next.offline = false;
        next.error.reset();
        emitState(std::move(next));
        spawnReported(loadFirstPage(true));
    }
}

// Keeps the order of current, replaces known tickets in place and appends new ones. For example,
// [A, B] merged with [B2, C], where B2 is a newer copy of B, gives [A, B2, C].
QList<SupportTicket> SupportTicketListBloc::mergeTickets(const QList<SupportTicket> &current,
                                                         const QList<SupportTicket> &page)
{
    QList<SupportTicket> merged = current;
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < merged.size(); ++i)
        index.insert(merged[i].ticketId, i);
    for (const SupportTicket &ticket : page) {
        const auto found = index.constFind(ticket.ticketId);
        if (found != index.cend()) {
            merged[*found] = ticket;
        } else {
            // Indexed before the append, so merged.size() is the slot the ticket is about to take.
            // A repeat within the same page then overwrites that slot rather than adding a row.
            index.insert(ticket.ticketId, merged.size());
            merged.append(ticket);
        }
    }
    return merged;
}

// Compares the last admin message with the read marker. A marker at 10:00 and an admin message at
// 10:05 mean unread; equal times count as read. Without a detail or a marker, an admin message
// alone makes the ticket unread.
bool SupportTicketListBloc::isUnread(const SupportTicket &ticket, const std::optional<SupportTicketDetail> &detail)
{
    if (!ticket.lastAdminMessageAt)
        return false;
    if (!detail || !detail->lastReadAt)
        return true;
    return detail->lastReadAt->microsecondsSinceEpoch() < ticket.lastAdminMessageAt->microsecondsSinceEpoch();
}

// True once the bloc is closed, the tracker's generation has moved or a newer first-page load has
// begun. Check it after each co_await, before touching the state.
bool SupportTicketListBloc::stale(quint64 generation, quint64 load) const
{
    return isClosed() || generation != _tracker->generation() || load != _load;
}

QCoro::Task<void> SupportTicketListBloc::start()
{
    if (state().status != SupportTicketListStatus::initial)
        co_return;
    const auto keep = shared_from_this();
    const quint64 generation = _tracker->generation();
    // Read without incrementing, since the cache pass is not a load of its own. A refresh or
    // filter change that raises _load from 0 to 1 meanwhile makes this pass give way.
    const quint64 load = _load;
    const std::optional<SupportTicketPage> cached = _local->readTicketPage(state().selectedStatuses);
    if (stale(generation, load))
        co_return;
    if (cached && !cached->tickets.isEmpty()) {
        const QSet<QString> unread = co_await unreadTickets(cached->tickets, false, generation);
        if (stale(generation, load))
            co_return;
        SupportTicketListState next = state();
        next.status = SupportTicketListStatus::ready;
        next.tickets = cached->tickets;
        next.hasMore = cached->hasMore;
        next.unreadTicketIds = unread;
        // Set along with the cached rows because the server load follows directly; until it ends,
        // refresh events are ignored.
        next.refreshing = true;
        next.offline = true;
        emitState(std::move(next));
        updateTracker(unread, cached->tickets, generation);
    }
    co_await loadFirstPage(!cached.has_value());
}

// Loads the first page and replaces the list with it. On failure it keeps the tickets on show, or
// tries the cache if there are none, and reports failure only when both are empty.
QCoro::Task<void> SupportTicketListBloc::loadFirstPage(bool withIndicator)
{
    const auto keep = shared_from_this();
    const quint64 generation = _tracker->generation();
    // Taking a new number makes earlier loads, including a running loadMore(), stale at their next
    // check.
    const quint64 load = ++_load;
    // Copied so that the request, the cache write and the cache fallback use the same filter
    // across suspensions.
    const QSet<SupportTicketStatus> statuses = state().selectedStatuses;
    {
        SupportTicketListState next = state();
        if (withIndicator)
            next.status = SupportTicketListStatus::loading;
        else
            next.refreshing = true;
        next.error.reset();
        emitState(std::move(next));
    }
    // Held outside the handler because C++ does not allow co_await inside a catch block, and the
    // fallback below needs it.
    std::exception_ptr failure;
    try {
        SupportRepository::ListTicketsArgs args;
        args.statuses = statuses;
        const SupportTicketPage page = co_await _repository->listTickets(args);
        if (stale(generation, load))
            co_return;
        co_await _local->cacheTicketPage(statuses, page);
        if (stale(generation, load))
            co_return;
        const QSet<QString> unread = co_await unreadTickets(page.tickets, true, generation);
        if (stale(generation, load))
            co_return;
        SupportTicketListState next = state();
        next.status = SupportTicketListStatus::ready;
        next.tickets = page.tickets;
        next.unreadTicketIds = unread;
        next.hasMore = page.hasMore;
        next.refreshing = false;
        // A loadMore() overtaken by this load returns without clearing its flag, so it is cleared
        // here.
        next.loadingMore = false;
        next.offline = false;
        next.error.reset();
        emitState(std::move(next));
        updateTracker(unread, page.tickets, generation);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (stale(generation, load))
        co_return;
    const SupportErrorInfo error = SupportErrorMapper::map(failure);
    if (state().tickets.isEmpty()) {
        const std::optional<SupportTicketPage> cached = _local->readTicketPage(statuses);
        if (cached && !cached->tickets.isEmpty()) {
            const QSet<QString> unread = co_await unreadTickets(cached->tickets, false, generation);
            if (stale(generation, load))
                co_return;
            SupportTicketListState next = state();
            next.status = SupportTicketListStatus::ready;
            next.tickets = cached->tickets;
            next.unreadTicketIds = unread;
            next.hasMore = cached->hasMore;
            next.refreshing = false;
            next.loadingMore = false;
            // Cached rows are marked offline whatever the kind of error; the path below does so
            // only for an offline error.
            next.offline = true;
            next.error = error;
            emitState(std::move(next));
            updateTracker(unread, cached->tickets, generation);
            co_return;
        }
    }
    SupportTicketListState next = state();
    next.status = next.tickets.isEmpty() ? SupportTicketListStatus::failure : SupportTicketListStatus::ready;
    next.refreshing = false;
    next.loadingMore = false;
    next.offline = error.kind == SupportErrorKind::offline;
    next.error = error;
    emitState(std::move(next));
}

QCoro::Task<void> SupportTicketListBloc::loadMore()
{
    if (!state().hasMore || state().loadingMore || state().tickets.isEmpty())
        co_return;
    const auto keep = shared_from_this();
    const quint64 generation = _tracker->generation();
    // Not incremented: fetching a further page must not cancel a first-page load, but a first-page
    // load does cancel this one.
    const quint64 load = _load;
    const QSet<SupportTicketStatus> statuses = state().selectedStatuses;
    // The cursor for the next page: the time of the last ticket's latest message, plus its id.
    const SupportTicket last = state().tickets.back();
    {
        SupportTicketListState next = state();
        next.loadingMore = true;
        next.error.reset();
        emitState(std::move(next));
    }
    std::exception_ptr failure;
    try {
        SupportRepository::ListTicketsArgs args;
        args.statuses = statuses;
        args.beforeLastMessageAt = last.lastMessageAt;
        args.beforeTicketId = last.ticketId;
        const SupportTicketPage page = co_await _repository->listTickets(args);
        if (stale(generation, load))
            co_return;
        const QList<SupportTicket> merged = mergeTickets(state().tickets, page.tickets);
        const SupportTicketPage mergedPage{merged, page.hasMore};
        QCoro::Task<void> caching = _local->cacheTicketPage(statuses, mergedPage);
        co_await std::move(caching);
        if (stale(generation, load))
            co_return;
        // Covers the merged list, not just the new page, because the result replaces the whole
        // unread set. With 20 rows shown and 20 added, that can mean up to 40 detail requests,
        // made one after another.
        const QSet<QString> unread = co_await unreadTickets(merged, true, generation);
        if (stale(generation, load))
            co_return;
        SupportTicketListState next = state();
        next.status = SupportTicketListStatus::ready;
        next.tickets = merged;
        next.unreadTicketIds = unread;
        next.hasMore = page.hasMore;
        next.loadingMore = false;
        next.offline = false;
        next.error.reset();
        emitState(std::move(next));
        updateTracker(unread, merged, generation);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (stale(generation, load))
        co_return;
    // The rows, hasMore and status stay as they were, so the same page can be requested again.
    SupportTicketListState next = state();
    next.loadingMore = false;
    next.error = SupportErrorMapper::map(failure);
    emitState(std::move(next));
}

// Returns the ids of unread tickets, using cached details or, with fetch, fresh ones where the
// request succeeds. If the generation changes midway the set is partial, so callers must check
// stale() before using it.
QCoro::Task<QSet<QString>> SupportTicketListBloc::unreadTickets(QList<SupportTicket> tickets, bool fetch,
                                                                quint64 generation)
{
    QSet<QString> unread;
    for (const SupportTicket &ticket : tickets) {
        if (generation != _tracker->generation())
            co_return unread;
        if (!ticket.lastAdminMessageAt)
            continue;
        std::optional<SupportTicketDetail> detail = _local->readTicketDetail(ticket.ticketId);
        if (fetch) {
            try {
                SupportTicketDetail fetched = co_await _repository->getTicket(ticket.ticketId);
                if (generation != _tracker->generation())
                    co_return unread;
                // Has its own handler so that a failed cache write does not skip the assignment
                // below and lose the fetched detail.
                try {
                    co_await _local->cacheTicketDetail(fetched);
                } catch (...) {
                    // The list is still right without this cache entry.
                }
                detail = std::move(fetched);
            } catch (...) {
                // The cached detail stands in for a failed fetch.
            }
        }
        if (isUnread(ticket, detail))
            unread.insert(ticket.ticketId);
    }
    co_return unread;
}

// Call after emitting, while the filter in the state still matches these tickets. Without a filter
// the tracker's set is replaced. With one, just the listed tickets are marked, so an unread ticket
// outside the filter keeps its mark.
void SupportTicketListBloc::updateTracker(const QSet<QString> &unread, const QList<SupportTicket> &tickets,
                                          quint64 generation)
{
    if (generation != _tracker->generation())
        return;
    if (state().selectedStatuses.isEmpty()) {
        _tracker->replaceIfCurrent(generation, unread);
        return;
    }
    for (const SupportTicket &ticket : tickets) {
        if (unread.contains(ticket.ticketId))
            _tracker->markUnread(ticket.ticketId);
        else
            _tracker->markRead(ticket.ticketId);
    }
}

CreateSupportTicketCubit::CreateSupportTicketCubit(std::shared_ptr<SupportRepository> repository)
    : Cubit(CreateSupportTicketState{}), _repository(std::move(repository))
{
}

QCoro::Task<void> CreateSupportTicketCubit::submit(SupportTicketCategory category, QString message, QString subject)
{
    // The submitting state is emitted before the first suspension, so a repeated tap finds it here
    // and creates no second ticket.
    if (state().status == CreateSupportTicketStatus::submitting)
        co_return;
    const auto keep = shared_from_this();
    emitState(CreateSupportTicketState{CreateSupportTicketStatus::submitting, std::nullopt, std::nullopt, {}});
    std::exception_ptr failure;
    try {
        CreateSupportTicketResult result = co_await _repository->createTicket(category, message, subject);
        CreateSupportTicketState next = state();
        next.status = CreateSupportTicketStatus::success;
        next.result = std::move(result);
        next.error.reset();
        emitState(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    const SupportErrorInfo error = SupportErrorMapper::map(failure);
    CreateSupportTicketState next = state();
    next.status = CreateSupportTicketStatus::failure;
    next.error = error;
    // Field errors are filled for validation failures alone; other failures leave them empty and
    // are shown through error.
    next.fieldErrors = error.kind == SupportErrorKind::validation ? error.failure.fieldErrors() : FieldErrors{};
    emitState(std::move(next));
}

void CreateSupportTicketCubit::clearFailure()
{
    // Returning here also protects a running submission, which has no error set: resetting it to
    // idle would let a second submit() through.
    if (!state().error && state().fieldErrors.isEmpty())
        return;
    CreateSupportTicketState next = state();
    next.status = CreateSupportTicketStatus::idle;
    next.error.reset();
    next.fieldErrors = {};
    emitState(std::move(next));
}

} // namespace vevuvi
