#pragma once

#include "core/shared/state_machine.h"
#include "features/partner/domain/partner_space.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class PartnerInvalidationSource;
class PartnerInviteStore;
class PartnerLiveRefresh;
class PartnerRepository;
class TimerSource;

enum class PartnerStatus { initial, loading, ready, working, failure };

// The signed-in user's view of the partner space.
struct PartnerState {
    PartnerStatus status = PartnerStatus::initial;
    std::optional<PartnerSpace> space;
    // The code this user made and that is still pending.
    std::optional<PartnerInvite> activeInvite;
    // The inviter of a code being checked.
    std::optional<PartnerInvitePreview> invitePreview;
    // Newest first after a block.
    QList<PartnerBlock> blocks;
    // One-shot texts for the page.
    std::optional<QString> errorMessage;
    std::optional<QString> noticeMessage;

    bool isBusy() const { return status == PartnerStatus::loading || status == PartnerStatus::working; }
};

// Drives the partner page: loads the space, the pending invite and the blocks, performs each
// action as working then ready with a Persian notice or error, and reloads silently when the
// connection changes. Actions are refused while busy; a load while another load runs.
class PartnerCubit final : public Cubit<PartnerState> {
    Q_OBJECT

public:
    // ArgumentError for a blank user id.
    PartnerCubit(std::shared_ptr<PartnerInvalidationSource> invalidations, std::shared_ptr<PartnerInviteStore> invites,
                 std::shared_ptr<PartnerRepository> repository, QString userId, std::shared_ptr<TimerSource> timers,
                 std::shared_ptr<ClockService> clock);
    ~PartnerCubit() override;

    QCoro::Task<void> load(bool silent = false);
    // Reloads silently on a "connection" change and every 300 s; a second call restarts it.
    void startAutoRefresh();
    QCoro::Task<void> createInvite();
    QCoro::Task<void> previewInvite(QString code);
    QCoro::Task<void> acceptInvite(QString code);
    QCoro::Task<void> revokeInvite();
    QCoro::Task<void> pause();
    QCoro::Task<void> resume();
    QCoro::Task<void> disconnect();
    QCoro::Task<void> block();
    QCoro::Task<void> unblock(QString blockId);
    void clearMessages();
    void clearInvitePreview();

    bool isLoadRunning() const noexcept { return _loadRunning; }

    // The Persian sentence for a failure of the partner space.
    static QString errorMessageFor(const std::exception_ptr &error);

protected:
    void onClose() override;

private:
    // Emits working with both messages cleared (and the preview, when asked); false when the
    // action is refused.
    bool beginAction(bool clearPreview = false);
    void endAction();
    void failAction(const std::exception_ptr &error, const PartnerState &before);

    std::shared_ptr<PartnerInvalidationSource> _invalidations;
    std::shared_ptr<PartnerInviteStore> _invites;
    std::shared_ptr<PartnerRepository> _repository;
    QString _userId;
    std::shared_ptr<TimerSource> _timers;
    std::shared_ptr<ClockService> _clock;
    std::unique_ptr<PartnerLiveRefresh> _liveRefresh;
    bool _loadRunning = false;
    // Counts action starts and ends: a silent load that saw another value drops its result.
    quint64 _actionEpoch = 0;
};

} // namespace vevuvi
