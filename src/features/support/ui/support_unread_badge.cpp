/*
 * Shows how many support tickets are unread and recounts them as soon as a badge is built with its
 * services. The constructor starts _refresh, which either waits for a recount already running or
 * runs _refreshAll itself. The unread ids end up in the tracker, whose changed signal makes the
 * badge render again. One process-wide record describes the running recount, and the tracker's
 * generation decides whether a result still applies.
 */
#include "features/support/ui/support_unread_badge.h"

#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/di/service_locator.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/support/data/support_local_data_source.h"
#include "features/support/domain/support_repository.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/presentation/support_ticket_list_bloc.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// done is empty while no recount runs. generation is the tracker's at the start of the recount,
// and serial rises by one per start, so that a finishing recount can tell whether the record is
// still its own.
struct RunningRefresh {
    std::optional<SharedFuture<void>> done;
    quint64 generation = 0;
    quint64 serial = 0;
};

RunningRefresh &running()
{
    static RunningRefresh refresh;
    return refresh;
}

std::optional<SupportUnreadBadge::Services> servicesOf(ServiceLocator &c)
{
    // All three services or none: with one missing, the badge shows only the chevron and starts no
    // recount.
    if (!c.isRegistered<SupportUnreadTracker>() || !c.isRegistered<SupportRepository>()
        || !c.isRegistered<SupportLocalDataSource>())
        return std::nullopt;
    return SupportUnreadBadge::Services{c.get<SupportUnreadTracker>(), c.get<SupportRepository>(),
                                        c.get<SupportLocalDataSource>()};
}

} // namespace

SupportUnreadBadge::SupportUnreadBadge(ServiceLocator &container, QWidget *parent)
    : SupportUnreadBadge(servicesOf(container), parent)
{
}

SupportUnreadBadge::SupportUnreadBadge(std::optional<Services> services, QWidget *parent)
    : QWidget(parent), _services(std::move(services))
{
    setObjectName(u"supportUnreadBadge"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    _count = appBoldText(QString(), TypeRole::labelSmall);
    _count->setObjectName(u"supportUnreadCount"_s);
    _count->setMinimumHeight(20);
    _count->setAlignment(Qt::AlignCenter);
    row->addWidget(_count);
    row->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure));
    if (_services) {
        // Passing this as the context ends the connection together with the badge, so a recount
        // that outlives it cannot reach a destroyed widget.
        connect(_services->tracker.get(), &SupportUnreadTracker::changed, this, &SupportUnreadBadge::render);
        // The coroutine is static and holds its own copy of the services, so nothing in it depends
        // on the badge still existing.
        spawnBestEffort(_refresh(*_services));
    }
    // Needed without services too, as this call hides the empty label.
    render();
}

SupportUnreadBadge::~SupportUnreadBadge() = default;

std::optional<int> SupportUnreadBadge::shownCount() const
{
    // No unread tickets is reported as none, not as 0, which hides the label.
    if (!_services || _services->tracker->value().isEmpty())
        return std::nullopt;
    return int(_services->tracker->value().size());
}

void SupportUnreadBadge::render()
{
    const std::optional<int> count = shownCount();
    _count->setVisible(count.has_value());
    if (count)
        _count->setText(StringX::persianNumber(*count));
}

void SupportUnreadBadge::resetSharedRefresh()
{
    running() = RunningRefresh{};
}

std::optional<SharedFuture<void>> SupportUnreadBadge::runningRefresh()
{
    return running().done;
}

