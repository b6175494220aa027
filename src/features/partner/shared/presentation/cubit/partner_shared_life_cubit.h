#pragma once

#include "features/partner/presentation/partner_feature_cubit.h"
#include "features/partner/shared/presentation/cubit/partner_shared_life_state.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class PartnerInvalidationSource;
class PartnerLiveRefresh;
class PartnerSharedLifeRepository;
class TimerSource;

// The couple's shared life: tasks, the events of last, this and next month, the day's plan,
// goals, habits and statuses, loaded in one batch of six requests at once. One change at a
// time, each followed by a full reload (after any load still running); a revision conflict
// reloads and then tells so. Refreshes itself quietly when the partner side changes.
class PartnerSharedLifeCubit final : public PartnerFeatureCubit<PartnerSharedLifeState> {
    Q_OBJECT

public:
    PartnerSharedLifeCubit(std::shared_ptr<PartnerSharedLifeRepository> repository,
                           std::shared_ptr<PartnerInvalidationSource> invalidations,
                           std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers);
    ~PartnerSharedLifeCubit() override;

    // Returns at once while another load runs.
    QCoro::Task<void> load(bool silent = false);
    // Creates the live refresh on the first call; every call (re)starts it.
    void startAutoRefresh();

    // The local range of the events loaded at `now`: from the first of last month to the
    // first of the month after next, both at local midnight.
    static std::pair<DateTime, DateTime> eventRange(const DateTime &now);
    // The Persian text of a failed request.
    static QString messageOf(const std::exception_ptr &error);
    static bool isRevisionConflict(const std::exception_ptr &error);

    QCoro::Task<PartnerChangeOutcome> createTask(PartnerSharedTaskAssignment assignment, QString description,
                                                 std::optional<DateTime> scheduledAt, QString title);
    QCoro::Task<PartnerChangeOutcome> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment assignment,
                                                 QString description, std::optional<DateTime> scheduledAt,
                                                 QString title);
    QCoro::Task<PartnerChangeOutcome> deleteTask(PartnerSharedTask task);
    QCoro::Task<PartnerChangeOutcome> acceptTask(PartnerSharedTask task);
    QCoro::Task<PartnerChangeOutcome> declineTask(PartnerSharedTask task);
    QCoro::Task<PartnerChangeOutcome> completeTask(PartnerSharedTask task);
    QCoro::Task<PartnerChangeOutcome> createEvent(QString description, DateTime endsAt, bool isAllDay,
                                                  std::optional<QString> location, DateTime startsAt, QString title);
    QCoro::Task<PartnerChangeOutcome> updateEvent(PartnerSharedEvent event, QString description, DateTime endsAt,
                                                  bool isAllDay, std::optional<QString> location, DateTime startsAt,
                                                  QString title);
    QCoro::Task<PartnerChangeOutcome> deleteEvent(PartnerSharedEvent event);
    QCoro::Task<PartnerChangeOutcome> createGoal(QString description, std::optional<DateTime> dueAt, QString title);
    QCoro::Task<PartnerChangeOutcome> updateGoal(PartnerSharedGoal goal, QString description,
                                                 std::optional<DateTime> dueAt, QString title);
    QCoro::Task<PartnerChangeOutcome> setGoalProgress(PartnerSharedGoal goal, int progress);
    QCoro::Task<PartnerChangeOutcome> deleteGoal(PartnerSharedGoal goal);
    QCoro::Task<PartnerChangeOutcome> createHabit(QList<int> daysOfWeek, QString description,
                                                  PartnerSharedHabitMode mode, QString title);
    QCoro::Task<PartnerChangeOutcome> updateHabit(PartnerSharedHabit habit, QList<int> daysOfWeek, QString description,
                                                  PartnerSharedHabitMode mode, QString title);
    QCoro::Task<PartnerChangeOutcome> deleteHabit(PartnerSharedHabit habit);
    // Sets one's own check-in of today to the opposite of what the habit holds now.
    QCoro::Task<PartnerChangeOutcome> toggleHabitToday(PartnerSharedHabit habit);
    QCoro::Task<PartnerChangeOutcome> setStatus(int durationMinutes, PartnerSharedStatusKind kind, QString note);
    QCoro::Task<PartnerChangeOutcome> clearStatus(PartnerSharedStatus status);
    QCoro::Task<PartnerChangeOutcome> setReaction(bool active, PartnerSharedReaction reaction, QString targetId);

protected:
    void onClose() override;

private:
    QCoro::Task<void> reloadAfterChange() override;
    QCoro::Task<PartnerChangeOutcome> mutate(QString notice, Action action);
    static QCoro::Task<void> refreshUnlessBusy(QPointer<PartnerSharedLifeCubit> self);

    std::shared_ptr<PartnerSharedLifeRepository> _repository;
    std::shared_ptr<PartnerInvalidationSource> _invalidations;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TimerSource> _timers;
    std::unique_ptr<PartnerLiveRefresh> _liveRefresh;
};

} // namespace vevuvi
