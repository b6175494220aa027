#pragma once

#include "features/partner/domain/partner_space.h"
#include "features/partner/presentation/partner_feature_cubit.h"
#include "features/partner/shared/domain/partner_shared_goal.h"
#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class PartnerInvalidationSource;
class PartnerLiveRefresh;
class PartnerRepository;
class PartnerSharedLifeRepository;
class PartnerSharingRepository;
class TimerSource;

enum class GoalPartnerStatus { initial, loading, ready, saving, disconnected, failure };

// What the goals page shows of the partner space. No ==: every emit is announced.
struct GoalPartnerState {
    GoalPartnerStatus status = GoalPartnerStatus::initial;
    std::optional<PartnerSpace> space;
    QList<PartnerSharedGoal> sharedGoals;
    // One's own goals as the sharing service lists them.
    QList<PartnerShareItem> ownGoalItems;
    // The partner's goals shared with one.
    QList<PartnerShareItem> receivedGoals;
    // One's sharing policy of the feature "goals".
    std::optional<PartnerSharePolicy> goalPolicy;
    std::optional<QString> errorMessage;
    std::optional<QString> noticeMessage;
    // Grows with each new error or notice; the screens tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const { return {errorMessage, noticeMessage}; }

    bool isPaused() const { return space && space->status == PartnerSpaceStatus::paused; }
    std::optional<PartnerShareItem> ownShareItemFor(const QString &goalId) const;
    bool isPersonalGoalShared(const QString &goalId) const;
};

// The partner side of the goals page: shared goals, one's own goals with their share decision
// and the partner's visible goals, all read from the server. One load at a time; every change
// runs as saving, the server call, a silent reload after any running load, then ready with a
// one-shot notice or error.
class GoalPartnerCubit final : public PartnerFeatureCubit<GoalPartnerState> {
    Q_OBJECT

public:
    GoalPartnerCubit(std::shared_ptr<PartnerRepository> partners,
                     std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                     std::shared_ptr<PartnerSharingRepository> sharing,
                     std::shared_ptr<PartnerInvalidationSource> invalidations, std::shared_ptr<TimerSource> timers);
    ~GoalPartnerCubit() override;

    // Returns at once while another load runs.
    QCoro::Task<void> load(bool silent = false);
    // Creates the live refresh on the first call; every call (re)starts it.
    void startAutoRefresh();

    // Each change returns its error text, or none when it went through or was ignored.
    QCoro::Task<std::optional<QString>> createSharedGoal(QString title, QString description,
                                                         std::optional<DateTime> dueAt);
    QCoro::Task<std::optional<QString>> updateSharedGoal(PartnerSharedGoal goal, QString title, QString description,
                                                         std::optional<DateTime> dueAt);
    QCoro::Task<std::optional<QString>> deleteSharedGoal(PartnerSharedGoal goal);
    QCoro::Task<std::optional<QString>> setSharedGoalProgress(PartnerSharedGoal goal, int progress);
    // Visible to the partner, or back to private; an id not among ownGoalItems does nothing.
    QCoro::Task<std::optional<QString>> togglePersonalGoalVisibility(QString goalId);

protected:
    void onClose() override;

private:
    QCoro::Task<void> reloadAfterChange() override;
    static QCoro::Task<void> refreshUnlessBusy(QPointer<GoalPartnerCubit> self);

    std::shared_ptr<PartnerRepository> _partners;
    std::shared_ptr<PartnerSharedLifeRepository> _sharedLife;
    std::shared_ptr<PartnerSharingRepository> _sharing;
    std::shared_ptr<PartnerInvalidationSource> _invalidations;
    std::shared_ptr<TimerSource> _timers;
    std::unique_ptr<PartnerLiveRefresh> _liveRefresh;
};

} // namespace vevuvi
