#pragma once

#include "core/shared/state_machine.h"
#include "features/partner/domain/partner_avatar_source.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class PartnerInvalidationSource;
class PartnerLiveRefresh;
class PartnerSharingRepository;
class TimerSource;

enum class PartnerDashboardStatus { initial, loading, ready, failure };

// What the partner dashboard shows: the couple's shared objects, what the partner shares and
// both pictures.
struct PartnerDashboardState {
    PartnerDashboardStatus status = PartnerDashboardStatus::initial;
    // Every shared task, completed ones too, in the dashboard's task order.
    QList<PartnerSharedTask> sharedTasks;
    // From today's local midnight for 45 days, earliest start first.
    QList<PartnerSharedEvent> sharedEvents;
    // Most recently updated first.
    QList<PartnerSharedGoal> sharedGoals;
    QList<PartnerSharedHabit> sharedHabits;
    // At most 100 of the partner's items with a feature, most recently updated first.
    QList<PartnerShareItem> partnerFeed;
    std::optional<QByteArray> selfAvatarBytes;
    std::optional<QByteArray> partnerAvatarBytes;
    // An avatar pass has succeeded since the machine was made or reset.
    bool avatarsLoaded = false;

    // The avatars do not count.
    bool hasContent() const;
};

// Whether a sharing feature id names a surface: not blank.
bool isPartnerSurfaceFeature(const QString &featureId);

// The dashboard's task order: open before completed, then those waiting for my answer, then by
// due (else scheduled) time, earliest first and dated before undated; undated ones latest
// update first.
bool partnerDashboardTaskBefore(const PartnerSharedTask &a, const PartnerSharedTask &b);

// Loads the dashboard's data in one pass of five reads started together, keeps the last good
// data through a failed pass, loads the avatars when asked or until a pass of them succeeded,
// and reloads silently from the partner's live refresh. One pass at a time: a load asked for
// while one runs is dropped.
class PartnerDashboardCubit final : public Cubit<PartnerDashboardState> {
    Q_OBJECT

public:
    static constexpr int windowDays = 45;
    static constexpr int feedLimit = 100;

    PartnerDashboardCubit(std::shared_ptr<PartnerAvatarSource> avatars,
                          std::shared_ptr<PartnerInvalidationSource> invalidations,
                          std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                          std::shared_ptr<PartnerSharingRepository> sharing, std::shared_ptr<TimerSource> timers,
                          std::shared_ptr<ClockService> clock);
    ~PartnerDashboardCubit() override;

    // Never throws for a failed source; the outcome is in the state.
    QCoro::Task<void> load(bool silent = false, bool refreshAvatars = false);
    // Stops the live refresh and goes back to the first state; a running pass still lands.
    void reset();
    // Reloads silently on "connection", "shared_*" and "sharing_*" and every 300 s; a second
    // call restarts it.
    void startAutoRefresh();
    void stopAutoRefresh();

    bool isLoadRunning() const noexcept { return _loadRunning; }

protected:
    void onClose() override;

private:
    QCoro::Task<void> loadAvatars();

    std::shared_ptr<PartnerAvatarSource> _avatars;
    std::shared_ptr<PartnerInvalidationSource> _invalidations;
    std::shared_ptr<PartnerSharedLifeRepository> _sharedLife;
    std::shared_ptr<PartnerSharingRepository> _sharing;
    std::shared_ptr<TimerSource> _timers;
    std::shared_ptr<ClockService> _clock;
    std::unique_ptr<PartnerLiveRefresh> _liveRefresh;
    bool _loadRunning = false;
};

} // namespace vevuvi