QCoro::Task<void> SupportUnreadBadge::_refresh(Services services)
{
    if (!services.tracker)
        co_return;
    if (running().done) {
        // Both are copied before the wait, because the record may be cleared or replaced while
        // this coroutine is suspended.
        const quint64 startedFor = running().generation;
        const SharedFuture<void> waiting = *running().done;
        try {
            co_await waiting;
        } catch (...) {
        }
        // With an unchanged generation the finished recount serves this caller too. If the tracker
        // went from 3 to 4 meanwhile, that recount was for the old state and a new one starts
        // below.
        if (services.tracker->generation() == startedFor)
            co_return;
    }
    SharedFuture<void> done;
    const quint64 serial = ++running().serial;
    // Set before the first co_await, so that a badge created during the recount finds it and
    // waits.
    running().done = done;
    running().generation = services.tracker->generation();
    try {
        QCoro::Task<void> counting = _refreshAll(services);
        co_await std::move(counting);
    } catch (...) {
        // A failed recount leaves the tracker as it was.
    }
    // If recount 2 took over the record while recount 1 was running, recount 1 leaves it alone and
    // the newer future stays visible.
    if (running().serial == serial)
        running().done.reset();
    // Reached after a failure as well, otherwise the waiting callers would never resume. The
    // record is cleared first, so code resumed from here does not see this recount as running.
    done.complete();
}

QCoro::Task<void> SupportUnreadBadge::_refreshAll(Services services)
{
    const quint64 generation = services.tracker->generation();
    QList<SupportTicket> all;
    std::optional<DateTime> beforeAt;
    std::optional<QString> beforeId;
    bool more = false;
    for (int i = 0; i < maxPages; ++i) {
        SupportRepository::ListTicketsArgs args;
        args.limit = pageLimit;
        args.beforeLastMessageAt = beforeAt;
        args.beforeTicketId = beforeId;
        QCoro::Task<SupportTicketPage> listing = services.repository->listTickets(args);
        const SupportTicketPage page = co_await std::move(listing);
        all.append(page.tickets);
        // An empty page ends the loop even when hasMore is set, since it has no last ticket to
        // continue from.
        more = page.hasMore && !page.tickets.isEmpty();
        if (!more)
            break;
        const SupportTicket &last = page.tickets.back();
        // The page ended on the very cursor it was asked with, so another request would only
        // repeat it.
        if (beforeId && *beforeId == last.ticketId && beforeAt
            && beforeAt->microsecondsSinceEpoch() == last.lastMessageAt.microsecondsSinceEpoch()) {
            more = false;
            break;
        }
        beforeAt = last.lastMessageAt;
        beforeId = last.ticketId;
        // Stays true only when the page limit cuts the list short: at i = 99, 100 == 100, and the
        // cached page then says that more tickets exist.
        more = i + 1 == maxPages;
    }
    // Nothing has been stored yet, so pages fetched for an earlier generation are dropped whole.
    if (generation != services.tracker->generation())
        co_return;
    const QList<SupportTicket> merged = SupportTicketListBloc::mergeTickets({}, all);
    const SupportTicketPage cached{merged, more};
    QCoro::Task<void> caching = services.local->cacheTicketPage({}, cached);
    co_await std::move(caching);
    QSet<QString> unread;
    for (const SupportTicket &ticket : merged) {
        if (!ticket.lastAdminMessageAt)
            continue;
        std::optional<SupportTicketDetail> detail;
        bool fetched = false;
        try {
            QCoro::Task<SupportTicketDetail> fetching = services.repository->getTicket(ticket.ticketId);
            SupportTicketDetail answer = co_await std::move(fetching);
            if (generation != services.tracker->generation())
                co_return;
            // Has its own catch so that a failed cache write does not count as a failed request
            // and discard the fresh answer.
            try {
                QCoro::Task<void> storing = services.local->cacheTicketDetail(answer);
                co_await std::move(storing);
            } catch (...) {
            }
            detail = std::move(answer);
            fetched = true;
        } catch (...) {
        }
        // The cached detail stands in for a failed request; it is decoded only then.
        if (!fetched)
            detail = services.local->readTicketDetail(ticket.ticketId);
        if (SupportTicketListBloc::isUnread(ticket, detail))
            unread.insert(ticket.ticketId);
    }
    // A failed request skips the generation check above, so the starting generation is handed over
    // with the set.
    services.tracker->replaceIfCurrent(generation, unread);
}

} // namespace vevuvi
