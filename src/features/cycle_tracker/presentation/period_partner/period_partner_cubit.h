#pragma once

#include "core/shared/shared_future.h"
#include "core/shared/state_machine.h"
#include "features/partner/cycle_link/period_partner_records.h"
#include "features/partner/domain/partner_space.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class PartnerRepository;
class PeriodPartnerInviteStore;
class PeriodPartnerRepository;

// `loading` is the full load; `working` any user operation or a snapshot fetch that is not quiet.
enum class PeriodPartnerStatus { initial, loading, ready, working, failure };
// `idle` while no viewer connection is selected.
enum class PeriodPartnerSnapshotStatus { idle, loading, ready, failure };

struct PeriodPartnerState {
    PeriodPartnerStatus status = PeriodPartnerStatus::initial;
    QList<PeriodPartnerConnection> connections;
    std::optional<PartnerSpace> partnerSpace;
    std::optional<PeriodPartnerInvite> activeInvite;
    std::optional<PeriodPartnerSnapshot> snapshot;
    PeriodPartnerSnapshotStatus snapshotStatus = PeriodPartnerSnapshotStatus::idle;
    std::optional<QString> snapshotErrorMessage;
    std::optional<QString> selectedViewerConnectionId;
    // One-shot texts for the page.
    std::optional<QString> errorMessage;
    std::optional<QString> noticeMessage;
    QSet<QString> updatingPermissionConnectionIds;

    QList<PeriodPartnerConnection> viewerConnections() const;
    QList<PeriodPartnerConnection> ownerConnections() const;
    // The selected viewer connection, else the first one; none without viewer connections.
    std::optional<PeriodPartnerConnection> selectedViewerConnection() const;
    // The first owner connection of the current partner space.
    std::optional<PeriodPartnerConnection> currentPartnerOwnerConnection() const;
    bool hasPermissionUpdates() const { return !updatingPermissionConnectionIds.isEmpty(); }
    bool isUpdatingPermissions(const QString &id) const { return updatingPermissionConnectionIds.contains(id); }
    bool isBusy() const { return status == PeriodPartnerStatus::loading || status == PeriodPartnerStatus::working; }
};

// Drives both cycle-sharing pages: the owner's connections and their permissions, the viewer's
// selected share and its snapshot, and the pending legacy invite. User operations are refused
// while busy; a load only while another load runs. Permission changes run beside other work,
// one request per connection at a time with later changes collapsed into one pending value.
class PeriodPartnerCubit final : public Cubit<PeriodPartnerState> {
    Q_OBJECT

public:
    // ArgumentError for a blank user id.
    PeriodPartnerCubit(std::shared_ptr<PeriodPartnerInviteStore> invites,
                       std::shared_ptr<PartnerRepository> partnerRepository,
                       std::shared_ptr<PeriodPartnerRepository> repository, QString userId,
                       std::shared_ptr<ClockService> clock);
    ~PeriodPartnerCubit() override;

    QCoro::Task<void> load();
    QCoro::Task<void> refreshSnapshot();
    QCoro::Task<void> selectViewerConnection(QString connectionId);
    QCoro::Task<void> acceptInvite(QString inviteCode);
    QCoro::Task<void> revokeConnection(QString connectionId);
    QCoro::Task<void> revokeInvite();
    // Shows the change at once; completes when that connection's queue is drained (a second
    // caller waits for the drain already running).
    QCoro::Task<void> updatePermissions(PeriodPartnerConnection connection, PeriodPartnerPermissions permissions);
    QCoro::Task<void> enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions);
    void clearMessages();

    // The Persian sentence for a failed cycle-sharing request.
    static QString messageFor(const std::exception_ptr &error);

private:
    QCoro::Task<void> loadSnapshot(QString connectionId, bool quiet = false);
    QCoro::Task<void> drain(QString connectionId, PeriodPartnerConnection confirmed);
    void replaceConnection(const PeriodPartnerConnection &connection, bool updating, bool clearMessages = false,
                           std::optional<QString> errorMessage = std::nullopt);
    // Emits working with both messages cleared; false when busy.
    bool beginWork();
    void failWork(const std::exception_ptr &error);

    std::shared_ptr<PeriodPartnerInviteStore> _invites;
    std::shared_ptr<PartnerRepository> _partnerRepository;
    std::shared_ptr<PeriodPartnerRepository> _repository;
    QString _userId;
    std::shared_ptr<ClockService> _clock;
    QHash<QString, PeriodPartnerPermissions> _pendingPermissions;
    // The drain sending each connection's permissions, while it runs.
    QHash<QString, SharedFuture<void>> _runningDrains;
};

} // namespace vevuvi
