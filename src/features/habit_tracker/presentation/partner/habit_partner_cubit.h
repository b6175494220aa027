#pragma once

#include "features/habit_tracker/presentation/partner/habit_partner_state.h"
#include "features/partner/presentation/partner_feature_cubit.h"

#include <QCoroTask>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class PartnerInvalidationSource;
class PartnerLiveRefresh;
class PartnerRepository;
class PartnerSharedLifeRepository;
class PartnerSharingRepository;
class ClockService;
class TimerSource;

// The partner side of the habit screens: shared habits, one's own habits with their share
// decision and the partner's visible habits, all read from the server. One load at a time;
// every change runs as saving, the server call, a silent reload, then ready with a one-shot
// notice or error. Nothing here throws server or network failures: they become
// `errorMessage`.
class HabitPartnerCubit final : public PartnerFeatureCubit<HabitPartnerState> {
    Q_OBJECT

public:
    HabitPartnerCubit(std::shared_ptr<PartnerRepository> partners,
                      std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                      std::shared_ptr<PartnerSharingRepository> sharing,
                      std::shared_ptr<PartnerInvalidationSource> invalidations, std::shared_ptr<TimerSource> timers,
                      std::shared_ptr<ClockService> clock = {});
    ~HabitPartnerCubit() override;

    // Returns at once while another load runs.
    QCoro::Task<void> load(bool silent = false);
    // Creates the live refresh on the first call; every call (re)starts it.
    void startAutoRefresh();

    // Each mutation returns its error text, or none when it went through or was ignored
    // (while loading or saving).
    QCoro::Task<std::optional<QString>> createSharedHabit(QString title, QString description,
                                                          PartnerSharedHabitMode mode, QList<int> daysOfWeek);
    QCoro::Task<std::optional<QString>> updateSharedHabit(PartnerSharedHabit habit, QString title, QString description,
                                                          PartnerSharedHabitMode mode, QList<int> daysOfWeek);
    // Flips one's own check-in of today.
    QCoro::Task<std::optional<QString>> toggleSharedHabitToday(PartnerSharedHabit habit);
    QCoro::Task<std::optional<QString>> deleteSharedHabit(PartnerSharedHabit habit);
    // Visible to the partner, or back to private; an id not among ownHabitItems does nothing.
    QCoro::Task<std::optional<QString>> togglePersonalHabitVisibility(QString habitId);

    // The Persian text of a failure.
    static QString errorMessageOf(const std::exception_ptr &error);

protected:
    void onClose() override;

private:
    QCoro::Task<void> reloadAfterChange() override;
    static QCoro::Task<void> refreshUnlessBusy(QPointer<HabitPartnerCubit> self);

    std::shared_ptr<PartnerRepository> _partners;
    std::shared_ptr<PartnerSharedLifeRepository> _sharedLife;
    std::shared_ptr<PartnerSharingRepository> _sharing;
    std::shared_ptr<PartnerInvalidationSource> _invalidations;
    std::shared_ptr<TimerSource> _timers;
    std::shared_ptr<ClockService> _clock;
    std::unique_ptr<PartnerLiveRefresh> _liveRefresh;
};

} // namespace vevuvi
