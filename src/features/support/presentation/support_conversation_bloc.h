#pragma once

#include "core/shared/state_machine.h"
#include "features/support/domain/support_entities.h"
#include "features/support/domain/support_error_mapper.h"

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class ClockService;
class SupportLocalDataSource;
class SupportRepository;
class SupportUnreadTracker;
class Timer;
class TimerSource;
class UuidService;

enum class SupportConversationStatus { initial, loading, ready, failure };
constexpr auto enumNameTable(SupportConversationStatus)
{
    return enumNames(u"initial", u"loading", u"ready", u"failure");
}

struct SupportConversationState {
    SupportConversationStatus status = SupportConversationStatus::initial;
    std::optional<QString> ticketId;
    std::optional<SupportTicketDetail> detail;
    // Server messages, oldest first, one per id.
    QList<SupportMessage> messages;
    bool hasMore = false;
    bool refreshing = false;
    bool loadingMore = false;
    bool sending = false;
    // The optimistic message being sent, or the one whose send failed.
    std::optional<SupportMessage> pendingMessage;
    bool changingTicketState = false;
    bool offline = false;
    int sendRevision = 0;
    std::optional<QString> failedMessage;
    std::optional<QString> failedClientMessageId;
    std::optional<SupportErrorInfo> error;
    std::optional<SupportErrorInfo> sendError;
    std::optional<QString> message;

    bool canSend() const { return detail && detail->ticket.canSendMessage(); }
    bool canRetry() const { return failedMessage && !failedMessage->trimmed().isEmpty() && failedClientMessageId; }
    bool hasContent() const { return detail.has_value() || !messages.isEmpty(); }
    // How the pending bubble shows.
    SupportMessageDeliveryState pendingDelivery() const
    {
        return sending ? SupportMessageDeliveryState::sending : SupportMessageDeliveryState::failed;
    }

    friend bool operator==(const SupportConversationState &, const SupportConversationState &) = default;
};

struct SupportConversationStarted {
    QString ticketId;
};
struct SupportConversationRefreshRequested {};
struct SupportConversationLoadMoreRequested {};
struct SupportConversationMessageSent {
    QString text;
};
struct SupportConversationRetryRequested {};
struct SupportConversationPollRequested {};
struct SupportConversationPollingStarted {};
struct SupportConversationPollingStopped {};
struct SupportConversationCloseRequested {};
struct SupportConversationReopenRequested {};
struct SupportConversationFeedbackCleared {};
using SupportConversationEvent =
    std::variant<SupportConversationStarted, SupportConversationRefreshRequested, SupportConversationLoadMoreRequested,
                 SupportConversationMessageSent, SupportConversationRetryRequested, SupportConversationPollRequested,
                 SupportConversationPollingStarted, SupportConversationPollingStopped,
                 SupportConversationCloseRequested, SupportConversationReopenRequested,
                 SupportConversationFeedbackCleared>;

// One ticket's conversation: the cache at once, then the server; a poll every 20 s while the
// screen asks for it; one optimistic message whose retry reuses its bubble and client id; the
// read marker sent only when it moves; close and reopen. Events are handled as they arrive; the
// flags guard against double requests and the tracker's generation drops results across an
// account switch.
class SupportConversationBloc final : public Cubit<SupportConversationState> {
    Q_OBJECT

public:
    static constexpr int maxInitialPages = 10;

    struct Dependencies {
        std::shared_ptr<SupportLocalDataSource> local;
        std::shared_ptr<SupportRepository> repository;
        std::shared_ptr<SupportUnreadTracker> tracker;
        std::shared_ptr<UuidService> uuids;
        std::shared_ptr<TimerSource> timers;
        std::shared_ptr<ClockService> clock;
    };

    explicit SupportConversationBloc(Dependencies dependencies);
    ~SupportConversationBloc() override;

    void add(SupportConversationEvent event);

    bool isPolling() const noexcept { return _pollTimer != nullptr; }

    // Merged by id (a later copy replaces an earlier one), oldest first, ties by id.
    static QList<SupportMessage> sortedUnique(QList<SupportMessage> messages);

protected:
    void onClose() override;

private:
    struct Loaded {
        QList<SupportMessage> messages;
        bool hasMore = false;
    };

    QCoro::Task<void> start(QString ticketId);
    QCoro::Task<void> load(bool withIndicator);
    QCoro::Task<Loaded> initialMessages(QString ticketId);
    QCoro::Task<void> loadMore();
    QCoro::Task<void> poll();
    QCoro::Task<void> send(QString clientMessageId, QString text);
    QCoro::Task<void> markLatestRead();
    QCoro::Task<void> changeTicketState(bool close);
    void startPolling();
    void stopPolling();

    Dependencies _d;
    std::unique_ptr<Timer> _pollTimer;
};

} // namespace vevuvi
