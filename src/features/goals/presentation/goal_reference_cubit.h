#pragma once

#include "core/shared/state_machine.h"
#include "core/shared/watch_handle.h"
#include "features/goals/domain/entities/goal.h"

#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace vevuvi {

class GoalRepository;

// `initial` only before the first start.
enum class GoalReferenceStatus { initial, loading, ready, failure };

// Every goal, archived ones included, in the store's order, with lookups by id.
struct GoalReferenceState {
    GoalReferenceStatus status = GoalReferenceStatus::initial;
    QList<Goal> goals;
    std::optional<QString> errorMessage;

    // Trimmed ids; a blank id finds nothing.
    std::optional<Goal> goalById(const std::optional<QString> &goalId) const;
    std::optional<Milestone> milestoneFor(const std::optional<QString> &goalId,
                                          const std::optional<QString> &milestoneId) const;
    // The goal's title, then " · " and the milestone's title when there is one.
    std::optional<QString> labelFor(const std::optional<QString> &goalId,
                                    const std::optional<QString> &milestoneId) const;
};

// A live, read-only list of the account's goals for the screens of other features. A goal
// record that cannot be read is left out of the list.
class GoalReferenceCubit final : public Cubit<GoalReferenceState> {
    Q_OBJECT

public:
    explicit GoalReferenceCubit(std::shared_ptr<GoalRepository> goals);

    // Loads and then follows the store. Does nothing once started; a failed load may be
    // started again.
    void start();
    // Starts again when the first load failed or a failed read ended the watch (a sync pass
    // or a return to the foreground may have mended the store); otherwise nothing.
    void restartIfStopped();
    bool isStarted() const noexcept { return _started; }
    // The watch was ended by a failed read.
    bool isWatchLost() const noexcept { return _watchLost; }

protected:
    void onClose() override;

private:
    void fail(std::exception_ptr error);

    std::shared_ptr<GoalRepository> _goals;
    bool _started = false;
    bool _watchLost = false;
    WatchHandle _watch;
};

} // namespace vevuvi
