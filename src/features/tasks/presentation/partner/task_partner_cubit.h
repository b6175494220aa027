#pragma once

#include "features/partner/presentation/partner_feature_cubit.h"
#include "features/tasks/presentation/partner/task_partner_state.h"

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
class TimerSource;

// The partner side of the task screens: shared tasks, one's own tasks with their share
// decision and the partner's visible tasks, all read from the server. One load at a time;
// every change runs as saving, the server call, a silent reload, then ready with a one-shot
// notice or error. Nothing here throws server or network failures: they become
// `errorMessage`.
class TaskPartnerCubit final : public PartnerFeatureCubit<TaskPartnerState> {
    Q_OBJECT

public:
    TaskPartnerCubit(std::shared_ptr<PartnerRepository> partners,
                     std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                     std::shared_ptr<PartnerSharingRepository> sharing,
                     std::shared_ptr<PartnerInvalidationSource> invalidations, std::shared_ptr<TimerSource> timers);
    ~TaskPartnerCubit() override;

    // Returns at once while another load runs.
    QCoro::Task<void> load(bool silent = false);
    // Creates the live refresh on the first call; every call (re)starts it.
    void startAutoRefresh();

    // Each mutation returns its error text, or none when it went through or was ignored
    // (while loading or saving).
    QCoro::Task<std::optional<QString>> createSharedTask(QString title, QString description,
                                                         PartnerSharedTaskAssignment assignment,
                                                         std::optional<DateTime> scheduledAt);
    QCoro::Task<std::optional<QString>> updateSharedTask(PartnerSharedTask task, QString title, QString description,
                                                         PartnerSharedTaskAssignment assignment,
                                                         std::optional<DateTime> scheduledAt);
    QCoro::Task<std::optional<QString>> deleteSharedTask(PartnerSharedTask task);
    QCoro::Task<std::optional<QString>> acceptSharedTask(PartnerSharedTask task);
    QCoro::Task<std::optional<QString>> declineSharedTask(PartnerSharedTask task);
    QCoro::Task<std::optional<QString>> completeSharedTask(PartnerSharedTask task);
    // Visible to the partner, or back to private; an id not among ownTaskItems does nothing.
    QCoro::Task<std::optional<QString>> togglePersonalTaskVisibility(QString taskId);

    // The Persian text of a failure.
    static QString errorMessageOf(const std::exception_ptr &error);

protected:
    void onClose() override;

private:
    QCoro::Task<void> reloadAfterChange() override;
    static QCoro::Task<void> refreshUnlessBusy(QPointer<TaskPartnerCubit> self);

    std::shared_ptr<PartnerRepository> _partners;
    std::shared_ptr<PartnerSharedLifeRepository> _sharedLife;
    std::shared_ptr<PartnerSharingRepository> _sharing;
    std::shared_ptr<PartnerInvalidationSource> _invalidations;
    std::shared_ptr<TimerSource> _timers;
    std::unique_ptr<PartnerLiveRefresh> _liveRefresh;
};

} // namespace vevuvi
