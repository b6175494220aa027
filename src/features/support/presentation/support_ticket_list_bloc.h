#pragma once

#include "core/shared/state_machine.h"
#include "features/support/domain/support_entities.h"
#include "features/support/domain/support_error_mapper.h"

#include <QSet>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class SupportLocalDataSource;
class SupportRepository;
class SupportUnreadTracker;

enum class SupportTicketListStatus { initial, loading, ready, failure };
constexpr auto enumNameTable(SupportTicketListStatus)
{
    return enumNames(u"initial", u"loading", u"ready", u"failure");
}

struct SupportTicketListState {
    SupportTicketListStatus status = SupportTicketListStatus::initial;
    // The server's order, newest activity first.
    QList<SupportTicket> tickets;
    // Empty means every ticket.
    QSet<SupportTicketStatus> selectedStatuses;
    QSet<QString> unreadTicketIds;
    bool hasMore = false;
    bool refreshing = false;
    bool loadingMore = false;
    bool offline = false;
    std::optional<SupportErrorInfo> error;

    bool hasTickets() const noexcept { return !tickets.isEmpty(); }

    friend bool operator==(const SupportTicketListState &, const SupportTicketListState &) = default;
};

struct SupportTicketListStarted {};
struct SupportTicketListRefreshRequested {};
struct SupportTicketListLoadMoreRequested {};
struct SupportTicketListFilterChanged {
    QSet<SupportTicketStatus> statuses;
};
using SupportTicketListEvent = std::variant<SupportTicketListStarted, SupportTicketListRefreshRequested,
                                            SupportTicketListLoadMoreRequested, SupportTicketListFilterChanged>;

// The tickets screen's machine: the cached list at once, then the first page of the filter,
// older pages on request, and the unread marks kept in step with the tracker. Events are
// handled as they arrive; the flags guard against double requests, the tracker's generation
// drops results across an account switch and a load generation drops results of an earlier
// filter.
class SupportTicketListBloc final : public Cubit<SupportTicketListState> {
    Q_OBJECT

public:
    SupportTicketListBloc(std::shared_ptr<SupportLocalDataSource> local, std::shared_ptr<SupportRepository> repository,
                          std::shared_ptr<SupportUnreadTracker> tracker);

    void add(SupportTicketListEvent event);

    // Current tickets first in their order, then the page's: a ticket already there keeps its
    // place and takes the page's copy.
    static QList<SupportTicket> mergeTickets(const QList<SupportTicket> &current, const QList<SupportTicket> &page);
    // Unread when support answered and there is no read marker, or the marker is earlier.
    static bool isUnread(const SupportTicket &ticket, const std::optional<SupportTicketDetail> &detail);

private:
    QCoro::Task<void> start();
    QCoro::Task<void> loadFirstPage(bool withIndicator);
    QCoro::Task<void> loadMore();
    QCoro::Task<QSet<QString>> unreadTickets(QList<SupportTicket> tickets, bool fetch, quint64 generation);
    void updateTracker(const QSet<QString> &unread, const QList<SupportTicket> &tickets, quint64 generation);
    bool stale(quint64 generation, quint64 load) const;

    std::shared_ptr<SupportLocalDataSource> _local;
    std::shared_ptr<SupportRepository> _repository;
    std::shared_ptr<SupportUnreadTracker> _tracker;
    // Raised by every first-page load: a result of an earlier filter is dropped.
    quint64 _load = 0;
};

enum class CreateSupportTicketStatus { idle, submitting, success, failure };
constexpr auto enumNameTable(CreateSupportTicketStatus)
{
    return enumNames(u"idle", u"submitting", u"success", u"failure");
}

struct CreateSupportTicketState {
    CreateSupportTicketStatus status = CreateSupportTicketStatus::idle;
    std::optional<CreateSupportTicketResult> result;
    std::optional<SupportErrorInfo> error;
    FieldErrors fieldErrors;
};

// The new-ticket screen's machine: one submission at a time, field errors for the form.
class CreateSupportTicketCubit final : public Cubit<CreateSupportTicketState> {
    Q_OBJECT

public:
    explicit CreateSupportTicketCubit(std::shared_ptr<SupportRepository> repository);

    QCoro::Task<void> submit(SupportTicketCategory category, QString message, QString subject);
    void clearFailure();

private:
    std::shared_ptr<SupportRepository> _repository;
};

} // namespace vevuvi
